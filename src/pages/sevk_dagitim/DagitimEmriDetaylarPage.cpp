/*
 * Shows the lines of one delivery order as a searchable list and edits them singly. The list state
 * posts the order's ID and the search text to get its rows. A tap on a row opens the line editor
 * in a modal, while the add button opens a picker and posts one new line for each picked dispatch
 * note; both paths end in a reload. The editor reads its line again from the service before it
 * draws a field, and the record it holds is what its fields read and change. Coroutines check a
 * QPointer after a wait, since the page or state may be gone by then.
 */
#include "DagitimEmriDetaylarPage.h"

#include "DagitimYardim.h"
#include "KavDeger.h"
#include "KwDateTime.h"
#include "KwDialogs.h"
#include "KwDropdownButtonFormField.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace DagitimYardim;

// The order's ID is taken from m_emir because the parameter has already been moved from. It
// becomes BASLIK_ID, which ties a new line to this order: an order with ID 57 gives lines with
// BASLIK_ID 57, and -1 is the fallback. ID 0 stays in the template for each line posted from it.
DagitimEmriDetaylarPageState::DagitimEmriDetaylarPageState(QVariantMap emir, const QDateTime &simdi, QObject *parent)
    : DagitimListeState(parent)
    , m_emir(std::move(emir))
    , m_acilis(simdi)
{
    // one template for every line added here: they share the moment the page opened
    m_sablon = { { L("ID"), 0 }, { L("BASLIK_ID"), KavDeger::tamsayi(m_emir.value(L("ID")), -1) },
        { L("IRSALIYE_ID"), 0 }, { L("DURUM"), 1 }, { L("TESLIM_ALAN"), QString() },
        { L("TESLIM_TARIHI"), DagitimBack::tarihMetni(simdi) }, { L("ACIKLAMA"), QString() } };
}

// Built anew for each load, so it carries the search text as it stands at that moment.
KavHttp::Form DagitimEmriDetaylarPageState::form() const
{
    return { { L("aranan"), aranan }, { L("dagitimEmriID"), DagitimBack::anahtarMetni(m_emir, L("ID")) },
        { L("durum"), L("-1") } };
}

QCoro::Task<void> DagitimEmriDetaylarPageState::detayYonetimModal(QWidget *context, std::optional<QVariantMap> satir)
{
    // No row means there is nothing to edit yet, so the picker takes over. It reloads the list
    // itself, as duzenleyiciAc does on the other path, so neither branch needs a reload here.
    if (!satir) {
        co_await irsaliyeSecModal(context);
        co_return;
    }
    co_await duzenleyiciAc(context, new DagitimEmriDetayYonetimPage(*satir));
}

QCoro::Task<void> DagitimEmriDetaylarPageState::irsaliyeSecModal(QWidget *context)
{
    QPointer<DagitimEmriDetaylarPageState> ben(this);
    QPointer<QWidget> baglam(context);
    // The start date lies 1209600 seconds back: 14 days of 86400 seconds. The order's own
    // warehouse and salesman are passed along, with 0 and -1 as the fallbacks.
    const QVariantMap a { { L("modul"), 3 }, { L("baslangicSekmesi"), 1 },
        { L("depoRef"), KavDeger::tamsayi(m_emir.value(L("AMBAR")), 0) },
        { L("plasiyerRef"), KavDeger::tamsayi(m_emir.value(L("SATICI_ID")), -1) },
        { L("baslangicTarihi"), QDateTime::currentDateTime().addSecs(-1209600) }, { L("sayfaTipi"), L("cokluSecim") },
        { L("tamSayfa"), true }, { L("musteri"), -1 } };
    // Leaving the picker without a choice gives no list, or an empty one. Nothing is posted then
    // and the rows stay as they are, without a reload.
    const QVariant secilen = co_await SayfaKayitlari::modalAc(context, L("BelgeListesiPage"), a);
    if (!ben || secilen.typeId() != QMetaType::QVariantList || secilen.toList().isEmpty())
        co_return;
    // The notes are posted one after another, each waiting for the answer to the one before. They
    // share m_sablon, where just IRSALIYE_ID changes: picking notes 301 and 305 posts two lines
    // that differ in that value alone. A refused note does not stop the rest.
    for (const QVariant &v : secilen.toList()) {
        m_sablon.insert(L("IRSALIYE_ID"), v.toMap().value(L("LOGICALREF")));
        const IslemSonucu cevap = co_await ekleGuncelle();
        if (!ben)
            co_return;
        // the alert does not hold the next note up
        if (!cevap.basarili())
            DagitimBack::hataGoster(baglam, cevap);
    }
    // Runs once after the last note, even when some were refused, so the grid shows what the
    // service really stored.
    co_await detaylariGetir(baglam);
}

