/*
 * Covers the location report on two levels: the state alone, where texts, sorting, picking and
 * failures are checked without widgets, and the whole page with its list, drawer and location
 * buttons. init prepares a success with no rows and installs a picker hook that hands out
 * customers from a queue; cleanup removes the hook because it refers to the test object. Tests
 * fill the queue and the service first, act, and then read the recorded requests. Typing a search
 * text or picking a customer changes just the state; the request follows at the next fetch.
 */
#include "BaseRepository.h"
#include "BllCariKart.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KayitBaglantiAcici.h"
#include "KonumRaporlariPage.h"
#include "KwListeCercevesi.h"
#include "KurulumAyarlari.h"
#include "KwSearchBar.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "RaporTestOrtami.h"
#include "TestYollari.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

namespace {

const QString yol = QStringLiteral("/api/DigerIslemler/KonumRaporlariGetir");

// Lets a test write its rows as nested braces; the loop wraps each map in a QVariant, the form a
// list payload needs.
QVariantList satirlar(std::initializer_list<QVariantMap> l)
{
    QVariantList v;
    for (const QVariantMap &m : l)
        v << m;
    return v;
}

} // namespace

class KonumRaporlariTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;
    // Answers for the picker hook, first in, first out. An empty list and an empty entry both act
    // as a picker closed without a choice.
    QList<QVariant> m_cariler;
    // Counts the calls of the hook in whatever mode, so a cancelled pick can be told from one that
    // did not ask.
    int m_cariSecimi = 0;

    // Reads one field of the newest request. An empty result can mean no request yet, a field that
    // was not sent or an empty value, so it suits values expected to be non-empty.
    QString sonAlan(const char *alan) const
    {
        const auto l = m_o->istekler(yol);
        return l.isEmpty() ? QString() : l.last().form.value(QString::fromUtf8(alan));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        m_o->servis->sonucVer(yol, 1, QVariantList());
        m_cariler.clear();
        m_cariSecimi = 0;
        BllCariKart::cariSecici() = [this](int mod) -> QCoro::Task<QVariant> {
            ++m_cariSecimi;
            // Mode 1 is the one that yields a customer here, so a successful pick also proves
            // which mode was passed.
            if (mod != 1)
                co_return QVariant();
            co_return m_cariler.isEmpty() ? QVariant() : m_cariler.takeFirst();
        };
    }
    void cleanup()
    {
        BllCariKart::cariSecici() = {};
        m_o.reset();
    }

    void girdi_data()
    {
        QTest::addColumn<QVariantMap>("satir");
        QTest::addColumn<bool>("uzak");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("altBaslik");
        QTest::addColumn<QString>("zaman");
        // 0.5 km lies exactly on the limit and still counts as near, while 0.501 km in the next
        // row is far.
        QTest::newRow("500 metres") << QVariantMap { { "MESAFE_KM", 0.5 }, { "CARI_UNVAN", "Çiçek Ltd" },
            { "ISLEM_KONUM_TURU", "Tahsilat" }, { "ISLEM_BELGE_NO", "A-12" }, { "CLIENT_NAME", "Ahmet" },
            { "ISLEM_TARIHI", "2024-03-15T09:05:00" } }
                                    << false << "Çiçek Ltd  |  Tahsilat"
                                    << "(A-12) Ahmet"
                                    << "15.03.2024 09:05";
        // Without CARI_UNVAN the title starts with "Normal Kayıt". The time may also come with a
        // space and milliseconds, and 09:05:59.999 is cut to 09:05, not rounded up to 09:06.
        QTest::newRow("501 metres, no customer")
            << QVariantMap { { "MESAFE_KM", 0.501 }, { "ISLEM_KONUM_TURU", "Tahsilat" }, { "ISLEM_BELGE_NO", "A-12" },
                   { "CLIENT_NAME", "Ahmet" }, { "ISLEM_TARIHI", "2024-03-15 09:05:59.999" } }
            << true << "Normal Kayıt  |  Tahsilat"
            << "(A-12) Ahmet"
            << "15.03.2024 09:05";
        // A record without a distance counts as near, and absent fields give empty texts, not
        // stray brackets.
        QTest::newRow("no distance, nothing else")
            << QVariantMap { { "ISLEM_KONUM_TURU", "Ödeme" } } << false << "Normal Kayıt  |  Ödeme"
            << ""
            << "";
        // An empty document number takes its brackets with it: "Demo Kullanıcı", not "() Demo
        // Kullanıcı".
        QTest::newRow("day end without a document")
            << QVariantMap { { "ISLEM_KONUM_TURU", "Gün Sonu" }, { "ISLEM_BELGE_NO", "" },
                   { "CLIENT_NAME", "Demo Kullanıcı" }, { "ISLEM_TARIHI", "2026-03-02T17:45:00" } }
            << false << "Normal Kayıt  |  Gün Sonu"
            << "Demo Kullanıcı"
            << "02.03.2026 17:45";
    }
    void girdi()
    {
        QFETCH(QVariantMap, satir);
        // These functions are static and need just the row, so no page or request is involved.
        // QTEST compares with the named column of the current data row.
        QTEST(KonumRaporlariPageState::uzak(satir), "uzak");
        QTEST(KonumRaporlariPageState::baslik(satir), "baslik");
        QTEST(KonumRaporlariPageState::altBaslik(satir), "altBaslik");
        QTEST(KonumRaporlariPageState::zaman(satir), "zaman");
    }

    // The nine kinds the filter offers are named in the chosen language in each entry too;
    // a name the service has beyond them, and a customer's name, stay as they came.
    void turAdiSecilenDilde_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("collection") << "Tahsilat" << "Çiçek Ltd  |  Collection";
        QTest::newRow("sales invoice") << "Satış Faturası" << "Çiçek Ltd  |  Sales Invoice";
        QTest::newRow("another of the service") << "Gün Sonu" << "Çiçek Ltd  |  Gün Sonu";
    }
    void turAdiSecilenDilde()
    {
        QFETCH(QString, tur);
        QVERIFY(Static::dilDosyasiYukle("en"));
        const QString b = KonumRaporlariPageState::baslik({ { "CARI_UNVAN", "Çiçek Ltd" }, { "ISLEM_KONUM_TURU", tur } });
        // The loaded language outlives the test, so Turkish is put back before the comparison: a
        // failing QTEST returns at once and would leave English to the tests that follow.
        QVERIFY(Static::dilDosyasiYukle("tr"));
        QTEST(b, "baslik");
    }

    void yenidenEskiye()
    {
        // The times must be compared as times. As text, a space sorts before T, so "2024-03-14
        // 20:00" would rank as older than "2024-03-14T08:00" and put "orta" behind "eski".
        m_o->servis->sonucVer(yol, 1,
            satirlar({ { { "ISLEM_BELGE_NO", "eski" }, { "ISLEM_TARIHI", "2024-03-14T08:00:00" } },
                { { "ISLEM_BELGE_NO", "okunmaz1" }, { "ISLEM_TARIHI", "dün" } },
                { { "ISLEM_BELGE_NO", "yeni" }, { "ISLEM_TARIHI", "2024-03-15T08:00:00" } },
                { { "ISLEM_BELGE_NO", "okunmaz2" } },
                { { "ISLEM_BELGE_NO", "orta" }, { "ISLEM_TARIHI", "2024-03-14 20:00:00.000" } } }));
        KonumRaporlariPageState s;
        QVERIFY(bekle(s.konumRaporlariGetir()));
        QStringList l;
        for (const QVariantMap &r : s.satirlar)
            l << r.value("ISLEM_BELGE_NO").toString();
        // Rows whose time is unreadable or absent go last and keep the order in which they came.
        QCOMPARE(l, (QStringList { "yeni", "orta", "eski", "okunmaz1", "okunmaz2" }));
    }

    // Users are reread at every fetch; a failed fetch keeps both the rows and the users.
    void basarisizlikSatirlariKorur()
    {
        BaseRepository("M_USER").bulkInsert({ { { "ID", 3 }, { "CLIENT_NAME", "Ahmet" } } });
        m_o->servis->sonucVer(yol, 1, satirlar({ { { "ISLEM_BELGE_NO", "1" } } }));
        KonumRaporlariPageState s;
        QVERIFY(bekle(s.konumRaporlariGetir()));
        QCOMPARE(s.kullanicilar.size(), 1);
        // The second user is stored before the failing fetch. The count staying at 1 shows that
        // users are taken over with a good answer, not at the attempt.
        BaseRepository("M_USER").bulkInsert({ { { "ID", 4 }, { "CLIENT_NAME", "Ayşe" } } });
        m_o->servis->sonucVer(yol, 99, QVariant(), "hata");
        QVERIFY(!bekle(s.konumRaporlariGetir()));
        QCOMPARE(s.satirlar.size(), 1);
        QCOMPARE(s.kullanicilar.size(), 1);
        // An empty list with code 1 does clear the rows, unlike a failure, and now both stored
        // users appear.
        m_o->servis->sonucVer(yol, 1, QVariantList());
        QVERIFY(bekle(s.konumRaporlariGetir()));
        QVERIFY(s.satirlar.isEmpty());
        QCOMPARE(s.kullanicilar.size(), 2);
    }

    void cariSecimi()
    {
        KonumRaporlariPageState s;
        // -1 stands for no customer until one is picked.
        QCOMPARE(s.secilenCari.value("LOGICALREF").toInt(), -1);
        // Two answers are queued: a customer for the first pick and an empty value for the second.
        m_cariler << QVariantMap { { "LOGICALREF", 44 }, { "DEFINITION_", "Çiçek Ltd" }, { "CODE", "C44" } }
                  << QVariant();
        QVERIFY(bekle(s.cariSec()));
        // Just the reference and the name are kept from the picked row; CODE is dropped.
        QCOMPARE(s.secilenCari, (QVariantMap { { "LOGICALREF", 44 }, { "DEFINITION_", "Çiçek Ltd" } }));
        // A picker closed without a choice changes nothing.
        QVERIFY(!bekle(s.cariSec()));
        QCOMPARE(s.secilenCari.value("LOGICALREF").toInt(), 44);
        // Shows that the second pick did reach the picker and was cancelled there.
        QCOMPARE(m_cariSecimi, 2);
        QVERIFY(bekle(s.konumRaporlariGetir()));
        QCOMPARE(sonAlan("cariID"), QString("44"));
        // No request went out for the picks themselves.
        QCOMPARE(m_o->istekler(yol).size(), 1);
    }

    void isaret()
    {
        KonumRaporlariPageState s;
        s.callBackMapHazir(41.0082, 28.9784);
        // The marker is dereferenced next, so its existence is checked first.
        QVERIFY(s.isaret);
        const QVariantMap j = s.isaret->toJson();
        // The pair keeps the order of the arguments, 41.0082 before 28.9784.
        QCOMPARE(j.value("coords").toList(), (QVariantList { 41.0082, 28.9784 }));
        QCOMPARE(j.value("setCenter").toBool(), true);
        QCOMPARE(j.value("grup").toString(), QString("1"));
        QCOMPARE(j.value("draggable").toBool(), true);
        QCOMPARE(j.value("iconPreset").toString(), QString("islands#dotIcon"));
        QCOMPARE(j.value("iconColor").toString(), QString("red"));
    }

    // The location icon opens its position in the maps of the installation; without an
    // address template it says that no map can be shown.
    void haritadaAcilir_data()
    {
        QTest::addColumn<bool>("sablon");
        QTest::newRow("template") << true;
        QTest::newRow("no template") << false;
    }
    void haritadaAcilir()
    {
        QFETCH(bool, sablon);
        // Records the links opened while it exists, so it has to be created before the click.
        KayitBaglantiAcici kayit;
        QTemporaryDir d;
        if (!sablon) {
            QFile f(d.filePath(QStringLiteral("kurulum.json")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(R"({"HARITA_ADRESI": ""})");
            // Closing writes the buffered text out before the settings are read from the same
            // file.
            f.close();
            QVERIFY(KurulumAyarlari::dosyadanYukle(f.fileName()));
        }
        // The settings outlive this test, so the destructor loads the sample file again when the
        // function is left, also by the early return of a failed check below.
        struct Geri
        {
            ~Geri() { KurulumAyarlari::dosyadanYukle(TestYollari::kaynak(QStringLiteral("/assets/kurulum.sample.json"))); }
        } geri;
        // A bar left from an earlier test would spoil the check that none is visible.
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_o->servis->sonucVer(yol, 1,
            QVariantList { QVariantMap { { "ISLEM_TARIHI", "2024-03-01T10:00:00" }, { "MESAFE_KM", 0.2 },
                { "ISLEM_ENLEM", 41.5 }, { "ISLEM_BOYLAM", 29.25 } } });
        KonumRaporlariPage p(KonumRaporlariPageState::Argumanlar::haritadan({ { "kullanici", -1 } }));
        QTRY_COMPARE(p.findChildren<QToolButton *>("konumButonu").size(), 1);
        p.findChildren<QToolButton *>("konumButonu").first()->click();
        if (sablon) {
            QCOMPARE(kayit.acilanlar().size(), 1);
            // The position travels in one parameter as "41.5,29.25". Full decoding makes the
            // comparison independent of whether the comma was escaped.
            QCOMPARE(QUrlQuery(kayit.acilanlar().first()).queryItemValue("query", QUrl::FullyDecoded), QString("41.5,29.25"));
            QVERIFY(!KwSnackBar::gorunen());
        } else {
            QVERIFY(kayit.acilanlar().isEmpty());
            // The bar is checked before its texts are read, since gorunen can return null.
            QVERIFY(KwSnackBar::gorunen());
            QVERIFY(KwTest::metinler(KwSnackBar::gorunen()).contains(Static::getLangData("harita_bu_platformda_yok")));
        }
    }

    // The search text waits for the drawer's check, which fetches and leaves the drawer open.
    void sayfa()
    {
        m_o->servis->sonucVer(yol, 1,
            satirlar({ { { "MESAFE_KM", 0.501 }, { "ISLEM_ENLEM", 41.5 }, { "ISLEM_BOYLAM", 29.25 },
                           { "ISLEM_TARIHI", "2024-03-15T08:00:00" } },
                { { "MESAFE_KM", 0.5 }, { "ISLEM_TARIHI", "2024-03-15T09:00:00" } } }));
        KonumRaporlariPage p(KonumRaporlariPageState::Argumanlar::haritadan({ { "kullanici", -1 } }));
        QTRY_COMPARE(p.findChildren<QWidget *>("konumSatiri").size(), 2);
        QCOMPARE(m_o->istekler(yol).size(), 1);
        QVERIFY(p.findChild<QLabel *>("haritaYeri"));
        QCOMPARE(p.findChild<QLabel *>("haritaYeri")->text(), QString("Web"));
        const auto butonlar = p.findChildren<QToolButton *>("konumButonu");
        QCOMPARE(butonlar.size(), 2);
        // Newest first puts the 09:00 row with 0.5 km at index 0 and the 08:00 row with 0.501 km
        // at index 1, the reverse of the answer, so the far mark belongs to the second button.
        QCOMPARE(butonlar.at(0)->property("uzak").toBool(), false);
        QCOMPARE(butonlar.at(1)->property("uzak").toBool(), true);
        KayitBaglantiAcici harita;
        butonlar.at(1)->click();
        QVERIFY(p.state().isaret);
        // The click also moves the marker to the position of that row.
        QCOMPARE(p.state().isaret->coords, (QList<double> { 41.5, 29.25 }));

        p.arama()->alan()->setText("Çiçek");
        QTest::keyClick(p.arama()->alan(), Qt::Key_Return);
        // A request sent by mistake needs a moment to show up, so the count is checked after a
        // pause and not at once.
        QTest::qWait(100);
        QCOMPARE(m_o->istekler(yol).size(), 1);

        KwListeCercevesi *c = p.cerceve();
        p.findChild<QToolButton *>("aramaFiltreButonu")->click();
        QVERIFY(c->cekmeceAcik());
        auto *cari = p.findChild<QPushButton *>("cariSecimi");
        // The button text has further content after the line break, so just its first line is
        // compared.
        QVERIFY(cari->text().startsWith("Seçilmemiş\n"));
        m_cariler << QVariantMap { { "LOGICALREF", 44 }, { "DEFINITION_", "Çiçek Ltd" } };
        cari->click();
        QTRY_VERIFY(cari->text().startsWith("Çiçek Ltd\n"));
        // The pick has already changed the button, yet no request may have gone out.
        QCOMPARE(m_o->istekler(yol).size(), 1);
        c->cekmece()->findChild<QToolButton *>("filtreTamam")->click();
        QTRY_COMPARE(m_o->istekler(yol).size(), 2);
        // The text typed before the drawer opened and the customer picked inside it go out
        // together in this second request.
        QCOMPARE(sonAlan("aranan"), QString("Çiçek"));
        QCOMPARE(sonAlan("cariID"), QString("44"));
        // Gives a delayed closing time to happen before the drawer is checked again.
        QTest::qWait(100);
        QVERIFY(c->cekmeceAcik());
    }

    void kapaninca()
    {
        m_o->servis->isleyici(yol, [](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = QVariantList();
            FakeService::Cevap c = FakeService::sonuc(s);
            c.gecikmeMs = 300;
            return c;
        });
        // Created on the heap so that the test decides when it goes, here while its request is
        // still unanswered.
        auto *p = new KonumRaporlariPage;
        QTRY_COMPARE(m_o->istekler(yol).size(), 1);
        delete p;
        // Runs the event loop past the 300 ms delay, so the answer falls due with the page already
        // deleted.
        QTest::qWait(500);
    }
};

KAV_TEST(KonumRaporlariTest)
#include "tst_KonumRaporlariTest.moc"
