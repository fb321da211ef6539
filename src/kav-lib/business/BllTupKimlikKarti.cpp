/*
 * Keeps the local cylinder identity cards: downloads them, searches them and creates a card for a
 * scanned exchange label. A new card starts with IS_SYNC 0 and ID -1; syncDegisimTupKimlikKartlari
 * posts such rows, copies the service's IDs back by serial and sets IS_SYNC to 1. The full
 * download hands that upload to TupIndirme as a step of its own, and label handling runs it right
 * after storing a card. Searches join SQL conditions with bound values, and the options map edited
 * by the menu class decides which fields the text matches. Company settings can withhold the menu
 * and block empty searches.
 */
#include "BllTupKimlikKarti.h"

#include "BllViewStokKarti.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTarih.h"
#include "M_TUP_KIMLIK_KARTI.h"
#include "Static.h"
#include "TupIndirme.h"
#include "YuklemeGostergesi.h"

#include <QStringList>

namespace {

// Builds the placeholders of an SQL "in" list: 3 gives "?,?,?". Zero gives an empty text, so the
// caller leaves the whole condition out when its list is empty.
QString yerTutucular(qsizetype n)
{
    QStringList l;
    for (qsizetype i = 0; i < n; ++i)
        l << QStringLiteral("?");
    return l.join(QLatin1Char(','));
}

// Strict on purpose of type: only a stored boolean true counts. A missing key, the number 1 or the
// text "true" all answer false.
bool dogruMu(const QVariantMap &m, const QString &anahtar)
{
    const QVariant v = m.value(anahtar);
    return v.typeId() == QMetaType::Bool && v.toBool();
}

// The Turkish capitals of the name folded to lower case before the match.
QString katlanmis(const QString &kolon)
{
    // Each pass wraps the expression built so far, so AD becomes replace(AD, 'İ', 'i') and that
    // becomes the input of the next replace. The result is SQL text, and the folding itself
    // happens in the query.
    QString s = kolon;
    for (const auto &[buyuk, kucuk] : { std::pair { "İ", "i" }, std::pair { "Ö", "ö" }, std::pair { "Ç", "ç" },
             std::pair { "I", "ı" }, std::pair { "Ğ", "ğ" }, std::pair { "Ü", "ü" }, std::pair { "Ş", "ş" } })
        s = QStringLiteral("replace(%1, '%2', '%3')").arg(s, QString::fromUtf8(buyuk), QString::fromUtf8(kucuk));
    return s;
}

// The folded match runs over the few distinct names, walked on their index one seek per
// name, and the cards are then found by the name's index: a scan never reads every card.
QString stokAdiEslesir()
{
    // For the names A, A, B the recursion yields A, then B, then null, because min() over no rows
    // is null. The "is not null" test stops it there, and the null row cannot satisfy the like.
    // The single placeholder takes the search pattern, whose wildcards are escaped with a
    // backslash.
    return QStringLiteral("TUP_STOK_ADI in (with recursive adlar(AD) as ("
                          "select min(TUP_STOK_ADI) from M_TUP_KIMLIK_KARTI union all "
                          "select (select min(TUP_STOK_ADI) from M_TUP_KIMLIK_KARTI where TUP_STOK_ADI > AD) "
                          "from adlar where AD is not null) "
                          "select AD from adlar where ")
        + katlanmis(QStringLiteral("AD")) + QStringLiteral(" like ? escape '\\')");
}

// "2015.03" or "2015/03": the first day of that month.
std::optional<QDate> ayBasi(QString metin)
{
    // Parts after the second are ignored, so "2015.03.12" also reads as 1 March 2015. A text with
    // neither separator, such as "201503", has one part and gives nothing.
    const QStringList p = metin.replace(QLatin1Char('.'), QLatin1Char('/')).split(QLatin1Char('/'));
    if (p.size() < 2)
        return std::nullopt;
    bool y = false, a = false;
    const int yil = p.at(0).trimmed().toInt(&y);
    const int ay = p.at(1).trimmed().toInt(&a);
    const QDate d(yil, ay, 1);
    // The flags catch parts that are not numbers, and isValid() catches numbers that make no date,
    // such as month 13.
    if (!y || !a || !d.isValid())
        return std::nullopt;
    return d;
}

// Card dates are written as midnight of the day, through KavTarih so that they share one text
// form.
QString tarihMetni(const QDate &d)
{
    return KavTarih::from(QDateTime(d, QTime(0, 0))).yaz();
}

} // namespace

