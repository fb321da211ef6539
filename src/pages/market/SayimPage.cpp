/*
 * Shows the counting screen for one product at a time and passes the user's input to
 * SayimPageState. The constructor builds the title bar, the search field and a stack of two views:
 * a select button, and the product body from `urunGovdesi`. The state answers through signals:
 * `degisti` leads to `ciz`, which copies the state into the widgets, and two others move the
 * focus. Since `ciz` uses widgets from both building steps, they must all exist before its first
 * call.
 */
#include "SayimPage.h"

#include "GecmisSayimListesiWidget.h"
#include "KavDeger.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwSayiAlani.h"
#include "KwSearchBar.h"
#include "SayimPageState.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

constexpr char16_t qrIkonu = 0xef6b;
constexpr char16_t kameraIkonu = 0xe412;
constexpr char16_t artiIkonu = 0xe145;
constexpr char16_t eksiIkonu = 0xe15b;
constexpr char16_t klavyeIkonu = 0xe312;

} // namespace

// Only the state is set in the initialiser list; the widget pointers without a default hold
// nothing usable until the body has run.
SayimPage::SayimPage(qint64 logicalRef, qint64 depoNr, QWidget *parent)
    : QWidget(parent), m_state(new SayimPageState(logicalRef, depoNr, this, this))
{
    setObjectName(L("sayimPage"));
    auto *cerceve = new KwListeCercevesi(this, D("sayim"));
    // an item read and not counted yet is not dropped by back without a question
    kwKaydedilmemisSor(this, [this] { return m_state->bekleyenUrunVar(); });
    m_depoAdi = new QPushButton;
    m_depoAdi->setObjectName(L("depoAdi"));
    m_depoAdi->setFlat(true);
    m_depoAdi->setStyleSheet(L("color: grey; font-size: 14px;"));
    connect(m_depoAdi, &QPushButton::clicked, this, [this] { m_state->depoSec(); });
    cerceve->baslikCubugu()->aksiyonEkle(m_depoAdi);

    m_seriButonu = KwListeCercevesi::ikonButonu(L("seriModuButonu"), qrIkonu, Qt::gray);
    connect(m_seriButonu, &QToolButton::clicked, this, [this] { m_state->seriMode(); });
    auto *kamera = KwListeCercevesi::ikonButonu(L("kameraButonu"), kameraIkonu, Qt::gray);
    connect(kamera, &QToolButton::clicked, this, [this] { m_state->barkodOkut(); });
    KwSearchBar::Ayarlar a;
    a.prefix = m_seriButonu;
    a.suffix = kamera;
    // Typing just stores the text and starts no search. It must be stored, since `ciz` puts the
    // state's text back into the field whenever the two differ.
    a.onChanged = [this](const QString &t) { m_state->aramaMetni = t; };
    // a hand scanner types the code and ends it with Enter
    a.onSubmit = [this](const QString &t) { m_state->stokAra(t); };
    m_arama = cerceve->aramaEkle(a, L("aramaAlani"));

    // The order of adding fixes the indexes `ciz` switches between: 0 for the view without a
    // product, 1 for the product body.
    m_yigin = new QStackedWidget;
    auto *bos = new QWidget;
    auto *bosKolon = new QVBoxLayout(bos);
    m_urunSec = new QPushButton(QString(QChar(u'+')) + QLatin1Char(' ') + D("urun_sec"));
    m_urunSec->setObjectName(L("urunSecButonu"));
    connect(m_urunSec, &QPushButton::clicked, this, [this] { m_state->urunSecButonu(); });
    bosKolon->addStretch();
    bosKolon->addWidget(m_urunSec, 0, Qt::AlignCenter);
    bosKolon->addStretch();
    m_yigin->addWidget(bos);
    m_yigin->addWidget(KwListeCercevesi::kaydirmali(urunGovdesi()));
    cerceve->govdeEkle(m_yigin);

    connect(m_state, &SayimPageState::degisti, this, &SayimPage::ciz);
    // Selecting the whole text lets the next typed digit replace the old quantity instead of being
    // added to it.
    connect(m_state, &SayimPageState::miktarOdagi, this, [this] {
        m_miktar->satir()->setFocus();
        m_miktar->satir()->selectAll();
    });
    connect(m_state, &SayimPageState::aramaOdagi, this, [this] { m_arama->alan()->setFocus(); });
    // Draws the initial state first; what `ac` changes afterwards arrives through the connected
    // `degisti`.
    ciz();
    m_state->ac();
}

