/*
 * Drives the settings page as a whole: its tabs, the save, the download of the company settings,
 * the sending back of the user's own record and the question asked on leaving. The shared state is
 * two maps in memory, Static::ayarlarJson() for the device and Static::ayarlarJsonSistem() for the
 * company, which the tests edit directly in place of the widgets. They then save, download or go
 * back, and compare the maps, the stored rows, the requests counted by the fake service and the
 * recorded messages. Where the system tab is opened, its own download has to end before the
 * company map is edited, as it would overwrite the edit.
 */
#include "AyarTestOrtami.h"
#include "AyarBelgeleri.h"
#include "AyarSistemPage.h"
#include "AyarlarPage.h"
#include "AyarlarPageState.h"
#include "BllAyarlar.h"
#include "BllSistemAyarlari.h"
#include "DosyaKonumlari.h"
#include "KavBekle.h"
#include "KavDil.h"
#include "KavTabBar.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwNavigator.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace {

// Builds the form in which the fake dialog records an information message, title and text with a
// bar between, from a language key.
QString bilgi(const char *anahtar)
{
    return dil("bilgi") + QLatin1Char('|') + dil(anahtar);
}

QTabBar *serit(AyarlarPage &sayfa)
{
    return sayfa.findChild<KavTabBar *>(QStringLiteral("sekmeler"))->serit();
}

// Sends a real click to the middle of the tab, so callers size and show the page first. The number
// is a position, not a fixed tab: 2 is the system tab for an administrator but the service tab for
// a user, who has no system tab.
void dokun(AyarlarPage &sayfa, int sekme)
{
    QTabBar *s = serit(sayfa);
    QTest::mouseClick(s, Qt::LeftButton, {}, s->tabRect(sekme).center());
}

// The system tab downloads the company settings when it is first shown (a failed one
// warns); the test goes on after it, with the service's record cleared.
void acilisIndirmesiBitsin(AyarlarPage &sayfa, AyarTestOrtami &o)
{
    // A user's page has no system tab, so there is nothing to wait for. Otherwise either end is
    // accepted, loading finished or the failure message shown.
    if (auto *sistem = sayfa.findChild<AyarSistemPage *>())
        QTRY_VERIFY_WITH_TIMEOUT(!sistem->state().yukleniyor
                || o.diyalog->snackler.contains(dil("uyari") + QLatin1Char('|') + dil("sistem_ayarlari_indirilemedi")),
            10000);
    // Later counts then cover only what the save itself requests.
    o.servis->temizle();
}

