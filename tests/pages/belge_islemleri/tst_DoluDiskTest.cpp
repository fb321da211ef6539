#include "BelgeGirisOrtami.h"
#include "BllCariKart.h"
#include "BllTahsilatOdeme.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "VeritabaniBaglantisi.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"

#include <QSqlQuery>
#include <QTest>

namespace {
QString mesaj()
{
    return Static::getLangData(L("Disk dolu: kayıt yapılamadı. Yer açıp yeniden deneyin."));
}

// Every row of the tables a save or a download writes.
QByteArray durum()
{
    QByteArray d;
    for (const char *t : { "M_ORDER_FICHE", "M_ORDER_LINE", "M_CLCARD", "M_ITEMS", "M_COLLECTION_PAYMENT", "M_DOC_NUMBER" })
        d += KavJson::yaz(QVariant(
            [t] {
                QVariantList l;
                for (const QVariantMap &r : BaseRepository(QLatin1String(t)).getAll({}, std::nullopt, false))
                    l << r;
                return l;
            }()));
    return d;
}

// The file may not grow by a page: what needs room fails, as on a full disk.
void sinirda(bool dolu)
{
    qint64 sayfa = 1073741823;
    if (dolu) {
        QSqlQuery q = KavSql::calistir(veritabani(), L("PRAGMA page_count"));
        QVERIFY(q.next());
        sayfa = q.value(0).toLongLong();
    }
    KavSql::calistir(veritabani(), L("PRAGMA max_page_count=%1").arg(sayfa));
}

// The save's failure as it reaches the screen: its text, or empty when it worked.
template <typename T> QCoro::Task<QString> hatasi(QCoro::Task<T> is)
{
    try {
        co_await std::move(is);
    } catch (const KavHata &e) {
        co_return e.mesaj();
    } catch (const std::exception &e) {
        co_return QString::fromUtf8(e.what());
    }
    co_return QString();
}

QVariantList cariler(int adet)
{
    QVariantList l;
    for (int i = 1; i <= adet; ++i)
        l << QVariantMap { { L("LOGICALREF"), 1000 + i }, { L("CODE"), L("C%1").arg(i) },
            { L("DEFINITION_"), QString(200, QLatin1Char('m')) } };
    return l;
}
} // namespace

// With no room left in the database, the saves and the download fail with one clear
// message and change nothing; once room is made they work.
class DoluDiskTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;

private Q_SLOTS:
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        m_o->servis->sonucVer(L("/api/Belge/fisNumarasiGetir"), 1, L("IRS000007"));
        Static::ayarlarJsonSistem().insert(L("SATISTA_STOK_GUNCELLENSIN"), true);
    }
    void cleanup()
    {
        QTest::qWait(30);
        m_o.reset();
    }

    void kayitlarYerAcilincaYeniden_data()
    {
        QTest::addColumn<QString>("is");
        QTest::newRow("belge") << L("belge");
        QTest::newRow("tahsilat") << L("tahsilat");
        QTest::newRow("cari indirme") << L("indirme");
    }

    void kayitlarYerAcilincaYeniden()
    {
        QFETCH(QString, is);
        // A long note or many rows: the write needs pages the file cannot have.
        const QString uzun(20000, QChar(u'ş'));
        BelgeGirisOrtami::satirYaz({});
        m_o->servis->sonucVer(L("/api/Musteri/Cariler"), 1,
            QVariantMap { { L("SP_CLCARD_LIST_UPDATED"), QVariantList() },
                { L("SP_CLCARD_LIST_NON_INTEGRATION"), cariler(400) } });
        m_o->servis->sonucVer(L("/api/Musteri/CariTbxOperations"), 1);
        const auto calistir = [&]() -> QString {
            if (is == QLatin1String("belge")) {
                LINE_DETAILS t;
                M_ORDER_LINE s;
                s.setDeger(L("STOCKREF"), qint64(7));
                s.setDeger(L("AMOUNT"), 1.0);
                t.DETAYLAR << s;
                t.GENEL_TOPLAM = 10;
                FisOnaylaSecenekleri sec;
                sec.bildirim = false;
                sec.parametreler = QVariantMap { { L("ACIKLAMA1"), uzun } };
                FaturaFisIslemleriBack b;
                return bekle(hatasi(b.fisOnayla(t, BelgeGirisOrtami::cari(), 2, 8, 0, false, -1, L("BN-1"),
                    QVariantList(), sec)));
            }
            if (is == QLatin1String("tahsilat"))
                return bekle(hatasi(BllTahsilatOdeme().tahsilatOdemeKaydet(1, 1, 5.0,
                    BelgeGirisOrtami::cari().toJson(), uzun, QString(), 0, std::nullopt, L("T-1"), false, std::nullopt,
                    QVariant())));
            // The page limit holds for this connection only, and a download merges on a
            // connection of its own unless the caller holds the writer: hold it, so the
            // merge meets the full file here.
            VeritabaniBaglantisi::yazmaKilidiAl();
            BllCariKart depo;
            const QString hata = bekle(hatasi(depo.cariKartSunucudanGetir(nullptr, false)));
            VeritabaniBaglantisi::yazmaKilidiBirak();
            return hata;
        };

        const QByteArray once = durum();
        sinirda(true);
        QCOMPARE(calistir(), mesaj());
        sinirda(false);
        QCOMPARE(durum(), once);
        // the service is told of nothing it did not get
        QVERIFY(m_o->servis->isteklerYolu(L("/api/Musteri/CariTbxOperations")).isEmpty());
        QSqlQuery q = KavSql::calistir(veritabani(), L("PRAGMA integrity_check"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), L("ok"));

        QCOMPARE(calistir(), QString());
        QVERIFY(durum() != once);
        if (is == QLatin1String("belge")) {
            QCOMPARE(BaseRepository(L("M_ORDER_FICHE")).getAll().size(), 1);
            QCOMPARE(BelgeGirisOrtami::kayitliCari().value(L("DEBIT")).toDouble(), 110.0);
        } else if (is == QLatin1String("tahsilat")) {
            QCOMPARE(BaseRepository(L("M_COLLECTION_PAYMENT")).getAll().size(), 1);
        } else {
            QCOMPARE(BllCariKart().getAll({}, std::nullopt, false).size(), 401);
        }
    }
};

KAV_TEST(DoluDiskTest)
#include "tst_DoluDiskTest.moc"
