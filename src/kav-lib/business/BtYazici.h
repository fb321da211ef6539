#pragma once

#include "BaskiTasarimi.h"
#include "BtYaziciBaglantisi.h"
#include "LINE_DETAILS.h"
#include "UygulamaIciYazici.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

class YaziSablonu;

// The in-app printer: renders documents and collection receipts from print designs and
// sends the texts to the Bluetooth thermal printer or, as HTML, through the web service
// to a PDF and the print dialog.
class BtYazici
{
public:
    // Field filler: every "#alan#" of text becomes the formatted field.
    static QString getValue(const QString &text, const QString &alan, const QVariant &deger,
        const QVariantMap &nitelikler, int kagitGenisligi);
    // The formatted field alone. With html the value (not the design's label) is escaped.
    static QString alanMetni(const QString &alan, const QString &deger, const QVariantMap &nitelikler,
        int kagitGenisligi, bool html = false);
    static QString turkishToEnglish(const QVariant &metin);
    static QString getBelgeTurAdi(int trCode, int islemTuru);
    static QCoro::Task<QString> defaultTasarimlar(QString ad);
    static QString getGenelToplamYazi(double tutar);

    // The device setting PRINTER_TYPE (1 when unset).
    static int yaziciTuru();

    // Picks the design of a printout (belgeTur 1 document, 2 collection receipt).
    QCoro::Task<QVariantMap> tasarimGetir(
        int belgeTur, int islemTuru, int trCode, int tasarimId, std::optional<int> teklifTur) const;

    QCoro::Task<QString> belge(qint64 ref, int islemTuru, std::optional<double> eskiBakiye = std::nullopt,
        std::optional<QVariantMap> fis = std::nullopt, std::optional<QList<QVariantMap>> fisDetaylari = std::nullopt,
        QString imza = {}, int tasarimId = -1, std::optional<int> teklifTur = std::nullopt,
        std::optional<double> yeniBakiye = std::nullopt);
    QCoro::Task<QString> tahsilat(qint64 ref, std::optional<double> dovizKuru = std::nullopt,
        std::optional<double> eskiBakiye = std::nullopt, std::optional<QList<QVariantMap>> fisDetaylari = std::nullopt,
        QString imza = {}, int tasarimId = -1, std::optional<double> yeniBakiye = std::nullopt);

    QCoro::Task<void> fisYazdir(FisYazdirmaIstegi istek);
    QCoro::Task<void> setPrinter(QString metin);
    QCoro::Task<BtCihaz> selectPrinterDevice();
    QCoro::Task<bool> bluetoothDeviceConnect(BtCihaz cihaz);
    QCoro::Task<bool> deviceDisconnect();

    // The pause before connecting, so the printer has let go of the previous link.
    static inline int baglantiBeklemeMs = 2048;

private:
    QCoro::Task<void> btCikti(const QString &metin, int metinSayisi);
    QCoro::Task<void> pdfCikti(QString metin);
};
