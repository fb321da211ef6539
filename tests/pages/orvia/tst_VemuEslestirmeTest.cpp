/*
 * Runs the list and editor states against a fake service and compares what they send with what
 * they keep. A test queues replies by path, builds a state, waits for its coroutine with bekle()
 * and then reads the recorded requests back. The editor loads through getirYolu and saves through
 * ekleYolu, while the list reads listeYolu. Replies have to be queued before the call that uses
 * them.
 */
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "OrviaOrtami.h"
#include "VemuEslestirmePage.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString listeYolu = QStringLiteral("/api/OrviaFirmaEntegrasyon/EslestirilenKayitlar");
const QString getirYolu = QStringLiteral("/api/OrviaFirmaEntegrasyon/FirmaEslestirmeGetirID");
const QString ekleYolu = QStringLiteral("/api/OrviaFirmaEntegrasyon/EslestirmeEkle");

// The row as the list hands it to the editor. It has no KAYNAK_REF, so the item can come only from
// the loaded record or from the test itself.
QVariantMap satir()
{
    return { { "ID", 7 }, { "ENTEGRASYON_KOD", "K-7" }, { "URUN_ADI", "OKSİJEN 10L" } };
}

// Unpacks the first save request, whose record travels as JSON text in one form field. value(0)
// gives a default request when none was sent, so the index never runs out of bounds.
QVariantMap gonderilen(FakeService &s)
{
    return KavJson::parse(s.isteklerYolu(ekleYolu).value(0).form.value("firmaEslestirmeJson").toUtf8()).toMap();
}

} // namespace

// The matching records of integration codes: the list, and the editor that stores one.
class VemuEslestirmeTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<OrviaOrtami> m_o;
    std::unique_ptr<KwBetik> m_betik;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<OrviaOrtami>();
        m_betik = std::make_unique<KwBetik>();
        // LOGICALREF 20 is what KAYNAK_REF names in sadeceKod, which expects the load to find this
        // item and its code T10.
        BaseRepository(L("M_ITEMS")).insertOrUpdate({ { "LOGICALREF", 20 }, { "CODE", "T10" }, { "NAME", "OKSİJEN 10L" } });
    }
    void cleanup()
    {
        // Taken down in the reverse order of init().
        m_betik.reset();
        m_o.reset();
    }

    // Only the code changed: the loaded record goes back whole with the new code.
    void sadeceKod()
    {
        // ACIKLAMA and ENTEGRASYON_FIRMA_ID are missing from satir(), so they can reach the save
        // only through the loaded record.
        const QVariantMap kayit { { "ID", 7 }, { "ENTEGRASYON_KOD", "K-7" }, { "KAYNAK_REF", 20 },
            { "ENTEGRASYON_TUR", 1 }, { "ENTEGRASYON_FIRMA_ID", 3 }, { "ACIKLAMA", "servisin" } };
        m_o->servis->sonucVer(getirYolu, 1, kayit);
        m_o->servis->sonucVer(ekleYolu, 1);
        VemuYonetimPageState s(satir());
        bekle(s.bilgileriDoldur());
        QCOMPARE(m_o->servis->isteklerYolu(getirYolu).value(0).form.value("id"), L("7"));
        QVERIFY(s.secilenUrun);
        QCOMPARE(s.secilenUrun->value("CODE").toString(), L("T10"));
        s.kayit.insert("ENTEGRASYON_KOD", "K-8");
        // Attached after the load, so it counts only what the save emits.
        QSignalSpy kapat(&s, &VemuYonetimPageState::kapat);
        QVERIFY(bekle(s.vemuYonetimMetod()));
        // Whole maps are compared: a lost ACIKLAMA, or the row's URUN_ADI slipping in, fails the
        // test just as a wrong code does.
        QVariantMap beklenen = kayit;
        beklenen.insert("ENTEGRASYON_KOD", "K-8");
        QCOMPARE(gonderilen(*m_o->servis), beklenen);
        QCOMPARE(kapat.size(), 1);
    }

    // A failed load keeps the row's record: its save updates it, never adds a second one.
    void yuklenemedi()
    {
        m_o->servis->sonucVer(getirYolu, 0);
        m_o->servis->sonucVer(ekleYolu, 1);
        // The scripted answer must be ready before the load, because the failed load raises the
        // alert.
        m_betik->onay(true);
        VemuYonetimPageState s(satir());
        bekle(s.bilgileriDoldur());
        QCOMPARE(m_betik->sorulanlar, QStringList { "showAlert: Uyarı" });
        QVERIFY(!s.secilenUrun);
        // No item was loaded, so the test picks one; its LOGICALREF 20 has to arrive as KAYNAK_REF
        // 20, next to the ID 7 kept from the row.
        s.secilenUrun = QVariantMap { { "LOGICALREF", 20 } };
        QVERIFY(bekle(s.vemuYonetimMetod()));
        const QVariantMap g = gonderilen(*m_o->servis);
        QCOMPARE(g.value("ID").toLongLong(), qint64(7));
        QCOMPARE(g.value("ENTEGRASYON_KOD").toString(), L("K-7"));
        QCOMPARE(g.value("KAYNAK_REF").toLongLong(), qint64(20));
    }

    // A refused save says so and the editor stays with its data.
    void reddedildi()
    {
        m_o->servis->sonucVer(getirYolu, 1, QVariantMap { { "ID", 7 }, { "ENTEGRASYON_KOD", "K-7" } });
        m_o->servis->sonucVer(ekleYolu, 0);
        m_betik->onay(true);
        VemuYonetimPageState s(satir());
        bekle(s.bilgileriDoldur());
        QSignalSpy kapat(&s, &VemuYonetimPageState::kapat);
        QVERIFY(!bekle(s.vemuYonetimMetod()));
        QCOMPARE(kapat.size(), 0);
        // One alert in the whole test: the load was silent and only the save spoke.
        QCOMPARE(m_betik->sorulanlar, QStringList { "showAlert: Uyarı" });
        QCOMPARE(s.kayit.value("ENTEGRASYON_KOD").toString(), L("K-7"));
    }

    // However the editor closes, the list is asked again; a failed load keeps the rows.
    void liste()
    {
        m_o->servis->sonucVer(listeYolu, 1, QVariantList { satir() });
        VemuEslestirilenKayitlarPageState s;
        s.aramaMetni = L("K-");
        bekle(s.eslestirilenKayitlarMetod());
        QCOMPARE(s.satirlar.size(), 1);
        QCOMPARE(m_o->servis->isteklerYolu(listeYolu).value(0).form.value("aranan"), L("K-"));
        QVariantMap acilan;
        // Takes the place of real navigation: it notes the class and arguments, then returns an
        // empty result, as an editor closed without an answer would.
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan = a;
            acilan.insert("sinif", sinif);
            co_return QVariant();
        };
        // Set after the first list call so that it strikes the second. That request is still
        // recorded, hence two requests but the same single row.
        m_o->servis->arizaEkle(FakeService::Ariza::IsleyipKes);
        bekle(s.ekleGuncelleSayfasi(s.satirlar.first()));
        QCOMPARE(acilan.value("sinif").toString(), L("VemuYonetimPage"));
        QCOMPARE(acilan.value("kayit").toMap().value("ID").toLongLong(), qint64(7));
        QCOMPARE(m_o->servis->isteklerYolu(listeYolu).size(), 2);
        QCOMPARE(s.satirlar.size(), 1);
    }
};

KAV_TEST(VemuEslestirmeTest)
#include "tst_VemuEslestirmeTest.moc"
