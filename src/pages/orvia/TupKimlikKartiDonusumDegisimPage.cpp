/*
 * Lets the user gather cylinders and then give them all a new type or a new owner in one call to
 * the service. The state object holds the target and the cylinders, applies the rules for adding
 * one, and saves the whole selection locally after changes so that it can be restored when the
 * page opens again. The page feeds it search text and clicks and redraws itself on degisti. Both
 * modes share the same saved selection, and the mode decides which target counts and which
 * endpoint is called.
 */
#include "TupKimlikKartiDonusumDegisimPage.h"

#include "BllTupKimlikKarti.h"
#include "KavDil.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwSearchBar.h"
#include "KwTiklanabilir.h"
#include "M_TUP_KIMLIK_KARTI.h"
#include "OrviaTemizle.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TupKimlikKartiBack.h"
#include "TupKimlikKartlariPageState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Both modes write under this one key, so a list begun in one of them is not kept apart from the
// other's.
const QString anahtar = QStringLiteral("donusumDetayJson");

// A picker closed without a choice and a saved field without content both fail this test, so
// neither can replace a target that is already set.
bool secimVar(const QVariant &v)
{
    return v.typeId() == QMetaType::QVariantMap && !v.toMap().isEmpty();
}

} // namespace

TupKimlikKartiDonusumDegisimPageState::TupKimlikKartiDonusumDegisimPageState(
    TupKimlikKartiDonusumDegisimPageEnum mod, QObject *parent)
    : QObject(parent)
    , hedefTur(bosTur())
    , yeniSahip(bosSahip())
    , m_mod(mod)
{
}

QVariantMap TupKimlikKartiDonusumDegisimPageState::bosTur()
{
    // The reference -1 marks "nothing chosen": donusturDegistir refuses a target whose reference
    // is not above 0, and yenile shows the hint for it.
    return { { L("LOGICALREF"), -1 }, { L("NAME"), dil("Seçmek için tıklayınız..") } };
}

QVariantMap TupKimlikKartiDonusumDegisimPageState::bosSahip()
{
    return { { L("LOGICALREF"), -1 }, { L("DEFINITION_"), dil("Seçmek için tıklayınız..") } };
}

const QVariantMap &TupKimlikKartiDonusumDegisimPageState::referans() const
{
    return m_mod == TupKimlikKartiDonusumDegisimPageEnum::donusum ? hedefTur : yeniSahip;
}

void TupKimlikKartiDonusumDegisimPageState::donusumDetayGetir()
{
    const QVariantMap kayit = KavLocalStorage().getLocalStorageJson().toMap();
    // A store without either target key leaves the placeholders and the empty list alone and sends
    // no signal, which is why the page draws once on its own after this call.
    if (!kayit.contains(L("tupSahibi")) && !kayit.contains(L("tupStok")))
        return;
    if (secimVar(kayit.value(L("tupSahibi"))))
        yeniSahip = kayit.value(L("tupSahibi")).toMap();
    if (secimVar(kayit.value(L("tupStok"))))
        hedefTur = kayit.value(L("tupStok")).toMap();
    tupler.clear();
    // Passing each saved row through the card model gives it the same set of fields as a card
    // added by detayEkle, so both kinds can be compared, shown and posted alike.
    for (const QVariant &v : kayit.value(L("detaylar")).toList())
        if (v.typeId() == QMetaType::QVariantMap)
            tupler << M_TUP_KIMLIK_KARTI::fromJson(v.toMap()).toJson();
    Q_EMIT degisti();
}

