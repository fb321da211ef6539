#include "BllKullanici.h"
#include "BllLog.h"
#include "BllRememberAcc.h"
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavHttp.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

namespace {
QString L(const char *s)
{
    return QString::fromUtf8(s);
}

// The forms a secret takes in a file: as written, UTF-16 either way round, Base64 at each
// of the three alignments, hex in both cases.
QList<QByteArray> bicimler(const QString &gizli)
{
    const QByteArray u8 = gizli.toUtf8();
    QList<QByteArray> l { u8, u8.toHex(), u8.toHex().toUpper() };
    QByteArray le, be;
    for (QChar c : gizli) {
        le.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
        be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    }
    l << le << be;
    for (int kayma = 0; kayma < 3; ++kayma) {
        // the characters that depend on the secret's bytes alone
        const QByteArray b = QByteArray(QByteArray(kayma, 'x') + u8).toBase64();
        const int bas = kayma == 0 ? 0 : (kayma == 1 ? 2 : 3);
        l << b.mid(bas, b.size() - bas - 4);
    }
    return l;
}
} // namespace

// What the client writes to disk (database and its journal, the key-value store, error logs)
// holds no service token and no user password in clear, and only the user may read it.
class GizliBilgiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dosyalardaAcikGizliYok_data()
    {
        // the users' table is downloaded with the company's field encryption on and off
        QTest::addColumn<bool>("sifreleme");
        QTest::newRow("field encryption off") << false;
        QTest::newRow("field encryption on") << true;
    }

    void dosyalardaAcikGizliYok()
    {
        QFETCH(bool, sifreleme);
        TestOrtami ortam;
        FakeService servis;
        servis.tokenVer();
        KavLocalStorage depo;
        depo.storageServisBilgisiEkle({ { L("Adres"), servis.adres() } });
        Static::baglantiDurumuNotifier().setValue(true);

        const QString token = L("tok-3f9a1c7e5b2d4e6fa8");
        const QString eToken = L("ead-7c1e9b2f4a6d8e0c13");
        const QString parola = L("Parola!806-çğış");
        depo.setLocalStorageString(L("token"), token);
        depo.setLocalStorageString(L("tokenEadisyon"), eToken);
        const QVariantMap kullanici { { L("ID"), 5 }, { L("SLSMAN_USERNAME"), L("ali") },
            { L("SLSMAN_PASSWORD"), parola } };
        depo.storagePersonelEkle(kullanici);
        BllRememberAcc().beniHatirlaKullaniciEkle(kullanici);
        const QString indirilen = L("Indirilen-Parola-77q");
        Static::ayarlarJsonSistem().insert(L("SIFRELEME_KULLAN"), sifreleme);
        servis.sonucVer(L("/api/NoAuth/Personeller"), 1,
            QVariantList { QVariantMap { { L("ID"), 9 }, { L("CLIENT_NAME"), L("Veli") },
                { L("SLSMAN_USERNAME"), L("veli") }, { L("DEFINITION_"), L("Depo") },
                { L("SLSMAN_PASSWORD"), indirilen } } });
        bekle(BllKullanici().personelSunucudanGetir(false, false));
        BllKullanici().kullanicilarinSifresiniCoz();
        QCOMPARE(BllKullanici().giris(L("veli"), indirilen).size(), 1);
        // a refused request and an error of the pushes leave their traces in the logs
        servis.arizaEkle(FakeService::Ariza::Hata500);
        KavHttp http;
        (void)bekle(http.httpPost(L("/Belge/SiparisKaydet"), { { L("siparis"), L("{}") } }));
        (void)bekle(BllLog::logErrorGonder(L("Gönderim hatası")));
        QCOMPARE(depo.getLocalStorage(L("token")), token);
        QCOMPARE(depo.storagePersonelGetirMapped().value(L("SLSMAN_PASSWORD")).toString(), parola);
        // the request carried the token itself
        QVERIFY(!servis.istekler.isEmpty());
        QCOMPARE(servis.istekler.last().header("Authorization"), QByteArray("Bearer ") + token.toUtf8());

        QStringList dosyalar;
        QDirIterator it(ortam.kok(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            dosyalar << it.next();
        QVERIFY(dosyalar.contains(ortam.veritabaniYolu()));
        QVERIFY(dosyalar.contains(KavLocalStorage::dosyaYolu()));
        QVERIFY(dosyalar.size() >= 3);
        for (const QString &yol : std::as_const(dosyalar)) {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray icerik = f.readAll();
            for (const QString &gizli : { token, eToken, parola, indirilen })
                for (const QByteArray &b : bicimler(gizli))
                    QVERIFY2(!icerik.contains(b), qPrintable(yol + L(": ") + QString::fromLatin1(b)));
            QVERIFY2(!(f.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)),
                qPrintable(yol));
        }
        const DosyaKonumlari &k = DosyaKonumlari::aktif();
        for (const QString &klasor : { k.veritabaniKlasoru(), k.belgelerKlasoru(), k.hataGunlukleriKlasoru() })
            QVERIFY2(!(QFile::permissions(klasor)
                         & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther)),
                qPrintable(klasor));
    }
};

KAV_TEST(GizliBilgiTest)
#include "tst_GizliBilgiTest.moc"
