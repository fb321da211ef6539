#include "BllCariKart.h"
#include "HazirDegilPage.h"
#include "KavBekle.h"
#include "KavDil.h"
#include "KavJson.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwAppBar.h"
#include "RaporTestVerisi.h"
#include "SayfaKayitlari.h"
#include "V806Rotalar.h"
#include "musteri_raporlar/musteri_360/Musteri360Page.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <QToolButton>

namespace {
const QString faturaYolu = QStringLiteral("/api/Belge/KapanmayanFaturalar");
const QString cekYolu = QStringLiteral("/api/Belge/MusteriCekSenetHareketleri360");

// Stores a rights document in which the tabs in kapali get 0 and the others of 1 to 5 get 1. Call
// it before building the page, whose selected tab is already settled when the constructor returns.
void haklar(const QList<int> &kapali)
{
    QVariantMap belge;
    for (int i = 1; i <= 5; ++i)
        belge.insert(Musteri360PageState::yetkiAnahtari(i), kapali.contains(i) ? 0 : 1);
    const QVariantMap kok { { "YETKI_ROOT", QVariantMap { { "BELGE_YETKI", belge } } } };
    KavLocalStorage().setLocalStorageString("yetki", QString::fromUtf8(KavJson::yaz(kok)));
}

// Moves the time one hour further from now than the whole days, so that cutting the difference to
// days gives gun back. Without it, 10 days would have shrunk to 9 and a fraction by the time the
// page does its sum. For 0 the result is an hour ago, which still cuts to 0.
QString gunSonra(int gun)
{
    return QDateTime::currentDateTime().addDays(gun).addSecs(gun > 0 ? 3600 : -3600).toString(Qt::ISODate);
}
} // namespace

