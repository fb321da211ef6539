/*
 * Writes files through the key-value store and the error log, then checks on disk that neither
 * they, the database file nor their folders grant anything to group or others. The tests find each
 * store or log file through the folders of DosyaKonumlari and judge its permission bits. The last
 * test calls the folder maker directly, inside a temporary folder.
 */
#include "BllLog.h"
#include "DosyaKonumlari.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "OzelDosya.h"
#include "TestOrtami.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <memory>

namespace {

// The six bits of octal 077; the owner's bits are left out.
constexpr QFileDevice::Permissions digerleri = QFileDevice::ReadGroup | QFileDevice::WriteGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Owner execute is not looked at, so 0600 and 0700 both pass while 0640 fails. An empty or missing
// path gives false.
bool sadeceSahip(const QString &yol)
{
    const QFileDevice::Permissions p = QFile::permissions(yol);
    return QFileInfo::exists(yol) && (p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner) && !(p & digerleri);
}

// Gives an empty string unless the folder holds exactly one file, so a second file fails the
// caller's check instead of an arbitrary one being tested.
QString tekDosya(const QString &klasor)
{
    const QStringList l = QDir(klasor).entryList(QDir::Files);
    return l.size() == 1 ? QDir(klasor).filePath(l.first()) : QString();
}

} // namespace

// The database, the key-value store (it holds the token) and the error logs are the
// user's alone: others on the machine may not read them.
class OzelDosyaTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void veriDosyalariniYalnizSahipOkur()
    {
        TestOrtami ortam;
        KavLocalStorage().setLocalStorageString(QStringLiteral("token"), QStringLiteral("gizli"));
        // This write and the token's come first, since the checks below need one file in each
        // folder.
        QVERIFY(bekle(BllLog::logErrorGonder(QStringLiteral("hata"))));
        const DosyaKonumlari &k = DosyaKonumlari::aktif();

        QVERIFY2(sadeceSahip(ortam.veritabaniYolu()), qPrintable(ortam.veritabaniYolu()));
        const QString depo = tekDosya(k.belgelerKlasoru());
        QVERIFY2(sadeceSahip(depo), qPrintable(k.belgelerKlasoru()));
        const QString gunluk = tekDosya(k.hataGunlukleriKlasoru());
        QVERIFY2(sadeceSahip(gunluk), qPrintable(k.hataGunlukleriKlasoru()));
        for (const QString &klasor : { k.veritabaniKlasoru(), k.belgelerKlasoru(), k.hataGunlukleriKlasoru() })
            QVERIFY2(!(QFile::permissions(klasor) & digerleri), qPrintable(klasor));
    }

    // A store file an older version left readable is narrowed at the next write.
    void eskiDosyaDaraltilir()
    {
        TestOrtami ortam(false);
        KavLocalStorage().setLocalStorageString(QStringLiteral("a"), QStringLiteral("1"));
        const QString depo = tekDosya(DosyaKonumlari::aktif().belgelerKlasoru());
        QVERIFY(QFile::setPermissions(depo, QFile::permissions(depo) | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        // Proves the widening took effect (0600 becomes 0644); otherwise the last check could pass
        // without the write narrowing anything.
        QVERIFY(!sadeceSahip(depo));
        KavLocalStorage().setLocalStorageString(QStringLiteral("a"), QStringLiteral("2"));
        QVERIFY(sadeceSahip(depo));
        QCOMPARE(KavLocalStorage().getLocalStorage(QStringLiteral("a")), QStringLiteral("2"));
    }

    // Only the folders it makes are narrowed; one that was there stays as it was.
    void yalnizYapilanKlasorlerDaraltilir()
    {
        QTemporaryDir kok;
        const QString var = kok.filePath(QStringLiteral("var"));
        QVERIFY(QDir().mkdir(var));
        // Set explicitly so that the test does not depend on the umask.
        QVERIFY(QFile::setPermissions(var, QFile::permissions(var) | QFileDevice::ReadOther | QFileDevice::ExeOther));
        // Neither level exists yet, so one call has to make and narrow both.
        const QString yeni = var + QStringLiteral("/a/b");
        QVERIFY(OzelDosya::klasorHazirla(yeni));
        QVERIFY(QFileInfo(yeni).isDir());
        QVERIFY(QFile::permissions(var) & QFileDevice::ReadOther);
        QVERIFY(!(QFile::permissions(var + QStringLiteral("/a")) & digerleri));
        QVERIFY(!(QFile::permissions(yeni) & digerleri));
        // A folder that is already there counts as success.
        QVERIFY(OzelDosya::klasorHazirla(yeni));
    }
};

KAV_TEST(OzelDosyaTest)
#include "tst_OzelDosyaTest.moc"
