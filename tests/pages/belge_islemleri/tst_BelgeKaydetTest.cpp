/*
 * Drives FaturaFisIslemleriPageState, and in one test the whole page, against a local database and
 * a fake service, and checks what a save refuses, writes, prints and does next. A test usually
 * stores settings, rights and pending lines first, then builds the state with durum, which waits
 * for initState, and finally confirms. Pending lines carry ORDFICHEREF -1 until a header is
 * written. Answers to dialogs come from m_betik, and pages the state wants to open are recorded
 * instead of shown. The settings maps are static and outlive a test, so a key inserted by one must
 * also be in the list cleanup removes.
 */
#include "BelgeGirisOrtami.h"
#include "BllSiparisBaslik.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPage.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPageState.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// Used both to queue the answer and to count the requests, so the two cannot drift apart.
const QString riskYolu = QStringLiteral("/api/Musteri/CariRiskLimitiGetir");

// Stores the rights under YETKI_ROOT and BELGE_YETKI as JSON text, before the state is built.
// Tests that change a right afterwards write to s->belgeYetki instead.
void yetkiYaz(const QVariantMap &belge)
{
    KavLocalStorage().setLocalStorageString(L("yetki"),
        QString::fromUtf8(
            KavJson::yaz(QVariantMap { { L("YETKI_ROOT"), QVariantMap { { L("BELGE_YETKI"), belge } } } })));
}

// The ERP's risk record of a customer already over its account limit by 10.
QVariantMap riskAsimi(qint64 eylem)
{
    QVariantMap r;
    // Every limit and total starts at zero, so only the fields set below can cause an overrun.
    for (const char *a : { "ACCRISKLIMIT", "CSTCSRISKLIMIT", "MYCSRISKLIMIT", "DESPRISKLIMIT", "ORDRISKLIMIT",
             "ORDRISKLIMITSUGG", "CSTCSCIRORISKLIMIT", "DESPRISKLIMITSUG", "ACCRSKBLNCED", "CSTCSRSKBLNCED",
             "MYCSRSKBLNCED", "DESPRSKBLNCED", "ORDRSKBLNCED", "ORDRSKBLNCEDSUG", "CSTCSCIRORSKBLNCED",
             "DESPRSKBLNCEDSUG", "CSTCSOWNRISKTOTAL", "MYCSRISKTOTAL", "DESPRISKTOTAL", "ORDRISKTOTAL",
             "ORDRISKTOTALSUGG", "CSTCSCIRORISKTOTAL", "DESPRISKTOTALSUG" })
        r.insert(L(a), 0.0);
    // 10 against an ACCRISKLIMIT of 0 gives the overrun of 10.
    r.insert(L("ACCRISKTOTAL"), 10.0);
    r.insert(L("RISKTYPES1"), 1);
    r.insert(L("RISKCTRLTYPE"), 1);
    r.insert(L("CSDOWNSRISK"), 0);
    r.insert(L("CSCIRODOWNSRISK"), 0);
    // Selects what happens on the overrun: riskSorusu passes 1 to be asked, riskReddi passes 2 to
    // be refused.
    r.insert(L("ACCRISKOVER"), eylem);
    return r;
}

// Returns a null string when no snack bar is visible and also when its label is not found, so
// comparing with QString() means that no message was seen.
QString snackMesaji()
{
    KwSnackBar *b = KwSnackBar::gorunen();
    if (!b)
        return QString();
    QLabel *m = b->findChild<QLabel *>(L("kwSnackMesaj"));
    return m ? m->text() : QString();
}

// The ERP's answer to a campaign's trial save carrying the computed items.
IslemSonucu denemeCevabi(const QVariantList &kalemler)
{
    // The items sit under Result, TRANSACTIONS and items in a list of name and value pairs. That
    // list is then turned into JSON text.
    const QVariantList ciftler { QVariantMap { { L("Name"), L("Result") },
        { L("Value"), QVariantMap { { L("TRANSACTIONS"), QVariantMap { { L("items"), kalemler } } } } } } };
    IslemSonucu c;
    c.Sonuc = 1;
    // The pairs go in as a string in SonucMesaji, not as nested data, so the reader has to parse a
    // second time.
    c.SonucEx = QVariantMap { { L("SiparisIslemleri"),
        QVariantMap { { L("RestSonuc"),
            QVariantList { QVariantMap { { L("SonucMesaji"), QString::fromUtf8(KavJson::yaz(ciftler)) } } } } } } };
    return c;
}

// Reads all headers without a filter, so the sizes the tests compare are the total number of
// documents stored.
QList<QVariantMap> basliklar()
{
    return BaseRepository(L("M_ORDER_FICHE")).getAll();
}
} // namespace

