/*
 * Tests the transfer approval page and its state: who may open it, which transfers it lists, which
 * of them open for approval and what a refused reload leaves on screen. init stores four
 * warehouses, a user who is not an administrator and a list answer of four transfers. A test then
 * builds the page, which loads by itself, or the state alone, which loads when called. Tests that
 * need another user call kullanici before building either. Many checks count the requests that
 * reached the fake service, to show when a load happens and when it does not.
 */
#include "BelgeGirisOrtami.h"
#include "DosyaKonumlari.h"
#include "IslemSonucu.h"
#include "KavBekle.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwDateTime.h"
#include "KwSearchBar.h"
#include "KwTestYardimcisi.h"
#include "onaylama/TransferOnaylamaPage.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString listeYolu = QStringLiteral("/api/Belge/LogoStokFisListesi");

// One row as the service sends it. The warehouses are variants so that a test can leave one empty,
// and the fiche number follows from ref: 2 gives T-2.
QVariantMap transfer(int ref, const QVariant &kaynak, const QVariant &hedef, int durum)
{
    return { { "LOGICALREF", ref }, { "SOURCEINDEX", kaynak }, { "DESTINDEX", hedef }, { "DESTSTATUS", durum },
        { "FICHENO", QStringLiteral("T-%1").arg(ref) }, { "DATE_", "2024-05-17T00:00:00" } };
}

// Two real and two proposed transfers among warehouses 0, 3, 7 and 9.
QVariantList transferler()
{
    // Status 0 is a real transfer and 1 a proposal. The order 0, 1, 1, 0 gives each filter its own
    // result: refs 1 and 4, or refs 2 and 3.
    return { transfer(1, 3, 7, 0), transfer(2, 7, 9, 1), transfer(3, 9, 3, 1), transfer(4, 0, 9, 0) };
}

// Text that KavTarih can't read gives an invalid QDateTime.
QDateTime zaman(const QVariant &metin)
{
    const auto k = KavTarih::oku(metin.toString());
    return k ? k->zaman : QDateTime();
}

} // namespace

class TransferOnaylamaTest : public QObject
{
    Q_OBJECT
private:
    // Built anew for each data row as well, so request counts start from zero every time.
    std::unique_ptr<BelgeGirisOrtami> m_o;

    // Reads the service's record again at each call, so the QTRY_ macros see requests that arrive
    // while they wait. Requests to other addresses are left out.
    QList<FakeService::Istek> istekler() const { return m_o->servis->isteklerYolu(listeYolu); }

