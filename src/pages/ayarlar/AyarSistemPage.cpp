/*
 * Builds the system settings screen from a table of row descriptions: satirYap picks a builder by
 * the kind of the row, and the control it makes writes back through AyarSistemPageState. The first
 * showing starts a download, during which a wait layer covers the content; a failure shows a retry
 * layer instead. Choices and switches can change which rows apply, so they queue listeyiCiz, which
 * throws the rows away and builds them again. Anything that must survive a redraw is therefore
 * kept in the page or the state, not in a row.
 */
#include "AyarSistemPage.h"

#include "FirmaBilgileriPage.h"
#include "KavTabBar.h"
#include "KwDropdownButtonFormField.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwInputFieldV2.h"
#include "KwMultipleSelectBox.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwSelectBox.h"
#include "KwSpinner.h"
#include "KwTema.h"
#include "KwTextFormField.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t aramaIkonu = 0xe8b6; // search
constexpr char16_t duzenleIkonu = 0xe3c9; // edit
constexpr char16_t ayarIkonu = 0xe8b8; // settings
constexpr char16_t metinIkonu = 0xe262; // text fields
constexpr char16_t acIkonu = 0xe313; // expand more
constexpr char16_t kapaIkonu = 0xe316; // expand less

QString dil(const QString &anahtar)
{
    return Static::getLangData(anahtar);
}

// Named by the row's number, as in "satir_12" for number 12; the setting key is left for the
// control inside the frame.
QString satirAdi(const AyarSatiri &s)
{
    return QStringLiteral("satir_") + QString::number(s.no);
}

QWidget *ayirici()
{
    auto *c = new QFrame;
    c->setObjectName(QStringLiteral("ayirici"));
    c->setFrameShape(QFrame::HLine);
    c->setFrameShadow(QFrame::Sunken);
    return c;
}

QLabel *kalinBaslik(const QString &metin)
{
    auto *l = new QLabel(metin);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QString degerMetni(const QVariant &d)
{
    return d.isNull() ? QString() : d.toString();
}

} // namespace

