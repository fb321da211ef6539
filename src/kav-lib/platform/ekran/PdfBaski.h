#pragma once

#include <QByteArray>
#include <QString>

class QPdfDocument;
class QPrinter;

// Printing a PDF that was made elsewhere (the web service, a print design).
namespace PdfBaski {
// Prints `belge` (loaded from `pdf`). Printing to a PDF file writes the document itself,
// so its text stays text and the file stays small; a printer gets each page drawn at up to
// 300 dpi, scaled to the printable area when `sigdir`. False with *hata when nothing was
// printed.
bool bas(QPrinter &printer, const QByteArray &pdf, QPdfDocument &belge, bool sigdir, QString *hata = nullptr);
} // namespace PdfBaski
