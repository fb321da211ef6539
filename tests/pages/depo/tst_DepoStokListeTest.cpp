/*
 * Drives the warehouse stock list against a service with prepared answers and checks both what is
 * asked and what is shown. Before each test init builds a new environment, stores a user with
 * warehouse rights and prepares three stock rows; the test then works on the page state alone, or
 * builds the whole page and finds its widgets by object name. Dialog choices are queued on the
 * script object before the call that opens the dialog. Pages the code wants to open are only
 * recorded. User and rights have to be stored before a page or state is created, since the opening
 * request already depends on them.
 */
#include "../belge_islemleri/BelgeGirisOrtami.h"
#include "DepoListePage.h"
#include "DepoStokListePage.h"
#include "DepoStokListePageState.h"
#include "DepoStokModeli.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "SahteBarkodTarayici.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Used twice over: as the key under which answers are prepared and as the filter for the requests
// received, so both sides have to name the same path.
const QString stokYolu = QStringLiteral("/api/Malzeme/StokDepoDurum");

// One row in the shape of the service's answer. Unit and warehouse are fixed, so a test varies
// only code, name and amount; the export test relies on "ADET" and "Merkez" coming from here.
QVariantMap stok(const char *kod, const char *ad, double miktar)
{
    return { { "CODE", L(kod) }, { "NAME", L(ad) }, { "AMOUNT", miktar }, { "UNITSETLINE_NAME", "ADET" },
        { "WAREHOUSE_NAME", "Merkez" } };
}

// Keeps the row order, so comparing the result checks the order as well as the selection.
QStringList adlar(const QList<QVariantMap> &satirlar)
{
    QStringList l;
    for (const QVariantMap &m : satirlar)
        l << m.value("NAME").toString();
    return l;
}

// Runs the external unzip program, whose -p option writes the named archive member to standard
// output. If the program or the member is absent the result is empty, and the caller's cell
// comparison then fails instead of this function.
QByteArray zipten(const QString &dosya, const char *parca)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), { QStringLiteral("-p"), dosya, QString::fromLatin1(parca) });
    p.waitForFinished(10000);
    return p.readAllStandardOutput();
}

// The texts of the sheet's cells by reference, shared strings resolved.
QHash<QString, QString> sayfaMetinleri(const QString &dosya)
{
    // The position in this list is the shared string's index, which is what a cell refers to. That
    // holds as long as each shared string has exactly one t element.
    QStringList paylasilan;
    static const QRegularExpression t(QStringLiteral("<t[^>]*>([^<]*)</t>"));
    auto it = t.globalMatch(QString::fromUtf8(zipten(dosya, "xl/sharedStrings.xml")));
    while (it.hasNext())
        paylasilan << it.next().captured(1);
    QHash<QString, QString> h;
    // Group 1 is the cell reference, group 2 its remaining attributes, group 3 the value. The
    // value part is optional, so a cell without one still enters the hash, with empty text. The
    // reference has to be the first attribute of the cell.
    static const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*)>(?:<v>([^<]*)</v>)?"));
    auto ci = c.globalMatch(QString::fromUtf8(zipten(dosya, "xl/worksheets/sheet1.xml")));
    while (ci.hasNext()) {
        const auto m = ci.next();
        // A cell marked t="s" holds an index: value 5 becomes the sixth shared string. Other cells
        // keep their raw text, so an amount of 40 reads "40". An index outside the list gives
        // empty text.
        h.insert(
            m.captured(1), m.captured(2).contains("t=\"s\"") ? paylasilan.value(m.captured(3).toInt()) : m.captured(3));
    }
    return h;
}

} // namespace