BllTupKimlikKarti::UrunSecici &BllTupKimlikKarti::urunSecici()
{
    // One picker shared by the whole program, returned by reference so that a screen can assign
    // it. Until then it is an empty std::function, which callers must test before calling.
    static UrunSecici s;
    return s;
}

// The card is written only once its type is known, so every return before insertOrUpdate leaves
// the card table as it was. The parameters are taken by value because the coroutine still reads
// them after it has been suspended, when a caller's temporaries may be gone.
QCoro::Task<std::optional<QVariantMap>> BllTupKimlikKarti::degisimTupuEkle(QStringList alanlar, QVariantMap cari)
{
    // Field 5 is the last test month and field 6 the production date, cut to its first seven
    // characters: "2012.08.15" becomes "2012.08", hence 1 August 2012. value() answers an empty
    // string for a field the label lacks, so a short label ends here instead of reading out of
    // range.
    const auto sonTest = ayBasi(alanlar.value(5));
    const auto uretim = ayBasi(alanlar.value(6).left(7));
    if (!sonTest || !uretim)
        co_return std::nullopt;
    const QString seri = alanlar.value(0);

    // A serial already held is answered as it stands, before any request is made; neither its
    // customer nor its dates are changed from the label.
    const auto tutulan = getAll({ { QStringLiteral("SERI_NO"), seri } });
    if (!tutulan.isEmpty())
        co_return tutulan.first();

    QVariantMap k = yeniKart(alanlar, cari, *sonTest, *uretim);

    // The same map serves both requests. KAYNAK_REF stays -1 for the check and is replaced by the
    // picked item's LOGICALREF when a new match is added.
    QVariantMap eslestirme { { QStringLiteral("ENTEGRASYON_KOD"), alanlar.value(3) },
        { QStringLiteral("ENTEGRASYON_TUR"), qint64(1) }, { QStringLiteral("ENTEGRASYON_FIRMA_ID"), qint64(-1) },
        { QStringLiteral("KAYNAK_REF"), qint64(-1) } };
    KavHttp::Form form;
    form.insert(QStringLiteral("firmaEslestirmeJson"), QString::fromUtf8(KavJson::yaz(eslestirme)));
    const IslemSonucu kontrol
        = co_await m_http.httpPost(QStringLiteral("/OrviaFirmaEntegrasyon/EslestirmeKontrol"), form);
    std::optional<QVariantMap> tur;
    if (kontrol.basarili()) {
        // The service's reference must also exist in the local item view. A reference that is not
        // a number is looked up as -1; with no row found, the flow goes on to the picker, just as
        // after a failed check.
        const QVariant ref = kontrol.SonucJSON.toMap().value(QStringLiteral("KAYNAK_REF"));
        const auto satir = BllViewStokKarti().getAll(
            { { QStringLiteral("LOGICALREF"), KavJson::sayiMi(ref) ? ref.toLongLong() : qint64(-1) } });
        if (!satir.isEmpty())
            tur = satir.first();
    }
    if (!tur) {
        if (!urunSecici())
            co_return std::nullopt;
        const std::optional<QVariantMap> secilen = co_await urunSecici()();
        if (!secilen)
            co_return std::nullopt;
        // The pick is registered with the service before the card is stored. If that fails, no
        // card is made, so a card never rests on a match the service did not accept.
        eslestirme.insert(QStringLiteral("KAYNAK_REF"), secilen->value(QStringLiteral("LOGICALREF")));
        KavHttp::Form ekle;
        ekle.insert(QStringLiteral("firmaEslestirmeJson"), QString::fromUtf8(KavJson::yaz(eslestirme)));
        const IslemSonucu eklendi
            = co_await m_http.httpPost(QStringLiteral("/OrviaFirmaEntegrasyon/EslestirmeEkle"), ekle);
        if (!eklendi.basarili())
            co_return std::nullopt;
        tur = secilen;
    }
    turuYaz(k, *tur);

    // The upload's outcome is not reported here: after a failed one the card keeps IS_SYNC 0 and
    // remains among the rows a later upload selects.
    const auto pk = insertOrUpdate(k, true);
    co_await syncDegisimTupKimlikKartlari();
    if (!pk)
        co_return std::nullopt;
    // The row is read again by its local key because the upload may have written the service's ID
    // and IS_SYNC into it since the insert.
    const auto yeni = getAll({ { QStringLiteral("PK_ID"), *pk } });
    co_return yeni.isEmpty() ? std::nullopt : std::optional<QVariantMap>(yeni.first());
}

