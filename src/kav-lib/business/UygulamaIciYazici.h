#pragma once

#include "M_ORDER_LINE.h"
#include "MalTeslimFisi.h"
#include "MalTeslimFisiEkBilgiler.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

// One print asked of the in-app printer: a document (belgeTur 1) or a collection
// receipt (2), by its key or by the data the caller holds.
struct FisYazdirmaIstegi
{
    qint64 belgeId = -1; // PK_ID of the header or collection; -1 when the data comes with the call
    int islemTuru = 1; // 1 order, 2 invoice, 3 dispatch note, 4 transfer or quotation
    int belgeTur = 1; // 1 document, 2 collection receipt
    std::optional<QVariantMap> fis;
    std::optional<QList<QVariantMap>> fisDetaylari;
    std::optional<double> eskiBakiye;
    std::optional<double> yeniBakiye;
    std::optional<double> dovizKuru;
    int tasarimId = -1;
    std::optional<int> teklifTur;
    QString imza; // PNG data URL of the signature, empty when none
    QStringList tasarimlar; // finished texts: printed as they are, nothing is rendered
};

// The printing done inside the application (Bluetooth thermal printer or PDF), as the
// print dispatcher reaches it. Widget-free; the program installs the real one at start-up.
class UygulamaIciYazici
{
public:
    virtual ~UygulamaIciYazici() = default;

    // Completes when every text has been handed to the output. Errors end it silently.
    virtual QCoro::Task<void> fisYazdir(FisYazdirmaIstegi istek) = 0;

    // Builds the cylinder delivery slip; unless detaylariGetir it is also printed. A slip
    // design that cannot be read throws to the caller (the cylinder screens ignore it).
    virtual QCoro::Task<MalTeslimFisi> mtmYazdir(
        MalTeslimFisiEkBilgiler ekBilgiler, QList<M_ORDER_LINE> detaylar, bool detaylariGetir = false)
        = 0;

    // Without an installed printer nothing is printed and the slip comes back empty.
    static UygulamaIciYazici &aktif();
    static void ayarla(std::unique_ptr<UygulamaIciYazici> yeni);
};
