/*
 * Prints a PDF by saving its bytes unchanged when the target is a PDF file, or else by drawing
 * each page as an image.
 */
#include "PdfBaski.h"

#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>

namespace PdfBaski {

bool bas(QPrinter &printer, const QByteArray &pdf, QPdfDocument &belge, bool sigdir, QString *hata)
{
    const auto hataVer = [hata](const QString &m) {
        if (hata)
            *hata = m;
        return false;
    };
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        QSaveFile f(printer.outputFileName());
        // QSaveFile puts the file in place only at commit, so a failed write leaves an existing
        // file as it was.
        if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size() || !f.commit())
            return hataVer(f.errorString());
        return true;
    }
    QPainter p;
    if (!p.begin(&printer))
        return hataVer(QString());
    const double dpi = std::min(printer.resolution(), 300);
    for (int i = 0; i < belge.pageCount(); ++i) {
        if (i > 0)
            printer.newPage();
        const QSizeF pt = belge.pagePointSize(i);
        QSizeF hedef = pt * printer.resolution() / 72.0;
        if (sigdir)
            hedef.scale(p.viewport().size(), Qt::KeepAspectRatio);
        // Rendered at the capped dpi, drawn at the full resolution: at 1200 dpi a page 595 pt wide
        // is an image about 2479 pixels wide, stretched over about 9917.
        const QImage img = belge.render(i, (pt * dpi / 72.0).toSize());
        p.drawImage(QRectF(QPointF(0, 0), hedef), img);
    }
    p.end();
    return true;
}

} // namespace PdfBaski
