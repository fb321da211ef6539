/*
 * Puts together the data grid: a group bar with search chips, a flat table and a group tree
 * stacked in one place, a footer and a floating panel of hidden columns. User actions change
 * m_state and then call build(), which brings the models, chips, panel, widths and empty-grid text
 * into line with it. Rows come in directly through setDataSource, or through arkaPlandaDoldur,
 * which prepares them on a worker thread. The first show runs initState(), so hooks and options
 * have to be set before that.
 */
#include "KwAdvancedTable.h"

#include "ArkadaBirak.h"
#include "CellFormat.h"
#include "KwAdvancedTableCell.h"
#include "KwBaslikCubugu.h"
#include "KwBosMetin.h"
#include "KwIkon.h"
#include "KwTema.h"
#include "Static.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QThreadPool>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>
#include <cmath>
#include <QtConcurrent/QtConcurrentRun>

namespace {
const QString cipIsareti = QStringLiteral("\u2715 ");

// A frame that takes dragged column titles.
class BirakmaAlani : public QFrame
{
public:
    std::function<void(const QString &)> birakildi;
    // Asked on entry, on each move and again at the drop, so a target can stop accepting while a
    // drag is under way.
    std::function<bool()> kabulEder = [] { return true; };

    explicit BirakmaAlani(QWidget *parent)
        : QFrame(parent)
    {
        setAcceptDrops(true);
    }

protected:
    void dragEnterEvent(QDragEnterEvent *e) override
    {
        if (e->mimeData()->hasFormat(KwBaslikCubugu::mimeTuru) && kabulEder())
            e->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent *e) override
    {
        if (e->mimeData()->hasFormat(KwBaslikCubugu::mimeTuru) && kabulEder())
            e->acceptProposedAction();
    }
    void dropEvent(QDropEvent *e) override
    {
        if (!e->mimeData()->hasFormat(KwBaslikCubugu::mimeTuru) || !kabulEder())
            return;
        e->acceptProposedAction();
        if (birakildi)
            birakildi(QString::fromUtf8(e->mimeData()->data(KwBaslikCubugu::mimeTuru)));
    }
};

// The element a column builds for a row, sized and placed in its cell as it is drawn:
// 8 pixels round it where the row has room; a row of text height (the groups) gives up
// the vertical margin before the element's own height.
struct KurulanHucre
{
    // Null when the column's builder returned nothing, so it has to be tested before use.
    std::unique_ptr<QWidget> eleman;
    QPoint konum;
};

// Painting and mouse handling both build through here, so a press meets an element with the same
// size and place as the one drawn. The caller owns the result.
KurulanHucre hucreElemaniKur(const KwCell &sutun, const QVariantMap &satir, const QRect &hucre)
{
    std::unique_ptr<QWidget> w(sutun.cellBuilder(satir));
    if (!w)
        return {};
    // Lets the element be shown later, to get its layout, without a window appearing on the
    // screen.
    w->setAttribute(Qt::WA_DontShowOnScreen);
    const int yukseklik = std::min(w->sizeHint().height(), hucre.height());
    // In a 45-pixel row a 24-pixel element gets (45 - 24) / 2 = 10, held at 8, and so a height of
    // 29. In a 20-pixel row the margin is 0 and the element gets the full 20.
    const int dikey = std::clamp((hucre.height() - yukseklik) / 2, 0, 8);
    w->resize(std::max(0, hucre.width() - 16), hucre.height() - 2 * dikey);
    return { std::move(w), hucre.topLeft() + QPoint(8, dikey) };
}

// Draws the columns that build their own cell; the others as text with an 8-pixel
// margin. The built element is painted and dropped, so rows keep no widgets.
class HucreCizici : public QStyledItemDelegate
{
public:
    HucreCizici(KwAdvancedTableState *s, KwAdvancedTableModel *m, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_s(s)
        , m_m(m)
    {
    }

    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        const QVariant satir = i.data(KwAdvancedTableModel::SatirRolu);
        const KwCellPtr sutun = i.column() < m_m->sutunlar().size() ? m_m->sutunlar().at(i.column()) : KwCellPtr();
        // Without a row number, a column or a builder the cell is drawn as text; only cells that
        // have a row number are inset by 8 pixels.
        if (!satir.isValid() || !sutun || !sutun->cellBuilder) {
            QStyleOptionViewItem ic(o);
            if (satir.isValid())
                ic.rect = o.rect.adjusted(8, 0, -8, 0);
            // The background is filled over the whole cell first, as the inset text area would
            // leave an unpainted strip at either side.
            const QVariant arka = i.data(Qt::BackgroundRole);
            if (arka.isValid())
                p->fillRect(o.rect, arka.value<QColor>());
            QStyledItemDelegate::paint(p, ic, i);
            return;
        }
        const QVariant arka = i.data(Qt::BackgroundRole);
        if (arka.isValid())
            p->fillRect(o.rect, arka.value<QColor>());
        // SatirRolu gives the index in the data source, not the position among the shown rows, so
        // it can be used here as it is.
        const KurulanHucre k = hucreElemaniKur(*sutun, m_s->dataSource().at(satir.toInt()), o.rect);
        if (!k.eleman)
            return;
        p->save();
        p->translate(k.konum);
        // Only the children flag is passed, so the element paints no window background over the
        // row colour filled above.
        k.eleman->render(p, QPoint(), QRegion(), QWidget::DrawChildren);
        p->restore();
    }

private:
    KwAdvancedTableState *m_s;
    KwAdvancedTableModel *m_m;
};

void bosalt(QLayout *l)
{
    while (QLayoutItem *it = l->takeAt(0)) {
        // takeAt() frees neither item nor widget. The widget goes later, as this can run from a
        // click on one of the very chips being removed.
        if (QWidget *w = it->widget())
            w->deleteLater();
        delete it;
    }
}

// A chip: its text, and the cancel mark that alone removes it (a tap on the text does not).
QFrame *cip(const QString &metin, QWidget *parent, QObject *baglam, std::function<void()> sil)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::StyledPanel);
    auto *l = new QHBoxLayout(f);
    l->setContentsMargins(6, 0, 0, 0);
    l->setSpacing(2);
    auto *yazi = new QLabel(metin, f);
    yazi->setObjectName(QStringLiteral("cipMetni"));
    l->addWidget(yazi);
    auto *b = new QToolButton(f);
    b->setObjectName(QStringLiteral("cipSil"));
    b->setText(cipIsareti.trimmed());
    b->setAutoRaise(true);
    // baglam ties the connection to the grid's life: once it is gone, sil is no longer called.
    QObject::connect(b, &QToolButton::clicked, baglam, std::move(sil));
    l->addWidget(b);
    return f;
}
} // namespace

