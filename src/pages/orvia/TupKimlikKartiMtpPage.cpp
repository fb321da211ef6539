/*
 * Shows manifold bundles grouped by their head card and lets the user bind a cylinder to one or
 * release it. The state object fetches the rows, gives each a group label and emits degisti, on
 * which the page refills its table. Row taps and the group action go back to the state, which asks
 * through a dialog or picker, saves one card with a changed PARENT_ID and loads the list again.
 * The builder page picks a head, saves one cylinder under it and closes. These flows are
 * coroutines, so objects are held by QPointer and tested after a wait before their members are
 * used.
 */
#include "TupKimlikKartiMtpPage.h"

#include "BllTupGazKullanim.h"
#include "BllTupKimlikKarti.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TupKimlikKartiBack.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t tupGlif = 0xe1b1;

// A tappable line of the action dialog that closes it with its answer.
QWidget *secenek(QWidget *dialog, const QString &metin, const QString &kod, char16_t glif, const QString &ad)
{
    auto *t = new KwTiklanabilir;
    t->setObjectName(ad);
    auto *h = new QHBoxLayout(t);
    auto *i = new QLabel;
    i->setPixmap(KwIkon::pixmap(glif, Static::renkGetir()));
    h->addWidget(i);
    h->addWidget(new QLabel(metin), 1);
    // The dialog is held weakly, so a tap that arrives once it is gone closes nothing.
    QPointer<QWidget> d(dialog);
    QObject::connect(t, &KwTiklanabilir::tiklandi, t, [d, kod] {
        if (d)
            kwSayfaKapat(d, kod);
    });
    return t;
}

} // namespace

const QString TupKimlikKartiMtpPageState::etiketAlani = QStringLiteral("MTP_GRUP_ETIKETI");

// Looks for the head in the local cards, then in the loaded rows, and falls back to the ID as
// text. For PARENT_ID 12 without a local card, the row with ID 12 gives the serial; without such a
// row the label shows "12". A value not above 0 skips both lookups.
QString TupKimlikKartiMtpPageState::basSeriNo(const QVariant &parentId, const QList<QVariantMap> &l) const
{
    const qint64 id = parentId.toLongLong();
    if (id > 0) {
        const QList<QVariantMap> yerel = BllTupKimlikKarti().getAll({ { L("ID"), id } }, 1);
        if (!yerel.isEmpty())
            return yerel.first().value(L("SERI_NO")).toString();
        for (const QVariantMap &s : l)
            if (s.value(L("ID")).toLongLong() == id)
                return s.value(L("SERI_NO")).toString();
    }
    return parentId.toString();
}

QCoro::Task<void> TupKimlikKartiMtpPageState::mtpListesiGetir()
{
    // The state can be destroyed while the request travels, so no member may be touched after the
    // wait until this pointer is tested.
    QPointer<TupKimlikKartiMtpPageState> ben(this);
    TupKimlikKartiBack back;
    auto l = co_await back.mtpListesiGetir(QString());
    if (!ben)
        co_return;
    // The flag follows the newest answer: a failure sets it, the next good load clears it. On
    // failure satirlar stays as it was, but degisti is still emitted so that the page can show the
    // error.
    yuklemeHatasi = !l;
    if (!l) {
        Q_EMIT degisti();
        co_return;
    }
    // one label per bundle: its name and its head's serial, the service's name kept as it came
    QHash<QString, QString> seriler;
    for (QVariantMap &s : *l) {
        const QString pid = s.value(L("PARENT_ID")).toString();
        // Serials are kept per PARENT_ID, so a bundle with eight members costs one lookup instead
        // of eight.
        auto it = seriler.constFind(pid);
        if (it == seriler.constEnd())
            it = seriler.insert(pid, basSeriNo(s.value(L("PARENT_ID")), *l));
        // A bundle named "DEMET" whose head has serial "A100" gets "DEMET  (A100)". The text has a
        // key of its own so that kayitKarti can drop it before a save.
        s.insert(etiketAlani, QString(s.value(L("TUP_STOK_ADI_MTP")).toString() + L("  (") + *it + L(")")));
    }
    // The rows are moved out last, because basSeriNo still reads the list while the labels are
    // made.
    satirlar = std::move(*l);
    Q_EMIT degisti();
}

