/*
 * Lists the delivery orders, lets one be picked for another page, and creates or edits an order.
 * In the standard list a tap opens a menu leading to the order's lines or to its editor, and the
 * add button opens the editor without a record. The editor keeps two things side by side: the
 * record to be saved, which holds the keys, and the chosen vehicle and route, which supply the
 * texts on their tiles. The warehouse and salesman lists must be loaded before the form is drawn,
 * while the vehicle and route of a stored order are fetched afterwards.
 */
#include "DagitimEmriPage.h"

#include "AracTanimiPage.h"
#include "BllDepo.h"
#include "BllSlsman.h"
#include "DagitimRotasiPage.h"
#include "DagitimYardim.h"
#include "KavDeger.h"
#include "KwDateTime.h"
#include "KwDialogs.h"
#include "KwDropdownButtonFormField.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwListTileSecim.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwTema.h"
#include "Static.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace DagitimYardim;

// Without a row the editor starts a new order. Either way duzenleyiciAc reloads the list once the
// modal closes, so callers need no reload of their own.
QCoro::Task<void> DagitimEmriPageState::dagitimEmriYonetimModal(QWidget *context, std::optional<QVariantMap> satir)
{
    return duzenleyiciAc(context, new DagitimEmriYonetimPage(std::move(satir)));
}

// The row is copied into the callback because the menu can stay open long after the tap. The
// callback uses `ben` without a check of its own: detayMenusu gets this state as the owner and
// runs the callback only while the owner lives.
QCoro::Task<void> DagitimEmriPageState::islemMenu(QWidget *context, QVariantMap satir)
{
    QPointer<DagitimEmriPageState> ben(this);
    return DagitimListePage::detayMenusu(context, this, metinHali(satir.value(L("FIS_NO"))),
        L("DagitimEmriDetaylarPage"), { { L("emir"), satir } },
        [ben, satir](QWidget *b) { return ben->dagitimEmriYonetimModal(b, satir); });
}

DagitimEmriPage::DagitimEmriPage(EnmSayfaTip mod, QWidget *parent)
    : DagitimListePage(dil("DagitimEmriPage"), sutunlar(), mod, new DagitimEmriPageState, true, parent)
{
    setObjectName(L("dagitimEmriPage"));
    // As the order picker of picking and delivery it is left through a choice; Escape and
    // Alt+Left still leave it with none, so an empty list cannot hold the user.
    if (mod == EnmSayfaTip::tekliSecim)
        cerceve()->baslikCubugu()->geriOkunuKaldir();
    // Starts the first load and does not wait for it. The page shows an empty grid until degisti
    // redraws it.
    state()->dagitimEmirleriGetir(this);
}

KwCells DagitimEmriPage::sutunlar()
{
    auto durum = std::make_shared<KwCell>(L("Durum"), L("DURUM"));
    durum->cellBuilder = [](const QVariantMap &satir) -> QWidget * {
        return KwListeParcalari::etiket(DagitimBack::durumMetni(satir.value(L("DURUM"))));
    };
    // the picker's modal is narrow, where a column is as wide as its values: short codes would
    // cut the header
    auto ozelKod = std::make_shared<KwCell>(L("Özel Kod"), L("OZEL_KOD"));
    ozelKod->width = 150;
    return { std::make_shared<KwCell>(L("Fiş No"), L("FIS_NO")), ozelKod,
        DagitimYardim::tarihSutunu(L("Tarih"), L("TARIH")),
        std::make_shared<KwCell>(L("Araç"), L("ARAC_ID")), std::make_shared<KwCell>(L("Rota"), L("ROTA_ID")),
        std::make_shared<KwCell>(L("Ambar"), L("AMBAR")), durum };
}

// Reached from a tap when the page is no picker; in tekliSecim satirTiklandi closes the page with
// the row instead.
void DagitimEmriPage::satirAc(const QVariantMap &satir)
{
    state()->islemMenu(this, satir);
}