QVariantMap BllTupKimlikKarti::yeniKart(
    const QStringList &alanlar, const QVariantMap &cari, const QDate &sonTest, const QDate &uretim) const
{
    // Starting from the model's default row gives the card the model's fields, including those not
    // set below. PK_ID is removed so that the default value is not carried along as the row's key.
    QVariantMap k = M_TUP_KIMLIK_KARTI().toJson();
    k.remove(QStringLiteral("PK_ID"));
    k.insert(QStringLiteral("EK_BARKOD"), alanlar.value(1));
    k.insert(QStringLiteral("SERI_NO_URETICI"), alanlar.value(1));
    k.insert(QStringLiteral("SERI_NO"), alanlar.value(0));
    k.insert(QStringLiteral("SERI_NO_ENT"), alanlar.value(0));
    k.insert(QStringLiteral("SON_TEST_TARIHI"), tarihMetni(sonTest));
    // The next test falls ten years after the last: a label month of 2015.03 gives 1 March 2025.
    k.insert(QStringLiteral("GELECEK_TEST_TARIHI"), tarihMetni(sonTest.addYears(10)));
    k.insert(QStringLiteral("URETIM_TARIHI"), tarihMetni(uretim));
    for (const char *bos : { "URETICI_FIRMA_UNVAN", "ACIKLAMA", "SERI_NO_SANBAK", "SON_DURUM_DEPO", "ISLETME_BASINCI" })
        k.insert(QLatin1String(bos), QString());
    k.insert(QStringLiteral("DEPOZITO_DURUMU"), qint64(0));
    k.insert(QStringLiteral("SON_VERILIS_FIYATI"), 0.0);
    // These two values mark a card the service does not know yet. syncDegisimTupKimlikKartlari
    // selects on IS_SYNC 0 and puts the service's ID over -1.
    k.insert(QStringLiteral("ID"), qint64(-1));
    k.insert(QStringLiteral("IS_SYNC"), qint64(0));

    const QVariant cariRef = cari.value(QStringLiteral("LOGICALREF"));
    bool dolumCarisi = false;
    const QVariantList dolumCarileri = Static::ayarlarJsonSistem()
                                           .value(QStringLiteral("ORVIA_AYARLARI"))
                                           .toMap()
                                           .value(QStringLiteral("DOLUM_CARILERI"))
                                           .toList();
    // One match among the DOLUM_CARILERI is enough. The number test on cariRef matters because
    // toLongLong() turns a missing value into 0, and a customer without a reference would then
    // equal an entry without one.
    for (const QVariant &c : dolumCarileri)
        dolumCarisi = dolumCarisi
            || (KavJson::sayiMi(cariRef)
                && c.toMap().value(QStringLiteral("LOGICALREF")).toLongLong() == cariRef.toLongLong());
    // The card does not take state 10 or 11 itself: that state is the starting point, and the card
    // gets the movement type its "MU" stage leads to. If no type is found the model is empty, and
    // the HAREKET fields read from it become null.
    const QVariantMap model
        = sonrakiAsamaGetir(dolumCarisi ? 10 : 11, QStringLiteral("MU")).value(QStringLiteral("MODEL")).toMap();
    k.insert(QStringLiteral("HAREKET_DURUM_ID"), model.value(QStringLiteral("ID")));
    k.insert(QStringLiteral("HAREKET_DURUM_ADI"), model.value(QStringLiteral("ADI")));
    k.insert(QStringLiteral("HAREKET_SONRAKI_ASAMA_JSON"), model.value(QStringLiteral("SONRAKI_ASAMA_JSON")));
    k.insert(QStringLiteral("HAREKET_GIRIS_CIKIS"), model.value(QStringLiteral("GIRIS_CIKIS")));
    k.insert(QStringLiteral("HAREKET_MODUL_KODU"), QStringLiteral("MU"));

    // A staff record without a numeric warehouse puts the card in warehouse 0, which the search
    // treats as a real warehouse number.
    const QVariant depo = KavLocalStorage().personel().value(QStringLiteral("WAREHOUSE_REF"));
    k.insert(QStringLiteral("SON_DURUM_DEPO_ID"), KavJson::sayiMi(depo) ? depo.toLongLong() : qint64(0));
    k.insert(QStringLiteral("SON_DURUM_MUSTERI"), cari.value(QStringLiteral("DEFINITION_")));
    k.insert(QStringLiteral("TUP_SAHIBI"), cari.value(QStringLiteral("DEFINITION_")));
    k.insert(QStringLiteral("SON_DURUM_MUSTERI_ID"), cariRef);
    k.insert(QStringLiteral("TUP_SAHIBI_ID"), cariRef);
    return k;
}

