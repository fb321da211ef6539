/*
 * Runs the collection approval page and its state object against a fake service, then checks which
 * requests went out, in what order and with what fields, and which rows remain in the local
 * collection table. A test sets the service's replies and queues dialog answers in a KwBetik, then
 * waits on the action with bekle or works the page's widgets, and reads the recorded requests
 * back. Replies and answers must be in place before the action that uses them. The helpers at the
 * top build the sample record and decode what was sent; the environment object holding the service
 * is rebuilt around each test.
 */
#include "BelgeGirisOrtami.h"
#include "DosyaKonumlari.h"
#include "IslemSonucu.h"
#include "KavBekle.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwTestYardimcisi.h"
#include "musteri_tahsilat_odeme/MusteriTahsilatOdemeBack.h"
#include "onaylama/TahsilatOnaylamaPage.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString liste = QStringLiteral("/api/Belge/TempTahsilatOdemeListesi");
const QString getir = QStringLiteral("/api/Belge/TempTahsilatOdemeGetirID");
const QString guncelle = QStringLiteral("/api/Belge/TempTahsilatOdemeEkleGuncelle");
const QString erpyeGonder = QStringLiteral("/api/Belge/TahsilatKaydetOfflineKayitlar");
const QString onayla = QStringLiteral("/api/Belge/TahsilatOdemeOnayla");

// A record as the service keeps it; PK_ID is the key on the device that entered it.
QVariantMap bekleyen(const QVariantMap &ek = {})
{
    // ID and PK_ID differ on purpose: a test can tell from 12 or 77 which key was used. STATUS 0
    // is a waiting record, 1 an approved one and 2 a refused one, as the row texts tested further
    // down show.
    QVariantMap k { { "ID", 12 }, { "PK_ID", 77 }, { "STATUS", 0 }, { "CP_TYPE", 1 }, { "M_TYPE", 1 },
        { "TOTAL", 250.0 }, { "CLCARD_ID", 42 }, { "FICHE_NO", "T9" }, { "DESCR", "kasa" }, { "IS_SYNC", 0 },
        { "CREATED_DATE", "2024-05-10T10:00:00.000" }, { "EK_BILGI_JSON", R"({"SPECODE":"S1"})" },
        { "CEK_SENET_BILGISI_JSON", "" }, { "BANKACC_REF", -1 }, { "CARI_DEFINITION", "Işık Ltd" } };
    // Insert replaces a value under the same key, so ek wins over the defaults. Passing QVariant()
    // keeps the key with a null value; it does not remove it.
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        k.insert(it.key(), it.value());
    return k;
}

QList<QVariantMap> yerelKayitlar()
{
    // Reads the table through its repository, not through the page state, so the checks see what
    // was really stored.
    return BaseRepository(QStringLiteral("M_COLLECTION_PAYMENT")).getAll();
}

