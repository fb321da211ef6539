/*
 * Checks that lines of unfinished work stay apart by owner although they share the table
 * M_ORDER_LINE with the lines of saved documents. An owner is a kind plus a draft text;
 * BekleyenSatirlar::kimlik() turns it into a negative number stored in ORDFICHEREF, where a saved
 * line has its header's positive PK_ID. Most tests call doldur() to give every owner in sahipler()
 * two lines, act on one owner, then check that the others kept theirs. Stock numbers encode the
 * owner's place in that list, so a set of them shows whose lines came back.
 */
#include "BekleyenSatirlar.h"
#include "KavHata.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QSet>
#include <QTest>
#include <memory>

namespace {

// For statements run for their effect; the query object is dropped. Values are bound to the
// question marks in order.
void sql(const QString &metin, const QVariantList &d = {})
{
    KavSql::calistir(veritabani(), metin, d);
}

// The cash customer of retail, who also has a document and a cylinder document open.
constexpr qint64 cari = 500;
// A saved header whose PK_ID is also the number of an ERP order under control.
constexpr qint64 kayitliBaslik = 77;

// The order matters. Stock numbers, the index lists in belgeKosulu_data() and literals such as 101
// or 1201 follow from the position, so a new owner belongs at the end. Several kinds appear twice
// with different drafts, to show that the draft separates owners too.
QList<BekleyenSahip> sahipler()
{
    return {
        BekleyenSahip::belge(cari),
        BekleyenSahip::belge(501),
        BekleyenSahip::perakende(3),
        BekleyenSahip::perakende(4),
        BekleyenSahip::tup(BekleyenTur::TupMusteri, cari),
        BekleyenSahip::tup(BekleyenTur::TupTransfer, -1),
        BekleyenSahip::tek(BekleyenTur::TupMuayene),
        BekleyenSahip::tek(BekleyenTur::DepoTransferi),
        { BekleyenTur::TalepKarsilama, QStringLiteral("T-1") },
        { BekleyenTur::TalepKarsilama, QStringLiteral("T-2") },
        { BekleyenTur::SiparisKontrol, QString::number(kayitliBaslik) },
        BekleyenSahip::tek(BekleyenTur::DigerMalzeme),
        BekleyenSahip::tek(BekleyenTur::Dolum),
        { BekleyenTur::DolumGazTransferi, QStringLiteral("P-1") },
        { BekleyenTur::StokFisKontrol, QStringLiteral("3") },
        BekleyenSahip::tek(BekleyenTur::TupSayim),
    };
}

// A line as the owner's screen writes it: its id, the customer it keys by, the parked sale,
// the cylinder codes and the transfer's TRCODE.
void yaz(const BekleyenSahip &s, qint64 stok)
{
    // -1 stands for no customer and no parked sale; the branches below replace it where the kind
    // has one.
    qint64 musteri = -1;
    qint64 araSatis = -1;
    QString kod;
    qint64 trCode = 8;
    switch (s.tur) {
    case BekleyenTur::Belge:
        // For this kind the draft text is the customer's number.
        musteri = s.taslak.toLongLong();
        break;
    case BekleyenTur::Perakende:
        // The same customer as the first document owner, so the customer alone cannot tell the two
        // apart; the parked sale's id has to.
        musteri = cari;
        araSatis = s.taslak.toLongLong();
        trCode = 7;
        break;
    case BekleyenTur::TupMusteri:
    case BekleyenTur::TupTransfer:
        musteri = s.taslak.toLongLong();
        kod = QStringLiteral("TUP");
        break;
    case BekleyenTur::Dolum:
    case BekleyenTur::DolumGazTransferi:
        kod = QStringLiteral("GAZ");
        trCode = 25;
        break;
    default:
        trCode = 25;
    }
    // Goes straight to the table, with kimlik() supplying the owner's number. A kind without a
    // code stores NULL in SPECODE, not an empty text.
    sql("insert into M_ORDER_LINE (ORDFICHEREF, CLIENTREF, ARA_SATIS_ID, SPECODE, TRCODE, STOCKREF, AMOUNT) "
        "values (?,?,?,?,?,?,1)",
        { BekleyenSatirlar::kimlik(s), musteri, araSatis, kod.isEmpty() ? QVariant() : QVariant(kod), trCode, stok });
}

// A set drops order and repeats, so a line listed twice would go unnoticed here; say() or sayi()
// covers the number of lines.
QSet<qint64> stoklar(const QList<QVariantMap> &l)
{
    QSet<qint64> s;
    for (const QVariantMap &m : l)
        s << m.value("STOCKREF").toLongLong();
    return s;
}

// Counts in the table itself, past BekleyenSatirlar, so it also reaches lines of saved headers,
// which no owner lists. The condition is pasted into the statement as it stands.
qint64 sayi(const QString &kosul)
{
    QSqlQuery q = KavSql::calistir(veritabani(), "select count(*) from M_ORDER_LINE where " + kosul);
    // count(*) yields exactly one row, but the query must step onto it before value() can read.
    q.next();
    return q.value(0).toLongLong();
}

} // namespace

