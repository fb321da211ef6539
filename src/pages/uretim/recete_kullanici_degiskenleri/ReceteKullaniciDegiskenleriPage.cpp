/*
 * Shows ten text fields for the numbered VARIABLEDEFS entries of a map and writes each edit into
 * the page's own copy as it is typed. The check button closes the page with that copy, other keys
 * included.
 */
#include "ReceteKullaniciDegiskenleriPage.h"

#include "KavDeger.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwInputFieldV2.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwTema.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the key for one position, so 3 gives VARIABLEDEFS3. Reading, writing and the widget's
// object name all go through it and so stay in step.
QString anahtar(int sira)
{
    return QStringLiteral("VARIABLEDEFS") + QString::number(sira);
}

} // namespace

ReceteKullaniciDegiskenleriPage::ReceteKullaniciDegiskenleriPage(QVariantMap masterJson, QWidget *parent)
    : QWidget(parent)
    , m_master(std::move(masterJson))
{
    setObjectName(QStringLiteral("receteKullaniciDegiskenleriPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->addWidget(
        new KwAppBar(this, Static::getLangData(QStringLiteral("Kullanıcı değişkenleri")), KwAppBar::Gorunum::Sade));
    auto *form = new QWidget;
    auto *f = new QVBoxLayout(form);
    f->setContentsMargins(12, 12, 12, 12);
    // Counts from 1 because the keys and the labels do; starting at 0 would show a key that is not
    // one of the ten.
    for (int i = 1; i <= 10; ++i) {
        KwInputFieldV2::Ayarlar a;
        // An empty value is shown as a blank field but is not written back, so a key that was
        // absent stays absent until its field is edited.
        const QVariant v = m_master.value(anahtar(i));
        a.initialValue = KavDeger::bos(v) ? QString() : v.toString();
        a.labeltext = Static::getLangData(QStringLiteral("Değişken tanımı %1").arg(i));
        a.formDesign = true;
        // The position is captured by value, since the loop variable no longer exists when the
        // user types.
        a.onChanged = [this, i](const QString &t) { degiskenYaz(i, t); };
        auto *w = new KwInputFieldV2(a);
        w->setObjectName(anahtar(i));
        f->addWidget(w);
    }
    f->addStretch(1);
    kolon->addWidget(KwListeCercevesi::kaydirmali(form), 1);
    auto *alt = new QHBoxLayout;
    alt->setContentsMargins(12, 6, 12, 12);
    alt->addStretch(1);
    QToolButton *onay = KwListeCercevesi::ikonButonu(QStringLiteral("onayButonu"), KwIkon::onay, KwTema::renk());
    connect(onay, &QToolButton::clicked, this, &ReceteKullaniciDegiskenleriPage::onayla);
    alt->addWidget(onay);
    kolon->addLayout(alt);
}

// The position is not checked: one outside 1 to 10 would add a key that has no field on this page.
// Clearing a field stores an empty text and does not remove the key.
void ReceteKullaniciDegiskenleriPage::degiskenYaz(int sira, const QString &metin)
{
    m_master.insert(anahtar(sira), metin);
}

void ReceteKullaniciDegiskenleriPage::onayla()
{
    kwSayfaKapat(this, m_master);
}