// The warehouse picker and the stock list of one warehouse.
class DepoStokListeTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;
    // Holds the queued answers for dialogs, such as the warehouse to pick or the file to write.
    std::unique_ptr<KwBetik> m_betik;
    // Class name and arguments of each page asked for, in the order of the calls.
    QList<QPair<QString, QVariantMap>> m_acilan;

    // Replaces user and rights together: a call without the second argument also wipes the
    // authorised warehouses that init stored.
    static void kullanici(const QVariantMap &personel, const QVariantMap &ambar = {})
    {
        KavLocalStorage d;
        d.setLocalStorageString(QStringLiteral("personel"), QString::fromUtf8(KavJson::yaz(personel)));
        d.setLocalStorageString(QStringLiteral("yetki"),
            QString::fromUtf8(KavJson::yaz(QVariantMap {
                { QStringLiteral("YETKI_ROOT"), QVariantMap { { QStringLiteral("AMBAR_YETKI"), ambar } } } })));
    }
    // Needs at least one earlier stock request, because last() may not be called on an empty list.
    QMap<QString, QString> sonIstek() const { return m_o->servis->isteklerYolu(stokYolu).last().form; }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        m_betik = std::make_unique<KwBetik>();
        m_acilan.clear();
        // The user below is authorised for 0 and 2 and owns 3, which leaves 5 as the warehouse
        // that must not be offered.
        BelgeGirisOrtami::sql(
            "insert into M_WAREHOUSE (NR, NAME) values (0,'Merkez'), (2,'Şube'), (3,'Depo 3'), (5,'Dış')");
        kullanici({ { "ID", 5 }, { "AUTH_ID", 3 }, { "WAREHOUSE_REF", 3 } }, { { "YETKILI_DEPOLAR", "[0,2]" } });
        // The names carry both Turkish i letters, the dotted İ in "CİVATA" and the dotless ı in
        // "Işık", so the name filter cannot pass with plain Latin case folding.
        m_o->servis->sonucVer(
            stokYolu, 1, QVariantList { stok("M8", "CİVATA M8", 40), stok("P1", "Pul", 12), stok("IS1", "Işık", 2) });
        // The opener is replaced for each test. It returns an empty value, as a page closed
        // without a result would.
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << qMakePair(sinif, a);
            co_return QVariant();
        };
    }
    void cleanup()
    {
        // Released in the reverse order of init, the script before the environment.
        m_betik.reset();
        m_o.reset();
    }

    // Of four warehouses three remain: 0 and 2 from the rights and 3 as the user's own. Row 1 is
    // therefore number 2, "Şube".
    void depoSecici()
    {
        DepoListePage p;
        QCOMPARE(p.depolar().size(), 3);
        QCOMPARE(p.depolar().at(1).value("NAME").toString(), L("Şube"));
        QCOMPARE(p.findChildren<QWidget *>(L("depoSatiri")).size(), 3);
    }

    void acilis_data()
    {
        QTest::addColumn<QVariant>("kendi");
        QTest::addColumn<QString>("depo");
        // A user without a warehouse of his own opens on number 0; the invalid value makes the
        // test leave the key out altogether.
        QTest::newRow("kendi deposu") << QVariant(3) << L("3");
        QTest::newRow("deposuz kullanici sifirda") << QVariant() << L("0");
    }

    void acilis()
    {
        QFETCH(QVariant, kendi);
        QFETCH(QString, depo);
        QVariantMap p { { "ID", 5 } };
        if (kendi.isValid())
            p.insert("WAREHOUSE_REF", kendi);
        kullanici(p);
        DepoStokListePage sayfa;
        // The page loads by itself after construction, so the rows are polled for. The request can
        // be read only after that.
        QTRY_COMPARE(sayfa.model()->rowCount(), 3);
        QCOMPARE(
            sonIstek(), (QMap<QString, QString> { { "stok_id", "-1" }, { "depo_no", depo }, { "kategoriID", "-1" } }));
        // Goes through the model's index, parent and row rules and reports a violation as a test
        // failure.
        QAbstractItemModelTester tester(sayfa.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(sayfa.model()->data(sayfa.model()->index(0)).toString().startsWith(L("CİVATA M8\nM8  40 ADET")));
    }

    // A row's quantity reads in the program's number form, a fraction with the decimal comma.
    void miktarBicimi_data()
    {
        QTest::addColumn<QVariant>("miktar");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("fraction") << QVariant(18.5) << "18,5";
        QTest::newRow("whole") << QVariant(40) << "40";
        QTest::newRow("negative") << QVariant(-2.25) << "-2,25";
        QTest::newRow("missing") << QVariant() << "0";
    }
    void miktarBicimi()
    {
        QFETCH(QVariant, miktar);
        QFETCH(QString, beklenen);
        // The model is filled directly, without page or service. For 18.5 the text has to be
        // "Çay", a line break, then "T1  18,5 ADET".
        QVariantMap satir = stok("T1", "Çay", 0);
        satir.insert("AMOUNT", miktar);
        DepoStokModeli m;
        m.setSatirlar({ satir });
        QCOMPARE(m.data(m.index(0)).toString(), L("Çay\nT1  ") + beklenen + L(" ADET"));
    }

    void adFiltresi_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("beklenen");
        // "civata" finds "CİVATA M8" only if i pairs with İ, and "ışı" finds "Işık" only if ı
        // pairs with I. "P1" is the code of "Pul" and finds nothing, because the filter reads
        // names alone.
        QTest::newRow("bos hepsi") << QString() << QStringList { "CİVATA M8", "Pul", "Işık" };
        QTest::newRow("turkce kucuk harf") << L("civata") << QStringList { "CİVATA M8" };
        QTest::newRow("noktasiz i") << L("ışı") << QStringList { "Işık" };
        QTest::newRow("yalniz kod bulmaz") << L("P1") << QStringList {};
    }

    void adFiltresi()
    {
        QFETCH(QString, metin);
        QFETCH(QStringList, beklenen);
        DepoStokListePageState s;
        s.aramaMetni = metin;
        bekle(s.stokAra());
        QCOMPARE(adlar(s.satirlar), beklenen);
    }

    // The category keeps the text; the warehouse keeps both.
    void secimlerKorunur()
    {
        DepoStokListePageState s;
        s.aramaMetni = L("pul");
        bekle(s.kategoriSec({ { "ID", 12 }, { "ADI", "Bağlantı" } }));
        QCOMPARE(sonIstek().value("kategoriID"), L("12"));
        QCOMPARE(adlar(s.satirlar), QStringList { "Pul" });
        // The queued 2 is the warehouse number, as the depo_no of the following request shows.
        m_betik->radyo(2);
        bekle(s.depoSec());
        QCOMPARE(sonIstek().value("depo_no"), L("2"));
        QCOMPARE(sonIstek().value("kategoriID"), L("12"));
        QCOMPARE(adlar(s.satirlar), QStringList { "Pul" });
        // a dismissed dialog changes nothing
        const int istek = int(m_o->servis->isteklerYolu(stokYolu).size());
        // -1 plays the dismissed dialog. The unchanged request count proves that the list was not
        // even reloaded.
        m_betik->radyo(-1);
        bekle(s.depoSec());
        QCOMPARE(s.depoNo, 2);
        QCOMPARE(m_o->servis->isteklerYolu(stokYolu).size(), istek);
    }

    // A warehouse chosen while the previous one's stock still loads: the older, slower answer
    // never puts that stock under the new warehouse.
    void eskiYanitYeniDepoyuEzmez()
    {
        // The handler answers by the warehouse asked for: number 3, the opening one, gets "Eski"
        // after 800 ms, another gets "Yeni" at once.
        m_o->servis->isleyici(stokYolu, [](const FakeService::Istek &i) {
            const bool eski = i.form.value("depo_no") == L("3");
            return FakeService::sonuc(1, QVariantList { stok(eski ? "M8" : "P1", eski ? "Eski" : "Yeni", 1) },
                eski ? 800 : 0);
        });
        DepoStokListePageState s;
        // The task runs up to its first wait without being awaited, so its request is already on
        // the way when the warehouse changes.
        QCoro::Task<void> ilk = s.stokAra();
        m_betik->radyo(2);
        bekle(s.depoSec());
        QCOMPARE(adlar(s.satirlar), QStringList { "Yeni" });
        // Waiting for the older task is the core of the test: only afterwards has its late answer
        // arrived and had its chance to overwrite the rows. The task can only be moved, hence
        // std::move.
        bekle(std::move(ilk));
        QCOMPARE(adlar(s.satirlar), QStringList { "Yeni" });
        QCOMPARE(m_o->servis->isteklerYolu(stokYolu).size(), 2);
    }

    // A failed stock call empties the list and says so once, with the service's text when it
    // sent one; the next good answer takes the bar away.
    void basarisizCagri_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("neden");
        QTest::newRow("refused with its text") << 2 << "Depo kapalı" << "Depo kapalı";
        QTest::newRow("refused without a text") << 99 << "" << "";
    }
    void basarisizCagri()
    {
        QFETCH(int, kod);
        QFETCH(QString, mesaj);
        QFETCH(QString, neden);
        // The page first loads good rows, so the empty model later is the effect of the failure
        // and not the starting state.
        DepoStokListePage sayfa;
        QTRY_COMPARE(sayfa.model()->rowCount(), 3);
        QVERIFY(!sayfa.findChild<QWidget *>(L("yuklemeHatasi")));
        m_o->servis->sonucVer(stokYolu, kod, QVariant(), mesaj);
        bekle(sayfa.state()->stokAra());
        QCOMPARE(sayfa.model()->rowCount(), 0);
        QCOMPARE(sayfa.findChildren<QWidget *>(L("yuklemeHatasi")).size(), 1);
        // Without a text from the service there may be no reason label at all; that counts as an
        // empty reason.
        auto *nedenEtiketi = sayfa.findChild<QLabel *>(L("yuklemeHatasiNedeni"));
        QCOMPARE(nedenEtiketi ? nedenEtiketi->text() : QString(), neden);
        QCOMPARE(sayfa.findChild<QLabel *>(L("yuklemeHatasiKalan"))->text(), Static::getLangData(L("Hiçbir kayıt yüklenmedi.")));
        m_o->servis->sonucVer(stokYolu, 1, QVariantList { stok("P1", "Pul", 12) });
        bekle(sayfa.state()->stokAra());
        QCOMPARE(sayfa.model()->rowCount(), 1);
        QVERIFY(!sayfa.findChild<QWidget *>(L("yuklemeHatasi")));
    }

    // The scanned "PUL" filters down to "Pul" without regard to case. The search text is empty
    // again afterwards while the filtered rows stay.
    void tarama()
    {
        SahteBarkodTarayici tarayici({ L("PUL") });
        DepoStokListePageState s;
        bekle(s.barkodOkut());
        QCOMPARE(adlar(s.satirlar), QStringList { "Pul" });
        QVERIFY(s.aramaMetni.isEmpty());
    }

    void transferDugmesi_data()
    {
        QTest::addColumn<int>("yetki");
        QTest::addColumn<int>("auth");
        QTest::addColumn<bool>("gorunur");
        QTest::newRow("yetkisiz") << 0 << 3 << false;
        QTest::newRow("transfer yetkisi") << 1 << 3 << true;
        // AUTH_ID 1 shows the button even with the transfer right at 0.
        QTest::newRow("yonetici") << 0 << 1 << true;
    }

    void transferDugmesi()
    {
        QFETCH(int, yetki);
        QFETCH(int, auth);
        QFETCH(bool, gorunur);
        kullanici({ { "ID", 5 }, { "AUTH_ID", auth }, { "WAREHOUSE_REF", 3 } }, { { "DEPO_TRANSFERI", yetki } });
        DepoStokListePage sayfa;
        QCOMPARE(sayfa.findChild<QWidget *>(L("transferButonu")) != nullptr, gorunur);
        // Called on the state, not through the button, so it opens the transfer page in the hidden
        // case too. It hands over no lines.
        bekle(sayfa.state()->depoTransferi());
        QCOMPARE(m_acilan.last().first, L("DepoTransferiPage"));
        QVERIFY(m_acilan.last().second.value("satirlar").toList().isEmpty());
    }

    // The export holds the rows shown after the filter, in the five columns.
    void disaAktarim()
    {
        QTemporaryDir dizin;
        // Queues the target path for the export. The file lies in a temporary directory that is
        // deleted with dizin, so it has to be read before the test returns.
        m_betik->dosya(dizin.filePath(L("stok.xlsx")));
        DepoStokListePageState s;
        s.aramaMetni = L("civata");
        bekle(s.stokAra());
        const QString yol = bekle(s.exceleAktar());
        QVERIFY(QFile::exists(yol));
        const auto h = sayfaMetinleri(yol);
        QStringList basliklar, satir;
        // The column titles are in sheet row 2 and the data starts in row 3. An absent A4 then
        // proves that only one of the three rows passed the filter.
        for (const char *c : { "A2", "B2", "C2", "D2", "E2" })
            basliklar << h.value(c);
        for (const char *c : { "A3", "B3", "C3", "D3", "E3" })
            satir << h.value(c);
        QCOMPARE(basliklar, (QStringList { "Kodu", "Adı", "Miktar", "Birim", "Depo" }));
        QCOMPARE(satir, (QStringList { "M8", "CİVATA M8", "40", "ADET", "Merkez" }));
        QVERIFY(!h.contains("A4"));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
KAV_TEST(DepoStokListeTest)
#include "tst_DepoStokListeTest.moc"
