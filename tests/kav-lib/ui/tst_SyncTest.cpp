/*
 * Runs Sync's push, pull, automatic pass and reset against a fake service that records the
 * requests it receives, then checks the order of those requests and the rows left in the local
 * tables. The environment, the service and the process-wide values the tests lean on are set up
 * anew before each test and each data row. Free helpers write and read rows by key, while helpers
 * in the class turn progress marks and recorded requests into string lists that are compared
 * whole. Answers and faults have to be set on the service before the Sync call that meets them is
 * started.
 */
#include "BaseRepository.h"
#include "BekletilenSiparisler.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwDil.h"
#include "KwNavigator.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "SahteErp.h"
#include "Static.h"
#include "Sync.h"
#include "TestOrtami.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <memory>

namespace {

// The state checks of documents and of collections share this one path. Only the form fields type
// and mType tell them apart, so a test that sets a plain answer here sets it for all four checks
// of a push.
const QString kontrolYolu = QStringLiteral("/api/Belge/BelgeKontrol");
// The old number is appended directly, as in belgeNotu + "F1", so the trailing space is part of
// the text. kontrolCevabi compares the stored note as a whole, and a change of one character here
// fails it.
const QString belgeNotu
    = QStringLiteral("İlgili belgenin numarası Logo ERP sistemi üzerinden güncellenmiştir. Eski FisNo: ");

// Stores one document header and returns the value insertOrUpdate gives for it. IS_SYNC defaults
// to 1, a header that counts as sent; tests pass 0 for one still to be sent and 2 or 3 for refused
// ones.
qint64 belgeEkle(int mType, const QString &guid, const QString &no, int isSync = 1, const QVariant &genexp3 = QVariant())
{
    QVariantMap s { { QStringLiteral("M_TYPE"), mType }, { QStringLiteral("GUID"), guid },
        { QStringLiteral("FICHENO"), no }, { QStringLiteral("IS_SYNC"), isSync }, { QStringLiteral("TRCODE"), 8 } };
    // An empty string is not a null variant: QVariant("") writes an empty note, while QVariant()
    // leaves the column out of the insert. kontrolCevabi has a row for each of the two.
    if (!genexp3.isNull())
        s.insert(QStringLiteral("GENEXP3"), genexp3);
    return *BaseRepository(QStringLiteral("M_ORDER_FICHE")).insertOrUpdate(s, true);
}

// Collections keep their key in SPEC_FIELD3 and their number in FICHE_NO, unlike the GUID and
// FICHENO of document headers. The returned value can be passed back in as the parent of another
// row, which makes that row a child of a split collection.
qint64 tahsilatEkle(const QString &guid, const QString &no, int isSync = 1, const QVariant &parent = QVariant())
{
    QVariantMap s { { QStringLiteral("SPEC_FIELD3"), guid }, { QStringLiteral("FICHE_NO"), no },
        { QStringLiteral("IS_SYNC"), isSync }, { QStringLiteral("M_TYPE"), 1 }, { QStringLiteral("CP_TYPE"), 1 } };
    if (!parent.isNull())
        s.insert(QStringLiteral("PARENT_ID"), parent);
    return *BaseRepository(QStringLiteral("M_COLLECTION_PAYMENT")).insertOrUpdate(s, true);
}

// Reads the header back by key. Without a match value(0) yields an empty map, which the reset
// tests use to see that the table was dropped. A missing row therefore also reads as IS_SYNC 0, so
// a test expecting 0 relies on the row having been inserted.
QVariantMap belge(const QString &guid)
{
    return BaseRepository(QStringLiteral("M_ORDER_FICHE")).getAll({ { QStringLiteral("GUID"), guid } }).value(0);
}

QVariantMap tahsilat(const QString &guid)
{
    return BaseRepository(QStringLiteral("M_COLLECTION_PAYMENT")).getAll({ { QStringLiteral("SPEC_FIELD3"), guid } }).value(0);
}

// One entry of a state check's answer: a key the ERP holds and the number it holds it under. The
// number is a variant so that an empty string or a null can be sent as well.
QVariantMap bilinen(const QString &guid, const QVariant &no)
{
    return { { QStringLiteral("GUID"), guid }, { QStringLiteral("FICHENO"), no } };
}

// "type/mType: keys" of every state check, in the order asked.
QStringList kontroller(const FakeService &s)
{
    QStringList l;
    // The keys travel as JSON text inside the form field guidArray, so they are parsed before
    // being joined. A request with type 1, mType 2 and the keys fat and fat2 becomes "1/2:
    // fat,fat2"; one without keys ends after the colon and the space.
    for (const FakeService::Istek &i : s.isteklerYolu(kontrolYolu)) {
        QStringList anahtarlar;
        for (const QVariant &v : KavJson::parse(i.form.value(QStringLiteral("guidArray")).toUtf8()).toList())
            anahtarlar << v.toString();
        l << i.form.value(QStringLiteral("type")) + QLatin1Char('/') + i.form.value(QStringLiteral("mType"))
                + QStringLiteral(": ") + anahtarlar.join(QLatin1Char(','));
    }
    return l;
}

// Joins the texts of all labels in the visible snack bar, so title and message are compared in one
// go, as in "Bilgi|Belge kontrol...". With no bar on screen the result is an empty string, which
// fails such a comparison instead of crashing it.
QString gorunenSnack()
{
    KwSnackBar *b = KwSnackBar::gorunen();
    if (!b)
        return {};
    QStringList l;
    for (QLabel *e : b->findChildren<QLabel *>())
        l << e->text();
    return l.join(QLatin1Char('|'));
}

} // namespace