// Creates the product widgets and stores them in members, without filling in a product; that is
// left to `ciz`. The returned widget has no parent yet and gets one when the caller puts it into
// the scrolling view.
QWidget *SayimPage::urunGovdesi()
{
    m_urunAlani = new QWidget;
    auto *kolon = new QVBoxLayout(m_urunAlani);
    m_resimKutusu = new QWidget;
    // The fixed height keeps the fields below in place while the picture is exchanged or missing.
    m_resimKutusu->setFixedHeight(300);
    new QVBoxLayout(m_resimKutusu);
    kolon->addWidget(m_resimKutusu);
    m_ad = new QLabel;
    m_ad->setObjectName(L("urunAdi"));
    QFont f = m_ad->font();
    f.setBold(true);
    m_ad->setFont(f);
    m_ad2 = new QLabel;
    m_ad3 = new QLabel;
    m_kod = new QLabel;
    m_kod->setObjectName(L("urunKodu"));
    for (QLabel *l : { m_ad, m_ad2, m_ad3, m_kod })
        kolon->addWidget(l);

    auto *miktarSatiri = new QHBoxLayout;
    m_isaret = KwListeCercevesi::ikonButonu(L("isaretButonu"), artiIkonu, Qt::blue);
    connect(m_isaret, &QToolButton::clicked, this, [this] { m_state->isaretDegistir(); });
    KwSayiAlani::Ayarlar ma;
    ma.etiket = D("miktar");
    // The same 1 that `ciz` falls back on when the state's quantity text gives no number.
    ma.deger = 1;
    // a count may be a correction: the ± button makes it negative
    ma.enAz = -ma.enCok;
    ma.degisti = [this](double d) { m_state->miktarDegisti(d); };
    m_miktar = new KwSayiAlani(ma);
    m_miktar->setObjectName(L("miktarAlani"));
    m_klavye = KwListeCercevesi::ikonButonu(L("klavyeButonu"), klavyeIkonu, Qt::gray);
    connect(m_klavye, &QToolButton::clicked, this, [this] { m_state->klavyeDegistir(); });
    miktarSatiri->addWidget(m_isaret);
    miktarSatiri->addWidget(m_miktar, 1);
    miktarSatiri->addWidget(m_klavye);
    kolon->addLayout(miktarSatiri);

    m_depoMiktari = new QLabel;
    m_depoMiktari->setObjectName(L("depoMiktari"));
    kolon->addWidget(m_depoMiktari);
    m_aciklama = new QLineEdit;
    m_aciklama->setObjectName(L("aciklamaAlani"));
    m_aciklama->setPlaceholderText(D("Açıklama"));
    // `textEdited` reports the user's typing but not `setText`, so the text written by `ciz` is
    // not sent back to the state.
    connect(m_aciklama, &QLineEdit::textEdited, this, [this](const QString &t) { m_state->aciklamaMetni = t; });
    // Enter in a field saves nothing: it only moves on to the description
    connect(m_miktar->satir(), &QLineEdit::returnPressed, m_aciklama, [this] { m_aciklama->setFocus(); });
    kolon->addWidget(m_aciklama);

    auto *dugmeler = new QHBoxLayout;
    auto *iptal = new QPushButton(D("iptal"));
    iptal->setObjectName(L("iptalButonu"));
    iptal->setStyleSheet(L("background-color: orange; color: white;"));
    connect(iptal, &QPushButton::clicked, this, [this] { m_state->iptal(); });
    auto *kaydet = new QPushButton(D("kaydet"));
    kaydet->setObjectName(L("kaydetButonu"));
    connect(kaydet, &QPushButton::clicked, this, [this] { m_state->kaydet(); });
    dugmeler->addWidget(iptal);
    dugmeler->addWidget(kaydet);
    kolon->addLayout(dugmeler);

    auto *baslik = new QLabel(D("son_sayim_islemleri"));
    kolon->addWidget(baslik);
    // There is no product at this point, so the list starts with -1; `ciz` hands it the real
    // reference.
    m_gecmis = new GecmisSayimListesiWidget(-1);
    m_gecmis->setMinimumHeight(200);
    kolon->addWidget(m_gecmis);
    kolon->addStretch();
    return m_urunAlani;
}

