/*
 * Builds the form for one target line: a module choice, an amount field and a round save button.
 * The state object owns the record; the fields start from its values and write each change back
 * through callbacks. Saving passes the page to the state, so the form itself never collects values
 * at that point.
 */
#include "PlasiyerHedefDetayYonetimPage.h"

#include "KavDil.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwDropdownButtonFormField.h"
#include "KwIkon.h"
#include "KwSayiAlani.h"
#include "KwTema.h"
#include "PlasiyerHedefYonetimPageState.h"
#include "Static.h"
#include "KwKaydetEylemi.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

PlasiyerHedefDetayYonetimPage::PlasiyerHedefDetayYonetimPage(
    std::optional<QVariantMap> detay, QVariantMap hedef, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<PlasiyerHedefDetayYonetimPageState>(std::move(detay), std::move(hedef)))
    , m_moduller(PlasiyerHedefYonetimPageState::moduller())
{
    setObjectName(L("plasiyerHedefDetayYonetimPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->addWidget(new KwAppBar(this, m_state->baslik));
    auto *form = new QVBoxLayout;
    form->setContentsMargins(16, 8, 16, 8);
    // The field callbacks copy this shared pointer and not the page, so they keep the state alive
    // for as long as the fields hold them.
    const auto durum = m_state;

    KwDropdownButtonFormField::Ayarlar m;
    m.dataItemValue = L("ID");
    m.dataItemText = L("ADI");
    m.labelText = dil("Modül");
    m.prefixIcon = KwIkon::ikon(KwIkon::glifKodu(L("description")), KwTema::renk());
    auto *modul = new KwDropdownButtonFormField(
        durum->kayit.value(L("MODUL")), m_moduller, [durum](QString v) { durum->modulSecildi(v); }, m);
    modul->setObjectName(L("modulSecimi"));
    form->addWidget(modul);

    KwSayiAlani::Ayarlar t;
    t.etiket = dil("Hedeflenen Tutar");
    t.basIkon = KwIkon::ikon(KwIkon::glifKodu(L("attach_money")), KwTema::renk());
    // Read through tutar(), which gives 0 when the record has no usable amount.
    t.deger = durum->tutar();
    t.degisti = [durum](double d) { durum->tutarDegisti(d); };
    auto *tutar = new KwSayiAlani(t);
    tutar->setObjectName(L("tutarAlani"));
    form->addWidget(tutar);
    form->addStretch(1);
    // The fields were added while form had no parent widget; joining kolon, which sits on this
    // page, is what makes them children of the page.
    kolon->addLayout(form, 1);

    auto *alt = new QHBoxLayout;
    alt->setContentsMargins(16, 8, 16, 16);
    alt->addStretch(1);
    auto *kaydet = new QToolButton;
    kaydet->setObjectName(L("kaydetButonu"));
    kaydet->setIcon(KwIkon::ikon(KwIkon::onay, Qt::white));
    kaydet->setIconSize(QSize(24, 24));
    kaydet->setFixedSize(48, 48);
    kaydet->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: 24px; }").arg(KwTema::css(KwTema::renk())));
    (new KwKaydetEylemi(this))->dugme(kaydet, [this] { return this->kaydet(); });
    alt->addWidget(kaydet);
    kolon->addLayout(alt);
}

QCoro::Task<void> PlasiyerHedefDetayYonetimPage::kaydet()
{
    // A local copy keeps the state alive through the wait, even if the page and its m_state are
    // gone before the save ends.
    const auto durum = m_state;
    // The QPointer turns null if the page is destroyed meanwhile, so the save can tell that there
    // is no editor left.
    co_await durum->kaydet(QPointer<QWidget>(this));
}
