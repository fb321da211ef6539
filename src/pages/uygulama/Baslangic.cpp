#include "Baslangic.h"

#include "BllKullanici.h"
#include "BllSayfa.h"
#include "BllServisBilgisi.h"
#include "KavHata.h"
#include "KavLocalStorage.h"
#include "KavSqlOnbellek.h"
#include "KavSqlite.h"
#include "OrtakNative.h"
#include "OzelDosya.h"
#include "Static.h"
#include "Sync.h"
#include "VeritabaniBaglantisi.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtEndian>

QString Baslangic::pencereDili()
{
    const QStringList diller = QLocale::system().uiLanguages();
    const QString ilk = diller.isEmpty() ? QLocale::system().name() : diller.first();
    return dilKodu(ilk);
}

QString Baslangic::dilKodu(const QString &uiLanguage)
{
    return QLocale(uiLanguage).name().section(QLatin1Char('_'), 0, 0);
}

namespace {

enum class DosyaDurumu { Saglam, Bozuk, Kullanimda };

// The header of a database file: the magic text, a page size SQLite can write and, when the
// header's own page count is current, a file at least that long (a cut file is shorter).
bool basligiSaglam(const QString &yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return true; // unreadable is for the open to report
    const QByteArray b = f.read(100);
    if (b.size() < 100 || !b.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return false;
    const auto u16 = [&b](int i) { return qFromBigEndian<quint16>(b.constData() + i); };
    const auto u32 = [&b](int i) { return qFromBigEndian<quint32>(b.constData() + i); };
    const quint32 sayfa = u16(16) == 1 ? 65536u : u16(16);
    if (sayfa < 512 || (sayfa & (sayfa - 1)) != 0)
        return false;
    const quint32 sayfaSayisi = u32(28);
    if (sayfaSayisi != 0 && u32(24) == u32(92) && f.size() < qint64(sayfaSayisi) * sayfa)
        return false;
    return true;
}

QString kapanisKaydiYolu(const QString &yol)
{
    return yol + QStringLiteral("-kapanis");
}

// The file's size and time of change as a line, to compare with what the last clean end saw.
QByteArray dosyaIzi(const QString &yol)
{
    const QFileInfo f(yol);
    return QByteArray::number(f.size()) + ' '
        + QByteArray::number(f.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch());
}

// Whether the file is as the program's last clean end left it: the record of that end is there
// and matches, and no journal is beside it. The record is used up here, so a session that does
// not end cleanly leaves none and the next start reads the file whole again.
bool temizKapanistanBeri(const QString &yol)
{
    QFile kayit(kapanisKaydiYolu(yol));
    if (!kayit.open(QIODevice::ReadOnly))
        return false;
    const QByteArray iz = kayit.readAll().trimmed();
    kayit.close();
    kayit.remove();
    for (const char *eki : { "-wal", "-journal" })
        if (QFileInfo::exists(yol + QLatin1String(eki)))
            return false;
    return !iz.isEmpty() && iz == dosyaIzi(yol);
}

// Reads the whole file once on a connection of its own, before the program's connection
// opens it: SQLite itself would meet the damage only on the page that holds it. A file left
// untouched since the program's own clean end is not read again: at 100,000 items that read
// is most of the start.
DosyaDurumu dosyaDurumu(const QString &yol)
{
    const QFileInfo bilgi(yol);
    const bool temiz = temizKapanistanBeri(yol);
    if (!bilgi.exists() || bilgi.size() == 0)
        return DosyaDurumu::Saglam;
    if (!basligiSaglam(yol))
        return DosyaDurumu::Bozuk;
    const QString ad = QStringLiteral("v806_denetim");
    DosyaDurumu durum = DosyaDurumu::Saglam;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
        db.setDatabaseName(yol);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
        if (db.open()) {
            QSqlQuery q(db);
            // 5 busy, 6 locked: another program holds the file; 11 corrupt, 26 not a
            // database. Any other failure is for the program's own open to report.
            const auto hata = [&q, &durum] {
                const int kod = q.lastError().nativeErrorCode().toInt() & 0xff;
                if (kod == 5 || kod == 6)
                    durum = DosyaDurumu::Kullanimda;
                else if (kod == 11 || kod == 26)
                    durum = DosyaDurumu::Bozuk;
            };
            bool okundu = false;
            // After a clean end only the header is read: a statement over the schema would
            // parse all of it once here and again on the program's own connection.
            if (!q.exec(temiz ? QStringLiteral("PRAGMA schema_version") : QStringLiteral("PRAGMA quick_check")))
                hata();
            else if (!q.next() || (!temiz && q.value(0).toString() != QLatin1String("ok")))
                durum = DosyaDurumu::Bozuk;
            else
                okundu = true;
            if (okundu) {
                q.finish();
                // In WAL mode a reader passes beside another program's write lock; the
                // program's own open needs to write, so ask for the lock too.
                if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
                    const int kod = q.lastError().nativeErrorCode().toInt() & 0xff;
                    if (kod == 5 || kod == 6)
                        durum = DosyaDurumu::Kullanimda;
                } else {
                    q.exec(QStringLiteral("ROLLBACK"));
                }
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(ad);
    return durum;
}

// Moves the file and its journals to one name beside it; an existing name is never reused.
QString kenaraAl(const QString &yol)
{
    const QString ek = QStringLiteral(".bozuk-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString hedef = yol + ek;
    for (int i = 2; QFileInfo::exists(hedef); ++i)
        hedef = yol + ek + QStringLiteral("-%1").arg(i);
    if (!QFile::rename(yol, hedef))
        throw VeritabaniHatasi(QStringLiteral("Bozuk veritabanı dosyası kenara alınamadı: %1").arg(yol));
    for (const char *eki : { "-wal", "-shm", "-journal" }) {
        const QString yan = yol + QLatin1String(eki);
        if (QFileInfo::exists(yan))
            QFile::rename(yan, hedef + QLatin1String(eki));
    }
    return hedef;
}

} // namespace

QString &Baslangic::kenaraAlinanVeritabani()
{
    static QString yol;
    return yol;
}

QString Baslangic::kenaraAlinmaMesaji()
{
    return Static::getLangData(QStringLiteral("Veritabanı dosyası bozuk olduğu için kenara alındı. Uygulama yeni bir cihaz gibi kuruluma başlıyor."))
        + QStringLiteral("\n") + kenaraAlinanVeritabani();
}

void Baslangic::kapanis()
{
    QSqlDatabase &db = veritabani();
    if (!db.isValid() || !db.isOpen())
        return;
    const QString yol = db.databaseName();
    VeritabaniBaglantisi::acikDosyaAyarla(QString());
    KavSql::baglantiyiKapat(db);
    const QString kayitYolu = kapanisKaydiYolu(yol);
    if (!QFileInfo::exists(yol) || !OzelDosya::dosyaHazirla(kayitYolu))
        return;
    QFile kayit(kayitYolu);
    if (kayit.open(QIODevice::WriteOnly | QIODevice::Truncate))
        kayit.write(dosyaIzi(yol) + '\n');
}

bool Baslangic::ilkKurulumGerekli()
{
    return BllServisBilgisi().getAll({}, 1).isEmpty() || BllKullanici().getAll({}, 1).isEmpty()
        || BllSayfa().getAll({}, 1).isEmpty();
}

QCoro::Task<void> Baslangic::init(QString pencereDiliKodu)
{
    KavLocalStorage depo;
    const QString culture = depo.culture(pencereDiliKodu);
    if (!Static::dilDosyasiYukle(culture))
        throw KavHata(QStringLiteral("Dil dosyası okunamadı: ") + culture);
    kenaraAlinanVeritabani().clear();
    const QString yol = KavSqlite::veritabaniYolu();
    switch (dosyaDurumu(yol)) {
    case DosyaDurumu::Kullanimda:
        throw VeritabaniKullanimdaHatasi(Static::getLangData(
            QStringLiteral("Veritabanı dosyası başka bir program tarafından kullanılıyor. O programı kapatıp yeniden deneyin.")));
    case DosyaDurumu::Bozuk:
        kenaraAlinanVeritabani() = kenaraAl(yol);
        qWarning().noquote() << "Bozuk veritabanı dosyası kenara alındı:" << kenaraAlinanVeritabani();
        break;
    case DosyaDurumu::Saglam:
        break;
    }
    KavSqlite().createAndOpenDatabase();
    Sync sync;
    co_await sync.veritabaniHazirla(false);
    ilkKurulum() = ilkKurulumGerekli();
    if (!ilkKurulum())
        ortakNative();
}
