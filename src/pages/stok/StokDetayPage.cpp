/*
 * Draws the product detail as three tabs for information, pictures and an HTML view, on top of a
 * StokDetayBack that holds the data and runs the loads. The constructor builds the frame with
 * empty containers, connects degisti() to both redraws and then starts initState(). Each degisti()
 * empties the information layout and the picture grid and fills them again from the back's
 * getters, so a pointer to a widget inside them is not valid past the next redraw. The picture
 * buttons hand their coroutines to one shared m_resimEylemi.
 */
#include "StokDetayPage.h"

#include "KavDil.h"
#include "KwAgResmi.h"
#include "KwAppBar.h"
#include "KwCamera.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwKaydetEylemi.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwTema.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "UrunDetayHtmlPage.h"
#include "Yetki.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString metin(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// These values lie in Unicode's private use area, which has no standard glyphs, so they only make
// sense with a matching icon font.
constexpr char16_t bilgiIkonu = 0xe88e;
constexpr char16_t resimIkonu = 0xe3f4;
constexpr char16_t aciklamaIkonu = 0xe873;
constexpr char16_t kamyonIkonu = 0xe558;
constexpr char16_t resimEkleIkonu = 0xe43e;
constexpr char16_t kameraIkonu = 0xe412;

QFrame *ayrac()
{
    auto *c = new QFrame;
    c->setFrameShape(QFrame::HLine);
    c->setFrameShadow(QFrame::Sunken);
    return c;
}

QLabel *baslikSatiri(const QString &t)
{
    auto *l = new QLabel(t);
    // The theme colour is written into the style text, so a label keeps the colour it was built
    // with until a redraw replaces it.
    l->setStyleSheet(QStringLiteral("background: %1; color: white; font-weight: bold; padding: 6px;")
                         .arg(KwTema::css(KwTema::renk())));
    return l;
}

} // namespace

StokDetayPage::StokDetayPage(QVariantMap urun, QWidget *parent)
    : QWidget(parent)
    , m_back(std::make_unique<StokDetayBack>(std::move(urun)))
    , m_resimEylemi(new KwKaydetEylemi(this))
{
    setObjectName(QStringLiteral("stokDetayPage"));
    // The page is the back's context for dialogs and the camera; both this and the camera opener
    // are set before a button can start an action.
    m_back->setBaglam(this);
    m_back->kameraAc = &KwCamera::navigatordaAc;
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *baslik = new KwAppBar(this, metin(m_back->urun().value(QStringLiteral("NAME"))), KwAppBar::Gorunum::Sade);
    // A right that is not stored reads as 0 and hides the button. It is read once here, so a
    // change shows only on a page opened later.
    if (Yetki::ekleGuncelleYetkiAyarlari().value(QStringLiteral("MalzemeGuncelle")).toInt() == 1) {
        auto *d = new QToolButton;
        d->setObjectName(QStringLiteral("duzenleButonu"));
        d->setIcon(KwIkon::ikon(KwIkon::duzenle, KwTema::renk()));
        d->setAutoRaise(true);
        connect(d, &QToolButton::clicked, this, [this] { duzenle(); });
        baslik->aksiyonEkle(d);
    }
    kok->addWidget(baslik);
    auto *sekmeler = new QTabWidget;
    sekmeler->setObjectName(QStringLiteral("sekmeler"));
    auto *bilgi = new QWidget;
    m_bilgi = new QVBoxLayout(bilgi);
    sekmeler->addTab(KwListeCercevesi::kaydirmali(bilgi), KwIkon::ikon(bilgiIkonu, KwTema::renk()), QString());
    // resimSekmesi() also creates m_resimIzgara, which resimleriCiz() uses unchecked, so this must
    // come before initState().
    sekmeler->addTab(resimSekmesi(), KwIkon::ikon(resimIkonu, KwTema::renk()), QString());
    sekmeler->addTab(new UrunDetayHtmlPage(m_back->urun()), KwIkon::ikon(aciklamaIkonu, KwTema::renk()), QString());
    kok->addWidget(sekmeler, 1);
    // Connected before the loads start, because initState() emits its first degisti() before it
    // waits for anything.
    connect(m_back.get(), &StokDetayBack::degisti, this, [this] {
        bilgileriCiz();
        resimleriCiz();
    });
    // The coroutine starts running at once, and reading the prices never suspends, so the
    // information tab is already filled with units and prices when the constructor returns. The
    // task is not kept; the pictures arrive later through degisti().
    m_back->initState();
}

