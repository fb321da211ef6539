/*
 * Builds three list screens on top of state objects, which hold the rows, the dates and the search
 * text and do the fetching. A screen lays out its widgets once, starts a first fetch and from then
 * on redraws from the state whenever degisti arrives, so yenile() is where rows become widgets.
 * Input goes the other way: dates and typed text are written straight into the state and wait
 * there for the next fetch. The two sortable screens also report a dropped row to the state by its
 * positions. Each constructor connects degisti before it fetches, or the first rows could go
 * undrawn.
 */
#include "KontrolluSevkSiparisPage.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KontrolluSevkListeState.h"
#include "KwAppBar.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "Static.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace KavDeger;

namespace {

constexpr char16_t otobusIkonu = 0xe530; // directions_bus
constexpr char16_t fisIkonu = 0xe8b0;    // receipt
constexpr char16_t menuIkonu = 0xe5d2;   // menu
constexpr char16_t yenileIkonu = 0xe5d5; // refresh
constexpr char16_t kumSaati = 0xe88b;    // hourglass_empty

// Makes the row shared by the two tabs and the ordering list: icon, text column, amount column. It
// connects no click itself; the caller decides what a click does. The widget is in fact a
// KwTiklanabilir, and yenile() casts it back to that, so the type made here must not change alone.
QWidget *siparisSatiri(const QVariantMap &m)
{
    auto *w = new KwTiklanabilir;
    w->setObjectName(L("siparisSatiri"));
    auto *l = new QHBoxLayout(w);
    const QColor renk = KontrolluSevkSiparisPageState::ikonRengi(m);
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(otobusIkonu, renk, 24));
    l->addWidget(ikon);
    auto *orta = new QVBoxLayout;
    // Approval shows twice in the row: the customer name turns from black to green, and a green
    // label appears under the amount.
    const bool onayli = m.value(L("SPECODE")).toString() == QLatin1String("ONAYLI");
    orta->addWidget(KwListeParcalari::etiket(
        m.value(L("CLCARD_DEFINITION")).toString(), onayli ? QColor(0x4C, 0xAF, 0x50) : QColor(Qt::black), 0, true));
    // The separators are added even when a part is empty: a slip 12 of salesman A without a
    // warehouse name reads "A  |  12  |  ".
    orta->addWidget(KwListeParcalari::etiket(m.value(L("SLSMAN_DEFINITION")).toString() + L("  |  ")
        + m.value(L("FICHENO")).toString() + L("  |  ") + m.value(L("DEPO_ADI")).toString()));
    // Skipped when empty, so that the row doesn't keep a blank line.
    if (!m.value(L("DOCODE")).toString().isEmpty())
        orta->addWidget(KwListeParcalari::etiket(m.value(L("DOCODE")).toString()));
    orta->addWidget(
        KwListeParcalari::etiket(Static::getLangData(KontrolluSevkSiparisPageState::aciklamaGetir(m)), renk));
    // A missing or unreadable DATE_ gives an invalid QDateTime; the start of the epoch, 1 January
    // 1970 UTC, then stands in so that the formatter gets a valid date.
    QDateTime tarih = QDateTime::fromString(m.value(L("DATE_")).toString(), Qt::ISODateWithMs);
    if (!tarih.isValid())
        tarih = QDateTime::fromSecsSinceEpoch(0);
    orta->addWidget(KwListeParcalari::etiket(Ortak::formatDatetime(tarih, L("dd.MM.yyyy"))));
    // The stretch of 1 gives the spare width to the texts and holds the amount at the right edge.
    l->addLayout(orta, 1);
    auto *sag = new QVBoxLayout;
    auto *tutar = KwListeParcalari::etiket(Ortak::formatMoney(m.value(L("NETTOTAL"))), QColor(Qt::black), 0, true);
    tutar->setAlignment(Qt::AlignRight);
    sag->addWidget(tutar);
    if (onayli)
        sag->addWidget(
            KwListeParcalari::etiket(Static::getLangData(L("Kontrol sağlandı")), QColor(0x4C, 0xAF, 0x50), 0, true));
    l->addLayout(sag);
    return w;
}

