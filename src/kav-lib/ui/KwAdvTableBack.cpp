#include "KwAdvTableBack.h"

#include "KavHttp.h"
#include "KavTarih.h"
#include "KwAdvancedTableCell.h"
#include "KwDialogs.h"
#include "KwPdfOnizleme.h"
#include "OzelDosya.h"
#include "Static.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryFile>
#include <cmath>
#include <qcoro/qcorosignal.h>
#include <xlsxwriter.h>

namespace {

QCoro::Task<QString> varsayilanYolSor()
{
    co_return co_await KwDialogs::kayitYoluSec(
        QApplication::activeWindow(), Static::getLangData(QStringLiteral("Kaydet")), QStringLiteral("Excel (*.xlsx)"));
}

QCoro::Task<bool> varsayilanUzerineYaz(QString dosya)
{
    KwDialogs dialogs;
    co_return co_await dialogs.showAlert(QApplication::activeWindow(), Static::getLangData(QStringLiteral("Uyarı")),
        Static::getLangData(QStringLiteral("%1 zaten var. Üzerine yazılsın mı?")).arg(dosya), true);
}

QCoro::Task<IslemSonucu> servisePost(QString yol, QVariantMap form)
{
    KavHttp::Form alanlar;
    for (auto it = form.cbegin(); it != form.cend(); ++it)
        alanlar.insert(it.key(), it.value().toString());
    KavHttp http;
    co_return co_await http.httpPost(yol, alanlar, { .showLoading = true });
}

int ondalikHane()
{
    bool ok = false;
    const int h = Static::ayarlarJsonSistem().value(QStringLiteral("ONDALIK_HANE_SAYISI")).toInt(&ok);
    return ok && h >= 0 && h <= 10 ? h : 2;
}

// Qt date pattern to the workbook's: months and hours are written in lower case there.
QByteArray tarihBicimi(QString desen)
{
    desen.replace(QStringLiteral("MM"), QStringLiteral("mm")).replace(QStringLiteral("HH"), QStringLiteral("hh"));
    return desen.toUtf8();
}

QByteArray paraBicimi(const QString &desen)
{
    const int nokta = desen.indexOf(QLatin1Char('.'));
    const int hane = nokta < 0 ? 0 : int(desen.size() - nokta - 1);
    return hane == 0 ? QByteArray("#,##0") : QByteArray("#,##0.") + QByteArray(hane, '0');
}
} // namespace

KwAdvTableBack::KwAdvTableBack()
    : kayitYoluSor(varsayilanYolSor)
    , uzerineYazilsinMi(varsayilanUzerineYaz)
    , httpPost(servisePost)
    , pdfGoster([](QByteArray pdf) { KwPdfOnizleme::goster(pdf); })
    , hataGoster([](QString mesaj) {
        auto *m
            = new QMessageBox(QMessageBox::Warning, QString(), mesaj, QMessageBox::Ok, QApplication::activeWindow());
        m->setAttribute(Qt::WA_DeleteOnClose);
        m->open();
    })
{
}

QString KwAdvTableBack::sutunHarfleri(int i)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    if (i < 26)
        return letters.at(i);
    return QString(letters.at(i / 26 - 1)) + letters.at(i % 26);
}

QString KwAdvTableBack::getKeyValue(int i, int r)
{
    return sutunHarfleri(i) + QString::number(r + 2);
}

QList<QList<ExcelModel>> KwAdvTableBack::getERows(const QList<QVariantMap> &rows, const KwCells &columns)
{
    QList<QList<ExcelModel>> sonuc;
    sonuc.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantMap &row = rows.at(r);
        QList<ExcelModel> satir;
        satir.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c) {
            const KwCell &col = *columns.at(c);
            const QVariant v = row.value(col.dataField);
            const bool var = v.isValid() && !v.isNull();
            const QString desen = KwAdvancedTableCell::desen(col);
            QString metin = var ? v.toString() : QString();
            if (col.cellType == EnmCellType::money)
                metin = KwAdvancedTableCell::desenliPara(KwAdvancedTableCell::sayi(v), desen);
            else if (col.cellType == EnmCellType::dateTime && var)
                metin = KwAdvancedTableCell::tarihMetni(v, desen);
            satir.append({ getKeyValue(c, r + 1), metin, col.cellType, v, desen });
        }
        sonuc.append(std::move(satir));
    }
    return sonuc;
}

