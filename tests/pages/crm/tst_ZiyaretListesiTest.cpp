/*
 * Drives the visit list view against a fake CRM service and checks what it requests, what it shows
 * and what it reports back to its opener. init() gives the service three visits, of types 1, 2 and
 * 3, and puts a recording function into the shared page opener; cleanup() removes both again. The
 * tests build the view from the map of musteriIstegi(), through the page registry, liste() or the
 * constructor. Reads and deletions finish in the event loop, so results are awaited with the QTRY
 * macros or bekle() before they are compared.
 */
#include "CrmBack.h"
#include "CrmTestOrtami.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSlidableListView.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "SayfaKayitlari.h"
#include "ZiyaretListesi.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace {

// Joins the texts of the visible snack bar with '|', for example "Bilgi|İşlem başarılı". Without a
// snack bar the result is a null string, which compares equal to "", so a data row can expect ""
// for silence.
QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

// findChildren also returns labels of widgets that were not shown, so this works on a view that
// only the registry built.
QStringList basliklar(QWidget *w)
{
    QStringList l;
    for (auto *b : w->findChildren<QLabel *>("baslik"))
        l << b->text();
    return l;
}

// The map the customer detail page opens the view with.
QVariantMap musteriIstegi(bool unvan)
{
    // Types 1 and 2 with statuses 1 to 3: of the visits from init() the third must drop out, and
    // because of its type 3, not its status.
    return { { "turler", QVariantList { 1, 2 } }, { "cariID", 12 }, { "aranan", "x" },
        { "tarih1", QDateTime(QDate(2025, 1, 1), QTime(0, 0)) }, { "tarih2", QDateTime(QDate(2025, 3, 5), QTime(10, 0)) },
        { "durumlar", QVariantList { 1, 2, 3 } }, { "kullaniciID", -1 }, { "unvan", unvan } };
}

} // namespace

class ZiyaretListesiTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<CrmTestOrtami> m_o;
    // The opener appends to both lists in one call, so equal positions in them belong to the same
    // opened page.
    QStringList m_acilan;
    QList<QVariantMap> m_argumanlar;

    std::unique_ptr<ZiyaretListesi> liste(CrmBack::ListeIstegi i)
    {
        auto l = std::make_unique<ZiyaretListesi>(std::move(i));
        l->resize(500, 600);
        l->show();
        return l;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<CrmTestOrtami>();
        m_o->servis->sonucVer(CrmTestOrtami::getir, 1,
            QVariantList { ziyaretSatiri(1, 1, 1, "Ali", "Bir"), ziyaretSatiri(2, 2, 2, "Ali", "İki"),
                ziyaretSatiri(3, 3, 3, "Ali", "Üç") });
        m_acilan.clear();
        m_argumanlar.clear();
        // There is no co_await in the body, so the references s and a are used up before the call
        // returns. A suspension placed before the appends could leave them dangling.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << s;
            m_argumanlar << a;
            co_return QVariant();
        };
    }
    void cleanup()
    {
        // The opener captures this and is held outside the fixture, so it is emptied before it can
        // outlive the test object.
        SayfaKayitlari::acici() = {};
        m_o.reset();
    }

    // The customer detail page's map: its types only, no customer line, kullaniciID -1.
    void musteriSayfasindan_data()
    {
        QTest::addColumn<bool>("unvan");
        QTest::newRow("unvan off") << false;
        QTest::newRow("unvan on") << true;
    }
    void musteriSayfasindan()
    {
        QFETCH(bool, unvan);
        std::unique_ptr<QWidget> w(SayfaKayitlari::yap("CrmBack::crmKayitlari", musteriIstegi(unvan)));
        QTRY_COMPARE(basliklar(w.get()), (QStringList { "Bir", "İki" }));
        // The first recorded request is the opening read; its form carries the map's values as
        // text, dates with milliseconds.
        const auto f = m_o->istekler(CrmTestOrtami::getir).first().form;
        QCOMPARE(f.value("kullaniciID"), QString("-1"));
        QCOMPARE(f.value("cariID"), QString("12"));
        QCOMPARE(f.value("aranan"), QString("x"));
        QCOMPARE(f.value("tarih2"), QString("2025-03-05 10:00:00.000"));
        const auto cari = w->findChildren<QLabel *>("cariSatiri");
        QCOMPARE(cari.isEmpty(), !unvan);
        if (unvan)
            QCOMPARE(cari.first()->text(), QString("C12 - On İki Ltd"));
        QCOMPARE(w->findChildren<QLabel *>("altBaslik").first()->text(), QString("04.03.2025 09:30  |  Ali"));
        const auto daireler = w->findChildren<QLabel *>("durumDairesi");
        QCOMPARE(daireler.first()->property("renk").value<QColor>(), QColor(0xFB, 0x8C, 0x00));
    }

    void okumaHatasi()
    {
        // The result code says success, but a map stands where the list of visits belongs, and the
        // view must treat that as a failed read.
        m_o->servis->sonucVer(CrmTestOrtami::getir, 1, QVariantMap());
        auto w = liste(CrmBack::ListeIstegi::haritadan(musteriIstegi(true)));
        QTRY_COMPARE(w->durum()->asama(), ZiyaretListesiDurumu::Asama::Hata);
        QTRY_COMPARE(w->findChild<QLabel *>("listeDurumu")->text(), QString("Servise bağlanılamadı."));
    }

    void silme_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<int>("silme");
        QTest::addColumn<int>("degisim");
        QTest::addColumn<QString>("snack");
        QTest::newRow("yes, stored") << true << 1 << 1 << 1 << "Bilgi|İşlem başarılı";
        QTest::newRow("yes, refused") << true << 0 << 1 << 0 << "";
        QTest::newRow("no") << false << 1 << 0 << 0 << "";
    }
    void silme()
    {
        QFETCH(bool, evet);
        QFETCH(int, sonuc);
        m_o->servis->sonucVer(CrmTestOrtami::sil, sonuc);
        int degisim = 0;
        CrmBack::ListeIstegi i = CrmBack::ListeIstegi::haritadan(musteriIstegi(true));
        // Counts by reference. degisim is declared before the view, so it is destroyed after it
        // and the callback cannot reach a dead counter.
        i.degisti = [&] { ++degisim; };
        auto w = liste(i);
        QTRY_COMPARE(basliklar(w.get()).size(), 2);
        // The opening read is already counted here; comparing with this number at the end shows
        // whether the deletion caused another one.
        const int okuma = m_o->istekler(CrmTestOrtami::getir).size();
        KwBetik betik;
        // The answer is laid down before the click, since the question comes up as a result of it.
        betik.onay(evet);
        // The number in the object name counts from zero: ziyaret_1 is the second row, the visit
        // with ID 2 that the request must name.
        auto *sil = w->findChild<KwSlidableListView *>("ziyaret_1")->findChild<QToolButton *>("btnSil");
        QVERIFY(sil);
        sil->click();
        QTRY_COMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        // Wait for what must come; a busy machine answers late, never sooner.
        QFETCH(int, silme);
        QTRY_COMPARE(int(m_o->istekler(CrmTestOrtami::sil).size()), silme);
        if (evet)
            QCOMPARE(m_o->istekler(CrmTestOrtami::sil).first().form.value("ziyaretID"), QString("2"));
        QFETCH(QString, snack);
        QTRY_COMPARE(gorunenSnack(), snack);
        // An expected count of 0 or an empty snack matches at once, before anything could go
        // wrong. The pause gives an unwanted callback, deletion or read time to turn up for the
        // checks below.
        QTest::qWait(300);
        QTEST(degisim, "degisim");
        QCOMPARE(int(m_o->istekler(CrmTestOrtami::sil).size()), silme);
        // With degisti set, reloading is left to the opener, so even a stored deletion adds no
        // read.
        QCOMPARE(m_o->istekler(CrmTestOrtami::getir).size(), okuma);
        // Closed here so that its text is not taken for the result of the next data row.
        if (KwSnackBar *s = KwSnackBar::gorunen())
            s->kapat();
    }

    // Without a callback of its opener the view reads its visits again itself.
    void geriBildirimsizSilme()
    {
        std::unique_ptr<QWidget> w(SayfaKayitlari::yap("CrmBack::crmKayitlari", musteriIstegi(false)));
        auto *l = qobject_cast<ZiyaretListesi *>(w.get());
        QTRY_COMPARE(basliklar(l).size(), 2);
        KwBetik betik;
        betik.onay(true);
        bekle(l->durum()->sil(0, l));
        // The opening read plus the reload after the deletion make 2.
        QTRY_COMPARE(m_o->istekler(CrmTestOrtami::getir).size(), 2);
        if (KwSnackBar *s = KwSnackBar::gorunen())
            s->kapat();
    }

    void satirAcma()
    {
        int degisim = 0;
        CrmBack::ListeIstegi i = CrmBack::ListeIstegi::haritadan(musteriIstegi(true));
        i.degisti = [&] { ++degisim; };
        auto w = liste(i);
        QTRY_COMPARE(basliklar(w.get()).size(), 2);
        // The recording opener returns an empty value, and degisti must still run once after the
        // page has closed.
        bekle(w->ziyaretAc(w->durum()->satirlar().at(1)));
        QCOMPARE(m_acilan, QStringList { "ZiyaretDetayPage" });
        QCOMPARE(m_argumanlar.first().value("ziyaret").toMap().value("ID").toInt(), 2);
        QCOMPARE(degisim, 1);
        w->findChild<QToolButton *>("cariButonu")->click();
        QTest::qWait(50);
        QCOMPARE(m_acilan.size(), 1); // no local card: the person button does nothing
    }

    void okumaSirasindaKapanma()
    {
        m_o->servis->yavasGecikmeMs = 300;
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        QPointer<ZiyaretListesi> w = new ZiyaretListesi(CrmBack::ListeIstegi::haritadan(musteriIstegi(true)));
        // Waits until the read is under way; deleting earlier would not test an answer that
        // arrives for a destroyed view.
        QTRY_COMPARE(m_o->istekler(CrmTestOrtami::getir).size(), 1);
        delete w.data();
        // Longer than the 300 ms delay, so the late answer falls into this wait.
        QTest::qWait(500);
        QVERIFY(!w);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it.
KAV_TEST(ZiyaretListesiTest)
#include "tst_ZiyaretListesiTest.moc"
