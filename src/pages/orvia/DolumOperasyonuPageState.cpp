/*
 * Runs a filling from the first scan to the confirmation. A scanned or picked cylinder is resolved
 * to its card, weighed against the test date, the gas already in the run and the chosen ramp, then
 * written as lines through m_back. The lines are read back as groups into satirGruplari, and
 * degisti tells the page to redraw; grupSurumu and tekEklenenSurum tell it how much changed.
 * onayla sends the run through m_dolum and reads the lines again. baglam must be set before
 * initState, which gives it to m_back.
 */
#include "DolumOperasyonuPageState.h"

#include "FaturaFisIslemleriTupPageState.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavDiyalog.h"
#include "KavMetin.h"
#include "KwDialogs.h"
#include "KwKaydedilmemis.h"
#include "M_CLCARD.h"
#include "Ortak.h"
#include "OrtakNative.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QDebug>

using KavDeger::tamsayi;

namespace {

// A key missing at any level yields an empty map or an invalid value, which reads as false:
// automatic choice is off unless it is set.
bool otomatikRampa()
{
    return Static::ayarlarJsonSistem()
        .value(L("ORVIA_AYARLARI"))
        .toMap()
        .value(L("DOLUMDA_OTOMATIK_RAMPA_SECIMI"))
        .toBool();
}

// Takes a QDateTime as it is and parses anything else as ISO text. Text in neither form gives an
// invalid date, which the caller must test for.
QDateTime tarihOku(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString m = v.toString();
    QDateTime t = QDateTime::fromString(m, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(m, Qt::ISODate);
    return t;
}

} // namespace

// m_back is built here without a widget so that it is never null; initState replaces it once
// baglam is known.
DolumOperasyonuPageState::DolumOperasyonuPageState(QObject *parent)
    : QObject(parent)
    , secilenRampa(bosRampa())
    , m_back(std::make_unique<FaturaFisIslemleriTupBack>(nullptr, L("DLM"), M_CLCARD()))
    , m_native(std::make_unique<OrtakNative>())
{
}

// Defined here, where the types held by the unique_ptr members are complete, as their deletion
// requires.
DolumOperasyonuPageState::~DolumOperasyonuPageState() = default;

// An id of -1 stands for no ramp; the checks treat every id of zero or below that way.
QVariantMap DolumOperasyonuPageState::bosRampa()
{
    return { { L("ID"), qint64(-1) }, { L("RAMPA_ADI"), dil("Seçilmedi") } };
}

void DolumOperasyonuPageState::yenile()
{
    Q_EMIT degisti();
}

qint64 DolumOperasyonuPageState::secilenRampaId() const
{
    return tamsayi(secilenRampa.value(L("ID")), -1);
}

// With a ramp chosen and groups in the list, the ramp is fixed: the cylinders were accepted
// against its gases, and a change would skip that check for them.
bool DolumOperasyonuPageState::rampaSecilebilir() const
{
    // A run reopened over its lines has no ramp yet: it must be able to choose one.
    return satirGruplari.isEmpty() || secilenRampaId() <= 0;
}

QCoro::Task<void> DolumOperasyonuPageState::initState()
{
    // The page may close while a co_await is suspended and take this object with it. ben is then
    // null, and the coroutine must leave without touching a member. The other coroutines here
    // follow the same rule after an await.
    QPointer<DolumOperasyonuPageState> ben(this);
    // the pickers of the line logic open over the page
    m_back = std::make_unique<FaturaFisIslemleriTupBack>(baglam, L("DLM"), M_CLCARD());
    // Asks the page to put the cursor in the scan field on its next redraw.
    ++odakIstegi;
    co_await rampalariGetir();
    if (!ben)
        co_return;
    co_await detayListele();
    if (!ben)
        co_return;
    co_await gazTransferleriniSor();
}

// Runs last in initState, so the ramps and lines are loaded before the user is asked anything. A
// refusal or a failed attempt ends the whole loop, not just the current id, so the user is not
// asked again and again.
QCoro::Task<void> DolumOperasyonuPageState::gazTransferleriniSor()
{
    QPointer<DolumOperasyonuPageState> ben(this);
    // the gas of a batch whose transfer failed waits under its own id until it goes
    for (const qint64 id : DolumBack::bekleyenGazTransferleri()) {
        const bool dene = co_await KavDiyalog::aktif().showAlert(dil("Uyarı"),
            dil("Önceki bir dolumun gaz transferi yapılamadı; tanktaki gaz stoğu düşülmedi. Transfer tekrar denensin mi?"),
            true);
        if (!ben || !dene)
            co_return;
        const bool gitti = co_await DolumBack().bekleyenGazTransferi(id);
        if (!ben)
            co_return;
        if (!gitti) {
            KavDiyalog::aktif().snackBar(dil("Uyarı"), dil("islem_hata"), 3000);
            co_return;
        }
    }
}

QCoro::Task<void> DolumOperasyonuPageState::rampalariGetir()
{
    QPointer<DolumOperasyonuPageState> ben(this);
    const std::optional<QList<QVariantMap>> l = co_await m_dolum.getDolumRampalari();
    if (!ben)
        co_return;
    // Without an answer the ramps already held stay, and the page is redrawn in both cases.
    if (l)
        rampalar = *l;
    yenile();
}

// Reads the whole run again and forces a full redraw. It follows any change that is not a plain
// successful scan, and it is the fallback when adding a single group does not work.
QCoro::Task<void> DolumOperasyonuPageState::detayListele()
{
    QPointer<DolumOperasyonuPageState> ben(this);
    bool okunamadi = false;
    try {
        const FaturaFisIslemleriTupBack::GrupluDetaylar g = co_await m_back->getGrupluGirisCikisDetaylari(25);
        if (!ben)
            co_return;
        detaylar = g.detaylar;
        satirGruplari = g.gruplar;
        m_okuma = g.okuma;
    } catch (const std::exception &e) {
        qWarning() << "Dolum satırları okunamadı:" << e.what();
        okunamadi = true;
    }
    if (!ben)
        co_return;
    // After a failed read the rows on show stay, but m_okuma is emptied so that the next grubuEkle
    // is not handed the value of an earlier read.
    if (okunamadi)
        m_okuma = {};
    // A new version with no single addition makes the page draw every row, even when the number of
    // groups is unchanged.
    ++grupSurumu;
    tekEklenenSurum = -1;
    // a batch whose answer was lost stays on the ramp it went from
    if (const std::optional<QVariantMap> r = DolumBack::bekleyenPartiRampasi())
        secilenRampa = *r;
    yenile();
}

// Uses the given barcode, or the typed text when it is empty. While gonderimBekliyor holds, the
// text is dropped and no cylinder is added.
QCoro::Task<void> DolumOperasyonuPageState::tupStokAra(QString barkod)
{
    QPointer<DolumOperasyonuPageState> ben(this);
    if (m_back->gonderimBekliyor()) {
        aramaMetni.clear();
        yenile();
        co_return;
    }
    const QString metin = barkod.isEmpty() ? aramaMetni : barkod;
    QString aranan;
    // Only the first piece that is not blank is looked up; the rest of the text is ignored.
    for (const QString &p : FaturaFisIslemleriTupPageState::parcala(metin))
        if (!p.trimmed().isEmpty()) {
            aranan = p;
            break;
        }
    if (aranan.isEmpty())
        co_return;
    TupAramaFiltresi f;
    f.parametreler = FaturaFisIslemleriTupPageState::aramaSecenekleri();
    const QList<QVariantMap> kartlar = m_tkk.tupKimlikKartiAra(aranan, f);
    std::optional<QVariantMap> kart;
    // A single hit is taken at once and several open a picker. With no hit kart stays empty, and
    // the code falls through to clearing the field.
    if (kartlar.size() == 1) {
        kart = kartlar.first();
    } else if (kartlar.size() > 1) {
        QVariantList satirlar;
        for (const QVariantMap &k : kartlar)
            satirlar << k;
        const QVariantMap a { { L("mod"), 1 }, { L("onYuklenenler"), satirlar }, { L("listeTuru"), L("tupListesi") },
            { L("online"), false }, { L("aktiflik"), qint64(-1) } };
        const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("TupKimlikKartlariPage"), a, true);
        if (!ben)
            co_return;
        const QList<QVariantMap> secilen = SayfaKayitlari::secilenler(sonuc);
        if (secilen.isEmpty()) {
            aramaMetni.clear();
            ++odakIstegi;
            yenile();
            co_return;
        }
        // Only one cylinder is added per search, even if the picker returns more.
        kart = secilen.first();
    }
    if (kart) {
        co_await detayEkle(*kart);
        if (!ben)
            co_return;
    }
    // Reached whether the card was added, refused or not found, so the field is ready for the next
    // scan.
    aramaMetni.clear();
    ++odakIstegi;
    yenile();
}