class Musteri360Test : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporOrtami> m_o;
    // Filled in step with m_argumanlar: the same index in both describes one opening.
    QStringList m_acilanlar;
    QList<QVariantMap> m_argumanlar;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporOrtami>();
        m_acilanlar.clear();
        m_argumanlar.clear();
        // Replaces the opening of pages: it notes the call and finishes at once with an empty
        // result, so no real page is built. The lambda keeps this and stays in a global place,
        // hence the reset in cleanup().
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilanlar << s;
            m_argumanlar << a;
            co_return QVariant();
        };
        // Empty lists are the default; a test that needs rows or a failure sets another answer for
        // its path afterwards, and that one then counts.
        for (const char *y : { "/api/Belge/KapanmayanFaturalar", "/api/Belge/MusteriCekSenetHareketleri360",
                 "/api/Belge/BekleyenSiparisler", "/api/Belge/FaturalanmamisIrsaliyeler" })
            m_o->servis->sonucVer(QLatin1String(y), 1, QVariantList {});
    }
    void cleanup()
    {
        // Drops the lambda, and with it the pointer to this object, before the fixture goes.
        SayfaKayitlari::acici() = nullptr;
        m_o.reset();
    }

    // The first open tab is selected: with 1 closed that is 2, with only 3 open it is 3. With all
    // closed the selection stays at 1, but nothing may be requested.
    void haklar_data()
    {
        QTest::addColumn<QList<int>>("kapali");
        QTest::addColumn<int>("secili");
        QTest::addColumn<QString>("istenen");
        QTest::newRow("tab 1 off") << QList<int> { 1 } << 2 << cekYolu;
        QTest::newRow("only tab 3") << QList<int> { 1, 2, 4, 5 } << 3
                                    << QStringLiteral("/api/Raporlar/CekSenetHareketleriWithCsPay");
        QTest::newRow("no tab") << QList<int> { 1, 2, 3, 4, 5 } << 1 << QString();
    }
    // This method hides the free function of the same name inside the class, so the helper has to
    // be called as ::haklar.
    void haklar()
    {
        QFETCH(QList<int>, kapali);
        QFETCH(int, secili);
        QFETCH(QString, istenen);
        ::haklar(kapali);
        Musteri360Page p(42, 1);
        QCOMPARE(p.state().seciliSekme, secili);
        if (istenen.isEmpty()) {
            // The list of requests is empty at the start too, so a retrying check would pass at
            // once; the pause gives a wrong request time to show up.
            QTest::qWait(100);
            QVERIFY(m_o->servis->istekler.isEmpty());
        } else {
            QTRY_VERIFY(!m_o->servis->isteklerYolu(istenen).isEmpty());
            // The invoice tab is closed in these rows, so its list must not be asked for in the
            // background either.
            QVERIFY(m_o->servis->isteklerYolu(faturaYolu).isEmpty());
        }
        auto *yok = p.findChild<QLabel *>("yetkiYok");
        QCOMPARE(yok != nullptr, kapali.size() == 5);
        if (yok)
            QCOMPARE(yok->text(), QStringLiteral("Yetkiniz Bulunmamaktadır. Yöneticiniz ile iletişime geçiniz."));
        if (secili == 3) {
            // A closed tab has no button at all, rather than a disabled one.
            QCOMPARE(p.findChildren<QToolButton *>(QRegularExpression("^sekme_")).size(), 1);
            QCOMPARE(p.findChild<QToolButton *>("sekme_3")->text(), QStringLiteral("Çek-Senet (Parçalı)"));
            // The report of that customer alone: the grid, no search field, queries for him only.
            auto *rapor = p.findChild<QWidget *>("cekSenetRaporlariParcaliPage");
            QVERIFY(rapor);
            QVERIFY(!rapor->findChild<QWidget *>("raporArama"));
            const auto sorgu = m_o->servis->isteklerYolu(istenen);
            QVERIFY(!sorgu.isEmpty());
            for (const auto &i : sorgu)
                QCOMPARE(i.form.value("cari_id"), QStringLiteral("42"));
        }
    }

    // Unpaid invoices that do not come say so once, with the service's text (or that it could
    // not be reached), and the panel shows no figures made of nothing (today, 0,00).
    void faturalarGelmezse_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<bool>("bant");
        QTest::addColumn<QString>("neden");
        QTest::newRow("refused") << "red" << true << "Dönem kapalı";
        QTest::newRow("rows without a code") << "kodsuz" << true << "";
        QTest::newRow("unreachable") << "ulasilamaz" << true << dil("servise_baglanilamadi");
        QTest::newRow("good") << "iyi" << false << "";
    }
    void faturalarGelmezse()
    {
        QFETCH(QString, durum);
        QFETCH(bool, bant);
        QFETCH(QString, neden);
        IslemSonucu c;
        c.Sonuc = 1;
        // The rows stay in the refused and the codeless answer too, so the page has to go by the
        // result code and not by whether rows are present.
        c.SonucJSON = QVariantList { QVariantMap { { "FICHEREF", 7 }, { "DATE_", gunSonra(10) }, { "KALAN_TUTAR", 100 } } };
        if (durum == "red") {
            c.Sonuc = 99;
            c.SonucMesaji = QStringLiteral("Dönem kapalı");
        } else if (durum == "kodsuz") {
            // Sonuc is left without a value, which differs from an error code: the answer counts
            // as failed although no reason comes with it.
            c.Sonuc.reset();
        } else if (durum == "ulasilamaz") {
            // The address has to change before the page is built, since the first load starts with
            // it.
            m_o->ulasilamaz();
        }
        m_o->servis->sonucVer(faturaYolu, c);
        Musteri360Page p(42, 1);
        if (!bant) {
            QTRY_VERIFY(p.tablo());
            // The page is never shown, so isVisible() would be false for each child; isVisibleTo()
            // tells whether the panel would appear together with the page.
            QVERIFY(p.findChild<QWidget *>("ortalamaVadePaneli")->isVisibleTo(&p));
            QVERIFY(p.findChild<QLabel *>("kalanTutar")->text().endsWith("100,00"));
            return;
        }
        QTRY_VERIFY(p.findChild<QWidget *>("yuklemeHatasi"));
        QCOMPARE(p.findChildren<QWidget *>("yuklemeHatasi").size(), 1);
        const auto *nedenYazisi = p.findChild<QLabel *>("yuklemeHatasiNedeni");
        // A missing reason label is read as an empty text, so a failure without a reason may leave
        // the label out.
        QCOMPARE(nedenYazisi ? nedenYazisi->text() : QString(), neden);
        QVERIFY(!p.tablo());
        QVERIFY(!p.findChild<QWidget *>("ortalamaVadePaneli")->isVisibleTo(&p));

        // "Tekrar Dene" reads the tab again
        if (durum == "ulasilamaz")
            m_o->ulasilir();
        // Only the code is put right. In the refused case the message is still in the answer, so a
        // good code has to be enough for the rows to show and the band to go.
        c.Sonuc = 1;
        m_o->servis->sonucVer(faturaYolu, c);
        p.findChild<QPushButton *>("tekrarDene")->click();
        QTRY_VERIFY(p.tablo());
        QVERIFY(!p.findChild<QWidget *>("yuklemeHatasi"));
        QVERIFY(p.findChild<QWidget *>("ortalamaVadePaneli")->isVisibleTo(&p));
    }

    // A page closed while its tab is read, first or on "Tekrar Dene", is left alone by
    // the late answer.
    void kapananSayfaBeklemez_data()
    {
        QTest::addColumn<bool>("tekrar");
        QTest::newRow("first load") << false;
        QTest::newRow("retry") << true;
    }
    void kapananSayfaBeklemez()
    {
        QFETCH(bool, tekrar);
        // Delays the invoice path alone, by 300 ms. The inner lambda needs no capture for
        // faturaYolu, which is a namespace-scope constant.
        const auto yavas = [this] {
            m_o->servis->yavasGecikmeMs = 300;
            m_o->servis->arizaSecici = [](const FakeService::Istek &i) {
                return i.path == faturaYolu ? FakeService::Ariza::Yavas : FakeService::Ariza::Yok;
            };
        };
        m_o->servis->sonucVer(faturaYolu, 99, QVariant(), QStringLiteral("Dönem kapalı"));
        // The first load has to be slow from the start. For a retry it must fail quickly instead,
        // because the button appears only after a failure, and the delay is switched on just
        // before the click.
        if (!tekrar)
            yavas();
        auto p = std::make_unique<Musteri360Page>(42, 1);
        // Waits until the service has the request, so that the page is closed with an answer
        // outstanding and not before asking.
        QTRY_COMPARE(m_o->servis->isteklerYolu(faturaYolu).size(), 1);
        if (tekrar) {
            QTRY_VERIFY(p->findChild<QPushButton *>("tekrarDene"));
            yavas();
            p->findChild<QPushButton *>("tekrarDene")->click();
            QTRY_COMPARE(m_o->servis->isteklerYolu(faturaYolu).size(), 2);
        }
        p.reset();
        // Twice the delay, so the late answer comes while the test still runs. Nothing is compared
        // afterwards: the test passes if handling that answer does not touch the destroyed page.
        QTest::qWait(600);
        m_o->servis->arizaSecici = nullptr;
    }

    // Weighted by the remaining amounts, truncated toward zero; the panel shows it in red.
    void ortalamaVade()
    {
        m_o->servis->sonucVer(faturaYolu, 1,
            QVariantList { QVariantMap { { "FICHEREF", 7 }, { "DATE_", gunSonra(10) }, { "KALAN_TUTAR", 100 } },
                QVariantMap {
                    { "FICHEREF", 8 }, { "DATE_", gunSonra(-20) }, { "KALAN_TUTAR", 300 }, { "FAZLA", 1 } } });
        Musteri360Page p(42, 2);
        QTRY_VERIFY(p.tablo());
        QCOMPARE(p.state().ortalamaVade.value("FARK").toLongLong(), -12);
        QCOMPARE(p.state().ortalamaVade.value("TARIH").toDateTime().date(), QDate::currentDate().addDays(-12));
        QCOMPARE(p.state().toplamKalanTutar(), 400.0);
        QVERIFY(p.findChild<QLabel *>("gunFarki")->text().endsWith(" : -12"));
        QVERIFY(p.findChild<QLabel *>("gunFarki")->styleSheet().contains("red"));
        QVERIFY(p.findChild<QLabel *>("kalanTutar")->text().endsWith("400,00"));
        const QVariantMap satir = p.tablo()->dataSource().at(1);
        // The grid's rows hold chosen columns only: the surplus FAZLA is dropped, and PROCDATE,
        // which the service did not send, is not added as an empty field.
        QVERIFY(!satir.contains("FAZLA"));
        QVERIFY(!satir.contains("PROCDATE"));
        // Days overdue count the other way round from the date difference: 20 days ago is 20 here,
        // not -20.
        QCOMPARE(satir.value("VADE_GECEN_GUN").toLongLong(), 20);
        QCOMPARE(m_o->servis->isteklerYolu(faturaYolu).at(0).form.value("cari_id"), QStringLiteral("42"));
    }

    // The amounts 5 and -5 add up to 0, which cannot be divided by. The weighted sum then stands
    // undivided: 3 × 5 + 10 × -5 = -35.
    void kalanSifir()
    {
        const QVariantMap v = Musteri360PageState::ortalamaVadeHesapla(
            { QVariantMap { { "DATE_", gunSonra(3) }, { "KALAN_TUTAR", 5 } },
                QVariantMap { { "DATE_", gunSonra(10) }, { "KALAN_TUTAR", -5 } } },
            QDateTime::currentDateTime());
        QCOMPARE(v.value("FARK").toLongLong(), -35);
    }

    // Each tab takes the reference from its own field: the invoice and order rows also carry
    // LOGICALREF 3, which must lose to FICHEREF and ORDFICHEREF, while the dispatch row uses it.
    // The invoice reference is given as text and still has to come out as the number 9. A kod of 0
    // marks rows that have no target.
    void satirHedefi_data()
    {
        QTest::addColumn<int>("sekme");
        QTest::addColumn<QVariantMap>("satir");
        QTest::addColumn<qint64>("ref");
        QTest::addColumn<qint64>("kod");
        QTest::newRow("invoice") << 1 << QVariantMap { { "FICHEREF", "9" }, { "LOGICALREF", 3 } } << qint64(9)
                                 << qint64(31);
        QTest::newRow("order") << 4 << QVariantMap { { "ORDFICHEREF", 57 }, { "LOGICALREF", 3 } } << qint64(57)
                               << qint64(-1);
        QTest::newRow("dispatch") << 5 << QVariantMap { { "LOGICALREF", 3 } } << qint64(3) << qint64(1);
        QTest::newRow("cheque tab") << 2 << QVariantMap { { "FICHEREF", 9 } } << qint64(0) << qint64(0);
        QTest::newRow("part-payment tab") << 3 << QVariantMap { { "FICHEREF", 9 } } << qint64(0) << qint64(0);
    }
    void satirHedefi()
    {
        QFETCH(int, sekme);
        QFETCH(QVariantMap, satir);
        QFETCH(qint64, ref);
        QFETCH(qint64, kod);
        const auto h = Musteri360PageState::satirHedefi(sekme, satir);
        QCOMPARE(h.has_value(), kod != 0);
        if (h)
            QCOMPARE(*h, std::make_pair(ref, kod));
    }

    // A tap pushes the line detail without customer or period.
    void dokunusDetayAcar()
    {
        ::haklar({ 1, 2, 3, 5 });
        m_o->servis->sonucVer(
            "/api/Belge/BekleyenSiparisler", 1, QVariantList { QVariantMap { { "ORDFICHEREF", 57 } } });
        Musteri360Page p(42, 1);
        QTRY_VERIFY(p.tablo());
        p.tablo()->onRowTap(p.tablo()->dataSource().at(0));
        QCOMPARE(m_acilanlar, QStringList { "MusteriExtreDetayPage" });
        // The whole map is compared, so an additional argument would fail the test as well.
        QCOMPARE(m_argumanlar.at(0), (QVariantMap { { "kaynakRef", qint64(57) }, { "trCode", qint64(-1) } }));
    }

    // The newest request fills the grid; every tab-1 answer sets the panel.
    void sonIstekGosterilir()
    {
        // The invoice answer takes 300 ms and the cheque answer comes at once, so the request made
        // first is answered last.
        m_o->servis->isleyici(faturaYolu, [](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = QVariantList { QVariantMap {
                { "FICHENO", "ESKI" }, { "DATE_", gunSonra(5) }, { "KALAN_TUTAR", 10 } } };
            FakeService::Cevap c = FakeService::sonuc(s);
            c.gecikmeMs = 300;
            return c;
        });
        m_o->servis->sonucVer(cekYolu, 1, QVariantList { QVariantMap { { "PORTFOYNO", "YENI" } } });
        Musteri360Page p(42, 1);
        p.show();
        p.findChild<QToolButton *>("sekme_2")->click();
        QTRY_VERIFY(p.tablo());
        // Waiting for the panel's 5 days proves that the late invoice answer has arrived. Only
        // then does the next check mean something: the grid must still hold the cheque row.
        QTRY_COMPARE(p.state().ortalamaVade.value("FARK").toLongLong(), 5);
        QCOMPARE(p.tablo()->dataSource().at(0).value("PORTFOYNO").toString(), QStringLiteral("YENI"));
    }

    // Of two unpaid-invoice requests the older answer, arriving last, leaves the panel alone.
    void eskiFaturaCevabiPaneliDegistirmez()
    {
        m_o->servis->isleyici(faturaYolu, [](const FakeService::Istek &) {
            // The counter outlives the lambda call: even calls are the older request, with 30 days
            // and a delay, odd ones the newer, with 3 days at once. This holds as long as the test
            // sends exactly two requests.
            static int n = 0;
            const bool eski = n++ % 2 == 0;
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = QVariantList { QVariantMap { { "DATE_", gunSonra(eski ? 30 : 3) }, { "KALAN_TUTAR", 10 } } };
            FakeService::Cevap c = FakeService::sonuc(s);
            c.gecikmeMs = eski ? 300 : 0;
            return c;
        });
        auto d = std::make_shared<Musteri360PageState>(42);
        // The request leaves when table() is called, not when the task is awaited; the task is
        // kept so that its end can be awaited later.
        auto eski = d->table();
        // The older request is at the service before the newer one leaves.
        QTRY_COMPARE(m_o->servis->isteklerYolu(faturaYolu).size(), 1);
        auto yeni = d->table();
        QCoro::waitFor(yeni);
        QCOMPARE(d->ortalamaVade.value("FARK").toLongLong(), 3);
        // The older answer is in by the end of this wait, so the second comparison shows that its
        // 30 days were discarded.
        QCoro::waitFor(eski);
        QCOMPARE(d->ortalamaVade.value("FARK").toLongLong(), 3);
    }

    // The failure names the service's reason, or that it could not be reached: never the
    // transport's own text ("Connection refused" in the system's language).
    void hataMetni_data()
    {
        QTest::addColumn<bool>("kapali");
        QTest::addColumn<QString>("beklenen");
        // what failed first: a bare reason does not say which list it was
        QTest::newRow("service's reason") << false << QStringLiteral("Servis <b>kapalı</b>");
        QTest::newRow("not reached") << true << QStringLiteral("Servise bağlanılamadı.");
    }
    void hataMetni()
    {
        QFETCH(bool, kapali);
        QFETCH(QString, beklenen);
        m_o->servis->sonucVer(faturaYolu, 99, QVariant(), QStringLiteral("Servis <b>kapalı</b>"));
        if (kapali) {
            // Takes the address of a service that is destroyed at the end of the inner block, so
            // it is well formed but nobody answers there. The block has to close before the page
            // is built.
            QString adres;
            {
                FakeService kapanan;
                adres = kapanan.adres();
            }
            KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), adres } });
        }
        Musteri360Page p(42, 1);
        QTRY_VERIFY(p.findChild<QLabel *>("yuklemeHatasiNedeni"));
        QCOMPARE(p.findChild<QLabel *>("yuklemeHatasiMetni")->text(), QStringLiteral("Liste yüklenemedi."));
        QCOMPARE(p.findChild<QLabel *>("yuklemeHatasiNedeni")->text(), beklenen);
        // The service's text is foreign input: as plain text its <b> is shown literally, where a
        // label left to detect the format could render it as markup.
        QCOMPARE(p.findChild<QLabel *>("yuklemeHatasiNedeni")->textFormat(), Qt::PlainText);
    }

    // The route opens the view for no customer, whose lists ask with -1.
    void rota()
    {
        const RotaTanimi *r = V806Rotalar::bul("/Musteri360Page");
        QVERIFY(r && r->hazir);
        // The pointer is taken over here, so the page is destroyed at the end of the test.
        std::unique_ptr<QWidget> w(V806Rotalar::sayfaYap("/Musteri360Page"));
        QCOMPARE(w->objectName(), QStringLiteral("musteri360Page"));
        QTRY_COMPARE(m_o->servis->isteklerYolu(faturaYolu).size(), 1);
        QCOMPARE(m_o->servis->isteklerYolu(faturaYolu).at(0).form.value("cari_id"), QStringLiteral("-1"));
    }

    void cariBaslikta()
    {
        // The card has to be stored before the page is built: the title is compared straight after
        // construction, without waiting for an answer.
        BllCariKart().insertOrUpdate({ { "LOGICALREF", 42 }, { "CODE", "C42" }, { "DEFINITION_", "KIRK İKİ" } }, true);
        Musteri360Page p(42, 1);
        QCOMPARE(p.findChild<KwAppBar *>()->baslikEtiketi()->text(), QStringLiteral("KIRK İKİ"));
        // The first tab is asked once at opening.
        QTRY_COMPARE(m_o->servis->isteklerYolu(faturaYolu).size(), 1);
        // The count reached 1 above; the pause lets a second, unwanted request arrive before it is
        // checked again.
        QTest::qWait(100);
        QCOMPARE(m_o->servis->isteklerYolu(faturaYolu).size(), 1);
    }
};

KAV_TEST(Musteri360Test)
#include "tst_Musteri360Test.moc"
