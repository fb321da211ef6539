/*
 * Offers the program's readers of outside input under short names, each as a function that takes
 * raw bytes and a number and answers an empty text or a description of what went wrong. Most of
 * them compare nothing and only have to get through the input; the errors they catch are ordinary
 * refusals, while any other exception leaves the function. The number picks variants and thins out
 * the slow steps, so the same bytes and number take the same path. Ortam supplies the settings,
 * dialogs and records that readers rely on and has to exist while they run.
 */
#include "AramaMetni.h"
#include "BaskiAlani.h"
#include "BaskiTasarimi.h"
#include "BllCariKart.h"
#include "BllViewSiparisBaslik.h"
#include "BllViewTahsilat.h"
#include "BllYazici.h"
#include "BtYazici.h"
#include "DinamikSablon.h"
#include "IfadeDegerlendirici.h"
#include "IslemSonucu.h"
#include "KavBekle.h"
#include "KavDiyalog.h"
#include "KavHata.h"
#include "KavJs.h"
#include "KavJson.h"
#include "KavKayit.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "Ortak.h"
#include "Static.h"
#include "StaticVarsayilanlar.h"
#include "TestOrtami.h"
#include "YaziSablonu.h"

#include "L_DRIVERS.h"
#include "M_ARA_SATIS.h"
#include "M_BANK.h"
#include "M_BANK_ACC.h"
#include "M_BILDIRIM.h"
#include "M_CLCARD.h"
#include "M_CLCARD_ROUTE.h"
#include "M_CLCARD_ROUTE_COMPLETE.h"
#include "M_CLIENT_GEOPOS.h"
#include "M_COLLECTION_PAYMENT.h"
#include "M_CURRENCY_TYPE.h"
#include "M_DOC_NUMBER.h"
#include "M_DYN_PAGE.h"
#include "M_FIRMA.h"
#include "M_IMAGE.h"
#include "M_ITEMS.h"
#include "M_ITEMS_HS.h"
#include "M_ITEM_PRICE_LIST.h"
#include "M_ITEM_UNIT.h"
#include "M_KATEGORI.h"
#include "M_LOG.h"
#include "M_ORDER_FICHE.h"
#include "M_ORDER_LINE.h"
#include "M_PAGE.h"
#include "M_PRINT_DESIGN.h"
#include "M_REMEMBER_ACC.h"
#include "M_REST_LOG.h"
#include "M_SABIT.h"
#include "M_SBT_TUP_HAREKET.h"
#include "M_SERILOT_BELGE.h"
#include "M_SERVICE_INFO.h"
#include "M_SETTINGS.h"
#include "M_SETTINGS_SISTEM.h"
#include "M_SHIPINFO.h"
#include "M_SLSMAN.h"
#include "M_SOZLESME_DETAY.h"
#include "M_TALEP_FIS_HAREKET.h"
#include "M_TUP_GAZ_KULLANIM.h"
#include "M_TUP_KIMLIK_KARTI.h"
#include "M_UNITSETL.h"
#include "M_USER.h"
#include "M_WAREHOUSE.h"
#include "OrviaGazAnaliz.h"

#include "OkuyucuTablosu.h"
#include "TestYollari.h"

#include <QRandomGenerator>
#include <QStringList>
#include <functional>
#include <memory>

