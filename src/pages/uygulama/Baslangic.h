#pragma once

#include "KavHata.h"

#include <QString>
#include <qcoro/qcorotask.h>

// The database file is held by another program: nothing is touched, the program ends.
class VeritabaniKullanimdaHatasi : public KavHata
{
public:
    using KavHata::KavHata;
};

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
    // A damaged database file is moved aside (never deleted) and a new one made, so the
    // client starts as a new device; the place it went to, empty when the file was sound.
    static QString &kenaraAlinanVeritabani();
    // What the user is told about the file set aside.
    static QString kenaraAlinmaMesaji();
    // At the program's clean end: closes the database and records how the file was left, so
    // that the next start need not read it whole while it is untouched.
    static void kapanis();
    // True when service addresses, users or page records are missing.
    static bool ilkKurulumGerekli();
};
