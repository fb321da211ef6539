/*
 * Turns the service's profitability rows into table rows for one of four analyses, chosen by id. A
 * definition names the grouping column and the descriptive columns; the column list from alanlar
 * and the row keys built by hesapla both follow it and must agree. karlilikRaporuGetir numbers its
 * runs and drops an overtaken answer, and hesapla groups, sorts and appends the totals, with
 * ayDegeri reading and rounding each amount.
 */
#include "KarlilikAnaliziRaporlariPageState.h"

#include "KavDeger.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <QHash>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <algorithm>

namespace {

QVariantMap alan(const char *key, const char *field)
{
    return { { L("key"), L(key) }, { L("field"), L(field) } };
}

QVariantMap tanimYap(int id, const char *ad, QVariantMap grup, QVariantList anahtarlar)
{
    return { { L("id"), id }, { L("name"), L(ad) }, { L("group"), grup }, { L("keys"), anahtarlar } };
}

bool aylikMi(const QVariantMap &tanim)
{
    // Analysis 3, by invoice, has no month columns; hesapla still adds up the twelve months to get
    // its total.
    return tanim.value(L("id")).toInt() != 3;
}

} // namespace

KarlilikAnaliziRaporlariPageState::KarlilikAnaliziRaporlariPageState(int tur)
    : tur(tur)
    , tanimlar(varsayilanTanimlar())
{
    // The first definition is the fallback: an unknown tur such as 9 gets the analysis with id 1.
    tanim = tanimlar.first();
    for (const QVariantMap &t : std::as_const(tanimlar))
        if (t.value(L("id")).toInt() == tur)
            tanim = t;
}

const QStringList &KarlilikAnaliziRaporlariPageState::ayAnahtarlari()
{
    // The order matters: hesapla uses the index as the month, 0 for A_Ocak up to 11 for A_Aralik.
    // Cutting the two-character prefix gives the column name, so "A_Ocak" is shown as "Ocak".
    static const QStringList l { L("A_Ocak"), L("A_Subat"), L("A_Mart"), L("A_Nisan"), L("A_Mayis"), L("A_Haziran"),
        L("A_Temmuz"), L("A_Agustos"), L("A_Eylul"), L("A_Ekim"), L("A_Kasim"), L("A_Aralik") };
    return l;
}

QList<QVariantMap> KarlilikAnaliziRaporlariPageState::varsayilanTanimlar()
{
    return { tanimYap(1, "Malzeme Karlılık Analizi", alan("ITMSC_CODE", "Malzeme Kodu"),
                 { alan("ITMSC_NAME", "Malzeme Açıklama") }),
        tanimYap(2, "Müşteri Karlılık Analizi", alan("CLNTC_CODE", "Cari Kodu"),
            { alan("CLNTC_DEFINITION_", "Cari Ünvan"), alan("CLNTC_SPECODE", "Özel Kod") }),
        tanimYap(3, "Fatura Karlılık Analizi", alan("INVFC_FICHENO", "Fatura Numarası"),
            { alan("CLNTC_CODE", "Cari Kodu"), alan("CLNTC_DEFINITION_", "Cari Ünvan"),
                alan("CLNTC_SPECODE", "Özel Kod"), alan("SLSMC_DEFINITION_", "Plasiyer") }),
        tanimYap(4, "Plasiyer Karlılık Analizi", alan("SLSMC_CODE", "Plasiyer Kodu"),
            { alan("SLSMC_DEFINITION_", "Plasiyer") }) };
}

QStringList KarlilikAnaliziRaporlariPageState::alanlar(const QVariantMap &tanim)
{
    // Each name listed here must also be a key in the rows hesapla builds, or its column finds no
    // value.
    QStringList l { tanim.value(L("group")).toMap().value(L("field")).toString(), L("Doviz") };
    for (const QVariant &k : tanim.value(L("keys")).toList())
        l << k.toMap().value(L("field")).toString();
    if (aylikMi(tanim))
        for (const QString &a : ayAnahtarlari())
            l << a.mid(2);
    l << L("Toplam");
    return l;
}

bool KarlilikAnaliziRaporlariPageState::tutarAlani(const QString &alan)
{
    // "Ocak" is looked up as "A_Ocak". hesapla sums whatever passes this test, so a descriptive
    // field must not bear the name of a month.
    return alan == L("Toplam") || ayAnahtarlari().contains(L("A_") + alan);
}

const QString &KarlilikAnaliziRaporlariPageState::genelToplamIsareti()
{
    static const QString k = L("GENEL_TOPLAM");
    return k;
}

bool KarlilikAnaliziRaporlariPageState::genelToplamMi(const QVariantMap &satir)
{
    // The mark is an extra key without a column of its own. Ordinary rows lack it, and a missing
    // value reads as false.
    return satir.value(genelToplamIsareti()).toBool();
}

