/*
 * Shows the log files that ErrorLogScreenState holds as a two-level tree, with the share and
 * delete buttons of a file in the second column. Whatever changes the lists, a search or a
 * deletion, goes through the state first and is followed by yenidenCiz(), which builds the tree
 * anew from gosterilen(). Deletions are coroutines that wait for a confirmation, so they check
 * that the page still exists before they touch it. The share and delete buttons of the title bar
 * act on the files the search has left in the list.
 */
#include "ErrorLogScreen.h"

#include "ErrorLogScreenState.h"
#include "KwDialogs.h"
#include "KwDiyalog.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwSearchBar.h"
#include "KwSinyal.h"
#include "KwTema.h"
#include "Static.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr char16_t paylasIkonu = 0xe80d; // share
constexpr char16_t silIkonu = 0xe872;    // delete
// Item data role that holds the full path of a file row; the visible text is only a display form
// and can't be turned back into a path.
constexpr int yolRolu = Qt::UserRole + 1;

QString dil(const QString &anahtar)
{
    return Static::getLangData(anahtar);
}

} // namespace

ErrorLogScreen::ErrorLogScreen(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<ErrorLogScreenState>())
{
    setObjectName(QStringLiteral("errorLogScreen"));
    auto *cerceve = new KwListeCercevesi(this, dil(QStringLiteral("Hata Günlüğü")), KwAppBar::Gorunum::Tema);
    KwAppBar *bar = cerceve->baslikCubugu();
    QToolButton *paylas = bar->ikonAksiyonu(paylasIkonu, QStringLiteral("tumunuPaylas"));
    paylas->setToolTip(dil(QStringLiteral("Tüm Hata Günlükleri Paylaşımı")));
    connect(paylas, &QToolButton::clicked, this, [this] { m_state->shareAllLogs(); });
    QToolButton *sil = bar->ikonAksiyonu(silIkonu, QStringLiteral("tumunuSil"));
    sil->setToolTip(dil(QStringLiteral("sil")));
    connect(sil, &QToolButton::clicked, this, [this] { deleteAllLogs(); });

    KwSearchBar::Ayarlar a;
    // The state filters first, since yenidenCiz() draws what the state holds and takes no text of
    // its own.
    a.onChanged = [this](const QString &metin) {
        m_state->filterLogs(metin);
        yenidenCiz();
    };
    m_arama = cerceve->aramaEkle(a, QStringLiteral("aramaAlani"));
    m_arama->alan()->setClearButtonEnabled(true);

    m_liste = new QTreeWidget;
    m_liste->setObjectName(QStringLiteral("logListesi"));
    m_liste->setColumnCount(2);
    m_liste->setHeaderHidden(true);
    // With the last column not stretched, column 0 takes the free width and the buttons in column
    // 1 stay at the right edge.
    m_liste->header()->setStretchLastSection(false);
    m_liste->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Group rows carry no path, so their data reads as an empty string and activating one opens
    // nothing.
    connect(m_liste, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *o) {
        const QString yol = o->data(0, yolRolu).toString();
        if (!yol.isEmpty())
            showLogContent(yol);
    });
    cerceve->govdeEkle(m_liste);

    // Loading comes after the tree is created, because yenidenCiz() writes straight into m_liste.
    m_state->loadErrorLogs();
    yenidenCiz();
}

ErrorLogScreen::~ErrorLogScreen() = default;

// Rebuilds the whole tree from the state. clear() removes the old items, and with them the
// selection and which groups were open, so nothing may keep an item pointer across this call.
void ErrorLogScreen::yenidenCiz()
{
    m_liste->clear();
    if (m_state->gosterilen().isEmpty()) {
        // an empty folder or a search that finds nothing is said, not left blank
        auto *bos = new QTreeWidgetItem(m_liste, { dil(QStringLiteral("Kayıt bulunamadı")) });
        bos->setTextAlignment(0, Qt::AlignCenter);
        // Without flags the notice can be neither selected nor activated like a file row.
        bos->setFlags(Qt::NoItemFlags);
        return;
    }
    QFont kalin = font();
    kalin.setBold(true);
    kalin.setPointSize(18);
    for (const ErrorLogScreenState::Grup &g : m_state->gosterilen()) {
        // The group key goes through gosterim() as well: a log named after its time has no "_", so
        // its key is the whole file name and the heading shows the time too.
        auto *grup = new QTreeWidgetItem(m_liste, { ErrorLogScreenState::gosterim(g.anahtar) });
        grup->setFont(0, kalin);
        for (const QString &yol : g.yollar) {
            auto *satir
                = new QTreeWidgetItem(grup, { ErrorLogScreenState::gosterim(ErrorLogScreenState::gorunenAd(yol)) });
            satir->setData(0, yolRolu, yol);
            auto *butonlar = new QWidget;
            auto *s = new QHBoxLayout(butonlar);
            s->setContentsMargins(0, 0, 0, 0);
            QToolButton *paylas = KwListeCercevesi::ikonButonu(QStringLiteral("paylasButonu"), paylasIkonu,
                KwTema::renk(), dil(QStringLiteral("Hata Günlüğü Paylaşımı")));
            // The path is captured by value, since `yol` refers into the state's list, which the
            // next search or reload replaces.
            connect(paylas, &QToolButton::clicked, this, [this, yol] { m_state->shareLog(yol); });
            QToolButton *sil = KwListeCercevesi::ikonButonu(
                QStringLiteral("silButonu"), silIkonu, KwTema::renk(), dil(QStringLiteral("sil")));
            connect(sil, &QToolButton::clicked, this, [this, yol] { deleteLog(yol); });
            s->addWidget(paylas);
            s->addWidget(sil);
            // The tree takes ownership of the button widget, which has no parent until here. The
            // item must already be in the tree, which its constructor with `grup` has seen to.
            m_liste->setItemWidget(satir, 1, butonlar);
        }
    }
}

