/*
 * Drives the slip page and its state object against a fake service and a local database, then
 * checks what was posted, what is stored and what the user was told. Test lines are written
 * straight into the database or added through the state, and a save posts them as a slip. The
 * service's answer decides what follows: success clears the slip, a refusal returns its lines to
 * pending, and a lost answer keeps the slip for resending. The environment and settings are
 * rebuilt before each test and taken down after it, because settings, rights and open dialogs are
 * shared by the whole process.
 */
#include "../belge_islemleri/BelgeGirisOrtami.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "SahteBarkodTarayici.h"
#include "diger_malzeme_fisleri/DigerMalzemeFisleriPage.h"
#include "diger_malzeme_fisleri/DigerMalzemeFisleriPageState.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Answers are set and requests are looked up by this full path, so both sides have to build it
// here to meet.
QString api(const char *p)
{
    return QStringLiteral("/api") + QString::fromUtf8(p);
}

const char *const kayitYolu = "/Belge/SayimGirisCikisIslemleri";
const char *const maliyetYolu = "/Malzeme/GetStokMaliyet";
const char *const aramaYolu = "/Malzeme/OnlineStokAra";

} // namespace

// An other material slip: its kind and warehouse, the cost that prices a new line, the
// searches that add lines, the pending lines of the chosen kind only, and the save with
// what a refused save leaves behind.
class MalzemeFisiGirisTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;
    // Answers the questions a test lets appear and logs them in sorulanlar, so a test can also
    // prove that a question was not asked.
    std::unique_ptr<KwBetik> m_betik;
    // Pages opened by name during the test, with their arguments; an empty list shows that a
    // search went on without opening a selection page.
    QList<QPair<QString, QVariantMap>> m_acilan;
    QVariant m_secilen;
    // Copy of the process-wide system settings, which kural and some tests change in place.
    QVariantMap m_eskiSistem;

    // Builds a state with kind and warehouse already chosen, so no question comes up. It lists the
    // lines stored at this moment: a line written with satir afterwards is not seen until
    // detayListele runs again.
    std::unique_ptr<DigerMalzemeFisleriPageState> ekran(qint64 trCode = 12)
    {
        auto s = std::make_unique<DigerMalzemeFisleriPageState>();
        s->fisTuru = { { "NAME", "Sarf Fişi" }, { "TRCODE", trCode } };
        s->depo = { { "NR", 2 }, { "NAME", "Şube" } };
        bekle(s->detayListele());
        return s;
    }
    // Replaces the whole URETIM_AYAR group, so nothing from an earlier rule remains. An invalid
    // value leaves FIYAT_ATAMASI out, which is a different case from rule 0.
    static void kural(QVariant fiyatAtamasi)
    {
        QVariantMap a;
        if (fiyatAtamasi.isValid())
            a.insert("FIYAT_ATAMASI", fiyatAtamasi);
        Static::ayarlarJsonSistem().insert("URETIM_AYAR", a);
    }
    // Reads the database and not the page's list, so it shows what would survive the page. The
    // extra condition is appended as it stands and has to begin with " and".
    static QList<QVariantMap> bekleyenler(const char *ek = "")
    {
        return BelgeGirisOrtami::satirlar(QString("ORDFICHEREF = -98 and CLIENTREF = -1") + QString::fromUtf8(ek));
    }
    // A header found here is a slip whose save is not settled yet. Headers carry M_TYPE 98, while
    // the pending lines are marked with -98.
    static QList<QVariantMap> basliklar()
    {
        return BaseRepository("M_ORDER_FICHE").getAllWithSpecificQuery("M_TYPE = 98", {}, false);
    }
    // Joins the title and message of the visible bar with '|', as in "Bilgi|İşlem başarılı.", and
    // gives an empty text when no bar is showing.
    static QString snack()
    {
        return KwSnackBar::gorunen() ? KwTest::metinler(KwSnackBar::gorunen()).join('|') : QString();
    }
    // Parses the slips out of the last save request only, and gives an empty list when nothing was
    // posted. A test that compares several saves has to go through the requests itself.
    QVariantList gonderilenFisler() const
    {
        const auto l = m_o->servis->isteklerYolu(api(kayitYolu));
        return l.isEmpty() ? QVariantList() : KavJson::parse(l.last().form.value("sayim_fisleri").toUtf8()).toList();
    }
    // Writes a pending line past the page, so no cost is asked for and the price is fixed at 2.0.
    // The default customer -1 makes it a line of this screen; another value makes it one the
    // screen must leave alone.
    static qint64 satir(qint64 trCode, qint64 stok = 7, qint64 cari = -1)
    {
        return BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", -98 }, { "CLIENTREF", cari }, { "TRCODE", trCode },
            { "STOCKREF", stok }, { "PRICE", 2.0 } });
    }

