/*
 * Runs saves of collections and payments through MusteriTahsilatOdemeBack and checks what they
 * leave in the database, the customer's balance, the print hook, the notifications and the error
 * log. A test builds the arguments, enters an amount or fills a cheque list, waits for kayit and
 * then reads the stored rows through TahsilatTestOrtami. Dialogs are answered by a KwBetik and
 * opened pages by m_o->cevaplayici; both must be set up before kayit is called, because the save
 * asks while it is running. The environment in m_o is rebuilt for every test row, so expected
 * balances start from the same customer.
 */
#include "AlanSifreleme.h"
#include "BllBildirim.h"
#include "DosyaKonumlari.h"
#include "KavBekle.h"
#include "KavSql.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "TahsilatTestOrtami.h"
#include "musteri_tahsilat_odeme/MusteriTahsilatOdemeBack.h"

#include <QDir>
#include <cmath>
#include <QDirIterator>
#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorotimer.h>

namespace {

// In these tests the tur given here is the same number later passed to kayit: 1 is cash, 2 and 3
// go through the cheque form, 4 goes through the card page. cpType decides the direction of the
// balance: 1 lowers it as a collection, 2 raises it as a payment.
TahsilatOdemeArgumanlari argumanlar(int cpType = 1, int tur = 1, const QString &ad = QStringLiteral("DENEME CARİ"))
{
    TahsilatOdemeArgumanlari a;
    a.cari = TahsilatTestOrtami::cari(ad);
    a.cpType = cpType;
    a.islemTuru = tur;
    return a;
}

// The JSON columns hold text, so tests compare parsed fields instead of the string and do not
// depend on key order or spacing.
QVariantMap json(const QVariant &metin)
{
    return KavJson::parse(metin.toString().toUtf8()).toMap();
}

// Every insert into the collections fails, or only those of one amount.
void kayitBozulsun(const QString &kosul = QString())
{
    // The condition is pasted between the table name and BEGIN, so it has to be a complete WHEN
    // clause; left empty, the trigger fires for every insert. RAISE(ABORT) undoes only the failing
    // statement and leaves earlier ones in the transaction, so a table found empty afterwards
    // shows that the save itself rolled back. The trigger name is fixed, so a second call on the
    // same database would fail.
    KavSql::calistir(veritabani(),
        QStringLiteral("CREATE TRIGGER bozuk BEFORE INSERT ON M_COLLECTION_PAYMENT ") + kosul
            + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
}

// Sixteen digits, so that finding it in a log file or a request is no chance match with an id or a
// time.
const QString kartNo = QStringLiteral("4111111111111111");

} // namespace

// The expected sums rest on the customer the environment supplies: CREDIT starts at 200 and the
// balance at 300. A collection of 100 therefore gives CREDIT 300 and a balance of 200. Changing
// that customer changes the figures in many tests here.
class TahsilatOdemeKayitTest : public QObject
{
    Q_OBJECT
private:
    // Shared by the helper and the tests: cevaplayici gives the answer of a page that the code
    // under test opens, and acilanlar records the pages opened.
    std::unique_ptr<TahsilatTestOrtami> m_o;

