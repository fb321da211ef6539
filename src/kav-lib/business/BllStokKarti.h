#pragma once

#include "BaseRepository.h"
#include "BllStokBirim.h"
#include "IslemSonucu.h"
#include "KavHttp.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <qcoro/qcorotask.h>

class QObject;

// The items (M_ITEMS): the incremental download of items, units and prices, the stock
// per warehouse from the service and the product catalogue.
class BllStokKarti : public BaseRepository
{
public:
    BllStokKarti();

    // Merges the changed and new items, units and price rows of one answer and
    // acknowledges their keys in one call. Answer 99 writes nothing; a malformed answer
    // throws before anything is written.
    QCoro::Task<void> stoKartiSunucudanGetir(QObject *context = nullptr, bool showLoading = false);

    // The answer's SonucJSON as it comes, also when the call failed.
    QCoro::Task<QVariant> stokDepoDurumlariGetir(qint64 ref);

    // entries: {LOGICALREF, CODE, NAME, DETAYLAR: unit rows of VW_ITEMS}.
    QCoro::Task<void> urunKataloguOlustur(QList<QVariantMap> entries);

    // The catalogue document; the entries' texts are escaped, the template and header are
    // the company's own HTML. Nothing when the template has no row part.
    struct KatalogResmi
    {
        QString adres;
        QString base64;
    };
    static std::optional<QString> katalogHtml(const QString &sablon, const QString &ustBilgi,
                                              const QList<QVariantMap> &entries, const QList<KatalogResmi> &resimler);
    static QString katalogSablonu();

    // Prints an HTML document: the service turns it into a PDF, the screen layer prints
    // it. The default saves the PDF in the documents folder and hands it to the system.
    using PdfYazici = std::function<QCoro::Task<void>(QString html)>;
    static PdfYazici &pdfYazdir();
    // Asks the service for the PDF of the HTML and saves it in the documents folder; the
    // file's path, or nothing when no PDF came back.
    static QCoro::Task<std::optional<QString>> katalogPdfKaydet(QString html);

    const BaseRepository &fiyatlar() const { return m_fiyat; }
    const BllStokBirim &birimler() const { return m_birim; }

private:
    KavHttp m_http;
    BaseRepository m_fiyat;
    BllStokBirim m_birim;
};
