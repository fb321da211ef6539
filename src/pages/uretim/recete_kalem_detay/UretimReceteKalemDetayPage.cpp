/*
 * Edits one recipe line by writing each change straight into the map held by the state object. The
 * constructor fills the fields from that map, and their callbacks write back under the same keys
 * through the state's methods. Nothing is gathered at the end: onayla() closes the page with the
 * map as it stands. The line type box is the exception in drawing, as it is built anew after each
 * choice.
 */
#include "UretimReceteKalemDetayPage.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwInputFieldV2.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwSelectBox.h"
#include "Ortak.h"
#include "Static.h"

#include <QFrame>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

UretimReceteKalemDetayPageState::UretimReceteKalemDetayPageState(QVariantMap detay)
    : m_detay(std::move(detay))
{
}

// The id is stored as a number, and one that can't be read as a number falls back to 0.
void UretimReceteKalemDetayPageState::satirTuruSec(const QVariant &id)
{
    m_detay.insert(L("LINETYPE"), KavDeger::tamsayi(id, 0));
}

// Stores the formatted text and not the double, which is why the constructor reads the number
// fields back through Ortak::sayiGirdisi().
void UretimReceteKalemDetayPageState::miktarYaz(double miktar)
{
    m_detay.insert(L("AMOUNT"), Ortak::inputFormatMoney(miktar));
}

void UretimReceteKalemDetayPageState::fireYaz(double oran)
{
    m_detay.insert(L("SCRAPFACT"), Ortak::inputFormatMoney(oran));
}

void UretimReceteKalemDetayPageState::aciklamaYaz(const QString &metin)
{
    m_detay.insert(L("BOMLINEEXP"), metin);
}

void UretimReceteKalemDetayPageState::ozelKodYaz(const QString &metin)
{
    m_detay.insert(L("SPECODE"), metin);
}

UretimReceteKalemDetayPage::UretimReceteKalemDetayPage(QVariantMap detay, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(detay))
{
    setObjectName(L("uretimReceteKalemDetayPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    // A reference into the state's map, not a copy. The sayi helper below captures it by
    // reference, which holds because that helper is called only inside this constructor.
    const QVariantMap &d = m_state.detay();
    auto *bar = new KwAppBar(this, d.value(L("ITEM_NAME")).toString(), KwAppBar::Gorunum::Sade);
    QToolButton *onay = bar->ikonAksiyonu(KwIkon::onay, L("onayButonu"));
    connect(onay, &QToolButton::clicked, this, &UretimReceteKalemDetayPage::onayla);
    kolon->addWidget(bar);

    auto *form = new QWidget;
    auto *f = new QVBoxLayout(form);
    f->setContentsMargins(12, 12, 12, 12);
    const QVariantList turler = Static::staticListe().value(L("URETIM_DETAY_TURLERI"));
    // the tile keeps no choice of its own: it is drawn again with the chosen type
    auto *tur = new QWidget;
    auto *turKolon = new QVBoxLayout(tur);
    turKolon->setContentsMargins(0, 0, 0, 0);
    // Kept behind a shared pointer because the select box calls it again long after the
    // constructor's local variables are gone.
    auto turCiz = std::make_shared<std::function<void()>>();
    *turCiz = [this, turler, turKolon, turCiz] {
        KwListeCercevesi::temizle(turKolon);
        auto *s = new KwSelectBox(dil("satir_turu"), turler, m_state.detay().value(L("LINETYPE")), L("ID"), L("NAME"),
            [this, turCiz](const QVariant &v) {
                m_state.satirTuruSec(v);
                // Queued because the redraw clears the very box whose callback is running; a
                // direct call would remove it in the middle of its own work. With the page as
                // context, the call is dropped if the page is gone.
                QMetaObject::invokeMethod(
                    this, [turCiz] { (*turCiz)(); }, Qt::QueuedConnection);
            });
        s->setObjectName(L("satirTuru"));
        turKolon->addWidget(s);
    };
    (*turCiz)();
    f->addWidget(tur);
    auto *cizgi = new QFrame;
    cizgi->setFrameShape(QFrame::HLine);
    f->addWidget(cizgi);

    auto alan = [f](const QString &ad, const QString &etiket, const QString &deger, std::function<void(QString)> yaz) {
        KwInputFieldV2::Ayarlar a;
        a.initialValue = deger;
        a.labeltext = etiket;
        a.formDesign = true;
        a.onChanged = std::move(yaz);
        auto *w = new KwInputFieldV2(a);
        w->setObjectName(ad);
        f->addWidget(w);
    };
    // The name passed in serves twice, as the key read from the map and as the widget's object
    // name, so the two can't drift apart.
    auto sayi = [f, &d](const QString &ad, const QString &etiket, double enCok, std::function<void(double)> yaz) {
        KwSayiAlani::Ayarlar a;
        a.etiket = etiket;
        // A missing or unreadable number is shown as 0. The map itself stays untouched until the
        // field reports a change.
        a.deger = Ortak::sayiGirdisi(d.value(ad)).value_or(0);
        a.enCok = enCok;
        a.degisti = std::move(yaz);
        auto *w = new KwSayiAlani(a);
        w->setObjectName(ad);
        f->addWidget(w);
    };
    // The amount keeps the field's own default upper limit, while the scrap below is capped at
    // 100.
    sayi(L("AMOUNT"), dil("miktar"), KwSayiAlani::Ayarlar().enCok, [this](double m) { m_state.miktarYaz(m); });
    // the scrap is a percentage of the amount
    sayi(L("SCRAPFACT"), dil("fire"), 100, [this](double o) { m_state.fireYaz(o); });
    alan(L("BOMLINEEXP"), dil("aciklama"), d.value(L("BOMLINEEXP")).toString(),
        [this](const QString &t) { m_state.aciklamaYaz(t); });
    alan(L("SPECODE"), dil("ozel_kod"), d.value(L("SPECODE")).toString(),
        [this](const QString &t) { m_state.ozelKodYaz(t); });
    f->addStretch(1);
    kolon->addWidget(KwListeCercevesi::kaydirmali(form), 1);
}

// Hands back the whole map, so keys without a field here, such as ITEM_NAME, return unchanged.
void UretimReceteKalemDetayPage::onayla()
{
    kwSayfaKapat(this, m_state.detay());
}
