/*
 * Checks how a page class name becomes an open page. A name without a registered maker gets a
 * placeholder page, a registered one is built by its maker from the given arguments, and a hook
 * set in acici takes the place of opening a page. The hook is shared state, so it is cleared after
 * each test.
 */
#include "HazirDegilPage.h"
#include "KavTestRegistry.h"
#include "KwAppBar.h"
#include "KwNavigator.h"
#include "SayfaKayitlari.h"
#include "TestOrtami.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>

class SayfaKayitlariTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The hook set in the last test refers to that test's local variables, so it must not outlive
    // the test.
    void cleanup() { SayfaKayitlari::acici() = {}; }

    void kayitsizSinifHazirDegilSayfasiAcar()
    {
        TestOrtami ortam;
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        // The task finishes when the page is closed, so it is kept and not waited for here;
        // waiting before pop(7) would never return.
        auto gorev = SayfaKayitlari::ac(&yigin, QStringLiteral("YokBoyleSayfa"), { { "mod", 2 } });
        auto *sayfa = qobject_cast<HazirDegilPage *>(nav.ustSayfa());
        QVERIFY(sayfa);
        QCOMPARE(sayfa->objectName(), QString("hazirDegil:YokBoyleSayfa"));
        // no text for the class: its code name is not shown as the title
        QCOMPARE(sayfa->findChild<KwAppBar *>()->baslikEtiketi()->text(), QString());
        QCOMPARE(nav.rotaAdlari().last(), QString("YokBoyleSayfa"));
        nav.pop(7);
        QCOMPARE(QCoro::waitFor(gorev), QVariant(7));
    }

    void kayitliSinifArgumanlarlaYapilir()
    {
        TestOrtami ortam;
        QVariantMap gelen;
        SayfaKayitlari::kaydet(QStringLiteral("DenemeSayfasi"), [&gelen](const QVariantMap &a) {
            gelen = a;
            auto *w = new QLabel;
            w->setObjectName(QStringLiteral("deneme"));
            return w;
        });
        QVERIFY(SayfaKayitlari::kayitli(QStringLiteral("DenemeSayfasi")));
        std::unique_ptr<QWidget> w(SayfaKayitlari::yap(QStringLiteral("DenemeSayfasi"), { { "mod", 3 } }));
        QCOMPARE(w->objectName(), QString("deneme"));
        QCOMPARE(gelen.value("mod").toInt(), 3);
    }

    void testKaydediciAcilanSayfayiVeArgumanlariGorur()
    {
        QString sinif;
        QVariantMap argumanlar;
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            sinif = s;
            argumanlar = a;
            co_return QVariant(QStringLiteral("secildi"));
        };
        // The null parent is enough because the hook answers, and its result comes back as that of
        // the modal page.
        const QVariant sonuc
            = QCoro::waitFor(SayfaKayitlari::modalAc(nullptr, QStringLiteral("BelgeKodTanimlariPage"), { { "tur", 1 } }));
        QCOMPARE(sonuc.toString(), QString("secildi"));
        QCOMPARE(sinif, QString("BelgeKodTanimlariPage"));
        QCOMPARE(argumanlar.value("tur").toInt(), 1);
    }
};

KAV_TEST(SayfaKayitlariTest)
#include "tst_SayfaKayitlariTest.moc"
