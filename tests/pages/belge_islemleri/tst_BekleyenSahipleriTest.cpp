/*
 * Verifies that screens which share M_ORDER_LINE for unsaved lines keep out of each other's rows.
 * ekranlar describes each screen as a set of callbacks that write, list and clear through that
 * screen's own classes, and the tests run over that list by index. Stock numbers are derived from
 * the index, so a number found in the wrong list tells which screen it leaked from. The screens
 * deliberately share customer 42 where they can, leaving the header id or an extra field as the
 * only difference.
 */
#include "BekleyenSatirlar.h"
#include "BelgeGirisOrtami.h"
#include "DepoTransferiPageState.h"
#include "DolumBack.h"
#include "FaturaFisIslemleriTupBack.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "diger_malzeme_fisleri/DigerMalzemeFisleriPageState.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"
#include "sevk_islemleri/TalepKarsilamaPageState.h"

#include <QSet>
#include <QTest>
#include <functional>

namespace {

// The customer who has a document, a parked retail sale and a cylinder document open at once.
constexpr qint64 cari = 42;
// A saved invoice of that customer whose PK_ID is also an ERP order's number under control.
constexpr qint64 kayitli = 77;

QSet<qint64> stoklar(const QList<QVariantMap> &l)
{
    // A set ignores row order and repeats, so comparisons check which stock numbers are present,
    // not how often each is listed.
    QSet<qint64> s;
    for (const QVariantMap &m : l)
        s << m.value("STOCKREF").toLongLong();
    return s;
}

QSet<qint64> stoklar(const LINE_DETAILS &d)
{
    QSet<qint64> s;
    for (const M_ORDER_LINE &m : d.DETAYLAR)
        s << m.tamsayi(L("STOCKREF")).value_or(0);
    return s;
}

M_CLCARD musteri(qint64 ref)
{
    M_CLCARD c;
    c.setDeger(L("LOGICALREF"), ref);
    return c;
}

QVariantMap talep(qint64 ref, const char *fis)
{
    return { { "LOGICALREF", ref }, { "FICHENO", fis }, { "ITEMREF", 7 }, { "UOMREF", 1 }, { "AMOUNT", 5.0 },
        { "MEETAMNT", 0.0 }, { "SOURCEINDEX", 2 }, { "DF_SOURCEINDEX", 6 } };
}

// One screen that keeps pending lines: how it writes a line, and its own list and clear.
struct Ekran
{
    QString ad;
    std::function<void(qint64 stok)> yaz;
    std::function<QSet<qint64>()> listele;
    std::function<void()> temizle; // empty: the screen has no clear
};

QVariantMap satir(qint64 id, qint64 musteriRef, qint64 stok, const QVariantMap &ek = {})
{
    QVariantMap s { { "ORDFICHEREF", id }, { "CLIENTREF", musteriRef }, { "STOCKREF", stok } };
    // insert replaces existing keys, so a value in ek wins over the three base fields.
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

// The order must be the same on each call: the data function passes only an index, and the tests
// build the list again and look the screen up by it.
QList<Ekran> ekranlar()
{
    // Document entry lines have header -1 and are told apart by customer alone, which is why a
    // second customer, 43, is in the list.
    const auto belge = [](qint64 c) {
        return Ekran { L("belge %1").arg(c), [c](qint64 s) { BelgeGirisOrtami::satirYaz(satir(-1, c, s)); },
            [c] { return stoklar(bekle(FaturaFisIslemleriBack().detayListele(musteri(c), 8))); },
            [c] { bekle(FaturaFisIslemleriBack().detaylariSil(-1, c)); } };
    };
    // Parked sales use the same header -1 and the same customer as the first document screen. Only
    // ARA_SATIS_ID separates sale 3 from sale 4 and both from the document.
    const auto perakende = [](qint64 a) {
        return Ekran { L("perakende %1").arg(a),
            [a](qint64 s) { BelgeGirisOrtami::satirYaz(satir(-1, cari, s, { { "ARA_SATIS_ID", a }, { "TRCODE", 7 } })); },
            [a] { return stoklar(bekle(FaturaFisIslemleriBack().detayListele(musteri(cari), 7, a))); },
            [a] { bekle(FaturaFisIslemleriBack().detaylariSil(-1, cari, a)); } };
    };
    const auto tup = [](const char *modul, qint64 c, const QVariantMap &ek) {
        const QString m = QString::fromLatin1(modul);
        return Ekran { m,
            [m, c, ek](qint64 s) {
                // The header id is asked from the screen's own class, so the line is stored under
                // the id that its list and clear work with.
                BelgeGirisOrtami::satirYaz(satir(FaturaFisIslemleriTupBack(nullptr, m, musteri(c)).getSiparisId(), c, s, ek));
            },
            [m, c] { return stoklar(FaturaFisIslemleriTupBack(nullptr, m, musteri(c)).bekleyenSatirlar()); },
            [m, c] { FaturaFisIslemleriTupBack(nullptr, m, musteri(c)).detaylariTemizle(); } };
    };
    const auto talepEkrani = [](qint64 ref, const char *fis) {
        return Ekran { L("talep %1").arg(QString::fromLatin1(fis)),
            [ref, fis](qint64 s) {
                // Writing and listing each build a new state from the same demand, so bekleyenId
                // has to come out equal both times for the lines to be found again.
                TalepKarsilamaPageState t({ talep(ref, fis) });
                BelgeGirisOrtami::satirYaz(satir(t.bekleyenId(), -1, s, { { "DEMAND_LINE_REF", ref }, { "TRCODE", 25 } }));
            },
            [ref, fis] {
                TalepKarsilamaPageState t({ talep(ref, fis) });
                bekle(t.detayListele());
                return stoklar(t.taranan());
            },
            {} };
    };
    // The controlled order has number 77, the same as the saved invoice's PK_ID. Its lines must
    // still get an id other than 77, or they would mix with the invoice's line.
    const BekleyenSahip kontrol { BekleyenTur::SiparisKontrol, QString::number(kayitli) };
    return {
        belge(cari),
        belge(43),
        perakende(3),
        perakende(4),
        tup("MU", cari, { { "SPECODE", "TUP" }, { "TRCODE", 8 } }),
        tup("DT", -1, { { "SPECODE", "TUP" }, { "TRCODE", 25 } }),
        tup("DLM", -1, { { "SPECODE", "GAZ" }, { "TRCODE", 25 } }),
        Ekran { L("depo transferi"),
            [](qint64 s) {
                BelgeGirisOrtami::satirYaz(
                    satir(DepoTransferiPageState::bekleyenSet, DepoTransferiPageState::satirSahibiRef, s, { { "TRCODE", 25 } }));
            },
            [] {
                DepoTransferiPageState d;
                bekle(d.detayListele());
                return stoklar(d.satirlar);
            },
            [] {
                KwBetik betik;
                // The yes is queued before the clear runs, so that a confirmation asked there
                // finds its answer.
                betik.onay(true);
                DepoTransferiPageState d;
                bekle(d.detaylariSil());
            } },
        talepEkrani(901, "T-1"),
        talepEkrani(902, "T-2"),
        Ekran { L("siparis kontrolu"),
            [kontrol](qint64 s) { BelgeGirisOrtami::satirYaz(satir(BekleyenSatirlar::kimlik(kontrol), cari, s)); },
            [kontrol] {
                return stoklar(bekle(
                    FaturaFisIslemleriBack().detayListele(musteri(cari), 8, qint64(-1), BekleyenSatirlar::kimlik(kontrol))));
            },
            {} },
        Ekran { L("diger malzeme"),
            [](qint64 s) {
                BelgeGirisOrtami::satirYaz(satir(DigerMalzemeFisleriPageState::bekleyenSet, -1, s, { { "TRCODE", 12 } }));
            },
            [] {
                DigerMalzemeFisleriPageState d;
                // The slip type is set before listing and matches the TRCODE 12 the line was
                // written with.
                d.fisTuru = { { "TRCODE", 12 } };
                bekle(d.detayListele());
                return stoklar(d.satirlar);
            },
            [] { bekle(DigerMalzemeFisleriPageState().detaylariSil()); } },
        Ekran { L("muayene"),
            [](qint64 s) {
                BelgeGirisOrtami::satirYaz(satir(BekleyenSatirlar::sabitKimlik(BekleyenTur::TupMuayene), cari, s,
                    { { "SPECODE", "TUP" } }));
            },
            [] { return stoklar(BekleyenSatirlar::satirlar(BekleyenSahip::tek(BekleyenTur::TupMuayene))); }, {} },
    };
}

} // namespace

// Every screen that keeps lines before their header exists lists and clears its own lines
// only: two lines of each, written as the screen writes them, then each screen cleared in
// turn.
class BekleyenSahipleriTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        BelgeGirisOrtami::sql("insert into M_ORDER_FICHE (PK_ID, CLIENTREF, TRCODE) values (?, ?, 8)", { kayitli, cari });
        // Stock 9 lies outside the numbers the screens write, which start at 101, so this saved
        // line would be noticed in any screen's list.
        BelgeGirisOrtami::satirYaz(satir(kayitli, cari, 9));
    }
    void cleanup() { m_o.reset(); }

    void ekranlarAyri_data()
    {
        QTest::addColumn<int>("temizlenen");
        const QList<Ekran> l = ekranlar();
        // Screens with an empty temizle get no row of their own, but their lines are still written
        // and checked while the others are cleared.
        for (int i = 0; i < l.size(); ++i)
            if (l.at(i).temizle)
                QTest::newRow(qPrintable(l.at(i).ad)) << i;
    }
    void ekranlarAyri()
    {
        QFETCH(int, temizlenen);
        const QList<Ekran> l = ekranlar();
        for (int i = 0; i < l.size(); ++i) {
            // Index 0 writes stocks 101 and 102, index 1 writes 201 and 202, so no two screens
            // share a number.
            l.at(i).yaz(100 * (i + 1) + 1);
            l.at(i).yaz(100 * (i + 1) + 2);
        }
        // All lists are checked before the clear; otherwise an empty list afterwards could also
        // mean that the lines were never found.
        for (int i = 0; i < l.size(); ++i)
            QCOMPARE(l.at(i).listele(), (QSet<qint64> { 100 * (i + 1) + 1, 100 * (i + 1) + 2 }));
        l.at(temizlenen).temizle();
        for (int i = 0; i < l.size(); ++i) {
            const QSet<qint64> beklenen
                = i == temizlenen ? QSet<qint64>() : QSet<qint64> { 100 * (i + 1) + 1, 100 * (i + 1) + 2 };
            QVERIFY2(l.at(i).listele() == beklenen, qPrintable(l.at(i).ad));
        }
        // the saved invoice keeps its line
        QCOMPARE(BelgeGirisOrtami::satirlar(QStringLiteral("ORDFICHEREF=%1").arg(kayitli)).size(), 1);
    }

    // Reserving a document's lines marks that document's lines, not the lines another screen
    // keeps for the same customer.
    void belgeDamgasiKendiSatirlarina()
    {
        const QList<Ekran> l = ekranlar();
        for (int i = 0; i < l.size(); ++i)
            l.at(i).yaz(100 * (i + 1) + 1);
        const QDateTime zaman(QDate(2026, 3, 4), QTime(10, 0));
        // Customer 42 with header -1 also matches the parked sales, so the reservation has to tell
        // these apart by more than those two values.
        bekle(FaturaFisIslemleriBack().rezerveIslemi(cari, -1, zaman));
        QSet<qint64> damgali;
        for (const QVariantMap &s : BelgeGirisOrtami::satirlar(QStringLiteral("DORESERVE=1")))
            damgali << s.value("STOCKREF").toLongLong();
        qsizetype belge = -1;
        for (qsizetype i = 0; i < l.size(); ++i)
            if (l.at(i).ad == L("belge %1").arg(cari))
                belge = i;
        // If no screen had the expected name, belge would stay -1 and the expected stock would
        // become 1, so the test stops here first. With the document screen at index 0 the expected
        // stock is 101.
        QVERIFY(belge >= 0);
        QCOMPARE(damgali, (QSet<qint64> { 100 * (belge + 1) + 1 }));
    }
};

KAV_TEST(BekleyenSahipleriTest)
#include "tst_BekleyenSahipleriTest.moc"