// QTest calls init() and cleanup() around each test slot and each of its data rows, so a test may
// change settings, handlers or the service version without undoing it. That holds only for what
// init() sets back; a test that changes another process-wide value has to restore it itself or add
// it there.
class SyncTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_ortam;
    // Declared after the environment, so that it is also destroyed before it, the same order
    // cleanup() uses.
    std::unique_ptr<FakeService> m_servis;

    // Every progress mark of the object's full pull, in order, also a key marked twice.
    static void isaretleriTopla(Sync &sync, QStringList &isaretler)
    {
        // Takes the place of the object's refresh callback. The change g has to run before the
        // list is scanned, because the finished marks are read from the list itself. Each mark
        // found is set back to 0, otherwise the second dovizCins of a full pull could not be told
        // from the first. toMap() gives a copy, hence the write back through v. The callback holds
        // references, so the object and the list must outlive the pull.
        KwDialogs &d = sync.dialogs();
        d.ilerlemeYenile = [&d, &isaretler](const std::function<void()> &g) {
            g();
            for (QVariant &v : d.ilerlemeListesi) {
                QVariantMap m = v.toMap();
                if (m.value(QStringLiteral("TAMAMLANDI")).toInt() == 1) {
                    isaretler << m.value(QStringLiteral("KOD")).toString();
                    m.insert(QStringLiteral("TAMAMLANDI"), 0);
                    v = m;
                }
            }
        };
    }

    // Requests as "METHOD path" (state checks with their codes) and progress marks as "#key",
    // in the order they happened.
    QStringList m_olaylar;
    // Index of the first recorded request not yet copied into m_olaylar. It only moves forward
    // between two calls of olaylariTopla, so no request is listed twice.
    qsizetype m_gorulen = 0;

    // Appends the requests that came in since the last call. Log notifications are left out of the
    // list, but the index still passes them because continue runs the loop's increment. A state
    // check gets its codes added, for example "POST /api/Belge/BelgeKontrol 1/2", since the path
    // alone would not show which check it was.
    void istekleriAktar()
    {
        for (; m_gorulen < m_servis->istekler.size(); ++m_gorulen) {
            const FakeService::Istek &i = m_servis->istekler.at(m_gorulen);
            if (i.path == QLatin1String("/api/bildirim/savelog"))
                continue;
            QString o = QString::fromLatin1(i.method) + QLatin1Char(' ') + i.path;
            if (i.path == kontrolYolu)
                o += QLatin1Char(' ') + i.form.value(QStringLiteral("type")) + QLatin1Char('/') + i.form.value(QStringLiteral("mType"));
            m_olaylar << o;
        }
    }

    // Starts a new record: requests made before this call are skipped by setting the index to the
    // current count. It has to be called before the push or pull under test is started, and it
    // replaces any callback set by isaretleriTopla.
    void olaylariTopla(Sync &sync)
    {
        m_olaylar.clear();
        m_gorulen = m_servis->istekler.size();
        KwDialogs &d = sync.dialogs();
        d.ilerlemeYenile = [this, &d](const std::function<void()> &g) {
            g();
            for (QVariant &v : d.ilerlemeListesi) {
                QVariantMap m = v.toMap();
                if (m.value(QStringLiteral("TAMAMLANDI")).toInt() == 1) {
                    // Pending requests are copied before the mark is written, which is what puts
                    // the two kinds of event in their real order. If the settings request has
                    // arrived when its mark is seen, the list gets "GET
                    // /api/Sistem/SistemAyarGetir" and then "#sistem_ayar".
                    istekleriAktar();
                    m_olaylar << QLatin1Char('#') + m.value(QStringLiteral("KOD")).toString();
                    m.insert(QStringLiteral("TAMAMLANDI"), 0);
                    v = m;
                }
            }
        };
    }

    // Requests made after the last progress mark have no callback to collect them, so they are
    // fetched here. The version request that ends the expected lists gets in this way.
    QStringList olaylar()
    {
        istekleriAktar();
        return m_olaylar;
    }

    // Keeps repeated paths and their order, so tests can use positions to compare two requests and
    // count() to find one sent twice.
    QStringList yollar() const
    {
        QStringList l;
        for (const FakeService::Istek &i : m_servis->istekler)
            l << i.path;
        return l;
    }