namespace {

// Alerts and questions answered at once: a reader that asks must not wait on a person.
class SessizDiyalog : public KavDiyalog
{
public:
    // Answers yes or no at random, so the code behind both answers gets its turn.
    QCoro::Task<bool> showAlert(QString, QString, bool) override { co_return m_rng.bounded(2) == 0; }
    QCoro::Task<int> showRadioAlert(QString, QVariantList, QString, QString, QVariant) override { co_return -1; }
    void snackBar(const QString &, const QString &, int) override { }

private:
    // The fixed seed gives the same series of answers in every run.
    QRandomGenerator m_rng { 806 };
};

// The address is kept in a static list, so tanim() must return a reference to an object that lives
// on.
template <typename T> const KayitTanimi *tanimi()
{
    return &T::tanim();
}

// Every record class whose reader takes rows from the service.
const QList<const KayitTanimi *> &kayitTanimlari()
{
    // The "kayit" reader picks an entry by its position: with these 43 entries, sira 45 gives
    // index 2, M_BANK. Inserting or reordering entries changes which class a saved input is tried
    // on.
    static const QList<const KayitTanimi *> l { tanimi<L_DRIVERS>(), tanimi<M_ARA_SATIS>(), tanimi<M_BANK>(),
        tanimi<M_BANK_ACC>(), tanimi<M_BILDIRIM>(), tanimi<M_CLCARD>(), tanimi<M_CLCARD_ROUTE>(),
        tanimi<M_CLCARD_ROUTE_COMPLETE>(), tanimi<M_CLIENT_GEOPOS>(), tanimi<M_COLLECTION_PAYMENT>(),
        tanimi<M_CURRENCY_TYPE>(), tanimi<M_DOC_NUMBER>(), tanimi<M_DYN_PAGE>(), tanimi<M_FIRMA>(), tanimi<M_IMAGE>(),
        tanimi<M_ITEMS>(), tanimi<M_ITEMS_HS>(), tanimi<M_ITEM_PRICE_LIST>(), tanimi<M_ITEM_UNIT>(),
        tanimi<M_KATEGORI>(), tanimi<M_LOG>(), tanimi<M_ORDER_FICHE>(), tanimi<M_ORDER_LINE>(), tanimi<M_PAGE>(),
        tanimi<M_PRINT_DESIGN>(), tanimi<M_REMEMBER_ACC>(), tanimi<M_REST_LOG>(), tanimi<M_SABIT>(),
        tanimi<M_SBT_TUP_HAREKET>(), tanimi<M_SERILOT_BELGE>(), tanimi<M_SERVICE_INFO>(), tanimi<M_SETTINGS>(),
        tanimi<M_SETTINGS_SISTEM>(), tanimi<M_SHIPINFO>(), tanimi<M_SLSMAN>(), tanimi<M_SOZLESME_DETAY>(),
        tanimi<M_TALEP_FIS_HAREKET>(), tanimi<M_TUP_GAZ_KULLANIM>(), tanimi<M_TUP_KIMLIK_KARTI>(),
        tanimi<M_UNITSETL>(), tanimi<M_USER>(), tanimi<M_WAREHOUSE>(), tanimi<OrviaGazAnaliz>() };
    return l;
}

// The script engine of campaign formulas, made once: an engine per input would be the cost.
std::unique_ptr<KavJs> &jsMotoru()
{
    // Handed out by reference, so the "ifade" reader can fill it on first use and Ortam can empty
    // it again.
    static std::unique_ptr<KavJs> m;
    return m;
}

} // namespace