QCoro::Task<IslemSonucu> DagitimEmriDetaylarPageState::ekleGuncelle()
{
    // Sends the whole template as one JSON text, so IRSALIYE_ID must be set before the call. The
    // answer goes back unjudged; the caller decides what a refusal means.
    const KavHttp::Form form { { L("dataJSON"), DagitimBack::jsonMetni(m_sablon) } };
    co_return co_await m_back.gonder(L("/Belge/DagitimEmriDetayEkleGuncelle"), form);
}

// The state created here is the object that state() later casts m_liste to, so its type must match
// that cast. The base class takes ownership of it.
DagitimEmriDetaylarPage::DagitimEmriDetaylarPage(QVariantMap emir, QWidget *parent)
    : DagitimListePage(metinHali(emir.value(L("FIS_NO"))), sutunlar(), EnmSayfaTip::standart,
          new DagitimEmriDetaylarPageState(emir), true, parent)
{
    setObjectName(L("dagitimEmriDetaylarPage"));
    state()->detaylariGetir(this);
}

KwCells DagitimEmriDetaylarPage::sutunlar()
{
    auto durum = std::make_shared<KwCell>(L("Durum"), L("DURUM"));
    // Turns the numeric status into a text label; the other columns name a field of the row
    // directly.
    durum->cellBuilder = [](const QVariantMap &satir) -> QWidget * {
        return KwListeParcalari::etiket(DagitimBack::durumMetni(satir.value(L("DURUM"))));
    };
    return { std::make_shared<KwCell>(L("İrsaliye"), L("IRSALIYE_NO")),
        std::make_shared<KwCell>(L("Fatura"), L("FATURA_NO")),
        DagitimYardim::tarihSutunu(L("Fiş Tarihi"), L("IRSALIYE_TARIHI")), durum,
        std::make_shared<KwCell>(L("Cari"), L("CARI_ADI")), std::make_shared<KwCell>(L("Satıcı"), L("SATIS_ELEMANI")),
        std::make_shared<KwCell>(L("Adres 1"), L("CARI_ADRES1")), std::make_shared<KwCell>(L("Adres 2"), L("CARI_ADRES2")),
        std::make_shared<KwCell>(L("İl"), L("CARI_IL")), std::make_shared<KwCell>(L("İlçe"), L("CARI_ILCE")),
        std::make_shared<KwCell>(L("Mahalle"), L("CARI_MAHALLE")) };
}

void DagitimEmriDetaylarPage::satirAc(const QVariantMap &satir)
{
    state()->detayYonetimModal(this, satir);
}

void DagitimEmriDetaylarPage::ekle()
{
    state()->irsaliyeSecModal(this);
}

namespace {

// Saving uses the same address as adding a line from the list. What tells the two apart in the
// posted data is ID: 0 for a new line, the stored key for one that was read.
DagitimYonetimState::Ayarlar satirAyarlari()
{
    DagitimYonetimState::Ayarlar a;
    a.kayitYolu = L("/Belge/DagitimEmriDetayEkleGuncelle");
    a.kayitAlani = L("dataJSON");
    a.silYolu = L("/Belge/DagitimEmriDetaySil");
    a.anahtar = L("ID");
    a.silUyariIle = true;
    return a;
}

// Stands in until the line has been read, after which alanlariDoldur replaces it whole. BASLIK_ID
// -1 belongs to no order, which is why hazir() stays false until then.
QVariantMap satirSablonu(const QDateTime &simdi)
{
    return { { L("ID"), 0 }, { L("BASLIK_ID"), -1 }, { L("IRSALIYE_ID"), 0 }, { L("DURUM"), 2 },
        { L("TESLIM_ALAN"), QString() }, { L("TESLIM_TARIHI"), DagitimBack::tarihMetni(simdi) },
        { L("ACIKLAMA"), QString() } };
}

} // namespace

DagitimEmriDetayYonetimPageState::DagitimEmriDetayYonetimPageState(
    QVariantMap satir, const QDateTime &simdi, QObject *parent)
    : DagitimYonetimState(satirAyarlari(), satirSablonu(simdi), dil("Yeni"), parent)
    , m_satir(std::move(satir))
{
}

// Uses just the ID of the tapped row and fetches the record afresh, so the editor does not depend
// on what the list happened to hold. On failure nothing is changed and m_okundu stays false.
QCoro::Task<bool> DagitimEmriDetayYonetimPageState::alanlariDoldur()
{
    QPointer<DagitimEmriDetayYonetimPageState> ben(this);
    const KavHttp::Form form { { L("id"), DagitimBack::anahtarMetni(m_satir, L("ID")) } };
    const std::optional<QVariantMap> satir = co_await m_back.kayit(L("/Belge/DagitimEmriDetayGetirID"), form);
    if (!ben || !satir)
        co_return false;
    m_kayit = *satir;
    m_baslik = metinHali(m_kayit.value(L("ACIKLAMA")));
    // Must come before the copy into m_okunan, so that both maps start with the same status. A
    // line stored with DURUM 1 opens with 2 in both.
    m_kayit.insert(L("DURUM"), 2);
    m_okunan = m_kayit;
    // Set before the signal, because formuCiz adds no field while this is false.
    m_okundu = true;
    Q_EMIT degisti();
    co_return true;
}

