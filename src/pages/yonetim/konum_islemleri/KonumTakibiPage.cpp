/*
 * Shows personnel positions on a map page and refreshes them by timer. The state owns the map
 * bridge: once the map reports ready it runs a first pass that centres the view, and the timer
 * runs further passes that do not. A pass asks the service for rows, turns those with coordinates
 * into markers and hands them to the page's script as JSON. The widget places the map's view and,
 * on hataDegisti, shows or removes the load error with its retry.
 */
#include "KonumTakibiPage.h"

#include "KavJson.h"
#include "KavVarlik.h"
#include "KwAppBar.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "YonetimYardim.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QVBoxLayout>

using namespace YonetimYardim;

// The bridge's signals are connected here, before haritaYukle can be called, so neither yuklendi
// nor mapHazir is missed.
KonumTakibiPageState::KonumTakibiPageState(std::unique_ptr<PersonelHaritasi> harita, QObject *parent)
    : QObject(parent)
    , m_harita(std::move(harita))
{
    connect(m_harita.get(), &PersonelHaritasi::yuklendi, this,
        [this] { m_harita->cagir(L("dedectPlatform"), L("mobile")); });
    connect(m_harita.get(), &PersonelHaritasi::mapHazir, this, [this] { personelKonumListesiMetod(true); });
    m_zamanlayici.setInterval(yenilemeMs);
    connect(&m_zamanlayici, &QTimer::timeout, this, [this] { personelKonumListesiMetod(false); });
    m_zamanlayici.start();
}

void KonumTakibiPageState::haritaYukle()
{
    // If the asset cannot be read, an empty page is loaded.
    m_harita->htmlYukle(QString::fromUtf8(KavVarlik::oku(L("assets/web/yandex_maps.html")).value_or(QByteArray())));
}

KavHttp::Form KonumTakibiPageState::istek()
{
    return { { L("aranan"), QString() }, { L("hiz1"), L("-1") }, { L("hiz2"), L("-1") }, { L("kullanici_id"), L("-1") },
        { L("konum_tur_id"), L("-1") } };
}

// Qt's JSON calls return empty objects for bad text or missing keys, so the chain needs no check
// at each step. A HARITA_RENK of "blue" gives "blue"; an empty string or a number such as 5 gives
// "red".
QString KonumTakibiPageState::renk(const QVariant &ozellikJson)
{
    const QJsonObject o = QJsonDocument::fromJson(metin(ozellikJson).toUtf8()).object();
    const QJsonValue r = o.value(L("KULLANICI_OZELLIK")).toObject().value(L("HARITA_RENK"));
    return r.isString() && !r.toString().isEmpty() ? r.toString() : L("red");
}

std::optional<MapObject> KonumTakibiPageState::isaretci(const QVariantMap &satir, bool merkez)
{
    const QVariant enlem = satir.value(L("ENLEM"));
    const QVariant boylam = satir.value(L("BOYLAM"));
    if (!KavJson::sayiMi(enlem) || !KavJson::sayiMi(boylam))
        return std::nullopt;
    MapObject m;
    m.coords = { enlem.toDouble(), boylam.toDouble() };
    m.setCenter = merkez;
    m.grup = metin(satir.value(L("ID")));
    m.draggable = false;
    m.iconPreset = L("islands#glyphIcon");
    m.iconGlyph = metin(satir.value(L("KONUM_TURU_CSS_CLASS")));
    m.iconColor = renk(satir.value(L("KULLANICI_OZELLIK_JSON")));
    m.iconCaptionMaxWidth = L("50");
    m.iconCaption = metin(satir.value(L("KULLANICI_BILGISI")));
    m.ballonContent = metin(satir.value(L("KONUM_TURU_ADI")));
    return m;
}

// The object may be destroyed during the request, so no member is touched after co_await until ben
// has been tested.
QCoro::Task<void> KonumTakibiPageState::personelKonumListesiMetod(bool merkez)
{
    QPointer<KonumTakibiPageState> ben(this);
    const quint64 no = m_sira.basla();
    // Owned by this call: it must outlive the request even when the screen has gone.
    KavHttp http;
    const KavHttp::Form form = istek();
    const IslemSonucu cevap = co_await http.httpPost(L("/DigerIslemler/KonumBilgisiGetir"), form);
    if (!ben)
        co_return;
    // Success is judged by the type of the result: an empty list is a good answer, anything that
    // is not a list is a failure.
    const bool liste = cevap.SonucJSON.typeId() == QMetaType::QVariantList;
    // only the newest pass says whether the positions are current
    if (m_sira.enYeni(no))
        hataAyarla(!liste, cevap);
    // A failed pass leaves m_satirlar as the last good one filled it.
    if (!liste)
        co_return;
    m_satirlar.clear();
    for (const QVariant &v : cevap.SonucJSON.toList())
        m_satirlar << v.toMap();
    isaretleriGonder(m_satirlar, merkez);
}

// Acts only when the flag or the reason changes. Three failed ticks with the same reason log and
// signal once, a different reason does so again, and recovery signals without logging. The fields
// are set before the signal because hataGoster reads them.
void KonumTakibiPageState::hataAyarla(bool hata, const IslemSonucu &cevap)
{
    const QString neden = hata ? kwHataNedeni(cevap) : QString();
    if (hata == m_hata && neden == m_hataNedeni)
        return;
    // logged once for each failure, not at every tick while it lasts
    if (hata)
        KwListeCercevesi::yuklemeHatasiniKaydet(dil("PersonelKonumPage"), neden);
    m_hata = hata;
    m_hataNedeni = neden;
    Q_EMIT hataDegisti();
}

// Centring is used up by the first marker really sent, not by the first row: if row 0 has no
// coordinates and row 1 has, row 1 centres the map.
void KonumTakibiPageState::isaretleriGonder(const QList<QVariantMap> &satirlar, bool merkez)
{
    bool ilk = merkez;
    for (const QVariantMap &s : satirlar) {
        const std::optional<MapObject> m = isaretci(s, ilk);
        if (!m)
            continue;
        ilk = false;
        m_harita->cagir(L("addMarkerWithJsonStr"), QString::fromUtf8(KavJson::yaz(m->toJson())));
    }
}

KonumTakibiPage::KonumTakibiPage(QWidget *parent)
    : QWidget(parent)
    , m_durum(new KonumTakibiPageState(PersonelHaritasi::olustur(), this))
{
    setObjectName(L("konumTakibiPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->addWidget(new KwAppBar(this, dil("PersonelKonumPage")));
    m_hataYeri = new QVBoxLayout;
    kolon->addLayout(m_hataYeri);
    connect(m_durum, &KonumTakibiPageState::hataDegisti, this, [this] { hataGoster(); });
    // The bridge's view need not be a widget; without one a stretch fills the space below the bar.
    if (auto *w = qobject_cast<QWidget *>(m_durum->harita()->gorunum()))
        kolon->addWidget(w, 1);
    else
        kolon->addStretch(1);
    m_durum->haritaYukle();
}

// The area is cleared first, so repeated signals do not stack notices and a recovery leaves it
// empty. The retry passes false, so it does not centre the map again.
void KonumTakibiPage::hataGoster()
{
    KwListeCercevesi::temizle(m_hataYeri);
    if (!m_durum->yuklemeHatasi())
        return;
    QPointer<KonumTakibiPageState> durum(m_durum);
    KwListeCercevesi::yuklemeHatasiEkle(
        m_hataYeri,
        [durum] {
            if (durum)
                durum->personelKonumListesiMetod(false);
        },
        { m_durum->hataNedeni(), !m_durum->satirlar().isEmpty() });
}
