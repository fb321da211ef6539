/*
 * Checks how document number series are edited, previewed, limited in length and stored, both on
 * the state object alone and through the page and its edit sheet. The state holds one record at a
 * time: duzenlemeyeBasla loads it, the setters or the sheet's fields change it, and kaydet writes
 * it to the table, while onIzleme holds the preview. A record is therefore loaded before its
 * fields are touched, and the table is read back to see what was stored. Every test gets its own
 * TestOrtami, so rows from one do not reach the next.
 */
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "Ortak.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "KwTestYardimcisi.h"
#include "TestOrtami.h"
#include "V806Rotalar.h"
#include "belge_no/BelgeNoPage.h"
#include "belge_no/BelgeNoPageState.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {
QList<QVariantMap> kayitlar()
{
    return BaseRepository(L("M_DOC_NUMBER")).getAll();
}
} // namespace

class BelgeNoPageTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;

    // A new series on the collections tab of the kind "cek_tahsilat".
    static void cekSerisi(BelgeNoPageState &s, const QString &onEk)
    {
        // Tab index 3 gives the new record DOC_TYPE 4, as cekSerisiKaydedilir checks; with the tab
        // left alone, enterKaydetmez gets 1.
        s.seciliSekme = 3;
        s.duzenlemeyeBasla(BelgeNoPageState::yeniKayit());
        s.turSec(61);
        s.seriDegisti(onEk);
        s.siraDegisti(1);
    }

