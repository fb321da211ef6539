/*
 * Checks the state behind a list of products and their cost types, with two products in the local
 * database and a service that knows just one of them. init() fills the tables, sets the canned
 * answers and grants the right; ekran() then starts the state and waits for the local rows and the
 * fetched types. From there the tests make a choice with turSec() and look at three places: the
 * row held in satirlar, the last save request, and the text of the snack bar. The order matters,
 * because rights and answers must be set before ekran() starts the fetch.
 */
#include "BllViewStokKarti.h"
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "IslemSonucu.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavTestRegistry.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "Static.h"
#include "TestOrtami.h"
#include "Yetki.h"
#include "maliyet_turleri/MaliyetTurYonetimPageState.h"

#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString turYolu = QStringLiteral("/api/Malzeme/MaliyetTurleriniGetir");
// An empty request list for this path is how the tests prove that a choice was not sent.
const QString kayitYolu = QStringLiteral("/api/Malzeme/MalzemeMaliyetTuruBelirle");

} // namespace

// The cost types of products: the grid rows built from the local items and the service's
// rows, the right that allows a change, and what a change sends.
class MaliyetTurYonetimTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    // Stores a rights tree holding this one right, 1 to grant and 0 to deny.
    static void yetki(int receteOlusturabilsin)
    {
        KavLocalStorage().setLocalStorageString(QStringLiteral("yetki"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { "YETKI_ROOT",
                QVariantMap { { "URETIM_YETKI", QVariantMap { { "RECETE_OLUSTURABILSIN", receteOlusturabilsin } } } } } })));
    }
    // Returns a copy, or an empty map for an unknown product. The copy also serves to find the
    // index by equality, so it must be taken afresh after a row has changed.
    static QVariantMap satir(const MaliyetTurYonetimPageState &s, qint64 ref)
    {
        for (const QVariantMap &r : s.satirlar)
            if (r.value("ITEMREF").toLongLong() == ref)
                return r;
        return {};
    }
    // Decodes the dataJSON field of the last save request. With no request it gives an empty map,
    // so a comparison fails plainly and nothing is read from an empty list.
    QVariantMap gonderilen() const
    {
        const auto l = m_servis->isteklerYolu(kayitYolu);
        return l.isEmpty() ? QVariantMap() : KavJson::parse(l.last().form.value("dataJSON").toUtf8()).toMap();
    }
    std::unique_ptr<MaliyetTurYonetimPageState> ekran()
    {
        auto s = std::make_unique<MaliyetTurYonetimPageState>();
        // Attached before initState(), since the first signal comes while that call is still
        // running and would otherwise be missed. If the second never comes the wait runs out
        // quietly, and the caller's own checks fail.
        QSignalSpy degisti(s.get(), &MaliyetTurYonetimPageState::degisti);
        s->initState();
        // the search redraws at once, the fetch when its answer is in
        QTest::qWaitFor([&] { return degisti.size() >= 2; });
        return s;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        auto sql = [](const char *m) { KavSql::calistir(veritabani(), QString::fromUtf8(m), {}); };
        sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (1,'AD','ADET',1)");
        // Products 7 and 8 are the local side; the service's answer below covers 8 alone, which
        // gives one product without and one with a stored type.
        sql("insert into M_ITEMS (LOGICALREF, CODE, NAME) values (7,'C1','Çay'), (8,'K1','Kahve')");
        sql("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values "
            "(71,7,1,1,1), (81,8,1,1,1)");
        BllViewStokKarti().createStokKartiView(false);
        // Code and name differ from the local ones to show which side wins, and EK stands for a
        // key that the page has no use for but must hand back.
        m_servis->sonucVer(turYolu, 1,
            QVariantList { QVariantMap { { "ID", 12 }, { "ITEMREF", 8 }, { "KODU", "eski" }, { "ADI", "Eski ad" },
                { "COSTTYPE", 2 }, { "EK", "x" } } });
        m_servis->sonucVer(kayitYolu, 1);
        // Tests start with the right granted; hakYok() overwrites it before opening the state.
        yetki(1);
    }
    void cleanup()
    {
        // The visible bar is reached through a static call, so one left open could be read by the
        // next test as its own message.
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_servis.reset();
        m_ortam.reset();
    }

    // An unknown product shows type 1; a known one the service's type under the local code and name.
    void satirlar()
    {
        auto s = ekran();
        QCOMPARE(s->satirlar.size(), 2);
        const QVariantMap cay = satir(*s, 7);
        // ID 0 marks a product with no record at the service, and it is sent back as 0 when a type
        // is chosen.
        QCOMPARE(cay.value("ID").toInt(), 0);
        QCOMPARE(cay.value("COSTTYPE").toInt(), 1);
        QCOMPARE(cay.value("KODU").toString(), QString("C1"));
        const QVariantMap kahve = satir(*s, 8);
        QCOMPARE(kahve.value("ID").toInt(), 12);
        QCOMPARE(kahve.value("COSTTYPE").toInt(), 2);
        // The service sent "eski" for this product, so K1 proves that the local code replaced it.
        QCOMPARE(kahve.value("KODU").toString(), QString("K1"));
        QCOMPARE(kahve.value("ADI").toString(), QString("Kahve"));
        QCOMPARE(MaliyetTurYonetimPageState::turler().size(), 4);
    }

    void secim()
    {
        auto s = ekran();
        const int cay = s->satirlar.indexOf(satir(*s, 7));
        bekle(s->turSec(cay, 3));
        // The whole map is compared: a product unknown to the service sends these five keys and no
        // others.
        QCOMPARE(gonderilen(), QVariantMap({ { "ID", 0 }, { "ITEMREF", 7 }, { "KODU", "C1" }, { "ADI", "Çay" },
                                   { "COSTTYPE", 3 } }));
        QCOMPARE(s->satirlar.at(cay).value("COSTTYPE").toInt(), 3);
        // the service's own keys travel back
        bekle(s->turSec(s->satirlar.indexOf(satir(*s, 8)), 2));
        QCOMPARE(gonderilen().value("EK").toString(), QString("x"));
        QCOMPARE(gonderilen().value("ID").toInt(), 12);
    }

    // A choice the service refused, or whose answer was lost, goes back to what was held,
    // and the user is told.
    void reddedilenSecimGeriAlinir_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("servis");
        QTest::addColumn<QString>("mesaj");
        // A refusal may state that nothing was saved. A lost answer may not, since the service
        // could have stored the choice before the connection broke, so its text leaves that open.
        QTest::newRow("refused") << 0 << "" << "Uyarı|Maliyet türü kaydedilemedi.\nHiçbir şey kaydedilmedi.";
        QTest::newRow("refused with a reason")
            << 0 << "Ürün reçetede yok" << "Uyarı|Maliyet türü kaydedilemedi.\nÜrün reçetede yok\nHiçbir şey kaydedilmedi.";
        QTest::newRow("no answer") << -1 << ""
                                   << "Uyarı|Maliyet türü kaydedilemedi.\nCevap alınamadı: kaydedilip kaydedilmediği belli değil.";
    }
    void reddedilenSecimGeriAlinir()
    {
        QFETCH(int, kod);
        QFETCH(QString, servis);
        auto s = ekran();
        // The -1 of the last row is no service code; it selects the cut connection.
        if (kod >= 0)
            m_servis->sonucVer(kayitYolu, kod, QVariant(), servis);
        else
            m_servis->arizaEkle(FakeService::Ariza::BaglantiKes);
        const int kahve = int(s->satirlar.indexOf(satir(*s, 8)));
        // Attached after ekran(), so the two signals counted below belong to the choice alone: the
        // new type shown, then the old one put back.
        QSignalSpy degisti(s.get(), &MaliyetTurYonetimPageState::degisti);
        bekle(s->turSec(kahve, 3));
        QCOMPARE(satir(*s, 8).value("COSTTYPE").toInt(), 2);
        QCOMPARE(degisti.size(), 2);
        // The texts of the bar are joined with "|", so title and message are checked in one
        // comparison with the mesaj column.
        QTEST(KwTest::metinler(KwSnackBar::gorunen()).join('|'), "mesaj");
    }

    // Without the recipe right, or with the page's own record closed since it opened, a
    // choice sends nothing.
    void hakYok_data()
    {
        // The second row keeps the recipe right and closes only the page, so either condition is
        // shown to block the choice by itself.
        QTest::addColumn<int>("recete");
        QTest::addColumn<bool>("kayitKapali");
        QTest::newRow("no recipe right") << 0 << false;
        QTest::newRow("page record closed") << 1 << true;
    }
    void hakYok()
    {
        QFETCH(int, recete);
        QFETCH(bool, kayitKapali);
        yetki(recete);
        const QVariantList eski = Yetki::sayfalar();
        // Yetki::sayfalar() hands out the shared list itself. The guard puts it back even when a
        // failed comparison leaves the function early, so later tests don't inherit a closed page.
        const auto geri = qScopeGuard([eski] { Yetki::sayfalar() = eski; });
        auto s = ekran();
        // Closed only after the state has started, so the right must be looked up at the moment of
        // the choice and not remembered from the opening.
        if (kayitKapali)
            Yetki::sayfalar() = { QVariantMap { { "PAGE_COMPONENT", "MaliyetTurYonetimi" }, { "C_ACCESS", false } } };
        const QList<QVariantMap> once = s->satirlar;
        bekle(s->turSec(0, 3));
        QVERIFY(m_servis->isteklerYolu(kayitYolu).isEmpty());
        QCOMPARE(s->satirlar, once);
        QCOMPARE(KwTest::metinler(KwSnackBar::gorunen()).join('|'),
            "Uyarı|" + Static::getLangData("Yetkiniz Bulunmamaktadır. Yöneticiniz ile iletişime geçiniz."));
    }

    // Until a fetch succeeds no type is shown and nothing can be sent.
    void basarisizGetirme()
    {
        m_servis->sonucVer(turYolu, 99, QVariant(), "Reçete servisi kapalı");
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        auto s = ekran();
        QVERIFY(!s->turlerAlindi);
        // Type 0 means not known yet, which differs from the default 1. After the good but empty
        // answer below, the same product shows 1, because the service has then said that it holds
        // no type for it.
        QCOMPARE(satir(*s, 8).value("COSTTYPE").toInt(), 0);
        QCOMPARE(KwTest::metinler(KwSnackBar::gorunen()).join('|'), QString("Uyarı|Maliyet türleri yüklenemedi.\nReçete servisi kapalı"));
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        // The failure is written to one log file; counting from before ekran() keeps files of
        // other origin out of the sum.
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + 1);
        bekle(s->turSec(0, 3));
        QVERIFY(m_servis->isteklerYolu(kayitYolu).isEmpty());
        m_servis->sonucVer(turYolu, 1, QVariantList());
        // A later fetch is enough to recover; the state needs no new start.
        bekle(s->maliyetTurleriniGetir());
        QVERIFY(s->turlerAlindi);
        QCOMPARE(satir(*s, 8).value("COSTTYPE").toInt(), 1);
    }

    // A choice before the types are in sends nothing and says why in one message: the fetch
    // still travelling, or its failure with the service's text; an answer without a code is
    // such a failure.
    void yuklenmedenSecim_data()
    {
        // A variant, so that a row can leave the code out: the invalid one becomes nullopt in the
        // answer, while 0 stays a real refusal.
        QTest::addColumn<QVariant>("kod");
        QTest::addColumn<QString>("servis");
        QTest::addColumn<bool>("yolda");
        QTest::addColumn<QString>("mesaj");
        const QString ne = QStringLiteral("Uyarı|Maliyet türleri henüz yüklenmedi; seçim gönderilmedi.");
        QTest::newRow("still loading") << QVariant(1) << QString() << true << ne;
        QTest::newRow("refused with a text") << QVariant(0) << "Reçete servisi kapalı" << false
                                             << ne + "\nReçete servisi kapalı";
        QTest::newRow("refused without a text") << QVariant(0) << QString() << false << ne;
        QTest::newRow("a list without a code") << QVariant() << "Bakımda" << false << ne + "\nBakımda";
    }
    void yuklenmedenSecim()
    {
        QFETCH(QVariant, kod);
        QFETCH(QString, servis);
        QFETCH(bool, yolda);
        IslemSonucu cevap;
        cevap.Sonuc = kod.isNull() ? std::nullopt : std::optional<qint64>(kod.toLongLong());
        cevap.SonucMesaji = servis;
        cevap.SonucJSON = QVariantList();
        if (yolda) {
            // Five seconds is far longer than the test needs, so the choice falls while the fetch
            // is still travelling.
            m_servis->isleyici(turYolu, [](const FakeService::Istek &) { return FakeService::sonuc(1, QVariantList(), 5000); });
        } else {
            m_servis->sonucVer(turYolu, cevap);
        }
        auto s = std::make_unique<MaliyetTurYonetimPageState>();
        QSignalSpy degisti(s.get(), &MaliyetTurYonetimPageState::degisti);
        s->initState();
        // A travelling fetch gives no second redraw to wait for, so its arrival at the service is
        // the sign; a failed one is over when the second redraw has come.
        if (yolda)
            QTRY_COMPARE(m_servis->isteklerYolu(turYolu).size(), 1);
        else
            QTRY_COMPARE(degisti.size(), 2);
        // A failed fetch has already shown its own bar. Closing it makes sure that the message
        // read at the end comes from the choice.
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        const QList<QVariantMap> once = s->satirlar;
        bekle(s->turSec(int(s->satirlar.indexOf(satir(*s, 8))), 3));
        QVERIFY(!s->turlerAlindi);
        QVERIFY(m_servis->isteklerYolu(kayitYolu).isEmpty());
        QCOMPARE(s->satirlar, once);
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        QTEST(KwTest::metinler(KwSnackBar::gorunen()).join('|'), "mesaj");
    }

    void arama()
    {
        auto s = ekran();
        s->aramaMetni = "Kahve";
        s->stoklariGetir();
        // Checked without waiting, because the search narrows the rows from the local items before
        // the service answers.
        QCOMPARE(s->satirlar.size(), 1);
        // One request came from the start and one from the search, so searching fetches the types
        // again.
        QTRY_COMPARE(m_servis->isteklerYolu(turYolu).size(), 2);
    }
};

KAV_TEST(MaliyetTurYonetimTest)
#include "tst_MaliyetTurYonetimTest.moc"
