/*
 * Gives a test its own data folder and takes it down again. The constructor installs the file
 * locations first, so that what follows works inside the temporary root, then loads the sample
 * installation and may open the database.
 */
#include "TestOrtami.h"

#include "DosyaKonumlari.h"
#include "KavSqlOnbellek.h"
#include "KavSqlite.h"
#include "KurulumAyarlari.h"
#include "Static.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTcpServer>
#include "TestYollari.h"

TestOrtami::TestOrtami(bool veritabaniAc)
{
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(m_dir.path()));
    // Tests run as an installation with the sample installation file.
    KurulumAyarlari::dosyadanYukle(TestYollari::kaynak(QStringLiteral("/assets/kurulum.sample.json")));
    // These maps are static and would carry settings over from an earlier test.
    Static::ayarlarJson().clear();
    Static::ayarlarJsonSistem().clear();
    if (veritabaniAc)
        KavSqlite().createAndOpenDatabase();
}

TestOrtami::~TestOrtami()
{
    // Closed here because m_dir removes the folder only after this body has run.
    KavSql::baglantiyiKapat(veritabani());
    DosyaKonumlari::ayarla(nullptr);
}

QString TestOrtami::veritabaniYolu() const
{
    return KavSqlite::veritabaniYolu();
}

QStringList TestOrtami::hataGunlukleri()
{
    return QDir(DosyaKonumlari::aktif().hataGunlukleriKlasoru()).entryList(QDir::Files);
}

QString TestOrtami::yeniHataGunlukleri(const QStringList &once)
{
    const QDir klasor(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
    QString metin;
    for (const QString &ad : klasor.entryList(QDir::Files)) {
        QFile f(klasor.filePath(ad));
        if (!once.contains(ad) && f.open(QIODevice::ReadOnly))
            metin += QString::fromUtf8(f.readAll());
    }
    return metin;
}

QString TestOrtami::kapaliAdres()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    // Must be read before close(), after which the server reports port 0.
    const quint16 port = s.serverPort();
    s.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}
