/*
 * Tests the buyer form, the buyer list and the step of a sale that asks for the buyer, against a
 * scripted service and an isolated retail environment. A test scripts the service answer or the
 * answer to an alert first, then starts the page or state and waits for its coroutine with bekle.
 * The page opener is shared static state: formDoldurulur clears it to get the real dialog, while
 * satistaSaklanir replaces it with a stub that returns the buyer at once.
 */
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwTestYardimcisi.h"
#include "PerakendeOrtami.h"
#include "perakende/PerakendePageState.h"
#include "perakende/torba_cari/TorbaCariListesiPage.h"
#include "perakende/torba_cari/TorbaCariYonetimPage.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString listeYolu = QStringLiteral("/api/Musteri/TorbaCariler");
} // namespace

// The buyer form of a sale to a collective customer card, the list of earlier buyers, and
// the buyer stored with the sale.
class TorbaCariTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<PerakendeOrtami> m_o;
    std::unique_ptr<KwBetik> m_betik;

private Q_SLOTS:
    void init()
    {
        m_o = std::make_unique<PerakendeOrtami>();
        m_betik = std::make_unique<KwBetik>();
    }
    void cleanup()
    {
        // A test that stops at a failed check can leave its dialog open, so open dialogs are ended
        // while the script and the environment still exist.
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        m_betik.reset();
        // satistaSaklanir puts this key into settings that outlive the environment object;
        // removing it here also covers a run that stopped early.
        Static::ayarlarJsonSistem().remove(L("OTOMATIK_FIS_NO_GETIR"));
        m_o.reset();
    }

    void eksikler_data()
    {
        QTest::addColumn<QVariantMap>("alanlar");
        QTest::addColumn<QString>("eksik");
        // The expected text has one entry per missing item, in the order name, surname, identity
        // number, and each ends in \n\r. The two rows below show that TAXNR or TCKNO alone is
        // enough for the last one.
        QTest::newRow("nothing filled") << QVariantMap()
                                        << L("-Lütfen isim giriniz\n\r-Lütfen soyisim giriniz\n\r-Lütfen VKN/TC giriniz\n\r");
        QTest::newRow("tax number only")
            << QVariantMap { { L("NAME"), L("Ali") }, { L("SURNAME"), L("Kaya") }, { L("TAXNR"), L("1234567890") } }
            << QString();
        QTest::newRow("a blank is a name")
            << QVariantMap { { L("NAME"), L(" ") }, { L("TCKNO"), L("11111111111") } } << L("-Lütfen soyisim giriniz\n\r");
    }
    void eksikler()
    {
        QFETCH(QVariantMap, alanlar);
        QFETCH(QString, eksik);
        TorbaCariYonetimPageState s;
        for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it)
            s.torbaCari.insert(it.key(), it.value());
        QCOMPARE(s.eksikler(), eksik);
        // The reply is scripted only where a message is due; a complete form must ask nothing.
        if (!eksik.isEmpty())
            m_betik->onay(true);
        QCOMPARE(bekle(s.boslukKontrol()), eksik.isEmpty());
        QCOMPARE(m_betik->sorulanlar.size(), eksik.isEmpty() ? 0 : 1);
    }

    // Typed as a cashier would: the identity fields take no more than their length, and the
    // confirmed form hands back every key, COUNTRY included.
    void formDoldurulur()
    {
        SayfaKayitlari::acici() = nullptr;
        QVariant sonuc;
        bool bitti = false;
        // Started without being awaited, so control returns here once modalAc waits for the
        // dialog. The variables go in as parameters and not as captures, because the lambda object
        // is gone after this statement while the coroutine is still suspended.
        [](QVariant &sonuc, bool &bitti) -> QCoro::Task<void> {
            sonuc = co_await SayfaKayitlari::modalAc(nullptr, QStringLiteral("TorbaCariYonetimPage"));
            bitti = true;
        }(sonuc, bitti);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        // Key events are used so that the field's own input limits act on the text.
        auto yaz = [d](const char *ad, const QString &metin) {
            QLineEdit *e = d->findChild<QLineEdit *>(L("alan_") + L(ad));
            QVERIFY(e);
            QTest::keyClicks(e, metin);
        };
        yaz("NAME", L("Ali"));
        yaz("SURNAME", L("Kaya"));
        // Twelve digits are typed and ten stay; below, thirteen are typed into TCKNO and eleven
        // stay.
        yaz("TAXNR", L("123456789012"));
        yaz("TCKNO", L("1234567890123"));
        QCOMPARE(d->findChild<QLineEdit *>(L("alan_TAXNR"))->text(), L("1234567890"));
        QCOMPARE(d->findChild<QLineEdit *>(L("alan_TCKNO"))->text(), L("12345678901"));
        // Enter in a field confirms nothing
        QTest::keyClick(d->findChild<QLineEdit *>(L("alan_NAME")), Qt::Key_Return);
        QVERIFY(!bitti);
        d->findChild<QAbstractButton *>(L("onayButonu"))->click();
        QTRY_VERIFY(bitti);
        const QVariantMap m = sonuc.toMap();
        QCOMPARE(m.value(L("NAME")).toString(), L("Ali"));
        QCOMPARE(m.value(L("TAXNR")).toString(), L("1234567890"));
        QCOMPARE(m.value(L("COUNTRY")).toString(), L("TÜRKİYE"));
        QCOMPARE(m.size(), 13);
    }

    // The list shows the service's rows as sent; a failure tells so and keeps the rows.
    void liste()
    {
        const QVariantList satirlar { QVariantMap { { L("NAME"), L("Ali") }, { L("SURNAME"), L("Kaya") },
            { L("TAXNR"), L("123") }, { L("TCKNO"), QString() }, { L("TAXOFFICE"), L("Kadıköy") },
            { L("TELNRS1"), L("555") }, { L("EK"), 1 } } };
        m_o->servis->sonucVer(listeYolu, 1, satirlar);
        auto *p = new TorbaCariListesiPage;
        // The page loads by itself, and the spy is attached before the event loop runs again, so
        // the first signal is counted.
        QSignalSpy yuklendi(p, &TorbaCariListesiPage::yuklendi);
        QTRY_COMPARE(yuklendi.size(), 1);
        QCOMPARE(p->satirlar.size(), 1);
        QCOMPARE(p->satirlar.first(), satirlar.first().toMap());
        QCOMPARE(m_o->servis->isteklerYolu(listeYolu).first().form.value(L("aranan")), QString());
        // TCKNO is empty in this row, and the second text keeps two spaces between 123 and the
        // dash; the comparison is exact about that.
        QCOMPARE(TorbaCariListesiPage::satirMetinleri(p->satirlar.first()),
            (QStringList { L("Ali Kaya"), L("123  - Kadıköy"), L("555") }));
        // Code 0 is the failure. The reply to the alert must be scripted before the reload, which
        // waits on it.
        m_o->servis->sonucVer(listeYolu, 0);
        m_betik->onay(true);
        bekle(p->torbaCariListesiGetir(L("veli")));
        QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: ") + Static::getLangData(L("Uyarı")) });
        QCOMPARE(p->satirlar.size(), 1);
        QCOMPARE(m_o->servis->isteklerYolu(listeYolu).last().form.value(L("aranan")), L("veli"));
        delete p;
    }

    // An e-archive sale to a person's card asks for the buyer and stores it with the sale;
    // a closed form stores "{}".
    void satistaSaklanir_data()
    {
        QTest::addColumn<QVariant>("alici");
        QTest::addColumn<QString>("json");
        const QVariantMap a { { L("NAME"), L("Ali") }, { L("TAXNR"), L("1") } };
        // The expected text comes from the same JSON writer, so key order and spacing can't cause
        // a mismatch.
        QTest::newRow("confirmed") << QVariant(a) << QString::fromUtf8(KavJson::yaz(a));
        QTest::newRow("closed") << QVariant() << L("{}");
    }
    void satistaSaklanir()
    {
        QFETCH(QVariant, alici);
        QFETCH(QString, json);
        Static::ayarlarJsonSistem().insert(L("OTOMATIK_FIS_NO_GETIR"), false);
        QStringList acilan;
        // Records the name of each page asked for and answers the buyer form alone. A null answer
        // stands for a form closed without confirming.
        SayfaKayitlari::acici() = [&acilan, alici](const QString &sinif, const QVariantMap &) -> QCoro::Task<QVariant> {
            acilan << sinif;
            co_return sinif == L("TorbaCariYonetimPage") ? alici : QVariant();
        };
        auto s = std::make_unique<PerakendePageState>();
        // Replaces the state's pauses with a coroutine that returns at once, and is set before
        // init so that it is in place from the start.
        s->duraklat = [](int) -> QCoro::Task<void> { co_return; };
        bekle(s->init());
        bekle(s->stokListesiMetod(false, true, L("8690001")));
        // The card and the invoice type are set directly on the state, in place of choices made on
        // the page.
        M_CLCARD torba = PerakendeOrtami::cari(50);
        torba.setDeger(L("ISPERCURR"), qint64(1));
        s->secilenCari = std::make_shared<M_CLCARD>(torba);
        s->faturaTuru = FaturaFisIslemleriBack::faturaTuru(0);
        bekle(s->kaydet(std::nullopt, 1, std::nullopt));
        // One entry proves that the form was opened once and that the save opened no other page.
        QCOMPARE(acilan, QStringList { L("TorbaCariYonetimPage") });
        const QList<QVariantMap> fisler = BaseRepository(L("M_ORDER_FICHE")).getAll();
        QCOMPARE(fisler.size(), 1);
        QCOMPARE(fisler.first().value(L("TORBA_CARI_JSON")).toString(), json);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included below it.
KAV_TEST(TorbaCariTest)
#include "tst_TorbaCariTest.moc"
