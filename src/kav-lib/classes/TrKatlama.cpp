#include "TrKatlama.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>
#include <cstring>
#include <string>
#include <string_view>

namespace TrKatlama {

namespace {

// The second byte of a two-byte capital and the two bytes of its small letter. None of
// the small letters is a capital of the list, so one pass gives what the nested
// replacements give.
bool ciftBayt(unsigned char a, unsigned char b, char *hedef)
{
    switch (a) {
    case 0xC3:
        switch (b) {
        case 0x96: hedef[0] = char(0xC3), hedef[1] = char(0xB6); return true; // Ö
        case 0x87: hedef[0] = char(0xC3), hedef[1] = char(0xA7); return true; // Ç
        case 0x9C: hedef[0] = char(0xC3), hedef[1] = char(0xBC); return true; // Ü
        }
        return false;
    case 0xC4:
        switch (b) {
        case 0x9E: hedef[0] = char(0xC4), hedef[1] = char(0x9F); return true; // Ğ
        }
        return false;
    case 0xC5:
        if (b == 0x9E) { // Ş
            hedef[0] = char(0xC5), hedef[1] = char(0x9F);
            return true;
        }
        return false;
    }
    return false;
}

// A cheap test for text the folding leaves alone. It may answer true for text that stays the same,
// such as é (0xC3 0xA9), which costs only a copy, but it must not miss a capital: their first
// bytes are I, 0xC3, 0xC4 and 0xC5.
bool degisirMi(const unsigned char *s, int n)
{
    for (int i = 0; i < n; ++i)
        if (s[i] == 'I' || s[i] >= 0xC3)
            return true;
    return false;
}

// Writes the folding of s into hedef, which holds at least 2 * n bytes (only I grows, by
// one byte); returns the length written.
int katlaYaz(const unsigned char *s, int n, char *hedef)
{
    // The output can run ahead of the input, as "ISI" of 3 bytes becomes "ısı" of 5, so hedef must
    // not be the buffer of s.
    int j = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned char c = s[i];
        if (c == 'I') {
            hedef[j++] = char(0xC4); // ı
            hedef[j++] = char(0xB1);
        } else if (c == 0xC4 && i + 1 < n && s[i + 1] == 0xB0) {
            // This pair shrinks to one byte, so it cannot go through ciftBayt, which writes two.
            hedef[j++] = 'i'; // İ
            ++i;
        } else if (i + 1 < n && ciftBayt(c, s[i + 1], hedef + j)) {
            j += 2;
            ++i;
        } else {
            // Other bytes are copied singly, including the first byte of a pair cut off by the end
            // of the text.
            hedef[j++] = char(c);
        }
    }
    return j;
}

void fonksiyon(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // The type is read before the text is asked for, since that call may convert the value and the
    // type is not dependable afterwards.
    const int tur = sqlite3_value_type(argv[0]);
    if (tur == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The byte count is asked for after the text, so that it measures the UTF-8 form just
    // produced.
    const unsigned char *s = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    if (!s) {
        sqlite3_result_null(ctx);
        return;
    }
    if (!degisirMi(s, n)) {
        // Unchanged text goes back as it is; other kinds come back as their text, as
        // from replace().
        if (tur == SQLITE_TEXT)
            sqlite3_result_value(ctx, argv[0]);
        else
            sqlite3_result_text(ctx, reinterpret_cast<const char *>(s), n, SQLITE_TRANSIENT);
        return;
    }
    char *hedef = static_cast<char *>(sqlite3_malloc(2 * n + 1));
    if (!hedef) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    const int m = katlaYaz(s, n, hedef);
    // SQLite takes the buffer over and releases it with sqlite3_free, which is why it has to come
    // from sqlite3_malloc.
    sqlite3_result_text(ctx, hedef, m, sqlite3_free);
}

void asciiKucult(char *s, int n)
{
    for (int i = 0; i < n; ++i)
        if (s[i] >= 'A' && s[i] <= 'Z')
            s[i] = char(s[i] + ('a' - 'A'));
}

// One body for both searches: katlanir decides at compile time whether the text looked in is
// folded before it is lowered.
template <bool katlanir>
void icerir(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The searched text, lowered once per statement.
    auto *aranan = static_cast<std::string *>(sqlite3_get_auxdata(ctx, 1));
    if (!aranan) {
        const unsigned char *a = sqlite3_value_text(argv[1]);
        auto *yeni = new std::string(reinterpret_cast<const char *>(a), size_t(sqlite3_value_bytes(argv[1])));
        asciiKucult(yeni->data(), int(yeni->size()));
        sqlite3_set_auxdata(ctx, 1, yeni, [](void *p) { delete static_cast<std::string *>(p); });
        // SQLite owns the string from here and may delete it at once when it cannot keep it, so
        // the pointer is fetched again and yeni is not used further.
        aranan = static_cast<std::string *>(sqlite3_get_auxdata(ctx, 1));
        if (!aranan) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
    }
    const unsigned char *s = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    if (!s) {
        sqlite3_result_null(ctx);
        return;
    }
    char yigin[512];
    // Folding can double a text, so up to 256 bytes fit the 512 on the stack; a longer text takes
    // a heap buffer, freed once the search is done.
    char *tampon = 2 * n <= int(sizeof yigin) ? yigin : static_cast<char *>(sqlite3_malloc(2 * n + 1));
    if (!tampon) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    int m = n;
    if (katlanir)
        m = katlaYaz(s, n, tampon);
    else
        std::memcpy(tampon, s, size_t(n));
    asciiKucult(tampon, m);
    // An empty searched text is found at position 0, so the answer is then 1, as with LIKE '%%'.
    const bool var = std::string_view(tampon, size_t(m)).find(*aranan) != std::string_view::npos;
    if (tampon != yigin)
        sqlite3_free(tampon);
    sqlite3_result_int(ctx, var ? 1 : 0);
}

// Returns the very bytes icerir searches. A change to the folding or lowering in one must be made
// in the other, or stored texts no longer match what the search compares.
template <bool katlanir>
void aramaMetni(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const unsigned char *s = sqlite3_value_type(argv[0]) == SQLITE_NULL ? nullptr : sqlite3_value_text(argv[0]);
    if (!s) {
        sqlite3_result_null(ctx);
        return;
    }
    const int n = sqlite3_value_bytes(argv[0]);
    // The extra byte matters for an empty text: sqlite3_malloc(0) gives null, which would be taken
    // for lack of memory.
    char *hedef = static_cast<char *>(sqlite3_malloc(2 * n + 1));
    if (!hedef) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    int m = n;
    if (katlanir)
        m = katlaYaz(s, n, hedef);
    else
        std::memcpy(hedef, s, size_t(n));
    asciiKucult(hedef, m);
    sqlite3_result_text(ctx, hedef, m, sqlite3_free);
}

} // namespace

QByteArray aranan(QByteArrayView utf8)
{
    QByteArray r(utf8.data(), utf8.size());
    asciiKucult(r.data(), int(r.size()));
    return r;
}

QByteArray katla(QByteArrayView utf8)
{
    QByteArray r(2 * utf8.size(), Qt::Uninitialized);
    // The array starts at the largest possible size and is cut to the length actually written.
    r.truncate(katlaYaz(reinterpret_cast<const unsigned char *>(utf8.data()), int(utf8.size()), r.data()));
    return r;
}

bool kaydet(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    // The type name is compared before the cast below, because only a variant of this type holds a
    // sqlite3 pointer to read.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *h = *static_cast<sqlite3 *const *>(v.constData());
    if (!h)
        return false;
    // SQLITE_DETERMINISTIC permits the functions in indexes and lets SQLite reuse results, so they
    // must depend on their arguments alone.
    const int bayrak = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // The chain stops at the first failure; functions installed before it stay on the connection
    // although the answer is false.
    return sqlite3_create_function_v2(h, fonksiyonAdi, 1, bayrak, nullptr, &fonksiyon, nullptr, nullptr, nullptr)
            == SQLITE_OK
        && sqlite3_create_function_v2(h, icerirAdi, 2, bayrak, nullptr, &icerir<true>, nullptr, nullptr, nullptr)
            == SQLITE_OK
        && sqlite3_create_function_v2(h, duzIcerirAdi, 2, bayrak, nullptr, &icerir<false>, nullptr, nullptr, nullptr)
            == SQLITE_OK
        && sqlite3_create_function_v2(h, aramaMetniAdi, 1, bayrak, nullptr, &aramaMetni<true>, nullptr, nullptr, nullptr)
            == SQLITE_OK
        && sqlite3_create_function_v2(h, duzAramaMetniAdi, 1, bayrak, nullptr, &aramaMetni<false>, nullptr, nullptr,
               nullptr)
            == SQLITE_OK;
}

} // namespace TrKatlama
