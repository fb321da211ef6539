/*
 * Lets the user edit one salesman target and, if it was opened from an existing record, its lines.
 * The fields write into the shared state, and changes that affect the layout ask yenidenCiz for a
 * rebuild, which ciz does in full from that state. The constructor draws once with what is at
 * hand, then ac fetches the parent and the lines. Coroutines that touch the page after a wait take
 * a QPointer first, since the page may close meanwhile.
 */
#include "PlasiyerHedefYonetimPage.h"

#include "KavDil.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwInputFieldV2.h"
#include "KwListTileSecim.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwMultipleSelectBox.h"
#include "KwTema.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "KwKaydetEylemi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *yuvarlakButon(const QString &ad, char16_t glif)
{
    auto *b = new QToolButton;
    b->setObjectName(ad);
    b->setIcon(KwIkon::ikon(glif, Qt::white));
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(48, 48);
    b->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: 24px; }").arg(KwTema::css(KwTema::renk())));
    return b;
}

} // namespace

PlasiyerHedefYonetimPage::PlasiyerHedefYonetimPage(std::optional<QVariantMap> hedef, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<PlasiyerHedefYonetimPageState>(std::move(hedef)))
{
    setObjectName(L("plasiyerHedefYonetimPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->setSpacing(0);
    kolon->addWidget(new KwAppBar(this, m_state->baslik));
    auto *icerik = new QWidget;
    // Only this inner layout is emptied and refilled by ciz; the app bar and the buttons below
    // stay as they were built.
    m_form = new QVBoxLayout(icerik);
    kolon->addWidget(KwListeCercevesi::kaydirmali(icerik), 1);

    auto *alt = new QHBoxLayout;
    alt->setContentsMargins(16, 8, 16, 16);
    QPointer<PlasiyerHedefYonetimPage> ben(this);
    // Lines belong to a saved target only.
    if (!m_state->yeni) {
        m_ekle = yuvarlakButon(L("ekleButonu"), KwIkon::glifKodu(L("add")));
        connect(m_ekle, &QToolButton::clicked, this, [ben] {
            if (ben)
                ben->detayAc({});
        });
        alt->addWidget(m_ekle);
    }
    alt->addStretch(1);
    QToolButton *kaydet = yuvarlakButon(L("kaydetButonu"), KwIkon::onay);
    (new KwKaydetEylemi(this))->dugme(kaydet, [this] { return this->kaydet(); });
    alt->addWidget(kaydet);
    kolon->addLayout(alt);

    // Must come before ciz, which hands the kullanicilar list to the salesman box.
    m_state->kullanicilariGetir();
    ciz();
    // Not awaited: the task runs up to its first wait, then the constructor returns and the rest
    // follows from the event loop.
    ac();
}

QCoro::Task<void> PlasiyerHedefYonetimPage::ac()
{
    // A new target has ID -1 and no parent yet, so there is nothing to fetch.
    if (m_state->yeni)
        co_return;
    QPointer<PlasiyerHedefYonetimPage> ben(this);
    const auto durum = m_state;
    // The lines and the parent load side by side.
    detaylariYenile();
    // The line load started above is not awaited here, so either answer may come first; each one
    // asks for its own redraw.
    co_await durum->ustHedefGetir();
    if (ben)
        yenidenCiz();
}

QCoro::Task<void> PlasiyerHedefYonetimPage::detaylariYenile()
{
    QPointer<PlasiyerHedefYonetimPage> ben(this);
    const auto durum = m_state;
    co_await durum->detaylariGetir();
    if (ben)
        yenidenCiz();
}

QCoro::Task<void> PlasiyerHedefYonetimPage::ustHedefSec()
{
    QPointer<PlasiyerHedefYonetimPage> ben(this);
    const auto durum = m_state;
    // The target's own ID goes under haricler, the ids the target list leaves out, so that target
    // 12 is not offered as its own parent.
    const QVariantMap a { { L("sayfaTipi"), L("tekliSecim") },
        { L("haricler"), QVariantList { durum->kayit.value(L("ID"), qint64(-1)) } } };
    const QVariant secim = co_await SayfaKayitlari::modalAc(this, L("PlasiyerHedefleriPage"), a);
    if (!ben)
        co_return;
    // A picker closed without a choice also ends here; ustHedefSecildi then leaves the parent
    // alone and the redraw changes nothing.
    durum->ustHedefSecildi(secim);
    yenidenCiz();
}

QCoro::Task<void> PlasiyerHedefYonetimPage::kaydet()
{
    const auto durum = m_state;
    co_await durum->kaydet(QPointer<QWidget>(this));
}

QCoro::Task<void> PlasiyerHedefYonetimPage::detaySil(QVariantMap detay)
{
    QPointer<PlasiyerHedefYonetimPage> ben(this);
    const auto durum = m_state;
    // The state asks for confirmation, deletes and reloads. The redraw follows in each case, as
    // the result is not looked at.
    co_await durum->detaySil(QPointer<QWidget>(this), detay);
    if (ben)
        yenidenCiz();
}

QCoro::Task<void> PlasiyerHedefYonetimPage::detayAc(QVariantMap detay)
{
    QPointer<PlasiyerHedefYonetimPage> ben(this);
    // Passes kayit as it stands, unsaved edits included; a new line takes its HEDEF_ID from the ID
    // in it.
    QVariantMap a { { L("hedef"), m_state->kayit } };
    if (!detay.isEmpty())
        a.insert(L("detay"), detay);
    co_await SayfaKayitlari::modalAc(this, L("PlasiyerHedefDetayYonetimPage"), a);
    // The lines are reloaded however the editor was closed, because its result is not looked at.
    if (ben)
        co_await ben->detaylariYenile();
}

void PlasiyerHedefYonetimPage::yenidenCiz()
{
    // One pending rebuild serves all requests made before it runs: if the parent and the lines
    // arrive in the same pass of the event loop, ciz runs once.
    if (m_cizilecek)
        return;
    m_cizilecek = true;
    // With this page as the context object, Qt drops the timer call if the page is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before drawing, so a request made during ciz schedules another rebuild and is
        // not lost.
        m_cizilecek = false;
        ciz();
    });
}