private Q_SLOTS:
    void init() { m_ortam = std::make_unique<TestOrtami>(); }
    void cleanup()
    {
        // A failed check returns from the test at once and can leave a sheet open. Such dialogs
        // are rejected while the environment still exists.
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        m_ortam.reset();
    }

    void cekSerisiKaydedilir()
    {
        BelgeNoPageState s;
        cekSerisi(s, L("CK"));
        QCOMPARE(s.kayit.value(L("DOC_TYPE")).toLongLong(), qint64(4));
        QCOMPARE(s.kayit.value(L("NUMBER_OF_CHAR")).toLongLong(), qint64(8));
        QVERIFY(bekle(s.kaydet()));
        // The length of 8 covers prefix and number together: CK takes 2 characters, so the number
        // 1 is padded with zeros to 6 digits.
        QCOMPARE(s.onIzleme, L("CK000001"));
        const auto l = kayitlar();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value(L("OP_TYPE")).toLongLong(), qint64(61));
        QCOMPARE(l.first().value(L("DOC_SERI")).toString(), L("CK"));
        const auto seriler = s.seriler(4);
        QCOMPARE(seriler.size(), 1);
        QCOMPARE(seriler.first().value(L("ONIZLEME")).toString(), L("CK000001"));
        QVERIFY(s.seriler(1).isEmpty());
    }

    // The prefix already fills the 8 characters of a cheque series, so the number 1 makes it 9.
    // The save returns false after one alert and writes no row, while the preview still shows the
    // overlong text.
    void uzunSeriReddedilir()
    {
        KwBetik betik;
        betik.onay(true);
        BelgeNoPageState s;
        cekSerisi(s, L("ABCDEFGH"));
        QVERIFY(!bekle(s.kaydet()));
        QCOMPARE(s.onIzleme, L("ABCDEFGH1"));
        QCOMPARE(betik.sorulanlar, QStringList { L("showAlert: Uyarı") });
        QVERIFY(kayitlar().isEmpty());
    }

    // The upper limit depends on the kind: 15 for the rows with -1 and 8 for kind 61. A length out
    // of range becomes that upper limit even when it was too small, so 0 turns into 15.
    void haneSayisi_data()
    {
        QTest::addColumn<qint64>("opType");
        QTest::addColumn<qint64>("girilen");
        QTest::addColumn<qint64>("beklenen");
        QTest::addColumn<bool>("uyari");
        QTest::newRow("20 on an ordinary series") << qint64(-1) << qint64(20) << qint64(15) << true;
        QTest::newRow("9 on a cheque series") << qint64(61) << qint64(9) << qint64(8) << true;
        QTest::newRow("0 is out of range") << qint64(-1) << qint64(0) << qint64(15) << true;
        QTest::newRow("12 is kept") << qint64(-1) << qint64(12) << qint64(12) << false;
    }
    void haneSayisi()
    {
        QFETCH(qint64, opType);
        QFETCH(qint64, girilen);
        KwBetik betik;
        betik.onay(true);
        BelgeNoPageState s;
        s.duzenlemeyeBasla(BelgeNoPageState::yeniKayit());
        // turSec would also overwrite NUMBER_OF_CHAR, so the kind is put straight into the record
        // and haneDegisti alone decides the length.
        s.kayit.insert(L("OP_TYPE"), opType);
        bekle(s.haneDegisti(girilen));
        QTEST(s.kayit.value(L("NUMBER_OF_CHAR")).toLongLong(), "beklenen");
        QFETCH(bool, uyari);
        QCOMPARE(betik.sorulanlar.size(), uyari ? 1 : 0);
    }

    void turSecimiHaneyiSifirlar()
    {
        BelgeNoPageState s;
        s.duzenlemeyeBasla(BelgeNoPageState::yeniKayit());
        s.kayit.insert(L("NUMBER_OF_CHAR"), 13);
        s.turSec(1);
        QCOMPARE(s.kayit.value(L("NUMBER_OF_CHAR")).toLongLong(), qint64(10));
        s.turSec(62);
        QCOMPARE(s.kayit.value(L("NUMBER_OF_CHAR")).toLongLong(), qint64(8));
    }

    // The sheet's number and length take only a whole number: junk, a fraction or an
    // emptied field keeps the value the record holds, and the field shows it again.
    void sayiAlanlari_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<qint64>("beklenen");
        QTest::newRow("number") << "siraAlani" << "17" << "DOC_NUMBER" << qint64(17);
        // The expected value is made of the digits typed before the first unfit character: 7x
        // leaves 7 and 5,5 leaves 5. With no leading digit, the stored 4 or 6 remains.
        QTest::newRow("number with a letter") << "siraAlani" << "7x" << "DOC_NUMBER" << qint64(7);
        QTest::newRow("number letters") << "siraAlani" << "abc" << "DOC_NUMBER" << qint64(4);
        QTest::newRow("number emptied") << "siraAlani" << "" << "DOC_NUMBER" << qint64(4);
        QTest::newRow("number fraction") << "siraAlani" << "5,5" << "DOC_NUMBER" << qint64(5);
        QTest::newRow("length") << "haneAlani" << "8" << "NUMBER_OF_CHAR" << qint64(8);
        QTest::newRow("length letters") << "haneAlani" << "x" << "NUMBER_OF_CHAR" << qint64(6);
        QTest::newRow("length emptied") << "haneAlani" << "" << "NUMBER_OF_CHAR" << qint64(6);
    }
    void sayiAlanlari()
    {
        QFETCH(QString, alan);
        QFETCH(QString, yazilan);
        QFETCH(QString, anahtar);
        QFETCH(qint64, beklenen);
        // The kind must be a known one, or seriler(1) would be empty and first() would have
        // nothing to return. The stored 4 and 6 differ from every number typed, so a kept value
        // cannot pass for a new one.
        BaseRepository(L("M_DOC_NUMBER"))
            .insertOrUpdate({ { L("DOC_TYPE"), 1 }, { L("OP_TYPE"), 1 }, { L("DOC_SERI"), L("S") },
                                { L("DOC_NUMBER"), 4 }, { L("NUMBER_OF_CHAR"), 6 } },
                true);
        BelgeNoPage p;
        p.state().duzenlemeyeBasla(p.state().seriler(1).first());
        // The test owns this widget. Being declared after the page, it is destroyed first, while
        // the state its fields write to still exists.
        std::unique_ptr<QWidget> icerik(p.sayfaIcerigi([] {}));
        QLineEdit *e = icerik->findChild<QWidget *>(alan)->findChild<QLineEdit *>();
        QVERIFY(e);
        e->setFocus();
        e->selectAll();
        // The old text is selected, so the first key replaces it. An empty string would send no
        // key at all, hence the Backspace.
        if (yazilan.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        else
            QTest::keyClicks(e, yazilan);
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(p.state().kayit.value(anahtar).toLongLong(), beklenen);
        QCOMPARE(Ortak::sayiGirdisi(e->text()), std::optional<double>(double(beklenen)));
    }

    // A series that matches no kind is not listed; the page edits through its sheet.
    void sayfa()
    {
        BaseRepository(L("M_DOC_NUMBER"))
            .insertOrUpdate({ { L("DOC_TYPE"), 1 }, { L("OP_TYPE"), 99 }, { L("DOC_SERI"), L("Z") } }, true);
        BaseRepository(L("M_DOC_NUMBER"))
            .insertOrUpdate({ { L("DOC_TYPE"), 1 }, { L("OP_TYPE"), 1 }, { L("DOC_SERI"), L("S") },
                                { L("DOC_NUMBER"), 4 }, { L("NUMBER_OF_CHAR"), 6 } },
                true);
        BelgeNoPage p;
        QCOMPARE(p.state().seriler(1).size(), 1);
        const qint64 id = p.state().seriler(1).first().value(L("PK_ID")).toLongLong();

        {
            // dismissed: nothing saved
            KwBetik betik;
            // An empty answer stands for closing the sheet without confirming; the record stays
            // loaded in the state all the same.
            betik.siradaki(L("showBottomModal"), QVariant());
            QVariantMap seri = p.state().seriler(1).first();
            bekle(p.duzenle(seri));
            QCOMPARE(p.state().kayit.value(L("PK_ID")).toLongLong(), id);
        }
        {
            KwBetik betik;
            betik.siradaki(L("showBottomModal"), true);
            QVariantMap seri = p.state().seriler(1).first();
            seri.insert(L("DOC_SERI"), L("Q"));
            bekle(p.duzenle(seri));
        }
        const auto l = kayitlar();
        // Still two rows: the edited copy carried its PK_ID, so the save updated that row instead
        // of adding one.
        QCOMPARE(l.size(), 2);
        QCOMPARE(
            BaseRepository(L("M_DOC_NUMBER")).getAll({ { L("PK_ID"), id } }).first().value(L("DOC_SERI")).toString(),
            L("Q"));
        // Prefix Q and the number 4, padded to a total length of 6.
        QCOMPARE(p.state().onIzleme, L("Q00004"));

        // the sheet's fields write into the record
        p.state().duzenlemeyeBasla(p.state().seriler(1).first());
        std::unique_ptr<QWidget> icerik(p.sayfaIcerigi([] {}));
        icerik->findChild<QLineEdit *>(L("seriAlani"))->setText(L("AB"));
        QCOMPARE(p.state().kayit.value(L("DOC_SERI")).toString(), L("AB"));
        QCOMPARE(icerik->findChild<QLineEdit *>(L("seriAlani"))->maxLength(), 123);

        bekle(p.sil(p.state().seriler(1).first()));
        QCOMPARE(kayitlar().size(), 1);
    }

    // A kind with no series says so instead of a blank body.
    void bosSekme()
    {
        BelgeNoPage p;
        auto *l = p.findChild<QLabel *>(L("listeDurumu"));
        QVERIFY(l);
        QCOMPARE(l->text(), L("Kayıt bulunamadı"));
    }

    // Enter in a field of the sheet saves nothing: only its check button confirms it.
    void enterKaydetmez()
    {
        BelgeNoPage p;
        p.show();
        // The task is kept and not awaited yet, so the test can work on the open sheet. Waiting
        // here would block, as nothing has answered the sheet.
        auto gorev = p.duzenle(BelgeNoPageState::yeniKayit());
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        auto *seri = d->findChild<QLineEdit *>(L("seriAlani"));
        QVERIFY(seri);
        seri->setText(L("B"));
        QTest::keyClick(seri, Qt::Key_Return);
        // Lets a save queued by Return run before the table is checked; otherwise the check could
        // pass too early.
        QCoreApplication::processEvents();
        QVERIFY(kayitlar().isEmpty());
        QCOMPARE(KwTest::acikDiyalog(), d);
        auto *onay = d->findChild<QToolButton *>(L("onayButonu"));
        QVERIFY(onay);
        onay->click();
        bekle(std::move(gorev));
        const auto l = kayitlar();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value(L("DOC_SERI")).toString(), L("B"));
        QCOMPARE(l.first().value(L("DOC_TYPE")).toLongLong(), qint64(1));
    }

    void rotaAcilir()
    {
        QWidget *w = V806Rotalar::sayfaYap(L("/BelgeNumaralandirmaPage"));
        QVERIFY(qobject_cast<BelgeNoPage *>(w));
        delete w;
    }

    void geriDoner()
    {
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        // A page underneath gives the back button something to return to.
        nav.push(new QWidget, L("/"));
        nav.push(new BelgeNoPage, L("/BelgeNumaralandirmaPage"));
        yigin.show();
        QCOMPARE(nav.derinlik(), 2);
        auto *p = qobject_cast<BelgeNoPage *>(nav.ustSayfa());
        QVERIFY(p);
        QTest::mouseClick(p->findChild<QWidget *>(L("geriButonu")), Qt::LeftButton);
        QCOMPARE(nav.derinlik(), 1);
    }
};

KAV_TEST(BelgeNoPageTest)
#include "tst_BelgeNoPageTest.moc"
