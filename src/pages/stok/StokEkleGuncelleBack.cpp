/*
 * Holds one stock card in memory as nested variant maps and moves it between the service and the
 * editor's widgets. The card starts as the defaults of yeniKart; for an existing item initState
 * puts the stored card in their place, and the units are then named from the local unit-set lines.
 * Edits change a copy of one part of m_kart and write it back, and onayla sends the card whole.
 * Changes that need a redraw emit degisti, and a successful save emits kapat. Methods that use
 * members after an await first check through a QPointer that the object still lives.
 */
#include "StokEkleGuncelleBack.h"

#include "KavJson.h"
#include "KavMetin.h"
#include "KwDialogs.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QPointer>

namespace {

// Goes through the text, so 7 and "7.0" both give 7, and a fraction is cut off: 7.9 gives 7. A
// missing, null or non-numeric value gives yoksa, here -1, the number that also marks a row
// without a reference.
qint64 tamSayi(const QVariant &v, qint64 yoksa = -1)
{
    if (!v.isValid() || v.isNull())
        return yoksa;
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    return ok ? qint64(d) : yoksa;
}

// A map with the given keys first, in that order, then the others as they sort.
QByteArray siraliYaz(const QVariantMap &m, const QStringList &sira,
    const std::function<QByteArray(const QString &, const QVariant &)> &deger)
{
    QByteArrayList parcalar;
    auto ekle = [&](const QString &k) { parcalar << KavJson::yaz(k) + ':' + deger(k, m.value(k)); };
    // A listed key that the map lacks is skipped, not written as null, and an unlisted one is
    // kept. With the order B, A, X and a map of A, B and C the text holds B, A, C.
    for (const QString &k : sira)
        if (m.contains(k))
            ekle(k);
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        if (!sira.contains(it.key()))
            ekle(it.key());
    return '{' + parcalar.join(',') + '}';
}

QByteArray listeYazSirali(const QVariant &v, const QStringList &sira)
{
    if (v.typeId() != QMetaType::QVariantList)
        return KavJson::yaz(v);
    QByteArrayList parcalar;
    for (const QVariant &e : v.toList())
        parcalar << (e.typeId() == QMetaType::QVariantMap
                ? siraliYaz(e.toMap(), sira, [](const QString &, const QVariant &d) { return KavJson::yaz(d); })
                : KavJson::yaz(e));
    return '[' + parcalar.join(',') + ']';
}

} // namespace

// m_kart gets the defaults even when urun names an existing item, so there is a card to draw
// before initState brings the stored one. Until then onayla refuses to send it.
StokEkleGuncelleBack::StokEkleGuncelleBack(std::optional<QVariantMap> urun, QObject *parent)
    : QObject(parent)
    , m_urun(std::move(urun))
    , m_kart(yeniKart())
{
}

const QStringList &StokEkleGuncelleBack::kartAnahtarlari()
{
    static const QStringList l { L("STOK_KARTI"), L("STOK_KARTI_BIRIMLERI"), L("STOK_KARTI_BARKOD_LISTESI"),
        L("STOK_KARTI_FIYATLARI"), L("KAYNAK_REF"), L("EK_BILGI") };
    return l;
}

const QStringList &StokEkleGuncelleBack::stokKartiAnahtarlari()
{
    static const QStringList l { L("LOGICALREF"), L("NAME"), L("NAME2"), L("NAME3"), L("CODE"), L("STGRPCODE"),
        L("SPECODE"), L("SPECODE2"), L("SPECODE3"), L("SPECODE4"), L("SPECODE5"), L("VAT"), L("SELLVAT"),
        L("RETURNVAT"), L("SELLPRVAT"), L("RETURNPRVAT"), L("B2BCODE"), L("KEYWORD5"), L("UNITSETREF"), L("ACTIVE"),
        L("CYPHCODE") };
    return l;
}