QCoro::Task<void> DolumOperasyonuPageState::barkod()
{
    QPointer<DolumOperasyonuPageState> ben(this);
    const QString okunan = co_await Ortak::barcodeScanner();
    // An empty result must stop here: tupStokAra would take it as "use the typed text" and search
    // for that instead.
    if (!ben || okunan.isEmpty())
        co_return;
    co_await tupStokAra(okunan);
}

// Finds the cylinder's stock item in its main unit. The map is empty when there is none, and
// callers test for that before reading the gas usage.
QVariantMap DolumOperasyonuPageState::tupUrunu(const QVariantMap &kart) const
{
    return m_viewStok.getAll({ { L("LOGICALREF"), kart.value(L("TUP_STOK_ID")) }, { L("MAINUNIT"), qint64(1) } }, 1)
        .value(0);
}

// One of three grounds is enough: the gas is in the ramp's list, TGK_KONTROLU is not 1, or the
// cylinder is its own gas. A ramp listing gases 12 and 15 with TGK_KONTROLU at 1 refuses gas 20
// unless kendiGazi is true; with 0 it takes it.
bool DolumOperasyonuPageState::rampaGaziDoldurur(const QVariantMap &rampa, qint64 gaz, bool kendiGazi)
{
    return DolumBack::gazListesi(rampa.value(L("DOLDURULAN_GAZ_ID_ARRAY"))).contains(gaz)
        || tamsayi(rampa.value(L("TGK_KONTROLU")), 0) != 1 || kendiGazi;
}

