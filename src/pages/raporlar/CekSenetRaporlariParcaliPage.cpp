/*
 * Draws the part-payment report of cheques and bills, and the modal with the payments of one row.
 * For all customers the grid sits in a report frame with search and filter; for one customer it
 * stands bare, with its own place for a failure bar. A run goes through the state object, then its
 * outcome is shown, then the grid is filled if it succeeded. Tapping a part-paid row hands that
 * row to the modal page, which loads the payments by itself.
 */
#include "CekSenetRaporlariParcaliPage.h"

#include "CekSenetRaporlariPage.h"
#include "KavDeger.h"
#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwDialogs.h"
#include "KwListeCercevesi.h"
#include "KwSearchBar.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The place of the failure bar over a grid of a page without a report frame.
QWidget *hataYeri(QVBoxLayout *k)
{
    // Created without a parent; addWidget hands it to the widget that owns the column. It stays
    // hidden until a run fails.
    auto *yer = new QWidget;
    yer->setObjectName(L("hataYeri"));
    auto *l = new QVBoxLayout(yer);
    l->setContentsMargins(0, 0, 0, 0);
    yer->hide();
    k->addWidget(yer);
    return yer;
}

// After a run of a frameless grid: a failed one shows the bar (logged once) and hides a grid
// that would otherwise read as "no records"; a good one takes the bar away.
void sonucGoster(QWidget *yer, KwAdvancedTable *tablo, bool oldu, const QString &ne, const QString &neden,
    std::function<void()> tekrar)
{
    // The cast relies on hataYeri having given the widget a QVBoxLayout, so pass no other widget
    // here.
    auto *l = static_cast<QVBoxLayout *>(yer->layout());
    // Emptied on every call, so repeated failures do not stack their bars.
    KwListeCercevesi::temizle(l);
    yer->setVisible(!oldu);
    if (!oldu) {
        const bool eskiSatirlar = !tablo->dataSource().isEmpty();
        KwListeCercevesi::yuklemeHatasiEkle(l, std::move(tekrar), { neden, eskiSatirlar });
        KwListeCercevesi::yuklemeHatasiniKaydet(ne, neden);
        // Rows of an earlier good run stay visible under the bar; an empty grid is hidden.
        tablo->setVisible(eskiSatirlar);
        // With the grid hidden, the stretch takes up the spare height and keeps the bar at the
        // top.
        l->addStretch(1);
    } else {
        tablo->show();
    }
}

KwAdvancedTable *yeniTablo(KwCells sutunlar)
{
    auto *t = new KwAdvancedTable(std::move(sutunlar), {});
    t->setObjectName(L("raporTablosu"));
    t->keepHiddenColumns = false;
    t->pdfHeader.clear();
    t->pdfFooter.clear();
    return t;
}

} // namespace

CekSenetRaporlariParcaliPage::CekSenetRaporlariParcaliPage(qint64 cariId, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<CekSenetRaporlariParcaliPageState>(cariId))
{
    setObjectName(L("cekSenetRaporlariParcaliPage"));
    QPointer<CekSenetRaporlariParcaliPage> ben(this);
    // True for a cariId below 1. The other branch leaves m_cerceve and m_arama null, this one
    // m_hataYeri, so later code has to test before using them.
    if (m_state->tumMusteriler()) {
        m_cerceve = std::make_unique<RaporCercevesi>(
            this, Static::getLangData(L("cek_senet")), CekSenetRaporlariParcaliPageState::sutunlar());
        m_tablo = m_cerceve->tablo();
        m_arama = cekSenetAramasi(m_cerceve.get(), [ben] {
            if (ben)
                ben->filtreAc();
        });
    } else {
        auto *k = new QVBoxLayout(this);
        k->setContentsMargins(0, 0, 0, 0);
        m_hataYeri = hataYeri(k);
        m_tablo = yeniTablo(CekSenetRaporlariParcaliPageState::sutunlar());
        k->addWidget(m_tablo);
    }
    // Always given, so a tap on a cell never turns into a search word.
    m_tablo->onRowTap = [ben](const QVariantMap &satir) {
        if (ben)
            ben->satiraDokunuldu(satir);
    };
    // Started last: the coroutine runs at once up to its first wait and reads m_arama, and its
    // ending needs the grid and the place of the bar.
    getCekSenetRaporlariParcali();
}

