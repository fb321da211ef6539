/*
 * Tests CrmBack against the fake service: the form fields it sends, how it turns answers into
 * lists and result codes, and what its grouping, HTML, PDF and Excel exports contain. Every test
 * gets a new CrmTestOrtami from init, sets the answers it needs, waits for the coroutine with
 * bekle and then compares the recorded request or the returned value. The language, the page
 * opener, the report head and the PDF service are shared by the whole process, so a test that
 * changes one relies on cleanup, or on itself for the language, to put it back.
 */
#include "BaskiTestYardimcisi.h"
#include "CrmBack.h"
#include "CrmTestOrtami.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "PdfYazdirmaServisi.h"
#include "SayfaKayitlari.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString pdfYolu = QStringLiteral("/api/Belge/PdfOlustur");

// Gets one entry of the archive by running the unzip program, which -p makes write the entry to
// standard output. If the program is absent, or has written nothing within ten seconds, the result
// is empty and the caller finds no cells.
QByteArray zipten(const QString &dosya, const QString &parca)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), { QStringLiteral("-p"), dosya, parca });
    p.waitForFinished(10000);
    return p.readAllStandardOutput();
}

// The texts of the sheet's cells by reference, shared strings resolved.
QHash<QString, QString> sayfaMetinleri(const QString &dosya)
{
    QStringList paylasilan;
    // The position of a text in the list is the index the cells refer to. That holds while each
    // shared string is a single t element; a string split into two runs would shift the indexes
    // after it.
    static const QRegularExpression t(QStringLiteral("<t[^>]*>([^<]*)</t>"));
    auto it = t.globalMatch(QString::fromUtf8(zipten(dosya, "xl/sharedStrings.xml")));
    while (it.hasNext())
        paylasilan << it.next().captured(1);
    QHash<QString, QString> h;
    // Captures the reference, the remaining attributes and the value. The value part is optional,
    // so a cell without one still matches and is kept with an empty text.
    static const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*)>(?:<v>([^<]*)</v>)?"));
    auto ci = c.globalMatch(QString::fromUtf8(zipten(dosya, "xl/worksheets/sheet1.xml")));
    while (ci.hasNext()) {
        const auto m = ci.next();
        // With t="s" the value is an index into the shared strings: A2 with value 0 gets the first
        // of them. Other cells keep their raw value, and an index beyond the list gives an empty
        // text.
        h.insert(m.captured(1), m.captured(2).contains("t=\"s\"") ? paylasilan.value(m.captured(3).toInt()) : m.captured(3));
    }
    return h;
}

// The group names in the order of the groups, so that a single comparison checks both.
QStringList adlar(const CrmBack::Gruplar &g)
{
    QStringList l;
    for (const auto &p : g)
        l << p.first;
    return l;
}

} // namespace

class CrmBackTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<CrmTestOrtami> m_o;

