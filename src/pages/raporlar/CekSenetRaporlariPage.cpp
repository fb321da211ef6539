/*
 * Shows the cheque and bill report as a page: a search bar with a filter button over a grid. The
 * constructor builds the frame, then the bar, then starts the first run, which reads the bar's
 * text. The filter button opens a dialog on the state's filter and runs the report again once it
 * has closed.
 */
#include "CekSenetRaporlariPage.h"

#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwIkon.h"
#include "KwSearchBar.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

KwSearchBar *cekSenetAramasi(RaporCercevesi *cerceve, std::function<void()> filtre)
{
    KwSearchBar::Ayarlar a;
    a.icons = { { KwIkon::ikon(KwIkon::filtre, Static::renkGetir()), Static::renkGetir(), L("iconFiltre") } };
    a.onIconPressed = [filtre = std::move(filtre)](const QString &) { filtre(); };
    KwSearchBar *arama = cerceve->cerceve()->aramaEkle(a, L("raporArama"));
    // under the title bar, over the grid
    QVBoxLayout *kolon = cerceve->cerceve()->kolon();
    // The bar is taken out of the column first, so that the title bar's index is read when it is
    // final.
    kolon->removeWidget(arama);
    kolon->insertWidget(kolon->indexOf(cerceve->cerceve()->baslikCubugu()) + 1, arama);
    return arama;
}

CekSenetRaporlariPage::CekSenetRaporlariPage(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<CekSenetRaporlariPageState>())
{
    setObjectName(L("cekSenetRaporlariPage"));
    m_cerceve = std::make_unique<RaporCercevesi>(
        this, Static::getLangData(L("cek_senet")), CekSenetRaporlariPageState::sutunlar());
    QPointer<CekSenetRaporlariPage> ben(this);
    m_arama = cekSenetAramasi(m_cerceve.get(), [ben] {
        if (ben)
            ben->filtreAc();
    });
    getCekSenetRaporlari();
}

CekSenetRaporlariPage::~CekSenetRaporlariPage() = default;

KwAdvancedTable *CekSenetRaporlariPage::tablo() const
{
    return m_cerceve->tablo();
}

QCoro::Task<void> CekSenetRaporlariPage::getCekSenetRaporlari()
{
    QPointer<CekSenetRaporlariPage> ben(this);
    // This copy keeps the state alive if the page is deleted during the wait; ben then turns null
    // and nothing of the page is touched.
    const auto durum = m_state;
    const bool oldu = co_await durum->getCekSenetRaporlari(m_arama->alan()->text());
    if (!ben)
        co_return;
    m_cerceve->yuklemeSonucu(oldu, [ben] {
        if (ben)
            ben->getCekSenetRaporlari();
    }, durum->hataNedeni);
    if (!oldu)
        co_return;
    tablo()->setDataSource(m_state->satirlar);
}

QCoro::Task<void> CekSenetRaporlariPage::filtreAc()
{
    QPointer<CekSenetRaporlariPage> ben(this);
    const auto durum = m_state;
    // The dialog gets a pointer into the state, which durum keeps valid even if the page goes
    // meanwhile.
    co_await durum->back.cekSenetRaporfiltre(&durum->filtre, this);
    if (!ben)
        co_return;
    co_await getCekSenetRaporlari();
}
