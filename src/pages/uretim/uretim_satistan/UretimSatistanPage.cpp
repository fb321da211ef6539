/*
 * Shows the products sold on one day as rows with a tick box, a quantity field and a foldable list
 * of recipes. User input goes to the state object by row and recipe index; when that emits
 * degisti, ciz empties the list and builds it again from satirlar. The widgets therefore keep
 * nothing over a redraw, and which products are unfolded is remembered here in m_acik.
 */
#include "UretimSatistanPage.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwSayiAlani.h"
#include "Ortak.h"
#include "Static.h"
#include "UretimGunlukArama.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

UretimSatistanPage::UretimSatistanPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new UretimSatistanPageState(this))
{
    setObjectName(L("uretimSatistanPage"));
    m_state->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, dil("satisa_gore_uretim"));
    // The handlers hold a QPointer and test it, so a click that comes after the state is gone does
    // nothing.
    QPointer<UretimSatistanPageState> s(m_state);
    QToolButton *onay = cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::onay, L("kaydetButonu"));
    connect(onay, &QToolButton::clicked, this, [s] {
        if (s)
            s->kaydet();
    });
    m_tarih = gunlukAramaEkle(cerceve, m_state);
    m_liste = cerceve->listeEkle();
    // Queued because a tick box inside the list causes the signal from its own click: a direct
    // call would clear the list that holds the box while that click is still being handled.
    // m_tarih and m_liste must be set before ciz first runs, as it uses both unchecked.
    connect(m_state, &UretimSatistanPageState::degisti, this, &UretimSatistanPage::ciz, Qt::QueuedConnection);
    m_state->initState();
    // Draws the date and the empty list at once, without waiting for the service.
    ciz();
}

namespace {

// The same products in the same order: ticks and quantities may differ.
bool ayniUrunler(const QList<QVariantMap> &a, const QList<QVariantMap> &b)
{
    if (a.size() != b.size())
        return false;
    // Order counts too. Two days that sold the same products in the same order pass as one
    // listing, so unfolded rows stay unfolded between them.
    for (int i = 0; i < a.size(); ++i)
        if (a.at(i).value(QStringLiteral("LOGICALREF")) != b.at(i).value(QStringLiteral("LOGICALREF"))
            || a.at(i).value(QStringLiteral("NAME")) != b.at(i).value(QStringLiteral("NAME")))
            return false;
    return true;
}

} // namespace

void UretimSatistanPage::ciz()
{
    QPointer<UretimSatistanPageState> s(m_state);
    m_tarih->setText(Ortak::formatDatetime(m_state->filtre.value(L("tarih")).toDateTime()));
    // Has to compare before m_cizilenSatirlar is overwritten on the next line, or the two lists
    // would always match and m_acik would never be emptied.
    if (!ayniUrunler(m_state->satirlar, m_cizilenSatirlar))
        m_acik.clear();
    m_cizilenSatirlar = m_state->satirlar;
    KwListeCercevesi::temizle(m_liste);
    auto *hepsi = new QCheckBox(dil("tumunu_sec"));
    hepsi->setObjectName(L("tumunuSec"));
    hepsi->setChecked(m_state->tumunuSecili);
    connect(hepsi, &QCheckBox::clicked, this, [s] {
        if (s)
            s->tumunuSec();
    });
    m_liste->addWidget(hepsi);
    for (int i = 0; i < m_state->satirlar.size(); ++i) {
        const QVariantMap satir = m_state->satirlar.at(i);
        auto *ust = new QHBoxLayout;
        // a product stays open over the redraws a tick makes, until another listing
        const QString kimlik = satir.value(L("LOGICALREF")).toString() + L("|") + satir.value(L("NAME")).toString();
        auto *ac = new QToolButton;
        ac->setObjectName(L("acKapa"));
        ac->setCheckable(true);
        ac->setChecked(m_acik.contains(kimlik));
        ac->setIcon(KwIkon::ikon(KwIkon::asagiOk, Qt::gray));
        ust->addWidget(ac);
        auto *sec = new QCheckBox(satir.value(L("NAME")).toString());
        sec->setObjectName(L("urunSecimi"));
        sec->setChecked(satir.value(L("SELECTED")).toBool());
        // The row index is captured by value and points into satirlar as drawn here, so rows must
        // not be reordered without a redraw. clicked fires for the user's action only, not for
        // setChecked.
        connect(sec, &QCheckBox::clicked, this, [s, i](bool b) {
            if (s)
                s->satirSec(i, b);
        });
        ust->addWidget(sec, 1);
        KwSayiAlani::Ayarlar ma;
        // A quantity that cannot be read as a number is shown as 0.
        ma.deger = Ortak::sayiGirdisi(satir.value(L("MIKTAR"))).value_or(0);
        ma.ipucu = dil("miktar");
        ma.sifirOlmaz = true;
        ma.selectAll = true;
        // miktarDegistir emits no degisti, so typing does not rebuild the list and the field keeps
        // its focus.
        ma.degisti = [s, i](double d) {
            if (s)
                s->miktarDegistir(i, d);
        };
        auto *miktar = new KwSayiAlani(ma);
        miktar->setObjectName(L("miktarAlani"));
        miktar->setMaximumWidth(140);
        ust->addWidget(miktar);
        m_liste->addLayout(ust);
        // All recipes of a product sit in one widget, so a single setVisible folds or unfolds them
        // together.
        auto *receteler = new QWidget;
        auto *rl = new QVBoxLayout(receteler);
        rl->setContentsMargins(32, 0, 0, 0);
        const QVariantList l = satir.value(L("RECETE_BASLIK")).toList();
        for (int j = 0; j < l.size(); ++j) {
            const QVariantMap r = l.at(j).toMap();
            auto *rs = new QCheckBox(r.value(L("BOMNAME")).toString() + L("\n") + r.value(L("BOMCODE")).toString());
            rs->setObjectName(L("receteSecimi"));
            rs->setChecked(r.value(L("SELECTED")).toBool());
            // i finds the product and j the recipe within its RECETE_BASLIK, so both loops must
            // keep the order of the stored lists.
            connect(rs, &QCheckBox::clicked, this, [s, i, j](bool b) {
                if (s)
                    s->receteSec(i, j, b);
            });
            rl->addWidget(rs);
        }
        // ac got its checked state before these connections were made, so restoring it triggers
        // neither; the setVisible call below applies it instead.
        connect(ac, &QToolButton::toggled, receteler, &QWidget::setVisible);
        // Kept by product key and not by row index, so that it can be found again after a redraw.
        connect(ac, &QToolButton::toggled, this, [this, kimlik](bool acik) {
            if (acik)
                m_acik.insert(kimlik);
            else
                m_acik.remove(kimlik);
        });
        m_liste->addWidget(receteler);
        // once in the list: a widget shown before it has a parent would stand as a window
        receteler->setVisible(ac->isChecked());
        KwListeCercevesi::ayracEkle(m_liste);
    }
    m_liste->addStretch(1);
}