// The drop-down hands over text: "1" is stored as the number 1, while text that is no whole number
// leaves the record alone. The signal is needed because the status decides which fields the form
// has.
void DagitimEmriDetayYonetimPageState::durumSec(const QString &deger)
{
    bool tamam = false;
    const qint64 n = deger.toLongLong(&tamam);
    if (!tamam)
        return;
    // the delivery fields hide at 1 but keep their values, which are sent with the line
    m_kayit.insert(L("DURUM"), n);
    Q_EMIT degisti();
}

// Accepts a valid QDate and ignores other values, so a cleared or broken date keeps the previous
// one. The time of day becomes 00:00.
void DagitimEmriDetayYonetimPageState::tarihSecildi(const QVariant &deger)
{
    if (deger.typeId() != QMetaType::QDate || !deger.toDate().isValid())
        return;
    m_kayit.insert(L("TESLIM_TARIHI"), DagitimBack::tarihMetni(QDateTime(deger.toDate(), QTime(0, 0))));
    Q_EMIT degisti();
}

// The IDs are the values stored in DURUM; formuCiz compares with 2 to decide on the delivery
// fields.
QVariantList DagitimEmriDetayYonetimPageState::durumlar()
{
    return { QVariantMap { { L("ID"), 1 }, { L("ADI"), dil("Beklemede") } },
        QVariantMap { { L("ID"), 2 }, { L("ADI"), dil("Teslim Edildi") } } };
}

DagitimEmriDetayYonetimPage::DagitimEmriDetayYonetimPage(QVariantMap satir, QWidget *parent)
    : DagitimYonetimPage(new DagitimEmriDetayYonetimPageState(std::move(satir)), true, parent)
    , m_durumlar(DagitimEmriDetayYonetimPageState::durumlar())
{
    setObjectName(L("dagitimEmriDetayYonetimPage"));
    // Drawn before the read starts, so the page first appears without fields. m_durumlar is
    // already filled by then, as the initialiser list runs first.
    ciz();
    ac();
}

// Closes the page by itself when the read fails, but waits for the message to be dismissed first.
// The page may vanish during either wait, hence the two checks.
QCoro::Task<void> DagitimEmriDetayYonetimPage::ac()
{
    QPointer<DagitimEmriDetayYonetimPage> ben(this);
    const bool okundu = co_await state()->alanlariDoldur();
    if (!ben || okundu)
        co_return;
    // a line that cannot be read is not offered: its save would post a line of no order
    co_await DagitimBack::hataGoster(this);
    if (ben)
        kwSayfaKapat(this);
}

void DagitimEmriDetayYonetimPage::formuCiz(QVBoxLayout *form)
{
    DagitimEmriDetayYonetimPageState *s = state();
    if (!s->okundu())
        return;
    // The callbacks below belong to widgets and may be called late, so they reach the page through
    // this guarded pointer.
    QPointer<DagitimEmriDetayYonetimPage> ben(this);
    KwDropdownButtonFormField::Ayarlar da;
    da.dataItemValue = L("ID");
    da.dataItemText = L("ADI");
    da.labelText = dil("Durum");
    auto *durum = new KwDropdownButtonFormField(QString::number(KavDeger::tamsayi(s->kayit().value(L("DURUM")))),
        m_durumlar,
        [ben](const QString &v) {
            if (ben)
                ben->state()->durumSec(v);
        },
        da);
    durum->setObjectName(L("DURUM"));
    form->addWidget(durum);
    // Any status other than 2 ends the form after the drop-down, so a waiting line shows no
    // recipient, note or date.
    if (KavDeger::tamsayi(s->kayit().value(L("DURUM"))) != 2)
        return;
    metinAlani(form, L("TESLIM_ALAN"), L("Teslim Alan"));
    metinAlani(form, L("ACIKLAMA"), L("Açıklama"));
    KwDateTime::Ayarlar t;
    t.value = DagitimBack::tarihOku(s->kayit().value(L("TESLIM_TARIHI")));
    t.title = new QLabel(dil("Teslim Tarihi"));
    t.onChanged = [ben](const QVariant &v) {
        if (ben)
            ben->state()->tarihSecildi(v);
    };
    auto *tarih = new KwDateTime(t);
    tarih->setObjectName(L("TESLIM_TARIHI"));
    form->addWidget(tarih);
}
