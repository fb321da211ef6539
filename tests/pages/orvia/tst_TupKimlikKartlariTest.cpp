/*
 * Drives the card list in its different guises: local list, near-test list, picker and online list
 * of passive cards. Tests fill the local table with kartEkle() or script the online answer, then
 * let acilis() or ara() fill satirlar, which the page shows in its table. Taps on rows, cells and
 * group buttons are followed to the page they open or to the result handed back through the
 * navigator. A recorder put in place of the page opener catches the class name and arguments of
 * what would be opened.
 */
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwAppBar.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "OrviaOrtami.h"
#include "TupKimlikKartlariPage.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

const QString aktifYol = QStringLiteral("/api/TupKimlikKarti/TupAktifYap");
const QString onlineYol = QStringLiteral("/api/TupKimlikKarti/TupKimlikKartiAra");

// Builds a card with type 7 and a default stock name. Values in diger replace the defaults under
// the same key, so kart(1, "S1", { TUP_STOK_ADI: "AZOT 40L" }) keeps type 7 but not the default
// name.
QVariantMap kart(qint64 id, const char *seri, const QVariantMap &diger = {})
{
    QVariantMap m { { "ID", id }, { "SERI_NO", L(seri) }, { "TUP_STOK_ADI", "OKSİJEN 10L" }, { "TUP_STOK_ID", 7 } };
    m.insert(diger);
    return m;
}

// Keeps the order of the rows, so a comparison with its result checks the sorting too.
QStringList seriler(const QList<QVariantMap> &l)
{
    QStringList s;
    for (const QVariantMap &m : l)
        s << m.value("SERI_NO").toString();
    return s;
}

// Writes the date as ISO text with milliseconds, so that a limit given in seconds survives the
// trip through the card.
QString tarih(const QDateTime &t)
{
    return t.toString(Qt::ISODateWithMs);
}

} // namespace