private Q_SLOTS:
    // The expected texts are Turkish, and the language is loaded once for all tests. A test that
    // switches to another language has to load this one again.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<CrmTestOrtami>(); }
    void cleanup()
    {
        // These settings outlive the environment and would reach the next test. The opener matters
        // most: the one set in cariDetay holds references to that test's local variables.
        SayfaKayitlari::acici() = {};
        Static::ayarlarJsonSistem().remove("CRM_RAPOR_UST_BILGI");
        PdfYazdirmaServisi::ayarla(nullptr);
        m_o.reset();
    }

    void istekAlanlari_data()
    {
        // An invalid kullaniciID means that the argument is not passed. AUTH_ID 1 then asks for
        // -1, and AUTH_ID 3 for the user's own CLIENT_SLSMAN_REF, 42. The last row passes -1 with
        // AUTH_ID 3 and expects it to win over the 42.
        QTest::addColumn<QVariantMap>("kullanici");
        QTest::addColumn<QVariant>("kullaniciID");
        QTest::addColumn<QVariantList>("secilenler");
        QTest::addColumn<QString>("beklenenKullanici");
        QTest::addColumn<QString>("yetkiKodlari");
        QTest::addColumn<QString>("secilenMetni");
        QTest::newRow("administrator") << QVariantMap { { "AUTH_ID", 1 } } << QVariant() << QVariantList { 5, 8 } << "-1"
                                       << "" << "[5,8]";
        QTest::newRow("salesman") << QVariantMap { { "AUTH_ID", 3 }, { "CARI_YETKI_KODLARI", "A1,B2" } } << QVariant()
                                  << QVariantList() << "42" << "A1,B2" << "[]";
        QTest::newRow("given") << QVariantMap { { "AUTH_ID", 3 } } << QVariant(-1) << QVariantList { 42 } << "-1" << ""
                               << "[42]";
    }
    void istekAlanlari()
    {
        QFETCH(QVariantMap, kullanici);
        QFETCH(QVariant, kullaniciID);
        QFETCH(QVariantList, secilenler);
        // Assigning the new environment directly would build it while the old one is still alive,
        // and the old one's teardown would then run after the new setup. The reset keeps the two
        // apart.
        m_o.reset();
        m_o = std::make_unique<CrmTestOrtami>(kullanici);
        QList<qint64> ids;
        for (const QVariant &v : secilenler)
            ids << v.toLongLong();
        // Nothing given and a given -1 must stay distinct, because for the salesman the first is
        // sent as 42 and the second as -1.
        const std::optional<qint64> verilen = kullaniciID.isValid() ? std::optional(kullaniciID.toLongLong()) : std::nullopt;
        CrmBack crm;
        const QDateTime t1(QDate(2025, 1, 1), QTime(0, 0));
        // The odd time shows that single digits are padded and milliseconds are kept:
        // 14:05:09.250.
        const QDateTime t2(QDate(2025, 3, 5), QTime(14, 5, 9, 250));
        bekle(crm.crmKayitlariGetir(t1, t2, { 1, 2 }, 12, "ara", verilen, ids));
        const auto l = m_o->istekler(CrmTestOrtami::getir);
        QCOMPARE(l.size(), 1);
        const auto &f = l.first().form;
        QCOMPARE(f.value("tarih1"), QString("2025-01-01 00:00:00.000"));
        QCOMPARE(f.value("tarih2"), QString("2025-03-05 14:05:09.250"));
        QCOMPARE(f.value("cariID"), QString("12"));
        QCOMPARE(f.value("aranan"), QString("ara"));
        // States 1 and 2 were asked for, yet the request carries -1; the rows are narrowed down
        // after they arrive, as durumSuzgeci shows.
        QCOMPARE(f.value("sonDurum"), QString("-1"));
        QTEST(f.value("kullaniciID"), "beklenenKullanici");
        QTEST(f.value("cariYetkiKodlari"), "yetkiKodlari");
        QTEST(f.value("secilenKullaniciIdList"), "secilenMetni");
    }

    // The state filter is the client's: a row without SON_DURUM never passes.
    void durumSuzgeci()
    {
        // The rows have the states 1, 2, 3 and none. Asking for 1 and 2 leaves the rows with ID 1
        // and 2, in the order of the answer.
        m_o->servis->sonucVer(CrmTestOrtami::getir, 1,
            QVariantList { ziyaretSatiri(1, 1, 1), ziyaretSatiri(2, 1, 2), ziyaretSatiri(3, 1, 3),
                ziyaretSatiri(4, 1, QVariant()) });
        CrmBack crm;
        const auto l = bekle(crm.crmKayitlariGetir({}, {}, { 1, 2 }, -1));
        QVERIFY(l);
        QCOMPARE(l->size(), 2);
        QCOMPARE(l->at(0).value("ID").toInt(), 1);
        QCOMPARE(l->at(1).value("ID").toInt(), 2);
    }

    void okumaHatalari()
    {
        CrmBack crm;
        m_o->servis->sonucVer(CrmTestOrtami::getir, 1);
        // A success without data is an empty list, while data of the wrong shape and a failed
        // request both give no value. The caller can thus tell that nothing was found from a read
        // that did not work.
        const auto bos = bekle(crm.crmKayitlariGetir({}, {}, { 1 }, -1));
        QVERIFY(bos && bos->isEmpty());
        m_o->servis->sonucVer(CrmTestOrtami::getir, 1, QVariantMap { { "x", 1 } });
        QVERIFY(!bekle(crm.crmKayitlariGetir({}, {}, { 1 }, -1)));
        m_o->servis->arizaEkle(FakeService::Ariza::Hata500);
        QVERIFY(!bekle(crm.crmKayitlariGetir({}, {}, { 1 }, -1)));
    }

    void kayitlarVeKodlar()
    {
        CrmBack crm;
        QCOMPARE(bekle(crm.ziyaretSil(31)), 1);
        QCOMPARE(m_o->istekler(CrmTestOrtami::sil).last().form.value("ziyaretID"), QString("31"));
        // An answer without a result code counts as 99, the same code that a failed request gets
        // in bildirimYalnizBasarida.
        m_o->servis->isleyici(CrmTestOrtami::sil, [](const FakeService::Istek &) { return FakeService::json("{}"); });
        QCOMPARE(bekle(crm.ziyaretSil(31)), 99);

        // The non-ASCII letter shows that the record survives the way through JSON and the form
        // field.
        bekle(crm.ziyaretEkleGuncelle({ { "ID", -1 }, { "BASLIK", "Ş" } }));
        QCOMPARE(m_o->gonderilen(CrmTestOrtami::ekle, "ziyaret").value("BASLIK").toString(), QString("Ş"));
        bekle(crm.ziyaretDetayEkleGuncelle({ { "ID", 4 }, { "ZIYARET_ID", 9 } }));
        QCOMPARE(m_o->gonderilen(CrmTestOrtami::detayEkle, "ziyaretDetay").value("ZIYARET_ID").toInt(), 9);

        // ziyaretDetayGetir hands on the answer's data as it came, here a map. Telling a list from
        // anything else is left to its caller, which okunamayanAktiviteler tests on the detail
        // page.
        m_o->servis->sonucVer(CrmTestOrtami::detayGetir, 1, QVariantMap { { "a", 1 } });
        QCOMPARE(bekle(crm.ziyaretDetayGetir(9)).typeId(), QMetaType::QVariantMap);
        QCOMPARE(m_o->istekler(CrmTestOrtami::detayGetir).last().form.value("ziyaretID"), QString("9"));
        m_o->servis->sonucVer(CrmTestOrtami::sablonGetir, 1, QVariantList { QVariantMap { { "ID", 3 }, { "ADI", "Tel" } } });
        QCOMPARE(bekle(crm.ziyaretDetaySablonGetir()).size(), 1);
        QVERIFY(m_o->istekler(CrmTestOrtami::sablonGetir).last().form.isEmpty());
    }

    // Users are told of a visit or an activity only once the service stored it.
    void bildirimYalnizBasarida_data()
    {
        QTest::addColumn<bool>("detay");
        QTest::newRow("visit") << false;
        QTest::newRow("activity") << true;
    }
    void bildirimYalnizBasarida()
    {
        QFETCH(bool, detay);
        const QString yol = detay ? CrmTestOrtami::detayEkle : CrmTestOrtami::ekle;
        CrmBack crm;
        // Makes a new save on each call, because the same save is run three times under different
        // answers.
        const auto kaydet = [&] { return detay ? crm.ziyaretDetayEkleGuncelle({}) : crm.ziyaretEkleGuncelle({}); };
        // The two unsuccessful saves come first, so that a notification wrongly sent by either
        // would add to the single one expected at the end.
        m_o->servis->sonucVer(yol, 2);
        QCOMPARE(bekle(kaydet()).kod(), 2);
        m_o->servis->arizaEkle(FakeService::Ariza::Hata500);
        QCOMPARE(bekle(kaydet()).kod(), 99);
        m_o->servis->sonucVer(yol, 1);
        QCOMPARE(bekle(kaydet()).kod(), 1);
        // The first check waits until the notification arrives. The pause then gives a late second
        // one time to show up before the count is taken again.
        QTRY_COMPARE(m_o->istekler(CrmTestOrtami::bildirim).size(), 1);
        QTest::qWait(200);
        QCOMPARE(m_o->istekler(CrmTestOrtami::bildirim).size(), 1);
    }

    void gruplama()
    {
        const QList<QVariantMap> satirlar { ziyaretSatiri(1, 1, 1, "Zeki"), ziyaretSatiri(2, 1, 1, "Ahmet"),
            ziyaretSatiri(3, 1, 1, "Çetin"), ziyaretSatiri(4, 1, 1, QString()), ziyaretSatiri(5, 1, 1, "Zeki") };
        // Has no CLIENT_NAME key at all, unlike row 4, where the value is a null text.
        QVariantMap adsiz = ziyaretSatiri(6, 1, 1);
        adsiz.remove("CLIENT_NAME");
        const auto g = CrmBack::gruplaSatisElemaninaGore(satirlar + QList<QVariantMap> { adsiz });
        // Names are ordered by character code and not by the Turkish alphabet, so Çetin comes
        // after Zeki. The null and the absent name share the empty group, rows 4 and 6. Within a
        // group the given order stays: Zeki has row 1 and then row 5.
        QCOMPARE(adlar(g), (QStringList { "", "Ahmet", "Zeki", "Çetin" }));
        QCOMPARE(g.at(0).second.size(), 2);
        QCOMPARE(g.at(2).second.at(0).value("ID").toInt(), 1);
        QCOMPARE(g.at(2).second.at(1).value("ID").toInt(), 5);
    }

    void sabitMetinler_data()
    {
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("rota");
        QTest::newRow("1") << QVariant(1) << "Açık" << "Rota Değil";
        QTest::newRow("2") << QVariant(2) << "Beklemede" << "Rota Değil";
        QTest::newRow("3") << QVariant(3) << "Kapalı" << "Rota Değil";
        QTest::newRow("0") << QVariant(0) << "Açık" << "Rota Değil";
        QTest::newRow("missing") << QVariant() << "Açık" << "Rota Değil";
        // Only a real bool counts as a route. The text "true" in the next row and the number 1 in
        // the first both give the other text.
        QTest::newRow("true") << QVariant(true) << "Açık" << "Rota İşlemi";
        QTest::newRow("text true") << QVariant("true") << "Açık" << "Rota Değil";
    }
    void sabitMetinler()
    {
        QFETCH(QVariant, deger);
        // The state text is compared for numbers and the missing value only; the bool and text
        // rows are there for the route text.
        if (deger.typeId() != QMetaType::Bool && deger.typeId() != QMetaType::QString)
            QTEST(CrmBack::durumMetni(deger), "durum");
        QTEST(CrmBack::rotaMetni(deger), "rota");
    }

    // The exports follow the chosen language.
    void sabitMetinlerDilde()
    {
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        // The texts are collected first and compared after Turkish is loaded again. A failing
        // QCOMPARE leaves the test at once, and the following tests would then run in English.
        const QStringList gorulen { CrmBack::durumMetni(2), CrmBack::durumMetni(3), CrmBack::durumMetni(1),
            CrmBack::rotaMetni(true), CrmBack::rotaMetni(false) };
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
        QCOMPARE(gorulen, (QStringList { "Pending", "Closed", "Open", "Route Visit", "Not on Route" }));
    }

    void disaAktarimSatirlari()
    {
        QVariantMap rotali = ziyaretSatiri(2, 2, 3);
        rotali.insert("ROTA", true);
        // The rows have the types 1, 2 and 3, and asking for type 2 leaves the middle one. It
        // gains two display fields: ROTA true becomes "Rota İşlemi" and state 3 becomes "Kapalı".
        const auto l = CrmBack::disaAktarimSatirlari({ ziyaretSatiri(1, 1, 2), rotali, ziyaretSatiri(3, 3, 1) }, 2);
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value("ROTA_BILGI").toString(), QString("Rota İşlemi"));
        QCOMPARE(l.first().value("SON_DURUM_BILGI").toString(), QString("Kapalı"));
    }

    // Values are escaped and never filled in turn; the company's head goes in as it is.
    void raporHtml()
    {
        // The title and the customer look like placeholders themselves. A fill that ran over its
        // own output would replace them, while the expected text still shows #Cari# and
        // #Kullanici#.
        QVariantMap s = ziyaretSatiri(1, 1, 2, "<Ali>", "#Cari# & <b>");
        s.insert("ICERIK", "İçerik \"ş\"");
        s.insert("CARI_UNVAN", "#Kullanici#");
        s.insert("SON_HAREKET", "<script>");
        s.insert("ROTA_BILGI", "Rota Değil");
        s.insert("TARIH", "2025-03-04 09:30:00.000");
        // The part before *-* is the page and the part after it is the row, which is filled for
        // each record and put in place of #kalemler#. #Baslik# stands twice to show that repeated
        // placeholders are filled as well.
        const QString sablon = "<body>#CrmRaporuUstBilgi#<table>#kalemler#</table></body>*-*"
                               "<tr>#SatışElemanı#|#Baslik#|#IslemTarih#|#Icerik#|#Cari#|#Kullanici#|#SonDurum#|"
                               "#SonHareket#|#RotaBilgi#|#Baslik#</tr>";
        // The head contains #kalemler# too, and it must survive: putting the rows in with a plain
        // replace after the head would fill it a second time.
        const QString html = CrmBack::raporHtml(sablon, { s }, "<h1>Firma #kalemler#</h1>");
        QCOMPARE(html,
            QString("<body><h1>Firma #kalemler#</h1><table><tr>&lt;Ali&gt;|#Cari# &amp; &lt;b&gt;|04.03.2025 09:30|"
                    "İçerik &quot;ş&quot;|#Kullanici#|&lt;Ali&gt;|Beklemede|&lt;script&gt;|Rota Değil|"
                    "#Cari# &amp; &lt;b&gt;</tr></table></body>"));
        // Without records and without a head, both places are left empty and the row template
        // disappears.
        QCOMPARE(CrmBack::raporHtml(sablon, {}, QString()), QString("<body><table></table></body>"));
        // A record with missing fields gives an empty title and date, but the state falls back to
        // "Açık", as durumMetni does for a missing value.
        QVariantMap eksik { { "CLIENT_NAME", "Ali" } };
        QCOMPARE(CrmBack::raporHtml("#kalemler#*-*[#Baslik#|#IslemTarih#|#SonDurum#]", { eksik }, QString()),
            QString("[||Açık]"));
    }

    // The shipped template through the PDF service: one job, the rows grouped by user.
    void pdfYazdir()
    {
        Static::ayarlarJsonSistem().insert("CRM_RAPOR_UST_BILGI", "<b>Firma A.Ş.</b>");
        // The service answers with the PDF as base64 text; the print service is expected to
        // receive the decoded bytes.
        m_o->servis->sonucVer(pdfYolu, 1, QString::fromLatin1(QByteArray("%PDF-1.4 ziyaret").toBase64()));
        // Ownership passes to PdfYazdirmaServisi on the next line. The raw pointer is kept to read
        // the jobs and is valid until cleanup sets the service to null.
        auto *pdf = new SahtePdfYazdirma;
        PdfYazdirmaServisi::ayarla(std::unique_ptr<PdfYazdirmaServisi>(pdf));
        CrmBack crm;
        bekle(crm.pdfYazdir({ ziyaretSatiri(1, 1, 3, "Zeki", "Birinci"), ziyaretSatiri(2, 1, 1, "Ahmet", "İkinci") }));
        const auto istek = m_o->servis->isteklerYolu(pdfYolu);
        QCOMPARE(istek.size(), 1);
        const QString html = istek.first().form.value("html");
        QVERIFY(html.contains("<b>Firma A.Ş.</b>"));
        QVERIFY(!html.contains("*-*"));
        QVERIFY(!html.contains("#kalemler#"));
        // Zeki's row is passed first, but the groups are sorted by name, so Ahmet's row, "İkinci",
        // has to come before "Birinci".
        QVERIFY(html.indexOf("İkinci") < html.indexOf("Birinci"));
        QVERIFY(html.contains("Kapalı"));
        QCOMPARE(pdf->isler.size(), 1);
        QCOMPARE(pdf->belgeler.first(), QByteArray("%PDF-1.4 ziyaret"));

        QVERIFY(html.contains("<th>Satış Elemanı</th>"));

        // The column heads follow the chosen language.
        QVERIFY(Static::dilDosyasiYukle("en"));
        bekle(crm.pdfYazdir({ ziyaretSatiri(1, 1, 3, "Zeki", "Birinci") }));
        const QString en = m_o->servis->isteklerYolu(pdfYolu).last().form.value("html");
        // Turkish is back before the checks below, so that a failing one does not leave English
        // behind for the next test.
        QVERIFY(Static::dilDosyasiYukle("tr"));
        for (const char *b : { "Salesman", "Title", "Date", "Content", "Customer", "User", "Last State",
                 "Last Activity", "Route" })
            QVERIFY2(en.contains(QString("<th>%1</th>").arg(b)), b);
        QVERIFY(!en.contains("Satış Elemanı"));

        bekle(crm.pdfYazdir({}));
        const QString bos = m_o->servis->isteklerYolu(pdfYolu).last().form.value("html");
        // An empty list still produces a document; the blank line in the table body is where the
        // rows would stand.
        QVERIFY(bos.contains("<tbody>\n\n</tbody>"));
    }

    void excel()
    {
        QTemporaryDir dir;
        KwBetik betik;
        // The scripted path has no extension, so the test opens the path that exceleAktar returns
        // and not this one.
        betik.dosya(dir.filePath("ziyaret"));
        QVariantMap s = ziyaretSatiri(1, 1, 3);
        // disaAktarimSatirlari normally adds these two fields. The export is called directly here,
        // so the row must bring them itself.
        s.insert("ROTA_BILGI", "Rota Değil");
        s.insert("SON_DURUM_BILGI", "Kapalı");
        CrmBack crm;
        const QString dosya = bekle(crm.exceleAktar({ s }));
        QVERIFY(!dosya.isEmpty());
        const auto h = sayfaMetinleri(dosya);
        QStringList basliklar;
        // The column heads are in the sheet's second row and the records start in the third. The
        // check on I2 further down shows that there is no ninth column.
        for (const char *c : { "A2", "B2", "C2", "D2", "E2", "F2", "G2", "H2" })
            basliklar << h.value(c);
        QCOMPARE(basliklar,
            (QStringList { "Başlık", "Tarih", "İçerik", "Cari", "Kullanıcı", "Rota", "Son Durum", "Son Hareket" }));
        QCOMPARE(h.value("A3"), QString("Konu"));
        QCOMPARE(h.value("D3"), QString("On İki Ltd"));
        QCOMPARE(h.value("G3"), QString("Kapalı"));
        QCOMPARE(h.value("H3"), QString("Arandı"));
        // The date cell only has to be filled; its written form is left open.
        QVERIFY(!h.value("B3").isEmpty());
        QVERIFY(!h.contains("I2"));

        betik.dosya(dir.filePath("bos"));
        const auto b = sayfaMetinleri(bekle(crm.exceleAktar({})));
        QCOMPARE(b.value("A2"), QString("Başlık"));
        // Without records the heads are the only cells: a reference such as A3 would fail here and
        // be named in the message.
        for (auto it = b.cbegin(); it != b.cend(); ++it)
            QVERIFY2(it.key().endsWith(QLatin1Char('2')), qPrintable(it.key()));
    }

    void cariDetay()
    {
        QStringList acilan;
        QList<QVariantMap> argumanlar;
        // Stands in for opening a page and records the page name and its arguments. The lambda
        // must stay stored while its coroutine runs, because the captures belong to the lambda and
        // not to the coroutine.
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << s;
            argumanlar << a;
            co_return QVariant();
        };
        // The customer is looked up in the local M_CLCARD table. As long as 12 is not there no
        // page opens; after the insert the same call opens one with the record found.
        bekle(CrmBack::cariDetayMetod(12, nullptr));
        QVERIFY(acilan.isEmpty());
        BaseRepository("M_CLCARD").insertOrUpdate({ { "LOGICALREF", 12 }, { "CODE", "C12" }, { "DEFINITION_", "On İki" } });
        bekle(CrmBack::cariDetayMetod(12, nullptr));
        QCOMPARE(acilan, QStringList { "MusteriDetayPage" });
        QCOMPARE(argumanlar.first().value("cari").toMap().value("DEFINITION_").toString(), QString("On İki"));
        QCOMPARE(argumanlar.first().value("tab").toInt(), 0);
    }
};

KAV_TEST(CrmBackTest)
#include "tst_CrmBackTest.moc"