// The filter drawer's two dates.
void tarihAlanlari(QVBoxLayout *c, QDateTime *t1, QDateTime *t2)
{
    // The first pass edits t1, the second t2. The pointers are kept in the change handlers, so
    // both dates must outlive the drawer's fields; the callers pass members of the page's state.
    for (int i = 0; i < 2; ++i) {
        QDateTime *hedef = i == 0 ? t1 : t2;
        KwDateTime::Ayarlar a;
        a.value = hedef->date();
        a.title = KwListeParcalari::etiket(Static::getLangData(i == 0 ? L("baslangic_tarihi") : L("bitis_tarihi")));
        // Only the day is replaced. If the end date is 3 May 23:59 and 5 May is picked, it becomes
        // 5 May 23:59. Anything but a valid QDate leaves the stored value as it was. Nothing is
        // fetched here; that waits for the drawer's confirm.
        a.onChanged = [hedef](const QVariant &v) {
            if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
                *hedef = QDateTime(v.toDate(), hedef->time());
        };
        c->addWidget(new KwDateTime(a));
        KwListeCercevesi::ayracEkle(c);
    }
}

// Each drop of the list moves its row in the state, as the state counts positions.
void suruklemeBagla(QListWidget *liste, TakipNoSiraliListe *st)
{
    liste->setDragDropMode(QAbstractItemView::InternalMove);
    liste->setDefaultDropAction(Qt::MoveAction);
    // Qt reports the target as the row before which the item lands, counted while the item is
    // still in its old place: dragging row 0 to just below row 2 gives bas 0 and hedef 3. Both
    // numbers go to tasi() unchanged.
    QObject::connect(liste->model(), &QAbstractItemModel::rowsMoved, liste,
        [st](const QModelIndex &, int bas, int, const QModelIndex &, int hedef) {
            QPointer<TakipNoSiraliListe> s(st);
            // The move waits for the event loop because degisti makes yenile() clear this same
            // list, which must not happen while the view is still finishing the drop. With st as
            // the timer's context, the call is dropped if the state dies first.
            QTimer::singleShot(0, st, [s, bas, hedef] {
                if (s)
                    s->tasi(bas, hedef);
            });
        });
}

} // namespace

// Sets up the frame, the filter drawer, the search field and a stack with two faces: the sales and
// purchase tabs for reading, and one flat list for sorting. The state is a child of the page and
// so is deleted with it.
KontrolluSevkSiparisPage::KontrolluSevkSiparisPage(qint64 tur, const QString &menuBileseni, QWidget *parent)
    : QWidget(parent)
    , m_state(new KontrolluSevkSiparisPageState(tur, menuBileseni, this))
{
    setObjectName(L("kontrolluSevkSiparisPage"));
    // Set ahead of the fetch that ends the constructor, so the state already knows its page when
    // that fetch starts.
    m_state->baglam = this;
    const QColor tema = Static::renkGetir();
    auto *cerceve = new KwListeCercevesi(this, m_state->baslik());
    // Without the sorting right the button isn't made and m_duzenle stays null, which is why
    // yenile() tests it before changing the icon.
    if (TakipNoSiraliListe::siralamaYetkisi()) {
        m_duzenle = cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::duzenle, L("duzenleButonu"));
        connect(m_duzenle, &QToolButton::clicked, this, [this] { m_state->toggleEditingMode(); });
    }
    KwListeCercevesi::Cekmece c;
    c.tamam = [this] { m_state->sistemSiparisleriGetir(); };
    tarihAlanlari(cerceve->cekmeceKur(c), &m_state->tarih1, &m_state->tarih2);
    cerceve->filtreButonu(menuIkonu, tema);
    KwSearchBar::Ayarlar a;
    a.bottomMargin = 0;
    // Typing only stores the text, with no fetch for each key. The stored text still counts when
    // the drawer's confirm starts the next fetch.
    a.onChanged = [this](const QString &t) { m_state->aranan = t; };
    a.onSubmit = [this](const QString &t) {
        m_state->aranan = t;
        m_state->sistemSiparisleriGetir();
    };
    cerceve->aramaEkle(a, L("aramaAlani"));

    m_yigin = new QStackedWidget;
    m_sekmeler = new QTabWidget;
    m_sekmeler->setObjectName(L("sekmeler"));
    m_sekmeler->addTab(KwListeCercevesi::kaydirmaliListe(&m_satis), Static::getLangData(L("Satış")));
    m_sekmeler->addTab(KwListeCercevesi::kaydirmaliListe(&m_satinalma), Static::getLangData(L("Satınalma")));
    // The order of the two addWidget calls fixes the stack's indexes: the tabs are 0 and the
    // sorting list is 1, as yenile() expects.
    m_yigin->addWidget(m_sekmeler);
    m_duzenleme = new QListWidget;
    m_duzenleme->setObjectName(L("siralamaListesi"));
    suruklemeBagla(m_duzenleme, m_state);
    // The row number can index satirlar directly because yenile() adds one item for each entry in
    // the same order. The range check covers a list that is out of step with the state. The 0 says
    // that the order was not opened from a tab; the tabs pass 1 or 2.
    connect(m_duzenleme, &QListWidget::itemClicked, this, [this](QListWidgetItem *it) {
        const int i = m_duzenleme->row(it);
        if (i >= 0 && i < m_state->satirlar.size())
            m_state->siparisAc(m_state->satirlar.at(i), 0);
    });
    m_yigin->addWidget(m_duzenleme);
    cerceve->govdeEkle(m_yigin);

    // From here on yenile() can run, so the layouts, the stack and the sorting list it uses must
    // exist by now.
    connect(m_state, &TakipNoSiraliListe::degisti, this, [this] { yenile(); });
    m_state->sistemSiparisleriGetir();
}

