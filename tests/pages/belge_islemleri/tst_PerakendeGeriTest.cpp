/*
 * Opens ten retail pages one at a time and leaves each in three ways, which makes 30 rows. For
 * each row geriDoner starts a PerakendePageState with one pending line, and ac opens the page
 * through the state's own command or straight from the registry. That command is a coroutine which
 * stays suspended while the dialog is up, so the test holds its task, closes the dialog by click
 * or key, and then waits for the task to end. Finally it compares the stored rows and the state's
 * flags with what an abandoned page should leave.
 */
#include "BaseRepository.h"
#include "FakeDeviceService.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwAppBar.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "PerakendeOrtami.h"
#include "perakende/PerakendePageState.h"

#include <QDialog>
#include <QTest>
#include <QToolButton>
#include <QWebSocket>
#include <memory>

namespace {
int sayi(const char *tablo, const char *kosul = "1=1")
{
    // kosul is SQL text with its values written in, since the parameter list is left empty.
    return int(BaseRepository(L(tablo)).getAllWithSpecificQuery(L(kosul), {}, false).size());
}

// The newest open dialog that shows a page (the loading overlay of a save is one too).
QDialog *sayfaDiyalogu()
{
    const QList<QDialog *> acik = KwTest::acikDiyaloglar();
    // Searched from the back for the newest one. A null result means no page is up yet, which lets
    // the caller poll this function.
    for (auto it = acik.crbegin(); it != acik.crend(); ++it)
        if ((*it)->findChild<KwAppBar *>())
            return *it;
    return nullptr;
}

// The arguments are taken by value because the coroutine goes on after the call has returned, when
// a reference to a temporary string would dangle. The shared sonuc lets the test read the answer
// after the task is done.
QCoro::Task<void> dogrudanAc(QWidget *baglam, QString sinif, std::shared_ptr<QVariant> sonuc)
{
    *sonuc = co_await SayfaKayitlari::modalAc(baglam, sinif);
}
} // namespace

// Every page the retail screen opens over itself leaves by its arrow, Escape and Alt+Left
// with no choice made: nothing is stored, the pending lines stay as they were and the
// screen takes keys again.
class PerakendeGeriTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<PerakendeOrtami> m_o;
    std::unique_ptr<FakeDeviceService> m_cihaz;
    std::unique_ptr<KwBetik> m_betik;

    static void sistem(const char *ad, const QVariant &v) { Static::ayarlarJsonSistem().insert(L(ad), v); }

    // What the row's page needs, then the screen's own command that opens it.
    QCoro::Task<void> ac(PerakendePageState &s, const QString &sayfa, QWidget *kok, std::shared_ptr<QVariant> sonuc)
    {
        // This method is no coroutine itself: the set-up in each branch runs at once, before the
        // command starts, and the command's own task is handed back.
        if (sayfa == L("IslemOnayPage")) {
            sistem("PER_SON_ISLEM_DOGRULUK_KONTROL", true);
            return s.kaydet(std::nullopt, 1, std::nullopt);
        }
        if (sayfa == L("DetayliOdemePage"))
            return s.detayliOdemeModal();
        if (sayfa == L("BankaHesapListesiPage")) {
            for (qint64 ref : { 300, 301 }) {
                M_BANK_ACC h;
                h.setDeger(L("LOGICALREF"), ref);
                h.setDeger(L("DEFINITION_"), L("POS %1").arg(ref));
                s.bankaHesapListesi << h;
            }
            return s.bankaHesaplariModal();
        }
        if (sayfa == L("OdemePlanListesiPage")) {
            // the closed picker still asks about the prices: keep them
            m_betik->onay(false);
            return s.odemeplanModal();
        }
        if (sayfa == L("PerakendeGunsonuPage")) {
            // Both report answers are in place before the command runs, as the page may ask for
            // them while opening.
            m_o->servis->sonucVer(L("/api/Raporlar/SatisElemaniGunSonu"), 1,
                QVariantList { QVariantMap { { L("ISLEM_TIPI"), L("Satış") }, { L("ISLEM_TUTARI"), 10.0 } } });
            m_o->servis->sonucVer(L("/api/Raporlar/DetayliStokHareketleri"), 1, QVariantList());
            return s.gunSonuRaporu();
        }
        if (sayfa == L("PerakendeMaliyetPage"))
            return s.maliyet();
        if (sayfa == L("PerakendeTeraziMiktarPage")) {
            PerakendeOrtami::temp(
                9, L("P1"), L("Peynir"), 1, L("8690009"), L("2"), 50.0);
            // geriDoner adds its first line through the same stokListesiMetod call. With the scale
            // mode on and this barcode, the call opens the quantity page instead, and leaving that
            // page must not add a second line.
            s.teraziAktif = true;
            return s.stokListesiMetod(false, true, L("8690009"));
        }
        if (sayfa == L("TempStokListesiPage"))
            return s.tempStokListesiMetod();
        // the bag-customer pages are opened by the save and by each other
        return dogrudanAc(kok, sayfa, sonuc);
    }

