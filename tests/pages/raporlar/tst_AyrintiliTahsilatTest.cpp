/*
 * Checks which form fields the page sends, which rows and salesmen it keeps from the answers, and
 * the message it writes for a remaining debt. The fake service returns a fixed set of items from
 * `init`, and a test swaps in another answer before asking again. Most checks wait for the request
 * count to rise and then read the form of the first or last request. The environment logs in with
 * AUTH_ID 1, and the test for other users builds its own without it.
 */
#include "AyrintiliTahsilatPage.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwBetik.h"
#include "KwMultipleSelectBox.h"
#include "RaporTestOrtami.h"
#include "RaporCercevesi.h"

#include <QTest>
#include <QToolButton>

namespace {

const QString yol = QStringLiteral("/api/Raporlar/AyrintiliTahsilatRaporu");

// An item with a remaining amount of 10 unless told otherwise; pass 0 for one that is fully
// settled.
QVariantMap kalem(const QString &fis, const QVariant &ref, const QString &plasiyer, double kalan = 10)
{
    return { { "CARI_ID", 12 }, { "CARI_UNVAN", "Çiçek Ltd" }, { "FISNO", fis }, { "SALESMANREF", ref },
        { "SALESMAN_NAME", plasiyer }, { "KALAN", kalan } };
}

// Joins reference and name, as in "5|Ali", so one list comparison checks content and order
// together.
QStringList adlar(const QList<QVariantMap> &l)
{
    QStringList s;
    for (const QVariantMap &m : l)
        s << m.value("SLSMAN_REF").toString() + "|" + m.value("CLIENT_NAME").toString();
    return s;
}

} // namespace

class AyrintiliTahsilatTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;

    QList<FakeService::Istek> istekler() const { return m_o->istekler(yol); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>(QVariantMap { { "AUTH_ID", 1 } });
        // Four items give three rows and two salesmen: F-4 has nothing remaining and drops out
        // along with salesman 9, and reference 5 comes twice but is listed once, under its first
        // name, "Ali".
        m_o->servis->sonucVer(yol, 1,
            QVariantList { kalem("F-1", 5, "Ali"), kalem("F-2", 8, "Veli"), kalem("F-3", 5, "Ali başka"),
                kalem("F-4", 9, "Kapanmış", 0) });
    }
    void cleanup() { m_o.reset(); }

    void ilkSorguBuYil_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("collections") << 0 << "ayrintili_tahsilat";
        QTest::newRow("payments") << 1 << "ayrintili_odeme";
    }
    void ilkSorguBuYil()
    {
        QFETCH(int, tur);
        AyrintiliTahsilatPage sayfa(-1, {}, tur);
        QTRY_COMPARE(istekler().size(), 1);
        const int yil = QDate::currentDate().year();
        const auto form = istekler().first().form;
        QCOMPARE(form.value("tarih1"), QString("%1-01-01 00:00:00.000").arg(yil));
        // The range ends at midnight on 1 January of the next year, so the whole of 31 December
        // lies inside it.
        QCOMPARE(form.value("tarih2"), QString("%1-01-01 00:00:00.000").arg(yil + 1));
        // The kind goes out unchanged as `sign`: 0 for collections, 1 for payments.
        QCOMPARE(form.value("sign"), QString::number(tur));
        QCOMPARE(form.value("satisElemanID"), QString("-1"));
        QCOMPARE(form.value("aranan"), QString(""));
        QTEST(sayfa.state().baslikAnahtari(), "baslik");
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 3);
    }

    void satisElemanlariIlkCevaptan()
    {
        AyrintiliTahsilatPage sayfa;
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 3);
        QCOMPARE(adlar(sayfa.state().satisElemanlari), (QStringList { "5|Ali", "8|Veli" }));
        QVERIFY(sayfa.findChild<KwMultipleSelectBox *>("satisElemaniKutusu"));
        // Later answers keep the choices.
        m_o->servis->sonucVer(yol, 1, QVariantList { kalem("F-9", 3, "Yeni") });
        // This answer holds only salesman 3. The table takes its single row, while the choices
        // stay as the first answer set them.
        bekle(sayfa.ayrintiliTahsilatGetir());
        QCOMPARE(adlar(sayfa.state().satisElemanlari), (QStringList { "5|Ali", "8|Veli" }));
        QCOMPARE(sayfa.tablo()->dataSource().size(), 1);
    }

    // A failed first query must not use up the one chance to fill the salesman choices: `ilkSorgu`
    // stays set, and the next good answer supplies them.
    void basarisizIlkSorgu()
    {
        m_o->servis->sonucVer(yol, 99, QVariant(), "hata");
        AyrintiliTahsilatPage sayfa;
        QTRY_COMPARE(istekler().size(), 1);
        // The count above only shows that the request went out; this gives the failed answer time
        // to be handled.
        QTest::qWait(30);
        QVERIFY(sayfa.state().ilkSorgu);
        m_o->servis->sonucVer(yol, 1, QVariantList { kalem("F-1", 5, "Ali") });
        bekle(sayfa.ayrintiliTahsilatGetir());
        QCOMPARE(adlar(sayfa.state().satisElemanlari), QStringList { "5|Ali" });
    }

    void secimBekler()
    {
        AyrintiliTahsilatPage sayfa;
        QTRY_COMPARE(istekler().size(), 1);
        sayfa.satisElemanlariSecildi({ "8", "5" });
        // Nothing can be polled for when no request is expected, so the test waits a little and
        // then checks that the count has not moved.
        QTest::qWait(30);
        QCOMPARE(istekler().size(), 1);
        auto *tamam = sayfa.findChild<QToolButton *>("filtreTamam");
        QVERIFY(tamam);
        tamam->click();
        QTRY_COMPARE(istekler().size(), 2);
        // The first chosen salesman goes out alone and the whole choice goes out as a list, in the
        // order picked: 8 and 5 give "8" and "[8,5]".
        QCOMPARE(istekler().last().form.value("satisElemanID"), QString("8"));
        QCOMPARE(istekler().last().form.value("satisElemanIdList"), QString("[8,5]"));

        // An empty choice has no first salesman: all of them.
        sayfa.satisElemanlariSecildi({});
        tamam->click();
        QTRY_COMPARE(istekler().size(), 3);
        QCOMPARE(istekler().last().form.value("satisElemanID"), QString("-1"));
        QCOMPARE(istekler().last().form.value("satisElemanIdList"), QString("[]"));
    }

    void yoneticiDegilseSecimYok()
    {
        // Drops the old environment first; plain assignment would build the new one while the old
        // one was still alive.
        m_o.reset();
        m_o = std::make_unique<RaporTestOrtami>();
        m_o->servis->sonucVer(yol, 1, QVariantList { kalem("F-1", 5, "Ali") });
        // Without AUTH_ID 1 there is no box to choose from, and the salesmen given to the
        // constructor go straight into the form.
        AyrintiliTahsilatPage sayfa(5, { 5, 8 }, 0);
        QTRY_COMPARE(istekler().size(), 1);
        QCOMPARE(istekler().first().form.value("satisElemanID"), QString("5"));
        QCOMPARE(istekler().first().form.value("satisElemanIdList"), QString("[5,8]"));
        QVERIFY(!sayfa.findChild<KwMultipleSelectBox *>("satisElemaniKutusu"));
    }

    void smsKalanVeFisNo()
    {
        // The id matches the CARI_ID that `kalem` puts on its items, which ties the phone number
        // to the row being notified.
        RaporTestOrtami::cariEkle(12, "Çiçek Ltd", "5321112233");
        AyrintiliTahsilatPage sayfa(-1, {}, 0, true);
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 3);
        KwBetik betik;
        // Scripts the answer to the confirmation, so the send goes on without anyone clicking.
        betik.onay(true);
        bekle(sayfa.bildirimGonder(sayfa.tablo()->dataSource().first()));
        QCOMPARE(m_o->smsler().size(), 1);
        // The text comes from the row itself: FISNO "F-1" and KALAN 10, written as "10,00".
        QVERIFY(m_o->smsler().first().queryValue("mesaj").contains(
            "F-1 fiş numaralı işleminizden kalan 10,00 tutarında borcunuz bulunmaktadır."));
    }

    void yuklemeSirasindaKapanir()
    {
        // Slows the service down before the page is built, so that the very first request is still
        // open when the page is deleted.
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        auto *sayfa = new AyrintiliTahsilatPage;
        QTRY_COMPARE(istekler().size(), 1);
        delete sayfa;
        // Outlasts the 300 ms delay, so the answer comes in after the page has gone.
        QTest::qWait(500);
    }
};

KAV_TEST(AyrintiliTahsilatTest)
#include "tst_AyrintiliTahsilatTest.moc"
