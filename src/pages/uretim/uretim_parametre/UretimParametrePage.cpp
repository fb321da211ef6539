/*
 * Builds the form for one production run and rebuilds it whole from the state whenever degisti
 * arrives. Each control starts from a value in the state and writes its change straight back, so
 * entries survive when ciz throws the controls away. The select boxes, the unit buttons and the
 * shipping box also emit degisti to redraw the form; text, number and date entries do not, so
 * typing does not rebuild the field under the cursor. The confirm button hands over to the state's
 * uret, and the state's kapat closes the page.
 */
#include "UretimParametrePage.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwInputFieldV2.h"
#include "KwSayiAlani.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSelectBox.h"
#include "KwTema.h"
#include "Ortak.h"
#include "Static.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

UretimParametrePage::UretimParametrePage(QVariantMap recete, QWidget *parent)
    : QWidget(parent)
    , m_state(new UretimParametrePageState(std::move(recete), this))
{
    setObjectName(L("uretimParametrePage"));
    m_state->baglam = this;
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->addWidget(new KwAppBar(this, dil("uret"), KwAppBar::Gorunum::Sade));
    auto *icerik = new QWidget;
    m_form = new QVBoxLayout(icerik);
    m_form->setContentsMargins(12, 12, 12, 12);
    kolon->addWidget(KwListeCercevesi::kaydirmali(icerik), 1);
    auto *alt = new QHBoxLayout;
    alt->setContentsMargins(12, 6, 12, 12);
    alt->addStretch(1);
    QToolButton *onay = KwListeCercevesi::ikonButonu(L("uretButonu"), KwIkon::onay, KwTema::renk(), dil("uret"));
    connect(onay, &QToolButton::clicked, this, [this] { m_state->uret(); });
    alt->addWidget(onay);
    kolon->addLayout(alt);
    // Queued because controls emit degisti from inside their own handlers, and ciz clears the form
    // those controls sit in. The rebuild waits until the handler has returned.
    connect(m_state, &UretimParametrePageState::degisti, this, &UretimParametrePage::ciz, Qt::QueuedConnection);
    connect(m_state, &UretimParametrePageState::kapat, this, [this] { kwSayfaKapat(this); });
    // The state looks up the main product here, and ciz needs it to decide on the unit buttons and
    // the shipping box, so this call comes first.
    m_state->initState();
    ciz();
}

