#include "DolumBack.h"
#include "DolumOrtami.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"

#include <QTest>

namespace {

const QString batchYolu = QStringLiteral("/api/OrviaDolum/DolumOperasyonu");
const QString transferYolu = QStringLiteral("/api/Belge/DepoTransferi");

QStringList kodlar(const QList<QVariantMap> &l)
{
    QStringList s;
    for (const QVariantMap &m : l)
        s << m.value("SPECODE").toString() + QString::number(m.value("TRCODE").toLongLong());
    return s;
}

// A run of two cylinders and their gas lines, as the filling screen writes them.
void ikiTupluCalisma()
{
    DolumOrtami::dolumSatiri("TUP", { { "TKK_ID", 11 }, { "SPECODE2", "S11" }, { "STOCKREF", 20 } });
    DolumOrtami::dolumSatiri("GAZ",
        { { "SPECODE2", "S11" }, { "STOCKREF", 30 }, { "AMOUNT", 10.0 }, { "UOMREF", 1 }, { "UNITLINE_CODE", "M3" },
            { "UINFO1", 2.75 } });
    DolumOrtami::dolumSatiri("TUP", { { "TKK_ID", 12 }, { "SPECODE2", "S12" }, { "STOCKREF", 20 } });
    DolumOrtami::dolumSatiri("GAZ",
        { { "SPECODE2", "S12" }, { "STOCKREF", 30 }, { "AMOUNT", 10.0 }, { "UOMREF", 1 }, { "UNITLINE_CODE", "M3" },
            { "UINFO1", 1.0 }, { "UINFO2", 3.0 } });
}

} // namespace

