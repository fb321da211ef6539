/*
 * Builds a report screen of one table with a bold total beneath it, and loads it on opening. The
 * constructor makes the frame first, since the table belongs to it, draws the still empty state
 * and then starts the load. A successful load draws again from the state; a failed one leaves the
 * shown rows alone.
 */
#include "SeriLotHareketRaporPage.h"

#include "KwAdvancedTable.h"
#include "RaporCercevesi.h"
#include "RaporSayfasiBack.h"
#include "Static.h"

#include <QLabel>
#include <QPointer>

SeriLotHareketRaporPage::SeriLotHareketRaporPage(qint64, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<SeriLotHareketRaporPageState>())
{
    setObjectName(QStringLiteral("seriLotHareketRaporPage"));
    m_cerceve = std::make_unique<RaporCercevesi>(
        this, Static::getLangData(QStringLiteral("sl_hareket_raporlari")), SeriLotHareketRaporPageState::sutunlar());
    m_toplam = new QLabel;
    m_toplam->setObjectName(QStringLiteral("raporToplami"));
    QFont f = m_toplam->font();
    f.setBold(true);
    m_toplam->setFont(f);
    tablo()->footerWidget = m_toplam;
    ciz();
    slHareketRaporlariGetir();
}

SeriLotHareketRaporPage::~SeriLotHareketRaporPage() = default;

KwAdvancedTable *SeriLotHareketRaporPage::tablo() const
{
    return m_cerceve->tablo();
}

void SeriLotHareketRaporPage::ciz()
{
    tablo()->setDataSource(m_state->satirlar);
    m_toplam->setText(Static::getLangData(QStringLiteral("Toplam: ")) + RaporSayfasiBack::para(m_state->toplam));
}

QCoro::Task<void> SeriLotHareketRaporPage::slHareketRaporlariGetir()
{
    QPointer<SeriLotHareketRaporPage> ben(this);
    // The coroutine's own share keeps the state alive if the page is closed during the wait; ben
    // is then null and no member is touched.
    const auto durum = m_state;
    const bool alindi = co_await durum->slHareketRaporlariGetir();
    if (!ben)
        co_return;
    m_cerceve->yuklemeSonucu(alindi, [ben] {
        if (ben)
            ben->slHareketRaporlariGetir();
    }, durum->hataNedeni);
    if (!alindi)
        co_return;
    ciz();
}