CekSenetRaporlariParcaliPage::~CekSenetRaporlariParcaliPage() = default;

QCoro::Task<void> CekSenetRaporlariParcaliPage::getCekSenetRaporlariParcali()
{
    QPointer<CekSenetRaporlariParcaliPage> ben(this);
    const auto durum = m_state;
    // One customer's list has no search bar and is asked for with an empty search text.
    const QString aranan = m_arama ? m_arama->alan()->text() : QString();
    const bool oldu = co_await durum->getCekSenetRaporlariParcali(aranan);
    if (!ben)
        co_return;
    const auto tekrar = [ben] {
        if (ben)
            ben->getCekSenetRaporlariParcali();
    };
    // (a customer's own list, drawn inside another page, has no frame of its own)
    if (m_cerceve)
        m_cerceve->yuklemeSonucu(oldu, tekrar, durum->hataNedeni);
    else
        sonucGoster(m_hataYeri, m_tablo, oldu, Static::getLangData(L("cek_senet")), durum->hataNedeni, tekrar);
    if (!oldu)
        co_return;
    m_tablo->setDataSource(m_state->satirlar);
}

QCoro::Task<void> CekSenetRaporlariParcaliPage::filtreAc()
{
    QPointer<CekSenetRaporlariParcaliPage> ben(this);
    const auto durum = m_state;
    co_await durum->back.cekSenetRaporfiltre(&durum->filtre, this);
    if (!ben)
        co_return;
    co_await getCekSenetRaporlariParcali();
}

// The row is taken by value, as it must outlive the caller's map across the wait for the modal.
QCoro::Task<void> CekSenetRaporlariParcaliPage::satiraDokunuldu(QVariantMap satir)
{
    // PARTIAL_ has to equal 1 here; how much has been paid plays no part.
    if (!CekSenetRaporlariParcaliPageState::parcali(satir))
        co_return;
    const auto durum = m_state;
    // the wide modal: five columns of dates, names and amounts do not fit a third of the window
    co_await durum->back.dialogs().showPageInModal(this, new CekSenetParcaliOdemeHareketleriPage(satir), true, true);
}

CekSenetParcaliOdemeHareketleriPage::CekSenetParcaliOdemeHareketleriPage(QVariantMap satir, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<CekSenetParcaliOdemeHareketleriPageState>(std::move(satir)))
{
    setObjectName(L("cekSenetParcaliOdemeHareketleriPage"));
    const QVariant numara = m_state->satir.value(L("NUMARA"));
    auto *cerceve = new KwListeCercevesi(this, KavDeger::bos(numara) ? QString() : numara.toString());
    m_hataYeri = hataYeri(cerceve->kolon());
    m_tablo = yeniTablo(CekSenetParcaliOdemeHareketleriPageState::sutunlar());
    cerceve->govdeEkle(m_tablo);
    parcaliCekSenetHareketleriMetod();
}

CekSenetParcaliOdemeHareketleriPage::~CekSenetParcaliOdemeHareketleriPage() = default;

QCoro::Task<void> CekSenetParcaliOdemeHareketleriPage::parcaliCekSenetHareketleriMetod()
{
    QPointer<CekSenetParcaliOdemeHareketleriPage> ben(this);
    const auto durum = m_state;
    const bool oldu = co_await durum->parcaliCekSenetHareketleriMetod();
    if (!ben)
        co_return;
    const QVariant numara = durum->satir.value(L("NUMARA"));
    sonucGoster(m_hataYeri, m_tablo, oldu,
        Static::getLangData(L("cek_senet")) + (KavDeger::bos(numara) ? QString() : L(" ") + numara.toString()),
        durum->hataNedeni, [ben] {
            if (ben)
                ben->parcaliCekSenetHareketleriMetod();
        });
    // A failed retry keeps the earlier movements in the grid.
    if (oldu)
        m_tablo->setDataSource(durum->hareketler);
}