private Q_SLOTS:
    // The tests compare Turkish messages and kind names word for word, so the language has to be
    // loaded before the first of them.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        // Has to be copied before kural(0) below writes into the same map, otherwise cleanup would
        // put the changed settings back.
        m_eskiSistem = Static::ayarlarJsonSistem();
        m_o = std::make_unique<BelgeGirisOrtami>();
        m_betik = std::make_unique<KwBetik>();
        m_acilan.clear();
        m_secilen = QVariant();
        // Warehouse 3 exists in the table but is outside the default rights [0,2]; tests that need
        // a single authorised warehouse switch the rights to [3].
        BelgeGirisOrtami::sql("insert into M_WAREHOUSE (NR, NAME) values (0,'Merkez'), (2,'Şube'), (3,'Depo 3')");
        KavLocalStorage().setLocalStorageString("yetki",
            QString::fromUtf8(KavJson::yaz(
                QVariantMap { { "YETKI_ROOT", QVariantMap { { "AMBAR_YETKI", QVariantMap { { "YETKILI_DEPOLAR", "[0,2]" } } } } } })));
        m_o->servis->sonucVer(api(kayitYolu), 1);
        // The two prices differ on purpose of the checks: a line priced 7.5 can only have used the
        // last purchase and one priced 4.25 only the average.
        m_o->servis->sonucVer(api(maliyetYolu), 1,
            QVariantMap { { "COST_TYPE", 3 }, { "SON_SATIN_ALMA_FIYAT", 7.5 }, { "ORTALAMA_MALIYET", 4.25 } });
        // Rule 0 takes no price from the cost, so tests that are not about pricing do not depend
        // on the cost answer.
        kural(0);
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << qMakePair(sinif, a);
            co_return m_secilen;
        };
    }
    void cleanup()
    {
        // A dialog or bar left open would be picked up by the next test, whose helpers look for
        // whatever is showing at the time.
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->reject();
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        // Taken down in the reverse order of init, and the settings are put back last, once
        // nothing of the test is left to change them.
        m_betik.reset();
        m_o.reset();
        Static::ayarlarJsonSistem() = m_eskiSistem;
    }

    // Two results are kept apart: "kayit" tells whether a price record comes back at all, and an
    // invalid "fiyat" means a record that has no price in it.
    void fiyat_data()
    {
        QTest::addColumn<qint64>("kural");
        QTest::addColumn<QVariantMap>("maliyet");
        QTest::addColumn<bool>("kayit");
        QTest::addColumn<QVariant>("fiyat");
        const QVariantMap tam { { "COST_TYPE", 3 }, { "SON_SATIN_ALMA_FIYAT", 7.5 }, { "ORTALAMA_MALIYET", 4.25 } };
        QVariantMap turSiz = tam;
        turSiz.remove("COST_TYPE");
        QTest::newRow("last purchase") << qint64(1) << tam << true << QVariant(7.5);
        QTest::newRow("average") << qint64(3) << tam << true << QVariant(4.25);
        // Rule 4 still gives a record, only without a price, unlike rules 0 and 2, which give no
        // record.
        QTest::newRow("cost run: no price") << qint64(4) << tam << true << QVariant();
        // Rule 5 lets COST_TYPE decide: 3 takes the average 4.25, a missing type falls back to the
        // last purchase 7.5, and 2 gives no record.
        QTest::newRow("mixed, average") << qint64(5) << tam << true << QVariant(4.25);
        QTest::newRow("mixed without a type") << qint64(5) << turSiz << true << QVariant(7.5);
        QTest::newRow("mixed, defined") << qint64(5) << QVariantMap { { "COST_TYPE", 2 } } << false << QVariant();
        QTest::newRow("none") << qint64(0) << tam << false << QVariant();
        QTest::newRow("defined price") << qint64(2) << tam << false << QVariant();
        QTest::newRow("missing") << qint64(-1) << tam << false << QVariant();
        // An answer without the average field is priced 0.0 and is not treated as having no price.
        QTest::newRow("empty answer") << qint64(3) << QVariantMap() << true << QVariant(0.0);
    }
    void fiyat()
    {
        QFETCH(qint64, kural);
        QFETCH(QVariantMap, maliyet);
        QFETCH(QVariant, fiyat);
        // The function is static and works from the rule and the cost map alone, so the table
        // needs neither a page nor a request.
        const std::optional<M_ITEM_PRICE_LIST> f = DigerMalzemeFisleriPageState::fiyatKaydi(kural, maliyet);
        QTEST(f.has_value(), "kayit");
        if (!f)
            return;
        QCOMPARE(f->ondalik("PRICE").has_value(), fiyat.isValid());
        if (fiyat.isValid()) {
            QCOMPARE(*f->ondalik("PRICE"), fiyat.toDouble());
            // The fallback of -1 makes a missing field fail too: VAT inclusion and currency have
            // to be written as 0, not just left out.
            QCOMPARE(f->tamsayi("INCVAT").value_or(-1), 0);
            QCOMPARE(f->tamsayi("CURRENCY").value_or(-1), 0);
        }
    }

    // The cost is asked for whatever the rule; a new line gets the cost's price.
    void satirEkleme_data()
    {
        QTest::addColumn<QVariant>("kural");
        QTest::addColumn<double>("fiyat");
        QTest::newRow("last purchase") << QVariant(1) << 7.5;
        QTest::newRow("mixed") << QVariant(5) << 4.25;
    }
    void satirEkleme()
    {
        QFETCH(QVariant, kural);
        // The class name is needed because the fetched variable of the same name hides the helper
        // function.
        MalzemeFisiGirisTest::kural(kural);
        // the line logic keeps a price on these slips only when the company allows one
        Static::ayarlarJsonSistem().insert("DIGER_MALZEME_FISLERI_BIRIM_FIYAT", 1);
        auto s = ekran();
        bekle(s->detayEkle(BelgeGirisOrtami::urun(7, { { "AMOUNT", 3 } })));
        // The cost is requested for the product's unit, id 71 here, and not for the product id 7.
        QCOMPARE(m_o->servis->isteklerYolu(api(maliyetYolu)).last().form.value("urunBirimId"), QString("71"));
        const QList<QVariantMap> l = bekleyenler();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value("TRCODE").toLongLong(), 12);
        QCOMPARE(l.first().value("AMOUNT").toDouble(), 3.0);
        QTEST(l.first().value("PRICE").toDouble(), "fiyat");
        // The page's own list already holds the new line, with no call to detayListele from the
        // test.
        QCOMPARE(s->satirlar.DETAYLAR.size(), 1);
    }

    // A failed cost request stops the line only when the rule needs the cost. Under rule 1 nothing
    // is stored and a warning is shown; under rule 0 the same failure is passed over. The two
    // requests at the end show that the cost was asked for both times.
    void maliyetHatasi()
    {
        m_o->servis->sonucVer(api(maliyetYolu), 99, QVariant(), "hata");
        kural(1);
        auto s = ekran();
        bekle(s->detayEkle(BelgeGirisOrtami::urun(7)));
        QVERIFY(bekleyenler().isEmpty());
        QCOMPARE(snack(), QString("Uyarı|İşlem sırasında hata oluştu."));
        // a rule that does not use the cost adds the line anyway
        kural(0);
        bekle(s->detayEkle(BelgeGirisOrtami::urun(7)));
        QCOMPARE(bekleyenler().size(), 1);
        QCOMPARE(m_o->servis->isteklerYolu(api(maliyetYolu)).size(), 2);
    }

    // Only the chosen kind's lines are listed, totalled and sent; closing removes every
    // kind's line of this screen but not another customer's -98 line.
    void secilenTur()
    {
        // Three lines that differ in one respect each: another kind, the chosen kind with product
        // 8, and another customer. Product 8 in the list and in the post then proves which one was
        // taken.
        satir(11);
        satir(12, 8);
        satir(11, 7, 42);
        auto s = ekran(12);
        QCOMPARE(s->satirlar.DETAYLAR.size(), 1);
        QCOMPARE(s->satirlar.DETAYLAR.first().tamsayi("STOCKREF").value_or(0), 8);
        bekle(s->stokFisKaydet());
        const QVariantList f = gonderilenFisler();
        QCOMPARE(f.size(), 1);
        const QVariantList d = f.first().toMap().value("ORDER_DETAILS").toList();
        QCOMPARE(d.size(), 1);
        QCOMPARE(d.first().toMap().value("STOCKREF").toLongLong(), 8);
        // The save took the kind 12 line only, so the kind 11 line is still pending until
        // detaylariSil removes it.
        QCOMPARE(bekleyenler().size(), 1);
        bekle(s->detaylariSil());
        QVERIFY(bekleyenler().isEmpty());
        QCOMPARE(BelgeGirisOrtami::satirlar("ORDFICHEREF = -98 and CLIENTREF = 42").size(), 1);
    }

    // Covers the empty slip first, which is stopped with a warning before any request, and then a
    // full save that posts the header fields, closes the page and leaves no local copy.
    void kayit()
    {
        auto s = ekran();
        bekle(s->stokFisKaydet());
        QCOMPARE(snack(), QString("Uyarı|Lütfen ürün ekleyiniz."));
        QVERIFY(m_o->servis->isteklerYolu(api(kayitYolu)).isEmpty());
        satir(12);
        s->baslik.insert("FIS_NO", "F-1");
        s->baslik.insert("ACIKLAMA1", "not");
        // The state was built before the line was written, so without listing again the save would
        // still find an empty slip.
        bekle(s->detayListele());
        QSignalSpy kapat(s.get(), &DigerMalzemeFisleriPageState::kapat);
        bekle(s->stokFisKaydet());
        const auto i = m_o->servis->isteklerYolu(api(kayitYolu)).last();
        // These slips move nothing between warehouses: the chosen warehouse, 2 here, is sent as
        // both source and target.
        QCOMPARE(i.form.value("kaynak_depo"), QString("2"));
        QCOMPARE(i.form.value("hedef_depo"), QString("2"));
        const QVariantMap fis = gonderilenFisler().first().toMap().value("ORDER_FICHE").toMap();
        QCOMPARE(fis.value("FICHENO").toString(), QString("F-1"));
        QCOMPARE(fis.value("GENEXP1").toString(), QString("not"));
        QCOMPARE(fis.value("TRCODE").toLongLong(), 12);
        QCOMPARE(snack(), QString("Bilgi|İşlem başarılı."));
        QCOMPARE(kapat.size(), 1);
        QVERIFY(basliklar().isEmpty());
        QVERIFY(bekleyenler().isEmpty());
    }

    // A refused save, or a page without a code (the service took nothing), keeps the lines
    // as pending lines and leaves no header; the retry sends one slip with the lines.
    void reddedilenKayit_data()
    {
        QTest::addColumn<bool>("sayfa404");
        QTest::newRow("red") << false;
        QTest::newRow("404 sayfasi") << true;
    }
    void reddedilenKayit()
    {
        QFETCH(bool, sayfa404);
        satir(12);
        satir(12, 8);
        auto s = ekran();
        // Both ways count as a plain refusal: an answer with result code 2, or a 404 page that
        // carries no code at all.
        if (sayfa404)
            m_o->servis->arizaEkle(FakeService::Ariza::Sayfa404);
        else
            m_o->servis->sonucVer(api(kayitYolu), 2);
        QSignalSpy kapat(s.get(), &DigerMalzemeFisleriPageState::kapat);
        bekle(s->stokFisKaydet());
        QCOMPARE(snack(), QString("Uyarı|Bir hata oluştu."));
        QCOMPARE(kapat.size(), 0);
        QVERIFY(basliklar().isEmpty());
        // Checked in the database and in the page's list, since the retry below works from the
        // same page without listing again.
        QCOMPARE(bekleyenler(" and TRCODE = 12").size(), 2);
        QCOMPARE(s->satirlar.DETAYLAR.size(), 2);
        // Sets the answer back to success for the retry. The 404 fault needs no undoing, as it was
        // spent on the first request.
        m_o->servis->sonucVer(api(kayitYolu), 1);
        bekle(s->stokFisKaydet());
        const QVariantList f = gonderilenFisler();
        QCOMPARE(f.size(), 1);
        QCOMPARE(f.first().toMap().value("ORDER_DETAILS").toList().size(), 2);
        QCOMPARE(kapat.size(), 1);
        QVERIFY(basliklar().isEmpty());
        QVERIFY(bekleyenler().isEmpty());
    }

    // A lost answer (the service may have booked the slip) keeps the slip as it went: no
    // lines go back to pending, and the next save, from this page or a new one, sends the
    // same slip with the same GUID once more, alone.
    void kayipCevap_data()
    {
        // The fault is carried as an int and cast back in the test, so the enum needs no
        // registration as a Qt meta type.
        QTest::addColumn<int>("ariza");
        QTest::addColumn<bool>("yeniSayfa");
        QTest::newRow("stored, then dropped") << int(FakeService::Ariza::IsleyipKes) << false;
        QTest::newRow("dropped, new page") << int(FakeService::Ariza::BaglantiKes) << true;
        QTest::newRow("unreadable body") << int(FakeService::Ariza::BozukGovde) << false;
        QTest::newRow("error page, new page") << int(FakeService::Ariza::Hata500) << true;
    }
    void kayipCevap()
    {
        QFETCH(int, ariza);
        QFETCH(bool, yeniSayfa);
        satir(12);
        satir(12, 8);
        auto s = ekran();
        m_o->servis->arizaEkle(FakeService::Ariza(ariza));
        QSignalSpy kapat(s.get(), &DigerMalzemeFisleriPageState::kapat);
        bekle(s->stokFisKaydet());
        QCOMPARE(snack(), QString("Uyarı|") + QString::fromUtf8(DigerMalzemeFisleriPageState::bekleyenFisMetni));
        QCOMPARE(kapat.size(), 0);
        // The lines now belong to the stored header, which is why the pending list is empty
        // although nothing was confirmed.
        QCOMPARE(basliklar().size(), 1);
        QVERIFY(bekleyenler().isEmpty());
        // Copied now, because the successful resend deletes the header and its GUID would no
        // longer be there to compare.
        const QVariantMap giden = basliklar().first();
        QVERIFY(!giden.value("GUID").toString().isEmpty());
        // A fresh page knows nothing of the first save, so this case proves that the kept slip is
        // found from the database and not from the old page's memory.
        if (yeniSayfa) {
            s.reset();
            s = ekran();
        }
        // A second spy is needed because s may be a new object by now; on the same page it counts
        // only the closing caused by the resend.
        QSignalSpy kapat2(s.get(), &DigerMalzemeFisleriPageState::kapat);
        const qsizetype once = m_o->servis->isteklerYolu(api(kayitYolu)).size();
        bekle(s->stokFisKaydet());
        // Exactly one more request: the kept slip goes alone, with no empty slip posted after it.
        QCOMPARE(m_o->servis->isteklerYolu(api(kayitYolu)).size(), once + 1);
        const QVariantList f = gonderilenFisler();
        QCOMPARE(f.size(), 1);
        QCOMPARE(f.first().toMap().value("ORDER_FICHE").toMap().value("GUID"), giden.value("GUID"));
        QCOMPARE(f.first().toMap().value("ORDER_DETAILS").toList().size(), 2);
        QCOMPARE(snack(), QString("Bilgi|İşlem başarılı."));
        QCOMPARE(kapat2.size(), 1);
        QVERIFY(basliklar().isEmpty());
        QVERIFY(bekleyenler().isEmpty());
    }

    // The page closed while its save waits: the answer still settles the slip, and nothing
    // touches the closed page.
    void kayitSirasindaKapanir_data()
    {
        QTest::addColumn<bool>("bekleyenFis");
        QTest::newRow("new slip") << false;
        QTest::newRow("kept slip sent again") << true;
    }
    void kayitSirasindaKapanir()
    {
        QFETCH(bool, bekleyenFis);
        satir(12);
        auto s = ekran();
        // Loses a first answer so that a kept slip exists; the slow save below then resends that
        // slip and does not create a new one.
        if (bekleyenFis) {
            m_o->servis->arizaEkle(FakeService::Ariza::BaglantiKes);
            bekle(s->stokFisKaydet());
            QCOMPARE(basliklar().size(), 1);
        }
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 200;
        // The save is started but not awaited, so the page can be destroyed while the request is
        // still on its way.
        auto gorev = s->stokFisKaydet();
        s.reset();
        // Waits well past the 200 ms answer. An empty header table afterwards shows that the
        // answer was handled although the page was gone.
        QTest::qWait(500);
        QVERIFY(basliklar().isEmpty());
        QVERIFY(bekleyenler().isEmpty());
    }

    // The kinds are named in the chosen language.
    void turlerDilde()
    {
        // Runs on every way out, including an early return from a failed check, so the tests that
        // follow still find Turkish texts.
        const auto geri = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        QStringList adlar;
        for (const QVariant &t : DigerMalzemeFisleriPageState::fisTurleri())
            adlar << t.toMap().value("NAME").toString();
        QCOMPARE(adlar, (QStringList { "Scrap Slip", "Consumption Slip", "Production Input Slip", "Count Surplus Slip",
                            "Count Shortage Slip" }));
    }

    // New lines saved while a kept slip waits go as a slip of their own beside it.
    void kayipCevaptanSonraYeniSatir()
    {
        satir(12);
        auto s = ekran();
        m_o->servis->arizaEkle(FakeService::Ariza::IsleyipKes);
        bekle(s->stokFisKaydet());
        const QString guid = basliklar().first().value("GUID").toString();
        satir(12, 8);
        bekle(s->detayListele());
        // Only the new line is listed; the line inside the kept slip does not come back to the
        // page.
        QCOMPARE(s->satirlar.DETAYLAR.size(), 1);
        bekle(s->stokFisKaydet());
        const auto istekler = m_o->servis->isteklerYolu(api(kayitYolu));
        // Three posts in all: the lost one, its resend with an identical form, and then the new
        // line as a slip with its own GUID.
        QCOMPARE(istekler.size(), 3);
        QCOMPARE(istekler.at(1).form, istekler.at(0).form);
        const QVariantList f = KavJson::parse(istekler.at(2).form.value("sayim_fisleri").toUtf8()).toList();
        QCOMPARE(f.size(), 1);
        QVERIFY(f.first().toMap().value("ORDER_FICHE").toMap().value("GUID").toString() != guid);
        QVERIFY(basliklar().isEmpty());
    }

    // Both -1, a dismissed question, and 0, an answer without a kind, close the page, since a slip
    // cannot go on without a kind.
    void fisTuru_data()
    {
        QTest::addColumn<int>("cevap");
        QTest::addColumn<bool>("kapanir");
        QTest::newRow("dismissed") << -1 << true;
        QTest::newRow("no choice") << 0 << true;
        QTest::newRow("consumption") << 12 << false;
    }
    // With one authorised warehouse no warehouse question follows.
    void fisTuru()
    {
        QFETCH(int, cevap);
        KavLocalStorage().setLocalStorageString("yetki",
            QString::fromUtf8(KavJson::yaz(
                QVariantMap { { "YETKI_ROOT", QVariantMap { { "AMBAR_YETKI", QVariantMap { { "YETKILI_DEPOLAR", "[3]" } } } } } })));
        m_betik->radyo(cevap);
        // Built directly and not through ekran, which would have filled in the kind this test is
        // about to choose.
        DigerMalzemeFisleriPageState s;
        s.depo.insert("NR", 3);
        QSignalSpy kapat(&s, &DigerMalzemeFisleriPageState::kapat);
        bekle(s.fisTuruSec());
        // Gives a late warehouse question or closing signal time to appear before the counts are
        // checked.
        QTest::qWait(50);
        QFETCH(bool, kapanir);
        QCOMPARE(kapat.size(), kapanir ? 1 : 0);
        QCOMPARE(m_betik->sorulanlar.size(), 1);
        if (!kapanir) {
            QCOMPARE(s.fisTuru.value("NAME").toString(), QString("Sarf Fişi"));
            // The warehouse was given by number only; its name shows that the single authorised
            // one was looked up and filled in without asking.
            QCOMPARE(s.depo.value("NAME").toString(), QString("Depo 3"));
        }
    }

    // Here 0 is a real warehouse and has to be taken as a choice, unlike the kind question, where
    // 0 means that nothing was chosen. Only a dismissal, -1, keeps the earlier value.
    void depoSecimi_data()
    {
        QTest::addColumn<int>("cevap");
        QTest::addColumn<qint64>("depo");
        QTest::newRow("chosen") << 2 << qint64(2);
        QTest::newRow("dismissed keeps") << -1 << qint64(3);
        QTest::newRow("empty choice is warehouse 0") << 0 << qint64(0);
    }
    void depoSecimi()
    {
        QFETCH(int, cevap);
        m_betik->radyo(cevap);
        DigerMalzemeFisleriPageState s;
        // Starts from 3, which none of the scripted answers gives, so a kept value cannot be
        // mistaken for a chosen one.
        s.depo.insert("NR", 3);
        bekle(s.depoSec());
        QTEST(s.depo.value("NR").toLongLong(), "depo");
        QCOMPARE(m_betik->sorulanlar, QStringList { "showRadioAlert: Depo Seçiniz" });
    }

    // The one warehouse listed is the slip's, also when the user's own is not among those
    // listed: a slip never goes under a warehouse the user may not use.
    void tekDepo_data()
    {
        QTest::addColumn<QVariant>("kendi");
        QTest::newRow("deposuz kullanici") << QVariant();
        QTest::newRow("listede olmayan kendi deposu") << QVariant(9);
        QTest::newRow("kendi deposu yetkili") << QVariant(3);
    }
    void tekDepo()
    {
        QFETCH(QVariant, kendi);
        // WAREHOUSE_REF is left out altogether for a user without a warehouse. With 9, outside the
        // rights [3], the slip must still end up under 3.
        QVariantMap p { { "ID", 5 } };
        if (kendi.isValid())
            p.insert("WAREHOUSE_REF", kendi);
        KavLocalStorage().storagePersonelEkle(p);
        KavLocalStorage().setLocalStorageString("yetki",
            QString::fromUtf8(KavJson::yaz(
                QVariantMap { { "YETKI_ROOT", QVariantMap { { "AMBAR_YETKI", QVariantMap { { "YETKILI_DEPOLAR", "[3]" } } } } } })));
        // The answer has to be ready before initState, which asks for the kind by itself.
        m_betik->radyo(12);
        DigerMalzemeFisleriPageState s;
        s.initState();
        // initState goes on after it returns, so kind and warehouse are waited for and not
        // compared at once.
        QTRY_COMPARE(s.fisTuru.value("TRCODE").toLongLong(), qint64(12));
        QTRY_COMPARE(s.depo.value("NAME").toString(), QString("Depo 3"));
        QCOMPARE(m_betik->sorulanlar.size(), 1);
        satir(12);
        bekle(s.detayListele());
        bekle(s.stokFisKaydet());
        const auto i = m_o->servis->isteklerYolu(api(kayitYolu));
        QCOMPARE(i.size(), 1);
        QCOMPARE(i.first().form.value("kaynak_depo"), QString("3"));
        QCOMPARE(i.first().form.value("hedef_depo"), QString("3"));
    }

    // A typed slip number stays when the form opens; the search button draws a new one.
    void fisNo()
    {
        m_o->servis->sonucVer(api("/Belge/fisNumarasiGetir"), 1, QString("SRF0001"));
        auto s = ekran();
        s->baslik.insert("FIS_NO", "ELLE");
        bekle(s->fisNoGetir());
        QCOMPARE(s->baslik.value("FIS_NO").toString(), QString("ELLE"));
        bekle(s->fisNoGetir(true));
        QVERIFY(s->baslik.value("FIS_NO").toString() != QString("ELLE"));
        const auto i = m_o->servis->isteklerYolu(api("/Belge/fisNumarasiGetir"));
        // One request for two calls: the first call found the typed number and did not ask the
        // service.
        QCOMPARE(i.size(), 1);
        QCOMPARE(i.first().form.value("mType"), QString("-99"));
        QCOMPARE(i.first().form.value("trCode"), QString("12"));
    }

    // One online hit is added at once without serial or variant questions; none says so.
    void cevrimiciArama()
    {
        // The product is marked both as tracked and as configurable, so an empty list of opened
        // pages really shows that the questions were skipped.
        m_o->servis->sonucVer(api(aramaYolu), 1,
            QVariantList { QVariantMap { { "STOK_KARTI", BelgeGirisOrtami::urun(7, { { "TRACKTYPE", 1 }, { "CANCONFIGURE", 1 } }) } } });
        auto s = ekran();
        s->aramaMetni = "C1";
        bekle(s->stokAra());
        QCOMPARE(m_o->servis->isteklerYolu(api(aramaYolu)).last().form.value("aranan"), QString("C1"));
        QVERIFY(s->aramaMetni.isEmpty());
        QVERIFY(m_acilan.isEmpty());
        QCOMPARE(bekleyenler().size(), 1);
        m_o->servis->sonucVer(api(aramaYolu), 1, QVariantList());
        bekle(s->stokAra(QString("yok")));
        QCOMPARE(snack(), QString("Bilgi|Ürün bulunamadı"));
        QCOMPARE(bekleyenler().size(), 1);
    }

    // The scanner first gives an empty reading, which must not start a search, and then "869",
    // which is searched as it was read.
    void barkod()
    {
        m_o->servis->sonucVer(api(aramaYolu), 1, QVariantList());
        SahteBarkodTarayici tarayici({ "", "869" });
        auto s = ekran();
        bekle(s->barkodOkut());
        QVERIFY(m_o->servis->isteklerYolu(api(aramaYolu)).isEmpty());
        bekle(s->barkodOkut());
        QCOMPARE(m_o->servis->isteklerYolu(api(aramaYolu)).last().form.value("aranan"), QString("869"));
    }

    // The serial road: the user's warehouse with the rights flag, one row used with 1 to use.
    void seriLot_data()
    {
        // A missing flag works as if it were on. The slip's own warehouse is 2, so neither
        // expected value, 3 or 0, can have come from it.
        QTest::addColumn<QVariant>("bayrak");
        QTest::addColumn<QString>("depo");
        QTest::newRow("default flag") << QVariant() << QString("3");
        QTest::newRow("flag off") << QVariant(0) << QString("0");
    }
    void seriLot()
    {
        QFETCH(QVariant, bayrak);
        QVariantMap ambar { { "YETKILI_DEPOLAR", "[0,2]" } };
        if (bayrak.isValid())
            ambar.insert("SERI_LOT_ISLEMLERINDE_ON_TANIMLI_DEPO_KULLNILSIN", bayrak);
        KavLocalStorage().setLocalStorageString("yetki",
            QString::fromUtf8(KavJson::yaz(QVariantMap { { "YETKI_ROOT", QVariantMap { { "AMBAR_YETKI", ambar } } } })));
        m_o->servis->sonucVer(api("/malzeme/SeriLotAra"), 1, QVariantList());
        m_o->servis->sonucVer(api("/malzeme/VaryantAra"), 1, QVariantList());
        auto s = ekran();
        // Turns the search from the online stock list to the serial and variant addresses, each of
        // which is asked once.
        s->aramaParametreleri.insert("SERI_VARYANT_ARAMA", true);
        s->aramaMetni = "L1";
        bekle(s->stokAra());
        const auto i = m_o->servis->isteklerYolu(api("/malzeme/SeriLotAra")).last();
        QCOMPARE(i.form.value("aranan"), QString("L1"));
        QTEST(i.form.value("depoNr"), "depo");
        QCOMPARE(m_o->servis->isteklerYolu(api("/malzeme/VaryantAra")).size(), 1);
        // With nothing found the typed text stays in the box, whereas an online hit clears it.
        QCOMPARE(s->aramaMetni, QString("L1"));
        QVERIFY(bekleyenler().isEmpty());
    }

    // Closing the page in any way drops this screen's pending lines of every kind, and
    // only those.
    void sayfaKapanisi()
    {
        satir(11);
        satir(12);
        satir(12, 7, 42);
        {
            // The page lives only inside this block and is never shown. Its destruction alone has
            // to remove the lines, of both kinds, although its own kind is still -1.
            DigerMalzemeFisleriPage p;
            QCOMPARE(p.state()->fisTuru.value("TRCODE").toLongLong(), -1);
        }
        QVERIFY(bekleyenler().isEmpty());
        QCOMPARE(BelgeGirisOrtami::satirlar("ORDFICHEREF = -98 and CLIENTREF = 42").size(), 1);
        QVERIFY(m_betik->sorulanlar.isEmpty());
    }

    // The slip-kind question stands alone over the page: nothing to add is offered under it
    // until a kind is chosen, then the add button and the add tile are there.
    void turSorusuTekBasina()
    {
        KavLocalStorage().setLocalStorageString("yetki",
            QString::fromUtf8(KavJson::yaz(
                QVariantMap { { "YETKI_ROOT", QVariantMap { { "AMBAR_YETKI", QVariantMap { { "YETKILI_DEPOLAR", "[3]" } } } } } })));
        DigerMalzemeFisleriPage p;
        p.resize(480, 700);
        p.show();
        QTRY_VERIFY(!KwTest::acikDiyaloglar().isEmpty());
        QDialog *d = KwTest::acikDiyaloglar().first();
        QTRY_VERIFY(d->isVisible());
        // The dialog and the page have separate coordinate systems, so both rectangles are turned
        // into screen coordinates before they are compared.
        const QRect soru(d->mapToGlobal(QPoint(0, 0)), d->size());
        for (const char *ad : { "urunEkleButonu", "urunEkleSatiri", "aramaAlani" }) {
            for (QWidget *w : p.findChildren<QWidget *>(ad)) {
                // A hidden or disabled control passes. One that is visible and enabled fails in
                // either case; the overlap check only gives the more exact message first.
                if (!w->isVisible() || !w->isEnabled())
                    continue;
                QVERIFY2(!QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).intersects(soru), ad);
                QFAIL(qPrintable(QString("%1 usable under the question").arg(ad)));
            }
        }
        for (QRadioButton *r : d->findChildren<QRadioButton *>())
            if (r->text() == Static::getLangData("Sarf Fişi"))
                r->click();
        d->findChild<QPushButton *>("tamamButonu")->click();
        QTRY_COMPARE(p.state()->trCode(), qint64(12));
        // The button is looked up again on each try and tested for null, so the wait also covers
        // the time before it exists.
        QTRY_VERIFY(p.findChild<QPushButton *>("urunEkleButonu") && p.findChild<QPushButton *>("urunEkleButonu")->isVisible());
        QVERIFY(p.findChild<QWidget *>("urunEkleSatiri")->isEnabled());
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
    }

    // The save drawer is the slip's header, not a filter: its head names it, and each field
    // keeps a caption when it is filled.
    void kayitCekmecesiBasliklari()
    {
        DigerMalzemeFisleriPage p;
        QLabel *bas = p.findChild<QLabel *>("filtreBasligi");
        QVERIFY(bas);
        QCOMPARE(bas->text(), Static::getLangData("Malzeme fişleri"));
        QVERIFY(p.findChild<QToolButton *>("cekmeceKapat"));
        // Each caption is found as "baslik_" plus the field's name and must repeat the
        // placeholder, which Qt hides as soon as the field has text.
        for (const char *alan : { "FIS_NO", "BELGE_NO", "ACIKLAMA1", "ACIKLAMA2", "SPECODE" }) {
            QLabel *b = p.findChild<QLabel *>(QString("baslik_") + alan);
            QVERIFY2(b && !b->text().isEmpty(), alan);
            QCOMPARE(b->text(), p.findChild<QLineEdit *>(alan)->placeholderText());
        }
    }

    // Closing the page while the cost is awaited drops the new line, unlike a save under way,
    // which is still settled. The cost answer comes after 200 ms, so at 400 ms a line would have
    // been written if it were going to be.
    void kapatilanSayfa()
    {
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 200;
        auto s = ekran();
        s->detayEkle(BelgeGirisOrtami::urun(7));
        s.reset();
        QTest::qWait(400);
        QVERIFY(bekleyenler().isEmpty());
    }
};

// The moc file is included below because a Q_OBJECT class defined in a .cpp file needs its
// generated code in the same file.
KAV_TEST(MalzemeFisiGirisTest)
#include "tst_MalzemeFisiGirisTest.moc"