// The back goes with the page, which clears the QPointers its coroutines hold, so one that is
// still waiting stops at its next check.
StokDetayPage::~StokDetayPage() = default;

void StokDetayPage::bilgileriCiz()
{
    // takeAt() only takes the item out of the layout; the widget has to be deleted separately or
    // it would stay on screen. The closing stretch has no widget, and deleting null does nothing.
    while (QLayoutItem *i = m_bilgi->takeAt(0)) {
        delete i->widget();
        delete i;
    }
    const QVariantMap &u = m_back->urun();
    // The names are escaped because the label is rich text: "A<B" would otherwise be read as a
    // tag. Passing both texts in one arg() call also keeps a "%2" inside a product name from being
    // taken for a placeholder.
    auto *ad = new QLabel(QStringLiteral("<b>%1</b><br/>%2")
                              .arg(metin(u.value(QStringLiteral("NAME"))).toHtmlEscaped(),
                                  metin(u.value(QStringLiteral("CODE"))).toHtmlEscaped()));
    ad->setObjectName(QStringLiteral("urunBasligi"));
    m_bilgi->addWidget(ad);
    auto *kod = new QLabel(QStringLiteral("<b>%1</b><br/>%2<br/>%3")
                               .arg(m_back->kodBasligi().toHtmlEscaped(), m_back->kodEtiketleri().toHtmlEscaped(),
                                   m_back->ozelKodMetni().toHtmlEscaped()));
    kod->setObjectName(QStringLiteral("kodSatiri"));
    kod->setWordWrap(true);
    m_bilgi->addWidget(kod);

    auto *stok = new QHBoxLayout;
    // The two figures carry no words: the truck marks the outgoing amount and the building the
    // remaining one.
    const auto [cikis, kalan] = m_back->stokToplami();
    auto *ikon1 = new QLabel;
    ikon1->setPixmap(KwIkon::pixmap(kamyonIkonu, KwTema::koyuGri(), 18));
    stok->addWidget(ikon1);
    auto *cikisEtiketi = new QLabel(Ortak::formatMoney(cikis));
    cikisEtiketi->setObjectName(QStringLiteral("cikisToplami"));
    stok->addWidget(cikisEtiketi);
    auto *ikon2 = new QLabel;
    ikon2->setPixmap(KwIkon::pixmap(KwIkon::bina, KwTema::koyuGri(), 18));
    stok->addWidget(ikon2);
    auto *kalanEtiketi = new QLabel(Ortak::formatMoney(kalan));
    kalanEtiketi->setObjectName(QStringLiteral("kalanToplami"));
    stok->addWidget(kalanEtiketi);
    stok->addStretch(1);
    auto *depo = new QPushButton(dil("stok_depo_durum"));
    depo->setObjectName(QStringLiteral("depoDurumButonu"));
    connect(depo, &QPushButton::clicked, this, &StokDetayPage::depoDurumlariGetir);
    stok->addWidget(depo);
    // The row is wrapped in a widget for the sake of the clearing loop above, which deletes only
    // widgets placed directly in m_bilgi. Labels in a bare nested layout would survive each
    // redraw.
    auto *stokKutu = new QWidget;
    stokKutu->setLayout(stok);
    m_bilgi->addWidget(stokKutu);

    m_bilgi->addWidget(baslikSatiri(dil("birimler")));
    for (const QVariant &v : m_back->birimler()) {
        const QVariantMap b = v.toMap();
        auto *satir = new QWidget;
        auto *sl = new QHBoxLayout(satir);
        // KALAN is counted in this row's own unit, so the amounts of different rows must not be
        // added up.
        auto *sol = new QLabel(
            QStringLiteral("<b>%1</b><br/>%2 %3")
                .arg(metin(b.value(QStringLiteral("UNITLINE_NAME"))).toHtmlEscaped(),
                    Ortak::formatMoney(b.value(QStringLiteral("KALAN"))), m_back->donusumMetni(b).toHtmlEscaped()));
        sl->addWidget(sol, 1);
        auto *barkod = new QLabel(StokDetayBack::barkodlar(b).join(QLatin1Char('\n')));
        barkod->setObjectName(QStringLiteral("barkodlar"));
        barkod->setMaximumWidth(260);
        sl->addWidget(barkod);
        m_bilgi->addWidget(satir);
        m_bilgi->addWidget(ayrac());
    }
    // Read again at each redraw. Without either right the heading is missing too; with a right but
    // no price rows it stands alone.
    const StokDetayBack::FiyatHaklari h = StokDetayBack::fiyatHaklari();
    if (h.satis || h.alis) {
        auto *f = baslikSatiri(dil("fiyatlar"));
        f->setObjectName(QStringLiteral("fiyatBasligi"));
        m_bilgi->addWidget(f);
        for (const QVariantMap &p : m_back->fiyatlar()) {
            auto *ust = new QLabel(
                QStringLiteral("<b>%1</b>%2")
                    .arg(m_back->fiyatBasligi(p).toHtmlEscaped(), StokDetayBack::fiyatEki(p).toHtmlEscaped()));
            // Each price row uses this same name, so a search by name finds as many labels as
            // there are prices.
            ust->setObjectName(QStringLiteral("fiyatSatiri"));
            m_bilgi->addWidget(ust);
            m_bilgi->addWidget(ayrac());
            // Names the column that fiyatTarihleri() shows after "FDT", here the date of the last
            // change.
            m_bilgi->addWidget(new QLabel(StokDetayBack::fiyatTarihleri(p, QStringLiteral("CAPIBLOCK_MODIFIEDDATE"))));
            m_bilgi->addWidget(ayrac());
            m_bilgi->addWidget(new QLabel(StokDetayBack::fiyatKodlari(p)));
            m_bilgi->addWidget(ayrac());
        }
    }
    m_bilgi->addStretch(1);
}

