#include "BllResim.h"
#include "BllSabit.h"
#include "EkranBaglantilari.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwAgResmi.h"
#include "KwBetik.h"
#include "KwDialogs.h"
#include "M_USER.h"
#include "OrtakNative.h"
#include "Static.h"
#include "TestOrtami.h"
#include "V806.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

// The program's window installs every bridge from the business layer to the screen.
class EkranBaglantilariTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pencereHepsiniKurar_data()
    {
        QTest::addColumn<int>("sira");
        for (int i = 0; i < EkranBaglantilari::tablo().size(); ++i)
            QTest::newRow(EkranBaglantilari::tablo().at(i).ad) << i;
    }
    void pencereHepsiniKurar()
    {
        QFETCH(int, sira);
        TestOrtami ortam;
        for (const auto &b : EkranBaglantilari::tablo())
            b.bosalt();
        const auto &b = EkranBaglantilari::tablo().at(sira);
        QVERIFY(!b.kurulu());
        ilkKurulum() = false;
        V806 kok;
        QVERIFY2(b.kurulu(), b.ad);
    }

    // An alert of the business layer reaches the dialog service, not only the log.
    void uyariEkranaGelir()
    {
        TestOrtami ortam;
        ilkKurulum() = false;
        V806 kok;
        KwBetik betik;
        betik.onay(true);
        bekle(BllSabit::uyari()(QStringLiteral("Vadesi geçmiş borç")));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
    }

    // A user downloaded after start-up keeps its password, encrypted; an empty stored
    // password would let anyone in with an empty one.
    void kullaniciSifresiSaklanir()
    {
        TestOrtami ortam;
        ilkKurulum() = false;
        V806 kok;
        const QString saklanan
            = M_USER::saklanacakSatir({ { "SLSMAN_PASSWORD", "demo806" } }).value("SLSMAN_PASSWORD").toString();
        QVERIFY(!saklanan.isEmpty());
        QVERIFY(!saklanan.contains("demo806"));
        QCOMPARE(OrtakNative::alanCoz(saklanan), QStringLiteral("demo806"));
    }

    // The picture viewer's loader fetches the picture the image repository names.
    void resimServistenGelir()
    {
        TestOrtami ortam;
        FakeService servis;
        QImage resim(40, 20, QImage::Format_RGB32);
        resim.fill(Qt::red);
        QByteArray png;
        QBuffer tampon(&png);
        tampon.open(QIODevice::WriteOnly);
        resim.save(&tampon, "PNG");
        KavLocalStorage().storageServisBilgisiEkle({ { "Adres", servis.adres() }, { "ServisTanimi", "Kurulum" } });
        const QString yol = BllResim().resimGetirWidget(7, 1, 100, "a.png").adres.path();
        servis.isleyici(yol, [png](const FakeService::Istek &) {
            FakeService::Cevap c;
            c.body = png;
            c.contentType = "image/png";
            return c;
        });
        ilkKurulum() = false;
        V806 kok;
        std::unique_ptr<QWidget> w(KwDialogs::resimGetirici()(7, 1, "a.png", 100));
        auto *ag = qobject_cast<KwAgResmi *>(w.get());
        QVERIFY(ag);
        QTRY_VERIFY(ag->yuklendi());
        QCOMPARE(ag->pixmap().width(), 100);
    }
};

KAV_TEST(EkranBaglantilariTest)
#include "tst_EkranBaglantilariTest.moc"
