/*
 * Draws the route page of one day: a bar to step between days, a sort button and the customer
 * list. The buttons pass their request to the state object, which changes its data and emits
 * degisti; ciz then redraws the labels and builds the list anew from that data. The widgets keep
 * no copy of the route, so whatever changes the state must emit the signal to be seen.
 */
#include "LogoRotaPage.h"

#include "KavDil.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "LogoRotaPageState.h"
#include "Ortak.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t rotaGlifi = 0xeacd;
constexpr char16_t siralaGlifi = 0xe053;

} // namespace

// The state gets the page twice: as the widget context and as its QObject parent, so it is deleted
// together with the page.
LogoRotaPage::LogoRotaPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new LogoRotaPageState(this, this))
{
    setObjectName(L("logoRotaPage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->addWidget(new KwAppBar(this, dil("Logo Rotası")));

    auto *gunCubugu = new QHBoxLayout;
    auto *geri = new QToolButton;
    geri->setObjectName(L("oncekiGunButonu"));
    geri->setIcon(KwIkon::ikon(KwIkon::geriOk, Static::renkGetir()));
    auto *ileri = new QToolButton;
    ileri->setObjectName(L("sonrakiGunButonu"));
    ileri->setIcon(KwIkon::ikon(KwIkon::sagOk, Static::renkGetir()));
    auto *orta = new QVBoxLayout;
    m_gun = new QLabel;
    m_gun->setObjectName(L("gunAdi"));
    m_gun->setAlignment(Qt::AlignCenter);
    m_tarih = new QLabel;
    m_tarih->setObjectName(L("gunTarihi"));
    m_tarih->setAlignment(Qt::AlignCenter);
    m_tarih->setStyleSheet(L("font-weight: bold; font-size: 18px;"));
    orta->addWidget(m_gun);
    orta->addWidget(m_tarih);
    gunCubugu->addWidget(geri);
    gunCubugu->addLayout(orta, 1);
    gunCubugu->addWidget(ileri);
    kok->addLayout(gunCubugu);

    auto *baslik = new QHBoxLayout;
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(rotaGlifi, Static::renkGetir()));
    auto *yazi = new QLabel(dil("Rota Carileri"));
    yazi->setStyleSheet(L("font-weight: bold;"));
    auto *sirala = new QToolButton;
    sirala->setObjectName(L("siralamaButonu"));
    sirala->setIcon(KwIkon::ikon(siralaGlifi, Static::renkGetir()));
    baslik->addWidget(ikon);
    baslik->addWidget(yazi, 1);
    baslik->addWidget(sirala);
    kok->addLayout(baslik);

    // Filled by ciz, so it must exist before the first redraw.
    m_govde = new QVBoxLayout;
    kok->addLayout(m_govde, 1);

    QPointer<LogoRotaPageState> s(m_state);
    connect(geri, &QToolButton::clicked, this, [s] {
        if (s)
            s->tarihArttirAzalt(-1);
    });
    connect(ileri, &QToolButton::clicked, this, [s] {
        if (s)
            s->tarihArttirAzalt(1);
    });
    connect(sirala, &QToolButton::clicked, this, [this] { siralamaSec(); });
    connect(m_state, &LogoRotaPageState::degisti, this, [this] { ciz(); });
    // Draws before the load starts: the list is still empty and okundu false, so the page shows
    // the loading state. The load comes last because its answer reaches the screen through the
    // degisti connection made above.
    ciz();
    m_state->rotaGetir();
}

void LogoRotaPage::ciz()
{
    m_gun->setText(Ortak::dayGetStringName(m_state->gorulen.date()));
    m_tarih->setText(Ortak::tarihGoster(m_state->gorulen));
    if (m_liste) {
        // Out of the page at once: the new list is the only one a look-up finds. Deleted
        // later, as the redraw may come from one of its rows.
        m_govde->removeWidget(m_liste);
        m_liste->hide();
        m_liste->setParent(nullptr);
        m_liste->deleteLater();
    }
    QPointer<LogoRotaPageState> s(m_state);
    // The list is given a callback that reloads the route; it holds the state weakly, as it may be
    // called after the state is gone.
    QWidget *liste = m_state->rotaBack->getCariContent(m_state->rotaListesi, [s] {
        if (s)
            s->rotaGetir();
    });
    if (m_state->rotaListesi.isEmpty()) {
        // A day without customers says so instead of a blank list.
        m_liste = new QWidget;
        auto *l = new QVBoxLayout(m_liste);
        // The list built above is not shown for an empty route. Making it a hidden child of the
        // placeholder lets it be deleted with it instead of being left without an owner.
        liste->setParent(m_liste);
        liste->hide();
        // okundu tells the two empty cases apart: no answer read yet, or an answer without
        // customers.
        KwListeCercevesi::durumEkle(l, m_state->okundu ? KwListeCercevesi::Durum::Bos
                                                      : KwListeCercevesi::Durum::Yukleniyor);
        l->addStretch(1);
    } else {
        m_liste = liste;
    }
    m_govde->addWidget(m_liste);
}

void LogoRotaPage::siralamaSec()
{
    QPointer<LogoRotaPage> ben(this);
    // The page is passed as a parameter and not captured. Parameters are copied into the
    // coroutine's frame, while the captures of this temporary lambda would be gone once the
    // statement ends, with the dialog still open.
    [](QPointer<LogoRotaPage> sayfa) -> QCoro::Task<void> {
        KwDialogs d;
        const int secim = co_await d.showRadioAlert(sayfa, Static::getLangData(QStringLiteral("siralama")),
            Static::staticListe().value(QStringLiteral("MUSTERI_SIRALAMA_TURLERI")), sayfa->m_state->siralama,
            QStringLiteral("ADI"), QStringLiteral("ID"));
        // The page may have been closed while the dialog was open. A result of 0 or less leaves
        // the order as it was.
        if (sayfa && secim > 0)
            sayfa->m_state->setSiralama(secim);
    }(ben);
}
