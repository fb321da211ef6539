/*
 * Shows PDF bytes in a dialog and prints them. The constructor feeds the bytes through a buffer to
 * the document, which the view draws; the print button opens a print dialog, and its acceptance
 * runs bas on the same printer. That printer is made at the first print and kept until the preview
 * is destroyed.
 */
#include "KwPdfOnizleme.h"

#include "KwDiyalog.h"

#include "PdfBaski.h"
#include "Static.h"

#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPdfDocument>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

KwPdfOnizleme::KwPdfOnizleme(const QByteArray &pdf, QWidget *parent)
    : QDialog(parent)
    , m_buffer(new QBuffer(this))
    , m_belge(new QPdfDocument(this))
{
    setWindowTitle(QStringLiteral("PDF"));
    m_buffer->setData(pdf);
    m_buffer->open(QIODevice::ReadOnly);
    // The document reads from the buffer, so the buffer is opened first and, as a child of the
    // dialog, stays for as long as the preview is in use.
    m_belge->load(m_buffer);

    auto *view = m_gorunum = new QPdfView(this);
    view->setObjectName(QStringLiteral("pdfGorunumu"));
    view->setDocument(m_belge);
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);

    auto *butonlar = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *yazdirButonu
        = butonlar->addButton(Static::getLangData(QStringLiteral("Yazdır")), QDialogButtonBox::ActionRole);
    yazdirButonu->setObjectName(QStringLiteral("yazdirButonu"));
    connect(yazdirButonu, &QPushButton::clicked, this, &KwPdfOnizleme::yazdir);
    connect(butonlar, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *l = new QVBoxLayout(this);
    l->addWidget(view);
    l->addWidget(butonlar);
    // Print and Close stay on the screen the preview opens on, however tall the page.
    const QScreen *ekran = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect alan = ekran ? ekran->availableGeometry() : QRect(0, 0, 800, 600);
    const QSize cerceve(16, 48); // window frame and title bar, which the size excludes
    // On a free area of 1920 x 1040 at the origin the size is 800 x 992, since 1040 - 48 is under
    // 1000; the move then puts it at x 552, y 0.
    resize(std::min(800, alan.width() - cerceve.width()), std::min(1000, alan.height() - cerceve.height()));
    move(alan.x() + (alan.width() - width() - cerceve.width()) / 2,
        alan.y() + (alan.height() - height() - cerceve.height()) / 2);
}

KwPdfOnizleme::~KwPdfOnizleme()
{
    // The view renders on a thread of its own: it goes before the document it draws from.
    delete m_gorunum;
    // QPrinter is not a QObject, so no parent frees it; the pointer is still null when nothing was
    // printed.
    delete m_printer;
}

int KwPdfOnizleme::sayfaSayisi() const
{
    return m_belge->pageCount();
}

void KwPdfOnizleme::yazdir()
{
    if (!m_printer)
        m_printer = new QPrinter(QPrinter::HighResolution);
    auto *d = new QPrintDialog(m_printer, this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    connect(d, &QDialog::accepted, this, [this] { bas(m_printer); });
    d->open();
}

bool KwPdfOnizleme::bas(QPrinter *printer)
{
    QString hata;
    if (PdfBaski::bas(*printer, m_buffer->data(), *m_belge, true, &hata))
        return true;
    // A printer with an output file name prints to a file, so the message names that file; any
    // reason PdfBaski gives follows on a second line.
    const QString m = printer->outputFileName().isEmpty()
        ? Static::getLangData(QStringLiteral("Yazdırılamadı"))
        : Static::getLangData(QStringLiteral("Dosya yazılamadı: %1"))
              .arg(QDir::toNativeSeparators(printer->outputFileName()));
    auto *k = new QMessageBox(
        QMessageBox::Warning, QString(), hata.isEmpty() ? m : m + QLatin1Char('\n') + hata, QMessageBox::Ok, this);
    k->setAttribute(Qt::WA_DeleteOnClose);
    k->open();
    return false;
}

KwPdfOnizleme *KwPdfOnizleme::goster(const QByteArray &pdf)
{
    // Without an active window the parent is null and the constructor uses the primary screen. The
    // call returns while the preview is open, and the pointer is dead once it closes.
    auto *w = new KwPdfOnizleme(pdf, QApplication::activeWindow());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->open();
    KwDiyalog::tuslariAl(w);
    return w;
}