void PlasiyerHedefYonetimPage::ciz()
{
    // Everything below is added anew, so without this step each redraw would append a second copy
    // of the form.
    KwListeCercevesi::temizle(m_form);
    const auto durum = m_state;
    QPointer<PlasiyerHedefYonetimPage> ben(this);

    KwListTileSecim::Ayarlar ust;
    ust.title = dil("Üst Hedef");
    // With no parent loaded the record is an empty map, which leaves the tile without an ADI to
    // show.
    ust.record = durum->ustHedef.value_or(QVariantMap());
    ust.key = L("ADI");
    ust.placeholder = dil("Seçmek için dokunun");
    ust.icon = KwIkon::ikon(KwIkon::glifKodu(L("pages")), KwTema::renk());
    ust.divider = true;
    ust.onTap = [ben] {
        if (ben)
            ben->ustHedefSec();
    };
    ust.onClear = [ben] {
        if (!ben)
            return;
        ben->m_state->ustHedefTemizle();
        ben->yenidenCiz();
    };
    auto *ustSecim = new KwListTileSecim(ust);
    ustSecim->setObjectName(L("ustHedefSecimi"));
    m_form->addWidget(ustSecim);

    KwInputFieldV2::Ayarlar ad;
    ad.labeltext = dil("Adı");
    ad.prefixIcon = KwIkon::ikon(KwIkon::glifKodu(L("text_snippet")), KwTema::renk());
    ad.initialValue = durum->kayit.value(L("ADI")).isNull() ? QString() : durum->kayit.value(L("ADI")).toString();
    ad.formDesign = true;
    // Stores the text without a redraw, since a rebuild would replace the field while the user
    // types in it.
    ad.onChanged = [durum](QString t) { durum->kayit.insert(L("ADI"), t); };
    auto *adAlani = new KwInputFieldV2(ad);
    adAlani->setObjectName(L("adAlani"));
    m_form->addWidget(adAlani);

    auto *grup = new QLabel;
    grup->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("group")), KwTema::renk()));
    // The box receives the address of the state's secilenler list, so that list must stay in place
    // while the box can use it.
    auto *saticilar = new KwMultipleSelectBox(dil("Satış Elemanları"), L("SLSMAN_REF"), L("DEFINITION_"), grup,
        durum->kullanicilar, &durum->secilenler, [ben](QVariantList l) {
            if (!ben)
                return;
            ben->m_state->secilenler = l;
            ben->yenidenCiz();
        });
    saticilar->setObjectName(L("satisElemanlari"));
    m_form->addWidget(saticilar);
    KwListeCercevesi::ayracEkle(m_form);

    // Adds one date field for the record key anahtar. The callback keeps only the pointer to that
    // key, so callers must pass a string literal, as both calls below do.
    const auto tarih = [&](const char *anahtar, const char *baslik, const char *nesne) {
        KwDateTime::Ayarlar a;
        a.value = durum->tarih(L(anahtar));
        a.title = new QLabel(dil(baslik));
        a.onChanged = [ben, anahtar](const QVariant &v) {
            if (!ben)
                return;
            ben->m_state->tarihDegisti(L(anahtar), v);
            ben->yenidenCiz();
        };
        auto *alan = new KwDateTime(a);
        alan->setObjectName(L(nesne));
        m_form->addWidget(alan);
        KwListeCercevesi::ayracEkle(m_form);
    };
    tarih("BASLANGIC_TARIHI", "Başlangıç Tarihi", "baslangicTarihi");
    tarih("BITIS_TARIHI", "Bitiş Tarihi", "bitisTarihi");

    if (!durum->yeni) {
        // The const view keeps the loop from detaching the shared list, which would copy it.
        for (const QVariantMap &d : std::as_const(durum->detaylar)) {
            auto *satir = new KwTiklanabilir;
            satir->setObjectName(L("detaySatiri"));
            auto *yatay = new QHBoxLayout(satir);
            QToolButton *sil = KwListeCercevesi::ikonButonu(L("detaySilButonu"), KwIkon::sil, KwTema::kirmizi());
            // The line is captured by value: detaylar is replaced on each reload, so a reference
            // into it would dangle.
            connect(sil, &QToolButton::clicked, this, [ben, d] {
                if (ben)
                    ben->detaySil(d);
            });
            yatay->addWidget(sil);
            auto *modul = KwListeParcalari::etiket(PlasiyerHedefYonetimPageState::modulAdi(d.value(L("MODUL"))));
            modul->setObjectName(L("detayModulu"));
            yatay->addWidget(modul, 1);
            auto *tutar = KwListeParcalari::etiket(Ortak::formatMoney(d.value(L("HEDEFLENEN_TUTAR"), 0)));
            tutar->setObjectName(L("detayTutari"));
            yatay->addWidget(tutar);
            connect(satir, &KwTiklanabilir::tiklandi, this, [ben, d] {
                if (ben)
                    ben->detayAc(d);
            });
            m_form->addWidget(satir);
            KwListeCercevesi::ayracEkle(m_form);
        }
    }
    // Takes up the spare height, so a short form stays at the top of the scroll area.
    m_form->addStretch(1);
}