void BllTupKimlikKarti::turuYaz(QVariantMap &k, const QVariantMap &tur)
{
    k.insert(QStringLiteral("TUP_STOK_ADI"), tur.value(QStringLiteral("NAME")));
    k.insert(QStringLiteral("TUP_STOK_ADI2"), tur.value(QStringLiteral("NAME2")));
    k.insert(QStringLiteral("TUP_STOK_ADI3"), tur.value(QStringLiteral("NAME3")));
    k.insert(QStringLiteral("TUP_STOK_AKTIF"), qint64(1));
    k.insert(QStringLiteral("TUP_STOK_BIRIM_SET_ID"), tur.value(QStringLiteral("UNITSETREF")));
    k.insert(QStringLiteral("TUP_STOK_ID"), tur.value(QStringLiteral("LOGICALREF")));
    k.insert(QStringLiteral("TUP_STOK_SPECODE"), tur.value(QStringLiteral("SPECODE")));
    // Only the first code has no number in its name; the others pair up by index, SPECODE2 with
    // TUP_STOK_SPECODE2 and so on to 5.
    for (int i = 2; i <= 5; ++i)
        k.insert(QStringLiteral("TUP_STOK_SPECODE%1").arg(i), tur.value(QStringLiteral("SPECODE%1").arg(i)));
}

// The map is borrowed, not copied, so it must outlive the menu. The keys have to stay equal to
// those tupKimlikKartiAra looks up; URETICI_SERI_NO is such a key, while the column it searches is
// SERI_NO_URETICI.
TupAramaMenusu::TupAramaMenusu(QVariantMap *parametreler)
    : m_parametreler(parametreler)
{
    m_girdiler = { { QStringLiteral("TUP_STOK_ADI"), QStringLiteral("Tüp Stok Adı") },
        { QStringLiteral("SERI_NO_SANBAK"), QStringLiteral("Seri No Sanbak") },
        { QStringLiteral("SERI_NO_ENT"), QStringLiteral("Seri No Ent.") },
        { QStringLiteral("URETICI_SERI_NO"), QStringLiteral("Seri No Urt.") },
        { QStringLiteral("EK_BARKOD"), QStringLiteral("Ek Barkod") } };
}

QVariant TupAramaMenusu::deger(const QString &anahtar) const
{
    return m_parametreler ? m_parametreler->value(anahtar) : QVariant();
}

