#include "KavTestRegistry.h"
#include "KwButton.h"
#include "KwKaydetEylemi.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>
#include <stdexcept>

namespace {

// Holds a request until `birak` fires.
class Kapi : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void birak();
};

} // namespace

// The kit's busy save action: one run at a time, back on whatever answer.
class KwKaydetEylemiTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A second press and a second Enter while the first request is held run nothing; the
    // action comes back once the request ends, however it ends.
    void ikinciBasisCalismaz_data()
    {
        QTest::addColumn<bool>("hataAtar");
        QTest::newRow("answer") << false;
        QTest::newRow("exception") << true;
    }
    void ikinciBasisCalismaz()
    {
        QFETCH(bool, hataAtar);
        QWidget sayfa;
        auto *ly = new QVBoxLayout(&sayfa);
        auto *eylem = new KwKaydetEylemi(&sayfa);
        Kapi kapi;
        int calisan = 0;
        auto is = [&]() -> QCoro::Task<void> {
            ++calisan;
            co_await qCoro(&kapi, &Kapi::birak);
            if (hataAtar)
                throw std::runtime_error("refused");
        };
        KwButton::Ayarlar a;
        a.child = QStringLiteral("Kaydet");
        a.onPressed = [&] { eylem->calistir(is); };
        auto *buton = new KwButton(a);
        auto *alan = new QLineEdit;
        connect(alan, &QLineEdit::returnPressed, eylem, [&] { eylem->calistir(is); });
        ly->addWidget(buton);
        ly->addWidget(alan);
        eylem->bagla(buton);
        eylem->bagla(alan);
        sayfa.show();

        QTest::mouseClick(buton, Qt::LeftButton);
        QCOMPARE(calisan, 1);
        QVERIFY(eylem->mesgul());
        QVERIFY(!buton->isEnabled());
        QVERIFY(!alan->isEnabled());
        QTest::mouseClick(buton, Qt::LeftButton);
        QTest::keyClick(alan, Qt::Key_Return);
        eylem->calistir(is); // a direct call too
        QCOMPARE(calisan, 1);

        Q_EMIT kapi.birak();
        QTRY_VERIFY(!eylem->mesgul());
        QVERIFY(buton->isEnabled());
        QVERIFY(alan->isEnabled());
        QTest::keyClick(alan, Qt::Key_Return);
        QCOMPARE(calisan, 2);
        Q_EMIT kapi.birak();
        QTRY_VERIFY(!eylem->mesgul());
    }

    // A widget the page turned off for its own reason stays off after the run.
    void sayfaninKapattigiKapaliKalir()
    {
        QWidget sayfa;
        auto *eylem = new KwKaydetEylemi(&sayfa);
        auto *alan = new QLineEdit(&sayfa);
        alan->setEnabled(false);
        eylem->bagla(alan);
        Kapi kapi;
        eylem->calistir([&]() -> QCoro::Task<void> { co_await qCoro(&kapi, &Kapi::birak); });
        Q_EMIT kapi.birak();
        QTRY_VERIFY(!eylem->mesgul());
        QVERIFY(!alan->isEnabled());
    }

    // The page closes while its request is held: the answer touches none of its widgets.
    void beklerkenSayfaKapanir()
    {
        auto *sayfa = new QWidget;
        auto *eylem = new KwKaydetEylemi(sayfa);
        auto *alan = new QLineEdit(sayfa);
        eylem->bagla(alan);
        Kapi kapi;
        bool bitti = false;
        eylem->calistir([&]() -> QCoro::Task<void> {
            co_await qCoro(&kapi, &Kapi::birak);
            bitti = true;
        });
        QVERIFY(!alan->isEnabled());
        delete sayfa;
        Q_EMIT kapi.birak();
        QTRY_VERIFY(bitti);
    }
};

KAV_TEST(KwKaydetEylemiTest)
#include "tst_KwKaydetEylemiTest.moc"
