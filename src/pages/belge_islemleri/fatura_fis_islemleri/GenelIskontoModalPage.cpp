/*
 * Lets the user enter a single discount for a whole document, either as an amount or as stacked
 * rates, and hands it back as a map. The map degerler is the one state: the mode buttons write
 * tutarsalIndirim into it, the number fields write their own keys, and ciz() rebuilds the fields
 * from it after a mode change. onayla() settles the focused field and closes the page with the
 * map, so the map has to be filled before ciz() first runs.
 */
#include "GenelIskontoModalPage.h"

#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Reads the stored permission JSON afresh on each call. A missing or unreadable entry at any level
// becomes an empty map and then 0, so the extra rates stay hidden unless the value is exactly 1.
bool genisletilmis()
{
    const QVariantMap yetki = KavJson::parse(KavLocalStorage().getLocalStorage(L("yetki")).toUtf8()).toMap();
    return yetki.value(L("YETKI_ROOT"))
               .toMap()
               .value(L("BELGE_YETKI"))
               .toMap()
               .value(L("GENISLETILMIS_ISKONTO"))
               .toLongLong()
        == 1;
}

} // namespace

GenelIskontoModalPage::GenelIskontoModalPage(QVariantMap belgeYetki, QWidget *parent)
    : QWidget(parent)
    , m_belgeYetki(std::move(belgeYetki))
    , m_alanlar(new QVBoxLayout)
    , m_yuzde(new QPushButton(Static::getLangData(L("Yüzdesel"))))
    , m_tutar(new QPushButton(Static::getLangData(L("Tutarsal"))))
{
    setObjectName(L("genelIskontoModalPage"));
    // Every key is seeded here, so the result has all seven even when a field was not shown.
    // Switching mode leaves the keys of hidden fields as they were.
    degerler = { { L("tutarsalIndirim"), false }, { L("indirimDegeri"), 0.0 }, { L("indirim2"), 0.0 },
        { L("indirim3"), 0.0 }, { L("indirim4"), 0.0 }, { L("indirim5"), 0.0 }, { L("indirim6"), 0.0 } };
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, Static::getLangData(L("Genel iskonto uygula")));
    connect(bar->ikonAksiyonu(KwIkon::onay, L("onayButonu")), &QToolButton::clicked, this,
        &GenelIskontoModalPage::onayla);
    kolon->addWidget(bar);
    auto *modlar = new QHBoxLayout;
    m_yuzde->setObjectName(L("yuzdeselButonu"));
    m_tutar->setObjectName(L("tutarsalButonu"));
    for (QPushButton *b : { m_yuzde, m_tutar }) {
        b->setCheckable(true);
        // in the dialog Enter in a field would press the first of them
        b->setAutoDefault(false);
        modlar->addWidget(b);
    }
    connect(m_yuzde, &QPushButton::clicked, this, [this] {
        degerler.insert(L("tutarsalIndirim"), false);
        // The rebuild waits for the event loop, so the click is finished before ciz() replaces the
        // fields. With this as context, the call is dropped if the page is destroyed first.
        QTimer::singleShot(0, this, &GenelIskontoModalPage::ciz);
    });
    connect(m_tutar, &QPushButton::clicked, this, [this] {
        degerler.insert(L("tutarsalIndirim"), true);
        QTimer::singleShot(0, this, &GenelIskontoModalPage::ciz);
    });
    kolon->addLayout(modlar);
    kolon->addLayout(m_alanlar);
    kolon->addStretch(1);
    ciz();
}

// The focus has to go before degerler is read, since the fields report through degisti and the map
// is passed on as it stands at the close.
void GenelIskontoModalPage::onayla()
{
    // a half-typed number is settled first: taken, or refused and shown back as held
    if (QWidget *odak = focusWidget(); odak && isAncestorOf(odak))
        odak->clearFocus();
    kwSayfaKapat(this, degerler);
}

QWidget *GenelIskontoModalPage::argumanlardan(const QVariantMap &a)
{
    return new GenelIskontoModalPage(a.value(L("belgeYetki")).toMap());
}

void GenelIskontoModalPage::ciz()
{
    // takeAt() hands over the layout item, which must be deleted here; deleting it does not delete
    // its widget, so that goes separately through deleteLater().
    while (QLayoutItem *i = m_alanlar->takeAt(0)) {
        if (QWidget *w = i->widget())
            w->deleteLater();
        delete i;
    }
    const bool tutarsal = degerler.value(L("tutarsalIndirim")).toBool();
    // The two buttons are checkable but not in an exclusive group, so both states are set from the
    // map; otherwise a click on the active one would uncheck it.
    m_yuzde->setChecked(!tutarsal);
    m_tutar->setChecked(tutarsal);
    QList<std::pair<QString, QString>> alanlar { { L("indirimDegeri"), Static::getLangData(L("İndirim değeri")) } };
    if (!tutarsal) {
        if (m_belgeYetki.value(L("ISKONTO2_DEGISTIR")).toBool())
            alanlar.append({ L("indirim2"), Static::getLangData(L("İndirim 2")) });
        if (m_belgeYetki.value(L("ISKONTO3_DEGISTIR")).toBool())
            alanlar.append({ L("indirim3"), Static::getLangData(L("İndirim 3")) });
        if (genisletilmis())
            for (int i = 4; i <= 6; ++i)
                alanlar.append({ L("indirim%1").arg(i), Static::getLangData(L("İndirim %1")).arg(i) });
    }
    for (const auto &[anahtar, baslik] : std::as_const(alanlar)) {
        KwSayiAlani::Ayarlar ay;
        ay.deger = degerler.value(anahtar).toDouble();
        // a rate is 0 to 100; an amount is held to the document's total when it is applied
        ay.enCok = tutarsal ? 1e9 : 100;
        ay.ipucu = baslik;
        ay.selectAll = true;
        // The callback outlives the local list alanlar, so it captures its own copy of the key.
        const QString a = anahtar;
        ay.degisti = [this, a](double v) { degerler.insert(a, v); };
        auto *e = new KwSayiAlani(std::move(ay));
        e->satir()->setObjectName(anahtar);
        e->setToolTip(baslik);
        // an amount too large for a rate is not shown as one: what is applied is what is shown
        degerler.insert(a, e->deger());
        m_alanlar->addWidget(new QLabel(baslik));
        m_alanlar->addWidget(e);
    }
}