void TupAramaMenusu::degistir(const QString &anahtar, bool deger)
{
    if (!m_parametreler)
        return;
    // The value goes in as a real boolean, the only form dogruMu accepts when the search reads the
    // options. The whole map is stored, not just the changed key.
    m_parametreler->insert(anahtar, deger);
    KavLocalStorage().setOrviaAramaParametreleri(*m_parametreler);
}

std::optional<TupAramaMenusu> BllTupKimlikKarti::aramaParametre(QVariantMap *parametreler) const
{
    if (dogruMu(Static::ayarlarJsonSistem().value(QStringLiteral("ORVIA_AYARLARI")).toMap(),
            QStringLiteral("ARAMA_PARAMETRELERINI_KISITLA")))
        return std::nullopt;
    return TupAramaMenusu(parametreler);
}

// The state lists behind dolulukDurumu in the search. No state is in both lists, and some, such as
// 8 and 9, are in neither.
const QList<qint64> &BllTupKimlikKarti::bosDurumlar()
{
    static const QList<qint64> l { 4, 6, 10, 14 };
    return l;
}

const QList<qint64> &BllTupKimlikKarti::doluDurumlar()
{
    static const QList<qint64> l { 5, 7, 11, 12, 15, 201 };
    return l;
}

QList<QVariantMap> BllTupKimlikKarti::getSabitTupHareketler(const QVariantMap &filtre) const
{
    return m_hareket.getAll(filtre);
}

// Works in two lookups: the row of the current state supplies the stages by module, and the id of
// the chosen stage then selects the movement type answered as MODEL. A lookup that finds no row
// yields an empty map rather than an error.
QVariantMap BllTupKimlikKarti::sonrakiAsamaGetir(
    qint64 durumId, const QString &modulKodu, const std::optional<QVariantMap> &sonrakiAsama) const
{
    const QVariantMap durum = getSabitTupHareketler({ { QStringLiteral("ID"), durumId } }).value(0);
    const QVariant jsonMetni = durum.value(QStringLiteral("SONRAKI_ASAMA_JSON"));
    // A state that is not found, or has no stage text of its own, falls back to the default
    // stages.
    const QVariantMap asamalar = jsonMetni.isNull() || !jsonMetni.isValid()
        ? Static::varsayilanSonrakiAsamaJson()
        : KavJson::parse(jsonMetni.toString().toUtf8()).toMap();

    QVariantMap asama;
    if (modulKodu == QLatin1String("DLM")) {
        // Module DLM skips the stored stages and leads to state 12 from any state; only
        // doluluk_durumu varies, 1 from state 7 and 0 from state 4. This list differs from
        // doluDurumlar(): it has 9 and lacks 201.
        static const QList<qint64> dolar { 5, 7, 9, 11, 12, 15 };
        asama = { { QStringLiteral("oncelik"), qint64(1) }, { QStringLiteral("id"), qint64(12) },
            { QStringLiteral("doluluk_durumu"), qint64(dolar.contains(durumId) ? 1 : 0) },
            { QStringLiteral("giris_cikis"), qint64(0) } };
    } else {
        // the first entry, whatever its priority
        asama = asamalar.value(modulKodu).toList().value(0).toMap();
    }
    const QVariantMap model
        = getSabitTupHareketler({ { QStringLiteral("ID"), asama.value(QStringLiteral("id")) } }).value(0);
    if (sonrakiAsama)
        return *sonrakiAsama;
    return { { QStringLiteral("MODEL"), model }, { QStringLiteral("JSON"), asama } };
}

