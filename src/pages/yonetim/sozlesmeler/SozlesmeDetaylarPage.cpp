/*
 * Lists the lines of one contract and opens, adds or deletes them. The state object holds the
 * contract and the rows, while the grid is set up by SozlesmeTablosu::sayfaKur, which receives the
 * load and edit methods. Closing the editor and confirming a deletion both lead back to
 * sozlesmeDetayListesiMetod, so the rows are replaced from the service and not patched locally.
 */
#include "SozlesmeDetaylarPage.h"

#include "KavDeger.h"
#include "KwAdvancedTable.h"
#include "KwDialogs.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "SozlesmeServisi.h"
#include "SozlesmeTablosu.h"
#include "YonetimYardim.h"

using namespace YonetimYardim;

SozlesmeDetaylarPageState::SozlesmeDetaylarPageState(QVariantMap sozlesme, QObject *parent)
    : QObject(parent)
    , m_sozlesme(std::move(sozlesme))
{
}

QString SozlesmeDetaylarPageState::baslik() const
{
    return metin(m_sozlesme.value(L("SOZLESME_BASLIK"))) + dil(" detayları");
}

QCoro::Task<void> SozlesmeDetaylarPageState::sozlesmeDetayListesiMetod()
{
    QPointer<SozlesmeDetaylarPageState> ben(this);
    const KavHttp::Form form { { L("sozlesmeID"), QString::number(KavDeger::tamsayi(m_sozlesme.value(L("ID")), -1)) } };
    const IslemSonucu cevap
        = co_await SozlesmeServisi::cagir(L("/Sozlesme/SozlesmeDetayListesiSozlesmeID"), form, true);
    if (!ben)
        co_return;
    const std::optional<QList<QVariantMap>> gelen = SozlesmeServisi::liste(cevap);
    // A failed load sets the flag and the reason but leaves the earlier rows in place; a good one
    // clears both. An empty list counts as a good answer. degisti follows in either case, so an
    // error can be shown as well.
    yuklemeHatasi = !gelen;
    hataNedeni = gelen ? QString() : SozlesmeServisi::listeHatasi(cevap, baslik());
    if (gelen)
        satirlar = *gelen;
    Q_EMIT degisti();
}

QCoro::Task<void> SozlesmeDetaylarPageState::sozlesmeDetayYonetimModal(std::optional<qint64> sozlesmeDetayId)
{
    QPointer<SozlesmeDetaylarPageState> ben(this);
    // For a new line the id goes in as an invalid QVariant, so the key is present without a value.
    const QVariantMap a { { L("sozlesmeDetayId"), sozlesmeDetayId ? QVariant(*sozlesmeDetayId) : QVariant() },
        { L("sozlesme"), m_sozlesme } };
    co_await SayfaKayitlari::modalAc(baglam, L("SozlesmeDetayYonetimPage"), a);
    // The modal's result is not needed: the list is read again even when the editor was closed
    // without saving.
    if (ben)
        co_await sozlesmeDetayListesiMetod();
}

QString SozlesmeDetaylarPageState::silmeSorusu(const QVariantMap &row)
{
    return metin(row.value(L("OZEL_ALAN1"))) + dil(" koşuluna sahip detay silinecektir. Devam etmek istiyor musunuz?");
}

// Takes the row by value, because it is used again after the question has been answered, when the
// grid may hold other rows.
QCoro::Task<void> SozlesmeDetaylarPageState::sil(QVariantMap row)
{
    QPointer<SozlesmeDetaylarPageState> ben(this);
    KwDialogs d;
    const bool evet = co_await d.silmeSor(baglam, dil("Uyarı"), silmeSorusu(row));
    if (!ben || !evet)
        co_return;
    const KavHttp::Form form { { L("sozlesmeDetayID"), QString::number(KavDeger::tamsayi(row.value(L("ID")), -1)) } };
    co_await SozlesmeServisi::cagir(L("/Sozlesme/SozlesmeDetaySil"), form, false);
    if (ben)
        co_await sozlesmeDetayListesiMetod();
}

SozlesmeDetaylarPage::SozlesmeDetaylarPage(QVariantMap sozlesme, QWidget *parent)
    : QWidget(parent)
    , m_durum(new SozlesmeDetaylarPageState(std::move(sozlesme), this))
{
    setObjectName(L("sozlesmeDetaylarPage"));
    // Set before the table is built, since the modal and the delete question opened from it use
    // this widget as their context.
    m_durum->baglam = this;
    auto miktar = std::make_shared<KwCell>(L("Max. Miktar"), L("MAX_MIKTAR"), EnmCellType::numeric);
    // the quantity as its editor shows it, "12,5", not the stored "12.5"
    miktar->gosterim = [](const QVariant &v) { return Ortak::formatMiktar(v); };
    KwCells sutunlar { std::make_shared<KwCell>(L("Koşul"), L("OZEL_ALAN1")), miktar };
    // No row action of its own: the grid's tap applies.
    m_tablo = SozlesmeTablosu::sayfaKur(this, m_durum->baslik(), sutunlar, L("detayTablosu"), L("yeniDetay"), m_durum,
        &SozlesmeDetaylarPageState::sozlesmeDetayListesiMetod, &SozlesmeDetaylarPageState::sozlesmeDetayYonetimModal);
}
