/*
 * Checks the counting list, which is saved as a whole to one warehouse, and the ungrouped list,
 * which is fetched by user, status, item, text and date range. ortam() builds a fake service with
 * answers for fetching, saving and the ungrouped list, together with the warehouses the user may
 * use; answers to questions are scripted before the call that asks them. The tests then run a
 * state or page and compare the recorded requests, the rows, the alerts and the number of files in
 * the error log folder. Alerts have to be counted before they are closed, and the log folder
 * before the call under test.
 */
#include "DosyaKonumlari.h"
#include "HazirDegilPage.h"
#include "KavBekle.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwAdvancedTableCell.h"
#include "KwDropdownButtonFormField.h"
#include "KwListeCercevesi.h"
#include "SayimListesiPage.h"
#include "SayimListesiPageState.h"
#include "SayimTestOrtami.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const char *const getirYolu = "/Malzeme/SayimListesiGetir";
const char *const kaydetYolu = "/Malzeme/SayimListesiKaydet";
const char *const grupsuzYolu = "/Malzeme/SayimListesiGrupsuz";

// Looks the text up at the moment of the call, so the result follows the language loaded then.
QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

// Rows differ by CODE alone unless sync is given; IS_SYNC is what the ungrouped list turns into
// its status text.
QVariantMap kayit(const QString &kod, bool sync = false)
{
    return { { "STOCKREF", 12 }, { "CODE", kod }, { "NAME", "Vida" }, { "BIRIM", "ADET" }, { "AMOUNT", 3 },
        { "DATE", "2024-03-05T14:07:00" }, { "DEPO", "Merkez" }, { "IS_SYNC", sync }, { "CLIENT_NAME", "Ali" } };
}

} // namespace

class SayimListesiTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<SayimTestOrtami> m_o;
    std::unique_ptr<QWidget> m_baglam;

    // depolar is the list of authorised warehouse numbers as text, such as "[1,2]", and kendiDepo
    // is the user's own one, with -1 for none. Tests call this again to replace the default
    // environment that init() made.
    void ortam(const QString &depolar = "[]", qint64 kendiDepo = -1)
    {
        // make_unique runs before the assignment frees the old object, so without this reset the
        // old and new environments would exist at the same time.
        m_o.reset();
        m_o = std::make_unique<SayimTestOrtami>(depolar, kendiDepo);
        m_o->servis->sonucVer(SayimTestOrtami::api(getirYolu), 1, QVariantList { kayit("V1"), kayit("V2") });
        m_o->servis->sonucVer(SayimTestOrtami::api(kaydetYolu), 1);
        m_o->servis->sonucVer(SayimTestOrtami::api(grupsuzYolu), 1, QVariantList { kayit("V1", true), kayit("V2") });
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_baglam = std::make_unique<QWidget>();
        ortam();
    }
    void cleanup()
    {
        m_o.reset();
        m_baglam.reset();
    }

    void kaydedilenDepo_data()
    {
        QTest::addColumn<QString>("yetkili");
        QTest::addColumn<qint64>("kendi");
        QTest::addColumn<QVariant>("radyo");
        QTest::addColumn<QString>("gonderilen"); // empty: nothing sent
        // Own warehouse 3 and no authorised ones leave a single candidate, so it is used without a
        // question.
        QTest::newRow("own warehouse 3") << "[]" << qint64(3) << QVariant() << "3";
        QTest::newRow("one authorised, no own: that one") << "[5]" << qint64(-1) << QVariant() << "5";
        QTest::newRow("none at all keeps 0") << "[]" << qint64(-1) << QVariant() << "0";
        // The authorised 1 and 2 together with the own 3 make three candidates, so the user has to
        // be asked.
        QTest::newRow("three, the second chosen") << "[1,2]" << qint64(3) << QVariant(2) << "2";
        QTest::newRow("three, dismissed") << "[1,2]" << qint64(3) << QVariant(-1) << "";
    }
    void kaydedilenDepo()
    {
        QFETCH(QString, yetkili);
        QFETCH(qint64, kendi);
        QFETCH(QVariant, radyo);
        QFETCH(QString, gonderilen);
        ortam(yetkili, kendi);
        if (radyo.isValid())
            m_o->betik.radyo(radyo.toInt());
        SayimListesiPageState s(m_baglam.get());
        bekle(s.sayimListesiKaydet());
        // A question is expected exactly where an answer is scripted, so a needless question fails
        // the test even if the right warehouse is sent.
        QCOMPARE(m_o->betik.sorulanlar.size(), radyo.isValid() ? 1 : 0);
        const auto istekler = m_o->istekler(kaydetYolu);
        QCOMPARE(istekler.size(), gonderilen.isEmpty() ? 0 : 1);
        if (!gonderilen.isEmpty())
            QCOMPARE(istekler.first().form.value("depoNr"), gonderilen);
    }

    // A refusal is one alert with the general text, the service's reason and that nothing
    // was kept, and goes into the error log; a success is the snack bar alone.
    void kayitSonucu_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("uyari");
        QTest::newRow("taken") << 1 << "" << "";
        QTest::newRow("refused") << 0 << "Depo kapalı"
                                 << "İşlem sırasında bir hata oluştu!\nDepo kapalı\nHiçbir şey kaydedilmedi.";
        // With no text from the service its line is left out entirely, so no blank line stands
        // between the two general sentences.
        QTest::newRow("refused, no text") << 0 << ""
                                          << "İşlem sırasında bir hata oluştu!\nHiçbir şey kaydedilmedi.";
    }
    void kayitSonucu()
    {
        QFETCH(int, kod);
        QFETCH(QString, mesaj);
        QFETCH(QString, uyari);
        ortam("[]", 3);
        m_o->servis->sonucVer(SayimTestOrtami::api(kaydetYolu), kod, QVariant(), mesaj);
        // The log is checked by the number of files in its folder, taken before the save, so files
        // left by earlier tests do not matter.
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        SayimListesiPageState s(m_baglam.get());
        bekle(s.sayimListesiKaydet());
        // the list is asked again in both cases
        QTRY_COMPARE(m_o->istekler(getirYolu).size(), 1);
        QTRY_COMPARE(s.satirlar.size(), 2);
        // The dialogs are counted while still open, because the next line closes them and returns
        // their texts.
        QCOMPARE(KwTest::acikDiyaloglar().size(), kod == 1 ? 0 : 1);
        const QStringList diyaloglar = SayimTestOrtami::diyaloglariKapat();
        // For the accepted save uyari is empty and no dialog was open, so the list holds nothing
        // and contains() is false as expected.
        QCOMPARE(diyaloglar.contains(uyari), kod != 1);
        QCOMPARE(SayimTestOrtami::snack().contains(D("islem_basarili")), kod == 1);
        if (kod == 1)
            QCOMPARE(KwSnackBar::gorunen()->sureMs(), 1000);
        else
            QVERIFY(!KwSnackBar::gorunen());
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + (kod == 1 ? 0 : 1));
    }

    void listeSayfasi()
    {
        SayimListesiPage p;
        // The page is not shown, so the list has to load from construction alone.
        QTRY_COMPARE(p.tablo()->dataSource().size(), 2);
        QCOMPARE(p.tablo()->dataSource().first().value("CODE").toString(), QString("V1"));
        // Calls the table's row handler with the second record; the whole record must reach the
        // history page, which is checked by its code V2.
        p.tablo()->onRowTap(p.tablo()->dataSource().at(1));
        QCOMPARE(m_o->acilanlar.last().sinif, QString("GecmisSayimListesiPage"));
        QCOMPARE(m_o->acilanlar.last().argumanlar.value("sayimKaydi").toMap().value("CODE").toString(), QString("V2"));
        p.findChild<QToolButton *>("seriLotRaporuButonu")->click();
        QCOMPARE(m_o->acilanlar.last().sinif, QString("SerilotSayimRaporu"));
        // The opened page above is only recorded by name, so here it is really built from the page
        // registry. The test owns the result, and the unique_ptr deletes it.
        std::unique_ptr<QWidget> rapor(SayfaKayitlari::yap("SerilotSayimRaporu", {}));
        QVERIFY(!qobject_cast<HazirDegilPage *>(rapor.get()));
        QCOMPARE(QString(rapor->metaObject()->className()), QString("SerilotSayimRaporu"));
    }

    void grupsuzAcilis()
    {
        // The range must open on the first of the month at the same time of day, 1 March 10:15.
        // The 31st tells this apart from going one month back, which would give 28 February.
        const QDateTime simdi(QDate(2025, 3, 31), QTime(10, 15));
        SayimListesiGrupsuzPageState s(m_baglam.get(), simdi);
        bekle(s.raporGetir());
        const auto f = m_o->istekler(grupsuzYolu).last().form;
        QCOMPARE(f.value("kullaniciID"), QString("-1"));
        QCOMPARE(f.value("durum"), QString("-1"));
        QCOMPARE(f.value("malzemeID"), QString("-1"));
        QCOMPARE(f.value("aranan"), QString());
        QCOMPARE(f.value("tarih1"), QString("2025-03-01 10:15:00.000"));
        QCOMPARE(f.value("tarih2"), QString("2025-03-31 10:15:00.000"));
        // Fixes the number of fields, so one more field in the form fails here even though each
        // named value is right.
        QCOMPARE(f.size(), 6);
        QCOMPARE(s.satirlar.size(), 2);
        // The first record has IS_SYNC true and reads as completed, the second has it false and
        // reads as waiting.
        QCOMPARE(s.satirlar.at(0).value("DURUM_METNI").toString(), D("tamamlandi"));
        QCOMPARE(s.satirlar.at(1).value("DURUM_METNI").toString(), D("bekliyor"));
    }

    // A refused list keeps the rows; the one alert carries the service's text and is logged.
    void grupsuzHata()
    {
        SayimListesiGrupsuzPageState s(m_baglam.get());
        // Fills the list first, so that the refusal has two rows it could wrongly clear.
        bekle(s.raporGetir());
        m_o->servis->sonucVer(SayimTestOrtami::api(grupsuzYolu), 0, QVariantList(), "Sayım kapalı");
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        // The task is kept and not awaited yet, so the alert can be read and closed while the load
        // may still be running.
        auto gorev = s.raporGetir();
        QDialog *d = KwTest::acikDiyalog(5000);
        QVERIFY(d);
        QCOMPARE(KwTest::acikDiyaloglar().size(), 1);
        QVERIFY2(KwTest::metinler(d).contains(D("İşlem sırasında bir hata oluştu!") + "\nSayım kapalı"), qPrintable(KwTest::metinler(d).join("|")));
        d->done(QDialog::Rejected);
        bekle(std::move(gorev));
        QCOMPARE(s.satirlar.size(), 2);
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + 1);
    }

    void kullanicilar()
    {
        BaseRepository("M_USER").bulkInsert({ { { "ID", 7 }, { "CLIENT_NAME", "Ben" } }, { { "ID", 8 }, { "CLIENT_NAME", "Ali" } } });
        SayimListesiGrupsuzPageState s(m_baglam.get());
        // One entry exists before any user is read: the "Seçiniz" placeholder. Loading the users
        // must leave it first and not add it twice.
        QCOMPARE(s.kullanicilar.size(), 1);
        s.kullanicilariGetir();
        QStringList adlar;
        for (const QVariant &u : s.kullanicilar)
            adlar << u.toMap().value("CLIENT_NAME").toString();
        QCOMPARE(adlar, (QStringList { D("Seçiniz"), "Ben", "Ali" }));
        // The placeholder's ID is the same -1 that the opening request sends as kullaniciID.
        QCOMPARE(s.kullanicilar.first().toMap().value("ID").toInt(), -1);
    }

    void filtreOnaylaIleGider()
    {
        SayimListesiGrupsuzPage p;
        p.show();
        QTRY_COMPARE(m_o->istekler(grupsuzYolu).size(), 1);
        QTRY_COMPARE(p.tablo()->dataSource().size(), 2);
        p.cerceve()->cekmeceyiAc(true);
        auto *durum = p.findChild<KwDropdownButtonFormField *>("durum");
        QVERIFY(durum);
        // Setting the index from code does not emit activated(), which Qt sends only for a user's
        // choice, so the next line emits it by hand.
        durum->kutu()->setCurrentIndex(2);
        Q_EMIT durum->kutu()->activated(2);
        p.state()->tarihSecildi("tarih1", QDate(2025, 1, 2));
        // Gives a wrongly sent request time to show up; changing the status or date must not fetch
        // before the confirm button.
        QTest::qWait(50);
        QCOMPARE(m_o->istekler(grupsuzYolu).size(), 1);
        // The new answer has one row where the first had two, so the table's size shows that the
        // confirmed filter's answer arrived.
        m_o->servis->sonucVer(SayimTestOrtami::api(grupsuzYolu), 1, QVariantList { kayit("V9") });
        p.findChild<QPushButton *>("onaylaButonu")->click();
        QTRY_COMPARE(m_o->istekler(grupsuzYolu).size(), 2);
        const auto f = m_o->istekler(grupsuzYolu).last().form;
        // Index 2 of the box sends "1": the position in the list is not the value that goes to the
        // service.
        QCOMPARE(f.value("durum"), QString("1"));
        // A picked day replaces the whole opening moment and starts at midnight.
        QCOMPARE(f.value("tarih1"), QString("2025-01-02 00:00:00.000"));
        QTRY_COMPARE(p.tablo()->dataSource().size(), 1);
        QTRY_VERIFY(!p.cerceve()->cekmeceAcik());
    }

    void beklerkenKapanir()
    {
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        auto *p = new SayimListesiGrupsuzPage;
        QTRY_COMPARE(m_o->istekler(grupsuzYolu).size(), 1);
        // The page goes while its answer is still 300 ms away; the longer wait after it lets that
        // answer arrive with no page left to receive it.
        delete p;
        QTest::qWait(400);
    }

    // Both lists show a count's date in the one display form, not the grid's own.
    void tarihTekBicimde_data()
    {
        QTest::addColumn<bool>("grupsuz");
        QTest::newRow("counting list") << false;
        QTest::newRow("counts of every user") << true;
    }
    void tarihTekBicimde()
    {
        QFETCH(bool, grupsuz);
        const KwCells sutunlar = grupsuz ? SayimListesiGrupsuzPageState::sutunlar() : SayimListesiPageState::sutunlar();
        // Records that a DATE column was met at all. Without it the loop would pass on a list that
        // has lost the column, since it would compare nothing.
        bool var = false;
        for (const KwCellPtr &c : sutunlar) {
            if (c->dataField != QStringLiteral("DATE"))
                continue;
            var = true;
            // The time 14:05 is dropped and the day comes first.
            QCOMPARE(KwAdvancedTableCell::build(*c, { { "DATE", "2026-12-18T14:05:00" } }), QString("18.12.2026"));
        }
        QVERIFY(var);
    }
};

KAV_TEST(SayimListesiTest)
#include "tst_SayimListesiTest.moc"
