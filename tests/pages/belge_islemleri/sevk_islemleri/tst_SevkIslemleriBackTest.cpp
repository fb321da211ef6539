/*
 * Checks what SevkIslemleriBack sends to the service and how it reads the answers, with a fake
 * service in place of the real one. A service test scripts the answer for a path, stores the user
 * it needs through kullanici(), awaits the call with bekle() and then reads the recorded form
 * fields back by path. The script has to be in place before the call, because the answer is used
 * while bekle() waits. Stored user, warehouse rows and the list limit reach the calls without
 * being arguments, so they must be set up before each call that depends on them.
 */
#include "../BelgeGirisOrtami.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "sevk_islemleri/SevkIslemleriBack.h"

#include <QTest>

namespace {

// Merges ek over the stored staff record, so keys a test does not name keep the values the
// environment gave them. An invalid QVariant removes its key: WAREHOUSE_REF with QVariant() leaves
// a user without that field. The permission record is written whole each time, so a call without
// ambarYetkisi replaces earlier warehouse permissions with empty ones.
void kullanici(const QVariantMap &ek, const QVariantMap &ambarYetkisi = {})
{
    KavLocalStorage depo;
    QVariantMap k = depo.personel();
    for (auto it = ek.cbegin(); it != ek.cend(); ++it) {
        // Validity decides between insert and remove; a valid but empty value is still stored.
        if (it.value().isValid())
            k.insert(it.key(), it.value());
        else
            k.remove(it.key());
    }
    depo.setLocalStorageString(L("personel"), QString::fromUtf8(KavJson::yaz(k)));
    depo.setLocalStorageString(L("yetki"),
        QString::fromUtf8(KavJson::yaz(QVariantMap {
            { L("YETKI_ROOT"), QVariantMap { { L("AMBAR_YETKI"), ambarYetkisi } } } })));
}

} // namespace

// The service calls of controlled dispatch: what each sends and what it makes of the answer.
class SevkIslemleriBackTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;

