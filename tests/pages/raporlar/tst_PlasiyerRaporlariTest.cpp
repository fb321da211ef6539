/*
 * Runs three salesman report pages (time, commission, monthly collections) against a fake service
 * and checks what they send and what they show. A fresh environment with two salesmen and an empty
 * default answer for the three paths is built before a test; the test sets its own answer, builds
 * the page and waits for the request or the rows. The pages ask on their own once built, so an
 * answer must be set before the constructor runs. The last tests cover answers that arrive after a
 * newer request or after the page is gone.
 */
#include "BaseRepository.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwAdvancedTableCell.h"
#include "KwDropdownButtonFormField.h"
#include "KwListeCercevesi.h"
#include "KwMultipleSelectBox.h"
#include "RaporCercevesi.h"
#include "RaporPlasiyerHakedisPage.h"
#include "RaporPlasiyerTahsilatAyBazliPage.h"
#include "RaporPlasiyerZamanRaporuV2Page.h"
#include "RaporTestOrtami.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

const QString zamanYolu = QStringLiteral("/api/Raporlar/PlasiyerZamanRaporu");
const QString hakedisYolu = QStringLiteral("/api/Raporlar/PlasiyerHakedisRaporu");
const QString aylikYolu = QStringLiteral("/api/Raporlar/AylikSatisElemaniBazliTahsilatListesi");

QVariantList satir(const QVariantMap &m)
{
    return { m };
}

// An answer whose one row carries the year it was asked for, late by `gecikme`.
FakeService::Cevap yilCevabi(const QString &yil, int gecikme)
{
    // Result code 1 with a list payload is what the pages take as rows; the year in DEFINITION_
    // lets a test tell from the grid which request was answered.
    IslemSonucu s;
    s.Sonuc = 1;
    s.SonucJSON = satir({ { "DEFINITION_", yil } });
    FakeService::Cevap c = FakeService::sonuc(s);
    c.gecikmeMs = gecikme;
    return c;
}

} // namespace

class PlasiyerRaporlariTest : public QObject
{
    Q_OBJECT
private:
    // Rebuilt by init() for each test and each data row, so request counts start at zero and
    // answers set by one test do not reach the next.
    std::unique_ptr<RaporTestOrtami> m_o;

    // Reads a form field of the newest request to a path. With no request yet it gives an empty
    // string, so the comparison fails instead of last() being called on an empty list.
    QString sonAlan(const QString &yol, const char *alan) const
    {
        const auto l = m_o->istekler(yol);
        return l.isEmpty() ? QString() : l.last().form.value(QString::fromUtf8(alan));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        // The ids 12 and 15 are used throughout: the pages turn them into "Ahmet" and "Mehmet",
        // and the commission page's box lists both.
        BaseRepository("M_SLSMAN")
            .bulkInsert({ { { "LOGICALREF", 12 }, { "DEFINITION_", "Ahmet" } },
                { { "LOGICALREF", 15 }, { "DEFINITION_", "Mehmet" } } });
        // A successful empty list is the starting answer; a test that needs rows or a failure
        // calls sonucVer or isleyici again for its path.
        for (const QString &y : { zamanYolu, hakedisYolu, aylikYolu })
            m_o->servis->sonucVer(y, 1, QVariantList());
    }
    // Without the reset, the assignment in init() would build the new environment while the old
    // one is still alive.
    void cleanup() { m_o.reset(); }

    void zamanSutunlari()
    {
        const KwCells c = RaporPlasiyerZamanRaporuV2PageState::sutunlar();
        QCOMPARE(c.size(), 9);
        // Raw values as the service sends them: ISO text for the time, plain numbers for the rest.
        const QVariantMap r { { "TARIHZ", "2024-03-15T09:05:00" }, { "TUTAR", 1500.5 }, { "GECEN_DAKIKA", 12 } };
        QCOMPARE(KwAdvancedTableCell::build(*c.at(0), r), QString("15.03.2024 09:05"));
        QCOMPARE(c.at(6)->cellType, EnmCellType::money);
        // A minute count stays a bare whole number, "12", with no decimals added.
        QCOMPARE(KwAdvancedTableCell::build(*c.at(8), r), QString("12"));
    }