KwAdvancedTable::KwAdvancedTable(KwCells columns, QList<QVariantMap> dataSource, QWidget *parent)
    : QWidget(parent)
{
    // The models and delegates below keep a pointer to m_state, so it gets its columns and rows
    // first.
    m_state.columns = std::move(columns);
    // rows given here count as given; an empty list may still be waiting for its first rows
    if (!dataSource.isEmpty())
        setProperty("v806VeriVerildi", true);
    m_state.setDataSource(std::move(dataSource));
    m_model = new KwAdvancedTableModel(&m_state, this);
    m_proxy = new KwAdvancedTableProxy(&m_state, this);
    m_proxy->setSourceModel(m_model);
    m_grupModeli = new KwGroupModel(m_model, this);

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(0);

    // Group bar: the grouping chips or their hint, then the three buttons.
    auto *bar = new BirakmaAlani(this);
    bar->setObjectName(QStringLiteral("grupCubugu"));
    bar->birakildi = [this](const QString &alan) { grubaBirakildi(alan); };
    m_grupCubugu = bar;
    auto *barDikey = new QVBoxLayout(bar);
    auto *barSatiri = new QHBoxLayout;
    m_grupCipleri = new QHBoxLayout;
    barSatiri->addLayout(m_grupCipleri, 1);
    auto *pdf = new QToolButton(bar);
    pdf->setObjectName(QStringLiteral("pdfButonu"));
    pdf->setText(QStringLiteral("PDF"));
    connect(pdf, &QToolButton::clicked, this, [this] { pdfAl(); });
    auto *excel = new QToolButton(bar);
    excel->setObjectName(QStringLiteral("excelButonu"));
    excel->setText(QStringLiteral("Excel"));
    connect(excel, &QToolButton::clicked, this, [this] { excelAl(); });
    auto *sutunlar = new QToolButton(bar);
    sutunlar->setObjectName(QStringLiteral("sutunlarButonu"));
    sutunlar->setText(Static::getLangData(QStringLiteral("Sütunlar")));
    connect(sutunlar, &QToolButton::clicked, this, &KwAdvancedTable::gizliPaneliDegistir);
    barSatiri->addWidget(pdf);
    barSatiri->addWidget(excel);
    barSatiri->addWidget(sutunlar);
    barDikey->addLayout(barSatiri);
    m_aramaSatiri = new QWidget(bar);
    m_aramaSatiri->setObjectName(QStringLiteral("aramaCipleri"));
    m_aramaCipleri = new QHBoxLayout(m_aramaSatiri);
    m_aramaCipleri->setContentsMargins(0, 0, 0, 0);
    barDikey->addWidget(m_aramaSatiri);
    kok->addWidget(bar);

    // Table area: the plain rows or the groups.
    m_yigin = new QStackedWidget(this);
    m_tablo = new QTableView(m_yigin);
    m_tablo->setObjectName(QStringLiteral("tablo"));
    m_baslik = new KwBaslikCubugu(m_tablo);
    m_tablo->setHorizontalHeader(m_baslik);
    m_tablo->setModel(m_proxy);
    m_tablo->verticalHeader()->hide();
    m_tablo->verticalHeader()->setDefaultSectionSize(45);
    // Keeps the rows at 45 pixels whatever they contain and stops the user from dragging them.
    m_tablo->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tablo->setSelectionMode(QAbstractItemView::NoSelection);
    m_tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tablo->setShowGrid(false);
    m_tablo->setWordWrap(false);
    // Both views use this drawing with the same m_model, which supplies the visible columns for
    // either of them.
    m_tablo->setItemDelegate(new HucreCizici(&m_state, m_model, m_tablo));
    // As the cell draws its text: the style's text margin inside the 8-pixel one.
    m_state.metinGenisligi = [this](const QString &metin, const QVariantMap &row) {
        // Starts from the table's font and lets the row's own style replace it, as a bold row
        // needs more room.
        QFont yazi = m_tablo->font();
        if (rowTextStyle)
            if (const auto f = rowTextStyle(row))
                yazi = *f;
        const int ic = m_tablo->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_tablo) + 1;
        // A text 80.3 wide with a style margin of 2 gives 81 + 2 * 3 + 16 = 103; the 16 is the
        // 8-pixel inset on both sides.
        return std::ceil(QFontMetricsF(yazi).horizontalAdvance(metin)) + 2 * ic + 16;
    };
    m_state.baslikGenisligi = [this](const KwCell &c) { return double(m_baslik->baslikGenisligi(c.header)); };
    // Mouse events arrive at the viewport, not at the view, so the filter sits there.
    m_tablo->viewport()->installEventFilter(this);
    // The proxy's row number is used as the position among the shown rows, which is what
    // hucreyeDokunuldu() expects.
    connect(
        m_tablo, &QTableView::clicked, this, [this](const QModelIndex &i) { hucreyeDokunuldu(i.row(), i.column()); });

    m_agac = new QTreeView(m_yigin);
    m_agac->setObjectName(QStringLiteral("grupAgaci"));
    m_agacBasligi = new KwBaslikCubugu(m_agac);
    m_agac->setHeader(m_agacBasligi);
    m_agac->setModel(m_grupModeli);
    m_agac->setUniformRowHeights(true);
    m_agac->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_agac->setSelectionMode(QAbstractItemView::NoSelection);
    m_agac->setIndentation(16);
    m_agac->setItemDelegate(new HucreCizici(&m_state, m_model, m_agac));
    // A reset makes the tree forget its spanned rows and row widgets, so both are set again. This
    // is connected after setModel(), so the tree has handled the reset before it runs.
    connect(m_grupModeli, &QAbstractItemModel::modelReset, this, [this] {
        for (int i = 0; i < m_grupModeli->rowCount(); ++i)
            m_agac->setFirstColumnSpanned(i, {}, true);
        gorunenGrupEylemleriniKur();
    });
    // Inner groups get their span when their parent opens, which saves a walk through the whole
    // tree at each reset.
    connect(m_agac, &QTreeView::expanded, this, [this](const QModelIndex &ust) {
        for (int i = 0; i < m_grupModeli->rowCount(ust); ++i)
            if (m_grupModeli->grupMu(m_grupModeli->index(i, 0, ust)))
                m_agac->setFirstColumnSpanned(i, ust, true);
        gorunenGrupEylemleriniKur();
    });
    connect(m_agac, &QTreeView::collapsed, this, &KwAdvancedTable::gorunenGrupEylemleriniKur);
    // Scrolling brings group rows into view that have no buttons yet.
    connect(m_agac->verticalScrollBar(), &QScrollBar::valueChanged, this, &KwAdvancedTable::gorunenGrupEylemleriniKur);
    m_agac->viewport()->installEventFilter(this);
    connect(m_agac, &QTreeView::clicked, this, [this](const QModelIndex &i) {
        if (m_grupModeli->grupMu(i))
            return;
        // The tree gives an index into the data source, while hucreyeDokunuldu() wants the
        // position among the shown rows: source row 7 shown third becomes 2. A row no longer shown
        // gives -1 and is ignored.
        const int satir = m_grupModeli->data(i, KwAdvancedTableModel::SatirRolu).toInt();
        const int goster = int(m_state.gosterilenler().indexOf(satir));
        if (goster >= 0)
            hucreyeDokunuldu(goster, i.column());
    });

    // Both headers get the same handlers, so sorting, dragging and the column menu work alike with
    // and without groups.
    for (KwBaslikCubugu *b : { m_baslik, m_agacBasligi }) {
        // A drag carries the column's dataField, and the drop handlers look the column up again by
        // it.
        b->surukleVerisi = [this](int s) {
            return s < m_model->sutunlar().size() ? m_model->sutunlar().at(s)->dataField : QString();
        };
        b->siralamaIstendi = [this](int s) { setTBSort(m_model->sutunlar().at(s)->dataField); };
        b->menuIstendi = [this](int s, QPoint) { headerPopupMenu(s); };
        b->okVurgulu = [this](int s) { return m_model->sutunlar().at(s)->dataField == m_state.sortField; };
        // Only the sorted column in descending order gets 90; an ascending one and the unsorted
        // ones get 180.
        b->okAcisi = [this](int s) {
            return m_model->sutunlar().at(s)->dataField == m_state.sortField && !m_state.sortAscending ? 90 : 180;
        };
    }
    m_yigin->addWidget(m_tablo);
    m_yigin->addWidget(m_agac);
    kok->addWidget(m_yigin, 1);

    // Footer.
    auto *ayrac = new QFrame(this);
    ayrac->setFrameShape(QFrame::HLine);
    kok->addWidget(ayrac);
    auto *alt = new QWidget(this);
    alt->setObjectName(QStringLiteral("altBilgi"));
    alt->setAutoFillBackground(true);
    QPalette p = alt->palette();
    p.setColor(QPalette::Window, Qt::white);
    alt->setPalette(p);
    auto *altSatir = new QHBoxLayout(alt);
    altSatir->setContentsMargins(8, 2, 8, 2);
    m_yapimci = new QLabel(QStringLiteral("Marlune Yazılım A.Ş."), alt);
    m_yapimci->setObjectName(QStringLiteral("yapimci"));
    altSatir->addWidget(m_yapimci);
    auto *sagKutu = new QWidget;
    m_altSag = new QHBoxLayout(sagKutu);
    m_altSag->setContentsMargins(0, 0, 0, 0);
    // The stretch stays at index 0 and pushes the totals to the right; initState() inserts the
    // footer widget just after it.
    m_altSag->addStretch(1);
    m_toplam = new QLabel(sagKutu);
    m_toplam->setObjectName(QStringLiteral("toplamKayit"));
    m_altSag->addWidget(m_toplam);
    // The totals take the row's free width, flush right; they scroll only when wider than
    // it, and the bar then sits below them instead of over them.
    auto *kaydir = new QScrollArea(alt);
    kaydir->setObjectName(QStringLiteral("altToplamlar"));
    kaydir->setWidget(sagKutu);
    kaydir->setWidgetResizable(true);
    kaydir->setFrameShape(QFrame::NoFrame);
    kaydir->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydir->setFixedHeight(sagKutu->sizeHint().height() + kaydir->horizontalScrollBar()->sizeHint().height() + 4);
    altSatir->addWidget(kaydir, 1);
    kok->addWidget(alt);

    // Hidden-columns panel, over the grid near its upper right corner.
    auto *panel = new BirakmaAlani(this);
    panel->setObjectName(QStringLiteral("gizliPanel"));
    panel->birakildi = [this](const QString &alan) { gizlilereBirakildi(alan); };
    panel->kabulEder = [this] { return m_state.showHiddenPanel; };
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    panel->setFixedSize(184, 384);
    auto *panelDuzen = new QVBoxLayout(panel);
    panelDuzen->addWidget(new QLabel(Static::getLangData(QStringLiteral("Gizlenmiş Sutunlar")), panel));
    auto *cizgi = new QFrame(panel);
    cizgi->setFrameShape(QFrame::HLine);
    panelDuzen->addWidget(cizgi);
    m_gizliListe = new QVBoxLayout;
    panelDuzen->addLayout(m_gizliListe);
    panelDuzen->addStretch(1);
    m_gizliPanel = panel;
    m_gizliPanel->hide();
}

