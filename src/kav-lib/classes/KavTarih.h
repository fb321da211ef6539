#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Date-times of the records: local time to the microsecond, or an instant in UTC.
// The stored and exchanged form is ISO-8601 text, 2024-03-05T14:07:09.123 with three
// more digits when the microseconds are not 0, and a final Z for a UTC instant.
struct KavTarih
{
    QDateTime zaman;   // millisecond part lives here
    int mikro = 0;     // 0..999, the digits below the millisecond

    bool gecerli() const { return zaman.isValid(); }
    QString yaz() const;
    // The form the web service reads in its date fields: a blank for the "T",
    // 2024-03-05 14:07:09.250 with three more digits when the microseconds are not 0;
    // local time, or the UTC digits and a final Z for a value held in UTC.
    QString servisMetni() const;
    static QString servisMetni(const QDateTime &dt) { return from(dt).servisMetni(); }

    // The lenient ISO-8601 reading: yyyy-MM-dd (dashes optional), then optionally "T"
    // or a blank and HH[:mm[:ss]] (colons optional) with a fraction after "." or ","
    // (digits past the sixth dropped), then optionally Z or +HH[:mm]/-HH[:mm].
    static std::optional<KavTarih> oku(const QString &metin);
    static KavTarih simdi();
    static KavTarih from(const QDateTime &dt);
};
