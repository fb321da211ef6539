#pragma once

#include <QByteArray>
#include <QDialog>

class QBuffer;
class QPdfDocument;
class QPdfView;
class QPrinter;

// Preview of a PDF made by the web service, with printing through Qt's print dialog.
class KwPdfOnizleme : public QDialog
{
    Q_OBJECT
public:
    explicit KwPdfOnizleme(const QByteArray &pdf, QWidget *parent = nullptr);
    ~KwPdfOnizleme() override;

    int sayfaSayisi() const;
    // Opens the print dialog without blocking; printing follows its acceptance.
    void yazdir();

    // Prints on the printer the print dialog set up; says why when nothing was printed.
    bool bas(QPrinter *printer);

    // Shows a preview window that deletes itself when closed.
    static KwPdfOnizleme *goster(const QByteArray &pdf);

private:
    QBuffer *m_buffer;
    QPdfDocument *m_belge;
    QPdfView *m_gorunum = nullptr;
    QPrinter *m_printer = nullptr;
};