// Decodes one form field of a recorded request. The field may hold a single JSON object or a list
// of them; for a list only the first entry is returned. An empty list gives an empty map, whose
// missing keys read as 0 or empty text.
QVariantMap gonderilenKayit(const FakeService::Istek &i, const char *alan)
{
    QVariant v = KavJson::parse(i.form.value(QLatin1String(alan)).toUtf8());
    if (v.typeId() == QMetaType::QVariantList)
        v = v.toList().value(0);
    return v.toMap();
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row, with init and cleanup around every row.
class TahsilatOnaylamaTest : public QObject
{
    Q_OBJECT
private:
    // Lives for one test or data row. Tests that count local rows rely on the table starting
    // empty.
    std::unique_ptr<BelgeGirisOrtami> m_o;

    // Lists the /api/Belge/ requests in the order they were recorded and leaves out others. The
    // prefix has 11 characters, so mid(11) turns "/api/Belge/TahsilatOdemeOnayla" into
    // "TahsilatOdemeOnayla".
    QStringList yollar() const
    {
        QStringList l;
        for (const FakeService::Istek &i : m_o->servis->istekler)
            if (i.path.startsWith(QLatin1String("/api/Belge/")))
                l << i.path.mid(11);
        return l;
    }

private Q_SLOTS:
    // Several tests compare Turkish texts, so the language must be loaded first. If this check
    // fails, Qt Test skips the rest of the class.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        // Default replies: an empty list and the sample record. A test that calls sonucVer again
        // for the same path gets its own reply instead.
        m_o->servis->sonucVer(liste, 1, QVariantList {});
        m_o->servis->sonucVer(getir, 1, bekleyen());
    }
    // Must drop the old environment here: the assignment in init builds the new one before it
    // destroys the old, so without this two would exist at once.
    void cleanup() { m_o.reset(); }

    // The whole approval path: fetch the record again, send it to the ERP, mark it approved at the
    // service, reload the list. The local copy must be added without touching the row that shares
    // its PK_ID.
    void onayKaydiErpKabulEttiktenSonraSaklanir()
    {
        // a collection of this device that happens to have the other device's key
        const QVariantMap buCihazin { { "PK_ID", 77 }, { "CP_TYPE", 2 }, { "M_TYPE", 1 }, { "TOTAL", 5.0 },
            { "FICHE_NO", "BENIM" }, { "IS_SYNC", 0 }, { "CLCARD_ID", 42 } };
        BaseRepository(QStringLiteral("M_COLLECTION_PAYMENT")).insertOrUpdate(buCihazin);
        m_o->servis->sonucVer(erpyeGonder, 1);
        m_o->servis->sonucVer(onayla, 1);
        TahsilatOnaylamaPageState st;
        KwBetik betik;
        betik.onay(true);
        bekle(st.tahsilatOdemeOnayla(nullptr, bekleyen()));
        // The order matters: the ERP has to accept the record before the approval mark is sent.
        QCOMPARE(yollar(),
            (QStringList { "TempTahsilatOdemeGetirID", "TahsilatKaydetOfflineKayitlar", "TahsilatOdemeOnayla",
                "TempTahsilatOdemeListesi" }));
        // The fetch asks by the service's ID, 12, and not by the device key 77.
        QCOMPARE(m_o->servis->isteklerYolu(getir).first().form.value("tahsilatOdemeID"), QStringLiteral("12"));
        const QVariantMap giden
            = gonderilenKayit(m_o->servis->isteklerYolu(erpyeGonder).first(), "eklenecek_tahsilatlar_odemeler");
        // The record goes out already marked as approved and synchronised, though the fetched one
        // had 0 in both fields.
        QCOMPARE(giden.value("STATUS").toInt(), 1);
        QCOMPARE(giden.value("IS_SYNC").toInt(), 1);
        // Here 5 is the signed-in user; an edit sends the salesman's 9 instead, see duzenleme.
        QCOMPARE(giden.value("MODIFIED_USER").toInt(), 5);
        QCOMPARE(giden.value("LAST_MODIFIED_DATE").toString(), QDate::currentDate().toString("yyyy-MM-dd"));
        QCOMPARE(
            gonderilenKayit(m_o->servis->isteklerYolu(onayla).first(), "tahsilatOdemeJson").value("STATUS").toInt(), 1);

        const QList<QVariantMap> yerel = yerelKayitlar();
        // Two rows prove that the approved record was stored under a new key. Stored under 77, it
        // would have replaced the row BENIM and left one.
        QCOMPARE(yerel.size(), 2);
        for (const QVariantMap &k : yerel) {
            if (k.value("PK_ID").toInt() == 77) {
                QCOMPARE(k.value("FICHE_NO").toString(), QStringLiteral("BENIM"));
            } else {
                QCOMPARE(k.value("FICHE_NO").toString(), QStringLiteral("T9"));
                QCOMPARE(k.value("IS_SYNC").toInt(), 1);
                QCOMPARE(k.value("TOTAL").toDouble(), 250.0);
            }
        }
    }

    // The record went to the ERP but its approval mark failed: the user is told, the list reloads.
    void sonOnayHatasiSoylenir()
    {
        m_o->servis->sonucVer(erpyeGonder, 1);
        m_o->servis->sonucVer(onayla, 99, QVariant(), QStringLiteral("kapalı"));
        TahsilatOnaylamaPageState st;
        KwBetik betik;
        // The first answer is for the approval question, the second for the alert about the failed
        // mark.
        betik.onay(true).onay(true);
        bekle(st.tahsilatOdemeOnayla(nullptr, bekleyen()));
        QCOMPARE(betik.sorulanlar, (QStringList { "showAlert: Uyarı", "showAlert: " + Static::getLangData("uyari") }));
        QCOMPARE(yollar().last(), QStringLiteral("TempTahsilatOdemeListesi"));
        // The local copy stays, since the ERP did take the record.
        QCOMPARE(yerelKayitlar().size(), 1);
    }

    // Cases in which the approval stops before the ERP call. A "no" stops it before even the
    // fetch. In the other rows the fetch reports success, code 1, but its body is not a usable
    // record, and a list holding a good record counts as unusable too.
    void onayDurur_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::addColumn<QVariant>("kayit");
        QTest::addColumn<QStringList>("yollar");
        const QStringList sadeceGetir { "TempTahsilatOdemeGetirID" };
        QTest::newRow("no to the question") << false << QVariant(bekleyen()) << QStringList();
        QTest::newRow("no record") << true << QVariant() << sadeceGetir;
        QTest::newRow("empty record") << true << QVariant(QVariantMap()) << sadeceGetir;
        QTest::newRow("a list for a record") << true << QVariant(QVariantList { bekleyen() }) << sadeceGetir;
    }
    void onayDurur()
    {
        QFETCH(bool, evet);
        QFETCH(QVariant, kayit);
        m_o->servis->sonucVer(getir, 1, kayit);
        TahsilatOnaylamaPageState st;
        KwBetik betik;
        betik.onay(evet);
        bekle(st.tahsilatOdemeOnayla(nullptr, bekleyen()));
        QTEST(yollar(), "yollar");
        // Only the approval question was asked: an unusable record brings up no second dialog.
        QCOMPARE(betik.sorulanlar.size(), 1);
        QVERIFY(yerelKayitlar().isEmpty());
    }

    // What a refused ERP call may carry in SonucJSON2. A VAR_OLAN_LISTE with entries means the
    // number is in use and earns an alert, whether it comes as a map or as JSON text; an empty
    // list or no value does not.
    void basarisizGonderimYerelKayitBirakmaz_data()
    {
        QTest::addColumn<QVariant>("sonucJson2");
        QTest::addColumn<bool>("uyari");
        QTest::newRow("number in use") << QVariant(QVariantMap { { "VAR_OLAN_LISTE", QVariantList { "T9" } } }) << true;
        QTest::newRow("number in use, as text") << QVariant(R"({"VAR_OLAN_LISTE":[{"FICHE_NO":"T9"}]})") << true;
        QTest::newRow("empty list") << QVariant(QVariantMap { { "VAR_OLAN_LISTE", QVariantList {} } }) << false;
        QTest::newRow("other failure") << QVariant() << false;
    }
    void basarisizGonderimYerelKayitBirakmaz()
    {
        QFETCH(QVariant, sonucJson2);
        QFETCH(bool, uyari);
        IslemSonucu s;
        s.Sonuc = 0;
        s.SonucJSON2 = sonucJson2;
        m_o->servis->sonucVer(erpyeGonder, s);
        TahsilatOnaylamaPageState st;
        KwBetik betik;
        betik.onay(true).onay(true);
        bekle(st.tahsilatOdemeOnayla(nullptr, bekleyen()));
        // Nothing follows the refused call: no approval mark and no reload.
        QCOMPARE(yollar(), (QStringList { "TempTahsilatOdemeGetirID", "TahsilatKaydetOfflineKayitlar" }));
        QVERIFY(yerelKayitlar().isEmpty());
        QCOMPARE(betik.sorulanlar.size(), uyari ? 2 : 1);
        // This bekleyen() belongs to KwBetik and counts the unused answers. Two were queued and
        // the question takes one; an alert takes the other and leaves 0, otherwise 1 is left.
        QCOMPARE(betik.bekleyen(), uyari ? 0 : 1);
    }

    // Refusing sends the record back with STATUS 2 through the update call. The ERP is not
    // involved and no local row is written.
    void ret()
    {
        m_o->servis->sonucVer(guncelle, 1);
        TahsilatOnaylamaPageState st;
        KwBetik betik;
        betik.onay(true);
        bekle(st.tahsilatOdemeReddet(nullptr, bekleyen()));
        QCOMPARE(yollar(),
            (QStringList { "TempTahsilatOdemeGetirID", "TempTahsilatOdemeEkleGuncelle", "TempTahsilatOdemeListesi" }));
        const QVariantMap giden = gonderilenKayit(m_o->servis->isteklerYolu(guncelle).first(), "tahsilatOdeme");
        QCOMPARE(giden.value("STATUS").toInt(), 2);
        QCOMPARE(giden.value("FICHE_NO").toString(), QStringLiteral("T9"));
        QVERIFY(yerelKayitlar().isEmpty());

        // a refused refusal keeps the list as it was
        m_o->servis->temizle();
        // The temizle call above forgets the recorded requests but not the replies: getir still
        // answers, otherwise the update below would not be reached. Code 0 is a refusal by the
        // service, so no reload follows.
        m_o->servis->sonucVer(guncelle, 0);
        betik.onay(true);
        bekle(st.tahsilatOdemeReddet(nullptr, bekleyen()));
        QCOMPARE(yollar(), (QStringList { "TempTahsilatOdemeGetirID", "TempTahsilatOdemeEkleGuncelle" }));
    }

    // Changing an amount needs a loaded row: the list is fetched first, tutarYaz puts the new
    // amount on row 0, and tahsilatTutarGuncelle sends that row.
    void tutarGuncelleme()
    {
        m_o->servis->sonucVer(liste, 1, QVariantList { bekleyen() });
        m_o->servis->sonucVer(onayla, 1);
        TahsilatOnaylamaPageState st;
        bekle(st.tempTahsilatOdemeListesiMetod());
        st.tutarYaz(0, 300.5);
        // Forgets the list request from loading, so the path check below sees only the update and
        // its reload.
        m_o->servis->temizle();
        bekle(st.tahsilatTutarGuncelle(nullptr, 0));
        QCOMPARE(yollar(), (QStringList { "TahsilatOdemeOnayla", "TempTahsilatOdemeListesi" }));
        const QVariantMap giden = gonderilenKayit(m_o->servis->isteklerYolu(onayla).first(), "tahsilatOdemeJson");
        QCOMPARE(giden.value("TOTAL").toDouble(), 300.5);
        // The amount goes through the same call as an approval. STATUS still at 0 is what keeps
        // the record waiting; an approval sends 1.
        QCOMPARE(giden.value("STATUS").toInt(), 0);

        // no amount sends nothing
        m_o->servis->temizle();
        st.tutarYaz(0, 0);
        bekle(st.tahsilatTutarGuncelle(nullptr, 0));
        QVERIFY(yollar().isEmpty());
    }

    // The row's amount takes only a positive number: junk, a sign, 0 or an emptied field
    // leaves the amount shown, and Enter confirms that one.
    void tutarAlani_data()
    {
        // The second column is the TOTAL expected in the request. A dot groups and a comma marks
        // decimals, so "1.500,25" gives 1500.25. Characters that don't fit are dropped one by one:
        // "12a" leaves 12 and "-40" leaves 40. Where no positive number is left, the record's own
        // 250 is sent.
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("gonderilen");
        QTest::newRow("comma decimal") << "300,5" << 300.5;
        QTest::newRow("grouped") << "1.500,25" << 1500.25;
        QTest::newRow("a letter after digits") << "12a" << 12.0;
        QTest::newRow("letters") << "abc" << 250.0;
        QTest::newRow("a minus sign") << "-40" << 40.0;
        QTest::newRow("zero") << "0" << 250.0;
        QTest::newRow("emptied") << "" << 250.0;
    }
    void tutarAlani()
    {
        QFETCH(QString, yazilan);
        QFETCH(double, gonderilen);
        m_o->servis->sonucVer(liste, 1, QVariantList { bekleyen() });
        m_o->servis->sonucVer(onayla, 1);
        TahsilatOnaylamaPage sayfa;
        // The page loads its list by itself, so the test waits for the record and then for the
        // row's widgets.
        QTRY_COMPARE(sayfa.state().kayitlar().size(), 1);
        QTRY_VERIFY(sayfa.findChild<QWidget *>("tutarAlani"));
        // The object name is on a surrounding widget; the line edit has to be looked up inside it.
        QLineEdit *alan = sayfa.findChild<QWidget *>("tutarAlani")->findChild<QLineEdit *>();
        QVERIFY(alan);
        alan->setFocus();
        // Selecting all and pressing Backspace empties the field like a user would. The text is
        // then typed key by key, so each character meets the field's input rules; setText would
        // skip the key handling.
        alan->selectAll();
        QTest::keyClick(alan, Qt::Key_Backspace);
        QTest::keyClicks(alan, yazilan);
        // Cleared before Enter, so the one request counted below comes from the confirmation.
        m_o->servis->temizle();
        QTest::keyClick(alan, Qt::Key_Return);
        QTRY_COMPARE(m_o->servis->isteklerYolu(onayla).size(), 1);
        const QVariantMap giden = gonderilenKayit(m_o->servis->isteklerYolu(onayla).first(), "tahsilatOdemeJson");
        QCOMPARE(giden.value("TOTAL").toDouble(), gonderilen);
    }

    void listeFormuVeBozukCevap()
    {
        TahsilatOnaylamaPageState st;
        const KavHttp::Form f = TahsilatOnaylamaPageState::listeFormu(st.filtre, QStringLiteral("ışık"));
        // The default filter asks for waiting records, status 0, and -1 sets no limit on either
        // type.
        QCOMPARE(f.value("status"), QStringLiteral("0"));
        QCOMPARE(f.value("mType"), QStringLiteral("-1"));
        QCOMPARE(f.value("cpType"), QStringLiteral("-1"));
        QCOMPARE(f.value("aranan"), QStringLiteral("ışık"));
        const QDateTime bas = QDateTime::fromString(f.value("tarih1"), "yyyy-MM-dd HH:mm:ss.zzz");
        const QDateTime bit = QDateTime::fromString(f.value("tarih2"), "yyyy-MM-dd HH:mm:ss.zzz");
        QVERIFY(bas.isValid() && bit.isValid());
        // 604800 seconds are 7 x 24 x 3600, a default span of seven days.
        QCOMPARE(bas.secsTo(bit), 604800);

        m_o->servis->sonucVer(liste, 1, QVariantList { bekleyen(), bekleyen({ { "ID", 13 } }) });
        bekle(st.tempTahsilatOdemeListesiMetod());
        QCOMPARE(st.kayitlar().size(), 2);
        // Success code 1 with a wrong body: a map instead of a list, a list with an entry that is
        // no record, and nothing at all. Each must leave the two loaded records in place.
        for (const QVariant &bozuk :
            { QVariant(QVariantMap { { "a", 1 } }), QVariant(QVariantList { 1 }), QVariant() }) {
            m_o->servis->sonucVer(liste, 1, bozuk);
            bekle(st.tempTahsilatOdemeListesiMetod());
            QCOMPARE(st.kayitlar().size(), 2);
        }
    }

    // Editing opens the entry page with the record's values, then writes the returned values into
    // the record and sends it. The first half checks the arguments handed over, the second the
    // request.
    void duzenleme()
    {
        QVariantMap acilan;
        QString sinif;
        // Takes the place of the page opener and answers as if the user had saved the form. It
        // writes to this test's locals by reference, so it may run only while the test does, and
        // sinif and acilan are read after bekle returns.
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            sinif = s;
            acilan = a;
            co_return QVariantMap { { "fisNo", "T10" }, { "aciklama", "yeni" }, { "tutar", 275.0 }, { "islemTuru", 4 },
                { "islemTarihi", QDateTime(QDate(2024, 5, 11), QTime(9, 30)) },
                { "bankaHesap", QVariantMap { { "LOGICALREF", 31 }, { "BANKREF", 3 } } },
                { "ekBilgi", QVariantMap { { "SPECODE", "S2" } } }, { "cekSenetBilgi", QVariantMap() } };
        };
        m_o->servis->sonucVer(guncelle, 1);
        TahsilatOnaylamaPageState st;
        bekle(st.tahsilatOdemeDuzenle(nullptr, bekleyen()));
        QCOMPARE(sinif, QStringLiteral("MusteriTahsilatOdemePage"));
        // The opener got a plain map; reading it back with argumanlardan checks the same
        // conversion the entry page depends on. CLCARD_ID 42 has become a customer with LOGICALREF
        // 42, and CREATED_DATE the transaction date.
        const TahsilatOdemeArgumanlari a = TahsilatOdemeArgumanlari::argumanlardan(acilan);
        QCOMPARE(a.cari.value("LOGICALREF").toInt(), 42);
        QCOMPARE(a.duzenleme, 1);
        QVERIFY(!a.bordroKaydi);
        QCOMPARE(a.cpType, 1);
        QCOMPARE(a.tutar, 250.0);
        QCOMPARE(a.fisNo, QStringLiteral("T9"));
        QCOMPARE(a.islemTuru, 1);
        QCOMPARE(a.ekBilgi->value("SPECODE").toString(), QStringLiteral("S1"));
        QVERIFY(!a.cekSenetBilgi);
        QCOMPARE(a.islemTarihi->date(), QDate(2024, 5, 10));

        // Unlike approval and refusal, an edit does not fetch the record first; it works on the
        // one passed in.
        QCOMPARE(yollar(), (QStringList { "TempTahsilatOdemeEkleGuncelle", "TempTahsilatOdemeListesi" }));
        const QVariantMap giden = gonderilenKayit(m_o->servis->isteklerYolu(guncelle).first(), "tahsilatOdeme");
        QCOMPARE(giden.value("MODIFIED_USER").toInt(), 9); // the salesman, not the user
        QCOMPARE(giden.value("FICHE_NO").toString(), QStringLiteral("T10"));
        QCOMPARE(giden.value("DESCR").toString(), QStringLiteral("yeni"));
        QCOMPARE(giden.value("TOTAL").toDouble(), 275.0);
        // Form values replace the record's: M_TYPE goes from 1 to 4, and BANKACC_REF from -1 to
        // the chosen account's LOGICALREF, 31.
        QCOMPARE(giden.value("M_TYPE").toInt(), 4);
        QCOMPARE(giden.value("BANKACC_REF").toInt(), 31);
        QCOMPARE(giden.value("BANK_REF").toInt(), 3);
        // Compared as a parsed time, so the test doesn't depend on how the date text is written.
        QCOMPARE(
            KavTarih::oku(giden.value("CREATED_DATE").toString())->zaman, QDateTime(QDate(2024, 5, 11), QTime(9, 30)));
        QCOMPARE(KavJson::parse(giden.value("EK_BILGI_JSON").toByteArray()).toMap().value("SPECODE").toString(),
            QStringLiteral("S2"));
        // An edited record is still waiting for its decision.
        QCOMPARE(giden.value("STATUS").toInt(), 0);
        QVERIFY(KavTarih::oku(giden.value("LAST_MODIFIED_DATE").toString()));
    }

    void duzenlemeGondermez_data()
    {
        QTest::addColumn<qint64>("cari");
        QTest::addColumn<bool>("sonucVar");
        QTest::addColumn<bool>("acilir");
        // Column types must match exactly, hence the casts: a plain int in a qint64 column is
        // rejected at run time.
        QTest::newRow("entry left without a result") << qint64(42) << false << true;
        // Customer 404 is not in the local data, so the entry page must not open at all, even
        // though the opener would return a result.
        QTest::newRow("customer not stored here") << qint64(404) << true << false;
    }
    void duzenlemeGondermez()
    {
        QFETCH(qint64, cari);
        QFETCH(bool, sonucVar);
        bool acildi = false;
        SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            acildi = true;
            co_return sonucVar ? QVariant(QVariantMap { { "tutar", 1.0 } }) : QVariant();
        };
        TahsilatOnaylamaPageState st;
        bekle(st.tahsilatOdemeDuzenle(nullptr, bekleyen({ { "CLCARD_ID", cari } })));
        QTEST(acildi, "acilir");
        QVERIFY(yollar().isEmpty());
    }

    // The title is the customer followed by the state in brackets. An approval names who gave it,
    // with "Yönetici" when no name came along. Waiting and refused rows are both red; approved
    // ones are not.
    void satirMetinleri_data()
    {
        QTest::addColumn<QVariantMap>("kayit");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<bool>("kirmizi");
        QTest::newRow("waiting") << bekleyen() << "Işık Ltd - (Onay bekliyor)" << true;
        QTest::newRow("no customer") << bekleyen({ { "CARI_DEFINITION", QVariant() }, { "CLCARD_ID", QVariant() } })
                                     << "Cari bağımsız - (Onay bekliyor)" << true;
        QTest::newRow("approved by nobody named")
            << bekleyen({ { "STATUS", 1 } }) << "Işık Ltd - (Yönetici Onayladı)" << false;
        QTest::newRow("approved") << bekleyen({ { "STATUS", 1 }, { "MODIFIED_USER_DEF", "Ayşe" } })
                                  << "Işık Ltd - (Ayşe Onayladı)" << false;
        QTest::newRow("refused") << bekleyen({ { "STATUS", 2 } }) << "Işık Ltd - (Reddedildi)" << true;
    }
    void satirMetinleri()
    {
        QFETCH(QVariantMap, kayit);
        QTEST(TahsilatOnaylamaPageState::baslik(kayit), "baslik");
        QTEST(TahsilatOnaylamaPageState::onayRenkGetir(kayit) == QColor(0xF4, 0x43, 0x36), "kirmizi");
    }

    // The icon follows M_TYPE, with 2 and 3 sharing one, while the colour follows CP_TYPE: 2 is
    // red and 1 is not.
    void turIkonlari()
    {
        const QVariantMap kartOdeme { { "M_TYPE", 4 }, { "CP_TYPE", 2 } };
        QCOMPARE(TahsilatOnaylamaPageState::iconGetir(kartOdeme), char16_t(0xe870));
        QCOMPARE(TahsilatOnaylamaPageState::iconRengi(kartOdeme), QColor(0xF4, 0x43, 0x36));
        QCOMPARE(TahsilatOnaylamaPageState::iconGetir({ { "M_TYPE", 3 } }),
            TahsilatOnaylamaPageState::iconGetir({ { "M_TYPE", 2 } }));
        QVERIFY(TahsilatOnaylamaPageState::iconGetir({ { "M_TYPE", 1 } })
            != TahsilatOnaylamaPageState::iconGetir({ { "M_TYPE", 2 } }));
        QVERIFY(TahsilatOnaylamaPageState::iconRengi({ { "CP_TYPE", 1 } }) != QColor(0xF4, 0x43, 0x36));
    }

    // A failed reload keeps the records and says so; the bar's button asks again.
    void yuklenemeyenListeTekrarIstenir()
    {
        m_o->servis->sonucVer(liste, 1, QVariantList { bekleyen() });
        TahsilatOnaylamaPage sayfa;
        QTRY_COMPARE(sayfa.state().kayitlar().size(), 1);
        // Code 1 again, but the list holds a number instead of a record, which counts as a failed
        // load.
        m_o->servis->sonucVer(liste, 1, QVariantList { 7 });
        bekle(sayfa.state().tempTahsilatOdemeListesiMetod());
        QVERIFY(sayfa.state().yuklenemedi());
        QCOMPARE(sayfa.state().kayitlar().size(), 1);
        // The kept record still has its row on the screen, with its approve button.
        QCOMPARE(sayfa.findChildren<QToolButton *>("onaylaButonu").size(), 1);
        m_o->servis->sonucVer(liste, 1, QVariantList {});
        sayfa.findChild<QPushButton *>("tekrarDene")->click();
        // The click only starts the reload, so the result is waited for. Once the empty list is
        // accepted, both the failure flag and the bar must be gone.
        QTRY_VERIFY(sayfa.state().kayitlar().isEmpty());
        QVERIFY(!sayfa.state().yuklenemedi());
        QVERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
    }

    // A refused reload: the bar is the one message, with the service's text over the records
    // kept, and the failure goes into the error log.
    void reddedilenListeNedeniniSoyler()
    {
        m_o->servis->sonucVer(liste, 1, QVariantList { bekleyen() });
        TahsilatOnaylamaPage sayfa;
        QTRY_COMPARE(sayfa.state().kayitlar().size(), 1);
        m_o->servis->sonucVer(liste, 0, QVariant(), "Onay servisi kapalı");
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        // Counted before the reload, as the folder may already hold log files; the failure must
        // add exactly one.
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        bekle(sayfa.state().tempTahsilatOdemeListesiMetod());
        QWidget *bant = sayfa.findChild<QWidget *>("yuklemeHatasi");
        QVERIFY(bant);
        QLabel *neden = bant->findChild<QLabel *>("yuklemeHatasiNedeni");
        QCOMPARE(neden ? neden->text() : QString(), QString("Onay servisi kapalı"));
        QCOMPARE(bant->findChild<QLabel *>("yuklemeHatasiKalan")->text(),
            Static::getLangData("Gösterilen kayıtlar önceki yüklemeden."));
        QCOMPARE(sayfa.state().kayitlar().size(), 1);
        // The bar replaces a dialog here; the user must not get the same message twice.
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + 1);
    }

    void ekranYetkiVeFiltre()
    {
        m_o->servis->sonucVer(liste, 1,
            QVariantList { bekleyen(),
                bekleyen({ { "ID", 13 }, { "STATUS", 2 }, { "LAST_MODIFIED_DATE", "2024-05-12T08:00:00.000" } }) });
        TahsilatOnaylamaPage sayfa;
        QTRY_COMPARE(sayfa.state().kayitlar().size(), 2);
        // only the waiting one offers the decisions; the other shows its pencil
        QCOMPARE(sayfa.findChildren<QToolButton *>("onaylaButonu").size(), 1);
        QCOMPARE(sayfa.findChildren<QToolButton *>("reddetButonu").size(), 1);
        QCOMPARE(sayfa.findChildren<QLabel *>("kalemIkonu").size(), 1);

        // "Tümü" in the drawer lists every state
        auto *durum = sayfa.findChild<QComboBox *>("status");
        QVERIFY(durum);
        // Choosing an entry is not enough to query: the list is requested when the drawer's
        // filtreTamam button is clicked.
        durum->setCurrentIndex(durum->findText(QStringLiteral("Tümü")));
        m_o->servis->temizle();
        sayfa.findChild<QToolButton *>("filtreTamam")->click();
        QTRY_COMPARE(m_o->servis->isteklerYolu(liste).size(), 1);
        // "Tümü" turns the default status 0 into -1.
        QCOMPARE(m_o->servis->isteklerYolu(liste).first().form.value("status"), QStringLiteral("-1"));
    }

    // AUTH_ID 1 opens the page without any listed right. Another user needs TAHSILAT_ONAYLAMA
    // itself; the right to approve orders does not count.
    void yetkisizKapanir_data()
    {
        QTest::addColumn<int>("authId");
        QTest::addColumn<QString>("yetki");
        QTest::addColumn<bool>("acik");
        QTest::newRow("administrator") << 1 << "{}" << true;
        QTest::newRow("right given") << 2 << R"({"YETKI_ROOT":{"BELGE_YETKI":{"TAHSILAT_ONAYLAMA":1}}})" << true;
        QTest::newRow("order right only") << 2 << R"({"YETKI_ROOT":{"BELGE_YETKI":{"SIPARIS_ONAYLAMA":1}}})" << false;
        QTest::newRow("none") << 2 << "{}" << false;
    }
    void yetkisizKapanir()
    {
        QFETCH(int, authId);
        QFETCH(QString, yetki);
        QFETCH(bool, acik);
        KavLocalStorage depo;
        // Only AUTH_ID is changed in the stored user, so the other fields stay as the environment
        // set them. Both entries must be written before the page is created.
        QVariantMap kullanici = depo.personel();
        kullanici.insert("AUTH_ID", authId);
        depo.setLocalStorageString("personel", QString::fromUtf8(KavJson::yaz(kullanici)));
        depo.setLocalStorageString("yetki", yetki);
        KwBetik betik;
        betik.onay(true);
        TahsilatOnaylamaPage sayfa;
        if (acik) {
            QTRY_COMPARE(m_o->servis->isteklerYolu(liste).size(), 1);
            QVERIFY(betik.sorulanlar.isEmpty());
        } else {
            QTRY_COMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
            // A request that must not happen can't be waited for, so the page gets 50 ms in which
            // a wrong one would show up.
            QTest::qWait(50);
            QVERIFY(m_o->servis->isteklerYolu(liste).isEmpty());
        }
    }
};

// Registers the class with the shared test runner. The .moc include after it is needed because a
// Q_OBJECT class is defined in a .cpp file.
KAV_TEST(TahsilatOnaylamaTest)
#include "tst_TahsilatOnaylamaTest.moc"
