/*
 * Checks that PersonelBack sends the right requests and turns the service's answers, good or bad,
 * into the values its callers expect. A test stages answers in a FakeService, runs a PersonelBack
 * coroutine to its end with QCoro::waitFor, then looks at the returned value, the requests the
 * service recorded, or both. init() builds a new environment and service per test and stores the
 * service's address, which has to happen before a request can reach it. The action list dialog is
 * replaced by a recorder installed in KavDiyalog, so no window has to be driven.
 */
#include "FakeService.h"
#include "KavDiyalog.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"
#include "personel_yonetimi/PersonelBack.h"

#include <QTest>
#include <qcoro/qcorotask.h>

namespace {

using Form = QMap<QString, QString>;

// Records the action list it was shown and answers as the test set.
class IslemKaydi : public KavDiyalog
{
public:
    // Hold what the latest islemSec() call was given; a second call overwrites them.
    QString baslik, baslikCevabi;
    QVariantList secenekler;
    // Must be set before the dialog is asked for. A null string plays the user closing the list
    // without a choice.
    QString cevap;

    // The body awaits nothing, so the answer is ready at once and the caller goes on without a
    // user. The unnamed parameters are not recorded.
    QCoro::Task<QString> islemSec(QString b, QString, QString, QString bc, QVariantList s) override
    {
        baslik = b;
        baslikCevabi = bc;
        secenekler = s;
        co_return cevap;
    }
};

// Keeps the list order, so a single comparison checks both which actions are present and how they
// are sorted.
QStringList kimlikler(const QList<PersonelBack::Eylem> &l)
{
    QStringList k;
    for (const PersonelBack::Eylem &e : l)
        k << e.buttonID;
    return k;
}

} // namespace

