/*
 * Checks the rent screen, from loading the rows to posting them. tupKiraGetir loads the rents,
 * sets the days to pay to 0 and applies campaign prices; days and prices are then filled in, and
 * onayla is pressed twice. The first press keeps only rows with days and a price and locks the
 * fields, the second posts them. A posting whose outcome is unknown is remembered and repeated
 * unchanged, while a clear answer settles it. FakeService supplies results and faults per path,
 * and the order matters: they must be set before the call that uses them.
 */
#include "BllKampanya.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "OrviaOrtami.h"
#include "TupKimlikKartiKiraPage.h"
#include "TupKimlikKartiKiraPageState.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The tests read back requests by these paths, to count them and to look at the form that was
// sent.
const QString listeYolu = QStringLiteral("/api/TupKimlikKarti/TupKiraListesiSeriBazli");
const QString kampanyaYolu = QStringLiteral("/api/Kampanya/UygulanacakKampanyaDetaylari");
const QString kayitYolu = QStringLiteral("/api/OrviaBelge/TopluTupKiraUygula");

// gun is the length of the rent and odenecek the total of days that can be filled in. The days to
// pay start at 5, so a load that forgets to reset them to 0 is noticed, and EK is an extra field
// that must survive as far as the posting.
QVariantMap satir(const char *seri, const char *cari, double fiyat, double gun = 40, double odenecek = 12)
{
    return { { "SERI_NO", L(seri) }, { "CARI_UNVAN", L(cari) }, { "STOK_ADI", "OKSİJEN" }, { "BIRIM_FIYAT", fiyat },
        { "KIRA_GUN_SAYISI", gun }, { "ODENECEK_GUN_TOPLAMI_SERI_BAZLI", odenecek }, { "ODENECEK_GUN_SERI_BAZLI", 5 },
        { "EK", "kalir" } };
}

QVariantMap kampanya(const char *kosul, const char *formul, int apply = 0, int line = 1)
{
    return { { "APPLYTYPE", apply }, { "LINETYPE", line }, { "CONDITION", L(kosul) }, { "FORMULA", L(formul) } };
}

QStringList snackMetni()
{
    return KwSnackBar::gorunen() ? KwTest::metinler(KwSnackBar::gorunen()) : QStringList();
}

// Row order is kept, so the result can be compared with a plain list of expected prices.
QList<double> fiyatlar(const QList<QVariantMap> &l)
{
    QList<double> f;
    for (const QVariantMap &m : l)
        f << m.value("BIRIM_FIYAT").toDouble();
    return f;
}

// Only the first posting of the rents fails, in the given way.
void kayitBozulur(FakeService &servis, FakeService::Ariza ariza)
{
    // The flag is shared through a pointer because std::function may copy the lambda, and each
    // copy must see that the fault is already used up.
    auto ilk = std::make_shared<bool>(true);
    servis.arizaSecici = [ilk, ariza](const FakeService::Istek &i) {
        // Requests to other paths are let through before the flag is touched, so loading the list
        // does not consume the fault meant for the posting.
        if (!*ilk || i.path != kayitYolu)
            return FakeService::Ariza::Yok;
        *ilk = false;
        return ariza;
    };
}

} // namespace