// Filters are joined with "and", the text matches with "or". With tkkID 7 and the text "A1" the
// condition is "(ID = ?) and (SERI_NO = ?) order by PK_ID", bound to 7 and then "A1". Each added
// placeholder needs its value appended in the same order, filters before texts, or values land on
// the wrong columns.
QList<QVariantMap> BllTupKimlikKarti::tupKimlikKartiAra(QString aranan, const TupAramaFiltresi &f) const
{
    // The text counts only up to this marker: "123!%!%!%456" searches for "123". A text that
    // begins with the marker becomes empty and is treated as an empty search.
    const qsizetype ayrac = aranan.indexOf(QStringLiteral("!%!%!%"));
    if (ayrac >= 0)
        aranan = aranan.left(ayrac);

    QStringList filtreler;
    QVariantList degerler;
    if (f.tkkID > 0) {
        filtreler << QStringLiteral("ID = ?");
        degerler << f.tkkID;
    }
    if (f.tupSahibiID > 0) {
        filtreler << QStringLiteral("TUP_SAHIBI_ID = ?");
        degerler << f.tupSahibiID;
    }
    // A customer filter also limits the state to 8 or 9, the same rule as musteridekiKosul; the
    // two should change together.
    if (f.musteriID > 0) {
        filtreler << QStringLiteral("SON_DURUM_MUSTERI_ID = ? and HAREKET_DURUM_ID in (8, 9)");
        degerler << f.musteriID;
    }
    if (f.stokID > 0) {
        filtreler << QStringLiteral("TUP_STOK_ID = ?");
        degerler << f.stokID;
    }
    // Warehouse 0 is valid, so this test includes zero while the ID filters above start at 1.
    if (f.depoNr >= 0) {
        filtreler << QStringLiteral("SON_DURUM_DEPO_ID = ?");
        degerler << f.depoNr;
    }
    QList<qint64> durumlar = f.hareketDurumIDList;
    if (f.dolulukDurumu >= 0)
        durumlar = f.dolulukDurumu == 0 ? bosDurumlar() : doluDurumlar();
    if (!durumlar.isEmpty()) {
        filtreler << QStringLiteral("HAREKET_DURUM_ID in (") + yerTutucular(durumlar.size()) + QStringLiteral(")");
        for (qint64 d : durumlar)
            degerler << d;
    }
    const QVariantMap orvia = Static::ayarlarJsonSistem().value(QStringLiteral("ORVIA_AYARLARI")).toMap();
    // An always false condition makes the query return no rows. It needs both company settings to
    // be true, and it applies even when other filters are set.
    if (aranan.isEmpty() && dogruMu(orvia, QStringLiteral("ARAMA_PARAMETRELERINI_KISITLA"))
        && dogruMu(orvia.value(QStringLiteral("ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR")).toMap(),
            QStringLiteral("BOS_ARAMA_YAPAMASIN")))
        filtreler << QStringLiteral("1 = 0");

    QStringList metinler;
    QVariantList metinDegerleri;
    if (!aranan.isEmpty()) {
        metinler << QStringLiteral("SERI_NO = ?");
        metinDegerleri << aranan;
        // The serial number is matched in every text search; the options only widen it to further
        // fields. Without an options map the serial is the sole match.
        if (f.parametreler) {
            const QVariantMap &p = *f.parametreler;
            if (dogruMu(p, QStringLiteral("EK_BARKOD"))) {
                metinler << QStringLiteral("EK_BARKOD = ?");
                metinDegerleri << aranan;
            }
            if (dogruMu(p, QStringLiteral("TUP_STOK_ADI"))) {
                // contains the text as typed: its own % and _ are not wildcards
                metinler << stokAdiEslesir();
                metinDegerleri << BllViewStokKarti::iceren(aranan);
            }
            if (dogruMu(p, QStringLiteral("SERI_NO_SANBAK"))) {
                metinler << QStringLiteral(
                    "(SERI_NO_SANBAK = ? and SERI_NO_SANBAK is not null and SERI_NO_SANBAK <> '')");
                metinDegerleri << aranan;
            }
            if (dogruMu(p, QStringLiteral("SERI_NO_ENT"))) {
                // The comparison runs the other way round here: the typed text must end with the
                // stored value, so typing "00123" finds a card holding "123". The test for an
                // empty value is needed because a bare '%' would match any text.
                metinler << QStringLiteral(
                    "(? like '%' || SERI_NO_ENT and SERI_NO_ENT is not null and SERI_NO_ENT <> '')");
                metinDegerleri << aranan;
            }
            if (dogruMu(p, QStringLiteral("URETICI_SERI_NO"))) {
                metinler << QStringLiteral(
                    "(SERI_NO_URETICI like ? and SERI_NO_URETICI is not null and SERI_NO_URETICI <> '')");
                metinDegerleri << aranan;
            }
        }
    }

    QString kosul = filtreler.isEmpty()
        ? QStringLiteral("1 = 1")
        : QStringLiteral("(") + filtreler.join(QStringLiteral(" and ")) + QStringLiteral(")");
    if (!metinler.isEmpty())
        kosul += QStringLiteral(" and (") + metinler.join(QStringLiteral(" or ")) + QStringLiteral(")");
    // in card order, as a scan of the whole table gives them, whichever index the match takes
    kosul += QStringLiteral(" order by PK_ID");
    if (f.alanlar.isEmpty())
        return getAllWithSpecificQuery(kosul, degerler + metinDegerleri, f.takeDahil);
    // the chosen columns only, each of them one of the table's
    const QStringList kolonlar = getTableColumns();
    for (const QString &a : f.alanlar)
        if (!kolonlar.contains(a))
            throw VeritabaniHatasi(QStringLiteral("%1 tablosunda %2 kolonu yok").arg(tabloAdi(), a));
    QString sql = QStringLiteral("select ") + f.alanlar.join(QLatin1Char(',')) + QStringLiteral(" from ") + tabloAdi()
        + QStringLiteral(" where ") + kosul;
    // This path builds its own select, so it adds the page limit itself, except for tables that
    // are not paged.
    if (f.takeDahil && !sayfasizTablo(tabloAdi()))
        sql += QStringLiteral(" LIMIT ") + QString::number(listAmount());
    return execRawQuery(sql, degerler + metinDegerleri).value_or(QList<QVariantMap>());
}