KwAdvancedTable::~KwAdvancedTable() = default;

// Copies the options and hooks set on the grid into the state and the model, once. A rowColor or
// rowTextStyle assigned to the grid later does not reach the model through here.
void KwAdvancedTable::initState()
{
    if (m_hazir)
        return;
    m_hazir = true;
    m_state.keepHiddenColumns = keepHiddenColumns;
    m_state.reportKey = reportKey;
    m_model->rowColor = rowColor;
    m_model->rowTextStyle = rowTextStyle;
    if (footerWidget) {
        // Index 1 lies between the stretch and the record count, so the widget stands to the left
        // of the count.
        m_altSag->insertWidget(1, footerWidget);
        // The inserted widget can be taller than the count label, so the fixed height set in the
        // constructor is worked out again.
        if (auto *k = findChild<QScrollArea *>(QStringLiteral("altToplamlar")))
            k->setFixedHeight(k->widget()->sizeHint().height() + k->horizontalScrollBar()->sizeHint().height() + 4);
    }
    m_state.initState(KwCells(m_state.columns));
    build();
}

namespace {
// Over a grid that was given rows and shows none (none came, or the words match none); a
// grid still waiting for its first rows says nothing.
void bosMetinleriniKur(const QWidget *izgara, QTableView *tablo, QTreeView *agac, const QStackedWidget *yigin,
    bool satirYok)
{
    const bool bos = izgara->property("v806VeriVerildi").toBool() && satirYok;
    kwBosMetniKur(tablo, bos && yigin->currentWidget() == tablo);
    kwBosMetniKur(agac, bos && yigin->currentWidget() == agac);
}
} // namespace

