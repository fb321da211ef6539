/*
 * Lets the user pick a printer in a dialog, then fetches the PDF and hands it to PdfBaski::bas.
 * The document is requested only after the dialog was accepted, so a cancelled print never builds
 * it.
 */
#include "QtPdfYazdirmaServisi.h"

#include "KwSinyal.h"
#include "PdfBaski.h"

#include <QApplication>
#include <QBuffer>
#include <QPageLayout>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <chrono>
#include <qcorosignal.h>

QCoro::Task<void> QtPdfYazdirmaServisi::yazdir(PdfYazdirmaIsi is, BelgeVerici belge)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(is.ad);
    printer->setPageLayout(QPageLayout(QPageSize(is.sayfaPt, QPageSize::Point, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(is.kenarPt, is.kenarPt, is.kenarPt, is.kenarPt), QPageLayout::Point));
    QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    const std::optional<int> sonuc = co_await KwSinyal::bekle(dialog.data(), &QDialog::finished);
    // A wait that ends without a value counts as rejected.
    if (sonuc.value_or(QDialog::Rejected) != QDialog::Accepted)
        co_return;
    const QByteArray bayt = belge();
    if (bayt.isEmpty())
        co_return;
    // Declared before the document so that it is destroyed after it: QPdfDocument reads from the
    // device and does not own it.
    QBuffer tampon;
    tampon.setData(bayt);
    tampon.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&tampon);
    // Waits only while loading is still under way, for one status change or 10 seconds; any state
    // but Ready then ends the job.
    if (pdf.status() == QPdfDocument::Status::Loading)
        co_await qCoro(&pdf, &QPdfDocument::statusChanged, std::chrono::seconds(10));
    if (pdf.status() != QPdfDocument::Status::Ready)
        co_return;
    // Dynamic layout: each page scaled to the printable area of the printer's paper.
    PdfBaski::bas(*printer, bayt, pdf, is.dinamikYerlesim);
}