QCoro::Task<void> TupKimlikKartiDonusumDegisimPageState::tupKimlikKartiAra()
{
    QPointer<TupKimlikKartiDonusumDegisimPageState> ben(this);
    TupAramaFiltresi f;
    f.parametreler = TupKimlikKartlariPageState::parametreler();
    const QList<QVariantMap> l = BllTupKimlikKarti().tupKimlikKartiAra(aramaMetni, f);
    // The text is emptied as soon as the search has run, whatever it found, so the field is ready
    // for the next serial number. One hit is added directly, several open the picker, and none
    // adds nothing.
    aramaMetni.clear();
    Q_EMIT aramaMetniBosaldi();
    if (l.size() == 1) {
        detayEkle(l.first());
    } else if (l.size() > 1) {
        // the picker offers the cards the text matched, not an empty list to search again
        QVariantList bulunan;
        for (const QVariantMap &k : l)
            bulunan << k;
        const QVariantMap a { { L("mod"), 1 }, { L("onYuklenenler"), bulunan }, { L("listeTuru"), L("tupListesi") },
            { L("online"), false }, { L("aktiflik"), qint64(-1) } };
        const QVariant secilen = co_await SayfaKayitlari::modalAc(baglam, L("TupKimlikKartlariPage"), a, true);
        // The state goes when its page closes, and the picker may be open for long, so ben must be
        // tested before detayEkle is called.
        if (!ben)
            co_return;
        if (secimVar(secilen))
            detayEkle(secilen.toMap());
    }
    // Compared with true and not merely tested for presence: a missing setting gives an invalid
    // QVariant, which is not equal to true, and so leaves the focus where it is.
    if (Static::ayarlarJson().value(L("OTOMATIK_DETAY_SONRASI_FOCUS")) == QVariant(true))
        Q_EMIT odakIste();
}

// The checks run in a fixed order: first the card's status, then whether it is already in the
// list, then its warehouse. A card is appended only when it passes all three, and degisti is sent
// only then.
void TupKimlikKartiDonusumDegisimPageState::detayEkle(const QVariantMap &satir)
{
    const QVariantMap kart = M_TUP_KIMLIK_KARTI::fromJson(satir).toJson();
    const qint64 durum = kart.value(L("HAREKET_DURUM_ID")).toLongLong();
    KwDialogs d;
    if (durum == 8 || durum == 9) {
        d.showAlert(baglam, dil("Uyarı"), dil("Müşterideki tüplere bu işlemi uygulayamazsınız."), false);
    } else {
        const QVariant id = kart.value(L("ID"));
        // Cards are the same when their IDs are equal as numbers. Scanning the card with ID 15
        // twice leaves one entry, and the second scan is passed over without a message.
        const bool var = std::any_of(tupler.cbegin(), tupler.cend(),
            [&](const QVariantMap &t) { return t.value(L("ID")).toLongLong() == id.toLongLong(); });
        if (!var) {
            const QVariant depo = KavLocalStorage().storagePersonelGetirMapped().value(L("WAREHOUSE_REF"));
            // A user without a warehouse reference counts as warehouse 0, so a card is compared
            // with 0 in that case.
            const qint64 kullaniciDepo = depo.isValid() && !depo.isNull() ? depo.toLongLong() : 0;
            if (kart.value(L("SON_DURUM_DEPO_ID")).toLongLong() == kullaniciDepo) {
                tupler << kart;
                Q_EMIT degisti();
            } else {
                d.showAlert(
                    baglam, dil("Uyarı"), dil("Sadece deponuzda ki tüplere bu işlemi uygulayabilirsiniz."), false);
            }
        }
    }
    // Reached after a refusal as well; the list is unchanged then and the same content is written
    // again.
    jsonDetayEkleGuncelle();
}

void TupKimlikKartiDonusumDegisimPageState::detaySil(int sira)
{
    // The position comes from a button drawn earlier, so one that no longer fits the list is
    // ignored instead of removing beyond its end.
    if (sira < 0 || sira >= tupler.size())
        return;
    tupler.removeAt(sira);
    // a removed cylinder must not come back with the next opening
    jsonDetayEkleGuncelle();
    Q_EMIT degisti();
}

QCoro::Task<void> TupKimlikKartiDonusumDegisimPageState::referansTupStokSec()
{
    QPointer<TupKimlikKartiDonusumDegisimPageState> ben(this);
    // The stock list opens with this as its starting filter, where OZEL_KOD is set to "TUP" and
    // the other codes are left open.
    const QVariantMap arama { { L("MIKTAR"), 0 }, { L("OPERATOR"), 0 }, { L("KATEGORI"), L("Tümü") },
        { L("YETKI_KOD"), QString() }, { L("OZEL_KOD"), L("TUP") }, { L("OZEL_KOD2"), QString() },
        { L("OZEL_KOD3"), QString() }, { L("OZEL_KOD4"), QString() }, { L("OZEL_KOD5"), QString() } };
    const QVariantMap a { { L("sayfaModu"), 1 }, { L("cokluUrunSecimi"), false }, { L("belgeTipi"), -1 },
        { L("tumunuSecGoster"), false }, { L("baslangicFiltresi"), arama } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("StokListePage"), a, true);
    if (!ben)
        co_return;
    // Without a choice the old target stays. Saving and redrawing happen either way, which then
    // changes nothing.
    if (secimVar(sonuc))
        hedefTur = sonuc.toMap();
    jsonDetayEkleGuncelle();
    Q_EMIT degisti();
}