namespace {
// The cylinders at a customer: the list and the count read the same rows.
const QString musteridekiKosul = QStringLiteral("SON_DURUM_MUSTERI_ID = ? and HAREKET_DURUM_ID in (8, 9)");
} // namespace

QList<QVariantMap> BllTupKimlikKarti::musteridekiTupler(qint64 musteriId) const
{
    return getAllWithSpecificQuery(musteridekiKosul, { musteriId });
}

qint64 BllTupKimlikKarti::musteridekiTupSayisi(qint64 musteriId) const
{
    // The count is taken by the database, so no page limit cuts it short. Zero is also the answer
    // when the query fails, so a caller cannot tell that from a customer without cylinders.
    const auto satirlar = execRawQuerySelect(
        QStringLiteral("select count(*) as ADET from M_TUP_KIMLIK_KARTI where ") + musteridekiKosul, { musteriId });
    if (!satirlar || satirlar->isEmpty())
        return 0;
    return satirlar->first().value(QStringLiteral("ADET")).toLongLong();
}

QCoro::Task<QList<QVariantMap>> BllTupKimlikKarti::tupKimlikKartiAraOnline(
    qint64 aktiflik, QString aranan, qint64 musteriID, qint64 secilenDepoID)
{
    // Filters left at their default are still sent, as the text "-1".
    KavHttp::Form form;
    form.insert(QStringLiteral("aranan"), aranan);
    form.insert(QStringLiteral("aktif"), QString::number(aktiflik));
    form.insert(QStringLiteral("cariID"), QString::number(musteriID));
    form.insert(QStringLiteral("depoNR"), QString::number(secilenDepoID));
    HttpPostSecenekleri secenekler;
    secenekler.showLoading = true;
    const IslemSonucu cevap
        = co_await m_http.httpPost(QStringLiteral("/TupKimlikKarti/TupKimlikKartiAra"), form, secenekler);
    if (!cevap.basarili())
        co_return QList<QVariantMap>();
    co_return TupIndirme::satirListesi(cevap.SonucJSON).value_or(QList<QVariantMap>());
}

