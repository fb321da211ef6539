/*
 * Builds the stock screen and ties it to DepoStokListePageState, which holds the search text, the
 * rows and the load error. Buttons and the search bar call the state, and the state answers with
 * degisti, on which yenile copies its values into the widgets. The signal is connected before the
 * first stokAra, so the opening load reaches the screen.
 */
#include "DepoStokListePage.h"

#include "BllKategori.h"
#include "DepoStokListePageState.h"
#include "DepoStokModeli.h"
#include "KavMetin.h"
#include "KwIkon.h"
#include "KwKategori.h"
#include "KwListeCercevesi.h"
#include "KwSearchBar.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t listeIkonu = 0xe896; // list
constexpr char16_t kameraIkonu = 0xe412; // photo_camera
constexpr char16_t arabaIkonu = 0xe531; // directions_car
constexpr char16_t depoIkonu = 0xe1bd; // warehouse

} // namespace

DepoStokListePage::DepoStokListePage(QWidget *parent)
    : QWidget(parent)
    , m_state(new DepoStokListePageState(this))
    , m_model(new DepoStokModeli(this))
{
    setObjectName(L("depoStokListePage"));
    // The state opens its dialogs and pages on this widget, so it is set before any button can be
    // pressed.
    m_state->baglam = this;
    const QColor tema = Static::renkGetir();
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(L("StokListePage")));
    QToolButton *aktar = cerceve->baslikCubugu()->ikonAksiyonu(listeIkonu, L("exceleAktarButonu"));
    connect(aktar, &QToolButton::clicked, this, [this] { m_state->exceleAktar(); });

    auto *sonEk = new QWidget;
    auto *sl = new QHBoxLayout(sonEk);
    sl->setContentsMargins(0, 0, 0, 0);
    auto *kamera = KwListeCercevesi::ikonButonu(L("kameraButonu"), kameraIkonu, tema);
    connect(kamera, &QToolButton::clicked, this, [this] { m_state->barkodOkut(); });
    sl->addWidget(kamera);
    // Nothing to filter by yet beyond the name and the category.
    sl->addWidget(KwListeCercevesi::ikonButonu(L("filtreButonu"), KwIkon::filtre, tema));
    KwSearchBar::Ayarlar a;
    a.asCard = false;
    a.submitOnSearchIcon = true;
    a.suffix = sonEk;
    // Typing starts no search, but it must be stored: yenile writes aramaMetni into the field, and
    // a load ending meanwhile would wipe newer letters.
    a.onChanged = [this](QString t) { m_state->aramaMetni = t; };
    a.onSubmit = [this](QString t) {
        m_state->aramaMetni = t;
        m_state->stokAra();
    };
    m_arama = cerceve->aramaEkle(a, L("aramaAlani"));

    auto *satir = new QHBoxLayout;
    // Shared by the two lambdas below, so the object lives as long as either of them does.
    auto kategoriler = std::make_shared<BllKategori>();
    KwKategoriKaynagi kaynak { [kategoriler](qint64 id) {
                                  QVariantList l;
                                  for (const QVariantMap &m : kategoriler->kategoriGetirParentID(id))
                                      l << m;
                                  return l;
                              },
        [kategoriler](qint64 id) {
            QVariantList l;
            for (const QVariantMap &m : kategoriler->tersKategoriListesi(id))
                l << m;
            return l;
        } };
    auto *kategori
        = new KwKategori([this](QVariantMap k, std::optional<QList<qint64>>) { m_state->kategoriSec(k); }, kaynak);
    kategori->setFixedHeight(48);
    satir->addWidget(kategori, 1);
    // Decided once, while the page is built; a right that changes later shows only on a new page.
    if (m_state->transferGorunur()) {
        auto *transfer = KwListeCercevesi::ikonButonu(L("transferButonu"), arabaIkonu, tema);
        connect(transfer, &QToolButton::clicked, this, [this] { m_state->depoTransferi(); });
        satir->addWidget(transfer);
    }
    auto *depo = KwListeCercevesi::ikonButonu(L("depoButonu"), depoIkonu, tema);
    connect(depo, &QToolButton::clicked, this, [this] { m_state->depoSec(); });
    satir->addWidget(depo);
    cerceve->kolon()->addLayout(satir);
    m_hataAlani = new QVBoxLayout;
    m_hataAlani->setContentsMargins(0, 0, 0, 0);
    cerceve->kolon()->addLayout(m_hataAlani);

    m_liste = new QListView;
    m_liste->setObjectName(L("stokListesi"));
    m_liste->setModel(m_model);
    // Lets the view measure one row instead of all, which matters for very long lists. It holds
    // only while the rows have equal height.
    m_liste->setUniformItemSizes(true);
    m_liste->setIconSize(QSize(40, 40));
    m_liste->setSelectionMode(QAbstractItemView::NoSelection);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cerceve->govdeEkle(m_liste);

    connect(m_state, &DepoStokListePageState::degisti, this, [this] { yenile(); });
    m_state->stokAra();
}

void DepoStokListePage::yenile()
{
    // Setting an equal text would still move the cursor to the end, so the field is left alone
    // when nothing differs.
    if (m_arama->alan()->text() != m_state->aramaMetni)
        m_arama->alan()->setText(m_state->aramaMetni);
    m_model->setSatirlar(m_state->satirlar);
    // Cleared on each change, so an old error goes away after a good load and never appears twice.
    KwListeCercevesi::temizle(m_hataAlani);
    if (m_state->yuklemeHatasi) {
        QPointer<DepoStokListePageState> s(m_state);
        KwListeCercevesi::yuklemeHatasiEkle(m_hataAlani, [s] {
            if (s)
                s->stokAra();
        }, *m_state->yuklemeHatasi);
    }
}