// The card list: what a search finds, the near-test list, the Enter throttle, the picker
// and the passive list's activation.
class TupKimlikKartlariTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    // Only an administrator of a company that allows it searches the stock name; everyone
    // else searches the serials, and that choice is left in the shared map.
    void yerelArama_data()
    {
        QTest::addColumn<qint64>("authId");
        QTest::addColumn<bool>("gorebilir");
        QTest::addColumn<QStringList>("bulunan");
        // The two cards below are built so that one word separates the modes: a search by stock
        // name finds S1, a search by serials finds S2.
        QTest::newRow("yonetici izinli") << qint64(1) << true << QStringList { "S1" };
        QTest::newRow("yonetici izinsiz") << qint64(1) << false << QStringList { "S2" };
        QTest::newRow("kullanici") << qint64(3) << true << QStringList { "S2" };
    }
    void yerelArama()
    {
        QFETCH(qint64, authId);
        QFETCH(bool, gorebilir);
        QFETCH(QStringList, bulunan);
        OrviaOrtami o(authId);
        Static::ayarlarJsonSistem().insert("ORVIA_AYARLARI", QVariantMap { { "TUP_LISTESINI_GOREBILSIN", gorebilir } });
        // The map starts with the stock name alone switched on. A restricted user must end with
        // this turned around, which shows that the search rewrote the map and did not merely
        // ignore it.
        Static::staticListe()["ORVIA_STOK_ARAMA_KRITERLERI"] = { QVariantMap { { "TUP_STOK_ADI", true },
            { "SERI_NO_SANBAK", false }, { "SERI_NO_ENT", false }, { "URETICI_SERI_NO", false }, { "EK_BARKOD", false } } };
        OrviaOrtami::kartEkle(kart(1, "S1", { { "TUP_STOK_ADI", "AZOT 40L" }, { "SERI_NO_URETICI", "U1" } }));
        // Holds the searched word in its producer serial and not in its name. The column is
        // SERI_NO_URETICI, while the criterion that switches it on is called URETICI_SERI_NO.
        OrviaOrtami::kartEkle(kart(2, "S2", { { "TUP_STOK_ADI", "HELYUM" }, { "SERI_NO_URETICI", "AZOT" } }));

        // Mode 1 with a row handed in: opening shows that row and does not search, so X is still
        // there before ara() runs.
        TupKimlikKartlariPageState s({ 1, { kart(9, "X") } });
        bekle(s.acilis());
        QCOMPARE(seriler(s.satirlar), QStringList { "X" });
        QSignalSpy bosaldi(&s, &TupKimlikKartlariPageState::aramaMetniBosaldi);
        // Typed in lower case while the cards hold upper case, so the match must ignore case.
        s.aramaMetni = L("azot");
        bekle(s.ara());
        QCOMPARE(seriler(s.satirlar), bulunan);
        // A search empties its text and signals it once, ready for the next scan or entry.
        QCOMPARE(s.aramaMetni, QString());
        QCOMPARE(bosaldi.size(), 1);
        const QVariantMap p = TupKimlikKartlariPageState::parametreler();
        // Being an administrator is not enough, and neither is the setting: both are needed to
        // escape the restriction.
        const bool kisitli = authId != 1 || !gorebilir;
        QCOMPARE(p.value("TUP_STOK_ADI").toBool(), !kisitli);
        QCOMPARE(p.value("URETICI_SERI_NO").toBool(), kisitli);
        QCOMPARE(p.value("SERI_NO_ENT").toBool(), kisitli);
    }

    // Every match, not a page of them, and the drawer's filters go into the query.
    void hepsiVeFiltreler()
    {
        OrviaOrtami o;
        Static::ayarlarJsonSistem().insert("ORVIA_AYARLARI", QVariantMap { { "TUP_LISTESINI_GOREBILSIN", true } });
        for (int i = 0; i < 130; ++i)
            OrviaOrtami::kartEkle(kart(i + 1, qPrintable(QString::number(i)), { { "TUP_STOK_ID", i < 3 ? 8 : 7 } }));
        TupKimlikKartlariPageState s({});
        bekle(s.acilis());
        QCOMPARE(s.satirlar.size(), 130);
        // An empty list would give 0 here and not -1, so these two lines also prove that the
        // drawer's lists were filled.
        QCOMPARE(s.depolar.value(0).value("NR").toLongLong(), qint64(-1));
        QCOMPARE(s.hareketler.value(0).value("ID").toLongLong(), qint64(-1));
        // Setting the choice changes nothing by itself; the filter takes effect with the next
        // ara().
        s.secilenTur = { { "LOGICALREF", 8 }, { "NAME", "AZOT" } };
        bekle(s.ara());
        QCOMPARE(seriler(s.satirlar), (QStringList { "0", "1", "2" }));
    }

    // The near list goes by the next test date: due within 90 days or passed, earliest
    // first; a card without one counts as overdue.
    void testTarihiYaklasanlar()
    {
        // A fixed moment is passed in, so the limits do not depend on the day the test runs.
        const QDateTime simdi(QDate(2026, 6, 1), QTime(12, 0));
        // The limit counts whole days. SINIR lies 90 days and 86399 seconds ahead, which is still
        // 90 whole days and stays in, while SINIRDISI at exactly 91 days falls out. SONTESTYAKIN
        // has a last test date only ten days away but its next test after 3660 days, so it shows
        // that the last test date plays no part.
        const QList<QVariantMap> l { kart(1, "ALTMIS", { { "GELECEK_TEST_TARIHI", tarih(simdi.addDays(60)) },
                                         { "SON_TEST_TARIHI", tarih(simdi.addDays(-3590)) } }),
            kart(2, "YUZ", { { "GELECEK_TEST_TARIHI", tarih(simdi.addDays(100)) } }),
            kart(3, "GECMIS", { { "GELECEK_TEST_TARIHI", tarih(simdi.addDays(-30)) } }),
            kart(4, "SINIR", { { "GELECEK_TEST_TARIHI", tarih(simdi.addDays(90).addSecs(86399)) } }),
            kart(5, "SINIRDISI", { { "GELECEK_TEST_TARIHI", tarih(simdi.addDays(91)) } }), kart(6, "TARIHSIZ"),
            kart(7, "SONTESTYAKIN", { { "SON_TEST_TARIHI", tarih(simdi.addDays(10)) },
                                        { "GELECEK_TEST_TARIHI", tarih(simdi.addDays(3660)) } }) };
        QCOMPARE(seriler(TupKimlikKartlariPageState::testTarihiYaklasanlar(l, simdi)),
            (QStringList { "TARIHSIZ", "GECMIS", "ALTMIS", "SINIR" }));
    }

    void baslikRengi_data()
    {
        QTest::addColumn<qint64>("saniye");
        QTest::addColumn<QColor>("renk");
        // Red starts below one full day: 86400 seconds ahead still has the milder colour, 3600
        // seconds ahead is red, and so is a date already passed.
        QTest::newRow("iki gun sonra") << qint64(2 * 86400) << QColor(0xFF, 0x98, 0x00);
        QTest::newRow("tam bir gun") << qint64(86400) << QColor(0xFF, 0x98, 0x00);
        QTest::newRow("bugun") << qint64(3600) << QColor(Qt::red);
        QTest::newRow("gecmis") << qint64(-30 * 86400) << QColor(Qt::red);
    }
    void baslikRengi()
    {
        QFETCH(qint64, saniye);
        QFETCH(QColor, renk);
        const QDateTime simdi = QDateTime::currentDateTime();
        // The same moment is used for the date and for the comparison. If the function read the
        // clock itself, the row of exactly one day would already fall short by a few milliseconds
        // and turn red.
        QCOMPARE(TupKimlikKartlariPage::testBaslikRengi(simdi.addSecs(saniye), simdi), std::optional<QColor>(renk));
    }

    // The near list's page: the next test column is the grouped one.
    void yaklasanSayfasi()
    {
        OrviaOrtami o;
        // The page takes the time from the clock, so the dates keep well clear of the 90 day
        // limit: 60 days is in and 100 is out, however long the test takes.
        const QDateTime simdi = QDateTime::currentDateTime();
        OrviaOrtami::kartEkle(kart(1, "A", { { "GELECEK_TEST_TARIHI", tarih(simdi.addDays(60)) } }));
        OrviaOrtami::kartEkle(kart(2, "B", { { "GELECEK_TEST_TARIHI", tarih(simdi.addDays(100)) } }));
        TupKimlikKartlariArgumanlari a;
        a.tur = TupKimlikKartlariPageEnum::testTarihiYaklasanTupListesi;
        TupKimlikKartlariPage sayfa(a);
        QTRY_COMPARE(seriler(sayfa.state().satirlar), QStringList { "A" });
        QStringList alanlar;
        // Collects every grouped column, so a second one would fail the test as well as a missing
        // one.
        for (const KwCellPtr &c : sayfa.sutunlar())
            if (c->groupBy)
                alanlar << c->dataField;
        QCOMPARE(alanlar, QStringList { "GELECEK_TEST_TARIHI" });
    }

    // Each cylinder type's group row has its own gas usage button, which opens the page for
    // the group's first card; the QR cell opens the labels for its own row.
    void grupVeHucreEylemleri()
    {
        OrviaOrtami o;
        Static::ayarlarJsonSistem().insert("ORVIA_AYARLARI", QVariantMap { { "TUP_LISTESINI_GOREBILSIN", true } });
        // One card of type 8 and two of type 7 make two groups, hence two buttons.
        OrviaOrtami::kartEkle(kart(1, "A1", { { "TUP_STOK_ADI", "AZOT" }, { "TUP_STOK_ID", 8 } }));
        OrviaOrtami::kartEkle(kart(2, "O1"));
        OrviaOrtami::kartEkle(kart(3, "O2"));
        QList<QPair<QString, QVariantMap>> acilan;
        SayfaKayitlari::acici() = [&acilan](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << qMakePair(sinif, a);
            co_return QVariant();
        };
        TupKimlikKartlariPage sayfa({});
        sayfa.resize(1000, 700);
        // The buttons belong to the rows of the displayed table, so the page is given a size and
        // shown before they are looked for.
        sayfa.show();
        QTRY_COMPARE(sayfa.findChildren<QToolButton *>("grupEylemi").size(), 2);
        for (QToolButton *b : sayfa.findChildren<QToolButton *>("grupEylemi")) {
            QCOMPARE(b->text(), L("Gaz Kullanım"));
            b->click();
        }
        // Checked without waiting: the recorder never suspends, so both pages must have been asked
        // for by the time the clicks return.
        QCOMPARE(acilan.size(), 2);
        QStringList ilkler;
        for (const auto &a : acilan) {
            QCOMPARE(a.first, QString("TupGazKullanimPage"));
            ilkler << a.second.value("satir").toMap().value("SERI_NO").toString();
        }
        // The buttons are found in no promised order, so the serials are sorted before they are
        // compared. O2 must not appear, as it is the second card of its group.
        ilkler.sort();
        QCOMPARE(ilkler, (QStringList { "A1", "O1" }));
        // Starts the count again, so that the cell tap is measured alone.
        acilan.clear();
        // The label column is expected to be the last one; tamKartVerilir() relies on the same
        // place.
        const KwCellPtr barkod = sayfa.sutunlar().last();
        QCOMPARE(barkod->headerKey, QString("Barkod"));
        barkod->onCellTap(kart(3, "O2"));
        QTRY_COMPARE(acilan.size(), 1);
        QCOMPARE(acilan.first().first, QString("BarkodYazdirPage"));
        QCOMPARE(acilan.first().second.value("kart").toMap().value("SERI_NO").toString(), QString("O2"));
    }

    // A device that holds no card says where cards come from; one that holds cards but
    // finds none for the words shows only the empty grid, and so does the online list.
    void kartYokkenIpucu_data()
    {
        QTest::addColumn<bool>("kartVar");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("ipucu");
        QTest::newRow("no card downloaded") << false << false << true;
        QTest::newRow("cards, none matching") << true << false << false;
        QTest::newRow("online list") << false << true << false;
    }
    void kartYokkenIpucu()
    {
        QFETCH(bool, kartVar);
        QFETCH(bool, online);
        QFETCH(bool, ipucu);
        OrviaOrtami o;
        // The online search succeeds with no rows, so the missing hint in that row comes from the
        // mode and not from an error.
        o.servis->sonucVer(onlineYol, 1, QVariantList());
        if (kartVar)
            OrviaOrtami::kartEkle(kart(1, "A1"));
        TupKimlikKartlariArgumanlari a;
        a.online = online;
        TupKimlikKartlariPage sayfa(a);
        sayfa.resize(1000, 700);
        sayfa.show();
        // No serial holds this text, so the list is empty in every row and only the reason for it
        // differs.
        sayfa.state().aramaMetni = L("yok-boyle-seri");
        bekle(sayfa.state().ara());
        QTRY_VERIFY(sayfa.state().satirlar.isEmpty());
        // The label exists in each case and is merely shown or hidden, so the visibility is what
        // gets compared. isVisible() needs a shown parent, which is why the page was shown above.
        auto *l = sayfa.findChild<QLabel *>("kartlarIndirilmedi");
        QVERIFY(l);
        QCOMPARE(l->isVisible(), ipucu);
        QVERIFY(l->text().contains(L("Senkronizasyon")));

        // cards arrive with the manual sync: the next search no longer shows it
        OrviaOrtami::kartEkle(kart(2, "B1"));
        bekle(sayfa.state().ara());
        QVERIFY(!l->isVisible());
    }

    void enterSuzgeci()
    {
        OrviaOrtami o;
        TupKimlikKartlariPageState s({ 1, { kart(9, "X") } });
        bekle(s.acilis());
        QSignalSpy arandi(&s, &TupKimlikKartlariPageState::aramaMetniBosaldi);
        // Three presses, at about 0, 100 and 400 ms: the first searches, the second is dropped as
        // too close, the third searches again. The signal sent by a search serves as the counter.
        s.enter();
        QTest::qWait(100);
        s.enter();
        QCOMPARE(arandi.size(), 1);
        QTest::qWait(300);
        s.enter();
        QCOMPARE(arandi.size(), 2);
    }

    // Opened with the rows a scan found: no search, no title bar, a tap hands the row back.
    void secici()
    {
        OrviaOrtami o;
        // A local card that must not turn up, because a picker with rows handed in does not read
        // the table.
        OrviaOrtami::kartEkle(kart(1, "YEREL"));
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        nav.push(new QWidget);
        TupKimlikKartlariArgumanlari a;
        a.mod = 1;
        a.satirlar = { kart(5, "BULUNAN1"), kart(6, "BULUNAN2") };
        auto *sayfa = new TupKimlikKartlariPage(a);
        // The task ends when the page is left and then holds the row that was picked, so it must
        // be kept until the tap.
        auto gorev = nav.push(sayfa);
        // Compared at once, without waiting: the given rows have to be in the table as soon as the
        // page is pushed.
        QCOMPARE(seriler(sayfa->tablo()->dataSource()), (QStringList { "BULUNAN1", "BULUNAN2" }));
        // The stack is never shown, so isVisible() would be false for everything. isVisibleTo()
        // asks whether the bar would appear if the page did.
        QVERIFY(!sayfa->findChild<KwAppBar *>()->isVisibleTo(sayfa));
        sayfa->satiraDokunuldu(sayfa->tablo()->dataSource().at(1));
        QCOMPARE(QCoro::waitFor(gorev).toMap().value("SERI_NO").toString(), QString("BULUNAN2"));
    }

    // In list mode a tap opens the detail with the row and the first tab.
    void detayAcar()
    {
        OrviaOrtami o;
        QList<QPair<QString, QVariantMap>> acilan;
        SayfaKayitlari::acici() = [&acilan](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << qMakePair(sinif, a);
            co_return QVariant();
        };
        TupKimlikKartlariPage sayfa({});
        // This card is not in the local table, so the detail gets the row just as it was tapped.
        sayfa.satiraDokunuldu(kart(3, "S3"));
        QCOMPARE(acilan.size(), 1);
        QCOMPARE(acilan.first().first, QString("TupKimlikKartiDetayPage"));
        QCOMPARE(acilan.first().second.value("kart").toMap().value("SERI_NO").toString(), QString("S3"));
        QCOMPARE(acilan.first().second.value("ilkSekme").toInt(), 0);
    }

    // The local list reads the columns it shows; what a row is handed to gets the whole card,
    // or the row as listed when the card has gone since.
    void tamKartVerilir_data()
    {
        // The four ways to hand a row on are run with the card present; the deleted card is tried
        // on the way to the detail.
        QTest::addColumn<QString>("yol");
        QTest::addColumn<bool>("silinir");
        QTest::newRow("detay") << "detay" << false;
        QTest::newRow("secici") << "secici" << false;
        QTest::newRow("barkod") << "barkod" << false;
        QTest::newRow("gaz kullanimi") << "gaz" << false;
        QTest::newRow("silinmis kart") << "detay" << true;
    }
    void tamKartVerilir()
    {
        QFETCH(QString, yol);
        QFETCH(bool, silinir);
        OrviaOrtami o;
        // ACIKLAMA, EK_BARKOD and TUP_STOK_BIRIM_SET_ID are values the list does not read. They
        // can reach the next page only if the whole card is read again from the table.
        OrviaOrtami::kartEkle(kart(1, "K1", { { "ACIKLAMA", "yedek" }, { "EK_BARKOD", "E1" },
                                                 { "TUP_STOK_BIRIM_SET_ID", 33 }, { "SON_DURUM_MUSTERI", "Müşteri A" } }));
        QList<QPair<QString, QVariantMap>> acilan;
        SayfaKayitlari::acici() = [&acilan](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << qMakePair(sinif, a);
            co_return QVariant();
        };
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        nav.push(new QWidget);
        TupKimlikKartlariArgumanlari a;
        a.mod = yol == "secici" ? 1 : 0;
        auto *sayfa = new TupKimlikKartlariPage(a);
        auto gorev = nav.push(sayfa);
        QTRY_COMPARE(sayfa->tablo()->dataSource().size(), 1);
        const QVariantMap satir = sayfa->tablo()->dataSource().first();
        // Ties the columns of the page to the columns of the query: a new column whose field the
        // list does not read fails here with its name. Columns without a field, such as one that
        // holds just a button, are passed over.
        for (const KwCellPtr &c : sayfa->sutunlar())
            QVERIFY2(c->dataField.isEmpty() || satir.contains(c->dataField), qPrintable(c->dataField));
        QCOMPARE(satir.value("SON_DURUM_MUSTERI").toString(), L("Müşteri A"));
        // The card goes after the list was read, so the row on screen is all that is left of it.
        if (silinir)
            BllTupKimlikKarti().delete_({ { "ID", 1 } });

        QVariantMap verilen;
        if (yol == "secici") {
            // The picker returns its row through the navigator's task and opens nothing, so this
            // way reads the result from gorev and not from the recorder.
            sayfa->satiraDokunuldu(satir);
            verilen = QCoro::waitFor(gorev).toMap();
        } else {
            if (yol == "detay")
                sayfa->satiraDokunuldu(satir);
            else if (yol == "barkod")
                sayfa->sutunlar().last()->onCellTap(satir);
            else
                sayfa->gazKullanimAc(satir);
            // The gas usage page takes its card under "satir", the label and detail pages under
            // "kart".
            QTRY_COMPARE(acilan.size(), 1);
            verilen = acilan.first().second.value(yol == "gaz" ? "satir" : "kart").toMap();
        }
        QCOMPARE(verilen.value("SERI_NO").toString(), QString("K1"));
        // For the deleted card the values missing from the list come out empty or 0, while the
        // serial, which the list does read, is still there.
        QCOMPARE(verilen.value("ACIKLAMA").toString(), silinir ? QString() : QString("yedek"));
        QCOMPARE(verilen.value("EK_BARKOD").toString(), silinir ? QString() : QString("E1"));
        QCOMPARE(verilen.value("TUP_STOK_BIRIM_SET_ID").toLongLong(), silinir ? 0 : 33);
    }

    void aktifYap_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("uyari");
        QTest::addColumn<int>("aramalar");
        // The last number counts the online searches. Opening the page makes one; a successful
        // activation reloads the list and makes it two, and a refusal leaves it at one.
        QTest::newRow("basarili") << 1 << QString() << 2;
        QTest::newRow("baska aktif") << 90
                                     << L("Bu tüp seri numarasına ait durumu aktif olan başka bir tüp bulunmaktadır. "
                                          "Tüpü aktif yapamazsınız.")
                                     << 1;
    }
    void aktifYap()
    {
        QFETCH(int, kod);
        QFETCH(QString, uyari);
        QFETCH(int, aramalar);
        OrviaOrtami o;
        o.servis->sonucVer(onlineYol, 1, QVariantList { kart(4, "PASIF") });
        o.servis->sonucVer(aktifYol, kod);
        TupKimlikKartlariArgumanlari a;
        a.online = true;
        // 0 asks for the passive cards and is sent to the service as the form value "aktif".
        a.aktiflik = 0;
        TupKimlikKartlariPage sayfa(a);
        QTRY_COMPARE(seriler(sayfa.state().satirlar), QStringList { "PASIF" });
        QCOMPARE(o.servis->isteklerYolu(onlineYol).first().form.value("aktif"), QString("0"));
        QVERIFY(sayfa.state().aktifYapSutunu());
        // The activation column comes first, has no title and answers to a tap. It is found by its
        // place, so a column put before it would break this check.
        QCOMPARE(sayfa.sutunlar().first()->header, QString());
        QVERIFY(sayfa.sutunlar().first()->onCellTap);
        QVERIFY(!sayfa.findChild<QWidget *>("filtreButonu"));
        QSignalSpy uyarilar(&sayfa.state(), &TupKimlikKartlariPageState::uyari);
        KwBetik betik;
        // Activation asks for confirmation first, so the yes has to be ready before aktifYap() is
        // awaited.
        betik.onay(true);
        bekle(sayfa.state().aktifYap(sayfa.state().satirlar.first()));
        QCOMPARE(o.servis->isteklerYolu(aktifYol).first().form.value("tkkID"), QString("4"));
        QCOMPARE(o.servis->isteklerYolu(onlineYol).size(), aramalar);
        QCOMPARE(uyarilar.size(), uyari.isEmpty() ? 0 : 1);
        // The second argument of the signal is the text. It is compared only for the refused row,
        // because first() may not be called on an empty spy.
        if (!uyari.isEmpty())
            QCOMPARE(uyarilar.first().at(1).toString(), uyari);
    }

    // A page closed while the online search runs takes no answer.
    void aramadaKapanir()
    {
        OrviaOrtami o;
        o.servis->sonucVer(onlineYol, 1, QVariantList { kart(4, "PASIF") });
        o.servis->yavasGecikmeMs = 300;
        o.servis->arizaEkle(FakeService::Ariza::Yavas);
        TupKimlikKartlariArgumanlari a;
        a.online = true;
        auto *s = new TupKimlikKartlariPageState(a);
        // Not awaited, so that the state can be deleted while the search is still out.
        s->acilis();
        // Deleting before the request has reached the service would test nothing, so this waits
        // for it first. The answer is held for 300 ms, which leaves the time to delete.
        QTRY_COMPARE(o.servis->isteklerYolu(onlineYol).size(), 1);
        delete s;
        // Waits past the held answer. There is nothing left to compare: the test passes if the
        // late answer comes in without the deleted state being used.
        QTest::qWait(600);
    }
};

// Puts the class in the test registry; the moc include must stay in this file because the Q_OBJECT
// class is declared here.
KAV_TEST(TupKimlikKartlariTest)
#include "tst_TupKimlikKartlariTest.moc"
