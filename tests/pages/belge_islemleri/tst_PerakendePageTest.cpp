#include "FakeDeviceService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KayitBaglantiAcici.h"
#include "KurulumAyarlari.h"
#include "KavTestRegistry.h"
#include "KwAgResmi.h"
#include "M_SERILOT_BELGE.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwSearchBar.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "KwTema.h"
#include "PerakendeOrtami.h"
#include "V806.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"
#include "perakende/PerakendePage.h"
#include "perakende/PerakendePageState.h"
#include "perakende/PerakendeTeraziMiktarPage.h"
#include "perakende/TempStokListesiPage.h"
#include "KwAdvancedTable.h"
#include <QLineEdit>

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMainWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebSocket>
#include <qcoro/qcorotimer.h>

namespace {
// The installation's values for one case, those before it again after it.
struct Kurulum
{
    QVariantMap onceki = KurulumAyarlari::degerler();
    explicit Kurulum(const QVariantMap &ek)
    {
        QVariantMap m = onceki;
        m.insert(ek);
        yukle(m);
    }
    ~Kurulum() { yukle(onceki); }
    static void yukle(const QVariantMap &m)
    {
        QTemporaryFile f;
        if (f.open()) {
            f.write(KavJson::yaz(m));
            f.close();
            KurulumAyarlari::dosyadanYukle(f.fileName());
        }
    }
};

QString snackMesaji()
{
    KwSnackBar *b = KwSnackBar::gorunen();
    QLabel *m = b ? b->findChild<QLabel *>(QStringLiteral("kwSnackMesaj")) : nullptr;
    return m ? m->text() : QString();
}

// English for one case, Turkish again after it whatever its end.
struct Ingilizce
{
    Ingilizce() { Static::dilDosyasiYukle(L("en")); }
    ~Ingilizce() { Static::dilDosyasiYukle(L("tr")); }
};

// The entries of the popup menu a click opens, the menu closed again.
QStringList menuGirdileri(QAbstractButton *dugme)
{
    QStringList girdiler;
    QTimer bak;
    bak.setInterval(10);
    QObject::connect(&bak, &QTimer::timeout, [&] {
        auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!m)
            return;
        bak.stop();
        for (QAction *a : m->actions())
            girdiler << a->text();
        m->close();
    });
    bak.start();
    dugme->click();
    return girdiler;
}
} // namespace

// The retail sale screen as the cashier meets it: its route, tiles, keys and way back,
// and its closing while a page it opened is still open.
class PerakendePageTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<PerakendeOrtami> m_o;
    std::unique_ptr<FakeDeviceService> m_cihaz;
    std::unique_ptr<KwBetik> m_betik;
    std::unique_ptr<QMainWindow> m_pencere;
    std::unique_ptr<KwNavigator> m_nav;

    PerakendePage *ac()
    {
        m_nav->pushNamed(L("/PerakendeIslemleriPage"));
        auto *p = qobject_cast<PerakendePage *>(m_nav->ustSayfa());
        return p;
    }

