#include "BllCariKart.h"
#include "BllStokKarti.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavKayit.h"
#include "KavLocalStorage.h"
#include "KavSqlite.h"
#include "KavTestRegistry.h"
#include "KurulumAyarlari.h"
#include "M_CLCARD.h"
#include "M_ITEMS.h"
#include "M_ITEM_PRICE_LIST.h"
#include "M_ITEM_UNIT.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <functional>
#include <memory>

namespace {

const QStringList anahtarAlanlari { QStringLiteral("PK_ID"), QStringLiteral("LOGICALREF"), QStringLiteral("ID") };

// A row that reads cleanly and would change the stored row of key 1: the record's own
// defaults under that key.
QVariantMap iyiSatir(const KayitTanimi &tanim)
{
    QVariantMap s = KavKayit(tanim).toJson();
    s.remove(QStringLiteral("PK_ID"));
    for (const QString &k : { QStringLiteral("LOGICALREF"), QStringLiteral("ID") })
        if (s.contains(k))
            s.insert(k, 1);
    return s;
}

// A further row with one field of the wrong kind.
QVariantMap bozukSatir(const KayitTanimi &tanim)
{
    QVariantMap s = iyiSatir(tanim);
    for (const QString &k : { QStringLiteral("LOGICALREF"), QStringLiteral("ID") })
        if (s.contains(k))
            s.insert(k, 2);
    for (const AlanTanimi &a : tanim.alanlar()) {
        if (a.yer != AlanYeri::Kolon || anahtarAlanlari.contains(a.ad))
            continue;
        if (a.tur == AlanTuru::Metin)
            s.insert(a.ad, QVariantMap { { QStringLiteral("a"), 1 } });
        else
            s.insert(a.ad, QStringLiteral("x"));
        return s;
    }
    return s;
}

QVariantList ikiSatir(const KayitTanimi &tanim)
{
    return { iyiSatir(tanim), bozukSatir(tanim) };
}

// Every list of an incremental answer empty but the one that holds the bad row.
QVariantMap artimli(const QStringList &adlar, const QString &bozukListe, const KayitTanimi &tanim)
{
    QVariantMap m;
    for (const QString &ad : adlar)
        m.insert(ad, ad == bozukListe ? ikiSatir(tanim) : QVariantList());
    return m;
}

struct Indirme
{
    QString yol; // as the fake service matches it
    QStringList tablolar;
    std::function<QVariant()> bozukSatirli; // the answer that carries one unreadable row
    std::function<QCoro::Task<void>()> calistir;
};

const QHash<QString, Indirme> &indirmeler()
{
    static const QHash<QString, Indirme> h {
        { QStringLiteral("stok"),
            { QStringLiteral("/api/malzeme/StokKartlari"),
                { QStringLiteral("M_ITEMS"), QStringLiteral("M_ITEM_UNIT"), QStringLiteral("M_ITEM_PRICE_LIST") },
                [] {
                    return artimli({ QStringLiteral("SP_ITEMS_LIST_UPDATED"), QStringLiteral("SP_ITEMS_LIST_NON_INTEGRATION"),
                                       QStringLiteral("SP_ITMUNITA_LIST_UPDATED"),
                                       QStringLiteral("SP_ITMUNITA_LIST_NON_INTEGRATION"),
                                       QStringLiteral("SP_PRC_LIST_UPDATED"), QStringLiteral("SP_PRC_LIST_NON_INTEGRATION") },
                        QStringLiteral("SP_PRC_LIST_NON_INTEGRATION"), M_ITEM_PRICE_LIST::tanim());
                },
                []() -> QCoro::Task<void> { co_await BllStokKarti().stoKartiSunucudanGetir(); } } },
        { QStringLiteral("cari"),
            { QStringLiteral("/api/Musteri/Cariler"), { QStringLiteral("M_CLCARD") },
                [] {
                    return artimli({ QStringLiteral("SP_CLCARD_LIST_UPDATED"), QStringLiteral("SP_CLCARD_LIST_NON_INTEGRATION") },
                        QStringLiteral("SP_CLCARD_LIST_UPDATED"), M_CLCARD::tanim());
                },
                []() -> QCoro::Task<void> { co_await BllCariKart().cariKartSunucudanGetir(); } } },
    };
    return h;
}

// The stored row of key 1 that a download must not touch.
void eskiSatirYaz(const QString &tablo)
{
    const BaseRepository depo(tablo);
    QVariantMap s { { QStringLiteral("SPEC_FIELD1"), QStringLiteral("onceki") } };
    for (const QString &k : { QStringLiteral("LOGICALREF"), QStringLiteral("ID") })
        if (depo.getTableColumns().contains(k))
            s.insert(k, 1);
    depo.bulkInsert({ s });
}

QList<QVariantMap> tumu(const QString &tablo)
{
    return BaseRepository(tablo).getAll({}, std::nullopt, false);
}

} // namespace

class IndirmeCevabiTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

private Q_SLOTS:
    void initTestCase() { QVERIFY(KurulumAyarlari::dosyadanYukle(QStringLiteral(V806_SOURCE_DIR "/assets/kurulum.sample.json"))); }

    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
    }

    void cleanup()
    {
        m_servis.reset();
        m_ortam.reset();
    }

    // A payload of the wrong shape is refused before the first write: whatever the
    // download replaces or merges keeps the rows it had.
    void yanlisCevapSatirlariKorur_data()
    {
        QTest::addColumn<QString>("indirme");
        QTest::addColumn<QString>("cevap");
        const QStringList cevaplar { QStringLiteral("null"), QStringLiteral("{}"), QStringLiteral("\"x\""),
            QStringLiteral("[1]"), QStringLiteral("bozuk satır") };
        QStringList adlar = indirmeler().keys();
        adlar.sort();
        for (const QString &ad : adlar)
            for (const QString &c : cevaplar)
                QTest::addRow("%s %s", qPrintable(ad), qPrintable(c)) << ad << c;
    }

    void yanlisCevapSatirlariKorur()
    {
        QFETCH(QString, indirme);
        QFETCH(QString, cevap);
        const Indirme &i = indirmeler().value(indirme);
        QHash<QString, QList<QVariantMap>> once;
        for (const QString &t : i.tablolar) {
            eskiSatirYaz(t);
            once.insert(t, tumu(t));
        }

        QVariant yuk;
        if (cevap == QLatin1String("null"))
            yuk = QVariant();
        else if (cevap == QLatin1String("{}"))
            yuk = QVariantMap();
        else if (cevap == QLatin1String("\"x\""))
            yuk = QStringLiteral("x");
        else if (cevap == QLatin1String("[1]"))
            yuk = QVariantList { 1 };
        else
            yuk = i.bozukSatirli();
        m_servis->sonucVer(i.yol, 1, yuk);

        try {
            bekle(i.calistir());
        } catch (const std::exception &) {
            // Refusing by throwing is fine; what counts is the stored rows.
        }
        for (const QString &t : i.tablolar)
            QCOMPARE(tumu(t), once.value(t));
    }
};

KAV_TEST(IndirmeCevabiTest)
#include "tst_IndirmeCevabiTest.moc"