    // Two cheques of 100 and 250 in the list, each with its own serial number.
    void bordroDoldur(MusteriTahsilatOdemeBack &back)
    {
        // The rows have the shape the cheque form returns, with the cheque data as JSON text
        // inside the row. The amounts differ so that a test can tell the children apart and make
        // only the 250 one fail.
        QList<QVariantMap> satirlar;
        for (const auto &[tutar, seri] : { std::pair { 100.0, "A1" }, std::pair { 250.0, "B2" } })
            satirlar << QVariantMap { { "TOTAL", tutar }, { "SPEC_FIELD3", QString::fromLatin1(seri) },
                { "CEK_SENET_BILGISI_JSON",
                    QStringLiteral(R"({"seriNo":"%1","vadeTarihi":"2030-01-01 00:00:00.000000"})").arg(seri) } };
        // The closure owns its copy of the rows and is mutable, so each opened form takes the next
        // one: the first call gets 100/A1, the second 250/B2. It holds exactly two answers, and a
        // third call would take from an empty list.
        m_o->cevaplayici = [satirlar](const QString &, const QVariantMap &) mutable -> QCoro::Task<QVariant> {
            co_return satirlar.takeFirst();
        };
        bekle(back.cekSenetKayitEkle());
        bekle(back.cekSenetKayitEkle());
        // The responder and the record of opened pages are cleared so that a later check of
        // acilanlar sees only what kayit opens, not the two forms used for filling the list.
        m_o->cevaplayici = {};
        m_o->acilanlar.clear();
    }

private Q_SLOTS:
    // Several tests compare with the literal title "Uyarı", so the Turkish texts must be loaded
    // before any of them runs.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<TahsilatTestOrtami>(); }
    // Assigning a new environment in init would build it before the old one is destroyed. Dropping
    // the old one here keeps two from existing at the same time.
    void cleanup() { m_o.reset(); }

    void eksikGiristeHicbirSeyOlmaz_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<double>("tutar");
        QTest::addColumn<QStringList>("uyarilar");
        // a typed amount or rate that is no number never reaches here: its field refuses it
        // (MusteriTahsilatOdemeTest::tutarAlanlari, kurAlani)
        QTest::newRow("tur yok") << 0 << 100.0 << QStringList();
        QTest::newRow("tutar sifir") << 1 << 0.0 << QStringList();
    }

    // Both rows are refused silently: no dialog, no page, no stored row and no close signal. The
    // busy flag must be down again as well, or the page would stay blocked after a refused save.
    void eksikGiristeHicbirSeyOlmaz()
    {
        QFETCH(int, tur);
        QFETCH(double, tutar);
        QFETCH(QStringList, uyarilar);
        KwBetik betik;
        if (!uyarilar.isEmpty())
            betik.onay(true);
        MusteriTahsilatOdemeBack back(argumanlar(1, tur));
        QSignalSpy kapat(&back, &MusteriTahsilatOdemeBack::kapat);
        back.tutarDegisti(tutar);
        bekle(back.kayit(tur));
        QVERIFY(TahsilatTestOrtami::kayitlar().isEmpty());
        QCOMPARE(betik.sorulanlar, uyarilar);
        QVERIFY(m_o->acilanlar.isEmpty());
        QVERIFY(kapat.isEmpty());
        QVERIFY(!back.mesgul());
    }

    // With two registers one must be chosen for cash; the chosen one is stored.
    void kasaSecimi()
    {
        // Two registers make the choice necessary. The second one is picked later, so a save that
        // simply took the first of the list would store 3 and fail the test.
        const QVariantList kasalar { QVariantMap { { "LOGICALREF", 3 }, { "NAME", "Merkez" } },
            QVariantMap { { "LOGICALREF", 4 }, { "NAME", "Şube" } } };
        TahsilatTestOrtami::yetkiYaz({ 1 }, { { "YETKILI_KASA_LISTESI", kasalar } });
        KwBetik betik;
        betik.onay(true);
        MusteriTahsilatOdemeBack back(argumanlar());
        QVERIFY(back.kasaGorunur());
        back.tutarDegisti(100);
        bekle(back.kayit(1));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QVERIFY(TahsilatTestOrtami::kayitlar().isEmpty());
        // The same object is used again: the refused save must leave the amount in place, so that
        // only the register is missing for the second try.
        back.kasaSecildi(4);
        bekle(back.kayit(1));
        QCOMPARE(TahsilatTestOrtami::kayitlar().value(0).value("CSCARD_ID").toLongLong(), 4);

        TahsilatTestOrtami::yetkiYaz({ 1 }, { { "YETKILI_KASA_LISTESI", kasalar.mid(0, 1) } });
        // With a single permitted register there is nothing to choose and the field is hidden. A
        // new object is built so that it starts from the changed permissions.
        QVERIFY(!MusteriTahsilatOdemeBack(argumanlar()).kasaGorunur());
    }