QCoro::Task<void> TupKimlikKartiDonusumDegisimPageState::referansTupSahibiSec()
{
    QPointer<TupKimlikKartiDonusumDegisimPageState> ben(this);
    const QVariantMap a { { L("mod"), 1 } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("MusteriListePage"), a, true);
    if (!ben)
        co_return;
    // The chosen customer's map is kept whole, since yenile needs DEFINITION_ from it and
    // donusturDegistir its LOGICALREF.
    if (secimVar(sonuc))
        yeniSahip = sonuc.toMap();
    jsonDetayEkleGuncelle();
    Q_EMIT degisti();
}

// The entry is written as a whole, with both targets whatever the mode. Leaving one out would lose
// the other mode's choice, because each write replaces the previous content.
void TupKimlikKartiDonusumDegisimPageState::jsonDetayEkleGuncelle()
{
    QVariantList detaylar;
    for (const QVariantMap &t : std::as_const(tupler))
        detaylar << t;
    const QVariantMap kayit { { L("tupSahibi"), yeniSahip }, { L("tupStok"), hedefTur }, { L("detaylar"), detaylar } };
    KavLocalStorage().setLocalStorageString(anahtar, QString::fromUtf8(KavJson::yaz(kayit)));
}

// The steps build on each other: confirm, check target and list, post, clear the saved list and
// refresh the local cards, and last touch the page. Up to the post a closed page ends the
// operation; after it the local data is still brought up to date, and only the messages and the
// redraw are left out.
QCoro::Task<void> TupKimlikKartiDonusumDegisimPageState::donusturDegistir()
{
    QPointer<TupKimlikKartiDonusumDegisimPageState> ben(this);
    KwDialogs d;
    const bool evet
        = co_await d.showAlert(baglam, dil("Uyarı"), dil("İşlemi gerçekleştirmek istiyor musunuz ?"), true);
    if (!ben || !evet)
        co_return;
    // the reference of this mode: the other mode's one, restored from the store, is no target
    const qint64 id = referans().value(L("LOGICALREF")).toLongLong();
    const bool donusum = m_mod == TupKimlikKartiDonusumDegisimPageEnum::donusum;
    // An empty list is reported before a missing target. With no cylinders and no type the user is
    // asked to add cylinders; with one cylinder and no type he is asked for the type, or for the
    // owner in the other mode.
    if (id <= 0 || tupler.isEmpty()) {
        const char *neden = tupler.isEmpty() ? "donusum_tup_ekleyiniz"
            : donusum                        ? "donusum_tur_seciniz"
                                             : "degisim_sahip_seciniz";
        d.showAlert(baglam, dil("Uyarı"), dil(neden), false);
        co_return;
    }
    const QString yolEki = donusum ? L("/TupDonusumIslemi") : L("/TupSahibiDegistir");
    // The list is copied before the wait, so what is posted no longer depends on tupler or on the
    // page staying open.
    const QList<QVariantMap> gidecek = tupler;
    // The service object lives in the coroutine frame and not in the page, so the post can finish
    // after the page has closed.
    TupKimlikKartiBack back;
    const qint64 kod = co_await back.tupDonusumDegisimIslemi(gidecek, id, yolEki, true);
    // cleared only once done, even when the page has closed meanwhile: a refused or failed
    // operation keeps the scanned list for the next opening
    if (kod == 1) {
        KavLocalStorage().setLocalStorageString(anahtar, QString());
        // The service holds the new type or owner now; the local cards follow at once, so a
        // document does not build its gas lines from the old type.
        BllTupKimlikKarti kartlar;
        // Awaited before the success message, so the user is told only after the refresh of the
        // local cards has ended.
        co_await kartlar.syncTupKimlikKarti(nullptr, true);
    }
    if (!ben)
        co_return;
    if (kod == 1) {
        KwDialogs::snackBar(dil("Bilgi"), dil("İşlem başarılı"), 1000);
        // The chosen target stays in memory for a next batch; it is saved again with the next
        // change, as the stored entry was just emptied.
        tupler.clear();
        Q_EMIT degisti();
    } else {
        KwDialogs::snackBar(dil("Uyarı"), dil("Bir hata oluştu"), 1000);
    }
}

