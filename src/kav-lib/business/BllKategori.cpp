#include "BllKategori.h"

#include "M_KATEGORI.h"
#include "Ortak.h"
#include "TamIndirme.h"

#include <QSet>

QCoro::Task<void> BllKategori::syncKategori(bool showLoading)
{
    HttpPostSecenekleri secenek;
    secenek.showLoading = showLoading;
    const KavHttp::Form form { { QStringLiteral("aranan"), QString() }, { QStringLiteral("cariOzelKodu"), QString() },
        { QStringLiteral("cariYetkiKodu"), QString() } };
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Malzeme/KategoriListesi"), form, secenek);
    if (cevap.kod() == 99)
        co_return;
    bulkReplaceAll(TamIndirme::satirlar(cevap.SonucJSON, M_KATEGORI::tanim()));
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
    QSet<qint64> gorulen;
    qint64 aranan = id;
    while (!gorulen.contains(aranan)) {
        gorulen.insert(aranan);
        const QList<QVariantMap> satir = getAllWithSpecificQuery(QStringLiteral("ID = ?"), { aranan }, false);
        if (satir.isEmpty())
            break;
        yol.prepend(satir.first());
        const qint64 ust = satir.first().value(QStringLiteral("PARENT_ID")).toLongLong();
        if (ust <= 0)
            break;
        aranan = ust;
    }
    return yol;
}