QCoro::Task<IslemSonucu> BllTupKimlikKarti::tupAktifYap(qint64 tkkId)
{
    KavHttp::Form form;
    form.insert(QStringLiteral("tkkID"), QString::number(tkkId));
    IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/TupKimlikKarti/TupAktifYap"), form);
    // Code 90 and every other code but 1 get a fixed message for the user; on 1 the service's own
    // message is kept. The code itself is passed on unchanged.
    if (cevap.kod() == 90)
        cevap.SonucMesaji = QStringLiteral(
            "Bu tüp seri numarasına ait durumu aktif olan başka bir tüp bulunmaktadır. Tüpü aktif yapamazsınız.");
    else if (cevap.kod() != 1)
        cevap.SonucMesaji = QStringLiteral("İşlem sırasında hata oluştu.");
    co_return cevap;
}

QCoro::Task<void> BllTupKimlikKarti::syncTupKimlikKarti(QObject *context, bool showLoading)
{
    Q_UNUSED(context)
    // one overlay over the whole download, closed however it ends
    AcikYukleme yukleme(showLoading);
    // Cards are matched by SERI_NO and not by ID, because a card made on this device has ID -1
    // until its upload and only the serial ties it to the service's row.
    TupIndirme::Indirme indirme { QStringLiteral("/TupKimlikKarti/TupKimlikKartlari"),
        QStringLiteral("SP_TKK_LIST_NON_INTEGRATION"), QStringLiteral("SP_TKK_LIST_UPDATED"), tabloAdi(),
        &M_TUP_KIMLIK_KARTI::tanim(), QStringLiteral("SERI_NO"),
        { QStringLiteral("tupKimlikKarti"), Static::getLangData(QStringLiteral("tup_kimlik_kartlari")) } };
    // local exchange cards go first, so a card the service now sends back replaces its copy
    const std::optional<TupIndirme::Onay> l = co_await TupIndirme::indir(
        m_http, std::move(indirme), [this]() -> QCoro::Task<void> { co_await syncDegisimTupKimlikKartlari(); });
    if (!l)
        co_return;

    // The acknowledgement comes last, after the download has returned its lists; after a failed
    // download nothing is confirmed.
    KavHttp::Form onay;
    onay.insert(QStringLiteral("tbx_add_tkk"), l->yeni);
    onay.insert(QStringLiteral("tbx_update_tkk"), l->guncellenen);
    co_await m_http.httpPost(QStringLiteral("/TupKimlikKarti/TkkTbxOperations"), onay);
}

QCoro::Task<void> BllTupKimlikKarti::syncDegisimTupKimlikKartlari()
{
    // Lower local keys go first. Cards beyond the page this query returns keep IS_SYNC 0 and wait
    // for another call.
    QList<QVariantMap> gonderilen
        = getAllWithSpecificQuery(QStringLiteral("IS_SYNC = ? order by PK_ID"), { qint64(0) });
    if (gonderilen.isEmpty())
        co_return;
    QVariantList liste;
    for (const QVariantMap &s : gonderilen)
        liste << s;
    KavHttp::Form form;
    form.insert(QStringLiteral("eklenecek_tkk_list"), QString::fromUtf8(KavJson::yaz(liste)));
    const IslemSonucu cevap
        = co_await m_http.httpPost(QStringLiteral("/TupKimlikKarti/DegisimTupKimlikKartiEkle"), form);
    // Nothing has been written locally yet, so returning here or on an unreadable list leaves the
    // cards unsent and they are selected again next time.
    if (!cevap.basarili())
        co_return;
    const auto alinan = TupIndirme::satirListesi(cevap.SonucJSON);
    if (!alinan)
        co_return;

    // If cards A and B were sent and the answer holds only A with ID 501, A gets 501 while B keeps
    // its ID; both are marked sent. The first answer row with the serial wins.
    for (QVariantMap &s : gonderilen) {
        for (const QVariantMap &a : *alinan) {
            if (a.value(QStringLiteral("SERI_NO")).toString() == s.value(QStringLiteral("SERI_NO")).toString()) {
                s.insert(QStringLiteral("ID"), a.value(QStringLiteral("ID")));
                break;
            }
        }
        s.insert(QStringLiteral("IS_SYNC"), qint64(1));
    }
    bulkUpdate(TupIndirme::yerelAnahtarsiz(gonderilen), QStringLiteral("SERI_NO"));
}
