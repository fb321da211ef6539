/*
 * Turns grid rows into a list of cells that both exports share. The spreadsheet path writes them
 * with libxlsxwriter to a temporary file and renames it to the chosen path; the PDF path writes
 * them as an HTML table, posts it and previews the PDF that comes back. Dialogs, messages and the
 * web call go through replaceable function members that the constructor fills. The coroutines copy
 * the members they need before they first wait, so they can finish after their owner is gone.
 */
#include "KwAdvTableBack.h"

#include "KavHttp.h"
#include "KavJson.h"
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
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <optional>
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

// The form goes out as text fields; a value that has no text conversion is sent as an empty field.
QCoro::Task<IslemSonucu> servisePost(QString yol, QVariantMap form)
{
    KavHttp::Form alanlar;
    for (auto it = form.cbegin(); it != form.cend(); ++it)
        alanlar.insert(it.key(), it.value().toString());
    KavHttp http;
    co_return co_await http.httpPost(yol, alanlar, { .showLoading = true });
}

void mesajAc(QMessageBox::Icon tur, const QString &mesaj)
{
    // open() returns at once and nothing keeps the pointer, so the box deletes itself when it is
    // closed.
    auto *m = new QMessageBox(tur, QString(), mesaj, QMessageBox::Ok, QApplication::activeWindow());
    m->setAttribute(Qt::WA_DeleteOnClose);
    m->open();
}

// Decimals kept when an amount is written to the workbook. A setting that is missing, not a number
// or outside 0 to 10 gives 2.
int ondalikHane()
{
    bool ok = false;
    const int h = Static::ayarlarJsonSistem().value(QStringLiteral("ONDALIK_HANE_SAYISI")).toInt(&ok);
    return ok && h >= 0 && h <= 10 ? h : 2;
}

// Qt date pattern to the workbook's: months and hours are written in lower case there.
QByteArray tarihBicimi(QString desen)
{
    // "dd/MM/yyyy HH:mm" becomes "dd/mm/yyyy hh:mm"; the minutes are already in lower case and
    // stay as they are.
    desen.replace(QStringLiteral("MM"), QStringLiteral("mm")).replace(QStringLiteral("HH"), QStringLiteral("hh"));
    return desen.toUtf8();
}

// A text column that shows an amount as the screen writes one ("4.250,88": thousands dots, a
// decimal comma) gives the amount and the pattern of its decimals. Texts with anything more
// ("-2.869,28 (B)", "100,00 - USD 3,00") and whole numbers (codes) stay texts.
std::optional<std::pair<double, QString>> gosterilenTutar(const QString &metin)
{
    // Dots are accepted only between groups of three digits and the comma must be followed by
    // decimals, so "1234,50" and "4.250" do not match.
    static const QRegularExpression tutar(QStringLiteral(R"(^-?\d{1,3}(\.\d{3})*,(\d+)$)"));
    const auto m = tutar.match(metin);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double d = QString(metin).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // The second capture holds the decimals: "88" has two, which gives the pattern ",##0.00", so
    // the sheet shows as many places as the text did.
    return std::pair { d, QStringLiteral(",##0.") + QString(m.capturedLength(2), QLatin1Char('0')) };
}

// Counts the characters after the dot and writes as many fixed zeros: ",##0.##" gives "#,##0.00",
// and a pattern without a dot gives "#,##0".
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
    , hataGoster([](QString mesaj) { mesajAc(QMessageBox::Warning, mesaj); })
    , bilgiGoster([](QString mesaj) { mesajAc(QMessageBox::Information, mesaj); })
{
}

// Zero-based index to column letters: 25 is Z, 26 is AA (26 / 26 - 1 = 0) and 701 is ZZ. The index
// must lie between 0 and 701, as more than two letters are not produced.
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

// Gives one list per row, with a cell for each column in column order, so the position in the list
// matches the column's. The text is made here once and both exports show it; the raw value goes
// along for the workbook.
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
            // A key the row lacks and a null value count alike as empty.
            const bool var = v.isValid() && !v.isNull();
            const QString desen = KwAdvancedTableCell::desen(col);
            QString metin = var ? v.toString() : QString();
            // Unlike a date, an amount is formatted even when the row holds no value.
            if (col.cellType == EnmCellType::money)
                metin = KwAdvancedTableCell::desenliPara(KwAdvancedTableCell::sayi(v), desen);
            else if (col.cellType == EnmCellType::dateTime && var)
                metin = KwAdvancedTableCell::tarihMetni(v, desen);
            // The type changes for this cell alone, not for the column: "4.250,88" goes on as
            // money with the value 4250.88 while its text stays the same.
            if (col.cellType == EnmCellType::string)
                if (const auto t = gosterilenTutar(metin)) {
                    satir.append({ getKeyValue(c, r + 1), metin, EnmCellType::money, t->first, t->second });
                    continue;
                }
            // r + 1 because 0 belongs to the header: the first data row in the first column gets
            // A3.
            satir.append({ getKeyValue(c, r + 1), metin, col.cellType, v, desen });
        }
        sonuc.append(std::move(satir));
    }
    return sonuc;
}