TupKimlikKartiDonusumDegisimPage::TupKimlikKartiDonusumDegisimPage(
    TupKimlikKartiDonusumDegisimPageEnum mod, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<TupKimlikKartiDonusumDegisimPageState>(mod))
{
    setObjectName(L("tupKimlikKartiDonusumDegisimPage"));
    // The state opens its dialogs and pickers on this widget, so it must be set before a signal
    // can start one of its operations.
    m_state->baglam = this;
    const bool donusum = mod == TupKimlikKartiDonusumDegisimPageEnum::donusum;
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(0);
    auto *cubuk = new KwAppBar(this, dil("Tup ") + (donusum ? dil("Dönüşüm") : dil("Değişim")));
    QPointer<TupKimlikKartiDonusumDegisimPage> ben(this);
    QToolButton *uygula = cubuk->ikonAksiyonu(KwIkon::onay, L("uygulaButonu"));
    connect(uygula, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->donusturDegistir();
    });
    kok->addWidget(cubuk);

    // the search options menu, or nothing when the company fixes the options
    QToolButton *secenekler = nullptr;
    // The menu works on this map through a plain pointer, and the toggle handlers go on using it
    // after the constructor has returned. Shared ownership keeps it alive as long as one of those
    // handlers exists.
    auto parametreler = std::make_shared<QVariantMap>(TupKimlikKartlariPageState::parametreler());
    if (auto menu = BllTupKimlikKarti().aramaParametre(parametreler.get())) {
        secenekler = new QToolButton;
        secenekler->setObjectName(L("aramaSecenekleri"));
        secenekler->setIcon(KwIkon::ikon(KwIkon::glifKodu(L("settings")), Static::renkGetir()));
        secenekler->setPopupMode(QToolButton::InstantPopup);
        auto *m = new QMenu(secenekler);
        for (const AramaSecenegi &g : menu->girdiler()) {
            QAction *act = m->addAction(Static::getLangData(g.baslik));
            act->setCheckable(true);
            // The tick is set before toggled is connected, so building the menu does not write the
            // options back.
            act->setChecked(menu->deger(g.anahtar).toBool());
            const QString a = g.anahtar;
            // The stored options are read afresh on each toggle, then the one key is changed and
            // the whole map written. Working on the map read at opening would undo changes made to
            // the options since then.
            connect(act, &QAction::toggled, this, [parametreler, a](bool deger) {
                *parametreler = TupKimlikKartlariPageState::parametreler();
                TupAramaMenusu(parametreler.get()).degistir(a, deger);
                TupKimlikKartlariPageState::parametreleriYaz(*parametreler);
            });
        }
        secenekler->setMenu(m);
    }
    KwSearchBar::Ayarlar sa;
    sa.prefix = secenekler;
    sa.onChanged = [ben](QString t) {
        if (ben)
            ben->m_state->aramaMetni = t;
    };
    sa.onSubmit = [ben](QString t) {
        if (!ben)
            return;
        // Stored again on submit, so the search runs with the submitted text even if the last
        // onChanged brought a different one.
        ben->m_state->aramaMetni = t;
        ben->m_state->tupKimlikKartiAra();
    };
    m_arama = new KwSearchBar(sa);
    m_arama->setObjectName(L("aramaAlani"));
    kok->addWidget(m_arama);

    auto *kutu = new KwTiklanabilir;
    kutu->setObjectName(L("referansKutusu"));
    kutu->setStyleSheet(L("background: white; border-bottom: 2px solid #FF9800;"));
    auto *kv = new QVBoxLayout(kutu);
    m_referans = new QLabel;
    m_referans->setObjectName(L("referansAdi"));
    m_referans->setStyleSheet(L("font-weight: bold; border: none;"));
    kv->addWidget(m_referans);
    auto *alt = new QLabel(donusum ? dil("Dönüştürülecek Tüp Kimlik Kartı") : dil("Yeni Tüp Sahibi"));
    alt->setStyleSheet(L("border: none;"));
    kv->addWidget(alt);
    // One box serves both modes: the mode fixed at construction decides whether a tap opens the
    // stock list or the customer list.
    connect(kutu, &KwTiklanabilir::tiklandi, this, [ben, donusum] {
        if (!ben)
            return;
        if (donusum)
            ben->m_state->referansTupStokSec();
        else
            ben->m_state->referansTupSahibiSec();
    });
    kok->addWidget(kutu);

    QWidget *liste = KwListeCercevesi::kaydirmaliListe(&m_liste);
    kok->addWidget(liste, 1);

    // Connected after m_referans and m_liste exist, because yenile writes to both, and before the
    // saved selection is loaded, because loading sends degisti.
    connect(m_state.get(), &TupKimlikKartiDonusumDegisimPageState::degisti, this, &TupKimlikKartiDonusumDegisimPage::yenile);
    connect(m_state.get(), &TupKimlikKartiDonusumDegisimPageState::aramaMetniBosaldi, this,
        [this] { m_arama->alan()->clear(); });
    connect(m_state.get(), &TupKimlikKartiDonusumDegisimPageState::odakIste, this,
        [this] { m_arama->alan()->setFocus(); });
    m_state->donusumDetayGetir();
    // Needed even though loading may have drawn already: with nothing saved no signal comes, and
    // the hint would be missing.
    yenile();
    m_arama->alan()->setFocus();
}