bool DolumOperasyonuPageState::rampaGaziDoldurur(const QVariantMap &rampa, const QVariantMap &kullanim)
{
    // a cylinder type without usage rows is its own gas and carries neither name
    return rampaGaziDoldurur(rampa, tamsayi(kullanim.value(L("GAZ_STOK_ID")), -1),
        kullanim.value(L("GAZ_STOK_ADI")).toString() == kullanim.value(L("TUP_STOK_ADI")).toString());
}

// Returns 0 when the cylinder may be filled, 1 for the test date, 2 for a gas other than the run's
// and 3 for a gas the ramp does not fill. The first failure wins and shows its own message and
// sound. detayEkle treats 1 differently from the others, so the numbers matter.
int DolumOperasyonuPageState::rampaKontrolleri(const QVariantMap &kart, const QList<QVariantMap> &kullanimlar)
{
    QDateTime test = tarihOku(kart.value(L("GELECEK_TEST_TARIHI")));
    const QDateTime simdi = QDateTime::currentDateTime();
    // A missing or unreadable date becomes now, which leaves zero days and is refused below.
    if (!test.isValid())
        test = simdi;
    // Whole days, by integer division of milliseconds: a test due in 30 hours is 108000000 /
    // 86400000 = 1 and passes, one due in 20 hours gives 0 and is refused.
    if (simdi.msecsTo(test) / 86400000 < 1) {
        KwDialogs::snackBar(dil("Uyarı"), dil("Test Tarihi Bitmiş Tüp"), 2000, QColor(Qt::red));
        m_native->sesCal(L("test_sonucu_negatif_tup.mp3"));
        return 1;
    }
    // Only the first usage row decides the gas. When calisanGaz has no value, there is nothing to
    // compare with and the second check is skipped.
    const QVariantMap kullanim = kullanimlar.value(0);
    const std::optional<qint64> gaz = DolumBack::calisanGaz();
    if (gaz && *gaz != tamsayi(kullanim.value(L("GAZ_STOK_ID")), -1)) {
        KwDialogs::snackBar(dil("Uyarı"),
            dil("Farklı cinsten gaz listeye ekleyemezsiniz. Lütfen listeyi temizleyip tekrar deneyiniz."), 5000,
            QColor(Qt::red));
        m_native->sesCal(L("barkod-hata.mp3"));
        return 2;
    }
    if (!rampaGaziDoldurur(secilenRampa, kullanim)) {
        KwDialogs::snackBar(dil("Uyarı"), dil("Rampada seçilen gazın dolumu yapılamamaktadır."), 5000, QColor(Qt::red));
        m_native->sesCal(L("barkod-hata.mp3"));
        return 3;
    }
    return 0;
}

