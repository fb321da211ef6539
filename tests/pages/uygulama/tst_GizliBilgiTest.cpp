/*
 * Sends one secret per data row through the client's own storing, downloading, pushing and
 * exporting code against a fake service, then searches the files left under the test root for it.
 * The data function names where the secret enters; the test body switches on that, plants the
 * secret and makes the checks particular to the case. The shared tail then provokes failing
 * requests and exports a PDF, a spreadsheet and a database backup. The files are listed only after
 * that, so traces of the earlier steps are included. bicimler supplies the byte patterns and
 * okunan the contents to search.
 */
#include "AyarBelgeleri.h"
#include "AyarGenelPageState.h"
#include "BllKullanici.h"
#include "BllLog.h"
#include "BllRememberAcc.h"
#include "BllSistemAyarlari.h"
#include "BllStokKarti.h"
#include "BllTahsilatOdeme.h"
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "KaydedenPaylasim.h"
#include "KavTestRegistry.h"
#include "KwAdvTableBack.h"
#include "KwBetik.h"
#include "Static.h"
#include "TestOrtami.h"
#include "Yetki.h"
#include "personel_yetki/PersonelYetkiPageState.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>

namespace {
// The forms a secret takes in a file, each with the name a failure shows instead of the
// bytes: as written, UTF-16 either way round, Base64 at each of the three alignments, hex
// in both cases.
QList<QPair<const char *, QByteArray>> bicimler(const QString &gizli)
{
    // The patterns are matched as plain substrings, so the secret has to be longer than three
    // UTF-8 bytes. A three-byte one gives four Base64 characters at shift 0, the cut below leaves
    // none of them, and an empty pattern is found in any file.
    const QByteArray u8 = gizli.toUtf8();
    QList<QPair<const char *, QByteArray>> l { { "clear", u8 }, { "hex", u8.toHex() },
        { "HEX", u8.toHex().toUpper() } };
    QByteArray le, be;
    // Written by hand so that no byte order mark comes in front. The letter ğ is U+011F, so le
    // gets 1F 01 and be gets 01 1F.
    for (QChar c : gizli) {
        le.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
        be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    }
    l << qMakePair("UTF-16LE", le) << qMakePair("UTF-16BE", be);
    // Base64 turns three bytes into four characters, so how a secret looks depends on how many
    // bytes precede it, modulo three. The filler bytes stand for those neighbours.
    for (int kayma = 0; kayma < 3; ++kayma) {
        // the characters that depend on the secret's bytes alone
        const QByteArray b = QByteArray(QByteArray(kayma, 'x') + u8).toBase64();
        // One filler byte reaches into the second character, so two are skipped; two filler bytes
        // reach into the third, so three are skipped. The last four characters go too, since they
        // may hold padding or bits of what follows the secret. A 16-byte secret at shift 1 makes
        // 17 bytes and 24 characters, of which the 18 from index 2 are kept.
        const int bas = kayma == 0 ? 0 : (kayma == 1 ? 2 : 3);
        l << qMakePair("Base64", b.mid(bas, b.size() - bas - 4));
    }
    return l;
}

// Where each case puts its secret, through the program's own paths.
enum class Kaynak {
    ServisTokeni,
    EAdisyonTokeni,
    OturumParolasi,
    HatirlananParola,
    IndirilenParola,
    MailSifresi,
    KartNumarasi,
    FirmaAyari,
    PortalSifresi,
};

// Builds a settings map with deger at a key or at a dotted pair of keys; yoldanAl reads it back by
// the same rule. REST_SERVIS_AYARLARI.LOGO_SIFRE becomes a map under the first name with the value
// under the second. A third part would be ignored, so the keys in the test table stay within two.
QVariantMap yolaKoy(const QString &yol, const QString &deger)
{
    const QStringList parca = yol.split(QLatin1Char('.'));
    if (parca.size() == 1)
        return { { yol, deger } };
    return { { parca.first(), QVariantMap { { parca.at(1), deger } } } };
}

// The notification mail password in a user's properties.
QString mailSifresi(const QVariantMap &ozellik)
{
    return ozellik.value(L("YETKI_ROOT"))
        .toMap()
        .value(L("KULLANICI_BILDIRIM_BILGILERI"))
        .toMap()
        .value(L("MAIL_SIFRE"))
        .toString();
}

QVariant yoldanAl(const QVariantMap &m, const QString &yol)
{
    const QStringList parca = yol.split(QLatin1Char('.'));
    return parca.size() == 1 ? m.value(yol) : m.value(parca.first()).toMap().value(parca.at(1));
}

// A file's bytes as a reader of it sees them: a workbook's parts unpacked.
QByteArray okunan(const QString &yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray icerik = f.readAll();
    // A workbook is a zip archive, and its compressed parts would hide text from a search of the
    // raw bytes. unzip -p writes the unpacked parts to standard output, and they are added to the
    // raw bytes.
    if (yol.endsWith(L(".xlsx"))) {
        QProcess p;
        p.start(L("unzip"), { L("-p"), yol });
        p.waitForFinished(10000);
        const QByteArray acilan = p.readAllStandardOutput();
        // No output means that unzip is absent, failed or gave nothing in ten seconds. Returning
        // nothing makes the caller's check for content fail, where compressed bytes alone would
        // let the search pass without having looked.
        if (acilan.isEmpty())
            return {};
        icerik += acilan;
    }
    return icerik;
}

// Adds every stored row of every table, as the grid lists them, to the rows given, with a
// column for each of their fields.
void saklananlar(QList<QVariantMap> &satirlar, KwCells &sutunlar)
{
    QStringList alanlar;
    for (const QVariantMap &r : std::as_const(satirlar))
        alanlar << r.keys();
    QSqlQuery q = KavSql::calistir(veritabani(), L("select name from sqlite_master where type = 'table'"));
    while (q.next())
        for (const QVariantMap &r : BaseRepository(q.value(0).toString()).getAll({}, std::nullopt, false)) {
            // Tables share field names, so a name becomes a column the first time it is met. Rows
            // of different tables then fit in one grid, and a row without a field has no value in
            // that column.
            for (auto it = r.cbegin(); it != r.cend(); ++it)
                if (!alanlar.contains(it.key()))
                    alanlar << it.key();
            satirlar << r;
        }
    for (const QString &a : std::as_const(alanlar))
        sutunlar << std::make_shared<KwCell>(a, a, EnmCellType::string);
}
} // namespace

