/*
 * Tests the list of delivery lines: how it asks for and groups them, what a tap does with and
 * without the action menu, and how the page for a single order leads to it. The fake service in
 * DagitimTestOrtami answers the line query with one shared sample line and keeps the requests,
 * while opened pages are collected in acilanlar. Dialogs are pressed through menuButonu or
 * answered by a scripted KwBetik. Results arrive through the event loop, so they are awaited with
 * QTRY macros or bekle.
 */
#include "BaseRepository.h"
#include "DagitimTestOrtami.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KayitBaglantiAcici.h"
#include "KwAdvancedTable.h"
#include "KwBetik.h"
#include "KwUI.h"
#include "MusteriDagilimiPage.h"
#include "Static.h"
#include "TeslimatListesiPage.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QTimer>

namespace {

// The ids tie the tests together: IRSALIYE_ID 101 must come back as stok_fis_id in the note
// request, and CARI_ID 12 is the LOGICALREF of the customer card that konumaGit inserts.
const QVariantMap satir { { "ID", 31 }, { "IRSALIYE_ID", 101 }, { "CARI_ID", 12 }, { "CARI_ADI", "On İki Ltd" },
    { "DURUM", 1 }, { "BASLIK_ACIKLAMA", "Sabah" } };

// Searches only inside the open dialog, so a button of the same name on the page behind it is not
// found. Gives null when no dialog is open or it has no such button.
QAbstractButton *menuButonu(const char *ad)
{
    QDialog *d = KwTest::acikDiyalog();
    return d ? d->findChild<QAbstractButton *>(QString::fromUtf8(ad)) : nullptr;
}

} // namespace

