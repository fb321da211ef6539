#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

// The error-log files of the log folder, grouped by the part of their name before the
// first "_", with a search over the whole path.
class ErrorLogScreenState
{
public:
    struct Grup
    {
        QString anahtar;
        QStringList yollar;
        bool operator==(const Grup &) const = default;
    };
    using Gruplar = QList<Grup>;

    // The part after the last "/", the whole path when it holds none.
    static QString gorunenAd(const QString &yol);
    // The display name up to its first "_", the whole display name when it holds none.
    static QString grupAnahtari(const QString &yol);
    // What the user reads for a display name or group key: a file the error logger named
    // after its time shows that time in the one date form (18.12.2026 09:05:01); any other
    // name stays as it is. The file keeps its name.
    static QString gosterim(const QString &ad);
    // The paths grouped in their order, each group where its first file is.
    static Gruplar gruplandir(const QStringList &yollar);
    // The paths that hold the text (case-sensitive), in the path or in what is shown of
    // it; an empty text keeps every path.
    static Gruplar filtrele(const Gruplar &tum, const QString &metin);
    static QStringList yollar(const Gruplar &g);

    // Reads the folder again (its *.txt files, not its sub-folders) and applies the search.
    void loadErrorLogs();
    void filterLogs(const QString &metin);
    // Deletes the file and reads the folder again, so the list shows what is left there.
    bool deleteLog(const QString &yol);
    // Deletes every shown file; those that could not be deleted stay listed.
    void deleteAllLogs();
    static std::optional<QString> icerik(const QString &yol);

    QCoro::Task<void> shareLog(QString yol) const;
    QCoro::Task<void> shareAllLogs() const;
    // Puts the text on the clipboard and says so.
    static void kopyala(const QString &metin);

    const Gruplar &tumListe() const { return m_tum; }
    const Gruplar &gosterilen() const { return m_gosterilen; }
    const QString &aramaMetni() const { return m_arama; }

private:
    Gruplar m_tum;
    Gruplar m_gosterilen;
    QString m_arama;
};