AyarSistemPage::AyarSistemPage(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<AyarSistemPageState>())
{
    setObjectName(QStringLiteral("ayarSistemPage"));
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    // The order in which the layers are added matters, because they are switched by bare index: 0
    // is the wait, 1 the content and 2 the download error.
    m_kat = new QStackedWidget;
    dis->addWidget(m_kat);

    auto *bekleme = new QWidget;
    bekleme->setObjectName(QStringLiteral("yukleniyor"));
    auto *ortala = new QVBoxLayout(bekleme);
    ortala->addStretch(1);
    ortala->addWidget(new KwSpinner(40, KwTema::renk(), 4), 0, Qt::AlignCenter);
    ortala->addStretch(1);
    m_kat->addWidget(bekleme);

    auto *icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("icerik"));
    auto *kolon = new QVBoxLayout(icerik);
    kolon->setContentsMargins(0, 0, 0, 0);
    m_kat->addWidget(icerik);

    // A failed download stays here, with its retry: the other tabs stay usable.
    auto *hata = new QWidget;
    hata->setObjectName(QStringLiteral("indirmeHatasi"));
    auto *hataKolonu = new QVBoxLayout(hata);
    hataKolonu->addStretch(1);
    auto *hataMetni = new QLabel(dil(QStringLiteral("islem_hata")));
    hataMetni->setAlignment(Qt::AlignCenter);
    hataKolonu->addWidget(hataMetni);
    auto *tekrar = new QPushButton(dil(QStringLiteral("Tekrar Dene")));
    tekrar->setObjectName(QStringLiteral("tekrarDene"));
    // A retry can start because the failed run cleared the loading flag; a second tap during the
    // new run is turned away by that flag.
    connect(tekrar, &QPushButton::clicked, this, [this] { sistemAyarlariSync(); });
    hataKolonu->addWidget(tekrar, 0, Qt::AlignCenter);
    hataKolonu->addStretch(1);
    m_kat->addWidget(hata);

    KwInputField::Ayarlar arama;
    arama.labeltext = dil(QStringLiteral("ayar_ara"));
    arama.hintText = dil(QStringLiteral("Arama..."));
    arama.fieldIcon = KwIkon::ikon(aramaIkonu, KwTema::renk());
    QPointer<AyarSistemPage> ben(this);
    // The search text is stored before the redraw, which filters by it. The field stands outside
    // the redrawn list, so typing does not destroy it and the redraw can run at once.
    arama.onChange = [ben](const QString &metin) {
        if (!ben)
            return;
        ben->m_state->aramaMetni = metin;
        ben->listeyiCiz();
    };
    auto *aramaAlani = new KwInputField(arama);
    aramaAlani->setObjectName(QStringLiteral("aramaAlani"));
    kolon->addWidget(aramaAlani);

    // The settings list, drawn again on each change that adds or removes rows.
    auto *kaydirma = new QScrollArea;
    kaydirma->setObjectName(QStringLiteral("ayarListesi"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    m_liste = new QWidget;
    m_satirlar = new QVBoxLayout(m_liste);
    kaydirma->setWidget(m_liste);

    // Index 0 is the settings list and index 1 the company information; the buttons below and
    // seciliAltOge use the same numbers.
    m_altGovde = new QStackedWidget;
    m_altGovde->setObjectName(QStringLiteral("altGovde"));
    m_altGovde->addWidget(kaydirma);
    // The company information is built from the downloaded settings, once they are there.
    m_altGovde->addWidget(new QWidget);

    auto *v806 = new QWidget;
    auto *v806Kolon = new QVBoxLayout(v806);
    v806Kolon->setContentsMargins(0, 0, 0, 0);
    v806Kolon->addWidget(m_altGovde, 1);
    auto *altBar = new QHBoxLayout;
    const QStringList altlar { QStringLiteral("Genel"), QStringLiteral("Firma Bilgileri") };
    for (int i = 0; i < altlar.size(); ++i) {
        auto *b = new QPushButton(dil(altlar.at(i)));
        b->setObjectName(QStringLiteral("altOge_") + QString::number(i));
        b->setFlat(true);
        connect(b, &QPushButton::clicked, this, [this, i] { onItemTapped(i); });
        altBar->addWidget(b, 1);
    }
    v806Kolon->addLayout(altBar);

    // The two bottom buttons belong to the first tab alone; the second tab is a page made by its
    // registered name.
    auto *sekmeler = new KavTabBar({ { dil(QStringLiteral("V806")), v806 },
        { dil(QStringLiteral("Mobil B2B")), SayfaKayitlari::yap(QStringLiteral("AyarV604Page"), {}) } });
    sekmeler->setObjectName(QStringLiteral("sistemSekmeleri"));
    kolon->addWidget(sekmeler, 1);

    m_state->onTanimliCariGetir();
    // Drawn once from the values at hand; a successful download draws it again.
    listeyiCiz();
}

// Qt sends this event each time the page becomes visible, for instance on a return to its tab. The
// flag lets only the first one start the download.
void AyarSistemPage::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    sistemAyarlariSync();
}

AyarSistemPage::~AyarSistemPage() = default;

// Sets the flag and the layer together so that they agree. It knows only the wait and the content;
// the error layer is set by sistemAyarlariSync.
void AyarSistemPage::yuklemeGoster(bool yukleniyor)
{
    m_state->yukleniyor = yukleniyor;
    m_kat->setCurrentIndex(yukleniyor ? 0 : 1);
}

// Downloads the settings and then rebuilds what depends on them. The page may be destroyed during
// the wait, so the state is held by a local shared pointer and no member is touched before the
// check of ben. indirmeBitti is emitted once for each run that reaches its end with the page still
// there, true only for result code 1.
QCoro::Task<void> AyarSistemPage::sistemAyarlariSync()
{
    QPointer<AyarSistemPage> ben(this);
    std::shared_ptr<AyarSistemPageState> state = m_state;
    if (state->yukleniyor)
        co_return;
    yuklemeGoster(true);
    const int kod = co_await state->sistemAyarlariSync();
    if (!ben)
        co_return;
    if (kod != 1) {
        // Cleared by hand, since yuklemeGoster(false) would bring up the content instead of the
        // error layer.
        state->yukleniyor = false;
        m_kat->setCurrentIndex(2);
        Q_EMIT indirmeBitti(false);
        co_return;
    }
    m_indirildi = true;
    // The new page goes in at index 1 and pushes the old one to 2; taking the old one out leaves
    // the new one at 1. removeWidget does not delete, so the old page is released separately. The
    // same steps replace the empty placeholder after the first download and an earlier company
    // page after a later one.
    QWidget *eski = m_altGovde->widget(1);
    m_altGovde->insertWidget(1, new FirmaBilgileriPage);
    m_altGovde->removeWidget(eski);
    eski->deleteLater();
    // If the company page was the open one, removing the old widget made the stack choose another,
    // so the user's choice is set again.
    m_altGovde->setCurrentIndex(m_state->seciliAltOge);
    yuklemeGoster(false);
    listeyiCiz();
    Q_EMIT indirmeBitti(true);
}