// The waiting lines, their dispatch notes and the delivery record.
class TeslimatTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<DagitimTestOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<DagitimTestOrtami>();
        m_o->servis->sonucVer(DagitimTestOrtami::yol("/Belge/DagitimEmriDetayListesi"), 1, QVariantList { satir });
        // This delay is static, so it is cut to zero here and set back to 150 in cleanup;
        // otherwise the change would stay for whatever runs next in the process.
        UrunToplamaPageState::secimGecikmesiMs = 0;
    }
    void cleanup()
    {
        UrunToplamaPageState::secimGecikmesiMs = 150;
        m_o.reset();
    }

    // Opened by its route: all orders' waiting lines, grouped by order, a tap opens the note.
    void rotadan()
    {
        QWidget *sayfa = SayfaKayitlari::yap("TeslimatListesiPage", { { "secim", false }, { "dagitimEmri", -1 } });
        auto *t = qobject_cast<TeslimatListesiPage *>(sayfa);
        QVERIFY(t);
        QTRY_COMPARE(t->state()->satirlar().size(), 1);
        const auto l = m_o->istekler("/Belge/DagitimEmriDetayListesi");
        QCOMPARE(l.last().form.value("dagitimEmriID"), QString("-1"));
        QCOMPARE(l.last().form.value("durum"), QString("1"));
        bool grup = false;
        // A column counts only when it is bound to BASLIK_ACIKLAMA and is also marked for
        // grouping; one of the two is not enough.
        for (const KwCellPtr &c : TeslimatListesiPage::sutunlar(true))
            grup |= c->dataField == "BASLIK_ACIKLAMA" && c->groupBy;
        QVERIFY(grup);
        m_o->servis->sonucVer(DagitimTestOrtami::yol("/Belge/LogoStokFisGetirID"), 1,
            QVariantMap { { "LOGICALREF", 101 }, { "FICHENO", "IRS-1" } });
        // With secim false the tap skips the menu. It requests the note header by the line's
        // IRSALIYE_ID, and the answer becomes the "satir" argument of the document page.
        t->satirAc(satir);
        QTRY_COMPARE(m_o->acilanlar.size(), 1);
        QCOMPARE(m_o->istekler("/Belge/LogoStokFisGetirID").last().form.value("stok_fis_id"), QString("101"));
        QCOMPARE(m_o->acilanlar.first().first, QString("BelgeDetayOnlinePage"));
        const QVariantMap a = m_o->acilanlar.first().second;
        QCOMPARE(a.value("belgeTuru").toInt(), 3);
        QCOMPARE(a.value("satir").toMap().value("FICHENO").toString(), QString("IRS-1"));
        QCOMPARE(a.value("onayModu").toBool(), false);
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        delete sayfa;
    }

    // A header that cannot be fetched opens nothing: one alert instead, with the service's
    // text when it sent one.
    void irsaliyeOkunamadi_data()
    {
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("with a reason") << QStringLiteral("İrsaliye silinmiş");
        QTest::newRow("without one") << QString();
    }
    void irsaliyeOkunamadi()
    {
        QFETCH(QString, mesaj);
        // Result 0 marks the answer as failed although it carries a body, so a body alone must not
        // be taken for a header.
        m_o->servis->sonucVer(
            DagitimTestOrtami::yol("/Belge/LogoStokFisGetirID"), 0, QVariantMap { { "X", 1 } }, mesaj);
        TeslimatListesiPageState s(-1);
        QStringList metinler;
        int acik = 0;
        // bekle returns only when the task has ended, and the task waits for the alert to be
        // closed. The timer fires while bekle runs the event loop, notes the alert's count and
        // texts, and closes it so that the task can finish.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(KwTest::acikDiyalog());
            acik = KwTest::acikDiyaloglar().size();
            metinler = KwTest::metinler(KwTest::acikDiyalog());
            KwTest::acikDiyalog()->done(QDialog::Accepted);
        });
        bekle(s.belgeDetayMetod(nullptr, satir));
        QCOMPARE(acik, 1);
        const QString hepsi = metinler.join('\n');
        QVERIFY2(hepsi.contains(QStringLiteral("İşlem sırasında bir hata oluştu!")), qPrintable(hepsi));
        if (!mesaj.isEmpty())
            QVERIFY2(hepsi.contains(mesaj), qPrintable(hepsi));
        QVERIFY(m_o->acilanlar.isEmpty());
    }

    void grupBasligi_data()
    {
        QTest::addColumn<QVariantMap>("ilk");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("full") << QVariantMap { { "BASLIK_ACIKLAMA", "desc" }, { "BASLIK_TARIH", "2024-03-15 00:00:00.000" },
            { "BASLIK_FIS_NO", "12" } } << "desc - 15.03.2024 - 12";
        // An empty row still gives a heading: the separators stay and the missing date reads as
        // 01.01.1970.
        QTest::newRow("empty") << QVariantMap {} << " - 01.01.1970 - ";
    }
    void grupBasligi()
    {
        QFETCH(QVariantMap, ilk);
        QTEST(TeslimatListesiPageState::grupBasligi(ilk), "baslik");
    }

    // With the menu: the header opens the note, "Yazdır" only closes, "Teslim Et" opens the line
    // editor and the list reloads when it closes, without the delivered line.
    void islemMenusu()
    {
        TeslimatListesiPage sayfa(true, 8);
        QTRY_COMPARE(sayfa.state()->satirlar().size(), 1);
        QCOMPARE(m_o->istekler("/Belge/DagitimEmriDetayListesi").last().form.value("dagitimEmriID"), QString("8"));
        sayfa.satirAc(satir);
        QVERIFY(KwTest::acikDiyalog());
        QVERIFY(KwTest::acikDiyalog()->findChild<QWidget *>("inceleEtiketi"));
        QVERIFY(!KwTest::acikDiyalog()->findChild<QWidget *>("kwDuzenle"));
        menuButonu("yazdirButonu")->click();
        QTRY_VERIFY(KwTest::diyalogKalmadi());
        QVERIFY(m_o->acilanlar.isEmpty());
        QCOMPARE(m_o->istekler("/Belge/DagitimEmriDetayListesi").size(), 1);

        sayfa.satirAc(satir);
        // The answer is changed to an empty list before the button is pressed, so a reload shows
        // by its content as well as by the second request: one line before, none after.
        m_o->servis->sonucVer(DagitimTestOrtami::yol("/Belge/DagitimEmriDetayListesi"), 1, QVariantList());
        KwBetik betik;
        // The scripted editor closes with an empty answer, and the reload must still follow, as it
        // depends on the closing and not on a returned value.
        betik.sayfa(QVariant());
        menuButonu("teslimEtButonu")->click();
        QTRY_VERIFY(KwTest::diyalogKalmadi());
        QCOMPARE(betik.sorulanlar, QStringList { "showPageInModal: dagitimEmriDetayYonetimPage" });
        QTRY_COMPARE(m_o->istekler("/Belge/DagitimEmriDetayListesi").size(), 2);
        QTRY_VERIFY(sayfa.state()->satirlar().isEmpty());
    }

    // "Konuma Git" opens the map at the customer's position; without a local card, nothing.
    void konumaGit_data()
    {
        QTest::addColumn<bool>("kart");
        QTest::addColumn<int>("acilan");
        QTest::newRow("card") << true << 1;
        QTest::newRow("no card") << false << 0;
    }
    void konumaGit()
    {
        QFETCH(bool, kart);
        if (kart)
            BaseRepository("M_CLCARD").insertOrUpdate(
                { { "LOGICALREF", 12 }, { "DEFINITION_", "On İki Ltd" }, { "CLCARD_LOCATION", "38.42#27.14" } });
        KayitBaglantiAcici acici;
        TeslimatListesiPage sayfa(true, 8);
        sayfa.satirAc(satir);
        menuButonu("konumaGitButonu")->click();
        QTRY_VERIFY(KwTest::diyalogKalmadi());
        // The row without a card expects zero links, which a QTRY check would accept at once. The
        // fixed wait gives a link that opens late the time to show up.
        QTest::qWait(100);
        QTEST(int(acici.acilanlar().size()), "acilan");
        if (kart)
            QVERIFY(acici.acilanlar().first().toString().contains("38.42"));
    }

    // The product delivery page waits for its order, then lists the order's lines with the menu.
    void urunTeslimat()
    {
        KwBetik betik;
        // The answer is queued before the page is built, because the page asks for its order by
        // itself when it starts.
        betik.sayfa(QVariantMap { { "ID", 8 } });
        UrunTeslimatPage sayfa;
        auto *bekle = sayfa.findChild<QLabel *>("bekleyinMetni");
        QVERIFY(bekle);
        QCOMPARE(bekle->text(), QString("Lütfen Bekleyin.."));
        QTRY_VERIFY(sayfa.findChild<TeslimatListesiPage *>());
        QCOMPARE(sayfa.state()->dagitimEmri().value("ID").toInt(), 8);
        QTRY_COMPARE(m_o->istekler("/Belge/DagitimEmriDetayListesi").size(), 1);
        QCOMPARE(m_o->istekler("/Belge/DagitimEmriDetayListesi").last().form.value("dagitimEmriID"), QString("8"));
    }
};

KAV_TEST(TeslimatTest)
#include "tst_TeslimatTest.moc"