// No row makes the editor fall back to the template of yeniEmir.
void DagitimEmriPage::ekle()
{
    state()->dagitimEmriYonetimModal(this, std::nullopt);
}

namespace {

// ID is the key field here, and the template below starts it at 0, which marks an order not yet
// stored.
DagitimYonetimState::Ayarlar emirAyarlari()
{
    DagitimYonetimState::Ayarlar a;
    a.kayitYolu = L("/Belge/DagitimEmriEkleGuncelle");
    a.kayitAlani = L("dataJSON");
    a.silYolu = L("/Belge/DagitimEmriSil");
    a.anahtar = L("ID");
    return a;
}

// ACIKLAMA stays out until it is typed.
QVariantMap yeniEmir(const QDateTime &simdi)
{
    // The empty values differ by field: vehicle, route and warehouse use 0, the salesman -1. The
    // -1 has to match the "Seçiniz" entry that init() adds, or a new order would show no entry
    // selected.
    return { { L("ID"), 0 }, { L("FIS_NO"), QString() }, { L("TARIH"), DagitimBack::tarihMetni(simdi) },
        { L("OZEL_KOD"), QString() }, { L("ARAC_ID"), 0 }, { L("ROTA_ID"), 0 }, { L("AMBAR"), 0 },
        { L("SATICI_ID"), -1 }, { L("DURUM"), 1 } };
}

} // namespace

// A given row becomes the record as it is and lends its FIS_NO to the title; otherwise the
// template and "Yeni" are used. The default for `simdi` dates a new order to the moment its editor
// opens.
DagitimEmriYonetimPageState::DagitimEmriYonetimPageState(
    std::optional<QVariantMap> satir, const QDateTime &simdi, QObject *parent)
    : DagitimYonetimState(emirAyarlari(), satir ? *satir : yeniEmir(simdi),
          satir ? metinHali(satir->value(L("FIS_NO"))) : dil("Yeni"), parent)
{
}

// Both lists are cleared first, so a second call refills them without doubling entries. The
// salesmen get an entry for no choice, with the same keys as the real rows so that the drop-down
// can read it; the warehouses get none.
void DagitimEmriYonetimPageState::init()
{
    m_depolar.clear();
    for (const QVariantMap &d : BllDepo().getAll({}, std::nullopt, false))
        m_depolar << d;
    m_saticilar.clear();
    m_saticilar << QVariantMap { { L("LOGICALREF"), -1 }, { L("DEFINITION_"), dil("Seçiniz") } };
    for (const QVariantMap &s : BllSlsman().okunurSatisElemanlari())
        m_saticilar << s;
    Q_EMIT degisti();
}

// Fetches what the record does not hold: it has just the keys, while the tiles need the full rows
// for their texts. The record itself is not changed here, so a failed read costs the tile its text
// but leaves the stored key in place.
QCoro::Task<void> DagitimEmriYonetimPageState::alanlariDoldur()
{
    QPointer<DagitimEmriYonetimPageState> ben(this);
    const KavHttp::Form rotaFormu { { L("id"), DagitimBack::anahtarMetni(m_kayit, L("ROTA_ID")) } };
    const std::optional<QVariantMap> rota = co_await m_back.kayit(L("/Tanimlamalar/RotaGetirID"), rotaFormu);
    if (!ben)
        co_return;
    if (rota) {
        m_rota = rota;
        // Signalled separately from the vehicle, so the route can appear without waiting for the
        // second answer.
        Q_EMIT degisti();
    }
    // Built after the first wait, so it uses the ARAC_ID the record holds by now and not the one
    // it had when the editor opened.
    const KavHttp::Form aracFormu { { L("id"), DagitimBack::anahtarMetni(m_kayit, L("ARAC_ID")) } };
    const std::optional<QVariantMap> arac = co_await m_back.kayit(L("/Tanimlamalar/AracGetirID"), aracFormu);
    if (!ben)
        co_return;
    if (arac) {
        m_arac = arac;
        Q_EMIT degisti();
    }
}

