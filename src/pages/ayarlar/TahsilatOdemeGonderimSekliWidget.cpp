/*
 * Lays out one dropdown for each kind in TahsilatOdemeGonderimSekli::anahtarlar(), inside the
 * frame from secimSayfasiKur(). Each starts at secili() and writes a new choice through sec(), so
 * the page holds no values of its own.
 */
#include "TahsilatOdemeGonderimSekliWidget.h"

#include "KwDropdownButtonFormField.h"
#include "SecimAyarlari.h"
#include "SecimSayfasi.h"
#include "Static.h"

#include <QVBoxLayout>

TahsilatOdemeGonderimSekliWidget::TahsilatOdemeGonderimSekliWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tahsilatOdemeGonderimSekliWidget"));
    QVBoxLayout *alanlar = secimSayfasiKur(this, Static::getLangData(QStringLiteral("Tahsilat-ödeme gönderim şekli")));
    for (const TahsilatOdemeGonderimSekli::Anahtar &a : TahsilatOdemeGonderimSekli::anahtarlar()) {
        QVariantList secenekler = TahsilatOdemeGonderimSekli::secenekler();
        KwDropdownButtonFormField::Ayarlar ayar;
        ayar.dataItemValue = QStringLiteral("ID");
        ayar.dataItemText = QStringLiteral("ADI");
        ayar.labelText = Static::getLangData(a.etiket);
        const QString anahtar = a.anahtar;
        // The dropdown reports the chosen ID as text: "1" becomes 1 before it is stored. The key
        // is captured by value because the callback outlives the loop.
        auto *d = new KwDropdownButtonFormField(TahsilatOdemeGonderimSekli::secili(anahtar), secenekler,
            [anahtar](const QString &deger) { TahsilatOdemeGonderimSekli::sec(anahtar, deger.toInt()); }, ayar);
        d->setObjectName(anahtar);
        alanlar->addWidget(d);
    }
    alanlar->addStretch(1);
}
