/*
 * Lists the item categories and closes the page with the name of the one picked. The rows of the
 * list widget and the entries of m_kategoriler are filled in the same order, so a row number
 * serves as the index in sec.
 */
#include "StokKategorilerPage.h"

#include "BllViewStokKarti.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwTema.h"
#include "Static.h"

#include <QListWidget>

StokKategorilerPage::StokKategorilerPage(QWidget *parent) : QWidget(parent), m_liste(new QListWidget)
{
    setObjectName(QStringLiteral("stokKategorilerPage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(QStringLiteral("kategoriler")));
    m_liste->setObjectName(QStringLiteral("kategoriListesi"));
    cerceve->govdeEkle(m_liste);
    connect(m_liste, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) { sec(m_liste->row(i)); });
    // A row chosen with the keyboard arrives through itemActivated rather than as a click.
    connect(m_liste, &QListWidget::itemActivated, this, [this](QListWidgetItem *i) { sec(m_liste->row(i)); });
    getKategoriler();
}

void StokKategorilerPage::getKategoriler()
{
    m_kategoriler.clear();
    // the all-entry is known by its id: its name is in the chosen language
    for (const QVariantMap &k : BllViewStokKarti().kategoriler())
        if (k.value(QStringLiteral("ID")).toString() != QStringLiteral("Tümü"))
            m_kategoriler << k;
    m_liste->clear();
    for (const QVariant &v : m_kategoriler) {
        // An entry without a name still gets its row, with empty text; leaving it out would shift
        // the rows below it against m_kategoriler.
        const QVariant ad = v.toMap().value(QStringLiteral("NAME"));
        m_liste->addItem(new QListWidgetItem(KwIkon::ikon(KwIkon::kategori, KwTema::renk()),
                                             ad.isNull() ? QString() : ad.toString()));
    }
    // no category: a line that says so, which picks nothing
    if (m_kategoriler.isEmpty()) {
        auto *bos = new QListWidgetItem(Static::getLangData(QStringLiteral("Kayıt bulunamadı")));
        bos->setFlags(Qt::NoItemFlags);
        bos->setTextAlignment(Qt::AlignCenter);
        m_liste->addItem(bos);
    }
}

void StokKategorilerPage::sec(int satir)
{
    // The "nothing found" line is row 0 while m_kategoriler is empty, so this range check turns it
    // away as well.
    if (satir < 0 || satir >= m_kategoriler.size())
        return;
    kwSayfaKapat(this, m_kategoriler.at(satir).toMap().value(QStringLiteral("NAME")).toString());
}