// Rebuilds both faces of the stack, also the hidden one, so switching the mode needs no fetch.
// Rows are dropped and made anew, so no pointer to a row widget may be kept across calls.
void KontrolluSevkSiparisPage::yenile()
{
    // While sorting, the button carries the tick that ends the mode; otherwise the pencil icon
    // that starts it.
    if (m_duzenle)
        m_duzenle->setIcon(KwIkon::ikon(m_state->duzenlemeModu ? KwIkon::onay : KwIkon::duzenle, Static::renkGetir()));
    m_yigin->setCurrentIndex(m_state->duzenlemeModu ? 1 : 0);
    // The number goes with its layout: it picks the state's sales (1) or purchase (2) rows and is
    // handed to siparisAc() when a row is clicked.
    const std::pair<QVBoxLayout *, qint64> sekmeler[] = { { m_satis, 1 }, { m_satinalma, 2 } };
    for (const auto &[liste, sekme] : sekmeler) {
        KwListeCercevesi::temizle(liste);
        const QList<QVariantMap> satirlar = sekme == 1 ? m_state->satislar() : m_state->satinalmalar();
        for (const QVariantMap &m : satirlar) {
            QWidget *w = siparisSatiri(m);
            QPointer<KontrolluSevkSiparisPage> ben(this);
            // A plain copy for the lambda, as a structured binding can't be captured before C++20.
            const qint64 s = sekme;
            // The handler holds its own copy of the row, so a click opens the order that was shown
            // even if the state's list has changed since.
            connect(static_cast<KwTiklanabilir *>(w), &KwTiklanabilir::tiklandi, this, [ben, m, s] {
                if (ben)
                    ben->m_state->siparisAc(m, s);
            });
            liste->addWidget(w);
            KwListeCercevesi::ayracEkle(liste);
        }
        // Takes up the space below the last row, so a short list stays at the top instead of
        // spreading out.
        liste->addStretch(1);
    }
    m_duzenleme->clear();
    for (const QVariantMap &m : std::as_const(m_state->satirlar)) {
        auto *it = new QListWidgetItem(m_duzenleme);
        QWidget *w = siparisSatiri(m);
        // The item doesn't learn its size from the widget placed on it, so the height has to be
        // set by hand or the row would get the height of an empty text line.
        it->setSizeHint(w->sizeHint());
        m_duzenleme->setItemWidget(it, w);
    }
}

