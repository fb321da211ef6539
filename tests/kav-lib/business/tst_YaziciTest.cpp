/*
 * Checks where a print job goes and what is sent: to the in-app printer, or over a websocket to
 * the cash register or the printer side of a device service. The route depends on the printer
 * type, the default retail operation and the retail and return flags, so tests set these and then
 * look at three recorders: KayitYazici, FakeDeviceService and DiyalogKaydi. The websocket links
 * are global and opened on demand, so cleanup has to drop them before the service goes away. Other
 * tests cover answers from the register, design choice, signatures and delivery slips.
 */
#include "BaseRepository.h"
#include "BllYazici.h"
#include "BllYaziciTasarimi.h"
#include "DiyalogKaydi.h"
#include "FakeDeviceService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KavWebSocket.h"
#include "Static.h"
#include "TestOrtami.h"
#include "UygulamaIciYazici.h"

#include <QTest>
#include <QWebSocket>
#include <memory>

namespace {

// The in-app printer as the dispatcher sees it: what it was asked to print.
class KayitYazici : public UygulamaIciYazici
{
public:
    // Holds whole requests, so tests can check the document id, design and signature that the
    // dispatcher settled on.
    QList<FisYazdirmaIstegi> fisler;
    QList<bool> teslimFisleri; // detaylariGetir of each call

    QCoro::Task<void> fisYazdir(FisYazdirmaIstegi istek) override
    {
        fisler << istek;
        co_return;
    }
    // Returns a slip with a fixed customer because the dispatcher builds the device message from
    // it. Debit 50 and credit 20 are there to give the balance of 30 that teslimFisi expects.
    QCoro::Task<MalTeslimFisi> mtmYazdir(MalTeslimFisiEkBilgiler ek, QList<M_ORDER_LINE>, bool detaylariGetir) override
    {
        teslimFisleri << detaylariGetir;
        MalTeslimFisi f;
        f.FisNo = ek.fisNo.value_or(QString());
        f.CariKart.setDeger(QStringLiteral("CODE"), QStringLiteral("C-9"));
        f.CariKart.setDeger(QStringLiteral("DEFINITION_"), QStringLiteral("Dokuz"));
        f.CariKart.setDeger(QStringLiteral("DEBIT"), 50.0);
        f.CariKart.setDeger(QStringLiteral("CREDIT"), 20.0);
        co_return f;
    }
};

// The address setting ends in "/d", so a link that appends ":3001/yazarkasa" to it ends up with
// that text in its path and not as a port. The path then tells which of the two links a message
// used.
const QString yazarkasa = QStringLiteral("/d:3001/yazarkasa");
const QString yazici = QStringLiteral("/d:3010/yazici");

QVariantMap json(const QString &metin) { return KavJson::parse(metin.toUtf8()).toMap(); }

// VATINC is 0, so VAT is added on top: price 100, amount 1 and VAT 18 make a total of 118.
QVariantMap satir(double fiyat, double miktar, double kdv)
{
    return { { "PK_ID", 1 }, { "STOCKREF", 3 }, { "PRICE", fiyat }, { "AMOUNT", miktar }, { "VAT", kdv },
        { "VATINC", 0 }, { "DISCOUNT1", 0.0 }, { "DISCOUNT2", 0.0 }, { "DISCOUNT3", 0.0 }, { "TRCODE", 8 } };
}

} // namespace

class YaziciTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeDeviceService> m_servis;
    // Not an owner: the object belongs to UygulamaIciYazici from init until cleanup replaces it,
    // and the pointer must not be used after that.
    KayitYazici *m_yazici = nullptr;
    DiyalogKaydi *m_diyalog = nullptr;

    static void ayar(const char *ad, const QVariant &v) { Static::ayarlarJson().insert(QLatin1String(ad), v); }
    static void sistem(const char *ad, const QVariant &v) { Static::ayarlarJsonSistem().insert(QLatin1String(ad), v); }

    static void kanallariKapat()
    {
        // Goes over the addresses of the global pointers so that the loop can clear the globals
        // themselves. A link left behind would be taken for an open one by the next test.
        for (QPointer<QWebSocket> *k : { &yazarkasaKanali(), &yaziciKanali() }) {
            if (*k)
                (*k)->abort();
            *k = nullptr;
        }
    }

    // Waits until the service holds n messages and answers the last one.
    FakeDeviceService::Mesaj sonMesaj(int n = 1)
    {
        // The QTRY macro leaves the function with a plain return when it fails, which does not
        // compile in one that returns a value, so it sits in a lambda. After a failure value()
        // gives an empty message instead of reading out of range. The count must be exactly n, so
        // an extra message fails as well.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(m_servis->mesajlar.size(), n, 5000); }();
        return m_servis->mesajlar.value(n - 1);
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeDeviceService>();
        // The ports the links add land in the path, so one service on a free port takes both.
        ayar("YAZICI_SERVIS_ADRESI", QStringLiteral("127.0.0.1:%1/d").arg(m_servis->port()));
        // The user ID 42 stored here comes back as KULLANICI_ID in the document message.
        KavLocalStorage().setLocalStorageString(QStringLiteral("personel"), QStringLiteral(R"({"ID":42,"AUTH_ID":1})"));
        auto y = std::make_unique<KayitYazici>();
        // The pointer has to be taken before the move, which leaves y empty.
        m_yazici = y.get();
        UygulamaIciYazici::ayarla(std::move(y));
        m_diyalog = DiyalogKaydi::kur();
    }

    void cleanup()
    {
        // The links are aborted while the service still exists, and the globals are cleared before
        // the objects they relate to are destroyed.
        kanallariKapat();
        UygulamaIciYazici::ayarla(nullptr);
        KavDiyalog::ayarla(nullptr);
        // One test installs a lambda that refers to a local variable, so the hook must not outlast
        // that test.
        BllYazici::imzaAlici() = nullptr;
        // Settings that tests change are written back to fixed values here and not removed, so
        // each test starts from in-app printing with no retail operation chosen.
        ayar("PRINTER_TYPE", 1);
        ayar("BELGE_ISLEM_SONRASI_YAZDIRMA_TASARIM_SOR", false);
        ayar("YAZICI_SERVIS_ADRESI", QStringLiteral("127.0.0.1"));
        sistem("PERAKENDE_VARSAYILAN_ISLEM", 1);
        sistem("YAZDIRMA_ISLEMI_ONCESI_IMZA_KONTROLU", false);
        m_servis.reset();
        m_ortam.reset();
    }

    void islemKodu_data()
    {
        QTest::addColumn<int>("mod");
        QTest::addColumn<int>("islem");
        // Modes 2 and 6 both go to the register as operation 1, mode 4 becomes 100, and 110 and
        // 111 keep their own number. Whatever is left, such as the unknown mode 7, is treated as
        // an invoice with 101.
        QTest::newRow("yazarkasa") << 2 << 1;
        QTest::newRow("yazarkasa fatura") << 6 << 1;
        QTest::newRow("bilgi fisi") << 4 << 100;
        QTest::newRow("fatura") << 3 << 101;
        QTest::newRow("tup muayene") << 110 << 110;
        QTest::newRow("tup test") << 111 << 111;
        QTest::newRow("seciniz") << 1 << 101;
        QTest::newRow("bilinmeyen") << 7 << 101;
    }

    void islemKodu()
    {
        QFETCH(int, mod);
        QFETCH(int, islem);
        QCOMPARE(BllYazici::islemKodu(mod), islem);
    }

    void yol_data()
    {
        QTest::addColumn<int>("yaziciTuru");
        QTest::addColumn<int>("perakendeIslem");
        QTest::addColumn<bool>("perakende");
        QTest::addColumn<bool>("iade");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("islem");
        QTest::addColumn<QString>("faturaTuru");
        // An empty path means the in-app printer. The device service takes a job if the printer
        // type is 2 and an operation has been chosen: type 2 with operation 1 stays in the app,
        // and so do types 1 and 0 with operation 3.
        QTest::newRow("cihaz servisi, secim yok: uygulama ici") << 2 << 1 << false << false << "" << 0 << "";
        QTest::newRow("pdf") << 1 << 3 << false << false << "" << 0 << "";
        QTest::newRow("bluetooth") << 0 << 3 << false << false << "" << 0 << "";
        QTest::newRow("belge cihaz servisine") << 2 << 3 << false << false << yazici << 101 << "-1";
        QTest::newRow("perakende fatura") << 2 << 3 << true << false << yazici << 101 << "-1";
        QTest::newRow("perakende yazarkasa") << 2 << 2 << true << false << yazarkasa << 1 << "-1";
        // Mode 6 is the row that passes on the invoice type 5 set in the options. The other device
        // rows send "-1" although the same 5 is set.
        QTest::newRow("perakende yazarkasa faturali") << 2 << 6 << true << false << yazarkasa << 1 << "5";
        // A retail return moves to the printer link but keeps the register's operation code 1, so
        // path and code have to be checked separately.
        QTest::newRow("perakende iade yaziciya") << 2 << 2 << true << true << yazici << 1 << "-1";
        QTest::newRow("bilgi fisi") << 2 << 4 << true << false << yazici << 100 << "-1";
    }

    void yol()
    {
        QFETCH(int, yaziciTuru);
        QFETCH(int, perakendeIslem);
        QFETCH(bool, perakende);
        QFETCH(bool, iade);
        QFETCH(QString, path);
        QFETCH(int, islem);
        QFETCH(QString, faturaTuru);
        ayar("PRINTER_TYPE", yaziciTuru);
        sistem("PERAKENDE_VARSAYILAN_ISLEM", perakendeIslem);
        YazdirSecenekleri s;
        s.perakende = perakende;
        s.iade = iade;
        s.faturaTuru = 5;
        s.islemTuru = 2;
        // The document and its lines are passed in, so id -1 does not have to exist in the
        // database.
        s.fis = QVariantMap { { "FICHENO", "F-1" }, { "DOCODE", "D-1" } };
        s.fisDetaylari = QList<QVariantMap> { satir(100, 1, 18) };
        bekle(BllYazici().yazdir(-1, s));
        if (path.isEmpty()) {
            QCOMPARE(m_yazici->fisler.size(), 1);
            QCOMPARE(m_yazici->fisler.first().islemTuru, 2);
            QCOMPARE(m_yazici->fisler.first().tasarimId, -1);
            // The in-app route must not open a link at all.
            QVERIFY(!yazarkasaKanali() && !yaziciKanali());
            return;
        }
        const FakeDeviceService::Mesaj m = sonMesaj();
        QCOMPARE(m.path, path);
        const QVariantMap j = json(m.metin);
        QCOMPARE(j.value("ISLEM").toInt(), islem);
        QCOMPARE(j.value("DATA").toMap().value("FATURA_TURU").toString(), faturaTuru);
        QVERIFY(m_yazici->fisler.isEmpty());
        // both links were opened anew
        QTRY_COMPARE(m_servis->baglantilar.size(), 2);
    }

    // The register's side reads the members in this order and the parameters as given.
    void belgeMesaji()
    {
        ayar("PRINTER_TYPE", 2);
        sistem("PERAKENDE_VARSAYILAN_ISLEM", 3);
        // The document's customer is also number 9, which makes PESIN_SATIS_CARI_ISLEMI 1 in the
        // parameters.
        sistem("PESIN_SATIS_CARISI", 9);
        BaseRepository(QStringLiteral("M_CLCARD"))
            .insertOrUpdate({ { "LOGICALREF", 9 }, { "CODE", "PESIN" }, { "DOVIZLI_BAKIYE", 12.0 } });
        BaseRepository(QStringLiteral("M_ORDER_FICHE"))
            .insertOrUpdate({ { "PK_ID", 4 }, { "FICHENO", "F-4" }, { "DOCODE", "D-4" }, { "CLIENTREF", 9 } });
        QVariantMap s1 = satir(100, 1, 18);
        // Ties the line to the document with PK_ID 4. In this test the dispatcher gets just the id
        // and has to load the document, its line and the customer itself.
        s1.insert("ORDFICHEREF", 4);
        BaseRepository(QStringLiteral("M_ORDER_LINE")).insertOrUpdate(s1);
        YazdirSecenekleri s;
        s.iade = true;
        s.islemTuru = 2;
        bekle(BllYazici().yazdir(4, s));
        const QString metin = sonMesaj().metin;
        const QVariantMap data = json(metin).value("DATA").toMap();
        const QVariantMap baslik = data.value("SIPARIS_BASLIK").toMap();
        QCOMPARE(baslik.value("FISNO").toString(), QStringLiteral("F-4"));
        QCOMPARE(baslik.value("GENEL_ACIKLAMA").toString(), QStringLiteral("D-4"));
        // The total travels as text with a point and one decimal, so a plain number 118 would not
        // match.
        QCOMPARE(baslik.value("TOPLAMLAR").toMap().value("GENEL_TOPLAM"), QVariant(QStringLiteral("118.0")));
        QCOMPARE(baslik.value("PARAMETRELER").toMap(),
            (QVariantMap { { "PESIN", 0 }, { "IADE", 0 }, { "PESIN_SATIS_CARI_ISLEMI", 1 } }));
        QCOMPARE(baslik.value("CARI").toMap().value("CODE").toString(), QStringLiteral("PESIN"));
        // The customer was stored with this field, so its absence shows that it is taken out
        // before sending.
        QVERIFY(!baslik.value("CARI").toMap().contains("DOVIZLI_BAKIYE"));
        QCOMPARE(data.value("SIPARIS_DETAYLARI").toList().size(), 1);
        QCOMPARE(data.value("KULLANICI_ID").toLongLong(), qint64(42));
        QCOMPARE(data.value("KULLANICI_MESAJI").toString(), Static::ayarlarJsonSistem().value("YAZARKASA_MESAJI").toString());
        // Order is checked on the raw text because a parsed QVariantMap sorts its keys. Each
        // search starts behind the previous hit, and a missing or misplaced name gives -1 and
        // fails. The quotes belong to the pattern, so GENEL_ACIKLAMA cannot match inside
        // GENEL_ACIKLAMA2.
        qsizetype onceki = -1;
        for (const char *alan : { "\"ISLEM\"", "\"DATA\"", "\"FATURA_TURU\"", "\"SIPARIS_DETAYLARI\"", "\"SIPARIS_BASLIK\"",
                 "\"FISNO\"", "\"GENEL_ACIKLAMA\"", "\"GENEL_ACIKLAMA2\"", "\"GENEL_ACIKLAMA3\"", "\"ODEME_LISTESI\"",
                 "\"CARI\"", "\"TOPLAMLAR\"", "\"PARAMETRELER\"", "\"PESIN\"", "\"IADE\"", "\"KULLANICI_ID\"",
                 "\"KULLANICI_MESAJI\"" }) {
            const qsizetype i = metin.indexOf(QLatin1String(alan), onceki + 1);
            QVERIFY2(i > onceki, alan);
            onceki = i;
        }
        sistem("PESIN_SATIS_CARISI", QVariant());
    }

    void yazarkasaCevabi_data()
    {
        QTest::addColumn<int>("mod");
        QTest::addColumn<bool>("iade");
        QTest::addColumn<QVariant>("cevap"); // null: no answer came
        QTest::addColumn<bool>("evet");
        QTest::addColumn<QString>("soru");
        QTest::addColumn<int>("sonuc");
        // Dialogs are recorded as title and text joined by a bar. In the sonuc column 1 means the
        // receipt is saved and 0 that it is not.
        const QString baglanti = QStringLiteral("Yazarkasa bağlantı hatası|Yazarkasa bağlantısı kurulamadı! Fişi kaydetmek ister misiniz?");
        const QString odeme = QStringLiteral("Ödeme Hatası|Ödeme işleminde hata oluştu! Yinede fişi kaydetmek ister misiniz.");
        QTest::newRow("cevap yok, evet") << 2 << false << QVariant() << true << baglanti << 1;
        QTest::newRow("cevap yok, hayir") << 6 << false << QVariant() << false << baglanti << 0;
        // An answer that cannot be read is handled like no answer: the connection question is
        // asked and the user decides.
        QTest::newRow("okunamayan cevap") << 2 << false << QVariant("yok") << true << baglanti << 1;
        QTest::newRow("0 iptal, evet") << 2 << false << QVariant(R"({"Mesaj":"0"})") << true << odeme << 1;
        QTest::newRow("0 iptal, hayir") << 2 << false << QVariant(R"({"Mesaj":"0"})") << false << odeme << 0;
        // In the rows without a question, evet is mostly set against the expected result, so a
        // dialog that was consulted anyway would change the outcome.
        QTest::newRow("1 kaydet") << 2 << false << QVariant(R"({"Mesaj":"1"})") << false << "" << 1;
        QTest::newRow("2 kaydetme") << 2 << false << QVariant(R"({"Mesaj":"2"})") << true << "" << 0;
        QTest::newRow("3 odeme hatasi") << 6 << false << QVariant(R"({"Mesaj":"3"})") << false << odeme << 0;
        QTest::newRow("4 kaydet") << 2 << false << QVariant(R"({"Mesaj":"4"})") << false << "" << 1;
        QTest::newRow("baska sayi") << 2 << false << QVariant(R"({"Mesaj":"17"})") << false << "" << 1;
        // For a normal sale answer 2 means do not save. A return ignores the register's answer and
        // is saved, and so is a sale in mode 3, which has no register to wait for.
        QTest::newRow("iade bakilmaz") << 2 << true << QVariant(R"({"Mesaj":"2"})") << false << "" << 1;
        QTest::newRow("fatura modu bakilmaz") << 3 << false << QVariant() << false << "" << 1;
    }

    void yazarkasaCevabi()
    {
        QFETCH(int, mod);
        QFETCH(bool, iade);
        QFETCH(QVariant, cevap);
        QFETCH(bool, evet);
        QFETCH(QString, soru);
        QFETCH(int, sonuc);
        sistem("PERAKENDE_VARSAYILAN_ISLEM", mod);
        m_diyalog->cevap = evet;
        // Keeps "no answer" apart from an empty text, since a null in the row becomes nullopt.
        const std::optional<QString> c = cevap.isNull() ? std::nullopt : std::optional<QString>(cevap.toString());
        QCOMPARE(bekle(BllYazici::perakendeYazarkasaResult(c, iade)), sonuc);
        QCOMPARE(m_diyalog->metinler(), soru.isEmpty() ? QStringList() : QStringList { soru });
    }

    // A cancelled receipt is cancelled on the register too, and its link dropped.
    void iptalYazarkasayaGider()
    {
        sistem("PERAKENDE_VARSAYILAN_ISLEM", 2);
        KavWebSocket().wsConnectYazarkasa();
        // The global pointer is cleared during the call, so a second one is kept to watch the old
        // socket. QPointer turns null if the socket is deleted, and the last check accepts either
        // a deleted or a disconnected one.
        QPointer<QWebSocket> eski = yazarkasaKanali();
        QTRY_COMPARE(eski->state(), QAbstractSocket::ConnectedState);
        // Mesaj is a number here and a string in the rows above, and both forms have to be
        // understood.
        QCOMPARE(bekle(BllYazici::perakendeYazarkasaResult(QStringLiteral(R"({"Mesaj":0})"), false)), 1);
        QVERIFY(!yazarkasaKanali());
        const FakeDeviceService::Mesaj m = sonMesaj();
        QCOMPARE(m.path, yazarkasa);
        QCOMPARE(json(m.metin), (QVariantMap { { "ISLEM", 2 } }));
        QTRY_VERIFY(!eski || eski->state() == QAbstractSocket::UnconnectedState);
    }

    void tasarimSecimi_data()
    {
        QTest::addColumn<int>("belgeTur");
        QTest::addColumn<int>("islemTuru");
        QTest::addColumn<QStringList>("adlar");
        // Designs of the wanted type are offered together with those of type "-1", in the order
        // they were stored. Document kind 2 selects TMT even though operation 3 alone would mean
        // IT, and the unknown operation 9 falls back to FT.
        QTest::newRow("irsaliye") << 1 << 3 << QStringList { "Irs", "Hepsi" };
        QTest::newRow("tahsilat") << 2 << 3 << QStringList { "Hepsi", "Tah" };
        QTest::newRow("siparis") << 1 << 1 << QStringList { "Sip", "Hepsi" };
        QTest::newRow("bilinmeyen tur fatura") << 1 << 9 << QStringList { "Hepsi", "Fat" };
    }

    void tasarimSecimi()
    {
        QFETCH(int, belgeTur);
        QFETCH(int, islemTuru);
        QFETCH(QStringList, adlar);
        QVariantList tasarimlar;
        const QList<QPair<QString, QString>> tanim { { "Sip", "SFT" }, { "Irs", "IT" }, { "Hepsi", "-1" },
            { "Fat", "FT" }, { "Tah", "TMT" }, { "Tek", "DT" } };
        int id = 1;
        // IDs count up from 1, so "Hepsi" gets 3. It is offered in each row, which makes 3 a valid
        // radio answer throughout.
        for (const auto &[ad, tur] : tanim)
            tasarimlar << QVariantMap { { "ID", id++ }, { "NAME", ad }, { "SPEC_FIELD1", tur } };
        BllYaziciTasarimi().insertOrUpdate({ { "DESIGN_JSON", QString::fromUtf8(KavJson::yaz(tasarimlar)) } });
        m_diyalog->radyoCevabi = 3;
        QCOMPARE(bekle(BllYazici::yaziciTasarimiSec(belgeTur, islemTuru)), 3);
        QCOMPARE(m_diyalog->kayitlar.size(), 1);
        QCOMPARE(m_diyalog->kayitlar.first().baslik, QStringLiteral("Tasarım Seçiniz."));
        QStringList gelen;
        for (const QVariant &t : m_diyalog->kayitlar.first().satirlar)
            gelen << t.toMap().value("NAME").toString();
        QCOMPARE(gelen, adlar);
    }

    void tasarimYoksaVarsayilan()
    {
        // With no design stored there is nothing to choose from, so the default -1 is returned
        // without opening a dialog.
        QCOMPARE(bekle(BllYazici::yaziciTasarimiSec(1, 2)), -1);
        QVERIFY(m_diyalog->kayitlar.isEmpty());
    }

    void uygulamaIciTasarimVeImza()
    {
        ayar("BELGE_ISLEM_SONRASI_YAZDIRMA_TASARIM_SOR", true);
        sistem("YAZDIRMA_ISLEMI_ONCESI_IMZA_KONTROLU", true);
        BllYaziciTasarimi().insertOrUpdate(
            { { "DESIGN_JSON", QStringLiteral(R"([{"ID":7,"NAME":"A","SPEC_FIELD1":"FT"}])") } });
        m_diyalog->radyoCevabi = 7;
        std::optional<QString> imza;
        // Captures imza by reference, so the test can change what the pad returns between prints.
        // An empty optional stands for a pad closed without signing.
        BllYazici::imzaAlici() = [&imza]() -> QCoro::Task<std::optional<QString>> {
            std::optional<QString> kopya = imza;
            co_return kopya;
        };
        YazdirSecenekleri s;
        s.islemTuru = 2;
        // dismissing the pad cancels the print
        bekle(BllYazici().yazdir(5, s));
        QVERIFY(m_yazici->fisler.isEmpty());
        imza = QStringLiteral("data:image/png;base64,AA==");
        bekle(BllYazici().yazdir(5, s));
        QCOMPARE(m_yazici->fisler.size(), 1);
        QCOMPARE(m_yazici->fisler.first().belgeId, qint64(5));
        QCOMPARE(m_yazici->fisler.first().tasarimId, 7);
        QCOMPARE(m_yazici->fisler.first().imza, *imza);
        // a quotation print keeps the default design; a retail print is never signed
        imza.reset();
        s.teklifTur = 1;
        s.perakende = true;
        bekle(BllYazici().yazdir(5, s));
        // The pad would again return nothing, which cancelled the first print. A second recorded
        // receipt therefore shows that the pad was not asked.
        QCOMPARE(m_yazici->fisler.size(), 2);
        QCOMPARE(m_yazici->fisler.last().tasarimId, -1);
        QCOMPARE(m_yazici->fisler.last().imza, QString());
    }

    void tanimsizFis()
    {
        M_CLCARD c;
        c.setDeger(QStringLiteral("DEFINITION_"), QStringLiteral("Unvan"));
        const QVariantMap f = BllYazici::tanimsizFisOlustur(c);
        // Twelve characters are the prefix "Temp-" and seven more.
        QCOMPARE(f.value("FICHENO").toString().size(), 12);
        QCOMPARE(f.value("DOCODE").toString().size(), 8);
        QVERIFY(f.value("FICHENO").toString().startsWith("Temp-"));
        QCOMPARE(f.value("CLCARD_DEFINITION").toString(), QStringLiteral("Unvan"));
        QCOMPARE(f.value("GENEXP4").toString(), QString());
    }

    void raporTasarimcisi()
    {
        // The designer does not open a link by itself: without one it warns and sends nothing.
        // Once the printer link has been requested, the same call sends operation 505.
        bekle(BllYazici::reportDesignerAc());
        QCOMPARE(m_diyalog->metinler(), QStringList { QStringLiteral("Uyarı|Websocket bağlantısı kurulamadı!") });
        QVERIFY(m_servis->baglantilar.isEmpty());
        KavWebSocket().wsConnectYazici();
        bekle(BllYazici::reportDesignerAc());
        QCOMPARE(json(sonMesaj().metin), (QVariantMap { { "ISLEM", 505 } }));
    }

    void teslimFisi()
    {
        ayar("PRINTER_TYPE", 2);
        MalTeslimFisiEkBilgiler ek;
        ek.fisNo = QStringLiteral("MT-1");
        // A list that is present but empty prints nothing, while nullopt in the next call goes
        // ahead. The two must not be treated as the same.
        bekle(BllYazici().mtmYazdir(ek, QList<M_ORDER_LINE> {}, QVariantList {}));
        QVERIFY(m_yazici->teslimFisleri.isEmpty());
        bekle(BllYazici().mtmYazdir(ek, std::nullopt, QVariantList { QVariantMap { { "X", 1 } } }));
        // With the device service the in-app printer is still called first, with details
        // requested, because it supplies the slip whose number and customer fill the message
        // header.
        QCOMPARE(m_yazici->teslimFisleri, QList<bool> { true });
        const FakeDeviceService::Mesaj m = sonMesaj();
        QCOMPARE(m.path, yazici);
        const QVariantMap j = json(m.metin);
        QCOMPARE(j.value("ISLEM").toInt(), 102);
        QCOMPARE(j.value("DATA").toMap().value("DETAYLAR"), QVariant(QVariantList { QVariantMap { { "X", 1 } } }));
        const QVariantMap b = j.value("DATA").toMap().value("BASLIK").toMap();
        QCOMPARE(b.value("FICHENO").toString(), QStringLiteral("MT-1"));
        QCOMPARE(b.value("CARI_KODU").toString(), QStringLiteral("C-9"));
        QCOMPARE(b.value("CLCARD_DEFINITION").toString(), QStringLiteral("Dokuz"));
        // Compared as a QVariant so that a missing key fails: the field has to be sent as an empty
        // text.
        QCOMPARE(b.value("TAXNR"), QVariant(QString()));
        QCOMPARE(b.value("BAKIYE").toDouble(), 30.0);
        // The date needs six digits after the seconds, more than the milliseconds a QDateTime
        // holds.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{6}$"))
                    .match(b.value("DATE_").toString())
                    .hasMatch());
        QCOMPARE(b.value("GENEL_ACIKLAMA6"), QVariant(QString()));

        // With printer type 0 the slip is printed in the app alone, and details are not requested.
        ayar("PRINTER_TYPE", 0);
        bekle(BllYazici().mtmYazdir(ek, std::nullopt, std::nullopt));
        QCOMPARE(m_yazici->teslimFisleri, (QList<bool> { true, false }));
    }

    // A missing link is connected for the message; the filling slip goes to the printer.
    void baglantiYoksaBaglanir()
    {
        // This call is not awaited. The wait inside sonMesaj runs the event loop, which lets the
        // link connect and the message go out.
        BllYazici::dolumYazdir(QVariantMap { { "TANK", 2 } });
        const FakeDeviceService::Mesaj m = sonMesaj();
        QCOMPARE(m.path, yazici);
        QCOMPARE(json(m.metin), (QVariantMap { { "ISLEM", 104 }, { "DATA", QVariantMap { { "TANK", 2 } } } }));
        // The first argument picks the link, and 1 is the register. The filling slip is still in
        // the service's list, so this message is number 2.
        BllYazici::wsSend(1, QVariantMap { { "ISLEM", 3 } });
        QCOMPARE(sonMesaj(2).path, yazarkasa);
    }
};

KAV_TEST(YaziciTest)
#include "tst_YaziciTest.moc"