// Posting a filling run as one batch, the tank it draws on and the transfer of its gas, the
// ramp calls and the filling report calls.
class DolumBackTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<DolumOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<DolumOrtami>(); }
    void cleanup() { m_o.reset(); }

    // The form exactly: cylinders in read order, each gas with its keys in order, factors cut
    // toward zero and an empty one sent as 1, the dates with milliseconds.
    void batchFormu()
    {
        ikiTupluCalisma();
        const QDateTime t(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
        const KavHttp::Form f = DolumBack::dolumFormu(
            DolumOrtami::rampa(1, 3, "30"), DolumBack::bekleyenSatirlar(), L("P1"), t, t.addSecs(60));
        QCOMPARE(f.value("tkk_list"), L("11,12"));
        QCOMPARE(f.value("uretilecek_gazlar"),
            L("[{\"AMOUNT\":10.0,\"STOCKREF\":30,\"UOMREF\":1,\"UNITLINE_CODE\":\"M3\",\"CONVFACT1\":2,\"CONVFACT2\":1}"
              ","
              "{\"AMOUNT\":10.0,\"STOCKREF\":30,\"UOMREF\":1,\"UNITLINE_CODE\":\"M3\",\"CONVFACT1\":1,\"CONVFACT2\":3}"
              "]"));
        QCOMPARE(f.value("dolum_baslangic"), L("2026-03-04 05:06:07.089"));
        QCOMPARE(f.value("dolum_bitis"), L("2026-03-04 05:07:07.089"));
        QCOMPARE(f.value("seri_no"), L("SR1"));
        QCOMPARE(f.value("parti_no"), L("P1"));
        QCOMPARE(f.value("depo_nr"), L("3"));
        QCOMPARE(f.value("rampa_id"), L("1"));
        QCOMPARE(f.value("rampada_doldurulacak_tup_sayisi"), L("10"));
    }

    // The tank is the warehouse of this ramp's warehouse and the first gas line's gas.
    void tank_data()
    {
        QTest::addColumn<qint64>("rampaDeposu");
        QTest::addColumn<bool>("gazVar");
        QTest::addColumn<qint64>("tank");
        QTest::newRow("bulunur") << qint64(3) << true << qint64(7);
        QTest::newRow("baska rampa deposu") << qint64(5) << true << qint64(-1);
        QTest::newRow("gaz satiri yok") << qint64(3) << false << qint64(-1);
    }
    void tank()
    {
        QFETCH(qint64, rampaDeposu);
        QFETCH(bool, gazVar);
        QFETCH(qint64, tank);
        // warehouse 8 holds gas 30 as well, for warehouse 4
        DolumOrtami::dolumSatiri("TUP", { { "TKK_ID", 11 } });
        if (gazVar)
            DolumOrtami::dolumSatiri("GAZ", { { "STOCKREF", 30 } });
        QCOMPARE(DolumBack().tankDepoNrAyarla(rampaDeposu), tank);
    }

    // Without a tank the user is asked; yes posts the batch with no gas and no transfer, no
    // leaves everything as it was.
    void tankYok_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("devam") << true;
        QTest::newRow("vazgec") << false;
    }
    void tankYok()
    {
        QFETCH(bool, evet);
        m_o->servis->sonucVer(batchYolu, 1);
        DolumOrtami::dolumSatiri("TUP", { { "TKK_ID", 11 } });
        m_o->sorular->cevaplar = { evet };
        const IslemSonucu s = bekle(DolumBack().dolumIslemi(
            DolumOrtami::rampa(1, 3, "30"), QDateTime::currentDateTime(), QDateTime::currentDateTime()));
        QCOMPARE(m_o->sorular->sorular.size(), 1);
        QVERIFY(m_o->sorular->sorular.first().startsWith(L("Gaz cinsine veya rampaya bağlı tank bulunamadı.")));
        QVERIFY(m_o->servis->isteklerYolu(transferYolu).isEmpty());
        if (evet) {
            QCOMPARE(s.kod(), qint64(1));
            QCOMPARE(m_o->servis->isteklerYolu(batchYolu).value(0).form.value("uretilecek_gazlar"), L("[]"));
            QVERIFY(DolumOrtami::satirlar().isEmpty());
        } else {
            QCOMPARE(s.kod(), qint64(2));
            QCOMPARE(s.mesaj(), QString());
            QVERIFY(m_o->servis->isteklerYolu(batchYolu).isEmpty());
            QCOMPARE(DolumOrtami::satirlar().size(), 1);
        }
    }

    // A no of the service, or a service that does not take the request at all (a path not
    // deployed answers 404 without a code), settles the batch.
    void batchReddi_data()
    {
        QTest::addColumn<int>("kod"); // the handler's code; none when -1
        QTest::addColumn<int>("ariza");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("3") << 3 << int(FakeService::Ariza::Yok) << 3;
        QTest::newRow("99") << 99 << int(FakeService::Ariza::Yok) << 99;
        QTest::newRow("404 sayfasi") << 1 << int(FakeService::Ariza::Sayfa404) << 99;
        QTest::newRow("yol yok") << -1 << int(FakeService::Ariza::Yok) << 99;
    }
    void batchReddi()
    {
        QFETCH(int, kod);
        QFETCH(int, ariza);
        QFETCH(int, beklenen);
        if (kod >= 0)
            m_o->servis->sonucVer(batchYolu, kod);
        m_o->servis->arizaEkle(FakeService::Ariza(ariza));
        ikiTupluCalisma();
        const IslemSonucu s = bekle(DolumBack().dolumIslemi(
            DolumOrtami::rampa(1, 3, "30"), QDateTime::currentDateTime(), QDateTime::currentDateTime()));
        QCOMPARE(s.kod(), qint64(beklenen));
        QCOMPARE(DolumOrtami::satirlar().size(), 4);
        QVERIFY(m_o->servis->isteklerYolu(transferYolu).isEmpty());
        // the service said no: the next approval is a batch of its own
        QVERIFY(!DolumBack::bekleyenPartiRampasi());
    }

    // A batch whose answer is lost waits: the next approval posts the same form (the same
    // batch number and times) from the ramp it went from, and only then does the run go.
    void kayipParti_data()
    {
        QTest::addColumn<int>("ariza");
        QTest::newRow("isleyip koptu") << int(FakeService::Ariza::IsleyipKes);
        QTest::newRow("okunamayan cevap") << int(FakeService::Ariza::BozukGovde);
    }
    void kayipParti()
    {
        QFETCH(int, ariza);
        m_o->servis->sonucVer(batchYolu, 1);
        m_o->servis->sonucVer(transferYolu, 1);
        m_o->servis->arizaEkle(FakeService::Ariza(ariza));
        ikiTupluCalisma();
        const QDateTime t = QDateTime::currentDateTime();
        const IslemSonucu ilk = bekle(DolumBack().dolumIslemi(DolumOrtami::rampa(1, 3, "30"), t, t));
        QCOMPARE(ilk.kod(), qint64(99));
        QCOMPARE(DolumOrtami::satirlar().size(), 4);
        QCOMPARE(DolumBack::bekleyenPartiRampasi().value_or(QVariantMap()).value("ID").toLongLong(), qint64(1));
        const IslemSonucu ikinci
            = bekle(DolumBack().dolumIslemi(DolumOrtami::rampa(2, 4, "31"), t.addSecs(60), t.addSecs(60)));
        QCOMPARE(ikinci.kod(), qint64(1));
        const QList<FakeService::Istek> b = m_o->servis->isteklerYolu(batchYolu);
        QCOMPARE(b.size(), 2);
        QCOMPARE(b.at(1).form, b.at(0).form);
        // the gas goes to the warehouse of the batch's own ramp
        const QList<FakeService::Istek> tr = m_o->servis->isteklerYolu(transferYolu);
        QCOMPARE(tr.size(), 1);
        QCOMPARE(tr.first().form.value("hedef_depo"), L("3"));
        QVERIFY(DolumOrtami::satirlar().isEmpty());
        QVERIFY(!DolumBack::bekleyenPartiRampasi());
    }

    // The tank transfer of a posted batch whose answer is lost goes again as the same slip.
    void kayipTransfer()
    {
        m_o->servis->sonucVer(batchYolu, 1);
        m_o->servis->sonucVer(transferYolu, 1);
        auto ilk = std::make_shared<bool>(true);
        m_o->servis->arizaSecici = [ilk](const FakeService::Istek &i) {
            if (!*ilk || i.path != transferYolu)
                return FakeService::Ariza::Yok;
            *ilk = false;
            return FakeService::Ariza::IsleyipKes;
        };
        ikiTupluCalisma();
        m_o->sorular->cevaplar = { true };
        const IslemSonucu s = bekle(DolumBack().dolumIslemi(
            DolumOrtami::rampa(1, 3, "30"), QDateTime::currentDateTime(), QDateTime::currentDateTime()));
        QCOMPARE(s.kod(), qint64(1));
        const QList<FakeService::Istek> t = m_o->servis->isteklerYolu(transferYolu);
        QCOMPARE(t.size(), 2);
        QCOMPARE(t.at(1).form, t.at(0).form);
        QVERIFY(DolumOrtami::satirlar().isEmpty());
    }

    // A recorded batch: the cylinder lines go, the gas travels from the tank to the ramp's
    // warehouse alone, then nothing of the run is left. Other slips' lines under the same id
    // are neither sent nor deleted.
    void batchVeTransfer()
    {
        m_o->servis->sonucVer(batchYolu, 1);
        m_o->servis->sonucVer(transferYolu, 1);
        ikiTupluCalisma();
        // a scrap slip's line and a material slip's gas item
        DolumOrtami::dolumSatiri("", { { "TRCODE", 11 }, { "STOCKREF", 31 } });
        DolumOrtami::dolumSatiri("GAZ", { { "TRCODE", 12 }, { "STOCKREF", 30 } });
        const IslemSonucu s = bekle(DolumBack().dolumIslemi(
            DolumOrtami::rampa(1, 3, "30"), QDateTime::currentDateTime(), QDateTime::currentDateTime()));
        QCOMPARE(s.kod(), qint64(1));
        QVERIFY(m_o->sorular->sorular.isEmpty());
        const QList<FakeService::Istek> t = m_o->servis->isteklerYolu(transferYolu);
        QCOMPARE(t.size(), 1);
        QCOMPARE(t.first().form.value("kaynak_depo"), L("7"));
        QCOMPARE(t.first().form.value("hedef_depo"), L("3"));
        const QVariantList giden = KavJson::parse(t.first().form.value("eklenecek_siparisler").toUtf8())
                                       .toList()
                                       .value(0)
                                       .toMap()
                                       .value("ORDER_DETAILS")
                                       .toList();
        QCOMPARE(giden.size(), 2);
        for (const QVariant &v : giden) {
            QCOMPARE(v.toMap().value("SPECODE").toString(), L("GAZ"));
            QCOMPARE(v.toMap().value("TRCODE").toLongLong(), qint64(25));
        }
        QCOMPARE(m_o->servis->isteklerYolu(batchYolu).value(0).form.value("tkk_list"), L("11,12"));
        QCOMPARE(kodlar(DolumOrtami::satirlar()), (QStringList { "11", "GAZ12" }));
    }

    // A transfer that fails is told, its gas kept apart for another try; the batch stands
    // and the run is empty. The try that follows sends the same gas and clears it.
    void transferHatasi()
    {
        m_o->servis->sonucVer(batchYolu, 1);
        m_o->servis->sonucVer(transferYolu, 99);
        ikiTupluCalisma();
        m_o->sorular->cevaplar = { false };
        const IslemSonucu s = bekle(DolumBack().dolumIslemi(
            DolumOrtami::rampa(1, 3, "30"), QDateTime::currentDateTime(), QDateTime::currentDateTime()));
        QCOMPARE(s.kod(), qint64(1));
        QCOMPARE(m_o->sorular->sorular.size(), 1);
        QVERIFY(m_o->sorular->sorular.first().contains(L("gaz transferi yapılamadı")));
        QVERIFY(DolumBack::bekleyenSatirlar().isEmpty());
        const QList<QVariantMap> bekleyen = DolumOrtami::satirlar();
        QCOMPARE(kodlar(bekleyen), (QStringList { "GAZ25", "GAZ25" }));
        const qint64 ayri = bekleyen.first().value("ORDFICHEREF").toLongLong();
        QCOMPARE(DolumBack::bekleyenGazTransferleri(), QList<qint64> { ayri });

        // the next failed batch keeps its gas under an id of its own
        m_o->sorular->cevaplar = { false };
        ikiTupluCalisma();
        bekle(DolumBack().dolumIslemi(
            DolumOrtami::rampa(1, 3, "30"), QDateTime::currentDateTime(), QDateTime::currentDateTime()));
        const QList<qint64> iki = DolumBack::bekleyenGazTransferleri();
        QCOMPARE(iki.size(), 2);
        QCOMPARE(iki.first(), ayri);
        QCOMPARE(DolumOrtami::satirlar(QStringLiteral("ORDFICHEREF=%1").arg(ayri)).size(), 2);
        QCOMPARE(DolumOrtami::satirlar(QStringLiteral("ORDFICHEREF=%1").arg(iki.last())).size(), 2);
        QVERIFY(bekle(DolumBack().gazTransferi(7, 3, ayri)) == false);

        m_o->servis->sonucVer(transferYolu, 1);
        QVERIFY(bekle(DolumBack().gazTransferi(7, 3, ayri)));
        QCOMPARE(DolumOrtami::satirlar().size(), 2);
    }

    // Asked to try again, the transfer goes out once more in the same call.
    void transferTekrar()
    {
        m_o->servis->sonucVer(batchYolu, 1);
        int deneme = 0;
        m_o->servis->isleyici(transferYolu, [&deneme](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = ++deneme == 1 ? 99 : 1;
            return FakeService::sonuc(s);
        });
        ikiTupluCalisma();
        m_o->sorular->cevaplar = { true };
        bekle(DolumBack().dolumIslemi(
            DolumOrtami::rampa(1, 3, "30"), QDateTime::currentDateTime(), QDateTime::currentDateTime()));
        QCOMPARE(deneme, 2);
        QVERIFY(DolumOrtami::satirlar().isEmpty());
    }

    // A cylinder written while the batch is awaited is not part of it and stays.
    void bekleyenEklenen()
    {
        m_o->servis->sonucVer(batchYolu, 1);
        m_o->servis->sonucVer(transferYolu, 1);
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        ikiTupluCalisma();
        DolumBack b;
        auto is
            = b.dolumIslemi(DolumOrtami::rampa(1, 3, "30"), QDateTime::currentDateTime(), QDateTime::currentDateTime());
        QTest::qWait(50);
        DolumOrtami::dolumSatiri("TUP", { { "TKK_ID", 13 }, { "SPECODE2", "S13" } });
        bekle(std::move(is));
        QCOMPARE(kodlar(DolumOrtami::satirlar()), QStringList { "TUP25" });
    }

    void gazListesi_data()
    {
        QTest::addColumn<QVariant>("dizi");
        QTest::addColumn<QList<qint64>>("gazlar");
        QTest::newRow("bos") << QVariant(QString()) << QList<qint64>();
        QTest::newRow("yok") << QVariant() << QList<qint64>();
        QTest::newRow("iki kez") << QVariant(" 12, 12 ") << QList<qint64> { 12, 12 };
        QTest::newRow("okunmayan parca") << QVariant("12,x,,13") << QList<qint64> { 12, 13 };
    }
    void gazListesi()
    {
        QFETCH(QVariant, dizi);
        QFETCH(QList<qint64>, gazlar);
        QCOMPARE(DolumBack::gazListesi(dizi), gazlar);
    }

    // The ramp calls: the list's form, a failure that gives no list, the save's code.
    void rampaCagrilari()
    {
        DolumBack b;
        const auto l = bekle(b.getDolumRampalari(L("R")));
        QVERIFY(l);
        QCOMPARE(l->size(), 3);
        const FakeService::Istek i = m_o->servis->isteklerYolu("/api/OrviaDolum/DolumRampaListele").value(0);
        QCOMPARE(i.form.value("aranan"), L("R"));
        QCOMPARE(i.form.value("depo_id"), L("-1"));
        m_o->servis->sonucVer("/api/OrviaDolum/DolumRampaListele", 1, QVariantMap { { "ID", 1 } });
        QVERIFY(!bekle(b.getDolumRampalari()));
        m_o->servis->arizaEkle(FakeService::Ariza::Hata500);
        QVERIFY(!bekle(b.getDolumRampalari()));

        m_o->servis->sonucVer("/api/OrviaDolum/DolumRampaEkleGuncelle", 4);
        QCOMPARE(bekle(b.rampaEkleGuncelle(DolumOrtami::rampa(1, 3, "30"))), qint64(4));
        const QVariantMap giden = KavJson::parse(m_o->servis->isteklerYolu("/api/OrviaDolum/DolumRampaEkleGuncelle")
                                                     .value(0)
                                                     .form.value("dolum_rampa_json")
                                                     .toUtf8())
                                      .toMap();
        QCOMPARE(giden.value("DOLDURULAN_GAZ_ID_ARRAY").toString(), L("30"));
        bekle(b.rampaSil(5));
        QCOMPARE(m_o->servis->isteklerYolu("/api/OrviaDolum/DolumRampaSil").value(0).form.value("rampa_id"), L("5"));
    }

    void raporCagrisi_data()
    {
        QTest::addColumn<QList<qint64>>("idler");
        QTest::addColumn<QString>("dizi");
        QTest::newRow("yok") << QList<qint64>() << "[]";
        QTest::newRow("bir") << QList<qint64> { 5 } << "[5]";
    }
    void raporCagrisi()
    {
        QFETCH(QList<qint64>, idler);
        QFETCH(QString, dizi);
        // a record without its batch is not a record
        m_o->servis->sonucVer("/api/TupGazRaporlar/DolumIzlenebilirlik", 1,
            QVariantList {
                QVariantMap { { "DOLUM_ISLEM", QVariantMap { { "ID", 5 } } } }, QVariantMap { { "X", 1 } } });
        const QDateTime t(QDate(2026, 1, 2), QTime(3, 4, 5));
        const auto l = bekle(DolumBack().getDolumRaporlari(L("a"), t, t, L("N1"), idler));
        QVERIFY(l);
        QCOMPARE(l->size(), 1);
        const FakeService::Istek i = m_o->servis->isteklerYolu("/api/TupGazRaporlar/DolumIzlenebilirlik").value(0);
        QCOMPARE(i.form.value("dolumIslemIdArray"), dizi);
        QCOMPARE(i.form.value("tarih1"), L("2026-01-02 03:04:05.000"));
        QCOMPARE(i.form.value("aranan"), L("a"));
        QCOMPARE(i.form.value("dolumNumarasi"), L("N1"));
    }
};

KAV_TEST(DolumBackTest)
#include "tst_DolumBackTest.moc"
