#include "BaseRepository.h"
#include "CariRaporlariPageState.h"
#include "DenetimRaporOrtak.h"
#include "KavTestRegistry.h"
#include "OrtakNative.h"
#include "RaporTestOrtami.h"
#include "StokRaporlariPageState.h"

#include <QTest>

// With SIFRELEME_KULLAN the tables keep user and salesman names as cipher text: every
// choice of a user or a salesman shows the names a person reads.
class OkunurAdlarTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<RaporTestOrtami> m_o;

    static QStringList adlar(const QVariantList &l, const char *alan)
    {
        QStringList a;
        for (const QVariant &v : l)
            a << v.toMap().value(QLatin1String(alan)).toString();
        return a;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        Static::ayarlarJsonSistem().insert("SIFRELEME_KULLAN", true);
        BaseRepository("M_SLSMAN").bulkInsert({ { { "LOGICALREF", 5 }, { "DEFINITION_", OrtakNative::alanSifrele("Ali Veli") } } });
        BaseRepository("M_USER").bulkInsert({ { { "ID", 9 }, { "CLIENT_SLSMAN_REF", 5 },
            { "CLIENT_NAME", OrtakNative::alanSifrele("Ayşe Kaya") },
            { "SLSMAN_USERNAME", OrtakNative::alanSifrele("ayse") },
            { "SLSMAN_PASSWORD", OrtakNative::alanSifrele("gizli") } } });
    }
    void cleanup()
    {
        Static::ayarlarJsonSistem().remove("SIFRELEME_KULLAN");
        m_o.reset();
    }

    // The audit reports' salesman and user filters.
    void denetimSecimleri()
    {
        QCOMPARE(adlar(DenetimRaporOrtak::satisElemanlari(), "DEFINITION_"), QStringList { "Ali Veli" });
        const std::optional<QVariantList> k = DenetimRaporOrtak::kullanicilar();
        QVERIFY(k);
        QCOMPARE(adlar(*k, "CLIENT_NAME"), QStringList { "Ayşe Kaya" });
    }

    // The stock-movement "Personel" choice: "Tümü" once, then the readable names, and never
    // a password.
    void stokHareketPersoneli()
    {
        StokRaporlariPageState s({});
        s.personelleriGetir();
        QCOMPARE(adlar(s.personeller, "CLIENT_NAME"), (QStringList { "Tümü", "Ayşe Kaya" }));
        for (const QVariant &v : s.personeller)
            QVERIFY(v.toMap().value("SLSMAN_PASSWORD").toString().isEmpty());
    }

    // The account-movements salesman filter.
    void cariHareketSatisElemani()
    {
        CariRaporlariPageState s(0);
        s.satisElemanlariniOku();
        QStringList a;
        for (const QVariantMap &m : s.satisElemanlari)
            a << m.value("DEFINITION_").toString();
        QCOMPARE(a, (QStringList { "Tümü", "Ali Veli" }));
    }
};

KAV_TEST(OkunurAdlarTest)
#include "tst_OkunurAdlarTest.moc"
