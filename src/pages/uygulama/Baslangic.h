#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

// The preparation before the first page: store and culture, translations, database,
// views and settings, and whether the client still needs its first set-up.
class Baslangic
{
public:
    Baslangic() = delete;

    // The language code of the window's first preferred locale, as the toolkit normalises
    // it ("iw" -> "he").
    static QString pencereDili();
    static QString dilKodu(const QString &uiLanguage);
    // Throws KavHata when a step fails; the root is then never started.
    static QCoro::Task<void> init(QString pencereDiliKodu);
    // True when service addresses, users or page records are missing.
    static bool ilkKurulumGerekli();
};