void KwAdvancedTable::setDataSource(QList<QVariantMap> rows)
{
    setProperty("v806VeriVerildi", true);
    // 0 marks that no fill is awaited, so a background result still on its way is dropped and
    // cannot replace these rows.
    m_bekleyenDolum = 0;
    arkadaBirak(m_state.setDataSource(std::move(rows)));
    build();
}

// Returns at once and leaves the old rows on show. doldu() follows when the new rows are in place;
// a fill that is overtaken by newer rows ends without it.
void KwAdvancedTable::arkaPlandaDoldur(QList<QVariantMap> rows)
{
    dolumuBaslat(std::move(rows));
}

void KwAdvancedTable::dolumuBaslat(QList<QVariantMap> rows)
{
    setProperty("v806VeriVerildi", true);
    // Each fill gets its own number and only the latest is awaited: with fills 4 and 5 under way,
    // the result of 4 is dropped whichever ends first.
    const quint64 bu = ++m_dolumSirasi;
    m_bekleyenDolum = bu;
    // A copy of the rules taken on this thread; the worker gets it together with the rows, and the
    // result is checked against it at the end.
    const KwAdvancedTableState::DolumKurali kural = m_state.dolumKurali();
    // The watcher is the grid's child: a grid closed mid-fill never hears of the result.
    auto *izleyici = new QFutureWatcher<KwAdvancedTableState::Dolum>(this);
    connect(izleyici, &QFutureWatcherBase::finished, this, [this, izleyici, bu, kural] {
        izleyici->deleteLater();
        if (bu != m_bekleyenDolum)
            return;
        // Moves the result out of the future, so the rows are not copied.
        KwAdvancedTableState::Dolum d = izleyici->future().takeResult();
        // Words, groups or a pattern changed while it ran: the same rows again under the new rules.
        if (!m_state.kuralGecerli(kural)) {
            dolumuBaslat(std::move(d.rows));
            return;
        }
        m_bekleyenDolum = 0;
        // Groups prepared by the worker are kept for the build() below, and only while the grid is
        // grouped.
        if (!m_state.groupColumns.isEmpty())
            m_hazirGruplar = std::move(d.gruplar);
        QList<QVariantMap> eski = m_state.dolumuAl(std::move(d));
        // The rows replaced may hold the last reference to a hundred thousand maps.
        if (!eski.isEmpty())
            QThreadPool::globalInstance()->start([e = std::move(eski)]() mutable { e = {}; });
        build();
        Q_EMIT doldu();
    });
    // Set after connecting, so that even a very quick fill cannot finish unheard.
    izleyici->setFuture(QtConcurrent::run(&KwAdvancedTableState::dolumHazirla, std::move(rows), kural));
}