// Presses the save and waits until it has run to its end.
void kaydet(AyarlarPage &sayfa)
{
    auto *buton = sayfa.findChild<QToolButton *>(QStringLiteral("kaydetButonu"));
    buton->click();
    // The button is disabled within the click itself, so its being enabled again marks the end of
    // the save.
    QVERIFY(!buton->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(buton->isEnabled(), 10000);
}

// A stored company copy whose LOGO_MODEL differs from what memory will hold.
void sistemKopyasiSakla(qint64 logoModel)
{
    // Starts from the defaults, so LOGO_MODEL is the only value chosen here.
    QVariantMap belge = StaticVarsayilanlar::sistemAyarlari();
    belge.insert(QStringLiteral("LOGO_MODEL"), logoModel);
    // Replaces whatever company rows are stored, leaving this copy as the one on disk.
    BllSistemAyarlari().bulkReplaceAll(
        { BllSistemAyarlari::ayarSatiri(QString::fromUtf8(AyarBelgeleri::sistemAyarlariSaklamaMetni(belge))) });
}

// What the error log holds, all its files together.
QString gunluk()
{
    const QDir d(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
    QString t;
    for (const QString &ad : d.entryList({ "*.txt" }, QDir::Files)) {
        QFile f(d.filePath(ad));
        if (f.open(QIODevice::ReadOnly))
            t += QString::fromUtf8(f.readAll());
    }
    return t;
}

// Gives an empty map unless exactly one row is stored. A save that added a second row would
// therefore read LIST_AMOUNT as 0 and fail the comparison with 250.
QVariantMap kayitliCihazAyarlari()
{
    const QList<QVariantMap> satirlar = BllAyarlar().getAll();
    return satirlar.size() == 1 ? KavJson::parse(satirlar.first().value("JSON_VALUE").toString().toUtf8()).toMap()
                                : QVariantMap();
}

} // namespace

// Every test makes its own AyarTestOrtami, since the authId differs between rows and has to be in
// place before the page chooses its tabs.
class AyarlarKayitTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before the data functions, which already look up texts with dil().
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    // The user's list lacks the system tab, which shifts the service tab from index 3 to 2.
    void sekmeler_data()
    {
        QTest::addColumn<qint64>("authId");
        QTest::addColumn<QStringList>("basliklar");
        QTest::newRow("administrator") << qint64(1)
                                       << QStringList { dil("genel_ayarlar"), dil("yazici_ayarlari"),
                                              dil("sistem_ayarlari"), dil("servis_ayarlari") };
        QTest::newRow("user") << qint64(3)
                              << QStringList { dil("genel_ayarlar"), dil("yazici_ayarlari"), dil("servis_ayarlari") };
    }
    void sekmeler()
    {
        QFETCH(qint64, authId);
        QFETCH(QStringList, basliklar);
        AyarTestOrtami o(authId);
        AyarlarPage sayfa;
        acilisIndirmesiBitsin(sayfa, o);
        QStringList gorulen;
        for (int i = 0; i < serit(sayfa)->count(); ++i)
            gorulen << serit(sayfa)->tabText(i);
        QCOMPARE(gorulen, basliklar);
        auto *kutu = sayfa.findChild<KavTabBar *>(QStringLiteral("sekmeler"));
        // The strip and the stack of contents must have equal counts, or a tab would lead to the
        // wrong content or to none.
        QCOMPARE(kutu->icerik()->count(), basliklar.size());
    }

    // Which saves send the company settings: only the system tab as the last tap, and
    // only for an administrator. Every save stores the device settings and re-sends the
    // user's own record.
    void kayit_data()
    {
        QTest::addColumn<qint64>("authId");
        // Tab positions tapped in this order. With { 2, 0 } the system tab was opened but the
        // general tab was tapped last, so the company settings are not sent.
        QTest::addColumn<QList<int>>("dokunuslar");
        QTest::addColumn<bool>("gonderir");
        QTest::newRow("admin taps system") << qint64(1) << QList<int> { 2 } << true;
        QTest::newRow("admin system then general") << qint64(1) << QList<int> { 2, 0 } << false;
        QTest::newRow("admin without a tap") << qint64(1) << QList<int> {} << false;
        // For this user index 2 is the service tab, so the position alone must not count as the
        // system tab.
        QTest::newRow("user taps index 2") << qint64(3) << QList<int> { 2 } << false;
    }
    // Edits both maps after the opening download, saves, and then follows the three parts of a
    // save: device settings to the local table, company settings to the service if due, and the
    // user's record fetched and sent back.
    void kayit()
    {
        QFETCH(qint64, authId);
        QFETCH(QList<int>, dokunuslar);
        QFETCH(bool, gonderir);
        AyarTestOrtami o(authId);
        AyarlarPage sayfa;
        sayfa.resize(900, 700);
        sayfa.show();
        for (int i : dokunuslar)
            dokun(sayfa, i);
        // Has to precede the edits below: a download ending later would put the service's
        // LOGO_MODEL over the 2.
        acilisIndirmesiBitsin(sayfa, o);
        Static::ayarlarJson().insert("LIST_AMOUNT", qint64(250));
        Static::ayarlarJsonSistem().insert("LOGO_MODEL", qint64(2));
        o.servis->temizle();
        kaydet(sayfa);

        QCOMPARE(kayitliCihazAyarlari().value("LIST_AMOUNT").toLongLong(), 250);
        QCOMPARE(o.sayi(AyarTestOrtami::kaydet), gonderir ? 1 : 0);
        // A company save that went through is followed by one download of the same settings, so
        // both counts are equal.
        QCOMPARE(o.sayi(AyarTestOrtami::getir), gonderir ? 1 : 0);
        QCOMPARE(o.diyalog->snackler.contains(bilgi("sistem_ayarlari_guncellendi")), gonderir);
        if (gonderir) {
            const auto gonderilen = o.servis->isteklerYolu(AyarTestOrtami::kaydet).first().form.value("ayar_json");
            // What is sent comes from memory, edit included.
            QCOMPARE(KavJson::parse(gonderilen.toUtf8()).toMap().value("LOGO_MODEL").toLongLong(), 2);
        }
        QVERIFY(o.diyalog->snackler.contains(bilgi("ayarlar_kaydet_bilgi_text")));

        const auto getir = o.servis->isteklerYolu(AyarTestOrtami::personelGetir);
        QCOMPARE(getir.size(), 1);
        // The record is fetched by the ID of the signed-in user and the same record goes back,
        // with its other fields such as CLIENT_NAME intact.
        QCOMPARE(getir.first().form.value("kullanici_id"), QStringLiteral("7"));
        const auto gonder = o.servis->isteklerYolu(AyarTestOrtami::personelKaydet);
        QCOMPARE(gonder.size(), 1);
        const QVariantMap kayit = KavJson::parse(gonder.first().form.value("kullanici").toUtf8()).toMap();
        QCOMPARE(kayit.value("CLIENT_NAME").toString(), QStringLiteral("Ben"));
        // The properties are JSON text inside the JSON of the record, hence the second parse.
        QCOMPARE(KavJson::parse(kayit.value("OZELLIK_JSON").toString().toUtf8()), QVariant(QVariantMap { { "A", 1 } }));
        QVERIFY(o.diyalog->snackler.contains(bilgi("kisisel_ayarlariniz_sisteme_gonderildi")));
        // the messages come within a second of each other: the last says all that was kept
        QStringList kept { dil("ayarlar_kaydet_bilgi_text") };
        if (gonderir)
            kept << dil("sistem_ayarlari_guncellendi");
        kept << dil("kisisel_ayarlariniz_sisteme_gonderildi");
        // The order is fixed: device, company, personal. When company settings were sent the last
        // message has three lines, otherwise two.
        QCOMPARE(o.diyalog->snackler.last(), dil("bilgi") + "|" + kept.join('\n'));
        // Waited for, so that list requests arriving after the button is enabled again still
        // count.
        QTRY_VERIFY(o.sayi(AyarTestOrtami::personeller) >= (gonderir ? 2 : 1));
        QVERIFY(o.diyalog->uyarilar.isEmpty());
    }

    // Company edits in memory survive every save that did not make the stored copy
    // match them; a save and download that worked take the service's copy.
    void sistemDuzenlemeleri_data()
    {
        QTest::addColumn<QList<int>>("dokunuslar");
        QTest::addColumn<int>("kayitKodu");
        QTest::addColumn<int>("indirmeKodu");
        // LOGO_MODEL tells which copy is in memory at the end: 1 is the stored one, 2 the edit and
        // 3 the service's.
        QTest::addColumn<qint64>("beklenen");
        QTest::addColumn<QString>("uyari");
        QTest::newRow("saved and downloaded") << QList<int> { 2 } << 1 << 1 << qint64(3) << QString();
        QTest::newRow("save refused") << QList<int> { 2 } << 2 << 1 << qint64(2) << QStringLiteral("Kaydedilemedi");
        // The service accepted the save, but memory keeps the edit because no fresh copy arrived
        // to replace it.
        QTest::newRow("download failed") << QList<int> { 2 } << 1 << 99 << qint64(2) << QString();
        QTest::newRow("nothing sent") << QList<int> {} << 1 << 1 << qint64(2) << QString();
    }
    // Sets up three different copies of the company settings and checks which one memory holds
    // after the save. A refused save must also warn with the service's own text, write it to the
    // error log and skip the download.
    void sistemDuzenlemeleri()
    {
        QFETCH(QList<int>, dokunuslar);
        QFETCH(int, kayitKodu);
        QFETCH(int, indirmeKodu);
        QFETCH(qint64, beklenen);
        QFETCH(QString, uyari);
        AyarTestOrtami o(1);
        sistemKopyasiSakla(1);
        QVariantMap servisteki = StaticVarsayilanlar::sistemAyarlari();
        servisteki.insert("LOGO_MODEL", qint64(3));
        // An accepted save carries no message text; a refused one carries the text that the
        // warning must repeat.
        o.servis->sonucVer(AyarTestOrtami::kaydet, kayitKodu, QVariant(), kayitKodu == 1 ? QString() : uyari);
        // The tab's own download works; the one after the save answers with the row's code.
        auto indirme = std::make_shared<int>(0);
        // The counter sits behind a shared pointer so that it can be raised from a lambda whose
        // captures are constant and lives as long as the handler does.
        o.servis->isleyici(AyarTestOrtami::getir, [indirme, indirmeKodu, servisteki](const FakeService::Istek &) {
            IslemSonucu s;
            // The first request sees 0 and gets code 1; later ones get the row's code. In
            // "download failed" the tab thus loads normally and the 99 meets the download after
            // the save.
            s.Sonuc = (*indirme)++ == 0 ? 1 : indirmeKodu;
            s.SonucJSON = servisteki;
            return FakeService::sonuc(s);
        });
        AyarlarPage sayfa;
        sayfa.resize(900, 700);
        sayfa.show();
        for (int i : dokunuslar)
            dokun(sayfa, i);
        acilisIndirmesiBitsin(sayfa, o);
        // Comes after the tab's download, which has put the service's 3 into memory; set earlier,
        // the edit would be lost.
        Static::ayarlarJsonSistem().insert("LOGO_MODEL", qint64(2));
        kaydet(sayfa);

        QCOMPARE(Static::ayarlarJsonSistem().value("LOGO_MODEL").toLongLong(), beklenen);
        if (kayitKodu != 1) {
            QCOMPARE(o.diyalog->uyarilar, QStringList { dil("uyari") + "|" + uyari });
            QVERIFY(gunluk().contains(uyari));
            // The closing summary must leave out the company line while it still reports the parts
            // that were kept.
            QVERIFY(!o.diyalog->snackler.last().contains(dil("sistem_ayarlari_guncellendi")));
            // Zero although the tab did download, because acilisIndirmesiBitsin cleared the record
            // before the save.
            QCOMPARE(o.sayi(AyarTestOrtami::getir), 0);
            QVERIFY(!o.diyalog->snackler.contains(bilgi("sistem_ayarlari_guncellendi")));
        } else {
            QVERIFY(o.diyalog->uyarilar.isEmpty());
        }
    }

    void indirme_data()
    {
        QTest::addColumn<int>("kod");
        QTest::newRow("downloaded") << 1;
        QTest::newRow("failed") << 99;
    }
    // Calls the download on the state alone, without a page. Success replaces the edit in memory
    // and gives one information message; failure gives one warning and leaves both memory and the
    // stored copy as they were.
    void indirme()
    {
        QFETCH(int, kod);
        AyarTestOrtami o(1);
        sistemKopyasiSakla(1);
        QVariantMap servisteki = StaticVarsayilanlar::sistemAyarlari();
        servisteki.insert("LOGO_MODEL", qint64(3));
        // The settings with LOGO_MODEL 3 are sent even with code 99, so a failed answer must be
        // ignored despite its usable content.
        o.servis->sonucVer(AyarTestOrtami::getir, kod, servisteki);
        Static::ayarlarJsonSistem().insert("LOGO_MODEL", qint64(2));
        AyarlarPageState state;
        // The awaited result is the service's code, here 1 or 99.
        QCOMPARE(bekle(state.sistemAyarlariSync()), kod == 1 ? 1 : 99);
        if (kod == 1) {
            QCOMPARE(Static::ayarlarJsonSistem().value("LOGO_MODEL").toLongLong(), 3);
            QCOMPARE(o.diyalog->snackler, QStringList { bilgi("sistem_ayarlari_senkronize_edildi") });
            QVERIFY(o.diyalog->uyarilar.isEmpty());
        } else {
            QCOMPARE(Static::ayarlarJsonSistem().value("LOGO_MODEL").toLongLong(), 2);
            QCOMPARE(o.diyalog->uyarilar, QStringList { dil("uyari") + "|" + dil("sistem_ayarlari_indirilemedi") });
            QVERIFY(o.diyalog->snackler.isEmpty());
            const QVariantMap kayitli = KavJson::parse(
                BllSistemAyarlari().getAll().first().value("JSON_VALUE").toString().toUtf8()).toMap();
            // The stored copy still holds its own 1: neither the failed answer's 3 nor the unsaved
            // 2 reached the table.
            QCOMPARE(kayitli.value("LOGO_MODEL").toLongLong(), 1);
        }
    }

    // A save while the system tab is still downloading, or after its download failed, sends
    // no company settings: memory holds this machine's old copy. It says so; once the
    // download has answered, the save sends them.
    void indirmeBeklenirkenGonderilmez_data()
    {
        QTest::addColumn<int>("kod");
        QTest::newRow("still downloading") << 1;
        QTest::newRow("download failed") << 99;
    }
    // Saves with the system tab tapped last, which would normally send the company settings, while
    // no good download has been received. The device settings are stored all the same.
    void indirmeBeklenirkenGonderilmez()
    {
        QFETCH(int, kod);
        AyarTestOrtami o(1);
        o.servis->isleyici(AyarTestOrtami::getir, [kod](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = kod;
            s.SonucJSON = StaticVarsayilanlar::sistemAyarlari();
            FakeService::Cevap c = FakeService::sonuc(s);
            // The long delay keeps the download open while the first save runs; a failure is
            // answered at once.
            c.gecikmeMs = kod == 1 ? 1500 : 0;
            return c;
        });
        AyarlarPage sayfa;
        sayfa.resize(900, 700);
        sayfa.show();
        dokun(sayfa, 2);
        auto *sistem = sayfa.findChild<AyarSistemPage *>();
        // Waits for the error to show, so the save comes after the failed download and not during
        // it.
        if (kod != 1)
            QTRY_VERIFY(sistem->findChild<QWidget *>("indirmeHatasi")->isVisible());
        kaydet(sayfa);
        QCOMPARE(o.sayi(AyarTestOrtami::kaydet), 0);
        QCOMPARE(o.diyalog->uyarilar, QStringList { dil("uyari") + "|" + dil("sistem_ayarlari_indirilmedi") });
        QVERIFY(o.diyalog->snackler.contains(bilgi("ayarlar_kaydet_bilgi_text")));
        if (kod != 1)
            return;
        QTRY_VERIFY_WITH_TIMEOUT(sistem->indirildi(), 10000);
        // No tab is tapped again: the system tab is still the last tap, and only the finished
        // download changes the outcome.
        kaydet(sayfa);
        QCOMPARE(o.sayi(AyarTestOrtami::kaydet), 1);
    }

    // A failure while the user's own record is sent back ends that step without a word.
    void kisiselGonderimSessizBiter_data()
    {
        QTest::addColumn<int>("getirKodu");
        QTest::addColumn<QVariant>("kayit");
        QTest::addColumn<int>("kaydetKodu");
        // How many times the record is sent to the service. It is 0 when the fetched record cannot
        // be used, and 1 when it was sent but refused.
        QTest::addColumn<int>("kaydedilen");
        QTest::newRow("fetch fails") << 99 << QVariant() << 1 << 0;
        QTest::newRow("no properties text") << 1 << QVariant(QVariantMap { { "ID", 7 } }) << 1 << 0;
        QTest::newRow("properties not JSON") << 1 << QVariant(QVariantMap { { "ID", 7 }, { "OZELLIK_JSON", "{x" } })
                                             << 1 << 0;
        // "{}" is valid JSON, so the record passes the checks and is sent; the refusal comes from
        // the service.
        QTest::newRow("save refused") << 1 << QVariant(QVariantMap { { "ID", 7 }, { "OZELLIK_JSON", "{}" } }) << 2 << 1;
    }
    // Runs the save on the state without a page. The failed personal step must not undo or hide
    // the first step: one device row is stored, and the last message names the device settings
    // alone.
    void kisiselGonderimSessizBiter()
    {
        QFETCH(int, getirKodu);
        QFETCH(QVariant, kayit);
        QFETCH(int, kaydetKodu);
        QFETCH(int, kaydedilen);
        AyarTestOrtami o(3);
        o.servis->sonucVer(AyarTestOrtami::personelGetir, getirKodu, kayit);
        o.servis->sonucVer(AyarTestOrtami::personelKaydet, kaydetKodu);
        AyarlarPageState state;
        bekle(state.ayarlariKaydet());
        QCOMPARE(o.sayi(AyarTestOrtami::personelKaydet), kaydedilen);
        QVERIFY(!o.diyalog->snackler.contains(bilgi("kisisel_ayarlariniz_sisteme_gonderildi")));
        QCOMPARE(o.diyalog->snackler.last(), bilgi("ayarlar_kaydet_bilgi_text"));
        QVERIFY(o.diyalog->uyarilar.isEmpty());
        QCOMPARE(BllAyarlar().getAll().size(), 1);
    }

    // Leaving with edits of either map that were neither stored nor sent asks; No stays
    // with the edit in force, Yes leaves and puts both maps back as they were. The system
    // tab's own download and a save leave nothing to ask about.
    void kaydedilmemisSorulur_data()
    {
        QTest::addColumn<qint64>("authId");
        // The start names the map that is edited and "+kayit" adds a save after the edit.
        QTest::addColumn<QString>("degisiklik");
        QTest::addColumn<bool>("sorulur");
        QTest::newRow("user, untouched") << qint64(3) << QString() << false;
        QTest::newRow("admin, only the tab's download") << qint64(1) << QString() << false;
        QTest::newRow("device setting") << qint64(3) << QString("cihaz") << true;
        QTest::newRow("company setting") << qint64(1) << QString("sistem") << true;
        QTest::newRow("device setting, saved") << qint64(3) << QString("cihaz+kayit") << false;
        // The save runs from the general tab, which stores the device settings but does not send
        // the company map, so that edit is still open.
        QTest::newRow("company setting, saved from another tab") << qint64(1) << QString("sistem+kayit") << true;
    }
    // Compares two pairs of snapshots: the maps before the edit, which Yes must bring back, and
    // the maps just before leaving, which No must keep. The empty first page gives the navigator
    // something to return to, so a depth of 2 means the settings page stayed and 1 means it was
    // left.
    void kaydedilmemisSorulur()
    {
        QFETCH(qint64, authId);
        QFETCH(QString, degisiklik);
        QFETCH(bool, sorulur);
        AyarTestOrtami o(authId);
        QVariantMap servisteki = StaticVarsayilanlar::sistemAyarlari();
        servisteki.insert("LOGO_MODEL", qint64(3));
        o.servis->sonucVer(AyarTestOrtami::getir, 1, servisteki);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        nav.push(new QWidget, "/");
        yigin.resize(900, 700);
        yigin.show();
        // Becomes null by itself once the page is destroyed, which can happen while the navigator
        // holds it.
        QPointer<AyarlarPage> sayfa = new AyarlarPage;
        nav.push(sayfa, "/AyarlarPage");
        if (authId == 1) {
            // the system tab downloads when it is first shown; then back to the general tab
            dokun(*sayfa, 2);
            // Waits for the flag of a finished download, so that the service's 3 belongs to the
            // starting state and is not taken for an edit.
            QTRY_VERIFY_WITH_TIMEOUT(sayfa->state().sistemAyarlariIndirildi, 10000);
            QCOMPARE(Static::ayarlarJsonSistem().value("LOGO_MODEL").toLongLong(), 3);
            dokun(*sayfa, 0);
        }
        const QVariantMap cihazOnce = Static::ayarlarJson();
        const QVariantMap sistemOnce = Static::ayarlarJsonSistem();
        if (degisiklik.startsWith("cihaz"))
            Static::ayarlarJson().insert("LIST_AMOUNT", qint64(250));
        if (degisiklik.startsWith("sistem"))
            Static::ayarlarJsonSistem().insert("LOGO_MODEL", qint64(2));
        if (degisiklik.endsWith("+kayit"))
            kaydet(*sayfa);
        const QVariantMap cihazSonra = Static::ayarlarJson();
        const QVariantMap sistemSonra = Static::ayarlarJsonSistem();

        KwBetik betik;
        // The answer is set before going back, because bekle() returns only after the question has
        // been dealt with.
        betik.onay(false);
        bekle(nav.geri());
        QCOMPARE(betik.sorulanlar.size(), sorulur ? 1 : 0);
        QCOMPARE(nav.derinlik(), sorulur ? 2 : 1);
        if (!sorulur)
            return;
        // No keeps the edits as they are, neither saved nor reverted.
        QCOMPARE(Static::ayarlarJson(), cihazSonra);
        QCOMPARE(Static::ayarlarJsonSistem(), sistemSonra);
        betik.onay(true);
        bekle(nav.geri());
        QCOMPARE(nav.derinlik(), 1);
        // A save makes its device values the new starting point, so Yes returns to those. The
        // company map goes back to the downloaded copy in either case, its LOGO_MODEL from 2 to 3.
        QCOMPARE(Static::ayarlarJson(), degisiklik.endsWith("+kayit") ? cihazSonra : cihazOnce);
        QCOMPARE(Static::ayarlarJsonSistem(), sistemOnce);
    }

    // An absent key reads as its built-in default: filling that default in, or setting a
    // field back to it, leaves nothing to ask about; emptying a key whose default is not
    // empty does. The key is taken out before the page opens, then written as the user would.
    void yokAnahtarVarsayilaniOkur_data()
    {
        QTest::addColumn<bool>("cihaz"); // the device map, else the company map
        QTest::addColumn<QString>("yol"); // "KEY" or "GROUP.KEY"
        QTest::addColumn<QVariant>("yazilan"); // invalid: left absent
        QTest::addColumn<bool>("sorulur");
        QTest::newRow("absent, untouched") << true << "LIST_AMOUNT" << QVariant() << false;
        // The built-in default is 100, so writing 100 equals leaving the key out, while the 250 of
        // the next row is a change.
        QTest::newRow("absent, its default filled in") << true << "LIST_AMOUNT" << QVariant(qint64(100)) << false;
        QTest::newRow("absent, another number") << true << "LIST_AMOUNT" << QVariant(qint64(250)) << true;
        QTest::newRow("absent, emptied where the default is empty") << true << "FIRMA_NO" << QVariant("") << false;
        // Unlike FIRMA_NO, this key has a default that is not empty, so an empty text differs from
        // what the absent key reads as.
        QTest::newRow("absent, emptied where the default is not") << true << "CULTURE_TYPE" << QVariant("") << true;
        QTest::newRow("absent switch, set to its default") << true << "OTO_SYNC" << QVariant(true) << false;
        QTest::newRow("absent switch, turned off") << true << "OTO_SYNC" << QVariant(false) << true;
        QTest::newRow("company group key, set to its default")
            << false << "ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR.ADI" << QVariant(true) << false;
        QTest::newRow("company group text, emptied where the default is empty")
            << false << "FIRMA_BILGILERI.FIRMA_TEL" << QVariant("") << false;
        QTest::newRow("company group text, emptied where the default is a template")
            << false << "FIRMA_BILGILERI.VADE_BILDIRIM_SABLONU" << QVariant("") << true;
        QTest::newRow("company list, emptied") << false << "EXTRE_GOSTERILECEK_SUTUNLAR" << QVariant(QVariantList())
                                               << true;
    }
    // Removes the key, opens the page so that it takes the map without the key as its starting
    // point, writes the value and goes back. The answer is No, so a question shows both as one
    // recorded prompt and as an unchanged depth of 2.
    void yokAnahtarVarsayilaniOkur()
    {
        QFETCH(bool, cihaz);
        QFETCH(QString, yol);
        QFETCH(QVariant, yazilan);
        QFETCH(bool, sorulur);
        AyarTestOrtami o(3);
        QVariantMap &harita = cihaz ? Static::ayarlarJson() : Static::ayarlarJsonSistem();
        const QString grup = yol.section('.', 0, 0);
        // "FIRMA_BILGILERI.FIRMA_TEL" splits into group and key; "LIST_AMOUNT" has no dot, so this
        // part is empty and the first part is itself a key of the top level.
        const QString anahtar = yol.section('.', 1);
        if (anahtar.isEmpty()) {
            harita.remove(grup);
        } else {
            // toMap() gives a copy, so the changed group has to be inserted again to take effect.
            QVariantMap g = harita.value(grup).toMap();
            g.remove(anahtar);
            harita.insert(grup, g);
        }
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        nav.push(new QWidget, "/");
        yigin.resize(900, 700);
        yigin.show();
        nav.push(new AyarlarPage, "/AyarlarPage");
        // A default QVariant is invalid and leaves the key absent, whereas QVariant("") is valid
        // and writes an empty text.
        if (yazilan.isValid()) {
            if (anahtar.isEmpty()) {
                harita.insert(grup, yazilan);
            } else {
                QVariantMap g = harita.value(grup).toMap();
                g.insert(anahtar, yazilan);
                harita.insert(grup, g);
            }
        }
        KwBetik betik;
        betik.onay(false);
        bekle(nav.geri());
        QCOMPARE(betik.sorulanlar.size(), sorulur ? 1 : 0);
        QCOMPARE(nav.derinlik(), sorulur ? 2 : 1);
    }

    // A second press while a save runs does nothing; a page closed mid-save is left alone.
    void kayitSurerkenVeKapaninca()
    {
        AyarTestOrtami o(1);
        o.servis->isleyici(AyarTestOrtami::personelGetir, [](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = QVariantMap { { "ID", 7 }, { "OZELLIK_JSON", "{}" } };
            FakeService::Cevap c = FakeService::sonuc(s);
            // Holds the save open long enough for the second call and the deletion.
            c.gecikmeMs = 400;
            return c;
        });
        auto *sayfa = new AyarlarPage;
        sayfa->show();
        auto *buton = sayfa->findChild<QToolButton *>(QStringLiteral("kaydetButonu"));
        buton->click();
        QVERIFY(!buton->isEnabled());
        bekle(sayfa->ayarlariKaydet()); // ignored while the first runs
        // The request has arrived but its answer is still delayed, so the page is deleted in the
        // middle of the save.
        QTRY_COMPARE(o.sayi(AyarTestOrtami::personelGetir), 1);
        delete sayfa;
        // The record is sent after the page is gone, which shows that the save does not depend on
        // the page's life.
        QTRY_COMPARE_WITH_TIMEOUT(o.sayi(AyarTestOrtami::personelKaydet), 1, 5000);
        // Gives late events time to run before the final counts, where a second save would show as
        // an extra fetch.
        QTest::qWait(50);
        QCOMPARE(o.sayi(AyarTestOrtami::personelGetir), 1);
        QCOMPARE(BllAyarlar().getAll().size(), 1);
    }
};

KAV_TEST(AyarlarKayitTest)
#include "tst_AyarlarKayitTest.moc"
