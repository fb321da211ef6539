#include "KwPdfOnizleme.h"

#include "Static.h"
#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

KwPdfOnizleme::KwPdfOnizleme(const QByteArray &pdf, QWidget *parent)
    : QDialog(parent)
    , m_buffer(new QBuffer(this))
    , m_belge(new QPdfDocument(this))
{
    setWindowTitle(QStringLiteral("PDF"));
    m_buffer->setData(pdf);
    m_buffer->open(QIODevice::ReadOnly);
    m_belge->load(m_buffer);

    auto *view = new QPdfView(this);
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
    resize(800, 1000);
}

KwPdfOnizleme::~KwPdfOnizleme()
{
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

void KwPdfOnizleme::bas(QPrinter *printer)
{
    QPainter p;
    if (!p.begin(printer))
        return;
    for (int i = 0; i < m_belge->pageCount(); ++i) {
        if (i > 0)
            printer->newPage();
        const QRect alan = p.viewport();
        QSizeF boy = m_belge->pagePointSize(i);
        boy.scale(alan.size(), Qt::KeepAspectRatio);
        const QImage img = m_belge->render(i, boy.toSize());
        p.drawImage(QPoint(0, 0), img);
    }
    p.end();
}

KwPdfOnizleme *KwPdfOnizleme::goster(const QByteArray &pdf)
{
    auto *w = new KwPdfOnizleme(pdf, QApplication::activeWindow());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->open();
    return w;
}