void KwAdvancedTable::showEvent(QShowEvent *e)
{
    // Later shows find the grid ready and return from this at once.
    initState();
    QWidget::showEvent(e);
}

void KwAdvancedTable::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Done after the base handler, as the column widths depend on the new size of the table area.
    genislikleriUygula();
    // Keeps the panel 10 pixels from the right edge: in a grid 900 wide its 184 pixels start at
    // 706.
    m_gizliPanel->move(width() - m_gizliPanel->width() - 10, 64);
}

void KwAdvancedTable::genislikleriUygula()
{
    // the columns share what lies inside the table's frame: the full width scrolls by the frame
    m_state.maxWidth = m_yigin->width() - 2 * m_tablo->frameWidth();
    // Two widths count here: the room inside the table, set above, and that of the whole window.
    m_state.setCellsWidth(window()->width());
    const KwCells &s = m_model->sutunlar();
    for (int i = 0; i < s.size(); ++i) {
        // Fractions are cut off, not rounded, so the sections do not add up to more than the
        // computed widths. Both headers are set, so a switch between table and tree finds its
        // widths ready.
        m_baslik->resizeSection(i, int(s.at(i)->computedWidth));
        m_agacBasligi->resizeSection(i, int(s.at(i)->computedWidth));
    }
    m_yapimci->setVisible(window()->width() >= 770);
}

// Brings the whole grid into line with m_state; call it after any change there. The model is
// refreshed first, as the column widths applied near the end are read from its current columns.
void KwAdvancedTable::build()
{
    // The state refilters whenever rows or words change and sorting keeps the filter,
    // so the shown rows are current here without another pass over every row.
    m_model->yenile();
    const bool gruplu = !m_state.groupColumns.isEmpty();
    // Groups made by a background fill are taken if there are any; otherwise they are made here.
    if (gruplu)
        m_grupModeli->setGroups(m_hazirGruplar ? *m_hazirGruplar : m_state.createGroupTItems());
    else
        m_grupModeli->setGroups({});
    // Used for one build at most: after a later sort or search they would be out of date.
    m_hazirGruplar.reset();
    // The tree serves only while at least one column is grouped; the flat table serves otherwise.
    m_yigin->setCurrentWidget(gruplu ? static_cast<QWidget *>(m_agac) : m_tablo);
    grupCubugunuKur();
    aramaCipleriniKur();
    gizliPaneliKur();
    m_toplam->setText(
        Static::getLangData(QStringLiteral("Toplam Kayıt : ")) + QString::number(m_state.gosterilenler().size()));
    genislikleriUygula();
    bosMetinleriniKur(this, m_tablo, m_agac, m_yigin, m_state.gosterilenler().isEmpty());
}

void KwAdvancedTable::grupCubugunuKur()
{
    bosalt(m_grupCipleri);
    if (m_state.groupColumns.isEmpty()) {
        auto *ipucu = new QLabel(
            Static::getLangData(QStringLiteral("Gruplamak istediğiniz sütunları buraya bırakın")), m_grupCubugu);
        ipucu->setObjectName(QStringLiteral("grupIpucu"));
        m_grupCipleri->addWidget(ipucu);
    }
    for (const KwCellPtr &c : m_state.groupColumns) {
        const QString alan = c->dataField;
        // The chip remembers the field name, and the state finds the group again by it when the
        // mark is pressed.
        QFrame *b = cip(c->header, m_grupCubugu, this, [this, alan] { grubuKaldir(alan); });
        b->setObjectName(QStringLiteral("grupCipi"));
        m_grupCipleri->addWidget(b);
    }
    m_grupCipleri->addStretch(1);
}

void KwAdvancedTable::aramaCipleriniKur()
{
    bosalt(m_aramaCipleri);
    // With no search words the whole line is hidden and takes up no height.
    m_aramaSatiri->setVisible(!m_state.searchWords.isEmpty());
    for (const AramaKelime &k : m_state.searchWords) {
        QFrame *b = cip(
            k.sutunBasligi + QStringLiteral(": ") + k.kelime, m_aramaSatiri, this, [this, k] { aramaKelimesiSil(k); });
        b->setObjectName(QStringLiteral("aramaCipi"));
        m_aramaCipleri->addWidget(b);
    }
    m_aramaCipleri->addStretch(1);
}

