/*
 * Shows neighbourhoods as a list, to pick one from or as the content of one route. The route page
 * reads the route's detail rows, turns their DAGITIM_KODU values into keys and builds a new
 * address list from those keys. Its state emits degisti at the start and at the end of a read, and
 * the page redraws on each signal. An add opens the unrestricted address list as a modal, sends
 * the chosen row and then reads the details again.
 */
#include "AdresListesiPage.h"

#include "DagitimYardim.h"
#include "KavJson.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwSpinner.h"
#include "KwTema.h"
#include "Static.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace DagitimYardim;

AdresListesiPageState::AdresListesiPageState(QList<qint64> mahalleler, QObject *parent)
    : DagitimListeState(parent)
    , m_mahalleler(std::move(mahalleler))
{
}

QString AdresListesiPageState::mahalleIdleri(const QList<qint64> &mahalleler)
{
    QStringList l;
    for (qint64 m : mahalleler)
        l << QString::number(m);
    return L("[") + l.join(QLatin1Char(',')) + L("]");
}

// Built from the search text as it stands at the call; the keys stay those given at construction.
KavHttp::Form AdresListesiPageState::form() const
{
    return { { L("aranan"), aranan }, { L("mahalleIdleri"), mahalleIdleri(m_mahalleler) } };
}

// The base is initialised before the members, so bool(ekleAksiyonu) is read before the function is
// moved into m_ekleAksiyonu.
AdresListesiPage::AdresListesiPage(
    EnmSayfaTip mod, QList<qint64> mahalleler, std::function<void()> ekleAksiyonu, QWidget *parent)
    : DagitimListePage(dil("Adres Listesi"), sutunlar(), mod, new AdresListesiPageState(std::move(mahalleler)),
          bool(ekleAksiyonu), parent)
    , m_ekleAksiyonu(std::move(ekleAksiyonu))
{
    setObjectName(L("adresListesiPage"));
    state()->adresListesiGetir(this);
}

KwCells AdresListesiPage::sutunlar()
{
    KwCells c;
    const std::pair<const char *, const char *> l[] = { { "Mahalle kodu", "MAHALLE_KODU" }, { "Mahalle", "MAHALLE_ADI" },
        { "İlçe", "ILCE" }, { "Şehir", "SEHIR" }, { "Plaka kodu", "SEHIR_PLAKA_KODU" }, { "Açıklama", "ACIKLAMA" } };
    for (const auto &[baslik, alan] : l)
        c << std::make_shared<KwCell>(L(baslik), L(alan));
    return c;
}

void AdresListesiPage::ekle()
{
    if (m_ekleAksiyonu)
        m_ekleAksiyonu();
}

RotaDetayListesiPageState::RotaDetayListesiPageState(QVariantMap rota, QObject *parent)
    : QObject(parent)
    , m_rota(std::move(rota))
{
}

QCoro::Task<void> RotaDetayListesiPageState::rotaDetaylariGetir(QWidget *context)
{
    QPointer<RotaDetayListesiPageState> ben(this);
    // The flag is set and signalled before the first wait, so a listener connected before the call
    // draws the loading view at once.
    m_yukleniyor = true;
    Q_EMIT degisti();
    const KavHttp::Form form { { L("aranan"), QString() }, { L("rotaID"), DagitimBack::anahtarMetni(m_rota, L("ID")) } };
    const DagitimBack::ListeCevabi cevap = co_await m_back.listeCevabi(L("/Tanimlamalar/RotaDetayListesi"), form);
    const std::optional<QList<QVariantMap>> &satirlar = cevap.satirlar;
    if (!ben)
        co_return;
    // A failed read keeps the keys of the last good one. If the first read fails the keys are
    // empty, and the address list is requested with "[]".
    if (satirlar) {
        m_mahalleler.clear();
        for (const QVariantMap &s : *satirlar) {
            bool tamam = false;
            // Reading through text and double accepts a number as well as a text: 12, "12" and
            // "12.0" all give the key 12.
            const double kod = s.value(L("DAGITIM_KODU")).toString().toDouble(&tamam);
            // a code that is no number names no neighbourhood
            if (tamam)
                m_mahalleler << qint64(kod);
        }
    }
    m_yukleniyor = false;
    Q_EMIT degisti();
    // The error alert comes after the second signal, so the loading view is already gone while the
    // alert is open.
    if (!satirlar) {
        IslemSonucu red;
        red.SonucMesaji = cevap.hata;
        co_await DagitimBack::okumaHatasiGoster(context, red);
    }
}

