#include "BelgeGirisOrtami.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwDialogs.h"
#include "M_ORDER_LINE.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <qcoro/qcorotask.h>

namespace {
QVariantMap satir()
{
    M_ORDER_LINE s;
    s.setDeger(L("STOCKREF"), 7);
    s.setDeger(L("STOCK_NAME"), L("Çay"));
    s.setDeger(L("PRICE"), 10.0);
    s.setDeger(L("TPRICE"), 10.0);
    s.setDeger(L("AMOUNT"), 2.0);
    s.setDeger(L("VAT"), 20.0);
    return s.toJson();
}

// The checked state of every checkable button of the page: a mode or a switch pressed by
// Enter shows here.
QList<bool> anahtarlar(QWidget *sayfa)
{
    QList<bool> l;
    for (QAbstractButton *b : sayfa->findChildren<QAbstractButton *>())
        if (b->isCheckable())
            l << b->isChecked();
    return l;
}
} // namespace

// The entry screen's windows opened over it (sale window, unit price calculator, general
// discount, line detail) take Enter in a text field as no confirmation: only their check
// button confirms.
class EnterOnaylamazTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;

private Q_SLOTS:
    void init() { m_o = std::make_unique<BelgeGirisOrtami>(); }
    void cleanup() { m_o.reset(); }

    void enterOnaylamaz_data()
    {
        QTest::addColumn<QString>("sayfa");
        QTest::addColumn<QVariantMap>("argumanlar");
        QTest::addColumn<QString>("alan");
        // the sale window's item is read from the database in the test itself
        const QVariantMap satis { { L("cariKart"), BelgeGirisOrtami::cari().toJson() }, { L("belgeTipi"), 2 } };
        QTest::newRow("sale window quantity") << L("SatisOnayPenceresiPage") << satis << L("miktarAlani");
        QTest::newRow("sale window explanation") << L("SatisOnayPenceresiPage") << satis << L("aciklamaAlani");
        const QVariantMap hesap { { L("siparisDetay"), satir() }, { L("mType"), 2 } };
        QTest::newRow("calculator unit price") << L("BirimFiyatHesapPage") << hesap << L("birimFiyatAlani");
        QTest::newRow("calculator currency price") << L("BirimFiyatHesapPage") << hesap << L("dovizFiyatiAlani");
        QTest::newRow("general discount")
            << L("GenelIskontoModalPage") << QVariantMap { { L("belgeYetki"), QVariantMap() } } << L("indirimDegeri");
        QTest::newRow("line detail explanation")
            << L("FaturaFisKalemDetayPage")
            << QVariantMap { { L("siparisDetay"), satir() }, { L("mType"), 2 },
                   { L("cari"), BelgeGirisOrtami::cari().toJson() } }
            << L("satirAciklamaAlani");
    }
    void enterOnaylamaz()
    {
        QFETCH(QString, sayfa);
        QFETCH(QVariantMap, argumanlar);
        QFETCH(QString, alan);
        if (sayfa == L("SatisOnayPenceresiPage"))
            argumanlar.insert(L("urun"), BelgeGirisOrtami::urun(7));
        QWidget *p = SayfaKayitlari::yap(sayfa, argumanlar);
        QVERIFY(p);
        KwDialogs dialogs;
        auto gorev = dialogs.showPageInModal(nullptr, p);
        QLineEdit *e = p->findChild<QLineEdit *>(alan);
        QVERIFY(e);
        QTRY_VERIFY(e->isVisible());
        QVERIFY(e->isEnabled());
        const QList<bool> once = anahtarlar(p);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Return);
        QTest::keyClick(e, Qt::Key_Enter);
        QTest::qWait(50);
        QVERIFY(!gorev.isReady());
        QVERIFY(p->isVisible());
        QCOMPARE(anahtarlar(p), once);
        // the check button still confirms
        auto *onay = p->findChild<QToolButton *>(L("onayButonu"));
        QVERIFY(onay);
        onay->click();
        QTRY_VERIFY(gorev.isReady());
        QVERIFY(QCoro::waitFor(gorev).isValid());
    }
};

KAV_TEST(EnterOnaylamazTest)
#include "tst_EnterOnaylamazTest.moc"