// Every owner of pending lines sees, counts and clears its own lines only.
class BekleyenSatirlarTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;

    // two lines per owner, stock 100*i + 1 and 100*i + 2, and a saved document's line
    void doldur()
    {
        const QList<BekleyenSahip> l = sahipler();
        for (int i = 0; i < l.size(); ++i) {
            // The first owner (i = 0) gets stocks 101 and 102, the twelfth (i = 11) gets 1201 and
            // 1202.
            yaz(l.at(i), 100 * (i + 1) + 1);
            yaz(l.at(i), 100 * (i + 1) + 2);
        }
        // The header's number is set by hand to 77, the same number the SiparisKontrol owner has
        // as its draft. Mixing up the two would show in the counts.
        sql("insert into M_ORDER_FICHE (PK_ID, CLIENTREF) values (?, ?)", { kayitliBaslik, cari });
        // The line has the same customer as the first document owner. Stock 9 lies below every
        // owner's range, so it can be recognised wherever it turns up.
        sql("insert into M_ORDER_LINE (ORDFICHEREF, CLIENTREF, ARA_SATIS_ID, STOCKREF) values (?, ?, -1, 9)",
            { kayitliBaslik, cari });
    }

private Q_SLOTS:
    void init() { m_ortam = std::make_unique<TestOrtami>(); }
    void cleanup() { m_ortam.reset(); }

    void kimlikler()
    {
        // Collects the ids of the kinds without a fixed number, to prove that no two owners share
        // one.
        QSet<qint64> sabitOlmayan;
        for (const BekleyenSahip &s : sahipler()) {
            const qint64 id = BekleyenSatirlar::kimlik(s);
            // never a saved header's number
            QVERIFY2(id < 0, qPrintable(s.taslak));
            // Asking again must give the same id, or lines written earlier would no longer be
            // found.
            QCOMPARE(BekleyenSatirlar::kimlik(s), id);
            // Zero means that the kind has no fixed id. Its owners then need distinct ids that
            // sahibi() can turn back into kind and draft.
            if (BekleyenSatirlar::sabitKimlik(s.tur) == 0) {
                QVERIFY(!sabitOlmayan.contains(id));
                sabitOlmayan << id;
                // An id without an owner falls back to an empty BekleyenSahip, so the comparison
                // fails instead of reading an empty optional.
                QCOMPARE(BekleyenSatirlar::sahibi(id).value_or(BekleyenSahip()), s);
            }
        }
        // Neither -99 nor a saved header's positive number leads back to an owner; the result is
        // empty.
        QVERIFY(!BekleyenSatirlar::sahibi(-99));
        QVERIFY(!BekleyenSatirlar::sahibi(kayitliBaslik));
    }

    // One row per owner, holding its index in sahipler(). Kind number and draft together keep the
    // row names distinct.
    void ayriSahipler_data()
    {
        QTest::addColumn<int>("temizlenen");
        const QList<BekleyenSahip> l = sahipler();
        for (int i = 0; i < l.size(); ++i)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(int(l.at(i).tur)).arg(l.at(i).taslak))) << i;
    }
    // Each owner lists and counts its two lines, and clearing one owner, or deleting one of
    // its lines, leaves every other owner's and the saved document's.
    void ayriSahipler()
    {
        QFETCH(int, temizlenen);
        doldur();
        const QList<BekleyenSahip> l = sahipler();
        for (int i = 0; i < l.size(); ++i) {
            const QSet<qint64> beklenen { 100 * (i + 1) + 1, 100 * (i + 1) + 2 };
            QCOMPARE(stoklar(BekleyenSatirlar::satirlar(l.at(i))), beklenen);
            QCOMPARE(BekleyenSatirlar::say(l.at(i)), qint64(2));
        }
        // Takes a line of the next owner in the list; the remainder lets the last one wrap round
        // to the first.
        const QList<QVariantMap> baskasi = BekleyenSatirlar::satirlar(l.value((temizlenen + 1) % l.size()));
        // The line exists but belongs to someone else, so sil() must return false. The counts
        // after the clearing confirm that the neighbour still has both lines.
        QVERIFY(!BekleyenSatirlar::sil(l.at(temizlenen), baskasi.first().value("PK_ID").toLongLong()));
        BekleyenSatirlar::temizle(l.at(temizlenen));
        for (int i = 0; i < l.size(); ++i)
            QCOMPARE(BekleyenSatirlar::say(l.at(i)), qint64(i == temizlenen ? 0 : 2));
        // The saved document's line has no owner to ask, so it is counted in the table.
        QCOMPARE(sayi(QStringLiteral("ORDFICHEREF=%1").arg(kayitliBaslik)), qint64(1));
    }

    void devir()
    {
        doldur();
        const BekleyenSahip t1 { BekleyenTur::TalepKarsilama, QStringLiteral("T-1") };
        const BekleyenSahip t2 { BekleyenTur::TalepKarsilama, QStringLiteral("T-2") };
        const qint64 pk = BekleyenSatirlar::satirlar(t1).first().value("PK_ID").toLongLong();
        // a line of another owner does not move
        const qint64 yabanci = BekleyenSatirlar::satirlar(BekleyenSahip::belge(cari)).first().value("PK_ID").toLongLong();
        // Two lines are named but only pk lies under t1. It moves, giving 2 - 1 = 1 and 2 + 1 = 3,
        // while the foreign one is passed over and its owner keeps 2.
        BekleyenSatirlar::devret(t1, t2, { pk, yabanci });
        QCOMPARE(BekleyenSatirlar::say(t1), qint64(1));
        QCOMPARE(BekleyenSatirlar::say(t2), qint64(3));
        QCOMPARE(BekleyenSatirlar::say(BekleyenSahip::belge(cari)), qint64(2));
    }

    // Lines kept under the ids the screens once shared reach the screen that wrote them, at
    // the next opening; a second opening moves nothing.
    void eskiSatirlar()
    {
        // One line as it was stored under an old number, with the owner it must end up with.
        struct Eski
        {
            qint64 id;
            qint64 musteri;
            qint64 araSatis;
            const char *kod;
            qint64 trCode;
            // Goes to DEMAND_LINE_REF; 0 where the line answers no demand.
            qint64 talep;
            BekleyenSahip sahip;
        };
        // Lines with the same old number are told apart by their other columns. Under -99, a
        // demand reference leads to TalepKarsilama, the code GAZ to TupTransfer, and neither to
        // DepoTransferi. Other numbers live on in the draft: -3 becomes "3", and 4242 becomes an
        // order under control because no saved header has that number.
        const QList<Eski> eskiler {
            { -1, cari, -1, nullptr, 8, 0, BekleyenSahip::belge(cari) },
            { -1, cari, -1, "TUP", 8, 0, BekleyenSahip::tup(BekleyenTur::TupMusteri, cari) },
            { -1, cari, -1, "P", 8, 0, BekleyenSahip::tup(BekleyenTur::TupMusteri, cari) },
            { -1, cari, 3, nullptr, 7, 0, BekleyenSahip::perakende(3) },
            { -99, -1, -1, nullptr, 25, 0, BekleyenSahip::tek(BekleyenTur::DepoTransferi) },
            { -99, -1, -1, "GAZ", 25, 0, BekleyenSahip::tup(BekleyenTur::TupTransfer, -1) },
            { -99, -1, -1, nullptr, 25, 901, { BekleyenTur::TalepKarsilama, QString() } },
            { -98, -1, -1, nullptr, 12, 0, BekleyenSahip::tek(BekleyenTur::DigerMalzeme) },
            // a material slip's line of a gas item stays a material line
            { -98, -1, -1, "GAZ", 12, 0, BekleyenSahip::tek(BekleyenTur::DigerMalzeme) },
            { -98, -1, -1, "TUP", 25, 0, BekleyenSahip::tek(BekleyenTur::Dolum) },
            { 4242, cari, -1, nullptr, 8, 0, { BekleyenTur::SiparisKontrol, QStringLiteral("4242") } },
            { -9801, -1, -1, "GAZ", 25, 0, { BekleyenTur::DolumGazTransferi, QStringLiteral("-9801") } },
            { -3, -1, -1, nullptr, 25, 0, { BekleyenTur::StokFisKontrol, QStringLiteral("3") } },
            { -70, -1, -1, nullptr, 25, 0, BekleyenSahip::tek(BekleyenTur::TupSayim) },
            { -75, cari, -1, "TUP", 8, 0, BekleyenSahip::tek(BekleyenTur::TupMuayene) },
        };
        // A header with this number exists, so its line is a saved one and must stay where it is,
        // unlike the line under 4242.
        sql("insert into M_ORDER_FICHE (PK_ID, CLIENTREF) values (?, ?)", { kayitliBaslik, cari });
        sql("insert into M_ORDER_LINE (ORDFICHEREF, CLIENTREF, STOCKREF) values (?, ?, 9)", { kayitliBaslik, cari });
        for (int i = 0; i < eskiler.size(); ++i) {
            const Eski &e = eskiler.at(i);
            // Written directly with the old number, since kimlik() would give the new one. The
            // stock is the row's position plus one, which identifies it after the move.
            sql("insert into M_ORDER_LINE (ORDFICHEREF, CLIENTREF, ARA_SATIS_ID, SPECODE, TRCODE, DEMAND_LINE_REF, "
                "STOCKREF) values (?,?,?,?,?,?,?)",
                { e.id, e.musteri, e.araSatis, e.kod ? QVariant(QString::fromLatin1(e.kod)) : QVariant(), e.trCode,
                    e.talep, i + 1 });
        }
        // The first round moves the lines; the second repeats the opening on moved data and must
        // find the same result.
        for (int tur = 0; tur < 2; ++tur) {
            KavSqlite().createAndOpenDatabase();
            // Expected stocks are grouped by kind and draft because several old rows can share an
            // owner: rows 2 and 3 both go to the cylinder document of customer 500, giving {2, 3}.
            QHash<QString, QSet<qint64>> beklenen;
            for (int i = 0; i < eskiler.size(); ++i) {
                const BekleyenSahip &s = eskiler.at(i).sahip;
                beklenen[QString::number(int(s.tur)) + s.taslak] << i + 1;
            }
            for (const Eski &e : eskiler)
                QCOMPARE(stoklar(BekleyenSatirlar::satirlar(e.sahip)),
                    beklenen.value(QString::number(int(e.sahip.tur)) + e.sahip.taslak));
            QCOMPARE(sayi(QStringLiteral("ORDFICHEREF=%1").arg(kayitliBaslik)), qint64(1));
            // The 15 old lines plus the saved one make 16, so nothing was lost or doubled by the
            // move.
            QCOMPARE(sayi(QStringLiteral("1=1")), qint64(eskiler.size() + 1));
        }
    }

    void belgeKosulu_data()
    {
        QTest::addColumn<qint64>("belge");
        QTest::addColumn<qint64>("musteri"); // 0: any customer
        QTest::addColumn<qint64>("araSatis"); // 0: none given
        QTest::addColumn<QList<int>>("sahipSiralari"); // into sahipler(); -1: the saved header's line
        QTest::newRow("document entry of one customer, no parked sale") << qint64(-1) << cari << qint64(0)
                                                                        << QList<int> { 0 };
        // Retail and cylinder lines also lie in the table, some with customer 500, yet the
        // expected lines are those of the two document owners, indexes 0 and 1.
        QTest::newRow("document entry of every customer") << qint64(-1) << qint64(0) << qint64(0) << QList<int> { 0, 1 };
        QTest::newRow("a parked sale") << qint64(-1) << cari << qint64(3) << QList<int> { 2 };
        QTest::newRow("a parked sale, any customer") << qint64(-1) << qint64(0) << qint64(4) << QList<int> { 3 };
        QTest::newRow("the cylinder document") << BekleyenSatirlar::sabitKimlik(BekleyenTur::TupMusteri) << cari
                                               << qint64(0) << QList<int> { 4 };
        // not the order under control that has the same number
        QTest::newRow("a saved header") << kayitliBaslik << cari << qint64(0) << QList<int> { -1 };
    }
    // A document screen's lines by its id: a saved header's, or a pending one's of its
    // customer, never a parked sale's unless asked for.
    void belgeKosulu()
    {
        QFETCH(qint64, belge);
        QFETCH(qint64, musteri);
        QFETCH(qint64, araSatis);
        QFETCH(QList<int>, sahipSiralari);
        doldur();
        QSet<qint64> beklenen;
        // Turns indexes back into the stocks doldur() wrote: 2 gives 301 and 302, and -1 gives the
        // saved line's 9.
        for (const int i : sahipSiralari) {
            if (i < 0)
                beklenen << 9;
            else
                beklenen << 100 * (i + 1) + 1 << 100 * (i + 1) + 2;
        }
        // The zeros of the table become empty optionals here, which is how the function is told
        // that a customer or parked sale was not given.
        const BekleyenSatirlar::Kosul k = BekleyenSatirlar::belgeKosulu(belge,
            musteri ? std::optional<qint64>(musteri) : std::nullopt,
            araSatis ? std::optional<qint64>(araSatis) : std::nullopt);
        QSet<qint64> bulunan;
        // The condition is a fragment to follow "where", and its values must be bound along with
        // it in the same order.
        QSqlQuery q = KavSql::calistir(veritabani(), "select STOCKREF from M_ORDER_LINE where " + k.sql, k.degerler);
        while (q.next())
            bulunan << q.value(0).toLongLong();
        QCOMPARE(bulunan, beklenen);
    }

    // One line goes only from under the document it lies under.
    void belgeSatiriSil()
    {
        doldur();
        QSqlQuery q = KavSql::calistir(
            veritabani(), "select PK_ID from M_ORDER_LINE where ORDFICHEREF=?", { kayitliBaslik });
        QVERIFY(q.next());
        const qint64 kayitli = q.value(0).toLongLong();
        const BekleyenSahip siparis { BekleyenTur::SiparisKontrol, QString::number(kayitliBaslik) };
        // The order under control has draft "77" but a negative id, so the line under header 77 is
        // not its own and stays.
        QVERIFY(!BekleyenSatirlar::belgeSatiriSil(BekleyenSatirlar::kimlik(siparis), kayitli));
        // The customer would match the document entry here, but the line does not lie under -1.
        QVERIFY(!BekleyenSatirlar::belgeSatiriSil(-1, kayitli));
        QCOMPARE(sayi(QStringLiteral("ORDFICHEREF=%1").arg(kayitliBaslik)), qint64(1));
        const qint64 bekleyen = BekleyenSatirlar::satirlar(siparis).first().value("PK_ID").toLongLong();
        // The reverse case: a pending line of the order with the same number cannot be deleted
        // through the saved header.
        QVERIFY(!BekleyenSatirlar::belgeSatiriSil(kayitliBaslik, bekleyen));
        QVERIFY(BekleyenSatirlar::belgeSatiriSil(kayitliBaslik, kayitli));
        QCOMPARE(sayi(QStringLiteral("ORDFICHEREF=%1").arg(kayitliBaslik)), qint64(0));
        QCOMPARE(BekleyenSatirlar::say(siparis), qint64(2));
    }

    // A save takes the document's pending lines under its header, and only those.
    void basligaBagla()
    {
        doldur();
        constexpr qint64 yeniBaslik = 78;
        // The map names further columns to set on the lines as they move, here the rate that is
        // read back below.
        BekleyenSatirlar::basligaBagla(BekleyenSatirlar::belgeKosulu(-1, cari), yeniBaslik, { { "TRRATE", 2.5 } });
        QSqlQuery q = KavSql::calistir(
            veritabani(), "select STOCKREF, TRRATE from M_ORDER_LINE where ORDFICHEREF=?", { yeniBaslik });
        QSet<qint64> baglanan;
        while (q.next()) {
            baglanan << q.value(0).toLongLong();
            QCOMPARE(q.value(1).toDouble(), 2.5);
        }
        // These are the two lines of the first owner, customer 500's document. Retail lines of the
        // same customer are not taken along.
        QCOMPARE(baglanan, (QSet<qint64> { 101, 102 }));
        const QList<BekleyenSahip> l = sahipler();
        // Starts at 1 because the first owner has just given up its lines.
        for (int i = 1; i < l.size(); ++i)
            QCOMPARE(BekleyenSatirlar::say(l.at(i)), qint64(2));
        // a pending id is no header: the lines would pass to another owner
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi,
            BekleyenSatirlar::basligaBagla(BekleyenSatirlar::belgeKosulu(-1, 501), -99));
        // The refused call must leave nothing half done: customer 501 keeps both lines and the
        // transfer screen gains none.
        QCOMPARE(BekleyenSatirlar::say(BekleyenSahip::belge(501)), qint64(2));
        QCOMPARE(BekleyenSatirlar::say(BekleyenSahip::tek(BekleyenTur::DepoTransferi)), qint64(2));
    }

    // A refused slip's lines go back to the screen they came from, and nothing else moves.
    void basliktanGeriAl()
    {
        doldur();
        const BekleyenSahip malzeme = BekleyenSahip::tek(BekleyenTur::DigerMalzeme);
        BekleyenSatirlar::basliktanGeriAl(kayitliBaslik, malzeme);
        // Its own two lines plus stock 9, which came back from the saved header.
        QCOMPARE(stoklar(BekleyenSatirlar::satirlar(malzeme)), (QSet<qint64> { 1201, 1202, 9 }));
        QCOMPARE(sayi(QStringLiteral("ORDFICHEREF=%1").arg(kayitliBaslik)), qint64(0));
        const QList<BekleyenSahip> l = sahipler();
        for (const BekleyenSahip &s : l)
            if (!(s == malzeme))
                QCOMPARE(BekleyenSatirlar::say(s), qint64(2));
    }

    void bekleyenGazTaslaklari()
    {
        const BekleyenSahip a { BekleyenTur::DolumGazTransferi, QStringLiteral("P-1") };
        const BekleyenSahip b { BekleyenTur::DolumGazTransferi, QStringLiteral("P-2") };
        // The extra data is stored before the draft has a line, and must still be readable at the
        // end.
        BekleyenSatirlar::ekYaz(a, { { "kaynak", 7 }, { "hedef", 3 } });
        yaz(a, 1);
        // The result is dropped on purpose: P-2 is given an id but no line, so it must be missing
        // from the list below.
        BekleyenSatirlar::kimlik(b);
        // a draft without lines is not offered
        QCOMPARE(BekleyenSatirlar::doluTaslaklar(BekleyenTur::DolumGazTransferi), QList<BekleyenSahip> { a });
        QCOMPARE(BekleyenSatirlar::ek(a).value("hedef").toLongLong(), qint64(3));
    }
};

KAV_TEST(BekleyenSatirlarTest)
#include "tst_BekleyenSatirlarTest.moc"
