/*
 * Shows two lists with the same columns on two tabs and fills both from one load. The constructor
 * builds the tables and tabs, attaches a helper that turns tabs on a sideways drag, and then calls
 * init. The helper filters the whole application's mouse events but acts only on those inside the
 * current tab's page.
 */
#include "SerilotSayimRaporu.h"

#include "KwAdvancedTable.h"
#include "KwListeCercevesi.h"
#include "Static.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTabWidget>

#include <cstdlib>

namespace {

KwAdvancedTable *tablo(const char *ad)
{
    auto *t = new KwAdvancedTable(SerilotSayimRaporuState::sutunlar(), {});
    t->setObjectName(QString::fromUtf8(ad));
    t->keepHiddenColumns = false;
    t->pdfHeader.clear();
    t->pdfFooter.clear();
    return t;
}

// A horizontal drag over the tabs' content turns to the next or the previous tab, as a
// swipe does on a touch screen. It only watches: the grids keep their own presses.
class SekmeKaydirici : public QObject
{
public:
    explicit SekmeKaydirici(QTabWidget *sekmeler)
        : QObject(sekmeler)
        , m_sekmeler(sekmeler)
    {
        // Installed on the application because presses go to the grids' inner widgets, not to the
        // tab widget itself.
        qApp->installEventFilter(this);
    }
    ~SekmeKaydirici() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const bool bas = e->type() == QEvent::MouseButtonPress;
        if (!bas && e->type() != QEvent::MouseButtonRelease)
            return false;
        auto *w = qobject_cast<QWidget *>(o);
        QWidget *sayfa = m_sekmeler->currentWidget();
        // Events of other windows, of the tab bar and of objects that are not widgets end here.
        if (!w || !sayfa || (w != sayfa && !sayfa->isAncestorOf(w)))
            return false;
        const QPoint nokta = static_cast<QMouseEvent *>(e)->globalPosition().toPoint();
        if (bas) {
            m_baslangic = nokta;
            m_basili = true;
            return false;
        }
        if (!m_basili)
            return false;
        // Cleared before the distance is judged, so one press turns at most one tab even if the
        // same release is passed on to parent widgets.
        m_basili = false;
        const QPoint fark = nokta - m_baslangic;
        // The drag must cover 80 pixels and be at least twice as wide as high: 120 across and 30
        // down counts, 100 across and 60 down does not.
        if (std::abs(fark.x()) < esik || std::abs(fark.x()) < 2 * std::abs(fark.y()))
            return false;
        // leftwards shows the next tab, as the page slides on
        const int yeni = m_sekmeler->currentIndex() + (fark.x() < 0 ? 1 : -1);
        // No wrapping round: a drag past the first or last tab does nothing.
        if (yeni >= 0 && yeni < m_sekmeler->count())
            m_sekmeler->setCurrentIndex(yeni);
        return false;
    }

private:
    static constexpr int esik = 80;
    QTabWidget *m_sekmeler;
    QPoint m_baslangic;
    bool m_basili = false;
};

} // namespace

SerilotSayimRaporu::SerilotSayimRaporu(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<SerilotSayimRaporuState>())
{
    setObjectName(QStringLiteral("serilotSayimRaporu"));
    m_cerceve = new KwListeCercevesi(this, Static::getLangData(QStringLiteral("Serilot Sayım Raporu")));
    m_sekmeler = new QTabWidget;
    m_sekmeler->setObjectName(QStringLiteral("sayimSekmeleri"));
    m_olanlar = tablo("sayimdaOlanlar");
    m_atlananlar = tablo("atlananlar");
    m_sekmeler->addTab(m_olanlar, Static::getLangData(QStringLiteral("Sayımda Olup Logoda Olmayanlar")));
    m_sekmeler->addTab(m_atlananlar, Static::getLangData(QStringLiteral("Logoda Olup Sayımda Olmayanlar")));
    // Owned by the tab widget, its parent, so no pointer is kept.
    new SekmeKaydirici(m_sekmeler);
    m_cerceve->govdeEkle(m_sekmeler);
    init();
}

SerilotSayimRaporu::~SerilotSayimRaporu() = default;

QCoro::Task<void> SerilotSayimRaporu::init()
{
    QPointer<SerilotSayimRaporu> ben(this);
    const auto durum = m_state;
    const bool alindi = co_await durum->raporListeMetod();
    // ben is tested first, as the page may have been closed during the wait.
    if (!ben || !alindi)
        co_return;
    m_olanlar->setDataSource(durum->sayimdaOlanlar);
    m_atlananlar->setDataSource(durum->atlananlar);
}
