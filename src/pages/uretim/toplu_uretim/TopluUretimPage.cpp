/*
 * Draws the two pages of bulk production: the list where products are gathered and the approval
 * page that starts production. Both keep their data in a state object; buttons and fields pass the
 * user's actions to it and the widgets are built from its rows. The list page is redrawn in full
 * when its state reports a change, while the approval page is built once and closes when its state
 * asks for it.
 */
#include "TopluUretimPage.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwSearchBar.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "Static.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using KavDeger::bos;
using KavDeger::sayi;
using KavDeger::tamsayi;

namespace {

constexpr char16_t kameraIkonu = 0xe412; // photo_camera
constexpr char16_t artiIkonu = 0xe145; // add
constexpr char16_t eksiIkonu = 0xe15b; // remove

QLabel *etiket(const QString &metin, bool kalin = false, const QColor &renk = QColor())
{
    auto *l = new QLabel(metin);
    // Names and codes come from data; as plain text, a "<" in them is shown and not read as
    // markup.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    if (kalin) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    // A default QColor is invalid, so a label without a given colour keeps the style it inherits.
    if (renk.isValid())
        l->setStyleSheet(L("color:") + renk.name());
    return l;
}

QWidget *resim(const QVariantMap &satir)
{
    const KwDialogs::ResimGetirici &g = KwDialogs::resimGetirici();
    // Without an image getter an empty widget is returned, so callers can add the result to a
    // layout without a test.
    if (!g)
        return new QWidget;
    return g(tamsayi(satir.value(L("LOGICALREF")), -1), 1, QString(), 40);
}

} // namespace

TopluUretimPage::TopluUretimPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new TopluUretimPageState(this))
{
    setObjectName(L("topluUretimPage"));
    m_state->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, dil("Toplu üretim"));
    // The callbacks below hold this guarded pointer and test it, so one that runs after the state
    // is destroyed does nothing.
    QPointer<TopluUretimPageState> s(m_state);
    KwSearchBar::Ayarlar a;
    auto *kamera = KwListeCercevesi::ikonButonu(L("kameraButonu"), kameraIkonu, Static::renkGetir());
    connect(kamera, &QToolButton::clicked, this, [s] {
        if (s)
            s->barkodOkut();
    });
    a.suffix = kamera;
    // Typing only stores the text; the search starts on submit, or the state would search at every
    // keystroke.
    a.onChanged = [s](const QString &t) {
        if (s)
            s->aramaMetni = t;
    };
    a.onSubmit = [s](const QString &t) {
        if (!s)
            return;
        // The submitted text is stored before the search is started, so the state holds exactly
        // what was submitted.
        s->aramaMetni = t;
        s->stokAra();
    };
    m_arama = cerceve->aramaEkle(a, L("aramaAlani"));
    m_liste = cerceve->listeEkle();
    auto *temizle = new QPushButton(dil("Listeyi temizle"));
    temizle->setObjectName(L("listeyiTemizle"));
    connect(temizle, &QPushButton::clicked, this, [s] {
        if (s)
            s->listeyiTemizle();
    });
    cerceve->kolon()->addWidget(temizle);
    QToolButton *onay = cerceve->altEylemEkle(L("onayButonu"), KwIkon::onay);
    connect(onay, &QToolButton::clicked, this, [s] {
        if (s)
            s->topluUretimOnaySayfasi();
    });
    // Queued, because a change may be reported from within the click of a row's button, and the
    // redraw clears the rows. Run directly, it could remove the button whose click is still being
    // handled.
    connect(m_state, &TopluUretimPageState::degisti, this, &TopluUretimPage::ciz, Qt::QueuedConnection);
    ciz();
}