// Adds one cylinder, with the tests ordered so that each has what it needs: ramp first, then the
// manifold, then the stock item whose usage rows give the gas. Nothing is written until all of
// them pass.
QCoro::Task<void> DolumOperasyonuPageState::detayEkle(QVariantMap kart)
{
    QPointer<DolumOperasyonuPageState> ben(this);
    // Asked again although tupStokAra asked before, since its picker may have been open for a
    // while in between.
    if (m_back->gonderimBekliyor())
        co_return;
    if (secilenRampaId() <= 0) {
        if (otomatikRampa()) {
            const QVariantMap urun = tupUrunu(kart);
            if (urun.isEmpty()) {
                KwDialogs::snackBar(dil("Uyarı"), dil("Tüp Gaz Stoğu Bulunamadı."), 1000);
            } else {
                const QList<QVariantMap> kullanimlar = m_back->getTupGazKullanimlari(
                    tamsayi(urun.value(L("LOGICALREF")), -1), tamsayi(urun.value(L("UNITLINEREF")), -1));
                const qint64 gaz = tamsayi(kullanimlar.value(0).value(L("GAZ_STOK_ID")), -1);
                std::optional<QVariantMap> bulunan;
                // The first ramp in list order that holds the gas wins, even if others would fit
                // too.
                for (const QVariantMap &r : std::as_const(rampalar))
                    if (DolumBack::gazListesi(r.value(L("DOLDURULAN_GAZ_ID_ARRAY"))).contains(gaz)) {
                        bulunan = r;
                        break;
                    }
                if (bulunan) {
                    // The ramp is set before the call below, so the second pass goes on to the
                    // remaining checks instead of searching for a ramp again.
                    secilenRampa = *bulunan;
                    yenile();
                    co_await detayEkle(kart);
                    co_return;
                }
                KwDialogs::snackBar(dil("Uyarı"), dil("Rampa Bulunamadı."), 1000);
            }
        } else {
            KwDialogs::snackBar(dil("uyari"), dil("rampa_secimi_yapmadiniz"), 1000);
        }
        co_await detayListele();
        co_return;
    }
    const QVariant ust = kart.value(L("PARENT_ID"));
    // A cylinder with a PARENT_ID hangs on a manifold and is refused on its own; the message names
    // that parent.
    if (!KavDeger::bos(ust)) {
        KwDialogs dialogs;
        co_await dialogs.showAlert(baglam, dil("uyari"),
            dil("tup") + L(" ") + ust.toString() + L(" ") + dil("numarali_manifolda_baglidir"), false);
        if (!ben)
            co_return;
        co_await detayListele();
        co_return;
    }
    const QVariantMap urun = tupUrunu(kart);
    if (urun.isEmpty()) {
        // no item, no gas to weigh against the ramp: nothing is added
        KwDialogs::snackBar(dil("Uyarı"), dil("Tüp Gaz Stoğu Bulunamadı."), 1000);
        co_return;
    }
    const QList<QVariantMap> kullanimlar = m_back->getTupGazKullanimlari(
        tamsayi(urun.value(L("LOGICALREF")), -1), tamsayi(urun.value(L("UNITLINEREF")), -1));
    const int kontrol = rampaKontrolleri(kart, kullanimlar);
    if (kontrol != 0) {
        // the test-date refusal leaves the list as it stands
        if (kontrol != 1)
            co_await detayListele();
        co_return;
    }
    TupGazEkleSecenekleri s;
    s.trCode = 25;
    s.ses = false;
    // Hands over the usage rows already read for the ramp checks.
    s.tupGazKullanimlari = kullanimlar;
    // Must be taken before detayEkleTupGaz: eklenenTupuListele needs the number as it stood before
    // this cylinder's own lines.
    const qint64 yazim = BekleyenSatirlar::yazimSayisi();
    const int sonuc = co_await m_back->detayEkleTupGaz(kart, false, s);
    if (!ben)
        co_return;
    // Zero means added. A positive result is a reason and goes with the card into eklenemeyenler;
    // a negative one gives only the error sound.
    if (sonuc == 0) {
        m_native->sesCal(L("barkod-basarili.mp3"));
        co_await eklenenTupuListele(kart.value(L("SERI_NO")).toString(), yazim);
        co_return;
    }
    if (sonuc > 0)
        eklenemeyenTupListesineKayitEkle(kart, sonuc);
    else
        m_native->sesCal(L("barkod-hata.mp3"));
    co_await detayListele();
}

