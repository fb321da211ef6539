#include "KavTestRegistry.h"
#include "KwUI.h"
#include "Static.h"

#include <QLabel>
#include <QTest>
#include <memory>

// What the page tree of the rights editor shows for each page.
class KwSayfaAgaciTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en"))); }

    // A class name the service lists shows as the page's title in the chosen language; a
    // name the language files do not know shows as it came, as plain text.
    void sayfaBasligi_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("class name") << "MusteriListePage" << "Customers";
        QTest::newRow("own name") << "Anket <b>2</b>" << "Anket <b>2</b>";
    }
    void sayfaBasligi()
    {
        QFETCH(QString, ad);
        std::unique_ptr<QWidget> agac(KwUI().treeView(
            QVariantList { QVariantMap { { "PAGE_ID", 1 }, { "PARENT_PAGE_ID", 0 }, { "PAGE_NAME", ad } } }, QIcon(), {}));
        QLabel *l = agac->findChild<QWidget *>("sayfa_1")->findChild<QLabel *>("sayfaAdi");
        QVERIFY(l);
        QTEST(l->text(), "gorunen");
        QCOMPARE(l->textFormat(), Qt::PlainText);
    }
};

KAV_TEST(KwSayfaAgaciTest)
#include "tst_KwSayfaAgaciTest.moc"