    // The page shows the day-end's salesmen as chosen, and the drawer's check closes it only
    // once an answer with rows is in.
    void zamanSayfasi()
    {
        m_o->servis->sonucVer(zamanYolu, 1, satir({ { "ISLEM", "Sipariş" } }));
        RaporPlasiyerZamanRaporuV2Page p(RaporPlasiyerZamanRaporuV2PageState::Argumanlar::haritadan(
            { { "satisElemani", 12 }, { "satisElemanlari", QVariantList { 12, 15 } } }));
        // The first load comes from building the page alone; nothing here calls it.
        QTRY_COMPARE(p.tablo()->dataSource().size(), 1);
        // The names come from M_SLSMAN through the ids 12 and 15, joined in that order.
        QCOMPARE(p.satisElemaniKutusu()->altBaslikEtiketi()->text(), QString("Ahmet, Mehmet"));
        QCOMPARE(p.state().satisElemanlari.size(), 2);

        KwListeCercevesi *c = p.cerceve()->cerceve();
        auto *tamam = c->cekmece()->findChild<QToolButton *>("filtreTamam");
        QVERIFY(tamam);
        // Code 99 with no payload is a failed run: the drawer must stay open and the row of the
        // first load must stay in the grid.
        m_o->servis->sonucVer(zamanYolu, 99, QVariant(), "hata");
        c->cekmeceyiAc(true);
        tamam->click();
        QTRY_COMPARE(m_o->istekler(zamanYolu).size(), 2);
        // The request has been counted, but its answer is still to be handled; the pause gives a
        // wrong close or a wrongly emptied grid time to show.
        QTest::qWait(100);
        QVERIFY(c->cekmeceAcik());
        QCOMPARE(p.tablo()->dataSource().size(), 1);

        // A list without rows still counts as an answer, so this run closes the drawer.
        m_o->servis->sonucVer(zamanYolu, 1, QVariantList());
        tamam->click();
        QTRY_VERIFY(!c->cekmeceAcik());
        QCOMPARE(m_o->istekler(zamanYolu).size(), 3);
        // An answer with no rows empties the grid.
        QVERIFY(p.tablo()->dataSource().isEmpty());

        // A change of the salesmen fetches at once, the tile showing the new choice.
        bekle(p.satisElemanlariSecildi({ 15 }));
        QCOMPARE(m_o->istekler(zamanYolu).size(), 4);
        QCOMPARE(sonAlan(zamanYolu, "satisElemaniId"), QString("15"));
        QCOMPARE(p.satisElemaniKutusu()->altBaslikEtiketi()->text(), QString("Mehmet"));
    }

