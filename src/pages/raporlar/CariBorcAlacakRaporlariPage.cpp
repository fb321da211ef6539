/*
 * Shows customer balances in a report frame, with a search field, a salesman box and a grand
 * total. Search and salesman choice both end in getRaporlar(), which awaits the state's query and
 * redraws from the state's rows, total and chosen salesman. The state is shared so that a running
 * query can outlive the page, and callbacks reach the page through a QPointer. In SMS mode a tap
 * on a row sends a notice.
 */
#include "CariBorcAlacakRaporlariPage.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwIkon.h"
#include "KwSelectBox.h"
#include "KwTema.h"
#include "Ortak.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The literals hold Turkish letters, so the key is decoded as UTF-8 before the lookup.
QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

constexpr char16_t kisiIkonu = 0xe7fd; // person

} // namespace

CariBorcAlacakRaporlariPage::CariBorcAlacakRaporlariPage(
    int tur, std::optional<QVariantMap> satisElemani, bool smsModu, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<CariBorcAlacakRaporlariPageState>(tur, std::move(satisElemani), smsModu))
{
    setObjectName(L("cariBorcAlacakRaporlariPage"));
    const auto s = [](const char *baslik, const char *alan, EnmCellType t = EnmCellType::string) {
        return std::make_shared<KwCell>(L(baslik), L(alan), t);
    };
    KwCells sutunlar { s("Kod", "CODE"), s("Ünvan", "DEFINITION_"), s("Şehir", "CITY"), s("Özel Kod", "SPECODE"),
        s("Yetki Kodu", "CYPHCODE"), s("Telefon", "TELNRS1"), s("Borç", "DEBIT", EnmCellType::money),
        s("Alacak", "CREDIT", EnmCellType::money), s("Bakiye", "BAKIYE", EnmCellType::money) };
    sutunlar[1]->autoWidth = true;
    m_cerceve = std::make_unique<RaporCercevesi>(this, Static::getLangData(m_state->baslik()), sutunlar);
    KwAdvancedTable *t = m_cerceve->tablo();
    // A group heads with its value and the sum of its balances.
    for (int i = 0; i < 6; ++i) {
        // Only the six text columns, indexes 0 (Kod) to 5 (Telefon), get a group heading; the
        // money columns start at 6.
        const QString alan = sutunlar[i]->dataField;
        sutunlar[i]->customGroupWidget = CustomGroupWidget { [t, alan](const GroupItemModel &g) -> QString {
            QList<QVariantMap> satirlar;
            // Group rows are indexes into the table's current data source, so those outside it are
            // skipped.
            for (int r : g.rows)
                if (r >= 0 && r < t->dataSource().size())
                    satirlar << t->dataSource().at(r);
            const Ortak::GrupBasligi b = Ortak::customGroupWidgetToplamBilgisi(alan, satirlar);
            return b.sol + L("    ") + b.sag;
        } };
    }
    m_cerceve->aramaEkle([this](const QString &a) {
        // The term is kept in the page so that a retry or a change of salesman searches for the
        // same text.
        m_aranan = a;
        getRaporlar();
    });
    // The holder keeps the box's place in the frame while the box itself is replaced on each
    // redraw.
    auto *kutuAlani = new QWidget;
    m_kutuYeri = new QVBoxLayout(kutuAlani);
    m_kutuYeri->setContentsMargins(0, 0, 0, 0);
    m_cerceve->ustEkle(kutuAlani);

    m_toplam = new QLabel;
    m_toplam->setObjectName(L("genelToplam"));
    QFont f = m_toplam->font();
    f.setBold(true);
    m_toplam->setFont(f);
    t->footerWidget = m_toplam;
    if (smsModu) {
        QPointer<CariBorcAlacakRaporlariPage> ben(this);
        t->onRowTap = [ben](const QVariantMap &satir) {
            if (ben)
                ben->bildirimGonder(satir);
        };
    }
    // The salesmen must be read before ciz() builds the box from them. That first draw shows an
    // empty table and a zero total until getRaporlar() has its answer.
    m_state->satisElemanlariGetir();
    ciz();
    getRaporlar();
}

// RaporCercevesi is a complete type here, which the unique_ptr member needs.
CariBorcAlacakRaporlariPage::~CariBorcAlacakRaporlariPage() = default;

KwAdvancedTable *CariBorcAlacakRaporlariPage::tablo() const
{
    return m_cerceve->tablo();
}

// Builds a new box from the state's salesmen and chosen row, replacing the old one.
void CariBorcAlacakRaporlariPage::satisElemaniKutusunuCiz()
{
    if (m_kutu) {
        m_kutuYeri->removeWidget(m_kutu);
        // A choice in this box leads through satisElemaniSec() back to this method, so the old box
        // is deleted from the event loop and not inside its own callback.
        m_kutu->deleteLater();
    }
    QVariantList secenekler;
    for (const QVariantMap &k : m_state->satisElemanlari)
        secenekler << k;
    KwSelectBox::Ayarlar a;
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(kisiIkonu, KwTema::renk(), 20));
    a.icon = ikon;
    QPointer<CariBorcAlacakRaporlariPage> ben(this);
    auto *kutu = new KwSelectBox(D("satis_elemanlari"), secenekler, m_state->secilenSatir.value(L("SLSMAN_REF")),
        L("SLSMAN_REF"), L("CLIENT_NAME"),
        [ben](const QVariant &v) {
            // A value that is no number becomes -1, the reference for nobody.
            if (ben)
                ben->satisElemaniSec(KavDeger::tamsayi(v, -1));
        },
        a);
    kutu->setObjectName(L("satisElemaniKutusu"));
    m_kutu = kutu;
    m_kutuYeri->addWidget(kutu);
}

void CariBorcAlacakRaporlariPage::ciz()
{
    satisElemaniKutusunuCiz();
    m_toplam->setText(D("Toplam: ") + Ortak::formatMoney(QVariant(m_state->toplam)));
    m_cerceve->tablo()->setDataSource(m_state->satirlar);
}

// Runs the report with the kept search term and redraws. It may finish after the page is gone, so
// nothing of the page is touched before the check of ben.
QCoro::Task<void> CariBorcAlacakRaporlariPage::getRaporlar()
{
    QPointer<CariBorcAlacakRaporlariPage> ben(this);
    // This copy of the shared pointer keeps the state alive while the query is suspended, even if
    // the page is destroyed.
    const auto durum = m_state;
    const bool oldu = co_await durum->getRaporlar(m_aranan);
    if (!ben)
        co_return;
    m_cerceve->yuklemeSonucu(oldu, [ben] {
        if (ben)
            ben->getRaporlar();
    }, durum->hataNedeni);
    // On failure the rows and total stay as drawn, but the box is still rebuilt: the state
    // resolves the chosen salesman before it sends the query, so that choice may have changed.
    if (oldu)
        ciz();
    else
        satisElemaniKutusunuCiz();
}

// Stores the choice before the run, because getRaporlar() derives the authorisation codes in the
// filter from it; -1 chooses nobody.
QCoro::Task<void> CariBorcAlacakRaporlariPage::satisElemaniSec(qint64 ref)
{
    m_state->secilenRef = ref;
    co_await getRaporlar();
}

// The row is taken by value so that it lives in the coroutine while the sending is awaited.
// Outside SMS mode the call does nothing.
QCoro::Task<void> CariBorcAlacakRaporlariPage::bildirimGonder(QVariantMap satir)
{
    if (!m_state->smsModu)
        co_return;
    co_await RaporOrtak::smsGonder(QPointer<QWidget>(this), m_state->smsIstegi(satir));
}