QString KwAdvTableBack::excelDosyaAdi(const QString &secilen)
{
    if (secilen.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        return secilen;
    return secilen + QStringLiteral(".xlsx");
}

bool KwAdvTableBack::excelYaz(
    const QString &dosya, const QList<QVariantMap> &rows, const KwCells &columns, QString *hata)
{
    // Header cells keep the default type and carry no value or pattern. They take the references
    // A2, B2 and so on, which leaves sheet row 1 blank.
    QList<ExcelModel> baslik;
    for (int c = 0; c < columns.size(); ++c)
        baslik.append({ getKeyValue(c, 0), columns.at(c)->header });
    QList<QList<ExcelModel>> hucreler { baslik };
    hucreler.append(getERows(rows, columns));
    return hucreleriYaz(dosya, hucreler, hata);
}

QCoro::Task<QString> KwAdvTableBack::setExcel(QList<QVariantMap> rows, KwCells columns)
{
    // Named locals rather than temporaries in the awaited call: GCC 12 destroys such
    // temporaries twice.
    std::function<bool(const QString &, QString *)> yaz
        = [rows, columns](const QString &dosya, QString *hata) { return excelYaz(dosya, rows, columns, hata); };
    const QString dosya = co_await dosyayaKaydet(std::move(yaz));
    co_return dosya;
}

// Runs in a fixed order: ask for the path, complete the name, ask about replacing, write the
// temporary file, restrict it, then swap it in. Nothing waits after the second question, so the
// write and the swap run in one go.
QCoro::Task<QString> KwAdvTableBack::dosyayaKaydet(std::function<bool(const QString &, QString *)> yaz)
{
    // The grid may be gone when a dialog returns, so the seams are held by value.
    const auto yolSor = kayitYoluSor;
    const auto uzerineYaz = uzerineYazilsinMi;
    const auto hataGoster = this->hataGoster;
    const auto bilgiGoster = this->bilgiGoster;
    const QString secilen = co_await yolSor();
    if (secilen.isEmpty())
        co_return QString();
    const QString dosya = excelDosyaAdi(secilen);
    const QString gorunen = QDir::toNativeSeparators(dosya);
    const QFileInfo fi(dosya);
    // The rows are the company's data: a folder made for them and the file are the user's own.
    OzelDosya::klasorHazirla(fi.absolutePath());
    // The save dialog has already asked about the name the user chose; a name it never saw
    // (".xlsx" added) is asked about here.
    if (dosya != secilen && fi.exists() && !co_await uzerineYaz(gorunen))
        co_return QString();

    // Shows the reason, if there is one, under the general message and returns "", so a failing
    // step can return its result directly. It uses the copied hataGoster, not the member.
    const auto basarisiz = [&](const QString &neden) {
        const QString m = Static::getLangData(QStringLiteral("Dosya yazılamadı: %1")).arg(gorunen);
        hataGoster(neden.isEmpty() ? m : m + QLatin1Char('\n') + neden);
        return QString();
    };
    // Written beside the target first, so a failed write leaves the old file alone. The
    // temporary file is kept owner-only and the writer fills it in place, so no reader
    // sees the rows meanwhile.
    QString gecici;
    {
        // Created in the target's folder so that the rename stays within one file system.
        QTemporaryFile t(fi.absolutePath() + QStringLiteral("/.kwexcel-XXXXXX"));
        if (!t.open())
            co_return basarisiz(t.errorString());
        // Without this the file would vanish when t goes out of scope, before yaz fills it. From
        // here on each failing step has to remove it itself.
        t.setAutoRemove(false);
        gecici = t.fileName();
    }
    QString hata;
    if (!yaz(gecici, &hata)) {
        QFile::remove(gecici);
        co_return basarisiz(hata);
    }
    // Done before the rename, so a file that could not be restricted does not appear under the
    // final name.
    if (!OzelDosya::kisitla(gecici)) {
        QFile::remove(gecici);
        co_return basarisiz(QString());
    }
    // QFile::rename does not replace an existing file, so the old one has to go first, and it goes
    // only once the new one is completely written.
    QFile::remove(dosya);
    QFile hedef(gecici);
    if (!hedef.rename(dosya)) {
        const QString neden = hedef.errorString();
        QFile::remove(gecici);
        co_return basarisiz(neden);
    }
    bilgiGoster(Static::getLangData(QStringLiteral("Dosya kaydedildi: %1")).arg(gorunen));
    co_return dosya;
}

bool KwAdvTableBack::hucreleriYaz(const QString &dosya, const QList<QList<ExcelModel>> &hucreler, QString *hata)
{
    // The library takes the path as bytes in the encoding of the file system.
    const QByteArray yol = QFile::encodeName(dosya);
    lxw_workbook *wb = workbook_new(yol.constData());
    if (!wb) {
        if (hata)
            *hata = Static::getLangData(QStringLiteral("Dosya oluşturulamadı"));
        return false;
    }
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sheet1");
    QHash<QByteArray, lxw_format *> bicimler;
    // Makes one format object per pattern and reuses it for later cells. The workbook owns the
    // formats and frees them on closing, so the hash holds plain pointers that must not be used
    // after that.
    auto bicim = [&](const QByteArray &b) {
        auto it = bicimler.find(b);
        if (it != bicimler.end())
            return *it;
        lxw_format *f = workbook_add_format(wb);
        format_set_num_format(f, b.constData());
        bicimler.insert(b, f);
        return f;
    };

    const int hane = ondalikHane();
    // A column as wide as its longest text: at the sheet's default width a date or a large
    // amount shows as "#####" until the reader widens it by hand.
    QHash<lxw_col_t, qsizetype> enUzun;
    for (const auto &satir : hucreler)
        for (const ExcelModel &h : satir) {
            const QByteArray ref = h.wKey.toLatin1();
            const lxw_row_t sr = lxw_name_to_row(ref.constData());
            const lxw_col_t sc = lxw_name_to_col(ref.constData());
            // Measured on the shown text, even for cells that are written as numbers or dates.
            enUzun[sc] = std::max(enUzun.value(sc), h.wValue.size());
            if (h.cellType == EnmCellType::money) {
                // Rounds the stored number itself, not just its display: with 2 decimals 12.3456
                // becomes 1234.56, then 1235, then 12.35. The number of places shown still comes
                // from the column's pattern.
                const double p = std::pow(10.0, hane);
                const double d = std::round(KwAdvancedTableCell::sayi(h.deger) * p) / p;
                worksheet_write_number(ws, sr, sc, d, bicim(paraBicimi(h.desen)));
                continue;
            }
            bool ok = false;
            // a value the row holds as a number stays a number whatever the column's type
            if (h.cellType == EnmCellType::numeric || (h.cellType == EnmCellType::string && KavJson::sayiMi(h.deger))) {
                // A value that does not convert leaves ok false, and the cell falls through to its
                // text.
                const double d = KwAdvancedTableCell::sayi(h.deger, &ok);
                if (ok) {
                    worksheet_write_number(ws, sr, sc, d, nullptr);
                    continue;
                }
            }
            if (h.cellType == EnmCellType::dateTime && h.deger.isValid() && !h.deger.isNull()) {
                // A date held as text is read by KavTarih instead of QVariant's own conversion. If
                // it cannot be read, dt becomes invalid and the cell is written as the text shown.
                QDateTime dt = h.deger.toDateTime();
                if (h.deger.typeId() == QMetaType::QString) {
                    const auto t = KavTarih::oku(h.deger.toString());
                    dt = t ? t->zaman : QDateTime();
                }
                if (dt.isValid()) {
                    const QDate g = dt.date();
                    const QTime s = dt.time();
                    // Milliseconds travel as a fraction of the second: 5 s and 250 ms give 5.25.
                    lxw_datetime z { g.year(), g.month(), g.day(), s.hour(), s.minute(),
                        s.second() + s.msec() / 1000.0 };
                    worksheet_write_datetime(ws, sr, sc, &z, bicim(tarihBicimi(h.desen)));
                    continue;
                }
            }
            // Empty texts write no cell at all.
            if (!h.wValue.isEmpty())
                worksheet_write_string(ws, sr, sc, h.wValue.toUtf8().constData(), nullptr);
        }
    for (auto it = enUzun.cbegin(); it != enUzun.cend(); ++it) {
        constexpr double enDar = 8.43; // the sheet's default
        constexpr double enGenis = 60;
        // Two characters of room are added: 12 characters give 14, 3 give 5 and are raised to
        // 8.43, and 200 are held at 60.
        const double genislik = std::clamp(double(it.value()) + 2, enDar, enGenis);
        worksheet_set_column(ws, it.key(), it.key(), genislik, nullptr);
    }
    worksheet_activate(ws);
    // The file is put together and written here, so a full disk or a bad path shows up in this
    // result. The workbook is freed by this call and must not be touched afterwards.
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR) {
        if (hata)
            *hata = QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    return true;
}

QString KwAdvTableBack::stilAdresi()
{
    QString kok = Static::ayarlarJson().value(QStringLiteral("BOOTSTRAP_CDN_ADRESI")).toString();
    if (kok.isEmpty())
        kok = QStringLiteral("https://stackpath.bootstrapcdn.com");
    // Trailing slashes are cut so that the joined address has a single one before the path.
    while (kok.endsWith(QLatin1Char('/')))
        kok.chop(1);
    return kok + QStringLiteral("/bootstrap/4.1.1/css/bootstrap.min.css");
}

QString KwAdvTableBack::pdfBasi()
{
    // The text keeps its Turkish letters: the page is UTF-8 and names fonts that have them.
    // Amounts, numbers, dates and one-word codes stay on one line, however narrow their column.
    return QStringLiteral("<html><head><meta charset='utf-8'><link href='") + stilAdresi().toHtmlEscaped()
        + QStringLiteral("' rel='stylesheet'><style>body, table { font-family: 'DejaVu Sans', 'Noto Sans', "
                         "'Liberation Sans', Arial, sans-serif; } td.sayi { white-space: nowrap; text-align: right; "
                         "} td.kod { white-space: nowrap; }</style></head><body>");
}

QString KwAdvTableBack::pdfHucresi(const ExcelModel &m)
{
    // Dates are treated like numbers here: kept on one line and set to the right.
    const bool sayi
        = m.cellType == EnmCellType::money || m.cellType == EnmCellType::numeric || m.cellType == EnmCellType::dateTime;
    if (sayi)
        return QStringLiteral("<td class='sayi' nowrap>") + m.wValue.toHtmlEscaped() + QStringLiteral("</td>");
    // A code or number of one word (FAT-2026-0141) is read whole: cut in a narrow column
    // its last digit would look like a line of its own.
    bool tekKelime = !m.wValue.isEmpty() && m.wValue.size() <= 40;
    // One space anywhere, or more than 40 characters, makes it an ordinary cell that may wrap; an
    // empty text is ordinary too.
    for (const QChar ch : m.wValue)
        tekKelime = tekKelime && !ch.isSpace();
    return (tekKelime ? QStringLiteral("<td class='kod'>") : QStringLiteral("<td>")) + m.wValue.toHtmlEscaped()
        + QStringLiteral("</td>");
}

QString KwAdvTableBack::pdfHtml(
    const QList<QVariantMap> &rows, const KwCells &columns, const QString &sonrasi, const QString &oncesi)
{
    QString h = pdfBasi();
    // oncesi and sonrasi go in as markup, while headers and cell texts are escaped.
    h += oncesi;
    h += QStringLiteral("<table  class='table table-striped table-bordered table-hover'>");
    h += QStringLiteral("<thead><tr>");
    for (const KwCellPtr &c : columns)
        h += QStringLiteral("<td>") + c->header.toHtmlEscaped() + QStringLiteral("</td>");
    h += QStringLiteral("</tr></thead><tbody>");
    for (const auto &satir : getERows(rows, columns)) {
        h += QStringLiteral("<tr>");
        for (const ExcelModel &m : satir)
            h += pdfHucresi(m);
        h += QStringLiteral("</tr>");
    }
    h += QStringLiteral("</tbody></table><div > ") + sonrasi + QStringLiteral("</div></body></html>");
    return h;
}

// Accepts an answer only if it is a string, decodes strictly as Base64 and starts with the PDF
// signature. An error text sent in place of a document therefore gives an empty result.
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
    // Copied before the wait, as the grid that owns these members may be closed before the answer
    // arrives.
    const auto post = httpPost;
    const auto goster = pdfGoster;
    const auto hataGoster = this->hataGoster;
    QVariantMap form;
    form.insert(QStringLiteral("html"), html);
    const QString yol = QStringLiteral("/Belge/PdfOlustur");
    const IslemSonucu s = co_await post(yol, form);
    const QByteArray pdf = pdfBaytlari(s);
    if (pdf.isEmpty()) {
        // The service's own message is preferred; the general one stands in when it sent none.
        hataGoster(
            s.mesaj().isEmpty() ? Static::getLangData(QStringLiteral("PDF oluşturulamadı.")) : QString(s.mesaj()));
        co_return false;
    }
    goster(pdf);
    co_return true;
}