QCoro::Task<void> DolumOperasyonuPageState::eklenenTupuListele(QString seri, qint64 oncekiYazim)
{
    // A scan adds one cylinder in front of the run: reading its lines alone keeps a long
    // run's scan as quick as its first.
    QPointer<DolumOperasyonuPageState> ben(this);
    std::optional<FaturaFisIslemleriTupBack::GrupluDetaylar> g;
    try {
        // Copies, not moves, of the three members: if grubuEkle throws or returns nothing, the
        // state still holds the rows it had.
        FaturaFisIslemleriTupBack::GrupluDetaylar okunan { detaylar, satirGruplari, m_okuma };
        g = co_await m_back->grubuEkle(std::move(okunan), seri, 25, oncekiYazim);
    } catch (const std::exception &) {
        g.reset();
    }
    if (!ben)
        co_return;
    // An exception and an empty answer end the same way, in a full read.
    if (!g) {
        co_await detayListele();
        co_return;
    }
    detaylar = std::move(g->detaylar);
    satirGruplari = std::move(g->gruplar);
    m_okuma = g->okuma;
    // The old version goes into tekEklenenSurum and the new one stays in grupSurumu. gruplariCiz
    // compares the first with the version it drew to know that one row in front is enough.
    tekEklenenSurum = grupSurumu++;
    yenile();
}

void DolumOperasyonuPageState::eklenemeyenTupListesineKayitEkle(QVariantMap kart, qint64 neden)
{
    // Changes the refused list alone; grupSurumu stays, so this redraw by itself leaves the
    // cylinder rows untouched.
    FaturaFisIslemleriTupBack::eklenemeyenlereYaz(eklenemeyenler, std::move(kart), neden);
    yenile();
}

QCoro::Task<void> DolumOperasyonuPageState::eklenemeyenlerdenCikar(QList<QVariantMap> kartlar)
{
    FaturaFisIslemleriTupBack::eklenemeyenlerdenSil(eklenemeyenler, kartlar);
    co_await detayListele();
}

