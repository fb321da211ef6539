/*
 * Drives the retail sale state through scripted surroundings, with no window, and compares what it
 * shows with what it stores. Every test function and data row gets a fresh environment, device
 * service, dialog script, sound recorder and page opener from init(), and cleanup() puts the
 * shared hooks back. A test queues its answers and service replies first, then opens the state
 * with durum(), runs one action to its end with bekle(), and checks the state beside the database
 * rows. Settings, rights, pickers and sockets are process-wide, so whatever a test alters there
 * must be undone before the next one runs.
 */
#include "BllDovizCins.h"
#include "BllStokKartiHs.h"
#include "FakeDeviceService.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KayitSesOynatici.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "OrtakNative.h"
#include "PerakendeOrtami.h"
#include "perakende/PerakendeBack.h"
#include "M_ARA_SATIS.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPageState.h"
#include "perakende/PerakendePageState.h"
#include <qcoro/qcorotimer.h>

#include <QDialog>
#include <algorithm>
#include <QLabel>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTest>
#include <QWebSocket>

namespace {
// Replaces the whole stored rights text with one holding just the given document rights, so a
// second call drops the rights of the first instead of merging with them. cleanup() blanks the
// same key, which keeps a right granted in one test out of the next.
void yetkiYaz(const QVariantMap &belgeYetki)
{
    KavLocalStorage().setLocalStorageString(L("yetki"),
        QString::fromUtf8(
            KavJson::yaz(QVariantMap { { L("YETKI_ROOT"), QVariantMap { { L("BELGE_YETKI"), belgeYetki } } } })));
}

// An empty result means either that no notice is showing or that its label was not found. A
// comparison with a real text therefore fails in both cases, and the caller needs no separate
// check that the notice exists.
QString snackMesaji()
{
    KwSnackBar *b = KwSnackBar::gorunen();
    if (!b)
        return QString();
    QLabel *m = b->findChild<QLabel *>(L("kwSnackMesaj"));
    return m ? m->text() : QString();
}

// Reads the table afresh on each call, so the tests see what was stored rather than the state's
// own list. Several of them take first() as the older sale and last() as the newer one, and so
// rely on the rows coming back in the order they were added.
QList<QVariantMap> araSatislar()
{
    return BaseRepository(L("M_ARASATIS")).getAll();
}

// The same constant scripts the answer and later counts the requests for a path. A spelling that
// differed between the two would leave the answer unused and the count at zero.
const QString seriLotYolu = QStringLiteral("/api/malzeme/SeriLotAra");
const QString varyantYolu = QStringLiteral("/api/malzeme/VaryantAra");

// A serial/lot record as the service finds it for a code.
QVariantMap lot(qint64 ref, const char *kod, qint64 urun, qint64 birim)
{
    // The three references are kept apart on purpose: lot 2 carries 2, 1002 and 2002, so a line
    // built from the wrong one shows a different number. The item and the unit come from the
    // caller, because a lot is added in its own unit and not in the item's first one.
    return { { L("LOGICALREF"), ref }, { L("SLREF"), ref + 1000 }, { L("AMOUNT"), 5.0 }, { L("CIKAN_MIKTAR"), 0.0 },
        { L("STTRANSREF"), ref + 2000 }, { L("SLTYPE"), 1 }, { L("SERI_LOT_CODE"), L(kod) }, { L("VARIANTREF"), 0 },
        { L("ITEMREF"), urun }, { L("UOMREF"), birim }, { L("STOCK_NAME"), L("Ürün %1").arg(urun) },
        { L("EXPDATE"), L("2027-01-01") } };
}

// Carries an item but no unit, unlike lot(). That is why the expected variant lines are in unit 1,
// as in "8-1/V3002/1", while lot 2 of the same item gives "8-2/L2/1".
QVariantMap varyant(qint64 ref, qint64 urun)
{
    return { { L("LOGICALREF"), ref }, { L("ITEMREF"), urun }, { L("CODE"), L("V%1").arg(ref) },
        { L("NAME"), L("Varyant %1").arg(ref) } };
}

// "item-unit/serial or variant/quantity" of each line, oldest first.
QStringList satirOzeti(const QList<M_ORDER_LINE> &enYeniOnce)
{
    // The state keeps its newest line first, so each summary is put at the front to turn the order
    // round. Lines added as L1 and then L2 arrive here as L2, L1 and leave as L1, L2, which lets
    // the data rows list them in the order they were entered.
    QStringList l;
    for (const M_ORDER_LINE &s : enYeniOnce) {
        // The serial/lot wins over the variant, and just the first lot of a line is named. A line
        // without lots falls back to "V" and the variant number when that is above zero; a missing
        // variant reads as -1 and leaves the middle part empty, as in "7-1//1".
        const QVariantList lotlar = KavJson::parse(s.metin(L("SERI_LOT_JSON")).toUtf8()).toList();
        const QString iz = !lotlar.isEmpty() ? lotlar.first().toMap().value(L("SERI_LOT_CODE")).toString()
            : s.tamsayi(L("VARIANTREF")).value_or(-1) > 0 ? L("V%1").arg(*s.tamsayi(L("VARIANTREF")))
                                                          : QString();
        l.prepend(L("%1-%2/%3/%4")
                .arg(s.tamsayi(L("STOCKREF")).value_or(0))
                .arg(s.tamsayi(L("UOMREF")).value_or(0))
                .arg(iz)
                .arg(s.ondalik(L("AMOUNT")).value_or(0)));
    }
    return l;
}
} // namespace

