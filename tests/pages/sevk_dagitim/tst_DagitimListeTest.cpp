#include "AracTanimiPage.h"
#include "DagitimEmriDetaylarPage.h"
#include "DagitimEmriPage.h"
#include "DagitimRotasiPage.h"
#include "DagitimTestOrtami.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwAppBar.h"
#include "KwBetik.h"
#include "KwDialogs.h"
#include "KwListeCercevesi.h"
#include "KwSearchBar.h"
#include "Static.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

// The list and editor frame the distribution pages share, driven through the vehicle and
// delivery-order pages.
class DagitimListeTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<DagitimTestOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<DagitimTestOrtami>(); }
    void cleanup() { m_o.reset(); }

    // A refused or damaged answer keeps the rows and says so once, in the bar with the
    // service's text (no alert besides); an accepted one replaces them.
    void yukleme_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("json");
        QTest::addColumn<bool>("uyari");
        QTest::addColumn<QString>("kod0");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("accepted") << 1 << QVariant(QVariantList { QVariantMap { { "CODE", "B" } } }) << false << "B" << "";
        QTest::newRow("refused") << 0 << QVariant(QVariantList { QVariantMap { { "CODE", "B" } } }) << true << "A"
                                 << "Araç listesi kapalı";
        QTest::newRow("no list") << 1 << QVariant(QString("x")) << true << "A" << "";
    }
    void yukleme()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, json);
        const char *liste = "/Tanimlamalar/AracListesi";
        m_o->servis->sonucVer(DagitimTestOrtami::yol(liste), 1, QVariantList { QVariantMap { { "CODE", "A" } } });
        AracTanimiPage sayfa(EnmSayfaTip::standart);
        QTRY_COMPARE(sayfa.state()->satirlar().size(), 1);
        QFETCH(QString, mesaj);
        m_o->servis->sonucVer(DagitimTestOrtami::yol(liste), kod, json, mesaj);
        KwBetik betik;
        sayfa.arama()->alan()->setText("plaka 35");
        Q_EMIT sayfa.arama()->alan()->returnPressed();
        QTRY_COMPARE(m_o->istekler(liste).size(), 2);
        QCOMPARE(m_o->istekler(liste).last().form.value("aranan"), QString("plaka 35"));
        QFETCH(bool, uyari);
        if (uyari)
            QTRY_VERIFY(sayfa.findChild<QWidget *>("yuklemeHatasi"));
        else
            QTRY_COMPARE(sayfa.state()->satirlar().first().value("CODE").toString(), QString("B"));
        QTest::qWait(50);
        QCOMPARE(betik.sorulanlar, QStringList());
        QTEST(sayfa.state()->satirlar().first().value("CODE").toString(), "kod0");
        QCOMPARE(sayfa.tablo()->dataSource().size(), 1);
        // the kept rows stand under the error bar; "Tekrar Dene" asks again and clears it
        QCOMPARE(sayfa.findChild<QWidget *>("yuklemeHatasi") != nullptr, uyari);
        if (!uyari)
            return;
        QCOMPARE(sayfa.findChild<QLabel *>("yuklemeHatasiMetni")->text(), QString("Liste yüklenemedi."));
        auto *neden = sayfa.findChild<QLabel *>("yuklemeHatasiNedeni");
        QCOMPARE(neden ? neden->text() : QString(), mesaj);
        QCOMPARE(sayfa.findChild<QLabel *>("yuklemeHatasiKalan")->text(), QString("Gösterilen kayıtlar önceki yüklemeden."));
        m_o->servis->sonucVer(DagitimTestOrtami::yol(liste), 1, QVariantList { QVariantMap { { "CODE", "C" } } });
        sayfa.findChild<QPushButton *>("tekrarDene")->click();
        QTRY_COMPARE(m_o->istekler(liste).size(), 3);
        QTRY_VERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
        QCOMPARE(sayfa.tablo()->dataSource().first().value("CODE").toString(), QString("C"));
    }

    // A search sent while the opening load still runs: the older, slower answer never
    // replaces the rows of the newer search.
    void eskiYanitYeniAramayiEzmez()
    {
        const char *liste = "/Tanimlamalar/AracListesi";
        m_o->servis->isleyici(DagitimTestOrtami::yol(liste), [](const FakeService::Istek &i) {
            const bool eski = i.form.value("aranan").isEmpty();
            return FakeService::sonuc(
                1, QVariantList { QVariantMap { { "CODE", eski ? "ESKI" : "YENI" } } }, eski ? 800 : 0);
        });
        AracTanimiPage sayfa(EnmSayfaTip::standart);
        QTRY_COMPARE(m_o->istekler(liste).size(), 1);
        sayfa.arama()->alan()->setText("35");
        Q_EMIT sayfa.arama()->alan()->returnPressed();
        QTRY_COMPARE(sayfa.state()->satirlar().size(), 1);
        QCOMPARE(sayfa.state()->satirlar().first().value("CODE").toString(), QString("YENI"));
        QTest::qWait(1000);
        QCOMPARE(sayfa.state()->satirlar().first().value("CODE").toString(), QString("YENI"));
        QCOMPARE(sayfa.tablo()->dataSource().first().value("CODE").toString(), QString("YENI"));
    }

    // In tekliSecim a tap closes the picker with the whole row; its arrow leads back too.
    void tekliSecim()
    {
        const QVariantMap arac { { "LOGICALREF", 9 }, { "DEFINITION", "Kamyon" }, { "PLAQUE", "35 A 1" }, { "X", 1 } };
        m_o->servis->sonucVer(DagitimTestOrtami::yol("/Tanimlamalar/AracListesi"), 1, QVariantList { arac });
        QWidget kok;
        kok.resize(800, 600);
        kok.show();
        QPointer<AracTanimiPage> sayfa = new AracTanimiPage(EnmSayfaTip::tekliSecim);
        std::optional<QVariant> sonuc;
        QCoro::Task<void> bekleyen = modalAc(&kok, sayfa, false, &sonuc);
        QTRY_COMPARE(sayfa->state()->satirlar().size(), 1);
        QVERIFY(sayfa->cerceve()->baslikCubugu()->geriButonu()->isVisible());
        sayfa->tablo()->onRowTap(sayfa->state()->satirlar().first());
        QTRY_VERIFY(sonuc.has_value());
        QCOMPARE(sonuc->toMap(), arac);
    }

    // The editor sends the record it was given with its unknown keys; a refusal keeps it open
    // with the edits; a keyless delete posts "-1".
    void duzenleyici()
    {
        const QVariantMap satir { { "DEFINITION", "Kamyon" }, { "ERP_OZEL", "x" } };
        AracYonetimPage sayfa(satir);
        QCOMPARE(sayfa.state()->baslik(), QString("Kamyon"));
        QVERIFY(sayfa.silButonu());
        yaz(&sayfa, "CODE", "K-1");
        m_o->servis->sonucVer(DagitimTestOrtami::yol("/Tanimlamalar/AracEkleGuncelle"), 0);
        {
            KwBetik betik;
            betik.onay(true);
            bekle(sayfa.kaydet());
            QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        }
        QVariantMap g = m_o->gonderilen("/Tanimlamalar/AracEkleGuncelle", "aracJSON");
        QCOMPARE(g.value("CODE").toString(), QString("K-1"));
        QCOMPARE(g.value("ERP_OZEL").toString(), QString("x"));
        QCOMPARE(sayfa.state()->kayit().value("CODE").toString(), QString("K-1"));
        m_o->servis->sonucVer(DagitimTestOrtami::yol("/Tanimlamalar/AracEkleGuncelle"), 1);
        {
            KwBetik betik;
            betik.onay(true);
            bekle(sayfa.kaydet());
            // a vehicle's save is confirmed by an alert the user closes
            QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Bilgi" });
        }
        KwBetik betik;
        betik.onay(true);
        bekle(sayfa.silmek());
        QCOMPARE(m_o->istekler("/Tanimlamalar/AracSil").last().form.value("id"), QString("-1"));
    }

    // A save or delete the service did not take says so once: the service's reason when it
    // gave one, and whether anything was kept.
    void reddedilenKayit_data()
    {
        QTest::addColumn<bool>("sil");
        QTest::addColumn<int>("kod"); // -1: the answer is lost on the way
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QStringList>("gorunen");
        const QString genel = L("İşlem sırasında bir hata oluştu!");
        const QString hicbiri = L("Hiçbir şey kaydedilmedi.");
        QTest::newRow("save refused with a reason")
            << false << 0 << L("Plaka zaten kayıtlı") << QStringList { genel, L("Plaka zaten kayıtlı"), hicbiri };
        QTest::newRow("save refused without one") << false << 2 << QString() << QStringList { genel, hicbiri };
        QTest::newRow("delete refused with a reason")
            << true << 0 << L("Araç bir rotada") << QStringList { genel, L("Araç bir rotada"), hicbiri };
        QTest::newRow("save answer lost")
            << false << -1 << QString()
            << QStringList { genel, L("Cevap alınamadı: kaydedilip kaydedilmediği belli değil.") };
    }
    void reddedilenKayit()
    {
        QFETCH(bool, sil);
        QFETCH(int, kod);
        QFETCH(QString, mesaj);
        QFETCH(QStringList, gorunen);
        const char *yol = sil ? "/Tanimlamalar/AracSil" : "/Tanimlamalar/AracEkleGuncelle";
        if (kod < 0)
            m_o->servis->arizaEkle(FakeService::Ariza::BaglantiKes);
        else
            m_o->servis->sonucVer(DagitimTestOrtami::yol(yol), kod, QVariant(), mesaj);
        AracYonetimPage sayfa(QVariantMap { { "LOGICALREF", 5 }, { "DEFINITION", "Kamyon" } });
        yaz(&sayfa, "CODE", "K-1");
        QPointer<QDialog> d;
        QStringList metinler;
        // the alert is read while it is open, then closed as the user closes it
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(KwTest::acikDiyalog());
            d = KwTest::acikDiyalog();
            metinler = KwTest::metinler(d);
            d->done(QDialog::Accepted);
        });
        bekle(sil ? sayfa.silmek() : sayfa.kaydet());
        for (const QString &m : std::as_const(gorunen))
            QVERIFY2(metinler.join('\n').contains(m), qPrintable(metinler.join('|')));
        QVERIFY2(!metinler.join('\n').contains(L("İşlem başarılı!")), qPrintable(metinler.join('|')));
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        // the editor stays with what was typed
        QCOMPARE(sayfa.state()->kayit().value("CODE").toString(), QString("K-1"));
    }

    // Leaving an editor with what was typed and not sent asks first; No stays with it. An
    // editor left as it opened, or a line as it was read, just closes.
    void kaydedilmemisSorulur_data()
    {
        QTest::addColumn<QString>("sayfaTuru");
        QTest::addColumn<bool>("yazilir");
        QTest::newRow("vehicle, untouched") << L("arac") << false;
        QTest::newRow("vehicle, typed") << L("arac") << true;
        QTest::newRow("order, typed") << L("emir") << true;
        QTest::newRow("order line as read") << L("satir") << false;
    }
    void kaydedilmemisSorulur()
    {
        QFETCH(QString, sayfaTuru);
        QFETCH(bool, yazilir);
        m_o->servis->sonucVer(DagitimTestOrtami::yol("/Belge/DagitimEmriDetayGetirID"), 1,
            QVariantMap { { "ID", 31 }, { "ACIKLAMA", "Sabah" }, { "DURUM", 1 } });
        QWidget *sayfa = nullptr;
        if (sayfaTuru == L("arac"))
            sayfa = new AracYonetimPage(QVariantMap { { "LOGICALREF", 5 }, { "DEFINITION", "Kamyon" } });
        else if (sayfaTuru == L("emir"))
            sayfa = new DagitimEmriYonetimPage(QVariantMap { { "ID", 3 }, { "FIS_NO", "DE-0001" } });
        else
            sayfa = new DagitimEmriDetayYonetimPage(QVariantMap { { "ID", 31 } });
        QPointer<QWidget> p(sayfa);
        std::optional<QVariant> sonuc;
        auto gorev = modalAc(nullptr, sayfa, true, &sonuc);
        QTRY_VERIFY(KwTest::acikDiyalog());
        QTest::qWait(50);
        if (yazilir)
            yaz(p, sayfaTuru == L("arac") ? L("CODE") : L("FIS_NO"), L("Yeni"));
        // a redraw (the order's vehicle and route arriving) makes the fields anew
        QTest::qWait(50);
        QPointer<QLineEdit> alan = p->findChild<QLineEdit *>();
        QVERIFY(alan);
        {
            KwBetik betik;
            betik.onay(false);
            QTest::keyClick(alan, Qt::Key_Escape);
            QTest::qWait(50);
            QCOMPARE(betik.sorulanlar.size(), yazilir ? 1 : 0);
        }
        QCOMPARE(bool(p), yazilir);
        QCOMPARE(sonuc.has_value(), !yazilir);
        if (!yazilir)
            return;
        // Yes leaves, and what was typed goes with the editor
        KwBetik betik;
        betik.onay(true);
        alan = p->findChild<QLineEdit *>();
        QVERIFY(alan);
        QTest::keyClick(alan, Qt::Key_Escape);
        QTRY_VERIFY(sonuc.has_value());
        QCOMPARE(betik.sorulanlar.size(), 1);
        QCOMPARE(m_o->istekler(sayfaTuru == L("arac") ? "/Tanimlamalar/AracEkleGuncelle" : "/Belge/DagitimEmriEkleGuncelle")
                     .size(),
            0);
    }

    // A new record has no delete button; an order's save shows the snack bar.
    void yeniKayit()
    {
        DagitimEmriYonetimPage sayfa(std::nullopt);
        QVERIFY(!sayfa.silButonu());
        QCOMPARE(sayfa.state()->baslik(), QString("Yeni"));
        bekle(sayfa.kaydet());
        QCOMPARE(m_o->istekler("/Belge/DagitimEmriEkleGuncelle").size(), 1);
        QCOMPARE(gorunenSnack(), QString("Bilgi|İşlem başarılı!"));
        QCOMPARE(KwSnackBar::gorunen()->sureMs(), 2000);
    }

    // The list reloads when the editor's modal closes, whatever closed it.
    void duzenleyiciKapaninca()
    {
        AracTanimiPage sayfa(EnmSayfaTip::standart);
        QTRY_COMPARE(m_o->istekler("/Tanimlamalar/AracListesi").size(), 1);
        KwBetik betik;
        betik.sayfa(QVariant());
        bekle(sayfa.state()->aracYonetimModal(&sayfa, std::nullopt));
        QCOMPARE(betik.sorulanlar, QStringList { "showPageInModal: aracYonetimPage" });
        QCOMPARE(m_o->istekler("/Tanimlamalar/AracListesi").size(), 2);
    }

    // The row menu of the order and route lists: "Detaylar" opens the record's lines with the
    // row; "Düzenle" opens the editor, then the list reloads and the menu closes.
    void islemMenusu_data()
    {
        QTest::addColumn<bool>("rota");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("detay");
        QTest::addColumn<QString>("arguman");
        QTest::addColumn<QString>("duzenleyici");
        QTest::addColumn<QString>("liste");
        QTest::newRow("order") << false << "D-4"
                               << "DagitimEmriDetaylarPage"
                               << "emir"
                               << "dagitimEmriYonetimPage"
                               << "/Belge/DagitimEmriListesi";
        QTest::newRow("route") << true << "Merkez"
                               << "RotaDetayListesiPage"
                               << "rota"
                               << "dagitimRotaYonetimPage"
                               << "/Tanimlamalar/RotaListesi";
    }
    void islemMenusu()
    {
        QFETCH(bool, rota);
        QFETCH(QString, baslik);
        QFETCH(QString, liste);
        const QByteArray yol = liste.toUtf8();
        const QVariantMap satir { { "ID", 4 }, { "FIS_NO", "D-4" }, { "ACIKLAMA", "Merkez" } };
        std::unique_ptr<DagitimListePage> sayfa;
        if (rota)
            sayfa = std::make_unique<DagitimRotasiPage>(EnmSayfaTip::standart);
        else
            sayfa = std::make_unique<DagitimEmriPage>(EnmSayfaTip::standart);
        QTRY_COMPARE(m_o->istekler(yol.constData()).size(), 1);

        sayfa->satirAc(satir);
        QDialog *menu = KwTest::acikDiyalog();
        QVERIFY(menu);
        QVERIFY(KwTest::metinler(menu).contains(baslik));
        auto *detaylar = menu->findChild<QAbstractButton *>("detaylarButonu");
        QVERIFY(detaylar);
        detaylar->click();
        QTRY_VERIFY(KwTest::diyalogKalmadi());
        QCOMPARE(m_o->acilanlar.size(), 1);
        QTEST(m_o->acilanlar.first().first, "detay");
        QFETCH(QString, arguman);
        QCOMPARE(m_o->acilanlar.first().second.value(arguman).toMap(), satir);

        KwBetik betik;
        betik.sayfa(QVariant());
        sayfa->satirAc(satir);
        menu = KwTest::acikDiyalog();
        QVERIFY(menu);
        auto *duzenle = menu->findChild<QAbstractButton *>("kwDuzenle");
        QVERIFY(duzenle);
        duzenle->click();
        QTRY_VERIFY(KwTest::diyalogKalmadi());
        QFETCH(QString, duzenleyici);
        QCOMPARE(betik.sorulanlar, QStringList { "showPageInModal: " + duzenleyici });
        QTRY_COMPARE(m_o->istekler(yol.constData()).size(), 2);
        QCOMPARE(m_o->acilanlar.size(), 1);
    }

    // A page closed while its load is on its way takes the late answer quietly.
    void beklerkenKapanan()
    {
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        auto *sayfa = new DagitimEmriPage(EnmSayfaTip::standart);
        QTRY_COMPARE(m_o->istekler("/Belge/DagitimEmriListesi").size(), 1);
        delete sayfa;
        QTest::qWait(500);
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
    }
};

KAV_TEST(DagitimListeTest)
#include "tst_DagitimListeTest.moc"
