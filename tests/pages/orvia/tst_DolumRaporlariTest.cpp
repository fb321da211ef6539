/*
 * Drives the filling report's page and state, and the plant's home page, against a fake service
 * that gives canned answers. init() makes a new environment holding three records in two batches,
 * and cleanup() closes a leftover snack bar before dropping it. The records come from kayit(), so
 * the batch number, the record ID and the presence of analysis rows are what the checks tell
 * apart. Pages opened by the code under test go through SayfaKayitlari::acici(), which tests
 * replace with a coroutine that notes the request and returns at once.
 */
#include "DolumOperasyonuAnasayfaPage.h"
#include "DolumOrtami.h"
#include "DolumRaporlariPage.h"
#include "FakeDeviceService.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTableCell.h"
#include "KwAdvancedTable.h"
#include "KwSmallCard.h"

#include <QTest>
#include <QToolButton>

namespace {

const QString raporYolu = QStringLiteral("/api/TupGazRaporlar/DolumIzlenebilirlik");

// The batch number is written twice, as PARTI_NO of the header and as DOLUM_PARTI_NO of the one
// movement. The table groups by the second name, while analizRengi() reads the first back from the
// arguments of the opened page.
QVariantMap kayit(const char *parti, qint64 id, bool analizli, const char *seri)
{
    // Without analysis the list is empty rather than absent, so the key is in the record either
    // way.
    QVariantList analiz;
    if (analizli)
        analiz << QVariantMap { { "ID", 1 } };
    return { { "DOLUM_ISLEM", QVariantMap { { "ID", id }, { "PARTI_NO", QString::fromUtf8(parti) } } },
        { "DOLUM_HAREKETLERI",
            QVariantList { QVariantMap { { "DOLUM_PARTI_NO", QString::fromUtf8(parti) },
                { "TUP_SERI_NO_URETICI", QString::fromUtf8(seri) }, { "ISLEM_TARIHI", "2026-01-02T03:04:05" } } } },
        { "DOLUM_ANALIZ_DEGERLERI", analiz } };
}

} // namespace