void AyarSistemPage::onItemTapped(int index)
{
    // Remembered so that the sync can return to this page after it has swapped the widget at index
    // 1.
    m_state->seciliAltOge = index;
    m_altGovde->setCurrentIndex(index);
}

// Rebuilds the whole list: old rows out, then one frame for each row the state calls visible.
// Keyboard focus and anything else held only by a row's widgets is lost, which is why the text
// fields do not trigger it while being typed in.
void AyarSistemPage::listeyiCiz()
{
    while (QLayoutItem *o = m_satirlar->takeAt(0)) {
        // deleteLater lets a control that is still inside its own signal finish before it goes.
        if (QWidget *w = o->widget())
            w->deleteLater();
        delete o;
    }
    // Fetched once and handed to each visibility test below.
    const QStringList tutulan = m_state->tutulanGirdiler();
    for (const AyarSatiri &s : AyarSistemPageState::satirlar()) {
        if (!m_state->gorunur(s, tutulan))
            continue;
        // Each row in a frame of its own, so the control keeps its key as its name.
        auto *cerceve = new QWidget;
        cerceve->setObjectName(satirAdi(s));
        auto *k = new QVBoxLayout(cerceve);
        k->setContentsMargins(0, 0, 0, 0);
        k->addWidget(satirYap(s));
        m_satirlar->addWidget(cerceve);
    }
    // Holds the rows at the top when they do not fill the height. The loop above takes it out with
    // the rows, so it is added anew on each redraw.
    m_satirlar->addStretch(1);
}

