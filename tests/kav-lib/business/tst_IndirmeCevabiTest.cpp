/*
 * Feeds malformed answers to every download in the table and checks that the stored rows stay
 * exactly as they were. Each table entry names the service path, the tables at risk, a way to
 * build an answer with one unreadable row, and the call that runs the download. The test crosses
 * these entries with five kinds of bad answer: it writes an old row to each table, takes a
 * snapshot, lets the fake service give the answer, runs the download and compares. Row builders
 * derive both good and spoilt rows from the record definitions, so they follow the fields a record
 * declares.
 */
#include "BllBanka.h"
#include "BllBildirim.h"
#include "BllCariKart.h"
#include "BllCariRota.h"
#include "BllDepo.h"
#include "BllDinamikSayfa.h"
#include "BllDovizCins.h"
#include "BllFirma.h"
#include "BllKategori.h"
#include "BllKullanici.h"
#include "BllMiktarBirimDetay.h"
#include "BllSabit.h"
#include "BllSayfa.h"
#include "BllSbtTupHareket.h"
#include "BllSevkAdresleri.h"
#include "BllSistemAyarlari.h"
#include "BllSlsman.h"
#include "BllSozlesmeDetay.h"
#include "BllStokKarti.h"
#include "BllTupGazKullanim.h"
#include "BllTupKimlikKarti.h"
#include "BllYaziciTasarimi.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavKayit.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KurulumAyarlari.h"
#include "M_BANK.h"
#include "M_BANK_ACC.h"
#include "M_BILDIRIM.h"
#include "M_CLCARD.h"
#include "M_CLCARD_ROUTE.h"
#include "M_CURRENCY_TYPE.h"
#include "M_DYN_PAGE.h"
#include "M_FIRMA.h"
#include "M_ITEM_PRICE_LIST.h"
#include "M_KATEGORI.h"
#include "M_SABIT.h"
#include "M_SBT_TUP_HAREKET.h"
#include "M_SHIPINFO.h"
#include "M_SLSMAN.h"
#include "M_SOZLESME_DETAY.h"
#include "M_TUP_GAZ_KULLANIM.h"
#include "M_TUP_KIMLIK_KARTI.h"
#include "M_UNITSETL.h"
#include "M_USER.h"
#include "M_WAREHOUSE.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <functional>
#include <memory>
#include "TestYollari.h"

