// Groups a target's sources for a unity build so that no two files of one group declare the
// same name at namespace scope. Files of one unit see each other's file-local helpers: two
// helpers of one name either fail to compile or, worse, join one overload set and a call
// silently picks the other file's. A file that defines a macro or opens a namespace with
// `using namespace` at file scope changes every file after it, so it is compiled alone.
//
// The scan is deliberately coarse: any name that may be declared at namespace scope counts
// (functions, variables, types, aliases, even a macro call's name), so it errs towards
// keeping files apart. Comments, literals and preprocessor lines are skipped.
//
// Usage: BirlesikGruplar <most files per group> <file listing the sources, one per line>
//                        [<file listing the project's headers>]
//        BirlesikGruplar -n <source>   (the names found in one file)
// Prints "<group>|<source>" per grouped source; sources compiled alone are not printed.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string oku(const std::string &yol)
{
    std::ifstream f(yol, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

bool harf(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

struct Tarama
{
    std::set<std::string> adlar;
    bool yalniz = false; // a macro or a file-wide using-directive
    std::vector<std::string> baslikler; // the project headers it includes, by file name
};

// Blanks comments, string and character literals, and preprocessor lines (noting #define).
std::string temizle(const std::string &s, bool &makroVar, std::vector<std::string> *baslikler = nullptr)
{
    std::string o;
    o.reserve(s.size());
    size_t i = 0;
    const size_t n = s.size();
    bool satirBasi = true;
    while (i < n) {
        const char c = s[i];
        if (satirBasi) {
            size_t j = i;
            while (j < n && (s[j] == ' ' || s[j] == '\t'))
                ++j;
            if (j < n && s[j] == '#') {
                size_t k = j + 1;
                while (k < n && (s[k] == ' ' || s[k] == '\t'))
                    ++k;
                if (s.compare(k, 6, "define") == 0 || s.compare(k, 5, "undef") == 0)
                    makroVar = true;
                if (baslikler && s.compare(k, 7, "include") == 0) {
                    const size_t a = s.find('"', k);
                    const size_t e = a == std::string::npos ? a : s.find('"', a + 1);
                    const size_t satirSonu = s.find('\n', k);
                    if (e != std::string::npos && e < satirSonu) {
                        const std::string ad = s.substr(a + 1, e - a - 1);
                        const size_t bolu = ad.find_last_of('/');
                        baslikler->push_back(bolu == std::string::npos ? ad : ad.substr(bolu + 1));
                    }
                }
                // to the end of the line, following continuations
                while (j < n && s[j] != '\n') {
                    if (s[j] == '\\' && j + 1 < n && s[j + 1] == '\n')
                        ++j;
                    ++j;
                }
                i = j;
                continue;
            }
        }
        satirBasi = false;
        if (c == '\n') {
            o += '\n';
            satirBasi = true;
            ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const size_t e = s.find("*/", i + 2);
            i = e == std::string::npos ? n : e + 2;
            o += ' ';
        } else if (c == 'R' && i + 1 < n && s[i + 1] == '"' && (i == 0 || !harf(s[i - 1]) || s[i - 1] == 'u'
                       || s[i - 1] == 'U' || s[i - 1] == 'L' || s[i - 1] == '8')) {
            const size_t ac = s.find('(', i + 2);
            if (ac == std::string::npos) {
                i = n;
                continue;
            }
            const std::string son = ")" + s.substr(i + 2, ac - i - 2) + "\"";
            const size_t e = s.find(son, ac);
            i = e == std::string::npos ? n : e + son.size();
            o += "\"\"";
        } else if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1]))))) {
            size_t j = i + 1;
            while (j < n && s[j] != c && s[j] != '\n') {
                if (s[j] == '\\')
                    ++j;
                ++j;
            }
            i = j + 1;
            o += c;
            o += c;
        } else {
            o += c;
            ++i;
        }
    }
    return o;
}

std::vector<std::string> parcala(const std::string &s)
{
    std::vector<std::string> t;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (harf(c)) {
            size_t j = i;
            while (j < s.size() && harf(s[j]))
                ++j;
            t.push_back(s.substr(i, j - i));
            i = j;
        } else if (c == ':' && i + 1 < s.size() && s[i + 1] == ':') {
            t.emplace_back("::");
            i += 2;
        } else {
            t.emplace_back(1, c);
            ++i;
        }
    }
    return t;
}

const std::set<std::string> &anahtarKelimeler()
{
    static const std::set<std::string> k { "if", "for", "while", "switch", "return", "sizeof", "decltype",
        "static_assert", "alignof", "noexcept", "operator", "new", "delete", "throw", "catch", "co_await",
        "co_return", "co_yield", "const", "constexpr", "constinit", "consteval", "static", "inline", "auto",
        "void", "int", "bool", "char", "double", "float", "long", "short", "unsigned", "signed", "struct",
        "class", "enum", "union", "using", "namespace", "typename", "template", "public", "private",
        "protected", "virtual", "explicit", "default", "nullptr", "true", "false", "this", "case", "break",
        "continue", "else", "do", "try", "mutable", "volatile", "extern", "friend", "thread_local", "typedef",
        "final", "override", "requires", "concept" };
    return k;
}

