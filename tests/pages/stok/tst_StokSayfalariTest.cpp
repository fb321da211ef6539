/*
 * Exercises the stock pages and their back classes from the outside: rows go into local tables,
 * canned answers go into a fake service, and the checks read the widgets, the returned values and
 * the requests the service recorded. The page tests build a page, wait for its signal or poll
 * until the event loop has done the work, then compare. Pages that hand back a value are pushed on
 * a KwNavigator, whose task yields that value once the page closes. Local storage, the fake
 * service and the page opener are shared state, so they are set up before a test and taken down
 * after it. Expected texts are Turkish and depend on the language loaded at the start.
 */
#include "BllViewStokKarti.h"
#include "FakeService.h"
#include "HizliStokYonetimPage.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwSearchBar.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "MalzemeDurumPage.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "StokAgirliklariPage.h"
#include "StokDepoDurumPage.h"
#include "StokKatalogu.h"
#include "StokKategorilerPage.h"
#include "StokListePage.h"
#include "TestOrtami.h"
#include "V806Rotalar.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QComboBox>
#include <QTest>
#include <memory>

using namespace StokKatalogu;

// QTest runs init and cleanup around every test function and again around every data row, so no
// row sees the tables, rights or recorded requests of the row before it. A slot ending in _data
// supplies the rows for the slot of the same name.
class StokSayfalariTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_ortam;
    // Declared after m_ortam so that even without cleanup it would be destroyed first, as members
    // go in reverse order; the service never outlives the environment it was started in.
    std::unique_ptr<FakeService> m_servis;

    // Writes the signed-in user and the warehouse rights straight into local storage, so it must
    // run before the page under test is built. depolar is pasted into a JSON string value: "[2]"
    // arrives as text holding a list, not as a JSON array, and a quote inside it would break the
    // JSON.
    void personel(int authId, const QString &depolar, int kendiDepo = -1)
    {
        // The chained arg calls fill the lowest numbered marker first: authId goes into %1, then
        // kendiDepo into %2.
        KavLocalStorage().setLocalStorageString(
            "personel", QString(R"({"ID":4,"AUTH_ID":%1,"WAREHOUSE_REF":%2})").arg(authId).arg(kendiDepo));
        KavLocalStorage().setLocalStorageString(
            "yetki", QString(R"({"YETKI_ROOT":{"AMBAR_YETKI":{"YETKILI_DEPOLAR":"%1"}}})").arg(depolar));
    }

