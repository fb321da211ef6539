/*
 * Lists the distribution routes and edits one of them. A row leads through satirAc to a menu that
 * can open the editor with that row, while ekle opens the same editor with no row, so it starts
 * from a blank record. The editor's state keeps the vehicle in m_arac, apart from the record, and
 * kayitOncesi copies its key into ARAC_ID just before a save. Loading, choosing or clearing the
 * vehicle emits degisti, which makes the page redraw its form.
 */
#include "DagitimRotasiPage.h"

#include "AracTanimiPage.h"
#include "DagitimYardim.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListTileSecim.h"
#include "KwTema.h"
#include "Static.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace DagitimYardim;

QCoro::Task<void> DagitimRotasiPageState::rotaYonetimModal(QWidget *context, std::optional<QVariantMap> satir)
{
    return duzenleyiciAc(context, new DagitimRotaYonetimPage(std::move(satir)));
}

QCoro::Task<void> DagitimRotasiPageState::islemMenu(QWidget *context, QVariantMap satir)
{
    QPointer<DagitimRotasiPageState> ben(this);
    return DagitimListePage::detayMenusu(context, this, metinHali(satir.value(L("ACIKLAMA"))),
        L("RotaDetayListesiPage"), { { L("rota"), satir } },
        [ben, satir](QWidget *b) { return ben->rotaYonetimModal(b, satir); });
}

DagitimRotasiPage::DagitimRotasiPage(EnmSayfaTip mod, QWidget *parent)
    : DagitimListePage(dil("DagitimRotasiPage"), sutunlar(), mod, new DagitimRotasiPageState, true, parent)
{
    setObjectName(L("dagitimRotasiPage"));
    state()->rotaListesiGetir(this);
}

KwCells DagitimRotasiPage::sutunlar()
{
    auto kod = std::make_shared<KwCell>(L("Kodu"), L("KODU"));
    kod->width = 200;
    return { kod, std::make_shared<KwCell>(L("Açıklaması"), L("ACIKLAMA")) };
}

void DagitimRotasiPage::satirAc(const QVariantMap &satir)
{
    // The returned task is dropped on purpose of no one: a QCoro task starts at once and runs on
    // without being awaited.
    state()->islemMenu(this, satir);
}

void DagitimRotasiPage::ekle()
{
    state()->rotaYonetimModal(this, std::nullopt);
}

namespace {

DagitimYonetimState::Ayarlar rotaAyarlari()
{
    DagitimYonetimState::Ayarlar a;
    a.kayitYolu = L("/Tanimlamalar/RotaEkleGuncelle");
    a.kayitAlani = L("rotaJSON");
    a.silYolu = L("/Tanimlamalar/RotaSil");
    a.anahtar = L("ID");
    a.kayitUyariIle = true;
    a.silUyariIle = true;
    return a;
}

QVariantMap yeniRota()
{
    // ARAC_ID 0 is the same value that aracTemizle writes, so a new route and a cleared one look
    // alike to the service.
    return { { L("ID"), 0 }, { L("KODU"), QString() }, { L("ACIKLAMA"), QString() }, { L("ARAC_ID"), 0 } };
}

} // namespace

// satir is copied, not moved, into the record because the title argument reads it in the same call
// and the order of arguments is not fixed.
DagitimRotaYonetimPageState::DagitimRotaYonetimPageState(std::optional<QVariantMap> satir, QObject *parent)
    : DagitimYonetimState(rotaAyarlari(), satir ? *satir : yeniRota(),
          satir ? metinHali(satir->value(L("ACIKLAMA"))) : dil("Yeni"), parent)
{
}

QCoro::Task<void> DagitimRotaYonetimPageState::alanlariDoldur(QWidget *context)
{
    QPointer<DagitimRotaYonetimPageState> ben(this);
    const KavHttp::Form form { { L("id"), DagitimBack::anahtarMetni(m_kayit, L("ARAC_ID")) } };
    const std::optional<QVariantMap> arac = co_await m_back.kayit(L("/Tanimlamalar/AracGetirID"), form);
    if (!ben)
        co_return;
    if (!arac) {
        co_await DagitimBack::hataGoster(context);
        co_return;
    }
    // The vehicle goes into m_arac and not into m_kayit, so reading it does not count as an
    // unsaved edit.
    m_arac = arac;
    Q_EMIT degisti();
}

QCoro::Task<void> DagitimRotaYonetimPageState::aracSecMetod(QWidget *context)
{
    QPointer<DagitimRotaYonetimPageState> ben(this);
    KwDialogs d;
    const QVariant secilen = co_await d.showPageInModal(context, new AracTanimiPage(EnmSayfaTip::tekliSecim));
    if (!ben || secilen.typeId() != QMetaType::QVariantMap)
        co_return;
    m_arac = secilen.toMap();
    Q_EMIT degisti();
}

void DagitimRotaYonetimPageState::aracTemizle()
{
    // Both steps are needed: a vehicle left in m_arac would be written back over the 0 by
    // kayitOncesi, and an old ARAC_ID left in the record would be sent as it is, since kayitOncesi
    // skips an empty m_arac.
    m_arac.reset();
    m_kayit.insert(L("ARAC_ID"), 0);
    Q_EMIT degisti();
}

void DagitimRotaYonetimPageState::kayitOncesi()
{
    // With ARAC_ID 3 stored and a vehicle of LOGICALREF 7 chosen, 7 is sent; if the stored vehicle
    // could not be read, m_arac is empty and 3 stays.
    if (m_arac)
        m_kayit.insert(L("ARAC_ID"), m_arac->value(L("LOGICALREF")));
}

DagitimRotaYonetimPage::DagitimRotaYonetimPage(std::optional<QVariantMap> satir, QWidget *parent)
    : DagitimYonetimPage(new DagitimRotaYonetimPageState(satir), satir.has_value(), parent)
{
    setObjectName(L("dagitimRotaYonetimPage"));
    // Called here and not in the base constructor, because ciz needs this class's formuCiz, which
    // is pure virtual in the base. The form first appears without the vehicle and is redrawn when
    // alanlariDoldur has it.
    ciz();
    if (satir)
        state()->alanlariDoldur(this);
}

void DagitimRotaYonetimPage::formuCiz(QVBoxLayout *form)
{
    metinAlani(form, L("KODU"), L("Kodu"));
    metinAlani(form, L("ACIKLAMA"), L("Açıklama"));
    KwListTileSecim::Ayarlar a;
    a.title = dil("Dağıtım Aracı");
    a.placeholder = dil("Dağıtım aracı seçiniz..");
    a.record = state()->secilenArac().value_or(QVariantMap());
    a.key = L("DEFINITION");
    a.icon = KwIkon::ikon(KwIkon::glifKodu(L("local_shipping")), KwTema::renk());
    QPointer<DagitimRotaYonetimPage> ben(this);
    a.onTap = [ben] {
        if (ben)
            ben->state()->aracSecMetod(ben);
    };
    a.onClear = [ben] {
        if (ben)
            ben->state()->aracTemizle();
    };
    auto *tile = new KwListTileSecim(a);
    tile->setObjectName(L("aracSecimi"));
    form->addWidget(tile);
}