// Saving a new document from the entry screen: the checks that refuse it, what they stamp
// on the lines, the print question with the balances it prints, and what follows the save.
class BelgeKaydetTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;
    // Created by init after m_o and released by cleanup before it. A test queues its answers here
    // before the call that asks.
    std::unique_ptr<KwBetik> m_betik;
    // Class names of the pages the state asked to open. m_argumanlar holds the arguments of each
    // at the same index.
    QStringList m_acilan;
    QList<QVariantMap> m_argumanlar;

    // The defaults give a new document of type 2 in direction 1, the pair yazdirmaBakiyesi calls a
    // sales invoice. It returns after initState has finished, so lines and settings meant to be
    // loaded must be written before this call. Passing fis opens a stored document instead.
    std::unique_ptr<FaturaFisIslemleriPageState> durum(
        qint64 tip = 2, qint64 yon = 1, std::optional<qint64> fis = std::nullopt)
    {
        auto s = std::make_unique<FaturaFisIslemleriPageState>(BelgeGirisOrtami::cari(), tip, fis, yon, std::nullopt);
        bekle(s->initState());
        return s;
    }

private Q_SLOTS:
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        // Queued before any state exists, since the number is requested from the service and not
        // made up locally.
        m_o->servis->sonucVer(L("/api/Belge/fisNumarasiGetir"), 1, L("F-1"));
        m_betik = std::make_unique<KwBetik>();
        m_acilan.clear();
        m_argumanlar.clear();
        // Nothing is shown: the call is noted and a null QVariant comes back at once, as from a
        // page closed without a result. A test needing a real answer, such as sonIslemlerdenSatir,
        // installs its own function.
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << sinif;
            m_argumanlar << a;
            co_return QVariant();
        };
        // Without this a successful save would ask whether to print, and tests that script no
        // answer for it would be held up. yazdirmaBakiyesi turns it on again.
        Static::ayarlarJson().insert(L("BELGE_ISLEM_SONRASI_YAZDIRMA_SOR"), false);
    }
    void cleanup()
    {
        // the notification and the position stamp run on after a save
        QTest::qWait(30);
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        // A message left on screen would be read by snackMesaji in the next test.
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_betik.reset();
        // These keys change how later saves behave. RISK_KONTROL_DURUMU left on, for example,
        // would send the next test's save to the risk service, where no answer is queued.
        for (const char *k : { "ZORUNLU_BELGE_ISLEMI_PARAMETRELERI", "SECILEN_BELGE_ISLEMI_PARAMETRELERI",
                 "ZORUNLU_FIS_NUMARASI", "RISK_KONTROL_DURUMU", "LOGO_MODEL", "REST_SERVIS_AYARLARI" })
            Static::ayarlarJsonSistem().remove(L(k));
        Static::ayarlarJson().remove(L("BELGE_ISLEM_SONRASI_YAZDIRMA_SOR"));
        KavLocalStorage().setLocalStorageString(L("yetki"), QString());
        // Goes last, because the steps above still deal with work, widgets and storage that belong
        // to the finished test.
        m_o.reset();
    }

    // Every missing field is told and none stops the others; the last one stays on screen.
    void zorunluAlanlar()
    {
        // Two fields are required and neither is filled in. The line written next makes sure the
        // save is not refused for being empty.
        Static::ayarlarJsonSistem().insert(L("ZORUNLU_BELGE_ISLEMI_PARAMETRELERI"), QVariantList { 2, 11 });
        BelgeGirisOrtami::satirYaz({});
        auto s = durum();
        bekle(s->siparisOnayla());
        QCOMPARE(snackMesaji(), Static::getLangData(L("uyari_zorunlu_proje_kodu")));
        QVERIFY(basliklar().isEmpty());
        // The busy flag must be released on a refusal too, or the user could not confirm again.
        // The line is still loaded as well.
        QVERIFY(!s->kaydediliyor());
        QCOMPARE(s->satirlar.DETAYLAR.size(), 1);
    }

    // Over the limit on an empty document: only the risk message, the refusal wins; the
    // description the rights ask for is still told.
    void riskReddi()
    {
        // No line is written in this test, so the document is empty on top of being over the
        // limit.
        Static::ayarlarJsonSistem().insert(L("RISK_KONTROL_DURUMU"), true);
        m_o->servis->sonucVer(riskYolu, 1, QVariantList { riskAsimi(2) });
        yetkiYaz({ { L("BELGE_ACIKLAMA_ZORUNLU"), 1 } });
        m_betik->onay(true).onay(true);
        auto s = durum();
        // Calls the checks directly, without the save around them. Both alerts are answered yes,
        // yet the result is still false.
        QVERIFY(!bekle(s->onayKontrol()));
        // The exact list proves that no further question came up, and the missing snack bar below
        // that the empty document was not reported.
        QCOMPARE(m_betik->sorulanlar,
            (QStringList { L("showAlert: ") + Static::getLangData(L("uyari")), L("showAlert: Uyarı") }));
        QVERIFY(!KwSnackBar::gorunen());
    }

    // An asking ERP lets the user decide; yes goes on to the save.
    void riskSorusu_data()
    {
        // The same flag is the scripted answer and the expected outcome: one header after yes,
        // none after no.
        QTest::addColumn<bool>("evet");
        QTest::newRow("yes saves") << true;
        QTest::newRow("no refuses") << false;
    }
    void riskSorusu()
    {
        QFETCH(bool, evet);
        Static::ayarlarJsonSistem().insert(L("RISK_KONTROL_DURUMU"), true);
        m_o->servis->sonucVer(riskYolu, 1, QVariantList { riskAsimi(1) });
        BelgeGirisOrtami::satirYaz({});
        m_betik->onay(evet);
        auto s = durum();
        bekle(s->siparisOnayla());
        QCOMPARE(basliklar().size(), evet ? 1 : 0);
        // The limit is requested once whichever way the user answers, so the answer does not
        // trigger another request.
        QCOMPARE(m_o->servis->isteklerYolu(riskYolu).size(), 1);
    }

    void iskontoSiniri_data()
    {
        QTest::addColumn<bool>("iade");
        QTest::addColumn<double>("genel");
        QTest::addColumn<double>("iskonto");
        QTest::addColumn<double>("sinir");
        QTest::addColumn<bool>("gecer");
        // The rate is the discount as a share of the total: 10 of 100 is 10 percent, which equals
        // the limit and passes.
        QTest::newRow("within") << false << 100.0 << 10.0 << 10.0 << true;
        // 10.5 of 100 is 10.5 percent, just over the limit of 10.
        QTest::newRow("above") << false << 100.0 << 10.5 << 10.0 << false;
        QTest::newRow("a return is not held to it") << true << 100.0 << 50.0 << 10.0 << true;
        // With a total of 0 no rate can be worked out, so a discount of 5 is refused and not let
        // through by the division.
        QTest::newRow("discount on no total") << false << 0.0 << 5.0 << 10.0 << false;
        // No discount on no total passes, even with the limit at 0.
        QTest::newRow("nothing at all") << false << 0.0 << 0.0 << 0.0 << true;
    }
    void iskontoSiniri()
    {
        QFETCH(bool, iade);
        QFETCH(double, genel);
        QFETCH(double, iskonto);
        QFETCH(double, sinir);
        QFETCH(bool, gecer);
        auto s = durum();
        // Totals and rights are set straight on the state, so the check is tested on exact numbers
        // without lines that would have to add up to them.
        s->belgeSecenekleri.insert(L("IADE"), iade);
        s->belgeYetki.insert(L("MAX_ISKONTO_ORAN"), sinir);
        s->satirlar.GENEL_TOPLAM = genel;
        s->satirlar.KAMPANYASIZ_TOPLAM_ISKONTO = iskonto;
        QCOMPARE(s->iskontoKontrol(), gecer);
        QCOMPARE(snackMesaji(), gecer ? QString() : Static::getLangData(L("max_iskonto_oranini_gectiniz")));
    }

    // The reservation and delivery stamps are written during the checks and stay when a
    // later check refuses the save.
    void rezerveDamgasiKalir()
    {
        Static::ayarlarJsonSistem().insert(L("SECILEN_BELGE_ISLEMI_PARAMETRELERI"), QVariantList { 10 });
        // The quantity of 3 should return as RESERVEAMOUNT, and the discount of 10 is what the
        // later check refuses.
        const qint64 pk = BelgeGirisOrtami::satirYaz({ { L("AMOUNT"), 3.0 }, { L("DISCOUNT1"), 10.0 } });
        // A pending line of customer 43, while the document belongs to customer 42. A stamp
        // written without regard to the customer would reach it.
        BelgeGirisOrtami::satirYaz({ { L("CLIENTREF"), 43 } });
        auto s = durum(1, 1);
        // Guards the setup: without a discount loaded, the limit below would refuse nothing.
        QVERIFY(s->satirlar.KAMPANYASIZ_TOPLAM_ISKONTO > 0);
        // 1 percent is far below the line's discount of 10, so the save is stopped after the
        // reservation has been written.
        s->belgeYetki.insert(L("MAX_ISKONTO_ORAN"), 1.0);
        // DURUM 1 becomes DORESERVE 1 on the line, and TARIH becomes RESERVEDATE as text with
        // milliseconds: 14:30 is stored as 14:30:00.000.
        s->rezerveBilgisi.insert(L("DURUM"), 1);
        s->rezerveBilgisi.insert(L("TARIH"), QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
        s->teslimTarihi = QDateTime(QDate(2024, 4, 1), QTime(9, 0, 0, 250));
        bekle(s->siparisOnayla());
        QVERIFY(basliklar().isEmpty());
        // value(0) on an empty list gives an empty map, so a lost line makes the comparisons fail
        // instead of crashing the test.
        const QVariantMap satir = BelgeGirisOrtami::satirlar(L("PK_ID=%1").arg(pk)).value(0);
        QCOMPARE(satir.value(L("DORESERVE")).toLongLong(), qint64(1));
        QCOMPARE(satir.value(L("RESERVEDATE")).toString(), L("2024-03-05 14:30:00.000"));
        QCOMPARE(satir.value(L("RESERVEAMOUNT")).toDouble(), 3.0);
        // the refusal came after the delivery stamp
        QVERIFY(satir.value(L("DUEDATE")).toString().isEmpty());
        // another customer's line is not touched
        QVERIFY(BelgeGirisOrtami::satirlar(L("CLIENTREF=43")).value(0).value(L("DORESERVE")).isNull());
    }

    void teslimTarihiDamgasi()
    {
        Static::ayarlarJsonSistem().insert(L("SECILEN_BELGE_ISLEMI_PARAMETRELERI"), QVariantList { 10 });
        const qint64 pk = BelgeGirisOrtami::satirYaz({});
        // The required number is left blank below, which makes the number check refuse the save.
        // DUEDATE is still written, so that check runs after the delivery stamp.
        Static::ayarlarJsonSistem().insert(L("ZORUNLU_FIS_NUMARASI"), true);
        auto s = durum(1, 1);
        // The 250 milliseconds show that the stamp keeps the full time: the line must hold
        // 09:00:00.250.
        s->teslimTarihi = QDateTime(QDate(2024, 4, 1), QTime(9, 0, 0, 250));
        s->baslikBilgileri.insert(L("FIS_NO"), QString());
        bekle(s->siparisOnayla());
        QVERIFY(basliklar().isEmpty());
        QCOMPARE(BelgeGirisOrtami::satirlar(L("PK_ID=%1").arg(pk)).value(0).value(L("DUEDATE")).toString(),
            L("2024-04-01 09:00:00.250"));
        // rezerveBilgisi was not filled in here, so the reservation field stays null.
        QVERIFY(BelgeGirisOrtami::satirlar(L("PK_ID=%1").arg(pk)).value(0).value(L("DORESERVE")).isNull());
    }

    // The column is a QVariant so that a missing key can be told from an empty text. A single
    // blank counts as a number, which means the text is not trimmed before the check.
    void fisNumarasi_data()
    {
        QTest::addColumn<QVariant>("no");
        QTest::addColumn<bool>("gecer");
        QTest::newRow("empty") << QVariant(QString()) << false;
        QTest::newRow("missing") << QVariant() << false;
        QTest::newRow("one blank") << QVariant(L(" ")) << true;
        QTest::newRow("a number") << QVariant(L("F-9")) << true;
    }
    void fisNumarasi()
    {
        QFETCH(QVariant, no);
        QFETCH(bool, gecer);
        Static::ayarlarJsonSistem().insert(L("ZORUNLU_FIS_NUMARASI"), true);
        auto s = durum();
        // An invalid value stands for no key at all. The key is removed explicitly because the
        // loaded header may already hold a number.
        if (no.isValid())
            s->baslikBilgileri.insert(L("FIS_NO"), no);
        else
            s->baslikBilgileri.remove(L("FIS_NO"));
        QCOMPARE(s->fisNumarasiKontrol(), gecer);
        QCOMPARE(snackMesaji(), gecer ? QString() : L("Fiş Numarası girilmeniz zorunlu kılınmıştır."));
    }

    // The balances printed: the new one is what the save wrote, so only invoices move it.
    void yazdirmaBakiyesi_data()
    {
        QTest::addColumn<qint64>("tip");
        QTest::addColumn<qint64>("yon");
        QTest::addColumn<bool>("iade");
        QTest::addColumn<double>("yeni");
        // The customer starts at 500 and the document is worth 100. A sale adds it and gives 600,
        // while a return or a purchase takes it off and gives 400.
        QTest::newRow("sales invoice") << qint64(2) << qint64(1) << false << 600.0;
        QTest::newRow("sales return") << qint64(2) << qint64(1) << true << 400.0;
        QTest::newRow("purchase invoice") << qint64(2) << qint64(2) << false << 400.0;
        // Orders and dispatch notes do not move the balance, so the new figure equals the old 500.
        QTest::newRow("sales order") << qint64(1) << qint64(1) << false << 500.0;
        QTest::newRow("dispatch note") << qint64(3) << qint64(1) << false << 500.0;
    }
    void yazdirmaBakiyesi()
    {
        QFETCH(qint64, tip);
        QFETCH(qint64, yon);
        QFETCH(bool, iade);
        QFETCH(double, yeni);
        M_CLCARD c = BelgeGirisOrtami::cari();
        c.setDeger(L("DEBIT"), 500.0);
        c.setDeger(L("CREDIT"), 0.0);
        // Stored as well as passed to the state, so the balance in the database and the one in
        // memory both start from 500.
        BelgeGirisOrtami::cariKaydet(c);
        // VAT is 0 so that the total is exactly 100 and the balances stay round numbers.
        BelgeGirisOrtami::satirYaz({ { L("PRICE"), 100.0 }, { L("VAT"), 0.0 } });
        Static::ayarlarJson().insert(L("BELGE_ISLEM_SONRASI_YAZDIRMA_SOR"), true);
        m_betik->onay(true);
        // Built here and not with durum, because IADE has to be set before initState and the
        // customer carries its own balance.
        FaturaFisIslemleriPageState s(c, tip, std::nullopt, yon, std::nullopt);
        s.belgeSecenekleri.insert(L("IADE"), iade);
        bekle(s.initState());
        QCOMPARE(s.satirlar.GENEL_TOPLAM, 100.0);
        QList<std::pair<qint64, YazdirSecenekleri>> baskilar;
        // Catches the print job, so its document id and balances can be compared without printing
        // anything.
        s.yazdirici = [&baskilar](qint64 id, YazdirSecenekleri y) { baskilar.append({ id, y }); };
        QSignalSpy kapandi(&s, &FaturaFisIslemleriPageState::kapat);
        bekle(s.siparisOnayla());
        QCOMPARE(basliklar().size(), 1);
        QCOMPARE(baskilar.size(), 1);
        // The print must refer to the header just written, so it can only be issued after the save
        // has a PK_ID.
        QCOMPARE(baskilar.first().first, basliklar().first().value(L("PK_ID")).toLongLong());
        // An unset optional turns into -1, a figure no row expects, so a missing balance fails
        // too.
        QCOMPARE(baskilar.first().second.eskiBakiye.value_or(-1), 500.0);
        QCOMPARE(baskilar.first().second.yeniBakiye.value_or(-1), yeni);
        QCOMPARE(baskilar.first().second.iade, iade);
        QCOMPARE(baskilar.first().second.islemTuru, int(tip));
        // The close signal may come after siparisOnayla has returned, so it is waited for.
        QTRY_COMPARE(kapandi.size(), 1);
        QCOMPARE(kapandi.first().first().toMap(),
            (QVariantMap { { L("islem"), 1 }, { L("PK_ID"), basliklar().first().value(L("PK_ID")).toLongLong() } }));
    }

    // A save that fails writing its header leaves nothing saved: the lines stay pending, the
    // balance stays, the user is told and may try again.
    void basarisizKayit()
    {
        // The line stands for the user's work, which must survive the failure.
        BelgeGirisOrtami::satirYaz({ { L("PRICE"), 100.0 }, { L("VAT"), 0.0 } });
        // SQLite's abort undoes only the failing insert and leaves an open transaction as it is.
        // Anything the save wrote before it has to be undone by the save itself.
        BelgeGirisOrtami::sql("create trigger yazilamaz before insert on M_ORDER_FICHE "
                              "begin select raise(abort, 'disk dolu'); end");
        // The whole customer record is kept and compared later, so a change to any of its fields
        // is noticed, not only the balance.
        const QVariantMap cariOnce = BelgeGirisOrtami::kayitliCari();
        auto s = durum();
        QSignalSpy kapandi(s.get(), &FaturaFisIslemleriPageState::kapat);
        m_betik->onay(true);
        bekle(s->siparisOnayla());
        QVERIFY(basliklar().isEmpty());
        // -1 marks a line that belongs to no document yet, so it can still be saved on the next
        // try.
        QCOMPARE(BelgeGirisOrtami::satirlar(L("ORDFICHEREF=-1")).size(), 1);
        QCOMPARE(BelgeGirisOrtami::kayitliCari(), cariOnce);
        QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: ") + Static::getLangData(L("uyari")) });
        QVERIFY(!s->kaydediliyor());
        QCOMPARE(kapandi.size(), 0);
    }

    // Printing before a save prints the pending lines under no document and stores nothing.
    void kaydetmedenYazdirma()
    {
        BelgeGirisOrtami::satirYaz({ { L("PRICE"), 100.0 }, { L("VAT"), 0.0 }, { L("AMOUNT"), 2.0 } });
        auto s = durum();
        QList<std::pair<qint64, YazdirSecenekleri>> baskilar;
        s->yazdirici = [&baskilar](qint64 id, YazdirSecenekleri y) { baskilar.append({ id, y }); };
        // Returns without a task to wait for, so the print job is already there on the next line.
        s->kaydetmedenYazdir();
        QCOMPARE(baskilar.size(), 1);
        // No header exists, so the id is -1 and the lines travel in fisDetaylari instead of being
        // looked up by document.
        QCOMPARE(baskilar.first().first, qint64(-1));
        QCOMPARE(baskilar.first().second.fisDetaylari.value_or(QList<QVariantMap>()).size(), 1);
        // The size check above ends the test when the optional is unset, so it holds a line by the
        // time it is dereferenced.
        QCOMPARE(baskilar.first().second.fisDetaylari->first().value(L("AMOUNT")).toDouble(), 2.0);
        QVERIFY(basliklar().isEmpty());
        QCOMPARE(BelgeGirisOrtami::satirlar(L("ORDFICHEREF=-1")).size(), 1);
    }

    // Lines taken from the customer's recent transactions come with the price and discount
    // chosen there and the quantity typed.
    void sonIslemlerdenSatir()
    {
        // Takes the place of the recorder from init, and plays a user who picks item 8 and types a
        // quantity of 3.
        SayfaKayitlari::acici() = [](const QString &sinif, const QVariantMap &) -> QCoro::Task<QVariant> {
            if (sinif != L("MusteriSonIslemlerPage"))
                co_return QVariant();
            QVariantMap u = BelgeGirisOrtami::urun(8);
            u.insert(L("EKLENEN_MIKTAR"), 3.0);
            // Two past transactions, of which only the second is selected. A price of 99 on the
            // new line would mean the first entry was taken without looking at SELECTED.
            u.insert(L("DETAILS"),
                QVariantList { QVariantMap { { L("SELECTED"), false }, { L("PRICE"), 99.0 } },
                    QVariantMap { { L("SELECTED"), true }, { L("PRICE"), 12.5 }, { L("CURRENCY"), 160 },
                        { L("INCVAT"), 0 }, { L("DISCOUNT"), 4.0 } } });
            co_return QVariantList { u };
        };
        auto s = durum();
        bekle(s->sonIslemler());
        const auto l = BelgeGirisOrtami::satirlar();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value(L("STOCKREF")).toLongLong(), qint64(8));
        QCOMPARE(l.first().value(L("AMOUNT")).toDouble(), 3.0);
        QCOMPARE(l.first().value(L("PRICE")).toDouble(), 12.5);
        QCOMPARE(l.first().value(L("DISCOUNT1")).toDouble(), 4.0);
    }

    // A cash document opens the collection entry over the page; anything else closes it.
    void tahsilat_data()
    {
        QTest::addColumn<qint64>("tip");
        QTest::addColumn<qint64>("yon");
        QTest::addColumn<bool>("pesin");
        // The cpType expected by the collection page. 0 is used by the test itself for rows where
        // that page must not open.
        QTest::addColumn<int>("cpType");
        QTest::newRow("cash sale") << qint64(2) << qint64(1) << true << 1;
        QTest::newRow("cash purchase") << qint64(2) << qint64(2) << true << 2;
        // Paying in cash is not enough: an order closes the page just like an invoice on account.
        QTest::newRow("cash order") << qint64(1) << qint64(1) << true << 0;
        QTest::newRow("invoice on account") << qint64(2) << qint64(1) << false << 0;
    }
    void tahsilat()
    {
        QFETCH(qint64, tip);
        QFETCH(qint64, yon);
        QFETCH(bool, pesin);
        QFETCH(int, cpType);
        auto s = durum(tip, yon);
        s->belgeSecenekleri.insert(L("PESIN"), pesin);
        QSignalSpy kapandi(s.get(), &FaturaFisIslemleriPageState::kapat);
        // Called directly with an amount of 118 and document 31, so no save is needed. On return
        // nothing may have opened or closed yet; both happen later from the event loop, hence the
        // waiting checks below.
        s->tahsilat(118.0, 31);
        // after the save's own step
        QVERIFY(m_acilan.isEmpty() && kapandi.isEmpty());
        if (cpType == 0) {
            QTRY_COMPARE(kapandi.size(), 1);
            // The closing result carries the document id that was passed in.
            QCOMPARE(kapandi.first().first().toMap(), (QVariantMap { { L("islem"), 1 }, { L("PK_ID"), qint64(31) } }));
            QVERIFY(m_acilan.isEmpty());
            return;
        }
        QTRY_COMPARE(m_acilan, QStringList { L("MusteriTahsilatOdemePage") });
        const QVariantMap a = m_argumanlar.first();
        QCOMPARE(a.value(L("cpType")).toInt(), cpType);
        QCOMPARE(a.value(L("tutar")).toDouble(), 118.0);
        // The customer is handed over as a map, so its reference is read by key.
        QCOMPARE(a.value(L("cari")).toMap().value(L("LOGICALREF")).toLongLong(), qint64(42));
        QCOMPARE(a.value(L("islemTuru")).toInt(), 0);
        // The document page has to stay open underneath the collection page.
        QVERIFY(kapandi.isEmpty());
    }

    // A second confirm while the first save still waits for the service starts nothing.
    void ikiKezOnay()
    {
        // The risk check is switched on only to give the first save a service answer to wait for,
        // which leaves a gap for the second confirm.
        Static::ayarlarJsonSistem().insert(L("RISK_KONTROL_DURUMU"), true);
        m_o->servis->sonucVer(riskYolu, 1, QVariantList { QVariantMap() });
        BelgeGirisOrtami::satirYaz({});
        auto s = durum();
        // The task runs up to its first wait as soon as it is called, so the busy flag is already
        // set on the next line.
        auto birinci = s->siparisOnayla();
        QVERIFY(s->kaydediliyor());
        bekle(s->siparisOnayla());
        bekle(std::move(birinci));
        // One header and one risk request for two confirms: the second returned before doing any
        // work.
        QCOMPARE(basliklar().size(), 1);
        QCOMPARE(m_o->servis->isteklerYolu(riskYolu).size(), 1);
        QVERIFY(!s->kaydediliyor());
    }

    // A second press on the page while the first write is under way does nothing: a second
    // confirm sends no second request and writes no second document, the save button opens
    // no second header drawer, and a second delete-all asks nothing more. The action comes
    // back when the first ends.
    void ikinciBasisTekKayit_data()
    {
        // Apart from onay, which calls siparisOnayla directly, each value is the object name of
        // the button to press.
        QTest::addColumn<QString>("ikinci");
        QTest::newRow("confirm again") << L("onay");
        QTest::newRow("save button") << L("kaydetButonu");
        QTest::newRow("delete all again") << L("tumunuSilButonu");
    }
    void ikinciBasisTekKayit()
    {
        QFETCH(QString, ikinci);
        Static::ayarlarJsonSistem().insert(L("RISK_KONTROL_DURUMU"), true);
        m_o->servis->sonucVer(riskYolu, 1, QVariantList { QVariantMap() });
        BelgeGirisOrtami::satirYaz({});
        auto *p = new FaturaFisIslemleriPage(BelgeGirisOrtami::cari(), 2, std::nullopt, 1, std::nullopt);
        std::unique_ptr<QWidget> sahip(p);
        // The page loads by itself after it is built. Acting before its one line is in would
        // confirm an empty document.
        QTRY_COMPARE(p->state().kalemSayisi, 1);
        // Forgets pages opened while loading, so the drawer check below sees only what the second
        // press caused.
        m_acilan.clear();
        FaturaFisIslemleriPageState &s = p->state();
        // For a direct confirm the save button is still looked up, because its enabled state is
        // checked while the save runs.
        auto *dugme = p->findChild<QPushButton *>(ikinci == L("onay") ? L("kaydetButonu") : ikinci);
        QVERIFY(dugme);
        if (ikinci == L("tumunuSilButonu")) {
            // the question stays open while the second press comes
            dugme->click();
            QTRY_COMPARE(KwTest::acikDiyaloglar().size(), 1);
            dugme->click();
            // Leaves time for a second question to appear; without the wait the count of one would
            // prove little.
            QTest::qWait(50);
            QCOMPARE(KwTest::acikDiyaloglar().size(), 1);
            QVERIFY(s.kaydediliyor());
            QVERIFY(!dugme->isEnabled());
            // Answering yes lets the first delete finish. Then the lines are gone and the button
            // works again.
            KwTest::acikDiyaloglar().first()->findChild<QPushButton *>(L("evetButonu"))->click();
            QTRY_VERIFY(!s.kaydediliyor());
            QVERIFY(BelgeGirisOrtami::satirlar().isEmpty());
            QVERIFY(dugme->isEnabled());
            return;
        }
        auto birinci = s.siparisOnayla();
        // Read while the first save is still waiting; it is checked further down, once that save
        // has ended.
        const bool kapali = !dugme->isEnabled();
        // click() does nothing on a disabled button, so the else branch depends on the page having
        // disabled it.
        if (ikinci == L("onay"))
            bekle(s.siparisOnayla());
        else
            dugme->click();
        QVERIFY(!m_acilan.contains(L("FaturaFisBaslikCekmecesi")));
        bekle(std::move(birinci));
        QCOMPARE(basliklar().size(), 1);
        QCOMPARE(m_o->servis->isteklerYolu(riskYolu).size(), 1);
        QVERIFY(kapali);
        QVERIFY(!s.kaydediliyor());
        QVERIFY(dugme->isEnabled());
    }

    // A confirm while the campaign run still rewrites the lines waits for it, and saves the
    // lines the run left.
    void kampanyaBitinceKaydeder()
    {
        Static::ayarlarJsonSistem().insert(L("LOGO_MODEL"), 2);
        Static::ayarlarJsonSistem().insert(
            L("REST_SERVIS_AYARLARI"), QVariantMap { { L("KAMPANYA_UYGULAMA_TURU"), 1 } });
        BelgeGirisOrtami::satirYaz({ { L("PRICE"), 100.0 }, { L("VAT"), 0.0 } });
        // The trial save answers with the item and a discount row of 10 percent, which should end
        // up as DISCOUNT1 on the stored line.
        m_o->servis->sonucVer(L("/api/Belge/SiparisKaydet"),
            denemeCevabi({ QVariantMap { { L("TYPE"), 0 }, { L("STOCKREF"), 7 }, { L("UOMREF"), 1 } },
                QVariantMap { { L("TYPE"), 2 }, { L("DISCOUNT_RATE"), 10.0 } } }));
        auto s = durum();
        // The answer takes 300 ms and the check below comes after 150 ms, while the campaign still
        // runs. Moving the two times closer together would make the test unreliable.
        m_o->servis->yavasGecikmeMs = 300;
        // Added after durum, so that the requests made by initState are not the ones slowed down.
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        // Started without waiting, so the confirm below arrives in the middle of the campaign.
        auto kampanya = s->kampanyaUygula(false);
        QVERIFY(s->kampanyaCalisiyor());
        auto kayit = s->siparisOnayla();
        QTest::qWait(150);
        // A header here would mean the lines were saved before the campaign had changed them.
        QVERIFY(basliklar().isEmpty());
        bekle(std::move(kampanya));
        bekle(std::move(kayit));
        QCOMPARE(basliklar().size(), 1);
        const qint64 fis = basliklar().first().value(L("PK_ID")).toLongLong();
        const auto l = BelgeGirisOrtami::satirlar();
        QCOMPARE(l.size(), 1);
        // The line must belong to the new document and carry the campaign's discount. Had the save
        // used the old lines, DISCOUNT1 would not be 10.
        QCOMPARE(l.first().value(L("ORDFICHEREF")).toLongLong(), fis);
        QCOMPARE(l.first().value(L("DISCOUNT1")).toDouble(), 10.0);
    }

    // Re-saving a stored document is held to the discount limit too.
    void kayitliBelgeIskontoSiniri()
    {
        // Inserted by hand to fix the PK_ID at 57, which the line below refers to and durum opens.
        BelgeGirisOrtami::sql("insert into M_ORDER_FICHE (PK_ID, M_TYPE, TRCODE, CLIENTREF, NETTOTAL, IS_SYNC) "
                              "values (57, 2, 8, 42, 10, 0)");
        BelgeGirisOrtami::satirYaz({ { L("ORDFICHEREF"), 57 }, { L("DISCOUNT1"), 20.0 } });
        auto s = durum(2, 1, 57);
        QVERIFY(s->satirlar.KAMPANYASIZ_TOPLAM_ISKONTO > 0);
        // 5 percent is well under the line's discount of 20, so the update has to be refused.
        s->belgeYetki.insert(L("MAX_ISKONTO_ORAN"), 5.0);
        QSignalSpy kapandi(s.get(), &FaturaFisIslemleriPageState::kapat);
        bekle(s->siparisGuncelle());
        QCOMPARE(snackMesaji(), Static::getLangData(L("max_iskonto_oranini_gectiniz")));
        QVERIFY(kapandi.isEmpty());
        // NETTOTAL still has the inserted 10, so the refusal came before the header was rewritten.
        QCOMPARE(BaseRepository(L("M_ORDER_FICHE")).getAll().value(0).value(L("NETTOTAL")).toDouble(), 10.0);
    }
};

KAV_TEST(BelgeKaydetTest)
#include "tst_BelgeKaydetTest.moc"
