/*
 * Shows the counted serial and lot codes in a table and passes typed codes, scans, quantity edits
 * and delete clicks on to SeriLotSayimPageState. The state owns the rows and the model reads them
 * in place, so the state's signals before and after a change become Qt's begin and end calls and
 * have to come in pairs around it. The delegate paints the multi-line cells from cached text
 * layouts. The parts around the table are refreshed by ciz() whenever the state emits degisti().
 */
#include "SeriLotSayimPage.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "SeriLotSayimPageState.h"
#include "Static.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtMath>
#include <algorithm>
#include <utility>

namespace {

// The key is read as UTF-8 because some keys are Turkish text with letters outside ASCII.
QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

constexpr char16_t kameraIkonu = 0xe412;
constexpr char16_t silIkonu = 0xe872;

// Decides both the last line and the colour of a record in data(); a value other than 1 puts it
// among the temporary, red ones.
bool gercek(const QVariantMap &s)
{
    return KavDeger::tamsayi(s.value(QStringLiteral("GERCEK"))) == 1;
}

} // namespace

// Qt must hear of a change before the rows move, so the state has to emit listeDegisecek,
// eklenecek or silinecek before it touches sayilanlar, and the matching signal afterwards. An end
// call without its begin, or a change outside the pair, leaves the view with wrong rows.
SayilanSeriLotModeli::SayilanSeriLotModeli(SeriLotSayimPageState *state, QObject *parent)
    : QAbstractTableModel(parent), m_state(state), m_silIkonu(KwIkon::ikon(silIkonu, Qt::red))
{
    m_kalin.setBold(true);
    // a scan touches its own code's rows: the others are neither read again nor laid out
    connect(state, &SeriLotSayimPageState::listeDegisecek, this, [this] { beginResetModel(); });
    connect(state, &SeriLotSayimPageState::listeDegisti, this, [this] { endResetModel(); });
    // Qt takes the first and the last row, not a count: 2 rows added at 5 are announced as 5 to 6.
    connect(state, &SeriLotSayimPageState::eklenecek, this,
        [this](int yer, int adet) { beginInsertRows({}, yer, yer + adet - 1); });
    connect(state, &SeriLotSayimPageState::eklendi, this, [this] { endInsertRows(); });
    connect(state, &SeriLotSayimPageState::silinecek, this, [this](int yer) { beginRemoveRows({}, yer, yer); });
    connect(state, &SeriLotSayimPageState::silindi, this, [this] { endRemoveRows(); });
    // A replaced record can differ in its text and colour as well as its quantity, so all the
    // columns are reported.
    connect(state, &SeriLotSayimPageState::satirDegisti, this,
        [this](int yer) { Q_EMIT dataChanged(index(yer, 0), index(yer, SutunSayisi - 1)); });
}

int SayilanSeriLotModeli::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent must give 0 here and in columnCount.
    return parent.isValid() ? 0 : int(m_state->sayilanlar.size());
}

int SayilanSeriLotModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : SutunSayisi;
}

QVariant SayilanSeriLotModeli::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_state->sayilanlar.size())
        return {};
    const QVariantMap &s = m_state->sayilanlar.at(index.row());
    switch (index.column()) {
    case Miktar:
        // Display and edit use the same text, so the editor opens with what the cell shows.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return s.value(L("MIKTAR")).toString();
        break;
    case Kayit:
        // The page fixes the row height for exactly these four lines; a line added here needs that
        // height changed too.
        if (role == Qt::DisplayRole)
            return QString(s.value(L("SERI_LOT_CODE")).toString() + QLatin1Char('\n')
                + s.value(L("URUN_ADI")).toString() + QLatin1Char('\n') + s.value(L("DEPO_ADI")).toString()
                + QLatin1Char('\n') + (gercek(s) ? D("Gerçek") : D("Temp")));
        // a code the ERP does not know is shown in red
        if (role == Qt::ForegroundRole)
            return gercek(s) ? QColor(Qt::black) : QColor(Qt::red);
        if (role == Qt::FontRole)
            return m_kalin;
        break;
    case Sil:
        if (role == Qt::DecorationRole)
            return m_silIkonu;
        if (role == Qt::ToolTipRole)
            return D("Sil");
        break;
    default:
        break;
    }
    return {};
}