KwCells KarlilikAnaliziRaporlariPageState::sutunlar(const QVariantMap &tanim)
{
    KwCells l;
    for (const QString &a : alanlar(tanim)) {
        const bool tutar = tutarAlani(a);
        auto c = std::make_shared<KwCell>(a, a, tutar ? EnmCellType::money : EnmCellType::string);
        c->minWidth = 130;
        if (a == L("Cari Ünvan"))
            c->width = 350;
        l << c;
    }
    return l;
}

double KarlilikAnaliziRaporlariPageState::ayDegeri(const QVariant &v)
{
    // Two decimals give a factor of 100. hesapla works the factor out once and calls the other
    // overload for each cell.
    return ayDegeri(v, std::pow(10.0, Ortak::ondalikHaneSayisi()));
}

double KarlilikAnaliziRaporlariPageState::ayDegeri(const QVariant &v, double carpan)
{
    if (!v.isValid() || v.isNull())
        return 0;
    // The service's usual forms ("12,5", "12.5", 7) read straight; anything else goes through
    // the common reader. Either way the amount is rounded as Ortak::inputFormatMoney does.
    std::optional<double> sayi;
    if (KavJson::sayiMi(v)) {
        sayi = v.toDouble();
    } else {
        const QString t = v.toString();
        int isaret = 0;
        bool duz = !t.isEmpty();
        // Passes digits, a leading minus and at most one separator, which is then the decimal
        // mark. "1.234,5" has two separators and goes to the common reader.
        for (qsizetype i = 0; duz && i < t.size(); ++i) {
            const QChar c = t.at(i);
            if (c == QLatin1Char('.') || c == QLatin1Char(','))
                duz = ++isaret == 1 && t.size() > 1;
            else
                duz = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (i == 0 && c == QLatin1Char('-') && t.size() > 1);
        }
        if (duz) {
            bool ok = false;
            const double d = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            if (ok)
                sayi = d;
        }
        if (!sayi)
            sayi = Ortak::sayiGirdisi(t);
    }
    // Unreadable text, infinity and NaN count as 0, so that one such cell cannot spoil a whole
    // sum.
    if (!sayi || !std::isfinite(*sayi))
        return 0;
    // the same lift as Ortak's money format, so a stored 1.005 still rounds up
    const double r = std::round(std::fabs(*sayi) * carpan * (1 + 16 * std::numeric_limits<double>::epsilon()));
    // The sign was set aside for rounding, so halves move away from zero: with a factor of 100,
    // -1.005 becomes 101 and then -1.01. The test on r keeps -0.001 from turning into a negative
    // zero.
    return (*sayi < 0 && r != 0 ? -r : r) / carpan;
}