// Returns one new widget for each row, without a parent; the layout it is added to takes
// ownership. Kinds made of several parts are wrapped in a container without margins, so that they
// still count as a single row to listeyiCiz.
QWidget *AyarSistemPage::satirYap(const AyarSatiri &s)
{
    switch (s.tur) {
    case AyarSatirTuru::Anahtar:
        return anahtarSatiri(s);
    case AyarSatirTuru::Metin:
    case AyarSatirTuru::SerbestMetin:
    case AyarSatirTuru::Sayi:
    case AyarSatirTuru::Katalog:
        return metinSatiri(s);
    case AyarSatirTuru::Secim:
        return secimSatiri(s);
    case AyarSatirTuru::AcilirListe:
        return acilirListeSatiri(s);
    case AyarSatirTuru::CokluSecim:
        return cokluSecimSatiri(s);
    case AyarSatirTuru::Baglanti: {
        QWidget *w = baglantiSatiri(QStringLiteral("baglanti_") + QString::number(s.no), dil(s.etiket), QString(),
            s.sayfa, {}, false);
        return w;
    }
    case AyarSatirTuru::Cari:
        return cariSatiri(s);
    case AyarSatirTuru::TeraziBarkod:
        return teraziSatiri(s);
    // With the tolerance off the row stays but shrinks to its separator. The field itself is the
    // whole-number one that metinSatiri also builds for Sayi.
    case AyarSatirTuru::Tolerans: {
        auto *w = new QWidget;
        auto *k = new QVBoxLayout(w);
        k->setContentsMargins(0, 0, 0, 0);
        if (m_state->toleransAcik())
            k->addWidget(metinSatiri(s));
        k->addWidget(ayirici());
        return w;
    }
    case AyarSatirTuru::CrmMail: {
        auto *w = new QWidget;
        auto *k = new QVBoxLayout(w);
        k->setContentsMargins(0, 0, 0, 0);
        k->addWidget(anahtarSatiri(s));
        // The link depends on the switch above it. Turning the switch queues a redraw, and this
        // test then adds or drops the link.
        if (m_state->crmMailAcik()) {
            const QVariantMap argumanlar { { QStringLiteral("sablon"), QVariant() },
                { QStringLiteral("gonderimModu"), false }, { QStringLiteral("tur"), 2 } };
            k->addWidget(baglantiSatiri(QStringLiteral("crmGunSonuMail"), dil(QStringLiteral("CRM Gün Sonu Mail Ayarları")),
                QString(), s.sayfa, argumanlar, false));
        }
        return w;
    }
    case AyarSatirTuru::KagitFatura: {
        auto *w = new QWidget;
        auto *k = new QVBoxLayout(w);
        k->setContentsMargins(0, 0, 0, 0);
        // Only the switch is conditional; the separator is drawn either way.
        if (m_state->kagitFaturaAcik())
            k->addWidget(anahtarSatiri(s));
        k->addWidget(ayirici());
        return w;
    }
    case AyarSatirTuru::AramaKisitla: {
        auto *w = new QWidget;
        auto *k = new QVBoxLayout(w);
        k->setContentsMargins(0, 0, 0, 0);
        k->addWidget(anahtarSatiri(s));
        k->addWidget(ayirici());
        k->addWidget(baglantiSatiri(QStringLiteral("aramaParametreleri"),
            dil(QStringLiteral("Arama Parametrelerinde Kullanılacak Alanlar")),
            dil(QStringLiteral("Seçmek için tıklayınız")), s.sayfa, {}, false));
        return w;
    }
    case AyarSatirTuru::RestBlok:
        return restBlogu();
    }
    // Reached only by a kind without a case above. An empty widget keeps the caller from adding a
    // null one to its layout.
    return new QWidget;
}

QWidget *AyarSistemPage::anahtarSatiri(const AyarSatiri &s)
{
    auto *w = new QWidget;
    auto *satir = new QHBoxLayout(w);
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(ayarIkonu, KwTema::renk()));
    satir->addWidget(ikon);
    auto *etiket = new QLabel(dil(s.etiket));
    etiket->setWordWrap(true);
    satir->addWidget(etiket, 1);
    auto *anahtar = new QCheckBox;
    anahtar->setObjectName(s.anahtar);
    anahtar->setAccessibleName(dil(s.etiket));
    // Set before the signal is connected, so that drawing the row does not count as a change and
    // write the setting.
    anahtar->setChecked(m_state->acik(s));
    const AyarSatiri kopya = s;
    // The list is drawn again after the signal has returned, since the switch goes with it.
    connect(anahtar, &QCheckBox::toggled, this, [this, kopya](bool acik) {
        m_state->cevir(kopya, acik);
        QMetaObject::invokeMethod(this, [this] { listeyiCiz(); }, Qt::QueuedConnection);
    });
    satir->addWidget(anahtar);
    return w;
}

// Chooses the input by the kind of the row; the last branch serves plain Metin rows. The callbacks
// hold the state and a copy of the row but not the page, so they stay valid whatever becomes of
// the page. They write the value without a redraw, which would take the field away from under the
// cursor.
QWidget *AyarSistemPage::metinSatiri(const AyarSatiri &s)
{
    const QString metin = degerMetni(AyarSistemPageState::deger(s.anahtar));
    const std::shared_ptr<AyarSistemPageState> state = m_state;
    const AyarSatiri kopya = s;
    auto yaz = [state, kopya](const QString &t) { state->metinYaz(kopya, t); };
    KwMetinAlani *alan = nullptr;
    if (s.tur == AyarSatirTuru::Katalog) {
        KwInputFieldV2::Ayarlar a;
        a.initialValue = metin;
        a.labeltext = dil(s.etiket);
        a.formDesign = true;
        a.minLines = 3;
        a.maxLines = 10;
        a.onChanged = yaz;
        alan = new KwInputFieldV2(a);
    } else if (s.tur == AyarSatirTuru::SerbestMetin) {
        auto *etiket = new QLabel(dil(s.etiket));
        KwTextFormField::Ayarlar a;
        a.password = s.sifre;
        a.prefixIcon = KwIkon::ikon(metinIkonu, KwTema::renk());
        alan = new KwTextFormField(metin, etiket, yaz, a);
    } else if (s.tur == AyarSatirTuru::Sayi || s.tur == AyarSatirTuru::Tolerans) {
        KwSayiAlani::Ayarlar a;
        // A value that is missing or not numeric reads as 0.
        a.deger = AyarSistemPageState::deger(s.anahtar).toDouble();
        // a caption, not a hint: a filled field ("13", "2000") still says what it holds
        a.etiket = dil(s.etiket);
        a.tamSayi = true;
        a.degisti = [state, kopya](double d) { state->sayiYaz(kopya, d); };
        alan = new KwSayiAlani(a);
    } else {
        KwInputField::Ayarlar a;
        a.value = metin;
        a.labeltext = dil(s.etiket);
        a.password = s.sifre;
        a.onChange = yaz;
        alan = new KwInputField(a);
    }
    // Named by the setting key, whichever control was chosen.
    alan->setObjectName(s.anahtar);
    return alan;
}

