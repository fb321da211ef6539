/*
 * Sets up a small cylinder company for tests: rows in the test database, a fake service, a
 * logged-in user and dialogs and sounds that are recorded instead of shown or played. Building a
 * TupBelgeOrtami installs these in process-wide places, and its destructor unhooks the dialog, the
 * player and the page opener before the service and the database go. Tests then add cards and
 * order lines through the static helpers, which work on the shared database and local storage and
 * not on the members. What the code under test showed or played is read back through `diyalog` and
 * `sesler()`.
 */
#pragma once

#include "BaseRepository.h"
#include "BekleyenSatirlar.h"
#include "BllTupKimlikKarti.h"
#include "BllViewStokKarti.h"
#include "FakeService.h"
#include "KavDiyalog.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KayitSesOynatici.h"
#include "M_CLCARD.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QPair>
#include <QStringList>
#include <QVariantMap>
#include <memory>

// Keeps the snack bars the line logic shows.
class KayitDiyalog : public KavDiyalog
{
public:
    // Held by shared pointer because the dialog itself is handed over to KavDiyalog; the test
    // keeps its own reference and can read the record whoever owns the dialog.
    struct Kayit
    {
        // Titles and texts are appended together, so the same index in both lists belongs to one
        // snack bar. Alerts are kept apart and have no title here.
        QStringList basliklar;
        QStringList mesajlar;
        QStringList uyarilar; // alerts, their texts
    };
    explicit KayitDiyalog(std::shared_ptr<Kayit> k) : m_k(std::move(k)) { }
    void snackBar(const QString &baslik, const QString &metin, int) override
    {
        m_k->basliklar << baslik;
        m_k->mesajlar << metin;
    }
    // Answers at once with false, so code awaiting an alert goes on without a user and takes its
    // path for a refusal.
    QCoro::Task<bool> showAlert(QString, QString metin, bool) override
    {
        m_k->uyarilar << metin;
        co_return false;
    }

private:
    std::shared_ptr<Kayit> m_k;
};

