/*
 * Covers the delivery order from list to line: the order editor, the picker, the action menu, the
 * dispatch notes added to an order and the editor of a single line. Many tests call the page state
 * directly and build a page only where widgets matter. Replies are set on the fake service first,
 * then the state loads or saves, and the posted "dataJSON" is read back with gonderilen(). Where a
 * dialog is to be answered a KwBetik does it; the menu and modal tests use real dialogs. Pages
 * opened by name end up in acilanlar and return acilanSonucu.
 */
#include "BaseRepository.h"
#include "DagitimEmriDetaylarPage.h"
#include "DagitimEmriPage.h"
#include "DagitimTestOrtami.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwAppBar.h"
#include "KwAdvancedTable.h"
#include "KwBaslikCubugu.h"
#include "KwDialogs.h"
#include "KwListeCercevesi.h"
#include "KwBetik.h"
#include "KwDateTime.h"
#include "KwTestYardimcisi.h"
#include "OrtakNative.h"
#include "Static.h"

#include <QLabel>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>

// Delivery orders and their lines.
class DagitimEmriTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<DagitimTestOrtami> m_o;

private Q_SLOTS:
    // Loaded once for the class, so a test that switches to English has to put Turkish back
    // itself.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<DagitimTestOrtami>(); }
    void cleanup() { m_o.reset(); }

    // Saves a new order as it was opened. The opening moment is handed in, so TARIH can be
    // compared exactly, down to the 250 milliseconds.
    void yeniEmirDokunulmadan()
    {
        const QDateTime acilis(QDate(2024, 3, 15), QTime(14, 5, 9, 250));
        DagitimEmriYonetimPageState s(std::nullopt, acilis);
        s.init();
        // The list starts with a "choose" entry whose key is -1; the same -1 is posted as
        // SATICI_ID when no salesman is picked, while vehicle, route and warehouse go out as 0.
        QCOMPARE(s.saticilar().first().toMap().value("DEFINITION_").toString(), QString("Seçiniz"));
        QCOMPARE(s.saticilar().first().toMap().value("LOGICALREF").toInt(), -1);
        QVERIFY(bekle(s.ekleGuncelle(nullptr)));
        const QVariantMap g = m_o->gonderilen("/Belge/DagitimEmriEkleGuncelle", "dataJSON");
        // The whole map is compared, so an extra key fails as surely as a wrong value.
        QCOMPARE(g,
            (QVariantMap { { "ID", 0 }, { "FIS_NO", "" }, { "TARIH", "2024-03-15 14:05:09.250" }, { "OZEL_KOD", "" },
                { "ARAC_ID", 0 }, { "ROTA_ID", 0 }, { "AMBAR", 0 }, { "SATICI_ID", -1 }, { "DURUM", 1 } }));
        QVERIFY(!g.contains("ACIKLAMA"));
    }

    // With SIFRELEME_KULLAN the salesmen's names are stored as cipher text: the seller
    // choice shows them readable.
    void saticiAdlariOkunur()
    {
        Static::ayarlarJsonSistem().insert("SIFRELEME_KULLAN", true);
        BaseRepository("M_SLSMAN").bulkInsert({ { { "LOGICALREF", 5 }, { "DEFINITION_", OrtakNative::alanSifrele("Ali Veli") } } });
        DagitimEmriYonetimPageState s(std::nullopt);
        s.init();
        // Taken out before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the setting on for later tests.
        Static::ayarlarJsonSistem().remove("SIFRELEME_KULLAN");
        // The "Seçiniz" entry plus the one stored salesman, who therefore stands at index 1.
        QCOMPARE(s.saticilar().size(), 2);
        QCOMPARE(s.saticilar().at(1).toMap().value("DEFINITION_").toString(), QString("Ali Veli"));
    }

    void durumMetni_data()
    {
        // Of these values just 1 reads as waiting. 0, 2 and a missing state share the other text,
        // so an order without DURUM is shown as dispatched.
        QTest::addColumn<QVariant>("durum");
        QTest::addColumn<QString>("metin");
        QTest::newRow("1") << QVariant(1) << "Beklemede";
        QTest::newRow("0") << QVariant(0) << "Sevkedildi";
        QTest::newRow("2") << QVariant(2) << "Sevkedildi";
        // An invalid QVariant is what value("DURUM") gives for a record without that key.
        QTest::newRow("absent") << QVariant() << "Sevkedildi";
    }
    void durumMetni()
    {
        QFETCH(QVariant, durum);
        QTEST(DagitimBack::durumMetni(durum), "metin");
    }

    // In English every field of an opened order says what it holds, above its value.
    void alanBasliklari_data()
    {
        // alan is the object name of the widget to search. For the plain fields it equals the
        // record key; the vehicle and route tiles have names of their own.
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("slip number") << "FIS_NO"
                                     << "Slip No";
        QTest::newRow("special code") << "OZEL_KOD"
                                      << "Special Code";
        QTest::newRow("description") << "ACIKLAMA"
                                     << "Description";
        QTest::newRow("date") << "TARIH"
                              << "Date";
        QTest::newRow("vehicle") << "aracSecimi"
                                 << "Shipping vehicle";
        QTest::newRow("route") << "rotaSecimi"
                               << "Route";
        QTest::newRow("salesman") << "SATICI_ID"
                                  << "Salesman";
        QTest::newRow("warehouse") << "AMBAR"
                                   << "Warehouse";
    }
    void alanBasliklari()
    {
        QFETCH(QString, alan);
        QFETCH(QString, baslik);
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        // Set up right after the switch, so Turkish comes back even when a check below fails and
        // returns early.
        const auto geri = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        // The text fields and the date are filled, so their captions are looked for beside real
        // values and not in an empty form.
        DagitimEmriYonetimPage sayfa(QVariantMap { { "ID", 4 }, { "FIS_NO", "DE-0001" }, { "OZEL_KOD", "OK1" },
            { "ACIKLAMA", "Sabah turu" }, { "TARIH", "2024-03-15T09:00:00" } });
        QWidget *w = sayfa.findChild<QWidget *>(alan);
        QVERIFY(w);
        // Takes the texts found under the widget, since caption and value may sit in different
        // children; on failure the joined list is printed.
        const QStringList yazilar = KwTest::metinler(w);
        QVERIFY2(yazilar.contains(baslik), qPrintable(yazilar.join('|')));
    }

    // An opened order asks for its route, then its vehicle; a refused one leaves its tile empty.
    void alanlariDoldur()
    {
        m_o->servis->sonucVer(DagitimTestOrtami::yol("/Tanimlamalar/RotaGetirID"), 1,
            QVariantMap { { "ID", 5 }, { "ACIKLAMA", "Merkez" } });
        // Result 0 is a refusal. It stands on the vehicle alone, so the test shows that one failed
        // read leaves the route that was read in place.
        m_o->servis->sonucVer(DagitimTestOrtami::yol("/Tanimlamalar/AracGetirID"), 0);
        DagitimEmriYonetimPageState s(QVariantMap { { "ID", 4 }, { "FIS_NO", "D-4" }, { "ROTA_ID", 5 }, { "ARAC_ID", 3 } });
        QCOMPARE(s.baslik(), QString("D-4"));
        bekle(s.alanlariDoldur());
        QStringList yollar;
        // Other requests may be on record too, so only the reads by key are picked out. The record
        // keeps the order of arrival, which is how route before vehicle is checked.
        for (const auto &i : m_o->servis->istekler)
            if (i.path.contains("GetirID"))
                yollar << i.path + "=" + i.form.value("id");
        QCOMPARE(yollar,
            QStringList({ "/api/Tanimlamalar/RotaGetirID=5", "/api/Tanimlamalar/AracGetirID=3" }));
        QCOMPARE(s.secilenRota()->value("ACIKLAMA").toString(), QString("Merkez"));
        QVERIFY(!s.secilenArac());
        // the vehicle picker: no choice keeps ARAC_ID, a choice takes the vehicle's key, clearing sets 0
        KwBetik betik;
        // The answers are used up in order: the first call gets no choice, the second gets vehicle
        // 9.
        betik.sayfa(QVariant()).sayfa(QVariantMap { { "LOGICALREF", 9 }, { "DEFINITION", "Kamyon" } });
        bekle(s.aracSecMetod(nullptr));
        // The 3 survives although its vehicle could not be read: an empty tile does not clear the
        // stored key, and neither does leaving the picker.
        QCOMPARE(s.kayit().value("ARAC_ID").toInt(), 3);
        bekle(s.aracSecMetod(nullptr));
        QCOMPARE(s.kayit().value("ARAC_ID").toInt(), 9);
        // Clearing has to reset both the key in the record and the route shown in the tile; with
        // only one done they would disagree.
        s.rotaTemizle();
        QCOMPARE(s.kayit().value("ROTA_ID").toInt(), 0);
        QVERIFY(!s.secilenRota());
    }

    // The picker of picking and delivery has no back arrow; the list keeps its add button in
    // both modes.
    void secimModu_data()
    {
        // geriOku tells whether the back arrow is expected. The mode is kept as an int in the
        // table and cast back to EnmSayfaTip in the test.
        QTest::addColumn<int>("mod");
        QTest::addColumn<bool>("geriOku");
        QTest::newRow("picker") << int(EnmSayfaTip::tekliSecim) << false;
        QTest::newRow("standart") << int(EnmSayfaTip::standart) << true;
    }
    void secimModu()
    {
        QFETCH(int, mod);
        QFETCH(bool, geriOku);
        m_o->servis->sonucVer(
            DagitimTestOrtami::yol("/Belge/DagitimEmriListesi"), 1, QVariantList { QVariantMap { { "ID", 4 } } });
        DagitimEmriPage sayfa(static_cast<EnmSayfaTip>(mod));
        // isVisible() is false for every child of a window not yet shown, so without this the
        // standard row would fail and the picker row would pass for nothing.
        sayfa.show();
        QTRY_COMPARE(sayfa.state()->satirlar().size(), 1);
        QCOMPARE(sayfa.cerceve()->baslikCubugu()->geriButonu()->isVisible(), geriOku);
        QVERIFY(sayfa.ekleButonu());
        QVERIFY(sayfa.ekleButonu()->isVisible());
    }

    // As the picker of the picking page, in a 1280 wide window and in English, every column
    // header reads whole beside its sort arrow.
    void seciciBasliklariSigar()
    {
        // The column texts differ by language, so the widths are measured with the English ones
        // and Turkish is restored by the guard.
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        const auto geriDon = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        m_o->servis->sonucVer(DagitimTestOrtami::yol("/Belge/DagitimEmriListesi"), 1,
            QVariantList { QVariantMap { { "ID", 4 }, { "FIS_NO", "DE-0001" }, { "OZEL_KOD", "SABAH" },
                { "TARIH", "2026-12-14T09:00:00" }, { "ARAC_ID", 1 }, { "ROTA_ID", 1 }, { "AMBAR", 0 }, { "DURUM", 1 } } });
        QWidget kok;
        kok.resize(1280, 900);
        kok.show();
        auto *sayfa = new DagitimEmriPage(EnmSayfaTip::tekliSecim);
        KwDialogs d;
        // The task is held and not waited for, as it ends only when the modal closes and the
        // headers must be measured while it is open.
        auto bekleyen = d.showPageInModal(&kok, sayfa, false);
        QTRY_COMPARE(sayfa->tablo()->dataSource().size(), 1);
        KwBaslikCubugu *baslik = nullptr;
        // The table may hold more than one header bar, and only a visible one has the widths the
        // user sees. The lambda is retried until it finds one; a null pointer counts as not yet.
        QTRY_VERIFY([&] {
            for (KwBaslikCubugu *b : sayfa->tablo()->findChildren<KwBaslikCubugu *>())
                if (b->isVisible())
                    baslik = b;
            return baslik;
        }());
        // The style keeps this margin on both sides of the text, hence twice.
        const int kenar = 2 * baslik->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, baslik);
        for (int i = 0; i < baslik->count(); ++i) {
            const QString metin = baslik->model()->headerData(i, Qt::Horizontal).toString();
            // A text of 60 pixels with margins of 4 needs 60 + 8 = 68 pixels plus the width of the
            // sort arrow. The header's own font is used, since another would give other widths.
            const int gereken = baslik->fontMetrics().horizontalAdvance(metin) + kenar + KwBaslikCubugu::okGenisligi;
            QVERIFY2(baslik->sectionSize(i) >= gereken, qPrintable(metin));
        }
    }

    // The action menu: "Detaylar" opens the order's lines and closes the menu when they are left.
    void islemMenusu()
    {
        const QVariantMap emir { { "ID", 4 }, { "FIS_NO", "D-4" } };
        DagitimEmriPage sayfa(EnmSayfaTip::standart);
        // Opens the menu of this order as a real dialog, which is then looked up among the open
        // ones.
        sayfa.satirAc(emir);
        QDialog *menu = KwTest::acikDiyalog();
        QVERIFY(menu);
        QVERIFY(KwTest::metinler(menu).contains("D-4"));
        // In standard mode the edit entry is present and the "inceleEtiketi" one is not.
        QVERIFY(menu->findChild<QWidget *>("kwDuzenle"));
        QVERIFY(!menu->findChild<QWidget *>("inceleEtiketi"));
        auto *detaylar = menu->findChild<QAbstractButton *>("detaylarButonu");
        QVERIFY(detaylar);
        detaylar->click();
        // The opener of DagitimTestOrtami returns at once, which counts as leaving the lines page,
        // so the menu is expected to close without another click.
        QTRY_VERIFY(KwTest::diyalogKalmadi());
        QCOMPARE(m_o->acilanlar.size(), 1);
        QCOMPARE(m_o->acilanlar.first().first, QString("DagitimEmriDetaylarPage"));
        // The whole order is handed over, not just its ID: the lines page needs its warehouse and
        // salesman to filter the notes.
        QCOMPARE(m_o->acilanlar.first().second.value("emir").toMap(), emir);
    }

    // "+" picks ERP dispatch notes of the order's warehouse and salesman from the last two weeks.
    void irsaliyeSecici()
    {
        // AMBAR and SATICI_ID are given distinct values, 2 and 42, so a swap of depoRef and
        // plasiyerRef would show.
        const QVariantMap emir { { "ID", 4 }, { "AMBAR", 2 }, { "SATICI_ID", 42 } };
        DagitimEmriDetaylarPageState s(emir);
        const QDateTime once = QDateTime::currentDateTime();
        // acilanSonucu is still unset, so the list page returns an invalid value, the same as
        // closing it with nothing picked.
        bekle(s.irsaliyeSecModal(nullptr));
        QCOMPARE(m_o->acilanlar.size(), 1);
        const QVariantMap a = m_o->acilanlar.first().second;
        QCOMPARE(m_o->acilanlar.first().first, QString("BelgeListesiPage"));
        QCOMPARE(a.value("modul").toInt(), 3);
        QCOMPARE(a.value("baslangicSekmesi").toInt(), 1);
        QCOMPARE(a.value("depoRef").toInt(), 2);
        QCOMPARE(a.value("plasiyerRef").toInt(), 42);
        QCOMPARE(a.value("sayfaTipi").toString(), QString("cokluSecim"));
        QCOMPARE(a.value("musteri").toInt(), -1);
        // 1209600 seconds are 14 days of 86400. The start date is taken a moment after once, so 2
        // seconds of difference are let through.
        QVERIFY(qAbs(a.value("baslangicTarihi").toDateTime().secsTo(once) - 1209600) <= 2);
        // No end date is passed, so the list is limited on the early side only.
        QVERIFY(!a.contains("bitisTarihi"));
        // closed without a list: nothing is posted, nothing reloads
        QVERIFY(m_o->istekler("/Belge/DagitimEmriDetayEkleGuncelle").isEmpty());
        QVERIFY(m_o->istekler("/Belge/DagitimEmriDetayListesi").isEmpty());
    }

    // Three notes, the second refused: three posts in the picked order, one alert, one reload,
    // one shared delivery time.
    void ucIrsaliye()
    {
        // Counts the posts, so the reply depends on the turn and not on the content: the second
        // call gets result 0, the first and third get 1.
        int sira = 0;
        m_o->servis->isleyici(DagitimTestOrtami::yol("/Belge/DagitimEmriDetayEkleGuncelle"), [&sira](const FakeService::Istek &) {
            FakeService::Cevap c;
            c.body = ++sira == 2 ? R"({"Sonuc":0})" : R"({"Sonuc":1})";
            return c;
        });
        // Handed in as the opening moment; each of the three lines must carry it as TESLIM_TARIHI,
        // not the time of its own post.
        const QDateTime acilis(QDate(2024, 3, 15), QTime(9, 0));
        DagitimEmriDetaylarPageState s(QVariantMap { { "ID", 4 } }, acilis);
        // What the note list hands back when closed with three picks; the posts must follow this
        // order.
        m_o->acilanSonucu = QVariantList { QVariantMap { { "LOGICALREF", 101 } }, QVariantMap { { "LOGICALREF", 102 } },
            QVariantMap { { "LOGICALREF", 103 } } };
        KwBetik betik;
        betik.onay(true);
        bekle(s.irsaliyeSecModal(nullptr));
        const auto l = m_o->istekler("/Belge/DagitimEmriDetayEkleGuncelle");
        // Three and not two: the refusal of the second note must not keep the third from being
        // sent.
        QCOMPARE(l.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QVariantMap g = m_o->gonderilen("/Belge/DagitimEmriDetayEkleGuncelle", "dataJSON", i);
            // Post i carries note 101 + i, so the last one, i = 2, is 103. ID 0 marks each as a
            // new line of order 4.
            QCOMPARE(g.value("IRSALIYE_ID").toInt(), 101 + i);
            QCOMPARE(g.value("BASLIK_ID").toInt(), 4);
            QCOMPARE(g.value("ID").toInt(), 0);
            QCOMPARE(g.value("DURUM").toInt(), 1);
            QCOMPARE(g.value("TESLIM_TARIHI").toString(), QString("2024-03-15 09:00:00.000"));
        }
        QTRY_COMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        // One reload after the whole batch, rather than one for each note.
        QCOMPARE(m_o->istekler("/Belge/DagitimEmriDetayListesi").size(), 1);
        QCOMPARE(m_o->istekler("/Belge/DagitimEmriDetayListesi").last().form.value("durum"), QString("-1"));
        QCOMPARE(m_o->istekler("/Belge/DagitimEmriDetayListesi").last().form.value("dagitimEmriID"), QString("4"));
    }

    // An opened waiting line is offered as delivered with its delivery fields; set back to
    // waiting the fields hide, but their values go with the line.
    void satirDuzenleyici()
    {
        m_o->servis->sonucVer(DagitimTestOrtami::yol("/Belge/DagitimEmriDetayGetirID"), 1,
            QVariantMap { { "ID", 31 }, { "BASLIK_ID", 4 }, { "IRSALIYE_ID", 101 }, { "DURUM", 1 },
                { "TESLIM_ALAN", "Veli" }, { "TESLIM_TARIHI", "2024-03-15 09:00:00.000" }, { "ACIKLAMA", "Kapı" } });
        // The list row brings little more than the ID. The rest comes from the service, so
        // okundu() has to turn true before the record is looked at.
        DagitimEmriDetayYonetimPage sayfa(QVariantMap { { "ID", 31 }, { "CARI_ADI", "On İki" } });
        QTRY_VERIFY(sayfa.state()->okundu());
        QCOMPARE(m_o->istekler("/Belge/DagitimEmriDetayGetirID").last().form.value("id"), QString("31"));
        // The service sent 1; reading the line changes it to 2 in the record, before the user
        // touches anything.
        QCOMPARE(sayfa.state()->kayit().value("DURUM").toInt(), 2);
        // The title comes from the description that was read, not from the CARI_ADI of the list
        // row.
        QCOMPARE(sayfa.state()->baslik(), QString("Kapı"));
        QTRY_VERIFY(sayfa.findChild<KwDateTime *>("TESLIM_TARIHI"));
        QVERIFY(sayfa.findChild<QWidget *>("TESLIM_ALAN"));
        sayfa.state()->durumSec("1");
        // findChild() also finds hidden widgets, so a null here means the field was taken out of
        // the page and not just made invisible.
        QTRY_VERIFY(!sayfa.findChild<QWidget *>("TESLIM_ALAN"));
        sayfa.state()->durumSec("2");
        QTRY_VERIFY(sayfa.findChild<QWidget *>("TESLIM_ALAN"));
        bekle(sayfa.kaydet());
        const QVariantMap g = m_o->gonderilen("/Belge/DagitimEmriDetayEkleGuncelle", "dataJSON");
        QCOMPARE(g.value("DURUM").toInt(), 2);
        // The fields were removed and built again in between, so these values can only have
        // survived in the record, not in the widgets.
        QCOMPARE(g.value("TESLIM_TARIHI").toString(), QString("2024-03-15 09:00:00.000"));
        QCOMPARE(g.value("TESLIM_ALAN").toString(), QString("Veli"));
        QCOMPARE(g.value("BASLIK_ID").toInt(), 4);
        QCOMPARE(gorunenSnack(), QString("Bilgi|İşlem başarılı!"));
    }

    // Unlike the test above, this one saves while the line is waiting: 2 is read, 1 is chosen and
    // 1 is posted, with TESLIM_ALAN still in the record.
    void bekleyeDonen()
    {
        m_o->servis->sonucVer(DagitimTestOrtami::yol("/Belge/DagitimEmriDetayGetirID"), 1,
            QVariantMap { { "ID", 31 }, { "DURUM", 2 }, { "TESLIM_ALAN", "Veli" } });
        DagitimEmriDetayYonetimPageState s(QVariantMap { { "ID", 31 } });
        // The line has to be read first; a save before that would not have its fields to send.
        QVERIFY(bekle(s.alanlariDoldur()));
        s.durumSec("1");
        QVERIFY(bekle(s.ekleGuncelle(nullptr)));
        const QVariantMap g = m_o->gonderilen("/Belge/DagitimEmriDetayEkleGuncelle", "dataJSON");
        QCOMPARE(g.value("DURUM").toInt(), 1);
        QCOMPARE(g.value("TESLIM_ALAN").toString(), QString("Veli"));
    }

    // A line that cannot be read is not offered: the alert, the editor closes, nothing is saved.
    void satirOkunamadi()
    {
        // Result 0 for the read, set before the page is built because the page loads the line by
        // itself.
        m_o->servis->sonucVer(DagitimTestOrtami::yol("/Belge/DagitimEmriDetayGetirID"), 0);
        QWidget kok;
        kok.show();
        KwBetik betik;
        betik.onay(true);
        auto *sayfa = new DagitimEmriDetayYonetimPage(QVariantMap { { "ID", 31 } });
        std::optional<QVariant> sonuc;
        // Held while the page loads, gets its refusal and closes itself. sonuc is filled only when
        // the modal has ended, so has_value() proves the closing even if the value handed back is
        // an invalid QVariant.
        QCoro::Task<void> bekleyen = modalAc(&kok, sayfa, true, &sonuc);
        QTRY_VERIFY(sonuc.has_value());
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        // The editor never had a valid record, so a post here would overwrite the stored line with
        // a partial one.
        QVERIFY(m_o->istekler("/Belge/DagitimEmriDetayEkleGuncelle").isEmpty());
    }

    // The delete of a line is confirmed by an alert the user closes.
    void satirSilme()
    {
        // The line is read before it is deleted, as in the editor. sil() then posts its ID as
        // text, and its true result is what tells the caller that the line is gone.
        m_o->servis->sonucVer(DagitimTestOrtami::yol("/Belge/DagitimEmriDetayGetirID"), 1, QVariantMap { { "ID", 31 } });
        DagitimEmriDetayYonetimPageState s(QVariantMap { { "ID", 31 } });
        QVERIFY(bekle(s.alanlariDoldur()));
        KwBetik betik;
        betik.onay(true);
        QVERIFY(bekle(s.sil(nullptr)));
        QCOMPARE(m_o->istekler("/Belge/DagitimEmriDetaySil").last().form.value("id"), QString("31"));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Bilgi" });
    }
};

KAV_TEST(DagitimEmriTest)
#include "tst_DagitimEmriTest.moc"
