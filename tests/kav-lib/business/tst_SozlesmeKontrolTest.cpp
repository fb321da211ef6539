/*
 * Tests the check that compares what a customer would hold after a document with the maximum in
 * the matching contracts. Each test stores contract rows, and in some cases cylinders, then hands
 * outgoing and incoming lines to the check and compares the returned text, which is empty when
 * nothing is exceeded. The customer is the same throughout, so the contract rows decide what
 * applies. The check is switched by a static setting that init turns on and cleanup turns off.
 */
#include "BllSozlesmeDetay.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {

// A document line: item ref, item code, special code and quantity (none when negative).
M_ORDER_LINE satir(qint64 stokRef, const QString &kod, const QString &ozelKod, double miktar)
{
    M_ORDER_LINE s;
    s.setDeger(QStringLiteral("STOCKREF"), stokRef);
    s.setDeger(QStringLiteral("STOCK_CODE"), kod);
    s.setDeger(QStringLiteral("SPECODE"), ozelKod);
    // A negative quantity is only a marker: -1 stores an invalid QVariant, so the line has no
    // AMOUNT at all instead of a negative one.
    s.setDeger(QStringLiteral("AMOUNT"), miktar < 0 ? QVariant() : QVariant(miktar));
    return s;
}

// The first two columns choose the contract, by customer pattern and priority; the last two limit
// it, by item pattern and maximum. Priority and maximum are QVariant so that eksikAlanHataVerir
// can leave them out.
QVariantMap sozlesmeSatiri(const QString &cariDeseni, QVariant oncelik, const QString &desen, QVariant enCok)
{
    return { { "SOZLESME_OZEL_ALAN1", cariDeseni }, { "SOZLESME_OZEL_ALAN2", oncelik }, { "OZEL_ALAN1", desen },
        { "MAX_MIKTAR", enCok } };
}

using Satirlar = QList<M_ORDER_LINE>;

// The middle of the expected message. The limit 5.0 is fixed in the text, so it suits only
// contracts with that maximum; the pattern goes in front and the counted quantity behind.
const QString mesaj5 = QStringLiteral(" kodlu sözleşmenin şartlarına göre max 5.0 kadar çıkışı yapılabilir. "
                                      "İşlem yapılan miktar: ");

} // namespace

class SozlesmeKontrolTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;

    // The code C-007 is reached by the pattern C-* and the special code by BAYI, so contracts can
    // match in either way. The reference 7 ties the customer to the cylinders of tupVer.
    static M_CLCARD cari()
    {
        M_CLCARD c;
        c.setDeger(QStringLiteral("LOGICALREF"), 7);
        c.setDeger(QStringLiteral("CODE"), QStringLiteral("C-007"));
        c.setDeger(QStringLiteral("SPECODE"), QStringLiteral("BAYI"));
        return c;
    }

    static QString kontrol(const Satirlar &cikan, const Satirlar &giren = {})
    {
        LINE_DETAILS d;
        d.CIKAN_DETAYLAR = cikan;
        d.GIREN_DETAYLAR = giren;
        return bekle(BllSozlesmeDetay().sozlesmeKontol(cari(), d));
    }

    // Puts cylinders at customer 7. State 8 is the one that counts as being there. The serial
    // number holds state and index, S8-0 or S1-0 for example, so batches with different states do
    // not collide.
    static void tupVer(int adet, qint64 durum = 8)
    {
        for (int i = 0; i < adet; ++i)
            BaseRepository(QStringLiteral("M_TUP_KIMLIK_KARTI"))
                .insertOrUpdate({ { "SON_DURUM_MUSTERI_ID", 7 }, { "HAREKET_DURUM_ID", durum },
                    { "SERI_NO", QStringLiteral("S%1-%2").arg(durum).arg(i) } });
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        Static::ayarlarJsonSistem().insert(QStringLiteral("SOZLESME_KONTROL"), true);
    }

    void cleanup()
    {
        Static::ayarlarJsonSistem().insert(QStringLiteral("SOZLESME_KONTROL"), false);
        m_ortam.reset();
    }

    void sinir_data()
    {
        QTest::addColumn<QString>("desen");
        QTest::addColumn<Satirlar>("cikan");
        QTest::addColumn<Satirlar>("giren");
        QTest::addColumn<QString>("beklenen");
        const Satirlar dortTup { satir(1, "TUP12", "", 3), satir(1, "TUP12", "", 1) };
        const Satirlar birGeri { satir(1, "TUP12", "", 1) };
        // The total is cylinders held plus outgoing minus incoming: 3 + 4 - 1 = 6, above 5. The
        // next row gives 3 + 2 - 1 = 4 and stays silent.
        QTest::newRow("asilir") << "TUP*" << dortTup << birGeri << QStringLiteral("TUP*") + mesaj5 + "6.0";
        QTest::newRow("icinde kalir") << "TUP*" << Satirlar { satir(1, "TUP12", "", 2) } << birGeri << "";
        // With a star the text may stand anywhere in the code, so TUP* also matches XTUP9, and 3 +
        // 4 = 7 is reported.
        QTest::newRow("yildizli desen icerir") << "TUP*" << Satirlar { satir(2, "XTUP9", "", 4) } << Satirlar {}
                                               << QStringLiteral("TUP*") + mesaj5 + "7.0";
        QTest::newRow("ozel koddan eslesir") << "*LPG*" << Satirlar { satir(2, "A1", "LPG-12", 3) } << Satirlar {}
                                             << QStringLiteral("*LPG*") + mesaj5 + "6.0";
        // Without a star the code must be equal, so TUP12 does not cover TUP123 and the quantity
        // of 4 is not checked.
        QTest::newRow("yildizsiz desen tam esit") << "TUP12" << Satirlar { satir(2, "TUP123", "", 4) } << Satirlar {}
                                                  << "";
        QTest::newRow("yildizsiz desen esit") << "TUP12" << Satirlar { satir(2, "TUP12", "", 3) } << Satirlar {}
                                              << QStringLiteral("TUP12") + mesaj5 + "6.0";
        // an outgoing line without quantity counts one piece
        QTest::newRow("miktarsiz cikan bir") << "TUP*" << Satirlar { satir(1, "TUP12", "", 2), satir(1, "TUP12", "", -1) }
                                            << Satirlar {} << QStringLiteral("TUP*") + mesaj5 + "6.0";
        // a lone incoming line without quantity still takes one back
        QTest::newRow("miktarsiz tek giren bir") << "TUP*" << Satirlar { satir(1, "TUP12", "", 3) }
                                                << Satirlar { satir(1, "TUP12", "", -1) } << "";
    }

    void sinir()
    {
        QFETCH(QString, desen);
        QFETCH(Satirlar, cikan);
        QFETCH(Satirlar, giren);
        QFETCH(QString, beklenen);
        tupVer(3);
        tupVer(2, 1); // not at the customer any more
        BllSozlesmeDetay().insertOrUpdate(sozlesmeSatiri("C-*", 1, desen, 5.0));
        QCOMPARE(kontrol(cikan, giren), beklenen);
    }

    // The cylinders already there count in full, not one list page of them.
    void sayfadanFazlaTupSayilir()
    {
        // With a page size of 2, counting one page would give 2 + 2 = 4 and no message; all four
        // cylinders give 6. The setting is removed before the comparison, which may return early.
        Static::ayarlarJson().insert(QStringLiteral("LIST_AMOUNT"), 2);
        tupVer(4);
        BllSozlesmeDetay().insertOrUpdate(sozlesmeSatiri("C-*", 1, "TUP*", 5.0));
        const QString sonuc = kontrol(Satirlar { satir(1, "TUP12", "", 2) });
        Static::ayarlarJson().remove(QStringLiteral("LIST_AMOUNT"));
        QCOMPARE(sonuc, QStringLiteral("TUP*") + mesaj5 + "6.0");
    }

    void enDusukOncelikliSozlesme()
    {
        BllSozlesmeDetay repo;
        // Its limit of 1 would be broken by both calls below, but its priority number 2 loses to
        // the contracts with 1.
        repo.insertOrUpdate(sozlesmeSatiri("C-*", 2, "TUP*", 1.0));
        repo.insertOrUpdate(sozlesmeSatiri("BAYI", 1, "TUP*", 5.0));
        repo.insertOrUpdate(sozlesmeSatiri("BAYI", 1, "A*", 5.0));
        // Has the lowest number of all, yet its pattern does not fit the customer, so it must not
        // take part in choosing the priority.
        repo.insertOrUpdate(sozlesmeSatiri("BASKA*", 0, "TUP*", 0.0));
        QCOMPARE(kontrol({ satir(1, "TUP12", "", 4) }), QString());
        // Both contracts of priority 1 apply together, and each exceeded one adds its own message,
        // separated by a line break.
        QCOMPARE(kontrol({ satir(1, "TUP12", "", 6), satir(2, "A5", "", 7) }),
            QStringLiteral("TUP*") + mesaj5 + "6.0\r\nA*" + mesaj5 + "7.0");
    }

    void herCariyeYildiz()
    {
        BllSozlesmeDetay().insertOrUpdate(sozlesmeSatiri("*", 3, "*", 5.0));
        QCOMPARE(kontrol({ satir(1, "X", "", 6) }), QStringLiteral("*") + mesaj5 + "6.0");
    }

    void sozlesmeYoksaVeyaKapaliysaBos()
    {
        // The limit of 0 would be exceeded by any quantity, so an empty result shows that the
        // contract was not applied to this customer.
        BllSozlesmeDetay().insertOrUpdate(sozlesmeSatiri("BASKA", 1, "*", 0.0));
        QCOMPARE(kontrol({ satir(1, "X", "", 6) }), QString());
        // Now a contract does match by the exact customer code, so only the setting turned off
        // below can keep the result empty.
        BllSozlesmeDetay().insertOrUpdate(sozlesmeSatiri("C-007", 1, "*", 0.0));
        Static::ayarlarJsonSistem().insert(QStringLiteral("SOZLESME_KONTROL"), false);
        QCOMPARE(kontrol({ satir(1, "X", "", 6) }), QString());
    }

    void eksikAlanHataVerir_data()
    {
        QTest::addColumn<QVariant>("oncelik");
        QTest::addColumn<QVariant>("enCok");
        QTest::newRow("oncelik yok") << QVariant() << QVariant(5.0);
        QTest::newRow("en cok yok") << QVariant(1) << QVariant();
    }

    void eksikAlanHataVerir()
    {
        QFETCH(QVariant, oncelik);
        QFETCH(QVariant, enCok);
        // The quantity of 1 is under the limit of 5 in the first row, so the exception comes from
        // the missing field and not from an exceeded maximum.
        BllSozlesmeDetay().insertOrUpdate(sozlesmeSatiri("C-*", oncelik, "*", enCok));
        QVERIFY_THROWS_EXCEPTION(KavHata, kontrol({ satir(1, "X", "", 1) }));
    }
};

KAV_TEST(SozlesmeKontrolTest)
#include "tst_SozlesmeKontrolTest.moc"