// Built like the order page, but with a single QListWidget and no stack: the list that opens a
// slip is the one whose drops reorder the rows.
KontrolluSevkStokFisPage::KontrolluSevkStokFisPage(qint64 tur, const QString &menuBileseni, QWidget *parent)
    : QWidget(parent)
    , m_state(new KontrolluSevkStokFisPageState(tur, menuBileseni, this))
{
    setObjectName(L("kontrolluSevkStokFisPage"));
    m_state->baglam = this;
    const QColor tema = Static::renkGetir();
    auto *cerceve = new KwListeCercevesi(this, m_state->baslik());
    if (TakipNoSiraliListe::siralamaYetkisi()) {
        m_duzenle = cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::duzenle, L("duzenleButonu"));
        connect(m_duzenle, &QToolButton::clicked, this, [this] { m_state->toggleEditingMode(); });
    }
    KwListeCercevesi::Cekmece c;
    c.tamam = [this] { m_state->fisleriGetir(); };
    tarihAlanlari(cerceve->cekmeceKur(c), &m_state->tarih1, &m_state->tarih2);
    cerceve->filtreButonu(menuIkonu, tema);
    KwSearchBar::Ayarlar a;
    a.onChanged = [this](const QString &t) { m_state->aranan = t; };
    a.onSubmit = [this](const QString &t) {
        m_state->aranan = t;
        m_state->fisleriGetir();
    };
    cerceve->aramaEkle(a, L("aramaAlani"));
    m_liste = new QListWidget;
    m_liste->setObjectName(L("fisListesi"));
    suruklemeBagla(m_liste, m_state);
    // Works on positions, so it relies on yenile() filling the list in the order of satirlar.
    connect(m_liste, &QListWidget::itemClicked, this, [this](QListWidgetItem *it) {
        const int i = m_liste->row(it);
        if (i >= 0 && i < m_state->satirlar.size())
            m_state->fisAc(m_state->satirlar.at(i));
    });
    cerceve->govdeEkle(m_liste);
    connect(m_state, &TakipNoSiraliListe::degisti, this, [this] { yenile(); });
    m_state->fisleriGetir();
}

// Refills the list from the state. The editing mode changes only the button's icon here, as there
// is no second view to switch to.
void KontrolluSevkStokFisPage::yenile()
{
    if (m_duzenle)
        m_duzenle->setIcon(KwIkon::ikon(m_state->duzenlemeModu ? KwIkon::onay : KwIkon::duzenle, Static::renkGetir()));
    m_liste->clear();
    for (const QVariantMap &m : std::as_const(m_state->satirlar)) {
        // Naming m_liste as the parent already appends the item and gives the list its ownership,
        // so no addItem() follows. The line break puts the slip number under the customer name.
        auto *it = new QListWidgetItem(KwIkon::ikon(fisIkonu, Static::renkGetir()),
            m.value(L("CARIUNVAN")).toString() + L("\n") + m.value(L("FICHENO")).toString(), m_liste);
        Q_UNUSED(it);
    }
}