QCoro::Task<void> RotaDetayListesiPageState::rotaDetayEkle(QWidget *context)
{
    QPointer<RotaDetayListesiPageState> ben(this);
    QPointer<QWidget> baglam(context);
    KwDialogs d;
    const QVariant secilen = co_await d.showPageInModal(context, new AdresListesiPage(EnmSayfaTip::tekliSecim));
    if (!ben)
        co_return;
    // A modal that ends with anything but a row map counts as no choice.
    if (secilen.typeId() != QMetaType::QVariantMap) {
        co_await d.showAlert(baglam, dil("Uyarı"), dil("Lütfen adres seçiniz!"), false);
    } else {
        // ROTA_ID and DAGITIM_KODU travel as JSON texts, the ID as the number 0
        const auto metin = [](const QString &t) -> QString { return QString::fromUtf8(KavJson::yaz(t)); };
        // Route 5 and neighbourhood 12 give {"ID":0,"ROTA_ID":"5","DAGITIM_KODU":"12"}. Both texts
        // go into one arg call, which fills the places in a single pass, so a "%2" inside the
        // first value would not be replaced.
        const QString json = L("{\"ID\":0,\"ROTA_ID\":%1,\"DAGITIM_KODU\":%2}")
                                 .arg(metin(DagitimBack::anahtarMetni(m_rota, L("ID"))),
                                     metin(DagitimBack::anahtarMetni(secilen.toMap(), L("MAHALLE_ID"))));
        const KavHttp::Form form { { L("rotaDetayJSON"), json } };
        const IslemSonucu cevap = co_await m_back.gonder(L("/Tanimlamalar/RotaDetayEkleGuncelle"), form);
        if (!ben)
            co_return;
        if (cevap.basarili())
            DagitimBack::basariGoster(baglam, false);
        else
            co_await DagitimBack::hataGoster(baglam, cevap);
    }
    // The reload also follows a refused add or a missing choice.
    if (ben)
        co_await rotaDetaylariGetir(baglam);
}

RotaDetayListesiPage::RotaDetayListesiPage(QVariantMap rota, QWidget *parent)
    : QWidget(parent)
    , m_state(new RotaDetayListesiPageState(std::move(rota), this))
{
    setObjectName(L("rotaDetayListesiPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    connect(m_state, &RotaDetayListesiPageState::degisti, this, &RotaDetayListesiPage::ciz);
    // the read draws the loading view at once, so no address list loads before the keys are there
    m_state->rotaDetaylariGetir(this);
}

// Replaces the whole content on each signal. The redraw can be reached from the add action of the
// address list being replaced, so the old content goes by deleteLater. While loading, m_adres is
// null.
void RotaDetayListesiPage::ciz()
{
    // each new key list builds the address list again, which then loads with those keys
    if (m_icerik) {
        layout()->removeWidget(m_icerik);
        m_icerik->deleteLater();
    }
    m_adres = nullptr;
    if (m_state->yukleniyor()) {
        m_icerik = new QWidget;
        m_icerik->setObjectName(L("rotaDetayYukleniyor"));
        auto *k = new QVBoxLayout(m_icerik);
        k->setContentsMargins(0, 0, 0, 0);
        k->addWidget(new KwAppBar(this, dil("Rota detayı"), KwAppBar::Gorunum::Sade));
        k->addStretch(1);
        k->addWidget(new KwSpinner(40, KwTema::renk(), 3), 0, Qt::AlignCenter);
        k->addStretch(1);
    } else {
        QPointer<RotaDetayListesiPage> ben(this);
        m_adres = new AdresListesiPage(EnmSayfaTip::standart, m_state->mahalleler(), [ben] {
            if (ben)
                ben->m_state->rotaDetayEkle(ben);
        });
        m_icerik = m_adres;
    }
    layout()->addWidget(m_icerik);
}
