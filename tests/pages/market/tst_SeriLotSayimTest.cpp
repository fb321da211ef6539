/*
 * Drives the serial and lot counting screen against a fake service and checks which requests it
 * sends, what it asks the user and what its list shows. init() makes a context widget and calls
 * ortam(), whose handlers answer from m_ham and m_sayilan; saklayanServis() swaps them for a
 * service that remembers what it is sent. hazir() gives a state with its warehouse already chosen.
 * A case then starts a lookup, send or delete as a task, answers the dialogs while the task is
 * suspended, awaits it with bekle() and reads the recorded requests.
 */
#include "DosyaKonumlari.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "SahteBarkodTarayici.h"
#include "SayimTestOrtami.h"
#include "SeriLotSayimPage.h"
#include "SeriLotSayimPageState.h"

#include <QAbstractButton>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

namespace {

// Requests are looked up by these exact strings, and the first begins with a lower-case letter
// unlike the others. The endsWith() test on paths further down is case-sensitive, so the spelling
// has to stay as it is.
const char *const hamYolu = "/malzeme/SeriLotAraHamKayitlar";
const char *const sayilanYolu = "/Malzeme/SayilanSeriNumaralar";
const char *const ekleYolu = "/Malzeme/SeriLotSayimEkleGuncelle";
const char *const silYolu = "/Malzeme/SeriNoSayimSil";

// Gives the text in the loaded language, so expected messages and button names follow the language
// file. initTestCase() has to load that file first.
QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

// One row as the counts lookup returns it. The code is fixed to L1 and GERCEK to 1, so a case that
// needs another code or a temporary record overwrites those keys afterwards.
QVariantMap sayilan(qint64 id, qint64 ambar, double miktar, const QString &depo = "Depo")
{
    return { { "ID", id }, { "SERI_LOT_CODE", "L1" }, { "URUN_ADI", "Un" }, { "DEPO_ADI", depo },
        { "AMBAR_NO", ambar }, { "MIKTAR", miktar }, { "SLTYPE", 1 }, { "GERCEK", 1 } };
}

// The texts of the buttons of the open alert's choice column.
QStringList secenekler()
{
    // No open dialog, or one without a "secenekler" widget, gives an empty list. The texts come in
    // child order, and sayilmisKod() compares that order too.
    QDialog *d = KwTest::acikDiyalog();
    if (!d)
        return {};
    QStringList l;
    if (QWidget *k = d->findChild<QWidget *>("secenekler"))
        for (auto *b : k->findChildren<QAbstractButton *>())
            l << b->text();
    return l;
}

} // namespace

class SeriLotSayimTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<SayimTestOrtami> m_o;
    // Passed to the states that are made without a page. It is created before them in init() and
    // dropped last in cleanup(), after the environment.
    std::unique_ptr<QWidget> m_baglam;
    // The answer to a raw record lookup, whatever text was asked for; left empty, it makes the
    // code unknown.
    QList<QVariantMap> m_ham;
    QHash<QString, QList<QVariantMap>> m_sayilan; // by the asked text

    void ortam(const QString &depolar)
    {
        // The old environment is destroyed before the new one is built. With the assignment alone,
        // the new one would be constructed while the old one still existed.
        m_o.reset();
        m_o = std::make_unique<SayimTestOrtami>(depolar);
        m_ham.clear();
        m_sayilan.clear();
        // The handler reads m_ham when a request arrives, not when it is installed, so a case may
        // fill the list after ortam() has run.
        m_o->servis->isleyici(SayimTestOrtami::api(hamYolu), [this](const FakeService::Istek &) {
            IslemSonucu c;
            c.Sonuc = 1;
            QVariantList l;
            for (const QVariantMap &m : std::as_const(m_ham))
                l << m;
            c.SonucJSON = l;
            return FakeService::sonuc(c);
        });
        // Answers by the exact text asked and ignores slType. A text with no entry gives an empty
        // list, and a loose match is imitated by storing another code's row under the text.
        m_o->servis->isleyici(SayimTestOrtami::api(sayilanYolu), [this](const FakeService::Istek &i) {
            IslemSonucu c;
            c.Sonuc = 1;
            QVariantList l;
            for (const QVariantMap &m : m_sayilan.value(i.form.value("aranan")))
                l << m;
            c.SonucJSON = l;
            return FakeService::sonuc(c);
        });
        m_o->servis->sonucVer(SayimTestOrtami::api(ekleYolu), 1);
        m_o->servis->sonucVer(SayimTestOrtami::api(silYolu), 1);
    }
    // A state whose warehouse is the single authorised one, 2.
    std::unique_ptr<SeriLotSayimPageState> hazir()
    {
        auto s = std::make_unique<SeriLotSayimPageState>(m_baglam.get());
        // With a single authorised warehouse this ends without a question. It also reads the list
        // of counts, so a counts request is already recorded when hazir() returns; cases clear the
        // record or count on from there.
        bekle(s->depoSec());
        return s;
    }
    // A service that keeps the counts sent to it and lists them in the order they came.
    struct Sayimlar
    {
        QList<QVariantMap> kayitlar;
        // Raised before use, so the first new record gets 101 and stays clear of the ID 9 that a
        // case puts in by hand.
        qint64 sonId = 100;
    };
    std::shared_ptr<Sayimlar> saklayanServis()
    {
        // Each handler that needs the records holds its own share of them, so they outlive this
        // call and the caller can still add to them or inspect them.
        auto d = std::make_shared<Sayimlar>();
        m_o->servis->isleyici(SayimTestOrtami::api(sayilanYolu), [d](const FakeService::Istek &i) {
            const QString aranan = i.form.value("aranan");
            QVariantList l;
            // A substring match, as loose as the real lookup is said to be: asking for "L1" also
            // returns "L12". An empty text matches every record, which makes it the whole-list
            // read.
            for (const QVariantMap &m : std::as_const(d->kayitlar))
                if (m.value("SERI_LOT_CODE").toString().contains(aranan))
                    l << m;
            return FakeService::sonuc(1, l);
        });
        m_o->servis->isleyici(SayimTestOrtami::api(ekleYolu), [d](const FakeService::Istek &i) {
            const QVariantMap g = KavJson::parse(i.form.value("sayimJSON").toUtf8()).toMap();
            qsizetype y = -1;
            // The type of the ID tells the two kinds of send apart. A new count carries the string
            // "-1" and must not match anything, while an update carries the number of the record
            // it replaces. y stays -1 when no record matches.
            for (qsizetype j = 0; j < d->kayitlar.size(); ++j)
                if (g.value("ID").typeId() != QMetaType::QString && d->kayitlar.at(j).value("ID") == g.value("ID"))
                    y = j;
            // An update starts from a copy of the stored record and goes back to the same
            // position, so the order of the list does not change. A new record takes the next ID
            // and goes to the end.
            QVariantMap k = y >= 0 ? d->kayitlar.at(y) : QVariantMap { { "ID", ++d->sonId } };
            const qint64 ambar = g.value("AMBAR_NO").toLongLong();
            k.insert("SERI_LOT_CODE", g.value("SERI_LOT_CODE"));
            k.insert("URUN_ADI", "Un");
            k.insert("AMBAR_NO", ambar);
            k.insert("DEPO_ADI", ambar == 2 ? "Şube" : "Merkez");
            k.insert("MIKTAR", g.value("MIKTAR"));
            // The kind follows from the first letter: "L12" is a lot, 1, and "S1" a serial, 2. The
            // raw record handler below uses the same rule, so the two answers agree.
            k.insert("SLTYPE", g.value("SERI_LOT_CODE").toString().startsWith('L') ? 1 : 2);
            k.insert("GERCEK", 1);
            if (y >= 0)
                d->kayitlar[y] = k;
            else
                d->kayitlar << k;
            return FakeService::sonuc(1, QVariant());
        });
        m_o->servis->isleyici(SayimTestOrtami::api(silYolu), [d](const FakeService::Istek &i) {
            // Form values are text, so the stored ID is compared as text.
            d->kayitlar.removeIf([&i](const QVariantMap &m) { return m.value("ID").toString() == i.form.value("id"); });
            return FakeService::sonuc(1, QVariant());
        });
        // Every code asked for is known and has exactly one raw record. With this service a scan
        // therefore never leads to the unknown-code question or to the selection page.
        m_o->servis->isleyici(SayimTestOrtami::api(hamYolu), [](const FakeService::Istek &i) {
            const QString kod = i.form.value("aranan");
            return FakeService::sonuc(1,
                QVariantList { QVariantMap { { "CODE", kod }, { "SLTYPE", kod.startsWith('L') ? 1 : 2 }, { "ITEMREF", 44 } } });
        });
        return d;
    }
    QList<FakeService::Istek> gonderilenler() const { return m_o->istekler(ekleYolu); }
    // The body of the latest send, parsed. It needs at least one send to have been made, as last()
    // must not be called on an empty list.
    QVariantMap gonderilen() const
    {
        return KavJson::parse(gonderilenler().last().form.value("sayimJSON").toUtf8()).toMap();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_baglam = std::make_unique<QWidget>();
        ortam("[2]");
    }
    void cleanup()
    {
        m_o.reset();
        m_baglam.reset();
    }

    // A serial with one raw record and no earlier count goes straight from the lookup to the send,
    // with no dialog.
    void yeniSeri()
    {
        m_ham = { { { "CODE", "S1" }, { "SLTYPE", 2 }, { "ITEMREF", 44 } } };
        auto s = hazir();
        QCOMPARE(s->seciliDepo->value("NAME").toString(), QString("Şube"));
        // Drops the list read made by hazir(), so that first() below is the lookup of this code
        // and not the opening read.
        m_o->servis->temizle();
        s->aramaMetni = "S1";
        bekle(s->seriLotAra());
        QCOMPARE(m_o->istekler(hamYolu).last().form.value("aranan"), QString("S1"));
        const auto sorgu = m_o->istekler(sayilanYolu).first().form;
        QCOMPARE(sorgu.value("aranan"), QString("S1"));
        QCOMPARE(sorgu.value("slType"), QString("2"));
        QCOMPARE(gonderilenler().size(), 1);
        const QString metin = gonderilenler().last().form.value("sayimJSON");
        // The text is compared unparsed because the order of the keys and the JSON types count
        // too: ID and VARYANT_ID are strings, AMBAR_NO is a number and one piece is written 1.0.
        // The time in the middle varies, so it is left out here and parsed on its own below.
        QVERIFY2(metin.startsWith(R"({"ID":"-1","SERI_LOT_CODE":"S1","TARIH":")"), qPrintable(metin));
        QVERIFY2(metin.endsWith(R"(","AMBAR_NO":2,"CLIENT_ID":7,"MIKTAR":1.0,"URUN_ID":44,"VARYANT_ID":"0"})"),
            qPrintable(metin));
        QVERIFY(KavTarih::oku(gonderilen().value("TARIH").toString()));
        // the code's counts again afterwards, of either kind
        QCOMPARE(m_o->istekler(sayilanYolu).last().form.value("aranan"), QString("S1"));
        QCOMPARE(m_o->istekler(sayilanYolu).last().form.value("slType"), QString("-1"));
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
    }

    // In the id column an invalid value means that nothing may be sent, the string "-1" a new
    // record, and a number the record to update. The serial rows offer neither adding on top nor
    // keeping both; the lot rows offer adding, and keeping both where a count stands in another
    // warehouse.
    void sayilmisKod_data()
    {
        QTest::addColumn<int>("slType");
        QTest::addColumn<QList<QVariantMap>>("mevcut");
        QTest::addColumn<QStringList>("dugmeler");
        QTest::addColumn<QString>("basilan");
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<double>("miktar");
        const QString devam = D("Kaydetme işlemine devam et"), ekle = D("Var olanın üzerine ekle"),
                      tut = D("Her iki kayıdıda tut.(Eğer farklı depolardaysa)"), vazgec = D("Vazgeç");
        QTest::newRow("serial again, continue") << 2 << QList<QVariantMap> { sayilan(31, 2, 1) }
                                                << QStringList { devam, vazgec } << devam << QVariant(31) << 1.0;
        QTest::newRow("serial again, give up") << 2 << QList<QVariantMap> { sayilan(31, 2, 1) }
                                               << QStringList { devam, vazgec } << vazgec << QVariant() << 0.0;
        // The scan counts as one piece, so the stored 3 becomes 4 under the same ID.
        QTest::newRow("lot in this warehouse, add on top")
            << 1 << QList<QVariantMap> { sayilan(31, 2, 3) } << QStringList { devam, ekle, vazgec } << ekle
            << QVariant(31) << 4.0;
        QTest::newRow("lot elsewhere, keep both") << 1 << QList<QVariantMap> { sayilan(30, 1, 3) }
                                                  << QStringList { devam, ekle, tut, vazgec } << tut
                                                  << QVariant("-1") << 1.0;
        // Continuing replaces the quantity instead of adding to it: record 30 held 3 and is sent
        // with 1. It also moves to the selected warehouse, since sayilmisKod() expects AMBAR_NO 2
        // on every send.
        QTest::newRow("lot elsewhere, continue updates the first")
            << 1 << QList<QVariantMap> { sayilan(30, 1, 3) } << QStringList { devam, ekle, tut, vazgec } << devam
            << QVariant(30) << 1.0;
        // The count in the selected warehouse wins over the one listed first: record 31 goes from
        // 5 to 6 and record 30 is left alone.
        QTest::newRow("lot in two, added to the selected one's count")
            << 1 << QList<QVariantMap> { sayilan(30, 1, 3), sayilan(31, 2, 5) }
            << QStringList { devam, ekle, tut, vazgec } << ekle << QVariant(31) << 6.0;
        // Closing the alert by its own button picks no choice, so it must send nothing, just as
        // giving up does.
        QTest::newRow("alert's own button") << 1 << QList<QVariantMap> { sayilan(31, 2, 3) }
                                            << QStringList { devam, ekle, vazgec } << D("tamam") << QVariant()
                                            << 0.0;
    }
    void sayilmisKod()
    {
        QFETCH(int, slType);
        QFETCH(QList<QVariantMap>, mevcut);
        QFETCH(QString, basilan);
        QFETCH(QVariant, id);
        m_sayilan.insert("L1", mevcut);
        auto s = hazir();
        // The task is kept and not awaited yet, because it is suspended on the alert. Awaiting it
        // before the button is pressed would block the test on its own dialog.
        auto is = s->listeyeEkle({ { "CODE", "L1" }, { "SLTYPE", slType }, { "ITEMREF", 44 } });
        QTRY_VERIFY(KwTest::acikDiyalog(100));
        QTEST(secenekler(), "dugmeler");
        // The question names the warehouse of the first count returned, even when a later one
        // belongs to the selected warehouse.
        QVERIFY(KwTest::metinler(KwTest::acikDiyalog())
                    .contains(D("Girilen kod ") + mevcut.first().value("DEPO_ADI").toString()
                        + D(" deposunda bulundu. Ne yapmak ister siniz?")));
        QVERIFY(KwTest::butonaBas(basilan));
        bekle(std::move(is));
        if (!id.isValid()) {
            QVERIFY(gonderilenler().isEmpty());
            return;
        }
        QCOMPARE(gonderilenler().size(), 1);
        const QVariantMap j = gonderilen();
        QCOMPARE(j.value("ID"), id);
        // The type is checked besides the value, since a string ID asks for a new record and a
        // numeric one for an update.
        QCOMPARE(j.value("ID").typeId() == QMetaType::QString, id.typeId() == QMetaType::QString);
        QTEST(j.value("MIKTAR").toDouble(), "miktar");
        QCOMPARE(j.value("AMBAR_NO").toLongLong(), 2);
    }

    // An empty uyari means the code is sent as a temporary record, with sanalTur 1 for a lot and 2
    // for a serial. The two product rows differ in shape as well: the chosen product may come back
    // as a map or as a list holding one map.
    void bilinmeyenKod_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QVariant>("urun");
        QTest::addColumn<QString>("uyari");
        QTest::addColumn<int>("sanalTur");
        QTest::newRow("lot with a product") << D("Lot") << QVariant(QVariantMap { { "LOGICALREF", 77 } }) << QString()
                                            << 1;
        QTest::newRow("serial with a product in a list")
            << D("Seri") << QVariant(QVariantList { QVariantMap { { "LOGICALREF", 78 } } }) << QString() << 2;
        QTest::newRow("no kind") << D("tamam") << QVariant() << D("Tür seçimi yapmadınız.") << 0;
        QTest::newRow("no product") << D("Lot") << QVariant() << D("Ürün seçimi yapmadınız.") << 0;
    }
    void bilinmeyenKod()
    {
        QFETCH(QString, tur);
        QFETCH(QVariant, urun);
        QFETCH(QString, uyari);
        QFETCH(int, sanalTur);
        // Queued before the lookup starts, as the answer of the product page it will open. With no
        // answer queued, no product is chosen, and that leads to the second warning.
        if (urun.isValid())
            m_o->sayfaCevaplari << urun;
        auto s = hazir();
        s->aramaMetni = "YENI-7";
        auto is = s->seriLotAra();
        QTRY_VERIFY(KwTest::acikDiyalog(100));
        QVERIFY(KwTest::metinler(KwTest::acikDiyalog()).contains(D("Lütfen tür belirtiniz.")));
        QVERIFY(KwTest::butonaBas(tur));
        if (!uyari.isEmpty()) {
            QTRY_VERIFY(KwTest::acikDiyalog(100));
            // Waits for the text and not just for a dialog, because the question about the kind
            // could still be the open one at the first check.
            QTRY_VERIFY(KwTest::metinler(KwTest::acikDiyalog()).contains(uyari));
            KwTest::butonaBas(D("tamam"));
            bekle(std::move(is));
            QVERIFY(gonderilenler().isEmpty());
            return;
        }
        bekle(std::move(is));
        QCOMPARE(m_o->acilanlar.last().sinif, QString("StokListePage"));
        QCOMPARE(m_o->acilanlar.last().argumanlar.value("cokluUrunSecimi").toBool(), false);
        QCOMPARE(m_o->acilanlar.last().argumanlar.value("belgeTipi").toInt(), 1);
        const QVariantMap j = gonderilen();
        QCOMPARE(j.value("SERI_LOT_CODE").toString(), QString("YENI-7"));
        QCOMPARE(j.value("ID").toString(), QString("-1"));
        // URUN_ID is the LOGICALREF of the product picked on the opened page: 77 in the lot row,
        // 78 in the serial row.
        QCOMPARE(j.value("URUN_ID").toLongLong(), sanalTur == 1 ? 77 : 78);
        QCOMPARE(j.value("SANAL_SERI_LOT_SLTYPE").toInt(), sanalTur);
    }

    // A lookup whose answer is lost says nothing of the code: no temporary record is offered
    // and no count is sent, and the user is told the lookup failed.
    void kayipYanitBulunamadiDegildir_data()
    {
        // hamVar decides which counts lookup gets broken. Without a raw record the state looks for
        // temporary counts of the code, and with one it looks for existing counts; both use the
        // same path.
        QTest::addColumn<QString>("kopan");
        QTest::addColumn<bool>("hamVar");
        QTest::newRow("raw records") << hamYolu << false;
        QTest::newRow("temporary counts") << sayilanYolu << false;
        QTest::newRow("existing counts") << sayilanYolu << true;
    }
    void kayipYanitBulunamadiDegildir()
    {
        QFETCH(QString, kopan);
        QFETCH(bool, hamVar);
        if (hamVar)
            m_ham = { { { "CODE", "S1" }, { "SLTYPE", 2 }, { "ITEMREF", 44 } } };
        auto s = hazir();
        // Set after hazir(), which reads the counts itself and would otherwise already meet the
        // broken connection.
        m_o->servis->arizaSecici = [kopan](const FakeService::Istek &i) {
            return i.path.endsWith(kopan) ? FakeService::Ariza::BaglantiKes : FakeService::Ariza::Yok;
        };
        s->aramaMetni = "S1";
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        // The number of log files beforehand. The failure must add exactly one, so a log left by
        // an earlier case does not disturb the check.
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        auto is = s->seriLotAra();
        QTRY_VERIFY(KwTest::acikDiyalog(100));
        // One dialog and no more: the error message must not be joined by the question about the
        // code's kind.
        QCOMPARE(KwTest::acikDiyaloglar().size(), 1);
        const QStringList metinler = KwTest::metinler(KwTest::acikDiyalog());
        QVERIFY2(metinler.contains(D("islem_hata")), qPrintable(metinler.join(" | ")));
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + 1);
        QVERIFY(KwTest::butonaBas(D("tamam")));
        bekle(std::move(is));
        m_o->servis->arizaSecici = {};
        QVERIFY(gonderilenler().isEmpty());
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
    }

    // The service matches the text loosely: a count of another code that it also returns is
    // neither asked about nor updated.
    void baskaKodunSayimiSayilmaz()
    {
        // Record 51 belongs to L10 but is stored under the text L1, as a loose match would return
        // it. The send has to be a new record with quantity 1, as if no count had been found.
        QVariantMap baska = sayilan(51, 2, 3);
        baska.insert("SERI_LOT_CODE", "L10");
        m_sayilan.insert("L1", { baska });
        auto s = hazir();
        bekle(s->listeyeEkle({ { "CODE", "L1" }, { "SLTYPE", 1 }, { "ITEMREF", 44 } }));
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        QCOMPARE(gonderilenler().size(), 1);
        QCOMPARE(gonderilen().value("ID").toString(), QString("-1"));
        QCOMPARE(gonderilen().value("MIKTAR").toDouble(), 1.0);

        // with both returned, the question names and updates the scanned code's count
        m_sayilan.insert("L1", { baska, sayilan(52, 2, 4, "Merkez") });
        auto is = s->listeyeEkle({ { "CODE", "L1" }, { "SLTYPE", 1 }, { "ITEMREF", 44 } });
        QTRY_VERIFY(KwTest::acikDiyalog(100));
        QVERIFY(KwTest::metinler(KwTest::acikDiyalog())
                    .contains(D("Girilen kod ") + "Merkez" + D(" deposunda bulundu. Ne yapmak ister siniz?")));
        QVERIFY(KwTest::butonaBas(D("Var olanın üzerine ekle")));
        bekle(std::move(is));
        QCOMPARE(gonderilenler().size(), 2);
        QCOMPARE(gonderilen().value("ID").toLongLong(), 52);
        // 4 + 1 from record 52. Had the L10 count been taken, the send would carry ID 51 and 3 + 1
        // = 4.
        QCOMPARE(gonderilen().value("MIKTAR").toDouble(), 5.0);
    }

    // The code has no raw record but already has a count, so it was entered as a temporary one
    // before. The user gets a single information alert, with no question about the kind and no
    // send. The scripted approval answers that alert, so no dialog has to be pressed here.
    void tempKodTekrar()
    {
        m_sayilan.insert("YENI-7", { sayilan(40, 2, 1) });
        m_o->betik.onay(true);
        auto s = hazir();
        s->aramaMetni = "YENI-7";
        bekle(s->seriLotAra());
        QCOMPARE(m_o->betik.sorulanlar, QStringList { "showAlert: " + D("Bilgi") });
        QVERIFY(gonderilenler().isEmpty());
    }

    // When several raw records match, the state opens the selection page with the typed text and
    // goes on with the record picked there. The send therefore carries A12 and its product 2,
    // although A1 was typed.
    void birdenCokHamKayit()
    {
        m_ham = { { { "CODE", "A1" }, { "SLTYPE", 2 }, { "ITEMREF", 1 } },
            { { "CODE", "A12" }, { "SLTYPE", 2 }, { "ITEMREF", 2 } } };
        m_o->sayfaCevaplari << QVariant(QVariantMap { { "CODE", "A12" }, { "SLTYPE", 2 }, { "ITEMREF", 2 } });
        auto s = hazir();
        s->aramaMetni = "A1";
        bekle(s->seriLotAra());
        QCOMPARE(m_o->acilanlar.first().sinif, QString("SeriLotTanimlamalariPage"));
        QCOMPARE(m_o->acilanlar.first().argumanlar.value("mod").toInt(), 2);
        QCOMPARE(m_o->acilanlar.first().argumanlar.value("aranan").toString(), QString("A1"));
        QCOMPARE(gonderilen().value("SERI_LOT_CODE").toString(), QString("A12"));
        QCOMPARE(gonderilen().value("URUN_ID").toLongLong(), 2);
    }

    // Both ways to end up without a warehouse. An empty list leaves nothing to choose, while two
    // warehouses lead to a choice, which the scripted -1 in depoYok() dismisses.
    void depoYok_data()
    {
        QTest::addColumn<QString>("depolar");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("none authorised") << "[]" << D("Depo tanımı bulunamadı. Ekran kapatılacak");
        QTest::newRow("choice dismissed") << "[1,2]" << D("Depo seçimi yapmalısınız.");
    }
    void depoYok()
    {
        QFETCH(QString, depolar);
        QFETCH(QString, mesaj);
        // Replaces the environment made by init(), as this case needs its own list of authorised
        // warehouses before the page is built.
        ortam(depolar);
        m_o->betik.radyo(-1);
        auto *sayfa = new SeriLotSayimPage;
        // The page may be deleted as a result of its own closing. The QPointer then turns null and
        // the delete at the end does nothing; otherwise that delete frees the page.
        QPointer<SeriLotSayimPage> p(sayfa);
        QSignalSpy kapat(sayfa->state(), &SeriLotSayimPageState::kapat);
        QTRY_VERIFY(KwTest::acikDiyalog(100));
        QVERIFY(KwTest::metinler(KwTest::acikDiyalog()).contains(mesaj));
        // The screen must stay open until the message is acknowledged, so the closing signal may
        // not come before the button is pressed.
        QCOMPARE(kapat.size(), 0);
        KwTest::butonaBas(D("tamam"));
        QTRY_COMPARE(kapat.size(), 1);
        QVERIFY(m_o->istekler(sayilanYolu).isEmpty());
        delete p.data();
    }

    // Closed while a delete's read of its code's counts is on the way: the late answer
    // touches nothing of the gone screen.
    void kapanisKodOkunurken()
    {
        m_o->betik.onay(true);
        auto s = hazir();
        m_o->servis->yavasGecikmeMs = 300;
        // Slows the read of the counts and nothing else, so the delete request itself is answered
        // without delay and the task reaches the read that follows it.
        m_o->servis->arizaSecici = [](const FakeService::Istek &i) {
            return i.path == SayimTestOrtami::api(sayilanYolu) ? FakeService::Ariza::Yavas : FakeService::Ariza::Yok;
        };
        const int once = int(m_o->istekler(sayilanYolu).size());
        auto gorev = s->listedenKaldir(sayilan(31, 2, 1));
        // Once this request is recorded, the task is suspended on an answer that is held back for
        // 300 ms. That leaves time to destroy the state in the middle of the read.
        QTRY_COMPARE(int(m_o->istekler(sayilanYolu).size()), once + 1);
        QVERIFY(!gorev.isReady());
        // The state goes while its own coroutine is still waiting. The task must nevertheless
        // finish, and without touching the destroyed object; the short wait afterwards gives late
        // events time to run.
        s.reset();
        QTRY_VERIFY(gorev.isReady());
        QTest::qWait(50);
        m_o->servis->arizaSecici = nullptr;
    }

    void sil_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void sil()
    {
        QFETCH(bool, evet);
        m_o->betik.onay(evet);
        auto s = hazir();
        // hazir() has already read the list, so the check is made against this number. A yes adds
        // one delete and one new read, a no adds neither.
        const int once = int(m_o->istekler(sayilanYolu).size());
        bekle(s->listedenKaldir(sayilan(31, 2, 1)));
        QCOMPARE(m_o->istekler(silYolu).size(), evet ? 1 : 0);
        if (evet)
            QCOMPARE(m_o->istekler(silYolu).last().form.value("id"), QString("31"));
        QCOMPARE(int(m_o->istekler(sayilanYolu).size()), once + (evet ? 1 : 0));
    }

    // No answer is scripted here, so the real dialog opens, and it does so before listedenKaldir()
    // returns. Enter presses the default button, which has to be the no button, so that a stray
    // Enter, such as one left over from typing a code, deletes nothing.
    void silmeSorusuHayirdaDurur()
    {
        auto s = hazir();
        auto is = s->listedenKaldir(sayilan(31, 2, 1));
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        auto *hayir = d->findChild<QPushButton *>("hayirButonu");
        QVERIFY(hayir && hayir->isDefault());
        QVERIFY(!d->findChild<QPushButton *>("evetButonu")->isDefault());
        QTest::keyClick(d, Qt::Key_Return);
        bekle(std::move(is));
        QVERIFY(m_o->istekler(silYolu).isEmpty());
    }

    // A code read by the camera takes the same path as a typed one: raw lookup, counts lookup,
    // then the send.
    void kameraIleKod()
    {
        m_ham = { { { "CODE", "S1" }, { "SLTYPE", 2 }, { "ITEMREF", 44 } } };
        SahteBarkodTarayici tarayici({ QString("S1") });
        auto s = hazir();
        bekle(s->barkodOkut());
        QCOMPARE(m_o->istekler(hamYolu).last().form.value("aranan"), QString("S1"));
        QCOMPARE(gonderilen().value("SERI_LOT_CODE").toString(), QString("S1"));
    }

    void listeGorunumu()
    {
        // The second row is both temporary and a serial. It must be labelled as temporary, drawn
        // in red and closed to editing, while the first row, a real lot, stays editable.
        QVariantMap temp = sayilan(50, 2, 1);
        temp.insert("GERCEK", 0);
        temp.insert("SLTYPE", 2);
        m_sayilan.insert("", { sayilan(31, 2, 3), temp });
        SeriLotSayimPage sayfa;
        QTRY_COMPARE(sayfa.liste()->model()->rowCount(), 2);
        auto *m = sayfa.liste()->model();
        QVERIFY(m->index(0, 1).data().toString().endsWith(D("Gerçek")));
        QVERIFY(m->index(1, 1).data().toString().endsWith(D("Temp")));
        QCOMPARE(m->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
        QVERIFY(!(m->flags(m->index(1, 0)) & Qt::ItemIsEditable));
        // The typed quantity uses a decimal comma and is stored as 7.5. Editing changes the row in
        // memory and sends nothing to the service.
        QVERIFY(m->setData(m->index(0, 0), "7,5"));
        QCOMPARE(sayfa.state()->sayilanlar.first().value("MIKTAR").toDouble(), 7.5);
        QVERIFY(gonderilenler().isEmpty());
    }

    // The rows are drawn as the style draws a cell's text, a name too long for its row cut
    // with an ellipsis, a temporary code in red.
    void cizimStilinkiyleAyni()
    {
        QVariantMap uzun = sayilan(31, 2, 3);
        // 18 characters repeated 12 times make 216, far more than a page 500 pixels wide can show,
        // so the ellipsis is sure to be drawn.
        uzun.insert("URUN_ADI", QString("ÇOK UZUN ÜRÜN ADI ").repeated(12));
        QVariantMap temp = sayilan(50, 2, 1);
        temp.insert("GERCEK", 0);
        m_sayilan.insert("", { uzun, temp });
        SeriLotSayimPage sayfa;
        sayfa.resize(500, 400);
        sayfa.show();
        QTRY_COMPARE(sayfa.liste()->model()->rowCount(), 2);
        const QImage cizilen = sayfa.liste()->viewport()->grab().toImage();
        // The second picture is taken with Qt's standard delegate over the same rows and must
        // match pixel for pixel. The view does not take ownership of a delegate, hence the parent.
        sayfa.liste()->setItemDelegate(new QStyledItemDelegate(sayfa.liste()));
        QCOMPARE(cizilen, sayfa.liste()->viewport()->grab().toImage());
    }

    // Each send and delete reads its own code's counts again, not the whole list: what the
    // screen shows after scans, a repeat, a count kept twice, a typed quantity and a delete
    // is what a whole read of the service gives.
    void listeTazeOkumaylaAyni()
    {
        auto d = saklayanServis();
        // Put in before the page opens, so that the first read returns it. It lies in warehouse 1,
        // not the selected 2, which makes keeping both possible when L9 is scanned later.
        d->kayitlar << QVariantMap { { "ID", 9 }, { "SERI_LOT_CODE", "L9" }, { "URUN_ADI", "Un" }, { "DEPO_ADI", "Merkez" },
            { "AMBAR_NO", 1 }, { "MIKTAR", 3 }, { "SLTYPE", 1 }, { "GERCEK", 1 } };
        SeriLotSayimPage sayfa;
        sayfa.resize(600, 700);
        sayfa.show();
        SeriLotSayimPageState *s = sayfa.state();
        QTRY_COMPARE(sayfa.liste()->model()->rowCount(), 1);
        QAbstractItemModel *m = sayfa.liste()->model();
        // drawn once before the rows change under it
        sayfa.liste()->viewport()->grab();
        const auto okut = [s](const QString &kod) {
            s->aramaMetni = kod;
            return s->seriLotAra();
        };
        const auto secerek = [](QCoro::Task<void> is, const QString &secim) {
            QTRY_VERIFY(KwTest::acikDiyalog(100));
            QVERIFY(KwTest::butonaBas(secim));
            bekle(std::move(is));
        };
        // After these the rows are L9, S1, L1, S2 and L12, numbered 0 to 4, and the new records
        // have the IDs 101 to 104. The fixed row numbers below depend on this order.
        for (const char *kod : { "S1", "L1", "S2", "L12" })
            bekle(okut(kod));
        QCOMPARE(m->rowCount(), 5);
        // a lot's typed quantity lives in the row until the list is read again
        QVERIFY(m->setData(m->index(2, SayilanSeriLotModeli::Miktar), "7"));
        secerek(okut("L1"), D("Var olanın üzerine ekle"));
        // The service still held 1 for L1, so adding on top gives 2. The 7 typed into the row is
        // neither added to nor kept.
        QCOMPARE(m->index(2, SayilanSeriLotModeli::Miktar).data().toString(), QString("2"));
        // Typed into L12, which is not scanned again. The service still holds 1 for it, so the
        // comparison with a fresh read at the end succeeds if the 5 has gone by then.
        QVERIFY(m->setData(m->index(4, SayilanSeriLotModeli::Miktar), "5"));
        secerek(okut("S1"), D("Kaydetme işlemine devam et"));
        secerek(okut("L9"), D("Her iki kayıdıda tut.(Eğer farklı depolardaysa)"));
        m_o->betik.onay(true);
        // Keeping both for L9 has added a sixth record, in warehouse 2. Row 3 is S2, and removing
        // it leaves L9, S1, L1, L12 and the second L9: the five rows expected below.
        bekle(s->listedenKaldir(s->sayilanlar.at(3)));
        QCOMPARE(m_o->istekler(silYolu).size(), 1);

        // Collected before the second state is made, because that one reads the whole list itself.
        // A single request with an empty text shows that the page read everything once, on
        // opening, and by code from then on.
        QList<FakeService::Istek> tumu;
        for (const FakeService::Istek &i : m_o->istekler(sayilanYolu))
            if (i.form.value("aranan").isEmpty())
                tumu << i;
        QCOMPARE(tumu.size(), 1);
        SeriLotSayimPageState taze(m_baglam.get());
        bekle(taze.depoSec());
        QCOMPARE(taze.sayilanlar.size(), 5);
        // Compares the rows with all their values and in their order, so a record put back in the
        // wrong place fails as well.
        QCOMPARE(s->sayilanlar, taze.sayilanlar);
        // the view follows the rows it was told of
        QCOMPARE(sayfa.liste()->verticalHeader()->count(), 5);
        SayilanSeriLotModeli tazeModel(&taze);
        for (int r = 0; r < tazeModel.rowCount(); ++r)
            for (int c = 0; c < tazeModel.columnCount(); ++c)
                QCOMPARE(m->index(r, c).data(), tazeModel.index(r, c).data());
        // and it is drawn as a page opened on that list draws it: no row keeps an old text
        SeriLotSayimPage tazeSayfa;
        // Both pages need the same size, or the two pictures could not be equal.
        tazeSayfa.resize(sayfa.size());
        tazeSayfa.show();
        QTRY_COMPARE(tazeSayfa.liste()->model()->rowCount(), 5);
        QCOMPARE(sayfa.liste()->viewport()->grab().toImage(), tazeSayfa.liste()->viewport()->grab().toImage());
    }

    // A second Enter or scan while the first code is being looked up sends no second count:
    // both lookups would see no count and each send one.
    void ikinciOkutmaSaymaz_data()
    {
        QTest::addColumn<bool>("kamera");
        QTest::newRow("enter") << false;
        QTest::newRow("camera") << true;
    }
    void ikinciOkutmaSaymaz()
    {
        QFETCH(bool, kamera);
        m_ham = { { { "CODE", "S1" }, { "SLTYPE", 2 }, { "ITEMREF", 44 } } };
        // Two codes are ready, so a second camera scan that got through would have one to deliver
        // and would show up as an extra lookup.
        SahteBarkodTarayici tarayici({ QString("S1"), QString("S1") });
        SeriLotSayimPage sayfa;
        sayfa.show();
        // The page's opening requests have to be out before the record is cleared and the delay is
        // set. Otherwise the opening read could be counted below or take the slow answer meant for
        // the lookup.
        QTRY_VERIFY(!m_o->istekler(sayilanYolu).isEmpty());
        QTRY_VERIFY(sayfa.state()->seciliDepo.has_value());
        m_o->servis->temizle();
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        auto *cubuk = sayfa.findChild<QWidget *>("aramaAlani");
        QVERIFY(cubuk);
        auto *alan = cubuk->findChild<QLineEdit *>();
        QVERIFY(alan);
        if (kamera) {
            sayfa.state()->barkodOkut();
            sayfa.state()->barkodOkut();
        } else {
            alan->setText("S1");
            QTest::keyClick(alan, Qt::Key_Return);
            QTest::keyClick(alan, Qt::Key_Return);
            // A third attempt, made on the state directly, so that it cannot be the input field
            // alone that holds a repeat back.
            sayfa.state()->seriLotAra();
        }
        // Waits for the send and for the end of the whole action, which goes on after the send
        // with a new read of the code's counts.
        QTRY_VERIFY(!gonderilenler().isEmpty() && !sayfa.state()->sayimEylemi()->mesgul());
        // a second lookup, had it gone, would be answered by now
        QTest::qWait(450);
        QCOMPARE(m_o->istekler(hamYolu).size(), 1);
        QCOMPARE(gonderilenler().size(), 1);
        // However the repeat was held back, the field has to accept input again once the action is
        // over.
        QVERIFY(alan->isEnabled());
    }

    // The page is deleted while its lookup is held back for 300 ms. The wait of 450 ms runs past
    // the late answer, which must not lead to a count being sent for a screen that is gone.
    void beklerkenKapanir()
    {
        m_ham = { { { "CODE", "S1" }, { "SLTYPE", 2 }, { "ITEMREF", 44 } } };
        auto *sayfa = new SeriLotSayimPage;
        // The opening read has to be out first, so that the slow answer falls on the lookup
        // started below.
        QTRY_VERIFY(!m_o->istekler(sayilanYolu).isEmpty());
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        sayfa->state()->aramaMetni = "S1";
        sayfa->state()->seriLotAra();
        delete sayfa;
        QTest::qWait(450);
        QVERIFY(gonderilenler().isEmpty());
    }
};

KAV_TEST(SeriLotSayimTest)
#include "tst_SeriLotSayimTest.moc"