private Q_SLOTS:
    void init()
    {
        m_o = std::make_unique<PerakendeOrtami>();
        m_cihaz = std::make_unique<FakeDeviceService>();
        Static::ayarlarJson().insert(L("YAZICI_SERVIS_ADRESI"), L("127.0.0.1:%1/d").arg(m_cihaz->port()));
        m_betik = std::make_unique<KwBetik>();
        m_pencere = std::make_unique<QMainWindow>();
        auto *yigin = new QStackedWidget;
        m_pencere->setCentralWidget(yigin);
        m_pencere->resize(1400, 800);
        m_nav = std::make_unique<KwNavigator>(yigin);
        V806::rotalariEkle(*m_nav);
        m_nav->push(new QLabel(L("alt")), L("/alt"));
        m_pencere->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pencere.get()));
    }
    void cleanup()
    {
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_nav.reset();
        m_pencere.reset();
        m_betik.reset();
        for (QPointer<QWebSocket> *k : { &teraziKanali(), &musteriEkraniKanali() }) {
            if (*k)
                (*k)->deleteLater();
            *k = nullptr;
        }
        m_cihaz.reset();
        m_o.reset();
    }

    // The route opens the real screen: its sale number in the title, a tile that adds a
    // line, F6 parks the sale, Escape goes back.
    void rotaAcilir()
    {
        PerakendePage *p = ac();
        QVERIFY(p);
        QTRY_VERIFY(!p->durum()->isModalOpen);
        const qint64 pk = p->durum()->aktifAraSatis.value(L("PK_ID")).toLongLong();
        auto *baslik = p->findChild<QLabel *>(L("perakendeBaslik"));
        QVERIFY(baslik->text().startsWith(QString::number(pk) + L(" - ")));
        QCOMPARE(p->findChild<QLabel *>(L("perakendeAltBaslik"))->text(), L("PEŞİN MÜŞTERİ"));
        QFrame *kutu = p->findChild<QFrame *>(L("urunKutusu_7"));
        QVERIFY(kutu);
        kutu->findChild<QPushButton *>(L("urunKutusuButonu"))->click();
        auto *satirlar = p->findChild<QListWidget *>(L("satirListesi"));
        QTRY_COMPARE(satirlar->count(), 1);
        QVERIFY(satirlar->item(0)->text().startsWith(L("Çay")));
        QTRY_VERIFY(!p->durum()->isModalOpen);
        QTest::keyClick(p, Qt::Key_F6);
        QTRY_VERIFY(p->durum()->aktifAraSatis.value(L("PK_ID")).toLongLong() != pk);
        QCOMPARE(satirlar->count(), 0);
        QCOMPARE(BaseRepository(L("M_ARASATIS")).getAll().size(), 2);
        QTest::keyClick(p, Qt::Key_Escape);
        QTRY_COMPARE(m_nav->derinlik(), 1);
    }

    // A tile shows its item's picture (the stand-in when none is served); a line row its picture, and under the code the line's
    // serial/lot codes and variant when it has them.
    void resimlerVeSatirMetinleri()
    {
        PerakendePage *p = ac();
        QVERIFY(p);
        QTRY_VERIFY(!p->durum()->isModalOpen);
        QFrame *kutu = p->findChild<QFrame *>(L("urunKutusu_7"));
        QVERIFY(kutu);
        // no picture is served for the item: the frame shows the stand-in, not a blank
        auto *resim = kutu->findChild<KwAgResmi *>(L("urunResmi"));
        QVERIFY(resim);
        QTRY_VERIFY(!resim->pixmap().isNull());
        kutu->findChild<QPushButton *>(L("urunKutusuButonu"))->click();
        auto *satirlar = p->findChild<QListWidget *>(L("satirListesi"));
        QTRY_COMPARE(satirlar->count(), 1);
        QTRY_VERIFY(!p->durum()->isModalOpen);
        QWidget *satir = satirlar->itemWidget(satirlar->item(0));
        QVERIFY(satir);
        QVERIFY(satir->findChild<KwAgResmi *>(L("satirResmi")));
        QCOMPARE(satir->findChild<QLabel *>(L("satirAdi"))->text(), L("Çay"));
        QVERIFY(!satir->findChild<QLabel *>(L("satirSeriLot")));
        QVERIFY(!satir->findChild<QLabel *>(L("satirVaryant")));
        M_ORDER_LINE &l = p->durum()->satisDetaylari.DETAYLAR[0];
        M_SERILOT_BELGE k;
        k.setDeger(L("SLREF"), 4);
        k.setDeger(L("SERI_LOT_CODE"), L("L-77"));
        k.setDeger(L("KULLANILACAK_MIKTAR"), 1.0);
        M_SERILOT_BELGE k2 = k;
        k2.setDeger(L("SLREF"), 5);
        k2.setDeger(L("SERI_LOT_CODE"), L("L-78"));
        l.setDeger(L("SERI_LOT_JSON"), QString::fromUtf8(KavJson::yaz(QVariantList { k.toJson(), k2.toJson() })));
        l.setDeger(L("VARIANT_ACIKLAMA"), L("Kırmızı / XL"));
        Q_EMIT p->durum()->degisti();
        QTRY_VERIFY(satirlar->itemWidget(satirlar->item(0)) && satirlar->itemWidget(satirlar->item(0))->findChild<QLabel *>(L("satirVaryant")));
        satir = satirlar->itemWidget(satirlar->item(0));
        QVERIFY(satir->findChild<QLabel *>(L("satirSeriLot")));
        QCOMPARE(satir->findChild<QLabel *>(L("satirSeriLot"))->text(), L("L-77 - L-78"));
        QCOMPARE(satir->findChild<QLabel *>(L("satirVaryant"))->text(), L("Kırmızı / XL"));
    }

    // Amounts carry their currency's symbol: the total and the parked sales that of the
    // transaction currency, a tile's price that of its own price currency (the tile's item
    // is priced in 160, TL); a currency without a symbol shows a blank.
    void dovizSimgeleri_data()
    {
        QTest::addColumn<QVariant>("islemDovizi");
        QTest::addColumn<QString>("toplamSimgesi");
        QTest::newRow("dollars") << QVariant(1) << L("$");
        QTest::newRow("liras") << QVariant(160) << L("₺");
        QTest::newRow("no symbol") << QVariant(20) << L(" ");
    }
    void dovizSimgeleri()
    {
        QFETCH(QVariant, islemDovizi);
        QFETCH(QString, toplamSimgesi);
        const QVariantList eskiDovizler = Static::dovizListesi();
        Static::dovizListesi() = { QVariantMap { { "DovizTipi", 160 }, { "DovizSimge", L("₺") } },
            QVariantMap { { "DovizTipi", 1 }, { "DovizSimge", L("$") }, { "EfektifSatis", 1.0 } },
            QVariantMap { { "DovizTipi", 20 }, { "EfektifSatis", 1.0 } } };
        Static::ayarlarJsonSistem().insert(L("ISLEM_DOVIZ_TURU"), islemDovizi);
        struct Geri
        {
            QVariantList l;
            ~Geri()
            {
                Static::dovizListesi() = l;
                Static::ayarlarJsonSistem().remove(L("ISLEM_DOVIZ_TURU"));
            }
        } geri { eskiDovizler };

        QCOMPARE(PerakendePageState::fiyatDovizSimgesi({ { "PRICE_CURRTYP", 1 } }), L("$"));
        QCOMPARE(PerakendePageState::fiyatDovizSimgesi({}), L("₺"));
        QCOMPARE(PerakendePageState::fiyatDovizSimgesi({ { "PRICE_CURRTYP", 20 } }), L(" "));

        PerakendePage *p = ac();
        QVERIFY(p);
        QTRY_VERIFY(!p->durum()->isModalOpen);
        QFrame *kutu = p->findChild<QFrame *>(L("urunKutusu_7"));
        QVERIFY(kutu);
        QVERIFY2(kutu->findChild<QLabel *>(L("urunFiyati"))->text().startsWith(L("₺ ")),
            qPrintable(kutu->findChild<QLabel *>(L("urunFiyati"))->text()));
        kutu->findChild<QPushButton *>(L("urunKutusuButonu"))->click();
        QTRY_COMPARE(p->findChild<QListWidget *>(L("satirListesi"))->count(), 1);
        const QString toplam = p->findChild<QLabel *>(L("satisToplami"))->text();
        QVERIFY2(toplam.startsWith(toplamSimgesi + L(" ") + Ortak::formatMoney(p->durum()->satisDetaylari.DOVIZ_GENEL_TOPLAM)),
            qPrintable(toplam));
        QTRY_VERIFY(!p->durum()->isModalOpen);
    }

    // The ⋮ menu in English: without a plan its entry is the command's text, a chosen
    // plan shows by its own name.
    void odemePlaniMenusu_data()
    {
        QTest::addColumn<QVariantMap>("plan");
        QTest::addColumn<QString>("girdi");
        QTest::newRow("no plan") << QVariantMap() << L("Payment Plan\tF5");
        QTest::newRow("picker closed") << QVariantMap { { L("LOGICALREF"), -1 }, { L("DEFINITION_"), L("ödeme Planı") } }
                                       << L("Payment Plan\tF5");
        QTest::newRow("chosen plan") << QVariantMap { { L("LOGICALREF"), 4 }, { L("DEFINITION_"), L("30 gün") } }
                                     << L("30 gün\tF5");
    }
    void odemePlaniMenusu()
    {
        QFETCH(QVariantMap, plan);
        QFETCH(QString, girdi);
        Ingilizce dil;
        PerakendePage *p = ac();
        QTRY_VERIFY(!p->durum()->isModalOpen);
        if (!plan.isEmpty())
            p->durum()->odemePlani = plan;
        const QStringList girdiler = menuGirdileri(p->findChild<QToolButton *>(L("digerIslemlerButonu")));
        QCOMPARE(girdiler.value(0), girdi);
        QCOMPARE(girdiler.value(1), Static::getLangData(L("satis_beklet")) + L("\tF6"));
    }

    // Each invoice type shows its picture on the type button.
    void faturaTuruResmi_data()
    {
        QTest::addColumn<int>("tur");
        QTest::newRow("e-invoice") << 1;
        QTest::newRow("e-archive") << 0;
        QTest::newRow("paper") << -1;
    }
    void faturaTuruResmi()
    {
        QFETCH(int, tur);
        PerakendePage *p = ac();
        QTRY_VERIFY(!p->durum()->isModalOpen);
        p->durum()->faturaTuru = FaturaFisIslemleriBack::faturaTuru(tur);
        Q_EMIT p->durum()->degisti();
        auto *b = p->findChild<QPushButton *>(L("faturaTuruButonu"));
        QVERIFY(!b->icon().pixmap(b->iconSize()).isNull());
        QCOMPARE(b->text(), Static::getLangData(FaturaFisIslemleriBack::faturaTuru(tur).value(L("TEXT")).toString()));
    }

    // A chosen customer shows its name as plain text and the on-account button.
    void secilenCariPaneli()
    {
        PerakendePage *p = ac();
        QTRY_VERIFY(!p->durum()->isModalOpen);
        QVERIFY(!p->findChild<QFrame *>(L("secilenCariPanel"))->isVisible());
        p->durum()->secilenCari = std::make_shared<M_CLCARD>(BelgeGirisOrtami::cari(50));
        p->durum()->secilenCari->setDeger(L("DEFINITION_"), L("Ayşe <b>Yılmaz</b>"));
        Q_EMIT p->durum()->degisti();
        QVERIFY(p->findChild<QFrame *>(L("secilenCariPanel"))->isVisible());
        auto *ad = p->findChild<QLabel *>(L("secilenCariAdi"));
        QCOMPARE(ad->textFormat(), Qt::PlainText);
        QCOMPARE(ad->text(), L("Ayşe <b>Yılmaz</b>"));
        QVERIFY(p->findChild<QToolButton *>(L("tahsilatButonu"))->isVisible());
    }

    // Back closes the open parked-sales drawer first; the screen leaves on the next back.
    void geriOnceCekmeceyiKapatir_data()
    {
        QTest::addColumn<int>("tus");
        QTest::addColumn<int>("degistirici");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
    }
    void geriOnceCekmeceyiKapatir()
    {
        QFETCH(int, tus);
        QFETCH(int, degistirici);
        PerakendePage *p = ac();
        QTRY_VERIFY(!p->durum()->isModalOpen);
        const int derinlik = m_nav->derinlik();
        p->findChild<QToolButton *>(L("bekleyenSatislar"))->click();
        auto *cekmece = p->findChild<QFrame *>(L("bekleyenSatislarPaneli"));
        QTRY_VERIFY(cekmece->isVisible());
        QTest::keyClick(p, Qt::Key(tus), Qt::KeyboardModifiers(degistirici));
        QTRY_VERIFY(!cekmece->isVisible());
        QCOMPARE(m_nav->derinlik(), derinlik);
    }

    // Escape on an open popup of the screen closes only it, also after an option of the
    // search menu was ticked: the screen and its lines stay.
    void escapeYalnizAcilaniKapatir_data()
    {
        QTest::addColumn<QString>("acilan");
        QTest::newRow("search options after a tick") << L("aramaSecenekleri");
        QTest::newRow("other commands") << L("digerIslemlerButonu");
        QTest::newRow("printing list") << L("yazdirmaTuru");
        QTest::newRow("line menu") << L("satirListesi");
    }
    void escapeYalnizAcilaniKapatir()
    {
        QFETCH(QString, acilan);
        PerakendePage *p = ac();
        QTRY_VERIFY(!p->durum()->isModalOpen);
        p->findChild<QFrame *>(L("urunKutusu_7"))->findChild<QPushButton *>(L("urunKutusuButonu"))->click();
        auto *satirlar = p->findChild<QListWidget *>(L("satirListesi"));
        QTRY_COMPARE(satirlar->count(), 1);
        QTRY_VERIFY(!p->durum()->isModalOpen);
        const int derinlik = m_nav->derinlik();
        const bool slvOnce = p->durum()->aramaParametreleri.value(L("SERI_VARYANT_ARAMA")).toBool();

        // Menus run their own loop: the user's steps are taken from inside it.
        QPointer<QWidget> acik;
        bool yapildi = false;
        auto *izle = new QTimer(p);
        izle->setInterval(20);
        connect(izle, &QTimer::timeout, p, [&] {
            QWidget *popup = QApplication::activePopupWidget();
            if (!popup || !popup->isVisible() || yapildi)
                return;
            yapildi = true;
            izle->stop();
            acik = popup;
            if (auto *menu = qobject_cast<QMenu *>(popup); menu && acilan == L("aramaSecenekleri")) {
                QAction *slv = menu->findChild<QAction *>(L("SERI_VARYANT_ARAMA"));
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(slv).center());
                QTest::qWait(50);
            }
            // the key goes where the system sends it: the popup while one is open
            QWidget *hedef = QApplication::activePopupWidget();
            if (hedef)
                hedef = hedef->focusWidget() ? hedef->focusWidget() : hedef;
            else
                hedef = p->window()->focusWidget() ? p->window()->focusWidget() : p;
            QTest::keyClick(hedef, Qt::Key_Escape);
        });
        izle->start();
        if (acilan == L("yazdirmaTuru"))
            p->findChild<QComboBox *>(acilan)->showPopup();
        else if (acilan == L("satirListesi"))
            Q_EMIT satirlar->customContextMenuRequested(satirlar->visualItemRect(satirlar->item(0)).center());
        else
            p->findChild<QToolButton *>(acilan)->click();
        QTRY_VERIFY(yapildi);
        QTRY_VERIFY(!acik || !acik->isVisible());
        QTest::qWait(100);
        QCOMPARE(m_nav->derinlik(), derinlik);
        QCOMPARE(m_nav->ustSayfa(), p);
        QCOMPARE(satirlar->count(), 1);
        if (acilan == L("aramaSecenekleri"))
            QCOMPARE(p->durum()->aramaParametreleri.value(L("SERI_VARYANT_ARAMA")).toBool(), !slvOnce);
    }

    // Without a default customer the screen warns and leaves; a key pressed after it
    // reaches no listener.
    void onTanimliCariYoksaGeriDoner()
    {
        Static::ayarlarJsonSistem().remove(L("PESIN_SATIS_CARISI"));
        m_betik->onay(false);
        ac();
        QTRY_COMPARE(m_nav->derinlik(), 1);
        QTest::keyClick(m_nav->ustSayfa(), Qt::Key_F6);
        QTest::qWait(50);
        QVERIFY(BaseRepository(L("M_ARASATIS")).getAll().isEmpty());
    }

    // While a sale is being saved the screen holds it as it is: the payment buttons, the
    // search field, the tiles, the lines and the parked sales are off and F1 does nothing;
    // they come back when the save ends, and one invoice is written.
    void kayitSurerkenKapali()
    {
        PerakendePage *p = ac();
        QTRY_VERIFY(!p->durum()->isModalOpen);
        bekle(p->durum()->stokListesiMetod(false, true, L("8690001")));
        bool tut = true;
        p->durum()->duraklat = [&tut](int) -> QCoro::Task<void> {
            while (tut)
                co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        };
        auto *nakit = p->findChild<QToolButton *>(L("nakitButonu"));
        QVERIFY(nakit);
        nakit->click();
        QTest::qWait(20);
        // what was on while the save was held, read before it is let go
        QStringList acik;
        for (const QString &ad : { L("nakitButonu"), L("kredi_kartiButonu"), L("parcali_odemeButonu"), L("iadeButonu"),
                 L("digerIslemlerButonu"), L("urunAlani"), L("satirListesi"), L("cariHesabaAktarButonu") }) {
            auto *w = p->findChild<QWidget *>(ad);
            if (!w || w->isEnabled())
                acik << ad;
        }
        if (p->findChild<KwSearchBar *>(L("aramaAlani"))->alan()->isEnabled())
            acik << L("aramaAlani");
        nakit->click();
        QTest::keyClick(p, Qt::Key_F1);
        tut = false;
        QCOMPARE(acik, QStringList());
        QTRY_VERIFY(nakit->isEnabled());
        QTRY_VERIFY(p->durum()->islemHazir && p->durum()->kayitYapilabilir);
        QCOMPARE(BaseRepository(L("M_ORDER_FICHE")).getAll().size(), 1);
        QCOMPARE(BaseRepository(L("M_COLLECTION_PAYMENT")).getAll().size(), 1);
        QVERIFY(p->findChild<QWidget *>(L("urunAlani"))->isEnabled());
    }

    // The screen is left while the quick-sale list page it opened is still open.
    void beklerkenKapanir()
    {
        bool bitti = false;
        SayfaKayitlari::acici() = [&bitti](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            QTimer t;
            t.setSingleShot(true);
            t.start(100);
            co_await t;
            bitti = true;
            co_return QVariant();
        };
        PerakendePage *p = ac();
        QTRY_VERIFY(!p->durum()->isModalOpen);
        p->findChild<QToolButton *>(L("tempStokListesi"))->click();
        QVERIFY(p->durum()->isModalOpen);
        m_nav->pop();
        QTRY_VERIFY(bitti);
        QTest::qWait(20);
        QCOMPARE(m_nav->derinlik(), 1);
    }

    // "Günsonu yap" asks with the stored day end in its title, or says the day was never
    // closed: yes moves the day end to now; no, Escape or Enter (No is the default) keep it;
    // nothing goes to the service or devices.
    void gunSonuYap_data()
    {
        QTest::addColumn<QVariant>("onceki"); // the stored day end; null: the day was never closed
        QTest::addColumn<QVariant>("cevap"); // a key pressed on the question instead
        const QDateTime dunAksam(QDate::currentDate().addDays(-1), QTime(18, 0));
        QTest::newRow("yes") << QVariant(dunAksam) << QVariant(true);
        QTest::newRow("no") << QVariant(dunAksam) << QVariant(false);
        QTest::newRow("Escape") << QVariant(dunAksam) << QVariant(int(Qt::Key_Escape));
        QTest::newRow("Enter") << QVariant(dunAksam) << QVariant(int(Qt::Key_Return));
        QTest::newRow("never closed, yes") << QVariant() << QVariant(true);
    }
    void gunSonuYap()
    {
        QFETCH(QVariant, onceki);
        QFETCH(QVariant, cevap);
        KavLocalStorage depo;
        if (!onceki.isNull())
            depo.setGunSonuTarihi(onceki.toDateTime());
        PerakendePage *p = ac();
        QTRY_VERIFY(!p->durum()->isModalOpen);
        // a day end never stored is shown as not set, not as the date its report reaches back to
        const QString baslik = Static::getLangData(L("Uyarı")) + L("     |     ")
            + (onceki.isNull() ? Static::getLangData(L("gun_sonu_yapilmadi"))
                               : onceki.toDateTime().toString(L("dd.MM.yyyy HH:mm")));
        const qsizetype istekler = m_o->servis->istekler.size();
        const qsizetype mesajlar = m_cihaz->mesajlar.size();
        const bool tus = cevap.typeId() == QMetaType::Int;
        if (!tus)
            m_betik->onay(cevap.toBool());
        const QDateTime basladi = QDateTime::currentDateTime();
        p->findChild<QToolButton *>(L("gunSonuYap"))->click();
        QString sorulan;
        if (tus) {
            QDialog *d = KwTest::acikDiyalog();
            QVERIFY(d);
            const QStringList metinler = KwTest::metinler(d);
            QVERIFY2(metinler.contains(Static::getLangData(L("gun_sonu_tarihi_degisecektir"))),
                qPrintable(metinler.join('|')));
            sorulan = d->findChild<QLabel *>(L("kwDiyalogBaslik"))->text();
            QTest::keyClick(d, Qt::Key(cevap.toInt()));
            QVERIFY(KwTest::diyalogKalmadi());
        } else {
            QCOMPARE(m_betik->sorulanlar.size(), 1);
            sorulan = m_betik->sorulanlar.first().mid(QStringLiteral("showAlert: ").size());
        }
        QCOMPARE(sorulan, baslik);
        QTRY_VERIFY(!p->durum()->isModalOpen);
        const QDateTime sonra = depo.getGunSonuTarihi();
        if (!tus && cevap.toBool()) {
            QVERIFY(sonra >= basladi.addMSecs(-1) && sonra <= QDateTime::currentDateTime());
        } else {
            QCOMPARE(sonra, onceki.toDateTime());
        }
        QCOMPARE(m_o->servis->istekler.size(), istekler);
        QCOMPARE(m_cihaz->mesajlar.size(), mesajlar);
    }

    // "Eğitim videoları" opens the installation's training address in the browser; with no
    // address, or a desktop that cannot open it, the cashier is told instead.
    void egitimVideolari_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("acabilir");
        QTest::addColumn<bool>("uyari");
        QTest::newRow("opens") << L("https://egitim.example.com/v806") << true << false;
        QTest::newRow("no address") << QString() << true << true;
        QTest::newRow("the desktop cannot open it") << L("https://egitim.example.com/v806") << false << true;
    }
    void egitimVideolari()
    {
        QFETCH(QString, adres);
        QFETCH(bool, acabilir);
        QFETCH(bool, uyari);
        Kurulum kurulum({ { L("EGITIM_VIDEOLARI_ADRESI"), adres } });
        KayitBaglantiAcici acici;
        acici.acabilir(acabilir);
        PerakendePage *p = ac();
        QTRY_VERIFY(!p->durum()->isModalOpen);
        p->findChild<QToolButton *>(L("egitimVideolari"))->click();
        QCOMPARE(acici.acilanlar(), adres.isEmpty() ? QList<QUrl>() : QList<QUrl> { QUrl(adres) });
        QCOMPARE(snackMesaji(), uyari ? Static::getLangData(L("egitim_videolari_acilamadi")) : QString());
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        QVERIFY(!p->durum()->isModalOpen);
        QCOMPARE(m_nav->ustSayfa(), static_cast<QWidget *>(p));
    }

    // The weight page answers the weight in its field; Enter in the field saves nothing. A
    // text that is no weight (junk, an emptied field, 0) is refused and the last good weight
    // stays: the cashier is told, and no weight of 0 goes to the sale.
    void teraziMiktarSayfasi_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<bool>("reddedilir");
        QTest::addColumn<double>("miktar");
        QTest::newRow("comma") << L("1,5") << false << 1.5;
        QTest::newRow("grouped") << L("1.250,5") << false << 1250.5;
        QTest::newRow("other marks") << L("1,250.5") << false << 1250.5;
        QTest::newRow("emptied") << QString() << true << 1.0;
        QTest::newRow("zero") << L("0") << true << 1.0;
        QTest::newRow("letters") << L("abc") << true << 1.0;
        QTest::newRow("number and letters") << L("1,5kg") << true << 1.5;
        QTest::newRow("past any scale") << L("2000000") << true << 200000.0;
    }
    void teraziMiktarSayfasi()
    {
        QFETCH(QString, yazilan);
        QFETCH(bool, reddedilir);
        QFETCH(double, miktar);
        auto *p = new PerakendeTeraziMiktarPage;
        auto gorev = m_nav->push(p, L("/terazi"));
        auto *alan = p->findChild<KwSayiAlani *>(L("miktarAlani"));
        QVERIFY(alan);
        QCOMPARE(alan->metin(), L("1"));
        alan->satir()->selectAll();
        alan->satir()->del();
        QTest::keyClicks(alan->satir(), yazilan);
        QTest::keyClick(alan->satir(), Qt::Key_Return);
        QCOMPARE(m_nav->derinlik(), 2);
        QCOMPARE(KwSnackBar::gorunen() != nullptr, reddedilir);
        if (reddedilir)
            QCOMPARE(KwSnackBar::gorunen()->findChild<QLabel *>(L("kwSnackMesaj"))->text(),
                Static::getLangData(L("gecerli_sayi_giriniz")));
        p->findChild<QToolButton *>(L("onayButonu"))->click();
        QTRY_VERIFY(gorev.isReady());
        QCOMPARE(bekle(std::move(gorev)).toDouble(), miktar);
    }

    // Every title of the category strip shows whole, in the theme the program draws with:
    // the whole-catalogue entry and a category, in either language.
    void kategoriBasliklariSigar_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::newRow("Turkish") << "tr";
        QTest::newRow("English") << "en";
    }
    void kategoriBasliklariSigar()
    {
        QFETCH(QString, dil);
        QVERIFY(Static::dilDosyasiYukle(dil));
        const QString onceki = qApp->styleSheet();
        qApp->setStyleSheet(KwTema::stilSayfasi());
        auto geri = qScopeGuard([onceki] {
            qApp->setStyleSheet(onceki);
            Static::dilDosyasiYukle(QStringLiteral("tr"));
        });
        PerakendeOrtami::sql("insert into M_KATEGORI (ID, ADI, URUNLER) values (3, 'Gıda', '[7]')");
        PerakendePage *p = ac();
        QVERIFY(p);
        QTRY_VERIFY(!p->durum()->isModalOpen);
        auto *serit = p->findChild<QScrollArea *>(L("kategoriler"));
        QVERIFY(serit);
        const QList<QPushButton *> dugmeler = serit->findChildren<QPushButton *>();
        QCOMPARE(dugmeler.size(), 2);
        const QRect gorunen = serit->viewport()->rect();
        for (QPushButton *b : dugmeler) {
            QVERIFY(b->isVisible());
            const QRect r(b->mapTo(serit->viewport(), QPoint(0, 0)), b->size());
            QVERIFY2(gorunen.contains(r), qPrintable(b->text() + L(" drawn at ") + QString::number(r.y()) + L("..")
                + QString::number(r.bottom()) + L(", strip ") + QString::number(gorunen.height())));
            const int metin = b->fontMetrics().horizontalAdvance(b->text())
                + (b->icon().isNull() ? 0 : b->iconSize().width());
            QVERIFY2(b->contentsRect().width() >= metin, qPrintable(b->text()));
        }
    }

    // The quick-sale list page: a full barcode finds only its row.
    void tempStokListesiSayfasi()
    {
        auto *p = new TempStokListesiPage;
        m_nav->push(p, L("/temp"));
        QCOMPARE(p->tablo()->dataSource().size(), 3);
        p->ara(L("8690002"));
        QCOMPARE(p->tablo()->dataSource().size(), 1);
        QCOMPARE(p->tablo()->dataSource().first().value(L("UNITLINE_NAME")).toString(), L("ADET"));
    }
};

KAV_TEST(PerakendePageTest)
#include "tst_PerakendePageTest.moc"
