#pragma once

#include "IslemSonucu.h"
#include "KwCell.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <qcoro/qcorotask.h>

// One exported cell.
struct ExcelModel
{
    QString wKey; // A1 reference
    QString wValue; // the text shown
    EnmCellType cellType = EnmCellType::string;
    QVariant deger; // the row's value, for numbers and dates in the workbook
    QString desen; // the column's pattern
};

// Spreadsheet and PDF export of the data grid's rows.
class KwAdvTableBack
{
public:
    // Seams towards dialogs and the web service, set by tests and by the application.
    std::function<QCoro::Task<QString>()> kayitYoluSor; // "" when cancelled
    std::function<QCoro::Task<bool>(QString dosya)> uzerineYazilsinMi;
    std::function<QCoro::Task<IslemSonucu>(QString yol, QVariantMap form)> httpPost;
    std::function<void(QByteArray pdf)> pdfGoster;
    std::function<void(QString mesaj)> hataGoster;
    std::function<void(QString mesaj)> bilgiGoster;

    KwAdvTableBack();

    static QString sutunHarfleri(int i);
    // Column letters and r + 2: the header row (r = 0) is sheet row 2.
    static QString getKeyValue(int i, int r);
    static QList<QList<ExcelModel>> getERows(const QList<QVariantMap> &rows, const KwCells &columns);

    // The file for the chosen path: the name as chosen, ".xlsx" added when it lacks it.
    static QString excelDosyaAdi(const QString &secilen);
    // Asks where to save, then has `yaz` write the file beside the target and moves it
    // in place, asking before replacing a file. Says where it was written or why not.
    // The file written, or "".
    QCoro::Task<QString> dosyayaKaydet(std::function<bool(const QString &, QString *)> yaz);
    // Every cell at its reference on the sheet "Sheet1": money, numbers and dates as such
    // (with the column's pattern), the rest as text.
    static bool hucreleriYaz(const QString &dosya, const QList<QList<ExcelModel>> &hucreler, QString *hata = nullptr);
    // Posts the HTML to the PDF service and previews the answer.
    QCoro::Task<bool> pdfGonder(QString html);
    // Writes the workbook; false with *hata on failure.
    static bool excelYaz(
        const QString &dosya, const QList<QVariantMap> &rows, const KwCells &columns, QString *hata = nullptr);
    // The file written, or "" when nothing was.
    QCoro::Task<QString> setExcel(QList<QVariantMap> rows, KwCells columns);

    static QString stilAdresi();
    // The opening of the HTML sent for a PDF, up to and with <body>.
    static QString pdfBasi();
    static QString pdfHucresi(const ExcelModel &m);
    static QString pdfHtml(
        const QList<QVariantMap> &rows, const KwCells &columns, const QString &sonrasi, const QString &oncesi);
    // True when a PDF came back and was handed to the preview.
    QCoro::Task<bool> setPDF(QList<QVariantMap> rows, KwCells columns, QString sonrasi, QString oncesi);
    // The PDF bytes of a service answer, empty when it holds none.
    static QByteArray pdfBaytlari(const IslemSonucu &s);
};
