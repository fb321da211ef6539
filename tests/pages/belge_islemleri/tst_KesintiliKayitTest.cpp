#include "BelgeGirisOrtami.h"
#include "BllStokFis.h"
#include "BllTahsilatOdeme.h"
#include "DosyaKonumlari.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavSqlite.h"
#include "KavTestRegistry.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"
#include "musteri_tahsilat_odeme/MusteriTahsilatOdemeBack.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>

namespace {
const char *cocukDegiskeni = "V806_KESINTI_COCUK";

// n lines of one piece of item 7 at 10 each.
LINE_DETAILS toplamlar(int n)
{
    LINE_DETAILS t;
    for (int i = 0; i < n; ++i) {
        M_ORDER_LINE s;
        s.setDeger(L("STOCKREF"), qint64(7));
        s.setDeger(L("AMOUNT"), 1.0);
        t.DETAYLAR << s;
    }
    t.TOPLAM = t.ARA_TOPLAM = t.GENEL_TOPLAM = 10.0 * n;
    return t;
}

const qint64 seriBasi = 40;
const double cekTutari = 2.5;

// A write that takes a while, as on a slow card: the kill finds the save between its first
// write and its commit more often.
void yavasYazsin(const char *tablo, const char *kosul)
{
    BelgeGirisOrtami::sql("create table if not exists YAVAS (X integer)");
    BelgeGirisOrtami::sql("insert into YAVAS (X) with recursive c(x) as (select 1 union all select x + 1 from c "
                          "where x < 400) select x from c where (select count(*) from YAVAS) = 0");
    BelgeGirisOrtami::sql(qPrintable(QStringLiteral("create trigger YAVAS_%1 after insert on %1 when %2 begin "
                                                    "select count(*) from YAVAS a, YAVAS b; end")
                                         .arg(QLatin1String(tablo), QLatin1String(kosul))));
}

// The child: saves documents, collections, cheque slips and count slips one after another
// through the business and screen layers until it is killed.
[[noreturn]] void cocuk()
{
    try {
        BelgeGirisOrtami o;
        // dispatch-note numbers from the local series only
        Static::ayarlarJsonSistem().insert(L("OTOMATIK_FIS_NO_GETIR"), false);
        Static::ayarlarJsonSistem().insert(L("OTOMATIK_FIS_NO_GETIR_YEREL"), true);
        Static::ayarlarJson().insert(L("BELGE_ISLEM_SONRASI_YAZDIRMA_SOR"), false);
        BaseRepository(L("M_DOC_NUMBER"))
            .insertOrUpdate({ { L("DOC_TYPE"), 3 }, { L("OP_TYPE"), 8 }, { L("DOC_SERI"), L("IRS") },
                                { L("DOC_NUMBER"), seriBasi }, { L("NUMBER_OF_CHAR"), 9 } },
                true);
        yavasYazsin("M_ORDER_FICHE", "1");
        yavasYazsin("M_COLLECTION_PAYMENT", "new.PARENT_ID > 0");
        // each cheque of a slip as the row screen hands it back
        int cekler = 0;
        SayfaKayitlari::acici() = [&cekler](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            ++cekler;
            co_return QVariantMap { { L("TOTAL"), cekTutari }, { L("SPEC_FIELD3"), L("c%1").arg(cekler) },
                { L("CEK_SENET_BILGISI_JSON"),
                    L(R"({"seriNo":"S%1","vadeTarihi":"2030-01-01 00:00:00.000000"})").arg(cekler) } };
        };
        // a slow answer: the send has a moment between making the slip and removing it
        o.servis->isleyici(L("/api/Belge/SayimGirisCikisIslemleri"), [](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            FakeService::Cevap c = FakeService::sonuc(s);
            c.gecikmeMs = 50;
            return c;
        });
        Static::ayarlarJsonSistem().insert(L("SATISTA_STOK_GUNCELLENSIN"), true);
        std::printf("KOK %s\n", qPrintable(o.ortam->kok()));
        std::fflush(stdout);
        for (int i = 1;; ++i) {
            const int n = 1 + (i / 4) % 3;
            switch (i % 4) {
            case 0: {
                for (int k = 0; k < n; ++k)
                    BelgeGirisOrtami::satirYaz({ { L("AMOUNT"), 1.0 } });
                FisOnaylaSecenekleri s;
                s.bildirim = false;
                FaturaFisIslemleriBack b;
                bekle(b.fisOnayla(toplamlar(n), BelgeGirisOrtami::cari(), 2, 8, 0, false, -1, L("BN-%1").arg(i),
                    QVariantList(), s));
                break;
            }
            case 1:
                bekle(BllTahsilatOdeme().tahsilatOdemeKaydet(1, 1, 5.0, BelgeGirisOrtami::cari().toJson(), QString(),
                    QString(), 0, std::nullopt, L("T-%1").arg(i), false, std::nullopt, QVariant()));
                break;
            case 2: {
                TahsilatOdemeArgumanlari a;
                a.cari = BelgeGirisOrtami::cari().toJson();
                a.islemTuru = 2;
                MusteriTahsilatOdemeBack b(a);
                for (int k = 0; k < n; ++k)
                    bekle(b.cekSenetKayitEkle());
                bekle(b.kayit(2));
                break;
            }
            default:
                for (int k = 0; k < n; ++k)
                    BelgeGirisOrtami::satirYaz({ { L("ORDFICHEREF"), -98 }, { L("TRCODE"), 50 }, { L("CLIENTREF"), -1 } });
                bekle(BllStokFis().syncStokFisIslemleri(3, 3, 50, toplamlar(n)));
            }
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "child failed: %s\n", e.what());
    }
    std::_Exit(3);
}

QList<QVariantMap> sorgu(const QString &sql, const QVariantList &degerler = {})
{
    QSqlQuery q = KavSql::calistir(veritabani(), sql, degerler);
    return KavSql::satirlar(q);
}

double sayi(const QVariantMap &m, const char *ad)
{
    return m.value(QLatin1String(ad)).toDouble();
}

} // namespace

