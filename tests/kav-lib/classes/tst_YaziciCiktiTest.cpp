/*
 * Checks where BtYazici sends a finished print text, depending on PRINTER_TYPE: to a Bluetooth
 * printer, through the PDF service to a print job, or nowhere. init replaces the printer
 * connection, the PDF printing, the dialogs and the loading indicator with fakes that record their
 * calls, and points the application at a local fake service. A test sets settings and fake
 * behaviour, awaits the call and then reads the records. cleanup takes the fakes out again.
 */
#include "BaskiTestYardimcisi.h"
#include "BtYazici.h"
#include "../business/DiyalogKaydi.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "PdfOlustur.h"
#include "Ortak.h"
#include "Static.h"
#include "TestOrtami.h"
#include "YuklemeGostergesi.h"

#include <QTest>
#include <memory>

namespace {
// Writes the opening and closing of the loading indicator into one list, so a test can check their
// order as well as their number.
struct SayanYukleme : YuklemeGostergesi
{
    // Not owned: the list belongs to the test object and must outlive this indicator.
    QStringList *kayit;
    explicit SayanYukleme(QStringList *k)
        : kayit(k)
    {
    }
    void showLoading(const QString &t) override { *kayit << QStringLiteral("ac:") + t; }
    void kapat() override { *kayit << QStringLiteral("kapat"); }
};
} // namespace

class YaziciCiktiTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // Plain pointers to fakes that their registries own. They can be used from init until cleanup
    // replaces the fakes.
    SahteBtYazici *m_bt = nullptr;
    SahtePdfYazdirma *m_pdf = nullptr;
    SahteYaziciArayuzu *m_ui = nullptr;
    QStringList m_yukleme;

    // A request that carries only ready texts, so no document or design is involved.
    FisYazdirmaIstegi metinler(const QStringList &m)
    {
        FisYazdirmaIstegi i;
        i.tasarimlar = m;
        return i;
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        m_servis->tokenVer();
        // The stored address leads the application's service calls to the fake.
        KavLocalStorage().storageServisBilgisiEkle({ { "Adres", m_servis->adres() } });
        auto bt = std::make_unique<SahteBtYazici>();
        // Taken before the move, since the unique_ptr is empty afterwards.
        m_bt = bt.get();
        BtYaziciBaglantisi::ayarla(std::move(bt));
        auto pdf = std::make_unique<SahtePdfYazdirma>();
        m_pdf = pdf.get();
        PdfYazdirmaServisi::ayarla(std::move(pdf));
        auto ui = std::make_unique<SahteYaziciArayuzu>();
        m_ui = ui.get();
        BtYaziciArayuzu::ayarla(std::move(ui));
        m_yukleme.clear();
        YuklemeGostergesi::ayarla(std::make_unique<SayanYukleme>(&m_yukleme));
        // A static value that would outlast the test, so cleanup sets it back to 2048. The short
        // wait keeps each connection quick.
        BtYazici::baglantiBeklemeMs = 20;
        m_bt->cihazlar = { { "Yazici1", "AA:01", 1, false }, { "Yazici2", "AA:02", 1, false } };
    }
    // The fakes go first, and the service and environment they worked with last. m_bt, m_pdf and
    // m_ui must not be used again until init sets them.
    void cleanup()
    {
        BtYaziciBaglantisi::ayarla(nullptr);
        PdfYazdirmaServisi::ayarla(nullptr);
        BtYaziciArayuzu::ayarla(nullptr);
        YuklemeGostergesi::ayarla(nullptr);
        BtYazici::baglantiBeklemeMs = 2048;
        m_servis.reset();
        m_ortam.reset();
    }

    void bluetoothSecimi_data()
    {
        QTest::addColumn<bool>("bagli");
        QTest::addColumn<bool>("otomatik");
        QTest::addColumn<int>("adet");
        QTest::addColumn<int>("pencere");
        // The dialog opens when no printer is connected, or when the choice is manual and there is
        // a single text. Several texts on a connected printer go out without asking.
        QTest::newRow("connected, automatic: no dialog") << true << true << 1 << 0;
        QTest::newRow("connected, manual, one text: dialog") << true << false << 1 << 1;
        QTest::newRow("connected, manual, three texts: none") << true << false << 3 << 0;
        // The choice made for the first text holds for the other two.
        QTest::newRow("not connected: dialog for the first only") << false << true << 3 << 1;
    }
    void bluetoothSecimi()
    {
        QFETCH(bool, bagli);
        QFETCH(bool, otomatik);
        QFETCH(int, adet);
        QFETCH(int, pencere);
        Static::ayarlarJson().insert("PRINTER_TYPE", 0);
        Static::ayarlarJson().insert("OTOMATIK_BT_YAZICI_SECIMI", otomatik);
        m_bt->bagli = bagli;
        // The names the fake dialog picks, in order.
        m_ui->secilecek = { QStringLiteral("Yazici2") };
        QStringList m;
        for (int i = 0; i < adet; ++i)
            m << QStringLiteral("fis %1").arg(i);
        bekle(BtYazici().fisYazdir(metinler(m)));
        QCOMPARE(m_ui->acilan, pencere);
        // Every text is printed once, in the given order, whether or not a dialog came first.
        QCOMPARE(m_bt->basilan, m);
        if (pencere) {
            // One connection serves all the texts, and it goes to the address that belongs to the
            // chosen Yazici2.
            QCOMPARE(m_bt->baglanilan.size(), 1);
            QCOMPARE(m_bt->baglanilan.first().address, QStringLiteral("AA:02"));
            QCOMPARE(m_ui->bilgiler, QStringList { QStringLiteral("Bilgi/Bağlantı Başarılı.") });
            QCOMPARE(m_yukleme, (QStringList { QStringLiteral("ac:Bağlantı sağlanıyor."), QStringLiteral("kapat") }));
        }
    }

    // A failed connection keeps the dialog open for another choice; closing it prints nothing.
    void baglantiHatasi()
    {
        Static::ayarlarJson().insert("PRINTER_TYPE", 0);
        m_bt->baglanabilir = false;
        // Both choices fail, which gives two attempts and two warnings; after that there is no
        // name left to pick and the dialog ends.
        m_ui->secilecek = { QStringLiteral("Yazici1"), QStringLiteral("Yazici2") };
        bekle(BtYazici().fisYazdir(metinler({ QStringLiteral("x") })));
        QCOMPARE(m_bt->baglanilan.size(), 2);
        QCOMPARE(m_ui->uyarilar.size(), 2);
        QCOMPARE(m_ui->uyarilar.first(),
            QStringLiteral("Uyarı/Bağlantı sağlanamadı. BT veya Cihazın açık olduğundan lütfen emin olun."));
        QVERIFY(m_bt->basilan.isEmpty());
    }

    void baglantiBekler()
    {
        // The connection is reported only after this wait has passed. The check allows 290 ms,
        // because a timer may fire slightly early.
        BtYazici::baglantiBeklemeMs = 300;
        QElapsedTimer t;
        t.start();
        QVERIFY(bekle(BtYazici().bluetoothDeviceConnect(m_bt->cihazlar.first())));
        QVERIFY(t.elapsed() >= 290);
    }

    void baglantiKesme_data()
    {
        QTest::addColumn<bool>("bagli");
        QTest::addColumn<bool>("kesilebilir");
        QTest::addColumn<bool>("sonuc");
        // With nothing connected there is nothing to cut, and that counts as success.
        QTest::newRow("no connection") << false << true << true;
        QTest::newRow("disconnected") << true << true << true;
        QTest::newRow("disconnect failed") << true << false << false;
    }
    void baglantiKesme()
    {
        QFETCH(bool, bagli);
        QFETCH(bool, kesilebilir);
        QFETCH(bool, sonuc);
        m_bt->bagli = bagli;
        m_bt->kesilebilir = kesilebilir;
        QCOMPARE(bekle(BtYazici().deviceDisconnect()), sonuc);
    }

    void pdf()
    {
        Static::ayarlarJson().insert("PRINTER_TYPE", 3);
        Static::ayarlarJson().insert("PDF_SAYFA_TIPI", 2);
        m_servis->sonucVer(
            QStringLiteral("/api/Belge/PdfOlustur"), 1, QString::fromLatin1(QByteArray("%PDF-1").toBase64()));
        // Two header elements show that the style goes into the first one only.
        bekle(BtYazici().fisYazdir(metinler({ QStringLiteral("<html><header></header><header></header></html>") })));
        const auto istekler = m_servis->isteklerYolu(QStringLiteral("/api/Belge/PdfOlustur"));
        QCOMPARE(istekler.size(), 1);
        // The expected style is read from the same source as the one sent, so a change to the
        // stylesheet does not break the test.
        const QString stil = bekle(BtYazici::defaultTasarimlar(QStringLiteral("bootstrap")));
        QCOMPARE(istekler.first().form.value("html"),
            QStringLiteral("<html><header><style>") + stil
                + QStringLiteral("</style></header><header></header></html>"));
        // The page type from PDF_SAYFA_TIPI reaches the service as the size field.
        QCOMPARE(istekler.first().form.value("size"), QStringLiteral("2"));
        QCOMPARE(istekler.first().form.value("orientation"), QStringLiteral("0"));
        QCOMPARE(m_pdf->belgeler, QList<QByteArray> { QByteArray("%PDF-1") });
        const PdfYazdirmaIsi &is = m_pdf->isler.first();
        QCOMPARE(is.ad, QStringLiteral("Document"));
        // Points at 72 to the inch: 210 mm / 25.4 * 72 = 595.2756 and 297 mm / 25.4 * 72 =
        // 841.8898. The margin below equals 20 mm.
        QCOMPARE(is.sayfaPt, QSizeF(595.2756, 841.8898));
        QCOMPARE(is.kenarPt, 56.6929);
        QVERIFY(is.dinamikYerlesim && is.yaziciAyarlariniKullan);
    }

    void pdfHatasi_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("json");
        // The body here is valid base64, so only the result code 99 can stop the print. The next
        // two rows have a good code and a bad body: a list instead of a text, and a text that is
        // not base64.
        QTest::newRow("failed") << 99 << QVariant(QString::fromLatin1(QByteArray("x").toBase64()));
        QTest::newRow("no text") << 1 << QVariant(QVariantList { 1 });
        QTest::newRow("not base64") << 1 << QVariant(QStringLiteral("%%%"));
    }
    void pdfHatasi()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, json);
        m_servis->sonucVer(QStringLiteral("/api/Belge/PdfOlustur"), kod, json);
        Static::ayarlarJson().insert("PRINTER_TYPE", 1);
        // The registry takes ownership in the next line; the plain pointer is kept to read the
        // messages, so the recorder is removed only after the comparison.
        auto *diyalog = new DiyalogKaydi;
        KavDiyalog::ayarla(std::unique_ptr<KavDiyalog>(diyalog));
        bekle(BtYazici().fisYazdir(metinler({ QStringLiteral("a") })));
        QVERIFY(m_pdf->isler.isEmpty());
        // The user hears of it once.
        QCOMPARE(diyalog->metinler(), QStringList { Static::getLangData("Uyarı") + "|" + Static::getLangData("pdf_olusturulamadi") });
        KavDiyalog::ayarla(nullptr);
    }

    void ortakPdfYazdir()
    {
        m_servis->sonucVer(
            QStringLiteral("/api/Belge/PdfOlustur"), 1, QString::fromLatin1(QByteArray("PDF").toBase64()));
        QVERIFY(bekle(pdfOlusturYazdir(QStringLiteral("<p>k</p>"))));
        const auto istekler = m_servis->isteklerYolu(QStringLiteral("/api/Belge/PdfOlustur"));
        // This shorter route sends the HTML alone, without the size and orientation that fisYazdir
        // adds.
        QCOMPARE(istekler.first().form.keys(), QStringList { QStringLiteral("html") });
        QCOMPARE(m_pdf->belgeler, QList<QByteArray> { QByteArray("PDF") });
    }

    void ciktiYok_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("belgeTur");
        // Neither printer type 2 nor document kind 3 gives any output. A connected printer and a
        // usable design are set up for both, so a missing device or design cannot be the reason.
        QTest::newRow("local print service") << 2 << 1;
        QTest::newRow("kind 3") << 0 << 3;
    }
    void ciktiYok()
    {
        QFETCH(int, tur);
        QFETCH(int, belgeTur);
        Static::ayarlarJson().insert("PRINTER_TYPE", tur);
        m_bt->bagli = true;
        tasarimlariKaydet({ tasarim(1, QStringLiteral("X#kalemler#*-**-*{}")) });
        FisYazdirmaIstegi i;
        i.belgeTur = belgeTur;
        i.fis = QVariantMap { { "TRCODE", 8 } };
        // An empty list is still a value: the details are given and hold no lines, which differs
        // from leaving the optional unset.
        i.fisDetaylari = QList<QVariantMap> {};
        i.tasarimId = 1;
        bekle(BtYazici().fisYazdir(i));
        QVERIFY(m_bt->basilan.isEmpty());
        // Nothing may go to the PDF service either.
        QVERIFY(m_servis->istekler.isEmpty());
    }

    // Given texts are printed as they are; nothing is rendered.
    void hazirMetin()
    {
        Static::ayarlarJson().insert("PRINTER_TYPE", 0);
        m_bt->bagli = true;
        FisYazdirmaIstegi i = metinler({ QStringLiteral("hazir") });
        i.belgeTur = 1;
        // The test stores no document 99. The text still prints, because ready texts take
        // precedence over the document reference.
        i.belgeId = 99;
        bekle(BtYazici().fisYazdir(i));
        QCOMPARE(m_bt->basilan, QStringList { QStringLiteral("hazir") });
    }

    // A design that cannot be read prints nothing and reports nothing.
    void bozukTasarim()
    {
        Static::ayarlarJson().insert("PRINTER_TYPE", 0);
        m_bt->bagli = true;
        // A slip design has three parts divided by "*-*". This one has a single divider and so is
        // one part short; the design saved further down has an empty middle part and is complete.
        tasarimlariKaydet({ tasarim(1, QStringLiteral("X#kalemler#*-*{}")) });
        FisYazdirmaIstegi i;
        i.fis = QVariantMap { { "TRCODE", 8 } };
        i.fisDetaylari = QList<QVariantMap> {};
        i.tasarimId = 1;
        bekle(BtYazici().fisYazdir(i));
        QVERIFY(m_bt->basilan.isEmpty());
        QVERIFY(m_ui->uyarilar.isEmpty());
        tasarimlariKaydet({ tasarim(1, QStringLiteral("X#kalemler#*-**-*{}")) });
        // The same request now prints, which shows that the design alone stopped it before.
        // #kalemler# leaves nothing behind because the list of details is empty, so only X
        // remains.
        bekle(BtYazici().fisYazdir(i));
        QCOMPARE(m_bt->basilan, QStringList { QStringLiteral("X") });
    }
};

KAV_TEST(YaziciCiktiTest)
#include "tst_YaziciCiktiTest.moc"
