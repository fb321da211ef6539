#include "BllCariKart.h"
#include "BllStokKarti.h"
#include "DemoServis.h"
#include "KavBekle.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
QString basliklar(const QList<QPair<QString, int>> &belgeler)
{
    QVariantList l;
    int pk = 0;
    for (const auto &[guid, tur] : belgeler)
        l << QVariantMap { { "ORDER_FICHE",
                               QVariantMap { { "PK_ID", ++pk }, { "GUID", guid }, { "FICHENO", QString("N-" + guid) },
                                   { "M_TYPE", tur } } },
            { "ORDER_DETAILS", QVariantList() } };
    return QString::fromUtf8(KavJson::yaz(l));
}

QStringList kontrol(int type, int mType, const QStringList &anahtarlar)
{
    const IslemSonucu s = bekle(KavHttp().httpPost("/Belge/BelgeKontrol",
        { { "type", QString::number(type) }, { "mType", QString::number(mType) },
            { "guidArray", QString::fromUtf8(KavJson::yaz(QVariant(anahtarlar))) } }));
    QStringList l;
    for (const QVariant &v : s.SonucJSON.toList())
        l << v.toMap().value("GUID").toString() + "=" + v.toMap().value("FICHENO").toString();
    return l;
}
} // namespace

class DemoServisTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;
    QTemporaryDir m_dir;

    std::unique_ptr<DemoServis> baslat()
    {
        auto s = std::make_unique<DemoServis>(V806_DEMO_VERI, m_dir.filePath("kabul.json"), 0);
        KavLocalStorage().storageServisBilgisiEkle({ { "Adres", s->adres() }, { "ServisTanimi", "Demo" } });
        return s;
    }