    // Any result code: a list in the payload is the rows; no list keeps them.
    void sonucKoduBakilmaz_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("yuk");
        QTest::addColumn<int>("satir");
        // The payload decides, not the code: two rows under code 99 replace the one loaded before,
        // giving 2. In the other two cases there is no list, so the count stays at 1.
        QTest::newRow("failure with rows")
            << 99 << QVariant(satir({ { "ISLEM", "a" } }) + satir({ { "ISLEM", "b" } })) << 2;
        QTest::newRow("failure without rows") << 99 << QVariant() << 1;
        QTest::newRow("a map") << 1 << QVariant(QVariantMap { { "ISLEM", "a" } }) << 1;
    }
    void sonucKoduBakilmaz()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, yuk);
        m_o->servis->sonucVer(zamanYolu, 1, satir({ { "ISLEM", "x" } }));
        RaporPlasiyerZamanRaporuV2PageState s;
        // The first load puts one row in the state, so that "kept" (1) can be told from "emptied"
        // (0) after the second.
        QVERIFY(bekle(s.raporListeMetod()));
        m_o->servis->sonucVer(zamanYolu, kod, yuk, "hata");
        bekle(s.raporListeMetod());
        // QTEST needs the exact type of the data column, hence the cast of size() to int.
        QTEST(int(s.satirlar.size()), "satir");
    }

    void hakedisSayfasi()
    {
        m_o->servis->sonucVer(hakedisYolu, 1, satir({ { "YIL", 2024 }, { "PRIM_TUTAR", "12,5" } }));
        RaporPlasiyerHakedisPage p;
        QTRY_COMPARE(p.tablo()->dataSource().size(), 1);
        QComboBox *kutu = p.satisElemaniSecimi()->kutu();
        // Two salesmen from init() plus the prompt "Seçiniz", which sits first and carries "-1" as
        // its value.
        QCOMPARE(kutu->count(), 3);
        QCOMPARE(kutu->currentText(), QString("Seçiniz"));
        QCOMPARE(kutu->itemData(0).toString(), QString("-1"));
        bekle(p.satisElemaniSecildi("15"));
        QCOMPARE(sonAlan(hakedisYolu, "satisElemaniId"), QString("15"));
        QCOMPARE(SayanYukleme::acilan, 0);
        p.tablo()->initState();
        QStringList basliklar;
        for (const KwCellPtr &c : p.tablo()->state().columns)
            basliklar << c->dataField;
        // The comparison covers order as well as names, so moving a column breaks it too.
        QCOMPARE(basliklar,
            (QStringList { "YIL", "AY", "SATICI", "DEFINITION_", "STATUSU", "IRSALIYE_NO", "FATURA_NO", "MALZEME",
                "MIKTAR", "FIYAT", "BIRIM", "TUTAR", "ORAN", "PRIM_TUTAR" }));
    }

    void aylikSayfasi_data()
    {
        QTest::addColumn<QVariantMap>("argumanlar");
        QTest::addColumn<bool>("secim");
        QTest::addColumn<QString>("ref");
        QTest::newRow("report menu") << QVariantMap() << true << "-1";
        // Opened with a salesman, the page has no picker and sends satisElemani, 12; the list with
        // 15 in it does not change slsmanRef. Opened without arguments it shows the picker and
        // sends "-1".
        QTest::newRow("day-end") << QVariantMap { { "satisElemani", 12 },
            { "satisElemanlari", QVariantList { 12, 15 } } }
                                 << false << "12";
    }
    void aylikSayfasi()
    {
        QFETCH(QVariantMap, argumanlar);
        RaporPlasiyerTahsilatAyBazliPage p(RaporPlasiyerTahsilatAyBazliPageState::Argumanlar::haritadan(argumanlar));
        // The default answer is empty, so the request is waited for, not rows.
        QTRY_COMPARE(m_o->istekler(aylikYolu).size(), 1);
        QTEST(p.satisElemaniSecimi() != nullptr, "secim");
        QTEST(sonAlan(aylikYolu, "slsmanRef"), "ref");
        QCOMPARE(p.yilEtiketi()->text(), QString::number(QDate::currentDate().year()));
        p.tablo()->initState();
        const KwCells &c = p.tablo()->state().columns;
        // One name column and twelve months; month n sits at index n with the field name n, so
        // index 12 is "Aralık" with field "12".
        QCOMPARE(c.size(), 13);
        QCOMPARE(c.at(0)->dataField, QString("DEFINITION_"));
        QCOMPARE(c.at(1)->header, QString("Ocak"));
        QCOMPARE(c.at(1)->dataField, QString("1"));
        QCOMPARE(c.at(12)->header, QString("Aralık"));
        QCOMPARE(c.at(12)->dataField, QString("12"));
        QCOMPARE(c.at(12)->cellType, EnmCellType::money);
        // Forward does nothing at this year; back steps and asks again.
        p.ileriButonu()->click();
        // A request sent by mistake would need a moment to arrive; only then does a count of 1
        // mean anything.
        QTest::qWait(50);
        QCOMPARE(m_o->istekler(aylikYolu).size(), 1);
        p.geriButonu()->click();
        QTRY_COMPARE(m_o->istekler(aylikYolu).size(), 2);
        QCOMPARE(sonAlan(aylikYolu, "year"), QString::number(QDate::currentDate().year() - 1));
        QTEST(sonAlan(aylikYolu, "slsmanRef"), "ref");
        QCOMPARE(p.yilEtiketi()->text(), QString::number(QDate::currentDate().year() - 1));
    }

    void yilSinirlari()
    {
        // The date is passed in, so the upper limit is 2024 whatever day the test runs. The lower
        // limit is 1970: from 1971 one step back succeeds, the next returns false and leaves the
        // year alone.
        RaporPlasiyerTahsilatAyBazliPageState s({}, QDate(2024, 3, 15));
        QVERIFY(!s.yilIleri());
        QCOMPARE(s.yil, 2024);
        s.yil = 1971;
        QVERIFY(s.yilGeri());
        QCOMPARE(s.yil, 1970);
        QVERIFY(!s.yilGeri());
        QCOMPARE(s.yil, 1970);
        QVERIFY(s.yilIleri());
        QCOMPARE(s.yil, 1971);
    }

    // Two quick steps back: the slow answer for the first year must not land under the second.
    void hizliYilAdimlari()
    {
        const int buYil = QDate::currentDate().year();
        // Only last year's answer is held back, by 600 ms. With 2024 as the current year, 2023 is
        // asked first and answered last, after 2022.
        m_o->servis->isleyici(aylikYolu, [buYil](const FakeService::Istek &i) {
            const QString y = i.form.value("year");
            return yilCevabi(y, y == QString::number(buYil - 1) ? 600 : 0);
        });
        RaporPlasiyerTahsilatAyBazliPage p;
        QTRY_COMPARE(p.tablo()->dataSource().size(), 1);
        p.geriButonu()->click();
        p.geriButonu()->click();
        // The opening load and one request per click: the second click does not wait for the
        // first.
        QTRY_COMPARE(m_o->istekler(aylikYolu).size(), 3);
        const QString ikiYilOnce = QString::number(buYil - 2);
        QTRY_COMPARE(p.tablo()->dataSource().value(0).value("DEFINITION_").toString(), ikiYilOnce);
        // Longer than the 600 ms delay, so the late answer has come in before the grid is read
        // again.
        QTest::qWait(800);
        QCOMPARE(p.yilEtiketi()->text(), ikiYilOnce);
        QCOMPARE(p.tablo()->dataSource().value(0).value("DEFINITION_").toString(), ikiYilOnce);
    }

    void kapaninca_data()
    {
        QTest::addColumn<int>("sayfa");
        QTest::newRow("time") << 0;
        QTest::newRow("commission") << 1;
        QTest::newRow("monthly") << 2;
    }
    // Deletes a page while its answer is still on the way. Nothing is compared after the delete:
    // the test passes if handling the late answer does not touch the dead page and crash.
    void kapaninca()
    {
        QFETCH(int, sayfa);
        for (const QString &y : { zamanYolu, hakedisYolu, aylikYolu })
            m_o->servis->isleyici(y, [](const FakeService::Istek &) { return yilCevabi("x", 300); });
        // The casts give the branches one common pointer type, which the sibling page classes
        // lack.
        QWidget *p = sayfa == 0 ? static_cast<QWidget *>(new RaporPlasiyerZamanRaporuV2Page)
            : sayfa == 1        ? static_cast<QWidget *>(new RaporPlasiyerHakedisPage)
                                : static_cast<QWidget *>(new RaporPlasiyerTahsilatAyBazliPage);
        const QString yol = sayfa == 0 ? zamanYolu : sayfa == 1 ? hakedisYolu : aylikYolu;
        // The page may go only once its request is out, otherwise no answer would be pending. The
        // answer takes 300 ms, and the 500 ms wait after the delete outlasts it.
        QTRY_COMPARE(m_o->istekler(yol).size(), 1);
        delete p;
        QTest::qWait(500);
    }
};

KAV_TEST(PlasiyerRaporlariTest)
#include "tst_PlasiyerRaporlariTest.moc"