// Takes the path by value: the coroutine is suspended while the question is open, and a reference
// could outlive the string it points to.
QCoro::Task<void> ErrorLogScreen::deleteLog(QString yol)
{
    // The page can be closed while the question is open; the QPointer then turns null, and neither
    // m_state nor the tree is touched.
    QPointer<ErrorLogScreen> sayfa(this);
    KwDialogs dialogs;
    const bool evet = co_await dialogs.silmeSor(
        this, dil(QStringLiteral("Bilgi")), dil(QStringLiteral("İlgili log kayıtı silinecektir. Onaylıyor musunuz?")));
    if (!sayfa || !evet)
        co_return;
    m_state->deleteLog(yol);
    yenidenCiz();
}

QCoro::Task<void> ErrorLogScreen::deleteAllLogs()
{
    QPointer<ErrorLogScreen> sayfa(this);
    KwDialogs dialogs;
    const bool evet = co_await dialogs.silmeSor(
        this, dil(QStringLiteral("Bilgi")), dil(QStringLiteral("Tüm log kayıtları silinecektir. Onaylıyor musunuz?")));
    if (!sayfa || !evet)
        co_return;
    // What goes is the list shown at this moment, after the answer: with a search active, files
    // outside its result stay on disk.
    m_state->deleteAllLogs();
    yenidenCiz();
}

// Reads the file before building the dialog; a file that can't be opened, for instance one deleted
// meanwhile, ends the call without a window. An empty file still opens with an empty text.
QCoro::Task<void> ErrorLogScreen::showLogContent(QString yol)
{
    const std::optional<QString> metin = ErrorLogScreenState::icerik(yol);
    if (!metin)
        co_return;
    QPointer<KwDiyalog> d = new KwDiyalog(this, true);
    d->cerceveli();
    d->setObjectName(QStringLiteral("logIcerigi"));
    // The dialog destroys itself once closed, which is why it is held in a QPointer and not by a
    // plain pointer.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(dil(QStringLiteral("Log İçeriği")));
    auto *kolon = new QVBoxLayout(d);
    auto *baslik = new QLabel(dil(QStringLiteral("Log İçeriği")));
    baslik->setProperty("kwRol", QStringLiteral("temaYariKalin"));
    kolon->addWidget(baslik);
    auto *alan = new QPlainTextEdit(*metin);
    alan->setObjectName(QStringLiteral("logMetni"));
    alan->setReadOnly(true);
    QFont f = alan->font();
    f.setPointSize(16);
    alan->setFont(f);
    kolon->addWidget(alan, 1);
    auto *butonlar = new QDialogButtonBox;
    QPushButton *kopyala = butonlar->addButton(dil(QStringLiteral("Kopyala")), QDialogButtonBox::ActionRole);
    QPushButton *kapat = butonlar->addButton(dil(QStringLiteral("Kapat")), QDialogButtonBox::RejectRole);
    // The copy button gets its own copy of the text, so its handler doesn't depend on the locals
    // of this coroutine.
    const QString tumMetin = *metin;
    connect(kopyala, &QPushButton::clicked, d, [d, tumMetin] {
        ErrorLogScreenState::kopyala(tumMetin);
        d->accept();
    });
    connect(kapat, &QPushButton::clicked, d, &QDialog::reject);
    kolon->addWidget(butonlar);
    d->resize(720, 520);
    d->open();
    // open() returns at once and the coroutine waits here. Both buttons end in finished(), through
    // accept() or reject(). Nothing after this line uses the page or the dialog, as either may be
    // gone by then.
    co_await KwSinyal::bekle(d.data(), &QDialog::finished);
}