private Q_SLOTS:
    void init()
    {
        m_o = std::make_unique<PerakendeOrtami>();
        m_cihaz = std::make_unique<FakeDeviceService>();
        // The device service has to exist first, because its port becomes part of the address.
        Static::ayarlarJson().insert(L("YAZICI_SERVIS_ADRESI"), L("127.0.0.1:%1/d").arg(m_cihaz->port()));
        sistem("OTOMATIK_FIS_NO_GETIR", false);
        m_betik = std::make_unique<KwBetik>();
    }
    void cleanup()
    {
        // A failed check leaves geriDoner with its page still open; closing it here keeps it from
        // being found by the next row.
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_betik.reset();
        // The channels are shared between rows. Each is aborted while the device service still
        // exists, then set to null so that the next row does not hold on to a socket of this one.
        // The environment, made first in init, goes last.
        for (QPointer<QWebSocket> *k : { &yazarkasaKanali(), &yaziciKanali(), &musteriEkraniKanali() }) {
            if (*k)
                (*k)->abort();
            *k = nullptr;
        }
        // The second key is set only for IslemOnayPage; left in place, it would change how saving
        // behaves in later rows.
        for (const char *k : { "OTOMATIK_FIS_NO_GETIR", "PER_SON_ISLEM_DOGRULUK_KONTROL" })
            Static::ayarlarJsonSistem().remove(L(k));
        m_cihaz.reset();
        m_o.reset();
    }

    void geriDoner_data()
    {
        QTest::addColumn<QString>("sayfa");
        QTest::addColumn<int>("yol"); // 0 arrow, 1 Escape, 2 Alt+Left
        const char *sayfalar[] = { "IslemOnayPage", "DetayliOdemePage", "BankaHesapListesiPage", "OdemePlanListesiPage",
            "TorbaCariYonetimPage", "TorbaCariListesiPage", "PerakendeGunsonuPage", "PerakendeMaliyetPage",
            "PerakendeTeraziMiktarPage", "TempStokListesiPage" };
        const char *yollar[] = { "arrow", "Escape", "Alt+Left" };
        for (const char *sayfa : sayfalar)
            for (int yol = 0; yol < 3; ++yol)
                QTest::addRow("%s, %s", sayfa, yollar[yol]) << L(sayfa) << yol;
    }
    void geriDoner()
    {
        QFETCH(QString, sayfa);
        QFETCH(int, yol);
        QWidget kok;
        kok.resize(1000, 700);
        kok.show();
        // start-up and the first line with no page in the way
        SayfaKayitlari::acici() = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> { co_return {}; };
        auto s = std::make_unique<PerakendePageState>();
        s->duraklat = [](int) -> QCoro::Task<void> { co_return; };
        bekle(s->init());
        bekle(s->stokListesiMetod(false, true, L("8690001")));
        SayfaKayitlari::acici() = nullptr;
        s->baglam = &kok;
        const int bekleyen = sayi("M_ORDER_LINE", "ORDFICHEREF = -1");
        QCOMPARE(bekleyen, 1);

        auto sonuc = std::make_shared<QVariant>();
        auto is = ac(*s, sayfa, &kok, sonuc);
        // Polled, since a command may wait for an answer before it shows its page.
        QTRY_VERIFY(sayfaDiyalogu());
        QDialog *d = sayfaDiyalogu();
        auto *bar = d->findChild<KwAppBar *>();
        QToolButton *ok = bar->geriButonu();
        QTRY_VERIFY(ok->isVisible());
        // The key goes to the widget that has focus in the dialog, as a real key press would, so
        // an input field that swallowed Escape or Alt+Left would fail the row. Without a focused
        // widget it goes to the parent of the bar.
        QWidget *hedef = d->focusWidget() ? d->focusWidget() : bar->parentWidget();
        if (yol == 0)
            ok->click();
        else if (yol == 1)
            QTest::keyClick(hedef, Qt::Key_Escape);
        else
            QTest::keyClick(hedef, Qt::Key_Left, Qt::AltModifier);
        // Checked before bekle so that a page which ignores the key fails here when the time limit
        // runs out.
        QTRY_VERIFY(is.isReady());
        bekle(std::move(is));
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        // Only pages opened by dogrudanAc fill sonuc. For the others it stays invalid, and the row
        // counts and flags below decide.
        QVERIFY(!sonuc->isValid() || sonuc->isNull());
        QCOMPARE(sayi("M_ORDER_FICHE"), 0);
        QCOMPARE(sayi("M_COLLECTION_PAYMENT"), 0);
        QCOMPARE(sayi("M_ORDER_LINE", "ORDFICHEREF = -1"), bekleyen);
        QVERIFY(s->islemHazir);
        QVERIFY(!s->isModalOpen);
    }
};

KAV_TEST(PerakendeGeriTest)
#include "tst_PerakendeGeriTest.moc"