    // With the setting on, a missing number is reported and not generated, unlike in nakitKayit.
    // Once a number is typed the same entry saves, and the number is stored as typed.
    void zorunluFisNumarasi()
    {
        Static::ayarlarJsonSistem().insert(QStringLiteral("ZORUNLU_FIS_NUMARASI"), true);
        KwBetik betik;
        betik.onay(true);
        MusteriTahsilatOdemeBack back(argumanlar());
        back.tutarDegisti(100);
        bekle(back.kayit(1));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QVERIFY(TahsilatTestOrtami::kayitlar().isEmpty());
        back.fisNoDegisti(QStringLiteral("F-1"));
        bekle(back.kayit(1));
        QCOMPARE(TahsilatTestOrtami::kayitlar().value(0).value("FICHE_NO").toString(), QStringLiteral("F-1"));
    }

    // A cash collection without a number or description: a generated number, the
    // customer's name as description (50 characters) and as title (37 and "...").
    void nakitKayit()
    {
        // Longer than both limits, so both cuts show: DESCR keeps 50 of the 60 characters, and
        // TITLE keeps 37 plus three dots, 40 in all. The letter takes two bytes in UTF-8, so a cut
        // counted in bytes would give another result.
        const QString ad = QString(60, QChar(u'Ş'));
        MusteriTahsilatOdemeBack back(argumanlar(1, 1, ad));
        QSignalSpy kapat(&back, &MusteriTahsilatOdemeBack::kapat);
        back.tutarDegisti(100);
        bekle(back.kayit(1));
        const auto kayitlar = TahsilatTestOrtami::kayitlar();
        QCOMPARE(kayitlar.size(), 1);
        const QVariantMap s = kayitlar.first();
        QCOMPARE(s.value("DESCR").toString(), ad.left(50));
        QCOMPARE(s.value("TITLE").toString(), ad.left(37) + QStringLiteral("..."));
        QVERIFY(!s.value("FICHE_NO").toString().isEmpty());
        QCOMPARE(s.value("TOTAL").toDouble(), 100.0);
        QCOMPARE(s.value("M_TYPE").toLongLong(), 1);
        QCOMPARE(s.value("IS_SYNC").toLongLong(), 0);
        QCOMPARE(json(s.value("EK_BILGI_JSON")).value("SPECODE").toString(), QStringLiteral("PS"));
        // The stored row and the balance belong to one save: CREDIT goes from 200 to 300.
        QCOMPARE(TahsilatTestOrtami::cariSatiri().value("CREDIT").toDouble(), 300.0);
        QCOMPARE(kapat.size(), 1);
    }

    // A foreign amount is booked in local money at the rate, whether it was typed or came
    // with the screen (a due payment opened from a list) and was left as it is.
    void dovizliKayitYerelTutari_data()
    {
        QTest::addColumn<bool>("yazildi");
        QTest::newRow("typed") << true;
        QTest::newRow("given and left") << false;
    }
    void dovizliKayitYerelTutari()
    {
        QFETCH(bool, yazildi);
        TahsilatOdemeArgumanlari a = argumanlar();
        a.dovizTuru = 1;
        // In this case tutarDegisti is not called at all, so the local amount must not depend on a
        // change of the field. Both rows expect 100 x 30.5 = 3050.
        if (!yazildi)
            a.tutar = 100;
        MusteriTahsilatOdemeBack back(a);
        if (yazildi)
            back.tutarDegisti(100);
        bekle(back.kayit(1));
        const QVariantMap s = TahsilatTestOrtami::kayitlar().value(0);
        QCOMPARE(s.value("TOTAL").toDouble(), 3050.0);
        // TOTAL holds local money only, so the currency and the rate are kept in the extra data;
        // 3050 / 30.5 leads back to the 100 that was entered.
        const QVariantMap ek = json(s.value("EK_BILGI_JSON"));
        QCOMPARE(ek.value("CURRENCY").toLongLong(), 1);
        QCOMPARE(ek.value("CURR_RATE").toDouble(), 30.5);
    }