// Takes quantity edits only. The state stores the text in its own format, and dataChanged makes
// the view read that stored form back.
bool SayilanSeriLotModeli::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || index.column() != Miktar || !(flags(index) & Qt::ItemIsEditable))
        return false;
    m_state->miktarDegisti(index.row(), value.toString());
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags SayilanSeriLotModeli::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only records with SLTYPE 1 get an editable quantity. setData asks these flags as well, so
    // the rule is kept in one place.
    if (index.isValid() && index.column() == Miktar && index.row() < m_state->sayilanlar.size()
        && KavDeger::tamsayi(m_state->sayilanlar.at(index.row()).value(L("SLTYPE"))) == 1)
        f |= Qt::ItemIsEditable;
    return f;
}

// Returns the laid-out lines for one text, font, width and cut mode, building them on first use.
// The reference points into the hash and holds only until the next insert or clear, so a caller
// must be done with it before asking again.
const SayilanSeriLotCizici::Satirlar &SayilanSeriLotCizici::satirlar(const Anahtar &anahtar) const
{
    if (const auto it = m_hazir.constFind(anahtar); it != m_hazir.cend())
        return *it;
    // the rows in sight are few: what scrolled away is laid out again when it comes back
    if (m_hazir.size() >= 512)
        m_hazir.clear();
    const QFontMetrics olcu(anahtar.font);
    Satirlar s;
    // the shown text's lines are split by the line separator the delegate put for '\n'
    for (const QString &satir : anahtar.metin.split(QChar::LineSeparator)) {
        // Each line is cut on its own, so a long product name gets its ellipsis while the code and
        // the warehouse stay readable.
        QStaticText t(olcu.elidedText(satir, anahtar.kesme, anahtar.genislik));
        // Without this, a name that looks like markup could be drawn as rich text.
        t.setTextFormat(Qt::PlainText);
        // Prepared with the font that paint() sets on the painter; with another font the layout
        // would be done again at drawing time.
        t.prepare(QTransform(), anahtar.font);
        s.genislik = std::max(s.genislik, qCeil(t.size().width()));
        s.satirlar << t;
    }
    return *m_hazir.insert(anahtar, s);
}

