#include "BekleyenGonderim.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

// A send waiting for its answer, as the key-value store keeps it.
class BekleyenGonderimTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;

private Q_SLOTS:
    void init() { m_ortam = std::make_unique<TestOrtami>(); }
    void cleanup() { m_ortam.reset(); }

    // What went is what goes again, with what the caller kept beside it, for any object of
    // that name; once settled nothing waits.
    void gidenAyniGider()
    {
        const KavHttp::Form form { { QStringLiteral("eklenecek_siparisler"),
                                       QStringLiteral(
                                           "[{\"ORDER_FICHE\":{\"GUID\":\"ğüş-1\",\"FICHENO\":\"F 7&8\"}}]") },
            { QStringLiteral("hedef_depo"), QStringLiteral("5") } };
        BekleyenGonderim(QStringLiteral("a"))
            .baslat(form, { { QStringLiteral("satirlar"), QVariantList { qint64(3), qint64(4) } } });
        const BekleyenGonderim b(QStringLiteral("a"));
        QVERIFY(b.bekliyor());
        QCOMPARE(b.form(), form);
        QCOMPARE(b.ek().value(QStringLiteral("satirlar")).toList(), (QVariantList { qint64(3), qint64(4) }));
        QVERIFY(!BekleyenGonderim(QStringLiteral("b")).bekliyor());
        BekleyenGonderim(QStringLiteral("a")).bitir();
        QVERIFY(!b.bekliyor());
        QVERIFY(b.form().isEmpty());
    }

    // A record that cannot be posted again as it went is no wait: the keys alone, as an
    // earlier version kept them, or a damaged text.
    void gonderilemeyenKayit_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("anahtarlar") << QStringLiteral(R"({"GUID":"g","FICHENO":"F","satirlar":[1]})");
        QTest::newRow("yarim") << QStringLiteral(R"({"form":)");
        QTest::newRow("form liste") << QStringLiteral(R"({"form":[]})");
    }
    void gonderilemeyenKayit()
    {
        QFETCH(QString, metin);
        KavLocalStorage().setLocalStorageString(QStringLiteral("a"), metin);
        const BekleyenGonderim b(QStringLiteral("a"));
        QVERIFY(!b.bekliyor());
        QVERIFY(b.form().isEmpty());
    }
};

KAV_TEST(BekleyenGonderimTest)
#include "tst_BekleyenGonderimTest.moc"