// Rebuilds the list from the state and keeps nothing of the previous rows, so anything that must
// survive a redraw has to live in the state.
void TopluUretimPage::ciz()
{
    QPointer<TopluUretimPageState> s(m_state);
    // Setting the text moves the cursor to the end, so it is written only when it differs, for
    // instance after the state changed the search text.
    if (m_arama->alan()->text() != m_state->aramaMetni)
        m_arama->alan()->setText(m_state->aramaMetni);
    KwListeCercevesi::temizle(m_liste);
    const QList<QVariantMap> &l = m_state->liste.satirlar();
    if (l.isEmpty()) {
        auto *b = new QPushButton(KwIkon::ikon(artiIkonu, Static::renkGetir()), dil("urun_ekle"));
        b->setObjectName(L("urunEkleButonu"));
        connect(b, &QPushButton::clicked, this, [s] {
            if (s)
                s->urunEkle();
        });
        // The stretches above and below share the free space and keep the add button in the middle
        // of the empty list.
        m_liste->addStretch(1);
        m_liste->addWidget(b, 0, Qt::AlignCenter);
        m_liste->addStretch(1);
        return;
    }
    for (const QVariantMap &satir : l) {
        // A row without a recipe stays in the list but is marked: its name turns red and a note
        // says that it will not be produced.
        const bool receteli = TopluUretimPageState::receteli(satir);
        auto *t = new KwTiklanabilir;
        t->setObjectName(L("topluSatir"));
        auto *tl = new QHBoxLayout(t);
        tl->addWidget(resim(satir));
        auto *metin = new QVBoxLayout;
        metin->addWidget(etiket(satir.value(L("NAME")).toString(), true, receteli ? QColor(Qt::black) : QColor(Qt::red)));
        metin->addWidget(etiket(dil("Ürün Kodu") + L(": ") + satir.value(L("CODE")).toString()));
        if (!receteli)
            metin->addWidget(etiket(dil("Reçete bulunamadı. Ürün üretime sokulmayacak. İşlemler menüsünden ürüne hızlı reçete "
                                        "tanımı yapabilirsiniz.")));
        if (tamsayi(satir.value(L("VARIANTREF"))) > 0)
            metin->addWidget(etiket(dil("Varyant: ") + satir.value(L("VARIANT_NAME")).toString(), true));
        tl->addLayout(metin, 1);
        auto *arti = KwListeCercevesi::ikonButonu(L("arttir"), artiIkonu, QColor(0x2e, 0x7d, 0x32));
        // The row is captured by value. A reference or position could point to something else by
        // the time of the click, as the list may have changed; the state gets the row itself to
        // identify the entry.
        connect(arti, &QToolButton::clicked, this, [s, satir] {
            if (s)
                s->miktarArttirAzalt(true, satir);
        });
        tl->addWidget(arti);
        KwSayiAlani::Ayarlar ma;
        // An amount that cannot be read as a number is shown as 1.
        ma.deger = Ortak::sayiGirdisi(satir.value(L("EKLENEN_MIKTAR"))).value_or(1);
        ma.sifirOlmaz = true;
        // The field passes the new amount itself, whereas the plus and minus buttons pass just a
        // direction.
        ma.degisti = [s, satir](double d) {
            if (s)
                s->miktarYaz(satir, d);
        };
        auto *miktar = new KwSayiAlani(ma);
        miktar->setObjectName(L("miktarAlani"));
        miktar->setMaximumWidth(100);
        tl->addWidget(miktar);
        auto *eksi = KwListeCercevesi::ikonButonu(L("azalt"), eksiIkonu, Qt::red);
        connect(eksi, &QToolButton::clicked, this, [s, satir] {
            if (s)
                s->miktarArttirAzalt(false, satir);
        });
        tl->addWidget(eksi);
        tl->addWidget(etiket(satir.value(L("UNITLINE_NAME")).toString(), true));
        auto *sil = KwListeCercevesi::ikonButonu(L("btnSil"), KwIkon::sil, Qt::red, dil("sil"));
        connect(sil, &QToolButton::clicked, this, [s, satir] {
            if (s)
                s->kayitSil(satir);
        });
        tl->addWidget(sil);
        // A click on the row itself opens its recipe page, with the same kind of copy that the
        // buttons use.
        connect(t, &KwTiklanabilir::tiklandi, this, [s, satir] {
            if (s)
                s->receteYonetmiPage(satir);
        });
        m_liste->addWidget(t);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    // Takes up the remaining height so that a short list stays at the top.
    m_liste->addStretch(1);
}

// The rows are moved into the state, so the code below reads them from there; the parameter is no
// longer usable. They are drawn once, without a redraw on change.
TopluUretimOnayPage::TopluUretimOnayPage(QList<QVariantMap> satirlar, QWidget *parent)
    : QWidget(parent)
    , m_state(new TopluUretimOnayPageState(std::move(satirlar), this))
{
    setObjectName(L("topluUretimOnayPage"));
    m_state->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, dil("Onay"));
    QPointer<TopluUretimOnayPageState> s(m_state);
    QVBoxLayout *liste = cerceve->listeEkle();
    auto *alt = new QCheckBox(dil("Alt reçetelerle birlikte üret"));
    alt->setObjectName(L("altUretim"));
    // The choice is written to the state on each toggle, so it is already in place when the
    // produce button is pressed.
    connect(alt, &QCheckBox::toggled, this, [s](bool b) {
        if (s)
            s->altUretim = b;
    });
    liste->addWidget(alt);
    for (const QVariantMap &satir : m_state->satirlar) {
        auto *r = new QHBoxLayout;
        r->addWidget(resim(satir));
        auto *metin = new QVBoxLayout;
        metin->addWidget(etiket(satir.value(L("NAME")).toString(), true));
        metin->addWidget(etiket(satir.value(L("CODE")).toString()));
        r->addLayout(metin, 1);
        r->addWidget(etiket(Ortak::formatMoney(satir.value(L("EKLENEN_MIKTAR"))) + L(" ")
            + satir.value(L("UNITLINE_NAME")).toString()));
        liste->addLayout(r);
        KwListeCercevesi::ayracEkle(liste);
    }
    liste->addStretch(1);
    auto *uret = new QPushButton(dil("Üret"));
    uret->setObjectName(L("uretButonu"));
    connect(uret, &QPushButton::clicked, this, [s] {
        if (s)
            s->uret();
    });
    cerceve->kolon()->addWidget(uret);
    QPointer<TopluUretimOnayPage> ben(this);
    // The produce button does not close the page itself. The state does so through kapat, and the
    // map it sends is passed on as the page's result.
    connect(m_state, &TopluUretimOnayPageState::kapat, this, [ben](const QVariantMap &sonuc) {
        if (ben)
            kwSayfaKapat(ben, sonuc);
    });
}
