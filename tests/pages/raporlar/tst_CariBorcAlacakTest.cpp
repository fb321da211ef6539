/*
 * Checks how CariBorcAlacakRaporlariPage turns debit and credit into balances, whose authority
 * code it sends, and the SMS it produces for a row. Page tests set the service answer, and where
 * needed the user rows from kullanicilar(), before they build the page, since construction already
 * sends the first query. Tests that depend on the user's rights replace the environment made by
 * init() with one carrying another AUTH_ID. Requests are read back through istekler(), filtered on
 * the report path.
 */
#include "CariBorcAlacakRaporlariPage.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwBetik.h"
#include "KwSelectBox.h"
#include "RaporTestOrtami.h"

#include <QLabel>
#include <QTest>

namespace {

const QString yol = QStringLiteral("/api/Raporlar/CariBorcAlacakRaporlari");

QVariantMap cari(qint64 ref, const QString &ad, const QVariant &borc, const QVariant &alacak, const QString &sehir = "İzmir")
{
    return { { "LOGICALREF", ref }, { "CODE", QString("C%1").arg(ref) }, { "DEFINITION_", ad }, { "CITY", sehir },
        { "DEBIT", borc }, { "CREDIT", alacak } };
}

// Fills M_USER with four users. The user with ID 8 has SLSMAN_REF 9 while another has ID 9, so a
// lookup by the wrong column gives the wrong user. Users 7 and 8 are parent and child, and the one
// with ID 9 has no authority codes.
void kullanicilar()
{
    BaseRepository("M_USER").bulkInsert({
        { { "ID", 7 }, { "AUTH_ID", 3 }, { "CLIENT_NAME", "Ben" }, { "SLSMAN_REF", 42 }, { "CARI_YETKI_KODLARI", "K7" } },
        { { "ID", 8 }, { "PARENT_ID", 7 }, { "CLIENT_NAME", "Çırak" }, { "SLSMAN_REF", 9 }, { "CLIENT_SLSMAN_REF", 90 },
            { "CARI_YETKI_KODLARI", "K9" } },
        { { "ID", 9 }, { "PARENT_ID", 3 }, { "CLIENT_NAME", "Başka" }, { "SLSMAN_REF", 11 } },
        // A user whose salesman reference reads "nobody" must never lend its codes.
        { { "ID", 10 }, { "PARENT_ID", 3 }, { "CLIENT_NAME", "Eksi" }, { "SLSMAN_REF", -1 }, { "CARI_YETKI_KODLARI", "SIZINTI" } },
    });
}

QStringList adlar(const QList<QVariantMap> &l, const char *k)
{
    QStringList s;
    for (const QVariantMap &m : l)
        s << m.value(k).toString();
    return s;
}

} // namespace

class CariBorcAlacakTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;

    QList<FakeService::Istek> istekler() const { return m_o->istekler(yol); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<RaporTestOrtami>(); }
    void cleanup() { m_o.reset(); }

    void bakiyelerVeToplam()
    {
        kullanicilar();
        // Only three of the five rows have a balance: 100.004 - 100 rounds to zero at two decimals
        // and the row without amounts counts as zero, so both are dropped. The last row carries
        // its amounts as Turkish-formatted text.
        m_o->servis->sonucVer(yol, 1,
            QVariantList { cari(1, "Borçlu", 300, 100), cari(2, "Yuvarlanan", 100.004, 100), cari(3, "Alacaklı", 100, 250),
                cari(4, "Boş", QVariant(), QVariant()), cari(5, "Yazılı", "1.500,50", "0,50") });
        CariBorcAlacakRaporlariPage sayfa(2);
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 3);
        QCOMPARE(adlar(sayfa.tablo()->dataSource(), "DEFINITION_"), (QStringList { "Borçlu", "Alacaklı", "Yazılı" }));
        QCOMPARE(sayfa.tablo()->dataSource().at(1).value("BAKIYE").toDouble(), -150.0);
        // 200 - 150 + 1500 = 1550; the creditor's negative balance lowers the total, and 1.500,50
        // - 0,50 is read as 1500.
        QCOMPARE(sayfa.state().toplam, 1550.0);
        QCOMPARE(sayfa.toplamEtiketi()->text(), QString("Toplam: 1.550,00"));
        QCOMPARE(istekler().first().form.value("tur"), QString("2"));
        // A failed answer keeps rows and total.
        m_o->servis->sonucVer(yol, 99, QVariant(), "hata");
        bekle(sayfa.getRaporlar());
        QCOMPARE(sayfa.tablo()->dataSource().size(), 3);
        QCOMPARE(sayfa.toplamEtiketi()->text(), QString("Toplam: 1.550,00"));
    }

    void baslik_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("debtors") << 0 << "Borçlu Cariler";
        QTest::newRow("creditors") << 1 << "Alacaklı Cariler";
        QTest::newRow("both") << 2 << "Borç Alacak Raporu";
        QTest::newRow("other") << 7 << "";
    }
    void baslik()
    {
        QFETCH(int, tur);
        QTEST(CariBorcAlacakRaporlariPageState(tur).baslik(), "baslik");
    }

    void satisElemanlari_data()
    {
        QTest::addColumn<int>("yetki");
        QTest::addColumn<QStringList>("secenekler");
        QTest::newRow("administrator sees everyone") << 1 << QStringList { "Ben", "Çırak", "Başka", "Eksi" };
        QTest::newRow("user sees himself and his own") << 3 << QStringList { "Ben", "Çırak" };
    }
    void satisElemanlari()
    {
        QFETCH(int, yetki);
        // init() has already made an environment. make_unique runs before the assignment, so
        // without this reset the old and the new one would exist at the same time.
        m_o.reset();
        m_o = std::make_unique<RaporTestOrtami>(QVariantMap { { "AUTH_ID", yetki } });
        kullanicilar();
        CariBorcAlacakRaporlariPageState d(0);
        d.satisElemanlariGetir();
        QTEST(adlar(d.satisElemanlari, "CLIENT_NAME"), "secenekler");
    }

    // Nobody chosen: an administrator sees every customer, anyone else his own codes;
    // the user whose salesman reference is -1 is never looked up.
    void secimsizYetkiKodu_data()
    {
        QTest::addColumn<int>("yetki");
        QTest::addColumn<QString>("kod");
        QTest::newRow("administrator") << 1 << "";
        QTest::newRow("user") << 3 << "K7";
    }
    void secimsizYetkiKodu()
    {
        QFETCH(int, yetki);
        m_o.reset();
        m_o = std::make_unique<RaporTestOrtami>(QVariantMap { { "AUTH_ID", yetki } });
        kullanicilar();
        // An empty answer is enough, as only the form of the request is checked.
        m_o->servis->sonucVer(yol, 1, QVariantList());
        CariBorcAlacakRaporlariPage sayfa(0);
        QTRY_COMPARE(istekler().size(), 1);
        QTEST(istekler().first().form.value("yetkiKodu"), "kod");
    }

    void secilenSatisElemani()
    {
        m_o.reset();
        m_o = std::make_unique<RaporTestOrtami>(QVariantMap { { "AUTH_ID", 1 } });
        kullanicilar();
        m_o->servis->sonucVer(yol, 1, QVariantList());
        CariBorcAlacakRaporlariPage sayfa(0);
        QTRY_COMPARE(istekler().size(), 1);
        // The argument is a SLSMAN_REF, not an ID: 9 belongs to Çırak, whose code is K9, while the
        // user with ID 9 has no code.
        bekle(sayfa.satisElemaniSec(9));
        QCOMPARE(istekler().size(), 2);
        QCOMPARE(istekler().last().form.value("yetkiKodu"), QString("K9"));
        // The box shows the chosen user.
        QTRY_VERIFY(sayfa.findChild<KwSelectBox *>("satisElemaniKutusu"));
        QTRY_COMPARE(sayfa.findChild<KwSelectBox *>("satisElemaniKutusu")->altBaslikEtiketi()->text(), QString("Çırak"));
        // A reference no user has keeps the choice before it.
        bekle(sayfa.satisElemaniSec(555));
        QCOMPARE(istekler().last().form.value("yetkiKodu"), QString("K9"));
    }

    void verilenSatisElemaniIleAcilir()
    {
        kullanicilar();
        m_o->servis->sonucVer(yol, 1, QVariantList());
        // The salesman handed to the constructor is already the chosen one; no satisElemaniSec()
        // call is needed.
        CariBorcAlacakRaporlariPage sayfa(2, QVariantMap { { "SLSMAN_REF", 11 }, { "CLIENT_NAME", "Başka" } });
        QTRY_COMPARE(istekler().size(), 1);
        QCOMPARE(sayfa.state().secilenRef, std::optional<qint64>(11));
        QCOMPARE(istekler().first().form.value("yetkiKodu"), QString(""));
    }

    void grupBasligiBakiyeToplami()
    {
        m_o->servis->sonucVer(yol, 1,
            QVariantList { cari(1, "A", 300, 100), cari(2, "B", 50, 0), cari(3, "C", 10, 0, "Ankara") });
        CariBorcAlacakRaporlariPage sayfa(2);
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 3);
        GroupItemModel g;
        // The group holds positions in the data source. Rows 0 and 1 give 200 + 50 = 250,00, and
        // the Ankara row at 2 stays out.
        g.rows = { 0, 1 };
        KwCellPtr sehir;
        sayfa.tablo()->initState();
        for (const KwCellPtr &c : sayfa.tablo()->state().columns)
            if (c->dataField == "CITY")
                sehir = c;
        // The loop leaves sehir null when no column has the field CITY, so this check guards the
        // dereference below.
        QVERIFY(sehir && sehir->customGroupWidget);
        QCOMPARE(sehir->customGroupWidget->builder(g), QString("İzmir    250,00"));
    }

    void alacakliSmsEksiTutar()
    {
        // The stored customer and the report row share the reference 3; the report row itself
        // carries no phone number.
        RaporTestOrtami::cariEkle(3, "Alacaklı", "5321112233");
        m_o->servis->sonucVer(yol, 1, QVariantList { cari(3, "Alacaklı", 100, 250) });
        CariBorcAlacakRaporlariPage sayfa(1, std::nullopt, true);
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 1);
        KwBetik betik;
        // Scripted before the call, because bekle() waits for the whole send, including the
        // confirmation.
        betik.onay(true);
        bekle(sayfa.bildirimGonder(sayfa.tablo()->dataSource().first()));
        QCOMPARE(m_o->smsler().size(), 1);
        // 100 - 250 = -150; the amount keeps its minus sign in the message.
        QVERIFY(m_o->smsler().first().queryValue("mesaj").contains("-150,00 tutarında alacağınız bulunmaktadır."));
        QVERIFY(m_o->smsler().first().queryValue("mesaj").contains("Sayın Alacaklı;"));
    }

    void yuklemeSirasindaKapanir()
    {
        // The delay must be in place before the page is built, since construction sends the query.
        // The page is deleted while that query is pending, and the 500 ms wait lets the 300 ms
        // answer come due.
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        m_o->servis->sonucVer(yol, 1, QVariantList());
        auto *sayfa = new CariBorcAlacakRaporlariPage(0);
        QTRY_COMPARE(istekler().size(), 1);
        delete sayfa;
        QTest::qWait(500);
    }
};

KAV_TEST(CariBorcAlacakTest)
#include "tst_CariBorcAlacakTest.moc"