// Lists the columns the state reports as passive, each with a button that brings it back. It is
// refilled even while closed, so it is current when opened.
void KwAdvancedTable::gizliPaneliKur()
{
    bosalt(m_gizliListe);
    for (const KwCellPtr &c : m_state.pasifSutunlar()) {
        auto *satir = new QWidget(m_gizliPanel);
        auto *l = new QHBoxLayout(satir);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(c->header, satir), 1);
        auto *kapat = new QToolButton(satir);
        kapat->setObjectName(QStringLiteral("sutunuGosterButonu"));
        kapat->setText(QStringLiteral("\u2715"));
        const QString alan = c->dataField;
        connect(kapat, &QToolButton::clicked, this, [this, alan] { sutunuGoster(alan); });
        l->addWidget(kapat);
        m_gizliListe->addWidget(satir);
    }
    m_gizliPanel->setVisible(m_state.showHiddenPanel);
    // The panel overlaps the table area, so it is brought to the front when shown.
    if (m_state.showHiddenPanel)
        m_gizliPanel->raise();
}

void KwAdvancedTable::grubaBirakildi(const QString &dataField)
{
    m_state.grubaBirak(m_state.sutun(dataField));
    build();
}

void KwAdvancedTable::grubuKaldir(const QString &dataField)
{
    m_state.grubuKaldir(dataField);
    build();
}

void KwAdvancedTable::gizlilereBirakildi(const QString &dataField)
{
    // The drop area refuses while the panel is closed; this holds the same rule for direct calls.
    if (!m_state.showHiddenPanel)
        return;
    m_state.sutunuGizle(m_state.sutun(dataField));
    build();
}

void KwAdvancedTable::sutunuGoster(const QString &dataField)
{
    m_state.sutunuGoster(m_state.sutun(dataField));
    build();
}

void KwAdvancedTable::gizliPaneliDegistir()
{
    m_state.showHiddenPanel = !m_state.showHiddenPanel;
    build();
}

void KwAdvancedTable::aramaKelimesiEkle(const AramaKelime &k)
{
    // Redraws only when the state reports that it took the word.
    if (m_state.aramaKelimesiEkle(k))
        build();
}

void KwAdvancedTable::aramaKelimesiSil(const AramaKelime &k)
{
    m_state.aramaKelimesiSil(k);
    build();
}

void KwAdvancedTable::setTBSort(const QString &dataField)
{
    m_state.setTBSort(dataField);
    build();
}

// The first taker gets the tap: the column's onCellTap, then the grid's onRowTap, and if neither
// is set the cell's text becomes a search word. satir is a position among the shown rows, not an
// index into the data source.
void KwAdvancedTable::hucreyeDokunuldu(int satir, int gorunurSutun)
{
    if (satir < 0 || satir >= m_state.gosterilenler().size() || gorunurSutun < 0
        || gorunurSutun >= m_model->sutunlar().size())
        return;
    const QVariantMap &row = m_state.dataSource().at(m_state.gosterilenler().at(satir));
    if (const KwCellPtr &h = m_model->sutunlar().at(gorunurSutun); h->onCellTap) {
        // row refers into the data source, which the handler may replace while it runs, so it is
        // given a copy.
        const QVariantMap kopya = row;
        h->onCellTap(kopya);
        return;
    }
    if (onRowTap) {
        onRowTap(row);
        return;
    }
    const KwCellPtr &c = m_model->sutunlar().at(gorunurSutun);
    const QVariant v = row.value(c->dataField);
    // An empty cell has no text to search for, and a cell with its own builder shows a widget
    // instead of plain text.
    if (!v.isValid() || v.isNull() || c->cellBuilder)
        return;
    // The word is the text as formatted for display, so what is searched for is what the user saw.
    aramaKelimesiEkle({ c->dataField, KwAdvancedTableCell::build(*c, row), c->header });
}

// Refills the menu's chips with the search words of this column alone. It runs when the menu is
// made and again after each word added or removed, so the open menu follows the grid.
void KwAdvancedTable::menuKelimeleriniKur(QMenu *menu, QWidget *kutu, const KwCellPtr &sutun)
{
    auto *cipler = kutu->findChild<QWidget *>(QStringLiteral("sutunKelimeleri"));
    bosalt(cipler->layout());
    for (const AramaKelime &k : m_state.searchWords) {
        if (k.sutunAdi != sutun->dataField)
            continue;
        // Removing the word and refilling the chips both happen inside this chip's own click. That
        // works because k is a copy and bosalt() deletes the old chips later.
        QFrame *b = cip(k.kelime, cipler, this, [this, k, menu, kutu, sutun] {
            aramaKelimesiSil(k);
            menuKelimeleriniKur(menu, kutu, sutun);
        });
        b->setObjectName(QStringLiteral("aramaCipi"));
        cipler->layout()->addWidget(b);
    }
}

