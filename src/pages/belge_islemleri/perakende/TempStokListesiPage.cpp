/*
 * Shows the rows that PerakendeBack finds in a table with a search bar above it. The constructor
 * loads the table with an empty search, and a submitted text goes through ara, which gives the
 * same table a new data source.
 */
#include "TempStokListesiPage.h"

#include "KwAdvancedTable.h"
#include "KwCell.h"
#include "KwListeCercevesi.h"
#include "KwSearchBar.h"
#include "Static.h"

namespace {

// The price column is built apart from the others because it needs a money type and a fixed width.
KwCells sutunlar()
{
    auto fiyat = std::make_shared<KwCell>(QStringLiteral("Fiyat"), QStringLiteral("PRICE"), EnmCellType::money);
    fiyat->width = 100;
    return { std::make_shared<KwCell>(QStringLiteral("Barkod"), QStringLiteral("UNIT_BARCODE")),
        std::make_shared<KwCell>(QStringLiteral("Kodu"), QStringLiteral("CODE")),
        std::make_shared<KwCell>(QStringLiteral("Adı"), QStringLiteral("NAME")),
        std::make_shared<KwCell>(QStringLiteral("Grup Kodu"), QStringLiteral("STGRPCODE")), fiyat,
        std::make_shared<KwCell>(QStringLiteral("Birim"), QStringLiteral("UNITLINE_NAME")) };
}

} // namespace

TempStokListesiPage::TempStokListesiPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TempStokListesiPage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(QStringLiteral("Temp Stok Listesi")));
    KwSearchBar::Ayarlar a;
    a.onSubmit = [this](QString t) { ara(t); };
    cerceve->aramaEkle(a, QStringLiteral("aramaAlani"));
    // m_back is a member, so it is ready before this body runs and stays alive for the later
    // searches.
    m_tablo = new KwAdvancedTable(sutunlar(), m_back.tempStokListesiAra(QString()));
    m_tablo->setObjectName(QStringLiteral("tempStokTablosu"));
    cerceve->govdeEkle(m_tablo);
}

void TempStokListesiPage::ara(const QString &metin)
{
    m_tablo->setDataSource(m_back.tempStokListesiAra(metin));
}