const QStringList &StokEkleGuncelleBack::barkodAnahtarlari()
{
    static const QStringList l { L("ID"), L("LOGICALREF"), L("UNITLINEREF"), L("ITMUNITAREF"), L("ITEMREF"),
        L("VARIANTREF"), L("LINENR"), L("BARCODE"), L("SITEID"), L("RECSTATUS"), L("ORGLOGICREF"), L("TYP"),
        L("WBARCODESHIFT"), L("GLOBALID") };
    return l;
}

QVariantMap StokEkleGuncelleBack::yeniKart()
{
    QVariantMap stok;
    // The text values go in first and the lines below overwrite the numeric keys; run after them,
    // this loop would wipe the numbers out.
    for (const QString &k : stokKartiAnahtarlari())
        stok.insert(k, QString(QLatin1String("")));
    stok.insert(L("LOGICALREF"), qint64(-1));
    for (const char *k : { "VAT", "SELLVAT", "RETURNVAT", "SELLPRVAT", "RETURNPRVAT" })
        stok.insert(L(k), qint64(20));
    stok.insert(L("B2BCODE"), qint64(0));
    stok.insert(L("UNITSETREF"), qint64(5));
    stok.insert(L("ACTIVE"), qint64(0));
    return { { L("STOK_KARTI"), stok }, { L("STOK_KARTI_BIRIMLERI"), QVariantList() },
        { L("STOK_KARTI_BARKOD_LISTESI"), QVariantList() }, { L("STOK_KARTI_FIYATLARI"), QVariantList() },
        { L("KAYNAK_REF"), qint64(-1) },
        { L("EK_BILGI"), QVariantMap { { L("ITEM_DESCR"), QString(QLatin1String("")) } } } };
}

QByteArray StokEkleGuncelleBack::kartJson(const QVariantMap &kart)
{
    return siraliYaz(kart, kartAnahtarlari(), [](const QString &k, const QVariant &v) -> QByteArray {
        if (k == QLatin1String("STOK_KARTI") && v.typeId() == QMetaType::QVariantMap)
            return siraliYaz(
                v.toMap(), stokKartiAnahtarlari(), [](const QString &, const QVariant &d) { return KavJson::yaz(d); });
        if (k == QLatin1String("STOK_KARTI_BARKOD_LISTESI"))
            return listeYazSirali(v, barkodAnahtarlari());
        return KavJson::yaz(v);
    });
}

QCoro::Task<QVariantList> StokEkleGuncelleBack::birimSetleriGetir()
{
    const IslemSonucu c = co_await m_http.httpGet(QStringLiteral("/Malzeme/BirimSetleri"));
    // An answer that is not a list becomes an empty one, so the opening goes on with no unit sets
    // to choose from.
    co_return c.SonucJSON.typeId() == QMetaType::QVariantList ? c.SonucJSON.toList() : QVariantList();
}

