/*
 * Lays out the page and wires its handlers; the data stays in BelgeNoPageState. yenile() rebuilds
 * the rows of the selected tab from what the state reads, and it runs at the end of construction,
 * on a tab change and after an edit or a delete. The add button, a tap and the edit action all
 * lead to duzenle(), which loads the record into the state, shows sayfaIcerigi() in a bottom sheet
 * and saves when the sheet returns true. The sheet's handlers write into the state's record
 * through its setters. duzenle() and sil() are coroutines, so they check that the page still
 * exists before redrawing it.
 */
#include "BelgeNoPage.h"

#include "BelgeNoPageState.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwSlidableListView.h"
#include "KwTema.h"
#include "Static.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t ekleIkonu = 0xe145;
constexpr char16_t yenileIkonu = 0xe5d5;
constexpr int enFazlaKarakter = 123;

QLineEdit *alan(const QString &ad, const QString &metin)
{
    auto *e = new QLineEdit(metin);
    e->setObjectName(ad);
    e->setMaxLength(enFazlaKarakter);
    return e;
}

// The whole number travels through the field as a double and the handlers cast it back to qint64.
// The upper limit of 999999999 is far below the range where a double stops holding whole numbers
// exactly, so nothing is rounded on the way.
KwSayiAlani *sayiAlani(const QString &ad, qint64 deger, std::function<void(double)> degisti)
{
    KwSayiAlani::Ayarlar a;
    a.deger = double(deger);
    a.degisti = std::move(degisti);
    a.tamSayi = true;
    a.enCok = 999999999;
    auto *e = new KwSayiAlani(a);
    e->setObjectName(ad);
    return e;
}

// Adding to the layout makes the box the parent of both the label and w, so a field created
// without a parent is owned from here on and the caller places only the box.
QWidget *etiketli(const QString &etiket, QWidget *w)
{
    auto *kutu = new QWidget;
    auto *k = new QVBoxLayout(kutu);
    k->setContentsMargins(0, 0, 0, 0);
    k->addWidget(new QLabel(etiket));
    k->addWidget(w);
    return kutu;
}

} // namespace

