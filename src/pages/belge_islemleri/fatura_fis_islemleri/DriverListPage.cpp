/*
 * Shows the drivers as a list of tickable rows with a search box and a select-all heading, and
 * closes with the chosen ones as its result. The lists and the choice live in m_state; a click or
 * a search changes the state first and then calls ciz, which rebuilds the rows from it. The
 * constructor starts yukle, which fetches once and emits yuklendi after the first drawing.
 */
#include "DriverListPage.h"

#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwTiklanabilir.h"
#include "Static.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

DriverListPage::DriverListPage(QWidget *parent)
    : QWidget(parent)
    , m_tumu(new QCheckBox)
    , m_liste(new QListWidget)
{
    setObjectName(L("driverListPage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(L("suruculer")), KwAppBar::Gorunum::Tema);
    QVBoxLayout *kolon = cerceve->kolon();
    QToolButton *onay = cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::onay, L("onayButonu"));
    connect(onay, &QToolButton::clicked, this, &DriverListPage::onayla);
    KwSearchBar::Ayarlar a;
    a.onChanged = [this](const QString &t) {
        m_state.searchDrivers(t);
        ciz();
    };
    cerceve->aramaEkle(a, L("aramaAlani"));
    auto *baslik = new KwTiklanabilir;
    baslik->setObjectName(L("tumunuSecBasligi"));
    auto *baslikSatiri = new QHBoxLayout(baslik);
    baslikSatiri->addWidget(new QLabel(Static::getLangData(L("Tümünü Seç"))), 1);
    m_tumu->setObjectName(L("tumunuSecKutusu"));
    baslikSatiri->addWidget(m_tumu);
    // The whole heading works like the box inside it, so a click beside the box toggles too.
    connect(baslik, &KwTiklanabilir::tiklandi, this, [this] {
        m_state.toggleSelectAll();
        ciz();
    });
    // Uses clicked, which setChecked does not emit, so ciz can set the box from the state without
    // toggling the choice again.
    connect(m_tumu, &QCheckBox::clicked, this, [this] {
        m_state.toggleSelectAll();
        ciz();
    });
    kolon->addWidget(baslik);
    KwListeCercevesi::ayracEkle(kolon);
    m_liste->setObjectName(L("surucuListesi"));
    connect(m_liste, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) {
        // ciz adds one row for each entry of filtreliSurucular in the same order, so the row
        // number is also the index there.
        const int r = m_liste->row(i);
        if (r >= 0 && r < m_state.filtreliSurucular.size()) {
            m_state.selectDriver(this, m_state.filtreliSurucular.at(r));
            ciz();
        }
    });
    cerceve->govdeEkle(m_liste);
    yukle();
}

QCoro::Task<void> DriverListPage::yukle()
{
    // The page can be closed during the wait; the guard keeps the rest from touching a deleted
    // page.
    QPointer<DriverListPage> ben(this);
    co_await m_state.getDrivers();
    if (!ben)
        co_return;
    ciz();
    // Emitted after a failed or empty answer as well, so it means that loading has ended, not that
    // there are drivers.
    Q_EMIT yuklendi();
}

void DriverListPage::onayla()
{
    kwSayfaKapat(this, m_state.secilenlerJson());
}

void DriverListPage::ciz()
{
    m_tumu->setChecked(m_state.tumunuSec);
    m_liste->clear();
    for (const L_DRIVERS &d : std::as_const(m_state.filtreliSurucular)) {
        auto *w = new QWidget;
        auto *satir = new QHBoxLayout(w);
        auto *kutu = new QCheckBox;
        kutu->setChecked(m_state.secili(d));
        // The box ignores the mouse, so a click on it counts as a click on the row and the state
        // decides the tick.
        kutu->setAttribute(Qt::WA_TransparentForMouseEvents);
        satir->addWidget(kutu);
        auto *bilgi = new QVBoxLayout;
        // The label is rich text, so the name is escaped: a "<" in it shows as a character instead
        // of starting a tag.
        bilgi->addWidget(new QLabel(
            L("<b>%1</b>").arg(QString(d.metin(L("NAME")) + L(" ") + d.metin(L("SURNAME"))).toHtmlEscaped())));
        bilgi->addWidget(new QLabel(d.metin(L("PLATENUM"))));
        satir->addLayout(bilgi, 1);
        satir->addWidget(new QLabel(d.metin(L("CHASSISNUM"))));
        auto *oge = new QListWidgetItem(m_liste);
        // The list does not size a row by its widget, so the height has to be given to the item.
        oge->setSizeHint(w->sizeHint());
        m_liste->setItemWidget(oge, w);
    }
}