QCoro::Task<std::optional<QVariantMap>> StokEkleGuncelleBack::stokGetir(qint64 stokId)
{
    KavHttp::Form form;
    form.insert(QStringLiteral("stok_id"), QString::number(stokId));
    const IslemSonucu c = co_await m_http.httpPost(QStringLiteral("/Malzeme/StokGetirByID"), form);
    // Success alone is not enough: the editor reads its fields from the STOK_KARTI map, so an
    // answer without it counts as unreadable too.
    if (!c.basarili() || c.SonucJSON.typeId() != QMetaType::QVariantMap
        || c.SonucJSON.toMap().value(L("STOK_KARTI")).typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    co_return c.SonucJSON.toMap();
}

QCoro::Task<qint64> StokEkleGuncelleBack::stokEkleGuncelle(QVariantMap kart)
{
    KavHttp::Form form;
    form.insert(QStringLiteral("stokliste"), QString::fromUtf8('[' + kartJson(kart) + ']'));
    const IslemSonucu c = co_await m_http.httpPost(QStringLiteral("/Malzeme/StokEkleGuncelle"), form);
    co_return c.kod();
}

// A row of the unit set names its line in LOGICALREF, while a unit already on the card names it in
// UNITLINEREF and keeps its own reference in LOGICALREF. anahtar says which of the two to read. In
// the result the line is in UNITLINEREF for both, and LOGICALREF is -1 for rows that came from the
// set.
QVariantList StokEkleGuncelleBack::stokBirimleriAyarla(
    const QVariantMap &stokKarti, const QVariantList &birimler, bool degistir) const
{
    QString anahtar = L("UNITLINEREF");
    QVariantList liste = birimler;
    const bool setten = liste.isEmpty() || degistir;
    if (setten) {
        liste.clear();
        // every line of the set: the generic read would stop at its page size
        for (const QVariantMap &m :
            m_birimDetay.getAll({ { L("UNITSETREF"), stokKarti.value(L("UNITSETREF")) } }, std::nullopt, false))
            liste << m;
        anahtar = L("LOGICALREF");
    }
    QVariantList degerler;
    QStringList yerler;
    for (const QVariant &v : liste) {
        degerler << v.toMap().value(anahtar);
        yerler << QStringLiteral("?");
    }
    QList<QVariantMap> satirlar;
    if (!degerler.isEmpty())
        satirlar = m_birimDetay.getAllWithSpecificQuery(
            QStringLiteral("LOGICALREF in (") + yerler.join(QLatin1Char(',')) + QLatin1Char(')'), degerler, false);
    QVariantList sonuc;
    int sira = 0;
    for (const QVariant &v : liste) {
        ++sira;
        QVariantMap b = v.toMap();
        // Read before the insert below: for a row of the set anahtar is LOGICALREF, which that
        // insert turns into -1.
        const qint64 ref = tamSayi(b.value(anahtar));
        const QVariantMap *satir = nullptr;
        for (const QVariantMap &s : satirlar)
            if (tamSayi(s.value(L("LOGICALREF"))) == ref) {
                satir = &s;
                break;
            }
        if (setten)
            b.insert(L("LOGICALREF"), qint64(-1));
        if (satir) {
            b.insert(L("MIKTAR_BIRIM_DETAY_ADI"), satir->value(L("NAME")));
        } else {
            // The unit stays on the card even when its line is not held here: leaving it
            // out would make the ERP drop it on save. It shows under its reference.
            b.insert(L("MIKTAR_BIRIM_DETAY_ADI"), QStringLiteral("#%1").arg(ref));
        }
        b.insert(L("UNITLINEREF"), ref);
        // A unit of the card gets its place counted from 1, so the second one has 2; a row from
        // the set gets -1. donusumDuzenlenebilir decides by this number.
        b.insert(L("LINENR"), setten ? qint64(-1) : qint64(sira));
        sonuc << b;
    }
    return sonuc;
}

QString StokEkleGuncelleBack::baslik() const
{
    if (m_urun)
        return m_urun->value(L("NAME")).toString();
    return Static::getLangData(QStringLiteral("stok_tanimlama"));
}

// The units come last because they are built from the card's own unit list or, when that is empty,
// from its unit set. A new card skips the read and gets the units of its default set.
QCoro::Task<void> StokEkleGuncelleBack::initState()
{
    QPointer<StokEkleGuncelleBack> self(this);
    const QVariantList setler = co_await birimSetleriGetir();
    if (!self)
        co_return;
    m_birimSetleri = setler;
    if (m_urun) {
        const std::optional<QVariantMap> kart = co_await stokGetir(tamSayi(m_urun->value(L("LOGICALREF"))));
        if (!self)
            co_return;
        if (!kart) {
            // Saving the defaults would create a second item in place of this one.
            m_okunamadi = true;
            m_yuklendi = true;
            KwDialogs::snackBar(
                Static::getLangData(QStringLiteral("uyari")), Static::getLangData(QStringLiteral("islem_hata")), 1000);
            Q_EMIT degisti();
            co_return;
        }
        m_kart = *kart;
        // A part that is missing or of another type becomes an empty one, so the card goes back
        // with the same shape as a new one.
        for (const char *k : { "STOK_KARTI_BIRIMLERI", "STOK_KARTI_BARKOD_LISTESI", "STOK_KARTI_FIYATLARI" })
            if (m_kart.value(L(k)).typeId() != QMetaType::QVariantList)
                m_kart.insert(L(k), QVariantList());
        if (m_kart.value(L("EK_BILGI")).typeId() != QMetaType::QVariantMap)
            m_kart.insert(L("EK_BILGI"), QVariantMap { { L("ITEM_DESCR"), QString(QLatin1String("")) } });
    }
    m_yuklendi = true;
    stokBirimAyarla();
}

// Refuses a card that is not loaded yet or could not be read, as m_kart then still holds the
// defaults. Only code 1 is success; any other leaves the editor open with its edits.
QCoro::Task<bool> StokEkleGuncelleBack::onayla()
{
    if (m_okunamadi || !m_yuklendi)
        co_return false;
    QPointer<StokEkleGuncelleBack> self(this);
    const qint64 kod = co_await stokEkleGuncelle(m_kart);
    if (!self)
        co_return false;
    if (kod == 1) {
        KwDialogs::snackBar(Static::getLangData(QStringLiteral("bilgi")),
            Static::getLangData(QStringLiteral("islem_basariyla_tamamlandi")), 1000);
        Q_EMIT kapat();
        co_return true;
    }
    KwDialogs::snackBar(
        Static::getLangData(QStringLiteral("uyari")), Static::getLangData(QStringLiteral("islem_hata")), 1000);
    co_return false;
}

// stokKarti returns a copy, so the changed map has to be put back. degisti is left to the caller:
// a text field calls this on each keystroke and must not be rebuilt while the user types.
void StokEkleGuncelleBack::alanYaz(const QString &anahtar, const QVariant &deger)
{
    QVariantMap s = stokKarti();
    s.insert(anahtar, deger);
    m_kart.insert(L("STOK_KARTI"), s);
}

void StokEkleGuncelleBack::kdvYaz(double kdv)
{
    QVariantMap s = stokKarti();
    for (const char *k : { "VAT", "SELLVAT", "RETURNVAT", "SELLPRVAT", "RETURNPRVAT" })
        s.insert(L(k), kdv);
    m_kart.insert(L("STOK_KARTI"), s);
}

// The first unit of a stored card has LINENR 1 and a fixed factor; from the second on it can be
// edited. Rows taken from the unit set carry -1 and are closed as well.
bool StokEkleGuncelleBack::donusumDuzenlenebilir(const QVariantMap &birim)
{
    return tamSayi(birim.value(L("LINENR"))) > 1;
}

// Any hangi other than 1 writes CONVFACT2. A factor of 0 or less, or a position outside the list,
// leaves the card as it is without a message.
void StokEkleGuncelleBack::donusumYaz(int birim, int hangi, double carpan)
{
    QVariantList l = liste(L("STOK_KARTI_BIRIMLERI"));
    if (carpan <= 0 || birim < 0 || birim >= l.size())
        return;
    QVariantMap b = l.at(birim).toMap();
    b.insert(hangi == 1 ? L("CONVFACT1") : L("CONVFACT2"), carpan);
    l[birim] = b;
    listeYaz(L("STOK_KARTI_BIRIMLERI"), l);
}

void StokEkleGuncelleBack::htmlYaz(const QString &metin)
{
    QVariantMap e = m_kart.value(L("EK_BILGI")).toMap();
    e.insert(L("ITEM_DESCR"), metin);
    m_kart.insert(L("EK_BILGI"), e);
}

void StokEkleGuncelleBack::stokBirimAyarla(bool degistir)
{
    listeYaz(L("STOK_KARTI_BIRIMLERI"), stokBirimleriAyarla(stokKarti(), liste(L("STOK_KARTI_BIRIMLERI")), degistir));
    Q_EMIT degisti();
}

void StokEkleGuncelleBack::stokBirimDegistir(qint64 birimSetiRef)
{
    if (mevcut())
        return;
    QList<qint64> eskiler;
    for (const QVariant &v : liste(L("STOK_KARTI_BIRIMLERI")))
        eskiler << tamSayi(v.toMap().value(L("UNITLINEREF")));
    // Has to come before the next call, which takes the set to read from the card's UNITSETREF.
    alanYaz(L("UNITSETREF"), birimSetiRef);
    listeYaz(L("STOK_KARTI_BIRIMLERI"), stokBirimleriAyarla(stokKarti(), liste(L("STOK_KARTI_BIRIMLERI")), true));
    // The barcodes and prices of the units that left go with them; the service would
    // otherwise get rows for units the card no longer has.
    QList<qint64> yeniler;
    for (const QVariant &v : liste(L("STOK_KARTI_BIRIMLERI")))
        yeniler << tamSayi(v.toMap().value(L("UNITLINEREF")));
    auto ayikla = [&](const QString &listeAdi, const QString &birimAnahtari) {
        QVariantList kalan;
        for (const QVariant &v : liste(listeAdi)) {
            const qint64 b = tamSayi(v.toMap().value(birimAnahtari));
            // A row goes only if its unit was on the card before and is not now. With old units 10
            // and 11 and new ones 11 and 12, the rows of 10 are dropped, those of 11 stay, and so
            // does a row of 99, which was in neither.
            if (!eskiler.contains(b) || yeniler.contains(b))
                kalan << v;
        }
        listeYaz(listeAdi, kalan);
    };
    // Barcodes name their unit line in UNITLINEREF; prices do so in UOMREF, which the price page
    // fills from the unit's UNITLINEREF.
    ayikla(L("STOK_KARTI_BARKOD_LISTESI"), L("UNITLINEREF"));
    ayikla(L("STOK_KARTI_FIYATLARI"), L("UOMREF"));
    Q_EMIT degisti();
}

// The positions fit stokBirimBarkodSil directly, but hold only until the barcode list changes.
QList<int> StokEkleGuncelleBack::stokBirimBarkodlari(const QVariantMap &birim) const
{
    const qint64 ref = tamSayi(birim.value(L("LOGICALREF")));
    const qint64 satir = tamSayi(birim.value(L("UNITLINEREF")));
    QList<int> l;
    const QVariantList barkodlar = liste(L("STOK_KARTI_BARKOD_LISTESI"));
    for (int i = 0; i < barkodlar.size(); ++i) {
        const QVariantMap b = barkodlar.at(i).toMap();
        const qint64 birimRef = tamSayi(b.value(L("ITMUNITAREF")));
        // A unit not stored yet has no reference of its own: its barcodes are the ones
        // added for its unit-set line.
        if (ref >= 0 ? birimRef == ref : (birimRef < 0 && tamSayi(b.value(L("UNITLINEREF"))) == satir))
            l << i;
    }
    return l;
}

// For a unit not stored yet ITMUNITAREF becomes -1, and stokBirimBarkodlari then finds the row by
// its UNITLINEREF, so both must come from the same unit.
QVariantMap StokEkleGuncelleBack::yeniBarkod(const QVariantMap &birim, qint64 stokRef, const QString &barkod)
{
    return { { L("ID"), Ortak::createGuid() }, { L("LOGICALREF"), qint64(-1) },
        { L("UNITLINEREF"), birim.value(L("UNITLINEREF")) }, { L("ITMUNITAREF"), birim.value(L("LOGICALREF")) },
        { L("ITEMREF"), stokRef }, { L("VARIANTREF"), qint64(0) }, { L("LINENR"), qint64(-1) },
        { L("BARCODE"), barkod }, { L("SITEID"), qint64(0) }, { L("RECSTATUS"), qint64(1) },
        { L("ORGLOGICREF"), qint64(0) }, { L("TYP"), qint64(0) }, { L("WBARCODESHIFT"), qint64(0) },
        { L("GLOBALID"), QString(QLatin1String("")) } };
}

QCoro::Task<void> StokEkleGuncelleBack::stokBirimBarkodEkleGuncelle(QVariantMap birim, std::optional<QString> metin)
{
    QPointer<StokEkleGuncelleBack> self(this);
    QString barkod;
    if (metin)
        barkod = *metin;
    else
        barkod = co_await Ortak::barcodeScanner();
    if (!self || barkod.isEmpty())
        co_return;
    // Read after the wait for the camera, so that changes made to the list in the meantime are
    // kept.
    QVariantList l = liste(L("STOK_KARTI_BARKOD_LISTESI"));
    l << yeniBarkod(birim, tamSayi(stokKarti().value(L("LOGICALREF"))), barkod);
    listeYaz(L("STOK_KARTI_BARKOD_LISTESI"), l);
    Q_EMIT degisti();
}

void StokEkleGuncelleBack::stokBirimBarkodSil(int sira)
{
    QVariantList l = liste(L("STOK_KARTI_BARKOD_LISTESI"));
    if (sira < 0 || sira >= l.size())
        return;
    // Later barcodes move up by one: with position 2 gone, the old 3 is now 2. Positions handed
    // out before are stale, and degisti lets the page fetch new ones.
    l.removeAt(sira);
    listeYaz(L("STOK_KARTI_BARKOD_LISTESI"), l);
    Q_EMIT degisti();
}

// The user picks a unit only for a new price on a card with several units. A single unit is taken
// without asking, also when an existing price is edited. Editing on a card with several units
// passes no unit, so the row keeps its own UOMREF. A new price without a unit ends before the
// price page opens.
QCoro::Task<void> StokEkleGuncelleBack::stokFiyatEkleGuncelle(std::optional<int> sira)
{
    QPointer<StokEkleGuncelleBack> self(this);
    const QVariantList birimler = liste(L("STOK_KARTI_BIRIMLERI"));
    const QVariantList fiyatlar = liste(L("STOK_KARTI_FIYATLARI"));
    if (sira && (*sira < 0 || *sira >= fiyatlar.size()))
        co_return;
    std::optional<QVariantMap> birim;
    if (!sira && birimler.size() > 1) {
        KwDialogs dialogs;
        const QString baslik = Static::getLangData(QStringLiteral("birim_seciniz"));
        const int secilen = co_await dialogs.showRadioAlert(
            m_baglam, baslik, birimler, QVariant(), L("MIKTAR_BIRIM_DETAY_ADI"), L("UNITLINEREF"));
        if (!self)
            co_return;
        if (secilen >= 1)
            for (const QVariant &v : birimler)
                if (tamSayi(v.toMap().value(L("UNITLINEREF"))) == secilen) {
                    birim = v.toMap();
                    break;
                }
    } else if (birimler.size() == 1) {
        birim = birimler.first().toMap();
    }
    if (!birim && !sira)
        co_return;
    QVariantMap arg;
    if (birim)
        arg.insert(L("birim"), *birim);
    if (sira)
        arg.insert(L("fiyat"), fiyatlar.at(*sira));
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(m_baglam, QStringLiteral("StokEkleGuncelleFiyatPage"), arg);
    if (!self || sonuc.typeId() != QMetaType::QVariantMap)
        co_return;
    // Read again after the dialog. If the list has become too short for the position, the row is
    // appended instead of written out of range.
    QVariantList l = liste(L("STOK_KARTI_FIYATLARI"));
    if (sira && *sira < l.size())
        l[*sira] = sonuc;
    else
        l << sonuc;
    listeYaz(L("STOK_KARTI_FIYATLARI"), l);
    Q_EMIT degisti();
}
