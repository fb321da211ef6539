#include "BirimFiyatHesapPage.h"

#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwNavigator.h"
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
    , m_dovizFiyati(new QLineEdit)
    , m_doviz(new QComboBox)
    , m_birimFiyat(new QLineEdit)
    , m_kdv(new QPushButton)
{
    setObjectName(L("birimFiyatHesapPage"));
    m_state.yenile = [this] { ciz(); };
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, m_state.siparisDetay.metin(L("STOCK_NAME")));
    connect(
        bar->ikonAksiyonu(KwIkon::onay, L("onayButonu")), &QToolButton::clicked, this, &BirimFiyatHesapPage::onayla);
    kolon->addWidget(bar);
    auto *form = new QFormLayout;
    auto *ds = new QHBoxLayout;
    m_dovizFiyati->setObjectName(L("dovizFiyatiAlani"));
    m_dovizFiyati->setText(Ortak::formatMoney(Ortak::inputFormatMoney(m_state.dovizFiyati)));
    connect(m_dovizFiyati, &QLineEdit::textEdited, this, [this](const QString &t) { m_state.dovizFiyatiYazildi(t); });
    connect(m_dovizFiyati, &QLineEdit::returnPressed, this,
        [this] { m_state.dovizFiyatiOnaylandi(m_dovizFiyati->text()); });
    ds->addWidget(m_dovizFiyati, 1);
    m_doviz->setObjectName(L("dovizKutusu"));
    for (const QVariant &v : std::as_const(m_state.aktifDovizler))
        m_doviz->addItem(v.toMap().value(L("DovizKodu")).toString(), v.toMap().value(L("DovizTipi")));
    m_doviz->setCurrentIndex(qMax(0, m_doviz->findData(m_state.secilenDovizTipi)));
    connect(m_doviz, &QComboBox::activated, this,
        [this](int i) { m_state.dovizSecildi(m_doviz->itemData(i).toLongLong()); });
    ds->addWidget(m_doviz);
    form->addRow(Static::getLangData(L("Döviz fiyatı")), ds);
    auto *bs = new QHBoxLayout;
    m_birimFiyat->setObjectName(L("birimFiyatAlani"));
    connect(m_birimFiyat, &QLineEdit::textEdited, this, [this](const QString &t) { m_state.birimFiyatYazildi(t); });
    bs->addWidget(m_birimFiyat, 1);
    m_kdv->setObjectName(L("kdvDahilButonu"));
    m_kdv->setCheckable(true);
    // in the dialog Enter in a field would press it
    m_kdv->setAutoDefault(false);
    connect(m_kdv, &QPushButton::clicked, this, [this] { m_state.kdvDahilHaricToggle(); });
    bs->addWidget(m_kdv);
    form->addRow(Static::getLangData(L("Birim fiyat")), bs);
    kolon->addLayout(form);
    kolon->addStretch(1);
    ciz();
}

QWidget *BirimFiyatHesapPage::argumanlardan(const QVariantMap &a)
{
    return new BirimFiyatHesapPage(
        M_ORDER_LINE::fromJson(a.value(L("siparisDetay")).toMap()), a.value(L("mType"), 2).toLongLong());
}

void BirimFiyatHesapPage::onayla()
{
    if (!m_state.hataliAlanlar.isEmpty()) {
        KwDialogs::snackBar(
            Static::getLangData(L("uyari")), Static::getLangData(L("gecerli_sayi_giriniz")), 1200);
        return;
    }
    kwSayfaKapat(this, m_state.onayla());
}

void BirimFiyatHesapPage::ciz()
{
    if (!m_birimFiyat->hasFocus())
        m_birimFiyat->setText(Ortak::formatMoney(m_state.sonuc.value(L("birimFiyat"))));
    const bool dahil = m_state.sonuc.value(L("kdvDahil")).toLongLong() == 1;
    m_kdv->setText(dahil ? Static::getLangData(L("Kdv Dahil")) : Static::getLangData(L("Kdv hariç")));
    m_kdv->setChecked(dahil);
}
