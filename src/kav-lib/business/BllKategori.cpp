/*
 * Fills the local category table from the service and answers tree questions from that table
 * alone, without a request. syncKategori hands the download to TamIndirme; the two queries see
 * whatever rows are stored when they are called.
 */
#include "BllKategori.h"

#include "M_KATEGORI.h"
#include "Ortak.h"
#include "Static.h"
#include "TamIndirme.h"

#include <QSet>

QCoro::Task<void> BllKategori::syncKategori(bool showLoading)
{
    TamIndirme::Cagri cagri;
    cagri.method = "POST";
    cagri.path = QStringLiteral("/Malzeme/KategoriListesi");
    cagri.form = { { QStringLiteral("aranan"), QString() }, { QStringLiteral("cariOzelKodu"), QString() },
        { QStringLiteral("cariYetkiKodu"), QString() } };
    cagri.showLoading = showLoading;
    TamIndirme::Okuyucu okuyucu = TamIndirme::tekTablo(tabloAdi(), M_KATEGORI::tanim());
    ArtimliIndirme::Modul modul { QStringLiteral("kategori"), Static::getLangData(QStringLiteral("kategoriler")) };
    co_await TamIndirme::arkadaDoldur(m_http, std::move(cagri), std::move(okuyucu), std::move(modul));
}

QList<QVariantMap> BllKategori::kategoriGetirParentID(qint64 id) const
{
    if (id > 0)
        return Ortak::makeModifiableResults(getAllWithSpecificQuery(QStringLiteral("PARENT_ID = ?"), { id }));
    return Ortak::makeModifiableResults(
        getAllWithSpecificQuery(QStringLiteral("(PARENT_ID IS NULL OR PARENT_ID = '')")));
}

QList<QVariantMap> BllKategori::tersKategoriListesi(qint64 id) const
{
    QList<QVariantMap> yol;
    // Guards against a loop in the parent links: with 5 under 7 and 7 under 5, a walk from 5
    // collects both, meets 5 again and stops with 7, 5.
    QSet<qint64> gorulen;
    qint64 aranan = id;
    while (!gorulen.contains(aranan)) {
        gorulen.insert(aranan);
        const QList<QVariantMap> satir = getAllWithSpecificQuery(QStringLiteral("ID = ?"), { aranan }, false);
        if (satir.isEmpty())
            break;
        yol.prepend(satir.first());
        // A null or empty PARENT_ID converts to 0, which ends the walk at a top category.
        const qint64 ust = satir.first().value(QStringLiteral("PARENT_ID")).toLongLong();
        if (ust <= 0)
            break;
        aranan = ust;
    }
    return yol;
}