bool ad(const std::string &t)
{
    return !t.empty() && (std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_')
        && !anahtarKelimeler().count(t);
}

// The name a namespace-scope statement declares, if any.
void kaydet(std::vector<std::string> st, Tarama &tr)
{
    // attributes ([[noreturn]] and the like) name nothing
    for (size_t j = 0; j + 1 < st.size();) {
        if (st[j] == "[" && st[j + 1] == "[") {
            size_t k = j + 2;
            while (k + 1 < st.size() && !(st[k] == "]" && st[k + 1] == "]"))
                ++k;
            st.erase(st.begin() + j, st.begin() + std::min(k + 2, st.size()));
        } else {
            ++j;
        }
    }
    while (!st.empty() && st[0] == "template") {
        // skip the parameter list
        int d = 0;
        size_t j = 1;
        for (; j < st.size(); ++j) {
            if (st[j] == "<")
                ++d;
            else if (st[j] == ">" && --d == 0) {
                ++j;
                break;
            }
        }
        st.erase(st.begin(), st.begin() + std::min(j, st.size()));
    }
    if (st.empty())
        return;
    if (st[0] == "using") {
        if (st.size() > 1 && st[1] == "namespace")
            tr.yalniz = true;
        else if (std::find(st.begin(), st.end(), std::string("=")) != st.end())
            tr.adlar.insert(st[1]); // using Ad = ...;
        else if (ad(st.back()))
            tr.adlar.insert(st.back()); // using X::y; brings y in
        return;
    }
    if (st[0] == "typedef") {
        for (auto it = st.rbegin(); it != st.rend(); ++it)
            if (ad(*it)) {
                tr.adlar.insert(*it);
                break;
            }
        return;
    }
    for (size_t j = 0; j < st.size(); ++j) {
        if (st[j] == "struct" || st[j] == "class" || st[j] == "enum" || st[j] == "union") {
            size_t k = j + 1;
            while (k < st.size() && (st[k] == "class" || st[k] == "struct"))
                ++k;
            if (k < st.size() && ad(st[k]) && (k + 1 >= st.size() || st[k + 1] != "::"))
                tr.adlar.insert(st[k]);
            if (j == 0)
                return;
        }
    }
    int d = 0;
    for (size_t j = 0; j < st.size(); ++j) {
        const std::string &t = st[j];
        if (t == "<")
            ++d;
        else if (t == ">")
            --d;
        else if (d <= 0 && (t == "(" || t == "=" || t == "[" || t == "," || t == "{")) {
            if (j > 0 && ad(st[j - 1]) && !(j >= 2 && (st[j - 2] == "::" || st[j - 2] == "~")))
                tr.adlar.insert(st[j - 1]);
            return;
        }
    }
    if (st.size() > 1 && ad(st.back()) && st[st.size() - 2] != "::")
        tr.adlar.insert(st.back());
}

bool makroAdi(const std::string &t)
{
    if (t.size() < 2 || !std::isupper(static_cast<unsigned char>(t[0])))
        return false;
    return std::all_of(t.begin(), t.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
    });
}

Tarama tara(const std::string &yol)
{
    Tarama tr;
    bool makro = false;
    const std::vector<std::string> t = parcala(temizle(oku(yol), makro, &tr.baslikler));
    tr.yalniz = makro;
    // What each open brace is: a namespace (named, unnamed or extern "C"), the body of an
    // unscoped enum (its enumerators belong to the scope around it) or anything else.
    enum Tur { AdAlani, Numaralama, Diger };
    std::vector<Tur> acik;
    std::vector<std::string> st;
    auto kapsamda = [&](size_t atla = 0) {
        return std::all_of(acik.begin(), acik.end() - atla, [](Tur b) { return b == AdAlani; });
    };
    for (size_t i = 0; i < t.size(); ++i) {
        const std::string &k = t[i];
        if (!acik.empty() && acik.back() == Numaralama && kapsamda(1)) {
            // an enumerator: the first name after the brace or a comma
            if (ad(k) && i > 0 && (t[i - 1] == "{" || t[i - 1] == ","))
                tr.adlar.insert(k);
        }
        if (k == "{") {
            const bool ns = (!st.empty() && st[0] == "namespace")
                || (st.size() >= 2 && st[0] == "extern" && st[1] == "\"");
            const auto e = std::find(st.begin(), st.end(), std::string("enum"));
            const bool numaralama = e != st.end() && (e + 1 == st.end() || (*(e + 1) != "class" && *(e + 1) != "struct"));
            if (!ns && kapsamda())
                kaydet(st, tr);
            acik.push_back(ns && kapsamda() ? AdAlani : numaralama ? Numaralama : Diger);
            st.clear();
        } else if (k == "}") {
            if (!acik.empty())
                acik.pop_back();
            st.clear();
        } else if (k == ";") {
            if (kapsamda())
                kaydet(st, tr);
            st.clear();
        } else if (kapsamda()) {
            // A macro call with no semicolon after it (Q_DECLARE_METATYPE(T)) is a statement of
            // its own; what it names counts.
            if (st.empty() && makroAdi(k) && i + 1 < t.size() && t[i + 1] == "(") {
                int d = 0;
                size_t j = i + 1;
                for (; j < t.size(); ++j) {
                    if (t[j] == "(")
                        ++d;
                    else if (t[j] == ")" && --d == 0)
                        break;
                    else if (ad(t[j]))
                        tr.adlar.insert(t[j]);
                }
                i = j;
                if (i + 1 < t.size() && t[i + 1] == ";")
                    ++i;
                continue;
            }
            st.push_back(k);
        }
    }
    return tr;
}

} // namespace