// The filling traceability report, its batch groups and print, and the plant's home.
class DolumRaporlariTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<DolumOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<DolumOrtami>();
        // P1 comes twice, first without and then with analysis, so a lookup by batch shows which
        // record it took: ID 1 without analysis means the first.
        m_o->servis->sonucVer(raporYolu, 1,
            QVariantList { kayit("P1", 1, false, "U1"), kayit("P1", 2, true, "U2"), kayit("P2", 3, true, "U3") });
    }
    void cleanup()
    {
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_o.reset();
    }

    // The first load asks from the moment of opening to itself; each record gives its first
    // cylinder as a row; a batch number names its first record.
    void ilkYukleme()
    {
        DolumRaporlariPageState s;
        bekle(s.init());
        const FakeService::Istek i = m_o->servis->isteklerYolu(raporYolu).value(0);
        QCOMPARE(i.form.value("tarih1"), i.form.value("tarih2"));
        // The record filter goes out as an empty JSON array; a missing field would read as an
        // empty string here.
        QCOMPARE(i.form.value("dolumIslemIdArray"), L("[]"));
        QCOMPARE(s.satirlar.size(), 3);
        QCOMPARE(s.grupluDolumGetir(L("P1"))->value("DOLUM_ISLEM").toMap().value("ID").toLongLong(), qint64(1));
        // An unknown batch gives an empty result, so a caller must test it before dereferencing.
        // P1 and P2 below are known to be in the answer.
        QVERIFY(!s.grupluDolumGetir(L("P9")));
        QVERIFY(!DolumRaporlariPageState::analizVar(*s.grupluDolumGetir(L("P1"))));
        QVERIFY(DolumRaporlariPageState::analizVar(*s.grupluDolumGetir(L("P2"))));
        // a failed load keeps what was shown
        m_o->servis->arizaEkle(FakeService::Ariza::Hata500);
        // The same init() serves as the reload, now on a state that already holds records; a list
        // cleared before the request would give 0 below.
        bekle(s.init());
        QCOMPARE(s.kayitlar.size(), 3);
    }

    // The battery is grey without analysis rows and blue after the analysis page closes and
    // the report is read again.
    void analizRengi()
    {
        // Set before the page is built, because the page loads by itself. One record makes one
        // group, and so two group buttons further down.
        m_o->servis->sonucVer(raporYolu, 1, QVariantList { kayit("P1", 1, false, "U1") });
        DolumRaporlariPage p;
        QTRY_COMPARE(p.tablo()->dataSource().size(), 1);
        KwCellPtr parti;
        for (const KwCellPtr &c : p.tablo()->state().columns + p.tablo()->state().groupColumns)
            if (c->dataField == QLatin1String("DOLUM_PARTI_NO"))
                parti = c;
        QVERIFY(parti && parti->groupBy && parti->customGroupWidget);
        // the transaction date in the program's one date form
        for (const KwCellPtr &c : p.tablo()->state().columns + p.tablo()->state().groupColumns)
            if (c->dataField == QLatin1String("ISLEM_TARIHI"))
                QCOMPARE(KwAdvancedTableCell::build(*c, { { "ISLEM_TARIHI", "2024-01-10T09:30:00" } }), L("10.01.2024"));
        // The model carries nothing but the key, so the colour has to be found from the batch
        // number alone.
        GroupItemModel g;
        g.key = L("P1");
        QCOMPARE(parti->customGroupWidget->color(g), std::optional<QColor>(QColor(Qt::gray)));
        QStringList acilan;
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << sinif + L(":")
                    + a.value("dolumRaporu").toMap().value("DOLUM_ISLEM").toMap().value("PARTI_NO").toString();
            // The answer is swapped while the analysis page counts as open, so the blue can come
            // only from a read made after it closes.
            m_o->servis->sonucVer(raporYolu, 1, QVariantList { kayit("P1", 1, true, "U1") });
            co_return QVariant();
        };
        // the group row: a grey battery and a green print button
        p.resize(800, 600);
        p.show();
        // Maps each button's glyph to its colour. The buttons are looked up afresh at each call,
        // so no pointer is kept across the reload.
        auto dugmeler = [&p] {
            QMap<QString, QString> m;
            for (QToolButton *b : p.findChildren<QToolButton *>("grupEylemi"))
                m.insert(b->property("glif").toString(), b->property("renk").toString());
            return m;
        };
        QTRY_COMPARE(dugmeler().size(), 2);
        QCOMPARE(dugmeler().value("battery_full"), QColor(Qt::gray).name());
        QCOMPARE(dugmeler().value("print"), QColor(0x4C, 0xAF, 0x50).name());
        bekle(p.state()->analizAc(*p.state()->grupluDolumGetir(L("P1"))));
        QCOMPARE(acilan, QStringList { "DolumGazAnalizPage:P1" });
        // The colour from the model is right as soon as analizAc() ends; the button's own is
        // polled, as the widgets may follow later.
        QCOMPARE(parti->customGroupWidget->color(g), std::optional<QColor>(QColor(0x21, 0x96, 0xF3)));
        QTRY_COMPARE(dugmeler().value("battery_full"), QColor(0x21, 0x96, 0xF3).name());
    }

    // The print sends frame 104 with the record to the device service and says so.
    void yazdir()
    {
        FakeDeviceService cihaz;
        // The trailing "/d" makes the ":3010/yazici" that is added to the setting part of the path
        // instead of a second port, which is why the message is looked for under "/d:3010/yazici".
        Static::ayarlarJson().insert(L("YAZICI_SERVIS_ADRESI"), QStringLiteral("127.0.0.1:%1/d").arg(cihaz.port()));
        SnackKaydi snack;
        DolumRaporlariPageState s;
        bekle(s.init());
        // Index 2 is the only record of batch P2, so the check on the data cannot pass with
        // another record.
        s.yazdir(s.kayitlar.at(2));
        // yazdir() is not awaited, so the message's arrival is polled for up to five seconds.
        QTRY_COMPARE_WITH_TIMEOUT(cihaz.mesajlarYolu(QStringLiteral("/d:3010/yazici")).size(), 1, 5000);
        const QVariantMap m
            = KavJson::parse(cihaz.mesajlarYolu(QStringLiteral("/d:3010/yazici")).first().metin.toUtf8()).toMap();
        QCOMPARE(m.value("ISLEM").toLongLong(), qint64(104));
        QCOMPARE(m.value("DATA").toMap().value("DOLUM_ISLEM").toMap().value("PARTI_NO").toString(), L("P2"));
        QCOMPARE(snack.mesajlar,
            QStringList {
                Static::getLangData(L("Bilgi")) + L(" / ") + Static::getLangData(L("Belge yazdırılıyor..")) });
        // The settings are static and outlive this test, so the fake's port must not stay in them.
        Static::ayarlarJson().insert(L("YAZICI_SERVIS_ADRESI"), QStringLiteral("127.0.0.1"));
    }

    // Five tiles in their order for any user; a tile opens its screen.
    void anasayfa()
    {
        QStringList acilan;
        SayfaKayitlari::acici() = [&acilan](const QString &sinif, const QVariantMap &) -> QCoro::Task<QVariant> {
            acilan << sinif;
            co_return QVariant();
        };
        // Called before the page is built, so the tiles are made for a user whose rights object is
        // empty.
        OrviaOrtamiKullanici();
        DolumOperasyonuAnasayfaPage p;
        const QList<KwSmallCard *> kartlar = p.findChildren<KwSmallCard *>();
        QCOMPARE(kartlar.size(), 5);
        QStringList sira;
        for (const QVariantMap &k : DolumOperasyonuAnasayfaPage::kutular())
            sira << k.value("SAYFA").toString();
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(sira,
            (QStringList { "DolumOperasyonuPage", "DolumRampalariPage", "DolumRaporlariPage", "RaporGazLabAnalizPage",
                "GazTankListesiPage" }));
        for (const QVariantMap &k : DolumOperasyonuAnasayfaPage::kutular())
            p.kutuAc(k);
        QCOMPARE(acilan, sira);
    }

private:
    // A user without any right of the module.
    static void OrviaOrtamiKullanici()
    {
        KavLocalStorage().setLocalStorageString(QStringLiteral("yetki"), QStringLiteral("{}"));
    }
};

KAV_TEST(DolumRaporlariTest)
#include "tst_DolumRaporlariTest.moc"
