#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

// One print job of PDF bytes.
struct PdfYazdirmaIsi
{
    QString ad = QStringLiteral("Document");
    QSizeF sayfaPt { 595.2756, 841.8898 }; // A4
    double kenarPt = 56.6929;              // 2 cm on every side
    bool dinamikYerlesim = true;
    bool yaziciAyarlariniKullan = true;
};

// Printing PDF bytes through the system print dialog. The job asks for the bytes when it
// needs them; empty bytes print nothing. Without an installed service nothing is printed.
class PdfYazdirmaServisi
{
public:
    virtual ~PdfYazdirmaServisi() = default;

    using BelgeVerici = std::function<QByteArray()>;
    // Completes when the job is finished or given up.
    virtual QCoro::Task<void> yazdir(PdfYazdirmaIsi is, BelgeVerici belge) = 0;

    static PdfYazdirmaServisi &aktif();
    static void ayarla(std::unique_ptr<PdfYazdirmaServisi> yeni);
};