QList<QVariantMap> KarlilikAnaliziRaporlariPageState::hesapla(const QVariantMap &tanim, const QList<QVariantMap> &servis)
{
    const QVariantMap grup = tanim.value(L("group")).toMap();
    const QString grupKey = grup.value(L("key")).toString();
    const QString grupField = grup.value(L("field")).toString();
    QList<QPair<QString, QString>> anahtarlar;
    for (const QVariant &k : tanim.value(L("keys")).toList())
        anahtarlar << qMakePair(k.toMap().value(L("key")).toString(), k.toMap().value(L("field")).toString());
    const bool aylik = aylikMi(tanim);
    const QStringList &aylar = ayAnahtarlari();
    QStringList ayAdlari;
    for (const QString &a : aylar)
        ayAdlari << a.mid(2);
    const QString doviz = L("DOVIZ_ADI");
    const QString toplamAdi = L("Toplam");
    const double carpan = std::pow(10.0, Ortak::ondalikHaneSayisi());

    struct Grup
    {
        // Points at the group's first row inside servis, so servis must stay unchanged while the
        // groups are in use.
        const QVariantMap *ilk;
        std::array<double, 12> aylik {};
    };
    QList<Grup> gruplar;
    QHash<QString, qsizetype> sira;
    for (const QVariantMap &s : servis) {
        const QVariant g = s.value(grupKey);
        const QVariant d = s.value(doviz);
        // The key joins the group value and the currency: a customer C1 with TL and USD rows gives
        // two groups, "C1TL" and "C1USD", so currencies are not mixed in one sum.
        const QString k = (KavDeger::bos(g) ? QString() : g.toString()) + (KavDeger::bos(d) ? QString() : d.toString());
        auto it = sira.constFind(k);
        qsizetype i;
        if (it == sira.constEnd()) {
            // The hash stores an index, not a pointer, because a later append may move the groups.
            // The list itself keeps the order in which they first came, which a QHash would not.
            i = gruplar.size();
            sira.insert(k, i);
            gruplar.append(Grup { &s });
        } else {
            i = *it;
        }
        Grup &gr = gruplar[i];
        for (int m = 0; m < 12; ++m)
            gr.aylik[m] += ayDegeri(s.value(aylar.at(m)), carpan);
    }

    QList<QVariantMap> satirlar;
    satirlar.reserve(gruplar.size() + 1);
    for (const Grup &g : std::as_const(gruplar)) {
        QVariantMap r;
        r.insert(grupField, g.ilk->value(grupKey));
        const QVariant d = g.ilk->value(doviz);
        r.insert(L("Doviz"), KavDeger::bos(d) ? QString() : d.toString());
        // Descriptive values come from the group's first row; differing values in its later rows
        // are not looked at.
        for (const auto &[key, field] : anahtarlar)
            r.insert(field, g.ilk->value(key));
        double toplam = 0;
        for (int m = 0; m < 12; ++m) {
            if (aylik)
                r.insert(ayAdlari.at(m), g.aylik[m]);
            toplam += g.aylik[m];
        }
        r.insert(toplamAdi, toplam);
        satirlar << r;
    }
    // Needed before first() below, which must not be called on an empty list.
    if (satirlar.isEmpty())
        return satirlar;

    const int id = tanim.value(L("id")).toInt();
    // Analyses 3 and 4 are not sorted and keep the order in which their groups came. The sort runs
    // before the grand totals are appended, so those stay at the end.
    const QString sirala = id == 2 ? L("Cari Ünvan") : id == 1 ? L("Malzeme Kodu") : QString();
    if (!sirala.isEmpty()) {
        // Code-point order: names beginning with "Ç" come after "Z".
        std::stable_sort(satirlar.begin(), satirlar.end(), [&sirala](const QVariantMap &a, const QVariantMap &b) {
            return a.value(sirala).toString() < b.value(sirala).toString();
        });
    }

    // One grand total per currency (100 TL and 10 USD are no 110 of anything), in the order
    // the currencies first come. Only the amounts are summed: a descriptive column that
    // happens to hold numbers (a code, a name) reads "Toplam" like the others.
    const QString toplamMetni = Static::getLangData(toplamAdi);
    // The first row supplies the column names for the totals. This reference must not be used once
    // rows are appended to satirlar below.
    const QVariantMap &ilk = satirlar.first();
    QStringList dovizSirasi;
    QHash<QString, QVariantMap> genel;
    for (const QVariantMap &r : std::as_const(satirlar)) {
        const QString d = r.value(L("Doviz")).toString();
        auto it = genel.find(d);
        if (it == genel.end()) {
            dovizSirasi << d;
            QVariantMap t;
            for (auto k = ilk.cbegin(); k != ilk.cend(); ++k)
                t.insert(k.key(), tutarAlani(k.key()) ? QVariant(0.0) : QVariant(toplamMetni));
            // Must follow the loop, which has just put the "Toplam" text into this column as well.
            t.insert(L("Doviz"), d);
            t.insert(genelToplamIsareti(), true);
            it = genel.insert(d, t);
        }
        for (auto k = it->begin(); k != it->end(); ++k)
            if (tutarAlani(k.key()))
                k.value() = k.value().toDouble() + r.value(k.key()).toDouble();
    }
    // sums of amounts already rounded to the decimals: the sum is rounded as they were
    for (const QString &d : std::as_const(dovizSirasi)) {
        QVariantMap t = genel.value(d);
        // With a factor of 100, 0.1 + 0.2 = 0.30000000000000004 goes back to 0.3.
        for (auto k = t.begin(); k != t.end(); ++k)
            if (tutarAlani(k.key()))
                k.value() = std::round(k.value().toDouble() * carpan) / carpan;
        satirlar << t;
    }
    return satirlar;
}

QCoro::Task<bool> KarlilikAnaliziRaporlariPageState::karlilikRaporuGetir()
{
    // If run 2 starts while run 1 is waiting, run 1 later finds 1 != 2 and leaves without writing
    // rows or error state.
    const quint64 bu = ++m_sonIstek;
    satirlar.clear();
    // Copied before the await, so the answer is worked out with the definition in force when the
    // request went out. neden is local for a like reason: an overtaken run must not overwrite the
    // newer run's text.
    const QVariantMap t = tanim;
    QString neden;
    const auto cevap = co_await raporCalistir(back.karlilikAnalizRaporuGetir(aranan, tarih1, tarih2), &neden);
    if (bu != m_sonIstek)
        co_return false;
    hata = !cevap;
    hataNedeni = neden;
    if (cevap)
        satirlar = hesapla(t, *cevap);
    // True for a failed run too: it means the run was the newest, and hata tells whether it
    // succeeded.
    co_return true;
}