namespace {

// bozukSatir() passes over these fields when it picks one to spoil, so the row keeps a usable key
// and is bad only in its data.
const QStringList anahtarAlanlari { QStringLiteral("PK_ID"), QStringLiteral("LOGICALREF"), QStringLiteral("ID") };

// A row that reads cleanly and would change the stored row of key 1: the record's own
// defaults under that key.
QVariantMap iyiSatir(const KayitTanimi &tanim)
{
    QVariantMap s = KavKayit(tanim).toJson();
    s.remove(QStringLiteral("PK_ID"));
    // Not every record has both key names; inserting a missing one would add a field the record
    // does not know.
    for (const QString &k : { QStringLiteral("LOGICALREF"), QStringLiteral("ID") })
        if (s.contains(k))
            s.insert(k, 1);
    return s;
}

// A further row with one field of the wrong kind.
QVariantMap bozukSatir(const KayitTanimi &tanim)
{
    QVariantMap s = iyiSatir(tanim);
    // Key 2 keeps this row apart from the good row and from the stored row, which both use key 1.
    for (const QString &k : { QStringLiteral("LOGICALREF"), QStringLiteral("ID") })
        if (s.contains(k))
            s.insert(k, 2);
    for (const AlanTanimi &a : tanim.alanlar()) {
        // Only fields that are real columns are spoilt; a wrong value elsewhere might go unread.
        if (a.yer != AlanYeri::Kolon || anahtarAlanlari.contains(a.ad))
            continue;
        // The wrong value depends on the kind: a text field gets a map, because a number could
        // still be read as text, and other kinds get the text x.
        if (a.tur == AlanTuru::Metin)
            s.insert(a.ad, QVariantMap { { QStringLiteral("a"), 1 } });
        else
            s.insert(a.ad, QStringLiteral("x"));
        // One spoilt field is enough, so the loop ends at the first that qualifies.
        return s;
    }
    // Reached only when a record has no column besides its keys; the row then comes back unspoilt
    // and would test nothing.
    return s;
}

QVariantList ikiSatir(const KayitTanimi &tanim)
{
    // The good row comes first on purpose: a download that writes row by row would overwrite key 1
    // before it meets the bad row, and the comparison would show it.
    return { iyiSatir(tanim), bozukSatir(tanim) };
}

// Every list of an incremental answer empty but the one that holds the bad row.
QVariantMap artimli(const QStringList &adlar, const QString &bozukListe, const KayitTanimi &tanim)
{
    QVariantMap m;
    for (const QString &ad : adlar)
        m.insert(ad, ad == bozukListe ? ikiSatir(tanim) : QVariantList());
    // If bozukListe is not among adlar, all lists stay empty and the answer holds no bad row, so
    // the two must be kept in step.
    return m;
}

// One download under test. The tables listed are the ones given an old row and compared
// afterwards, so a table that a download writes to but that is missing here goes unchecked.
struct Indirme
{
    QString yol; // as the fake service matches it
    QStringList tablolar;
    std::function<QVariant()> bozukSatirli; // the answer that carries one unreadable row
    // The coroutine lambdas stored here capture nothing. A capture would live in the stored
    // function and not in the coroutine, so the entry would have to outlive the running task.
    std::function<QCoro::Task<void>()> calistir;
};

// A list download: the answer is the list of rows.
Indirme liste(const QString &yol, const QString &tablo, const KayitTanimi &tanim, std::function<QCoro::Task<void>()> f)
{
    // The definition is captured by reference and read when the answer is built, long after this
    // call returns, so the object passed in must live as long as the static table.
    return { yol, { tablo }, [&tanim] { return QVariant(ikiSatir(tanim)); }, std::move(f) };
}

const QHash<QString, Indirme> &indirmeler()
{
    // Built once, on the first call. The keys become part of the test row names, and two entries
    // may share a path, as the two customer downloads do.
    static const QHash<QString, Indirme> h {
        { QStringLiteral("stok"),
            { QStringLiteral("/api/malzeme/StokKartlari"),
                { QStringLiteral("M_ITEMS"), QStringLiteral("M_ITEM_UNIT"), QStringLiteral("M_ITEM_PRICE_LIST") },
                [] {
                    // The bad row sits in the last of the six lists, so item and unit data must
                    // also wait until the price rows have been read.
                    return artimli({ QStringLiteral("SP_ITEMS_LIST_UPDATED"), QStringLiteral("SP_ITEMS_LIST_NON_INTEGRATION"),
                                       QStringLiteral("SP_ITMUNITA_LIST_UPDATED"),
                                       QStringLiteral("SP_ITMUNITA_LIST_NON_INTEGRATION"),
                                       QStringLiteral("SP_PRC_LIST_UPDATED"), QStringLiteral("SP_PRC_LIST_NON_INTEGRATION") },
                        QStringLiteral("SP_PRC_LIST_NON_INTEGRATION"), M_ITEM_PRICE_LIST::tanim());
                },
                []() -> QCoro::Task<void> { co_await BllStokKarti().stoKartiSunucudanGetir(); } } },
        { QStringLiteral("cari"),
            { QStringLiteral("/api/Musteri/Cariler"), { QStringLiteral("M_CLCARD") },
                [] {
                    return artimli({ QStringLiteral("SP_CLCARD_LIST_UPDATED"), QStringLiteral("SP_CLCARD_LIST_NON_INTEGRATION") },
                        QStringLiteral("SP_CLCARD_LIST_UPDATED"), M_CLCARD::tanim());
                },
                []() -> QCoro::Task<void> { co_await BllCariKart().cariKartSunucudanGetir(); } } },
        { QStringLiteral("on tanimli cari"),
            { QStringLiteral("/api/Musteri/Cariler"), { QStringLiteral("M_CLCARD") },
                [] { return QVariant(QVariantMap { { QStringLiteral("SP_CLCARD"), bozukSatir(M_CLCARD::tanim()) } }); },
                []() -> QCoro::Task<void> {
                    // The setting names customer 2, the same number bozukSatir() puts in the key
                    // fields, so the answer fits the request and is wrong only in its spoilt
                    // field.
                    Static::ayarlarJsonSistem().insert(QStringLiteral("PESIN_SATIS_CARISI"), qint64(2));
                    co_await BllCariKart().onTanimliCariGetirSync();
                    Static::ayarlarJsonSistem().remove(QStringLiteral("PESIN_SATIS_CARISI"));
                } } },
        { QStringLiteral("personel"),
            liste(QStringLiteral("/api/NoAuth/Personeller"), QStringLiteral("M_USER"), M_USER::tanim(),
                []() -> QCoro::Task<void> { co_await BllKullanici().personelSunucudanGetir(false); }) },
        { QStringLiteral("sistem ayarlari"),
            { QStringLiteral("/api/Sistem/SistemAyarGetir"), { QStringLiteral("M_SETTINGS_SISTEM") },
                [] { return QVariant(QStringLiteral("{bozuk")); },
                []() -> QCoro::Task<void> { co_await BllSistemAyarlari().syncSistemAyarlari(); } } },
        { QStringLiteral("birim"),
            liste(QStringLiteral("/api/Tanimlamalar/MiktarBirimDetaylari"), QStringLiteral("M_UNITSETL"), M_UNITSETL::tanim(),
                []() -> QCoro::Task<void> { co_await BllMiktarBirimDetay().miktarBirimDetaylariSunucudanGetir(); }) },
        { QStringLiteral("doviz"),
            liste(QStringLiteral("/api/tanimlamalar/DovizCinsleri"), QStringLiteral("M_CURRENCY_TYPE"), M_CURRENCY_TYPE::tanim(),
                []() -> QCoro::Task<void> { co_await BllDovizCins().syncDovizCinsi(); }) },
        { QStringLiteral("banka"),
            { QStringLiteral("/api/Tanimlamalar/Bankalar"), { QStringLiteral("M_BANK"), QStringLiteral("M_BANK_ACC") },
                [] {
                    // The bank list is good and only the account list is spoilt; writing the banks
                    // before reading the accounts would change M_BANK and fail the test.
                    return QVariant(QVariantMap { { QStringLiteral("BankaListesi"), QVariantList { iyiSatir(M_BANK::tanim()) } },
                        { QStringLiteral("BankaHesapListesi"), ikiSatir(M_BANK_ACC::tanim()) } });
                },
                []() -> QCoro::Task<void> { co_await BllBanka().syncBanka(); } } },
        { QStringLiteral("depo"),
            liste(QStringLiteral("/api/tanimlamalar/depolar"), QStringLiteral("M_WAREHOUSE"), M_WAREHOUSE::tanim(),
                []() -> QCoro::Task<void> { co_await BllDepo().syncDepolar(); }) },
        { QStringLiteral("yetki"),
            { QStringLiteral("/api/kullanici/Yetkiler"), { QStringLiteral("M_PAGE") },
                [] {
                    // The rows here are written by hand: a readable page entry followed by a bare
                    // number where a map is expected.
                    return QVariant(QVariantMap { { QStringLiteral("YetkiliSayfalar"),
                        QVariantList { QVariantMap { { QStringLiteral("PAGE_ID"), 1 } }, 1 } } });
                },
                []() -> QCoro::Task<void> { co_await BllSayfa().syncYetki(); } } },
        { QStringLiteral("firma"),
            { QStringLiteral("/api/firma/FirmaBilgisi"), { QStringLiteral("M_FIRMA") },
                [] { return QVariant(bozukSatir(M_FIRMA::tanim())); },
                []() -> QCoro::Task<void> { co_await BllFirma().syncFirma(); } } },
        { QStringLiteral("satis elemani"),
            liste(QStringLiteral("/api/Kullanici/SatisPersonelleri"), QStringLiteral("M_SLSMAN"), M_SLSMAN::tanim(),
                []() -> QCoro::Task<void> { co_await BllSlsman().syncSatisElemanlari(); }) },
        { QStringLiteral("sabit"),
            liste(QStringLiteral("/api/belge/sabitler"), QStringLiteral("M_SABIT"), M_SABIT::tanim(),
                []() -> QCoro::Task<void> { co_await BllSabit().syncSabitler(); }) },
        { QStringLiteral("yazici tasarimi"),
            { QStringLiteral("/api/Firma/YaziciTasarimlari"), { QStringLiteral("M_PRINT_DESIGN") },
                [] { return QVariant(QVariantList { QVariantMap(), QStringLiteral("x") }); },
                []() -> QCoro::Task<void> { co_await BllYaziciTasarimi().syncYaziciTasarimi(); } } },
        { QStringLiteral("dinamik sayfa"),
            liste(QStringLiteral("/api/DinamikSayfa/DinamikSayfalar"), QStringLiteral("M_DYN_PAGE"), M_DYN_PAGE::tanim(),
                []() -> QCoro::Task<void> { co_await BllDinamikSayfa().dinamikSayfalarSync(); }) },
        { QStringLiteral("sevk adresi"),
            liste(QStringLiteral("/api/DigerIslemler/SevkAdresleri"), QStringLiteral("M_SHIPINFO"), M_SHIPINFO::tanim(),
                []() -> QCoro::Task<void> { co_await BllSevkAdresleri().sevkAdresleriSync(); }) },
        { QStringLiteral("bildirim"),
            liste(QStringLiteral("/api/Bildirim/BildirimleriGetirKullaniciBazli"), QStringLiteral("M_BILDIRIM"),
                M_BILDIRIM::tanim(), []() -> QCoro::Task<void> { co_await BllBildirim().syncBildirimSablonlari(); }) },
        { QStringLiteral("kategori"),
            liste(QStringLiteral("/api/Malzeme/KategoriListesi"), QStringLiteral("M_KATEGORI"), M_KATEGORI::tanim(),
                []() -> QCoro::Task<void> { co_await BllKategori().syncKategori(); }) },
        { QStringLiteral("sozlesme"),
            liste(QStringLiteral("/api/Sozlesme/SozlesmeDetayListesiSozlesmeID"), QStringLiteral("M_SOZLESME_DETAY"),
                M_SOZLESME_DETAY::tanim(), []() -> QCoro::Task<void> { co_await BllSozlesmeDetay().syncSozlesmeDetay(); }) },
        { QStringLiteral("rota"),
            liste(QStringLiteral("/api/Kullanici/KullaniciRotaCariListesi"), QStringLiteral("M_CLCARD_ROUTE"),
                M_CLCARD_ROUTE::tanim(), []() -> QCoro::Task<void> { co_await BllCariRota().rotaSync(); }) },
        { QStringLiteral("tup kimlik karti"),
            { QStringLiteral("/api/TupKimlikKarti/TupKimlikKartlari"), { QStringLiteral("M_TUP_KIMLIK_KARTI") },
                [] {
                    // The bad row is in the list named first here, while the gas usage entry below
                    // spoils the one named second, so both positions are covered.
                    return artimli({ QStringLiteral("SP_TKK_LIST_NON_INTEGRATION"), QStringLiteral("SP_TKK_LIST_UPDATED") },
                        QStringLiteral("SP_TKK_LIST_NON_INTEGRATION"), M_TUP_KIMLIK_KARTI::tanim());
                },
                []() -> QCoro::Task<void> { co_await BllTupKimlikKarti().syncTupKimlikKarti(); } } },
        { QStringLiteral("tup gaz kullanimi"),
            { QStringLiteral("/api/TupKimlikKarti/TupGazKullanim"), { QStringLiteral("M_TUP_GAZ_KULLANIM") },
                [] {
                    return artimli({ QStringLiteral("SP_TGK_LIST_NON_INTEGRATION"), QStringLiteral("SP_TGK_LIST_UPDATED") },
                        QStringLiteral("SP_TGK_LIST_UPDATED"), M_TUP_GAZ_KULLANIM::tanim());
                },
                []() -> QCoro::Task<void> { co_await BllTupGazKullanim().syncTupGazKullanim(); } } },
        { QStringLiteral("tup hareketi"),
            liste(QStringLiteral("/api/TupKimlikKarti/SbtTupHareketleri"), QStringLiteral("M_SBT_TUP_HAREKET"),
                M_SBT_TUP_HAREKET::tanim(), []() -> QCoro::Task<void> { co_await BllSbtTupHareket().syncTupHareketleri(); }) },
    };
    return h;
}

// The stored row of key 1 that a download must not touch.
void eskiSatirYaz(const QString &tablo)
{
    const BaseRepository depo(tablo);
    // The text marks the row as old. iyiSatir() carries the record's defaults under the same key,
    // so a merge as well as a replacement would change or remove it.
    QVariantMap s { { QStringLiteral("SPEC_FIELD1"), QStringLiteral("onceki") } };
    // Tables differ in their key column, so the key is set only where the table has it.
    for (const QString &k : { QStringLiteral("LOGICALREF"), QStringLiteral("ID") })
        if (depo.getTableColumns().contains(k))
            s.insert(k, 1);
    depo.bulkInsert({ s });
}

QList<QVariantMap> tumu(const QString &tablo)
{
    return BaseRepository(tablo).getAll({}, std::nullopt, false);
}

} // namespace

class IndirmeCevabiTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

private Q_SLOTS:
    // Runs once before all tests. If the settings cannot be loaded, Qt Test runs none of them,
    // instead of letting each fail for the same reason.
    void initTestCase() { QVERIFY(KurulumAyarlari::dosyadanYukle(TestYollari::kaynak(QStringLiteral("/assets/kurulum.sample.json")))); }

    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        // The fake service must exist by now, since its address is stored as the one the downloads
        // call. The connection state is set as well, so that they see themselves as online.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
    }

    void cleanup()
    {
        // Taken down in the reverse order of init(), so the service is gone before the environment
        // it was started in.
        m_servis.reset();
        m_ortam.reset();
    }

    // A payload of the wrong shape is refused before the first write: whatever the
    // download replaces or merges keeps the rows it had.
    void yanlisCevapSatirlariKorur_data()
    {
        QTest::addColumn<QString>("indirme");
        QTest::addColumn<QString>("cevap");
        // These are labels, not the text that is sent; the test body turns each into a payload. A
        // new label also needs a branch there, or it falls through to the bad-row answer.
        const QStringList cevaplar { QStringLiteral("null"), QStringLiteral("{}"), QStringLiteral("\"x\""),
            QStringLiteral("[1]"), QStringLiteral("bozuk satır") };
        QStringList adlar = indirmeler().keys();
        // QHash gives its keys in no fixed order, so sorting keeps the row order the same from run
        // to run.
        adlar.sort();
        // 23 downloads times 5 answers make 115 rows, with names such as "banka {}".
        for (const QString &ad : adlar)
            for (const QString &c : cevaplar)
                QTest::addRow("%s %s", qPrintable(ad), qPrintable(c)) << ad << c;
    }

    void yanlisCevapSatirlariKorur()
    {
        QFETCH(QString, indirme);
        QFETCH(QString, cevap);
        // value() returns a copy, and binding it to a const reference keeps that copy alive to the
        // end of the test, so its functions stay valid while the download runs.
        const Indirme &i = indirmeler().value(indirme);
        QHash<QString, QList<QVariantMap>> once;
        for (const QString &t : i.tablolar) {
            eskiSatirYaz(t);
            // The snapshot is read back from the table and not taken from the map written, so
            // column defaults and generated keys are part of the comparison.
            once.insert(t, tumu(t));
        }

        QVariant yuk;
        if (cevap == QLatin1String("null"))
            yuk = QVariant();
        else if (cevap == QLatin1String("{}"))
            yuk = QVariantMap();
        else if (cevap == QLatin1String("\"x\""))
            yuk = QStringLiteral("x");
        else if (cevap == QLatin1String("[1]"))
            yuk = QVariantList { 1 };
        else
            yuk = i.bozukSatirli();
        // The second argument is 1 for all five answers, so nothing but the shape of the payload
        // tells the download that something is wrong.
        m_servis->sonucVer(i.yol, 1, yuk);

        try {
            bekle(i.calistir());
        } catch (const std::exception &) {
            // Refusing by throwing is fine; what counts is the stored rows.
        }
        // Compares whole rows, so an added row, a lost row and a single changed field all fail.
        for (const QString &t : i.tablolar)
            QCOMPARE(tumu(t), once.value(t));
    }
};

KAV_TEST(IndirmeCevabiTest)
#include "tst_IndirmeCevabiTest.moc"