QWidget *StokDetayPage::resimSekmesi()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("resimSekmesi"));
    auto *k = new QVBoxLayout(w);
    if (Yetki::ekleGuncelleYetkiAyarlari().value(QStringLiteral("MalzemeEkle")).toInt() == 1) {
        auto *butonlar = new QHBoxLayout;
        auto *dosya = new QToolButton;
        dosya->setObjectName(QStringLiteral("dosyadanEkleButonu"));
        dosya->setIcon(KwIkon::ikon(resimEkleIkonu, KwTema::renk()));
        dosya->setToolTip(dil("dosyadan_ekle"));
        // The lambda returns the back's task and does not just start it, so m_resimEylemi gets
        // hold of the running work. The other picture buttons follow the same pattern.
        m_resimEylemi->dugme(dosya, [this] { return m_back->resimEkleGuncelle(); });
        butonlar->addWidget(dosya);
        auto *kamera = new QToolButton;
        kamera->setObjectName(QStringLiteral("kameraButonu"));
        kamera->setIcon(KwIkon::ikon(kameraIkonu, KwTema::renk()));
        kamera->setToolTip(dil("kamera"));
        m_resimEylemi->dugme(kamera, [this] { return m_back->kameradanEkle(); });
        butonlar->addWidget(kamera);
        butonlar->addStretch(1);
        k->addLayout(butonlar);
    }
    auto *baslik = new QLabel(dil("resimler"));
    baslik->setStyleSheet(QStringLiteral("color: #e64a19; font-weight: bold;"));
    k->addWidget(baslik);
    auto *izgaraAlani = new QWidget;
    // Stays empty here; resimleriCiz() fills it at each degisti().
    m_resimIzgara = new QGridLayout(izgaraAlani);
    k->addWidget(KwListeCercevesi::kaydirmali(izgaraAlani), 1);
    return w;
}