private Q_SLOTS:
    // Loaded once for the whole class because the expected texts are Turkish. A test that switches
    // the language has to put Turkish back, or the tests after it fail.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle("tr")); }

    // The order matters: the environment comes first, then the service, whose address is known
    // only once it exists, then the storage entry that points the pages at it, and last the unit
    // rows.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({{"Adres", m_servis->adres()}});
        birimler();
    }

    // Undoes init in reverse. An open snack bar is closed and the opener emptied first, because
    // both are reached through static functions and would otherwise carry over into the next test.
    void cleanup()
    {
        if (KwSnackBar::gorunen())
            KwSnackBar::gorunen()->kapat();
        // An opener set by a test may hold references to that test's local variables, which are
        // gone by now; emptying it keeps a later page from calling it.
        SayfaKayitlari::acici() = {};
        m_servis.reset();
        m_ortam.reset();
    }

    // Checks weight per row and its sum per unit. The first item weighs 0.5, so quantities 2 and 4
    // in the first unit give 1.0 and 2.0. The second item carries -1 as its weight and counts as
    // 0.0 instead of pulling the sum down.
    void agirliklar()
    {
        stok(1, "V1", {{"NAME", "Vida"}}, {1, 2}, 0.5);
        stok(2, "C2", {{"NAME", "Civata"}}, {1}, -1);
        // Five rows go in and four come out: item 7 was never inserted. The remaining rows keep
        // their order, which is why index 3 below is the row of item 2.
        StokAgirliklariPage sayfa({{1, 1, 2}, {1, 1, 4}, {1, 2, 1}, {2, 1, 3}, {7, 1, 5}});
        QCOMPARE(sayfa.stokAgirliklari().size(), 4); // the unknown item adds nothing
        QCOMPARE(sayfa.stokAgirliklari().at(0).toMap().value("agirlik").toDouble(), 1.0);
        QCOMPARE(sayfa.stokAgirliklari().at(1).toMap().value("agirlik").toDouble(), 2.0);
        QCOMPARE(sayfa.stokAgirliklari().at(3).toMap().value("agirlik").toDouble(), 0.0);
        const QVariantList gruplar = sayfa.stokAgirliklariBirimGrup();
        QCOMPARE(gruplar.size(), 2);
        QCOMPARE(gruplar.at(0).toMap().value("birimAdi").toString(), QString("ADET"));
        // The group adds up rows of different items in the same unit: 1.0 + 2.0 from the first
        // item and 0.0 from the second make 3.0.
        QCOMPARE(gruplar.at(0).toMap().value("agirlik").toDouble(), 3.0);
        QCOMPARE(gruplar.at(1).toMap().value("birimAdi").toString(), QString("KOLI"));
    }

    // A whole number keeps one decimal, so 12 reads "12.0". Other values use the shortest digits
    // that read back as the same double, which for 0.1 + 0.2 is 0.30000000000000004 and not a
    // rounded 0.3.
    void agirlikMetni_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<QString>("metin");
        QTest::newRow("whole") << 12.0 << "12.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("half") << 1.5 << "1.5";
        QTest::newRow("shortest") << 0.1 + 0.2 << "0.30000000000000004";
    }

    void agirlikMetni()
    {
        QFETCH(double, deger);
        QFETCH(QString, metin);
        QCOMPARE(StokAgirliklariPage::agirlikMetni(deger), metin);
    }

    // Three cases of who sees what. User 3 gets the listed warehouses and loses the "Varyant" row,
    // which has no number to match. The administrator, with authId 1, sees everything although
    // only warehouse 1 is listed. An empty list means the rights are unknown, and then nothing is
    // filtered out.
    void depoSuzme_data()
    {
        QTest::addColumn<qint64>("authId");
        QTest::addColumn<QList<qint64>>("yetkili");
        QTest::addColumn<QStringList>("gorunen");
        QTest::newRow("user, warehouses 1 and 2") << qint64(3) << QList<qint64>{1, 2} << QStringList{"D1", "D2"};
        QTest::newRow("administrator") << qint64(1) << QList<qint64>{1} << QStringList{"D1", "D2", "D3", "Varyant"};
        QTest::newRow("no authorised warehouse known") << qint64(3) << QList<qint64>{} << QStringList{"D1", "D2", "D3", "Varyant"};
    }

    void depoSuzme()
    {
        QFETCH(qint64, authId);
        QFETCH(QList<qint64>, yetkili);
        QFETCH(QStringList, gorunen);
        const QVariantList satirlar{QVariantMap{{"WAREHOUSE_NUMBER", 1}, {"WAREHOUSE_NAME", "D1"}},
                                    QVariantMap{{"WAREHOUSE_NUMBER", 2}, {"WAREHOUSE_NAME", "D2"}},
                                    QVariantMap{{"WAREHOUSE_NUMBER", 3}, {"WAREHOUSE_NAME", "D3"}},
                                    QVariantMap{{"WAREHOUSE_NAME", "Varyant"}, {"AMOUNT", 4}}};
        QStringList adlar;
        // suz is static and works on plain rows, so the filter is tested here without a page, a
        // service or stored rights.
        for (const QVariant &v : StokDepoDurumPage::suz(satirlar, authId, yetkili))
            adlar << v.toMap().value("WAREHOUSE_NAME").toString();
        QCOMPARE(adlar, gorunen);
    }

    // The service is asked only without a given list; the rights come from the local warehouses.
    void depoDurumu()
    {
        // Both warehouses exist locally and both come back from the service, so the single row
        // left below is the work of the stored right to warehouse 2.
        sql("insert into M_WAREHOUSE (NR, NAME) values (1,'Merkez'), (2,'Şube')");
        personel(3, "[2]");
        m_servis->sonucVer("/api/Malzeme/StokDepoDurum", 1,
                           QVariantList{QVariantMap{{"WAREHOUSE_NUMBER", 1}, {"WAREHOUSE_NAME", "Merkez"}},
                                        QVariantMap{{"WAREHOUSE_NUMBER", 2}, {"WAREHOUSE_NAME", "Şube"}}});
        {
            // An empty given list counts as no list at all: the page still asks the service.
            StokDepoDurumPage sayfa(QVariantMap{{"LOGICALREF", "812"}}, QVariantList{});
            QSignalSpy yuklendi(&sayfa, &StokDepoDurumPage::yuklendi);
            // The spy is attached after the constructor has returned, so this relies on yuklendi
            // being emitted later from the event loop. A page that emitted it while being
            // constructed would make the wait time out.
            QVERIFY(yuklendi.wait(30000));
            QCOMPARE(sayfa.satirlar().size(), 1);
            QCOMPARE(sayfa.satirlar().first().toMap().value("WAREHOUSE_NAME").toString(), QString("Şube"));
            const auto istek = m_servis->isteklerYolu("/api/Malzeme/StokDepoDurum");
            QCOMPARE(istek.size(), 1);
            QCOMPARE(istek.first().form.value("stok_id"), QString("812"));
            // The request asks with -1 instead of a warehouse number; the narrowing to warehouse 2
            // happens on the page after the answer.
            QCOMPARE(istek.first().form.value("depo_no"), QString("-1"));
        }
        // Forgets the requests of the first page, so that the empty list checked below speaks for
        // the second page alone.
        m_servis->temizle();
        StokDepoDurumPage verilen(std::nullopt, QVariantList{QVariantMap{{"WAREHOUSE_NAME", "V"}, {"AMOUNT", 2}}});
        QVERIFY(verilen.satirlar().isEmpty()); // the variant rows have no warehouse number
        QVERIFY(m_servis->istekler.isEmpty());
    }

    // yuklendi is emitted for a failed answer too, so whoever waits for it is not left hanging.
    // The rows stay empty even though the payload holds a text.
    void depoDurumuHata()
    {
        personel(1, "");
        m_servis->sonucVer("/api/Malzeme/StokDepoDurum", 99, QString("hata"));
        StokDepoDurumPage sayfa(QVariantMap{{"LOGICALREF", 5}}, std::nullopt);
        QSignalSpy yuklendi(&sayfa, &StokDepoDurumPage::yuklendi);
        QVERIFY(yuklendi.wait(30000));
        QVERIFY(sayfa.satirlar().isEmpty());
        // said, not a blank box
        auto *liste = sayfa.findChild<QListWidget *>();
        QVERIFY(liste);
        QCOMPARE(liste->count(), 1);
        QCOMPARE(liste->item(0)->text(), QStringLiteral("Kayıt bulunamadı"));
        // Without any item flags the line can be neither selected nor activated, so it cannot be
        // mistaken for a warehouse.
        QCOMPARE(liste->item(0)->flags(), Qt::NoItemFlags);
    }

    // Unused codes and a literal "Tümü" are never offered, nor the all-entry in either
    // language; a tap hands back the code.
    void kategoriler_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("tr") << QStringLiteral("tr");
        QTest::newRow("en") << QStringLiteral("en");
    }

    // Inserts four products with a normal, a literal "Tümü", another normal and an empty group
    // code. Two categories remain, in alphabetical order and not in the order of insertion.
    void kategoriler()
    {
        QFETCH(QString, dil);
        QVERIFY(Static::dilDosyasiYukle(dil));
        // QCOMPARE and QVERIFY leave the function on failure, so the language is restored by a
        // guard and not by a last line that might never be reached.
        const auto dilGeri = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        stok(1, "K1", {{"STGRPCODE", "TEMIZLIK"}});
        stok(2, "K2", {{"STGRPCODE", "Tümü"}});
        stok(3, "K3", {{"STGRPCODE", "GIDA"}});
        stok(4, "K4", {{"STGRPCODE", ""}});
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto *sayfa = new StokKategorilerPage;
        auto gorev = nav.push(sayfa);
        QStringList adlar;
        for (const QVariant &v : sayfa->kategoriler())
            adlar << v.toMap().value("NAME").toString();
        QCOMPARE(adlar, (QStringList{"GIDA", "TEMIZLIK"}));
        // The index refers to the sorted list: 1 is TEMIZLIK, although its product was inserted
        // first.
        sayfa->sec(1);
        QCOMPARE(QCoro::waitFor(gorev), QVariant("TEMIZLIK"));
    }

    // Leaving with Escape yields an invalid QVariant, which tells the caller that nothing was
    // chosen, as opposed to a category code.
    void kategoriVazgecme()
    {
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        // opened over another page, as the list opens it
        auto alt = nav.push(new QWidget);
        auto *sayfa = new StokKategorilerPage;
        auto gorev = nav.push(sayfa);
        yigin.show();
        // The click below is aimed at the line's rectangle, so the window has to be laid out and
        // on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&yigin));
        // with no category the list says so, and a tap on that line picks nothing
        auto *liste = sayfa->findChild<QListWidget *>("kategoriListesi");
        QCOMPARE(liste->count(), 1);
        QCOMPARE(liste->item(0)->text(), QStringLiteral("Kayıt bulunamadı"));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(0)).center());
        // Checked right after the click: a task that were ready here would mean that the message
        // line had been taken as a choice.
        QVERIFY(!gorev.isReady());
        QTest::keyClick(sayfa, Qt::Key_Escape);
        QCOMPARE(QCoro::waitFor(gorev), QVariant());
        // The lower page is still on the stack; it is popped and its task awaited so that nothing
        // is left running when the navigator goes.
        nav.pop();
        QCoro::waitFor(alt);
    }

    // An empty form is stopped before any request. The unit list opens with the "Seçiniz" entry,
    // and the row with reference 22 is not offered although it is in the table.
    void hizliStokBosForm()
    {
        sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME) values (22,'K22','Yirmi iki'), (23,'PK','Paket'), "
            "(40,'KG','Kilo')");
        HizliStokYonetimBack b;
        b.birimleriOku();
        QStringList adlar;
        for (const QVariantMap &u : b.birimler())
            adlar << u.value("NAME").toString();
        QCOMPARE(adlar, (QStringList{"Seçiniz", "Paket", "Kilo"}));
        KwBetik betik;
        // Queues the answer to the alert in advance; without it the save would wait for somebody
        // to close a dialog.
        betik.onay(true);
        QVERIFY(!bekle(b.kaydet(nullptr)));
        QCOMPARE(betik.sorulanlar, QStringList{"showAlert: Uyarı"});
        // The whole list is compared, so the order of the messages and their trailing space and
        // line break are part of what is fixed here.
        QCOMPARE(b.eksikler(),
                 (QStringList{"Lütfen ürün adını giriniz \r\n", "Lütfen kdv oranını giriniz \r\n",
                              "Lütfen barkod numarasını giriniz \r\n", "Lütfen satınalma fiyatını giriniz \r\n",
                              "Lütfen satış fiyatını giriniz \r\n", "Lütfen birim seçimi yapınız \r\n"}));
        QVERIFY(m_servis->istekler.isEmpty());
        // Blanks count as typed.
        b.urunAdi = "  ";
        QVERIFY(!b.eksikler().contains("Lütfen ürün adını giriniz \r\n"));
    }

    // Code 1 is the success case; 99 stands for a refusal. The two differ in the title of the
    // alert and in whether the product cards are fetched afterwards.
    void hizliStokKaydet_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("uyari"); // the alert after the answer
        QTest::newRow("saved") << 1 << "showAlert: Bilgi";
        QTest::newRow("refused") << 99 << "showAlert: Uyarı";
    }

    // Saves a complete form and follows it through: the returned flag, the alert, the exact text
    // sent and the follow-up request.
    void hizliStokKaydet()
    {
        QFETCH(int, kod);
        QFETCH(QString, uyari);
        // The unit row supplies more than its id: UNITSETREF 7 and the factors 1 and 12 reappear
        // in the JSON as BIRIM_SET_ID, CONVFACT1 and CONVFACT2.
        sql("insert into M_UNITSETL (LOGICALREF, UNITSETREF, CODE, NAME, CONVFACT1, CONVFACT2) values "
            "(30, 7, 'PK', 'Paket', 1, 12)");
        m_servis->sonucVer("/api/malzeme/HizliStokEkleGuncelle", kod, QVariant(), "Barkod zaten var");
        m_servis->sonucVer("/api/malzeme/StokKartlari", 1, QVariantMap{});
        HizliStokYonetimBack b("8690001");
        b.birimleriOku();
        b.urunAdi = "Çay";
        b.alisFiyati = 10;
        b.satisFiyati = 12.5;
        b.kdv = 20;
        b.rafBilgisi = "R1";
        b.secilenBirim = 30;
        KwBetik betik;
        betik.onay(true);
        QCOMPARE(bekle(b.kaydet(nullptr)), kod == 1);
        QCOMPARE(betik.sorulanlar, QStringList{uyari});
        const auto istek = m_servis->isteklerYolu("/api/malzeme/HizliStokEkleGuncelle");
        QCOMPARE(istek.size(), 1);
        // Compared as text and not as parsed JSON, so the key order and the number format count
        // too: the price 10 must go as 10, not as 10.0 or "10".
        QCOMPARE(istek.first().form.value("stok_json"),
                 QString(R"({"ADI":"Çay","BARKOD":"8690001","BIRIM_ID":30,"SATIS_FIYATI":12.5,)"
                         R"("SATIN_ALMA_FIYATI":10,"PLU":false,"KDV":20,"KDV_DAHIL":true,"BIRIM_SET_ID":7,)"
                         R"("CONVFACT1":1,"CONVFACT2":12,"OZEL_KOD4":""})"));
        // One fetch of the cards follows a successful save, none follows a refusal.
        QCOMPARE(m_servis->isteklerYolu("/api/malzeme/StokKartlari").size(), kod == 1 ? 1 : 0);
        // The form keeps its values after either answer; saving does not clear it.
        QCOMPARE(b.urunAdi, QString("Çay"));
    }

    // A price or the rate typed into the quick entry goes as the number it reads: junk, an
    // emptied field or a value past its bounds is refused and the last good value goes.
    void hizliStokSayilari_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("giden");
        QTest::newRow("grouped, comma decimal") << "satisFiyati" << "1.500,50" << 1500.5;
        QTest::newRow("comma decimal") << "satisFiyati" << "1500,5" << 1500.5;
        QTest::newRow("grouped, point decimal") << "satisFiyati" << "1,500.50" << 1500.5;
        QTest::newRow("a letter after digits") << "alisFiyati" << "12a" << 12.0;
        QTest::newRow("letters") << "alisFiyati" << "abc" << 10.0;
        QTest::newRow("emptied") << "alisFiyati" << "" << 10.0;
        QTest::newRow("a minus sign") << "alisFiyati" << "-5" << 5.0;
        QTest::newRow("price 0") << "satisFiyati" << "0" << 0.0;
        QTest::newRow("rate at its top") << "kdv" << "100" << 100.0;
        QTest::newRow("rate past its top") << "kdv" << "150" << 15.0;
        QTest::newRow("rate emptied") << "kdv" << "" << 18.0;
        QTest::newRow("rate 0") << "kdv" << "0" << 0.0;
    }

    void hizliStokSayilari()
    {
        QFETCH(QString, alan);
        QFETCH(QString, yazilan);
        QFETCH(double, giden);
        sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME) values (30, 'PK', 'Paket')");
        m_servis->sonucVer("/api/malzeme/HizliStokEkleGuncelle", 2, QVariant(), "Barkod zaten var");
        HizliStokYonetimPage sayfa("869");
        sayfa.back().urunAdi = "Çay";
        sayfa.back().secilenBirim = 30;
        // The named widget may be the line edit itself or a wrapper around one, so both are tried.
        auto satir = [&sayfa](const QString &ad) {
            QWidget *w = sayfa.findChild<QWidget *>(ad);
            auto *s = qobject_cast<QLineEdit *>(w);
            return s ? s : w->findChild<QLineEdit *>();
        };
        // Sends single key presses instead of calling setText, because the field's refusal of
        // unwanted keys is what is being tested.
        auto yaz = [&satir](const QString &ad, const QString &metin) {
            QLineEdit *s = satir(ad);
            s->selectAll();
            s->del();
            QTest::keyClicks(s, metin);
        };
        // All three fields get a good value first. That gives the field under test something to
        // fall back on and gives the other two known values to compare with.
        yaz("alisFiyati", "10");
        yaz("satisFiyati", "20");
        yaz("kdv", "18");
        yaz(alan, yazilan);
        // leaving the field shows the value it holds
        QTest::keyClick(satir(alan), Qt::Key_Return);
        QCOMPARE(Ortak::sayiGirdisi(satir(alan)->text()), std::optional<double>(giden));
        KwBetik betik;
        betik.onay(true);
        sayfa.findChild<QPushButton *>("kaydetButonu")->click();
        // The click only starts the save. The alert comes after the service has answered, so once
        // it has been counted the request is certain to be recorded.
        QTRY_COMPARE(betik.sorulanlar.size(), 1);
        const auto istek = m_servis->isteklerYolu("/api/malzeme/HizliStokEkleGuncelle");
        QCOMPARE(istek.size(), 1);
        const QJsonObject json = QJsonDocument::fromJson(istek.first().form.value("stok_json").toUtf8()).object();
        const QHash<QString, const char *> anahtar {
            { "alisFiyati", "SATIN_ALMA_FIYATI" }, { "satisFiyati", "SATIS_FIYATI" }, { "kdv", "KDV" } };
        const QHash<QString, double> diger { { "alisFiyati", 10.0 }, { "satisFiyati", 20.0 }, { "kdv", 18.0 } };
        // Checks the two untouched fields as well, so a value that landed under the wrong key
        // would show. isDouble rejects a number sent as a text.
        for (auto it = anahtar.cbegin(); it != anahtar.cend(); ++it) {
            const QJsonValue v = json.value(QLatin1String(it.value()));
            QVERIFY2(v.isDouble(), it.value());
            QCOMPARE(v.toDouble(), it.key() == alan ? giden : diger.value(it.key()));
        }
    }

    // Nothing typed is nothing given, and the warning says so; a first number of 0 is given.
    void hizliStokVerilmeyenSayi()
    {
        sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME) values (30, 'PK', 'Paket')");
        m_servis->sonucVer("/api/malzeme/HizliStokEkleGuncelle", 2, QVariant(), "Barkod zaten var");
        HizliStokYonetimPage sayfa("869");
        sayfa.back().urunAdi = "Çay";
        sayfa.back().secilenBirim = 30;
        auto satir = [&sayfa](const char *ad) { return sayfa.findChild<QWidget *>(ad)->findChild<QLineEdit *>(); };
        QVERIFY(satir("alisFiyati")->text().isEmpty());
        QTest::keyClicks(satir("alisFiyati"), "0");
        QTest::keyClicks(satir("kdv"), "0");
        KwBetik betik;
        // Two answers are queued because the test meets two alerts: the missing price on the first
        // press and the service's refusal on the second.
        betik.onay(true).onay(true);
        sayfa.findChild<QPushButton *>("kaydetButonu")->click();
        QTRY_COMPARE(betik.sorulanlar.size(), 1);
        QVERIFY(m_servis->isteklerYolu("/api/malzeme/HizliStokEkleGuncelle").isEmpty());
        QCOMPARE(sayfa.back().alisFiyati, std::optional<double>(0));
        QCOMPARE(sayfa.back().kdv, std::optional<double>(0));
        QCOMPARE(sayfa.back().eksikler(), QStringList { "Lütfen satış fiyatını giriniz \r\n" });
        // The form survived the warning, so filling in the one missing field is enough for the
        // second press to send everything.
        QTest::keyClicks(satir("satisFiyati"), "7");
        sayfa.findChild<QPushButton *>("kaydetButonu")->click();
        QTRY_COMPARE(betik.sorulanlar.size(), 2);
        const auto istek = m_servis->isteklerYolu("/api/malzeme/HizliStokEkleGuncelle");
        QCOMPARE(istek.size(), 1);
        const QJsonObject json = QJsonDocument::fromJson(istek.first().form.value("stok_json").toUtf8()).object();
        QCOMPARE(json.value("SATIN_ALMA_FIYATI"), QJsonValue(0.0));
        QCOMPARE(json.value("SATIS_FIYATI"), QJsonValue(7.0));
        QCOMPARE(json.value("KDV"), QJsonValue(0.0));
    }

    // A second press while the product travels sends nothing: it is made once.
    void hizliStokIkinciBasisTekKayit()
    {
        sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME) values (30, 'PK', 'Paket')");
        m_servis->sonucVer("/api/malzeme/HizliStokEkleGuncelle", 2, QVariant(), "Barkod zaten var");
        HizliStokYonetimPage sayfa("869");
        HizliStokYonetimBack &b = sayfa.back();
        b.urunAdi = "1";
        b.alisFiyati = b.satisFiyati = b.kdv = 1.0;
        b.secilenBirim = 30;
        KwBetik betik;
        betik.onay(true).onay(true);
        // The answer is held back for 300 ms, which leaves a window in which the second press can
        // happen.
        m_servis->yavasGecikmeMs = 300;
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        auto *buton = sayfa.findChild<QPushButton *>("kaydetButonu");
        buton->click();
        // The button has to be disabled within the click itself, before control returns to the
        // event loop; a later change would let a fast second press through.
        QVERIFY(!buton->isEnabled());
        buton->click();
        QTRY_COMPARE(betik.sorulanlar.size(), 1);
        QTRY_VERIFY(buton->isEnabled());
        // Waits longer than the 300 ms delay, so a second request or alert would have arrived
        // before the final counts.
        QTest::qWait(400);
        QCOMPARE(m_servis->isteklerYolu("/api/malzeme/HizliStokEkleGuncelle").size(), 1);
        QCOMPARE(betik.sorulanlar.size(), 1);
    }

    // The refusal's own message is what the user reads.
    void hizliStokReddiMesaji()
    {
        sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME) values (30, 'PK', 'Paket')");
        m_servis->sonucVer("/api/malzeme/HizliStokEkleGuncelle", 2, QVariant(), "Barkod zaten var");
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto *sayfa = new HizliStokYonetimPage("869");
        auto gorev = nav.push(sayfa);
        HizliStokYonetimBack &b = sayfa->back();
        b.urunAdi = "1";
        b.alisFiyati = b.satisFiyati = b.kdv = 1.0;
        b.secilenBirim = 30;
        // Enter in a field sends nothing: only the check button saves
        QTest::keyClick(sayfa->findChild<QLineEdit *>("urunAdi"), Qt::Key_Return);
        QTest::qWait(50);
        QVERIFY(m_servis->isteklerYolu("/api/malzeme/HizliStokEkleGuncelle").isEmpty());
        // The task is held and not awaited yet: it cannot finish until the dialog is closed, and
        // that happens a few lines below.
        auto kayit = sayfa->kaydet();
        QTRY_VERIFY(!KwTest::acikDiyaloglar().isEmpty());
        QVERIFY(KwTest::metinler(KwTest::acikDiyaloglar().first()).join('|').contains("Barkod zaten var"));
        KwTest::acikDiyaloglar().first()->done(0);
        QCoro::waitFor(kayit);
        // A refused save leaves the page on top of the stack, so the user can correct the entry
        // and try again.
        QCOMPARE(nav.ustSayfa(), sayfa);
    }

    // The reference may come as text, integer or real, depending on where the product map was
    // made. All three have to reach the service as "123", the real one without a decimal part.
    void malzemeDurumu_data()
    {
        QTest::addColumn<QVariant>("ref");
        QTest::newRow("text") << QVariant("123");
        QTest::newRow("number") << QVariant(123);
        QTest::newRow("real") << QVariant(123.0);
    }

    // The answer is a list and its first row is shown, hence 1234.5 and not 9. An amount missing
    // from that row is displayed as formatted zero.
    void malzemeDurumu()
    {
        QFETCH(QVariant, ref);
        m_servis->sonucVer("/api/Malzeme/MalzemeDurum", 1,
                           QVariantList{QVariantMap{{"SATIS_MIKTARI", 1234.5}, {"LASTTRDATE", "2026-01-02"}},
                                        QVariantMap{{"SATIS_MIKTARI", 9}}});
        MalzemeDurumPage sayfa({{"LOGICALREF", ref}, {"NAME", "Çay"}});
        QSignalSpy yuklendi(&sayfa, &MalzemeDurumPage::yuklendi);
        QVERIFY(yuklendi.wait(30000));
        QCOMPARE(m_servis->isteklerYolu("/api/Malzeme/MalzemeDurum").first().form.value("malzemeID"), QString("123"));
        QVERIFY(sayfa.durum());
        QCOMPARE(sayfa.findChild<QLabel *>("deger_SATIS_MIKTARI")->text(), Ortak::formatMoney(1234.5));
        QCOMPARE(sayfa.findChild<QLabel *>("deger_ORTALAMA_MALIYET")->text(), Ortak::formatMoney(0));
        QCOMPARE(sayfa.findChild<QLabel *>("deger_LASTTRDATE")->text(), QString("2026-01-02"));
        QCOMPARE(MalzemeDurumPage::alanlar().size(), 22);
    }

    // Three answers that carry no usable row: a failure code, a success with an empty list, and a
    // success whose payload is a map instead of a list. All three leave durum() empty and the
    // waiting label in place.
    void malzemeDurumuBekler_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("yuk");
        QTest::newRow("failed") << 99 << QVariant("hata");
        QTest::newRow("empty list") << 1 << QVariant(QVariantList{});
        QTest::newRow("not a list") << 1 << QVariant(QVariantMap{{"a", 1}});
    }

    void malzemeDurumuBekler()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, yuk);
        m_servis->sonucVer("/api/Malzeme/MalzemeDurum", kod, yuk);
        MalzemeDurumPage sayfa({{"LOGICALREF", 5}});
        QSignalSpy yuklendi(&sayfa, &MalzemeDurumPage::yuklendi);
        QVERIFY(yuklendi.wait(30000));
        QVERIFY(!sayfa.durum());
        // The page is never shown, so isVisible would be false whatever the label's state.
        // isVisibleTo asks whether the label would appear if the page did.
        QVERIFY(sayfa.findChild<QLabel *>("veriBekleniyor")->isVisibleTo(&sayfa));
    }

    // The route builds the browse list through the registry; the back arrow leaves it.
    void rotaGezintiListesiniAcar()
    {
        stok(1, "R1");
        const RotaTanimi *r = V806Rotalar::bul("/StokListePage");
        QVERIFY(r && r->hazir);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        QWidget *w = V806Rotalar::sayfaYap("/StokListePage");
        auto *sayfa = qobject_cast<StokListePage *>(w);
        QVERIFY(sayfa);
        // Opened by route, the list is for browsing and not a picker, yet cokluUrunSecimi is still
        // on and onlineArama is off.
        QVERIFY(!sayfa->back().secici());
        QVERIFY(sayfa->back().argumanlar().cokluUrunSecimi);
        QVERIFY(!sayfa->back().argumanlar().onlineArama);
        QCOMPARE(sayfa->liste()->model()->rowCount(), 1);
        auto gorev = nav.push(sayfa);
        yigin.show();
        QVERIFY(QTest::qWaitForWindowExposed(&yigin));
        // Alt+Left is the keyboard form of going back. It closes the page with an invalid
        // QVariant, so browsing returns no product.
        QTest::keyClick(sayfa, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(QCoro::waitFor(gorev), QVariant());
    }

    // Tapping a one-unit row in the picker picks it; the check button hands the entries back.
    void seciciSayfasi()
    {
        stok(1, "P1");
        stok(2, "P2", {}, {1, 2});
        QStackedWidget yigin;
        yigin.resize(800, 600);
        KwNavigator nav(&yigin);
        auto *sayfa = qobject_cast<StokListePage *>(SayfaKayitlari::yap(
            "StokListePage", {{"cokluUrunSecimi", true}, {"sayfaModu", 1}, {"onlineArama", false}}));
        QVERIFY(sayfa);
        auto gorev = nav.push(sayfa);
        yigin.show();
        QListView *liste = sayfa->liste();
        const QRect r = liste->visualRect(liste->model()->index(0, 0));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
        QTRY_COMPARE(sayfa->back().secilenUrunler().size(), 1);
        // The two-unit row opens on a tap and picks nothing.
        const QRect r2 = liste->visualRect(liste->model()->index(1, 0));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r2.topLeft() + QPoint(200, 20));
        QVERIFY(sayfa->acik("P2"));
        QCOMPARE(sayfa->back().secilenUrunler().size(), 1);
        QTest::mouseClick(sayfa->findChild<QWidget *>("onayButonu"), Qt::LeftButton);
        const QVariantList sonuc = QCoro::waitFor(gorev).toList();
        QCOMPARE(sonuc.size(), 1);
        // The result is a list of entries even for a single pick, and the expanded but unpicked P2
        // is not in it.
        QCOMPARE(sonuc.first().toMap().value("CODE"), QVariant("P1"));
    }

    // A picker opened on a search's hits shows the text that found them, and lists only them.
    void seciciAramaMetniniGosterir()
    {
        stok(1, "P1");
        stok(2, "P2");
        stok(3, "Q3");
        // Three products are stored but two are handed over as hits. A page that ran its own
        // unfiltered listing would show three rows.
        auto *sayfa = qobject_cast<StokListePage *>(SayfaKayitlari::yap("StokListePage",
            { { "sayfaModu", 1 }, { "onlineArama", false }, { "aramaMetni", "P" },
                { "bulunanUrunler", QVariantList { BllViewStokKarti().stokGetirIDBazli(1).value(0),
                                        BllViewStokKarti().stokGetirIDBazli(2).value(0) } } }));
        QVERIFY(sayfa);
        // This page is not pushed on a navigator, so the test has to own it and delete it.
        std::unique_ptr<StokListePage> sahip(sayfa);
        QCOMPARE(sayfa->findChild<KwSearchBar *>()->alan()->text(), QStringLiteral("P"));
        QTRY_COMPARE(sayfa->liste()->model()->rowCount(), 2);
    }

    // A search that finds nothing says so in the list's place; a search that finds shows it no more.
    void bosAramaSoyler()
    {
        stok(1, "P1");
        auto *sayfa = qobject_cast<StokListePage *>(
            SayfaKayitlari::yap("StokListePage", { { "sayfaModu", 1 }, { "onlineArama", false } }));
        QVERIFY(sayfa);
        std::unique_ptr<StokListePage> sahip(sayfa);
        sayfa->resize(800, 600);
        // The message label is tested with isVisible, which is true only while the page itself is
        // shown.
        sayfa->show();
        // Returns an empty text both when the label does not exist and when it is hidden, so the
        // checks do not depend on when the page creates it.
        const auto durum = [sayfa] {
            auto *l = sayfa->liste()->viewport()->findChild<QLabel *>("bosMetin");
            return l && l->isVisible() ? l->text() : QString();
        };
        QTRY_COMPARE(sayfa->liste()->model()->rowCount(), 1);
        QVERIFY(durum().isEmpty());
        QLineEdit *alan = sayfa->findChild<KwSearchBar *>()->alan();
        alan->setText(QStringLiteral("hiçbiri"));
        QTest::keyClick(alan, Qt::Key_Return);
        QTRY_COMPARE(durum(), QStringLiteral("Kayıt bulunamadı"));
        QCOMPARE(sayfa->liste()->model()->rowCount(), 0);
        alan->setText(QStringLiteral("P1"));
        QTest::keyClick(alan, Qt::Key_Return);
        QTRY_COMPARE(sayfa->liste()->model()->rowCount(), 1);
        QVERIFY(durum().isEmpty());
    }

    // The quantity typed into a product's field in the picker: the three ways of writing a
    // number read alike; junk, an emptied field and a negative quantity (other than a
    // deposit card's) keep what was picked.
    void miktarAlani_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("kartTipi");
        QTest::addColumn<double>("beklenen"); // -1: nothing picked
        QTest::newRow("comma decimal") << "2,5" << 1 << 2.5;
        QTest::newRow("grouped, comma decimal") << "1.500,50" << 1 << 1500.5;
        QTest::newRow("comma decimal, long") << "1500,5" << 1 << 1500.5;
        QTest::newRow("grouped, point decimal") << "1,500.50" << 1 << 1500.5;
        QTest::newRow("junk") << "12a" << 1 << 4.0;
        QTest::newRow("emptied") << "" << 1 << 4.0;
        QTest::newRow("negative") << "-3" << 1 << 4.0;
        QTest::newRow("negative on a deposit card") << "-3" << 3 << -3.0;
        QTest::newRow("zero drops the pick") << "0" << 1 << -1.0;
    }

    // Drives the list's own cell editor: a quantity is picked in code, the editor is opened on the
    // row, the text is replaced and confirmed with Return, and the pick is read back.
    void miktarAlani()
    {
        QFETCH(QString, metin);
        QFETCH(int, kartTipi);
        QFETCH(double, beklenen);
        stok(1, "A1", {{"NAME", "elma"}, {"KALAN", 1}, {"CARDTYPE", kartTipi}});
        StokListeArgumanlari a;
        a.sayfaModu = 1;
        a.cokluUrunSecimi = true;
        a.onlineArama = false;
        StokListePage sayfa(a);
        QTRY_COMPARE(sayfa.liste()->model()->rowCount(), 1);
        const QVariantMap birim = sayfa.back().urunler().first().value("DETAYLAR").toList().first().toMap();
        bekle(sayfa.back().secilenUrunEkle(birim, 4.0));
        QCOMPARE(sayfa.back().secilenMiktar("A1"), std::optional<double>(4.0));
        // The number field exists only while the row is being edited, so it has to be opened
        // before it can be found.
        sayfa.liste()->edit(sayfa.liste()->model()->index(0, 0));
        KwSayiAlani *alan = nullptr;
        // The assignment sits inside the polled condition on purpose: the search is repeated until
        // the editor appears. The extra parentheses mark it as intended.
        QTRY_VERIFY((alan = sayfa.liste()->findChild<KwSayiAlani *>("miktarAlani")));
        QCOMPARE(alan->satir()->text(), QString("4"));
        alan->satir()->selectAll();
        QTest::keyClick(alan->satir(), Qt::Key_Delete);
        // insert hands over the text in one piece, as a paste would, so "12a" is refused whole and
        // 4 remains. Typed key by key, as in hizliStokSayilari, the same text would leave 12.
        alan->satir()->insert(metin);
        QTest::keyClick(alan->satir(), Qt::Key_Return);
        if (beklenen == -1)
            QTRY_COMPARE(sayfa.back().secilenMiktar("A1"), std::nullopt);
        else
            QTRY_COMPARE(sayfa.back().secilenMiktar("A1"), std::optional<double>(beklenen));
        // A quantity of 0 removes the entry altogether instead of keeping it with no amount.
        QCOMPARE(sayfa.back().secilenUrunler().size(), beklenen == -1 ? 0 : 1);
    }

    // The stock threshold of the drawer is a whole number; junk keeps the last one.
    void filtreMiktari_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<qint64>("beklenen");
        QTest::newRow("whole") << "12" << qint64(12);
        QTest::newRow("grouped, decimal zero") << "1.500,0" << qint64(1500);
        // one mark alone is the decimal mark: 1.5, no whole number, refused
        QTest::newRow("one point") << "1.500" << qint64(5);
        QTest::newRow("fraction") << "2,5" << qint64(5);
        QTest::newRow("junk") << "7x" << qint64(5);
        QTest::newRow("negative") << "-2" << qint64(5);
        QTest::newRow("emptied") << "" << qint64(5);
    }

    void filtreMiktari()
    {
        QFETCH(QString, metin);
        QFETCH(qint64, beklenen);
        StokListeArgumanlari a;
        a.baslangicFiltresi = QVariantMap { { "KATEGORI", "Tümü" }, { "MIKTAR", 5 }, { "OPERATOR", 2 } };
        StokListePage sayfa(a);
        auto *miktar = sayfa.findChild<KwSayiAlani *>("filtreMiktar");
        QVERIFY(miktar);
        miktar->satir()->selectAll();
        QTest::keyClick(miktar->satir(), Qt::Key_Delete);
        miktar->satir()->insert(metin);
        QTest::keyClick(miktar->satir(), Qt::Key_Return);
        QCOMPARE(sayfa.back().stokFiltresi().value("MIKTAR").toLongLong(), beklenen);
    }

    // The drawer shows the quantity filter an opener gave, the one the search applies.
    void acanFiltresiCekmecede()
    {
        StokListeArgumanlari a;
        a.baslangicFiltresi = QVariantMap { { "KATEGORI", "Tümü" }, { "MIKTAR", 5 }, { "OPERATOR", 2 } };
        StokListePage sayfa(a);
        auto *miktar = sayfa.findChild<KwSayiAlani *>("filtreMiktar");
        auto *op = sayfa.findChild<QComboBox *>("filtreOperator");
        QVERIFY(miktar && op);
        QCOMPARE(miktar->satir()->text(), QStringLiteral("5"));
        // The operator is compared by its stored data, not by index or label, so the order and
        // wording of the choices may change.
        QCOMPARE(op->currentData().toLongLong(), 2);
        QCOMPARE(sayfa.back().stokFiltresi().value("MIKTAR").toLongLong(), 5);
    }

    // Pages of other areas open by class name; the filter's code button writes the answer.
    void kodSeciciAcilir()
    {
        QVariantMap argumanlar;
        // The lambda captures argumanlar by reference and stays installed until cleanup empties
        // the opener, so no page may be opened through it after this test returns.
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            if (s == "BelgeKodTanimlariPage")
                argumanlar = a;
            co_return QVariant("KOD5");
        };
        StokListePage sayfa(StokListeArgumanlari{});
        QTest::mouseClick(sayfa.findChild<QWidget *>("kodSec_OZEL_KOD3"), Qt::LeftButton);
        QTRY_COMPARE(sayfa.back().stokFiltresi().value("OZEL_KOD3").toString(), QString("KOD5"));
        // A missing argument would read as 0. All four expected values differ from 0, so each
        // comparison also proves that the argument was passed.
        QCOMPARE(argumanlar.value("tur").toInt(), 5);
        QCOMPARE(argumanlar.value("varyant").toInt(), 2);
        QCOMPARE(argumanlar.value("bayrak3").toInt(), 1);
        QCOMPARE(argumanlar.value("bayrak1").toInt(), -1);
    }
};

// Registers the class with the test runner. The moc include after it is needed because a class
// with Q_OBJECT is defined in this .cpp and not in a header.
KAV_TEST(StokSayfalariTest)
#include "tst_StokSayfalariTest.moc"