// Gas and unit are looked up independently, not as a pair: if T has gas 5 in unit 1 and gas 6 in
// unit 2, a P with 5 in unit 2 and 6 in unit 1 passes. The test is one-way: extra gases of P do
// not matter, a gas missing from P fails it.
bool TupKimlikKartiMtpPageState::gazUyumlu(qint64 tupStokT, qint64 tupStokP)
{
    const BllTupGazKullanim bll;
    const QList<QVariantMap> t = bll.getAll({ { L("TUP_STOK_ID"), tupStokT } }, std::nullopt, false);
    const QList<QVariantMap> p = bll.getAll({ { L("TUP_STOK_ID"), tupStokP } }, std::nullopt, false);
    auto iceriyor = [&p](const QString &alan, const QVariant &deger) {
        return std::any_of(p.cbegin(), p.cend(),
            [&](const QVariantMap &r) { return r.value(alan).toLongLong() == deger.toLongLong(); });
    };
    for (const QVariantMap &r : t)
        if (!iceriyor(L("GAZ_STOK_ID"), r.value(L("GAZ_STOK_ID")))
            || !iceriyor(L("GAZ_BIRIM_DETAY_ID"), r.value(L("GAZ_BIRIM_DETAY_ID"))))
            return false;
    return true;
}

// A closed picker and an empty card both come back as nothing, so callers have one case to test.
QCoro::Task<std::optional<QVariantMap>> TupKimlikKartiMtpPageState::kartSec(QWidget *baglam)
{
    const QVariantMap a { { L("mod"), 1 }, { L("listeTuru"), L("tupListesi") }, { L("online"), false },
        { L("aktiflik"), qint64(-1) } };
    const QVariant v = co_await SayfaKayitlari::modalAc(baglam, L("TupKimlikKartlariPage"), a, true);
    if (v.typeId() != QMetaType::QVariantMap || v.toMap().isEmpty())
        co_return std::nullopt;
    co_return v.toMap();
}

// Works on its own copy, so the row in satirlar keeps its label while the card sent to the service
// goes without it.
QVariantMap TupKimlikKartiMtpPageState::kayitKarti(QVariantMap satir)
{
    satir.remove(etiketAlani);
    return satir;
}

// Builds the dialog by hand; its controls close it with a code, and the wait below ends with that
// code. A result that is not text, as when no choice was made, becomes an empty string, for which
// mtpClick has no action.
QCoro::Task<QString> TupKimlikKartiMtpPageState::tupClick(QString tupStokAdi)
{
    auto *d = new QWidget;
    d->setObjectName(L("mtpIslemDialogu"));
    auto *v = new QVBoxLayout(d);
    auto *ust = new KwTiklanabilir;
    ust->setObjectName(L("dialogBasligi"));
    auto *uh = new QHBoxLayout(ust);
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(tupGlif, Static::renkGetir()));
    uh->addWidget(ikon);
    auto *yazi = new QVBoxLayout;
    auto *ad = new QLabel(tupStokAdi);
    ad->setStyleSheet(L("font-weight: bold;"));
    yazi->addWidget(ad);
    yazi->addWidget(new QLabel(Static::getLangData(L("hangi_islemi_yapmak_istersiniz"))));
    uh->addLayout(yazi, 1);
    auto *incele = new QPushButton(Static::getLangData(L("incele")));
    incele->setObjectName(L("inceleButonu"));
    incele->setAutoDefault(false);
    QPointer<QWidget> dp(d);
    QObject::connect(incele, &QPushButton::clicked, d, [dp] {
        if (dp)
            kwSayfaKapat(dp, L("detay"));
    });
    uh->addWidget(incele);
    QObject::connect(ust, &KwTiklanabilir::tiklandi, d, [dp] {
        if (dp)
            kwSayfaKapat(dp, L("btnDetay"));
    });
    v->addWidget(ust);
    auto cizgi = [v] {
        auto *c = new QFrame;
        c->setFrameShape(QFrame::HLine);
        v->addWidget(c);
    };
    cizgi();
    v->addWidget(secenek(d, dil("Detay"), L("detay"), KwIkon::bilgi, L("detaySecenegi")));
    cizgi();
    v->addWidget(secenek(d, dil("Manifold Bağ Çöz"), L("sil"), KwIkon::glifKodu(L("delete_sweep")), L("silSecenegi")));
    cizgi();
    KwDialogs k;
    const QVariant c = co_await k.showPageInModal(baglam, d);
    co_return c.typeId() == QMetaType::QString ? c.toString() : QString();
}