QWidget *AyarSistemPage::secimSatiri(const AyarSatiri &s)
{
    const std::shared_ptr<AyarSistemPageState> state = m_state;
    const AyarSatiri kopya = s;
    QPointer<AyarSistemPage> ben(this);
    QVariantList ogeler = m_state->secenekler(s);
    // Fixed texts of the items are language keys of their own.
    for (QVariant &o : ogeler) {
        QVariantMap m = o.toMap();
        m.insert(s.metinAlani, dil(m.value(s.metinAlani).toString()));
        o = m;
    }
    auto *kutu = new KwSelectBox(dil(s.etiket), ogeler, AyarSistemPageState::deger(s.anahtar), s.idAlani, s.metinAlani,
        [state, kopya, ben](const QVariant &id) {
            state->secimYaz(kopya, id);
            if (ben)
                QMetaObject::invokeMethod(ben.data(), [ben] {
                    if (ben)
                        ben->listeyiCiz();
                }, Qt::QueuedConnection);
        });
    kutu->setObjectName(s.anahtar);
    return kutu;
}

QWidget *AyarSistemPage::acilirListeSatiri(const AyarSatiri &s)
{
    auto *w = new QWidget;
    auto *satir = new QHBoxLayout(w);
    satir->addWidget(new QLabel(dil(s.etiket)), 1);
    auto *kutu = new QComboBox;
    kutu->setObjectName(s.anahtar);
    const QVariant secili = AyarSistemPageState::deger(s.anahtar);
    int index = -1;
    const QVariantList ogeler = m_state->secenekler(s);
    for (const QVariant &o : ogeler) {
        const QVariantMap m = o.toMap();
        kutu->addItem(dil(m.value(s.metinAlani).toString()), m.value(s.idAlani));
        // Compared as text, so a stored "2" matches an id held as the number 2. With ids 1, 2 and
        // 3 that gives index 1. The first match wins; without one the index stays -1 and the box
        // shows no choice.
        if (index < 0 && m.value(s.idAlani).toString() == secili.toString())
            index = kutu->count() - 1;
    }
    kutu->setCurrentIndex(index);
    const AyarSatiri kopya = s;
    // activated fires only when the user picks an item, so the setCurrentIndex above does not
    // write the setting back.
    connect(kutu, &QComboBox::activated, this, [this, kutu, kopya](int i) {
        if (i < 0)
            return;
        m_state->secimYaz(kopya, kutu->itemData(i));
        QMetaObject::invokeMethod(this, [this] { listeyiCiz(); }, Qt::QueuedConnection);
    });
    satir->addWidget(kutu);
    return w;
}