namespace OkuyucuTablosu {

// Each name needs a branch in okuyucu() and also serves as the folder name in tohumKlasoru().
QStringList adlar()
{
    return { L("json"), L("islem"), L("kayit"), L("tarih"), L("ifade"), L("sablon"), L("baski"), L("cihaz"),
        L("arama"), L("ayar") };
}

// An unknown name gives an empty function, which the caller has to test before calling. sira must
// not be negative, because "kayit" uses its remainder as a list index.
Okuyucu okuyucu(const QString &ad)
{
    if (ad == L("json"))
        return [](const QByteArray &g, int) -> QString {
            // The error text is not looked at: broken JSON is a normal input here. Writing the
            // result back walks through the whole parsed value.
            QString hata;
            (void)KavJson::yaz(KavJson::parse(g, &hata));
            return {};
        };
    if (ad == L("islem"))
        return [](const QByteArray &g, int) -> QString {
            try {
                const IslemSonucu s = IslemSonucu::fromJson(KavJson::parse(g).toMap());
                (void)s.toJsonText();
            } catch (const KayitOkumaHatasi &) {
            }
            return {};
        };
    if (ad == L("kayit"))
        return [](const QByteArray &g, int sira) -> QString {
            const KayitTanimi &t = *kayitTanimlari().at(sira % kayitTanimlari().size());
            const QVariant v = KavJson::parse(g);
            // For an array the first element is the row; an empty array or an element that is no
            // object gives an empty map.
            QVariantMap satir = v.toMap();
            if (v.typeId() == QMetaType::QVariantList)
                satir = v.toList().value(0).toMap();
            try {
                KavKayit k(t);
                k.oku(satir);
                (void)k.toJson();
            } catch (const KayitOkumaHatasi &) {
            }
            // A block of its own, so a row refused by oku() above still reaches the checker.
            try {
                KayitDenetcisi(t).denetle(satir);
            } catch (const KayitOkumaHatasi &) {
            }
            return {};
        };
    if (ad == L("tarih"))
        return [](const QByteArray &g, int) -> QString {
            // Text that is no date passes. The check asks only that the written form can be read
            // again, not that it gives the same date.
            const std::optional<KavTarih> t = KavTarih::oku(QString::fromUtf8(g));
            // a date it reads and writes back must read again
            if (t && t->gecerli() && !KavTarih::oku(t->yaz()).has_value())
                return L("written date does not read back: ") + t->yaz();
            return {};
        };
    if (ad == L("ifade"))
        return [](const QByteArray &g, int sira) -> QString {
            // the evaluator of price-list conditions and the script engine of campaign formulas
            if (!jsMotoru())
                jsMotoru() = std::make_unique<KavJs>(std::chrono::milliseconds(200));
            const QString metin = QString::fromUtf8(g);
            QString hata;
            (void)IfadeDegerlendirici::degerlendir(metin, &hata);
            (void)IfadeDegerlendirici::kosul(metin);
            // an engine run costs milliseconds: every twentieth input
            if (sira % 20 == 0)
                (void)jsMotoru()->evalJS(metin).sayi();
            return {};
        };
    if (ad == L("sablon"))
        return [](const QByteArray &g, int sira) -> QString {
            const QString metin = QString::fromUtf8(g);
            YaziSablonu s(metin);
            // The value put in for #Tutar# looks like the marker filled next, so the template
            // meets inserted text that resembles one of its own markers.
            s.doldur(L("#Tutar#"), L("#FisNo#"));
            s.doldur(L("#FisNo#"), L("F-1"));
            // Takes the part between the first and second separator as the line block; without a
            // separator it is empty.
            YaziSablonu blok(metin.section(BaskiTasarimi::ayrac, 1, 1));
            blok.doldur(L("#Miktar#"), L("2"));
            s.yerlestir(L("#kalemler#"), blok);
            (void)s.metin();
            // the fill from the database costs milliseconds: every fortieth input
            if (sira % 40 == 0)
                (void)bekle(DinamikSablon().sablonHazirla(metin, 1, 4, 2));
            return {};
        };
    if (ad == L("baski"))
        return [](const QByteArray &g, int sira) -> QString {
            try {
                // The width runs from 32 to 79: sira 100 gives 32 + 4 = 36, and being even it also
                // passes true to BaskiAlani below.
                const BaskiTasarimi t = BaskiTasarimi::coz(
                    { { L("CUSTOM_DESIGN"), QString::fromUtf8(g) }, { L("PAPER_WITH"), 32 + sira % 48 } }, 3, 2);
                const BaskiAlani f(t.nitelikler, t.genislik, sira % 2 == 0);
                // Sections 0 and 1 are taken with at(), so coz() has to deliver at least two or
                // throw.
                YaziSablonu s(t.bolumler.at(0));
                // The values are awkward on purpose: markup characters and Turkish letters, a
                // marker as a value, 300 letters against a width of at most 79, and a large
                // negative amount.
                f(s, L("FirmaBaslik"), L("Çay & Şeker <A.Ş.>"), BaskiAlani::Harf);
                f(s, L("Tarih"), L("05.03.2024"));
                f(s, L("FisNo"), L("#Tutar#"));
                YaziSablonu satir(t.bolumler.at(1));
                f(satir, L("StokAdi"), QString(300, QChar(u'ş')));
                f(satir, L("Miktar"), BaskiAlani::duzSayi(2.5));
                f(satir, L("Fiyat"), BaskiAlani::para(-1234567.891));
                s.ekle(satir);
                (void)s.metin();
                (void)BtYazici::getValue(t.bolumler.at(0), L("FisNo"), QVariant(1e300), t.nitelikler, t.genislik);
            } catch (const TasarimHatasi &) {
            }
            return {};
        };
    if (ad == L("cihaz"))
        return [](const QByteArray &g, int sira) -> QString {
            (void)bekle(BllYazici::perakendeYazarkasaResult(QString::fromUtf8(g), sira % 5 == 0));
            return {};
        };
    if (ad == L("arama"))
        return [](const QByteArray &g, int) -> QString {
            // The first newline splits the input: the search text stands before it, the JSON of
            // the TERAZI_AYAR setting after it.
            const qsizetype satir = g.indexOf('\n');
            const QByteArray ayar = satir < 0 ? QByteArray() : g.mid(satir + 1);
            // The settings map is shared, but every input overwrites this key, so none works with
            // the setting of the one before.
            Static::ayarlarJsonSistem().insert(L("TERAZI_AYAR"), KavJson::parse(ayar));
            const AramaMetni a = aramaMetniCoz(
                QString::fromUtf8(g.left(satir)), { { L("MIKTAR_KATSAYI"), true } });
            (void)a;
            return {};
        };
    if (ad == L("ayar"))
        return [](const QByteArray &g, int sira) -> QString {
            // The defaults are built once and stay unchanged; hedef is a copy, so what one input
            // assigns does not reach the next. Odd numbers take the device settings, even ones the
            // system settings.
            static const QVariantMap cihaz = StaticVarsayilanlar::cihazAyarlari();
            static const QVariantMap sistem = StaticVarsayilanlar::sistemAyarlari();
            QVariantMap hedef = sira % 2 ? cihaz : sistem;
            Ortak::propertyAta(hedef, KavJson::parse(g).toMap());
            (void)KavJson::yaz(hedef);
            return {};
        };
    return {};
}

QString tohumKlasoru(const QString &ad)
{
    return TestYollari::fikstur(QStringLiteral("/okuyucular/")) + ad;
}

// The test environment comes first, and the settings and records are then put in place for the
// readers.
Ortam::Ortam()
{
    m_ortam = std::make_unique<TestOrtami>();
    KavDiyalog::ayarla(std::make_unique<SessizDiyalog>());
    Static::ayarlarJsonSistem().insert(L("PERAKENDE_VARSAYILAN_ISLEM"), 2);
    // a document and a customer for the message templates to read
    BllViewSiparisBaslik().createOrderFicheView(false);
    BllViewTahsilat().createTahsilatView(false);
    // The customer's name contains a marker, so a template filled from the database also meets one
    // inside a value. Its LOGICALREF 4 is the order's CLIENTREF below.
    BllCariKart().insertOrUpdate({ { L("LOGICALREF"), 4 }, { L("DEFINITION_"), L("#Tutar# Ltd") },
        { L("CODE"), L("C4") }, { L("DEBIT"), 900.0 } });
    BaseRepository(L("M_ORDER_FICHE"))
        .insertOrUpdate({ { L("PK_ID"), 1 }, { L("FICHENO"), L("F1") }, { L("CLIENTREF"), 4 }, { L("TRCODE"), 8 } });
    // The line belongs to the order above through ORDFICHEREF 1 and the same TRCODE; 2.5 at 10.0
    // makes 25.0.
    BaseRepository(L("M_ORDER_LINE"))
        .insertOrUpdate({ { L("ORDFICHEREF"), 1 }, { L("TRCODE"), 8 }, { L("AMOUNT"), 2.5 }, { L("PRICE"), 10.0 } });
}

// The engine sits in a function's static and would otherwise last until the program exits, so it
// is ended here, while the test environment still stands. The settings are cleared as a whole,
// including what the "arama" reader left there.
Ortam::~Ortam()
{
    jsMotoru().reset();
    KavDiyalog::ayarla(nullptr);
    Static::ayarlarJsonSistem().clear();
    m_ortam.reset();
}

} // namespace OkuyucuTablosu