// Lets the enum travel in a test data column. The macro has to stand outside the namespace that
// holds the type.
Q_DECLARE_METATYPE(Kaynak)

// What the client writes to disk (database and its journal, the key-value store, error logs,
// kept-aside copies, the exported catalogue PDF and spreadsheet, the database backup) holds
// none of its secrets in clear, and only the user may read it; each secret still works where
// it is needed.
class GizliBilgiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dosyalardaAcikGizliYok_data()
    {
        QTest::addColumn<Kaynak>("kaynak");
        QTest::addColumn<QString>("gizli");
        // the company's field encryption for the users' table, and the settings key
        QTest::addColumn<bool>("sifreleme");
        QTest::addColumn<QString>("anahtar");
        QTest::newRow("service token") << Kaynak::ServisTokeni << L("tok-3f9a1c7e5b2d4e6fa8") << false << QString();
        QTest::newRow("e-adisyon token") << Kaynak::EAdisyonTokeni << L("ead-7c1e9b2f4a6d8e0c13") << false
                                         << QString();
        QTest::newRow("signed-in user's password") << Kaynak::OturumParolasi << L("Parola!806-çğış") << false
                                                   << QString();
        QTest::newRow("remembered password") << Kaynak::HatirlananParola << L("Hatirla-9w2QxZ") << false << QString();
        QTest::newRow("downloaded password, field encryption off")
            << Kaynak::IndirilenParola << L("Indirilen-Parola-77q") << false << QString();
        QTest::newRow("downloaded password, field encryption on")
            << Kaynak::IndirilenParola << L("Indirilen-Parola-88r") << true << QString();
        QTest::newRow("user's mail password, field encryption off")
            << Kaynak::MailSifresi << L("posta-Sifre-6hJ3") << false << QString();
        QTest::newRow("user's mail password, field encryption on")
            << Kaynak::MailSifresi << L("posta-Sifre-9kL4") << true << QString();
        QTest::newRow("card number of a card collection")
            << Kaynak::KartNumarasi << L("4539148803436467") << false << QString();
        QTest::newRow("SMTP password") << Kaynak::FirmaAyari << L("smtp-Sifre-4kT9") << false
                                       << L("YANDEX_MAIL_SIFRE");
        QTest::newRow("ERP password") << Kaynak::FirmaAyari << L("logo-Sifre-7pW2") << false
                                      << L("REST_SERVIS_AYARLARI.LOGO_SIFRE");
        QTest::newRow("ERP client secret") << Kaynak::FirmaAyari << L("istemci-Gizli-5mN8") << false
                                           << L("REST_SERVIS_AYARLARI.CLIENT_SECRET");
        QTest::newRow("SMS gateway password") << Kaynak::FirmaAyari << L("telsam-Sifre-2bV6") << false
                                              << L("TELSAM_SIFRE");
        QTest::newRow("e-adisyon API password") << Kaynak::FirmaAyari << L("eadisyon-Sifre-3cX1") << false
                                                << L("E_ADISYON_API_SIFRE");
        QTest::newRow("portal payment secret of a user's portal firm")
            << Kaynak::PortalSifresi << L("sanalpos-Gizli-8dQ5") << false << QString();
    }

    void dosyalardaAcikGizliYok()
    {
        QFETCH(Kaynak, kaynak);
        QFETCH(QString, gizli);
        QFETCH(bool, sifreleme);
        QFETCH(QString, anahtar);
        // Declared first so that it is destroyed last, after the objects below. The file scan at
        // the end starts from its root folder.
        TestOrtami ortam;
        FakeService servis;
        servis.tokenVer();
        KavLocalStorage depo;
        depo.storageServisBilgisiEkle({ { L("Adres"), servis.adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        // The rate list is shared by the whole process, so the old one is kept and put back once
        // the requests are done.
        const QVariantList eskiDovizler = Static::dovizListesi();
        Static::dovizListesi() = { QVariantMap { { L("DovizTipi"), 160 }, { L("EfektifSatis"), 1.0 } } };
        const QVariantMap cari { { L("LOGICALREF"), 42 }, { L("CODE"), L("120.42") }, { L("DEFINITION_"), L("Ali") } };

        switch (kaynak) {
        case Kaynak::ServisTokeni:
        case Kaynak::EAdisyonTokeni: {
            const QString ad = kaynak == Kaynak::ServisTokeni ? L("token") : L("tokenEadisyon");
            depo.setLocalStorageString(ad, gizli);
            QCOMPARE(depo.getLocalStorage(ad), gizli);
            // For the service token the request is the proof of use: whatever form it is stored
            // in, the header must carry it as it was given. The answer to the post does not
            // matter.
            if (kaynak == Kaynak::ServisTokeni) {
                KavHttp http;
                (void)bekle(http.httpPost(L("/Belge/SiparisKaydet"), { { L("siparis"), L("{}") } }));
                QCOMPARE(servis.istekler.last().header("Authorization"), QByteArray("Bearer ") + gizli.toUtf8());
            }
            break;
        }
        case Kaynak::OturumParolasi:
        case Kaynak::HatirlananParola: {
            const QVariantMap kullanici { { L("ID"), 5 }, { L("SLSMAN_USERNAME"), L("ali") },
                { L("SLSMAN_PASSWORD"), gizli } };
            if (kaynak == Kaynak::OturumParolasi) {
                depo.storagePersonelEkle(kullanici);
                QCOMPARE(depo.storagePersonelGetirMapped().value(L("SLSMAN_PASSWORD")).toString(), gizli);
            } else {
                BllRememberAcc().beniHatirlaKullaniciEkle(kullanici);
            }
            break;
        }
        case Kaynak::IndirilenParola:
            Static::ayarlarJsonSistem().insert(L("SIFRELEME_KULLAN"), sifreleme);
            servis.sonucVer(L("/api/NoAuth/Personeller"), 1,
                QVariantList { QVariantMap { { L("ID"), 9 }, { L("CLIENT_NAME"), L("Veli") },
                    { L("SLSMAN_USERNAME"), L("veli") }, { L("DEFINITION_"), L("Depo") },
                    { L("SLSMAN_PASSWORD"), gizli } } });
            // The download comes first because the sign-in looks in what it stored. giris then has
            // to find exactly one user by the password as typed, whichever way the encryption flag
            // is set.
            bekle(BllKullanici().personelSunucudanGetir(false, false));
            BllKullanici().kullanicilarinSifresiniCoz();
            QCOMPARE(BllKullanici().giris(L("veli"), gizli).size(), 1);
            break;
        case Kaynak::MailSifresi: {
            Static::ayarlarJsonSistem().insert(L("SIFRELEME_KULLAN"), sifreleme);
            const QVariantMap ozellik { { L("YETKI_ROOT"),
                QVariantMap { { L("KULLANICI_BILDIRIM_BILGILERI"),
                    QVariantMap { { L("MAIL"), L("veli@ornek.com.tr") }, { L("MAIL_SIFRE"), gizli } } } } } };
            servis.sonucVer(L("/api/NoAuth/Personeller"), 1,
                QVariantList { QVariantMap { { L("ID"), 9 }, { L("CLIENT_NAME"), L("Veli") },
                    { L("SLSMAN_USERNAME"), L("veli") }, { L("DEFINITION_"), L("Depo") },
                    { L("SLSMAN_PASSWORD"), L("parola") },
                    { L("OZELLIK_JSON"), QString::fromUtf8(KavJson::yaz(ozellik)) } } });
            bekle(BllKullanici().personelSunucudanGetir(false, false));
            BllKullanici().kullanicilarinSifresiniCoz();
            // signing in keeps the user and the rights merged from the properties
            const QList<QVariantMap> girilen = BllKullanici().giris(L("veli"), L("parola"));
            QCOMPARE(girilen.size(), 1);
            depo.storagePersonelEkle(girilen.first());
            // Three copies must give the password back: the stored rights document, the signed-in
            // user's own properties and the row in the users' table. Checking one alone would
            // leave a copy that can no longer be read unnoticed.
            QCOMPARE(mailSifresi(Yetki().kayitliBelge()), gizli);
            QCOMPARE(mailSifresi(KavJson::parse(depo.storagePersonelGetirMapped().value(L("OZELLIK_JSON")).toString().toUtf8())
                                     .toMap()),
                gizli);
            QCOMPARE(mailSifresi(Yetki::kullaniciOzellikleri(BllKullanici().getAll().first())), gizli);
            break;
        }
        case Kaynak::KartNumarasi: {
            TahsilatSecenekleri s;
            s.ekBilgi = QVariantMap { { L("CREDITCNO"), gizli }, { L("BATCHNUM"), L("B7") } };
            s.bildirim = false;
            const qint64 id = bekle(BllTahsilatOdeme().tahsilatOdemeKaydet(1, 4, 12.5, cari, L("kart"), QString(), 0,
                QVariantMap { { L("LOGICALREF"), 3 }, { L("BANKREF"), 2 } }, L("K-1"), false, std::nullopt,
                QVariant(), s));
            QVERIFY(id > 0);
            // a refused upload leaves its trace in the logs; the next one carries the number as typed
            servis.arizaEkle(FakeService::Ariza::Hata500);
            // The refused push must report failure and leave the collection waiting; otherwise the
            // second push below would have nothing to send.
            QVERIFY(!bekle(BllTahsilatOdeme().tahsilatOdemeGonder()));
            IslemSonucu alindi;
            alindi.Sonuc = 1;
            alindi.SonucJSON2 = QVariantMap { { L("EKLENEN_LISTE"), QVariantList { id } },
                { L("VAR_OLAN_LISTE"), QVariantList() }, { L("EKLENEMEYEN_LISTE"), QVariantList() } };
            servis.sonucVer(L("/api/belge/TahsilatKaydetOfflineKayitlar"), alindi);
            QVERIFY(bekle(BllTahsilatOdeme().tahsilatOdemeGonder()));
            // The form field is a JSON list of records, and EK_BILGI_JSON inside a record is JSON
            // text again, so the number is reached by parsing twice.
            const QVariantList giden = KavJson::parse(
                servis.isteklerYolu(L("/api/belge/TahsilatKaydetOfflineKayitlar"))
                    .last()
                    .form.value(L("eklenecek_tahsilatlar_odemeler"))
                    .toUtf8())
                                           .toList();
            QCOMPARE(giden.size(), 1);
            const QVariantMap ek
                = KavJson::parse(giden.first().toMap().value(L("EK_BILGI_JSON")).toString().toUtf8()).toMap();
            // On failure QVERIFY prints the expression, where QCOMPARE would print the card
            // number.
            QVERIFY(ek.value(L("CREDITCNO")).toString() == gizli);
            QCOMPARE(ek.value(L("BATCHNUM")).toString(), L("B7"));
            break;
        }
        case Kaynak::PortalSifresi: {
            // The rights editor picks a portal firm whose settings row holds a payment secret;
            // the user's properties go to the service and come back to every workstation.
            depo.storagePersonelEkle({ { L("ID"), 1 }, { L("AUTH_ID"), 1 } });
            const QVariantMap firmaAyari { { L("sanalPos"),
                QVariantMap { { L("netTahsilat"), QVariantMap { { L("apiSifre"), gizli } } } } } };
            servis.sonucVer(L("/api/Kullanici/SayfaYetkiKaydet"), 1);
            servis.sonucVer(L("/api/Kullanici/PersonelEkleGuncelle"), 1);
            // Plays the service's store: the download returns the user's record as the editor last
            // posted it, so whatever the editor put in comes back to the client's disk. Because of
            // last(), the download must not be asked for before a save has been posted.
            servis.isleyici(L("/api/NoAuth/Personeller"), [&servis](const FakeService::Istek &) {
                QVariantMap kayit = KavJson::parse(
                    servis.isteklerYolu(L("/api/Kullanici/PersonelEkleGuncelle")).last().form.value(L("kullanici")).toUtf8())
                                        .toMap();
                kayit.insert(L("SLSMAN_USERNAME"), L("veli"));
                kayit.insert(L("SLSMAN_PASSWORD"), L("parola"));
                kayit.insert(L("DEFINITION_"), L("Depo"));
                IslemSonucu s;
                s.Sonuc = 1;
                s.SonucJSON = QVariantList { kayit };
                return FakeService::sonuc(s);
            });
            PersonelYetkiPageState d(9, {});
            d.personel = QVariantMap { { L("ID"), 9 }, { L("CLIENT_NAME"), L("Veli") }, { L("AUTH_ID"), 3 } };
            QVERIFY(d.ozellikAyarla());
            d.b2bFirmalar = { QVariantMap { { L("ID"), 4 }, { L("OZEL_ALAN1"), L("Bayi") },
                { L("AYAR_JSON"), QString::fromUtf8(KavJson::yaz(firmaAyari)) } } };
            d.b2bSec(L("4"));
            bekle(d.personelYetkiGuncelle());
            // The test never asks for the download itself; it follows from the save and may still
            // be under way when the save returns. So both conditions are polled, first the request
            // and then the stored row.
            QTRY_COMPARE(servis.isteklerYolu(L("/api/NoAuth/Personeller")).size(), 1);
            QTRY_COMPARE(BllKullanici().getAll().size(), 1);
            const QList<QVariantMap> girilen = BllKullanici().giris(L("veli"), L("parola"));
            QCOMPARE(girilen.size(), 1);
            depo.storagePersonelEkle(girilen.first());
            // the firm is still named; no request carried its secret
            QCOMPARE(Yetki().kayitliBelge().value(L("KULLANICI_OZELLIK")).toMap().value(L("B2B_YETKILI_FIRMA")).toMap()
                         .value(L("OZEL_ALAN1"))
                         .toString(),
                L("Bayi"));
            // Requests are searched in this case alone, because the token and card cases need
            // their secret to travel.
            for (const FakeService::Istek &i : std::as_const(servis.istekler))
                for (const auto &[bicim, b] : bicimler(gizli))
                    QVERIFY2(!i.body.contains(b) && !i.pathAndQuery.toUtf8().contains(b),
                        qPrintable(i.path + L(": ") + QLatin1String(bicim)));
            break;
        }
        case Kaynak::FirmaAyari: {
            QVariantMap ayarlar = yolaKoy(anahtar, gizli);
            ayarlar.insert(L("SIFRELEME_KULLAN"), false);
            ayarlar.insert(L("SMTP_ADRES"), L("smtp.ornek.com.tr"));
            servis.sonucVer(L("/api/Sistem/SistemAyarGetir"), 1, ayarlar);
            QCOMPARE(bekle(BllSistemAyarlari().syncSistemAyarlari(false)), 1);
            // the stored copy, laid over the map at the next start, gives the secret back
            const QList<QVariantMap> satir = BllSistemAyarlari().getAll();
            QCOMPARE(satir.size(), 1);
            // Another value is put at the same key first. The sync may have left the secret in the
            // shared map, and then the check below would pass even if the stored row gave nothing
            // back.
            Static::ayarlarJsonSistem() = yolaKoy(anahtar, L("onceki"));
            QVERIFY(AyarBelgeleri::sistemAyarlariniUygula(satir.first().value(L("JSON_VALUE"))));
            QVERIFY(yoldanAl(Static::ayarlarJsonSistem(), anahtar).toString() == gizli);
            // a save the service refuses
            servis.arizaEkle(FakeService::Ariza::Hata500);
            (void)bekle(BllSistemAyarlari().sistemAyarlariKaydet());
            break;
        }
        }
        // a refused request and an error of the pushes leave their traces in the logs
        servis.arizaEkle(FakeService::Ariza::Hata500);
        KavHttp http;
        (void)bekle(http.httpPost(L("/Belge/SiparisKaydet"), { { L("siparis"), L("{}") } }));
        (void)bekle(BllLog::logErrorGonder(L("Gönderim hatası")));
        Static::dovizListesi() = eskiDovizler;

        // What the user takes out: the product catalogue as a PDF, a grid of what is stored as
        // a spreadsheet into a folder the export makes, and the database backup.
        KaydedenPaylasim *paylasim = KaydedenPaylasim::kur();
        KwBetik betik;
        // the PDF service puts the page it is given into the document, as a renderer does
        servis.isleyici(L("/api/Belge/PdfOlustur"), [](const FakeService::Istek &i) {
            IslemSonucu s;
            s.Sonuc = 1;
            // The HTML goes into the document uncompressed, so a secret printed on the page is
            // found by a plain byte search.
            const QByteArray pdf = "%PDF-1.4\n" + i.form.value(L("html")).toUtf8() + "\n%%EOF\n";
            s.SonucJSON = QString::fromLatin1(pdf.toBase64());
            return FakeService::sonuc(s);
        });
        bekle(BllStokKarti().urunKataloguOlustur(
            { { { L("LOGICALREF"), 1 }, { L("CODE"), L("U1") }, { L("NAME"), L("Un") } } }));
        // a customer list's row, and whatever the case stored
        QList<QVariantMap> satirlar { cari };
        KwCells sutunlar;
        // Runs after the case has stored its secret, so the export gets the rows as the program
        // reads them. A secret that the table layer hands out in clear would then show up in the
        // spreadsheet.
        saklananlar(satirlar, sutunlar);
        // The folder lies under the test root so that the scan reaches it, and its permissions,
        // checked at the end, are those the export gives it.
        betik.dosya(ortam.kok() + L("/disa-aktarim/liste"));
        KwAdvTableBack izgara;
        const QString tablo = bekle(izgara.setExcel(satirlar, sutunlar));
        QVERIFY(!tablo.isEmpty());
        betik.onay(true);
        bekle(AyarGenelPageState::veritabaniYedekle());
        // The checks below rely on this order: the spreadsheet's path first, then the shared files
        // in the order of the exports, the PDF at 1 and the backup at 2.
        QStringList disari { tablo };
        for (const KaydedenPaylasim::Paylasim &p : std::as_const(paylasim->paylasimlar))
            disari << p.yollar;
        DosyaPaylasimi::ayarla(nullptr);
        // the catalogue and the backup were handed over
        QCOMPARE(disari.size(), 3);
        QVERIFY(disari.at(1).endsWith(L(".pdf")));
        QCOMPARE(disari.at(2), AyarGenelPageState::yedekYolu());

        QStringList dosyalar;
        QDirIterator it(ortam.kok(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            dosyalar << it.next();
        // Makes sure the scan has something to look at. With the database, the key-value store or
        // the error logs missing, the loop below could pass without having searched them.
        QVERIFY(dosyalar.contains(ortam.veritabaniYolu()));
        QVERIFY(dosyalar.contains(KavLocalStorage::dosyaYolu()));
        QVERIFY(!QDir(DosyaKonumlari::aktif().hataGunlukleriKlasoru()).isEmpty(QDir::Files));
        for (const QString &yol : std::as_const(disari))
            QVERIFY2(dosyalar.contains(yol), qPrintable(yol));
        for (const QString &yol : std::as_const(dosyalar)) {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray icerik = okunan(yol);
            // An exported file must have content, or a failed read would pass as a file without
            // secrets. Other files may be empty.
            QVERIFY2(!disari.contains(yol) || !icerik.isEmpty(), qPrintable(yol));
            // the failure names the file and the form, never the secret itself
            for (const auto &[bicim, b] : bicimler(gizli))
                QVERIFY2(!icerik.contains(b), qPrintable(yol + L(": ") + QLatin1String(bicim)));
            // One read or write bit for the group or for others is enough to fail: mode 0600
            // passes, 0640 does not.
            QVERIFY2(!(f.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)),
                qPrintable(yol));
        }
        const DosyaKonumlari &k = DosyaKonumlari::aktif();
        // On a folder the read bit lists the names and the execute bit gives access to the files
        // inside, so both are barred: 0700 passes, 0750 and 0711 fail. The spreadsheet's folder is
        // included because the export creates it.
        for (const QString &klasor : { k.veritabaniKlasoru(), k.belgelerKlasoru(), k.hataGunlukleriKlasoru(),
                 QFileInfo(tablo).absolutePath() })
            QVERIFY2(!(QFile::permissions(klasor)
                         & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther)),
                qPrintable(klasor));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
KAV_TEST(GizliBilgiTest)
#include "tst_GizliBilgiTest.moc"