    void makbuzBakiyeleri_data()
    {
        QTest::addColumn<int>("cpType");
        QTest::addColumn<bool>("evet");
        QTest::addColumn<double>("yeni");
        // Starting from 300, a collection of 100 leaves 200 and a payment of 100 leaves 400. The
        // 0.0 of the last row is not compared, since that case returns before the balances are
        // read.
        QTest::newRow("tahsilat") << 1 << true << 200.0;
        QTest::newRow("odeme") << 2 << true << 400.0;
        QTest::newRow("yazdirma yok") << 1 << false << 0.0;
    }

    void makbuzBakiyeleri()
    {
        QFETCH(int, cpType);
        QFETCH(bool, evet);
        QFETCH(double, yeni);
        Static::ayarlarJson().insert(QStringLiteral("BELGE_ISLEM_SONRASI_YAZDIRMA_SOR"), true);
        KwBetik betik;
        betik.onay(evet);
        MusteriTahsilatOdemeBack back(argumanlar(cpType, 1));
        QList<std::pair<qint64, YazdirSecenekleri>> basilan;
        // Replaces printing with a recorder, so the document id and the options can be checked
        // without a printer.
        back.yazici = [&](qint64 id, YazdirSecenekleri s) { basilan << std::pair { id, s }; };
        QSignalSpy kapat(&back, &MusteriTahsilatOdemeBack::kapat);
        back.tutarDegisti(100);
        bekle(back.kayit(1));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: " + Static::getLangData("yazdirma_islemi") });
        // The page closes once whichever answer is given; the answer decides only about the
        // printing.
        QCOMPARE(kapat.size(), 1);
        if (!evet) {
            QVERIFY(basilan.isEmpty());
            return;
        }
        QCOMPARE(basilan.size(), 1);
        // The id handed to the printer must be that of the row just stored, so printing can start
        // only after the insert.
        QCOMPARE(basilan.first().first, TahsilatTestOrtami::kayitlar().value(0).value("PK_ID").toLongLong());
        QCOMPARE(basilan.first().second.belgeTur, 2);
        // Both balances are optional values and are dereferenced here, so the save has to fill
        // them for a receipt.
        QCOMPARE(*basilan.first().second.eskiBakiye, 300.0);
        QCOMPARE(*basilan.first().second.yeniBakiye, yeni);
    }