QString KwAdvTableBack::excelDosyaAdi(const QString &secilen, const QString &kuyruk)
{
    if (secilen.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        return secilen.left(secilen.size() - 5) + QLatin1Char('_') + kuyruk;
    return secilen + kuyruk;
}

bool KwAdvTableBack::excelYaz(
    const QString &dosya, const QList<QVariantMap> &rows, const KwCells &columns, QString *hata)
{
    const QByteArray yol = QFile::encodeName(dosya);
    lxw_workbook *wb = workbook_new(yol.constData());
    if (!wb) {
        if (hata)
            *hata = Static::getLangData(QStringLiteral("Dosya oluşturulamadı"));
        return false;
    }
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sheet1");
    QHash<QByteArray, lxw_format *> bicimler;
    auto bicim = [&](const QByteArray &b) {
        auto it = bicimler.find(b);
        if (it != bicimler.end())
            return *it;
        lxw_format *f = workbook_add_format(wb);
        format_set_num_format(f, b.constData());
        bicimler.insert(b, f);
        return f;
    };

    for (int c = 0; c < columns.size(); ++c)
        worksheet_write_string(ws, 1, lxw_col_t(c), columns.at(c)->header.toUtf8().constData(), nullptr);

    const auto satirlar = getERows(rows, columns);
    const int hane = ondalikHane();
    for (int r = 0; r < satirlar.size(); ++r) {
        const lxw_row_t sr = lxw_row_t(r + 2);
        for (int c = 0; c < satirlar.at(r).size(); ++c) {
            const ExcelModel &h = satirlar.at(r).at(c);
            const lxw_col_t sc = lxw_col_t(c);
            bool ok = false;
            if (h.cellType == EnmCellType::money) {
                const double p = std::pow(10.0, hane);
                const double d = std::round(KwAdvancedTableCell::sayi(h.deger) * p) / p;
                worksheet_write_number(ws, sr, sc, d, bicim(paraBicimi(h.desen)));
                continue;
            }
            if (h.cellType == EnmCellType::numeric) {
                const double d = KwAdvancedTableCell::sayi(h.deger, &ok);
                if (ok) {
                    worksheet_write_number(ws, sr, sc, d, nullptr);
                    continue;
                }
            }
            if (h.cellType == EnmCellType::dateTime && h.deger.isValid() && !h.deger.isNull()) {
                QDateTime dt = h.deger.toDateTime();
                if (h.deger.typeId() == QMetaType::QString) {
                    const auto t = KavTarih::oku(h.deger.toString());
                    dt = t ? t->zaman : QDateTime();
                }
                if (dt.isValid()) {
                    const QDate g = dt.date();
                    const QTime s = dt.time();
                    lxw_datetime z { g.year(), g.month(), g.day(), s.hour(), s.minute(),
                        s.second() + s.msec() / 1000.0 };
                    worksheet_write_datetime(ws, sr, sc, &z, bicim(tarihBicimi(h.desen)));
                    continue;
                }
            }
            if (!h.wValue.isEmpty())
                worksheet_write_string(ws, sr, sc, h.wValue.toUtf8().constData(), nullptr);
        }
    }
    worksheet_activate(ws);
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR) {
        if (hata)
            *hata = QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    return true;
}

QCoro::Task<QString> KwAdvTableBack::setExcel(QList<QVariantMap> rows, KwCells columns)
{
    // Named locals rather than temporaries in the awaited call: GCC 12 destroys such
    // temporaries twice.
    std::function<bool(const QString &, QString *)> yaz
        = [rows, columns](const QString &dosya, QString *hata) { return excelYaz(dosya, rows, columns, hata); };
    const QString kuyruk = QStringLiteral("111_excel-(z).xlsx");
    const QString dosya = co_await dosyayaKaydet(std::move(yaz), kuyruk);
    co_return dosya;
}

QCoro::Task<QString> KwAdvTableBack::dosyayaKaydet(std::function<bool(const QString &, QString *)> yaz, QString kuyruk)
{
    // The grid may be gone when a dialog returns, so the seams are held by value.
    const auto yolSor = kayitYoluSor;
    const auto uzerineYaz = uzerineYazilsinMi;
    const auto hataGoster = this->hataGoster;
    const QString secilen = co_await yolSor();
    if (secilen.isEmpty())
        co_return QString();
    const QString dosya = excelDosyaAdi(secilen, kuyruk);
    const QFileInfo fi(dosya);
    // The rows are the company's data: a folder made for them and the file are the user's own.
    OzelDosya::klasorHazirla(fi.absolutePath());
    if (fi.exists() && !co_await uzerineYaz(dosya))
        co_return QString();

    // Written beside the target first, so a failed write leaves the old file alone. The
    // temporary file is kept owner-only and the writer fills it in place, so no reader
    // sees the rows meanwhile.
    QString gecici;
    {
        QTemporaryFile t(fi.absolutePath() + QStringLiteral("/.kwexcel-XXXXXX"));
        if (!t.open()) {
            hataGoster(Static::getLangData(QStringLiteral("Dosya yazılamadı: %1")).arg(dosya));
            co_return QString();
        }
        t.setAutoRemove(false);
        gecici = t.fileName();
    }
    QString hata;
    if (!yaz(gecici, &hata)) {
        QFile::remove(gecici);
        hataGoster(Static::getLangData(QStringLiteral("Dosya yazılamadı: %1")).arg(hata));
        co_return QString();
    }
    if (!OzelDosya::kisitla(gecici)) {
        QFile::remove(gecici);
        hataGoster(Static::getLangData(QStringLiteral("Dosya yazılamadı: %1")).arg(dosya));
        co_return QString();
    }
    QFile::remove(dosya);
    if (!QFile::rename(gecici, dosya)) {
        QFile::remove(gecici);
        hataGoster(Static::getLangData(QStringLiteral("Dosya yazılamadı: %1")).arg(dosya));
        co_return QString();
    }
    co_return dosya;
}

bool KwAdvTableBack::metinleriYaz(const QString &dosya, const QList<QList<ExcelModel>> &hucreler, QString *hata)
{
    const QByteArray yol = QFile::encodeName(dosya);
    lxw_workbook *wb = workbook_new(yol.constData());
    if (!wb) {
        if (hata)
            *hata = Static::getLangData(QStringLiteral("Dosya oluşturulamadı"));
        return false;
    }
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sheet1");
    for (const auto &satir : hucreler)
        for (const ExcelModel &h : satir) {
            const QByteArray ref = h.wKey.toLatin1();
            if (!h.wValue.isEmpty())
                worksheet_write_string(ws, lxw_name_to_row(ref.constData()), lxw_name_to_col(ref.constData()),
                    h.wValue.toUtf8().constData(), nullptr);
        }
    worksheet_activate(ws);
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR) {
        if (hata)
            *hata = QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    return true;
}

QString KwAdvTableBack::getTTECharacters(const QString &metin)
{
    static const QHash<QChar, QChar> harfler { { QChar(0x015F), u's' }, { QChar(0x0131), u'i' },
        { QChar(0x0130), u'I' }, { QChar(0x00FC), u'u' }, { QChar(0x00DC), u'U' }, { QChar(0x00F6), u'o' },
        { QChar(0x00D6), u'O' }, { QChar(0x00C7), u'C' }, { QChar(0x00E7), u'c' }, { QChar(0x015E), u'S' },
        { QChar(0x011E), u'G' }, { QChar(0x011F), u'g' } };
    QString s = metin;
    for (QChar &ch : s) {
        const auto it = harfler.constFind(ch);
        if (it != harfler.constEnd())
            ch = *it;
    }
    return s;
}

QString KwAdvTableBack::stilAdresi()
{
    QString kok = Static::ayarlarJson().value(QStringLiteral("BOOTSTRAP_CDN_ADRESI")).toString();
    if (kok.isEmpty())
        kok = QStringLiteral("https://stackpath.bootstrapcdn.com");
    while (kok.endsWith(QLatin1Char('/')))
        kok.chop(1);
    return kok + QStringLiteral("/bootstrap/4.1.1/css/bootstrap.min.css");
}

QString KwAdvTableBack::pdfHtml(
    const QList<QVariantMap> &rows, const KwCells &columns, const QString &sonrasi, const QString &oncesi)
{
    QString h;
    h += QStringLiteral("<html><head><link href='") + stilAdresi().toHtmlEscaped()
        + QStringLiteral("' rel='stylesheet'></head><body>");
    h += oncesi;
    h += QStringLiteral("<table  class='table table-striped table-bordered table-hover'>");
    h += QStringLiteral("<thead><tr>");
    for (const KwCellPtr &c : columns)
        h += QStringLiteral("<td>") + c->header.toHtmlEscaped() + QStringLiteral("</td>");
    h += QStringLiteral("</tr></thead><tbody>");
    for (const auto &satir : getERows(rows, columns)) {
        h += QStringLiteral("<tr>");
        for (const ExcelModel &m : satir)
            h += QStringLiteral("<td>") + m.wValue.toHtmlEscaped() + QStringLiteral("</td>");
        h += QStringLiteral("</tr>");
    }
    h += QStringLiteral("</tbody></table><div > ") + sonrasi + QStringLiteral("</div></body></html>");
    return getTTECharacters(h);
}

QByteArray KwAdvTableBack::pdfBaytlari(const IslemSonucu &s)
{
    if (s.SonucJSON.typeId() != QMetaType::QString)
        return {};
    const auto r
        = QByteArray::fromBase64Encoding(s.SonucJSON.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r || !r.decoded.startsWith("%PDF"))
        return {};
    return r.decoded;
}

QCoro::Task<bool> KwAdvTableBack::setPDF(QList<QVariantMap> rows, KwCells columns, QString sonrasi, QString oncesi)
{
    const QString html = pdfHtml(rows, columns, sonrasi, oncesi);
    const bool tamam = co_await pdfGonder(html);
    co_return tamam;
}

QCoro::Task<bool> KwAdvTableBack::pdfGonder(QString html)
{
    const auto post = httpPost;
    const auto goster = pdfGoster;
    const auto hataGoster = this->hataGoster;
    QVariantMap form;
    form.insert(QStringLiteral("html"), html);
    const QString yol = QStringLiteral("/Belge/PdfOlustur");
    const IslemSonucu s = co_await post(yol, form);
    const QByteArray pdf = pdfBaytlari(s);
    if (pdf.isEmpty()) {
        hataGoster(
            s.mesaj().isEmpty() ? Static::getLangData(QStringLiteral("PDF oluşturulamadı.")) : QString(s.mesaj()));
        co_return false;
    }
    goster(pdf);
    co_return true;
}