void UretimParametrePage::ciz()
{
    KwListeCercevesi::temizle(m_form);
    // The handlers below hold this pointer and test it, since the state can be deleted before the
    // controls when the page is torn down.
    QPointer<UretimParametrePageState> s(m_state);
    QVariantMap &form = m_state->form;
    // Adds one select box bound to form under anahtar. deger names the item field that is stored
    // and metin the one that is shown: with NR and NAME, picking the warehouse whose NR is 3
    // stores 3. The fallback is -1 when the picked value gives no integer.
    auto secim = [&](const char *ad, const QString &baslik, const QVariantList &items, const char *anahtar,
                     const char *deger, const char *metin) {
        const QString k = L(anahtar);
        auto *b = new KwSelectBox(baslik, items, form.value(k), L(deger), L(metin), [s, k](const QVariant &v) {
            if (!s)
                return;
            s->form.insert(k, KavDeger::tamsayi(v, -1));
            Q_EMIT s->degisti();
        });
        b->setObjectName(L(ad));
        m_form->addWidget(b);
    };
    secim("uretimTuru", dil("uretim_turu"), m_state->turler, "URETIM_TURU", "ID", "NAME");

    KwInputFieldV2::Ayarlar fis;
    fis.initialValue = form.value(L("BELGE_NO")).toString();
    fis.labeltext = dil("fis_no");
    fis.maxLength = 16;
    fis.formDesign = true;
    fis.onChanged = [s](const QString &t) {
        if (s)
            s->form.insert(L("BELGE_NO"), t);
    };
    auto *fisAlani = new KwInputFieldV2(fis);
    fisAlani->setObjectName(L("BELGE_NO"));
    m_form->addWidget(fisAlani);

    KwDateTime::Ayarlar t;
    t.value = form.value(L("TARIH")).toDateTime().date();
    t.onChanged = [s](const QVariant &v) {
        // A change to something other than a date leaves the last date in force. The field gives a
        // day alone, so the current time is added to it.
        if (s && v.typeId() == QMetaType::QDate)
            s->form.insert(L("TARIH"), QDateTime(v.toDate(), QTime::currentTime()));
    };
    auto *tarih = new KwDateTime(t);
    tarih->setObjectName(L("TARIH"));
    m_form->addWidget(tarih);

    KwSayiAlani::Ayarlar m;
    m.deger = Ortak::sayiGirdisi(form.value(L("MIKTAR"))).value_or(1);
    m.etiket = dil("Miktar");
    m.selectAll = true;
    m.sifirOlmaz = true;
    m.degisti = [s](double d) {
        if (s)
            s->form.insert(L("MIKTAR"), d);
    };
    // The buttons are built before the number field because they are passed to it in its settings.
    // They appear only when the main product's amount is above 0 and not 1.
    if (m_state->birimSecimiGoster()) {
        auto *dugmeler = new QWidget;
        auto *d = new QHBoxLayout(dugmeler);
        d->setContentsMargins(0, 0, 0, 0);
        const std::pair<const char *, bool> l[] = { { "Reçete bazlı", false }, { "Ürün bazlı", true } };
        for (const auto &[ad, urunBazli] : l) {
            auto *b = new QPushButton(dil(ad));
            b->setObjectName(urunBazli ? L("urunBazli") : L("receteBazli"));
            b->setCheckable(true);
            // No button group ties the two together. Which one looks pressed comes from urunBazli
            // at each rebuild, and the click below asks for that rebuild.
            b->setChecked(m_state->urunBazli == urunBazli);
            b->setFlat(m_state->urunBazli != urunBazli);
            const bool secim = urunBazli;
            connect(b, &QPushButton::clicked, this, [s, secim] {
                if (!s)
                    return;
                s->urunBazli = secim;
                Q_EMIT s->degisti();
            });
            d->addWidget(b);
        }
        m.sonOge = dugmeler;
    }
    auto *miktar = new KwSayiAlani(m);
    miktar->setObjectName(L("MIKTAR"));
    m_form->addWidget(miktar);

    secim("uretimdenGirisDeposu", dil("uretimden_giris_deposu"), m_state->depolar, "URETIMDEN_GIRIS_DEPOSU", "NR",
        "NAME");
    secim("hammaddeDeposu", dil("hammadde_deposu"), m_state->depolar, "HAMMADDE_DEPOSU", "NR", "NAME");
    if (m_state->sevkGoster()) {
        auto *sevk = new QCheckBox(dil("uret_ve_sevket"));
        sevk->setObjectName(L("uretVeSevket"));
        // Must come before the connect: restoring a ticked box would otherwise fire toggled, emit
        // degisti and start another rebuild, over and over.
        sevk->setChecked(form.value(L("URET_SEVKET")).toBool());
        connect(sevk, &QCheckBox::toggled, this, [s](bool v) {
            if (!s)
                return;
            s->form.insert(L("URET_SEVKET"), v);
            Q_EMIT s->degisti();
        });
        m_form->addWidget(sevk);
        // Unticking hides this box but leaves DEPO in the form; uret goes by URET_SEVKET and not
        // by DEPO.
        if (form.value(L("URET_SEVKET")).toBool())
            secim("sevkAmbari", dil("sevk_ambari") + L("(*)"), m_state->depolar, "DEPO", "NR", "NAME");
    }
    auto *alt = new QCheckBox(dil("Alt reçeteler üretilsin"));
    alt->setObjectName(L("altUretim"));
    alt->setChecked(m_state->altUretim);
    // No degisti here, as no other control depends on this value.
    connect(alt, &QCheckBox::toggled, this, [s](bool v) {
        if (s)
            s->altUretim = v;
    });
    m_form->addWidget(alt);
    m_form->addStretch(1);
}
