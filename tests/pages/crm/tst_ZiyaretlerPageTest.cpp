/*
 * Covers the visits page with its three tabs, from the initial filters and the users offered to
 * the search, the filter sheet and the rows kept for export. The first tests work on the state
 * object alone and await its reads with bekle(); the later ones open the page and wait for titles
 * to appear in a tab. The fake service gives the same prepared visits whatever is asked, so a
 * filter shows its effect both in the recorded request and in the titles that remain. Pages opened
 * from here are only recorded by name, through the shared opener set in init() and emptied in
 * cleanup().
 */
#include "CrmTestOrtami.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSearchBar.h"
#include "KwTestYardimcisi.h"
#include "SayfaKayitlari.h"
#include "ZiyaretListesi.h"
#include "ZiyaretlerPage.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>

namespace {

// Two overloads, because QList<QVariantMap> and QVariantList are unrelated types. An entry without
// an ID comes out as 0, so it shows up in a comparison instead of being skipped.
QList<qint64> idler(const QList<QVariantMap> &l)
{
    QList<qint64> r;
    for (const QVariantMap &m : l)
        r << m.value("ID").toLongLong();
    return r;
}

QList<qint64> idler(const QVariantList &l)
{
    QList<qint64> r;
    for (const QVariant &m : l)
        r << m.toMap().value("ID").toLongLong();
    return r;
}

QStringList basliklar(QWidget *w)
{
    QStringList l;
    for (auto *b : w->findChildren<QLabel *>("baslik"))
        l << b->text();
    return l;
}

} // namespace

class ZiyaretlerPageTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<CrmTestOrtami> m_o;
    QStringList m_acilan;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<CrmTestOrtami>();
        // ID, type and status are the same number in each visit, so the ID found in a tab tells
        // its type directly.
        m_o->servis->sonucVer(CrmTestOrtami::getir, 1,
            QVariantList { ziyaretSatiri(1, 1, 1, "Ali", "Bir"), ziyaretSatiri(2, 2, 2, "Ali", "İki"),
                ziyaretSatiri(3, 3, 3, "Ali", "Üç") });
        m_acilan.clear();
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &) -> QCoro::Task<QVariant> {
            m_acilan << s;
            co_return QVariant();
        };
    }
    void cleanup()
    {
        SayfaKayitlari::acici() = {};
        m_o.reset();
    }

    void ilkFiltreler()
    {
        // A fixed clock: from 5 March 2025, 11:20 the range runs from 1 January, midnight, up to
        // this very minute.
        const QDateTime simdi(QDate(2025, 3, 5), QTime(11, 20));
        ZiyaretlerPageState d(simdi);
        QCOMPARE(d.filtre.value("TARIH1").toDateTime(), QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
        QCOMPARE(d.filtre.value("TARIH2").toDateTime(), simdi);
        // Status 3 is not selected at first, which filtreSayfasi() relies on when it toggles the
        // choices.
        QCOMPARE(d.filtre.value("DURUM").toList(), (QVariantList { 1, 2 }));
        QCOMPARE(ZiyaretlerPageState::sayilar(d.secilenKullanicilar), QList<qint64> { 42 });
        // Before kullanicilariGetir() has run, the list of users on offer holds a single entry
        // with ID -1.
        QCOMPARE(idler(d.kullanicilar), QList<qint64> { -1 });
        bekle(d.crmKayitlariGetirMetod(1));
        const auto f = m_o->istekler(CrmTestOrtami::getir).last().form;
        QCOMPARE(f.value("tarih1"), QString("2025-01-01 00:00:00.000"));
        QCOMPARE(f.value("tarih2"), QString("2025-03-05 11:20:00.000"));
        // The users are not sent here: kullaniciID stays -1 whatever is selected, and the
        // selection travels as a bracketed list such as "[42,50]".
        QCOMPARE(f.value("kullaniciID"), QString("-1"));
        QCOMPARE(f.value("cariID"), QString("-1"));
        QCOMPARE(f.value("secilenKullaniciIdList"), QString("[42]"));
        d.kullanicilarSecildi({ 42, 50 });
        bekle(d.crmKayitlariGetirMetod(1));
        QCOMPARE(m_o->istekler(CrmTestOrtami::getir).last().form.value("secilenKullaniciIdList"), QString("[42,50]"));
        QCOMPARE(m_o->istekler(CrmTestOrtami::getir).last().form.value("kullaniciID"), QString("-1"));
    }

    void sunulanKullanicilar_data()
    {
        QTest::addColumn<int>("yetki");
        QTest::addColumn<QList<qint64>>("beklenen");
        QTest::newRow("salesman") << 3 << QList<qint64> { 7, 8 };
        QTest::newRow("administrator") << 1 << QList<qint64> { 7, 8, 9 };
    }
    void sunulanKullanicilar()
    {
        QFETCH(int, yetki);
        // Assigning the new environment directly would build it while the old one still exists, so
        // the old one goes first.
        m_o.reset();
        m_o = std::make_unique<CrmTestOrtami>(QVariantMap { { "AUTH_ID", yetki } });
        // User 8 is placed under 7, user 9 under 2. The salesman is offered 7 and 8 only, the
        // administrator 9 as well; 7 itself is not inserted here and belongs to the environment.
        BaseRepository("M_USER").bulkInsert({ { { "ID", 8 }, { "PARENT_ID", 7 }, { "SLSMAN_REF", 80 } },
            { { "ID", 9 }, { "PARENT_ID", 2 }, { "SLSMAN_REF", 90 } } });
        ZiyaretlerPageState d;
        d.kullanicilariGetir();
        QTEST(idler(d.kullanicilar), "beklenen");
    }

    void tarihFiltresi()
    {
        ZiyaretlerPageState d(QDateTime(QDate(2025, 3, 5), QTime(11, 20)));
        // There is neither a day 32 nor a month 13, so the filter keeps its start date.
        d.tarihSecildi("TARIH1", QString("32.13.2025"));
        QCOMPARE(d.filtre.value("TARIH1").toDateTime(), QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
        d.tarihSecildi("TARIH1", QDate(2025, 2, 1));
        QCOMPARE(d.filtre.value("TARIH1").toDateTime(), QDateTime(QDate(2025, 2, 1), QTime(0, 0)));
    }

    // The export takes the rows of the tab drawn last; a failed read keeps them.
    void disaAktarimSatirlari()
    {
        ZiyaretlerPageState d;
        // The argument is the visit type, counted from 1, so 2 leaves just the visit with ID 2.
        bekle(d.crmKayitlariGetirMetod(2));
        QCOMPARE(idler(d.disaAktarim), QList<qint64> { 2 });
        // The export rows carry readable texts next to the codes: status 2 becomes "Beklemede".
        QCOMPARE(d.disaAktarim.first().value("SON_DURUM_BILGI").toString(), QString("Beklemede"));
        QCOMPARE(d.disaAktarim.first().value("ROTA_BILGI").toString(), QString("Rota Değil"));
        // The fault is used up by a single request: the next read fails and leaves row 2 in place,
        // the one after it succeeds and replaces it with row 1.
        m_o->servis->arizaEkle(FakeService::Ariza::Hata500);
        bekle(d.crmKayitlariGetirMetod(1));
        QCOMPARE(idler(d.disaAktarim), QList<qint64> { 2 });
        bekle(d.crmKayitlariGetirMetod(1));
        QCOMPARE(idler(d.disaAktarim), QList<qint64> { 1 });
    }

    void sekmeler()
    {
        ZiyaretlerPage sayfa;
        sayfa.resize(600, 800);
        sayfa.show();
        QCOMPARE(sayfa.sekmeler()->count(), 3);
        QCOMPARE(sayfa.sekmeler()->tabText(1), QString("Fırsat"));
        QTRY_COMPARE(basliklar(sayfa.sekmeler()->widget(0)), QStringList { "Bir" });
        sayfa.sekmeler()->setCurrentIndex(1);
        QTRY_COMPARE(basliklar(sayfa.sekmeler()->widget(1)), QStringList { "İki" });
        QTRY_COMPARE(idler(sayfa.durum()->disaAktarim), QList<qint64> { 2 });
        // Leaving a tab clears its rows, so the first one has no titles any more.
        QVERIFY(basliklar(sayfa.sekmeler()->widget(0)).isEmpty());
    }

    // Typing alone reads nothing; Enter reads with the text, shared by the tabs.
    void arama()
    {
        // The opening reads may still come in on a busy machine: count only reads of the text.
        auto arananla = [this] {
            int n = 0;
            for (const auto &i : m_o->istekler(CrmTestOrtami::getir))
                n += i.form.value("aranan") == QString("Veli");
            return n;
        };
        ZiyaretlerPage sayfa;
        sayfa.show();
        QTRY_COMPARE(basliklar(sayfa.sekmeler()->widget(0)), QStringList { "Bir" });
        // Search bars are numbered from 1 and tabs from 0: arama_1 belongs to tab 0, and arama_3
        // to tab 2 below.
        auto *alan = sayfa.findChild<KwSearchBar *>("arama_1")->alan();
        QTest::keyClicks(alan, "Veli");
        // Gives a search that starts by itself after a delay the time to show up.
        QTest::qWait(200);
        QCOMPARE(arananla(), 0);
        QTest::keyClick(alan, Qt::Key_Return);
        QTRY_VERIFY(arananla() > 0);
        sayfa.sekmeler()->setCurrentIndex(2);
        // The text typed in the first tab must already stand in the search bar of the third.
        QCOMPARE(sayfa.findChild<KwSearchBar *>("arama_3")->alan()->text(), QString("Veli"));
    }

    // However the filter sheet is closed, the page lives on and reads the list with what
    // was chosen on it.
    void filtreSayfasi_data()
    {
        QTest::addColumn<bool>("onayla");
        QTest::newRow("check button") << true;
        QTest::newRow("Escape") << false;
    }
    void filtreSayfasi()
    {
        QFETCH(bool, onayla);
        ZiyaretlerPage sayfa;
        sayfa.resize(600, 800);
        sayfa.show();
        QTRY_COMPARE(basliklar(sayfa.sekmeler()->widget(0)), QStringList { "Bir" });
        QTest::mouseClick(
            sayfa.findChild<KwSearchBar *>("arama_1")->findChild<QToolButton *>("filtre"), Qt::LeftButton);
        QPointer<QDialog> d;
        // The macro repeats the whole expression, so the search and the assignment run again until
        // the sheet exists and is visible.
        QTRY_VERIFY((d = sayfa.findChild<QDialog *>("kwAltSayfa")) && d->isVisible());
        // Only the closed state, chosen on the sheet: its box shows the choice at once.
        QTest::mouseClick(d->findChild<QWidget *>("DURUM"), Qt::LeftButton);
        QDialog *secim = nullptr;
        // The sheet is an open dialog too, so the wait goes on until a different one is found.
        QTRY_VERIFY((secim = KwTest::acikDiyalog()) && secim != d);
        // Each press toggles a choice. The filter starts as 1 and 2, so the first two presses
        // clear these and the third adds 3, which leaves only 3.
        for (const char *durum : { "Açık", "Beklemede", "Kapalı" })
            QVERIFY(KwTest::butonaBas(durum, secim));
        QVERIFY(KwTest::butonaBas("Tamam", secim));
        // More than one widget below the sheet may be called DURUM, and not each need have the
        // subtitle label, so all are searched for the one showing "Kapalı".
        const auto durumMetni = [&d] {
            for (auto *k : d->findChildren<QWidget *>("DURUM"))
                if (auto *alt = k->findChild<QLabel *>("kwSelectBoxAltBaslik"); alt && alt->text() == QString("Kapalı"))
                    return true;
            return false;
        };
        QTRY_VERIFY(durumMetni());
        QCOMPARE(sayfa.durum()->filtre.value("DURUM").toList(), QVariantList { 3 });
        // Prepared only now, so "Dört" can come from no read before the sheet closes. Both visits
        // have type 1, but "Bir" has status 1 and falls to the filter 3.
        m_o->servis->sonucVer(CrmTestOrtami::getir, 1,
            QVariantList { ziyaretSatiri(1, 1, 1, "Ali", "Bir"), ziyaretSatiri(4, 1, 3, "Ali", "Dört") });
        if (onayla)
            d->findChild<QAbstractButton *>("onayButonu")->click();
        else
            QTest::keyClick(d, Qt::Key_Escape);
        // Closing may also destroy the sheet; the QPointer is then null, which counts as closed.
        QTRY_VERIFY(!d || !d->isVisible());
        QTRY_COMPARE(basliklar(sayfa.sekmeler()->widget(0)), QStringList { "Dört" });
    }

    void yeniZiyaretSonrasi()
    {
        ZiyaretlerPage sayfa;
        // Lets the opening reads come in first, so that the growth checked below comes from
        // returning to the page.
        QTest::qWait(200);
        const int once = m_o->istekler(CrmTestOrtami::getir).size();
        // The opener answers with an empty value, and the list is read again all the same.
        bekle(sayfa.yeniZiyaret());
        QCOMPARE(m_acilan, QStringList { "ZiyaretYonetimPage" });
        QTRY_VERIFY(m_o->istekler(CrmTestOrtami::getir).size() > once);
    }

    void rotaHazir()
    {
        std::unique_ptr<QWidget> w(SayfaKayitlari::yap("ZiyaretlerPage"));
        // qobject_cast gives null for a null pointer as well as for another class, so an unknown
        // route and a wrong page both fail here.
        QVERIFY(qobject_cast<ZiyaretlerPage *>(w.get()));
    }

    void okumaSirasindaKapanma()
    {
        m_o->servis->yavasGecikmeMs = 300;
        // Delays three requests, so that up to three opening reads are still pending when the page
        // is deleted.
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas, 3);
        auto *sayfa = new ZiyaretlerPage;
        QTRY_VERIFY(!m_o->istekler(CrmTestOrtami::getir).isEmpty());
        delete sayfa;
        // There is nothing left to compare: the test passes if the answers arriving after 300 ms
        // do not touch the deleted page.
        QTest::qWait(500);
    }
};

KAV_TEST(ZiyaretlerPageTest)
#include "tst_ZiyaretlerPageTest.moc"
