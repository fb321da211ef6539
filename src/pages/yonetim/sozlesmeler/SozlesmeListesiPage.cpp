/*
 * Fetches the contracts, shows them in a grid and opens the screens that edit, delete or detail
 * one. The state object does the service calls and keeps the rows; the page builds the columns and
 * hands the state to the shared grid builder. Saving and deleting don't touch the rows here: each
 * ends in a new fetch, and its signal makes the grid redraw. Each coroutine keeps a guarded
 * pointer to the state where it needs the state again after a wait.
 */
#include "SozlesmeListesiPage.h"

#include "KavDeger.h"
#include "KwAdvancedTable.h"
#include "KwDialogs.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "SozlesmeServisi.h"
#include "SozlesmeTablosu.h"
#include "YonetimYardim.h"

#include <QPointer>

using namespace YonetimYardim;

namespace {
// A date column in the program's one date form.
std::shared_ptr<KwCell> tarihSutunu(const QString &baslik, const QString &alan)
{
    auto c = std::make_shared<KwCell>(baslik, alan, EnmCellType::dateTime);
    c->format = Ortak::tarihDeseni();
    return c;
}
} // namespace

SozlesmeListesiPageState::SozlesmeListesiPageState(QObject *parent)
    : QObject(parent)
{
}

QCoro::Task<void> SozlesmeListesiPageState::sozlesmeListesiMetod()
{
    QPointer<SozlesmeListesiPageState> ben(this);
    const KavHttp::Form form { { L("aranan"), QString() }, { L("cariId"), L("-1") } };
    const IslemSonucu cevap = co_await SozlesmeServisi::cagir(L("/Sozlesme/SozlesmeListesi"), form, true);
    // The page may close while the request runs and take the state with it, so no member is
    // touched before this test.
    if (!ben)
        co_return;
    const std::optional<QList<QVariantMap>> gelen = SozlesmeServisi::liste(cevap);
    yuklemeHatasi = !gelen;
    hataNedeni = gelen ? QString() : SozlesmeServisi::listeHatasi(cevap, dil("Sözleşme Listesi"));
    if (gelen)
        satirlar = *gelen;
    // Sent after a failure too, and last, because the grid's slot reads the rows, the flag and the
    // reason set above.
    Q_EMIT degisti();
}

QCoro::Task<void> SozlesmeListesiPageState::sozlesmeYonetimModal(std::optional<qint64> sozlesmeId)
{
    QPointer<SozlesmeListesiPageState> ben(this);
    // Without an id the argument is an invalid QVariant, which the page registry reads as "no id",
    // so the editor opens for a new contract.
    const QVariantMap a { { L("sozlesmeId"), sozlesmeId ? QVariant(*sozlesmeId) : QVariant() } };
    co_await SayfaKayitlari::modalAc(baglam, L("SozlesmeYonetimPage"), a);
    if (ben)
        co_await sozlesmeListesiMetod();
}

QString SozlesmeListesiPageState::silmeSorusu(const QVariantMap &row)
{
    return metin(row.value(L("SOZLESME_BASLIK")))
        + dil(" başlıklı sözleşme, detayları ile silinecektir. Devam etmek istiyor musunuz?");
}

QCoro::Task<void> SozlesmeListesiPageState::sil(QVariantMap row)
{
    QPointer<SozlesmeListesiPageState> ben(this);
    KwDialogs d;
    const bool evet = co_await d.silmeSor(baglam, dil("Uyarı"), silmeSorusu(row));
    if (!ben || !evet)
        co_return;
    // Only the header's id: the service removes its lines with it.
    const KavHttp::Form form { { L("sozlesmeID"), QString::number(KavDeger::tamsayi(row.value(L("ID")), -1)) } };
    co_await SozlesmeServisi::cagir(L("/Sozlesme/SozlesmeSil"), form, true);
    if (ben)
        co_await sozlesmeListesiMetod();
}

QCoro::Task<void> SozlesmeListesiPageState::detaylarAc(QVariantMap row)
{
    // The whole row goes along, not just its id, because the lines page is constructed from the
    // contract's map. Nothing of this object is used after the wait, so no guard is needed.
    const QVariantMap a { { L("sozlesme"), row } };
    co_await SayfaKayitlari::ac(baglam, L("SozlesmeDetaylarPage"), a);
}

SozlesmeListesiPage::SozlesmeListesiPage(QWidget *parent)
    : QWidget(parent)
    , m_durum(new SozlesmeListesiPageState(this))
{
    setObjectName(L("sozlesmeListesiPage"));
    // The state's dialogs and modal pages open over this widget.
    m_durum->baglam = this;
    QPointer<SozlesmeListesiPageState> s(m_durum);
    KwCells sutunlar { std::make_shared<KwCell>(L("Başlık"), L("SOZLESME_BASLIK")),
        tarihSutunu(L("Başlangıç Tarihi"), L("BASLANGIC_TARIHI")), tarihSutunu(L("Bitiş Tarihi"), L("BITIS_TARIHI")),
        std::make_shared<KwCell>(L("Koşul"), L("OZEL_ALAN1")),
        std::make_shared<KwCell>(L("Öncelik"), L("OZEL_ALAN2")) };
    // Loading and editing are passed as member pointers; the builder calls sil by name, so the
    // state must have a method called that.
    m_tablo
        = SozlesmeTablosu::sayfaKur(this, dil("Sözleşme Listesi"), sutunlar, L("sozlesmeTablosu"), L("yeniSozlesme"),
            m_durum, &SozlesmeListesiPageState::sozlesmeListesiMetod, &SozlesmeListesiPageState::sozlesmeYonetimModal);
    m_tablo->onRowTap = [s](const QVariantMap &row) {
        if (s)
            s->detaylarAc(row);
    };
}
