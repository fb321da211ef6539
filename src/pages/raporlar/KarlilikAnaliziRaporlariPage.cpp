/*
 * Shows one profitability analysis as a table under a search bar with two date buttons. The
 * constructor takes the columns from the definition the state has picked, wires the controls and
 * starts the first run. Submitting a search or picking a date writes into the state and runs
 * karlilikRaporuGetir again, which redraws only if its run is still the newest.
 */
#include "KarlilikAnaliziRaporlariPage.h"

#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwSearchBar.h"
#include "Ortak.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

namespace {

QString gun(const QDateTime &t)
{
    return Ortak::tarihGoster(t);
}

} // namespace

KarlilikAnaliziRaporlariPage::KarlilikAnaliziRaporlariPage(int tur, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<KarlilikAnaliziRaporlariPageState>(tur))
{
    setObjectName(L("karlilikAnaliziRaporlariPage"));
    m_cerceve = std::make_unique<RaporCercevesi>(
        this, Static::getLangData(L("Analiz")), KarlilikAnaliziRaporlariPageState::sutunlar(m_state->tanim));
    KwAdvancedTable *t = tablo();
    // Makes the grand-total rows bold. The plain pointer t is enough, since the callback is stored
    // in the table it points to.
    t->rowTextStyle = [t](const QVariantMap &satir) -> std::optional<QFont> {
        QFont f = t->font();
        f.setBold(KarlilikAnaliziRaporlariPageState::genelToplamMi(satir));
        return f;
    };

    auto *tarihler = new QWidget;
    auto *s = new QHBoxLayout(tarihler);
    s->setContentsMargins(0, 0, 0, 0);
    m_baslangic = new QPushButton(gun(m_state->tarih1));
    m_baslangic->setObjectName(L("baslangicTarihi"));
    m_bitis = new QPushButton(gun(m_state->tarih2));
    m_bitis->setObjectName(L("bitisTarihi"));
    s->addWidget(m_baslangic);
    s->addWidget(new QLabel(L("-")));
    s->addWidget(m_bitis);
    auto *serit = new QScrollArea;
    serit->setWidget(tarihler);
    serit->setWidgetResizable(true);
    serit->setFrameShape(QFrame::NoFrame);
    serit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    serit->setMinimumWidth(100);
    serit->setMaximumWidth(210);
    QPointer<KarlilikAnaliziRaporlariPage> ben(this);
    connect(m_baslangic, &QPushButton::clicked, this, [ben] {
        if (ben)
            ben->tarihSec(true);
    });
    connect(m_bitis, &QPushButton::clicked, this, [ben] {
        if (ben)
            ben->tarihSec(false);
    });

    KwSearchBar::Ayarlar a;
    a.bottomMargin = 0;
    a.suffix = serit;
    a.onSubmit = [ben](const QString &metin) {
        if (!ben)
            return;
        ben->m_state->aranan = metin;
        ben->karlilikRaporuGetir();
    };
    m_arama = m_cerceve->cerceve()->aramaEkle(a, L("raporArama"));
    m_arama->setFixedHeight(50);
    // The bar already has a place in the layout, so it is taken out before it is inserted at its
    // new index.
    m_cerceve->cerceve()->kolon()->removeWidget(m_arama);
    // under the title bar, the frame's first row
    m_cerceve->cerceve()->kolon()->insertWidget(1, m_arama);
    // Stays hidden until ciz finds rows to show.
    t->setVisible(false);
    // holds the search bar and the error bar at the top while there is no grid
    m_cerceve->cerceve()->kolon()->addStretch(0);
    karlilikRaporuGetir();
}

KarlilikAnaliziRaporlariPage::~KarlilikAnaliziRaporlariPage() = default;

KwAdvancedTable *KarlilikAnaliziRaporlariPage::tablo() const
{
    return m_cerceve->tablo();
}

void KarlilikAnaliziRaporlariPage::ciz()
{
    m_baslangic->setText(gun(m_state->tarih1));
    m_bitis->setText(gun(m_state->tarih2));
    tablo()->setDataSource(m_state->satirlar);
    // No rows hides the table, whether the run failed or found nothing.
    tablo()->setVisible(!m_state->satirlar.isEmpty());
}

QCoro::Task<void> KarlilikAnaliziRaporlariPage::karlilikRaporuGetir()
{
    QPointer<KarlilikAnaliziRaporlariPage> ben(this);
    const auto durum = m_state;
    const bool son = co_await durum->karlilikRaporuGetir();
    // son is false when a newer run began during the await. That run draws its own result, so this
    // one must leave the table and the error bar alone.
    if (!ben || !son)
        co_return;
    ciz();
    m_cerceve->yuklemeSonucu(!durum->hata, [ben] {
        if (ben)
            ben->karlilikRaporuGetir();
    }, durum->hataNedeni);
}

QCoro::Task<void> KarlilikAnaliziRaporlariPage::tarihSec(bool baslangic)
{
    QPointer<KarlilikAnaliziRaporlariPage> ben(this);
    const auto durum = m_state;
    const auto secilen = co_await durum->back.dialogs().dateTimePicker(this);
    // The page may have gone while the picker was open; an invalid date is treated like a cancel.
    if (!ben || !secilen || !secilen->isValid())
        co_return;
    (baslangic ? m_state->tarih1 : m_state->tarih2) = secilen->startOfDay();
    // ciz sets these texts again, but only after the answer; setting them here shows the new date
    // at once.
    m_baslangic->setText(gun(m_state->tarih1));
    m_bitis->setText(gun(m_state->tarih2));
    // Using this is still valid: nothing has been awaited since ben was tested.
    co_await karlilikRaporuGetir();
}
