/*
 * Runs the personnel map page against a fake service and a map that records the script calls made
 * on it. Constructing a page pulls a map from the factory set in init(), so the factory must be in
 * place first and m_harita is set only from then on. A map-ready signal or the timer starts a
 * pass: one request for positions, whose rows become addMarkerWithJsonStr calls that isaretler()
 * reads back. The later cases leave the page aside and check the local map widget, its caption
 * placement and the route.
 */
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KayitPersonelHaritasi.h"
#include "konum_islemleri/KonumTakibiPage.h"
#include "PersonelHaritaGorunumu.h"
#include "Static.h"
#include "TestOrtami.h"
#include "V806Rotalar.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString yol = QStringLiteral("/api/DigerIslemler/KonumBilgisiGetir");

// A missing label and an empty one both read as an empty string, so a check on an empty reason
// says nothing about the bar being there; its presence is counted separately.
QString etiket(const QWidget *w, const char *ad)
{
    const auto *l = w->findChild<QLabel *>(QLatin1String(ad));
    return l ? l->text() : QString();
}

// Coordinates are variants so that a row can carry text in place of a number. The user's name
// follows from the id: id 1 gives "Kişi 1".
QVariantMap konum(qint64 id, const QVariant &enlem, const QVariant &boylam, const QVariant &ozellik)
{
    return { { "ID", id }, { "ENLEM", enlem }, { "BOYLAM", boylam }, { "KONUM_TURU_ADI", "Ziyaret" },
        { "KONUM_TURU_CSS_CLASS", "fa fa-user" }, { "KULLANICI_BILGISI", QString("Kişi %1").arg(id) },
        { "KULLANICI_OZELLIK_JSON", ozellik } };
}

} // namespace

class KonumTakibiTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // The page gets the map by unique_ptr, so this is only a watcher; it turns null when the map
    // is destroyed, which gecisSirasindaKapanir relies on.
    QPointer<KayitPersonelHaritasi> m_harita;

    // Lists the markers in the order they were sent, summed over all passes so far: two passes of
    // two rows give 4 entries, not 2. It dereferences m_harita, so a page must be alive.
    QVariantList isaretler() const
    {
        QVariantList l;
        for (const QString &m : m_harita->metinler("addMarkerWithJsonStr"))
            l << KavJson::parse(m.toUtf8());
        return l;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        // The address is known only once the fake service exists, and it has to be stored before a
        // page sends its first request.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        // The factory hands ownership to its caller and keeps just the watching pointer. It
        // captures this, so cleanup() takes it out again.
        PersonelHaritasi::ureticiAyarla([this] {
            auto h = std::make_unique<KayitPersonelHaritasi>();
            m_harita = h.get();
            return h;
        });
        // Three rows give two markers: the latitude "38,5" of row 2 is text with a comma, not a
        // number. Row 1 alone brings a colour.
        m_servis->sonucVer(yol, 1,
            QVariantList { konum(1, 38.4, 27.1, R"({"KULLANICI_OZELLIK":{"HARITA_RENK":"blue"}})"),
                konum(2, "38,5", 27.2, QVariant()), konum(3, 39.9, 32.8, QVariant()) });
    }
    void cleanup()
    {
        PersonelHaritasi::ureticiAyarla({});
        m_servis.reset();
        m_ortam.reset();
    }

    // Red is the fallback whenever no colour can be read. The last row shows that the nesting
    // counts: HARITA_RENK at the top level is ignored, while the same value inside
    // KULLANICI_OZELLIK is used.
    void renk_data()
    {
        QTest::addColumn<QVariant>("ozellik");
        QTest::addColumn<QString>("renk");
        QTest::newRow("set") << QVariant(R"({"KULLANICI_OZELLIK":{"HARITA_RENK":"blue"}})") << "blue";
        QTest::newRow("null") << QVariant::fromValue(nullptr) << "red";
        QTest::newRow("missing") << QVariant() << "red";
        QTest::newRow("unreadable") << QVariant("{bozuk") << "red";
        QTest::newRow("no member") << QVariant(R"({"KULLANICI_OZELLIK":{}})") << "red";
        QTest::newRow("no object") << QVariant(R"({"HARITA_RENK":"blue"})") << "red";
    }
    void renk()
    {
        QFETCH(QVariant, ozellik);
        QFETCH(QString, renk);
        QCOMPARE(KonumTakibiPageState::renk(ozellik), renk);
    }

    // Follows the start in its real order: the page loads its HTML once, names the platform after
    // the load signal, and draws after the map-ready signal. Only this pass may move the map's
    // centre.
    void hazirGecisiIlkIsaretiOrtalar()
    {
        KonumTakibiPage sayfa;
        QVERIFY(m_harita);
        QCOMPARE(m_harita->yuklenenler.size(), 1);
        // Two of these are functions the page calls by name and the third is the callback it waits
        // for, so renaming one in the HTML alone would break the link.
        for (const char *ad : { "dedectPlatform", "addMarkerWithJsonStr", "mapHazir" })
            QVERIFY(m_harita->yuklenenler.first().contains(QLatin1String(ad)));
        Q_EMIT m_harita->yuklendi();
        QCOMPARE(m_harita->metinler("dedectPlatform"), QStringList { "mobile" });
        Q_EMIT m_harita->mapHazir(QString());
        QTRY_COMPARE(isaretler().size(), 2);
        const FakeService::Istek istek = m_servis->isteklerYolu(yol).first();
        // The whole form is compared, so an added or dropped field fails as well as a changed
        // value.
        QCOMPARE(istek.form,
            (QMap<QString, QString> { { "aranan", "" }, { "hiz1", "-1" }, { "hiz2", "-1" }, { "kullanici_id", "-1" },
                { "konum_tur_id", "-1" } }));
        // The row without numeric coordinates is skipped.
        const QVariantMap ilk = isaretler().at(0).toMap();
        const QVariantMap ikinci = isaretler().at(1).toMap();
        // Latitude comes first in coords. Swapping the two would put the marker elsewhere without
        // any error.
        QCOMPARE(ilk.value("coords").toList(), (QVariantList { 38.4, 27.1 }));
        QCOMPARE(ilk.value("setCenter"), QVariant(true));
        // Centring belongs to the first drawn marker alone; with true on both, the map would end
        // up on the last one.
        QCOMPARE(ikinci.value("setCenter"), QVariant(false));
        // The group is the row's ID as text. The local map uses the group to find a marker it
        // already shows, so a changing value would pile up markers in place of moving them.
        QCOMPARE(ilk.value("grup"), QVariant("1"));
        QCOMPARE(ilk.value("iconColor"), QVariant("blue"));
        QCOMPARE(ikinci.value("iconColor"), QVariant("red"));
        QCOMPARE(ilk.value("iconPreset"), QVariant("islands#glyphIcon"));
        QCOMPARE(ilk.value("iconGlyph"), QVariant("fa fa-user"));
        QCOMPARE(ilk.value("iconCaptionMaxWidth"), QVariant("50"));
        QCOMPARE(ilk.value("iconCaption"), QVariant("Kişi 1"));
        QCOMPARE(ilk.value("ballonContent"), QVariant("Ziyaret"));
        QCOMPARE(ilk.value("draggable"), QVariant(false));
    }

    // The map-ready signal is never emitted here, so the markers come from timer passes alone.
    // These must leave the centre as it is, or the map would jump away from where the user has
    // moved it.
    void zamanliGecisOrtalamaz()
    {
        KonumTakibiPage sayfa;
        QCOMPARE(sayfa.durum()->zamanlayici().interval(), 20000);
        QVERIFY(sayfa.durum()->zamanlayici().isActive());
        sayfa.durum()->zamanlayici().setInterval(40);
        // Four markers are two passes of two; the comparison is >= because a further pass may land
        // before the check.
        QTRY_VERIFY(isaretler().size() >= 4);
        for (const QVariant &v : isaretler())
            QCOMPARE(v.toMap().value("setCenter"), QVariant(false));
    }

    void basarisizCevapCizmez()
    {
        m_servis->sonucVer(yol, 99, QVariant(), "hata");
        KonumTakibiPage sayfa;
        Q_EMIT m_harita->mapHazir(QString());
        QTRY_COMPARE(m_servis->isteklerYolu(yol).size(), 1);
        // The request is recorded before its answer has been handled, so the page gets a moment in
        // which a wrongly drawn marker would show up.
        QTest::qWait(50);
        QVERIFY(isaretler().isEmpty());
    }

    // A pass without positions says so once, above the map, with the service's reason and
    // whether the markers shown are from before; logged once while it lasts, gone after the
    // next good pass.
    void basarisizGecisSoylenir_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("mesaj");
        // With kes set the connection is cut and no answer arrives, so kod and mesaj play no part
        // in that row.
        QTest::addColumn<bool>("kes");
        QTest::addColumn<bool>("oncedenVar");
        QTest::addColumn<QString>("neden");
        QTest::addColumn<QString>("kalan");
        const QString yok = QStringLiteral("Hiçbir kayıt yüklenmedi.");
        const QString eski = QStringLiteral("Gösterilen kayıtlar önceki yüklemeden.");
        QTest::newRow("refused with a reason") << 0 << "Konum servisi kapalı" << false << false
                                               << "Konum servisi kapalı" << yok;
        QTest::newRow("refused without a reason") << 0 << "" << false << false << "" << yok;
        QTest::newRow("lost answer, markers shown") << 1 << "" << true << true << "" << eski;
    }
    void basarisizGecisSoylenir()
    {
        QFETCH(int, kod);
        QFETCH(QString, mesaj);
        QFETCH(bool, kes);
        QFETCH(bool, oncedenVar);
        QFETCH(QString, neden);
        QFETCH(QString, kalan);
        KonumTakibiPage sayfa;
        sayfa.show();
        if (oncedenVar) {
            // A good first pass puts two markers on the map, which the failing passes below must
            // then describe as left from before.
            Q_EMIT m_harita->mapHazir(QString());
            QTRY_COMPARE(isaretler().size(), 2);
        }
        const QStringList once = TestOrtami::hataGunlukleri();
        if (kes)
            // every answer lost, the client's own retry's too
            m_servis->arizaSecici = [](const FakeService::Istek &) { return FakeService::Ariza::BaglantiKes; };
        else
            m_servis->sonucVer(yol, kod, QVariant(), mesaj);
        // Counted before the failing passes. Two passes send at least two requests, and more when
        // the client repeats a lost one, hence the >= below.
        const int istek = m_servis->isteklerYolu(yol).size();
        // Two failures in a row are what prove "once": the second must add neither another bar nor
        // another log entry.
        QCoro::waitFor(sayfa.durum()->personelKonumListesiMetod(false));
        QCoro::waitFor(sayfa.durum()->personelKonumListesiMetod(false));
        QVERIFY(m_servis->isteklerYolu(yol).size() >= istek + 2);
        QCOMPARE(sayfa.findChildren<QWidget *>("yuklemeHatasi").size(), 1);
        QCOMPARE(etiket(&sayfa, "yuklemeHatasiMetni"), QString("Liste yüklenemedi."));
        QCOMPARE(etiket(&sayfa, "yuklemeHatasiNedeni"), neden);
        QCOMPARE(etiket(&sayfa, "yuklemeHatasiKalan"), kalan);
        QTRY_COMPARE(TestOrtami::hataGunlukleri().size(), once.size() + 1);
        QCOMPARE(isaretler().size(), oncedenVar ? 2 : 0);
        // the retry on the bar is the next pass; a good one takes the bar away
        m_servis->arizaSecici = {};
        // One row in the good answer, so the total becomes 2 + 1 = 3 with earlier markers and 0 +
        // 1 = 1 without.
        m_servis->sonucVer(yol, 1, QVariantList { konum(4, 41.0, 29.0, QVariant()) });
        sayfa.findChild<QPushButton *>("tekrarDene")->click();
        QTRY_VERIFY(sayfa.findChildren<QWidget *>("yuklemeHatasi").isEmpty());
        QCOMPARE(isaretler().size(), oncedenVar ? 3 : 1);
    }

    // The page is deleted before its 50 ms timer can fire. Waiting 200 ms covers several
    // intervals, so a timer outliving the page would be seen as a request.
    void ilkTiktanOnceKapanir()
    {
        auto *sayfa = new KonumTakibiPage;
        sayfa->durum()->zamanlayici().setInterval(50);
        delete sayfa;
        QTest::qWait(200);
        QVERIFY(m_servis->isteklerYolu(yol).isEmpty());
    }

    // The answer is held back 200 ms and the page deleted once the request has arrived. The 400 ms
    // wait outlasts the answer, so code resuming on the deleted page would run within this test.
    void gecisSirasindaKapanir()
    {
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        m_servis->yavasGecikmeMs = 200;
        auto *sayfa = new KonumTakibiPage;
        Q_EMIT m_harita->mapHazir(QString());
        QTRY_COMPARE(m_servis->isteklerYolu(yol).size(), 1);
        delete sayfa;
        QTest::qWait(400);
        QVERIFY(!m_harita);
    }

    void yerelHaritaIsaretleriCizer()
    {
        YerelPersonelHaritasi h;
        // The spy is attached before the load, so a signal sent from inside htmlYukle() is counted
        // too.
        QSignalSpy hazir(&h, &PersonelHaritasi::mapHazir);
        h.htmlYukle(QString());
        QTRY_COMPARE(hazir.size(), 1);
        auto *g = qobject_cast<PersonelHaritaGorunumu *>(h.gorunum());
        QVERIFY(g);
        // Longitude is the same for every marker, so their places differ by latitude alone.
        const auto isaret = [](const char *grup, double enlem, const QString &baslik) {
            MapObject m;
            m.coords = { enlem, 27.0 };
            m.grup = QLatin1String(grup);
            m.iconColor = QStringLiteral("blue");
            m.iconCaption = baslik;
            return QString::fromUtf8(KavJson::yaz(m.toJson()));
        };
        h.cagir("addMarkerWithJsonStr", isaret("1", 38.0, "Ali"));
        // Quotes, brackets and a semicolon in a caption must come through as plain text, not end
        // the string or be run as script.
        h.cagir("addMarkerWithJsonStr", isaret("2", 39.0, "\"); alert('x'); (\""));
        // A marker of a group already shown moves it.
        h.cagir("addMarkerWithJsonStr", isaret("1", 40.0, "Ali"));
        h.cagir("addMarkerWithJsonStr", "{bozuk");
        // Four calls leave two markers: one added group 1, one added group 2, one moved group 1
        // from 38 to 40 at its old index, and the unreadable one changed nothing.
        QCOMPARE(g->isaretler().size(), 2);
        QCOMPARE(g->isaretler().at(0).enlem, 40.0);
        QCOMPARE(g->isaretler().at(0).renk, QColor("blue"));
        QCOMPARE(g->isaretler().at(1).baslik, QString("\"); alert('x'); (\""));
        // North is up.
        const QSizeF boyut(400, 300);
        // Widget y grows downward, so latitude 40 must get a smaller y than latitude 39.
        QVERIFY(PersonelHaritaGorunumu::konum(g->isaretler().at(0), g->isaretler(), boyut).y()
            < PersonelHaritaGorunumu::konum(g->isaretler().at(1), g->isaretler(), boyut).y());
    }

    // A marker at an edge of the map keeps its caption whole: shifted inward, still by it.
    void baslikHaritaIcinde_data()
    {
        QTest::addColumn<int>("sira");
        QTest::addColumn<QSizeF>("boyut");
        const QStringList kenarlar { "north", "south", "west", "east" };
        // Four edges in two sizes make eight rows. The index i picks the marker in the test, so
        // kenarlar must keep the order of the coordinates there.
        for (const QSizeF &b : { QSizeF(400, 300), QSizeF(100, 90) })
            for (int i = 0; i < kenarlar.size(); ++i)
                QTest::addRow("%s %gx%g", qPrintable(kenarlar.at(i)), b.width(), b.height()) << i << b;
    }
    void baslikHaritaIcinde()
    {
        QFETCH(int, sira);
        QFETCH(QSizeF, boyut);
        QList<PersonelHaritaGorunumu::Isaret> hepsi;
        // The points surround 39, 27, so 41 is the northern edge, 37 the southern, 25 the western
        // and 29 the eastern.
        for (const auto &[enlem, boylam] : { std::pair(41.0, 27.0), { 37.0, 27.0 }, { 39.0, 25.0 }, { 39.0, 29.0 } }) {
            PersonelHaritaGorunumu::Isaret i;
            i.enlem = enlem;
            i.boylam = boylam;
            i.baslik = QStringLiteral("Ayşe Yılmaz, saha satış");
            hepsi << i;
        }
        const QPointF nokta = PersonelHaritaGorunumu::konum(hepsi.at(sira), hepsi, boyut);
        const QRectF alan = PersonelHaritaGorunumu::baslikAlani(nokta, boyut);
        QVERIFY2(QRectF(QPointF(), boyut).contains(alan),
            qPrintable(QStringLiteral("%1,%2 %3x%4").arg(alan.x()).arg(alan.y()).arg(alan.width()).arg(alan.height())));
        // A caption squeezed to no width would fit inside the map and still show nothing.
        QVERIFY(alan.width() > 0);
        QVERIFY(alan.left() <= nokta.x() && nokta.x() <= alan.right());
        // Shifting inward may move the caption off the marker's height, but by less than 40
        // pixels.
        QVERIFY(qAbs(alan.center().y() - nokta.y()) < 40);
    }

    void rotaHazir()
    {
        std::unique_ptr<QWidget> w(V806Rotalar::sayfaYap("/PersonelKonumPage"));
        QVERIFY(qobject_cast<KonumTakibiPage *>(w.get()));
    }
};

KAV_TEST(KonumTakibiTest)
#include "tst_KonumTakibiTest.moc"