// Unlike the two pages above, this one has no sorting; it has a refresh button, a document type
// choice in the drawer and two buttons that choose the group of rows.
KontrolluSevkStokFisIrsaliyeKontrolPage::KontrolluSevkStokFisIrsaliyeKontrolPage(qint64 tur, QWidget *parent)
    : QWidget(parent)
    , m_state(new KontrolluSevkStokFisIrsaliyeKontrolPageState(tur, this))
{
    setObjectName(L("kontrolluSevkStokFisIrsaliyeKontrolPage"));
    m_state->baglam = this;
    const QColor tema = Static::renkGetir();
    // Has to come before the frame is made, because the heading is put together from title once,
    // right below.
    if (tur == 2)
        m_state->title = L("Fatura");
    m_cerceve = new KwListeCercevesi(this, Static::getLangData(m_state->title) + L(" ") + Static::getLangData(L("kontrol")));
    QToolButton *yenileB = m_cerceve->baslikCubugu()->ikonAksiyonu(yenileIkonu, L("yenileButonu"));
    connect(yenileB, &QToolButton::clicked, this, [this] { m_state->fisleriGetir(); });
    KwListeCercevesi::Cekmece c;
    c.tamam = [this] { m_state->fisleriGetir(); };
    QVBoxLayout *cl = m_cerceve->cekmeceKur(c);
    tarihAlanlari(cl, &m_state->tarih1, &m_state->tarih2);
    cl->addWidget(KwListeParcalari::etiket(Static::getLangData(L("Belge Türü"))));
    QPointer<KontrolluSevkStokFisIrsaliyeKontrolPage> ben(this);
    QComboBox *tur_ = KwListeCercevesi::secimKutusu(
        KontrolluSevkStokFisIrsaliyeKontrolPageState::belgeTurleri(), m_state->belgeTuru(), [ben](const QVariant &v) {
            if (ben)
                ben->m_state->belgeTuruSec(tamsayi(v));
        });
    tur_->setObjectName(L("belgeTuru"));
    cl->addWidget(tur_);
    m_cerceve->filtreButonu(menuIkonu, tema);
    KwSearchBar::Ayarlar a;
    a.onChanged = [this](const QString &t) { m_state->aranan = t; };
    a.onSubmit = [this](const QString &t) {
        m_state->aranan = t;
        m_state->fisleriGetir();
    };
    m_cerceve->aramaEkle(a, L("aramaAlani"));
    auto *secici = new QWidget;
    auto *sl = new QHBoxLayout(secici);
    sl->setContentsMargins(0, 0, 0, 0);
    m_hazirlanacak = new QToolButton;
    m_hazirlanacak->setObjectName(L("hazirlanacaklar"));
    m_hazirlanacak->setIcon(KwIkon::ikon(kumSaati, tema));
    m_hazirlanacak->setText(Static::getLangData(L("Hazırlanacaklar")));
    m_hazir = new QToolButton;
    m_hazir->setObjectName(L("hazirlar"));
    m_hazir->setIcon(KwIkon::ikon(KwIkon::onay, tema));
    m_hazir->setText(Static::getLangData(L("Hazırlar")));
    // The two buttons act as a pair without a QButtonGroup; grup in the state is the one truth and
    // yenile() sets both from it.
    for (QToolButton *b : { m_hazirlanacak, m_hazir }) {
        b->setCheckable(true);
        b->setFixedHeight(45);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        sl->addWidget(b);
        // A click toggles a checkable button by itself, so clicking the active one would switch it
        // off. Calling yenile() at once puts the marks right: with grup 0, a second click on
        // m_hazirlanacak unchecks it and yenile() checks it again. The fetch then brings the rows
        // of the group.
        connect(b, &QToolButton::clicked, this, [this, b] {
            m_state->grup = b == m_hazir ? 1 : 0;
            yenile();
            m_state->fisleriGetir();
        });
    }
    m_cerceve->kolon()->addWidget(secici);
    m_liste = m_cerceve->listeEkle();
    connect(m_state, &KontrolluSevkStokFisIrsaliyeKontrolPageState::degisti, this, [this] { yenile(); });
    // Marks the active group button right away, without waiting for the service to answer.
    yenile();
    m_state->fisleriGetir();
}

void KontrolluSevkStokFisIrsaliyeKontrolPage::yenile()
{
    m_hazirlanacak->setChecked(m_state->grup == 0);
    m_hazir->setChecked(m_state->grup == 1);
    KwListeCercevesi::temizle(m_liste);
    for (const QVariantMap &m : std::as_const(m_state->satirlar)) {
        // Rows that the state reports as being with another user are purple. For the others the
        // colour stays invalid, meaning none of their own: the labels get it as it is, while the
        // icon needs a real colour and takes the theme's.
        const QColor renk = KontrolluSevkStokFisIrsaliyeKontrolPageState::baskaKullanicida(m)
            ? QColor(0x9C, 0x27, 0xB0)
            : QColor();
        auto *w = new KwTiklanabilir;
        w->setObjectName(L("fisSatiri"));
        auto *l = new QHBoxLayout(w);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(fisIkonu, renk.isValid() ? renk : Static::renkGetir(), 24));
        l->addWidget(ikon);
        auto *orta = new QVBoxLayout;
        orta->addWidget(KwListeParcalari::etiket(m.value(L("CARIUNVAN")).toString(), renk));
        orta->addWidget(KwListeParcalari::etiket(m.value(L("FICHENO")).toString() + L(" | ")
                + Static::getLangData(KontrolluSevkStokFisIrsaliyeKontrolPageState::turEtiketi(m)),
            renk));
        l->addLayout(orta, 1);
        QPointer<KontrolluSevkStokFisIrsaliyeKontrolPage> ben(this);
        // Captures the row by value, so the click doesn't depend on satirlar staying unchanged.
        connect(w, &KwTiklanabilir::tiklandi, this, [ben, m] {
            if (ben)
                ben->m_state->fisAc(m);
        });
        m_liste->addWidget(w);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    m_liste->addStretch(1);
}