// A save killed at any point (SIGKILL of the process) leaves a database that passes its
// integrity check, every document, collection, cheque slip and count slip whole or absent,
// the customer's balance and the stock matching what is there, and the number series moved
// once for each stored document and for no lost one.
class KesintiliKayitTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet(cocukDegiskeni))
            cocuk();
    }

    void oldurulenKayitYarimKalmaz()
    {
        bool ok = false;
        int turlar = qEnvironmentVariableIntValue("V806_KESINTI_TUR", &ok);
        if (!ok || turlar <= 0)
            turlar = 8;
        QRandomGenerator rng(806);
        int belgeler = 0, tahsilatlar = 0, bordrolar = 0, sayimlar = 0;
        for (int tur = 0; tur < turlar; ++tur) {
            QTemporaryDir kok;
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(cocukDegiskeni), L("1"));
            env.insert(L("TMPDIR"), kok.path());
            p.setProcessEnvironment(env);
            p.setProcessChannelMode(QProcess::SeparateChannels);
            p.start(QCoreApplication::applicationFilePath(), { L("KesintiliKayitTest") });
            QString klasor;
            // A sanitizer build's start takes over a minute on a loaded machine; one that
            // never starts still fails.
            while (klasor.isEmpty() && p.waitForReadyRead(180000)) {
                while (p.canReadLine()) {
                    const QByteArray satir = p.readLine().trimmed();
                    if (satir.startsWith("KOK "))
                        klasor = QString::fromUtf8(satir.mid(4));
                }
            }
            QVERIFY2(!klasor.isEmpty(), p.readAllStandardError().constData());
            // Anywhere in the first seconds of saving: mid-transaction, between saves, mid-send.
            QTest::qWait(300 + int(rng.bounded(2500)));
            QVERIFY2(p.state() == QProcess::Running, p.readAllStandardError().constData());
            p.kill();
            QVERIFY(p.waitForFinished(10000));

            // The next start opens the same file.
            DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(klasor));
            KavSqlite().createAndOpenDatabase();
            const QList<QVariantMap> butunluk = sorgu(L("PRAGMA integrity_check"));
            QCOMPARE(butunluk.value(0).first().toString(), L("ok"));

            M_CLCARD beklenen = BelgeGirisOrtami::cari();
            int satilan = 0, numarali = 0;
            QSet<qint64> basliklar;
            QSet<QString> numaralar;
            for (const QVariantMap &b : sorgu(L("select * from M_ORDER_FICHE order by PK_ID"))) {
                const qint64 pk = b.value(L("PK_ID")).toLongLong();
                basliklar << pk;
                const int satir
                    = sorgu(L("select count(*) as N from M_ORDER_LINE where ORDFICHEREF=?"), { pk }).value(0).value(L("N")).toInt();
                // the header's total tells how many lines went with it
                QVERIFY(satir > 0);
                QCOMPARE(10.0 * satir, sayi(b, "NETTOTAL"));
                if (b.value(L("M_TYPE")).toInt() == 2) {
                    ++belgeler;
                    ++numarali;
                    satilan += satir;
                    const QString no = b.value(L("FICHENO_IRS")).toString();
                    QVERIFY2(no.startsWith(L("IRS")), qPrintable(no));
                    QVERIFY2(!numaralar.contains(no), qPrintable(no));
                    numaralar << no;
                    beklenen.bakiyeIsle(2, sayi(b, "NETTOTAL"), sayi(b, "TRRATE"));
                } else {
                    QCOMPARE(b.value(L("M_TYPE")).toInt(), 98);
                    ++sayimlar;
                }
            }
            // no line points at a header that is not there
            for (const QVariantMap &s : sorgu(L("select ORDFICHEREF from M_ORDER_LINE where ORDFICHEREF > 0")))
                QVERIFY(basliklar.contains(s.value(L("ORDFICHEREF")).toLongLong()));
            const QList<QVariantMap> seri = sorgu(L("select DOC_NUMBER from M_DOC_NUMBER where DOC_TYPE=3"));
            QCOMPARE(seri.size(), 1);
            QCOMPARE(seri.first().value(L("DOC_NUMBER")).toLongLong(), seriBasi + numarali);
            // a slip moves the balance by its total; its cheques, all of them or none, do not
            QSet<qint64> fisler;
            for (const QVariantMap &t : sorgu(L("select * from M_COLLECTION_PAYMENT where PARENT_ID is null or "
                                                "PARENT_ID <= 0 order by PK_ID"))) {
                QVERIFY(!t.value(L("SPEC_FIELD3")).toString().isEmpty());
                beklenen.bakiyeIsle(t.value(L("CP_TYPE")).toInt(), sayi(t, "TOTAL"), 0);
                if (t.value(L("M_TYPE")).toInt() != 2) {
                    ++tahsilatlar;
                    continue;
                }
                ++bordrolar;
                const qint64 pk = t.value(L("PK_ID")).toLongLong();
                fisler << pk;
                const QVariantMap c = sorgu(L("select count(*) as N, total(TOTAL) as T from M_COLLECTION_PAYMENT "
                                              "where PARENT_ID=?"),
                    { pk }).value(0);
                QVERIFY(c.value(L("N")).toInt() > 0);
                QCOMPARE(cekTutari * c.value(L("N")).toInt(), sayi(t, "TOTAL"));
                QCOMPARE(sayi(c, "T"), sayi(t, "TOTAL"));
            }
            for (const QVariantMap &c : sorgu(L("select PARENT_ID from M_COLLECTION_PAYMENT where PARENT_ID > 0")))
                QVERIFY(fisler.contains(c.value(L("PARENT_ID")).toLongLong()));
            const QVariantMap cari = BelgeGirisOrtami::kayitliCari();
            for (const char *alan : { "DEBIT", "CREDIT", "DOVIZLI_BAKIYE" })
                QVERIFY2(qFuzzyCompare(1.0 + sayi(cari, alan), 1.0 + beklenen.ondalik(QLatin1String(alan)).value_or(0)),
                    alan);
            const QVariantMap stok = sorgu(L("select KALAN, CIKIS from M_ITEMS where LOGICALREF=7")).value(0);
            QCOMPARE(sayi(stok, "KALAN"), 10.0 - satilan);
            QCOMPARE(sayi(stok, "CIKIS"), 10.0 - satilan);

            QSqlDatabase &db = veritabani();
            const QString ad = db.connectionName();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(ad);
            DosyaKonumlari::ayarla(nullptr);
        }
        // the kills fell among saves of every kind
        qInfo("%d documents, %d collections, %d cheque slips, %d count slips survived %d kills", belgeler,
            tahsilatlar, bordrolar, sayimlar, turlar);
        QVERIFY(belgeler > 0 && tahsilatlar > 0 && bordrolar > 0);
    }
};

KAV_TEST(KesintiliKayitTest)
#include "tst_KesintiliKayitTest.moc"