TupKimlikKartiDonusumDegisimPage::~TupKimlikKartiDonusumDegisimPage() = default;

void TupKimlikKartiDonusumDegisimPage::yenile()
{
    const bool donusum = m_state->mod() == TupKimlikKartiDonusumDegisimPageEnum::donusum;
    // nothing chosen yet: the hint in today's language, not the one a saved selection kept
    const QVariantMap &referans = donusum ? m_state->hedefTur : m_state->yeniSahip;
    // The name sits under a different key in each mode: NAME for a stock item, DEFINITION_ for a
    // customer. It is shown only for a reference above 0.
    m_referans->setText(referans.value(L("LOGICALREF")).toLongLong() > 0
            ? referans.value(donusum ? L("NAME") : L("DEFINITION_")).toString()
            : dil("Seçmek için tıklayınız.."));
    orviaTemizle(m_liste);
    QPointer<TupKimlikKartiDonusumDegisimPage> ben(this);
    // The rows are rebuilt from the list each time, so a row's position on the page and its index
    // in tupler agree after a redraw.
    for (int i = 0; i < m_state->tupler.size(); ++i) {
        const QVariantMap &t = m_state->tupler.at(i);
        auto *satir = new QWidget;
        satir->setObjectName(L("tupSatiri"));
        auto *h = new QHBoxLayout(satir);
        auto *v = new QVBoxLayout;
        // Serial number "A12" with type "Oksijen" gives "(A12)  | Oksijen".
        auto *baslik = KwListeParcalari::etiket(L("(") + t.value(L("SERI_NO")).toString() + L(")  | ")
            + t.value(L("TUP_STOK_ADI")).toString());
        baslik->setObjectName(L("tupBasligi"));
        baslik->setStyleSheet(L("font-weight: bold; color: #E64A19;"));
        v->addWidget(baslik);
        for (const auto &[etiket, alan] : { std::pair { "Müşteri : ", "SON_DURUM_MUSTERI" },
                 std::pair { "Depo : ", "SON_DURUM_DEPO" }, std::pair { "Son Hareket : ", "HAREKET_DURUM_ADI" } }) {
            auto *e = KwListeParcalari::etiket(Static::getLangData(L(etiket)) + t.value(L(alan)).toString());
            e->setStyleSheet(L("font-style: italic;"));
            v->addWidget(e);
        }
        h->addLayout(v, 1);
        auto *sil = KwListeCercevesi::ikonButonu(L("tupSilButonu"), KwIkon::sil, Qt::red);
        // The button remembers its index, not the card. That holds because detaySil sends degisti
        // after removing: of three rows, deleting the first redraws the other two with indexes 0
        // and 1.
        connect(sil, &QToolButton::clicked, this, [ben, i] {
            if (ben)
                ben->m_state->detaySil(i);
        });
        h->addWidget(sil);
        m_liste->addWidget(satir);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    m_liste->addStretch(1);
}
