/*
 * Checks the bulk edit of a document's pending lines, which sets their prices from one group
 * code's price list, their VAT rate, or both. A test stores rights, price rows and lines through
 * the environment, takes a snapshot of the lines, and hands it to a page state or to a whole page.
 * It then completes the edit and reads the lines back from the database, along with the close
 * signal and, where it matters, the number of updates. Lines must be stored before the snapshot is
 * taken, because the edit works on the list it was given. The environment and the stored rights
 * are renewed around each test.
 */
#include "BelgeGirisOrtami.h"
#include "DosyaKonumlari.h"
#include "KavBekle.h"
#include "KavDiyalog.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwAppBar.h"
#include "KwSayiAlani.h"
#include "Ortak.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPageState.h"
#include "ortak/TopluKalemDuzenlePage.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {
// Stores both rights in one nested JSON value, so a call replaces the earlier pair as a whole. The
// flags are written as 1 and 0, not as booleans. Tests call it before they build a state or a
// page.
void yetkiYaz(bool fiyat, bool kdv)
{
    KavLocalStorage().setLocalStorageString(L("yetki"),
        QString::fromUtf8(KavJson::yaz(QVariantMap { { L("YETKI_ROOT"),
            QVariantMap { { L("BELGE_YETKI"),
                QVariantMap { { L("TOPLU_FIYAT_GUNCELLEYEBILSIN"), fiyat ? 1 : 0 },
                    { L("TOPLU_KDV_GUNCELLEYEBILSIN"), kdv ? 1 : 0 } } } } } })));
}

// Gives midnight of the day that lies this many days from today, so gun(-1) is yesterday. Counting
// from today keeps the validity cases right on whatever day the tests run.
QString gun(int fark)
{
    return QDate::currentDate().addDays(fark).toString(L("yyyy-MM-dd")) + L("T00:00:00.000");
}

// A sales price row of group "A" for item 7, unit 1, valid from last year to next year.
QVariantMap fiyatSatiri(const QVariantMap &ek = {})
{
    // PTYPE is matched against the price type given to the state, 2 in the sales cases. ACTIVE 0
    // is the usable value and 1 the inactive one. Currency 160 is the local one, with rate 1, and
    // INCVAT 0 means that the price is without VAT.
    QVariantMap f { { L("CARDREF"), 7 }, { L("GRPCODE"), L("A") }, { L("UOMREF"), 1 }, { L("PTYPE"), 2 },
        { L("ACTIVE"), 0 }, { L("BEGDATE"), gun(-365) }, { L("ENDDATE"), gun(365) }, { L("PRIORITY"), 1 },
        { L("PRICE"), 50.0 }, { L("CURRENCY"), 160 }, { L("INCVAT"), 0 } };
    // Inserting under an existing key replaces its value, so a case names only the fields in which
    // it differs from the default row.
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        f.insert(it.key(), it.value());
    return f;
}

void fiyatYaz(const QVariantMap &f)
{
    BaseRepository(L("M_ITEM_PRICE_LIST")).insertOrUpdate(f, true);
}

// Turns the stored lines into the variant list that both the state's constructor and the page's
// "satirlar" argument take. Lines stored after this call are not in the list.
QVariantList satirListesi()
{
    QVariantList l;
    for (const QVariantMap &m : BelgeGirisOrtami::satirlar())
        l << m;
    return l;
}

// Every write to a line leaves a row behind.
void yazimlariSay()
{
    // The trigger fires once per updated row, even when the new values equal the old ones, so two
    // updates of one line count as two. Inserts are not counted. The table is created without a
    // check for an existing one, so call this once per test.
    BelgeGirisOrtami::sql("create table YAZIMLAR (PK integer)");
    BelgeGirisOrtami::sql("create trigger YAZIM_SAYACI after update on M_ORDER_LINE begin "
                          "insert into YAZIMLAR values (new.PK_ID); end");
}
// The condition matches every row, so the size is the number of updates since yazimlariSay(),
// which has to run first to create the table.
int yazimSayisi()
{
    return BaseRepository(L("YAZIMLAR")).getAllWithSpecificQuery(L("1=1"), {}, false).size();
}
} // namespace

