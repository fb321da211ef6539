/*
 * Shows the deleted document lines as a two-column tree under a search bar. Opening the page and
 * pressing Enter both start logKayitlariMetod, which awaits the state's run and then chooses
 * between the entries, the empty notice and an error bar. The rows live in the shared state, and
 * ciz turns them into tree items.
 */
#include "RaporV806LogPage.h"

#include "KavDil.h"
#include "KavMetin.h"
#include "KwListeCercevesi.h"
#include "KwSearchBar.h"
#include "Static.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>

RaporV806LogPage::RaporV806LogPage(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<RaporV806LogPageState>())
{
    setObjectName(L("raporV806LogPage"));
    m_cerceve = new KwListeCercevesi(this, dil("V806 Log Kayıtları"));
    // The callbacks below hold a QPointer, because they may fire after the page is gone.
    QPointer<RaporV806LogPage> ben(this);
    KwSearchBar::Ayarlar a;
    // Enter searches; the icon does nothing.
    a.onSubmit = [ben](const QString &t) {
        if (!ben)
            return;
        // Set before the run starts, because the state's form() reads it. A retry from the error
        // bar repeats the same search.
        ben->m_state->aranan = t;
        ben->logKayitlariMetod();
    };
    m_arama = m_cerceve->aramaEkle(a, L("raporArama"));

    // a failed run puts its bar here, over the entries kept from the run before
    m_hataYeri = new QWidget;
    m_hataYeri->setObjectName(L("raporHataYeri"));
    (new QVBoxLayout(m_hataYeri))->setContentsMargins(0, 0, 0, 0);
    m_hataYeri->hide();
    m_cerceve->kolon()->addWidget(m_hataYeri);

    // One item per row, however many the service sends.
    m_liste = new QTreeWidget;
    m_liste->setObjectName(L("logListesi"));
    m_liste->setColumnCount(2);
    m_liste->setHeaderHidden(true);
    m_liste->setRootIsDecorated(false);
    m_liste->setSelectionMode(QAbstractItemView::NoSelection);
    m_liste->setFocusPolicy(Qt::NoFocus);
    m_liste->setStyleSheet(L("QTreeWidget::item { border-bottom: 1px solid palette(mid); padding: 4px; }"));
    // With the last section not stretched, the time column keeps its content width and the text
    // column takes the rest.
    m_liste->header()->setStretchLastSection(false);
    m_liste->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_liste->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_cerceve->govdeEkle(m_liste);

    auto *bosYer = new QVBoxLayout;
    m_cerceve->kolon()->addLayout(bosYer);
    m_bos = KwListeCercevesi::durumEkle(bosYer, KwListeCercevesi::Durum::Bos, L("logBos"));
    m_bos->hide();
    // takes the list's room while the list is hidden
    m_cerceve->kolon()->addStretch(0);
    // The task is not awaited: a QCoro task starts at once and runs on after its handle is
    // dropped.
    logKayitlariMetod();
}

QCoro::Task<void> RaporV806LogPage::logKayitlariMetod()
{
    QPointer<RaporV806LogPage> ben(this);
    // This copy keeps the state alive during the wait even if the page is deleted; ben then tells
    // whether the widgets still exist.
    const auto durum = m_state;
    const bool alindi = co_await durum->logKayitlariMetod();
    if (!ben)
        co_return;
    if (alindi)
        ciz();
    else if (!durum->hata)
        co_return; // an older run that ended later
    auto *yer = static_cast<QVBoxLayout *>(m_hataYeri->layout());
    // Removes the bar of an earlier failure, so bars do not pile up and a good run leaves none.
    KwListeCercevesi::temizle(yer);
    if (durum->hata) {
        KwListeCercevesi::yuklemeHatasiEkle(yer, [ben] {
            if (ben)
                ben->logKayitlariMetod();
        }, { durum->hataNedeni, !durum->satirlar.isEmpty() });
        KwListeCercevesi::yuklemeHatasiniKaydet(dil("V806 Log Kayıtları"), durum->hataNedeni);
    }
    m_hataYeri->setVisible(durum->hata);
    // "no records" only after an answer that said so, never in place of a failure
    m_bos->setVisible(!durum->hata && durum->satirlar.isEmpty());
    m_liste->setVisible(!m_bos->isVisible() && !(durum->hata && durum->satirlar.isEmpty()));
}

void RaporV806LogPage::ciz()
{
    m_liste->clear();
    QList<QTreeWidgetItem *> ogeler;
    ogeler.reserve(m_state->satirlar.size());
    const QString stokAdi = L("STOK_ADI");
    for (const QVariantMap &s : m_state->satirlar) {
        const QVariant ad = s.value(stokAdi);
        const QString baslik = ad.isNull() || !ad.isValid() ? QString() : ad.toString();
        // The first column holds one text of three lines; a missing item name leaves the first
        // line empty.
        auto *o = new QTreeWidgetItem(QStringList { baslik + QLatin1Char('\n') + RaporV806LogPageState::miktarSatiri(s)
                + QLatin1Char('\n') + RaporV806LogPageState::kisiSatiri(s),
            RaporV806LogPageState::zamanMetni(s) });
        o->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        ogeler << o;
    }
    m_liste->addTopLevelItems(ogeler);
}
