/*
 * Fills message templates through DinamikSablon and checks the returned map with the message,
 * phone and mail. Before each case init stores a customer, a document and its two lines; doldur
 * then passes the template with a document id, a customer id and a module number. The cases differ
 * in which of these are given: a document of module 2, a collection of module 4, or a customer
 * alone. They also fix which placeholders get a value and which stay in the text when there is no
 * data for them.
 */
#include "BllCariKart.h"
#include "BllViewSiparisBaslik.h"
#include "BllViewTahsilat.h"
#include "DinamikSablon.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

class DinamikSablonTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;

    // The defaults suit the document cases: no customer is named, so it has to be found through
    // the document's CLIENTREF.
    QVariantMap doldur(const QString &sablon, qint64 belge, qint64 cari = -1, int modul = 2)
    {
        return bekle(DinamikSablon().sablonHazirla(sablon, belge, cari, modul));
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        BllViewSiparisBaslik().createOrderFicheView(false);
        BllViewTahsilat().createTahsilatView(false);
        // The name looks like a placeholder on purpose. If inserted values were scanned again,
        // "#Tutar#" would turn into an amount in the expected texts.
        BllCariKart().insertOrUpdate({ { "LOGICALREF", 4 }, { "DEFINITION_", "#Tutar# Ltd" }, { "CODE", "C4" },
                                       { "TELNRS1", "05321112233" }, { "EMAILADDR", "a@b.c" }, { "DEBIT", 900.0 },
                                       { "CREDIT", 100.0 } });
        BaseRepository(QStringLiteral("M_ORDER_FICHE"))
            .insertOrUpdate({ { "PK_ID", 1 }, { "FICHENO", "F1" }, { "CLIENTREF", 4 }, { "TRCODE", 8 } });
        // The lines are worth 500 with 40 VAT and 250 with 45 VAT, which makes 835 in total.
        for (const QVariantMap &l : { QVariantMap { { "AMOUNT", 5.0 }, { "PRICE", 100.0 }, { "VAT", 8.0 } },
                                      QVariantMap { { "AMOUNT", 2.5 }, { "PRICE", 100.0 }, { "VAT", 18.0 } } }) {
            QVariantMap r = l;
            r.insert("ORDFICHEREF", 1);
            r.insert("TRCODE", 8);
            BaseRepository(QStringLiteral("M_ORDER_LINE")).insertOrUpdate(r);
        }
    }
    void cleanup() { m_ortam.reset(); }

    void bosSablon_data()
    {
        QTest::addColumn<QString>("sablon");
        QTest::newRow("empty") << "";
        // The marker *-* separates the message from the line template. Here the message part
        // before it is empty.
        QTest::newRow("empty message part") << "*-*#Miktar#";
    }
    // Document 1 has a customer with phone and mail, yet an empty message leaves those two empty
    // as well.
    void bosSablon()
    {
        QFETCH(QString, sablon);
        const QVariantMap r = doldur(sablon, 1);
        QCOMPARE(r.value("mesaj").toString(), QString());
        QCOMPARE(r.value("telefon").toString(), QString());
        QCOMPARE(r.value("mail").toString(), QString());
    }

    void belge()
    {
        // The line template in brackets is repeated for each of the two lines at the place of
        // #kalemler#.
        const QVariantMap r = doldur(QStringLiteral("#FisNo# #kalemler#|8:#KdvToplam8# 18:#KdvToplam18# M18:#KdvMatrah18# "
                                                    "1:#KdvToplam1# 0:#KdvToplam0# 10:#KdvToplam10# T:#Tutar# Y:#YeniBakiye# "
                                                    "N:#MiktarToplam# #CariBaslik#*-*[#Miktar#]"),
                                     1);
        // VAT is 8% of 500 and 18% of 250. The unused rates 1 and 0 give a bare 0, but the
        // placeholder for 10 stays. #Tutar# and #YeniBakiye# are 0,00 for a document, in contrast
        // to a collection.
        QCOMPARE(r.value("mesaj").toString(),
                 QStringLiteral("F1 [5.0][2.5]|8:40,00 18:45,00 M18:250,00 1:0 0:0 10:#KdvToplam10# T:0,00 Y:0,00 N:7,50 "
                                "#Tutar# Ltd"));
        // The stored number 05321112233 loses its leading zero.
        QCOMPARE(r.value("telefon").toString(), QStringLiteral("5321112233"));
        QCOMPARE(r.value("mail").toString(), QStringLiteral("a@b.c"));
    }

    void satirSablonuYok()
    {
        const QVariantMap r = doldur(QStringLiteral("[#kalemler#] #MiktarToplam# #GenelToplam#"), 1);
        // Without a line template #kalemler# becomes empty and the quantity total stays at 0,00,
        // but the grand total still covers both lines.
        QCOMPARE(r.value("mesaj").toString(), QStringLiteral("[] 0,00 835,00"));
    }

    // A header without lines fills its own fields, while placeholders that depend on lines remain
    // in the text.
    void satirsizBelge()
    {
        BaseRepository(QStringLiteral("M_ORDER_FICHE")).insertOrUpdate({ { "PK_ID", 2 }, { "FICHENO", "F2" }, { "CLIENTREF", 4 } });
        const QVariantMap r = doldur(QStringLiteral("#FisNo# #kalemler# #Toplam# #KdvToplam8#"), 2);
        QCOMPARE(r.value("mesaj").toString(), QStringLiteral("F2 #kalemler# #Toplam# #KdvToplam8#"));
    }

    void tahsilat()
    {
        BaseRepository(QStringLiteral("M_COLLECTION_PAYMENT"))
            .insertOrUpdate({ { "PK_ID", 7 }, { "FICHE_NO", "T7" }, { "CLCARD_ID", 4 }, { "TOTAL", 150.0 }, { "M_TYPE", 2 } });
        const QVariantMap r = doldur(QStringLiteral("#TahsilatTuru# #Tutar# #YeniBakiye# #SonBakiye# #OncekiBakiye# #FisNo#"), 7, -1, 4);
        // M_TYPE 2 prints as "Cek". The new balance is the customer's 900 - 100 = 800,00, while
        // the other two balances are 0,00.
        QCOMPARE(r.value("mesaj").toString(), QStringLiteral("Cek 150,00 800,00 0,00 0,00 T7"));
    }

    // Only the ten customer fields; the waiting lines without a document are not read.
    void yalnizMusteri()
    {
        // This line has the same -1 that is passed as document id. If it were read, #kalemler# and
        // #MiktarToplam# would be replaced.
        BaseRepository(QStringLiteral("M_ORDER_LINE")).insertOrUpdate({ { "ORDFICHEREF", -1 }, { "AMOUNT", 3.0 } });
        const QVariantMap r = doldur(QStringLiteral("#CariKodu# #CariBaslik# #Tarih# #FirmaBaslik# #kalemler# #MiktarToplam#"),
                                     -1, 4, -1);
        QCOMPARE(r.value("mesaj").toString(), QStringLiteral("C4 #Tutar# Ltd #Tarih# #FirmaBaslik# #kalemler# #MiktarToplam#"));
        QCOMPARE(r.value("telefon").toString(), QStringLiteral("5321112233"));
        // Customer 99 does not exist, so the placeholder stays and the phone is empty.
        const QVariantMap yok = doldur(QStringLiteral("#CariKodu#"), -1, 99, -1);
        QCOMPARE(yok.value("mesaj").toString(), QStringLiteral("#CariKodu#"));
        QCOMPARE(yok.value("telefon").toString(), QString());
    }
};

KAV_TEST(DinamikSablonTest)
#include "tst_DinamikSablonTest.moc"
