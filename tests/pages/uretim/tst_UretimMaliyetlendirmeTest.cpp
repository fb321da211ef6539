/*
 * Checks the path from listing production input slips to costing them in one request. The fake
 * service answers both calls, while KwBetik supplies the date picks and dialog answers in the
 * order they were queued. The list must be loaded before costing, because the costing request is
 * built from the slips the state holds after filtering. Tests then look at the recorded requests,
 * the dialogs asked, the remaining slips and the kapat signal that closes the page.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KavTarih.h"
#include "KwBetik.h"
#include "UretimTestOrtami.h"
#include "uretim_maliyetlendirme/UretimMaliyetlendirmePageState.h"

#include <QSignalSpy>

// The costing of production input slips: the list request, the amount filter and the one
// costing request over exactly the listed slips.
class UretimMaliyetlendirmeTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<UretimTestOrtami> m_o;

    // The reference is stored as text, yet the costing request is expected to carry plain numbers,
    // as in [1,3,4]. An invalid amount leaves NETTOTAL out of the slip.
    static QVariantMap fis(qint64 ref, QVariant tutar)
    {
        QVariantMap f { { "LOGICALREF", QString::number(ref) }, { "FICHENO", QString("F%1").arg(ref) } };
        if (tutar.isValid())
            f.insert("NETTOTAL", tutar);
        return f;
    }
    // Plants the list answer for later requests; calling it again, as bosListe does, overrides
    // what init planted.
    void fisler(const QVariantList &l)
    {
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Belge/LogoStokFisListesi"), 1, l);
    }
    // The amounts lie on both sides of the filter's limit: 0, missing and -2 count as without an
    // amount, while 5.5 and even 0.01 count as with one.
    static QVariantList ornek() { return { fis(1, 0), fis(2, 5.5), fis(3, QVariant()), fis(4, -2), fis(5, 0.01) }; }
    static QStringList refler(const QList<QVariantMap> &l)
    {
        QStringList r;
        for (const QVariantMap &f : l)
            r << f.value("LOGICALREF").toString();
        return r;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<UretimTestOrtami>();
        fisler(ornek());
        // A successful but empty costing answer is the default; tests that care about the outcome
        // plant their own over it.
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Belge/FisBazliUretimMaliyetlendirme"), 1, QVariantList());
    }
    void cleanup() { m_o.reset(); }

    // The page opens on today with the slips without an amount.
    void acilis()
    {
        UretimMaliyetlendirmePageState s;
        QCOMPARE(s.ilkTarih, s.sonTarih);
        s.aramaMetni = "F1";
        bekle(s.uretimdenGirisFisleriMetod());
        const auto i = m_o->istekler("/Belge/LogoStokFisListesi").last();
        // The comparison covers the names and their order, so adding, dropping or moving a form
        // field in the request fails here.
        QCOMPARE(UretimTestOrtami::alanSirasi(i),
            QStringList({ "tarih1", "tarih2", "aranan", "slsman_ref", "belge_turu", "specode", "cari_id", "skip",
                "take", "trCodeArray", "maliyetlendirmeFisleri" }));
        QCOMPARE(i.form.value("tarih1"), KavTarih::servisMetni(s.ilkTarih));
        QCOMPARE(i.form.value("tarih2"), i.form.value("tarih1"));
        QCOMPARE(i.form.value("aranan"), QString("F1"));
        QCOMPARE(i.form.value("trCodeArray"), QString("[13]"));
        QCOMPARE(i.form.value("take"), QString("1000"));
        QCOMPARE(i.form.value("maliyetlendirmeFisleri"), QString("1"));
        // The service returned five slips and three are kept, so the amount filter is applied by
        // the state to the answer it gets.
        QCOMPARE(refler(s.fisler), QStringList({ "1", "3", "4" }));
    }

    void filtre_data()
    {
        QTest::addColumn<qint64>("filtre");
        QTest::addColumn<QStringList>("refler");
        QTest::newRow("all") << qint64(-1) << QStringList({ "1", "2", "3", "4", "5" });
        QTest::newRow("without") << qint64(1) << QStringList({ "1", "3", "4" });
        QTest::newRow("with") << qint64(2) << QStringList({ "2", "5" });
    }
    void filtre()
    {
        QFETCH(qint64, filtre);
        UretimMaliyetlendirmePageState s;
        // Choosing a filter loads the list by itself; there is no separate load call before the
        // slips are compared.
        bekle(s.filtreSec(filtre));
        QTEST(refler(s.fisler), "refler");
        // a failed load keeps the slips
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Belge/LogoStokFisListesi"), 99, "hata");
        bekle(s.uretimdenGirisFisleriMetod());
        QTEST(refler(s.fisler), "refler");
    }

    void tarihler()
    {
        KwBetik betik;
        // Two picks are queued: a real date for the first call and an empty value, meaning the
        // picker was dismissed, for the second.
        betik.tarih(QDate(2025, 3, 1)).tarih(QVariant());
        UretimMaliyetlendirmePageState s;
        bekle(s.tarihSec(true));
        QCOMPARE(m_o->istekler("/Belge/LogoStokFisListesi").last().form.value("tarih1"),
            QString("2025-03-01 00:00:00.000"));
        bekle(s.tarihSec(false));
        // The count is still 1, so a dismissed picker does not trigger a reload.
        QCOMPARE(m_o->istekler("/Belge/LogoStokFisListesi").size(), 1);
    }

    // The request carries the filtered rows in order; the message counts the answer's list.
    void maliyetlendirme()
    {
        // The answer lists two slips although three are sent, so the two counts differ and cannot
        // be mistaken for one another.
        m_o->servis->sonucVer(
            UretimTestOrtami::yol("/Belge/FisBazliUretimMaliyetlendirme"), 1, QVariantList { 1, 4 });
        KwBetik betik;
        // The first approval answers the warning asked before the request and the second closes
        // the information message after it.
        betik.onay(true).onay(true);
        UretimMaliyetlendirmePageState s;
        bekle(s.uretimdenGirisFisleriMetod());
        // The spy is connected before costing starts, since a signal emitted earlier would not be
        // recorded.
        QSignalSpy kapat(&s, &UretimMaliyetlendirmePageState::kapat);
        bekle(s.uretimMaliyetlendirme());
        const auto l = m_o->istekler("/Belge/FisBazliUretimMaliyetlendirme");
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().form.value("stokFisIdList"), QString("[1,3,4]"));
        QCOMPARE(betik.sorulanlar, QStringList({ "showAlert: Uyarı", "showAlert: Bilgi" }));
        QCOMPARE(kapat.size(), 1);
    }

    void reddedilen()
    {
        // Result code 2 is a refusal by the service. It matters in the second attempt only,
        // because the first stops at the question.
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Belge/FisBazliUretimMaliyetlendirme"), 2);
        KwBetik betik;
        betik.onay(false).onay(true);
        UretimMaliyetlendirmePageState s;
        bekle(s.uretimdenGirisFisleriMetod());
        QSignalSpy kapat(&s, &UretimMaliyetlendirmePageState::kapat);
        bekle(s.uretimMaliyetlendirme());
        // Declining the question must leave the service untouched, and the same state must be able
        // to try again afterwards.
        QVERIFY(m_o->istekler("/Belge/FisBazliUretimMaliyetlendirme").isEmpty());
        bekle(s.uretimMaliyetlendirme());
        QCOMPARE(m_o->istekler("/Belge/FisBazliUretimMaliyetlendirme").size(), 1);
        // A refusal is shown as a snack, so no further dialog answer is needed. The page stays
        // open with its three slips for another attempt.
        QCOMPARE(gorunenSnack(), QString("Uyarı|İşlem sırasında hata oluştu."));
        QCOMPARE(kapat.size(), 0);
        QCOMPARE(s.fisler.size(), 3);
    }

    void bosListe()
    {
        fisler({});
        KwBetik betik;
        betik.onay(true);
        UretimMaliyetlendirmePageState s;
        bekle(s.uretimdenGirisFisleriMetod());
        bekle(s.uretimMaliyetlendirme());
        // The single alert is approved here and still nothing is sent, so an empty list ends
        // before any costing request, whatever the answer.
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QVERIFY(m_o->istekler("/Belge/FisBazliUretimMaliyetlendirme").isEmpty());
    }

    void kapatilanSayfa()
    {
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 200;
        auto *s = new UretimMaliyetlendirmePageState;
        // The load is started without awaiting it, so the state is freed while the answer is still
        // 200 ms away.
        s->uretimdenGirisFisleriMetod();
        delete s;
        QTRY_COMPARE(m_o->istekler("/Belge/LogoStokFisListesi").size(), 1);
        QTest::qWait(400); // the slow answer reaches the freed state
    }
};

KAV_TEST(UretimMaliyetlendirmeTest)
#include "tst_UretimMaliyetlendirmeTest.moc"