BelgeNoPage::BelgeNoPage(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<BelgeNoPageState>())
    , m_dialogs(std::make_unique<KwDialogs>())
{
    setObjectName(L("belgeNoPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);

    auto *bar = new KwAppBar(this, dil("belge_numarasi"), KwAppBar::Gorunum::Sade);
    bar->setObjectName(L("baslikCubugu"));
    kolon->addWidget(bar);
    kwGeriKuraliKur(this, [this] { geri(); });

    m_sekmeler = new QTabBar;
    m_sekmeler->setObjectName(L("sekmeler"));
    m_sekmeler->setExpanding(true);
    for (const QString &s : BelgeNoPageState::sekmeBasliklari())
        m_sekmeler->addTab(s);
    // Connected after the tabs are added on purpose: the first addTab() makes tab 0 current and
    // emits currentChanged, and at that point m_liste is still null, so yenile() would crash.
    connect(m_sekmeler, &QTabBar::currentChanged, this, [this](int i) {
        m_state->seciliSekme = i;
        yenile();
    });
    kolon->addWidget(m_sekmeler);

    auto *icerik = new QWidget;
    m_liste = new QVBoxLayout(icerik);
    m_liste->setContentsMargins(0, 0, 0, 0);
    m_liste->setSpacing(0);
    auto *kaydirma = new QScrollArea;
    kaydirma->setObjectName(L("seriListesi"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidget(icerik);
    kolon->addWidget(kaydirma, 1);

    auto *alt = new QHBoxLayout;
    alt->addStretch(1);
    auto *ekle = new QToolButton;
    ekle->setObjectName(L("ekleButonu"));
    ekle->setIcon(KwIkon::ikon(ekleIkonu, KwTema::renk(), 32));
    ekle->setIconSize(QSize(32, 32));
    // A new record takes the same path as an existing one; if it has no DOC_TYPE,
    // duzenlemeyeBasla() fills it in from the selected tab.
    connect(ekle, &QToolButton::clicked, this, [this] { duzenle(BelgeNoPageState::yeniKayit()); });
    alt->addWidget(ekle);
    kolon->addLayout(alt);

    // Needs m_liste and the state, so it comes after the whole layout is built.
    yenile();
}

// Defined here, where BelgeNoPageState and KwDialogs are complete types; the header only declares
// them, and unique_ptr cannot delete an incomplete type.
BelgeNoPage::~BelgeNoPage() = default;

// Does nothing when the page does not sit in a navigator.
void BelgeNoPage::geri()
{
    if (KwNavigator *n = KwNavigator::of(this))
        n->sayfayiKapat(this);
}

void BelgeNoPage::yenile()
{
    // takeAt() hands over the layout item but not its widget, so both are disposed of. The widget
    // goes through deleteLater() because a redraw may start from a row's own handler. The closing
    // stretch has no widget, hence the check.
    while (QLayoutItem *o = m_liste->takeAt(0)) {
        if (o->widget())
            o->widget()->deleteLater();
        delete o;
    }
    // The tab's index picks the kind: index 2 gives kind 3. An index outside the list, such as -1,
    // falls back to kind 1.
    const qint64 tur = BelgeNoPageState::sekmeTurleri().value(m_state->seciliSekme, 1);
    const QList<QVariantMap> seriler = m_state->seriler(tur);
    QVariantList satirlar;
    for (const QVariantMap &s : seriler)
        satirlar << s;
    for (int i = 0; i < seriler.size(); ++i) {
        const QVariantMap &s = seriler.at(i);
        auto *satir = new QWidget;
        auto *k = new QVBoxLayout(satir);
        auto *ad = KwListeParcalari::etiket(s.value(L("AD")).toString());
        ad->setProperty("kwRol", L("temaYariKalin"));
        k->addWidget(ad);
        auto *onizleme = KwListeParcalari::etiket(s.value(L("ONIZLEME")).toString());
        onizleme->setObjectName(L("onIzleme"));
        k->addWidget(onizleme);
        KwSlidableListView::Ayarlar a;
        a.rows = satirlar;
        a.index = i;
        a.child = satir;
        a.endActions = QList<KwSlidableListView::Eylem> { { KwTema::renk(),
                                                              KwIkon::ikon(KwIkon::duzenle, KwTema::renk()),
                                                              Static::getLangData(L("Düzenle")), L("duzenle") },
            { QColor(Qt::red), KwIkon::ikon(KwIkon::sil, QColor(Qt::red)), Static::getLangData(L("Sil")), L("sil") } };
        // The row handlers hold a guarded pointer, so one that fires after the page is destroyed
        // does nothing.
        QPointer<BelgeNoPage> self(this);
        a.onTap = [self](QVariantMap r) {
            if (self)
                self->duzenle(r);
        };
        a.onAction = [self](QVariantMap r, QString id) {
            if (!self)
                return;
            // Any id other than "sil" opens the edit sheet, so a further action added above needs
            // its own branch here.
            if (id == L("sil"))
                self->sil(r);
            else
                self->duzenle(r);
        };
        auto *v = new KwSlidableListView(a);
        v->setObjectName(L("seri_") + s.value(L("PK_ID")).toString());
        m_liste->addWidget(v);
    }
    if (seriler.isEmpty())
        KwListeCercevesi::durumEkle(m_liste, KwListeCercevesi::Durum::Bos);
    // Keeps the rows at the top when they do not fill the scroll area.
    m_liste->addStretch(1);
}

// The widgets read the record once, while they are built. Handlers whose change shows elsewhere in
// the sheet, the kind and the preview button, therefore call yenileSayfa after updating the state;
// the series and sequence fields only store what was entered.
QWidget *BelgeNoPage::sayfaIcerigi(const std::function<void()> &yenileSayfa)
{
    auto *w = new QWidget;
    auto *k = new QVBoxLayout(w);
    const QVariantMap &kayit = m_state->kayit;

    auto *tur = new QComboBox;
    tur->setObjectName(L("numaralandirmaTuru"));
    const QVariantList turler = BelgeNoPageState::turler(kayit.value(L("DOC_TYPE")).toLongLong());
    int secili = -1;
    for (const QVariant &t : turler) {
        const QVariantMap m = t.toMap();
        tur->addItem(Static::getLangData(m.value(L("NAME")).toString()), m.value(L("TRCODE")));
        if (m.value(L("TRCODE")).toLongLong() == kayit.value(L("OP_TYPE")).toLongLong())
            secili = tur->count() - 1;
    }
    // Adding the first item makes it current by itself, so the index is set even when it is still
    // -1: the box then stays blank for a record whose OP_TYPE matches no entry, instead of showing
    // a kind it does not have.
    tur->setCurrentIndex(secili);
    // activated is emitted for the user's choice only, so setting the index from code never resets
    // the record's character count through turSec().
    connect(tur, &QComboBox::activated, w, [this, tur, yenileSayfa](int i) {
        m_state->turSec(tur->itemData(i).toLongLong());
        yenileSayfa();
    });
    k->addWidget(etiketli(dil("numaralandirma_turu"), tur));

    auto *satir = new QHBoxLayout;
    auto *seri = alan(L("seriAlani"), kayit.value(L("DOC_SERI")).toString());
    connect(seri, &QLineEdit::textChanged, w, [this](const QString &t) { m_state->seriDegisti(t); });
    satir->addWidget(etiketli(dil("seri"), seri), 3);
    auto *sira = sayiAlani(L("siraAlani"), kayit.value(L("DOC_NUMBER")).toLongLong(),
        [this](double d) { m_state->siraDegisti(qint64(d)); });
    satir->addWidget(etiketli(dil("sira") + L(" No"), sira), 7);
    k->addLayout(satir);

    // the field is known once made; its handler is handed in before
    auto haneP = std::make_shared<QPointer<KwSayiAlani>>();
    QPointer<BelgeNoPage> self(this);
    // The inner lambda captures nothing and takes all it needs as parameters, because those are
    // copied into the coroutine, while captures would die with the temporary lambda at the first
    // wait. Both the page and the field may be gone once the alert closes, so both are checked.
    auto *hane = sayiAlani(L("haneAlani"), kayit.value(L("NUMBER_OF_CHAR")).toLongLong(), [self, haneP](double d) {
        [](QPointer<BelgeNoPage> p, QPointer<KwSayiAlani> e, qint64 n) -> QCoro::Task<void> {
            co_await p->state().haneDegisti(n);
            if (!p || !e)
                co_return;
            // the limit the alert set shows in the field
            const qint64 kayitli = p->state().kayit.value(QStringLiteral("NUMBER_OF_CHAR")).toLongLong();
            // With OP_TYPE 61, entering 12 makes the state store 8; 8 differs from 12, so the
            // field is set to 8. An accepted number equals the stored one and the field is left
            // alone.
            if (kayitli != n)
                e->setDeger(double(kayitli));
        }(self, *haneP, qint64(d));
    });
    *haneP = hane;
    k->addWidget(etiketli(dil("hane_sayisi_seri_dahil"), hane));

    auto *onSatir = new QHBoxLayout;
    onSatir->addWidget(new QLabel(dil("on_izleme")));
    // Shows the preview last worked out; it does not follow the typing. The button below
    // recomputes it from the record.
    auto *onIzleme = new QLabel(m_state->onIzleme);
    onIzleme->setObjectName(L("onIzlemeMetni"));
    onSatir->addWidget(onIzleme, 1);
    auto *yenileButonu = new QToolButton;
    yenileButonu->setObjectName(L("onIzlemeYenile"));
    yenileButonu->setIcon(KwIkon::ikon(yenileIkonu, KwTema::renk()));
    connect(yenileButonu, &QToolButton::clicked, w, [this, yenileSayfa] {
        m_state->onIzlemeYenile();
        yenileSayfa();
    });
    onSatir->addWidget(yenileButonu);
    k->addLayout(onSatir);
    k->addStretch(1);
    return w;
}

QCoro::Task<void> BelgeNoPage::duzenle(QVariantMap seri)
{
    QPointer<BelgeNoPage> self(this);
    // Must come before the sheet opens, since sayfaIcerigi() builds its fields from the state's
    // record.
    m_state->duzenlemeyeBasla(seri);
    const QVariant sonuc = co_await m_dialogs->showBottomModal(
        this, [this](const std::function<void()> &y) { return sayfaIcerigi(y); },
        KwIkon::ikon(KwIkon::duzenle, KwTema::renk()), dil("belge_numarasi"));
    if (!self)
        co_return;
    // A sheet closed without a result gives an invalid QVariant, which reads as false, so nothing
    // is saved. The list is read again in either case.
    if (sonuc.toBool())
        co_await m_state->kaydet();
    if (self)
        yenile();
}

QCoro::Task<void> BelgeNoPage::sil(QVariantMap seri)
{
    QPointer<BelgeNoPage> self(this);
    co_await m_state->sil(seri);
    if (self)
        yenile();
}
