/*
 * Lists one dropdown for each search parameter and saves a choice as soon as it is made. The list
 * is then rebuilt from AramaParametreleri, so it shows what is stored.
 */
#include "AramaParametreleriWidget.h"

#include "KwDropdownButtonFormField.h"
#include "SecimAyarlari.h"
#include "SecimSayfasi.h"
#include "Static.h"

#include <QTimer>
#include <QVBoxLayout>

AramaParametreleriWidget::AramaParametreleriWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("aramaParametreleriWidget"));
    m_alanlar = secimSayfasiKur(this, Static::getLangData(QStringLiteral("Arama Parametreleri")));
    yenidenCiz();
}

void AramaParametreleriWidget::yenidenCiz()
{
    while (QLayoutItem *o = m_alanlar->takeAt(0)) {
        if (o->widget())
            o->widget()->deleteLater();
        // Deleting the item leaves its widget alone, hence the separate deleteLater; the stretch
        // at the end has no widget.
        delete o;
    }
    for (const AramaParametreleri::Anahtar &a : AramaParametreleri::anahtarlar()) {
        QVariantList secenekler = AramaParametreleri::secenekler();
        KwDropdownButtonFormField::Ayarlar ayar;
        ayar.dataItemValue = QStringLiteral("ID");
        ayar.dataItemText = QStringLiteral("ADI");
        ayar.labelText = Static::getLangData(a.etiket);
        const QString anahtar = a.anahtar;
        // Yes and no travel as the option IDs 1 and 0. The choice comes back as text, and anything
        // but "1" is saved as no.
        const qint64 secili = AramaParametreleri::evet(anahtar) ? 1 : 0;
        auto *d = new KwDropdownButtonFormField(secili, secenekler,
            [this, anahtar](const QString &deger) {
                AramaParametreleri::sec(anahtar, deger == QLatin1String("1"));
                // Waits for the next turn of the event loop, because this callback belongs to a
                // dropdown that the redraw removes.
                QTimer::singleShot(0, this, &AramaParametreleriWidget::yenidenCiz);
            },
            ayar);
        d->setObjectName(anahtar);
        m_alanlar->addWidget(d);
    }
    m_alanlar->addStretch(1);
}
