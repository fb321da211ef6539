/*
 * Calls UretimBack directly and checks both what it sends and what it makes of the answer. Each
 * test waits for the call with bekle and then reads the recorded request, in several cases
 * including the order of its fields. Settings and rights go into shared static maps before the
 * call, as the defaults are read from there. A production or delete call comes down to a bool,
 * while the list calls give an optional, where no value means no usable answer and differs from an
 * empty list.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "UretimBack.h"
#include "UretimTestOrtami.h"

#include <QRegularExpression>

// The production service's requests: their fields in order, the run's defaults and the
// category filter of the recipe list.
class UretimBackTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<UretimTestOrtami> m_o;

    // Needs a production call that has already been awaited, since last() must not be used on an
    // empty list.
    FakeService::Istek sonUretim() const { return m_o->istekler("/Belge/UretimFisiOlustur").last(); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<UretimTestOrtami>(); }
    void cleanup() { m_o.reset(); }

    // The texts expect a dot between thousands, a decimal comma and eight decimals, so 1234.5
    // becomes 1.234,50000000.
    void uretAlanlari_data()
    {
        QTest::addColumn<double>("miktar");
        QTest::addColumn<QString>("metin");
        QTest::newRow("fraction") << 2.5 << "2,50000000";
        QTest::newRow("thousands") << 1000.0 << "1.000,00000000";
        QTest::newRow("both") << 1234.5 << "1.234,50000000";
    }
    void uretAlanlari()
    {
        QFETCH(double, miktar);
        UretimBack b;
        // A fixed moment with single-digit parts and 125 ms shows that the zeros are padded and
        // the milliseconds are sent.
        const QDateTime t(QDate(2024, 3, 5), QTime(14, 7, 9, 125));
        QVERIFY(bekle(b.uret(miktar, t, 42, "F-1")));
        const auto i = sonUretim();
        // The full list is compared, so an added, missing or moved field fails here. No manual
        // lines were given, hence no manuel_uretim_detaylari.
        QCOMPARE(UretimTestOrtami::alanSirasi(i),
            QStringList(
                { "miktar", "tarih", "master_ref", "belge_no", "tersIslem", "kaynakDepo", "hedefDepo", "altUretim" }));
        QTEST(i.form.value("miktar"), "metin");
        QCOMPARE(i.form.value("tarih"), QString("2024-03-05 14:07:09.125"));
        QCOMPARE(i.form.value("master_ref"), QString("42"));
        QCOMPARE(i.form.value("belge_no"), QString("F-1"));
        // The two flags are written differently: tersIslem as 0 or 1, altUretim as the word false
        // or true.
        QCOMPARE(i.form.value("tersIslem"), QString("0"));
        QCOMPARE(i.form.value("altUretim"), QString("false"));
    }

    // Disassembly, sub-recipes and a manual run's lines, which come last.
    void uretSecenekleri()
    {
        UretimBack b;
        UretimSecenekleri s;
        s.takimBoz = true;
        s.altUretim = true;
        // EK is an extra key that must come through, which shows that a line is sent with what it
        // holds, not just its product and amount.
        s.detaylar = { QVariantMap { { "ITEMREF", 9 }, { "AMOUNT", 6.0 }, { "EK", "x" } } };
        QVERIFY(bekle(b.uret(1, QDateTime::currentDateTime(), 42, "F", s)));
        const auto i = sonUretim();
        QCOMPARE(i.form.value("tersIslem"), QString("1"));
        QCOMPARE(i.form.value("altUretim"), QString("true"));
        QCOMPARE(UretimTestOrtami::alanSirasi(i).last(), QString("manuel_uretim_detaylari"));
        // The lines travel as JSON text in one form field. Parsing them back keeps the check free
        // of key order and number format.
        const QVariantList l = KavJson::parse(i.form.value("manuel_uretim_detaylari").toUtf8()).toList();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().toMap().value("EK").toString(), QString("x"));
        QCOMPARE(l.first().toMap().value("AMOUNT").toDouble(), 6.0);
    }

    // Without a slip number uret makes one itself: digits only and at most 15 of them.
    void belgeNo()
    {
        UretimBack b;
        QVERIFY(bekle(b.uret(1, QDateTime::currentDateTime(), 1, QString())));
        const QString no = sonUretim().form.value("belge_no");
        QVERIFY(!no.isEmpty());
        QVERIFY(no.size() <= 15);
        QVERIFY(QRegularExpression("^\\d+$").match(no).hasMatch());
    }

    void depolar_data()
    {
        QTest::addColumn<QVariant>("ayar");
        QTest::addColumn<bool>("verilen");
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<QString>("hedef");
        QTest::newRow("no setting") << QVariant() << false << "0"
                                    << "0";
        QTest::newRow("setting") << QVariant(QVariantMap { { "HAMMADDE_DEPOSU", 3 }, { "URETIMDEN_GIRIS_DEPOSU", 4 } })
                                 << false << "3"
                                 << "4";
        // The given target depot is 0 and must beat the setting's 4, so a depot set to 0 has to be
        // told apart from one that was not set.
        QTest::newRow("given wins") << QVariant(
            QVariantMap { { "HAMMADDE_DEPOSU", 3 }, { "URETIMDEN_GIRIS_DEPOSU", 4 } })
                                    << true << "7"
                                    << "0";
    }
    void depolar()
    {
        QFETCH(QVariant, ayar);
        QFETCH(bool, verilen);
        if (ayar.isValid())
            UretimTestOrtami::uretimAyari(ayar.toMap());
        else
            Static::ayarlarJsonSistem().remove("URETIM_AYAR");
        // The settings map is static and can still hold a value from an earlier row, so the case
        // without a setting removes the key itself.
        UretimSecenekleri s;
        if (verilen) {
            s.kaynakDepo = 7;
            s.hedefDepo = 0;
        }
        UretimBack b;
        bekle(b.uret(1, QDateTime::currentDateTime(), 1, "F", s));
        const auto i = sonUretim();
        QTEST(i.form.value("kaynakDepo"), "kaynak");
        QTEST(i.form.value("hedefDepo"), "hedef");
        // With no manual lines the field is left out altogether, not sent as an empty list.
        QVERIFY(!i.form.contains("manuel_uretim_detaylari"));
    }

    // Only 1 is a yes; a failure made by the client is a no too.
    void sonuclar_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<bool>("evet");
        QTest::newRow("done") << 1 << true;
        QTest::newRow("refused") << 2 << false;
        QTest::newRow("failed") << 99 << false;
    }
    void sonuclar()
    {
        QFETCH(int, kod);
        QFETCH(bool, evet);
        // Both paths get the same code because producing and deleting a recipe must read the
        // result in the same way.
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Belge/UretimFisiOlustur"), kod);
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Malzeme/ReceteSil"), kod);
        UretimBack b;
        QCOMPARE(bekle(b.uret(1, QDateTime::currentDateTime(), 1, "F")), evet);
        QCOMPARE(bekle(b.receteSil(17)), evet);
        QCOMPARE(m_o->istekler("/Malzeme/ReceteSil").last().form.value("recete_id"), QString("17"));
    }

    void receteListesiAlanlari_data()
    {
        QTest::addColumn<QVariant>("kod");
        QTest::addColumn<QString>("gonderilen");
        QTest::newRow("no code") << QVariant() << "";
        QTest::newRow("code") << QVariant("RK1") << "RK1";
    }
    // The field receteYetkiKodu is sent whether or not the user has a code, so one order check
    // serves both rows.
    void receteListesiAlanlari()
    {
        QFETCH(QVariant, kod);
        QVariantMap uretim;
        if (kod.isValid())
            uretim.insert("RECETE_YETKI_KODU", kod);
        UretimTestOrtami::yetki(uretim);
        // The page size comes from this setting and must turn up as take.
        Static::ayarlarJson().insert("LIST_AMOUNT", 25);
        UretimBack b;
        QVERIFY(bekle(b.getReceteler(-1, "masa")).has_value());
        const auto i = m_o->istekler("/Malzeme/ReceteListesiUrunBazli").last();
        QCOMPARE(UretimTestOrtami::alanSirasi(i),
            QStringList({ "urun_id", "aranan", "receteYetkiKodu", "take", "receteID" }));
        QCOMPARE(i.form.value("urun_id"), QString("-1"));
        QCOMPARE(i.form.value("aranan"), QString("masa"));
        QTEST(i.form.value("receteYetkiKodu"), "gonderilen");
        QCOMPARE(i.form.value("take"), QString("25"));
        // No recipe was asked for, and -1 stands for that in the request.
        QCOMPARE(i.form.value("receteID"), QString("-1"));
    }

    // URUNLER is JSON text with product ids. The service returns products 5, 6 and 7 in every row,
    // and kalan lists those the filter must leave.
    void kategoriSuzgeci_data()
    {
        QTest::addColumn<QVariant>("ust");
        QTest::addColumn<QVariant>("alt");
        QTest::addColumn<QList<qint64>>("kalan");
        const QVariant varsayilan = QVariantMap { { "URUNLER", "[]" } };
        // With no top category the lower one's empty list does not filter, so all three stay.
        QTest::newRow("no category") << QVariant() << varsayilan << QList<qint64> { 5, 6, 7 };
        QTest::newRow("top lists 5 and 7")
            << QVariant(QVariantMap { { "URUNLER", "[5,7]" } }) << varsayilan << QList<qint64> { 5, 7 };
        QTest::newRow("top empty text") << QVariant(QVariantMap { { "URUNLER", "" } }) << varsayilan
                                        << QList<qint64> { 5, 6, 7 };
        // A category without URUNLER does not filter either, unlike the next row, where the list
        // is there but empty and nothing passes.
        QTest::newRow("top without list")
            << QVariant(QVariantMap { { "ID", -1 } }) << varsayilan << QList<qint64> { 5, 6, 7 };
        QTest::newRow("top empty list") << QVariant(QVariantMap { { "URUNLER", "[]" } }) << varsayilan
                                        << QList<qint64> {};
        // The two lists are joined, not intersected: [5] and [6] together keep both products.
        QTest::newRow("top and lower") << QVariant(QVariantMap { { "URUNLER", "[5]" } })
                                       << QVariant(QVariantMap { { "URUNLER", "[6]" } }) << QList<qint64> { 5, 6 };
        // A lower category without a list adds nothing and takes nothing away, so the top one's 7
        // remains.
        QTest::newRow("no lower") << QVariant(QVariantMap { { "URUNLER", "[7]" } }) << QVariant(QVariantMap())
                                  << QList<qint64> { 7 };
    }
    void kategoriSuzgeci()
    {
        QFETCH(QVariant, ust);
        QFETCH(QVariant, alt);
        // The answer is not narrowed by category, so the products that go missing can only have
        // been dropped by getReceteler.
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Malzeme/ReceteListesiUrunBazli"), 1,
            QVariantList { receteYap(1, {}, 5), receteYap(2, {}, 6), receteYap(3, {}, 7) });
        UretimBack b;
        // An invalid ust becomes nullopt, which keeps no category apart from a category that has
        // no list.
        const auto l = bekle(
            b.getReceteler(-1, QString(), ust.isValid() ? std::optional(ust.toMap()) : std::nullopt, alt.toMap()));
        // Holds even where nothing passes the filter: the result is then an empty list, not a
        // missing one.
        QVERIFY(l.has_value());
        QList<qint64> kalan;
        for (const QVariantMap &r : *l)
            kalan << r.value("BOMASTER").toMap().value("ITEMREF").toLongLong();
        QTEST(kalan, "kalan");
    }

    // An answer without a list is no list: the caller keeps what it shows.
    void listesizCevap()
    {
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Malzeme/ReceteListesiUrunBazli"), 99, QVariant(), "yok");
        // The code is 1 here but the content is a map, so a good code alone must not count as a
        // list.
        m_o->servis->sonucVer(UretimTestOrtami::yol("/Raporlar/Uretim_Raporlari"), 1, QVariantMap());
        UretimBack b;
        QVERIFY(!bekle(b.getReceteler(-1)).has_value());
        QVERIFY(!bekle(b.getUretimRaporlari(QString(), QDateTime::currentDateTime())).has_value());
    }

    // Gives each call a single date. The field tarih2 must then be that same moment, midnight of
    // the day, and not the end of it.
    void raporVeSatisTarihleri()
    {
        const QDateTime gun(QDate(2024, 3, 5), QTime(0, 0));
        UretimBack b;
        QVERIFY(bekle(b.getUretimRaporlari("x", gun)).has_value());
        QVERIFY(bekle(b.getSatisReceteleri("y", gun)).has_value());
        const auto r = m_o->istekler("/Raporlar/Uretim_Raporlari").last();
        QCOMPARE(UretimTestOrtami::alanSirasi(r), QStringList({ "aranan", "tarih1", "tarih2", "kategori" }));
        QCOMPARE(r.form.value("tarih1"), QString("2024-03-05 00:00:00.000"));
        QCOMPARE(r.form.value("tarih2"), r.form.value("tarih1"));
        // A category that was not given still has its field in the request, as the order check
        // above requires.
        QCOMPARE(r.form.value("kategori"), QString());
        const auto s = m_o->istekler("/Malzeme/SatisReceteGetir").last();
        QCOMPARE(UretimTestOrtami::alanSirasi(s), QStringList({ "aranan", "tarih1", "tarih2", "depoNr" }));
        QCOMPARE(s.form.value("tarih2"), QString("2024-03-05 00:00:00.000"));
        // When no depot is given, the sales recipes are asked for with -1.
        QCOMPARE(s.form.value("depoNr"), QString("-1"));
    }
};

KAV_TEST(UretimBackTest)
#include "tst_UretimBackTest.moc"
