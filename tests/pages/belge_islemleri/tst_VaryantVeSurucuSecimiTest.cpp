/*
 * Checks how variants and drivers are picked for a document: variants by a quantity given per row,
 * drivers by selecting up to three from a list loaded from the service. Most slots drive the
 * page-state objects directly, while a few build the real widgets to show that typing and clicking
 * end up in the same state. init() makes a fresh environment in m_o, whose scripted service must
 * get its answer through sonucVer() before getDrivers() runs or the driver page opens. Slots that
 * follow a jump to another page replace the opener in SayfaKayitlari and look at the class name
 * and arguments it receives.
 */
#include "BelgeGirisOrtami.h"
#include "EkranBaglantilari.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSayiAlani.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "bulunan_seri_lot_varyant_listesi/BulunanSeriLotVaryantListesiPage.h"
#include "fatura_fis_islemleri/DriverListPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {
const QString suruculerYolu = QStringLiteral("/api/tanimlamalar/drivers");

// The texts are derived from ref, so 4 gives NAME "Renk 4" and CODE "V4". GIRILEN_MIKTAR starts at
// 0, which leaves the row unchosen until a quantity is entered. The warehouses are passed as JSON
// text, not as a list.
QVariantMap varyant(qint64 ref, const QString &depolar = L("[]"))
{
    return { { L("LOGICALREF"), ref }, { L("ITEMREF"), 7 }, { L("NAME"), L("Renk %1").arg(ref) },
        { L("CODE"), L("V%1").arg(ref) }, { L("MALZEME_ADI"), L("Çay") }, { L("VARYANT_MIKTAR_JSON"), depolar },
        { L("GIRILEN_MIKTAR"), 0.0 } };
}

// The key "lOGICALREF" starts with a small l here, unlike the variants' key, and refler() reads it
// in the same spelling. The plate follows from ref: 2 gives "34 AB 2", which surucuSayfasi()
// checks.
QVariantMap surucu(qint64 ref, const QString &ad, const QString &soyad)
{
    return { { L("lOGICALREF"), ref }, { L("TCNO"), L("1") }, { L("NAME"), ad }, { L("SURNAME"), soyad },
        { L("PLATENUM"), L("34 AB %1").arg(ref) }, { L("CHASSISNUM"), L("C%1").arg(ref) } };
}

// Reduces drivers to their refs in list order, so one comparison checks both membership and order.
// A ref that cannot be read becomes -1, which no expected list contains.
QList<qint64> refler(const QList<L_DRIVERS> &l)
{
    QList<qint64> r;
    for (const L_DRIVERS &d : l)
        r << d.tamsayi(L("lOGICALREF")).value_or(-1);
    return r;
}
} // namespace

// The found-variants list with the quantities typed per variant, and the driver picker.
class VaryantVeSurucuSecimiTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;

    // Five drivers from the service, loaded.
    void besSurucu(DriverListPageState &s)
    {
        // The searches depend on these names: refs 1 and 3 share the surname Kaya without being
        // neighbours. The refs run from 1 to 5 in order, so index i holds ref i + 1 while the list
        // is unfiltered.
        m_o->servis->sonucVer(suruculerYolu, 1,
            QVariantList { surucu(1, L("Ali"), L("Kaya")), surucu(2, L("Veli"), L("Demir")),
                surucu(3, L("Ayşe"), L("Kaya")), surucu(4, L("Can"), L("Yıldız")), surucu(5, L("Ece"), L("Su")) });
        bekle(s.getDrivers());
        QCOMPARE(s.tumSurucular.size(), 5);
    }