// Deletes a group by its SPECODE2, or opens the card behind its first TUP line. The run is read
// again after either, and also when no card was found. The group comes by value, so it survives
// the redraw of the row that was tapped.
QCoro::Task<void> DolumOperasyonuPageState::onSlidableActionTap(QVariantMap grup, QString aksiyon)
{
    QPointer<DolumOperasyonuPageState> ben(this);
    if (aksiyon == QLatin1String("sil")) {
        co_await m_back->detaySilTupGaz(grup.value(L("SPECODE2")).toString());
    } else if (aksiyon == QLatin1String("detay")) {
        for (const QVariant &v : grup.value(L("DETAYLAR")).toList()) {
            const QVariantMap s = v.toMap();
            if (s.value(L("SPECODE")).toString() != QLatin1String("TUP"))
                continue;
            TupAramaFiltresi f;
            f.tkkID = tamsayi(s.value(L("TKK_ID")), -1);
            // An id of zero or below skips the search, because an empty text with no id names no
            // cylinder; no page opens then.
            const QVariantMap kart = f.tkkID > 0 ? m_tkk.tupKimlikKartiAra(QString(), f).value(0) : QVariantMap();
            if (!kart.isEmpty()) {
                const QVariantMap a { { L("kart"), kart } };
                co_await SayfaKayitlari::ac(baglam, L("TupKimlikKartiDetayPage"), a);
            }
            break;
        }
    }
    if (!ben)
        co_return;
    co_await detayListele();
}

QCoro::Task<void> DolumOperasyonuPageState::depodakiTupler()
{
    QPointer<DolumOperasyonuPageState> ben(this);
    if (m_back->gonderimBekliyor())
        co_return;
    // A picked cylinder skips the module checks, never the ramp's: one past its test is not
    // filled, and a second gas would draw on the wrong tank.
    auto kabul = [ben](QVariantMap kart) -> QCoro::Task<bool> {
        if (!ben)
            co_return false;
        if (ben->secilenRampaId() <= 0) {
            KwDialogs::snackBar(dil("uyari"), dil("rampa_secimi_yapmadiniz"), 1000);
            co_return false;
        }
        const QVariantMap urun = ben->tupUrunu(kart);
        if (urun.isEmpty()) {
            KwDialogs::snackBar(dil("Uyarı"), dil("Tüp Gaz Stoğu Bulunamadı."), 1000);
            co_return false;
        }
        const QList<QVariantMap> kullanimlar = ben->m_back->getTupGazKullanimlari(
            tamsayi(urun.value(L("LOGICALREF")), -1), tamsayi(urun.value(L("UNITLINEREF")), -1));
        // The cylinder is accepted only on 0. The message for a refusal has already been shown by
        // rampaKontrolleri.
        co_return ben->rampaKontrolleri(kart, kullanimlar) == 0;
    };
    // Nothing to do per pick: the whole run is read once the picker returns.
    const std::function<void(QList<QVariantMap>)> geriDonus = [](QList<QVariantMap>) {};
    co_await m_back->tupKalemleri(3, -1, eklenemeyenler, detaylar, geriDonus, 25, false, kabul);
    if (!ben)
        co_return;
    co_await detayListele();
}