QWidget *AyarSistemPage::cokluSecimSatiri(const AyarSatiri &s)
{
    // The box receives the address of this list, so it is kept in the page under the row's number
    // instead of on the stack. Each redraw fills it again from the stored setting.
    QVariantList &secili = m_cokluSecimler[s.no];
    secili = AyarSistemPageState::deger(s.anahtar).toList();
    const std::shared_ptr<AyarSistemPageState> state = m_state;
    const AyarSatiri kopya = s;
    QPointer<AyarSistemPage> ben(this);
    auto *kutu = new KwMultipleSelectBox(dil(s.etiket), s.idAlani, s.metinAlani, nullptr, m_state->secenekler(s), &secili,
        [state, kopya, ben](const QVariantList &idler) {
            state->cokluSecimYaz(kopya, idler);
            if (ben)
                QMetaObject::invokeMethod(ben.data(), [ben] {
                    if (ben)
                        ben->listeyiCiz();
                }, Qt::QueuedConnection);
        });
    kutu->setObjectName(s.anahtar);
    return kutu;
}

// A wide text button and an edit button that open the same page with the same arguments. For the
// name "baglanti_7" the second one is called "baglanti_7_duzenle". An empty altBaslik leaves one
// line of text. yenidenCiz asks for a redraw once the opened page closes.
QWidget *AyarSistemPage::baglantiSatiri(const QString &ad, const QString &baslik, const QString &altBaslik,
    const QString &sayfa, const QVariantMap &argumanlar, bool yenidenCiz)
{
    auto *w = new QWidget;
    auto *satir = new QHBoxLayout(w);
    auto *b = new QPushButton(altBaslik.isEmpty() ? baslik : baslik + QLatin1Char('\n') + altBaslik);
    b->setObjectName(ad);
    b->setFlat(true);
    b->setStyleSheet(QStringLiteral("text-align: left; padding: 8px; color: %1;").arg(KwTema::css(KwTema::renk())));
    connect(b, &QPushButton::clicked, this,
        [this, sayfa, argumanlar, yenidenCiz] { sayfaAc(sayfa, argumanlar, yenidenCiz); });
    satir->addWidget(b, 1);
    auto *duzenle = new QToolButton;
    duzenle->setObjectName(ad + QStringLiteral("_duzenle"));
    duzenle->setIcon(KwIkon::ikon(duzenleIkonu, KwTema::renk()));
    connect(duzenle, &QToolButton::clicked, this,
        [this, sayfa, argumanlar, yenidenCiz] { sayfaAc(sayfa, argumanlar, yenidenCiz); });
    satir->addWidget(duzenle);
    return w;
}

// The arguments are taken by value because the coroutine waits while the page is open, and a
// redraw in that time could destroy the button whose connection holds the originals.
QCoro::Task<void> AyarSistemPage::sayfaAc(QString sayfa, QVariantMap argumanlar, bool yenidenCiz)
{
    QPointer<AyarSistemPage> ben(this);
    co_await SayfaKayitlari::modalAc(this, sayfa, argumanlar);
    if (ben && yenidenCiz)
        ben->listeyiCiz();
}

QWidget *AyarSistemPage::cariSatiri(const AyarSatiri &s)
{
    // The current choice is part of the button's text, so a new one shows only after a redraw.
    auto *b = new QPushButton(dil(s.etiket) + QLatin1Char('\n') + m_state->varsayilanCariMetni());
    b->setFlat(true);
    b->setObjectName(s.anahtar);
    b->setStyleSheet(QStringLiteral("text-align: left; padding: 8px;"));
    connect(b, &QPushButton::clicked, this, [this] { cariSec(); });
    return b;
}

// Opens the picker and waits. Closing it without a choice gives an empty optional and changes
// nothing; the list is redrawn only when cariSecildi reports true. The local shared pointer keeps
// the state, and with it the object running the picker, alive during the wait.
QCoro::Task<void> AyarSistemPage::cariSec()
{
    QPointer<AyarSistemPage> ben(this);
    std::shared_ptr<AyarSistemPageState> state = m_state;
    const std::optional<QVariantMap> secilen = co_await state->cariKart().cariSecModal();
    if (!ben || !secilen)
        co_return;
    if (state->cariSecildi(*secilen))
        listeyiCiz();
}