// Leaving the picker without a row gives no map, and the earlier choice stays.
QCoro::Task<void> DagitimEmriYonetimPageState::aracSecMetod(QWidget *context)
{
    QPointer<DagitimEmriYonetimPageState> ben(this);
    KwDialogs d;
    const QVariant secilen = co_await d.showPageInModal(context, new AracTanimiPage(EnmSayfaTip::tekliSecim));
    if (!ben || secilen.typeId() != QMetaType::QVariantMap)
        co_return;
    // The row and its key must change together: the tile shows m_arac while the save sends
    // ARAC_ID. Picking a vehicle whose LOGICALREF is 12 shows its DEFINITION and stores 12.
    m_arac = secilen.toMap();
    m_kayit.insert(L("ARAC_ID"), m_arac->value(L("LOGICALREF")));
    Q_EMIT degisti();
}

// Works like aracSecMetod, except that a route is keyed by ID and not by LOGICALREF.
QCoro::Task<void> DagitimEmriYonetimPageState::rotaSecMetod(QWidget *context)
{
    QPointer<DagitimEmriYonetimPageState> ben(this);
    KwDialogs d;
    const QVariant secilen = co_await d.showPageInModal(context, new DagitimRotasiPage(EnmSayfaTip::tekliSecim));
    if (!ben || secilen.typeId() != QMetaType::QVariantMap)
        co_return;
    m_rota = secilen.toMap();
    m_kayit.insert(L("ROTA_ID"), m_rota->value(L("ID")));
    Q_EMIT degisti();
}

// Resets the row as well as the key; with one of them left behind, the tile and the saved order
// would disagree. 0 is the same value a new order starts with.
void DagitimEmriYonetimPageState::aracTemizle()
{
    m_arac.reset();
    m_kayit.insert(L("ARAC_ID"), 0);
    Q_EMIT degisti();
}

void DagitimEmriYonetimPageState::rotaTemizle()
{
    m_rota.reset();
    m_kayit.insert(L("ROTA_ID"), 0);
    Q_EMIT degisti();
}

// Takes a valid QDate and ignores the rest, so the order never loses its date through this field.
// The stored time is 00:00, unlike a new order, which starts with the moment it was opened.
void DagitimEmriYonetimPageState::tarihSecildi(const QVariant &deger)
{
    if (deger.typeId() != QMetaType::QDate || !deger.toDate().isValid())
        return;
    m_kayit.insert(L("TARIH"), DagitimBack::tarihMetni(QDateTime(deger.toDate(), QTime(0, 0))));
    Q_EMIT degisti();
}

// Text that is no whole number is dropped and the old value stays; "-1" parses and stores the
// salesman's no-choice value. No signal is sent, as no other field of the form depends on these
// two keys.
void DagitimEmriYonetimPageState::secimYaz(const QString &anahtar, const QString &deger)
{
    bool tamam = false;
    const qint64 n = deger.toLongLong(&tamam);
    if (tamam)
        m_kayit.insert(anahtar, n);
}

DagitimEmriYonetimPage::DagitimEmriYonetimPage(std::optional<QVariantMap> satir, QWidget *parent)
    : DagitimYonetimPage(new DagitimEmriYonetimPageState(satir), satir.has_value(), parent)
{
    setObjectName(L("dagitimEmriYonetimPage"));
    // Has to run before ciz(), since formuCiz copies the warehouse and salesman lists into its
    // drop-downs. A new order has no vehicle or route to look up, so the read below is skipped for
    // it.
    state()->init();
    ciz();
    if (satir)
        state()->alanlariDoldur();
}