class PersonelBackTest : public QObject
{
    Q_OBJECT
private:
    // Declared before m_servis, so that member destruction also drops the service first, the order
    // cleanup() uses.
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

private Q_SLOTS:
    // A failure here stops the whole class, since Qt Test runs no test function after a failed
    // initTestCase().
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        // The service has to be constructed first, because its address is only known from the
        // running object.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        // This flag is static and outlives a test, so it is set again here instead of relying on
        // what the previous test left.
        Static::baglantiDurumuNotifier().setValue(true);
        KavLocalStorage().storagePersonelEkle({ { "ID", 7 }, { "AUTH_ID", 1 } });
    }
    void cleanup()
    {
        // The dialog hook is static too; without this the recorder from eylemDiyalogu() would stay
        // installed for the next test.
        KavDiyalog::ayarla(nullptr);
        m_servis.reset();
        m_ortam.reset();
    }

    // A row names the operation, the path it must reach and the complete form it must send.
    void formAlanlari_data()
    {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<Form>("form");
        QTest::newRow("assign") << "cariAta"
                                << "/api/Kullanici/PersonelCariAta"
                                << Form { { "cariID", "5" }, { "specode", "S1" }, { "guncelle", "0" } };
        // The same call with its third argument set to true: only guncelle changes, from 0 to 1.
        QTest::newRow("assign anyway") << "cariAtaGuncelle"
                                       << "/api/Kullanici/PersonelCariAta"
                                       << Form { { "cariID", "5" }, { "specode", "S1" }, { "guncelle", "1" } };
        // Called as personelYetkiKopyala(7, 3, 1): the first argument goes out as personelID and
        // the second as kopyalanacakPersonelID. Swapped ids would still look like a valid request,
        // so the row uses two different numbers.
        QTest::newRow("copy rights") << "yetkiKopyala"
                                     << "/api/Kullanici/YetkiKopyala"
                                     << Form { { "kopyalanacakPersonelID", "3" }, { "personelID", "7" },
                                            { "kopyalamaTuru", "1" } };
        QTest::newRow("unassign") << "cariAtamaSil"
                                  << "/api/Kullanici/CariAtamaSil" << Form { { "cariID", "9" } };
        // The empty search text must be sent as an empty field, not left out, because the maps are
        // compared key by key.
        QTest::newRow("customers") << "cariler"
                                   << "/api/Kullanici/PersonelCarileri"
                                   << Form { { "atanmayanCarilerAranan", "a" }, { "personelCarileriAranan", "" },
                                          { "aramaTuru", "2" }, { "personelSpecode", "S1" } };
        QTest::newRow("pages") << "sayfalar"
                               << "/api/Kullanici/YetkilerYonetim" << Form { { "clientID", "7" }, { "yetkiID", "3" } };
        QTest::newRow("record") << "kayit"
                                << "/api/Kullanici/PersonelGetirByID" << Form { { "kullanici_id", "12" } };
    }
    void formAlanlari()
    {
        QFETCH(QString, islem);
        QFETCH(QString, yol);
        QFETCH(Form, form);
        // Success without a payload is enough, since the returned values are ignored here.
        m_servis->sonucVer(yol, 1);
        PersonelBack back;
        // The last branch takes "kayit" and also an unknown name, so a new row needs its own
        // branch; without one it would run personelGetirByID(12).
        if (islem == "cariAta")
            QCoro::waitFor(back.personelCariAta(5, "S1"));
        else if (islem == "cariAtaGuncelle")
            QCoro::waitFor(back.personelCariAta(5, "S1", true));
        else if (islem == "yetkiKopyala")
            QCoro::waitFor(back.personelYetkiKopyala(7, 3, 1));
        else if (islem == "cariAtamaSil")
            QCoro::waitFor(back.cariAtamaSil(9));
        else if (islem == "cariler")
            QCoro::waitFor(back.personelCarileriGetir("a", "", 2, "S1"));
        else if (islem == "sayfalar")
            QCoro::waitFor(back.sayfalariGetir(7, 3));
        else
            QCoro::waitFor(back.personelGetirByID(12));
        // Filtering by path makes a request sent to a wrong path show up as a count of 0.
        const auto istekler = m_servis->isteklerYolu(yol);
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.first().method, QByteArray("POST"));
        // Compares the whole form, so an extra field fails as well as a missing or changed one.
        QCOMPARE(istekler.first().form, form);
    }

    void yetkiKopyalaSonucu_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QString>("mesaj");
        // An answer without Sonuc must read as code 99, not as 0 or success, and still keep its
        // message.
        QTest::newRow("no code") << QByteArray(R"({"SonucMesaji":"x"})") << 99 << QString("x");
        QTest::newRow("code 1") << QByteArray(R"({"Sonuc":1})") << 1 << QString();
        QTest::newRow("code 2") << QByteArray(R"({"Sonuc":2,"SonucMesaji":"var"})") << 2 << QString("var");
    }
    void yetkiKopyalaSonucu()
    {
        QFETCH(QByteArray, govde);
        QFETCH(int, sonuc);
        // The body is sent as raw text because sonucVer() is given a code and could not express an
        // answer that lacks one.
        m_servis->isleyici(
            "/api/Kullanici/YetkiKopyala", [govde](const FakeService::Istek &) { return FakeService::json(govde); });
        PersonelBack back;
        const IslemSonucu cevap = QCoro::waitFor(back.personelYetkiKopyala(7, 3, 0));
        QCOMPARE(cevap.kod(), sonuc);
        // QTEST reads the expected value from the "mesaj" column itself, so there is no QFETCH for
        // it.
        QTEST(cevap.mesaj(), "mesaj");
    }

    void sayfalarYalnizTurkce()
    {
        // Only the exact text "tr-TR" counts. Page 2 is English, 3 differs in case, 4 has no
        // culture and 5 ends in a space, which leaves 1 and 6 in their original order.
        const QVariantList sayfalar { QVariantMap { { "ID", 1 }, { "CULTURE", "tr-TR" } },
            QVariantMap { { "ID", 2 }, { "CULTURE", "en-US" } }, QVariantMap { { "ID", 3 }, { "CULTURE", "tr-tr" } },
            QVariantMap { { "ID", 4 } }, QVariantMap { { "ID", 5 }, { "CULTURE", "tr-TR " } },
            QVariantMap { { "ID", 6 }, { "CULTURE", "tr-TR" } } };
        m_servis->sonucVer("/api/Kullanici/YetkilerYonetim", 1, QVariantMap { { "YetkiliSayfalar", sayfalar } });
        PersonelBack back;
        // value_or turns an unset result into an empty list, so a failed read ends in the size
        // check below instead of reading an unset optional.
        const QList<QVariantMap> kalan = QCoro::waitFor(back.sayfalariGetir(7, 3)).sayfalar.value_or(QList<QVariantMap>());
        QCOMPARE(kalan.size(), 2);
        QCOMPARE(kalan.at(0).value("ID").toInt(), 1);
        QCOMPARE(kalan.at(1).value("ID").toInt(), 6);
    }

    // The local users follow every save, refused ones too; the caller gets the save's answer.
    void kayitYerelKullanicilariYeniler_data()
    {
        QTest::addColumn<int>("kod");
        QTest::newRow("saved") << 1;
        QTest::newRow("name in use") << 2;
        QTest::newRow("failed") << 99;
    }
    void kayitYerelKullanicilariYeniler()
    {
        QFETCH(int, kod);
        m_servis->sonucVer("/api/Kullanici/PersonelEkleGuncelle", kod, QVariant(), kod == 1 ? "" : "olmadı");
        m_servis->sonucVer("/api/NoAuth/Personeller", 1, QVariantList {});
        // The empty PARENT_ID is there to show that a key without a value is still sent.
        const QVariantMap kayit { { "ID", 12 }, { "SLS_USER_NAME", "ali" }, { "PARENT_ID", QVariant() } };
        PersonelBack back;
        const IslemSonucu cevap = QCoro::waitFor(back.personelEkleGuncelle(kayit));
        QCOMPARE(cevap.kod(), qint64(kod));
        if (kod != 1)
            QCOMPARE(cevap.mesaj(), QString("olmadı"));
        const auto kaydet = m_servis->isteklerYolu("/api/Kullanici/PersonelEkleGuncelle");
        QCOMPARE(kaydet.size(), 1);
        // The record travels as JSON text in one form field. It is parsed before comparing, so the
        // order of the keys does not matter.
        QCOMPARE(KavJson::parse(kaydet.first().form.value("kullanici").toUtf8()).toMap(), kayit);
        // Polls because the save's answer may be returned before the request for the user list has
        // arrived.
        QTRY_COMPARE(m_servis->isteklerYolu("/api/NoAuth/Personeller").size(), 1);
        QCOMPARE(m_servis->isteklerYolu("/api/NoAuth/Personeller").first().method, QByteArray("GET"));
    }

    void basarisizOkumalar_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("sonucJson");
        // The payload is a proper list, so the code alone makes this a failure. The other two rows
        // have code 1 but no usable list or record.
        QTest::newRow("failed") << 99 << QVariant(QVariantList { QVariantMap { { "ID", 1 } } });
        QTest::newRow("no payload") << 1 << QVariant();
        QTest::newRow("a text") << 1 << QVariant("x");
    }
    void basarisizOkumalar()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, sonucJson);
        for (const char *yol : { "/api/Kullanici/PersonelListesi", "/api/Kullanici/SatisPersonelleriTablo",
                 "/api/Tanimlamalar/Departmanlar", "/api/Tanimlamalar/Kasalar", "/api/Kullanici/NumaraSablonlari",
                 "/api/Kullanici/PersonelGetirByID", "/api/Kullanici/PersonelCarileri",
                 "/api/Kullanici/YetkilerYonetim" })
            m_servis->sonucVer(yol, kod, sonucJson);
        PersonelBack back;
        // These five return a plain list, so a caller sees a failed read as an empty one.
        QVERIFY(QCoro::waitFor(back.personelListesiGetir()).isEmpty());
        QVERIFY(QCoro::waitFor(back.satisPersonelleriGetir()).isEmpty());
        QVERIFY(QCoro::waitFor(back.departmanlariGetir()).isEmpty());
        QVERIFY(QCoro::waitFor(back.kasalariGetir()).isEmpty());
        QVERIFY(QCoro::waitFor(back.personelNumaraSablonlariGetir()).isEmpty());
        // These three return an optional that stays unset, which lets a caller tell a failed read
        // from an empty answer and keep what it already shows.
        QVERIFY(!QCoro::waitFor(back.personelGetirByID(3)).kayit);
        QVERIFY(!QCoro::waitFor(back.personelCarileriGetir("", "", 1, "S1")).satirlar);
        QVERIFY(!QCoro::waitFor(back.sayfalariGetir(3, 3)).sayfalar);
    }

    void listelerGelir()
    {
        // ACTIVE is 0 on purpose: the row must come through without being filtered out.
        const QVariantList kasalar { QVariantMap { { "LOGICALREF", 4 }, { "NAME", "Merkez" }, { "ACTIVE", 0 } } };
        m_servis->sonucVer("/api/Tanimlamalar/Kasalar", 1, kasalar);
        m_servis->sonucVer("/api/Kullanici/PersonelGetirByID", 1, QVariantMap { { "ID", 3 }, { "SPECODE", "S" } });
        PersonelBack back;
        const QList<QVariantMap> gelen = QCoro::waitFor(back.kasalariGetir());
        QCOMPARE(gelen.size(), 1);
        QCOMPARE(gelen.first().value("NAME").toString(), QString("Merkez"));
        // This read goes out as GET, unlike the form requests checked in formAlanlari().
        QCOMPARE(m_servis->isteklerYolu("/api/Tanimlamalar/Kasalar").first().method, QByteArray("GET"));
        const std::optional<QVariantMap> kayit = QCoro::waitFor(back.personelGetirByID(3)).kayit;
        QVERIFY(kayit);
        QCOMPARE(kayit->value("SPECODE").toString(), QString("S"));
    }

    void eylemListesi_data()
    {
        QTest::addColumn<int>("taraf");
        QTest::addColumn<QStringList>("kimlik");
        const QStringList bas { "btnDuzenle", "btnRota", "btnMusteriler", "btnYetki", "btnPlasiyerBazliMusteriler" };
        QTest::newRow("start") << 1 << bas;
        QTest::newRow("end") << 2 << QStringList { "btnSil" };
        // A side other than 1 gets the same list as 2, shown here with 0.
        QTest::newRow("other") << 0 << QStringList { "btnSil" };
    }
    void eylemListesi()
    {
        QFETCH(int, taraf);
        QFETCH(QStringList, kimlik);
        QList<PersonelBack::Eylem> ilk = PersonelBack::startEndActionList(taraf);
        QCOMPARE(kimlikler(ilk), kimlik);
        // Emptying the returned list must not affect the next call, so the second one is compared
        // again.
        ilk.clear();
        QCOMPARE(kimlikler(PersonelBack::startEndActionList(taraf)), kimlik);
        if (taraf == 1)
            QCOMPARE(PersonelBack::startEndActionList(1).last().label, QString("Plasiyer bazlı müşteriler"));
    }

    void eylemDiyalogu_data()
    {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("an action") << "btnYetki"
                                   << "btnYetki";
        QTest::newRow("header") << "btnDetay"
                                << "btnDetay";
        // The expected value must be null, not just empty, because eylemDiyalogu() uses isNull()
        // to tell that no choice is expected.
        QTest::newRow("dismissed") << QString() << QString();
    }
    void eylemDiyalogu()
    {
        QFETCH(QString, cevap);
        QFETCH(QString, beklenen);
        auto kayit = std::make_unique<IslemKaydi>();
        // ayarla() takes over the recorder, so this plain pointer is kept to read it afterwards.
        // It is usable until cleanup() replaces the dialog.
        IslemKaydi *k = kayit.get();
        k->cevap = cevap;
        KavDiyalog::ayarla(std::move(kayit));
        PersonelBack back;
        const std::optional<QString> secilen = QCoro::waitFor(back.personelClick({ { "CLIENT_NAME", "Ali Veli" } }));
        QCOMPARE(secilen.has_value(), !beklenen.isNull());
        if (secilen)
            QCOMPARE(*secilen, beklenen);
        // The header shows the person's CLIENT_NAME and has an answer of its own, btnDetay, which
        // is not among the listed actions.
        QCOMPARE(k->baslik, QString("Ali Veli"));
        QCOMPARE(k->baslikCevabi, QString("btnDetay"));
        QStringList ids;
        for (const QVariant &s : k->secenekler)
            ids << s.toMap().value("buttonID").toString();
        // The dialog joins both sides of startEndActionList(): the five start actions first, then
        // btnSil.
        QCOMPARE(ids,
            (QStringList {
                "btnDuzenle", "btnRota", "btnMusteriler", "btnYetki", "btnPlasiyerBazliMusteriler", "btnSil" }));
    }
};

// The .moc include after this is needed because the Q_OBJECT class is defined in a .cpp file.
KAV_TEST(PersonelBackTest)
#include "tst_PersonelBackTest.moc"
