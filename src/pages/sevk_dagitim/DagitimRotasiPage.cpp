#include "DagitimRotasiPage.h"

#include "AracTanimiPage.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListTileSecim.h"
#include "KwTema.h"
#include "Static.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

QString L(const char *s)
{
    return QString::fromUtf8(s);
}

QString dil(const char *anahtar)
{
    return Static::getLangData(QString::fromUtf8(anahtar));
}

QString metinHali(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

QCoro::Task<void> DagitimRotasiPageState::rotaYonetimModal(QWidget *context, std::optional<QVariantMap> satir)
{
    QPointer<DagitimRotasiPageState> ben(this);
    KwDialogs d;
    co_await d.showPageInModal(context, new DagitimRotaYonetimPage(std::move(satir)));
    if (ben)
        co_await rotaListesiGetir(context);
}

QCoro::Task<void> DagitimRotasiPageState::islemMenu(QWidget *context, QVariantMap satir)
{
    QPointer<DagitimRotasiPageState> ben(this);
    QPointer<QWidget> baglam(context);
    auto menu = std::make_shared<KwDialogs>();
    std::weak_ptr<KwDialogs> zayif = menu;
    QWidget *detay = DagitimListePage::menuButonu(
        L("detaylarButonu"), dil("Detaylar"), KwIkon::sagOk, KwTema::yesil(), [baglam, satir, zayif] {
            DagitimListePage::sayfaAcVeMenuyuKapat(
                baglam, L("RotaDetayListesiPage"), { { L("rota"), satir } }, zayif.lock());
        });
    const auto eylem = [ben, baglam, satir, zayif](enmIslemMenu a) {
        if (a != enmIslemMenu::duzenle || !ben)
            return;
        [](QPointer<DagitimRotasiPageState> s, QPointer<QWidget> b, QVariantMap r,
            std::shared_ptr<KwDialogs> m) -> QCoro::Task<void> {
            co_await s->rotaYonetimModal(b, r);
            if (m)
                m->islemMenuKapat();
        }(ben, baglam, satir, zayif.lock());
    };
    co_await menu->islemMenu(metinHali(satir.value(L("ACIKLAMA"))), detay, false,
        eylem);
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
    return { { L("ID"), 0 }, { L("KODU"), QString() }, { L("ACIKLAMA"), QString() }, { L("ARAC_ID"), 0 } };
}

} // namespace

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
    m_arac.reset();
    m_kayit.insert(L("ARAC_ID"), 0);
    Q_EMIT degisti();
}

void DagitimRotaYonetimPageState::kayitOncesi()
{
    if (m_arac)
        m_kayit.insert(L("ARAC_ID"), m_arac->value(L("LOGICALREF")));
}

DagitimRotaYonetimPage::DagitimRotaYonetimPage(std::optional<QVariantMap> satir, QWidget *parent)
    : DagitimYonetimPage(new DagitimRotaYonetimPageState(satir), satir.has_value(), parent)
{
    setObjectName(L("dagitimRotaYonetimPage"));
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