// Rebuilds the fields from the state alone, so whatever must survive a redraw has to be in the
// record or in the chosen rows.
void DagitimEmriYonetimPage::formuCiz(QVBoxLayout *form)
{
    DagitimEmriYonetimPageState *s = state();
    metinAlani(form, L("FIS_NO"), L("Fiş No"));
    metinAlani(form, L("OZEL_KOD"), L("Özel Kod"));
    metinAlani(form, L("ACIKLAMA"), L("Açıklama"));
    QPointer<DagitimEmriYonetimPage> ben(this);

    KwDateTime::Ayarlar t;
    t.value = DagitimBack::tarihOku(s->kayit().value(L("TARIH")));
    t.onChanged = [ben](const QVariant &v) {
        if (ben)
            ben->state()->tarihSecildi(v);
    };
    auto *tarih = new KwDateTime(t);
    tarih->setObjectName(L("TARIH"));
    form->addWidget(tarih);

    KwListTileSecim::Ayarlar arac;
    arac.title = dil("Sevkiyat Aracı");
    arac.placeholder = dil("Sevkiyat aracı seçiniz..");
    // Without a chosen vehicle the tile gets an empty record, in which DEFINITION has no value.
    arac.record = s->secilenArac().value_or(QVariantMap());
    arac.key = L("DEFINITION");
    arac.icon = KwIkon::ikon(KwIkon::glifKodu(L("local_shipping")), KwTema::renk());
    arac.onTap = [ben] {
        if (ben)
            ben->state()->aracSecMetod(ben);
    };
    arac.onClear = [ben] {
        if (ben)
            ben->state()->aracTemizle();
    };
    auto *aracTile = new KwListTileSecim(arac);
    aracTile->setObjectName(L("aracSecimi"));
    form->addWidget(aracTile);

    KwListTileSecim::Ayarlar rota;
    rota.title = dil("Rota");
    rota.placeholder = dil("Rota seçiniz..");
    rota.record = s->secilenRota().value_or(QVariantMap());
    // A route is named by its ACIKLAMA, a vehicle by its DEFINITION. The order has an ACIKLAMA of
    // its own, which is a different text.
    rota.key = L("ACIKLAMA");
    rota.icon = KwIkon::ikon(KwIkon::glifKodu(L("route")), KwTema::renk());
    rota.onTap = [ben] {
        if (ben)
            ben->state()->rotaSecMetod(ben);
    };
    rota.onClear = [ben] {
        if (ben)
            ben->state()->rotaTemizle();
    };
    auto *rotaTile = new KwListTileSecim(rota);
    rotaTile->setObjectName(L("rotaSecimi"));
    form->addWidget(rotaTile);

    KwDropdownButtonFormField::Ayarlar sa;
    sa.dataItemValue = L("LOGICALREF");
    sa.dataItemText = L("DEFINITION_");
    sa.labelText = dil("Satış Elemanı");
    // The value is passed as text and must equal the LOGICALREF of an entry. A record without
    // SATICI_ID falls back to -1 and so lands on "Seçiniz".
    auto *satici = new KwDropdownButtonFormField(
        QString::number(KavDeger::tamsayi(s->kayit().value(L("SATICI_ID")), -1)), s->saticilar(),
        [ben](const QString &v) {
            if (ben)
                ben->state()->secimYaz(L("SATICI_ID"), v);
        },
        sa);
    satici->setObjectName(L("SATICI_ID"));
    form->addWidget(satici);

    KwDropdownButtonFormField::Ayarlar da;
    da.dataItemValue = L("NR");
    da.dataItemText = L("NAME");
    da.labelText = dil("Ambar");
    // Matched by NR, the key whose value secimYaz then writes into AMBAR.
    auto *ambar = new KwDropdownButtonFormField(
        QString::number(KavDeger::tamsayi(s->kayit().value(L("AMBAR")))), s->depolar(),
        [ben](const QString &v) {
            if (ben)
                ben->state()->secimYaz(L("AMBAR"), v);
        },
        da);
    ambar->setObjectName(L("AMBAR"));
    form->addWidget(ambar);
}