private Q_SLOTS:
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        // LOGICALREF and NR differ in both rows, which shows what a user's warehouse is matched
        // against: WAREHOUSE_REF 3 counts as held because of NR 3, while that row's LOGICALREF is
        // 30.
        BelgeGirisOrtami::sql("insert into M_WAREHOUSE (LOGICALREF, NR, NAME) values (30, 3, 'Merkez'), (40, 4, 'Şube')");
    }
    void cleanup()
    {
        // The settings are static and outlive the environment, so the limit of 25 set by
        // fisListesiVarsayilanlar() would otherwise reach the tests after it.
        Static::ayarlarJson().remove(L("LIST_AMOUNT"));
        m_o.reset();
    }

    // The service text has a space instead of the T and at least three decimals. Six decimals stay
    // six, so 09.250041 is not cut to 09.250, and a bare date becomes midnight.
    void servisTarihi_data()
    {
        QTest::addColumn<QString>("okunan");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("milliseconds") << "2024-03-05T14:07:09.250" << "2024-03-05 14:07:09.250";
        QTest::newRow("microseconds") << "2024-03-05T14:07:09.250041" << "2024-03-05 14:07:09.250041";
        QTest::newRow("whole second") << "2024-03-05T14:07:09" << "2024-03-05 14:07:09.000";
        QTest::newRow("no time") << "2024-03-05" << "2024-03-05 00:00:00.000";
    }
    void servisTarihi()
    {
        QFETCH(QString, okunan);
        QTEST(KavTarih::oku(okunan)->servisMetni(), "beklenen");
        // A default-constructed date gives empty text, not a zero date.
        QCOMPARE(KavTarih().servisMetni(), QString());
    }

    // The expected column is the warehouse filter as JSON text. "[]" is sent both for the
    // administrator, whose allowed list [4] is ignored, and for a limited user with no usable
    // warehouse. Own and allowed warehouses are joined, 3 and [4] giving "[3,4]", and warehouse 9
    // drops out because M_WAREHOUSE has no such NR.
    void siparisListesi_data()
    {
        QTest::addColumn<QVariantMap>("personel");
        QTest::addColumn<QVariantMap>("ambar");
        QTest::addColumn<QString>("depolar");
        // Left invalid so that kullanici() removes the key, which is a different case from a
        // stored warehouse that is not held here.
        const QVariant yok;
        QTest::newRow("administrator") << QVariantMap { { "AUTH_ID", 1 } } << QVariantMap { { "YETKILI_DEPOLAR", "[4]" } }
                                       << "[]";
        QTest::newRow("limited, no warehouse") << QVariantMap { { "AUTH_ID", 3 }, { "WAREHOUSE_REF", yok } }
                                               << QVariantMap {} << "[]";
        QTest::newRow("limited, own warehouse held here")
            << QVariantMap { { "AUTH_ID", 3 }, { "WAREHOUSE_REF", 3 } } << QVariantMap {} << "[3]";
        QTest::newRow("limited, own and allowed")
            << QVariantMap { { "AUTH_ID", 3 }, { "WAREHOUSE_REF", 3 } } << QVariantMap { { "YETKILI_DEPOLAR", "[4]" } }
            << "[3,4]";
        QTest::newRow("limited, own warehouse not held")
            << QVariantMap { { "AUTH_ID", 3 }, { "WAREHOUSE_REF", 9 } } << QVariantMap {} << "[]";
    }
    void siparisListesi()
    {
        QFETCH(QVariantMap, personel);
        QFETCH(QVariantMap, ambar);
        kullanici(personel, ambar);
        const QVariantList satirlar { QVariantMap { { "LOGICALREF", 1 } }, QVariantMap { { "LOGICALREF", 2 } } };
        m_o->servis->sonucVer(L("/api/Belge/LogoSiparisListesi"), 1, satirlar);
        SevkIslemleriBack b;
        // The 250 ms matter: they must arrive in tarih1 and tarih2 unrounded. The non-ASCII search
        // text likewise has to survive the form encoding.
        const QDateTime t1(QDate(2024, 3, 5), QTime(14, 7, 9, 250));
        const auto l = bekle(b.getLogoSiparisleri(t1, t1.addDays(1), L("çay")));
        QVERIFY(l);
        QCOMPARE(l->size(), 2);
        const auto f = m_o->servis->isteklerYolu(L("/api/Belge/LogoSiparisListesi")).value(0).form;
        QCOMPARE(f.value("tarih1"), L("2024-03-05 14:07:09.250"));
        QCOMPARE(f.value("tarih2"), L("2024-03-06 14:07:09.250"));
        QCOMPARE(f.value("aranan"), L("çay"));
        // These fields come from no argument of the call; they are the fixed part of the request.
        QCOMPARE(f.value("status"), L("4"));
        QCOMPARE(f.value("take"), L("1000"));
        QCOMPARE(f.value("skip"), L("0"));
        QCOMPARE(f.value("slsman_ref"), L("-1"));
        QCOMPARE(f.value("cari_id"), L("-1"));
        QTEST(f.value("yetkiliDepoIdArray"), "depolar");
    }

    // A list is taken whatever the code; anything else fails and the screen keeps its rows.
    void listeCevabi_data()
    {
        // In adet, -1 means the call gives no value at all, while 0 is a list that is present but
        // empty. Callers depend on that difference to tell a failure from nothing found.
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("yuk");
        QTest::addColumn<int>("adet");
        QTest::newRow("list") << 1 << QVariant(QVariantList { QVariantMap { { "LOGICALREF", 1 } } }) << 1;
        QTest::newRow("list with a failure code") << 99 << QVariant(QVariantList { QVariantMap {} }) << 1;
        QTest::newRow("empty list") << 1 << QVariant(QVariantList {}) << 0;
        QTest::newRow("an error text") << 99 << QVariant(L("bağlantı yok")) << -1;
        QTest::newRow("an object") << 1 << QVariant(QVariantMap { { "LOGICALREF", 1 } }) << -1;
        QTest::newRow("no payload") << 1 << QVariant() << -1;
        QTest::newRow("a row that is no object") << 1 << QVariant(QVariantList { 3 }) << -1;
    }
    void listeCevabi()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, yuk);
        QFETCH(int, adet);
        // The same answer is scripted for three paths, so order list, slip list and order details
        // are held to one reading rule.
        for (const char *yol : { "/api/Belge/LogoSiparisListesi", "/api/Belge/LogoStokFisListesi",
                 "/api/Belge/LogoSiparisDetaylari" })
            m_o->servis->sonucVer(L(yol), kod, yuk);
        SevkIslemleriBack b;
        const QDateTime simdi = QDateTime::currentDateTime();
        const auto s = bekle(b.getLogoSiparisleri(simdi, simdi, QString()));
        const auto f = bekle(b.getLogoFisleri(simdi, QString(), 0));
        const auto d = bekle(b.getSiparisDetaylari(5));
        // has_value() is compared first; the size is read only when there is a list, so a -1 row
        // ends at the first check.
        for (const auto &l : { s, f, d }) {
            QCOMPARE(l.has_value(), adet >= 0);
            if (l)
                QCOMPARE(l->size(), adet);
        }
    }

    // The first call leaves out end date and codes and shows the defaults: the end is the current
    // time and the codes are [7,8]. The second passes both and they replace the defaults, so a
    // single 8 goes out as "[8]". The third argument is sent as belge_turu in both.
    void fisListesiVarsayilanlar()
    {
        Static::ayarlarJson().insert(L("LIST_AMOUNT"), 25);
        m_o->servis->sonucVer(L("/api/Belge/LogoStokFisListesi"), 1, QVariantList {});
        SevkIslemleriBack b;
        const QDateTime once = QDateTime::currentDateTime();
        bekle(b.getLogoFisleri(once.addDays(-1), L("x"), 1));
        bekle(b.getLogoFisleri(once.addDays(-1), L("x"), 0, once.addDays(2), QList<qint64> { 8 }));
        const auto istekler = m_o->servis->isteklerYolu(L("/api/Belge/LogoStokFisListesi"));
        QCOMPARE(istekler.size(), 2);
        const auto f = istekler.at(0).form;
        QCOMPARE(f.value("trCodeArray"), L("[7,8]"));
        QCOMPARE(f.value("take"), L("25"));
        QCOMPARE(f.value("belge_turu"), L("1"));
        const QDateTime bitis = QDateTime::fromString(f.value("tarih2"), L("yyyy-MM-dd HH:mm:ss.zzz"));
        QVERIFY(bitis.isValid());
        // The default end is taken inside the call, slightly after once, so it can only be
        // compared with a tolerance, here one minute. The explicit end below is compared exactly.
        QVERIFY(qAbs(bitis.msecsTo(once)) < 60000);
        QCOMPARE(istekler.at(1).form.value("trCodeArray"), L("[8]"));
        QCOMPARE(istekler.at(1).form.value("belge_turu"), L("0"));
        QCOMPARE(istekler.at(1).form.value("tarih2"), KavTarih::servisMetni(once.addDays(2)));
    }

    // Rows with LINETYPE 2 are dropped whether the value comes as the number 2 or the text "2", so
    // the comparison must convert first. Of the four rows, 1 and 3 remain, in the order received.
    void siparisSatirlari()
    {
        m_o->servis->sonucVer(L("/api/Belge/LogoSiparisDetaylari"), 1,
            QVariantList { QVariantMap { { "LOGICALREF", 1 }, { "LINETYPE", 0 } },
                QVariantMap { { "LOGICALREF", 2 }, { "LINETYPE", 2 } }, QVariantMap { { "LOGICALREF", 3 }, { "LINETYPE", 1 } },
                QVariantMap { { "LOGICALREF", 4 }, { "LINETYPE", "2" } } });
        SevkIslemleriBack b;
        const auto l = bekle(b.getSiparisDetaylari(55));
        QVERIFY(l);
        QCOMPARE(l->size(), 2);
        QCOMPARE(l->at(0).value("LOGICALREF").toInt(), 1);
        QCOMPARE(l->at(1).value("LOGICALREF").toInt(), 3);
        QCOMPARE(m_o->servis->isteklerYolu(L("/api/Belge/LogoSiparisDetaylari")).value(0).form.value("orfiche_ref"),
            L("55"));
    }

    // Unlike the lists above, a customer needs a success code as well: code 99 gives nothing even
    // though a row came with it. From a longer list the first row is taken, here 42 and not the
    // empty one after it.
    void cari_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("yuk");
        QTest::addColumn<bool>("bulundu");
        QTest::newRow("found") << 1 << QVariant(QVariantList { QVariantMap { { "LOGICALREF", 42 } }, QVariantMap {} })
                               << true;
        QTest::newRow("failure code") << 99 << QVariant(QVariantList { QVariantMap { { "LOGICALREF", 42 } } }) << false;
        QTest::newRow("empty") << 1 << QVariant(QVariantList {}) << false;
        QTest::newRow("no list") << 1 << QVariant(QVariantMap { { "LOGICALREF", 42 } }) << false;
    }
    void cari()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, yuk);
        m_o->servis->sonucVer(L("/api/Musteri/CariGetirID"), kod, yuk);
        SevkIslemleriBack b;
        const auto c = bekle(b.getCari(42));
        QTEST(c.has_value(), "bulundu");
        if (c)
            QCOMPARE(c->value("LOGICALREF").toInt(), 42);
        QCOMPARE(m_o->servis->isteklerYolu(L("/api/Musteri/CariGetirID")).value(0).form.value("cari_id"), L("42"));
    }

    // The type picks the path: 1 goes to the conversion, 2 to 4 go to the control call. The
    // special code moves one step on the way out, WEB to HAZIR for type 1 and HAZIR to OK for type
    // 2; the other rows send it as it came, including lower-case "web".
    void fisOnay_data()
    {
        QTest::addColumn<qint64>("tur");
        QTest::addColumn<QString>("ozelKod");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("giden");
        QTest::newRow("dispatch note to invoice") << qint64(1) << "WEB" << "/api/Belge/LogoIrsaliyedenFaturayaDonustur"
                                                  << "HAZIR";
        QTest::newRow("invoice control") << qint64(2) << "HAZIR" << "/api/Belge/StokFisKontrol" << "OK";
        QTest::newRow("dispatch-note control") << qint64(3) << "" << "/api/Belge/StokFisKontrol" << "";
        QTest::newRow("transfer control") << qint64(4) << "OK" << "/api/Belge/StokFisKontrol" << "OK";
        QTest::newRow("letter case counts") << qint64(2) << "web" << "/api/Belge/StokFisKontrol" << "web";
    }
    void fisOnay()
    {
        QFETCH(qint64, tur);
        QFETCH(QString, ozelKod);
        QFETCH(QString, yol);
        kullanici({ { "SLSMAN_USERNAME", "ayse" } });
        // Success is scripted for the expected path, and the recorded requests are read from that
        // same path below.
        m_o->servis->sonucVer(yol, 1);
        SevkIslemleriBack b;
        QVERIFY(bekle(b.setLogoStokFisOnay(tur, 700, ozelKod, L("a1"))).basarili());
        const auto istekler = m_o->servis->isteklerYolu(yol);
        QCOMPARE(istekler.size(), 1);
        const auto f = istekler.first().form;
        // The slip number goes out under two field names, and both must carry the same value.
        QCOMPARE(f.value("stok_fis_id"), L("700"));
        QCOMPARE(f.value("logicalref"), L("700"));
        QCOMPARE(f.value("islemTuru"), QString::number(tur));
        QTEST(f.value("specode"), "giden");
        QCOMPARE(f.value("docode"), L("ayse"));
        QCOMPARE(f.value("aciklama"), L("a1"));
        QCOMPARE(f.value("aciklama2"), QString());
        // The last argument was left out, and its default sends "1"; fisOnayCevabi() passes 0 to
        // get "0".
        QCOMPARE(f.value("kalemAktarimiYapilacak"), L("1"));
    }

    // A refusal keeps the service's own message for the screen. The staff record has no
    // SLSMAN_USERNAME here, and docode then goes out empty instead of stopping the call.
    void fisOnayCevabi()
    {
        kullanici({ { "SLSMAN_USERNAME", QVariant() } });
        m_o->servis->sonucVer(L("/api/Belge/StokFisKontrol"), 99, QVariant(), L("olmadı"));
        SevkIslemleriBack b;
        const IslemSonucu cevap = bekle(b.setLogoStokFisOnay(2, 700, QString(), {}, {}, {}, 0));
        QVERIFY(!cevap.basarili());
        QCOMPARE(cevap.mesaj(), L("olmadı"));
        const auto f = m_o->servis->isteklerYolu(L("/api/Belge/StokFisKontrol")).value(0).form;
        QCOMPARE(f.value("docode"), QString());
        QCOMPARE(f.value("kalemAktarimiYapilacak"), L("0"));
        // A dropped connection must also come back as an unsuccessful result, so the caller has
        // one check for both kinds of failure.
        m_o->servis->arizaEkle(FakeService::Ariza::BaglantiKes);
        QVERIFY(!bekle(b.setLogoStokFisOnay(2, 700, QString())).basarili());
    }
};

// The class has Q_OBJECT inside a .cpp, so its .moc must be included after the class; without it
// the meta-object code is missing at link time.
KAV_TEST(SevkIslemleriBackTest)
#include "tst_SevkIslemleriBackTest.moc"
