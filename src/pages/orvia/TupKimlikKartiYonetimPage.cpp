/*
 * Builds the editor for one cylinder card around a state object that holds the data and the rules.
 * ciz makes the widgets from that state, emptying both tabs and filling them again whenever the
 * state reports a change. In the other direction, typed text goes straight into the state's kart
 * map, dates go through tarihSec, and the two picker coroutines store the row chosen on another
 * page and redraw. Saving runs in the state, which calls back through two functions installed here
 * to ask about printing and to open the label page.
 */
#include "TupKimlikKartiYonetimPage.h"

#include "KavDil.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwAppBar.h"
#include "KwDateTime.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "OrviaTemizle.h"
#include "KwNavigator.h"
#include "KwTiklanabilir.h"
#include "KwUcluGrup.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TopluTupKimlikKartiOlusturPage.h"
#include "KwKaydedilmemis.h"
#include "KwKaydetEylemi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t tupGlif = 0xe1b1;

bool secimVar(const QVariant &v)
{
    // A result that is not a map, or is an empty one, counts as no choice; the pickers then leave
    // the earlier choice as it was.
    return v.typeId() == QMetaType::QVariantMap && !v.toMap().isEmpty();
}

} // namespace

TupKimlikKartiYonetimPage::TupKimlikKartiYonetimPage(std::optional<QVariantMap> kart, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<TupKimlikKartiYonetimPageState>(std::move(kart)))
{
    setObjectName(L("tupKimlikKartiYonetimPage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *cubuk = new KwAppBar(this, dil("Tüp Kimlik Kartı Yönetim"));
    kok->addWidget(cubuk);
    // The callbacks below hold the page weakly, so one that runs after the page is gone finds null
    // instead of a dangling pointer.
    QPointer<TupKimlikKartiYonetimPage> ben(this);
    QToolButton *toplu = cubuk->ikonAksiyonu(tupGlif, L("topluButonu"));
    connect(toplu, &QToolButton::clicked, this, [ben] {
        if (KwNavigator *n = ben ? KwNavigator::of(ben) : nullptr)
            n->push(new TopluTupKimlikKartiOlusturPage, L("TopluTupKimlikKartiOlusturPage"));
    });
    QToolButton *kaydet = cubuk->ikonAksiyonu(KwIkon::onay, L("kaydetButonu"));
    (new KwKaydetEylemi(this))->dugme(kaydet, [this] { return m_state->kaydet(); });
    // The tabs come before the first ciz, because kaydirmaliListe sets m_genel and m_diger through
    // the pointers it is given.
    m_sekmeler = new QTabWidget(this);
    m_sekmeler->addTab(KwListeCercevesi::kaydirmaliListe(&m_genel), dil("Genel Bilgiler"));
    m_sekmeler->addTab(KwListeCercevesi::kaydirmaliListe(&m_diger), dil("Diğer Bilgiler"));
    kok->addWidget(m_sekmeler, 1);

    // False ends the save without a label. A page that has closed gives the same answer, as there
    // is nobody left to ask.
    m_state->yazdirSor = [ben]() -> QCoro::Task<bool> {
        if (!ben)
            co_return false;
        KwDialogs d;
        co_return co_await d.showAlert(ben, dil("İşlem başarılı."), dil("Barkod yazdırmak ister misiniz?"), true);
    };
    m_state->barkodYazdir = [ben](QVariantMap kart) -> QCoro::Task<void> {
        if (!ben)
            co_return;
        const QVariantMap a { { L("kart"), kart } };
        co_await SayfaKayitlari::modalAc(ben, L("BarkodYazdirPage"), a);
    };
    connect(m_state.get(), &TupKimlikKartiYonetimPageState::degisti, this, &TupKimlikKartiYonetimPage::ciz);
    connect(m_state.get(), &TupKimlikKartiYonetimPageState::kartKaydedildi, this,
        &TupKimlikKartiYonetimPage::kartKaydedildi);
    // The first drawing is made by hand because yukle returns without a signal for a new card,
    // whose tabs would otherwise stay empty. An existing card is drawn here with placeholders and
    // again after its look-ups.
    ciz();
    kwKaydedilmemisSor(this, [ben] { return ben && ben->m_state->kaydedilmemisVar(); });
    // the look-ups after the first frame
    QTimer::singleShot(0, this, [ben] {
        if (ben)
            ben->m_state->yukle();
    });
}

TupKimlikKartiYonetimPage::~TupKimlikKartiYonetimPage() = default;

void TupKimlikKartiYonetimPage::ciz()
{
    // Whatever lives only in a widget is lost here, so the inputs write to the state as soon as
    // they change.
    orviaTemizle(m_genel);
    orviaTemizle(m_diger);
    TupKimlikKartiYonetimPageState &s = *m_state;
    QPointer<TupKimlikKartiYonetimPage> ben(this);
    // Makes a labelled text field for one key of the card; the key also serves as the object name.
    auto alan = [&](const char *baslik, const char *anahtar) -> QWidget * {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(4, 2, 4, 2);
        v->addWidget(new QLabel(dil(baslik)));
        auto *e = new QLineEdit(s.kart.value(L(anahtar)).toString());
        e->setObjectName(L(anahtar));
        const QString k = L(anahtar);
        // textEdited fires for typing and not for setText, and the insert sends no degisti, so the
        // field is not rebuilt under the cursor.
        connect(e, &QLineEdit::textEdited, this, [ben, k](const QString &t) {
            if (ben)
                ben->m_state->kart.insert(k, t);
        });
        v->addWidget(e);
        return w;
    };
    // Adds a tappable row to the first tab. Its text is fixed when drawn, which is why the pickers
    // end with a ciz.
    auto secici = [&](const char *baslik, const char *ad, const QString &deger, std::function<void()> ac) {
        auto *t = new KwTiklanabilir;
        t->setObjectName(L(ad));
        auto *v = new QVBoxLayout(t);
        v->addWidget(new QLabel(dil(baslik)));
        auto *d = new QLabel(deger);
        d->setObjectName(L("secilen"));
        v->addWidget(d);
        connect(t, &KwTiklanabilir::tiklandi, this, ac);
        m_genel->addWidget(t);
        KwListeCercevesi::ayracEkle(m_genel);
    };
    // On an existing card the fields tested with alanKontrol appear only once yukle has filled the
    // rights list.
    if (s.alanKontrol(L("SERI_NO")))
        m_genel->addWidget(alan("Barkod Numarası", "SERI_NO"));
    m_genel->addWidget(alan("Entegre Seri Numarası", "SERI_NO_ENT"));
    if (s.alanKontrol(L("SERI_NO_URETICI")))
        m_genel->addWidget(alan("Üretici Seri No", "SERI_NO_URETICI"));
    if (s.alanKontrol(L("TUP_CINSI")))
        secici("Tüp Cinsi", "tupCinsi", s.secilenTur.value(L("NAME")).toString(), [ben] {
            if (ben)
                ben->tupCinsiSecModal();
        });
    secici("Üretici Firma", "ureticiFirma", s.secilenFirma.value(L("DEFINITION_")).toString(), [ben] {
        if (ben)
            ben->firmaSecModal(2);
    });
    // The owner can be picked only while the card is new; on an existing one the row is left out.
    if (s.yeni())
        secici("Tüp Sahibi", "tupSahibi", s.secilenSahip.value(L("DEFINITION_")).toString(), [ben] {
            if (ben)
                ben->firmaSecModal(1);
        });
    QList<QWidget *> tarihler;
    for (const auto &[baslik, anahtar] : QList<std::pair<const char *, const char *>> {
             { "Üretim Tarihi", "URETIM_TARIHI" }, { "Son Test Tarihi", "SON_TEST_TARIHI" },
             { "Gelecek Test Tarihi", "GELECEK_TEST_TARIHI" } }) {
        if (!s.alanKontrol(L(anahtar)))
            continue;
        KwDateTime::Ayarlar a;
        const auto t = KavTarih::oku(s.kart.value(L(anahtar)).toString());
        // Text that cannot be read as a date shows today, while the card keeps its own text until
        // a date is picked.
        a.value = t && t->gecerli() ? t->zaman.date() : QDate::currentDate();
        auto *etiket = new QLabel(dil(baslik));
        a.title = etiket;
        const QString k = L(anahtar);
        a.onChanged = [ben, k](QVariant v) {
            if (ben && v.typeId() == QMetaType::QDate)
                ben->m_state->tarihSec(k, v.toDate());
        };
        auto *d = new KwDateTime(a);
        d->setObjectName(k);
        tarihler << d;
    }
    if (!tarihler.isEmpty()) {
        m_genel->addWidget(new KwUcluGrup(tarihler));
        KwListeCercevesi::ayracEkle(m_genel);
    }
    m_genel->addStretch(1);

    QList<QWidget *> diger;
    if (s.alanKontrol(L("EK_BARKOD")))
        diger << alan("Ek Barkod", "EK_BARKOD");
    diger << alan("İşletme Basıncı", "ISLETME_BASINCI") << alan("Test Basıncı", "TEST_BASINCI")
          << alan("Standart No", "STANDART_NO") << alan("Pi Kontrol", "PI_KONTROL")
          << alan("Et Kalınlığı", "TUP_ET_KALINLIGI") << alan("Su Hacmi", "TUP_SU_HACMI")
          << alan("Tüp Ağırlık", "TUP_AGIRLIK") << alan("Son Test Kuruluş", "SON_TEST_YAPAN_KURULUS")
          << alan("Vana Bağlantı", "VANA_BAGLANTI");
    // Nine fields fill three rows of three. With EK_BARKOD there are ten, and the fourth row holds
    // one, since mid returns what is left.
    for (int i = 0; i < diger.size(); i += 3)
        m_diger->addWidget(new KwUcluGrup(diger.mid(i, 3)));
    m_diger->addStretch(1);
}

QCoro::Task<void> TupKimlikKartiYonetimPage::tupCinsiSecModal()
{
    QPointer<TupKimlikKartiYonetimPage> ben(this);
    const QVariantMap filtre { { L("MIKTAR"), 0 }, { L("OPERATOR"), 0 }, { L("KATEGORI"), L("Tümü") },
        { L("OZEL_KOD"), L("TUP") }, { L("OZEL_KOD2"), QString() }, { L("OZEL_KOD3"), QString() },
        { L("OZEL_KOD4"), QString() }, { L("OZEL_KOD5"), QString() } };
    const QVariantMap a { { L("sayfaModu"), 1 }, { L("cokluUrunSecimi"), false }, { L("belgeTipi"), -1 },
        { L("tumunuSecGoster"), false }, { L("baslangicFiltresi"), filtre } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(this, L("StokListePage"), a);
    // The page may have been destroyed while the list was open, so ben is tested before a member
    // is used again.
    if (!ben || !secimVar(sonuc))
        co_return;
    ben->m_state->secilenTur = sonuc.toMap();
    ben->ciz();
}

// Fills one of two choices from the same account list: 1 sets the owner, any other value the
// manufacturer. The card's own id fields stay as they are until kaydet copies the LOGICALREF into
// them.
QCoro::Task<void> TupKimlikKartiYonetimPage::firmaSecModal(int tur)
{
    QPointer<TupKimlikKartiYonetimPage> ben(this);
    const QVariantMap a { { L("mod"), 1 } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(this, L("MusteriListePage"), a);
    if (!ben || !secimVar(sonuc))
        co_return;
    (tur == 1 ? ben->m_state->secilenSahip : ben->m_state->secilenFirma) = sonuc.toMap();
    ben->ciz();
}
