#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "V806Rotalar.h"
#include "Yetki.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

namespace {

QVariantMap kayit(const QString &bilesen, bool erisim, const QString &kultur = QStringLiteral("tr-TR"))
{
    return { { "PAGE_ID", 1 }, { "PAGE_COMPONENT", bilesen }, { "CULTURE", kultur }, { "C_ACCESS", erisim } };
}

// Every page the route table opens by class, and the pages opened only by class name.
QStringList sinifListesi()
{
    QStringList l { QStringLiteral("DinamikSayfaPage"), QStringLiteral("PersonelEkleGuncellePage"),
        QStringLiteral("PersonelYetkiPage"), QStringLiteral("AyarSistemPage"), QStringLiteral("AyarV604Page") };
    for (const RotaTanimi &r : V806Rotalar::tablo())
        if (!l.contains(r.sayfaSinifi))
            l << r.sayfaSinifi;
    return l;
}

} // namespace

class SayfaYetkisiTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        // a plain salesman
        KavLocalStorage().storagePersonelEkle({ { "ID", 21 }, { "AUTH_ID", 3 } });
    }
    void cleanup()
    {
        Yetki::sayfalar().clear();
        SayfaKayitlari::acici() = {};
        m_ortam.reset();
    }

    // Every route of the table: its record without access keeps the page from being built
    // and says so once; with access, or with no record of its own, it opens.
    void rotalar_data()
    {
        QTest::addColumn<QString>("rota");
        for (const RotaTanimi &r : V806Rotalar::tablo())
            if (r.ad != "/girisPage")
                QTest::newRow(qPrintable(r.ad)) << r.ad;
    }
    void rotalar()
    {
        QFETCH(QString, rota);
        const QString bilesen = rota.mid(1);
        struct Durum
        {
            QVariantList kayitlar;
            bool acilir;
        };
        const QList<Durum> durumlar {
            { { kayit(bilesen, false) }, false },
            { { kayit(bilesen, false), kayit(bilesen, false, "en-US") }, false },
            { { kayit(bilesen, true) }, true },
            { { kayit(QStringLiteral("BaskaPage"), false) }, true },
            { {}, true },
        };
        for (const Durum &d : durumlar) {
            Yetki::sayfalar() = d.kayitlar;
            QStackedWidget yigin;
            KwNavigator nav(&yigin);
            int yapilan = 0;
            nav.rotaEkle(rota, [&yapilan](const QVariant &) -> QWidget * {
                ++yapilan;
                return new QWidget;
            });
            KwBetik betik;
            betik.onay(true);
            auto gorev = nav.pushNamed(rota);
            QCOMPARE(yapilan, d.acilir ? 1 : 0);
            QCOMPARE(nav.derinlik(), d.acilir ? 1 : 0);
            QCOMPARE(betik.sorulanlar, d.acilir ? QStringList {} : QStringList { "showAlert: Uyarı" });
            if (d.acilir)
                nav.pop();
            QCoro::waitFor(gorev);
        }
    }

    // A page opened by its class name, pushed or in a modal, and one built into another.
    void siniflar_data()
    {
        QTest::addColumn<QString>("sinif");
        for (const QString &s : sinifListesi())
            QTest::newRow(qPrintable(s)) << s;
    }
    void siniflar()
    {
        QFETCH(QString, sinif);
        QStringList acilan;
        SayfaKayitlari::acici() = [&acilan](const QString &s, const QVariantMap &) -> QCoro::Task<QVariant> {
            acilan << s;
            co_return QVariant();
        };
        Yetki::sayfalar() = { kayit(sinif, false) };
        {
            KwBetik betik;
            betik.onay(true).onay(true);
            QCoro::waitFor(SayfaKayitlari::ac(nullptr, sinif));
            QCoro::waitFor(SayfaKayitlari::modalAc(nullptr, sinif));
            QCOMPARE(acilan, QStringList {});
            QCOMPARE(betik.sorulanlar, (QStringList { "showAlert: Uyarı", "showAlert: Uyarı" }));
        }
        std::unique_ptr<QWidget> gomulu(SayfaKayitlari::yap(sinif));
        QCOMPARE(gomulu->objectName(), QString("yetkisizSayfa"));
        QCOMPARE(gomulu->findChild<QLabel *>()->text(),
            Static::getLangData("Bu işlemi yapmaya yetkiniz yoktur. Ekran kapatılacaktır."));

        Yetki::sayfalar() = { kayit(sinif, true) };
        QCoro::waitFor(SayfaKayitlari::ac(nullptr, sinif));
        QCOMPARE(acilan, QStringList { sinif });
    }

    // A page pushed whole under a closed name is not shown and goes at once.
    void kurulmusSayfaAcilmaz()
    {
        Yetki::sayfalar() = { kayit(QStringLiteral("PersonellerPage"), false) };
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        KwBetik betik;
        betik.onay(true).onay(true);
        QPointer<QWidget> sayfa = new QWidget;
        QCoro::waitFor(nav.push(sayfa, QStringLiteral("/PersonellerPage")));
        QVERIFY(!sayfa);
        QPointer<QWidget> ikinci = new QWidget;
        QCoro::waitFor(nav.pushReplacement(ikinci, QStringLiteral("PersonellerPage")));
        QVERIFY(!ikinci);
        QCOMPARE(nav.derinlik(), 0);
        QCOMPARE(betik.sorulanlar.size(), 2);
    }

    // The sign-in page, where a reset or a sign-out lands, opens whatever the records say.
    void girisSayfasiHepAcilir()
    {
        Yetki::sayfalar() = { kayit(QStringLiteral("girisPage"), false) };
        QVERIFY(KwNavigator::acilabilir(QStringLiteral("/girisPage")));
    }

    // Only a page's own records close it; one granting record in any language opens it.
    void kayitsizSayfaAcilir()
    {
        Yetki::sayfalar() = { kayit(QStringLiteral("PersonellerPage"), false) };
        QVERIFY(Yetki::sayfaKapali(QStringLiteral("/PersonellerPage")));
        QVERIFY(!Yetki::sayfaKapali(QStringLiteral("PersonelCarileriPage")));
        QVERIFY(!Yetki::sayfaKapali(QString()));
        Yetki::sayfalar() << kayit(QStringLiteral("PersonellerPage"), true, "en-US");
        QVERIFY(!Yetki::sayfaKapali(QStringLiteral("PersonellerPage")));
    }
};

KAV_TEST(SayfaYetkisiTest)
#include "tst_SayfaYetkisiTest.moc"
