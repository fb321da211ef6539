/*
 * Two pages that each close with a result: one edits a map of inspection values, the other lets
 * the user pick one line from a list. The first page keeps its values in a state object; the
 * fields and check boxes write into that map under their key, and the confirm button closes the
 * page with the whole map. Only writing a check mark emits degisti, which rebuilds the check boxes
 * through ciz(); measures and texts are written without a redraw. The second page has no state, as
 * each row carries its own copy of the line it hands back.
 */
#include "TupMuayeneParametrePage.h"

#include "KavDil.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "OrviaTemizle.h"
#include "Static.h"
#include "TupMuayeneDegerleri.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A missing key and a null value both give an empty string.
QString metin(const QVariantMap &m, const char *k)
{
    const QVariant v = m.value(QLatin1String(k));
    return v.isNull() ? QString() : v.toString();
}

QLabel *baslik(const char *s)
{
    auto *l = new QLabel(dil(s));
    l->setStyleSheet(L("font-weight: bold;"));
    return l;
}

} // namespace

// The defaults are worked out once, here, so their moment is the creation of the state and not
// that of the confirmation.
TupMuayeneParametrePageState::TupMuayeneParametrePageState(std::optional<QVariantMap> d, QObject *parent)
    : QObject(parent)
    , degerler(d ? *d : TupMuayeneDegerleri::varsayilan(QDateTime::currentDateTime()))
{
}

bool TupMuayeneParametrePageState::isaretli(const QString &anahtar) const
{
    return TupMuayeneDegerleri::isaretli(degerler.value(anahtar));
}

// Stores 1 or 0 as a qint64, not a bool, and emits even when the value is the same as before.
void TupMuayeneParametrePageState::isaretYaz(const QString &anahtar, bool acik)
{
    degerler.insert(anahtar, qint64(acik ? 1 : 0));
    Q_EMIT degisti();
}

// No signal here or in metinYaz: the field already shows what was typed, so nothing needs drawing
// again.
void TupMuayeneParametrePageState::olcumYaz(const QString &anahtar, double olcum)
{
    degerler.insert(anahtar, olcum);
}

void TupMuayeneParametrePageState::metinYaz(const QString &anahtar, const QString &m)
{
    degerler.insert(anahtar, m);
}