// Returns true only when the ramp was taken. Each refusal still calls yenile, since the box on the
// page already shows the refused choice and has to be put back.
bool DolumOperasyonuPageState::rampaSec(qint64 id)
{
    if (id <= 0 || !rampaSecilebilir() || m_back->gonderimBekliyor()) {
        yenile();
        return false;
    }
    for (const QVariantMap &r : std::as_const(rampalar)) {
        if (tamsayi(r.value(L("ID")), -1) != id)
            continue;
        // lines already there must be of a gas this ramp fills
        const QList<QVariantMap> gazlar = DolumBack::bekleyenSatirlar(L("GAZ"));
        if (!gazlar.isEmpty()) {
            // The first gas line stands for the run, as rampaKontrolleri turns away a cylinder
            // whose gas differs from calisanGaz.
            const QVariantMap ilk = gazlar.first();
            const qint64 gaz = tamsayi(ilk.value(L("STOCKREF")), -1);
            // a cylinder type that is its own gas passes as a scan does
            bool kendiGazi = false;
            // Looks for the cylinder line of the same group, by SPECODE2, whose stock item is the
            // gas itself. The fallbacks differ, -2 here and -1 above, so two missing references do
            // not count as a match.
            for (const QVariantMap &t : DolumBack::bekleyenSatirlar(L("TUP")))
                if (t.value(L("SPECODE2")).toString() == ilk.value(L("SPECODE2")).toString()
                    && tamsayi(t.value(L("STOCKREF")), -2) == gaz)
                    kendiGazi = true;
            if (!rampaGaziDoldurur(r, gaz, kendiGazi)) {
                KwDialogs::snackBar(
                    dil("Uyarı"), dil("Rampada seçilen gazın dolumu yapılamamaktadır."), 5000, QColor(Qt::red));
                m_native->sesCal(L("barkod-hata.mp3"));
                yenile();
                return false;
            }
        }
        secilenRampa = r;
        yenile();
        return true;
    }
    yenile();
    return false;
}

// Confirms with the user, sends the run, and reads the lines again before reporting. onayBekliyor
// spans all of it and keeps a second call out.
QCoro::Task<void> DolumOperasyonuPageState::onayla()
{
    QPointer<DolumOperasyonuPageState> ben(this);
    if (onayBekliyor)
        co_return;
    // the check says why nothing can go, never does nothing
    if (secilenRampaId() <= 0 || satirGruplari.isEmpty()) {
        KwDialogs::snackBar(dil("uyari"),
            dil(secilenRampaId() <= 0 ? "rampa_secimi_yapmadiniz" : "Kaydetmek için lütfen kalem ekleyin."), 2000);
        co_return;
    }
    onayBekliyor = true;
    yenile();
    KwDialogs dialogs;
    const bool evet = co_await dialogs.showAlert(baglam, dil("uyari"), dil("islem_devam_text"), true);
    if (!ben)
        co_return;
    // Ramp and groups are tested again because the run may have changed while the question was
    // open.
    if (!evet || secilenRampaId() <= 0 || satirGruplari.isEmpty()) {
        onayBekliyor = false;
        yenile();
        co_return;
    }
    // One moment is used for both date arguments, so they cannot differ.
    const QDateTime simdi = QDateTime::currentDateTime();
    IslemSonucu sonuc;
    try {
        sonuc = co_await m_dolum.dolumIslemi(secilenRampa, simdi, simdi);
    } catch (const std::exception &e) {
        qWarning() << "Dolum işlemi yapılamadı:" << e.what();
        // An exception is turned into a failed result, so it takes the same path as a refusal:
        // lines read again, flag released, message shown.
        sonuc = IslemSonucu::hata(QString::fromUtf8(e.what()));
    }
    if (!ben)
        co_return;
    // Read whatever the outcome, and before the flag is released, so the button comes back only
    // over the lines that remain.
    co_await detayListele();
    if (!ben)
        co_return;
    onayBekliyor = false;
    yenile();
    // Code 1 is success, 2 a cancel by the user, and anything else is shown as an error. The page
    // is asked to close only after the success message is dismissed; in the other cases it stays
    // open for another try.
    if (sonuc.kod() == 1) {
        KwDialogs dialogs;
        co_await dialogs.showAlert(baglam, dil("Bilgi"), dil("Dolum işlemi başarıyla tamamlandı."), false);
        if (ben)
            Q_EMIT kapat();
    } else if (sonuc.kod() == 2) {
        KwDialogs::snackBar(dil("uyari"), dil("İşlem kullanıcı tarafından iptal edildi."), 1000);
    } else {
        KwDialogs::snackBar(dil("uyari"), kwKayitHatasi(dil("dolum"), sonuc), 3000);
    }
}