    // A tap while the cheque form is still open starts nothing.
    void ikinciDokunusBosGecer()
    {
        // The delay keeps the first save suspended in its form while the second call is made. An
        // immediate answer could finish the first save before the second tap.
        m_o->cevaplayici = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(100));
            co_return QVariantMap { { "vadeTarihi", "2030-01-01 00:00:00.000000" } };
        };
        MusteriTahsilatOdemeBack back(argumanlar(1, 2));
        back.tutarDegisti(100);
        // The task starts running at the call and returns at its first suspension, so the busy
        // flag is already up on the next line. The second call is awaited first and must end
        // without opening a form; then the first one is allowed to finish and stores the single
        // row.
        auto ilk = back.kayit(2);
        QVERIFY(back.mesgul());
        bekle(back.kayit(2));
        bekle(std::move(ilk));
        QCOMPARE(m_o->acilanlar.size(), 1);
        QCOMPARE(TahsilatTestOrtami::kayitlar().size(), 1);
        QVERIFY(!back.mesgul());
    }

    // In edit mode the entry is not stored; the values go to the caller as the argument of the
    // kapat signal, which is sent once.
    void duzenlemeDegerleriVerir()
    {
        TahsilatOdemeArgumanlari a = argumanlar(2, 1);
        a.duzenleme = 1;
        a.islemTarihi = QDateTime(QDate(2024, 3, 1), QTime(10, 0));
        MusteriTahsilatOdemeBack back(a);
        QSignalSpy kapat(&back, &MusteriTahsilatOdemeBack::kapat);
        back.tutarDegisti(75);
        back.aciklamaDegisti(QStringLiteral("not"));
        bekle(back.kayit(1));
        QVERIFY(TahsilatTestOrtami::kayitlar().isEmpty());
        QCOMPARE(kapat.size(), 1);
        const QVariantMap m = kapat.first().first().toMap();
        QCOMPARE(m.value("tutar").toDouble(), 75.0);
        QCOMPARE(m.value("aciklama").toString(), QStringLiteral("not"));
        // No number is generated here, so an empty field is handed back empty, whereas a stored
        // entry gets one.
        QCOMPARE(m.value("fisNo").toString(), QString());
        QCOMPARE(m.value("islemTuru").toInt(), 1);
        QCOMPARE(m.value("islemTarihi").toDateTime(), *a.islemTarihi);
        // The key must be present even without an account, holding an invalid value, so the caller
        // can tell an account that is not set from a field that is not passed.
        QVERIFY(m.contains("bankaHesap") && !m.value("bankaHesap").isValid());
        QVERIFY(m.value("ekBilgi").toMap().contains("PROJE_ID"));
    }

    // Card details typed on a dismissed page stay in the entry and are stored; a
    // dismissed account choice stores nothing.
    void kartAkisi_data()
    {
        QTest::addColumn<int>("hesap");
        QTest::newRow("hesap secildi") << 11;
        QTest::newRow("diyalog kapatildi") << -1;
    }

    void kartAkisi()
    {
        QFETCH(int, hesap);
        // The account row the choice refers to. The stored entry takes BANKACC_REF from its
        // LOGICALREF, 11, and BANK_REF from its BANKREF, 5.
        BaseRepository(QStringLiteral("M_BANK_ACC"))
            .insertOrUpdate({ { "LOGICALREF", 11 }, { "DEFINITION_", "Banka" }, { "BANKREF", 5 } });
        m_o->cevaplayici = [](const QString &, const QVariantMap &a) -> QCoro::Task<QVariant> {
            // The page gets a shared map and not a copy, so a value written here is in the entry
            // even though the empty result says the page was dismissed.
            a.value("ekBilgi").value<OrtakHarita>()->insert("CREDITCNO", "5555");
            co_return QVariant();
        };
        KwBetik betik;
        betik.radyo(hesap);
        MusteriTahsilatOdemeBack back(argumanlar(1, 4));
        back.tutarDegisti(40);
        bekle(back.kayit(4));
        QCOMPARE(m_o->acilanlar.value(0).sinif, QStringLiteral("MusteriTahsilatOdemeEkBilgiPage"));
        // The account is asked for even after the card page was dismissed; only dismissing this
        // choice, answered with -1, stops the save.
        QCOMPARE(betik.sorulanlar, QStringList { "showRadioAlert: " + Static::getLangData("lutfen_hesap_seciniz") });
        const auto kayitlar = TahsilatTestOrtami::kayitlar();
        if (hesap < 0) {
            QVERIFY(kayitlar.isEmpty());
            return;
        }
        QCOMPARE(kayitlar.size(), 1);
        QCOMPARE(kayitlar.first().value("BANKACC_REF").toLongLong(), 11);
        QCOMPARE(kayitlar.first().value("BANK_REF").toLongLong(), 5);
        const QString kart = json(kayitlar.first().value("EK_BILGI_JSON")).value("CREDITCNO").toString();
        // The card field is stored encrypted: the column must not show the typed digits, yet
        // decrypting it must give them back.
        QVERIFY(!kart.contains(QStringLiteral("5555")));
        QCOMPARE(AlanSifreleme::coz(kart), QStringLiteral("5555"));
    }

    // Unlike the card page, a dismissed cheque form ends the save. What was typed stays in the
    // shared map, so the user finds it again when the form is reopened.
    void kapatilanCekFormuKaydetmez()
    {
        MusteriTahsilatOdemeBack back(argumanlar(1, 3));
        m_o->cevaplayici = [](const QString &, const QVariantMap &a) -> QCoro::Task<QVariant> {
            a.value("cekSenetBilgi").value<OrtakHarita>()->insert("borclu", "Ali");
            co_return QVariant();
        };
        back.tutarDegisti(40);
        bekle(back.kayit(3));
        QVERIFY(TahsilatTestOrtami::kayitlar().isEmpty());
        QCOMPARE(back.cekSenetBilgi()->value("borclu").toString(), QStringLiteral("Ali"));
        QVERIFY(!back.mesgul());
    }

    // The slip carries the list's total and moves the balance once; each cheque is a
    // child with its own data and number.
    void cekBordrosuUcSatir()
    {
        MusteriTahsilatOdemeBack back(argumanlar(1, 2));
        bordroDoldur(back);
        bekle(back.kayit(2));
        QVERIFY(m_o->acilanlar.isEmpty()); // no form for a list
        const auto kayitlar = TahsilatTestOrtami::kayitlar();
        QCOMPARE(kayitlar.size(), 3);
        // The slip is written first because its children need its PK_ID; it has no parent and
        // carries an empty cheque object, since the cheque data belongs to the children.
        const QVariantMap fis = kayitlar.at(0);
        QCOMPARE(fis.value("TOTAL").toDouble(), 350.0);
        QCOMPARE(fis.value("CEK_SENET_BILGISI_JSON").toString(), QStringLiteral("{}"));
        QVERIFY(fis.value("PARENT_ID").isNull());
        QStringList numaralar;
        for (int i = 1; i < 3; ++i) {
            const QVariantMap c = kayitlar.at(i);
            QCOMPARE(c.value("PARENT_ID").toLongLong(), fis.value("PK_ID").toLongLong());
            QCOMPARE(c.value("TOTAL").toDouble(), i == 1 ? 100.0 : 250.0);
            QCOMPARE(json(c.value("CEK_SENET_BILGISI_JSON")).value("seriNo").toString(),
                i == 1 ? QStringLiteral("A1") : QStringLiteral("B2"));
            // Each child gets its own generated number of eight characters; the check after the
            // loop makes sure that the two differ.
            QCOMPARE(c.value("FICHE_NO").toString().size(), 8);
            numaralar << c.value("FICHE_NO").toString();
        }
        QVERIFY(numaralar.at(0) != numaralar.at(1));
        // Only the slip moves the balance: 200 + 350 = 550. Counting the children as well would
        // give 900.
        QCOMPARE(TahsilatTestOrtami::cariSatiri().value("CREDIT").toDouble(), 550.0);
    }

    // A list in dollars books like one dollar entry: local amounts on the slip and its rows,
    // the balance raised by the local total and the foreign balance lowered by the dollars.
    void dovizliCekBordrosuYerelParayla()
    {
        Static::ayarlarJson().insert(QStringLiteral("BELGE_ISLEM_SONRASI_YAZDIRMA_SOR"), true);
        KwBetik betik;
        betik.onay(true);
        TahsilatOdemeArgumanlari a = argumanlar(1, 2);
        a.dovizTuru = 1;
        MusteriTahsilatOdemeBack back(a);
        QList<YazdirSecenekleri> basilan;
        back.yazici = [&](qint64, YazdirSecenekleri s) { basilan << s; };
        bordroDoldur(back);
        bekle(back.kayit(2));
        const auto kayitlar = TahsilatTestOrtami::kayitlar();
        QCOMPARE(kayitlar.size(), 3);
        // The total is converted like its parts: 350 x 30.5 = 10675, which equals 3050 + 7625, so
        // the slip and its children agree in local money.
        QCOMPARE(kayitlar.at(0).value("TOTAL").toDouble(), 10675.0);
        QCOMPARE(json(kayitlar.at(0).value("EK_BILGI_JSON")).value("CURR_RATE").toDouble(), 30.5);
        QCOMPARE(kayitlar.at(1).value("TOTAL").toDouble(), 3050.0);
        QCOMPARE(kayitlar.at(2).value("TOTAL").toDouble(), 7625.0);
        const QVariantMap kart = TahsilatTestOrtami::cariSatiri();
        QCOMPARE(kart.value("CREDIT").toDouble(), 200.0 + 10675.0);
        // The foreign balance must end at -350, the dollars and not the local sum. It is compared
        // with a small tolerance because it is a floating point result.
        QVERIFY(std::abs(kart.value("DOVIZLI_BAKIYE").toDouble() + 350.0) < 1e-9);
        // One receipt for the whole list, not one for each cheque, with the new balance 300 -
        // 10675 = -10375.
        QCOMPARE(basilan.size(), 1);
        QCOMPARE(*basilan.first().yeniBakiye, 300.0 - 10675.0);
    }

    // One notification for the slip, after the commit; a list that rolls back tells nobody.
    void bildirimKayittanSonraBirKez_data()
    {
        QTest::addColumn<bool>("bozuk");
        QTest::newRow("stored") << false;
        QTest::newRow("rolled back") << true;
    }

    void bildirimKayittanSonraBirKez()
    {
        QFETCH(bool, bozuk);
        // A notification needs a template that lists the module, here 4 and 5, and a user to
        // receive it, here 9. Without these rows the stored case would have nothing to send.
        BllBildirim().bulkInsert({ { { QStringLiteral("ID"), 1 }, { QStringLiteral("TUR"), 2 },
            { QStringLiteral("BASLIK"), QStringLiteral("B") }, { QStringLiteral("ICERIK"), QStringLiteral("I") },
            { QStringLiteral("MODUL_JSON_ARRAY"), QStringLiteral("[4,5]") },
            { QStringLiteral("TBX_CLIENT_JSON_ARRAY"), QStringLiteral("[9]") } } });
        BaseRepository(QStringLiteral("M_USER")).bulkInsert({ { { QStringLiteral("ID"), 9 } } });
        QStringList dolan;
        const BllBildirim::SablonDoldurucu eski = BllBildirim::sablonHazirla();
        // The hook is shared by the whole program, and this replacement writes to a local list. It
        // must be put back before the function ends, or a later notification would write to a
        // destroyed list.
        BllBildirim::sablonHazirla() = [&dolan](QString icerik, qint64 belge, int m) -> QCoro::Task<QVariantMap> {
            dolan << QStringLiteral("%1/%2").arg(m).arg(belge);
            co_return QVariantMap { { QStringLiteral("mesaj"), icerik } };
        };
        // The amount matches the second cheque only, so the slip of 350 and the cheque of 100 are
        // already inserted when the failure comes.
        if (bozuk)
            kayitBozulsun(QStringLiteral("WHEN NEW.TOTAL = 250"));
        KwBetik betik;
        betik.onay(true);
        MusteriTahsilatOdemeBack back(argumanlar(1, 2));
        bordroDoldur(back);
        bekle(back.kayit(2));
        // let any notification that was started run
        for (int i = 0; i < 5; ++i)
            bekle(QCoro::sleepFor(std::chrono::milliseconds(10)));
        // Restored only after the waiting loop, so that notifications started by the save still
        // reach the recorder, and before the checks, which may leave the function early.
        BllBildirim::sablonHazirla() = eski;
        if (bozuk) {
            QVERIFY(dolan.isEmpty());
            return;
        }
        const qint64 fis = TahsilatTestOrtami::kayitlar().value(0).value("PK_ID").toLongLong();
        // A single entry with the id of the slip: the children send no notification of their own.
        // The 4 is the module number passed to the hook.
        QCOMPARE(dolan, QStringList { QStringLiteral("4/%1").arg(fis) });
    }

    // A failure at the second cheque leaves nothing: no slip, no balance change, the
    // entry on screen and ready for another try.
    void yariYoldaHataHicbirSeyBirakmaz()
    {
        // The trigger compares local money, so it fits this list without a currency; in a dollar
        // list the same cheque would be stored as 7625 and would pass.
        kayitBozulsun(QStringLiteral("WHEN NEW.TOTAL = 250"));
        KwBetik betik;
        betik.onay(true);
        MusteriTahsilatOdemeBack back(argumanlar(1, 2));
        QSignalSpy kapat(&back, &MusteriTahsilatOdemeBack::kapat);
        bordroDoldur(back);
        bekle(back.kayit(2));
        QVERIFY(TahsilatTestOrtami::kayitlar().isEmpty());
        QCOMPARE(TahsilatTestOrtami::cariSatiri().value("CREDIT").toDouble(), 200.0);
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QVERIFY(kapat.isEmpty());
        QVERIFY(!back.mesgul());
        // Both cheques must still be in the list, because the user is expected to save again
        // without typing them a second time.
        QCOMPARE(back.bordro().size(), 2);
    }

    // The card number goes with the row, never into the error log nor what is sent of it.
    void kartNumarasiGunlugeGirmez()
    {
        // Without a condition every insert fails, so the row that carries the card number is part
        // of the failure that gets logged.
        kayitBozulsun();
        BaseRepository(QStringLiteral("M_BANK_ACC"))
            .insertOrUpdate({ { "LOGICALREF", 11 }, { "DEFINITION_", "Banka" }, { "BANKREF", 5 } });
        m_o->cevaplayici = [](const QString &, const QVariantMap &a) -> QCoro::Task<QVariant> {
            OrtakHarita ek = a.value("ekBilgi").value<OrtakHarita>();
            ek->insert("CREDITCNO", kartNo);
            // The page is confirmed this time and returns the filled map, so the save goes on to
            // the account choice and then to the failing insert.
            co_return *ek;
        };
        KwBetik betik;
        betik.radyo(11).onay(true);
        MusteriTahsilatOdemeBack back(argumanlar(1, 4));
        back.tutarDegisti(40);
        bekle(back.kayit(4));
        QVERIFY(TahsilatTestOrtami::kayitlar().isEmpty());
        QCOMPARE(betik.sorulanlar.last(), QStringLiteral("showAlert: Uyarı"));

        const QString klasor = DosyaKonumlari::aktif().hataGunlukleriKlasoru();
        // The log may be written after kayit has returned, so the check is repeated until a file
        // appears. Reading at once could find an empty folder and prove nothing.
        QTRY_VERIFY(!QDir(klasor).entryList(QDir::Files).isEmpty()); // the failure was logged
        QDirIterator it(klasor, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray icerik = f.readAll();
            QVERIFY2(!icerik.contains(kartNo.toUtf8()), qPrintable(f.fileName()));
            // Each file must also hold the message of this failure, which shows that the text
            // searched for the card number is the right one. Any other log file in the folder
            // would fail here.
            QVERIFY(icerik.contains("Tahsilat kaydedilemedi"));
        }
        // Gives a report of the error time to go out before the recorded requests are searched,
        // both in the body and in the form values.
        QTest::qWait(50);
        for (const auto &istek : std::as_const(m_o->servis->istekler))
            QVERIFY(!istek.body.contains(kartNo.toUtf8())
                && !QStringList(istek.form.values()).join(QLatin1Char(' ')).contains(kartNo));
    }
};

// The moc include has to stay below the class: Q_OBJECT is used in a source file, and the
// generated code needs the complete class definition.
KAV_TEST(TahsilatOdemeKayitTest)
#include "tst_TahsilatOdemeKayitTest.moc"