// Brings the widgets in line with the state and may run at any time after construction. Editable
// fields are written only when their content differs, because a redraw can come while the user is
// typing.
void SayimPage::ciz()
{
    const SayimPageState &s = *m_state;
    m_depoAdi->setText(s.seciliDepo.value(L("NAME")).toString());
    m_seriButonu->setIcon(KwIkon::ikon(qrIkonu, s.seriOkumaModu ? QColor(0xe9, 0x1e, 0x63) : QColor(Qt::gray)));
    m_seriButonu->setProperty("aktif", s.seriOkumaModu);
    m_urunSec->setEnabled(!s.aramaMesgul);
    // Setting an equal text would still move the cursor to the end and drop the selection and the
    // undo history.
    if (m_arama->alan()->text() != s.aramaMetni)
        m_arama->alan()->setText(s.aramaMetni);
    // The product widgets keep their old content while hidden. `m_resimRef` stays too, so the same
    // product shown again reuses its picture.
    if (!s.urun) {
        m_yigin->setCurrentIndex(0);
        return;
    }
    const QVariantMap &u = *s.urun;
    const qint64 ref = KavDeger::tamsayi(u.value(L("LOGICALREF")), -1);
    // The picture is fetched anew only when the reference changes, not at every redraw.
    // `m_resimRef` starts at -2, so even a first product without LOGICALREF, which gives -1,
    // counts as a change.
    if (ref != m_resimRef) {
        m_resimRef = ref;
        KwListeCercevesi::temizle(m_resimKutusu->layout());
        // The picture source is optional; without one the box stays empty.
        if (const auto &getir = KwDialogs::resimGetirici())
            m_resimKutusu->layout()->addWidget(getir(ref, 1, QString(), 200));
    }
    m_ad->setText(u.value(L("NAME")).toString());
    m_ad2->setText(u.value(L("NAME2")).toString());
    m_ad3->setText(u.value(L("NAME3")).toString());
    m_kod->setText(u.value(L("CODE")).toString());
    // Numbers are compared, not texts. If the state's text gives 5 and the field holds 5, the
    // field is left alone; a text that gives no number is shown as 1.
    if (const double d = Ortak::sayiGirdisi(s.miktarMetni).value_or(1); m_miktar->deger() != d)
        m_miktar->setDeger(d);
    // The hints affect on-screen keyboards: either the full one or one for formatted numbers. They
    // do not restrict what a hardware keyboard can type.
    m_miktar->satir()->setInputMethodHints(s.metinKlavyesi ? Qt::ImhNone : Qt::ImhFormattedNumbersOnly);
    m_klavye->setIcon(KwIkon::ikon(klavyeIkonu, s.metinKlavyesi ? QColor(Qt::blue) : QColor(Qt::gray)));
    m_isaret->setIcon(s.negatif ? KwIkon::ikon(eksiIkonu, Qt::red) : KwIkon::ikon(artiIkonu, Qt::blue));
    m_isaret->setProperty("negatif", s.negatif);
    if (m_aciklama->text() != s.aciklamaMetni)
        m_aciklama->setText(s.aciklamaMetni);
    const QVariant dm = u.value(L("DEPO_MIKTAR"));
    // An empty stock value is shown as "0", so the label never ends without a number for it.
    m_depoMiktari->setText(D("depo_stok_miktari") + (KavDeger::bos(dm) ? L("0") : dm.toString()));
    // another product on display brings its own past counts
    m_gecmis->setUrunId(ref);
    m_yigin->setCurrentIndex(1);
}