private Q_SLOTS:
    // The service has to exist before its address is stored, as that address is how Sync reaches
    // it. Settings that single tests switch on are removed again, and the connection state and the
    // automatic pass flag get a known start value.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        Static::ayarlarJson().remove(QStringLiteral("ONLINE_STOK_ISLEM"));
        Static::ayarlarJsonSistem().remove(QStringLiteral("SIFIRLAMADA_BELGE_VARSA_DURDUR"));
        // A version with which the state checks run. An empty one or 4.2.37 would skip them, as
        // versiyonKontroluAtlar shows, and the tests that count checks would find none.
        servisVersiyonu() = QStringLiteral("5.1.0");
        otomatikGonderimDevamEdiyor() = false;
        // By default a check succeeds and lists nothing, which means the ERP knows none of the
        // keys asked. A header stored with IS_SYNC 1 is therefore put back to 0 by a push unless
        // the test sets another answer or leaves it out of the checks.
        m_servis->sonucVer(kontrolYolu, 1, QVariantList());
    }

    // A failing QVERIFY or QCOMPARE returns from the test at once and may leave a dialog or a
    // snack bar open. Both are closed here first, so that the next test does not find them and
    // take them for its own; then the service goes, and the environment last.
    void cleanup()
    {
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_servis.reset();
        m_ortam.reset();
    }

    // Each document check sends only the headers of its own kind; quotations are in none.
    void dortKontrolSirasi()
    {
        // The rows are inserted in another order than the one expected, so the order of the checks
        // cannot come from the table. The header of M_TYPE 4 keeps IS_SYNC 1 although the service
        // lists no key at all, which shows that no check covered it.
        belgeEkle(1, QStringLiteral("sip"), QStringLiteral("S1"));
        belgeEkle(2, QStringLiteral("fat"), QStringLiteral("F1"));
        belgeEkle(3, QStringLiteral("irs"), QStringLiteral("I1"));
        belgeEkle(4, QStringLiteral("tek"), QStringLiteral("T1"));
        belgeEkle(2, QStringLiteral("fat2"), QStringLiteral("F2"));
        tahsilatEkle(QStringLiteral("tah"), QStringLiteral("K1"));
        Sync sync;
        bekle(sync.sunucuyaGonder());
        QCOMPARE(kontroller(*m_servis),
            (QStringList { "1/2: fat,fat2", "3/1: irs", "1/1: sip", "2/0: tah" }));
        QCOMPARE(m_servis->isteklerYolu(kontrolYolu).first().method, QByteArray("POST"));
        QCOMPARE(belge(QStringLiteral("tek")).value(QStringLiteral("IS_SYNC")).toInt(), 1);
    }

    void versiyonKontroluAtlar_data()
    {
        // The empty string stands for a version not fetched yet and skips the checks. "~" is what
        // getServiceVersion stores when the service answers without a version, and it lets them
        // run.
        QTest::addColumn<QString>("versiyon");
        QTest::addColumn<int>("kontrolSayisi");
        QTest::newRow("fetched") << "5.1.0" << 4;
        QTest::newRow("not fetched") << "" << 0;
        QTest::newRow("4.2.37") << "4.2.37" << 0;
        QTest::newRow("no version") << "~" << 4;
    }

    void versiyonKontroluAtlar()
    {
        QFETCH(QString, versiyon);
        QFETCH(int, kontrolSayisi);
        servisVersiyonu() = versiyon;
        // A single header is stored, yet four checks are expected: a kind without any rows is
        // asked about as well.
        belgeEkle(2, QStringLiteral("fat"), QStringLiteral("F1"));
        Sync sync;
        bekle(sync.sunucuyaGonder());
        QCOMPARE(m_servis->isteklerYolu(kontrolYolu).size(), kontrolSayisi);
    }

    // The answer of one document check decides the header's state and number.
    void kontrolCevabi_data()
    {
        QTest::addColumn<int>("mType");
        QTest::addColumn<int>("eskiDurum");
        QTest::addColumn<QVariant>("eskiNot");
        QTest::addColumn<QVariant>("erpNo"); // invalid: the ERP does not list the key
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("no");
        QTest::addColumn<QString>("not_");
        QTest::addColumn<bool>("bekletilen"); // an edited order waiting for its old one to close
        // A listed key with a number sets the state to 1. Here the number equals the local one, so
        // nothing was renumbered and the note stays empty.
        QTest::newRow("same number") << 2 << 0 << QVariant() << QVariant("F1") << 1 << "F1" << "" << false;
        // The ERP number replaces the local one, and the old number is kept in the note: F1
        // becomes ERP7 and GENEXP3 ends in "F1". This happens for an empty and for a null note. A
        // note the user already has is not overwritten, so in the third of these rows the old
        // number is not recorded.
        QTest::newRow("erp number, empty note") << 2 << 0 << QVariant("") << QVariant("ERP7") << 1 << "ERP7" << belgeNotu + "F1" << false;
        QTest::newRow("erp number, null note") << 3 << 2 << QVariant() << QVariant("ERP7") << 1 << "ERP7" << belgeNotu + "F1" << false;
        QTest::newRow("erp number, note kept") << 1 << 0 << QVariant("eski not") << QVariant("ERP7") << 1 << "ERP7" << "eski not" << false;
        // The key is listed, but with an empty number or a null one. Both variants are valid, so
        // the handler below does send the entry; without a number it still counts as not held, the
        // state goes to 0 and the local number stays.
        QTest::newRow("held without number") << 2 << 1 << QVariant() << QVariant("") << 0 << "F1" << "" << false;
        QTest::newRow("held, number null") << 1 << 3 << QVariant() << QVariant(QVariant::fromValue(nullptr)) << 0 << "F1" << "" << false;
        QTest::newRow("not held") << 3 << 1 << QVariant() << QVariant() << 0 << "F1" << "" << false;
        QTest::newRow("refused, not held") << 2 << 3 << QVariant() << QVariant() << 0 << "F1" << "" << false;
        // State 3 normally drops to 0 when the ERP does not list the key, which would queue the
        // slip again. An order on the waiting list keeps its 3, so the check does not release it
        // early. If the ERP does list it, as in the last row, it becomes 1 like any other.
        QTest::newRow("refused, held back") << 1 << 3 << QVariant() << QVariant() << 3 << "F1" << "" << true;
        QTest::newRow("held back, erp holds it") << 1 << 3 << QVariant() << QVariant("F1") << 1 << "F1" << "" << true;
    }

    void kontrolCevabi()
    {
        QFETCH(int, mType);
        QFETCH(int, eskiDurum);
        QFETCH(QVariant, eskiNot);
        QFETCH(QVariant, erpNo);
        QFETCH(int, durum);
        QFETCH(QString, no);
        QFETCH(QString, not_);
        QFETCH(bool, bekletilen);
        belgeEkle(mType, QStringLiteral("g1"), QStringLiteral("F1"), eskiDurum, eskiNot);
        if (bekletilen)
            BekletilenSiparisler::ekle(QStringLiteral("g1"), { { QStringLiteral("LOGICALREF"), 5 } }, QStringLiteral("r"));
        // Maps the header's M_TYPE to the codes its check is sent with: 1 gives 1/1, 2 gives 1/2
        // and 3 gives 3/1, the same pairs dortKontrolSirasi expects.
        const int type = mType == 3 ? 3 : 1;
        const int mt = mType == 2 ? 2 : 1;
        // Lists the key only when the request carries the expected codes. A check sent with the
        // wrong pair gets an empty list, and the rows that expect state 1 then fail. The handler
        // refers to locals of this test, so the check must be over before the test returns;
        // bekle() below sees to that.
        m_servis->isleyici(kontrolYolu, [&](const FakeService::Istek &i) {
            QVariantList l;
            if (erpNo.isValid() && i.form.value("type").toInt() == type && i.form.value("mType").toInt() == mt)
                l << bilinen(QStringLiteral("g1"), erpNo);
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = l;
            return FakeService::sonuc(s);
        });
        Sync sync;
        bekle(sync.belgeKontrol(nullptr, type, mt, { QStringLiteral("g1") }, { QStringLiteral("F1") }, false));
        const QVariantMap b = belge(QStringLiteral("g1"));
        QCOMPARE(b.value(QStringLiteral("IS_SYNC")).toInt(), durum);
        QCOMPARE(b.value(QStringLiteral("FICHENO")).toString(), no);
        QCOMPARE(b.value(QStringLiteral("GENEXP3")).toString(), not_);
    }

    // An invoice the ERP holds is not sent back to the queue by the order check that follows.
    void sonKontrolIlkleriEzmez()
    {
        // The local states are the opposite of what the ERP holds: fat and irs are there but
        // marked 0, sip is marked 1 but absent. The checks turn the first two to 1 and sip to 0,
        // the send that follows uploads sip alone, and its acceptance brings it back to 1.
        SahteErp erp(*m_servis);
        belgeEkle(2, QStringLiteral("fat"), QStringLiteral("F1"), 0);
        belgeEkle(3, QStringLiteral("irs"), QStringLiteral("I1"), 0);
        belgeEkle(1, QStringLiteral("sip"), QStringLiteral("S1"), 1);
        erp.belgeler.insert(QStringLiteral("fat"), { { "M_TYPE", 2 }, { "FICHENO", "EF1" } });
        erp.belgeler.insert(QStringLiteral("irs"), { { "M_TYPE", 3 }, { "FICHENO", "I1" } });
        Sync sync;
        bekle(sync.sunucuyaGonder());
        QCOMPARE(belge(QStringLiteral("fat")).value(QStringLiteral("IS_SYNC")).toInt(), 1);
        QCOMPARE(belge(QStringLiteral("fat")).value(QStringLiteral("FICHENO")).toString(), QStringLiteral("EF1"));
        QCOMPARE(belge(QStringLiteral("irs")).value(QStringLiteral("IS_SYNC")).toInt(), 1);
        // Only the order the ERP lacked went up, in the same push.
        QCOMPARE(erp.tekrarBelge, 0);
        QVERIFY(erp.belgeler.contains(QStringLiteral("sip")));
        QCOMPARE(belge(QStringLiteral("sip")).value(QStringLiteral("IS_SYNC")).toInt(), 1);
    }

    // An edited order held back for its old one goes out only after the ERP took the refusal
    // of the old one, asked again before each push, whatever state a correction gave it since.
    void bekletilenSiparisEskisiKapanincaGider_data()
    {
        QTest::addColumn<int>("durum");
        QTest::newRow("among the failed slips") << 3;
        QTest::newRow("renumbered since") << 0;
    }

    void bekletilenSiparisEskisiKapanincaGider()
    {
        QFETCH(int, durum);
        const QString retYolu = QStringLiteral("/api/Belge/LogoSiparisEkleGuncelle");
        SahteErp erp(*m_servis);
        belgeEkle(1, QStringLiteral("yeni"), QStringLiteral("S2"), durum);
        BekletilenSiparisler::ekle(QStringLiteral("yeni"),
            { { QStringLiteral("LOGICALREF"), 812 }, { QStringLiteral("STATUS"), 2 } }, QStringLiteral("r"));
        m_servis->sonucVer(retYolu, 0);
        // Each push uses a new Sync object, so what is held back cannot depend on state kept in
        // one. Both pushes ask for the refusal of the old order once and are turned down, which
        // gives two requests, and the edited order keeps its state.
        for (int i = 0; i < 2; ++i) {
            Sync sync;
            bekle(sync.sunucuyaGonder());
        }
        QVERIFY(!erp.belgeler.contains(QStringLiteral("yeni")));
        QCOMPARE(belge(QStringLiteral("yeni")).value(QStringLiteral("IS_SYNC")).toInt(), durum);
        QCOMPARE(m_servis->isteklerYolu(retYolu).size(), 2);

        m_servis->sonucVer(retYolu, 1);
        // The first of these pushes asks a third time, is accepted, sends the order and empties
        // the waiting list. The second finds nothing waiting and does not ask again, so the count
        // ends at 3 and not 4, and the ERP receives the order once.
        for (int i = 0; i < 2; ++i) {
            Sync sync;
            bekle(sync.sunucuyaGonder());
        }
        QVERIFY(erp.belgeler.contains(QStringLiteral("yeni")));
        QCOMPARE(erp.tekrarBelge, 0);
        QCOMPARE(belge(QStringLiteral("yeni")).value(QStringLiteral("IS_SYNC")).toInt(), 1);
        QCOMPARE(m_servis->isteklerYolu(retYolu).size(), 3);
        QVERIFY(BekletilenSiparisler::anahtarlar().isEmpty());
    }

    void tahsilatKontrolu()
    {
        tahsilatEkle(QStringLiteral("ana"), QStringLiteral("K1"), 0);
        // The variable ana takes the value returned for the row keyed "yok", so both children hang
        // from that row and not from the one keyed "ana".
        const qint64 ana = tahsilatEkle(QStringLiteral("yok"), QStringLiteral("K2"), 1);
        tahsilatEkle(QStringLiteral("cocuk"), QStringLiteral("K1"), 1, ana);
        tahsilatEkle(QStringLiteral("cocuk2"), QStringLiteral("K3"), 0, ana);
        // cocuk2 is listed on purpose. If child rows took part in the check it would end as ERP8
        // with state 1; it has to keep K3 and 0. The parent "yok" is not listed and falls from 1
        // to 0, while "ana" is listed and takes ERP9.
        m_servis->sonucVer(kontrolYolu, 1,
            QVariantList { bilinen(QStringLiteral("ana"), "ERP9"), bilinen(QStringLiteral("cocuk2"), "ERP8") });
        Sync sync;
        bekle(sync.sunucuyaGonder());
        QCOMPARE(tahsilat(QStringLiteral("ana")).value(QStringLiteral("FICHE_NO")).toString(), QStringLiteral("ERP9"));
        QCOMPARE(tahsilat(QStringLiteral("ana")).value(QStringLiteral("IS_SYNC")).toInt(), 1);
        QCOMPARE(tahsilat(QStringLiteral("yok")).value(QStringLiteral("IS_SYNC")).toInt(), 0);
        // Child rows of a split collection are never touched by the check.
        QCOMPARE(tahsilat(QStringLiteral("cocuk")).value(QStringLiteral("IS_SYNC")).toInt(), 1);
        QCOMPARE(tahsilat(QStringLiteral("cocuk2")).value(QStringLiteral("IS_SYNC")).toInt(), 0);
        QCOMPARE(tahsilat(QStringLiteral("cocuk2")).value(QStringLiteral("FICHE_NO")).toString(), QStringLiteral("K3"));
    }

    // A header without a key stops the whole check before anything is asked.
    void okunamayanSatirKontroluAtlar()
    {
        belgeEkle(2, QStringLiteral("fat"), QStringLiteral("F1"), 0);
        // Inserted directly, because belgeEkle always writes a GUID. The first header is complete
        // and would be enough for four requests, so a count of 0 shows that one row without a key
        // holds back the checks of every kind.
        BaseRepository(QStringLiteral("M_ORDER_FICHE")).insertOrUpdate({ { "M_TYPE", 3 }, { "FICHENO", "X" }, { "IS_SYNC", 1 } });
        Sync sync;
        bekle(sync.sunucuyaGonder());
        QCOMPARE(m_servis->isteklerYolu(kontrolYolu).size(), 0);
    }

    // A failed check leaves its rows as they were and the next check still runs.
    void basarisizKontrolSonrakineGecer()
    {
        belgeEkle(2, QStringLiteral("fat"), QStringLiteral("F1"), 1);
        belgeEkle(3, QStringLiteral("irs"), QStringLiteral("I1"), 1);
        // The fault hits one request, the first, which is the check of M_TYPE 2. So fat keeps its
        // 1. The next check gets the default empty list and puts irs to 0, which proves that it
        // was both asked and applied.
        m_servis->arizaEkle(FakeService::Ariza::Hata500);
        Sync sync;
        bekle(sync.sunucuyaGonder());
        QCOMPARE(m_servis->isteklerYolu(kontrolYolu).size(), 4);
        QCOMPARE(belge(QStringLiteral("fat")).value(QStringLiteral("IS_SYNC")).toInt(), 1);
        QCOMPARE(belge(QStringLiteral("irs")).value(QStringLiteral("IS_SYNC")).toInt(), 0);
    }

    void kontrolMesajlari_data()
    {
        QTest::addColumn<bool>("ariza");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("done") << false << "Bilgi|Belge kontrol işlemi tamamlanmış olup belge durumları güncellenmiştir";
        QTest::newRow("failed") << true << "Uyarı|Belge kontrol işlemi sırasında bir hata oluştu";
    }

    void kontrolMesajlari()
    {
        QFETCH(bool, ariza);
        QFETCH(QString, mesaj);
        if (ariza)
            m_servis->arizaEkle(FakeService::Ariza::BozukGovde);
        Sync sync;
        // The key "x" belongs to no stored header, so the message depends on the answer of the
        // check alone and not on whether a row was changed.
        bekle(sync.belgeKontrol(nullptr, 1, 2, { QStringLiteral("x") }, { QStringLiteral("1") }));
        QCOMPARE(gorunenSnack(), mesaj);
    }

    // One push at a time in the process: a second one, from any instance, is refused.
    void ikinciGonderimReddedilir_data()
    {
        QTest::addColumn<bool>("ayniNesne");
        QTest::newRow("same object") << true;
        QTest::newRow("another object") << false;
    }

    void ikinciGonderimReddedilir()
    {
        QFETCH(bool, ayniNesne);
        belgeEkle(2, QStringLiteral("fat"), QStringLiteral("F1"), 0);
        // The slow answer keeps the first push running while the second is tried. Without it the
        // first might end early and the second would be let in.
        m_servis->yavasGecikmeMs = 300;
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        Sync birinci;
        Sync ikinci;
        Sync &diger = ayniNesne ? birinci : ikinci;
        auto ilk = birinci.sunucuyaGonder();
        // The push is marked as running as soon as it is called, before anything waits for it.
        // This leaves no gap in which another object could start its own.
        QVERIFY(Sync::gonderimSurecte());
        bekle(diger.sunucuyaGonder(nullptr, false, true));
        QCOMPARE(gorunenSnack(), QStringLiteral("Uyarı|") + Sync::mesgulMesaji);
        bekle(std::move(ilk));
        QVERIFY(!Sync::gonderimSurecte());
        // Four checks and one send belong to the first push alone; the refused call sent nothing.
        // The last push adds four more checks, which makes 8.
        QCOMPARE(m_servis->isteklerYolu(kontrolYolu).size(), 4);
        QCOMPARE(m_servis->isteklerYolu(QStringLiteral("/api/Belge/SiparisKaydet")).size(), 1);
        // Once the first is over the other pushes again.
        bekle(diger.sunucuyaGonder());
        QCOMPARE(m_servis->isteklerYolu(kontrolYolu).size(), 8);
    }

    void sonSenkronZamani_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<bool>("yazilir");
        QTest::newRow("answered") << "ok" << true;
        // The connection state left by an earlier failure does not stop the push from being tried,
        // so the time is written once the service answers.
        QTest::newRow("answered after an earlier failure") << "oncekiKopuk" << true;
        QTest::newRow("server error") << "500" << false;
        QTest::newRow("no service") << "kapali" << false;
        // The documents stay unsent: the push did not happen.
        QTest::newRow("documents refused") << "belgeRed" << false;
        QTest::newRow("collections refused") << "tahsilatRed" << false;
        QTest::newRow("logs refused") << "logRed" << false;
    }

    // The time of the last push is that of a push that reached the service.
    void sonSenkronZamani()
    {
        QFETCH(QString, durum);
        QFETCH(bool, yazilir);
        KavLocalStorage depo;
        // A recognisable old value, so that a time left untouched can be told from one that was
        // removed or written anew.
        depo.setLocalStorageString(QStringLiteral("SonSenkronZamani"), QStringLiteral("eski"));
        belgeEkle(2, QStringLiteral("fat"), QStringLiteral("F1"), 0);
        // Answers with every list they carry, empty: only the code tells acceptance.
        const struct { QString yol, red; QStringList listeler; } cevaplar[] {
            { QStringLiteral("/api/Belge/SiparisKaydet"), QStringLiteral("belgeRed"),
                { QStringLiteral("EklenenKayitlar"), QStringLiteral("VarOlanKayıtlar"), QStringLiteral("EklenemeyenKayitlar") } },
            { QStringLiteral("/api/belge/TahsilatKaydetOfflineKayitlar"), QStringLiteral("tahsilatRed"),
                { QStringLiteral("EKLENEN_LISTE"), QStringLiteral("VAR_OLAN_LISTE"), QStringLiteral("EKLENEMEYEN_LISTE") } },
        };
        for (const auto &c : cevaplar) {
            IslemSonucu s;
            // At most one of the two answers is refused. With durum "belgeRed" the documents get 0
            // and the collections 1; with "tahsilatRed" it is the other way round; in the other
            // rows both get 1. The lists are present in each case, so acceptance cannot be read
            // from a missing one.
            s.Sonuc = durum == c.red ? 0 : 1;
            QVariantMap listeler;
            for (const QString &l : c.listeler)
                listeler.insert(l, QVariantList());
            s.SonucJSON2 = listeler;
            s.SonucEx = QVariantMap();
            m_servis->sonucVer(c.yol, s);
        }
        m_servis->sonucVer(QStringLiteral("/api/belge/logKaydet"), durum == QLatin1String("logRed") ? 0 : 1);
        // Queues enough faults to cover every request of the push, not only the first check.
        if (durum == QLatin1String("500"))
            m_servis->arizaEkle(FakeService::Ariza::Hata500, 100);
        // Leaves the stored address pointing at a service that is gone. This comes after all other
        // uses of m_servis, which is null from here on; cleanup() can reset it a second time
        // without harm.
        if (durum == QLatin1String("kapali"))
            m_servis.reset();
        if (durum == QLatin1String("oncekiKopuk"))
            Static::baglantiDurumuNotifier().setValue(false);
        // The lower bound is taken one millisecond early as a margin, since the stored time has no
        // finer precision than that.
        const QDateTime once = QDateTime::currentDateTime().addMSecs(-1);
        Sync sync;
        bekle(sync.sunucuyaGonder());
        const QString yazilan = depo.getLocalStorage(QStringLiteral("SonSenkronZamani"));
        if (!yazilir) {
            QCOMPARE(yazilan, QStringLiteral("eski"));
            return;
        }
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3}$")).match(yazilan).hasMatch());
        const QDateTime t = QDateTime::fromString(yazilan, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        QVERIFY(t >= once && t <= QDateTime::currentDateTime());
    }

    // Full pull: the progress keys in order, the currency types twice.
    void tamGetirmeIsaretleri_data()
    {
        QTest::addColumn<bool>("onlineStok");
        QTest::newRow("items downloaded") << false;
        QTest::newRow("online items") << true;
    }

    void tamGetirmeIsaretleri()
    {
        QFETCH(bool, onlineStok);
        if (onlineStok)
            Static::ayarlarJson().insert(QStringLiteral("ONLINE_STOK_ISLEM"), true);
        Sync sync;
        QStringList isaretler;
        isaretleriTopla(sync, isaretler);
        bekle(sync.sunucudanGetir(false, false));
        // The list is the same for both rows: with online items the key urun is still marked,
        // although tamGetirmeTelSirasi shows that no item cards are requested. dovizCins stands
        // fourth and last, which is only visible because isaretleriTopla clears each mark.
        QCOMPARE(isaretler,
            (QStringList { "sistem_ayar", "personel", "birim", "dovizCins", "banka", "depo", "yetki", "firma",
                "satis_eleman", "sabitler", "yazici_tasarimlari", "dinamik_sayfalar", "sevk_adresleri", "resimler",
                "bildirim", "kategori", "sozlesme", "urun", "cari", "dovizCins" }));
        QVERIFY(!Sync::getirmeSurecte());
    }

    // A module whose answer is refused is logged and passed over: every later module, the
    // items and customers too, is still asked. A pull the user sees lists the failed ones once.
    void modulHatasiCekmeyiDurdurmaz_data()
    {
        QTest::addColumn<bool>("gorunur");
        QTest::newRow("automatic") << false;
        QTest::newRow("shown") << true;
    }

    void modulHatasiCekmeyiDurdurmaz()
    {
        QFETCH(bool, gorunur);
        // The code says success but the payload is null, and that counts as a refused answer for
        // this module.
        m_servis->sonucVer(QStringLiteral("/api/DigerIslemler/SevkAdresleri"), 1, QVariant());
        Sync sync;
        QStringList isaretler;
        isaretleriTopla(sync, isaretler);
        auto gorev = sync.sunucudanGetir(false, false, nullptr, gorunur);
        if (gorunur) {
            // The progress dialog of a visible pull is open at the same time, so it is skipped by
            // its object name; whatever other dialog appears is taken for the alert.
            const auto uyariDiyalogu = [] () -> QDialog * {
                for (QDialog *d : KwTest::acikDiyaloglar())
                    if (d->objectName() != QLatin1String("kwSifirla"))
                        return d;
                return nullptr;
            };
            // The alert lists the failed modules of the whole pull, so it comes only after the
            // later ones were asked, hence the long timeout. It has to be closed before the wait
            // for gorev below, as the pull would otherwise still be held up by it.
            QTRY_VERIFY_WITH_TIMEOUT(uyariDiyalogu(), 20000);
            QDialog *d = uyariDiyalogu();
            const QString metin = KwTest::metinler(d).join(QLatin1Char('|'));
            QVERIFY2(metin.contains(Static::getLangData(QStringLiteral("alinamayan_moduller"))), qPrintable(metin));
            QVERIFY2(metin.contains(KwDil::metin(QStringLiteral("sevk_adresleri"))), qPrintable(metin));
            QVERIFY2(!metin.contains(KwDil::metin(QStringLiteral("kategoriler"))), qPrintable(metin));
            QVERIFY(KwTest::butonaBas(QStringLiteral("Tamam"), d));
        }
        bekle(std::move(gorev));
        if (!gorunur) // the open progress dialog takes the marks itself
            QCOMPARE(isaretler,
                (QStringList { "sistem_ayar", "personel", "birim", "dovizCins", "banka", "depo", "yetki", "firma",
                    "satis_eleman", "sabitler", "yazici_tasarimlari", "dinamik_sayfalar", "sevk_adresleri", "resimler",
                    "bildirim", "kategori", "sozlesme", "urun", "cari", "dovizCins" }));
        const QStringList y = yollar();
        // indexOf gives -1 for a path that was never requested, so this also fails when the
        // category list was not asked for at all.
        QVERIFY(y.indexOf(QStringLiteral("/api/Malzeme/KategoriListesi")) > y.indexOf(QStringLiteral("/api/DigerIslemler/SevkAdresleri")));
        QVERIFY(y.contains(QStringLiteral("/api/malzeme/StokKartlari")));
        QVERIFY(y.contains(QStringLiteral("/api/Musteri/Cariler")));
        QCOMPARE(y.count(QStringLiteral("/api/tanimlamalar/DovizCinsleri")), 2);
    }

    // A page that holds off the automatic pass keeps it held when a pass that was already
    // running ends under it.
    void acikSayfaOtomatikGecisiTutar()
    {
        m_servis->yavasGecikmeMs = 200;
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        Sync sync;
        auto gecis = sync.gonderAl();
        QVERIFY(otomatikGonderimDevamEdiyor());
        // The page takes its hold while the pass is still waiting for the slow answer, so for a
        // time both hold the flag. When the pass ends the flag must stay up, and it comes down
        // only when the page is destroyed.
        auto sayfa = std::make_unique<OtomatikGecisBekletici>();
        bekle(std::move(gecis));
        QVERIFY(otomatikGonderimDevamEdiyor());
        // The request count before the second pass. An equal count afterwards means that the pass
        // returned without asking the service anything.
        const qsizetype istek = m_servis->istekler.size();
        bekle(sync.gonderAl());
        QCOMPARE(m_servis->istekler.size(), istek);
        sayfa.reset();
        QVERIFY(!otomatikGonderimDevamEdiyor());
    }

    // The periodic part on the object that is already in it downloads and marks nothing.
    void periyodikIcIceAtlanir()
    {
        m_servis->yavasGecikmeMs = 200;
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        Sync sync;
        QStringList isaretler;
        isaretleriTopla(sync, isaretler);
        auto ilk = sync.sunucudanGetir(true, false);
        QVERIFY(sync.getirmeDevamEdiyor);
        const QStringList once = isaretler;
        const int istek = int(m_servis->istekler.size());
        bekle(sync.sunucudanGetir(true, false));
        // Both snapshots are taken before the first pull is waited for, because that pull goes on
        // to make requests and marks of its own. The slow answer holds it back while the nested
        // call returns.
        const QStringList arada = isaretler;
        const int aradaIstek = int(m_servis->istekler.size());
        bekle(std::move(ilk));
        QCOMPARE(arada, once);
        QCOMPARE(aradaIstek, istek);
        // Three marks in all, each once: the nested call added none, and the first pull was not
        // disturbed by it.
        QCOMPARE(isaretler, (QStringList { "urun", "cari", "dovizCins" }));
        QVERIFY(!sync.getirmeDevamEdiyor);
    }

    void servisVersiyonuOkunur_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("versiyon");
        // The payload may be an object or the same object as JSON text, and both are read. An
        // object without a version, or with a null one, stores "~". An answer that cannot be read
        // as such, including a version that is a number, leaves the earlier value in place.
        QTest::newRow("object") << QByteArray("{\"Sonuc\":1,\"SonucJSON\":{\"version\":\"6.0.1\"}}") << "6.0.1";
        QTest::newRow("json text") << QByteArray("{\"Sonuc\":1,\"SonucJSON\":\"{\\\"version\\\":\\\"6.0.2\\\"}\"}") << "6.0.2";
        QTest::newRow("no version") << QByteArray("{\"Sonuc\":1,\"SonucJSON\":{\"x\":1}}") << "~";
        QTest::newRow("null version") << QByteArray("{\"Sonuc\":1,\"SonucJSON\":{\"version\":null}}") << "~";
        QTest::newRow("not json") << QByteArray("{\"Sonuc\":1,\"SonucJSON\":\"abc\"}") << "önceki";
        QTest::newRow("version not text") << QByteArray("{\"Sonuc\":1,\"SonucJSON\":{\"version\":5}}") << "önceki";
        QTest::newRow("no payload") << QByteArray("{\"Sonuc\":99}") << "önceki";
    }

    void servisVersiyonuOkunur()
    {
        QFETCH(QByteArray, govde);
        QFETCH(QString, versiyon);
        ::servisVersiyonu() = QStringLiteral("önceki");
        // The body is captured by value because the handler stays with the service after this
        // function returns. It is sent as raw bytes, so malformed shapes reach the reader
        // unchanged.
        m_servis->isleyici(QStringLiteral("/api/Firma/GetServiceVersion"),
            [govde](const FakeService::Istek &) { return FakeService::json(govde); });
        Sync sync;
        bekle(sync.getServiceVersion());
        QCOMPARE(::servisVersiyonu(), versiyon);
    }

    // The automatic pass holds the process-wide flag and skips while it is held.
    void otomatikGecis()
    {
        belgeEkle(2, QStringLiteral("fat"), QStringLiteral("F1"), 0);
        Sync sync;
        // Stands for a pass already running elsewhere in the process. gonderAl returns without a
        // single request; once the flag is down the same object makes a full pass and lowers the
        // flag itself.
        otomatikGonderimDevamEdiyor() = true;
        bekle(sync.gonderAl());
        QCOMPARE(m_servis->istekler.size(), 0);
        otomatikGonderimDevamEdiyor() = false;
        bekle(sync.gonderAl());
        QVERIFY(!otomatikGonderimDevamEdiyor());
        QCOMPARE(m_servis->isteklerYolu(kontrolYolu).size(), 4);
        // The customers are requested after the last state check, so the pull starts only when the
        // checks are through. Had they not been requested, indexOf would give -1 and the
        // comparison would fail.
        QVERIFY(yollar().indexOf(QStringLiteral("/api/Musteri/Cariler")) > yollar().lastIndexOf(kontrolYolu));
    }

    // Reset: which questions are asked, and whether the tables are dropped.
    void sifirlama_data()
    {
        QTest::addColumn<bool>("ilkKurulum");
        QTest::addColumn<bool>("yenidenYukle");
        QTest::addColumn<bool>("durdur");
        QTest::addColumn<int>("gitmeyen");
        QTest::addColumn<QVariantList>("cevaplar"); // answers of the yes/no questions, in order
        QTest::addColumn<QString>("uyari");         // the one-button alert shown, "" for none
        QTest::addColumn<bool>("silinir");
        const QString yok;
        // The counts in these texts come from the rows sifirlama() inserts: F2 with state 0 is the
        // 1 not sent, F3 with state 3 the 1 that may be faulty. Changing those rows means changing
        // the texts.
        const QString durdu = QStringLiteral("ERP sisteme ulaşmayan 1, hatalı olabilecek 1 belge mevcut. İşleme devam edemezsiniz.");
        const QString giristen = QStringLiteral(
            "ERP sisteme ulaşmayan 1, hatalı olabilecek 1 belge mevcut. Gönderilmeyen verilerden dolayı işlem yapamazsınız.");
        // Started from the page, the reset first asks for confirmation. Unsent documents then
        // either stop it with an alert, when the setting is on, or lead to a second question;
        // answering yes to both drops the tables even with unsent documents.
        QTest::newRow("page, confirm no") << false << true << false << 0 << QVariantList { false } << yok << false;
        QTest::newRow("page, clean") << false << true << false << 0 << QVariantList { true } << yok << true;
        QTest::newRow("page, unsent, stop setting") << false << true << true << 1 << QVariantList { true } << durdu << false;
        QTest::newRow("page, unsent, asked no") << false << true << false << 1 << QVariantList { true, false } << yok << false;
        QTest::newRow("page, unsent, asked yes") << false << true << false << 1 << QVariantList { true, true } << yok << true;
        // Set-up asks nothing when all is sent and obeys the stop setting otherwise. Login is
        // stricter: unsent documents stop it although the setting is off in that row, and with
        // none unsent it asks one question.
        QTest::newRow("set-up, clean") << true << true << false << 0 << QVariantList {} << yok << true;
        QTest::newRow("set-up, unsent, stop setting") << true << true << true << 1 << QVariantList {} << durdu << false;
        QTest::newRow("login, unsent") << true << false << false << 1 << QVariantList {} << giristen << false;
        QTest::newRow("login, clean, no") << true << false << false << 0 << QVariantList { false } << yok << false;
        QTest::newRow("login, clean, yes") << true << false << false << 0 << QVariantList { true } << yok << true;
    }

    void sifirlama()
    {
        QFETCH(bool, ilkKurulum);
        QFETCH(bool, yenidenYukle);
        QFETCH(bool, durdur);
        QFETCH(int, gitmeyen);
        QFETCH(QVariantList, cevaplar);
        QFETCH(QString, uyari);
        QFETCH(bool, silinir);
        Static::ayarlarJsonSistem().insert(QStringLiteral("SIFIRLAMADA_BELGE_VARSA_DURDUR"), durdur);
        // This sent header is there in every row and serves as the probe: it is gone afterwards
        // exactly when the tables were dropped.
        belgeEkle(2, QStringLiteral("gitti"), QStringLiteral("F1"), 1);
        if (gitmeyen) {
            belgeEkle(2, QStringLiteral("gitmedi"), QStringLiteral("F2"), 0);
            belgeEkle(2, QStringLiteral("hatali"), QStringLiteral("F3"), 3);
        }
        m_servis->sonucVer(QStringLiteral("/api/sistem/sifirla"), 1);
        KwBetik betik;
        // The answers are queued before the reset starts and used in the order of the questions.
        // The later check that none are pending makes a question that was expected but not asked
        // fail the test.
        for (const QVariant &c : cevaplar)
            betik.onay(c.toBool());
        Sync sync;
        auto gorev = sync.sifirla(nullptr, ilkKurulum, false, yenidenYukle);
        // The alert has to be closed by its button before gorev is waited for, so that the reset
        // can run to its end.
        if (!uyari.isEmpty()) {
            QDialog *d = KwTest::acikDiyalog();
            QVERIFY(d);
            QVERIFY2(KwTest::metinler(d).contains(uyari), qPrintable(KwTest::metinler(d).join(" | ")));
            QVERIFY(KwTest::butonaBas(QStringLiteral("Tamam"), d));
        }
        bekle(std::move(gorev));
        QCOMPARE(betik.bekleyen(), 0);
        // The service is asked to reset only when the tables are dropped as well; a reset that was
        // stopped or declined must leave both sides alone.
        QCOMPARE(m_servis->isteklerYolu(QStringLiteral("/api/sistem/sifirla")).size(), silinir ? 1 : 0);
        QCOMPARE(belge(QStringLiteral("gitti")).isEmpty(), silinir);
        // The kept tables survive every reset.
        QCOMPARE(KavLocalStorage().storageServisBilgisiGetirMapped().value(QStringLiteral("Adres")).toString(), m_servis->adres());
    }

    // A failed reset request drops nothing.
    void sifirlamaIstegiBasarisiz()
    {
        belgeEkle(2, QStringLiteral("gitti"), QStringLiteral("F1"), 1);
        // Code 99 is taken as failure. The call is a set-up with nothing unsent, so no question
        // comes first and the first dialog is the error alert.
        m_servis->sonucVer(QStringLiteral("/api/sistem/sifirla"), 99);
        Sync sync;
        auto gorev = sync.sifirla(nullptr, true, false, true);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QVERIFY(KwTest::metinler(d).contains(QStringLiteral("İşlem sırasında bir hata oluştu!")));
        QVERIFY(KwTest::butonaBas(QStringLiteral("Tamam"), d));
        bekle(std::move(gorev));
        QVERIFY(!belge(QStringLiteral("gitti")).isEmpty());
    }

    // No table is dropped while a push or a pull runs, whichever object runs it.
    void sifirlamaCalisanIsiBekletir_data()
    {
        QTest::addColumn<bool>("gonderim");
        QTest::newRow("push running") << true;
        QTest::newRow("pull running") << false;
    }

    void sifirlamaCalisanIsiBekletir()
    {
        QFETCH(bool, gonderim);
        belgeEkle(2, QStringLiteral("gitti"), QStringLiteral("F1"), 1);
        m_servis->sonucVer(QStringLiteral("/api/sistem/sifirla"), 1);
        m_servis->yavasGecikmeMs = 400;
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        Sync calisan;
        // The running job belongs to another object than the reset, so the reset must look at
        // state shared by the process. It is waited for first, while the slow answer still holds
        // the job, and only then is the job allowed to finish.
        auto is = gonderim ? calisan.sunucuyaGonder() : calisan.sunucudanGetir(true, false);
        Sync sync;
        auto gorev = sync.sifirla(nullptr, true, false, true);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QVERIFY(KwTest::metinler(d).contains(Sync::mesgulMesaji));
        QVERIFY(KwTest::butonaBas(QStringLiteral("Tamam"), d));
        bekle(std::move(gorev));
        bekle(std::move(is));
        QVERIFY(m_servis->isteklerYolu(QStringLiteral("/api/sistem/sifirla")).isEmpty());
        QVERIFY(!belge(QStringLiteral("gitti")).isEmpty());
    }

    // After a reset with reload the login page stands over the page that started it.
    void sifirlamaGirisSayfasiniAcar()
    {
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        // The global key points at a navigator on this function's stack, so it is cleared at the
        // end, before nav is destroyed.
        navigatorKey() = &nav;
        nav.rotaEkle(QStringLiteral("/girisPage"), [](const QVariant &) {
            auto *w = new QWidget;
            w->setObjectName(QStringLiteral("giris"));
            return w;
        });
        auto *baslangic = new QWidget;
        auto ilkSayfa = nav.push(baslangic, QStringLiteral("/SyncPage"));
        m_servis->sonucVer(QStringLiteral("/api/sistem/sifirla"), 1);
        Sync sync;
        QStringList isaretler;
        isaretleriTopla(sync, isaretler);
        bekle(sync.sifirla(&yigin, true, false, true));
        QTRY_COMPARE(nav.rotaAdlari(), (QStringList { "/SyncPage", "/girisPage" }));
        // Twenty marks, beginning with the system settings, are those of exactly one full pull; a
        // periodic pull would give three.
        QCOMPARE(isaretler.size(), 20);
        QCOMPARE(isaretler.first(), QStringLiteral("sistem_ayar"));
        navigatorKey() = nullptr;
    }

    // Full pull on the wire: each module's request, then its progress mark.
    void tamGetirmeTelSirasi_data()
    {
        QTest::addColumn<bool>("onlineStok");
        QTest::newRow("items downloaded") << false;
        QTest::newRow("online items") << true;
    }

    void tamGetirmeTelSirasi()
    {
        QFETCH(bool, onlineStok);
        if (onlineStok)
            Static::ayarlarJson().insert(QStringLiteral("ONLINE_STOK_ISLEM"), true);
        Sync sync;
        olaylariTopla(sync);
        bekle(sync.sunucudanGetir(false, false));
        // The version request is not tied to a progress mark and may reach the service after
        // bekle() has returned, so the test waits for it before reading the list.
        QTRY_VERIFY(!m_servis->isteklerYolu(QStringLiteral("/api/Firma/GetServiceVersion")).isEmpty());
        QStringList beklenen { "GET /api/Sistem/SistemAyarGetir", "#sistem_ayar", "GET /api/NoAuth/Personeller", "#personel",
            "GET /api/Tanimlamalar/MiktarBirimDetaylari", "#birim", "GET /api/tanimlamalar/DovizCinsleri", "#dovizCins",
            "GET /api/Tanimlamalar/Bankalar", "#banka", "GET /api/tanimlamalar/depolar", "#depo",
            "GET /api/kullanici/Yetkiler", "#yetki", "GET /api/firma/FirmaBilgisi", "#firma",
            "GET /api/Kullanici/SatisPersonelleri", "#satis_eleman", "GET /api/belge/sabitler", "#sabitler",
            "GET /api/Firma/YaziciTasarimlari", "#yazici_tasarimlari", "GET /api/DinamikSayfa/DinamikSayfalar",
            "#dinamik_sayfalar", "GET /api/DigerIslemler/SevkAdresleri", "#sevk_adresleri",
            "POST /api/DigerIslemler/ResimSync", "#resimler", "GET /api/Bildirim/BildirimleriGetirKullaniciBazli",
            "#bildirim", "POST /api/Malzeme/KategoriListesi", "#kategori",
            "POST /api/Sozlesme/SozlesmeDetayListesiSozlesmeID", "#sozlesme", "GET /api/malzeme/StokKartlari", "#urun",
            "POST /api/Musteri/Cariler", "#cari", "GET /api/tanimlamalar/DovizCinsleri", "#dovizCins",
            "GET /api/Firma/GetServiceVersion" };
        // Only the request is removed. "#urun" stays in the expected list, since the module is
        // marked as done even when items are looked up online.
        if (onlineStok)
            beklenen.removeAll(QStringLiteral("GET /api/malzeme/StokKartlari"));
        QCOMPARE(olaylar(), beklenen);
    }

    void periyodikTelSirasi()
    {
        Sync sync;
        olaylariTopla(sync);
        bekle(sync.sunucudanGetir(true, false));
        QTRY_VERIFY(!m_servis->isteklerYolu(QStringLiteral("/api/Firma/GetServiceVersion")).isEmpty());
        // The periodic pull is the tail of the full one: items, customers and currency types, then
        // the version.
        QCOMPARE(olaylar(),
            (QStringList { "GET /api/malzeme/StokKartlari", "#urun", "POST /api/Musteri/Cariler", "#cari",
                "GET /api/tanimlamalar/DovizCinsleri", "#dovizCins", "GET /api/Firma/GetServiceVersion" }));
    }

    // The automatic pass: the four checks, the four sends, then the periodic pull.
    void otomatikGecisTelSirasi()
    {
        SahteErp erp(*m_servis);
        belgeEkle(2, QStringLiteral("fat"), QStringLiteral("F1"), 0);
        tahsilatEkle(QStringLiteral("tah"), QStringLiteral("K1"), 0);
        // One unsent log and one unsent position, besides the document and the collection above,
        // so that each of the four sends has something to carry and shows up in the list.
        BaseRepository(QStringLiteral("M_LOG")).insertOrUpdate({ { "KULLANICI_ID", 1 }, { "IS_SYNC", 0 } });
        BaseRepository(QStringLiteral("M_CLIENT_GEOPOS"))
            .insertOrUpdate({ { "KULLANICI_ID", 1 }, { "IS_SYNC", 0 }, { "ENLEM", 41.0 }, { "BOYLAM", 29.0 } });
        Sync sync;
        olaylariTopla(sync);
        bekle(sync.gonderAl());
        QTRY_VERIFY(!m_servis->isteklerYolu(QStringLiteral("/api/Firma/GetServiceVersion")).isEmpty());
        QCOMPARE(olaylar(),
            (QStringList { "POST /api/Belge/BelgeKontrol 1/2", "POST /api/Belge/BelgeKontrol 3/1",
                "POST /api/Belge/BelgeKontrol 1/1", "POST /api/Belge/BelgeKontrol 2/0", "POST /api/Belge/SiparisKaydet",
                "POST /api/belge/TahsilatKaydetOfflineKayitlar", "POST /api/DigerIslemler/KonumKayit",
                "POST /api/belge/logKaydet", "GET /api/malzeme/StokKartlari", "#urun", "POST /api/Musteri/Cariler",
                "#cari", "GET /api/tanimlamalar/DovizCinsleri", "#dovizCins", "GET /api/Firma/GetServiceVersion" }));
        QVERIFY(erp.belgeler.contains(QStringLiteral("fat")));
        QVERIFY(erp.tahsilatlar.contains(QStringLiteral("tah")));
        QCOMPARE(erp.konumSayisi, 1);
        QCOMPARE(erp.logSayisi, 1);
    }

    // The reset: the service is asked first, then everything is pulled again.
    void sifirlamaTelSirasi()
    {
        m_servis->sonucVer(QStringLiteral("/api/sistem/sifirla"), 1);
        Sync sync;
        olaylariTopla(sync);
        bekle(sync.sifirla(nullptr, true, false, true));
        // The version is requested twice in a reset with reload, at moments that are not fixed
        // relative to the other requests. The test waits for both and then takes them out, so the
        // remaining order can be compared by position.
        QTRY_COMPARE(m_servis->isteklerYolu(QStringLiteral("/api/Firma/GetServiceVersion")).size(), 2);
        QStringList l = olaylar();
        l.removeAll(QStringLiteral("GET /api/Firma/GetServiceVersion"));
        // value() gives an empty string past the end of the list, so a reset that stopped early
        // fails the comparison instead of reading out of range.
        QCOMPARE(l.value(0), QStringLiteral("GET /api/sistem/sifirla"));
        QCOMPARE(l.value(1), QStringLiteral("GET /api/Sistem/SistemAyarGetir"));
        QCOMPARE(l.value(2), QStringLiteral("#sistem_ayar"));
        QCOMPARE(l.filter(QRegularExpression(QStringLiteral("^#"))).size(), 20);
        QCOMPARE(l.last(), QStringLiteral("#dovizCins"));
    }

    void gitmeyenSayilari()
    {
        belgeEkle(2, QStringLiteral("a"), QStringLiteral("1"), 0);
        belgeEkle(2, QStringLiteral("b"), QStringLiteral("2"), 2);
        belgeEkle(2, QStringLiteral("c"), QStringLiteral("3"), 3);
        belgeEkle(2, QStringLiteral("d"), QStringLiteral("4"), 1);
        // With this many rows a count that was cut off at some smaller limit would show.
        for (int i = 0; i < 150; ++i)
            tahsilatEkle(QStringLiteral("t%1").arg(i), QString::number(i), 0);
        // Refused collections would be dropped by a reset as silently as documents.
        tahsilatEkle(QStringLiteral("r2"), QStringLiteral("R2"), 2);
        tahsilatEkle(QStringLiteral("r3"), QStringLiteral("R3"), 3);
        tahsilatEkle(QStringLiteral("r1"), QStringLiteral("R1"), 1);
        Sync sync;
        // 150 collections and the header "a" have state 0, which makes 151. States 2 and 3 are
        // counted apart: the headers "b" and "c" and the collections r2 and r3 make 4. The rows
        // "d" and r1, with state 1, appear in neither number.
        QCOMPARE(sync.gitmeyenVeriKontrol(), 151);
        QCOMPARE(sync.gitmeyenHataliVeriKontrol(), 4);
    }
};

// Registers the class with the test runner. Because the class is declared in a .cpp file, the moc
// file included below is needed for its signals and slots to be built.
KAV_TEST(SyncTest)
#include "tst_SyncTest.moc"
