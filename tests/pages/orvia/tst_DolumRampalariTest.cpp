#include "DolumOrtami.h"
#include "DolumRampalariPage.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "Ortak.h"
#include "KwBetik.h"
#include "KwTestYardimcisi.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QLineEdit>
#include <QTest>

namespace {

const QString kayitYolu = QStringLiteral("/api/OrviaDolum/DolumRampaEkleGuncelle");

} // namespace

// The ramp list and the ramp editor: the checks of a save, the gas list and the delete.
class DolumRampalariTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<DolumOrtami> m_o;
    std::unique_ptr<KwBetik> m_betik;
    std::unique_ptr<SnackKaydi> m_snack;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<DolumOrtami>();
        m_betik = std::make_unique<KwBetik>();
        m_snack = std::make_unique<SnackKaydi>();
        m_o->servis->sonucVer(kayitYolu, 1);
    }
    void cleanup()
    {
        QTest::qWait(20);
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_snack.reset();
        m_betik.reset();
        m_o.reset();
    }

    // A new ramp starts with one cylinder, no warehouse and the gas check on; it is refused
    // until it has a name, a warehouse and a gas, and warehouse 0 is a warehouse.
    void yeniRampa()
    {
        DolumRampalariYonetimPageState s(std::nullopt);
        QCOMPARE(s.kayit.value("RAMPA_TUP_ADETI").toLongLong(), qint64(1));
        QCOMPARE(s.kayit.value("DEPO_NR").toLongLong(), qint64(-1));
        QCOMPARE(s.kayit.value("TGK_KONTROLU").toLongLong(), qint64(1));
        QSignalSpy kapat(&s, &DolumRampalariYonetimPageState::kapat);
        s.alanYaz(L("ADI"), L("R9"));
        bekle(s.onayla());
        s.kayit.insert("DEPO_NR", 0);
        bekle(s.onayla());
        QVERIFY(m_o->servis->isteklerYolu(kayitYolu).isEmpty());
        const QString bos
            = Static::getLangData(L("Uyarı")) + L(" / ") + Static::getLangData(L("Lütfen boşlukları doldurunuz."));
        QCOMPARE(m_snack->mesajlar, QStringList { bos });

        s.gazEkleSil(30, true);
        bekle(s.onayla());
        QCOMPARE(kapat.size(), 1);
        const QVariantMap giden
            = KavJson::parse(m_o->servis->isteklerYolu(kayitYolu).value(0).form.value("dolum_rampa_json").toUtf8())
                  .toMap();
        QCOMPARE(giden.value("ID").toLongLong(), qint64(-1));
        QCOMPARE(giden.value("ADI").toString(), L("R9"));
        QCOMPARE(giden.value("DEPO_NR").toLongLong(), qint64(0));
        QCOMPARE(giden.value("DOLDURULAN_GAZ_ID_ARRAY").toString(), L("30"));
        QCOMPARE(giden.value("RAMPA_TUP_ADETI").toLongLong(), qint64(1));
    }

    // The count and "Seri No Artan" are whole numbers, never negative: a refused key leaves
    // the number as it stood, and junk or an emptied field never sends an empty value.
    void sayiAlanlari_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<qint64>("beklenen");
        QTest::newRow("count") << "RAMPA_TUP_ADETI" << "12" << qint64(12);
        QTest::newRow("count letters") << "RAMPA_TUP_ADETI" << "on" << qint64(1);
        QTest::newRow("count negative") << "RAMPA_TUP_ADETI" << "-" << qint64(1);
        QTest::newRow("count fraction") << "RAMPA_TUP_ADETI" << "2,5" << qint64(2);
        QTest::newRow("count emptied") << "RAMPA_TUP_ADETI" << "" << qint64(1);
        QTest::newRow("increment") << "SERI_NO_ARTAN" << "3" << qint64(3);
        QTest::newRow("increment letters") << "SERI_NO_ARTAN" << "x" << qint64(1);
    }
    void sayiAlanlari()
    {
        QFETCH(QString, alan);
        QFETCH(QString, yazilan);
        QFETCH(qint64, beklenen);
        DolumRampalariYonetimPage sayfa(std::nullopt);
        QLineEdit *e = sayfa.findChild<QWidget *>(alan)->findChild<QLineEdit *>();
        QVERIFY(e);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, yazilan);
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(Ortak::sayiGirdisi(e->text()), std::optional<double>(double(beklenen)));
        DolumRampalariYonetimPageState &s = *sayfa.state();
        s.alanYaz(L("ADI"), L("R9"));
        s.kayit.insert("DEPO_NR", 0);
        s.gazEkleSil(30, true);
        bekle(s.onayla());
        const QVariantMap giden
            = KavJson::parse(m_o->servis->isteklerYolu(kayitYolu).value(0).form.value("dolum_rampa_json").toUtf8())
                  .toMap();
        QVERIFY(!giden.value(alan).isNull());
        QCOMPARE(giden.value(alan).toLongLong(), beklenen);
    }

    // A gas added twice stands twice; a delete takes one of them; a piece that does not read
    // as a number is dropped alone.
    void gazListesi_data()
    {
        QTest::addColumn<QString>("baslangic");
        QTest::addColumn<qint64>("gaz");
        QTest::addColumn<bool>("ekle");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("ilk gaz") << "" << qint64(12) << true << "12";
        QTest::newRow("ikinci kez") << "12" << qint64(12) << true << "12,12";
        QTest::newRow("bir sil") << "12,12" << qint64(12) << false << "12";
        QTest::newRow("okunmayan parca") << "12,x" << qint64(13) << true << "12,13";
        QTest::newRow("olmayani sil") << "12" << qint64(13) << false << "12";
    }
    void gazListesi()
    {
        QFETCH(QString, baslangic);
        QFETCH(qint64, gaz);
        QFETCH(bool, ekle);
        QFETCH(QString, sonuc);
        QVariantMap r = DolumOrtami::rampa(4, 3, "");
        r.insert("DOLDURULAN_GAZ_ID_ARRAY", baslangic);
        DolumRampalariYonetimPageState s(r);
        s.gazEkleSil(gaz, ekle);
        QCOMPARE(s.kayit.value("DOLDURULAN_GAZ_ID_ARRAY").toString(), sonuc);
    }

    // The gas rows follow the list, one per entry; the picker's choice is added.
    void gazSatirlari()
    {
        SayfaKayitlari::acici() = [](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            if (sinif == QLatin1String("GazCinsleriPage") && a.value("mod").toInt() == 1)
                co_return QVariantMap { { "LOGICALREF", "31" }, { "NAME", "AZOT" } };
            co_return QVariant();
        };
        DolumRampalariYonetimPageState s(DolumOrtami::rampa(1, 3, "30,30"));
        QCOMPARE(s.kayit.value("ADI").toString(), L("R1"));
        QCOMPARE(s.gazSatirlari.size(), 2);
        bekle(s.gazEkle());
        QCOMPARE(s.kayit.value("DOLDURULAN_GAZ_ID_ARRAY").toString(), L("30,30,31"));
        QCOMPARE(s.gazSatirlari.value(2).value("NAME").toString(), L("AZOT"));
    }

    // Only a saved ramp can be deleted; the editor closes whatever the service says.
    void silme()
    {
        DolumRampalariYonetimPage yeni(std::nullopt);
        QVERIFY(!yeni.findChild<QPushButton *>("rampaSilButonu"));
        DolumRampalariYonetimPage var(DolumOrtami::rampa(1, 3, "30"));
        QVERIFY(var.findChild<QPushButton *>("rampaSilButonu"));
        m_o->servis->sonucVer("/api/OrviaDolum/DolumRampaSil", 99);
        QSignalSpy kapat(var.state(), &DolumRampalariYonetimPageState::kapat);
        m_betik->onay(false);
        bekle(var.state()->rampaSil());
        QVERIFY(m_o->servis->isteklerYolu("/api/OrviaDolum/DolumRampaSil").isEmpty());
        m_betik->onay(true);
        bekle(var.state()->rampaSil());
        QCOMPARE(m_o->servis->isteklerYolu("/api/OrviaDolum/DolumRampaSil").value(0).form.value("rampa_id"), L("1"));
        QCOMPARE(kapat.size(), 1);
    }

    // A refused save is silent and keeps the editor open.
    void kayitReddi()
    {
        m_o->servis->sonucVer(kayitYolu, 3);
        DolumRampalariYonetimPageState s(DolumOrtami::rampa(1, 3, "30"));
        QSignalSpy kapat(&s, &DolumRampalariYonetimPageState::kapat);
        bekle(s.onayla());
        QCOMPARE(kapat.size(), 0);
        QVERIFY(m_snack->mesajlar.isEmpty());
    }

    // The list: the search text goes out, a failed load keeps the rows, the editor's close
    // reloads.
    void liste()
    {
        QStringList acilan;
        SayfaKayitlari::acici() = [&acilan](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << sinif + L(":") + a.value("rampa").toMap().value("RAMPA_ADI").toString();
            co_return QVariant();
        };
        DolumRampalariPageState s;
        s.aranan = L("R");
        bekle(s.rampalariGetir());
        QCOMPARE(s.rampalar.size(), 3);
        QCOMPARE(m_o->servis->isteklerYolu("/api/OrviaDolum/DolumRampaListele").value(0).form.value("aranan"), L("R"));
        m_o->servis->arizaEkle(FakeService::Ariza::BozukGovde);
        bekle(s.rampalariGetir());
        QCOMPARE(s.rampalar.size(), 3);
        bekle(s.rampaYonetim(s.rampalar.first()));
        QCOMPARE(acilan, QStringList { "DolumRampalariYonetimPage:R1" });
        QCOMPARE(m_o->servis->isteklerYolu("/api/OrviaDolum/DolumRampaListele").size(), 3);
    }

    // The list page closed while the editor is open: the reload after it touches nothing.
    void editorAcikkenKapandi()
    {
        auto *p = new DolumRampalariPage;
        SayfaKayitlari::acici() = [&p](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            delete p;
            p = nullptr;
            co_return QVariant();
        };
        bekle(p->state()->rampaYonetim(std::nullopt));
        QVERIFY(!p);
    }
};

KAV_TEST(DolumRampalariTest)
#include "tst_DolumRampalariTest.moc"
