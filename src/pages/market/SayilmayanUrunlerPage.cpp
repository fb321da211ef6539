/*
 * Lays out the screen of uncounted products: a search bar, a filter dialog and a two-level tree of
 * products and their warehouses. The search and filter values live in SayilmayanUrunlerPageState,
 * and the widgets write into them directly. Its degisti signal is what moves new groups into the
 * tree model and shows or clears the load error. A press on the count cell of a warehouse row goes
 * back to the state, which opens the counting page.
 */
#include "SayilmayanUrunlerPage.h"

#include "KavMetin.h"
#include "KwDateTime.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwSearchBar.h"
#include "KwSelectBox.h"
#include "SayfaKayitlari.h"
#include "SayilmayanUrunlerPageState.h"
#include "Static.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The keys are read as UTF-8 because some of them, such as "Başlangıç Tarihi", hold Turkish
// letters.
QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

constexpr char16_t gecmisIkonu = 0xe889;

} // namespace

SayilmayanUrunlerPage::SayilmayanUrunlerPage(QWidget *parent)
    : QWidget(parent), m_state(new SayilmayanUrunlerPageState(this)), m_model(new SayilmayanUrunlerModeli(this))
{
    // The constructor call above passes the page as the state's context widget; this line makes
    // the page its owner as well.
    m_state->setParent(this);
    setObjectName(L("sayilmayanUrunlerPage"));
    auto *cerceve = new KwListeCercevesi(this, D("sayilmayan_urunler"));
    QToolButton *gecmis = cerceve->baslikCubugu()->ikonAksiyonu(gecmisIkonu, L("gecmisButonu"));
    connect(gecmis, &QToolButton::clicked, this, [this] { SayfaKayitlari::ac(this, L("SayimListesiGrupsuzPage"), {}); });

    auto *filtreButonu
        = KwListeCercevesi::ikonButonu(L("filtreButonu"), KwIkon::filtre, palette().color(QPalette::Highlight));
    connect(filtreButonu, &QToolButton::clicked, this, [this] { filtre(); });
    KwSearchBar::Ayarlar a;
    a.bottomMargin = 0;
    a.suffix = filtreButonu;
    // Typing only stores the text; the request goes out on submit. Text typed but not submitted is
    // therefore also used when the filter is confirmed.
    a.onChanged = [this](const QString &t) { m_state->aramaMetni = t; };
    a.onSubmit = [this](const QString &t) {
        m_state->aramaMetni = t;
        m_state->sayilmayanUrunleriGetir();
    };
    m_arama = cerceve->aramaEkle(a, L("aramaAlani"));

    m_agac = new QTreeView;
    m_agac->setObjectName(L("urunAgaci"));
    m_agac->setModel(m_model);
    m_agac->setHeaderHidden(true);
    // Lets the view measure one row instead of each, which counts with long lists. It holds as
    // long as no row is taller than the others.
    m_agac->setUniformRowHeights(true);
    m_agac->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_agac->header()->setStretchLastSection(false);
    m_agac->header()->setSectionResizeMode(SayilmayanUrunlerModeli::Baslik, QHeaderView::Stretch);
    m_agac->header()->setSectionResizeMode(SayilmayanUrunlerModeli::Eldeki, QHeaderView::ResizeToContents);
    m_agac->header()->setSectionResizeMode(SayilmayanUrunlerModeli::Say, QHeaderView::ResizeToContents);
    // The column alone is not enough, since product rows have a cell there too. Only a warehouse
    // row has a valid parent, and its SatirRolu data is the complete service row that sayimIslemi
    // needs.
    connect(m_agac, &QTreeView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == SayilmayanUrunlerModeli::Say && i.parent().isValid())
            m_state->sayimIslemi(i.data(SayilmayanUrunlerModeli::SatirRolu).toMap());
    });
    QWidget *hataYeri = KwListeParcalari::hataYeriEkle(cerceve);
    cerceve->govdeEkle(m_agac);

    // setGruplar resets the model, so opened products close again. The signal also comes when the
    // warehouse list has been read, not just after a search. On a failed load the state keeps its
    // old groups, and the error display is told whether there are any.
    connect(m_state, &SayilmayanUrunlerPageState::degisti, this, [this, hataYeri] {
        m_model->setGruplar(m_state->gruplar);
        KwListeParcalari::yuklemeHatasiGoster(hataYeri, m_state->yuklemeHatasi, [this] {
            m_state->sayilmayanUrunleriGetir();
        }, { m_state->hataNedeni, !m_state->gruplar.isEmpty() });
    });
    // Must stay after the connection above: the warehouse part of ac() signals degisti before the
    // call returns.
    m_state->ac();
}

// Shows the filter dialog. Its fields change the state as soon as they are edited, so closing it
// without the confirm button keeps the new values for the next request; the button adds the
// request and closes the dialog.
QCoro::Task<void> SayilmayanUrunlerPage::filtre()
{
    auto *baslik = new QWidget;
    auto *satir = new QHBoxLayout(baslik);
    const QColor tema = palette().color(QPalette::Highlight);
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(KwIkon::filtre, tema, 20));
    satir->addWidget(ikon);
    satir->addWidget(new QLabel(D("Filter")), 1);
    auto *tamam = KwListeCercevesi::ikonButonu(L("filtreTamam"), KwIkon::onay, tema);
    satir->addWidget(tamam);

    auto *govde = new QWidget;
    auto *kolon = new QVBoxLayout(govde);
    // The member pointer lets one function build both date fields, each bound to its own state
    // member.
    const auto tarih = [this, kolon](const char *baslikMetni, QDateTime SayilmayanUrunlerPageState::*alan) {
        KwDateTime::Ayarlar a;
        a.value = (m_state->*alan).date();
        a.title = new QLabel(D(baslikMetni));
        a.onChanged = [this, alan](const QVariant &v) {
            // A cleared or invalid date is ignored and the earlier one stays. A picked day is
            // stored as its start, so the time of day that the initial period carries is dropped.
            if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
                m_state->*alan = v.toDate().startOfDay();
        };
        auto *d = new KwDateTime(a);
        kolon->addWidget(d);
        return d;
    };
    tarih("Başlangıç Tarihi", &SayilmayanUrunlerPageState::tarih1)->setObjectName(L("tarih1"));
    tarih("Bitiş Tarihi", &SayilmayanUrunlerPageState::tarih2)->setObjectName(L("tarih2"));
    auto *ambar = new KwSelectBox(D("Ambar"), m_state->depolar, m_state->depoNr, L("NR"), L("NAME"),
        [this](const QVariant &v) { m_state->depoNr = v.toLongLong(); });
    ambar->setObjectName(L("ambar"));
    kolon->addWidget(ambar);
    // The body is the connection's context, so the link ends with the dialog's content. The dialog
    // is found through window() because it is created inside showAlertW, after this point.
    connect(tamam, &QToolButton::clicked, govde, [this, govde] {
        m_state->sayilmayanUrunleriGetir();
        if (auto *d = qobject_cast<QDialog *>(govde->window()))
            d->accept();
    });
    // The local object stays alive in the coroutine while the dialog is awaited.
    KwDialogs dialogs;
    co_await dialogs.showAlertW(this, baslik, govde);
}