int main(int argc, char **argv)
{
    // -n <source>: the names that keep the file apart from others (or that it is alone)
    if (argc == 3 && std::string(argv[1]) == "-n") {
        const Tarama tr = tara(argv[2]);
        if (tr.yalniz)
            std::cout << "(alone)\n";
        for (const std::string &a : tr.adlar)
            std::cout << a << '\n';
        return 0;
    }
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <most per group> <source list> [header list]\n", argv[0]);
        return 2;
    }
    const size_t enCok = std::max(1, std::atoi(argv[1]));
    auto satirlar = [](const char *yol) {
        std::vector<std::string> l;
        std::ifstream f(yol);
        std::string satir;
        while (std::getline(f, satir))
            if (!satir.empty())
                l.push_back(satir);
        return l;
    };
    std::vector<std::string> dosyalar = satirlar(argv[2]);
    // The project's headers by file name: what a header declares is seen by every file after
    // the one that includes it, so a file-local helper must not meet it either.
    std::map<std::string, std::vector<std::string>> basliklar;
    if (argc == 4)
        for (const std::string &b : satirlar(argv[3]))
            basliklar[b.substr(b.find_last_of('/') + 1)].push_back(b);
    std::map<std::string, Tarama> baslikTaramasi;
    std::function<void(const std::string &, std::set<std::string> &, std::set<std::string> &)> ac
        = [&](const std::string &ad, std::set<std::string> &gorulen, std::set<std::string> &adlar) {
              const auto it = basliklar.find(ad);
              if (it == basliklar.end() || !gorulen.insert(ad).second)
                  return;
              for (const std::string &yol : it->second) {
                  auto t = baslikTaramasi.find(yol);
                  if (t == baslikTaramasi.end())
                      t = baslikTaramasi.emplace(yol, tara(yol)).first;
                  adlar.insert(t->second.adlar.begin(), t->second.adlar.end());
                  for (const std::string &alt : t->second.baslikler)
                      ac(alt, gorulen, adlar);
              }
          };
    std::sort(dosyalar.begin(), dosyalar.end());
    struct Grup
    {
        std::set<std::string> yerel;   // the files' own names
        std::set<std::string> baslik;  // the names their headers bring
        std::vector<std::string> dosyalar;
    };
    auto kesisir = [](const std::set<std::string> &a, const std::set<std::string> &b) {
        return std::any_of(a.begin(), a.end(), [&](const std::string &x) { return b.count(x) > 0; });
    };
    std::vector<Grup> gruplar;
    for (const std::string &d : dosyalar) {
        const Tarama tr = tara(d);
        if (tr.yalniz)
            continue;
        std::set<std::string> gorulen, baslikAdlari;
        for (const std::string &b : tr.baslikler)
            ac(b, gorulen, baslikAdlari);
        // a name the file declares itself and its own headers also declare is the header's
        std::set<std::string> yerel;
        for (const std::string &a : tr.adlar)
            if (!baslikAdlari.count(a))
                yerel.insert(a);
        Grup *yer = nullptr;
        for (Grup &g : gruplar) {
            if (g.dosyalar.size() >= enCok)
                continue;
            if (!kesisir(yerel, g.yerel) && !kesisir(yerel, g.baslik) && !kesisir(baslikAdlari, g.yerel)) {
                yer = &g;
                break;
            }
        }
        if (!yer) {
            gruplar.emplace_back();
            yer = &gruplar.back();
        }
        yer->yerel.insert(yerel.begin(), yerel.end());
        yer->baslik.insert(baslikAdlari.begin(), baslikAdlari.end());
        yer->dosyalar.push_back(d);
    }
    for (size_t i = 0; i < gruplar.size(); ++i) {
        if (gruplar[i].dosyalar.size() < 2)
            continue; // a group of one gains nothing
        for (const std::string &d : gruplar[i].dosyalar)
            std::cout << 'g' << i << '|' << d << '\n';
    }
    return 0;
}