void StokDetayPage::resimleriCiz()
{
    // Deleting a card takes its picture and buttons along. A picture action ends with a reload, so
    // this can delete the very button that started the action while its coroutine is still
    // finishing; code after such a reload must not touch the button.
    while (QLayoutItem *i = m_resimIzgara->takeAt(0)) {
        delete i->widget();
        delete i;
    }
    // Read at each redraw, whereas the add buttons in resimSekmesi() are decided once when the
    // page is built.
    const bool ekleyebilir = Yetki::ekleGuncelleYetkiAyarlari().value(QStringLiteral("MalzemeEkle")).toInt() == 1;
    const QStringList adlar = m_back->resimAdlari();
    BllResim resim;
    for (int i = 0; i < adlar.size(); ++i) {
        const QString ad = adlar.at(i);
        auto *kart = new QWidget;
        kart->setObjectName(QStringLiteral("resim:") + ad);
        kart->setFixedSize(250, 250);
        const ResimOgesi oge = resim.resimGetirWidget(m_back->ref(), 1, 500, ad);
        auto *tik = new KwTiklanabilir(kart);
        tik->setFixedSize(250, 250);
        auto *tl = new QVBoxLayout(tik);
        tl->setContentsMargins(0, 0, 0, 0);
        auto *r = new KwAgResmi(oge.adres, oge.genislik, oge.yedekResim);
        r->setAlignment(Qt::AlignCenter);
        tl->addWidget(r);
        // r sits inside tik, so the captured pointer lives as long as the sender of the signal.
        // Until the picture has arrived the pixmap is null and a click does nothing.
        connect(tik, &KwTiklanabilir::tiklandi, this, [this, r] {
            if (r->pixmap().isNull())
                return;
            KwDialogs d;
            d.showImageDetail(this, r->pixmap());
        });
        if (ekleyebilir) {
            // Created after tik under the same parent, so it lies on top of the click area and
            // gets its own clicks.
            auto *sil = new QToolButton(kart);
            sil->setObjectName(QStringLiteral("silButonu"));
            sil->setIcon(KwIkon::ikon(KwIkon::sil, Qt::white));
            sil->setStyleSheet(
                QStringLiteral("background: %1; border-radius: 14px;").arg(KwTema::css(KwTema::kirmizi())));
            sil->setFixedSize(28, 28);
            // 250 - 32 = 218, and a width of 28 ends at 246, which leaves the same 4 pixels to the
            // right as above.
            sil->move(250 - 32, 4);
            // The name is captured by value, since the list it comes from is gone once this
            // function returns.
            m_resimEylemi->dugme(sil, [this, ad] { return m_back->resimSil(ad); });
        }
        // The default picture gets a filled mark, the others an outlined one. Pressing the filled
        // one has no effect, as varsayilanResimYap() returns at once for that name.
        const bool varsayilan = StokDetayBack::varsayilanResimMi(ad);
        auto *onay = new QToolButton(kart);
        onay->setObjectName(QStringLiteral("varsayilanButonu"));
        onay->setIcon(KwIkon::ikon(KwIkon::onay, varsayilan ? QColor(Qt::white) : KwTema::mavi()));
        onay->setStyleSheet(varsayilan
                ? QStringLiteral("background: %1; border-radius: 14px;").arg(KwTema::css(KwTema::mavi()))
                : QStringLiteral("background: white; border: 2px solid %1; border-radius: 14px;")
                      .arg(KwTema::css(KwTema::mavi())));
        onay->setFixedSize(28, 28);
        onay->move(4, 4);
        m_resimEylemi->dugme(onay, [this, ad] { return m_back->varsayilanResimYap(ad); });
        // Two cards per row: index 2 goes to row 1, column 0, and index 3 beside it.
        m_resimIzgara->addWidget(kart, i / 2, i % 2);
    }
    // Gives the spare height to the first row below the cards: 3 pictures fill rows 0 and 1, and
    // (3 + 1) / 2 = 2 is the empty row after them.
    m_resimIzgara->setRowStretch(int(adlar.size() + 1) / 2, 1);
}

QCoro::Task<void> StokDetayPage::duzenle()
{
    // Nothing follows the await, so the page is not used after it and no QPointer is needed here.
    QVariantMap arg;
    arg.insert(QStringLiteral("urun"), m_back->urun());
    co_await SayfaKayitlari::ac(this, QStringLiteral("StokEkleGuncellePage"), arg);
}

void StokDetayPage::depoDurumlariGetir()
{
    // Only the product is passed, without warehouse rows. The page is opened by its name as text,
    // which the compiler cannot check after a rename.
    QVariantMap arg;
    arg.insert(QStringLiteral("urun"), m_back->urun());
    SayfaKayitlari::modalAc(this, QStringLiteral("StokDepoDurumPage"), arg);
}
