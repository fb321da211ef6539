/*
 * Builds the calculator that turns a price in another currency into a line's unit price and lets
 * VAT be marked as included or not. Input goes straight to m_state, which computes and calls ciz()
 * back through yenile; ciz() then refreshes the unit price field and the VAT button. onayla()
 * closes the page with the map the state returns, where an included VAT may already have been
 * taken out.
 */
#include "BirimFiyatHesapPage.h"

#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "Ortak.h"
#include "Static.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

BirimFiyatHesapPage::BirimFiyatHesapPage(M_ORDER_LINE siparisDetay, qint64 mType, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(siparisDetay), mType)
    , m_doviz(new QComboBox)
    , m_kdv(new QPushButton)
{
    setObjectName(L("birimFiyatHesapPage"));
    // Set before the fields exist, which is fine because the state calls it in answer to user
    // input, not while the page is being built.
    m_state.yenile = [this] { ciz(); };
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, m_state.siparisDetay.metin(L("STOCK_NAME")));
    connect(
        bar->ikonAksiyonu(KwIkon::onay, L("onayButonu")), &QToolButton::clicked, this, &BirimFiyatHesapPage::onayla);
    kolon->addWidget(bar);
    auto *form = new QFormLayout;
    auto *ds = new QHBoxLayout;
    {
        KwSayiAlani::Ayarlar a;
        a.deger = m_state.dovizFiyati;
        a.selectAll = true;
        // Typing just stores the price; the conversion waits for onSubmit below, so a unit price
        // typed by hand is not overwritten by a mere edit here.
        a.degisti = [this](double v) { m_state.dovizFiyatiYazildi(v); };
        a.onSubmit = [this](double v) { m_state.dovizFiyatiOnaylandi(v); };
        m_dovizFiyati = new KwSayiAlani(std::move(a));
        m_dovizFiyati->satir()->setObjectName(L("dovizFiyatiAlani"));
    }
    ds->addWidget(m_dovizFiyati, 1);
    m_doviz->setObjectName(L("dovizKutusu"));
    for (const QVariant &v : std::as_const(m_state.aktifDovizler))
        m_doviz->addItem(v.toMap().value(L("DovizKodu")).toString(), v.toMap().value(L("DovizTipi")));
    // findData() gives -1 for a type that is not in the box, and qMax turns that into the first
    // entry.
    m_doviz->setCurrentIndex(qMax(0, m_doviz->findData(m_state.secilenDovizTipi)));
    // activated is sent when the user picks an entry, not by setCurrentIndex(), so opening the
    // page converts nothing and the line's own price stands.
    connect(m_doviz, &QComboBox::activated, this,
        [this](int i) { m_state.dovizSecildi(m_doviz->itemData(i).toLongLong()); });
    ds->addWidget(m_doviz);
    form->addRow(Static::getLangData(L("Döviz fiyatı")), ds);
    auto *bs = new QHBoxLayout;
    {
        KwSayiAlani::Ayarlar a;
        a.deger = m_state.sonuc.value(L("birimFiyat")).toDouble();
        a.selectAll = true;
        a.degisti = [this](double v) { m_state.birimFiyatYazildi(v); };
        m_birimFiyat = new KwSayiAlani(std::move(a));
        m_birimFiyat->satir()->setObjectName(L("birimFiyatAlani"));
    }
    bs->addWidget(m_birimFiyat, 1);
    m_kdv->setObjectName(L("kdvDahilButonu"));
    m_kdv->setCheckable(true);
    // in the dialog Enter in a field would press it
    m_kdv->setAutoDefault(false);
    // The click flips the flag in the state, and ciz() then sets the button's text and checked
    // look from it, so the two cannot drift apart.
    connect(m_kdv, &QPushButton::clicked, this, [this] { m_state.kdvDahilHaricToggle(); });
    bs->addWidget(m_kdv);
    form->addRow(Static::getLangData(L("Birim fiyat")), bs);
    kolon->addLayout(form);
    kolon->addStretch(1);
    ciz();
}

// A missing mType counts as 2, a type for which the confirm takes an included VAT out of the
// price.
QWidget *BirimFiyatHesapPage::argumanlardan(const QVariantMap &a)
{
    return new BirimFiyatHesapPage(
        M_ORDER_LINE::fromJson(a.value(L("siparisDetay")).toMap()), a.value(L("mType"), 2).toLongLong());
}

// The field has to lose focus before m_state.onayla() runs, because that call computes the result
// from the values taken so far.
void BirimFiyatHesapPage::onayla()
{
    // a half-typed number is settled first: taken, or refused and shown back as held
    if (QWidget *odak = focusWidget(); odak && isAncestorOf(odak))
        odak->clearFocus();
    kwSayfaKapat(this, m_state.onayla());
}

// A unit price field with the focus is left alone so that typing is not disturbed. Converting from
// the currency field still shows the new price, as the focus is there.
void BirimFiyatHesapPage::ciz()
{
    if (!m_birimFiyat->satir()->hasFocus())
        m_birimFiyat->setDeger(m_state.sonuc.value(L("birimFiyat")).toDouble());
    const bool dahil = m_state.sonuc.value(L("kdvDahil")).toLongLong() == 1;
    m_kdv->setText(dahil ? Static::getLangData(L("Kdv Dahil")) : Static::getLangData(L("Kdv hariç")));
    m_kdv->setChecked(dahil);
}