// A cylinder company with documents: cylinder item 20 (one unit line 1, "TUP"), gas item
// 30 (unit lines 1 and 2, "GAZ", purchase price 4 and sales price 9 on line 1), the user
// of warehouse 3 who sees prices, customer 42 and the movement types of the tests.
class TupBelgeOrtami
{
public:
    TupBelgeOrtami()
        : ortam(std::make_unique<TestOrtami>())
        , servis(std::make_unique<FakeService>())
        , diyalog(std::make_shared<KayitDiyalog::Kayit>())
    {
        // Local storage is first used here, after `ortam` has been built in the initialiser list.
        KavLocalStorage depo;
        depo.storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        // Warehouse 3 is also the warehouse `kart()` gives its cards, so a default card lies in
        // this user's own warehouse.
        depo.setLocalStorageString(QStringLiteral("personel"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { QStringLiteral("ID"), 5 }, { QStringLiteral("AUTH_ID"), 1 },
                { QStringLiteral("WAREHOUSE_REF"), 3 } })));
        // Starts with no ORVIA or material rights; the price right is written by `yetkiVer`
        // itself. A test that needs more calls it again.
        yetkiVer({});
        // The settings map is static and outlives the object, so an entry left by another test is
        // dropped here as well as in the destructor.
        Static::ayarlarJsonSistem().remove(QStringLiteral("ORVIA_AYARLARI"));
        sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (1,'AD','ADET',1), (2,'M3','M3',0)");
        sql("insert into M_ITEMS (LOGICALREF, CODE, NAME, SPECODE, KALAN, CIKIS) values "
            "(20,'T10','OKSİJEN 10L','TUP',100,100), (30,'G1','OKSİJEN','GAZ',100,100), "
            "(31,'G2','AZOT','GAZ',100,100)");
        sql("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values "
            "(201,20,1,1,1), (301,30,1,1,1), (302,30,2,1,1), (311,31,1,1,1)");
        for (const auto &[ref, ptype, fiyat] : { std::tuple { 1, 1, 4.0 }, { 2, 2, 9.0 }, { 3, 1, 4.0 }, { 4, 2, 9.0 } })
            sql("insert into M_ITEM_PRICE_LIST (LOGICALREF, CARDREF, PTYPE, UOMREF, PRICE, CURRENCY, INCVAT, ACTIVE, "
                "CLIENTCODE, CLSPECODE) values (?,?,?,1,?,160,0,0,'','')",
                { ref, ref <= 2 ? 30 : 31, ptype, fiyat });
        BllViewStokKarti().createStokKartiView(false);
        // Currency 160 is that of the price rows and, below, the company's own. With a rate of 1.0
        // the prices 4 and 9 keep their value through a conversion.
        Static::dovizListesi() = { QVariantMap { { QStringLiteral("DovizTipi"), 160 },
            { QStringLiteral("EfektifSatis"), 1.0 } } };
        firmaYerelDovizTuru() = 160;
        // state -> the stage of each module
        hareket(4, "BDD", 0, 0, { { "MU", 21 }, { "DT", 41 } });
        hareket(5, "DDD", 0, 1, { { "MU", 22 }, { "DT", 42 } });
        // Has a stage for MU but none for DT, unlike type 5, so a DT document finds no next type
        // for a card in this state.
        hareket(7, "DDD2", 0, 1, { { "MU", 22 } });
        hareket(8, "MDC8", 0, 1, { { "MU", 23 }, { "DT", 42 } });
        hareket(9, "MDC9", 0, 1, { { "MU", 24 } });
        // Types 11 and 12 have no next stage in any module; their stage column is null.
        hareket(11, "DGR", 1, 1, {});
        hareket(12, "DOL", 0, 1, {});
        hareket(13, "KAYIP", 0, 0, { { "MU", 99 } }); // its stage names no type
        hareket(21, "MBC", 0, 0, {});
        hareket(22, "MDC", 0, 1, {});
        hareket(23, "MBG", 1, 0, {});
        hareket(24, "MDG", 1, 1, {});
        hareket(41, "BDT", 0, 0, {});
        hareket(42, "DDT", 0, 1, {});
        // Leads to 21 just as type 4 does, so two different states share one next type.
        hareket(200, "NEG", 0, 0, { { "MU", 21 } });
        ses = KayitSesOynatici::kur();
        // KavDiyalog takes ownership of the dialog; `diyalog` shares the record with it.
        KavDiyalog::ayarla(std::make_unique<KayitDiyalog>(diyalog));
    }
    ~TupBelgeOrtami()
    {
        KavDiyalog::ayarla(nullptr);
        KayitSesOynatici::kaldir();
        // The constructor does not set the opener, but a test may have. Clearing it keeps a
        // callback that captured the test's locals from being called later.
        SayfaKayitlari::acici() = nullptr;
        Static::dovizListesi().clear();
        Static::ayarlarJsonSistem().remove(QStringLiteral("ORVIA_AYARLARI"));
        // The service goes before the environment it was built on, the reverse of the order of
        // construction.
        servis.reset();
        ortam.reset();
    }

    static void sql(const char *metin, const QVariantList &degerler = {})
    {
        KavSql::calistir(veritabani(), QString::fromUtf8(metin), degerler);
    }

    // The movement type `id`; its stage in each module given as {module, next type}.
    static void hareket(qint64 id, const char *kod, qint64 girisCikis, qint64 doluluk,
        const QList<QPair<const char *, qint64>> &asamalar)
    {
        // Builds one entry per module, each a list with a single stage. For type 4 this gives MU a
        // stage with id 21 and DT one with id 41, both empty and going out.
        QVariantMap json;
        for (const auto &[modul, sonraki] : asamalar) {
            json.insert(QString::fromUtf8(modul), QVariantList { QVariantMap { { QStringLiteral("oncelik"), 1 },
                { QStringLiteral("id"), sonraki }, { QStringLiteral("doluluk_durumu"), dolulukOf(sonraki) },
                { QStringLiteral("giris_cikis"), girisOf(sonraki) } } });
        }
        // The stages are stored as JSON text, and a type without any gets null rather than the
        // text of an empty object.
        BaseRepository(QStringLiteral("M_SBT_TUP_HAREKET"))
            .insertOrUpdate({ { QStringLiteral("ID"), id }, { QStringLiteral("ADI"), QString::fromUtf8(kod) },
                                { QStringLiteral("KISA_KOD"), QString::fromUtf8(kod) },
                                { QStringLiteral("GIRIS_CIKIS"), girisCikis }, { QStringLiteral("DOLULUK_DURUMU"), doluluk },
                                { QStringLiteral("FA_ICON"), QStringLiteral("fa fa-truck") },
                                { QStringLiteral("CSS_CLASS"), QStringLiteral("danger-color") },
                                { QStringLiteral("MODUL_KODU"), QStringLiteral("MU") },
                                { QStringLiteral("SONRAKI_ASAMA_JSON"),
                                    json.isEmpty() ? QVariant() : QVariant(QString::fromUtf8(KavJson::yaz(json))) } },
                true);
    }
    // the stage types of the fixture: 22, 24, 42 full; 23, 24 coming in
    static qint64 dolulukOf(qint64 id) { return id == 22 || id == 24 || id == 42 ? 1 : 0; }
    // These two repeat the flags of the rows for 21 to 24, 41 and 42, because a type is written
    // before the types it leads to and cannot look them up. Change a flag in the constructor and
    // it has to change here too; an id not named, such as 99, counts as empty and going out.
    static qint64 girisOf(qint64 id) { return id == 23 || id == 24 ? 1 : 0; }

    // Replaces the whole rights entry and merges nothing: a second call that names only ORVIA
    // rights empties the material rights given earlier. BELGE_FIYAT_GOR stays 1 whatever is
    // passed.
    static void yetkiVer(const QVariantMap &orvia, const QVariantMap &malzeme = {})
    {
        KavLocalStorage().setLocalStorageString(QStringLiteral("yetki"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { QStringLiteral("YETKI_ROOT"),
                QVariantMap { { QStringLiteral("ORVIA"), orvia }, { QStringLiteral("MALZEME_YETKI"), malzeme },
                    { QStringLiteral("BELGE_YETKI"), QVariantMap { { QStringLiteral("BELGE_FIYAT_GOR"), 1 } } } } } })));
    }

    static M_CLCARD cari(qint64 ref = 42, const QString &ozelKod5 = QString())
    {
        M_CLCARD c;
        c.setDeger(QStringLiteral("LOGICALREF"), ref);
        c.setDeger(QStringLiteral("CODE"), QStringLiteral("120.%1").arg(ref));
        // Without a value the field is not set at all, which leaves a customer lacking SPECODE5
        // rather than one with an empty code.
        if (!ozelKod5.isEmpty())
            c.setDeger(QStringLiteral("SPECODE5"), ozelKod5);
        return c;
    }

    // A card of cylinder item 20 in warehouse 3, in state `durum`, with the extra fields.
    static QVariantMap kart(qint64 id, qint64 durum, const QVariantMap &ek = {})
    {
        // Only builds the map and writes nothing. Card 7 gets the serials S7 and U7, and its next
        // test date is counted from now, so the card does not fall due as time passes.
        QVariantMap k { { QStringLiteral("ID"), id }, { QStringLiteral("SERI_NO"), QStringLiteral("S%1").arg(id) },
            { QStringLiteral("SERI_NO_URETICI"), QStringLiteral("U%1").arg(id) },
            { QStringLiteral("TUP_STOK_ID"), 20 }, { QStringLiteral("TUP_STOK_ADI"), QStringLiteral("OKSİJEN 10L") },
            { QStringLiteral("HAREKET_DURUM_ID"), durum }, { QStringLiteral("SON_DURUM_DEPO_ID"), 3 },
            { QStringLiteral("GELECEK_TEST_TARIHI"),
                QDateTime::currentDateTime().addYears(2).toString(Qt::ISODateWithMs) } };
        // The extra fields come last and replace defaults of the same name, so a test can move the
        // card to another warehouse or give it a past test date.
        for (auto it = ek.cbegin(); it != ek.cend(); ++it)
            k.insert(it.key(), it.value());
        return k;
    }

    static QList<QVariantMap> satirlar(const QString &kosul = QStringLiteral("1=1"))
    {
        // The condition is joined into the query as text with the order added behind it, so it
        // must not bring an order of its own. Sorting by key makes positions in the result
        // predictable.
        return BaseRepository(QStringLiteral("M_ORDER_LINE"))
            .getAllWithSpecificQuery(kosul + QStringLiteral(" order by PK_ID"), {}, false);
    }
    // Takes the line by value because the missing defaults are filled into it; the caller's map
    // stays as it was. Returns the key of the row, or -1 when the repository gives none.
    static qint64 satirYaz(QVariantMap s)
    {
        // a line of the customer's cylinder document
        const QVariantMap varsayilan { { QStringLiteral("CLIENTREF"), 42 },
            { QStringLiteral("ORDFICHEREF"), BekleyenSatirlar::sabitKimlik(BekleyenTur::TupMusteri) },
            { QStringLiteral("ARA_SATIS_ID"), -1 }, { QStringLiteral("STOCKREF"), 30 }, { QStringLiteral("UOMREF"), 1 },
            { QStringLiteral("AMOUNT"), 1.0 }, { QStringLiteral("PRICE"), 0.0 }, { QStringLiteral("SERI_LOT_ID"), -1 } };
        // Only absent keys are filled. A key passed with a null value counts as present and stays
        // null.
        for (auto it = varsayilan.cbegin(); it != varsayilan.cend(); ++it)
            if (!s.contains(it.key()))
                s.insert(it.key(), it.value());
        return BaseRepository(QStringLiteral("M_ORDER_LINE")).insertOrUpdate(s, true).value_or(-1);
    }

    QStringList sesler() const
    {
        QStringList l;
        // Keeps what follows the last slash, so a/b/c.wav becomes c.wav and tests need not know
        // the folder.
        for (const QString &y : ses->calinanlar)
            l << y.section(QLatin1Char('/'), -1);
        return l;
    }

    // Declared first because members are built in this order, and the service must find the
    // environment ready.
    std::unique_ptr<TestOrtami> ortam;
    std::unique_ptr<FakeService> servis;
    std::shared_ptr<KayitDiyalog::Kayit> diyalog;
    std::shared_ptr<KayitSesOynatici::Kayit> ses;
};