// Rent for cylinders at customers: campaign prices, days and prices set, one posting.
class TupKimlikKartiKiraTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Messages and button texts are compared with Turkish literals, so this language has to be
    // loaded first.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    void kampanyaFiyati_data()
    {
        QTest::addColumn<QVariantList>("kampanyalar");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("beklenen");
        // Campaigns work one after another on the reduced price: 100 - 10 = 90, then 90 - 9 = 81,
        // and not 80. The row's 40 days satisfy KG > 30.
        QTest::newRow("iki kez yuzde on") << QVariantList { kampanya("KG > 30", "P1 * 0.10"), kampanya("KG > 30", "P1 * 0.10") }
                                          << 100.0 << 81.0;
        QTest::newRow("kosul tutmaz") << QVariantList { kampanya("KG > 50", "P1 * 0.10") } << 100.0 << 100.0;
        // The formula yields the amount to take off, here the whole 100, so 0 is left.
        QTest::newRow("tam yuz sifir") << QVariantList { kampanya("KG > 30", "P1") } << 100.0 << 0.0;
        // A formula result above the price is not subtracted: 200 * 1.005 = 201 comes out as the
        // price itself, not -1.
        QTest::newRow("yuz bucuk yukari") << QVariantList { kampanya("KG > 30", "P1 * 1.005") } << 200.0 << 201.0;
        QTest::newRow("sifir fiyat dokunulmaz") << QVariantList { kampanya("KG > 30", "P1 * 1.5") } << 0.0 << 0.0;
        QTest::newRow("baska uygulama turu") << QVariantList { kampanya("KG > 30", "P1 * 0.10", 1),
            kampanya("KG > 30", "P1 * 0.10", 0, 2) } << 100.0 << 100.0;
        // A formula or condition that can't be evaluated leaves the price as it was, instead of
        // turning it into 0.
        QTest::newRow("okunmayan formul") << QVariantList { kampanya("KG > 30", "abc") } << 100.0 << 100.0;
        QTest::newRow("okunmayan kosul") << QVariantList { kampanya("KG >", "P1 * 0.10") } << 100.0 << 100.0;
        // 33.333 off 10 leaves 6.6667, shown and kept to two places
        QTest::newRow("yuvarlanir") << QVariantList { kampanya("KG > 30", "P1 / 3") } << 10.0 << 6.67;
    }
    void kampanyaFiyati()
    {
        QFETCH(QVariantList, kampanyalar);
        QFETCH(double, fiyat);
        QFETCH(double, beklenen);
        OrviaOrtami o;
        QList<QVariantMap> k;
        for (const QVariant &v : kampanyalar)
            k << v.toMap();
        QList<QVariantMap> satirlar { satir("S1", "A", fiyat) };
        // The rows are changed in place, so the result is read from the same list that was passed
        // in.
        TupKimlikKartiKiraPageState::kampanyaFiyatla(satirlar, k, BllKampanya());
        QCOMPARE(satirlar.first().value("BIRIM_FIYAT").toDouble(), beklenen);
    }

    // Each load sends the dates, puts every day count at 0 and prices the rows; approval ends.
    void yukleme()
    {
        OrviaOrtami o;
        // S1 has 40 days and S2 only 10, so the campaign for more than 30 days must lower the
        // first price and leave the second.
        o.servis->sonucVer(listeYolu, 1, QVariantList { satir("S1", "A", 100), satir("S2", "A", 50, 10) });
        o.servis->sonucVer(kampanyaYolu, 1, QVariantList { kampanya("KG > 30", "P1 * 0.10") });
        TupKimlikKartiKiraPageState s;
        // Set by hand, to show that a load ends a running approval.
        s.onayModu = true;
        // The milliseconds are given on purpose, because the request has to carry them as .250.
        s.tarih1 = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9, 250));
        bekle(s.tupKiraGetir());
        QVERIFY(!s.onayModu);
        // S1 gets 100 - 10 = 90; S2 fails the condition and keeps 50.
        QCOMPARE(fiyatlar(s.satirlar), (QList<double> { 90.0, 50.0 }));
        for (const QVariantMap &m : s.satirlar)
            QCOMPARE(m.value("ODENECEK_GUN_SERI_BAZLI").toDouble(), 0.0);
        const auto f = o.servis->isteklerYolu(listeYolu).first().form;
        QCOMPARE(f.value("tarih1"), L("2026-03-05 14:07:09.250"));
        // No customer was chosen, so the request carries -1. This value and the two below are what
        // an untouched state sends.
        QCOMPARE(f.value("cariID"), L("-1"));
        QCOMPARE(f.value("listelemeTuru"), L("2"));
        QCOMPARE(f.value("odenenDahil"), L("1"));
        QCOMPARE(o.servis->isteklerYolu(kampanyaYolu).first().form.value("cari_specode5"), L("KIRA"));

        // a failed list keeps the rows; a failed campaign list leaves the service's prices
        o.servis->sonucVer(listeYolu, 99);
        bekle(s.tupKiraGetir());
        QCOMPARE(s.satirlar.size(), 2);
        o.servis->sonucVer(listeYolu, 1, QVariantList { satir("S3", "B", 70) });
        // The campaign request fails while the list succeeds, so the new row has to appear with
        // its own price of 70.
        o.servis->sonucVer(kampanyaYolu, 99);
        bekle(s.tupKiraGetir());
        QCOMPARE(fiyatlar(s.satirlar), QList<double> { 70.0 });
    }

    void gunler()
    {
        OrviaOrtami o;
        TupKimlikKartiKiraPageState s;
        o.servis->sonucVer(listeYolu, 1,
            QVariantList { satir("S1", "A", 10, 40, 12), satir("S2", "B", 10, 40, 7), satir("S3", "A", 10, 40, 3) });
        bekle(s.tupKiraGetir());
        // Fills the days to pay from each row's total, but only for customer A: S1 gets 12 and S3
        // gets 3, while S2 of customer B stays at 0.
        s.alanDoldurBosal(L("A"));
        QCOMPARE(s.satirlar.at(0).value("ODENECEK_GUN_SERI_BAZLI").toDouble(), 12.0);
        QCOMPARE(s.satirlar.at(1).value("ODENECEK_GUN_SERI_BAZLI").toDouble(), 0.0);
        QCOMPARE(s.satirlar.at(2).value("ODENECEK_GUN_SERI_BAZLI").toDouble(), 3.0);
        KwBetik betik;
        // The answers are used in order, one for each call of tumunuDoldurBosal below: the no
        // changes nothing, the first yes fills and the second yes clears.
        betik.onay(false).onay(true).onay(true);
        bekle(s.tumunuDoldurBosal());
        QCOMPARE(s.satirlar.at(1).value("ODENECEK_GUN_SERI_BAZLI").toDouble(), 0.0);
        bekle(s.tumunuDoldurBosal());
        QCOMPARE(s.satirlar.at(1).value("ODENECEK_GUN_SERI_BAZLI").toDouble(), 7.0);
        // With true the same method empties the days of all rows instead of filling them.
        bekle(s.tumunuDoldurBosal(true));
        QCOMPARE(s.satirlar.at(0).value("ODENECEK_GUN_SERI_BAZLI").toDouble(), 0.0);
        // typed cells: the decimal comma, a shown thousands point, no silent 0 for a non-number
        QCOMPARE(s.gunYaz(L("S2"), L("2,5")).toDouble(), 2.5);
        QCOMPARE(s.fiyatYaz(L("S2"), L("1.500,50")).toDouble(), 1500.5);
        // Text that isn't a number returns an invalid value, and the next line shows that the
        // price written before it stays.
        QVERIFY(!s.fiyatYaz(L("S2"), L("abc")).isValid());
        QCOMPARE(s.satirlar.at(1).value("BIRIM_FIYAT").toDouble(), 1500.5);
        // An emptied field is different from a wrong one: it is accepted and counts as 0.
        QCOMPARE(s.fiyatYaz(L("S2"), QString()).toDouble(), 0.0);
        // Copies the total of this single row into its days to pay, 3 for S3, after everything was
        // cleared above.
        s.gunIndir(L("S3"));
        QCOMPARE(s.satirlar.at(2).value("ODENECEK_GUN_SERI_BAZLI").toDouble(), 3.0);
    }

    void ortakFiyat()
    {
        OrviaOrtami o;
        TupKimlikKartiKiraPageState s;
        o.servis->sonucVer(listeYolu, 1, QVariantList { satir("S1", "A", 10), satir("S2", "B", 20) });
        bekle(s.tupKiraGetir());
        KwBetik betik;
        // restoring before any apply keeps every row's own price
        s.fiyatMetni = L("50");
        betik.onay(true);
        // true asks for the previous prices. Nothing was applied yet, so after the yes the rows
        // must keep 10 and 20 and not fall to 0.
        bekle(s.tumuneFiyatUygula(true));
        QCOMPARE(fiyatlar(s.satirlar), (QList<double> { 10.0, 20.0 }));
        betik.onay(true).onay(true).onay(true);
        bekle(s.tumuneFiyatUygula());
        s.fiyatMetni = L("60");
        bekle(s.tumuneFiyatUygula());
        QCOMPARE(fiyatlar(s.satirlar), (QList<double> { 60.0, 60.0 }));
        // Restoring goes back one step, to the prices before the latest apply: 50 after 50 and 60,
        // not the 10 and 20 that were loaded.
        bekle(s.tumuneFiyatUygula(true));
        QCOMPARE(fiyatlar(s.satirlar), (QList<double> { 50.0, 50.0 }));
        // One question for the early restore, two for the applies and one for the last restore.
        QCOMPARE(betik.sorulanlar.size(), 4);
        // an empty or zero field asks nothing and changes nothing
        for (const char *m : { "", "0", "abc" }) {
            // The field is checked before the question and also when restoring, so none of these
            // texts uses up a scripted answer.
            s.fiyatMetni = L(m);
            bekle(s.tumuneFiyatUygula());
            bekle(s.tumuneFiyatUygula(true));
        }
        QCOMPARE(betik.sorulanlar.size(), 4);
        QCOMPARE(fiyatlar(s.satirlar), (QList<double> { 50.0, 50.0 }));
    }

    void onay_data()
    {
        QTest::addColumn<int>("kod");
        QTest::newRow("basarili") << 1;
        QTest::newRow("basarisiz") << 0;
    }
    void onay()
    {
        QFETCH(int, kod);
        OrviaOrtami o;
        TupKimlikKartiKiraPageState s;
        // Days will be entered for S1 and S2 only. S2 has no price and S3 gets no days, so S1
        // alone can pass the first press.
        o.servis->sonucVer(listeYolu, 1, QVariantList { satir("S1", "A", 10), satir("S2", "A", 0), satir("S3", "B", 5) });
        bekle(s.tupKiraGetir());
        s.gunYaz(L("S1"), L("3"));
        s.gunYaz(L("S2"), L("3"));
        // The first press only filters the rows and starts the approval; no request leaves until
        // the second.
        bekle(s.onayla());
        QVERIFY(s.onayModu);
        QCOMPARE(s.satirlar.size(), 1);
        QCOMPARE(o.servis->isteklerYolu(kayitYolu).size(), 0);
        // the fields are closed in approval
        QVERIFY(!s.gunYaz(L("S1"), L("9")).isValid());
        o.servis->sonucVer(kayitYolu, kod);
        // Prepared before the second press, because a successful posting loads the list again at
        // once and S9 shows that it did.
        o.servis->sonucVer(listeYolu, 1, QVariantList { satir("S9", "C", 10) });
        KwBetik betik;
        betik.onay(true);
        bekle(s.onayla());
        const QVariantList gonderilen
            = KavJson::parse(o.servis->isteklerYolu(kayitYolu).first().form.value("tup_kira_liste").toUtf8()).toList();
        QCOMPARE(gonderilen.size(), 1);
        QCOMPARE(gonderilen.first().toMap().value("SERI_NO").toString(), L("S1"));
        QCOMPARE(gonderilen.first().toMap().value("ODENECEK_GUN_SERI_BAZLI").toDouble(), 3.0);
        // The row goes back with the fields the screen doesn't use, exactly as the service
        // delivered them.
        QCOMPARE(gonderilen.first().toMap().value("EK").toString(), L("kalir"));
        if (kod == 1) {
            QVERIFY(snackMetni().contains(L("İşlem Başarılı")));
            QVERIFY(!s.onayModu);
            QCOMPARE(s.satirlar.first().value("SERI_NO").toString(), L("S9"));
            // Posting asks no question of its own: nothing is recorded on success, and a refusal
            // records only its alert.
            QCOMPARE(betik.sorulanlar.size(), 0);
        } else {
            QCOMPARE(betik.sorulanlar, QStringList { L("showAlert: Uyarı") });
            // After a refusal the approval and its row remain, so the user can press again without
            // entering the days a second time.
            QVERIFY(s.onayModu);
            QCOMPARE(s.satirlar.size(), 1);
        }
    }

    // A posting whose answer is lost is kept: the next "Tamamla", also from a screen opened
    // again with other prices, posts the same rents as they went. A no of the service, or one
    // that did not take the request, settles it: the rents stay unbooked and the next posting
    // is built from the rows on the screen.
    void gonderimCevabi_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<int>("ariza");
        // True where the client can't know whether the rents were booked; the second posting must
        // then equal the first.
        QTest::addColumn<bool>("kayip");
        QTest::newRow("isleyip koptu") << 1 << int(FakeService::Ariza::IsleyipKes) << true;
        QTest::newRow("ulasmadan koptu") << 1 << int(FakeService::Ariza::BaglantiKes) << true;
        QTest::newRow("sunucu hata sayfasi") << 1 << int(FakeService::Ariza::Hata500) << true;
        QTest::newRow("ret") << 0 << int(FakeService::Ariza::Yok) << false;
        QTest::newRow("404 sayfasi") << 1 << int(FakeService::Ariza::Sayfa404) << false;
    }
    void gonderimCevabi()
    {
        QFETCH(int, kod);
        QFETCH(int, ariza);
        QFETCH(bool, kayip);
        OrviaOrtami o;
        o.servis->sonucVer(listeYolu, 1, QVariantList { satir("S1", "A", 10) });
        o.servis->sonucVer(kayitYolu, kod);
        // Reads the price out of the posting with the given index, which tells which load its rows
        // came from.
        const auto fiyat = [&](int i) {
            const QString f = o.servis->isteklerYolu(kayitYolu).at(i).form.value("tup_kira_liste");
            return KavJson::parse(f.toUtf8()).toList().first().toMap().value("BIRIM_FIYAT").toDouble();
        };
        // One full round: load, enter the days, approve, post. The script lives only inside it, so
        // each round starts with a fresh answer.
        const auto tamamla = [&](TupKimlikKartiKiraPageState &s, const char *gun) {
            bekle(s.tupKiraGetir());
            s.gunYaz(L("S1"), L(gun));
            bekle(s.onayla());
            KwBetik betik;
            betik.onay(true);
            bekle(s.onayla());
        };
        {
            // This state is destroyed at the end of the block, so a repeated posting can't come
            // from its memory and must have been stored elsewhere.
            TupKimlikKartiKiraPageState s;
            kayitBozulur(*o.servis, FakeService::Ariza(ariza));
            tamamla(s, "3");
            QVERIFY(s.onayModu);
            // The sending flag has to be released after each kind of failure, or the button would
            // stay blocked.
            QVERIFY(!s.gonderiliyor);
        }
        // Another price, 20 instead of 10, and 4 days instead of 3 make a repeated posting
        // distinguishable from a new one.
        o.servis->sonucVer(listeYolu, 1, QVariantList { satir("S1", "A", 20) });
        o.servis->sonucVer(kayitYolu, 1);
        TupKimlikKartiKiraPageState s;
        tamamla(s, "4");
        QCOMPARE(o.servis->isteklerYolu(kayitYolu).size(), 2);
        // After a lost answer the whole form must be identical, still with price 10 and 3 days;
        // after a clear no it carries the 20 now on the screen.
        if (kayip)
            QCOMPARE(o.servis->isteklerYolu(kayitYolu).at(1).form, o.servis->isteklerYolu(kayitYolu).at(0).form);
        else
            QCOMPARE(fiyat(1), 20.0);
        QVERIFY(!s.onayModu);
        // settled: the next posting is the screen's own
        o.servis->sonucVer(listeYolu, 1, QVariantList { satir("S1", "A", 30) });
        // The same state goes through a third round. Price 30 shows that the remembered posting
        // was dropped once it succeeded, and isn't sent again.
        tamamla(s, "5");
        QCOMPARE(fiyat(2), 30.0);
    }

    // A second "Tamamla" while the posting travels does nothing.
    void ikinciBasma()
    {
        OrviaOrtami o;
        o.servis->sonucVer(listeYolu, 1, QVariantList { satir("S1", "A", 10) });
        o.servis->sonucVer(kayitYolu, 1);
        TupKimlikKartiKiraPage sayfa;
        TupKimlikKartiKiraPageState &s = sayfa.state();
        // The page starts loading by itself when it is built, so the test waits for the row before
        // writing into it.
        QTRY_COMPARE(s.satirlar.size(), 1);
        s.gunYaz(L("S1"), L("3"));
        bekle(s.onayla());
        // The fault is a delay of 300 ms, which leaves time for the second press while the first
        // request is pending.
        kayitBozulur(*o.servis, FakeService::Ariza::Yavas);
        o.servis->yavasGecikmeMs = 300;
        auto *onayla = sayfa.findChild<QPushButton *>("onaylaButonu");
        // QCoro runs the task up to its first wait, so the flag and the disabled button can be
        // checked straight after the call. The task is kept, to be awaited later.
        auto ilk = s.onayla();
        QVERIFY(s.gonderiliyor);
        QVERIFY(!onayla->isEnabled());
        // This call returns without sending; awaiting it first also shows that it doesn't hang
        // behind the pending one.
        bekle(s.onayla());
        bekle(std::move(ilk));
        QCOMPARE(o.servis->isteklerYolu(kayitYolu).size(), 1);
        // The button comes back only after the posting has ended, hence the wait instead of a
        // direct check.
        QTRY_VERIFY(onayla->isEnabled());
    }

    // No row with days and a price: the list empties, approval starts, an empty list is posted.
    void bosOnay()
    {
        OrviaOrtami o;
        TupKimlikKartiKiraPageState s;
        o.servis->sonucVer(listeYolu, 1, QVariantList { satir("S1", "A", 10) });
        bekle(s.tupKiraGetir());
        // No days were entered, so the only row is dropped although it has a price, and the
        // approval starts all the same.
        bekle(s.onayla());
        QVERIFY(s.onayModu);
        QVERIFY(s.satirlar.isEmpty());
        o.servis->sonucVer(kayitYolu, 0);
        KwBetik betik;
        betik.onay(true);
        bekle(s.onayla());
        // The form holds an empty JSON array and not an empty text; the request is made even with
        // nothing to book.
        QCOMPARE(o.servis->isteklerYolu(kayitYolu).first().form.value("tup_kira_liste"), L("[]"));
    }

    // The screen: grouped by customer, the one cell editor, the card of a tapped row.
    void ekran()
    {
        OrviaOrtami o;
        // Only S1 has a card in the local store; S2 is left without one for the tap test below.
        OrviaOrtami::kartEkle({ { "ID", 3 }, { "SERI_NO", "S1" }, { "TUP_STOK_ADI", "OKSİJEN" } });
        o.servis->sonucVer(listeYolu, 1, QVariantList { satir("S1", "A", 10), satir("S2", "B", 20) });
        TupKimlikKartiKiraPage sayfa;
        sayfa.resize(1000, 600);
        sayfa.show();
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 2);
        // The top level of the group model counts customers and not rents; A and B give two.
        QCOMPARE(sayfa.tablo()->grupModeli()->rowCount(), 2);
        for (const KwCellPtr &c : sayfa.sutunlar())
            QVERIFY2(!c->header.trimmed().isEmpty(), qPrintable(c->dataField));
        // The editor opens with its whole text selected, so the typed price replaces the old one
        // instead of being added to it.
        QLineEdit *e = sayfa.duzenle(sayfa.state().satirlar.at(1), L("BIRIM_FIYAT"));
        QVERIFY(e);
        QCOMPARE(e->selectedText(), e->text());
        QTest::keyClicks(e, L("1500,5"));
        // The state takes over the value while it is being typed, before Return closes the editor
        // and the table shows it.
        QCOMPARE(sayfa.state().satirlar.at(1).value("BIRIM_FIYAT").toDouble(), 1500.5);
        QTest::keyClick(e, Qt::Key_Return);
        QTRY_VERIFY(!sayfa.duzenleyici());
        QCOMPARE(sayfa.tablo()->dataSource().at(1).value("BIRIM_FIYAT").toDouble(), 1500.5);
        auto *onayla = sayfa.findChild<QPushButton *>("onaylaButonu");
        QCOMPARE(onayla->text(), L("Onayla"));
        QList<QPair<QString, QVariantMap>> acilanlar;
        // Records the class and arguments of each page that would be opened, and answers with
        // nothing.
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilanlar << qMakePair(sinif, a);
            co_return QVariant();
        };
        // S2 has no local card, so the tap opens nothing; S1 below opens the detail page with card
        // 3.
        bekle(sayfa.tupDetayMetod(sayfa.state().satirlar.at(1)));
        QCOMPARE(acilanlar.size(), 0);
        bekle(sayfa.tupDetayMetod(sayfa.state().satirlar.at(0)));
        QCOMPARE(acilanlar.size(), 1);
        QCOMPARE(acilanlar.first().first, L("TupKimlikKartiDetayPage"));
        QCOMPARE(acilanlar.first().second.value("kart").toMap().value("ID").toLongLong(), qint64(3));
        // Without days S1 would be dropped by the approval, and the last check would have no row
        // to edit.
        sayfa.state().gunYaz(L("S1"), L("2"));
        onayla->click();
        QTRY_COMPARE(onayla->text(), L("Tamamla"));
        QVERIFY(sayfa.findChild<QPushButton *>("iptalButonu")->isVisible());
        // During approval no editor is created, so the prices can't change between approving and
        // posting.
        QVERIFY(!sayfa.duzenle(sayfa.state().satirlar.at(0), L("BIRIM_FIYAT")));
    }

    // The approval row's buttons read as buttons in the chosen language ("İptal" alone is a
    // document state: "Cancelled").
    void butonlarSecilenDilde_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QStringList>("metinler");
        QTest::newRow("tr") << L("tr") << QStringList { L("Tamamla"), L("İptal") };
        QTest::newRow("en") << L("en") << QStringList { L("Complete"), L("Cancel") };
    }
    void butonlarSecilenDilde()
    {
        QFETCH(QString, dil);
        QFETCH(QStringList, metinler);
        // Has to come before the page is built, so that its buttons are created in the chosen
        // language.
        QVERIFY(Static::dilDosyasiYukle(dil));
        OrviaOrtami o;
        o.servis->sonucVer(listeYolu, 1, QVariantList { satir("S1", "A", 10) });
        TupKimlikKartiKiraPage sayfa;
        sayfa.show();
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 1);
        // Gives the row days to pay, so that it is kept when the approval starts.
        sayfa.state().gunYaz(L("S1"), L("2"));
        auto *onayla = sayfa.findChild<QPushButton *>("onaylaButonu");
        onayla->click();
        QTRY_VERIFY(sayfa.findChild<QPushButton *>("iptalButonu")->isVisible());
        // The texts are copied while the chosen language is still active.
        const QStringList gorunen { onayla->text(), sayfa.findChild<QPushButton *>("iptalButonu")->text() };
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave the following tests in English.
        Static::dilDosyasiYukle(L("tr"));
        QCOMPARE(gorunen, metinler);
    }

    void beklerkenKapanir()
    {
        OrviaOrtami o;
        // The list request that the page sends on opening is slowed down, so its answer is still
        // pending when the page is deleted.
        o.servis->arizaEkle(FakeService::Ariza::Yavas);
        o.servis->yavasGecikmeMs = 300;
        o.servis->sonucVer(listeYolu, 1, QVariantList { satir("S1", "A", 10) });
        auto *sayfa = new TupKimlikKartiKiraPage;
        QTRY_COMPARE(o.servis->isteklerYolu(listeYolu).size(), 1);
        delete sayfa;
        // Waits longer than the delay of 300 ms, so the late answer arrives after the page is
        // gone. There is no value to compare: the test passes if nothing touches the deleted page
        // and crashes.
        QTest::qWait(400);
    }
};

// The moc file included below belongs to the Q_OBJECT class in this source file and has to come
// after its definition.
KAV_TEST(TupKimlikKartiKiraTest)
#include "tst_TupKimlikKartiKiraTest.moc"