// The row is taken by value because the coroutine outlives the call: a reference to the caller's
// row could dangle by the time the dialog is answered.
QCoro::Task<void> TupKimlikKartiMtpPageState::mtpClick(QVariantMap satir)
{
    QPointer<TupKimlikKartiMtpPageState> ben(this);
    const QString kod = co_await tupClick(satir.value(L("TUP_STOK_ADI")).toString());
    if (!ben)
        co_return;
    if (kod == QLatin1String("detay")) {
        const QVariantMap a { { L("kart"), kayitKarti(satir) }, { L("ilkSekme"), 0 } };
        co_await SayfaKayitlari::ac(baglam, L("TupKimlikKartiDetayPage"), a);
    } else if (kod == QLatin1String("sil")) {
        co_await mtpBagCoz(satir);
    }
}

// Asks, saves, then reloads, in that order. A refusal at the question or a result code other than
// 1 ends it with the list untouched.
QCoro::Task<void> TupKimlikKartiMtpPageState::mtpBagCoz(QVariantMap satir)
{
    QPointer<TupKimlikKartiMtpPageState> ben(this);
    KwDialogs d;
    const bool evet = co_await d.silmeSor(baglam, dil("Uyarı"), dil("Tüp manifoldan çıkarılacaktır, Onaylıyor musunuz?"));
    if (!ben || !evet)
        co_return;
    QVariantMap kart = kayitKarti(satir);
    // the empty text takes the card out of its bundle
    kart.insert(L("PARENT_ID"), QString());
    TupKimlikKartiBack back;
    const IslemSonucu c = co_await back.tupKimlikKartiEkleGuncelle(kart);
    if (!ben || c.kod() != 1)
        co_return;
    KwDialogs::snackBar(dil("Bilgi"), dil("İşlem başarılı"), 1000);
    co_await mtpListesiGetir();
}

// Expects the first row of the group: its PARENT_ID is the one the members share, and its stock
// type stands for the whole bundle in the gas test.
QCoro::Task<void> TupKimlikKartiMtpPageState::mtpYeniTupEkle(QVariantMap ilk)
{
    QPointer<TupKimlikKartiMtpPageState> ben(this);
    const auto secilen = co_await kartSec(baglam);
    if (!ben || !secilen)
        co_return;
    // The argument order matters: the bundle's type comes first, the picked cylinder's second,
    // since the test is one-way. It runs before the save, so a mismatch changes nothing.
    if (!gazUyumlu(ilk.value(L("TUP_STOK_ID")).toLongLong(), secilen->value(L("TUP_STOK_ID")).toLongLong())) {
        KwDialogs::snackBar(dil("Uyarı"), dil("Eşleşmeyen gaz kayıtları!"), 1000);
        co_return;
    }
    QVariantMap kart = kayitKarti(*secilen);
    // The row at hand is a member, so the bundle's key is its PARENT_ID, not its ID. With a first
    // row of ID 40 and PARENT_ID 12, the new card is saved under 12; using 40 would start a
    // different group.
    kart.insert(L("PARENT_ID"), ilk.value(L("PARENT_ID")));
    TupKimlikKartiBack back;
    const IslemSonucu c = co_await back.tupKimlikKartiEkleGuncelle(kart);
    if (!ben || c.kod() != 1)
        co_return;
    KwDialogs::snackBar(dil("Bilgi"), dil("İşlem başarılı"), 1000);
    // The list is fetched again rather than patched, because the group labels are made during the
    // load.
    co_await mtpListesiGetir();
}

