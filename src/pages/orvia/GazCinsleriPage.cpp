/*
 * Lists gas items from the local item view and edits the ADR data of one of them through the
 * service. Both screens pair a state object that holds the data with a widget that redraws from it
 * when degisti() arrives. A search fills satirlar, ciz() turns it into rows, and a tap passes the
 * row's index to sec(), which hands the gas back or opens the editor. The editor draws empty
 * fields first, merges the loaded values with what was typed meanwhile, and closes after a
 * successful save.
 */
#include "GazCinsleriPage.h"

#include "BllViewStokKarti.h"
#include "KavDil.h"
#include "KavHata.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "Ortak.h"
#include "OrviaTemizle.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A missing key gives an invalid QVariant, which also counts as null, so the caller gets empty
// text in both cases.
QString metin(const QVariantMap &m, const QString &k)
{
    const QVariant v = m.value(k);
    return v.isNull() ? QString() : v.toString();
}

} // namespace

GazCinsleriPageState::GazCinsleriPageState(int mod, QObject *parent)
    : QObject(parent)
    , m_mod(mod)
{
    // stokAra() reads OZEL_KOD alone from this map; changing another entry does not alter its
    // query.
    filtre = { { L("MIKTAR"), 0 }, { L("OPERATOR"), 0 }, { L("KATEGORI"), L("Tümü") }, { L("OZEL_KOD"), L("GAZ") },
        { L("OZEL_KOD2"), QString() }, { L("OZEL_KOD3"), QString() }, { L("OZEL_KOD4"), QString() },
        { L("OZEL_KOD5"), QString() } };
}

void GazCinsleriPageState::stokAra(const QString &metni)
{
    aranan = metni;
    const QString ozelKod = filtre.value(L("OZEL_KOD")).toString();
    // The condition and degerler grow together: each "?" needs its value appended in the same
    // order. An empty OZEL_KOD drops the SPECODE test, and the search then covers items of any
    // code.
    QString kosul = L(" AND MAINUNIT = 1");
    QVariantList degerler;
    if (!ozelKod.isEmpty()) {
        kosul += L(" AND SPECODE = ?");
        degerler << ozelKod;
    }
    try {
        satirlar = BllViewStokKarti::groupItems(BllViewStokKarti().stokAra(aranan, kosul, degerler, 1));
    } catch (const VeritabaniHatasi &) {
        // no item view before the first download: nothing to list yet
        satirlar.clear();
    }
    Q_EMIT degisti();
}

GazCinsleriPage::GazCinsleriPage(int mod, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<GazCinsleriPageState>(mod))
{
    setObjectName(L("gazCinsleriPage"));
    auto *cerceve = new KwListeCercevesi(this, dil("Gaz Cinsleri"));
    KwSearchBar::Ayarlar a;
    QPointer<GazCinsleriPage> ben(this);
    a.onSubmit = [ben](QString t) {
        if (ben)
            ben->m_state->stokAra(t);
    };
    cerceve->aramaEkle(a, L("gazArama"));
    m_liste = cerceve->listeEkle();
    // Connected before the first search, because stokAra() emits degisti() before it returns and
    // that signal draws the first rows.
    connect(m_state.get(), &GazCinsleriPageState::degisti, this, &GazCinsleriPage::ciz);
    m_state->stokAra();
}

GazCinsleriPage::~GazCinsleriPage() = default;

