/*
 * Shows customer sales by month in a grid, under a search bar and a strip whose two arrows step
 * the year. The search, the arrows and the retry callback all lead to raporGetir, which copies the
 * search text into the shared state, waits for the query there and then brings the label, the grid
 * and the frame up to date. The columns must be filled before the frame is built from them, and
 * the search bar and year label must exist before the constructor starts the first query.
 */
#include "AylikCariSatisRaporPage.h"

#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwIkon.h"
#include "KwSearchBar.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t ileriOk = 0xe5c8; // arrow forward

} // namespace

AylikCariSatisRaporPage::AylikCariSatisRaporPage(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<AylikCariSatisRaporPageState>())
{
    setObjectName(L("aylikCariSatisRaporPage"));
    m_state->alanDoldur();
    m_cerceve = std::make_unique<RaporCercevesi>(
        this, Static::getLangData(L("Aylara Göre Cari Satışı")), m_state->sutunlar);
    // The callbacks hold a guarded pointer that turns null when the page is destroyed, so a late
    // call does nothing.
    QPointer<AylikCariSatisRaporPage> ben(this);
    KwSearchBar::Ayarlar a;
    a.submitOnSearchIcon = true;
    a.onSubmit = [ben](const QString &) {
        if (ben)
            ben->raporGetir();
    };
    m_arama = m_cerceve->cerceve()->aramaEkle(a, L("raporArama"));
    // right under the title bar, above the year strip
    QVBoxLayout *kolon = m_cerceve->cerceve()->kolon();
    // With the bar taken out first, indexOf counts the column without it, and one past the title
    // bar is the slot directly below it.
    kolon->removeWidget(m_arama);
    kolon->insertWidget(kolon->indexOf(m_cerceve->cerceve()->baslikCubugu()) + 1, m_arama);

    auto *serit = new QWidget;
    auto *h = new QHBoxLayout(serit);
    const QColor mavi(Qt::blue);
    auto *geri = new QToolButton;
    geri->setObjectName(L("oncekiYil"));
    geri->setIcon(KwIkon::ikon(KwIkon::geriOk, palette().color(QPalette::Text)));
    auto *ileri = new QToolButton;
    ileri->setObjectName(L("sonrakiYil"));
    ileri->setIcon(KwIkon::ikon(ileriOk, palette().color(QPalette::Text)));
    m_yil = new QLabel(QString::number(m_state->yil));
    m_yil->setObjectName(L("yil"));
    m_yil->setAlignment(Qt::AlignCenter);
    m_yil->setStyleSheet(L("background: white; border-radius: 8px; color: blue; padding: 4px;"));
    QFont f = m_yil->font();
    f.setPixelSize(20);
    f.setWeight(QFont::DemiBold);
    m_yil->setFont(f);
    h->addWidget(geri);
    h->addWidget(m_yil, 1);
    h->addWidget(ileri);
    connect(geri, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->setYil(-1);
    });
    connect(ileri, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->setYil(1);
    });
    m_cerceve->ustEkle(serit);
    raporGetir();
}

AylikCariSatisRaporPage::~AylikCariSatisRaporPage() = default;

KwAdvancedTable *AylikCariSatisRaporPage::tablo() const
{
    return m_cerceve->tablo();
}

QCoro::Task<void> AylikCariSatisRaporPage::raporGetir()
{
    QPointer<AylikCariSatisRaporPage> ben(this);
    // This copy of the shared pointer keeps the state alive until the answer arrives, even if the
    // page is destroyed meanwhile.
    const auto durum = m_state;
    durum->aranan = m_arama->alan()->text();
    const auto sonuc = co_await durum->raporGetir();
    // An outdated answer touches neither label, grid nor frame: the newer request reports its own
    // result.
    if (!ben || sonuc == AylikCariSatisRaporPageState::Sonuc::Eskimis)
        co_return;
    // The label is read from the state again because a failure changes the year back: with 2024
    // shown, a failed step to 2025 ends with 2024 here.
    m_yil->setText(QString::number(durum->yil));
    const bool oldu = sonuc == AylikCariSatisRaporPageState::Sonuc::Tamam;
    if (oldu)
        tablo()->setDataSource(durum->satirlar);
    m_cerceve->yuklemeSonucu(oldu, [ben] {
        if (ben)
            ben->raporGetir();
    }, durum->hataNedeni);
}

QCoro::Task<void> AylikCariSatisRaporPage::setYil(int adim)
{
    m_state->yilAdimi(adim);
    m_yil->setText(QString::number(m_state->yil));
    co_await raporGetir();
}