TupKimlikKartiMtpPage::TupKimlikKartiMtpPage(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<TupKimlikKartiMtpPageState>())
{
    setObjectName(L("tupKimlikKartiMtpPage"));
    // Must be set before a row or group action runs, since the state opens its dialogs and pickers
    // over this widget.
    m_state->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, dil("Tüp Mtp Liste"));
    QPointer<TupKimlikKartiMtpPage> ben(this);
    QToolButton *ekle = cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::glifKodu(L("add")), L("olusturButonu"));
    connect(ekle, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->olustur();
    });
    // grouped by the head card; the label names the bundle and the head's serial
    auto grup = std::make_shared<KwCell>(L("Tüp Demeti"), L("PARENT_ID"));
    grup->groupBy = true;
    CustomGroupWidget g;
    // Reads m_tablo when it is called, not now: the table is created further down, from the
    // columns that use this function. A group without rows gives an empty map.
    auto ilk = [ben](const GroupItemModel &gr) -> QVariantMap {
        return ben && !gr.rows.isEmpty() ? ben->m_tablo->dataSource().value(gr.rows.first()) : QVariantMap();
    };
    g.builder = [ilk](const GroupItemModel &gr) -> QString {
        return ilk(gr).value(TupKimlikKartiMtpPageState::etiketAlani).toString();
    };
    g.actions << GroupAction { dil("Yeni Tüp Ekle"), [ben, ilk](const GroupItemModel &gr) {
                                  if (ben)
                                      ben->m_state->mtpYeniTupEkle(ilk(gr));
                              } };
    grup->customGroupWidget = g;
    auto stok = std::make_shared<KwCell>(L("Tüp Stok Adı"), L("TUP_STOK_ADI"));
    stok->width = 150;
    auto seri = std::make_shared<KwCell>(L("Seri No"), L("SERI_NO"));
    seri->width = 120;
    auto musteri = std::make_shared<KwCell>(L("Son Durum Müşteri"), L("SON_DURUM_MUSTERI"));
    musteri->width = 120;
    auto hareket = std::make_shared<KwCell>(L("Hareket Durum Adı"), L("HAREKET_DURUM_ADI"));
    hareket->width = 120;
    m_sutunlar << grup << stok << seri << musteri << hareket;
    m_tablo = new KwAdvancedTable(m_sutunlar, {});
    m_tablo->setObjectName(L("mtpTablosu"));
    m_tablo->onRowTap = [ben](const QVariantMap &satir) {
        if (ben)
            ben->m_state->mtpClick(satir);
    };
    m_hataYeri = KwListeParcalari::hataYeriEkle(cerceve);
    cerceve->govdeEkle(m_tablo);
    // Runs after failed loads too. The rows are then the previous ones, so the table keeps its
    // content while the error place gets a callback that loads again.
    connect(m_state.get(), &TupKimlikKartiMtpPageState::degisti, this, [this, ben] {
        m_tablo->setDataSource(m_state->satirlar);
        KwListeParcalari::yuklemeHatasiGoster(m_hataYeri, m_state->yuklemeHatasi, [ben] {
            if (ben)
                ben->m_state->mtpListesiGetir();
        });
    });
    // Started last, once degisti is connected, so the first result is not missed. The task is not
    // awaited; QCoro lets it run on, and the signal tells when it is done.
    m_state->mtpListesiGetir();
}

TupKimlikKartiMtpPage::~TupKimlikKartiMtpPage() = default;

// The modal's result is not read: the builder saves on its own, and a fresh load is what brings a
// new member into the list. The page itself may be gone by the time the modal closes, hence the
// test.
QCoro::Task<void> TupKimlikKartiMtpPage::olustur()
{
    QPointer<TupKimlikKartiMtpPage> ben(this);
    const QVariantMap a;
    co_await SayfaKayitlari::modalAc(this, L("TupKimlikKartiMtpOlusturPage"), a);
    if (ben)
        co_await ben->m_state->mtpListesiGetir();
}