// The style draws the background and the focus frame, then the cached lines are drawn over them.
// Cells with an icon or a check box, or without text, go to the base class with the untouched
// option.
void SayilanSeriLotCizici::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    // a cell with an icon is laid out by the style; the text cells hold nothing else
    const auto baskasi = QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator;
    if (o.text.isEmpty() || (o.features & baskasi)) {
        QStyledItemDelegate::paint(p, option, index);
        return;
    }
    // The text is taken out of the option before the style draws the cell, otherwise it would
    // appear twice.
    const QString metin = std::exchange(o.text, QString());
    const QWidget *w = o.widget;
    QStyle *stil = w ? w->style() : QApplication::style();
    // the cell's panel and focus frame as the style draws them; the text below
    stil->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
    // The same side margin Qt's common style leaves beside item text, so the lines stand where the
    // style would have put them.
    const int kenar = stil->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    const QRect alan = o.rect.adjusted(kenar, 0, -kenar, 0);
    const Satirlar &s = satirlar({ metin, o.font, alan.width(), o.textElideMode });
    const int yukseklik = QFontMetrics(o.font).height();
    const QRect blok = QStyle::alignedRect(
        o.direction, o.displayAlignment, QSize(s.genislik, yukseklik * int(s.satirlar.size())), alan);
    // The colours must follow the widget's state as the style does it, or the text would not suit
    // a disabled or inactive table.
    const QPalette::ColorGroup grup = !(o.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (o.state & QStyle::State_Active)                               ? QPalette::Normal
                                                                         : QPalette::Inactive;
    // The view uses the same painter for the other cells, so the clip, font and pen set here have
    // to be undone.
    p->save();
    p->setClipRect(o.rect);
    p->setFont(o.font);
    p->setPen(o.palette.color(grup, o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    int y = blok.top();
    for (const QStaticText &t : s.satirlar) {
        // Each line is aligned again inside the block, which matters for centred or right-aligned
        // text, where a short line must not start at the block's left edge.
        const QRect yer = QStyle::alignedRect(o.direction, o.displayAlignment & Qt::AlignHorizontal_Mask,
            QSize(qCeil(t.size().width()), yukseklik), QRect(blok.left(), y, blok.width(), yukseklik));
        p->drawStaticText(yer.topLeft(), t);
        y += yukseklik;
    }
    p->restore();
}

// The class declares m_state before m_model, so the state already exists when the model connects
// to it. Both are children of the page and go with it.
SeriLotSayimPage::SeriLotSayimPage(QWidget *parent)
    : QWidget(parent), m_state(new SeriLotSayimPageState(this, this)), m_model(new SayilanSeriLotModeli(m_state, this))
{
    setObjectName(L("seriLotSayimPage"));
    auto *cerceve = new KwListeCercevesi(this, D("Seri-lot sayım ekranı"));
    auto *son = new QWidget;
    auto *sonSatir = new QHBoxLayout(son);
    sonSatir->setContentsMargins(0, 0, 0, 0);
    m_depoAdi = new QLabel;
    m_depoAdi->setObjectName(L("depoAdi"));
    m_depoAdi->setStyleSheet(L("font-weight: bold; color: black;"));
    m_kamera = KwListeCercevesi::ikonButonu(L("kameraButonu"), kameraIkonu, Qt::gray);
    connect(m_kamera, &QToolButton::clicked, this, [this] { m_state->barkodOkut(); });
    sonSatir->addWidget(m_depoAdi);
    sonSatir->addWidget(m_kamera);
    KwSearchBar::Ayarlar a;
    a.bottomMargin = 0;
    a.suffix = son;
    // Keeps the state's text level with the field while typing, so that ciz() finds them equal and
    // leaves the field alone.
    a.onChanged = [this](const QString &t) { m_state->aramaMetni = t; };
    a.onSubmit = [this](const QString &t) {
        m_state->aramaMetni = t;
        m_state->seriLotAra();
    };
    m_arama = cerceve->aramaEkle(a, L("aramaAlani"));
    // The search field and the camera button are bound to the same action, the one through which
    // seriLotAra and barkodOkut run.
    m_state->sayimEylemi()->bagla(m_arama->alan());
    m_state->sayimEylemi()->bagla(m_kamera);

    m_liste = new QTableView;
    m_liste->setObjectName(L("sayilanListesi"));
    m_liste->setModel(m_model);
    m_liste->setItemDelegate(new SayilanSeriLotCizici(m_liste));
    m_liste->horizontalHeader()->hide();
    m_liste->verticalHeader()->hide();
    m_liste->setColumnWidth(SayilanSeriLotModeli::Miktar, 100);
    m_liste->horizontalHeader()->setSectionResizeMode(SayilanSeriLotModeli::Kayit, QHeaderView::Stretch);
    // every row holds the same four lines: a fixed height, so that a row added does not
    // make the view measure every other row again
    QFont kalin = m_liste->font();
    kalin.setBold(true);
    m_liste->setWordWrap(false);
    m_liste->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_liste->verticalHeader()->setDefaultSectionSize(QFontMetrics(kalin).lineSpacing() * 4 + 8);
    // A single click is enough to open the quantity editor; flags() keeps the other cells closed
    // to it.
    m_liste->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_liste->setSelectionMode(QAbstractItemView::NoSelection);
    connect(m_liste, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // The row is checked against the list before it is read. listedenKaldir takes its own copy
        // of the record, so the list may change while its question is open.
        if (i.column() == SayilanSeriLotModeli::Sil && i.row() < m_state->sayilanlar.size())
            m_state->listedenKaldir(m_state->sayilanlar.at(i.row()));
    });
    cerceve->govdeEkle(m_liste);

    connect(m_state, &SeriLotSayimPageState::degisti, this, &SeriLotSayimPage::ciz);
    // the page leaves once its own alert is answered; the navigator takes it after this call
    connect(m_state, &SeriLotSayimPageState::kapat, this, [this] {
        QTimer::singleShot(0, this, [this] { kwSayfaKapat(this); });
    });
    ciz();
    // Started last because with a single warehouse depoSec emits degisti() before its first wait,
    // and the connections must stand by then.
    m_state->depoSec();
}

// Until a warehouse is chosen its name and the camera button stay hidden.
void SeriLotSayimPage::ciz()
{
    const bool depoVar = m_state->seciliDepo.has_value();
    m_depoAdi->setVisible(depoVar);
    m_kamera->setVisible(depoVar);
    if (depoVar)
        m_depoAdi->setText(m_state->seciliDepo->value(L("NAME")).toString());
    // setText moves the cursor to the end, so it is called only when the text really differs and
    // does not disturb typing.
    if (m_arama->alan()->text() != m_state->aramaMetni)
        m_arama->alan()->setText(m_state->aramaMetni);
}