// Builds and opens the menu of a visible column: search field, patterns, its search words and
// grouping. Gives nullptr for a position outside the visible columns. The menu deletes itself on
// closing, so the pointer must not be kept beyond that.
QMenu *KwAdvancedTable::headerPopupMenu(int gorunurSira)
{
    if (gorunurSira < 0 || gorunurSira >= m_model->sutunlar().size())
        return nullptr;
    const KwCellPtr sutun = m_model->sutunlar().at(gorunurSira);
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("sutunMenusu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);

    auto *kutu = new QWidget(menu);
    kutu->setMinimumHeight(48);
    auto *dikey = new QVBoxLayout(kutu);
    auto *satir = new QHBoxLayout;
    auto *alan = new QLineEdit(kutu);
    alan->setObjectName(QStringLiteral("sutunAramaAlani"));
    satir->addWidget(alan, 1);
    bool formatVar = false;
    // The button appears only if the shared list holds a pattern for this type; a text column gets
    // none.
    for (const CellFormat &f : cellFormats())
        formatVar = formatVar || f.type == sutun->cellType;
    if (formatVar) {
        auto *fb = new QToolButton(kutu);
        fb->setObjectName(QStringLiteral("formatButonu"));
        fb->setText(QStringLiteral("Format"));
        fb->setPopupMode(QToolButton::InstantPopup);
        auto *fm = new QMenu(fb);
        fm->setObjectName(QStringLiteral("formatMenusu"));
        // A heading in italics; nothing is connected to it, so choosing it changes no pattern.
        QAction *baslik = fm->addAction(Static::getLangData(QStringLiteral("Format değiştirebilirsiniz.")));
        QFont italik = baslik->font();
        italik.setItalic(true);
        baslik->setFont(italik);
        for (const CellFormat &f : cellFormats()) {
            if (f.type != sutun->cellType)
                continue;
            QAction *a = fm->addAction(f.name);
            const QString desen = f.format;
            connect(a, &QAction::triggered, this, [this, sutun, desen] {
                // The pattern is stored in the column itself, so it outlives the menu, and build()
                // redraws with it.
                sutun->format = desen;
                build();
            });
        }
        fb->setMenu(fm);
        satir->addWidget(fb);
    }
    dikey->addLayout(satir);
    auto *cipler = new QWidget(kutu);
    cipler->setObjectName(QStringLiteral("sutunKelimeleri"));
    // menuKelimeleriniKur() finds this widget by its name and fills its layout, so both must be
    // set before the first call.
    new QHBoxLayout(cipler);
    dikey->addWidget(cipler);
    connect(alan, &QLineEdit::returnPressed, this, [this, alan, menu, kutu, sutun] {
        const QString metin = alan->text();
        if (metin.isEmpty())
            return;
        // The word goes through the same path as a tapped cell; then the field is cleared and the
        // chips refilled, ready for another word.
        aramaKelimesiEkle({ sutun->dataField, metin, sutun->header });
        alan->clear();
        menuKelimeleriniKur(menu, kutu, sutun);
    });
    menuKelimeleriniKur(menu, kutu, sutun);
    auto *wa = new QWidgetAction(menu);
    wa->setDefaultWidget(kutu);
    menu->addAction(wa);

    // The same handler as a drop on the group bar, for the keyboard.
    QAction *grupla = menu->addAction(Static::getLangData(QStringLiteral("Grupla")));
    grupla->setObjectName(QStringLiteral("gruplaEylemi"));
    const QString alanAdi = sutun->dataField;
    connect(grupla, &QAction::triggered, this, [this, alanAdi] { grubaBirakildi(alanAdi); });

    // The point comes from the header now on show, as the two belong to different views.
    KwBaslikCubugu *b = m_yigin->currentWidget() == m_agac ? m_agacBasligi : m_baslik;
    // popup() does not wait for a choice, so the actions are all connected before this.
    menu->popup(b->menuNoktasi(gorunurSira));
    return menu;
}

QCoro::Task<void> KwAdvancedTable::pdfAl()
{
    // A handler set by the application takes the place of the built-in PDF export altogether.
    if (onPdf) {
        co_await onPdf();
        co_return;
    }
    // Named locals rather than temporaries in the awaited call (GCC 12 coroutines).
    const QList<QVariantMap> rows = m_state.getDataSource();
    const KwCells sutunlar = m_state.aktifSutunlar();
    const QString sonrasi = pdfFooter, oncesi = pdfHeader;
    co_await m_state.back.setPDF(rows, sutunlar, sonrasi, oncesi);
}

// Takes the same rows and columns as the PDF export, in named locals for the same reason.
QCoro::Task<void> KwAdvancedTable::excelAl()
{
    const QList<QVariantMap> rows = m_state.getDataSource();
    const KwCells sutunlar = m_state.aktifSutunlar();
    co_await m_state.back.setExcel(rows, sutunlar);
}

bool KwAdvancedTable::eventFilter(QObject *o, QEvent *e)
{
    // The table's filter is installed in the constructor before the tree exists, hence the test of
    // m_agac. A taller viewport can uncover group rows that still need buttons.
    if (m_agac && o == m_agac->viewport() && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
        gorunenGrupEylemleriniKur();
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick
        || e->type() == QEvent::MouseButtonRelease) {
        QAbstractItemView *g = nullptr;
        if (o == m_tablo->viewport())
            g = m_tablo;
        else if (m_agac && o == m_agac->viewport())
            g = m_agac;
        // A mouse event the element took stops here, so the view reports no click and the row's
        // own tap does not fire as well.
        if (g && hucreElemaninaIlet(g, static_cast<QMouseEvent *>(e)))
            return true;
    }
    return QWidget::eventFilter(o, e);
}

// A cell built by its column is only drawn, so a press on it is handed to the element
// built again for that row: a box or a tappable element takes it as if it were there
// (its own signals fire); an element that does not take it leaves the tap to the row.
bool KwAdvancedTable::hucreElemaninaIlet(QAbstractItemView *gorunum, QMouseEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        // No element took the press, so the release belongs to the view and becomes an ordinary
        // click.
        if (!m_basilanHucre)
            return false;
        // Taken out of the member before the release is sent, as the element's action may lead
        // back into this grid, which must then find no press pending.
        BasilanHucre h = std::move(*m_basilanHucre);
        m_basilanHucre.reset();
        if (h.hedef) {
            // Viewport position to element position: a release at (120, 60) with the element at
            // (108, 53) lands at (12, 7).
            const QPoint ic = e->position().toPoint() - h.konum;
            QMouseEvent birak(QEvent::MouseButtonRelease, h.hedef->mapFrom(h.eleman.get(), ic), e->globalPosition(),
                e->button(), e->buttons(), e->modifiers());
            QCoreApplication::sendEvent(h.hedef, &birak);
        }
        // what it did may have redrawn the rows; the element itself goes once this event is over
        h.eleman.release()->deleteLater();
        return true;
    }
    // A press whose release was not seen here is dropped before a new one starts.
    m_basilanHucre.reset();
    const QModelIndex i = gorunum->indexAt(e->position().toPoint());
    const QVariant satir = i.data(KwAdvancedTableModel::SatirRolu);
    if (!satir.isValid() || i.column() >= m_model->sutunlar().size())
        return false;
    const KwCellPtr &sutun = m_model->sutunlar().at(i.column());
    // A column with its own tap handler keeps the tap, even if it also builds its cell.
    if (!sutun->cellBuilder || sutun->onCellTap)
        return false;
    KurulanHucre k = hucreElemaniKur(*sutun, m_state.dataSource().at(satir.toInt()), gorunum->visualRect(i));
    if (!k.eleman)
        return false;
    k.eleman->show(); // lays it out, off the screen
    const QPoint ic = e->position().toPoint() - k.konum;
    // Finds the inner widget under the pointer, such as a box inside a row of widgets; with none
    // there the element itself gets the press.
    QWidget *hedef = k.eleman->childAt(ic);
    if (!hedef)
        hedef = k.eleman.get();
    QMouseEvent bas(e->type(), hedef->mapFrom(k.eleman.get(), ic), e->globalPosition(), e->button(), e->buttons(),
        e->modifiers());
    // A new event counts as accepted, so this is cleared first; otherwise an element that ignores
    // presses would seem to have taken them.
    bas.setAccepted(false);
    QCoreApplication::sendEvent(hedef, &bas);
    // The element built for the test is destroyed on return, and the view handles the press as
    // usual.
    if (!bas.isAccepted())
        return false;
    // Kept until the release, as a button reports a click only when the same widget gets both
    // press and release.
    m_basilanHucre = BasilanHucre { std::move(k.eleman), k.konum, hedef };
    return true;
}