// Starts with a placeholder head: ID -1 keeps mtpYeniTupEkle from saving, and its TUP_STOK_ADI is
// the prompt shown until a card is picked.
TupKimlikKartiMtpOlusturPage::TupKimlikKartiMtpOlusturPage(QWidget *parent)
    : QWidget(parent)
    , bas({ { L("ID"), -1 }, { L("PARENT_ID"), -1 }, { L("TUP_STOK_ADI"), dil("Tüp demeti seçiniz") } })
{
    setObjectName(L("tupKimlikKartiMtpOlusturPage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->addWidget(new KwAppBar(this, dil("Tüp Demeti Oluştur")));
    QPointer<TupKimlikKartiMtpOlusturPage> ben(this);
    auto *basKutusu = new KwTiklanabilir;
    basKutusu->setObjectName(L("basKutusu"));
    auto *bv = new QVBoxLayout(basKutusu);
    m_bas = new QLabel;
    m_bas->setObjectName(L("basAdi"));
    m_bas->setStyleSheet(L("font-weight: bold;"));
    bv->addWidget(m_bas);
    bv->addWidget(new QLabel(dil("Tüp Demeti")));
    connect(basKutusu, &KwTiklanabilir::tiklandi, this, [ben] {
        if (ben)
            ben->mtpSecModal();
    });
    kok->addWidget(basKutusu);
    auto *bagli = new QWidget;
    auto *bh = new QHBoxLayout(bagli);
    bh->addWidget(new QLabel(dil("Bağlı Tüpler")), 1);
    auto *ekle = KwListeCercevesi::ikonButonu(L("bagliEkleButonu"), KwIkon::glifKodu(L("add")), Static::renkGetir());
    connect(ekle, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->mtpYeniTupEkle();
    });
    bh->addWidget(ekle);
    kok->addWidget(bagli);
    kok->addStretch(1);
    yenile();
}

// A picked card may have no name; the box then shows a prompt instead of going blank.
void TupKimlikKartiMtpOlusturPage::yenile()
{
    const QString ad = bas.value(L("TUP_STOK_ADI")).toString();
    m_bas->setText(ad.isEmpty() ? dil("Seçiniz.") : ad);
}

// Replaces the whole head, since the later steps read its ID and TUP_STOK_ID as well as its name.
// Closing the picker keeps the earlier choice.
QCoro::Task<void> TupKimlikKartiMtpOlusturPage::mtpSecModal()
{
    QPointer<TupKimlikKartiMtpOlusturPage> ben(this);
    const auto secilen = co_await TupKimlikKartiMtpPageState::kartSec(this);
    if (!ben || !secilen)
        co_return;
    bas = *secilen;
    yenile();
}

QCoro::Task<void> TupKimlikKartiMtpOlusturPage::mtpYeniTupEkle()
{
    QPointer<TupKimlikKartiMtpOlusturPage> ben(this);
    // The placeholder's -1 and a missing ID, which reads as 0, both stop here before the picker
    // opens.
    if (!(bas.value(L("ID")).toLongLong() > 0))
        co_return;
    const auto secilen = co_await TupKimlikKartiMtpPageState::kartSec(this);
    if (!ben || !secilen)
        co_return;
    if (!TupKimlikKartiMtpPageState::gazUyumlu(
            bas.value(L("TUP_STOK_ID")).toLongLong(), secilen->value(L("TUP_STOK_ID")).toLongLong())) {
        KwDialogs::snackBar(dil("Uyarı"), dil("Eşleşmeyen gaz kayıtları!"), 1000);
        co_return;
    }
    QVariantMap kart = TupKimlikKartiMtpPageState::kayitKarti(*secilen);
    // Here the head card itself is at hand, so its own ID becomes the key: a head with ID 12 gives
    // PARENT_ID 12, the value the list groups by.
    kart.insert(L("PARENT_ID"), bas.value(L("ID")));
    TupKimlikKartiBack back;
    const IslemSonucu c = co_await back.tupKimlikKartiEkleGuncelle(kart);
    if (!ben || c.kod() != 1)
        co_return;
    KwDialogs::snackBar(dil("Bilgi"), dil("İşlem başarılı"), 1000);
    // Reached after a successful save. Closing ends the modal that the list page waits on in
    // olustur, which then reloads; after a mismatch or a failed save the page stays open for
    // another try.
    kwSayfaKapat(this);
}