TupMuayeneParametrePage::TupMuayeneParametrePage(std::optional<QVariantMap> degerler, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<TupMuayeneParametrePageState>(std::move(degerler)))
{
    setObjectName(L("tupMuayeneParametrePage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *cubuk = new KwAppBar(this, dil("Parametreler"));
    kok->addWidget(cubuk);
    QPointer<TupMuayeneParametrePage> ben(this);
    // The map goes back as it stands at the click, with no check of its values here.
    connect(cubuk->ikonAksiyonu(KwIkon::onay, L("onayButonu")), &QToolButton::clicked, this, [ben] {
        if (ben)
            kwSayfaKapat(ben, ben->m_state->degerler);
    });
    auto *govde = new QWidget;
    auto *v = new QVBoxLayout(govde);
    v->setContentsMargins(16, 16, 16, 16);
    v->addWidget(baslik("Kontroller"));
    m_kutular = new QVBoxLayout;
    v->addLayout(m_kutular);
    v->addSpacing(12);
    v->addWidget(baslik("Ölçümler"));
    // The lambda captures by reference and runs only inside this constructor. The callbacks it
    // leaves behind outlive it, so they take the key k by value.
    auto alan = [&](const char *etiket, const char *anahtar, bool olcum) {
        const QString k = L(anahtar);
        if (olcum) {
            KwSayiAlani::Ayarlar a;
            a.etiket = dil(etiket);
            // A value that cannot be read as a number starts the field at 0; this line does not
            // write that 0 into the map.
            a.deger = Ortak::sayiGirdisi(m_state->degerler.value(k)).value_or(0);
            a.degisti = [this, k](double d) { m_state->olcumYaz(k, d); };
            auto *e = new KwSayiAlani(a);
            e->setObjectName(k);
            v->addWidget(e);
            return;
        }
        v->addWidget(new QLabel(dil(etiket)));
        auto *e = new QLineEdit(metin(m_state->degerler, anahtar));
        e->setObjectName(k);
        // textEdited fires for the user's typing only, not for setText, so text set by code would
        // not reach the map this way.
        connect(e, &QLineEdit::textEdited, this, [this, k](const QString &t) { m_state->metinYaz(k, t); });
        v->addWidget(e);
    };
    alan("Ölçüm Çap 1", "OLCUM_CAP1", true);
    alan("Ölçüm Çap 2", "OLCUM_CAP2", true);
    alan("Ölçüm Çap 3", "OLCUM_CAP3", true);
    alan("Açıklama", "ACIKLAMA", false);
    alan("Hurdaya Ayırma Nedeni", "TAMIR_HURDAYA_AYIRMA_NEDENI", false);
    v->addStretch(1);
    kok->addWidget(KwListeCercevesi::kaydirmali(govde), 1);
    connect(m_state.get(), &TupMuayeneParametrePageState::degisti, this, &TupMuayeneParametrePage::ciz);
    // The signal reports later changes only, so the first set of check boxes has to be drawn by
    // hand.
    ciz();
}

// The state is a member and goes first; the QWidget base deletes the child widgets after it, so a
// child's destructor must not reach m_state.
TupMuayeneParametrePage::~TupMuayeneParametrePage() = default;

// The key doubles as the object name. The mark is set from the state before connecting, and
// clicked, unlike toggled, is not emitted by setChecked, so building a box never writes back.
QWidget *TupMuayeneParametrePage::getCheckBox(const QString &etiket, const QString &anahtar)
{
    auto *c = new QCheckBox(etiket);
    c->setObjectName(anahtar);
    c->setChecked(m_state->isaretli(anahtar));
    connect(c, &QCheckBox::clicked, this, [this, anahtar](bool d) { m_state->isaretYaz(anahtar, d); });
    return c;
}

// Rebuilds only the layout m_kutular; the measure and text fields lie outside it and keep their
// content when a box is clicked.
void TupMuayeneParametrePage::ciz()
{
    // Without clearing first, each click would add another set of rows below the old ones.
    orviaTemizle(m_kutular);
    auto satir = [&](const char *e1, const char *k1, const char *e2, const char *k2) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(getCheckBox(dil(e1), L(k1)), 1);
        h->addWidget(getCheckBox(dil(e2), L(k2)), 1);
        m_kutular->addWidget(w);
    };
    satir("Künye Kontrolü", "KUNYE_KONTROLU", "Diş Kontrolü", "DIS_KONTROL");
    KwListeCercevesi::ayracEkle(m_kutular);
    satir("Muf Kontrolü", "MUF_KONTROLU", "İç Kontrolü", "IC_KONTROL");
}

TupMuayenePerakendeIliskilendirmePage::TupMuayenePerakendeIliskilendirmePage(
    QList<QVariantMap> tupSatirlari, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(L("tupMuayenePerakendeIliskilendirmePage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->addWidget(new KwAppBar(this, dil("İlişkilendirme")));
    QVBoxLayout *liste = nullptr;
    kok->addWidget(KwListeCercevesi::kaydirmaliListe(&liste), 1);
    QPointer<TupMuayenePerakendeIliskilendirmePage> ben(this);
    // An empty list leaves just the bar and an empty page.
    for (const QVariantMap &s : tupSatirlari) {
        auto *t = new KwTiklanabilir;
        t->setObjectName(L("tupSatiri"));
        auto *h = new QHBoxLayout(t);
        auto *isaret = new QLabel(L("TUP"));
        isaret->setStyleSheet(L("font-weight: bold;"));
        h->addWidget(isaret);
        auto *ad = new QVBoxLayout;
        ad->addWidget(KwListeParcalari::etiket(metin(s, "STOCK_NAME")));
        ad->addWidget(new QLabel(dil("Seri No : ") + metin(s, "TUP_BARKOD")));
        h->addLayout(ad, 1);
        // The line is captured by value, so the result does not depend on the list passed to the
        // constructor, which is gone by the time of a tap.
        connect(t, &KwTiklanabilir::tiklandi, this, [ben, s] {
            if (ben)
                kwSayfaKapat(ben, s);
        });
        liste->addWidget(t);
        KwListeCercevesi::ayracEkle(liste);
    }
    liste->addStretch(1);
}