void GazCinsleriPage::ciz()
{
    orviaTemizle(m_liste);
    QPointer<GazCinsleriPage> ben(this);
    for (int i = 0; i < m_state->satirlar.size(); ++i) {
        const QVariantMap g = m_state->satirlar.at(i);
        // value(0) on an empty DETAYLAR yields an invalid value and so an empty map; the row is
        // still drawn, with no amounts to format.
        const QVariantMap ilk = g.value(L("DETAYLAR")).toList().value(0).toMap();
        auto *satir = new QPushButton;
        satir->setObjectName(L("gazSatiri"));
        satir->setFlat(true);
        auto *h = new QHBoxLayout(satir);
        auto *sol = new QVBoxLayout;
        auto *ad = KwListeParcalari::etiket(metin(g, L("NAME")));
        ad->setObjectName(L("gazAdi"));
        sol->addWidget(ad);
        sol->addWidget(KwListeParcalari::etiket(Ortak::formatMoney(ilk.value(L("CIKIS")))));
        h->addLayout(sol, 1);
        h->addWidget(KwListeParcalari::etiket(Ortak::formatMoney(ilk.value(L("KALAN")))));
        satir->setMinimumHeight(56);
        // The index stays valid because a new search emits degisti() and the rows are rebuilt with
        // satirlar. sec() checks the range again, since it can also be called from outside.
        connect(satir, &QPushButton::clicked, this, [ben, i] {
            if (ben)
                ben->sec(i);
        });
        m_liste->addWidget(satir);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    m_liste->addStretch(1);
}

QCoro::Task<void> GazCinsleriPage::sec(int sira)
{
    if (sira < 0 || sira >= m_state->satirlar.size())
        co_return;
    const QVariantMap g = m_state->satirlar.at(sira);
    if (m_state->mod() == 1) {
        kwSayfaKapat(this, g);
        co_return;
    }
    const QVariantMap ilk = g.value(L("DETAYLAR")).toList().value(0).toMap();
    QVariantMap a;
    a.insert(L("gaz"), ilk);
    co_await SayfaKayitlari::modalAc(this, L("AdrYonetimPage"), a);
}

const QList<QPair<QString, QString>> &AdrYonetimPageState::alanlar()
{
    // The first of each pair serves as the key in adr, the object name of the input and the key
    // passed to yaz(), so all three must stay equal. The label goes through the translation when
    // drawn.
    static const QList<QPair<QString, QString>> l { { L("UN_NUMARASI"), L("Un Numarası") }, { L("SINIFI"), L("Sınıfı") },
        { L("ETIKETLER"), L("Etiketler") }, { L("PAKETLEME_GRUBU"), L("Paketleme Grubu") },
        { L("TUNEL_KISITLAMA_KODU"), L("Tünel Kısıtalama Kodu") }, { L("SINIFLANDIRMA_KODU"), L("Sınıflandırma Kodu") },
        { L("SANBAK_GAZ_ID"), L("Sanbak Gaz Numarası") } };
    return l;
}

AdrYonetimPageState::AdrYonetimPageState(QVariantMap gaz, QObject *parent)
    : QObject(parent)
    , m_gaz(std::move(gaz))
{
    for (const auto &a : alanlar())
        adr.insert(a.first, QString());
}

// Takes a number before waiting and drops the answer if a newer load has started since. The check
// on ben must come first, as m_yuklemeler is a member and is gone with the object.
QCoro::Task<void> AdrYonetimPageState::gazAdrBilgileriGetir()
{
    QPointer<AdrYonetimPageState> ben(this);
    const quint64 no = m_yuklemeler.basla();
    // in the call's own frame: the page may close while it waits
    TupKimlikKartiBack back;
    const QVariant cevap = co_await back.tupGazAdrBilgileriGetir(m_gaz.value(L("LOGICALREF")).toLongLong());
    if (!ben || !m_yuklemeler.enYeni(no))
        co_return;
    if (cevap.typeId() == QMetaType::QVariantMap) {
        QVariantMap yeni = cevap.toMap();
        // Typed keys win over the loaded ones. If the user enters "2" in SINIFI while the load
        // runs and the answer brings "3", adr keeps "2" and takes the other fields from the
        // answer.
        for (const QString &k : std::as_const(m_yazilanlar))
            yeni.insert(k, adr.value(k));
        adr = std::move(yeni);
        Q_EMIT degisti();
    }
}

// Does not emit degisti(): a redraw here would replace the input the user is typing in.
void AdrYonetimPageState::yaz(const QString &anahtar, const QString &deger)
{
    m_yazilanlar.insert(anahtar);
    adr.insert(anahtar, deger);
}

// Returns true for a stored record alone; a refused save shows its reason, and a state destroyed
// during the wait gives false without a message.
QCoro::Task<bool> AdrYonetimPageState::kaydet()
{
    QPointer<AdrYonetimPageState> ben(this);
    TupKimlikKartiBack back;
    const IslemSonucu c = co_await back.tupGazAdrBilgiEkleGuncelle(adr, m_gaz.value(L("LOGICALREF")).toLongLong());
    if (!ben)
        co_return false;
    if (c.basarili()) {
        KwDialogs::snackBar(dil("Bilgi"), dil("İşlem Başarılı"), 1000);
        co_return true;
    }
    KwDialogs::snackBar(dil("Uyarı"), kwIslemHatasi(dil("ADR bilgileri kaydedilemedi."), c), 4000);
    co_return false;
}

AdrYonetimPage::AdrYonetimPage(QVariantMap gaz, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<AdrYonetimPageState>(std::move(gaz)))
{
    setObjectName(L("adrYonetimPage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *cubuk = new KwAppBar(this, dil("ADR (") + metin(m_state->gaz(), L("NAME")) + L(")"));
    kok->addWidget(cubuk);
    QPointer<AdrYonetimPage> ben(this);
    connect(cubuk->ikonAksiyonu(KwIkon::onay, L("kaydetButonu")), &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->kaydet();
    });
    auto *icerik = new QWidget;
    m_alanlar = new QVBoxLayout(icerik);
    kok->addWidget(KwListeCercevesi::kaydirmali(icerik), 1);
    connect(m_state.get(), &AdrYonetimPageState::degisti, this, &AdrYonetimPage::ciz);
    // Shows the empty fields at once; the load starts from the event loop, after the constructor
    // has finished, and redraws when its answer arrives.
    ciz();
    QTimer::singleShot(0, this, [ben] {
        if (ben)
            ben->ac();
    });
}

AdrYonetimPage::~AdrYonetimPage() = default;

QCoro::Task<void> AdrYonetimPage::ac()
{
    co_await m_state->gazAdrBilgileriGetir();
}

void AdrYonetimPage::ciz()
{
    orviaTemizle(m_alanlar);
    for (const auto &[anahtar, etiket] : AdrYonetimPageState::alanlar()) {
        m_alanlar->addWidget(new QLabel(Static::getLangData(etiket)));
        auto *e = new QLineEdit(metin(m_state->adr, anahtar));
        e->setObjectName(anahtar);
        const QString k = anahtar;
        // textEdited reports the user's changes and not text set by code, so loaded values never
        // get marked as typed.
        connect(e, &QLineEdit::textEdited, this, [this, k](const QString &t) { m_state->yaz(k, t); });
        m_alanlar->addWidget(e);
    }
    m_alanlar->addStretch(1);
}

QCoro::Task<void> AdrYonetimPage::kaydet()
{
    QPointer<AdrYonetimPage> ben(this);
    // A failed save leaves the page open with the entered text, ready for another try.
    const bool tamam = co_await m_state->kaydet();
    if (ben && tamam)
        kwSayfaKapat(ben);
}
