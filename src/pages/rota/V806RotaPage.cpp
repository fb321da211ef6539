#include "V806RotaPage.h"

#include "BllCariRota.h"
#include "HaritaGorunumu.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavVarlik.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwKaydedilmemis.h"
#include "RotaBack.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t supurGlifi = 0xf0ff;
constexpr char16_t pastaGlifi = 0xe6c4;
constexpr char16_t esitleGlifi = 0xe627;

} // namespace

V806RotaPage::V806RotaPage(QWidget *parent)
    : QWidget(parent)
    , m_rotaBack(new RotaBack(this, this))
{
    setObjectName(L("v806RotaPage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, Static::getLangData(L("Rota")));
    QToolButton *temizle = bar->ikonAksiyonu(supurGlifi, L("gecmisRotalariTemizleButonu"));
    QToolButton *gunSonu = bar->ikonAksiyonu(pastaGlifi, L("gunSonuButonu"));
    QToolButton *esitle = bar->ikonAksiyonu(esitleGlifi, L("rotaGetirButonu"));
    kok->addWidget(bar);

    HaritaGorunumu *harita = HaritaGorunumu::olustur(this);
    harita->setObjectName(L("rotaHaritasi"));
    harita->setMinimumHeight(67);
    harita->kanalKaydet(L("mapHazir"));
    kok->addWidget(harita, 1);
    m_harita = harita;
    connect(harita, &HaritaGorunumu::yuklemeBitti, this, [this] { rotaGonder(); });
    // The map page says it is ready on its channel; nothing more is asked of it.
    connect(harita, &HaritaGorunumu::mesajGeldi, this, [](const QString &, const QString &) {});
    const auto html = KavVarlik::oku(L("assets/web/rota.iframe.html"));
    harita->htmlYukle(html ? QString::fromUtf8(*html) : QString());

    QPointer<V806RotaPage> ben(this);
    connect(temizle, &QToolButton::clicked, this, [this] { m_rotaBack->gecmisRotalariTemizle(); });
    connect(gunSonu, &QToolButton::clicked, this, [ben] {
        if (ben)
            SayfaKayitlari::ac(ben, QStringLiteral("GunSonuPage"));
    });
    connect(esitle, &QToolButton::clicked, this, [this] { rotaGetir(); });
}

V806RotaPage::~V806RotaPage() = default;

QCoro::Task<void> V806RotaPage::rotaGetir()
{
    QPointer<V806RotaPage> ben(this);
    // The download's repository lives in this frame: the page may close while it runs.
    BllCariRota cariRota;
    TamIndirme::Doldurus indi;
    try {
        indi = co_await cariRota.rotaIndir();
    } catch (const std::exception &e) {
        // a damaged answer keeps the stored rows; their markers go out again
        indi.cevap = IslemSonucu::hata(QString::fromUtf8(e.what()));
    }
    if (!ben)
        co_return;
    // the stored rows stay on the map, and the user knows why they are not today's
    if (!indi.yazildi)
        KwDialogs::snackBar(Static::getLangData(L("uyari")),
            kwOkumaHatasi(Static::getLangData(L("Rota indirilemedi; kayıtlı rota gösteriliyor.")), indi.cevap), 4000);
    co_await rotaGonder();
}

QCoro::Task<void> V806RotaPage::rotaGonder()
{
    QPointer<V806RotaPage> ben(this);
    if (!m_harita)
        co_return;
    const QVariantList isaretler = co_await m_rotaBack->rotaListesiOlustur();
    if (!ben || !m_harita)
        co_return;
    m_harita->fonksiyonCagir(QStringLiteral("addMarkerClickEvent"), QString::fromUtf8(KavJson::yaz(isaretler)));
}