QWidget *AyarSistemPage::teraziSatiri(const AyarSatiri &s)
{
    auto *w = new QWidget;
    auto *k = new QVBoxLayout(w);
    k->setContentsMargins(0, 0, 0, 0);
    auto *baslik = new QHBoxLayout;
    auto *ac = new QToolButton;
    ac->setObjectName(QStringLiteral("teraziAc"));
    ac->setIcon(KwIkon::ikon(m_teraziAcik ? kapaIkonu : acIkonu, KwTema::renk()));
    connect(ac, &QToolButton::clicked, this, [this] {
        // Kept in the page because the redraw replaces this row; the new row takes its arrow and
        // its open or closed look from it.
        m_teraziAcik = !m_teraziAcik;
        QMetaObject::invokeMethod(this, [this] { listeyiCiz(); }, Qt::QueuedConnection);
    });
    baslik->addWidget(ac);
    baslik->addWidget(kalinBaslik(dil(s.etiket)), 1);
    auto *duzenle = new QToolButton;
    duzenle->setObjectName(QStringLiteral("teraziDuzenle"));
    duzenle->setIcon(KwIkon::ikon(duzenleIkonu, KwTema::renk()));
    const QString sayfa = s.sayfa;
    // Asks for a redraw on return, since the lines listed below may have been edited there.
    connect(duzenle, &QToolButton::clicked, this, [this, sayfa] { sayfaAc(sayfa, {}, true); });
    baslik->addWidget(duzenle);
    k->addLayout(baslik);
    auto *satirlar = new QWidget;
    satirlar->setObjectName(QStringLiteral("teraziSatirlari"));
    auto *sk = new QVBoxLayout(satirlar);
    for (const QVariant &v : AyarSistemPageState::deger(s.anahtar).toList()) {
        const QVariantMap m = v.toMap();
        // The label reads its text as HTML, so the values are escaped; a "<" in one would
        // otherwise start a tag. Both values go into a single arg call, so a "%2" inside the first
        // is not taken for a placeholder.
        auto *l = new QLabel(QStringLiteral("<b>%1</b>  %2")
                                 .arg(m.value(QStringLiteral("BOLUM")).toString().toHtmlEscaped(),
                                     m.value(QStringLiteral("DEGER")).toString().toHtmlEscaped()));
        l->setObjectName(QStringLiteral("teraziSatiri"));
        l->setTextFormat(Qt::RichText);
        sk->addWidget(l);
    }
    satirlar->setVisible(m_teraziAcik);
    k->addWidget(satirlar);
    return w;
}

// The REST settings as one block. Its rows come from restSatirlari() and do not pass through
// gorunur, so they appear or vanish together with restAcik().
QWidget *AyarSistemPage::restBlogu()
{
    auto *w = new QWidget;
    auto *k = new QVBoxLayout(w);
    k->setContentsMargins(0, 0, 0, 0);
    if (!m_state->restAcik()) {
        // Leaves the closed block a single pixel high instead of without content.
        k->addSpacing(1);
        return w;
    }
    k->addWidget(kalinBaslik(dil(QStringLiteral("rest_ayarlari"))));
    for (const AyarSatiri &s : AyarSistemPageState::restSatirlari()) {
        // Every kind other than the drop-down is built by metinSatiri, so a row added to
        // restSatirlari() must be a text or number kind or an AcilirListe.
        if (s.tur != AyarSatirTuru::AcilirListe) {
            k->addWidget(metinSatiri(s));
            continue;
        }
        auto *satir = new QHBoxLayout;
        satir->addWidget(new QLabel(dil(s.etiket)), 1);
        QVariantList ogeler = m_state->secenekler(s);
        KwDropdownButtonFormField::Ayarlar a;
        a.dataItemValue = s.idAlani;
        a.dataItemText = s.metinAlani;
        const std::shared_ptr<AyarSistemPageState> state = m_state;
        QPointer<AyarSistemPage> ben(this);
        auto *kutu = new KwDropdownButtonFormField(AyarSistemPageState::deger(s.anahtar), ogeler,
            [state, ben](const QString &id) {
                // The writer gets the chosen id but not the row, so each drop-down in this block
                // ends in this same call.
                state->kampanyaTuruYaz(id);
                if (ben)
                    QMetaObject::invokeMethod(ben.data(), [ben] {
                        if (ben)
                            ben->listeyiCiz();
                    }, Qt::QueuedConnection);
            },
            a);
        kutu->setObjectName(s.anahtar);
        satir->addWidget(kutu);
        k->addLayout(satir);
    }
    return w;
}
