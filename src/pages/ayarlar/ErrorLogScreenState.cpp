/*
 * Reads the names of the log files, groups and filters them, and carries out deleting, reading,
 * sharing and copying for the screen. loadErrorLogs() fills m_tum from the folder, and filtrele()
 * derives m_gosterilen from it with the text in m_arama. A change to either input has to be
 * followed by that filtering, or the screen shows an old list. The two "all" actions work on
 * m_gosterilen, not on m_tum.
 */
#include "ErrorLogScreenState.h"

#include "DosyaKonumlari.h"
#include "DosyaPaylasimi.h"
#include "KavDiyalog.h"
#include "Ortak.h"
#include "Pano.h"
#include "Static.h"

#include <QDebug>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

QString ErrorLogScreenState::gorunenAd(const QString &yol)
{
    const qsizetype i = yol.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? yol : yol.mid(i + 1);
}

// Looks for "_" in the file name alone, so one in a folder name has no effect:
// "/log_a/sync_01.txt" gives "sync".
QString ErrorLogScreenState::grupAnahtari(const QString &yol)
{
    const QString ad = gorunenAd(yol);
    const qsizetype i = ad.indexOf(QLatin1Char('_'));
    return i < 0 ? ad : ad.left(i);
}

QString ErrorLogScreenState::gosterim(const QString &ad)
{
    // the logger's form: "2026-12-18 09-05-01.007.txt", the milliseconds maybe followed by
    // microseconds
    static const QRegularExpression bicim(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}-\\d{2})\\.\\d{3,6}\\.txt$"));
    // "2026-12-18 09-05-01.007.txt" gives "2026-12-18 09-05-01" as its first capture; the fraction
    // is matched but dropped.
    const QRegularExpressionMatch m = bicim.match(ad);
    if (!m.hasMatch())
        return ad;
    // The pattern checks digits only: a name with month 13 matches it, fails here and is returned
    // unchanged.
    const QDateTime t = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    if (!t.isValid())
        return ad;
    // seconds too: two errors of one minute are told apart
    return QLocale::c().toString(t, Ortak::tarihDeseni(true) + QStringLiteral(":ss"));
}

ErrorLogScreenState::Gruplar ErrorLogScreenState::gruplandir(const QStringList &yollar)
{
    Gruplar g;
    for (const QString &yol : yollar) {
        const QString anahtar = grupAnahtari(yol);
        // A linear search instead of a map keeps the groups in the order of their first file: a_1,
        // b_1, a_2 become a (a_1, a_2) and then b (b_1).
        auto it = std::find_if(g.begin(), g.end(), [&](const Grup &x) { return x.anahtar == anahtar; });
        if (it == g.end())
            g.append({ anahtar, { yol } });
        else
            it->yollar << yol;
    }
    return g;
}

// Builds new groups and leaves `tum` as it is, so a shorter search text can bring files back. A
// group without a match is left out; one with a match keeps its key.
ErrorLogScreenState::Gruplar ErrorLogScreenState::filtrele(const Gruplar &tum, const QString &metin)
{
    if (metin.isEmpty())
        return tum;
    Gruplar g;
    for (const Grup &grup : tum) {
        QStringList uyan;
        for (const QString &yol : grup.yollar) {
            // what is shown is searched too, as the user reads it
            if (yol.contains(metin, Qt::CaseSensitive) || gosterim(gorunenAd(yol)).contains(metin, Qt::CaseSensitive))
                uyan << yol;
        }
        if (!uyan.isEmpty())
            g.append({ grup.anahtar, uyan });
    }
    return g;
}

QStringList ErrorLogScreenState::yollar(const Gruplar &g)
{
    QStringList l;
    for (const Grup &grup : g)
        l += grup.yollar;
    return l;
}

void ErrorLogScreenState::loadErrorLogs()
{
    // Hidden files are listed too. The ".txt" test is case-sensitive, so "a.TXT" is skipped.
    // Sorting by name puts names that start with the time in order of time.
    const QDir klasor(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
    QStringList l;
    // A missing folder lists nothing.
    for (const QString &ad : klasor.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (ad.endsWith(QLatin1String(".txt")))
            l << klasor.filePath(ad);
    }
    m_tum = gruplandir(l);
    m_gosterilen = filtrele(m_tum, m_arama);
}

void ErrorLogScreenState::filterLogs(const QString &metin)
{
    m_arama = metin;
    m_gosterilen = filtrele(m_tum, m_arama);
}

// Reloads whether or not the removal worked; a file that could not be removed therefore shows up
// again.
bool ErrorLogScreenState::deleteLog(const QString &yol)
{
    const bool silindi = QFile::remove(yol);
    loadErrorLogs();
    return silindi;
}

void ErrorLogScreenState::deleteAllLogs()
{
    // yollar() returns its own list, and the reload waits until the loop is over, so the groups
    // don't change while files are being removed.
    for (const QString &yol : yollar(m_gosterilen)) {
        if (!QFile::remove(yol))
            qWarning().noquote() << "Hata günlüğü silinemedi:" << gorunenAd(yol);
    }
    loadErrorLogs();
}

// No value means the file could not be opened, which differs from an empty text for an empty file.
// The bytes are read as UTF-8.
std::optional<QString> ErrorLogScreenState::icerik(const QString &yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(f.readAll());
}

QCoro::Task<void> ErrorLogScreenState::shareLog(QString yol) const
{
    const QStringList yollar { yol };
    const QString konu = Static::getLangData(QStringLiteral("Hata Günlüğü Paylaşımı"));
    // The screen starts this task without awaiting it, so a failure is caught and logged here
    // rather than left to the caller.
    try {
        co_await DosyaPaylasimi::aktif().paylas(yollar, konu);
    } catch (const std::exception &e) {
        qWarning() << "Hata günlüğü paylaşılamadı:" << e.what();
    }
}

QCoro::Task<void> ErrorLogScreenState::shareAllLogs() const
{
    // The paths are copied before the first suspension, so a search or deletion during sharing
    // doesn't alter what is being shared.
    const QStringList l = yollar(m_gosterilen);
    const QString konu = Static::getLangData(QStringLiteral("Tüm Hata Günlükleri Paylaşımı"));
    try {
        co_await DosyaPaylasimi::aktif().paylas(l, konu);
    } catch (const std::exception &e) {
        qWarning() << "Hata günlükleri paylaşılamadı:" << e.what();
    }
}

void ErrorLogScreenState::kopyala(const QString &metin)
{
    Pano::kopyala(metin);
    KavDiyalog::aktif().snackBar(
        Static::getLangData(QStringLiteral("Bilgi")), Static::getLangData(QStringLiteral("Log metni panoya kopyalandı")), 3000);
}