private Q_SLOTS:
    void init() { m_o = std::make_unique<BelgeGirisOrtami>(); }
    void cleanup()
    {
        // Dialogs a slot left open are rejected first, while the environment they were opened in
        // still exists.
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        m_o.reset();
    }

    void stokToplami_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<double>("toplam");
        // Quantities arrive as text with a decimal comma, so "2,5" and "4" add up to 6.5. An entry
        // without TOPLAM_MIKTAR adds 0, and JSON that is no list gives 0 too.
        QTest::newRow("two warehouses") << L(
            "[{\"WAREHOUSE_NAME\":\"Merkez\",\"TOPLAM_MIKTAR\":\"2,5\"},{\"WAREHOUSE_NAME\":\"Şube\","
            "\"TOPLAM_MIKTAR\":\"4\"}]") << 6.5;
        QTest::newRow("a warehouse without a quantity") << L("[{\"WAREHOUSE_NAME\":\"Merkez\"}]") << 0.0;
        QTest::newRow("none") << L("[]") << 0.0;
        QTest::newRow("not a list") << L("{\"a\":1}") << 0.0;
    }
    void stokToplami()
    {
        QFETCH(QString, json);
        QTEST(BulunanSeriLotVaryantListesiPageState::stokToplami(varyant(1, json)), "toplam");
    }

    // The quantities 2, 0 and 1.5 choose the first and the third, in order.
    void secilenVaryantlar()
    {
        // The second argument is the mode; 0 is the one that accepts quantities, as gorunumModu()
        // shows.
        BulunanSeriLotVaryantListesiPageState s({ varyant(1), varyant(2), varyant(3), varyant(4) }, 0);
        s.miktarGirildi(0, 2);
        s.miktarGirildi(1, 0);
        s.miktarGirildi(2, 1.5);
        // A negative quantity handed straight to the state must not choose the fourth row. In the
        // page it is already turned away at the field, see sayiOlmayanMiktar().
        s.miktarGirildi(3, -1);
        const auto sonuc = s.onayla(nullptr);
        QVERIFY(sonuc);
        const QVariantList l = sonuc->value(L("VARYANT_LISTESI")).toList();
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).toMap().value(L("LOGICALREF")).toLongLong(), 1);
        QCOMPARE(l.at(0).toMap().value(L("GIRILEN_MIKTAR")).toDouble(), 2.0);
        QCOMPARE(l.at(1).toMap().value(L("LOGICALREF")).toLongLong(), 3);
        QCOMPARE(l.at(1).toMap().value(L("GIRILEN_MIKTAR")).toDouble(), 1.5);
        // The chosen row comes back whole, with fields nobody edited still in it.
        QCOMPARE(l.at(1).toMap().value(L("ITEMREF")).toLongLong(), 7);
        // The serial/lot list is present but empty; comparing with an empty list also fails if the
        // key is absent.
        QCOMPARE(sonuc->value(L("SERILOT_LISTESI")), QVariant(QVariantList()));
    }

    void miktarsizOnayReddedilir()
    {
        // The script takes the answer in advance and notes in sorulanlar what was asked. It has to
        // exist before onayla() is called, because the warning is raised in there.
        KwBetik betik;
        betik.onay(true);
        BulunanSeriLotVaryantListesiPageState s({ varyant(1) }, 0);
        s.miktarGirildi(0, 0);
        QVERIFY(!s.onayla(nullptr));
        QCOMPARE(betik.sorulanlar, QStringList { L("showAlert: ") + Static::getLangData(L("uyari")) });
    }

    // What is typed into a variant's quantity: the three ways of writing a number read
    // alike; junk, an emptied field or a negative quantity leave it as it was, with a message.
    void sayiOlmayanMiktar_data()
    {
        // Refused rows expect 2.0, the quantity that sayiOlmayanMiktar() enters first. In the two
        // rows with both separators the later one is the decimal mark, so "1.500,50" and
        // "1,500.50" both mean 1500.5.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<bool>("reddedildi");
        QTest::newRow("comma decimal") << L("1,5") << 1.5 << false;
        QTest::newRow("grouped, comma decimal") << L("1.500,50") << 1500.5 << false;
        QTest::newRow("comma decimal, long") << L("1500,5") << 1500.5 << false;
        QTest::newRow("grouped, point decimal") << L("1,500.50") << 1500.5 << false;
        QTest::newRow("word") << L("iki") << 2.0 << true;
        QTest::newRow("junk after a number") << L("3a") << 2.0 << true;
        QTest::newRow("emptied") << QString() << 2.0 << true;
        QTest::newRow("negative") << L("-1") << 2.0 << true;
    }

    void sayiOlmayanMiktar()
    {
        QFETCH(QString, metin);
        QFETCH(double, miktar);
        QFETCH(bool, reddedildi);
        BulunanSeriLotVaryantListesiPage p({ varyant(1), varyant(2) }, 0);
        const auto alanlar = p.findChildren<KwSayiAlani *>(L("miktarAlani"));
        QCOMPARE(alanlar.size(), 2);
        // insert() puts the whole text in as one change, like a paste, and Return ends the edit.
        // For the "emptied" row the insert adds nothing, so Return is pressed on the field that
        // Delete has just cleared.
        const auto yapistir = [](QLineEdit *e, const QString &t) {
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
            e->insert(t);
            QTest::keyClick(e, Qt::Key_Return);
        };
        yapistir(alanlar.at(0)->satir(), L("2"));
        // A bar left from entering "2" would be mistaken below for a reaction to the tested text.
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        yapistir(alanlar.at(0)->satir(), metin);
        KwSnackBar *b = KwSnackBar::gorunen();
        QCOMPARE(b != nullptr, reddedildi);
        if (b) {
            QCOMPARE(b->findChild<QLabel *>(L("kwSnackMesaj"))->text(), Static::getLangData(L("gecerli_sayi_giriniz")));
            b->kapat();
        }
        // Confirming reads the page's own state, which shows what really got through from the
        // field. The second variant was not touched, so one row is expected.
        const auto sonuc = p.state().onayla(nullptr);
        QVERIFY(sonuc);
        const QVariantList l = sonuc->value(L("VARYANT_LISTESI")).toList();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().toMap().value(L("GIRILEN_MIKTAR")).toDouble(), miktar);
    }

    // The warehouse action opens the quantities page with the row's warehouses.
    void depoDurumu()
    {
        QString acilan;
        QVariantMap argumanlar;
        // Stands in for the real opener and notes what would have been opened. The empty QVariant
        // it returns means the opened page gave no result.
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan = sinif;
            argumanlar = a;
            co_return QVariant();
        };
        BulunanSeriLotVaryantListesiPageState s(
            { varyant(1, L("[{\"WAREHOUSE_NAME\":\"Merkez\",\"TOPLAM_MIKTAR\":\"3\"}]")), varyant(2) }, 0);
        bekle(s.depoDurumu(nullptr, 0));
        QCOMPARE(acilan, L("StokDepoDurumPage"));
        const QVariantList depolar = argumanlar.value(L("depolar")).toList();
        QCOMPARE(depolar.size(), 1);
        QCOMPARE(depolar.first().toMap().value(L("WAREHOUSE_NAME")).toString(), L("Merkez"));
        // The quantity changes its key on the way: TOPLAM_MIKTAR "3" in the row's JSON arrives as
        // AMOUNT "3", still as text.
        QCOMPARE(depolar.first().toMap().value(L("AMOUNT")).toString(), L("3"));
        // without warehouse data only a note
        acilan.clear();
        // Row 1 has the default "[]". Since acilan was emptied just before, finding it still empty
        // proves that the opener was not called again.
        bekle(s.depoDurumu(nullptr, 1));
        QVERIFY(acilan.isEmpty());
    }

    void gorunumModu()
    {
        BulunanSeriLotVaryantListesiPage p({ varyant(1), varyant(2) }, 1);
        QVERIFY(!p.findChild<QPushButton *>(L("onayButonu")));
        QVERIFY(p.findChildren<KwSayiAlani *>(L("miktarAlani")).isEmpty());
        QCOMPARE(p.liste()->count(), 2);
        // The same lookups must succeed in mode 0; otherwise a renamed button or field would let
        // the absence checks above pass for the wrong reason.
        BulunanSeriLotVaryantListesiPage secim({ varyant(1), varyant(2) }, 0);
        QVERIFY(secim.findChild<QPushButton *>(L("onayButonu")));
        QCOMPARE(secim.findChildren<KwSayiAlani *>(L("miktarAlani")).size(), 2);
    }

    // The item search's pickers of the program open these pages.
    void aramaSecicileriKurulur()
    {
        QStringList acilan;
        QList<QVariantMap> argumanlar;
        // Goes before the pickers are fetched and the registrations are checked, since both are
        // tested as kur() leaves them.
        EkranBaglantilari::kur();
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << sinif;
            argumanlar << a;
            // The two pages answer in different shapes: the serial/lot page with a plain list of
            // rows, the variant page with a map of two lists. Taking the second serial and the
            // first variant shows that the pickers return the page's choice and not their input.
            if (sinif == L("SeriLotListePage"))
                co_return QVariantList { a.value(L("satirlar")).toList().value(1) };
            co_return QVariantMap { { L("VARYANT_LISTESI"), QVariantList { a.value(L("satirlar")).toList().value(0) } },
                { L("SERILOT_LISTESI"), QVariantList() } };
        };
        M_SERILOT_BELGE a, b;
        a.setDeger(L("SERI_LOT_CODE"), L("A"));
        b.setDeger(L("SERI_LOT_CODE"), L("B"));
        const auto seri = bekle(BllViewStokKarti::seriLotSecici()(nullptr, { a, b }));
        QVERIFY(seri);
        QCOMPARE(seri->size(), 1);
        QCOMPARE(seri->first().metin(L("SERI_LOT_CODE")), L("B"));
        const auto v = bekle(BllViewStokKarti::varyantSecici()(nullptr, { varyant(4), varyant(5) }));
        QVERIFY(v);
        QCOMPARE(v->value(L("VARYANT_LISTESI")).toList().value(0).toMap().value(L("LOGICALREF")).toLongLong(), 4);
        QCOMPARE(acilan, (QStringList { L("SeriLotListePage"), L("BulunanSeriLotVaryantListesiPage") }));
        QCOMPARE(argumanlar.at(0).value(L("mod")).toInt(), 3);
        QCOMPARE(argumanlar.at(1).value(L("mod")).toInt(), 0);
        // The replaced opener accepts any class name, so it is checked separately that these names
        // are known to the registry.
        QVERIFY(SayfaKayitlari::kayitli(L("SeriLotListePage")));
        QVERIFY(SayfaKayitlari::kayitli(L("BulunanSeriLotVaryantListesiPage")));
        QVERIFY(SayfaKayitlari::kayitli(L("SeriLotTanimlamalariPage")));
        QVERIFY(SayfaKayitlari::kayitli(L("TopluSeriLotEklePage")));
        QVERIFY(SayfaKayitlari::kayitli(L("DriverListPage")));
    }

    void surucuYukleme_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("cevap");
        QTest::addColumn<int>("adet");
        // The second driver has a name and no ref. The row is kept, and surucuYukleme() expects
        // its ref to read as 0.
        QTest::newRow("two drivers") << 1
                                     << QVariant(QVariantList {
                                            surucu(1, L("Ali"), L("Kaya")), QVariantMap { { L("NAME"), L("Veli") } } })
                                     << 2;
        // The answer does hold a driver, but with code 99 its content must be ignored.
        QTest::newRow("failed call") << 99 << QVariant(QVariantList { surucu(1, L("Ali"), L("Kaya")) }) << 0;
        QTest::newRow("empty answer") << 1 << QVariant(QVariantList()) << 0;
        // One entry that is no object discards the whole answer, including the valid driver before
        // it.
        QTest::newRow("a row that is no object") << 1 << QVariant(QVariantList { surucu(1, L("A"), L("B")), 3 }) << 0;
    }
    void surucuYukleme()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, cevap);
        m_o->servis->sonucVer(suruculerYolu, kod, cevap);
        DriverListPageState s;
        bekle(s.getDrivers());
        QTEST(int(s.tumSurucular.size()), "adet");
        // Without a search the filtered list must cover all loaded drivers, because the page's
        // choices are made from it.
        QCOMPARE(s.filtreliSurucular.size(), s.tumSurucular.size());
        QCOMPARE(m_o->servis->isteklerYolu(suruculerYolu).value(0).method, QByteArray("GET"));
        if (!s.tumSurucular.isEmpty())
            QCOMPARE(s.tumSurucular.at(1).tamsayi(L("lOGICALREF")), std::optional<qint64>(0));
    }

    void enFazlaUcSurucu()
    {
        KwBetik betik;
        betik.onay(true);
        DriverListPageState s;
        besSurucu(s);
        // Refs 1, 2 and 3 are accepted; the fourth call exceeds the limit, changes nothing and
        // raises the single warning checked below.
        for (int i = 0; i < 4; ++i)
            s.selectDriver(nullptr, s.filtreliSurucular.at(i));
        QCOMPARE(refler(s.secilenSurucular), (QList<qint64> { 1, 2, 3 }));
        QCOMPARE(betik.sorulanlar, QStringList { L("showAlert: ") + Static::getLangData(L("uyari")) });
        // Selecting a chosen driver again removes it: {1, 2, 3} becomes {1, 3}. That frees a
        // place, so ref 4 is accepted without a warning and joins at the end.
        s.selectDriver(nullptr, s.filtreliSurucular.at(1));
        s.selectDriver(nullptr, s.filtreliSurucular.at(3));
        QCOMPARE(refler(s.secilenSurucular), (QList<qint64> { 1, 3, 4 }));
        QVERIFY(!s.tumunuSec);
    }

    void tumunuSec()
    {
        DriverListPageState s;
        besSurucu(s);
        // With five drivers shown, select-all stops at the limit and takes the first three.
        s.toggleSelectAll();
        QCOMPARE(refler(s.secilenSurucular), (QList<qint64> { 1, 2, 3 }));
        QVERIFY(s.tumunuSec);
        // unticking one leaves the box ticked; the next press empties the whole choice
        s.selectDriver(nullptr, s.filtreliSurucular.at(0));
        QVERIFY(s.tumunuSec);
        // Refs 2 and 3 are still chosen here while the box is ticked. The press goes by the box,
        // not by how many are chosen, and therefore clears.
        s.toggleSelectAll();
        QVERIFY(s.secilenSurucular.isEmpty());
        QVERIFY(!s.tumunuSec);
        // after a search showing two, select-all takes those two and drops the earlier one
        s.selectDriver(nullptr, s.filtreliSurucular.at(3));
        s.searchDrivers(L("KAYA"));
        QCOMPARE(refler(s.filtreliSurucular), (QList<qint64> { 1, 3 }));
        s.toggleSelectAll();
        QCOMPARE(refler(s.secilenSurucular), (QList<qint64> { 1, 3 }));
    }

    void surucuArama_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QList<qint64>>("beklenen");
        QTest::newRow("surname alone") << L("demir") << QList<qint64> { 2 };
        // The search text is matched against name and surname joined by a blank: "i ka" occurs in
        // "Ali Kaya" and in no other driver.
        QTest::newRow("across the blank") << L("i ka") << QList<qint64> { 1 };
        QTest::newRow("letter case ignored") << L("ECE SU") << QList<qint64> { 5 };
        QTest::newRow("no match") << L("zz") << QList<qint64> {};
        QTest::newRow("empty shows all") << QString() << QList<qint64> { 1, 2, 3, 4, 5 };
    }
    void surucuArama()
    {
        QFETCH(QString, metin);
        DriverListPageState s;
        besSurucu(s);
        s.selectDriver(nullptr, s.tumSurucular.at(4));
        // A first search narrows the list to ref 1. The next one must start again from all
        // drivers, or "demir" would find nothing.
        s.searchDrivers(L("ali"));
        s.searchDrivers(metin);
        QTEST(refler(s.filtreliSurucular), "beklenen");
        // A choice survives filtering: ref 5 stays chosen even when the search hides it.
        QVERIFY(s.secili(s.tumSurucular.at(4)));
    }

    // The check button hands back the chosen drivers; none chosen is an empty list.
    void surucuSayfasi()
    {
        m_o->servis->sonucVer(
            suruculerYolu, 1, QVariantList { surucu(1, L("Ali"), L("Kaya")), surucu(2, L("Veli"), L("Demir")) });
        // The outer optional stays empty while the page is open, which tells "not closed yet" from
        // "closed with an empty result".
        auto sonuc = std::make_shared<std::optional<QVariant>>();
        // The pointer is a parameter and not a capture: parameters are copied into the coroutine's
        // frame, while captures would vanish with this temporary lambda at its first suspension.
        auto gorev = [](std::shared_ptr<std::optional<QVariant>> r) -> QCoro::Task<void> {
            *r = co_await SayfaKayitlari::modalAc(nullptr, L("DriverListPage"));
        }(sonuc);
        // QCoro tasks start running at once, so the dialog is already up although the task has not
        // finished.
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        auto *p = d->findChild<DriverListPage *>();
        QVERIFY(p);
        QTRY_COMPARE(p->liste()->count(), 2);
        // An item view receives its mouse events on the viewport, so the click goes there, at the
        // centre of the second row, ref 2.
        QTest::mouseClick(
            p->liste()->viewport(), Qt::LeftButton, {}, p->liste()->visualItemRect(p->liste()->item(1)).center());
        QCOMPARE(refler(p->state().secilenSurucular), QList<qint64> { 2 });
        QTest::mouseClick(p->findChild<QToolButton *>(L("onayButonu")), Qt::LeftButton);
        QTRY_VERIFY(sonuc->has_value());
        const QVariantList l = sonuc->value().toList();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().toMap().value(L("lOGICALREF")).toLongLong(), 2);
        QCOMPARE(l.first().toMap().value(L("PLATENUM")).toString(), L("34 AB 2"));
    }
};

// The moc include that follows is needed because a Q_OBJECT class is defined in a .cpp file.
KAV_TEST(VaryantVeSurucuSecimiTest)
#include "tst_VaryantVeSurucuSecimiTest.moc"