    // Warehouse 9 is stored but not authorised; 3 is the user's own.
    static void kullanici(int authId, const QVariant &onayHakki = 1)
    {
        // User and rights are stored as two JSON texts. The warehouse list is a string inside the
        // second one, so it is JSON text within JSON. A null onayHakki leaves the right without a
        // value.
        KavLocalStorage depo;
        depo.setLocalStorageString(QStringLiteral("personel"),
            QString::fromUtf8(
                KavJson::yaz(QVariantMap { { "ID", 5 }, { "AUTH_ID", authId }, { "WAREHOUSE_REF", 3 } })));
        depo.setLocalStorageString(QStringLiteral("yetki"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { "YETKI_ROOT",
                QVariantMap { { "AMBAR_YETKI", QVariantMap { { "YETKILI_DEPOLAR", "[0,7]" } } },
                    { "BELGE_YETKI", QVariantMap { { "TRANSFER_ONAYLAMA", onayHakki } } } } } })));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        // Comes first, because the insert needs its database and the scripted answer needs its
        // service.
        m_o = std::make_unique<BelgeGirisOrtami>();
        BelgeGirisOrtami::sql("insert into M_WAREHOUSE (NR, NAME) values (0,'Merkez'),(3,'Ana'),(7,'Şube'),(9,'Uzak')");
        kullanici(3);
        m_o->servis->sonucVer(listeYolu, 1, transferler());
    }
    void cleanup() { m_o.reset(); }

    void depoAdi_data()
    {
        QTest::addColumn<QVariant>("nr");
        QTest::addColumn<QString>("ad");
        // Warehouse 3 is not in the stored list [0,7]; it gets its name because it is the user's
        // own.
        QTest::newRow("own") << QVariant(3) << "Ana";
        QTest::newRow("listed") << QVariant(7) << "Şube";
        // Zero is a real warehouse number and must not be taken for a missing one.
        QTest::newRow("listed zero") << QVariant(0) << "Merkez";
        QTest::newRow("not authorised") << QVariant(9) << "- - - - -";
        QTest::newRow("missing") << QVariant() << "- - - - -";
        // Converting "x" to a number gives 0, which is Merkez, so this row fails if the success of
        // the conversion is not checked.
        QTest::newRow("not a number") << QVariant("x") << "- - - - -";
    }
    void depoAdi()
    {
        QFETCH(QVariant, nr);
        TransferOnaylamaPageState st;
        // Fills the list in which depoAdiGetir looks up names, so it has to run first. The first
        // entry is the "choose" prompt and no warehouse.
        st.depolariGetir();
        QCOMPARE(st.depolar().first().value("NAME").toString(), Static::getLangData("seciniz"));
        QTEST(st.depoAdiGetir(nr), "ad");
    }

    void yetkisizKapanir_data()
    {
        QTest::addColumn<int>("authId");
        QTest::addColumn<QVariant>("hak");
        QTest::addColumn<bool>("acik");
        // AUTH_ID 1 gets in even with the right at 0. For the other user the right must be 1, and
        // a missing value counts as off.
        QTest::newRow("administrator") << 1 << QVariant(0) << true;
        QTest::newRow("right given") << 3 << QVariant(1) << true;
        QTest::newRow("right off") << 3 << QVariant(0) << false;
        QTest::newRow("no right") << 3 << QVariant() << false;
    }
    void yetkisizKapanir()
    {
        QFETCH(int, authId);
        QFETCH(QVariant, hak);
        QFETCH(bool, acik);
        kullanici(authId, hak);
        // The script and its reply must exist before the page is built, since the page raises its
        // alert while opening.
        KwBetik betik;
        betik.onay(true);
        TransferOnaylamaPage sayfa;
        if (acik) {
            QTRY_COMPARE(istekler().size(), 1);
            QVERIFY(betik.sorulanlar.isEmpty());
        } else {
            QTRY_COMPARE(betik.sorulanlar, QStringList { "showAlert: " + Static::getLangData("Uyarı") });
            // A request that should not come can't be waited for, so the event loop runs a little
            // before the count is read.
            QTest::qWait(50);
            QVERIFY(istekler().isEmpty());
        }
    }

    // Closed while the opening waits, for the right's alert or for the list: the late step
    // touches nothing of the closed page and sends nothing more.
    void uyariAcikkenKapanir()
    {
        kullanici(3, 0);
        // No KwBetik is used here, so the alert is a real dialog that stays open. It is found
        // under this window and outlives the page, which is how it can be answered after the page
        // is deleted.
        QWidget pencere;
        auto *sayfa = new TransferOnaylamaPage(&pencere);
        QPointer<QDialog> uyari;
        QTRY_VERIFY((uyari = pencere.findChild<QDialog *>()));
        delete sayfa;
        QVERIFY(uyari);
        // Resumes the opening coroutine, whose page no longer exists.
        uyari->reject();
        QTest::qWait(50);
        QVERIFY(istekler().isEmpty());
    }
    void listeBeklerkenKapanir()
    {
        // The answer is held back for 300 ms. The page is deleted as soon as the request is seen,
        // and the 500 ms wait below is long enough for the answer to arrive after that.
        m_o->servis->yavasGecikmeMs = 300;
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas, 1);
        auto *sayfa = new TransferOnaylamaPage;
        QTRY_COMPARE(istekler().size(), 1);
        delete sayfa;
        QTest::qWait(500);
        QCOMPARE(istekler().size(), 1);
    }

    void acilisIstegi()
    {
        // The page reads the clock itself a moment later, hence the tolerance of two seconds in
        // the checks.
        const QDateTime simdi = QDateTime::currentDateTime();
        TransferOnaylamaPage sayfa;
        QTRY_COMPARE(sayfa.liste()->count(), 2);
        QCOMPARE(istekler().size(), 1);
        const auto form = istekler().first().form;
        // 604800 seconds are 7 * 86400, so the first date lies one week before now.
        QVERIFY(qAbs(zaman(form.value("tarih1")).secsTo(simdi) - 604800) <= 2);
        QVERIFY(qAbs(zaman(form.value("tarih2")).secsTo(simdi)) <= 2);
        QCOMPARE(form.value("trCodeArray"), QStringLiteral("[25]"));
        // The status is not sent. The service answers with four transfers and the page itself
        // narrows them to two.
        QVERIFY(!form.contains("statu"));
        // proposals only, by default: 7 -> 9 and 9 -> 3
        QCOMPARE(sayfa.liste()->item(0)->text(), QStringLiteral("Şube -> - - - - -"));
        QCOMPARE(sayfa.liste()->item(1)->text(), QStringLiteral("- - - - - -> Ana"));
        // The row's DATE_ of 2024-05-17T00:00:00 is shown as day, month and year, without the
        // time.
        QCOMPARE(sayfa.liste()->item(0)->data(TransferOnaylamaPage::AltBaslikRolu).toString(),
            QStringLiteral("17.05.2024 | T-2"));
    }

    void durumIstemcideSuzulur_data()
    {
        QTest::addColumn<int>("statu");
        QTest::addColumn<QList<int>>("refler");
        // -1 switches the filter off.
        QTest::newRow("all") << -1 << QList<int> { 1, 2, 3, 4 };
        QTest::newRow("real") << 0 << QList<int> { 1, 4 };
        QTest::newRow("proposal") << 1 << QList<int> { 2, 3 };
    }
    void durumIstemcideSuzulur()
    {
        QFETCH(int, statu);
        QFETCH(QList<int>, refler);
        // Building the state sends nothing, so the one request counted below comes from statuSec.
        TransferOnaylamaPageState st;
        bekle(st.statuSec(statu));
        QList<int> gelen;
        for (const QVariantMap &t : st.transferler())
            gelen << t.value("LOGICALREF").toInt();
        QCOMPARE(gelen, refler);
        QCOMPARE(istekler().size(), 1);
    }

    void tumundeRenklerVeOnay()
    {
        // Transfer 2 goes to warehouse 9, which the default user may not approve; an administrator
        // is needed to see onayModu true.
        kullanici(1);
        QList<QVariantMap> acilanlar;
        // Returns at once, as if the detail page had been opened and closed again. Other page
        // names are let through without being recorded.
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            if (s == QLatin1String("BelgeDetayOnlinePage"))
                acilanlar << a;
            co_return QVariant();
        };
        TransferOnaylamaPage sayfa;
        QTRY_COMPARE(sayfa.liste()->count(), 2);
        bekle(sayfa.state().statuSec(-1));
        QCOMPARE(sayfa.liste()->count(), 4);
        const QColor mavi = TransferOnaylamaPage::renk(transfer(1, 3, 7, 0));
        const QColor gri = TransferOnaylamaPage::renk(transfer(2, 7, 9, 1));
        QVERIFY(mavi != gri);
        QCOMPARE(gri, QColor(0x9E, 0x9E, 0x9E));
        // Follows the statuses 0, 1, 1, 0 of transferler(), which the list shows in the order
        // sent.
        const QList<QColor> renkler { mavi, gri, gri, mavi };
        for (int i = 0; i < 4; ++i)
            QCOMPARE(sayfa.liste()->item(i)->foreground().color(), renkler.at(i));

        // Read after statuSec, which has sent a request of its own, so the difference below counts
        // only the reloads that follow the two details.
        const int once = istekler().size();
        for (int i = 0; i < 2; ++i) {
            QListWidgetItem *oge = sayfa.liste()->item(i);
            // Emitting the signal stands for a tap. Row 0 is real transfer 1 and opens without
            // approval; row 1 is proposal 2 and opens with it.
            sayfa.liste()->itemClicked(oge);
        }
        QTRY_COMPARE(acilanlar.size(), 2);
        QCOMPARE(acilanlar.at(0).value("belgeTuru").toInt(), 4);
        QCOMPARE(acilanlar.at(0).value("onayModu").toBool(), false);
        QCOMPARE(acilanlar.at(1).value("onayModu").toBool(), true);
        QCOMPARE(acilanlar.at(1).value("teslimModu").toBool(), false);
        QCOMPARE(acilanlar.at(1).value("satir").toMap().value("LOGICALREF").toInt(), 2);
        // each closed detail reloads the list
        QTRY_COMPARE(istekler().size(), once + 2);
    }

    void onayYalnizYetkiliHedefe_data()
    {
        QTest::addColumn<int>("authId");
        QTest::addColumn<QVariantMap>("transfer");
        QTest::addColumn<bool>("onay");
        QTest::newRow("to a listed warehouse") << 3 << transfer(5, 9, 7, 1) << true;
        // The user's own warehouse counts although it is missing from [0,7].
        QTest::newRow("to the own warehouse") << 3 << transfer(5, 9, 3, 1) << true;
        QTest::newRow("to an unlisted warehouse") << 3 << transfer(5, 3, 9, 1) << false;
        // An empty value converts to 0, and warehouse 0 is authorised, so a missing destination
        // has to be told apart from zero.
        QTest::newRow("no destination") << 3 << transfer(5, 3, QVariant(), 1) << false;
        QTest::newRow("administrator, unlisted") << 1 << transfer(5, 3, 9, 1) << true;
        // Being an administrator lifts the warehouse limit but not the status rule: a transfer
        // with status 0 has nothing to approve.
        QTest::newRow("real transfer") << 1 << transfer(5, 3, 7, 0) << false;
    }
    void onayYalnizYetkiliHedefe()
    {
        QFETCH(int, authId);
        // This local hides the helper function of the same name for the rest of the body.
        QFETCH(QVariantMap, transfer);
        kullanici(authId);
        QVariantMap acilan;
        SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan = a;
            co_return QVariant();
        };
        TransferOnaylamaPageState st;
        st.depolariGetir();
        bekle(st.onaylama(nullptr, transfer));
        QTEST(acilan.value("onayModu").toBool(), "onay");
    }

    void tarihlerTekBasinaYuklemez()
    {
        TransferOnaylamaPage sayfa;
        // The opening request must be in before the dates change; otherwise it could be mistaken
        // for one that they caused.
        QTRY_COMPARE(istekler().size(), 1);
        auto *bas = sayfa.filtreCekmecesi()->findChild<KwDateTime *>("tarih1");
        auto *bit = sayfa.filtreCekmecesi()->findChild<KwDateTime *>("tarih2");
        QVERIFY(bas && bit);
        bas->setValue(QStringLiteral("01.05.2024"));
        bit->setValue(QStringLiteral("20.05.2024"));
        QTest::qWait(50);
        QCOMPARE(istekler().size(), 1);

        auto *tamam = sayfa.filtreCekmecesi()->findChild<QToolButton *>("filtreTamam");
        QVERIFY(tamam);
        tamam->click();
        QTRY_COMPARE(istekler().size(), 2);
        // Both dates are sent as midnight at the start of the day, the end date too.
        QCOMPARE(zaman(istekler().last().form.value("tarih1")), QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
        QCOMPARE(zaman(istekler().last().form.value("tarih2")), QDateTime(QDate(2024, 5, 20), QTime(0, 0)));

        QLineEdit *alan = sayfa.arama()->alan();
        QTest::keyClicks(alan, "T-2");
        // Typing in the search field sends nothing; the Return key below does.
        QCOMPARE(istekler().size(), 2);
        QTest::keyClick(alan, Qt::Key_Return);
        QTRY_COMPARE(istekler().size(), 3);
        QCOMPARE(istekler().last().form.value("aranan"), QStringLiteral("T-2"));
    }

    void bozukCevapListeyiKorur_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("govde");
        QTest::addColumn<int>("kalan");
        QTest::addColumn<bool>("yuklenemedi");
        // The three bad answers keep the two transfers already loaded and set the failure flag.
        // The last row is a valid empty list, which clears the transfers and is no failure.
        QTest::newRow("failure") << 99 << QVariant() << 2 << true;
        QTest::newRow("not a list") << 1 << QVariant(QVariantMap { { "a", 1 } }) << 2 << true;
        // One bad row is enough to refuse the whole answer.
        QTest::newRow("row not a map") << 1 << QVariant(QVariantList { 5 }) << 2 << true;
        QTest::newRow("no transfers") << 1 << QVariant(QVariantList()) << 0 << false;
    }
    void bozukCevapListeyiKorur()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, govde);
        TransferOnaylamaPageState st;
        // Loads the good answer from init, so that there are two proposals to keep or lose.
        bekle(st.depoTransferFisleriGetir());
        QCOMPARE(st.transferler().size(), 2);
        m_o->servis->sonucVer(listeYolu, kod, govde);
        bekle(st.depoTransferFisleriGetir());
        // QTEST needs the value in the column's own type, and size() is a qsizetype.
        QTEST(int(st.transferler().size()), "kalan");
        QTEST(st.yuklenemedi(), "yuklenemedi");
    }

    // A failed reload keeps the tiles and says so; the bar's button asks again.
    void yuklenemeyenListeTekrarIstenir()
    {
        TransferOnaylamaPage sayfa;
        QTRY_COMPARE(sayfa.liste()->count(), 2);
        QVERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
        m_o->servis->sonucVer(listeYolu, 99);
        bekle(sayfa.state().depoTransferFisleriGetir());
        QCOMPARE(sayfa.liste()->count(), 2);
        auto *tekrar = sayfa.findChild<QPushButton *>("tekrarDene");
        QVERIFY(tekrar);
        QCOMPARE(sayfa.findChild<QLabel *>("yuklemeHatasiMetni")->text(), QStringLiteral("Liste yüklenemedi."));
        // One transfer in place of two, so the count of 1 below can only come from the new answer.
        m_o->servis->sonucVer(listeYolu, 1, QVariantList { transfer(2, 7, 9, 1) });
        const qsizetype once = istekler().size();
        tekrar->click();
        QTRY_COMPARE(sayfa.liste()->count(), 1);
        QCOMPARE(istekler().size(), once + 1);
        // Retried because the bar may go a little later than the tiles are redrawn.
        QTRY_VERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
    }

    // A refused reload: the bar is the one message, with the service's text when it sent
    // one, over the transfers kept; a list without a code is no answer. It goes into the log.
    void reddedilenListeNedeniniSoyler_data()
    {
        QTest::addColumn<QVariant>("kod");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QVariant>("govde");
        QTest::newRow("refused with a text") << QVariant(0) << "Onay servisi kapalı" << QVariant();
        QTest::newRow("refused without a text") << QVariant(0) << QString() << QVariant();
        // The body is a good list, but without a code it must not replace the tiles: the count has
        // to stay 2 and not become 1.
        QTest::newRow("a list without a code") << QVariant() << "Sunucu meşgul" << QVariant(QVariantList { transfer(2, 7, 9, 1) });
        QTest::newRow("a list under a failure code") << QVariant(99) << QString() << QVariant(QVariantList { transfer(2, 7, 9, 1) });
    }
    void reddedilenListeNedeniniSoyler()
    {
        QFETCH(QVariant, kod);
        QFETCH(QString, mesaj);
        QFETCH(QVariant, govde);
        TransferOnaylamaPage sayfa;
        QTRY_COMPARE(sayfa.liste()->count(), 2);
        IslemSonucu cevap;
        // An absent code is sent as absent and not as 0, which would be a refusal of its own.
        cevap.Sonuc = kod.isNull() ? std::nullopt : std::optional<qint64>(kod.toLongLong());
        cevap.SonucMesaji = mesaj;
        cevap.SonucJSON = govde;
        m_o->servis->sonucVer(listeYolu, cevap);
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        // The folder may already hold log files, so the check is for one more than before.
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        bekle(sayfa.state().depoTransferFisleriGetir());
        QCOMPARE(sayfa.liste()->count(), 2);
        QCOMPARE(sayfa.findChildren<QWidget *>("yuklemeHatasi").size(), 1);
        QLabel *neden = sayfa.findChild<QLabel *>("yuklemeHatasiNedeni");
        // The label for the reason exists only when the service sent a text; without one, a
        // missing label is compared as an empty string.
        QCOMPARE(neden ? neden->text() : QString(), mesaj);
        QCOMPARE(sayfa.findChild<QLabel *>("yuklemeHatasiKalan")->text(),
            Static::getLangData("Gösterilen kayıtlar önceki yüklemeden."));
        // The bar is the one message, so no alert may be open beside it.
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + 1);
    }
};

KAV_TEST(TransferOnaylamaTest)
#include "tst_TransferOnaylamaTest.moc"