// Changing every pending line at once: the price of one group code's list, brought to the
// line's currency and VAT basis as a line add would, and the VAT rate.
class TopluKalemDuzenleTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each data row, so no row sees the
    // lines or prices of another. Both rights are granted here; a test about missing rights
    // overwrites them.
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        yetkiYaz(true, true);
    }
    // Runs after a failed test too, so a right taken away by one test does not carry over to the
    // next.
    void cleanup()
    {
        KavLocalStorage().setLocalStorageString(L("yetki"), QString());
        m_o.reset();
    }

    // Only an active row of the document's price type valid today gives a price; a line
    // without one keeps its own.
    void fiyat_data()
    {
        // "satir" holds the fields of the line and "fiyat" the price row. A "doviz" of 0 marks a
        // case in which the line keeps its price, and the currency checks are then skipped.
        QTest::addColumn<QVariantMap>("satir");
        QTest::addColumn<QVariantMap>("fiyat");
        QTest::addColumn<qint64>("fiyatTipi");
        QTest::addColumn<double>("beklenen");
        QTest::addColumn<qint64>("doviz");
        QTest::addColumn<double>("kur");
        const QVariantMap haric { { L("VAT"), 20.0 }, { L("VATINC"), 0 } };
        QTest::newRow("local row") << haric << fiyatSatiri() << qint64(2) << 50.0 << qint64(160) << 1.0;
        // 2.0 in currency 1 at a rate of 40 gives 80.0 on the line.
        QTest::newRow("foreign currency at its rate")
            << haric << fiyatSatiri({ { L("PRICE"), 2.0 }, { L("CURRENCY"), 1 } }) << qint64(2) << 80.0 << qint64(1)
            << 40.0;
        // The line's price is without VAT, so the 20 percent is taken out: 120 / 1.20 = 100.
        QTest::newRow("row with VAT, line without")
            << haric << fiyatSatiri({ { L("PRICE"), 120.0 }, { L("INCVAT"), 1 } }) << qint64(2) << 100.0 << qint64(160)
            << 1.0;
        // The opposite way: the line's price includes VAT, so 100 * 1.20 = 120.
        QTest::newRow("row without VAT, line with")
            << QVariantMap { { L("VAT"), 20.0 }, { L("VATINC"), 1 } } << fiyatSatiri({ { L("PRICE"), 100.0 } })
            << qint64(2) << 120.0 << qint64(160) << 1.0;
        // Price type 1 goes with PTYPE 1. Together with the purchase row on a sales document
        // below, this shows that the type has to match, not that one type is preferred.
        QTest::newRow("purchase document, purchase row")
            << haric << fiyatSatiri({ { L("PTYPE"), 1 }, { L("PRICE"), 30.0 } }) << qint64(1) << 30.0 << qint64(160)
            << 1.0;
        // kept: the line's own 10.0
        QTest::newRow("another group code")
            << haric << fiyatSatiri({ { L("GRPCODE"), L("B") } }) << qint64(2) << 10.0 << qint64(0) << 0.0;
        // Like the other kept cases, this row differs from a usable one in a single field, so a
        // failure points at the one condition that was not applied.
        QTest::newRow("inactive row") << haric << fiyatSatiri({ { L("ACTIVE"), 1 } }) << qint64(2) << 10.0 << qint64(0)
                                      << 0.0;
        QTest::newRow("expired row") << haric << fiyatSatiri({ { L("ENDDATE"), gun(-1) } }) << qint64(2) << 10.0
                                     << qint64(0) << 0.0;
        QTest::newRow("row from tomorrow")
            << haric << fiyatSatiri({ { L("BEGDATE"), gun(1) } }) << qint64(2) << 10.0 << qint64(0) << 0.0;
        QTest::newRow("purchase row on a sales document")
            << haric << fiyatSatiri({ { L("PTYPE"), 1 } }) << qint64(2) << 10.0 << qint64(0) << 0.0;
        QTest::newRow("row of another unit")
            << haric << fiyatSatiri({ { L("UOMREF"), 2 } }) << qint64(2) << 10.0 << qint64(0) << 0.0;
    }
    // Runs one price row against one line with only the group code chosen. The VAT switch stays
    // off, so any change to the line comes from the price part of the edit.
    void fiyat()
    {
        QFETCH(QVariantMap, satir);
        QFETCH(QVariantMap, fiyat);
        QFETCH(qint64, fiyatTipi);
        QFETCH(double, beklenen);
        QFETCH(qint64, doviz);
        QFETCH(double, kur);
        fiyatYaz(fiyat);
        const qint64 pk = BelgeGirisOrtami::satirYaz(satir);
        TopluKalemDuzenlePageState s(BelgeGirisOrtami::cari(), satirListesi(), fiyatTipi);
        s.grupKodu = L("A");
        // The spy has to exist before the edit is completed, since it records only signals sent
        // after it is connected.
        QSignalSpy kapat(&s, &TopluKalemDuzenlePageState::kapat);
        QVERIFY(s.islemiTamamla());
        // The page also closes when no price row fits: a line that keeps its price is a success,
        // not an error.
        QCOMPARE(kapat.size(), 1);
        // Read again from the database, because the list given to the state was taken before the
        // edit. If the line were missing, value(0) would give an empty map and the comparisons
        // would fail without a crash.
        const QVariantMap r = BelgeGirisOrtami::satirlar(L("PK_ID=%1").arg(pk)).value(0);
        // The price may come from a multiplication or division, so a small relative rounding
        // difference is accepted. On failure the stored price is printed.
        QVERIFY2(qFuzzyCompare(r.value(L("PRICE")).toDouble(), beklenen), qPrintable(r.value(L("PRICE")).toString()));
        // The price is converted to the line's VAT basis; the line's own rate and basis must not
        // be changed to suit the price row.
        QCOMPARE(r.value(L("VAT")).toDouble(), satir.value(L("VAT")).toDouble());
        QCOMPARE(r.value(L("VATINC")).toLongLong(), satir.value(L("VATINC")).toLongLong());
        // a priced line carries the row's currency and rate with it
        if (doviz) {
            QCOMPARE(r.value(L("TPRICE")).toDouble(), beklenen);
            QCOMPARE(r.value(L("PRCURR")).toLongLong(), doviz);
            QCOMPARE(r.value(L("TRRATE")).toDouble(), kur);
        }
    }

    // With a new rate the price follows the line's basis at that rate: 110 with VAT at 10
    // is 100 without.
    void kdvVeFiyatBirlikte()
    {
        // The price row includes VAT and the line below does not, so the result depends on which
        // rate is used to take the VAT out.
        fiyatYaz(fiyatSatiri({ { L("PRICE"), 110.0 }, { L("INCVAT"), 1 } }));
        const qint64 pk = BelgeGirisOrtami::satirYaz({ { L("VAT"), 20.0 }, { L("VATINC"), 0 } });
        yazimlariSay();
        TopluKalemDuzenlePageState s(BelgeGirisOrtami::cari(), satirListesi(), 2);
        s.grupKodu = L("A");
        s.kdvDegistir(true);
        s.kdvOraniYazildi(10);
        QVERIFY(s.islemiTamamla());
        const QVariantMap r = BelgeGirisOrtami::satirlar(L("PK_ID=%1").arg(pk)).value(0);
        QCOMPARE(r.value(L("VAT")).toDouble(), 10.0);
        // The new rate gives 110 / 1.10 = 100. With the line's old rate of 20 it would be about
        // 91.67, so this shows that the rate is changed before the price is worked out.
        QVERIFY(qFuzzyCompare(r.value(L("PRICE")).toDouble(), 100.0));
        // Price and rate reach the line in one update, not in one update each.
        QCOMPARE(yazimSayisi(), 1);
    }

    // 18 reaches every line, free and campaign lines too; prices stay; one write a line.
    void kdvHerSatira()
    {
        BelgeGirisOrtami::satirYaz({ { L("VAT"), 20.0 } });
        BelgeGirisOrtami::satirYaz({ { L("STOCKREF"), 8 }, { L("VAT"), 8.0 }, { L("PRICE"), 7.0 } });
        BelgeGirisOrtami::satirYaz(
            { { L("STOCKREF"), 8 }, { L("VAT"), 1.0 }, { L("SITEID"), 1 }, { L("DISCOUNT1"), 100.0 } });
        yazimlariSay();
        TopluKalemDuzenlePageState s(BelgeGirisOrtami::cari(), satirListesi(), 2);
        s.kdvDegistir(true);
        s.kdvOraniYazildi(18);
        QVERIFY(s.islemiTamamla());
        const auto l = BelgeGirisOrtami::satirlar();
        QCOMPARE(l.size(), 3);
        for (const QVariantMap &r : l)
            QCOMPARE(r.value(L("VAT")).toDouble(), 18.0);
        // The indexes follow the order in which the lines were stored above. 10.0 is the price
        // that a line gets when the test names none.
        QCOMPARE(l.at(0).value(L("PRICE")).toDouble(), 10.0);
        QCOMPARE(l.at(1).value(L("PRICE")).toDouble(), 7.0);
        QCOMPARE(l.at(2).value(L("DISCOUNT1")).toDouble(), 100.0);
        QCOMPARE(yazimSayisi(), 3);
    }

    // The rate is taken as typed or shown ("8,5"); a text that is no number, past a hundred
    // or an emptied field is refused as typed and the last rate stays, so no line gets 0.
    void kdvOraniMetni_data()
    {
        // "reddedildi" tells whether the field must report a refusal. The refused cases expect 18,
        // the rate that the test types first.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("beklenen");
        QTest::addColumn<bool>("reddedildi");
        QTest::newRow("comma decimal") << L("8,5") << 8.5 << false;
        QTest::newRow("as shown") << L("10,00") << 10.0 << false;
        // A typed zero is a valid rate and is written, unlike an emptied field, which keeps the
        // last rate.
        QTest::newRow("zero typed") << L("0") << 0.0 << false;
        QTest::newRow("letters") << L("on sekiz") << 18.0 << true;
        QTest::newRow("emptied") << QString() << 18.0 << true;
        QTest::newRow("with a percent sign") << L("18%") << 18.0 << true;
        // The field is read while typing, so 18 is accepted on the way and only the third digit
        // takes the value out of range.
        QTest::newRow("past a hundred") << L("180") << 18.0 << true;
    }
    void kdvOraniMetni()
    {
        QFETCH(QString, metin);
        QFETCH(double, beklenen);
        QFETCH(bool, reddedildi);
        yetkiYaz(true, true);
        BelgeGirisOrtami::satirYaz({ { L("VAT"), 20.0 } });
        // The page is created by name from a map of arguments, the same way the entry screen's
        // opener does it in girisEkraniYeniden(), so reading the arguments is tested too.
        auto *p = qobject_cast<TopluKalemDuzenlePage *>(SayfaKayitlari::yap(L("TopluKalemDuzenlePage"),
            { { L("cari"), BelgeGirisOrtami::cari().toJson() }, { L("satirlar"), satirListesi() }, { L("fiyatTipi"), 2 } }));
        QVERIFY(p);
        std::unique_ptr<QWidget> sahip(p);
        QSignalSpy kapandi(&p->state(), &TopluKalemDuzenlePageState::kapat);
        p->findChild<QCheckBox *>(L("kdvDegistir"))->click();
        QLineEdit *oran = p->findChild<QLineEdit *>(L("kdvOrani"));
        QVERIFY(oran);
        oran->selectAll();
        QTest::keyClicks(oran, L("18"));
        auto *alan = p->findChild<KwSayiAlani *>();
        QVERIFY(alan);
        // Connected only after 18 has been typed, so that just the second input can count as
        // refused.
        QSignalSpy ret(alan, &KwSayiAlani::reddedildi);
        oran->selectAll();
        // Typing an empty text would send no key at all; Backspace is what deletes the selected
        // 18.
        if (metin.isEmpty())
            QTest::keyClick(oran, Qt::Key_Backspace);
        else
            QTest::keyClicks(oran, metin);
        // Return completes the edit from within the field. It closes the page after a refused text
        // as well, with the last good rate written.
        QTest::keyClick(oran, Qt::Key_Return);
        QCOMPARE(!ret.isEmpty(), reddedildi);
        QCOMPARE(kapandi.size(), 1);
        QCOMPARE(BelgeGirisOrtami::satirlar().value(0).value(L("VAT")).toDouble(), beklenen);
        // The field must show the rate that was written, so a refused text may not stay visible
        // beside a different stored value.
        QCOMPARE(Ortak::sayiGirdisi(oran->text()), std::optional<double>(beklenen));
    }

    // A line that cannot be written stops the whole edit: no line changes, the page stays
    // and the user hears it.
    void yarimKalmaz()
    {
        // Stands in for the dialogs: it records title and text as one string and answers at once,
        // so the test never waits for a user.
        struct Kayit : KavDiyalog
        {
            // Not owned. It points at the test's local list, which has to outlive this object.
            QStringList *basliklar;
            explicit Kayit(QStringList *b)
                : basliklar(b)
            {
            }
            QCoro::Task<bool> showAlert(QString baslik, QString metin, bool) override
            {
                *basliklar << baslik + L("|") + metin;
                co_return true;
            }
        };
        QStringList basliklar;
        KavDiyalog::ayarla(std::make_unique<Kayit>(&basliklar));
        BelgeGirisOrtami::satirYaz({ { L("VAT"), 20.0 } });
        const qint64 ikinci = BelgeGirisOrtami::satirYaz({ { L("STOCKREF"), 8 }, { L("VAT"), 8.0 } });
        // Only the second line is blocked; the first could be written. SQLite's abort undoes just
        // the failing statement, so an update already made to the first line is lost only if the
        // whole edit runs in a transaction that is rolled back.
        BelgeGirisOrtami::sql(qPrintable(L("create trigger yazilamaz before update on M_ORDER_LINE when "
                                           "new.PK_ID=%1 begin select raise(abort, 'disk dolu'); end")
                                             .arg(ikinci)));
        const auto once = BelgeGirisOrtami::satirlar();
        TopluKalemDuzenlePageState s(BelgeGirisOrtami::cari(), satirListesi(), 2);
        QSignalSpy kapandi(&s, &TopluKalemDuzenlePageState::kapat);
        s.kdvDegistir(true);
        s.kdvOraniYazildi(18);
        QVERIFY(!s.islemiTamamla());
        // Compares whole rows, so a change to any field of either line is noticed, not only one to
        // the VAT rate.
        QCOMPARE(BelgeGirisOrtami::satirlar(), once);
        QCOMPARE(kapandi.size(), 0);
        // one message that says what failed and that nothing was kept
        QTRY_COMPARE(basliklar,
            QStringList { Static::getLangData(L("Hata")) + L("|")
                + Static::getLangData(L("Kalemler güncellenemedi; hiçbir kalem değiştirilmedi.")) });
        KavDiyalog::ayarla(nullptr);
        // the error log says what failed and why
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        // Both texts must stand in the same file. "disk dolu" is the trigger's own message, so
        // finding it shows that the database's reason reached the log. A file that cannot be
        // opened counts as empty.
        const auto gunlukte = [&] {
            for (const QString &ad : gunluk.entryList(QDir::Files)) {
                QFile f(gunluk.filePath(ad));
                const QString metin = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
                if (metin.contains(L("Toplu kalem")) && metin.contains(L("disk dolu")))
                    return true;
            }
            return false;
        };
        // Repeats the search until it succeeds or times out, which allows for a log that is
        // written after the call has returned.
        QTRY_VERIFY(gunlukte());
    }

    // Nothing chosen, or only what the user has no right to: nothing written, the page stays.
    // A document without lines: nothing written, the page closes.
    void nelerYazilir_data()
    {
        // "kapanir" is expected twice: as the result of islemiTamamla() and as the close signal.
        QTest::addColumn<bool>("fiyatYetkisi");
        QTest::addColumn<bool>("kdvYetkisi");
        QTest::addColumn<QString>("grupKodu");
        QTest::addColumn<bool>("kdv");
        QTest::addColumn<bool>("satirVar");
        QTest::addColumn<bool>("kapanir");
        QTest::newRow("nothing chosen") << true << true << QString() << false << true << false;
        // A fitting price row and a line both exist here, so only the missing right can hold the
        // write back.
        QTest::newRow("code without the price right") << false << true << L("A") << false << true << false;
        QTest::newRow("VAT without the VAT right") << true << false << QString() << true << true << false;
        QTest::newRow("no lines, a code") << true << true << L("A") << false << false << true;
        QTest::newRow("no lines, VAT") << true << true << QString() << true << false << true;
    }
    void nelerYazilir()
    {
        QFETCH(bool, fiyatYetkisi);
        QFETCH(bool, kdvYetkisi);
        QFETCH(QString, grupKodu);
        QFETCH(bool, kdv);
        QFETCH(bool, satirVar);
        QFETCH(bool, kapanir);
        yetkiYaz(fiyatYetkisi, kdvYetkisi);
        fiyatYaz(fiyatSatiri());
        if (satirVar)
            BelgeGirisOrtami::satirYaz({});
        yazimlariSay();
        TopluKalemDuzenlePageState s(BelgeGirisOrtami::cari(), satirListesi(), 2);
        s.grupKodu = grupKodu;
        s.kdvDegistir(kdv);
        // The rate is set in each case, also where the switch is off, so a rate alone must not
        // cause a write.
        s.kdvOraniYazildi(18);
        QSignalSpy kapat(&s, &TopluKalemDuzenlePageState::kapat);
        QCOMPARE(s.islemiTamamla(), kapanir);
        QCOMPARE(kapat.size(), kapanir ? 1 : 0);
        QCOMPARE(yazimSayisi(), 0);
    }

    // The rows follow the rights; the picker asks for the price-list group codes; a code
    // shows with a delete button, a closed picker keeps it.
    void sayfa()
    {
        QVariantMap opened;
        // Answers for two openings of the picker: first a chosen code, then an empty value, as
        // when it is closed without a choice.
        QVariantList cevaplar { QVariant(L("GRP1")), QVariant() };
        // Replaces the opener, so no real picker appears. The arguments are kept for the checks
        // below, with the page's class name added under a key of its own.
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            opened = a;
            opened.insert(L("_sinif"), sinif);
            co_return cevaplar.isEmpty() ? QVariant() : cevaplar.takeFirst();
        };
        M_CLCARD c = BelgeGirisOrtami::cari();
        c.setDeger(L("DEFINITION_"), L("Bakkal Ali"));
        yetkiYaz(false, false);
        {
            // Without either right, the page must leave both controls out, not just disable them.
            // The rights are read for this page as stored above, so it gets its own block and is
            // gone before they are granted.
            TopluKalemDuzenlePage yok(c, {}, 2);
            QVERIFY(!yok.findChild<QPushButton *>(L("grupKoduButonu")));
            QVERIFY(!yok.findChild<QCheckBox *>(L("kdvDegistir")));
        }
        yetkiYaz(true, true);
        const qint64 pk = BelgeGirisOrtami::satirYaz({ { L("VAT"), 20.0 } });
        auto *p = qobject_cast<TopluKalemDuzenlePage *>(SayfaKayitlari::yap(L("TopluKalemDuzenlePage"),
            { { L("cari"), c.toJson() }, { L("satirlar"), satirListesi() }, { L("fiyatTipi"), 2 } }));
        QVERIFY(p);
        std::unique_ptr<QWidget> sahip(p);
        QCOMPARE(p->findChild<KwAppBar *>()->baslikEtiketi()->text(), L("Bakkal Ali"));
        QPushButton *sec = p->findChild<QPushButton *>(L("grupKoduButonu"));
        QVERIFY(sec);
        QVERIFY(sec->text().startsWith(L("Grup kodu seçmek için dokunun")));
        QVERIFY(!p->findChild<QToolButton *>(L("grupKoduSilButonu")));
        bekle(p->state().belgeKodTanimSecModal());
        QCOMPARE(opened.value(L("_sinif")).toString(), L("BelgeKodTanimlariPage"));
        QCOMPARE(opened.value(L("tur")).toInt(), 7);
        QCOMPARE(opened.value(L("varyant")).toInt(), -1);
        QCOMPARE(opened.value(L("bayrak1")).toInt(), 0);
        QCOMPARE(opened.value(L("kodTipi")).toInt(), 10);
        QCOMPARE(p->state().grupKodu, L("GRP1"));
        // Takes the second, empty answer; the code chosen before must survive it.
        bekle(p->state().belgeKodTanimSecModal());
        QCOMPARE(p->state().grupKodu, L("GRP1"));
        // The delete button may appear only after events have been processed, so it is waited for.
        // The code button is then looked up again instead of using "sec", which may no longer be
        // the one shown.
        QTRY_VERIFY(p->findChild<QToolButton *>(L("grupKoduSilButonu")));
        QVERIFY(p->findChild<QPushButton *>(L("grupKoduButonu"))->text().startsWith(L("GRP1")));
        p->findChild<QToolButton *>(L("grupKoduSilButonu"))->click();
        // The click clears the code at once; only the removal of the button is waited for.
        QVERIFY(p->state().grupKodu.isEmpty());
        QTRY_VERIFY(!p->findChild<QToolButton *>(L("grupKoduSilButonu")));

        QLineEdit *oran = p->findChild<QLineEdit *>(L("kdvOrani"));
        QVERIFY(oran);
        oran->selectAll();
        QTest::keyClicks(oran, L("8,5"));
        // No Return was pressed, so the state follows the field while typing, and "8,5" arrives as
        // the number 8.5.
        QCOMPARE(p->state().degerler.value(L("secilenKdvOrani")).toDouble(), 8.5);
        // The switch is turned on after the rate was typed, the reverse of kdvOraniMetni(); the
        // typed rate must hold in either order.
        p->findChild<QCheckBox *>(L("kdvDegistir"))->click();
        QVERIFY(p->state().degerler.value(L("kdvDegistir")).toBool());
        QSignalSpy kapat(&p->state(), &TopluKalemDuzenlePageState::kapat);
        p->findChild<QToolButton *>(L("onayButonu"))->click();
        QCOMPARE(kapat.size(), 1);
        QCOMPARE(BelgeGirisOrtami::satirlar(L("PK_ID=%1").arg(pk)).value(0).value(L("VAT")).toDouble(), 8.5);
    }

    // The entry screen hands over its lines and its price type, and lists them again after.
    void girisEkraniYeniden()
    {
        BelgeGirisOrtami::satirYaz({ { L("VAT"), 20.0 } });
        QVariantMap a;
        // Plays the user: it builds the real page from the arguments it was given, sets 18 and
        // completes the edit before control goes back to the entry screen.
        SayfaKayitlari::acici() = [&a](const QString &sinif, const QVariantMap &arg) -> QCoro::Task<QVariant> {
            // Any other page that the screen may open gets an empty answer, so the test is not
            // held up.
            if (sinif != L("TopluKalemDuzenlePage"))
                co_return QVariant();
            a = arg;
            std::unique_ptr<QWidget> w(SayfaKayitlari::yap(sinif, arg));
            auto &st = qobject_cast<TopluKalemDuzenlePage *>(w.get())->state();
            st.kdvDegistir(true);
            st.kdvOraniYazildi(18);
            st.islemiTamamla();
            co_return QVariant();
        };
        FaturaFisIslemleriPageState s(BelgeGirisOrtami::cari(), 2, std::nullopt, 2, std::nullopt);
        bekle(s.initState());
        bekle(s.topluDuzenleModal());
        // The screen passes on its own price type; here it must be 1.
        QCOMPARE(a.value(L("fiyatTipi")).toLongLong(), qint64(1));
        QCOMPARE(a.value(L("cari")).toMap().value(L("LOGICALREF")).toLongLong(), qint64(42));
        QCOMPARE(a.value(L("satirlar")).toList().size(), 1);
        // Read from the screen's own list, not from the database, so 18 appears only if the screen
        // listed its lines again after the edit.
        QCOMPARE(s.satirlar.DETAYLAR.first().ondalik(L("VAT")).value_or(0), 18.0);
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file; without
// it the generated meta-object code would be missing at link time.
KAV_TEST(TopluKalemDuzenleTest)
#include "tst_TopluKalemDuzenleTest.moc"