void KwAdvancedTable::gorunenGrupEylemleriniKur()
{
    // Buttons only for the group rows in view: hundreds of groups redrawn at each change
    // made a widget pair per group and held the screen for half a second.
    if (!m_grupModeli || m_grupModeli->rowCount() == 0)
        return;
    const int alt = m_agac->viewport()->height();
    // Starts at the row in the top left corner and steps down until one begins below the viewport,
    // so the work depends on the rows in view and not on the number of groups.
    for (QModelIndex i = m_agac->indexAt(QPoint(1, 1)); i.isValid(); i = m_agac->indexBelow(i)) {
        if (m_agac->visualRect(i).top() > alt)
            break;
        // The widget is set on column 0, which spans the whole group row, whatever column the walk
        // returned.
        const QModelIndex ilk = i.siblingAtColumn(0);
        if (m_grupModeli->grupMu(ilk))
            grupEylemleriniKur(ilk);
    }
}

void KwAdvancedTable::grupEylemleriniKur(const QModelIndex &i)
{
    const GroupItemModel *g = m_grupModeli->grup(i);
    // A row that already has its buttons keeps them, so this can run at each scroll step without
    // building them twice.
    if (!g || g->column->customGroupWidget->actions.isEmpty() || m_agac->indexWidget(i))
        return;
    // the title stays the model's; the row only gains its buttons at the right end
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("grupEylemleri"));
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 8, 0);
    l->addStretch(1);
    // The buttons hold their own copy of the group, as g points into the model, whose groups are
    // replaced at each build().
    const GroupItemModel grup = *g;
    for (const GroupAction &a : g->column->customGroupWidget->actions) {
        auto *b = new QToolButton(w);
        b->setObjectName(QStringLiteral("grupEylemi"));
        b->setText(a.text);
        b->setAutoRaise(true);
        if (!a.glif.isEmpty()) {
            // An action may have no colour function, or one that gives no colour for this group;
            // the theme's colour is used in both cases.
            const QColor renk = (a.renk ? a.renk(grup) : std::nullopt).value_or(KwTema::renk());
            b->setIcon(KwIkon::ikon(KwIkon::glifKodu(a.glif), renk));
            b->setToolTip(a.text);
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
            b->setProperty("glif", a.glif);
            b->setProperty("renk", renk.name());
        }
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        // Copied out of the action, as a is a reference into the column's list and the click comes
        // much later.
        const auto calistir = a.onPressed;
        connect(b, &QToolButton::clicked, this, [calistir, grup] {
            if (calistir)
                calistir(grup);
        });
        l->addWidget(b);
    }
    // The tree takes ownership of the widget and drops it at a reset, which is why the modelReset
    // handler builds the buttons again.
    m_agac->setIndexWidget(i, w);
}