private Q_SLOTS:
    void init() { m_ortam = std::make_unique<TestOrtami>(); }
    void cleanup()
    {
        m_ortam.reset();
        QFile::remove(m_dir.filePath("kabul.json"));
    }

    void demoKullanicisiVeVeriDosyalari()
    {
        auto s = baslat();
        QVERIFY2(s->hazir(), qPrintable(s->hata()));
        const IslemSonucu p = bekle(KavHttp().httpGet("/NoAuth/Personeller"));
        QCOMPARE(p.kod(), qint64(1));
        bool demo = false;
        for (const QVariant &v : p.SonucJSON.toList())
            demo = demo
                || (v.toMap().value("SLSMAN_USERNAME") == "demo" && v.toMap().value("SLSMAN_PASSWORD") == "demo806");
        QVERIFY(demo);
        const IslemSonucu a = bekle(KavHttp().httpGet("/NoAuth/ServisAdresleri"));
        QCOMPARE(a.SonucJSON.toList().size(), 1);
        QCOMPARE(a.SonucJSON.toList().first().toMap().value("Adres").toString(), s->adres());
        // A fresh set-up fills customers, items, units and prices: the demo rows come as new ones.
        bekle(BllCariKart().cariKartSunucudanGetir());
        bekle(BllStokKarti().stoKartiSunucudanGetir());
        QVERIFY(!BllCariKart().getAll().isEmpty());
        const BllStokKarti stok;
        QVERIFY(!stok.getAll().isEmpty());
        QVERIFY(!stok.birimler().getAll().isEmpty());
        QVERIFY(!stok.fiyatlar().getAll().isEmpty());
        // Every page record has an access right and a route of the menus.
        const IslemSonucu y = bekle(KavHttp().httpGet("/kullanici/Yetkiler"));
        const QVariantList sayfalar = y.SonucJSON.toMap().value("YetkiliSayfalar").toList();
        QVERIFY(!sayfalar.isEmpty());
        // Each home tile is told apart by its glyph (the icon font has one style, so a name's
        // outlined or rounded variant draws as the plain glyph).
        QMap<QString, QString> glifler;
        for (const QVariant &v : sayfalar) {
            const QVariantMap m = v.toMap();
            QCOMPARE(m.value("C_ACCESS"), QVariant(true));
            QString glif = Static::myIcons().value(m.value("PAGE_ION_ICON").toString());
            QVERIFY2(!glif.isEmpty(), qPrintable(m.value("PAGE_COMPONENT").toString()));
            glif.remove(QRegularExpression("_(outlined|rounded|sharp)$"));
            QVERIFY2(!glifler.contains(glif),
                qPrintable(m.value("PAGE_COMPONENT").toString() + " draws as " + glifler.value(glif)));
            glifler.insert(glif, m.value("PAGE_COMPONENT").toString());
        }
        // The demo's prices say whether they hold VAT.
        for (const QVariant &v : stok.fiyatlar().getAll())
            QVERIFY(!v.toMap().value("INCVAT").isNull());
    }

    // The print road can be tried: the HTML comes back as a PDF.
    void pdfOlusur()
    {
        auto s = baslat();
        QVERIFY2(s->hazir(), qPrintable(s->hata()));
        const IslemSonucu p = bekle(KavHttp().httpPost("/Belge/PdfOlustur", { { "html", "<h1>Fatura</h1><p>F-12</p>" } }));
        QCOMPARE(p.kod(), qint64(1));
        const QByteArray pdf = QByteArray::fromBase64(p.SonucJSON.toString().toLatin1());
        QVERIFY2(pdf.startsWith("%PDF-"), pdf.left(20).constData());
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    }

    void bozukVeriKlasoru()
    {
        QTemporaryDir bos;
        DemoServis s(bos.path(), QString(), 0);
        QVERIFY(!s.hazir());
        QVERIFY(s.hata().contains("yollar.json"));
    }

    // The entry screen's look-ups answer from the demo files: running slip numbers, a risk
    // card (none is an empty card), variants by code or id, a stored quotation.
    void belgeGirisiSorgulari()
    {
        auto s = baslat();
        const IslemSonucu n1 = bekle(KavHttp().httpPost("/Belge/fisNumarasiGetir", { { "belgeTuru", "2" } }));
        const IslemSonucu n2 = bekle(KavHttp().httpPost("/Belge/fisNumarasiGetir", { { "belgeTuru", "2" } }));
        QCOMPARE(n1.SonucJSON.toString(), QString("DMO000001"));
        QCOMPARE(n2.SonucJSON.toString(), QString("DMO000002"));
        const IslemSonucu r = bekle(KavHttp().httpPost("/Musteri/CariRiskLimitiGetir", { { "cariID", "101" } }));
        QCOMPARE(r.SonucJSON.toList().value(0).toMap().value("ACCRISKLIMIT").toDouble(), 50000.0);
        const IslemSonucu bos = bekle(KavHttp().httpPost("/Musteri/CariRiskLimitiGetir", { { "cariID", "999" } }));
        QCOMPARE(bos.SonucJSON.toList(), QVariantList { QVariantMap() });
        const IslemSonucu v = bekle(KavHttp().httpPost("/malzeme/VaryantAra", { { "aranan", "stk003-s" } }));
        QCOMPARE(v.SonucJSON.toList().size(), 1);
        QCOMPARE(v.SonucJSON.toList().first().toMap().value("ITEMREF").toLongLong(), qint64(1003));
        const IslemSonucu vi
            = bekle(KavHttp().httpPost("/malzeme/VaryantAra", { { "aranan", "" }, { "varyantID", "3002" } }));
        QCOMPARE(vi.SonucJSON.toList().value(0).toMap().value("CODE").toString(), QString("STK003-Y"));
        QVERIFY(bekle(KavHttp().httpPost("/malzeme/VaryantAra", { { "aranan", "STK001" } })).SonucJSON.toList().isEmpty());
        const IslemSonucu t = bekle(KavHttp().httpPost("/Belge/TeklifGetirID", { { "teklifID", "7001" } }));
        QCOMPARE(t.SonucJSON.toMap().value("GENEXP1").toString(), QString("Yıllık anlaşma"));
        QCOMPARE(bekle(KavHttp().httpPost("/Belge/TeklifGetirID", { { "teklifID", "1" } })).kod(), qint64(99));
    }

    // The campaign run's trial save is answered and forgotten: no document from it.
    void denemeKaydiSaklanmaz()
    {
        auto s = baslat();
        const IslemSonucu g = bekle(KavHttp().httpPost("/Belge/SiparisKaydet",
            { { "eklenecek_siparisler", basliklar({ { "d1", 1 } }) }, { "kayitKontrol", "true" } }));
        QCOMPARE(g.kod(), qint64(1));
        QCOMPARE(g.SonucEx.toMap().value("SiparisIslemleri").toMap().value("RestSonuc").toList().value(0).toMap().value(
                     "SonucMesaji"),
            QVariant("[]"));
        QCOMPARE(kontrol(1, 1, { "d1" }), QStringList());
    }

    void kabulEdilenlerDurumKontrolundeGorulur()
    {
        auto s = baslat();
        const IslemSonucu g = bekle(KavHttp().httpPost("/Belge/SiparisKaydet",
            { { "eklenecek_siparisler", basliklar({ { "s1", 1 }, { "f1", 2 }, { "i1", 3 } }) },
                { "kontrol", "false" } }));
        QCOMPARE(g.kod(), qint64(1));
        QCOMPARE(g.SonucJSON2.toMap().value("EklenenKayitlar").toList(), (QVariantList { 1, 2, 3 }));
        // The service's result per kind: without it every push would write an error log.
        for (const char *tur : { "SiparisIslemleri", "FaturaIslemleri", "IrsaliyeIslemleri" })
            QCOMPARE(g.SonucEx.toMap().value(tur).toMap().value("RestSonuc").toList().value(0).toMap().value("Sonuc"),
                QVariant(1));
        const IslemSonucu t = bekle(KavHttp().httpPost("/belge/TahsilatKaydetOfflineKayitlar",
            { { "eklenecek_tahsilatlar_odemeler", R"([{"PK_ID":9,"SPEC_FIELD3":"u-1","FICHE_NO":"T-1"}])" } }));
        QCOMPARE(t.SonucJSON2.toMap().value("EKLENEN_LISTE").toList(), QVariantList { 9 });

        const QStringList hepsi { "s1", "f1", "i1", "yok" };
        QCOMPARE(kontrol(1, 2, hepsi), QStringList { "f1=N-f1" });
        QCOMPARE(kontrol(3, 1, hepsi), QStringList { "i1=N-i1" });
        QCOMPARE(kontrol(1, 1, hepsi), QStringList { "s1=N-s1" });
        QCOMPARE(kontrol(2, 0, { "u-1", "u-2" }), QStringList { "u-1=T-1" });
        // Only the keys asked about come back.
        QCOMPARE(kontrol(1, 1, { "yok" }), QStringList());

        // What was accepted survives a restart.
        s.reset();
        s = baslat();
        QCOMPARE(s->belgeler().size(), 3);
        QCOMPARE(kontrol(1, 2, { "f1" }), QStringList { "f1=N-f1" });
    }

    // The dispatch screens' look-ups answer per order, slip, customer and item.
    void sevkSorgulari_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QVariantMap>("form");
        QTest::addColumn<int>("adet");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QVariant>("ilkDeger");
        QTest::newRow("lines of an open order") << "/Belge/LogoSiparisDetaylari" << QVariantMap { { "orfiche_ref", "6001" } }
                                                << 4 << "STOCKREF" << QVariant(1001);
        QTest::newRow("a partly shipped line") << "/Belge/LogoSiparisDetaylari" << QVariantMap { { "orfiche_ref", "6002" } }
                                               << 1 << "SHIPPEDAMOUNT" << QVariant(4);
        QTest::newRow("an unknown order") << "/Belge/LogoSiparisDetaylari" << QVariantMap { { "orfiche_ref", "1" } } << 0
                                          << "" << QVariant();
        QTest::newRow("customer by id") << "/Musteri/CariGetirID" << QVariantMap { { "cari_id", "102" } } << 1
                                        << "DEFINITION_" << QVariant("Deniz Bakkaliye");
        QTest::newRow("unknown customer") << "/Musteri/CariGetirID" << QVariantMap { { "cari_id", "999" } } << 0 << ""
                                          << QVariant();
        QTest::newRow("a scanned code is its main unit")
            << "/Malzeme/OnlineStokAra" << QVariantMap { { "aranan", "stk001" }, { "stok_id", "-1" } } << 1
            << "UNITLINEREF" << QVariant(1);
        QTest::newRow("part of a name gives every unit")
            << "/Malzeme/OnlineStokAra" << QVariantMap { { "aranan", "peynir" }, { "stok_id", "-1" } } << 2 << "CODE"
            << QVariant("STK001");
        QTest::newRow("an item by id") << "/Malzeme/OnlineStokAra"
                                       << QVariantMap { { "aranan", "" }, { "stok_id", "1003" } } << 1 << "NAME"
                                       << QVariant("Çay 1 kg");
        QTest::newRow("lines of a demand slip") << "/Belge/FisbazliTalepHareketleri" << QVariantMap { { "fisID", "7102" } }
                                                << 2 << "MEETAMNT" << QVariant(2);
        QTest::newRow("demand slips") << "/Belge/TalepFisleri" << QVariantMap() << 3 << "FICHENO" << QVariant("TLP-0001");
    }
    void sevkSorgulari()
    {
        QFETCH(QString, yol);
        QFETCH(QVariantMap, form);
        QFETCH(int, adet);
        QFETCH(QString, anahtar);
        QFETCH(QVariant, ilkDeger);
        auto s = baslat();
        QVERIFY2(s->hazir(), qPrintable(s->hata()));
        KavHttp::Form f;
        for (auto it = form.cbegin(); it != form.cend(); ++it)
            f.insert(it.key(), it.value().toString());
        const IslemSonucu c = bekle(KavHttp().httpPost(yol, f));
        QCOMPARE(c.kod(), qint64(1));
        const QVariantList l = c.SonucJSON.toList();
        QCOMPARE(l.size(), adet);
        if (adet == 0)
            return;
        QVariantMap ilk = l.first().toMap();
        if (ilk.contains("STOK_KARTI"))
            ilk = ilk.value("STOK_KARTI").toMap();
        QCOMPARE(ilk.value(anahtar).toString(), ilkDeger.toString());
    }

    // Every item and unit on an order, a stock slip or a demand to fulfil is one the item
    // search answers, so that each can be scanned; the lists hold what the screens tell apart.
    void sevkVerisiTaranabilir()
    {
        auto s = baslat();
        const auto liste = [](const QString &yol, const KavHttp::Form &f = {}) {
            return bekle(KavHttp().httpPost(yol, f)).SonucJSON.toList();
        };
        QList<QPair<qint64, qint64>> kalemler;
        const QVariantList siparisler = liste("/Belge/LogoSiparisListesi");
        QSet<qint64> turler;
        int kismi = 0;
        for (const QVariant &v : siparisler) {
            const QVariantMap m = v.toMap();
            turler << m.value("TRCODE").toLongLong();
            kismi += m.value("SEVKEDILEN_MIKTAR").toDouble() > 0
                && m.value("SEVKEDILEN_MIKTAR").toDouble() < m.value("TOPLAM_MIKTAR").toDouble();
            for (const QVariant &d : liste("/Belge/LogoSiparisDetaylari", { { "orfiche_ref", m.value("LOGICALREF").toString() } }))
                if (d.toMap().value("LINETYPE").toInt() != 2)
                    kalemler << qMakePair(d.toMap().value("STOCKREF").toLongLong(), d.toMap().value("UOMREF").toLongLong());
        }
        QCOMPARE(turler, (QSet<qint64> { 1, 2 }));
        QVERIFY(kismi > 0);
        for (const QVariant &d : liste("/Belge/LogoStokFisHareketleri", { { "stok_fis_id", "5002" } }))
            kalemler << qMakePair(d.toMap().value("STOCKREF").toLongLong(), d.toMap().value("UOMREF").toLongLong());
        for (const QVariant &d : liste("/Belge/TalepListele"))
            kalemler << qMakePair(d.toMap().value("ITEMREF").toLongLong(), d.toMap().value("UOMREF").toLongLong());
        QVERIFY(kalemler.size() > 5);
        for (const auto &[stok, birim] : kalemler) {
            bool var = false;
            for (const QVariant &v : liste("/Malzeme/OnlineStokAra", { { "aranan", "" }, { "stok_id", QString::number(stok) } }))
                var = var || v.toMap().value("STOK_KARTI").toMap().value("UNITLINEREF").toLongLong() == birim;
            QVERIFY2(var, qPrintable(QString("%1/%2").arg(stok).arg(birim)));
        }
        // the slips to prepare, the prepared one and one claimed by another user
        QStringList kodlar;
        for (const QVariant &v : liste("/Belge/LogoStokFisListesi"))
            kodlar << v.toMap().value("SPECODE").toString() + "/" + v.toMap().value("DOCODE").toString();
        for (const char *k : { "WEB/", "HAZIR/demo", "/saha" })
            QVERIFY2(kodlar.contains(k), k);
    }

    // The service moves a demand slip on and back; a fulfilled slip stays.
    void talepDurumuDegisir()
    {
        auto s = baslat();
        const auto degistir = [](const char *fis) {
            return bekle(KavHttp().httpPost("/Belge/TalepFisDurumDegistir", { { "fisID", fis } })).SonucJSON.toInt();
        };
        QCOMPARE(degistir("7101"), 1);
        QCOMPARE(degistir("7101"), 0);
        QCOMPARE(degistir("7103"), 3);
    }
};

KAV_TEST(DemoServisTest)
#include "tst_DemoServisTest.moc"