// The retail sale screen's state without its window: start-up, keys, line entry, parked
// sales, returns, the customer and the invoice type.
class PerakendeTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<PerakendeOrtami> m_o;
    // Its port goes into the settings as the device service address, so it has to be running
    // before a state is opened. It also records the connections made to it and can push messages
    // over them.
    std::unique_ptr<FakeDeviceService> m_cihaz;
    std::unique_ptr<KwBetik> m_betik;
    // Holds the names of the sounds played. Playing is not finished when the action returns, so
    // tests that expect a sound wait for it with QTRY_COMPARE.
    std::shared_ptr<KayitSesOynatici::Kayit> m_ses;
    // Page names in the order they were opened. m_argumanlar grows in step with it, so the same
    // index in both lists describes one opening and last() of each belongs to the latest page.
    QStringList m_acilan;
    QList<QVariantMap> m_argumanlar;
    // What a page returns, by its class name. A page without an entry gives an invalid QVariant,
    // which the tests use as a page left without a choice; that differs from an entry holding 0.
    QHash<QString, QVariant> m_cevaplar;
    // The pickers as they stood before the test. seriVaryantArama() replaces both with lambdas
    // that refer to its own local variables, so leaving them installed would let a later search
    // write to variables that no longer exist.
    BllViewStokKarti::SeriLotSecici m_seriLotSecici;
    BllViewStokKarti::VaryantSecici m_varyantSecici;

    // With false the state is created but not started. A test needs that when it must attach a
    // signal spy or set a callback before init(), since a closing signal sent during start-up
    // would otherwise be missed.
    std::unique_ptr<PerakendePageState> durum(bool ac = true)
    {
        auto s = std::make_unique<PerakendePageState>();
        if (ac)
            bekle(s->init());
        return s;
    }
    // A record without a number gives 0, so two records that both lack one would compare as equal.
    // The tests therefore use it on records that have already been stored.
    static qint64 pk(const QVariantMap &m) { return m.value(L("PK_ID")).toLongLong(); }
    // Reads the lines of one parked sale from the database, in contrast to satisDetaylari, which
    // is what the screen shows. Checking both catches a line that reached one side alone.
    static QList<QVariantMap> satislar(qint64 araSatis)
    {
        return BelgeGirisOrtami::satirlar(L("ARA_SATIS_ID = %1").arg(araSatis));
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before every data row, so rows do not
    // share sales or settings. The environment comes first because the objects after it write into
    // the settings it prepares.
    void init()
    {
        m_seriLotSecici = BllViewStokKarti::seriLotSecici();
        m_varyantSecici = BllViewStokKarti::varyantSecici();
        m_o = std::make_unique<PerakendeOrtami>();
        m_cihaz = std::make_unique<FakeDeviceService>();
        // The path part "/d" stays in the address on purpose: the scale link adds its own port and
        // name after it, and teraziBaglantisi() checks the path that results.
        Static::ayarlarJson().insert(L("YAZICI_SERVIS_ADRESI"), L("127.0.0.1:%1/d").arg(m_cihaz->port()));
        m_betik = std::make_unique<KwBetik>();
        m_ses = KayitSesOynatici::kur();
        m_acilan.clear();
        m_argumanlar.clear();
        m_cevaplar.clear();
        // Opens no page: it notes the name and arguments, then answers at once without suspending.
        // The lambda reads the members through this at the time of the call, so a test may still
        // add an answer after the state has been opened.
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << sinif;
            m_argumanlar << a;
            co_return m_cevaplar.value(sinif);
        };
    }
    // Runs after a failed test as well, since QCOMPARE and QVERIFY leave just the test function
    // itself. Dialogs and notices are closed first, because a window left open would be found by
    // the next test that looks for one.
    void cleanup()
    {
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_betik.reset();
        KayitSesOynatici::kaldir();
        KavLocalStorage().setLocalStorageString(L("yetki"), QString());
        // The socket is released through the event loop, and the shared pointer is cleared
        // straight after. Without the clearing the next state could take up a socket that is about
        // to be destroyed.
        if (QWebSocket *k = teraziKanali())
            k->deleteLater();
        teraziKanali() = nullptr;
        musteriEkraniKanali() = nullptr;
        BllViewStokKarti::seriLotSecici() = m_seriLotSecici;
        BllViewStokKarti::varyantSecici() = m_varyantSecici;
        // The device service goes before the environment, the reverse of init(). The states made
        // by durum() are local to the test functions, so they are already gone by this point.
        m_cihaz.reset();
        m_o.reset();
    }

    // ---- start-up ----

    // Without a default customer the screen warns and closes, leaving no timer running.
    void onTanimliCariYoksaKapanir()
    {
        // Taken away before init(), since the default customer is looked up during start-up. The
        // spy needs the unstarted state from durum(false), because the closing signal is sent
        // inside init().
        Static::ayarlarJsonSistem().remove(L("PESIN_SATIS_CARISI"));
        m_betik->onay(false);
        auto s = durum(false);
        QSignalSpy kapat(s.get(), &PerakendePageState::kapat);
        bekle(s->init());
        QCOMPARE(kapat.size(), 1);
        // Comparing the whole list of questions shows both which alert appeared and that nothing
        // else was asked after it.
        QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: ") + Static::getLangData(L("uyari")) });
        QVERIFY(!s->focusTimer.isActive());
        QVERIFY(araSatislar().isEmpty());
        QVERIFY(s->isModalOpen); // keys stay ignored
    }

    // No parked sale: a new one for the default customer, its number in the title; the
    // quick-sale products are the tiles; the timer runs.
    void ilkAcilisYeniAraSatis()
    {
        // The environment supplies customer 42 and a small product list. The number in the title
        // is compared with the stored row, so a state that showed a number it had not saved would
        // fail here.
        auto s = durum();
        const QList<QVariantMap> a = araSatislar();
        QCOMPARE(a.size(), 1);
        QCOMPARE(a.first().value(L("CARI_ID")).toLongLong(), 42);
        QCOMPARE(pk(s->aktifAraSatis), pk(a.first()));
        QVERIFY(s->baslik().startsWith(QString::number(pk(a.first())) + L(" - ")));
        QCOMPARE(s->altBaslik(), L("PEŞİN MÜŞTERİ"));
        QCOMPARE(s->urunListesi.size(), 1); // only the tea is a quick-sale product
        QCOMPARE(s->urunListesi.first().value(L("NAME")).toString(), L("Çay"));
        QVERIFY(s->focusTimer.isActive());
        QVERIFY(!s->isModalOpen);
        QCOMPARE(s->faturaTuru.value(L("TEXT")).toString(), L("Kağıt fatura"));
        QVERIFY(s->kagitFatura);
    }

    // Three parked sales: the lowest number resumes with its customer.
    void ucAraSatisEnDusukDevamEder()
    {
        // The first sale belongs to customer 50 and the later two to the default customer 42.
        // Resuming the wrong sale, or resuming the right one without loading its customer, would
        // therefore show 42.
        BllAraSatis r;
        const qint64 ilk = r.insertOrUpdate({ { L("CARI_ID"), 50 }, { L("DETAYLAR_JSON"), L("[]") } }, true).value();
        r.insertOrUpdate({ { L("CARI_ID"), 42 }, { L("DETAYLAR_JSON"), L("[]") } }, true);
        r.insertOrUpdate({ { L("CARI_ID"), 42 }, { L("DETAYLAR_JSON"), L("[]") } }, true);
        auto s = durum();
        QCOMPARE(pk(s->aktifAraSatis), ilk);
        QCOMPARE(s->secilenCari->tamsayi(L("LOGICALREF")).value(), 50);
        QVERIFY(s->cariSecili());
        QCOMPARE(s->araSatisListesi.size(), 3);
    }

    // Qt Test pairs this with kutuGenisligi() by name and runs that once per row. At 700 five
    // tiles fit and 700 / 5 = 140. At 261 two fit and 261 / 2 = 130.5 is cut to 130, so the row of
    // tiles never grows wider than its area. An area of 100 cannot hold a full tile and goes to
    // one tile whole.
    void kutuGenisligi_data()
    {
        QTest::addColumn<double>("alan");
        QTest::addColumn<double>("kutu");
        QTest::newRow("narrower than one tile") << 100.0 << 100.0;
        QTest::newRow("five of 140") << 700.0 << 140.0;
        QTest::newRow("two, the rest shared") << 261.0 << 130.0;
    }
    void kutuGenisligi()
    {
        QFETCH(double, alan);
        QFETCH(double, kutu);
        QCOMPARE(PerakendePageState::kutuGenisligi(alan), kutu);
    }

    // The rate strip shows the foreign currencies the ERP gives a rate: not the local
    // currency, nor the list's own local and reporting entries at 1, nor a currency that is
    // off or has no rate.
    void kurSeridi()
    {
        // The record number is the currency type plus 1000, so code that mixed up the two fields
        // would find no match. The rate is a QVariant because a missing rate must stay null; a
        // plain double would turn it into 0.
        auto doviz = [](qint64 tip, const char *kod, const char *simge, const QVariant &kur, int aktif) {
            return QVariantMap { { L("ID"), tip + 1000 }, { L("DovizTipi"), tip }, { L("DovizKisaltma"), L(kod) },
                { L("DovizKodu"), L(kod) }, { L("DovizSimge"), L(simge) }, { L("EfektifSatis"), kur },
                { L("Aktif"), aktif } };
        };
        // Five currencies, each for one rule: TL is the local one, GBP has a rate but is switched
        // off, and CHF is on but has no rate. USD and EUR pass all the conditions and remain in
        // this order.
        BllDovizCins().bulkInsert({ doviz(160, "TL", "", 1.0, 1), doviz(1, "USD", "$", 34.3, 1),
            doviz(20, "EUR", "€", 37.2, 1), doviz(17, "GBP", "£", 44.0, 0), doviz(11, "CHF", "Fr", QVariant(), 1) });
        // Fills the shared currency list from the rows just stored, so it must come after the
        // insert and before init(), which builds the strip.
        BllDovizCins().dovizListesiDoldurStatic();
        auto s = durum(false);
        // Stands in for the width a window would report, and is set before init() because the
        // state asks for it without having a window.
        s->urunAlaniGenisligi = [] { return std::optional<double>(700); };
        bekle(s->init());
        QStringList kodlar;
        for (const QVariant &d : std::as_const(s->dovizKurlari))
            kodlar << d.toMap().value(L("DovizKodu")).toString();
        // Both shared values are cleared before the comparison. QCOMPARE leaves the function when
        // it fails, and these currencies would then be used for the prices of later tests.
        Static::dovizListesi().clear();
        Static::yerelParaBirimiDovizObje().clear();
        QCOMPARE(kodlar, (QStringList { L("USD"), L("EUR") }));
    }

    // The text is split at "|||": the first part is the weight, with a comma or a point, and the
    // second is the flag. "1,250|||true" gives 1.25 and "true". A weight that is no number still
    // counts as a message and reads 0, while a text without the separator gives no result at all.
    void teraziMesaji_data()
    {
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("okunur");
        QTest::addColumn<double>("agirlik");
        QTest::addColumn<QString>("sabit");
        QTest::newRow("comma weight") << L("1,250|||true") << true << 1.25 << L("true");
        QTest::newRow("later parts ignored") << L("0.5|||false|||x") << true << 0.5 << L("false");
        QTest::newRow("no separator") << L("1,250") << false << 0.0 << QString();
        QTest::newRow("not a number") << L("abc|||true") << true << 0.0 << L("true");
    }
    void teraziMesaji()
    {
        QFETCH(QString, mesaj);
        QFETCH(bool, okunur);
        QFETCH(double, agirlik);
        QFETCH(QString, sabit);
        const auto o = PerakendePageState::teraziMesajiCoz(mesaj);
        QCOMPARE(bool(o), okunur);
        // The weight and the flag are compared just when there is a result, so the 0 and the empty
        // text in the "no separator" row are mere fillers.
        if (o) {
            QCOMPARE(o->first, agirlik);
            QCOMPARE(o->second, sabit);
        }
    }

    // The scale link of the device service: a weight pushed by the scale reaches the
    // screen; a message without the separator changes nothing. The link address is not logged.
    void teraziBaglantisi()
    {
        auto s = durum();
        QVERIFY(s->teraziAktif);
        QSignalSpy agirlik(s.get(), &PerakendePageState::teraziDegisti);
        // The link is made in the background after init() returns, so the test waits for the
        // server side here and then for the socket to report itself connected. A message sent
        // earlier could find no receiver.
        QTRY_VERIFY(!m_cihaz->baglantilar.isEmpty());
        // The setting ends in "/d" and the link adds ":3010/terazi" to it, so the server sees the
        // path "/d:3010/terazi". The fake service addresses its messages by that path.
        const QString yol = L("/d:3010/terazi");
        QTRY_VERIFY(teraziKanali() && teraziKanali()->state() == QAbstractSocket::ConnectedState);
        // Both messages travel on one connection, so the unusable one is handled first. They carry
        // the same weight, but the flag "true" checked below can come from the second message
        // alone.
        m_cihaz->gonder(yol, L("1,250"));
        m_cihaz->gonder(yol, L("1,250|||true"));
        QTRY_COMPARE(agirlik.size(), 1);
        QCOMPARE(s->teraziAgirligi, 1.25);
        QCOMPARE(s->teraziOkumasi.value(L("SABIT")).toString(), L("true"));
    }

    // The salesman chosen at opening: kept without a password check, confirmed by the
    // deciphered password of a linked user, and a wrong password closes the screen.
    void satisElemaniSecimi_data()
    {
        // The four rows separate three questions: whether a password is asked, whether the typed
        // text is compared with the deciphered password, and whether the screen closes. The third
        // row types exactly what the database holds, which would pass if the two texts were
        // compared without deciphering.
        QTest::addColumn<bool>("sifreli");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<bool>("kapanir");
        QTest::newRow("no password asked") << false << QString() << false;
        QTest::newRow("right password") << true << L("1234") << false;
        QTest::newRow("the stored cipher text is no password")
            << true << OrtakNative::alanSifrele(L("1234")) << true;
        QTest::newRow("wrong password") << true << L("9999") << true;
    }
    void satisElemaniSecimi()
    {
        QFETCH(bool, sifreli);
        QFETCH(QString, yazilan);
        QFETCH(bool, kapanir);
        Static::ayarlarJsonSistem().insert(L("SATIS_ELEMANI_SECIM_TURU"), 2);
        Static::ayarlarJsonSistem().insert(L("PERAKENDE_YETKI_PENCERESI"), sifreli);
        // The user is linked to the salesman through SLSMAN_REF 12, the number the page returns.
        // His own ID is 77, so a lookup by the wrong field would find nobody.
        BaseRepository(L("M_USER")).insertOrUpdate({ { L("ID"), 77 }, { L("SLSMAN_REF"), 12 },
            { L("SLSMAN_USERNAME"), L("ali") }, { L("SLSMAN_PASSWORD"), OrtakNative::alanSifrele(L("1234")) } });
        m_cevaplar.insert(L("SatisElemanListesiPage"),
            QVariantMap { { L("LOGICALREF"), 12 }, { L("DEFINITION_"), L("Ali") } });
        // An answer is queued just when the password will be asked for, so the queue holds nothing
        // left over in the row without a check.
        if (sifreli)
            m_betik->siradaki(L("sifreSor"), yazilan);
        auto s = durum(false);
        QSignalSpy kapat(s.get(), &PerakendePageState::kapat);
        bekle(s->init());
        QCOMPARE(kapat.size(), kapanir ? 1 : 0);
        // After a refused password no name may remain, even though the page had already returned
        // "Ali". The choice therefore counts only once the password has been confirmed.
        QCOMPARE(s->satisElemani.value(L("DEFINITION_")).toString(), kapanir ? QString() : L("Ali"));
    }

    // The page is opened but returns nothing, as no answer is registered for it. The state then
    // falls back to the stored salesman 9 and stays usable, whereas a wrong password closes the
    // screen.
    void satisElemaniSecilmezse()
    {
        Static::ayarlarJsonSistem().insert(L("SATIS_ELEMANI_SECIM_TURU"), 2);
        BaseRepository(L("M_SLSMAN")).insertOrUpdate({ { L("LOGICALREF"), 9 }, { L("DEFINITION_"), L("Kasa 9") } });
        auto s = durum();
        QVERIFY(m_acilan.contains(L("SatisElemanListesiPage")));
        QCOMPARE(s->satisElemani.value(L("DEFINITION_")).toString(), L("Kasa 9"));
        QVERIFY(!s->isModalOpen);
    }

    // The user's own salesman is found among the stored ones and shown by name in the
    // title, also when the names are stored as cipher text.
    void kendiSatisElemani_data()
    {
        QTest::addColumn<bool>("sifreli");
        QTest::newRow("plain") << false;
        QTest::newRow("encrypted") << true;
    }
    void kendiSatisElemani()
    {
        QFETCH(bool, sifreli);
        // Set before durum(), which reads the salesmen and has to know by then whether the names
        // must be deciphered. The guard below takes the setting away again even if a comparison
        // ends the function early.
        Static::ayarlarJsonSistem().insert(L("SIFRELEME_KULLAN"), sifreli);
        const auto geri = qScopeGuard([] { Static::ayarlarJsonSistem().remove(L("SIFRELEME_KULLAN")); });
        const auto sakla = [sifreli](qint64 ref, const QString &ad) {
            BaseRepository(L("M_SLSMAN")).insertOrUpdate(
                { { L("LOGICALREF"), ref }, { L("DEFINITION_"), sifreli ? OrtakNative::alanSifrele(ad) : ad } });
        };
        // Salesman 8 is stored first on purpose: taking simply the first row would show "Başka
        // Kasa" instead of the user's own "Kasa Ayşe".
        sakla(8, L("Başka Kasa"));
        sakla(9, L("Kasa Ayşe"));
        auto s = durum();
        QCOMPARE(s->satisElemani.value(L("LOGICALREF")).toLongLong(), qint64(9));
        QCOMPARE(s->satisElemani.value(L("DEFINITION_")).toString(), L("Kasa Ayşe"));
        QVERIFY2(s->baslik().contains(L(" - Kasa Ayşe ")), qPrintable(s->baslik()));
    }

    // The title names the last receipt's total in the chosen language.
    void sonFisBasligi_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("parca");
        QTest::newRow("Turkish") << "tr" << "| SFT :  ";
        QTest::newRow("English") << "en" << "| Last receipt:  ";
    }
    void sonFisBasligi()
    {
        QFETCH(QString, dil);
        QFETCH(QString, parca);
        auto s = durum();
        // The language is changed after the screen has opened, which shows that the title is put
        // together at each call and not kept from start-up. The guard loads Turkish again, because
        // other tests compare Turkish texts such as "Kağıt fatura".
        QVERIFY(Static::dilDosyasiYukle(dil));
        const auto geri = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        s->sonFisTutari = 358.44;
        QVERIFY2(s->baslik().endsWith(parca + Ortak::formatMoney(358.44)), qPrintable(s->baslik()));
    }

    // Before the quick-sale list has a date the title shows no separator standing alone;
    // with one, the date follows the salesman.
    void baslikTarihi_data()
    {
        // Without a date the title ends right after the salesman, in " - Kasa ". With one, the
        // separator and the date follow together, so a bar can never stand at the end with nothing
        // behind it.
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("son");
        QTest::newRow("no date yet") << "" << " - Kasa ";
        QTest::newRow("with its date") << "19.12.2026 14:20" << " - Kasa   |  19.12.2026 14:20 ";
    }
    void baslikTarihi()
    {
        QFETCH(QString, tarih);
        QFETCH(QString, son);
        BaseRepository(L("M_SLSMAN")).insertOrUpdate({ { L("LOGICALREF"), 9 }, { L("DEFINITION_"), L("Kasa") } });
        auto s = durum();
        // Written after the screen has opened, since the title reads the date from storage each
        // time it is asked for.
        KavLocalStorage().setLocalStorageString(L("PerakendeTempTarihi"), tarih);
        QVERIFY2(s->baslik().endsWith(son), qPrintable(s->baslik()));
    }

    // ---- keys ----

    void tuslar()
    {
        // Three flags can hold a key back: islemHazir, isModalOpen and kayitYapilabilir. Each is
        // closed in turn while the other two are open, so a missing check shows up on its own. F9
        // serves as the probe because the page it opens can be counted.
        auto s = durum();
        const auto maliyetAcildi = [this] { return m_acilan.count(L("PerakendeMaliyetPage")); };
        s->islemHazir = false;
        bekle(s->tusBasildi(Qt::Key_F9));
        QCOMPARE(maliyetAcildi(), 0);
        // A key that was refused must not leave the modal flag set, or the screen would ignore
        // every key after it.
        QVERIFY(!s->isModalOpen);
        s->islemHazir = true;
        s->isModalOpen = true;
        bekle(s->tusBasildi(Qt::Key_F9));
        QCOMPARE(maliyetAcildi(), 0);
        s->isModalOpen = false;
        s->kayitYapilabilir = false;
        bekle(s->tusBasildi(Qt::Key_F9));
        QCOMPARE(maliyetAcildi(), 0);
        s->kayitYapilabilir = true;
        QVERIFY(!s->tusKabul(Qt::Key_F12));
        bekle(s->tusBasildi(Qt::Key_F9));
        QCOMPARE(maliyetAcildi(), 1);
        // After the page has closed both flags are back where they were. If the key handling
        // forgot one of them, the first use of F9 would lock the keyboard.
        QVERIFY(!s->isModalOpen);
        QVERIFY(s->islemHazir);
    }

    // Delete removes the newest line; without lines it does nothing.
    void silTusu()
    {
        // Delete is pressed on an empty sale first, so that reading the newest line of an empty
        // list would show up here.
        auto s = durum();
        bekle(s->tusBasildi(Qt::Key_Delete));
        bekle(s->stokListesiMetod(false, true, L("8690001")));
        bekle(s->stokListesiMetod(false, true, L("8690002")));
        // Item 8 has two units, so choosing its tile adds nothing yet and the sale stays at one
        // line. The line comes with birimSecildi(0, 0), which names the tile and then the unit
        // within it.
        bekle(s->urunKutusuSecildi(0));
        QCOMPARE(s->satisDetaylari.DETAYLAR.size(), 1);
        bekle(s->birimSecildi(0, 0));
        QCOMPARE(s->satisDetaylari.DETAYLAR.size(), 2);
        // The line's own number is kept, because a count of 1 after the deletion would not tell
        // whether the newest or the oldest line went.
        const qint64 enYeni = s->satisDetaylari.DETAYLAR.first().tamsayi(L("PK_ID")).value();
        QCOMPARE(s->satisDetaylari.DETAYLAR.first().tamsayi(L("STOCKREF")).value(), 8);
        bekle(s->tusBasildi(Qt::Key_Delete));
        QCOMPARE(s->satisDetaylari.DETAYLAR.size(), 1);
        QVERIFY(s->satisDetaylari.DETAYLAR.first().tamsayi(L("PK_ID")).value() != enYeni);
    }

    // The number of bank accounts decides what F2 does: none brings an alert, one goes straight on
    // to the save with that account, and several open the account page. The page name in the first
    // two rows is empty because no page opens.
    void krediKarti_data()
    {
        QTest::addColumn<int>("hesap");
        QTest::addColumn<int>("kaydet");
        QTest::addColumn<QString>("sayfa");
        QTest::addColumn<int>("soru");
        QTest::newRow("no account") << 0 << 0 << QString() << 1;
        // the sale is empty: the save stops at its blank check
        QTest::newRow("one account") << 1 << 1 << QString() << 1;
        QTest::newRow("several") << 2 << 0 << L("BankaHesapListesiPage") << 0;
    }
    void krediKarti()
    {
        QFETCH(int, hesap);
        QFETCH(int, kaydet);
        QFETCH(QString, sayfa);
        QFETCH(int, soru);
        auto s = durum();
        // Emptied first, so the row's own count applies whatever the start-up loaded. The accounts
        // then get the numbers 300, 301 and so on, and the save must carry 300.
        s->bankaHesapListesi.clear();
        for (int i = 0; i < hesap; ++i) {
            M_BANK_ACC b;
            b.setDeger(L("LOGICALREF"), qint64(300 + i));
            s->bankaHesapListesi << b;
        }
        QSignalSpy k(s.get(), &PerakendePageState::kaydetIstendi);
        m_acilan.clear();
        m_betik->onay(false);
        bekle(s->tusBasildi(Qt::Key_F2));
        QCOMPARE(k.size(), kaydet);
        if (kaydet) {
            QCOMPARE(k.first().at(0).toMap().value(L("LOGICALREF")).toLongLong(), 300);
            QCOMPARE(k.first().at(1).toInt(), 1);
        }
        // value(0) gives an empty text when no page was opened, which matches the rows without
        // one. The list was cleared before the key press, so pages from the start-up do not count.
        QCOMPARE(m_acilan.value(0), sayfa);
        QCOMPARE(m_betik->sorulanlar.size(), soru);
    }

    // VAT is added just when INCVAT is present and zero: 100 becomes 120 with the standard 20 and
    // 110 with the row's own 10. The third row passes the zero as text, since the value may arrive
    // as either type, and a missing price stays 0 instead of giving an invalid number.
    void fiyatHesapla_data()
    {
        QTest::addColumn<QVariantMap>("satir");
        QTest::addColumn<double>("fiyat");
        QTest::newRow("VAT added, 20 when absent")
            << QVariantMap { { L("INCVAT"), 0 }, { L("PRICE"), 100.0 } } << 120.0;
        QTest::newRow("INCVAT absent counts as included") << QVariantMap { { L("PRICE"), 100.0 } } << 100.0;
        QTest::newRow("own VAT") << QVariantMap { { L("INCVAT"), L("0") }, { L("PRICE"), 100.0 }, { L("VAT"), 10 } }
                                 << 110.0;
        QTest::newRow("no price") << QVariantMap { { L("INCVAT"), 0 } } << 0.0;
    }
    void fiyatHesapla()
    {
        QFETCH(QVariantMap, satir);
        QFETCH(double, fiyat);
        QCOMPARE(PerakendePageState::fiyatHesapla(satir), fiyat);
    }

    // ---- line entry ----

    // A line shows its figures as money: a price converted from a foreign one is shown
    // rounded, while its amount is the exact price times the quantity, rounded once.
    void satirTutarMetni_data()
    {
        // The exact price of 358,435 decides the amounts. Four of it make 1.433,74, while four
        // times the rounded 358,44 would be 1.433,76. Three make 1.075,305, shown as 1.075,31,
        // where the rounded price would give 1.075,32. The discount row takes 10 percent off
        // 462,00 and leaves 415,80 on a second line.
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<int>("doviz");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("iskonto");
        QTest::addColumn<QString>("metin");
        // 10,45 $ × 34,30 = 358,435
        QTest::newRow("converted, four") << 10.45 << 1 << 4.0 << 0.0 << L("4,00 ADET X 358,44 = ₺1.433,74 (10,45)");
        QTest::newRow("converted, two") << 10.45 << 1 << 2.0 << 0.0 << L("2,00 ADET X 358,44 = ₺716,87 (10,45)");
        QTest::newRow("converted, three") << 10.45 << 1 << 3.0 << 0.0 << L("3,00 ADET X 358,44 = ₺1.075,31 (10,45)");
        QTest::newRow("in lira") << 231.0 << 160 << 2.0 << 0.0 << L("2,00 ADET X 231,00 = ₺462,00");
        QTest::newRow("a discount") << 231.0 << 160 << 2.0 << 10.0
                                    << L("2,00 ADET X 231,00 = ₺462,00\n( %10,00 ) ₺ 415,80");
    }
    void satirTutarMetni()
    {
        QFETCH(double, fiyat);
        QFETCH(int, doviz);
        QFETCH(double, miktar);
        QFETCH(double, iskonto);
        QFETCH(QString, metin);
        // The rate must be in the shared list before the line is added, because the conversion to
        // lira happens then. Currency type 1 matches the item's PRICE_CURRTYP in the converted
        // rows; the lira rows use 160 and are not converted.
        Static::dovizListesi() = { QVariantMap { { L("DovizTipi"), 1 }, { L("EfektifSatis"), 34.3 } } };
        // The item is stored with its VAT included, so the price reaches the line without a VAT
        // step and the figures show the conversion alone.
        BelgeGirisOrtami::sql("insert into M_VW_ITEMS_HS_TEMP (LOGICALREF, CODE, NAME, UNITLINEREF, UNITLINE_NAME, "
                              "B2CCODE, PRICE, INCVAT, VAT, PRICE_CURRTYP, MAINUNIT, KALAN, UNITSETREF) "
                              "values (31,'Z1','Zeytinyağı',1,'ADET','0',?,1,10,?,1,50,1)",
            { fiyat, doviz });
        auto s = durum();
        PerakendeSatirSecenekleri secenek;
        secenek.iskonto1 = iskonto;
        // Adds the line directly, without a search, so the quantity and the discount are exactly
        // those of the data row. The discount travels in the options object.
        bekle(s->siparisDetayEkle(BllStokKartiHs().getAll({ { L("LOGICALREF"), 31 } }).first(), miktar, std::nullopt,
            std::nullopt, true, secenek));
        // Cleared before the comparisons for the same reason as in kurSeridi(): a failed check
        // ends the function and would leave the rate behind.
        Static::dovizListesi().clear();
        QCOMPARE(s->satisDetaylari.DETAYLAR.size(), 1);
        QCOMPARE(PerakendePageState::satirTutarMetni(s->satisDetaylari.DETAYLAR.first()), metin);
    }

    // In the scale rows the first seven digits are the product's barcode and the next five the
    // quantity; the last digit is not part of it. 2712345 01250 7 gives 1250 thousandths, so 1.25,
    // and 2912345 00003 7 gives 3 whole pieces. Other prefixes are searched as they stand and
    // count 1. A quantity of 0 in a row means that no line is expected.
    void arama_data()
    {
        QTest::addColumn<bool>("katsayi");
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("miktar");
        QTest::newRow("star prefix") << true << L("8690001") << L("3*8690001") << 3.0;
        QTest::newRow("plus prefix") << true << L("8690001") << L("3+8690001") << 3.0;
        QTest::newRow("nothing before the star is no quantity") << true << L("8690001") << L("*8690001") << 1.0;
        QTest::newRow("prefix off: the whole text") << false << L("8690001") << L("3*8690001") << 0.0;
        QTest::newRow("scale 27") << false << L("2712345") << L("2712345012507") << 1.25;
        QTest::newRow("scale 29") << false << L("2912345") << L("2912345000037") << 3.0;
        QTest::newRow("unknown prefix unchanged") << false << L("5512345012507") << L("5512345012507") << 1.0;
    }
    void arama()
    {
        QFETCH(bool, katsayi);
        QFETCH(QString, barkod);
        QFETCH(QString, metin);
        QFETCH(double, miktar);
        // The tea gets the row's barcode before the search. For the scale rows that is just the
        // seven-digit part, so the product is found only if the quantity digits have been cut off.
        BelgeGirisOrtami::sql("update M_VW_ITEMS_HS_TEMP set UNIT_BARCODE = ? where LOGICALREF = 7", { barkod });
        auto s = durum();
        s->aramaParametreleri.insert(L("MIKTAR_KATSAYI"), katsayi);
        s->aramaMetni = metin;
        // Answers the offer to add a new product, which appears in the row where the prefix is off
        // and "3*8690001" matches nothing.
        m_betik->onay(false);
        bekle(s->stokListesiMetod(false, true, metin));
        const QList<QVariantMap> l = satislar(pk(s->aktifAraSatis));
        QCOMPARE(l.size(), miktar > 0 ? 1 : 0);
        if (miktar > 0) {
            QCOMPARE(l.first().value(L("AMOUNT")).toDouble(), miktar);
            QCOMPARE(l.first().value(L("CLIENTREF")).toLongLong(), 42);
            QCOMPARE(l.first().value(L("ORDFICHEREF")).toLongLong(), -1);
            QCOMPARE(l.first().value(L("TRCODE")).toLongLong(), 7);
            QVERIFY(s->aramaMetni.isEmpty());
            QTRY_COMPARE(m_ses->calinanlar.size(), 1);
            QVERIFY(m_ses->calinanlar.first().endsWith(L("barkod-basarili.mp3")));
        }
        QCOMPARE(s->urunListesi.size(), 1); // the tiles stay
    }

    // A zero weight warns and searches the whole barcode; nothing found then plays the
    // error sound and offers the new product.
    void hataliBarkodVeBulunamayan()
    {
        // The digits after 2712345 give a weight of 00000, so the code is not split and all 13
        // digits are searched. The product with the short barcode must then not be found.
        BelgeGirisOrtami::sql("update M_VW_ITEMS_HS_TEMP set UNIT_BARCODE = '2712345' where LOGICALREF = 7");
        auto s = durum();
        // Answers are used in the order they are queued: yes closes the warning about the weight,
        // no declines the new product. The two alerts have different title keys, "Uyarı" and
        // "uyari", which is how the comparison tells them apart.
        m_betik->onay(true).onay(false);
        bekle(s->stokListesiMetod(false, true, L("2712345000007")));
        QCOMPARE(m_betik->sorulanlar,
            QStringList({ L("showAlert: ") + Static::getLangData(L("Uyarı")),
                L("showAlert: ") + Static::getLangData(L("uyari")) }));
        QVERIFY(satislar(pk(s->aktifAraSatis)).isEmpty());
        QTRY_COMPARE(m_ses->calinanlar.size(), 1);
        QVERIFY(m_ses->calinanlar.first().endsWith(L("barkod-hata.mp3")));
        QVERIFY(!m_acilan.contains(L("HizliStokYonetimPage")));
        QCOMPARE(s->urunListesi.size(), 1);
    }

    // With the options fixed and "add when not found" off: "Ürün bulunamadı!" and the
    // quick-sale products listed again.
    void bulunamayanKisitli()
    {
        Static::ayarlarJsonSistem().insert(L("ARAMA_PARAMETRELERINI_KISITLA"), true);
        Static::ayarlarJsonSistem().insert(
            L("ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR"), QVariantMap { { L("ADI"), true }, { L("BARKOD"), true },
                { L("KODU"), true }, { L("BULUNAMAZSA_URUN_EKLE"), false } });
        auto s = durum();
        // The tiles are removed by hand, so the count of 1 at the end proves that the quick-sale
        // products were listed again and not merely left alone.
        s->urunListesi.clear();
        m_betik->onay(false);
        bekle(s->stokListesiMetod(false, true, L("yok")));
        QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: ") + Static::getLangData(L("Uyarı")) });
        QCOMPARE(s->urunListesi.size(), 1);
    }

    // Two units are not added but shown as a tile.
    void ikiBirimKutuOlur()
    {
        // One product with two units becomes a single tile with two entries in DETAYLAR. Choosing
        // the tile marks it and cancelling clears the mark, and the sale stays empty throughout,
        // because a line needs a chosen unit.
        auto s = durum();
        bekle(s->stokListesiMetod(false, true, L("8690002")));
        QVERIFY(satislar(pk(s->aktifAraSatis)).isEmpty());
        QCOMPARE(s->urunListesi.size(), 1);
        QCOMPARE(s->urunListesi.first().value(L("DETAYLAR")).toList().size(), 2);
        bekle(s->urunKutusuSecildi(0));
        QVERIFY(s->urunListesi.first().value(L("SECILI")).toBool());
        s->birimSecimIptal(0);
        QVERIFY(!s->urunListesi.first().value(L("SECILI")).toBool());
        QVERIFY(satislar(pk(s->aktifAraSatis)).isEmpty());
    }

    // With the serial/lot and variant search on, a code no product has goes to the service:
    // its serial/lots, or when there are none its variants, each added as the quick-sale item
    // it names, with the quantity typed before it; several go through the picker first. An
    // item missing from the quick-sale list is said once per entry, the others still added.
    void seriVaryantArama_data()
    {
        // Each row gives the typed text, what the service finds, what the picker returns and the
        // lines that result. A single hit is added without the picker, so secildi is true just in
        // rows with two hits and a service that supports them.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QVariantList>("lotlar");
        QTest::addColumn<QVariantList>("varyantlar");
        QTest::addColumn<QVariant>("secim"); // the picker's rows by number; null: it is closed
        QTest::addColumn<QString>("surum");
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QStringList>("uyarilar");
        QTest::addColumn<bool>("secildi");
        // A null choice stands for the picker being closed, which adds nothing and is no error. In
        // rows where the picker does not open the value is not used.
        const QVariant yok;
        const QString yeni = L("5.1.0");
        const QString uyari = L("uyari");
        QTest::newRow("one serial/lot") << L("LOT-1") << QVariantList { lot(1, "L1", 7, 1) } << QVariantList() << yok
                                        << yeni << QStringList { L("7-1/L1/1") } << QStringList() << false;
        // a serial/lot line counts what is used of the lot, whatever was typed before it
        QTest::newRow("one serial/lot, a quantity typed")
            << L("3*LOT-1") << QVariantList { lot(1, "L1", 7, 1) } << QVariantList() << yok << yeni
            << QStringList { L("7-1/L1/1") } << QStringList() << false;
        QTest::newRow("the lot's own unit") << L("LOT-2") << QVariantList { lot(2, "L2", 8, 2) } << QVariantList() << yok
                                            << yeni << QStringList { L("8-2/L2/1") } << QStringList() << false;
        QTest::newRow("two serial/lots, the second chosen")
            << L("LOT") << QVariantList { lot(1, "L1", 7, 1), lot(2, "L2", 8, 2) } << QVariantList()
            << QVariant(QVariantList { 1 }) << yeni << QStringList { L("8-2/L2/1") } << QStringList() << true;
        QTest::newRow("two serial/lots, the picker closed")
            << L("LOT") << QVariantList { lot(1, "L1", 7, 1), lot(2, "L2", 8, 2) } << QVariantList() << yok << yeni
            << QStringList() << QStringList() << true;
        // Both lots are chosen, but item 99 is not on the quick-sale list. It costs one warning,
        // and the tea's lot is still added after it, so a missing item must not end the loop over
        // the chosen ones.
        QTest::newRow("a serial/lot of an item not on the list")
            << L("LOT") << QVariantList { lot(9, "L9", 99, 1), lot(1, "L1", 7, 1) } << QVariantList()
            << QVariant(QVariantList { 0, 1 }) << yeni << QStringList { L("7-1/L1/1") } << QStringList { uyari } << true;
        // With two lots and a service that is too old the picker is not opened: an alert titled
        // "Hata" takes its place and no line is added.
        QTest::newRow("serial/lots with an old service")
            << L("LOT") << QVariantList { lot(1, "L1", 7, 1), lot(2, "L2", 8, 2) } << QVariantList() << yok << QString()
            << QStringList() << QStringList { L("Hata") } << false;
        QTest::newRow("one variant") << L("VAR-1") << QVariantList() << QVariantList { varyant(3002, 8) } << yok << yeni
                                     << QStringList { L("8-1/V3002/1") } << QStringList() << false;
        // For variants the typed quantity does count, so "3*VAR-1" gives an amount of 3. The
        // serial/lot row with the same prefix stays at 1.
        QTest::newRow("one variant, three of it")
            << L("3*VAR-1") << QVariantList() << QVariantList { varyant(3002, 8) } << yok << yeni
            << QStringList { L("8-1/V3002/3") } << QStringList() << false;
        QTest::newRow("two variants, both chosen")
            << L("VAR") << QVariantList() << QVariantList { varyant(3002, 8), varyant(3003, 7) }
            << QVariant(QVariantList { 0, 1 }) << yeni << QStringList { L("8-1/V3002/1"), L("7-1/V3003/1") }
            << QStringList() << true;
        QTest::newRow("two variants, the picker closed")
            << L("VAR") << QVariantList() << QVariantList { varyant(3002, 8), varyant(3003, 7) } << yok << yeni
            << QStringList() << QStringList() << true;
        QTest::newRow("a variant of an item not on the list")
            << L("VAR-9") << QVariantList() << QVariantList { varyant(3009, 99) } << yok << yeni << QStringList()
            << QStringList { uyari } << false;
        QTest::newRow("neither") << L("YOK") << QVariantList() << QVariantList() << yok << yeni << QStringList()
                                 << QStringList() << false;
    }
    void seriVaryantArama()
    {
        QFETCH(QString, metin);
        QFETCH(QVariantList, lotlar);
        QFETCH(QVariantList, varyantlar);
        QFETCH(QVariant, secim);
        QFETCH(QString, surum);
        QFETCH(QStringList, satirlar);
        QFETCH(QStringList, uyarilar);
        QFETCH(bool, secildi);
        // servisVersiyonu() hands out the shared value itself, so the old one is kept and put back
        // right after the search. That happens before the first comparison, which could end the
        // function.
        const QString eskiSurum = servisVersiyonu();
        servisVersiyonu() = surum;
        m_o->servis->sonucVer(seriLotYolu, 1, lotlar);
        m_o->servis->sonucVer(varyantYolu, 1, varyantlar);
        int secici = 0;
        int secilecek = 0;
        // Works for both pickers: the result gets the list type of its argument, and the numbers
        // in secim pick entries from it in the given order. secim is captured by value, so each
        // copy of the lambda owns its choice.
        const auto secilenler = [secim](const auto &liste) {
            std::remove_cvref_t<decltype(liste)> l;
            for (const QVariant &i : secim.toList())
                l << liste.at(i.toInt());
            return l;
        };
        // Counts its calls and the size of the list it is offered through references to local
        // variables. That is sound just while this function runs, and cleanup() puts the former
        // picker back.
        BllViewStokKarti::seriLotSecici() = [&, secilenler](QObject *, QList<M_SERILOT_BELGE> kayitlar)
            -> QCoro::Task<std::optional<QList<M_SERILOT_BELGE>>> {
            ++secici;
            secilecek = int(kayitlar.size());
            if (secim.isNull())
                co_return std::nullopt;
            co_return secilenler(kayitlar);
        };
        // The parameter satirlar hides the expected lines of the same name, so here it means the
        // variants offered. Unlike the lot picker, the result is a map with the chosen rows under
        // VARYANT_LISTESI.
        BllViewStokKarti::varyantSecici() = [&, secilenler](QObject *, QVariantList satirlar)
            -> QCoro::Task<std::optional<QVariantMap>> {
            ++secici;
            secilecek = int(satirlar.size());
            if (secim.isNull())
                co_return std::nullopt;
            co_return QVariantMap { { L("VARYANT_LISTESI"), secilenler(satirlar) } };
        };
        auto s = durum();
        s->aramaParametreleri.insert(L("SERI_VARYANT_ARAMA"), true);
        s->aramaParametreleri.insert(L("MIKTAR_KATSAYI"), true);
        s->aramaMetni = metin;
        // One yes per expected warning. The exact list of questions is compared below, so one
        // warning too many or too few is noticed.
        for (int i = 0; i < uyarilar.size(); ++i)
            m_betik->onay(true);
        bekle(s->stokListesiMetod(false, true, metin));
        servisVersiyonu() = eskiSurum;

        QCOMPARE(satirOzeti(s->satisDetaylari.DETAYLAR), satirlar);
        // The number of lines on screen must equal the number stored for the parked sale, which
        // shows that each added line was also written to the database.
        QCOMPARE(satirOzeti(s->satisDetaylari.DETAYLAR).size(), int(satislar(pk(s->aktifAraSatis)).size()));
        QStringList sorulan;
        for (const QString &u : std::as_const(uyarilar))
            sorulan << L("showAlert: ") + Static::getLangData(u);
        QCOMPARE(m_betik->sorulanlar, sorulan);
        QCOMPARE(secici, secildi ? 1 : 0);
        if (secildi)
            QCOMPARE(secilecek, int(lotlar.isEmpty() ? varyantlar.size() : lotlar.size()));
        // the code after the quantity goes to the service, and the variants only without lots
        const QList<FakeService::Istek> seri = m_o->servis->isteklerYolu(seriLotYolu);
        QCOMPARE(seri.size(), 1);
        // section() with -1 takes what follows the last star, so "3*LOT-1" must have been sent as
        // "LOT-1". A text without a star is its own last section and is expected whole.
        QCOMPARE(seri.first().form.value(L("aranan")), metin.section(QLatin1Char('*'), -1));
        QCOMPARE(m_o->servis->isteklerYolu(varyantYolu).size(), lotlar.isEmpty() ? 1 : 0);
        QVERIFY(s->aramaMetni.isEmpty());
        QVERIFY(!s->isModalOpen);
        QCOMPARE(s->urunListesi.size(), 1); // the tiles stay
        // A code that nobody knows is quiet in this mode: even the "neither" row, which adds no
        // line, must not have played the error sound.
        for (const QString &ses : std::as_const(m_ses->calinanlar))
            QVERIFY(!ses.endsWith(L("barkod-hata.mp3")));
    }

    // The warehouse sent with the code: the user's own only when the right asks for it.
    void seriLotDeposu_data()
    {
        // The warehouse is sent as 4 when the user has one and the right is on or not stored at
        // all. An explicit 0 for the right, or a user without a warehouse, sends "0". The expected
        // values are text because the request form holds text.
        QTest::addColumn<QVariant>("depo");
        QTest::addColumn<QVariant>("hak"); // null: the right is not in the stored rights
        QTest::addColumn<QString>("depoNr");
        QTest::newRow("the user's warehouse") << QVariant(4) << QVariant(1) << L("4");
        QTest::newRow("the right's default") << QVariant(4) << QVariant() << L("4");
        QTest::newRow("right off") << QVariant(4) << QVariant(0) << L("0");
        QTest::newRow("no warehouse") << QVariant() << QVariant(1) << L("0");
    }
    void seriLotDeposu()
    {
        QFETCH(QVariant, depo);
        QFETCH(QVariant, hak);
        QFETCH(QString, depoNr);
        // The user record is written before durum(). The warehouse is left out altogether when the
        // row has none, which is a different case from storing a zero.
        QVariantMap personel { { L("ID"), 5 }, { L("SLSMAN_REF"), 9 } };
        if (!depo.isNull())
            personel.insert(L("WAREHOUSE_REF"), depo);
        KavLocalStorage().setLocalStorageString(L("personel"), QString::fromUtf8(KavJson::yaz(personel)));
        // Stays an empty map when the right is null. The rights text then exists but lacks this
        // one key, and that is the case in which the default applies.
        QVariantMap ambar;
        if (!hak.isNull())
            ambar.insert(L("SERI_LOT_ISLEMLERINDE_ON_TANIMLI_DEPO_KULLNILSIN"), hak);
        KavLocalStorage().setLocalStorageString(L("yetki"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { L("YETKI_ROOT"), QVariantMap { { L("AMBAR_YETKI"), ambar } } } })));
        m_o->servis->sonucVer(seriLotYolu, 1, QVariantList());
        m_o->servis->sonucVer(varyantYolu, 1, QVariantList());
        auto s = durum();
        s->aramaParametreleri.insert(L("SERI_VARYANT_ARAMA"), true);
        bekle(s->stokListesiMetod(false, true, L("LOT-1")));
        // No lots are found, so the variants are asked for as well. Both requests go out once and
        // must carry the same warehouse.
        for (const QString &yol : { seriLotYolu, varyantYolu }) {
            QCOMPARE(m_o->servis->isteklerYolu(yol).size(), 1);
            QCOMPARE(m_o->servis->isteklerYolu(yol).first().form.value(L("depoNr")), depoNr);
        }
    }

    // A search the service does not answer is said to the cashier, never taken for a code
    // that matches nothing; no line is added.
    void seriVaryantAramasiYanitsiz_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::newRow("serial/lots") << seriLotYolu;
        QTest::newRow("variants") << varyantYolu;
    }
    void seriVaryantAramasiYanitsiz()
    {
        QFETCH(QString, yol);
        m_o->servis->sonucVer(seriLotYolu, 1, QVariantList());
        m_o->servis->sonucVer(varyantYolu, 1, QVariantList());
        // Fails just the path named by the data row. In the "variants" row the lots are answered
        // first with an empty list, so the error comes from the second request and must still be
        // reported.
        m_o->servis->arizaSecici = [yol](const FakeService::Istek &i) {
            return i.path == yol ? FakeService::Ariza::Hata500 : FakeService::Ariza::Yok;
        };
        auto s = durum();
        s->aramaParametreleri.insert(L("SERI_VARYANT_ARAMA"), true);
        // The search is started but not waited for yet. It stops at a real dialog that m_betik
        // does not answer, so calling bekle() here would wait for a window that nobody closes. The
        // dialog is found, read and closed first, and then the task is run to its end.
        auto is = s->stokListesiMetod(false, true, L("LOT-1"));
        QDialog *d = KwTest::acikDiyalog(10000);
        QVERIFY(d);
        const QStringList metinler = KwTest::metinler(d);
        QVERIFY2(metinler.contains(Static::getLangData(L("Sunucudan yanıt alınamadı"))), qPrintable(metinler.join('|')));
        d->done(QDialog::Accepted);
        bekle(std::move(is));
        m_o->servis->arizaSecici = nullptr;
        QVERIFY(satislar(pk(s->aktifAraSatis)).isEmpty());
        QVERIFY(!s->isModalOpen);
    }

    // The local search: the price code of the user, quick-sale marks, folded names and
    // bound values.
    void yerelArama()
    {
        // Item 9 differs from the user in its price code: with 'XX' it cannot be found, and after
        // the change to 'YK' the same item is. The row itself stays, so the price code alone makes
        // the difference.
        PerakendeOrtami::temp(9, L("Z9"), L("ÇİKOLATA"), 1, L("777"), L("2"), 5.0);
        BelgeGirisOrtami::sql("update M_VW_ITEMS_HS_TEMP set PRICE_CYPHCODE = 'XX' where LOGICALREF = 9");
        PerakendeBack b;
        const QVariantMap p { { L("ADI"), true }, { L("BARKOD"), true }, { L("KODU"), true } };
        // "çay" finds "Çay", and below "ÇİKO" finds the chocolate. The names are compared in a
        // folded form that also covers the Turkish letters.
        QCOMPARE(b.yerelStokAra(L("çay"), false, p).size(), 1);
        QVERIFY(b.yerelStokAra(L("çikolata"), false, p).isEmpty()); // another price code
        BelgeGirisOrtami::sql("update M_VW_ITEMS_HS_TEMP set PRICE_CYPHCODE = 'YK' where LOGICALREF = 9");
        QCOMPARE(b.yerelStokAra(L("ÇİKO"), false, p).size(), 1);
        QCOMPARE(b.yerelStokAra(QString(), false, p).size(), 2); // quick-sale marks 1 and 2
        QCOMPARE(b.yerelStokAra(L("K1"), true, p).size(), 0);
        QCOMPARE(b.yerelStokAra(QString(), false, p, QList<qint64> { 9 }).size(), 1);
        // An empty list of item numbers means no item at all, whereas leaving the argument out
        // means no restriction. Treating the two alike would list every quick-sale product for a
        // group that has none.
        QVERIFY(b.yerelStokAra(QString(), false, p, QList<qint64> {}).isEmpty());
        // The percent sign is searched for as a character and does not match everything, and the
        // quote in the next call is plain text as well, since the search text is passed as a bound
        // value.
        QVERIFY(b.yerelStokAra(L("%"), false, p).isEmpty());
        QVERIFY(b.yerelStokAra(L("x' OR '1'='1"), false, p).isEmpty());
        // Just the fields that are switched on are searched, so a valid barcode finds nothing when
        // the name is the only one enabled.
        QCOMPARE(b.yerelStokAra(L("8690001"), false, { { L("ADI"), true } }).size(), 0);
        // Item 8 has one row per unit, which gives two rows for the item and one when unit 2 is
        // named too.
        QCOMPARE(b.tempStokGetirUrunID(8).size(), 2);
        QCOMPARE(b.tempStokGetirUrunID(8, 2).size(), 1);
        QCOMPARE(b.tempStokListesiAra(L("8690002")).size(), 1);
        QCOMPARE(b.tempStokListesiAra(L("K1")).size(), 2);
    }

    // Every listing gives the parked sale's copy of the lines: the open list of parked sales
    // shows it at once, the parked sale's row holds it once the screen goes (a scan leaves
    // the row's copy to later), and a full listing writes the row at once.
    void listelemeAraSatisiYazar()
    {
        auto s = durum();
        s->aramaParametreleri.insert(L("MIKTAR_KATSAYI"), true);
        bekle(s->stokListesiMetod(false, true, L("8690001")));
        bekle(s->stokListesiMetod(false, true, L("2*8690001")));
        // A scan updates the open list but may leave the database row behind, and dispose() writes
        // what is outstanding. Reading the row before this call could show an older copy.
        s->dispose();
        const QVariantMap r = araSatislar().first();
        QCOMPARE(M_ARA_SATIS::detaylar(r).size(), s->satisDetaylari.DETAYLAR.size());
        QCOMPARE(r.value(L("GENEL_TOPLAM")).toDouble(), s->satisDetaylari.GENEL_TOPLAM);
        QVERIFY(s->satisDetaylari.GENEL_TOPLAM > 0);
        // the copy reads back as the lines listed; the open list of parked sales shows it too
        const QList<QVariantMap> kopya = M_ARA_SATIS::detaylar(r);
        for (const QVariantMap &k : kopya) {
            // Each stored line is turned back into a line object and matched by its number, then
            // compared field by field through toJson(). A field lost on the way into the copy
            // would be missing when the parked sale is resumed.
            const M_ORDER_LINE okunan = M_ORDER_LINE::fromJson(k);
            const auto ayni = std::find_if(s->satisDetaylari.DETAYLAR.cbegin(), s->satisDetaylari.DETAYLAR.cend(),
                [&](const M_ORDER_LINE &l) { return l.deger(L("PK_ID")) == okunan.deger(L("PK_ID")); });
            QVERIFY(ayni != s->satisDetaylari.DETAYLAR.cend());
            QCOMPARE(okunan.toJson(), ayni->toJson());
            QCOMPARE(k.value(L("STOCK_NAME")).toString(), ayni->metin(L("STOCK_NAME")));
        }
        const auto acik = std::find_if(s->araSatisListesi.cbegin(), s->araSatisListesi.cend(),
            [&](const QVariantMap &a) { return a.value(L("PK_ID")) == r.value(L("PK_ID")); });
        QVERIFY(acik != s->araSatisListesi.cend());
        QCOMPARE(acik->value(L("DETAYLAR_JSON")), r.value(L("DETAYLAR_JSON")));
        QCOMPARE(acik->value(L("GENEL_TOPLAM")).toDouble(), s->satisDetaylari.GENEL_TOPLAM);
        // Changing the quantity lists the lines in full, so the row must hold the new total at
        // once, without another dispose().
        bekle(s->miktarArttirAzalt(L("+")));
        QCOMPARE(BaseRepository(L("M_ARASATIS")).getAll().first().value(L("GENEL_TOPLAM")).toDouble(),
            s->satisDetaylari.GENEL_TOPLAM);
    }

    // "+" and "-" typed alone change the newest line; "-" at 1 deletes it.
    void miktarArtiEksi()
    {
        auto s = durum();
        // A plus with no line present must do nothing, so the first tea still arrives with a
        // quantity of 1.
        s->aramaDegisti(L("+"));
        bekle(s->stokListesiMetod(false, true, L("8690001")));
        // aramaDegisti() starts the change without handing back a task to wait for, hence the
        // repeated check for 2. "+5" is the start of ordinary text and leaves the quantity alone.
        s->aramaDegisti(L("+"));
        QTRY_COMPARE(s->satisDetaylari.DETAYLAR.first().ondalik(L("AMOUNT")).value_or(0), 2.0);
        s->aramaDegisti(L("+5"));
        QCOMPARE(s->satisDetaylari.DETAYLAR.first().ondalik(L("AMOUNT")).value_or(0), 2.0);
        // Two steps down from 2: the first leaves 1, and the second deletes the line instead of
        // storing a quantity of 0.
        bekle(s->miktarArttirAzalt(L("-")));
        bekle(s->miktarArttirAzalt(L("-")));
        QVERIFY(s->satisDetaylari.DETAYLAR.isEmpty());
        QVERIFY(s->aramaMetni.isEmpty());
    }

    // A weighed product takes the scale's reading; with none the weight page asks.
    void tartiliUrun_data()
    {
        // The scale's reading of 2.5 comes before the typed 4. At a reading of 0 the weight page
        // is asked: 1.5 is taken as it is, 0 counts as 1, and leaving the page adds nothing.
        // Leaving and answering 0 are different outcomes, so the page value is a QVariant.
        QTest::addColumn<double>("okuma");
        QTest::addColumn<QVariant>("sayfa");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("miktar");
        QTest::newRow("reading") << 2.5 << QVariant() << L("8690001") << 2.5;
        QTest::newRow("reading over a prefix") << 2.5 << QVariant() << L("4*8690001") << 2.5;
        QTest::newRow("page 1,5") << 0.0 << QVariant(1.5) << L("8690001") << 1.5;
        QTest::newRow("page 0 counts 1") << 0.0 << QVariant(0.0) << L("8690001") << 1.0;
        QTest::newRow("page left: nothing added") << 0.0 << QVariant() << L("8690001") << 0.0;
    }
    void tartiliUrun()
    {
        QFETCH(double, okuma);
        QFETCH(QVariant, sayfa);
        QFETCH(QString, metin);
        QFETCH(double, miktar);
        // B2CCODE '2' is what makes the tea a weighed product here; with its former value the same
        // barcode is added without asking for a weight.
        BelgeGirisOrtami::sql("update M_VW_ITEMS_HS_TEMP set B2CCODE = '2' where LOGICALREF = 7");
        auto s = durum();
        s->aramaParametreleri.insert(L("MIKTAR_KATSAYI"), true);
        QVERIFY(s->teraziAktif);
        s->teraziOkumasi.insert(L("VAL"), okuma);
        if (sayfa.isValid())
            m_cevaplar.insert(L("PerakendeTeraziMiktarPage"), sayfa);
        bekle(s->stokListesiMetod(false, true, metin));
        QCOMPARE(m_acilan.contains(L("PerakendeTeraziMiktarPage")), okuma == 0);
        const QList<QVariantMap> l = satislar(pk(s->aktifAraSatis));
        QCOMPARE(l.size(), miktar > 0 ? 1 : 0);
        if (miktar > 0)
            QCOMPARE(l.first().value(L("AMOUNT")).toDouble(), miktar);
        QVERIFY(!s->isModalOpen);
    }

    // No price and no right: the warning and no line; the right lets it in.
    void fiyatsizUrun()
    {
        BelgeGirisOrtami::sql("update M_VW_ITEMS_HS_TEMP set PRICE = 0 where LOGICALREF = 7");
        auto s = durum();
        m_betik->onay(true);
        bekle(s->stokListesiMetod(false, true, L("8690001")));
        QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: ") + Static::getLangData(L("uyari")) });
        QVERIFY(satislar(pk(s->aktifAraSatis)).isEmpty());
        // The right is granted while the screen is open and works on the next scan, so it is read
        // for each line and not kept from the start-up.
        yetkiYaz({ { L("FIYATI_OLMAYAN_URUNLERI_LISTEYE_EKLEYEBILSIN"), 1 } });
        bekle(s->stokListesiMetod(false, true, L("8690001")));
        QCOMPARE(satislar(pk(s->aktifAraSatis)).size(), 1);
    }

    // The customer's discount goes to the third discount, not on lines of a return.
    void cariIskontosu()
    {
        auto s = durum();
        s->secilenCari->setDeger(L("DISCRATE"), 5.0);
        bekle(s->stokListesiMetod(false, true, L("8690001")));
        QCOMPARE(satislar(pk(s->aktifAraSatis)).first().value(L("DISCOUNT3")).toDouble(), 5.0);
        // With secilenIade set, the line keeps the third discount it was given, 2, although the
        // customer still has a rate of 5. A returned line has to repeat the terms of its invoice.
        PerakendeSatirSecenekleri e;
        e.secilenIade = true;
        e.iskonto3 = 2;
        bekle(s->siparisDetayEkle(PerakendeBack().tempStokGetirUrunID(7).first(), 1.0, std::nullopt, std::nullopt,
            true, e));
        QCOMPARE(satislar(pk(s->aktifAraSatis)).last().value(L("DISCOUNT3")).toDouble(), 2.0);
    }

    // ---- parked sales ----

    void araSatisVeDevam()
    {
        auto s = durum();
        s->aramaParametreleri.insert(L("MIKTAR_KATSAYI"), true);
        bekle(s->stokListesiMetod(false, true, L("8690001")));
        bekle(s->stokListesiMetod(false, true, L("2*8690001")));
        bekle(s->stokListesiMetod(false, true, L("8690002")));
        bekle(s->birimSecildi(0, 0));
        // Three scans but two lines: the 1 tea and the 2 teas share a line, and the coffee has its
        // own.
        QCOMPARE(s->satisDetaylari.DETAYLAR.size(), 2);
        // The sale is handed to customer 50 in three places: the stored row, aktifAraSatis and
        // secilenCari. All three have to agree, since parking keeps the old sale's customer and
        // then returns the screen to the default one.
        QVariantMap ilk = s->aktifAraSatis;
        ilk.insert(L("CARI_ID"), 50);
        BaseRepository(L("M_ARASATIS")).insertOrUpdate(ilk);
        s->aktifAraSatis = ilk;
        s->secilenCari = std::make_shared<M_CLCARD>(BelgeGirisOrtami::cari(50));
        // Parking leaves the old sale with its lines and opens a new, empty one for customer 42.
        // Resuming the first sale later must bring back both its lines and customer 50.
        bekle(s->araSatis());
        QVERIFY(pk(s->aktifAraSatis) != pk(ilk));
        QVERIFY(s->satisDetaylari.DETAYLAR.isEmpty());
        QCOMPARE(s->secilenCari->tamsayi(L("LOGICALREF")).value(), 42);
        const QList<QVariantMap> a = araSatislar();
        QCOMPARE(a.size(), 2);
        QCOMPARE(a.last().value(L("GENEL_TOPLAM")).toDouble(), 0.0);
        QCOMPARE(a.last().value(L("DETAYLAR_JSON")).toString(), L("[]"));
        QCOMPARE(a.last().value(L("CARI_ID")).toLongLong(), 42);
        QCOMPARE(a.first().value(L("CARI_ID")).toLongLong(), 50);
        bekle(s->araSatisSec(a.first()));
        QCOMPARE(s->satisDetaylari.DETAYLAR.size(), 2);
        QCOMPARE(s->secilenCari->tamsayi(L("LOGICALREF")).value(), 50);
        // parking without lines does nothing
        bekle(s->araSatisSec(a.last()));
        bekle(s->araSatis());
        QCOMPARE(araSatislar().size(), 2);
    }

    // Clearing the list deletes the lines and the record; the next sale becomes current.
    void listeyiTemizle()
    {
        auto s = durum();
        bekle(s->stokListesiMetod(false, true, L("8690001")));
        // The number is kept so that the lines of exactly this sale can be checked: they survive a
        // no and are gone after a yes. It cannot serve to prove that the sale itself is new,
        // because numbers may be used again.
        const qint64 eski = pk(s->aktifAraSatis);
        m_betik->onay(false);
        bekle(s->detaylariSil());
        QCOMPARE(satislar(eski).size(), 1);
        m_betik->onay(true);
        bekle(s->detaylariSil());
        QVERIFY(satislar(eski).isEmpty());
        // a new empty parked sale (the table may give it the number again)
        QCOMPARE(araSatislar().size(), 1);
        QCOMPARE(araSatislar().first().value(L("DETAYLAR_JSON")).toString(), L("[]"));
        QVERIFY(s->satisDetaylari.DETAYLAR.isEmpty());
        QVERIFY(s->islemHazir);
        QVERIFY(!s->isModalOpen);
    }

    // Two users on one till: each sees, resumes, counts and clears only his own unfinished
    // sales; the other's stay as they were for his next sign-in.
    void araSatisKullanicininKendisi()
    {
        // Signs a user in by replacing the stored user record. It works on the next durum(), so
        // each user below gets a state of his own.
        auto kullanici = [](qint64 id) {
            KavLocalStorage().setLocalStorageString(L("personel"),
                QString::fromUtf8(KavJson::yaz(QVariantMap { { L("ID"), id }, { L("SLSMAN_REF"), 0 } })));
        };
        const auto geriAl = qScopeGuard([] { KavLocalStorage().setLocalStorageString(L("personel"), QString()); });
        kullanici(7);
        qint64 yedininki = 0;
        {
            // The inner block ends the state before the next user signs in, as closing the screen
            // would. User 7 leaves two sales behind: a parked tea and an unfinished coffee.
            auto s = durum();
            bekle(s->stokListesiMetod(false, true, L("8690001")));
            bekle(s->araSatis());
            bekle(s->stokListesiMetod(false, true, L("8690002")));
            bekle(s->birimSecildi(0, 0));
            yedininki = pk(s->aktifAraSatis);
            QCOMPARE(s->araSatisListesi.size(), 2);
        }
        const int yedininSatirlari = satislar(yedininki).size();
        QCOMPARE(yedininSatirlari, 1);

        kullanici(8);
        {
            auto s = durum();
            QVERIFY(s->satisDetaylari.DETAYLAR.isEmpty());
            // User 8 sees one sale, the empty one just opened for him, although the table holds
            // three by now. Counting all rows would give 3 here and again after the drawer's
            // count.
            QCOMPARE(s->araSatisListesi.size(), 1);
            QVERIFY(pk(s->aktifAraSatis) != yedininki);
            bekle(s->araSatisListesiAyarla(false, false)); // the drawer's count
            QCOMPARE(s->araSatisListesi.size(), 1);
            bekle(s->stokListesiMetod(false, true, L("8690001")));
            m_betik->onay(true);
            bekle(s->detaylariSil());
            QCOMPARE(s->araSatisListesi.size(), 1);
            QVERIFY(s->satisDetaylari.DETAYLAR.isEmpty());
        }
        // Two sales of user 7 and one empty sale of user 8. Clearing the list as user 8 replaced
        // his own sale and left the other two and their lines alone.
        QCOMPARE(araSatislar().size(), 3);
        QCOMPARE(satislar(yedininki).size(), yedininSatirlari);

        kullanici(7);
        auto s = durum();
        QCOMPARE(s->araSatisListesi.size(), 2);
        bekle(s->araSatisSec(s->araSatisListesi.last()));
        QCOMPARE(pk(s->aktifAraSatis), yedininki);
        QCOMPARE(s->satisDetaylari.DETAYLAR.size(), 1);
    }

    // ---- returns ----

    void iadeIndirimleri_data()
    {
        // The result has six entries whatever the list holds, one for each discount of a line.
        // Eight rates are cut to the first six. If the second is not a number, reading stops
        // there: the first rate stays and the remaining five are 0.
        QTest::addColumn<QVariant>("liste");
        QTest::addColumn<QList<double>>("oranlar");
        QVariantList sekiz;
        for (int i = 1; i <= 8; ++i)
            sekiz << QVariantMap { { L("INDIRIM_ORANI"), i } };
        QTest::newRow("eight: first six") << QVariant(sekiz) << QList<double> { 1, 2, 3, 4, 5, 6 };
        QVariantList bozuk = sekiz;
        bozuk[1] = QVariantMap { { L("INDIRIM_ORANI"), L("x") } };
        QTest::newRow("second not a number") << QVariant(bozuk) << QList<double> { 1, 0, 0, 0, 0, 0 };
    }
    void iadeIndirimleri()
    {
        QFETCH(QVariant, liste);
        QFETCH(QList<double>, oranlar);
        // The source lines carry the list as JSON text.
        const QString metin = QString::fromUtf8(KavJson::yaz(liste));
        QCOMPARE(FaturaFisIslemleriPageState::iadeIskontolari(metin), oranlar);
    }

    // A return taken over from an ERP retail invoice, keeping the lines on screen. Its gift
    // line comes back free whether or not the user may add unpriced products.
    void iadeAlinir_data()
    {
        QTest::addColumn<int>("fiyatsizEkleyebilir");
        QTest::newRow("may add unpriced products") << 1;
        QTest::newRow("may not add unpriced products") << 0;
    }
    void iadeAlinir()
    {
        QFETCH(int, fiyatsizEkleyebilir);
        // Written before the return is taken, since the gift line comes back at price 0 and would
        // otherwise run into the rule for unpriced products.
        yetkiYaz({ { L("FIYATI_OLMAYAN_URUNLERI_LISTEYE_EKLEYEBILSIN"), fiyatsizEkleyebilir } });
        QVariantList oranlar;
        for (int i = 1; i <= 8; ++i)
            oranlar << QVariantMap { { L("INDIRIM_ORANI"), i } };
        // Three source lines, each for one case. The tea has eight discounts, of which six are
        // kept, and its discount note is dropped. The gift has no AMOUNT and counts as 1, its
        // price of 12.5 becomes 0 and its note stays as written. Item 99 is not known here and is
        // left out.
        const QVariantList detaylar { QVariantMap { { L("STOCKREF"), 7 }, { L("UOMREF"), 1 }, { L("AMOUNT"), 2.0 },
                                          { L("PRICE"), 10.0 }, { L("LINEEXP"), L("  Isk %5 ") },
                                          { L("INDIRIM_SATIRLARI_JSON"), QString::fromUtf8(KavJson::yaz(oranlar)) } },
            QVariantMap { { L("STOCKREF"), 8 }, { L("UOMREF"), 1 }, { L("PRICE"), 12.5 }, { L("LINETYPE"), 1 },
                { L("LINEEXP"), L(" Bayram ") } },
            QVariantMap { { L("STOCKREF"), 99 }, { L("UOMREF"), 1 }, { L("PRICE"), 1.0 } } };
        m_o->servis->sonucVer(L("/api/Belge/BelgeVeDetaylariGetirID"), 1,
            QVariantMap { { L("LOGICALREF"), 300 }, { L("Detaylar"), detaylar } });
        auto s = durum();
        bekle(s->stokListesiMetod(false, true, L("8690002")));
        bekle(s->birimSecildi(0, 0)); // a coffee kept on screen
        const qint64 satilan = pk(s->aktifAraSatis);
        m_cevaplar.insert(L("BelgeListesiPage"), QVariantMap { { L("INVOICEREF"), 300 } });
        // The first no keeps the lines on screen. The second is a spare: it must still be waiting
        // at the end, which proves that no further question was asked.
        m_betik->onay(false).onay(false);
        bekle(s->iadeSec());
        QVERIFY(s->iadeModu);
        const QVariantMap a = m_argumanlar.last();
        QCOMPARE(a.value(L("modul")).toInt(), 2);
        QCOMPARE(a.value(L("sayfaTipi")).toString(), L("tekliSecim"));
        QCOMPARE(a.value(L("trKodlari")).toList(), QVariantList { 7 });
        // the coffee kept waits as a sale of its own; the return is rung up apart
        QCOMPARE(satislar(satilan).size(), 1);
        QVERIFY(pk(s->aktifAraSatis) != satilan);
        const QList<QVariantMap> l = satislar(pk(s->aktifAraSatis));
        QCOMPARE(l.size(), 2); // two taken over, the unknown item left out
        const QVariantMap ilk = l.at(0);
        QCOMPARE(ilk.value(L("AMOUNT")).toDouble(), 2.0);
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(ilk.value(L("DISCOUNT%1").arg(i)).toDouble(), double(i));
        QCOMPARE(ilk.value(L("LINEEXP")).toString(), QString());
        const QVariantMap promosyon = l.at(1);
        QCOMPARE(promosyon.value(L("PRICE")).toDouble(), 0.0);
        QCOMPARE(promosyon.value(L("SITEID")).toLongLong(), 1);
        QCOMPARE(promosyon.value(L("AMOUNT")).toDouble(), 1.0);
        QCOMPARE(promosyon.value(L("LINEEXP")).toString(), L(" Bayram "));
        QCOMPARE(m_betik->bekleyen(), 1); // no "no price" alert took the spare answer
    }

    // The returned lines keep the VAT basis of the ERP line, so the return equals the invoice:
    // a price without VAT gets the item's VAT on top, as it did on the invoice.
    void iadeKdvTabani_data()
    {
        // 100 without VAT becomes 100 × 1.20 = 120, and 100 with VAT stays. A line that does not
        // state its basis is treated as including VAT, so nothing is added twice. With two pieces
        // the totals are 240 and 200.
        QTest::addColumn<QVariant>("kdvDahil");
        QTest::addColumn<double>("fiyat");
        QTest::newRow("price without VAT") << QVariant(0) << 120.0;
        QTest::newRow("price with VAT") << QVariant(1) << 100.0;
        QTest::newRow("basis not given") << QVariant() << 100.0;
    }
    void iadeKdvTabani()
    {
        QFETCH(QVariant, kdvDahil);
        QFETCH(double, fiyat);
        // The rate comes from the item record, as the source line does not carry one.
        BelgeGirisOrtami::sql("update M_ITEMS set VAT = 20 where LOGICALREF = 7");
        QVariantMap satir { { L("STOCKREF"), 7 }, { L("UOMREF"), 1 }, { L("AMOUNT"), 2.0 }, { L("PRICE"), 100.0 } };
        if (kdvDahil.isValid())
            satir.insert(L("VATINC"), kdvDahil);
        m_o->servis->sonucVer(L("/api/Belge/BelgeVeDetaylariGetirID"), 1,
            QVariantMap { { L("LOGICALREF"), 300 }, { L("Detaylar"), QVariantList { satir } } });
        auto s = durum();
        m_cevaplar.insert(L("BelgeListesiPage"), QVariantMap { { L("INVOICEREF"), 300 } });
        m_betik->onay(true);
        bekle(s->iadeSec());
        const QList<QVariantMap> l = satislar(pk(s->aktifAraSatis));
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value(L("PRICE")).toDouble(), fiyat);
        QCOMPARE(s->satisDetaylari.GENEL_TOPLAM, 2 * fiyat);
    }

    // A failed return: with the lines kept they stay as before it; answered yes the
    // sale is gone. Either way return mode is off and the red notice shows.
    void iadeHatasi_data()
    {
        QTest::addColumn<bool>("sil");
        QTest::newRow("lines kept") << false;
        QTest::newRow("lines deleted") << true;
    }
    void iadeHatasi()
    {
        QFETCH(bool, sil);
        // The service answers, but with a failure code and an error text, so the failure comes
        // after the invoice has been chosen and the question about the lines answered. The lines
        // can then be deleted already while the return never arrives.
        m_o->servis->sonucVer(L("/api/Belge/BelgeVeDetaylariGetirID"), 99, L("kapalı"), L("hata"));
        auto s = durum();
        bekle(s->stokListesiMetod(false, true, L("8690001")));
        const qint64 eski = pk(s->aktifAraSatis);
        m_cevaplar.insert(L("BelgeListesiPage"), QVariantMap { { L("INVOICEREF"), 300 } });
        m_betik->onay(sil);
        bekle(s->iadeSec());
        QVERIFY(!s->iadeModu);
        QCOMPARE(snackMesaji(), Static::getLangData(L("Bir hata ile karşılaşıldı")));
        QCOMPARE(satislar(eski).size(), sil ? 0 : 1);
        QCOMPARE(s->satisDetaylari.DETAYLAR.size(), sil ? 0 : 1);
        QVERIFY(s->islemHazir);
    }

    // A return while another customer's sale is parked: 3 teas at 10 come back as a sale of
    // their own, 3 × 10 = 30. The parked coffee of customer 50 (20) is neither refunded nor
    // deleted; the tea sold on screen (10) is deleted on yes, kept as a sale on no. A failed
    // source takes away only what the return brought.
    void iadeKendiSatisinda_data()
    {
        // All four combinations of the answer and the service result are run. The parked coffee
        // must come through each of them unchanged, while the tea on screen depends on the answer
        // alone.
        QTest::addColumn<bool>("sil");
        QTest::addColumn<bool>("hata");
        QTest::newRow("yes") << true << false;
        QTest::newRow("no") << false << false;
        QTest::newRow("yes, source fails") << true << true;
        QTest::newRow("no, source fails") << false << true;
    }
    void iadeKendiSatisinda()
    {
        QFETCH(bool, sil);
        QFETCH(bool, hata);
        const QVariantMap cay { { L("STOCKREF"), 7 }, { L("UOMREF"), 1 }, { L("AMOUNT"), 3.0 }, { L("PRICE"), 10.0 },
            { L("VATINC"), 1 } };
        if (hata)
            m_o->servis->sonucVer(L("/api/Belge/BelgeVeDetaylariGetirID"), 99, L("kapalı"), L("hata"));
        else
            m_o->servis->sonucVer(L("/api/Belge/BelgeVeDetaylariGetirID"), 1,
                QVariantMap { { L("LOGICALREF"), 300 }, { L("Detaylar"), QVariantList { cay } } });
        auto s = durum();
        // customer 50's coffee, parked
        bekle(s->stokListesiMetod(false, true, L("8690002")));
        bekle(s->birimSecildi(0, 0));
        // The customer is changed in the row, in aktifAraSatis and in secilenCari together, as in
        // araSatisVeDevam(), so that parking stores a sale that really belongs to customer 50.
        QVariantMap bekleyen = s->aktifAraSatis;
        bekleyen.insert(L("CARI_ID"), 50);
        BaseRepository(L("M_ARASATIS")).insertOrUpdate(bekleyen);
        s->aktifAraSatis = bekleyen;
        s->secilenCari = std::make_shared<M_CLCARD>(BelgeGirisOrtami::cari(50));
        bekle(s->araSatis());
        // a tea sold to the default customer, on screen
        bekle(s->stokListesiMetod(false, true, L("8690001")));
        const qint64 satilan = pk(s->aktifAraSatis);
        QCOMPARE(s->satisDetaylari.GENEL_TOPLAM, 10.0);

        m_cevaplar.insert(L("BelgeListesiPage"), QVariantMap { { L("INVOICEREF"), 300 } });
        m_betik->onay(sil);
        bekle(s->iadeSec());

        // "item×quantity" of a parked sale's lines
        auto ozet = [](qint64 araSatis) {
            QStringList l;
            for (const QVariantMap &m : satislar(araSatis))
                l << L("%1×%2").arg(m.value(L("STOCKREF")).toLongLong()).arg(m.value(L("AMOUNT")).toDouble());
            return l;
        };
        QCOMPARE(ozet(pk(bekleyen)), QStringList { L("8×1") });
        const QVariantMap kayit = BaseRepository(L("M_ARASATIS")).getAll({ { L("PK_ID"), pk(bekleyen) } }).value(0);
        QCOMPARE(kayit.value(L("CARI_ID")).toLongLong(), 50);
        QCOMPARE(s->secilenCari->tamsayi(L("LOGICALREF")).value(), 42);
        QVERIFY(pk(s->aktifAraSatis) != pk(bekleyen));
        // the parked coffee, the return's own sale (empty after a failure on yes), the tea kept on no
        QCOMPARE(araSatislar().size(), !sil && !hata ? 3 : 2);
        const qsizetype satirSayisi = BelgeGirisOrtami::satirlar(L("ARA_SATIS_ID > 0")).size();
        // One line for the coffee, one for the tea if it was kept and one for the return if it
        // arrived. That makes 2 on yes, 3 on no, 1 on yes with a failure and 2 on no with a
        // failure.
        QCOMPARE(satirSayisi, 1 + (sil ? 0 : 1) + (hata ? 0 : 1));
        if (!sil && !hata)
            QVERIFY(pk(s->aktifAraSatis) != satilan);
        if (!sil)
            QCOMPARE(ozet(satilan), QStringList { L("7×1") });
        // Return mode stays on just when the source lines were taken over. After a failure the
        // screen must be back in sale mode, or the next scan would be rung up as a return.
        QCOMPARE(s->iadeModu, !hata);
        if (hata) {
            // on no the tea is on screen again; on yes an empty sale
            QCOMPARE(s->satisDetaylari.GENEL_TOPLAM, sil ? 0.0 : 10.0);
            if (!sil)
                QCOMPARE(pk(s->aktifAraSatis), satilan);
            return;
        }
        QCOMPARE(ozet(pk(s->aktifAraSatis)), QStringList { L("7×3") });
        // Three teas at 10 with VAT included make 30. A total of 50 would mean that the parked
        // coffee had been refunded too, and 40 that the tea on screen had.
        QCOMPARE(s->satisDetaylari.GENEL_TOPLAM, 30.0);
    }

    // Return mode switched on keeps what was sold a sale: it waits parked, the return starts empty.
    void iadeDugmesiSatilaniBekletir_data()
    {
        QTest::addColumn<bool>("satirVar");
        QTest::newRow("a tea on screen") << true;
        QTest::newRow("nothing on screen") << false;
    }
    void iadeDugmesiSatilaniBekletir()
    {
        QFETCH(bool, satirVar);
        auto s = durum();
        if (satirVar)
            bekle(s->stokListesiMetod(false, true, L("8690001")));
        const qint64 onceki = pk(s->aktifAraSatis);
        m_betik->onay(true);
        bekle(s->iadeDugmesi());
        QVERIFY(s->iadeModu);
        QCOMPARE(satislar(onceki).size(), satirVar ? 1 : 0);
        // A new sale is opened just when there is something to keep. With an empty screen the
        // current sale is used for the return, so no empty parked sale is left behind.
        QCOMPARE(pk(s->aktifAraSatis) != onceki, satirVar);
        QVERIFY(s->satisDetaylari.DETAYLAR.isEmpty());
        QCOMPARE(araSatislar().size(), satirVar ? 2 : 1);
    }

    // The invoice list returns nothing, so the return must end before the question about the lines
    // is asked. An empty list of questions shows that no sale was put at stake by merely looking.
    void iadeSecimYok()
    {
        auto s = durum();
        bekle(s->iadeSec());
        QVERIFY(!s->iadeModu);
        QVERIFY(m_betik->sorulanlar.isEmpty());
    }

    // ---- customer and invoice type ----

    // A chosen customer, prices kept on "no"; its e-invoice type alternates with paper.
    void cariSecimi()
    {
        Static::ayarlarJsonSistem().insert(L("E_IRSALIYE_TURU"), 1);
        // Replaces the customer list with one that returns customer 50 at once, so cariSecModal()
        // runs to its end without a window.
        BllCariKart::cariSecici() = [](int) -> QCoro::Task<QVariant> {
            QVariantMap c = BelgeGirisOrtami::kayitliCari(50);
            co_return c;
        };
        auto s = durum();
        bekle(s->stokListesiMetod(false, true, L("8690001")));
        const double fiyat = satislar(pk(s->aktifAraSatis)).first().value(L("PRICE")).toDouble();
        // No keeps the prices already on the lines; the customer is changed on the screen and in
        // the parked sale's row all the same.
        m_betik->onay(false);
        bekle(s->cariSecModal());
        QCOMPARE(s->secilenCari->tamsayi(L("LOGICALREF")).value(), 50);
        QCOMPARE(araSatislar().first().value(L("CARI_ID")).toLongLong(), 50);
        QCOMPARE(satislar(pk(s->aktifAraSatis)).first().value(L("PRICE")).toDouble(), fiyat);
        QCOMPARE(s->faturaTuru.value(L("TEXT")).toString(), L("E-Fatura"));
        bekle(s->faturaTuruDegistir(true));
        QCOMPARE(s->faturaTuru.value(L("TEXT")).toString(), L("Kağıt fatura"));
        bekle(s->faturaTuruDegistir(true));
        QCOMPARE(s->faturaTuru.value(L("TEXT")).toString(), L("E-Fatura"));
        // the reset: default customer, record too; taps then give paper, then e-archive
        bekle(s->cariTemizle());
        // The default customer does not count as a chosen one, so cariSecili() is false although
        // secilenCari still points to a customer.
        QVERIFY(!s->cariSecili());
        QCOMPARE(araSatislar().first().value(L("CARI_ID")).toLongLong(), 42);
        QCOMPARE(s->faturaTuru.value(L("TEXT")).toString(), L("Kağıt fatura"));
        // After the reset the first tap still gives paper and the second gives e-archive. Two
        // checks are needed here, since one alone would look as if the tap had no effect.
        bekle(s->faturaTuruDegistir(true));
        QCOMPARE(s->faturaTuru.value(L("TEXT")).toString(), L("Kağıt fatura"));
        bekle(s->faturaTuruDegistir(true));
        QCOMPARE(s->faturaTuru.value(L("TEXT")).toString(), L("E-Arşiv"));
        Static::ayarlarJsonSistem().remove(L("E_IRSALIYE_TURU"));
    }

    // The screen closed while the new customer's prices are fetched is left alone when
    // they come.
    void fiyatlarGelirkenKapanir()
    {
        BllCariKart::cariSecici() = [](int) -> QCoro::Task<QVariant> {
            QVariantMap c = BelgeGirisOrtami::kayitliCari(50);
            co_return c;
        };
        auto s = durum();
        bekle(s->stokListesiMetod(false, true, L("8690001")));
        // Makes the new prices come from the service, which gives the test a wait to close the
        // screen in. It is set after the tea has been added, so that scan does not depend on it.
        Static::ayarlarJson().insert(L("SON_SATIS_FIYATI_GETIR"), true);
        const auto geri = qScopeGuard([] { Static::ayarlarJson().remove(L("SON_SATIS_FIYATI_GETIR")); });
        // The replies are held back for 200 ms each. This leaves time to see the request arrive
        // and destroy the state while the answer is still on its way.
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas, 5);
        m_o->servis->yavasGecikmeMs = 200;
        m_betik->onay(true);
        // The task is kept but not waited for, because its owner is destroyed while it is
        // suspended. Waiting for the request first makes sure that the reset falls inside the
        // fetch and not before it.
        auto gorev = s->cariSecModal();
        QTRY_VERIFY(!m_o->servis->isteklerYolu(L("/api/Malzeme/UrunFiyatGetirSonSatis")).isEmpty());
        s.reset();
        // Twice the delay, so the answer arrives and the suspended code runs on. There is nothing
        // to compare: code that touched the destroyed state would break the run itself.
        QTest::qWait(400);
    }

    // A choice that brings no customer leaves the default one in place and must release islemHazir
    // again, or the screen would take no more keys.
    void cariSecilmezse()
    {
        auto s = durum();
        bekle(s->cariSecModal());
        QVERIFY(!s->cariSecili());
        QVERIFY(s->islemHazir);
    }

    // Tapping the panel asks before the reset; no keeps the customer.
    void cariTemizleSorar()
    {
        auto s = durum();
        s->secilenCari = std::make_shared<M_CLCARD>(BelgeGirisOrtami::cari(50));
        m_betik->onay(false);
        bekle(s->cariTemizleSor());
        QVERIFY(s->cariSecili());
        m_betik->onay(true);
        bekle(s->cariTemizleSor());
        QVERIFY(!s->cariSecili());
    }

    void faturaTuru_data()
    {
        // Each list holds the type after the choice and after each of two taps. With e-documents
        // off only paper is offered. With paper barred the taps have nothing to alternate with:
        // customer 50 stays on e-invoice, or on e-archive when e-documents are off.
        QTest::addColumn<int>("eIrsaliye");
        QTest::addColumn<bool>("kagitYasak");
        QTest::addColumn<qint64>("cari");
        QTest::addColumn<QStringList>("turler"); // at the choice, then after two taps
        QTest::newRow("e-documents off") << 0 << false << qint64(50)
                                         << QStringList { L("Kağıt fatura"), L("Kağıt fatura"), L("Kağıt fatura") };
        QTest::newRow("paper barred: the customer's e-invoice")
            << 1 << true << qint64(50) << QStringList { L("E-Fatura"), L("E-Fatura"), L("E-Fatura") };
        QTest::newRow("paper barred, no e-documents") << 0 << true << qint64(50)
                                                      << QStringList { L("E-Arşiv"), L("E-Arşiv"), L("E-Arşiv") };
    }
    void faturaTuru()
    {
        QFETCH(int, eIrsaliye);
        QFETCH(bool, kagitYasak);
        QFETCH(qint64, cari);
        QFETCH(QStringList, turler);
        // The three settings are written before durum(), and each row sets all of them, so a row
        // does not depend on what the environment starts with.
        Static::ayarlarJsonSistem().insert(L("E_IRSALIYE_TURU"), eIrsaliye);
        Static::ayarlarJsonSistem().insert(L("E_FATURA_TURU"), 1);
        Static::ayarlarJsonSistem().insert(L("KAGIT_FATURAYA_IZIN_VERME"), kagitYasak);
        BllCariKart::cariSecici() = [cari](int) -> QCoro::Task<QVariant> { co_return BelgeGirisOrtami::kayitliCari(cari); };
        auto s = durum();
        m_betik->onay(false);
        bekle(s->cariSecModal());
        QStringList l { s->faturaTuru.value(L("TEXT")).toString() };
        for (int i = 0; i < 2; ++i) {
            bekle(s->faturaTuruDegistir(true));
            l << s->faturaTuru.value(L("TEXT")).toString();
        }
        QCOMPARE(l, turler);
    }

    // Past slips and the seams of the save: each shows its notice and leaves the screen usable.
    void gecmisFisler()
    {
        auto s = durum();
        bekle(s->gecmisFislerModal());
        QCOMPARE(m_acilan.last(), L("BelgeDetayPage"));
        QCOMPARE(m_argumanlar.last().value(L("mod")).toInt(), 1);
        QVERIFY(!s->isModalOpen);
        QVERIFY(s->islemHazir);
    }

    // Closing the screen keeps the search options for the next opening.
    void kapanisAramaSecenekleri()
    {
        auto s = durum();
        s->aramaParametreleri.insert(L("MIKTAR_KATSAYI"), true);
        // dispose() does two things checked here: it stops the timer, which would otherwise keep
        // firing for a closed screen, and it writes the search options to storage, where the next
        // opening finds them.
        s->dispose();
        QVERIFY(!s->focusTimer.isActive());
        QVERIFY(KavLocalStorage().getAramaParametreleri().value(L("MIKTAR_KATSAYI")).toBool());
    }

    // The state goes while a picker is open: what follows the wait does nothing.
    void beklerkenKapanir()
    {
        auto s = durum();
        bool birak = false;
        // Replaces the opener from init() with one that really suspends for 50 ms. The capture is
        // used again after the wait, so the lambda has to stay stored until then; it does, because
        // the next init() is what replaces it.
        SayfaKayitlari::acici() = [&birak](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            QTimer t;
            t.setSingleShot(true);
            t.start(50);
            co_await t;
            birak = true;
            co_return QVariantMap { { L("INVOICEREF"), 300 } };
        };
        PerakendePageState *p = s.get();
        // The returned task is dropped, and the work goes on by itself while the next statement
        // destroys the state. The page then answers with an invoice, which would normally lead to
        // the question about the lines.
        p->iadeSec();
        s.reset();
        QTRY_VERIFY(birak);
        // The flag is set just before the opener returns, so a little more time is given for the
        // code that waited on it. An empty list of questions then shows that this code stopped
        // when it found its state gone.
        QTest::qWait(20);
        QVERIFY(m_betik->sorulanlar.isEmpty());
    }
};

// Registers the class with the common test runner. The .moc include below it is needed because a
// class with Q_OBJECT is defined in this source file and not in a header; without it the signal
// and slot code would be missing at link time.
KAV_TEST(PerakendeTest)
#include "tst_PerakendeTest.moc"
