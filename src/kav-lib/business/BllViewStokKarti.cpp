/*
 * Serves item cards to the screens: it builds the item view and a trigram index beside it,
 * searches them by name, code or barcode, and asks the online service for items, serial/lot
 * records and variants. A local search first asks the index for candidate items and falls back to
 * an ordered scan of the view when the index cannot answer. The view must be made before a search,
 * and making it also prepares the index, whose triggers then keep it in step with the tables.
 * Online lookups are coroutines that try serial/lot records first and variants second, and hand a
 * choice between several to replaceable pickers. Rows of either source can be grouped into items
 * with their units.
 */
#include "BllViewStokKarti.h"

#include "KavHata.h"
#include "KavJson.h"
#include "KavSql.h"
#include "Ortak.h"
#include "Static.h"
#include "StokAramaIndeksi.h"
#include "TrKatlama.h"
#include "Yetki.h"

#include <QDebug>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace {
// A setting counts as on only when it is stored as a real boolean true; a missing one, the number
// 1 or the text "true" reads as off.
bool ayarAcik(const QString &ad)
{
    const QVariant v = Static::ayarlarJsonSistem().value(ad);
    return v.typeId() == QMetaType::Bool && v.toBool();
}

// A missing key and a null value both give the default `yoksa`; any other value is converted by
// QVariant, so the number 0 and the text "false" are false.
bool haritaDegeri(const QVariantMap &m, const QString &anahtar, bool yoksa)
{
    const QVariant v = m.value(anahtar);
    return v.isValid() && !v.isNull() ? v.toBool() : yoksa;
}

// These names must be the same as those in the CREATE TRIGGER statements of aramaIndeksiHazirla.
// The readiness check counts them, so a name that is only in this list would keep the index from
// ever counting as ready.
const QStringList &aramaTetikleyicileri()
{
    static const QStringList l { QStringLiteral("TR_M_ITEMS_ARAMA_EKLE"), QStringLiteral("TR_M_ITEMS_ARAMA_GUNCELLE"),
        QStringLiteral("TR_M_ITEMS_ARAMA_SIL"), QStringLiteral("TR_M_ITEM_UNIT_ARAMA_EKLE"),
        QStringLiteral("TR_M_ITEM_UNIT_ARAMA_GUNCELLE"), QStringLiteral("TR_M_ITEM_UNIT_ARAMA_SIL") };
    return l;
}

// A code in SQLite's order of a text column: NULL first, numbers before texts, texts by their
// bytes. Worked out once per code: a sort would convert both sides at every comparison.
struct KodSirasi
{
    // The rank of the value's kind: 0 for null, 1 for a number, 2 for a text. It decides before
    // the values themselves are looked at.
    int tur = 0;
    // Has a meaning only when tur is 1.
    double sayi = 0;
    // The UTF-8 bytes of the code, filled only when tur is 2.
    QByteArray metin;
};

// The number 9 becomes rank 1 and the text "10" rank 2, so 9 comes first whatever their digits; a
// null code comes before both.
KodSirasi kodSirasi(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (KavJson::sayiMi(v))
        return { 1, v.toDouble(), {} };
    return { 2, 0, v.toString().toUtf8() };
}

// Gives a negative number, zero or a positive one, as a sort needs. Two nulls are equal, because
// both carry an empty metin.
int kodKarsilastir(const KodSirasi &a, const KodSirasi &b)
{
    if (a.tur != b.tur)
        return a.tur < b.tur ? -1 : 1;
    if (a.tur == 1)
        return a.sayi < b.sayi ? -1 : a.sayi > b.sayi ? 1 : 0;
    // Bytes are compared from the left and a shorter prefix comes first: "A1", "A10", "A2".
    return a.metin.compare(b.metin);
}
} // namespace

// The menu keeps the pointer to the caller's map and writes into it later, so the map has to live
// as long as the menu. A null pointer and an empty callback are both allowed.
AramaParametreMenusu::AramaParametreMenusu(QVariantMap *parametreler, std::function<void()> degisti, int trCode)
    : m_parametreler(parametreler), m_degisti(std::move(degisti))
{
    // Each pair is the key in the parameter map and the language key of its label.
    m_girdiler = {{QStringLiteral("ADI"), QStringLiteral("urun_adi")},
                  {QStringLiteral("KODU"), QStringLiteral("urun_kodu")},
                  {QStringLiteral("BARKOD"), QStringLiteral("urun_barkodu")},
                  {QStringLiteral("MIKTAR_KATSAYI"), QStringLiteral("miktar_katsayi")}};
    // The serial and variant choice is offered for these codes only. Codes 1 and 2 show it as
    // "varyant_arama", while 7, 8 and 25 show it as "seri_lot_varyant_arama"; the map key is the
    // same for both.
    if (trCode == 1 || trCode == 2 || trCode == 7 || trCode == 8 || trCode == 25)
        m_girdiler.append(AramaSecenegi{QStringLiteral("SERI_VARYANT_ARAMA"),
                           trCode <= 2 ? QStringLiteral("varyant_arama") : QStringLiteral("seri_lot_varyant_arama"),
                           false});
    m_girdiler.append(AramaSecenegi{QStringLiteral("URUN_SECILINCE_ARAMA_TEMIZLENSIN"), QStringLiteral("Arama temizle"), false});
}

bool AramaParametreMenusu::deger(const QString &anahtar) const
{
    // Clearing the search after a choice is on unless switched off; the rest are off.
    const bool yoksa = anahtar == QLatin1String("URUN_SECILINCE_ARAMA_TEMIZLENSIN");
    // Without a map the default is the answer, so a menu that was given none can still be drawn.
    return m_parametreler ? haritaDegeri(*m_parametreler, anahtar, yoksa) : yoksa;
}

// The map is written before the callback runs, so the callback already reads the new value. It
// also runs when the value has not changed, or when there is no map.
void AramaParametreMenusu::degistir(const QString &anahtar, bool deger)
{
    if (m_parametreler)
        m_parametreler->insert(anahtar, deger);
    if (m_degisti)
        m_degisti();
}

// The inherited queries of this class run on the view, so their rows are item units: an item with
// three units comes back as three rows.
BllViewStokKarti::BllViewStokKarti() : BaseRepository(QStringLiteral("VW_ITEMS")) {}

// CREATE VIEW IF NOT EXISTS leaves an existing view as it is, so a changed definition takes effect
// only when drop is true. The indexes and the search index are prepared in either case.
void BllViewStokKarti::createStokKartiView(bool drop)
{
    if (drop)
        execRawQuery(QStringLiteral("DROP VIEW IF EXISTS VW_ITEMS"));
    // The joins of the views and the searches' order by code; the tables are dropped
    // with their indexes on a reset and the views are made again after it.
    for (const char *ix : {"IX_M_ITEM_UNIT_ITEMREF ON M_ITEM_UNIT (ITEMREF)",
                           "IX_M_UNITSETL_LOGICALREF ON M_UNITSETL (LOGICALREF)",
                           "IX_M_IMAGE_SOURCE_REF ON M_IMAGE (SOURCE_REF)", "IX_M_ITEMS_CODE ON M_ITEMS (CODE)",
                           "IX_M_ITEM_PRICE_LIST_CARDREF ON M_ITEM_PRICE_LIST (CARDREF, UOMREF)"})
        execRawQuery(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + QLatin1String(ix));
    // Factors are taken as reals so integer factors do not truncate; a zero divisor
    // gives null, which shows as 0.
    const QString cevrim = QStringLiteral("CAST(SKB.CONVFACT1 AS REAL) / NULLIF(CAST(SKB.CONVFACT2 AS REAL), 0)");
    // Each row is one unit of an item, and the inner joins leave out an item without a unit. KALAN
    // and CIKIS are turned into that unit: factors 1 and 12 with a KALAN of 30 give 1.0 / 12 * 30
    // = 2.5, where whole-number division would give 0. Both places marked %1 receive the same
    // expression.
    const QString sql = QStringLiteral(
        "CREATE VIEW IF NOT EXISTS VW_ITEMS AS SELECT "
        "SK.PK_ID AS PK_ID, SK.LOGICALREF AS LOGICALREF, SK.CODE AS CODE, SK.NAME AS NAME, "
        "SK.NAME2 AS NAME2, SK.NAME3 AS NAME3, SK.CYPHCODE AS CYPHCODE, "
        "IFNULL(%1 * SK.KALAN, 0) AS KALAN, IFNULL(%1 * SK.CIKIS, 0) AS CIKIS, "
        "SK.UNITSETREF AS UNITSETREF, SK.VAT AS VAT, SK.CARDTYPE AS CARDTYPE, SK.SPECODE AS SPECODE, "
        "SK.SPECODE2 AS SPECODE2, SK.SPECODE3 AS SPECODE3, SK.SPECODE4 AS SPECODE4, SK.SPECODE5 AS SPECODE5, "
        "SK.STGRPCODE AS STGRPCODE, SK.TRACKTYPE AS TRACKTYPE, SK.PAYMENTREF AS PAYMENTREF, "
        "SK.CANCONFIGURE AS CANCONFIGURE, SK.B2CCODE AS B2CCODE, SK.ADDTAXREF AS ADDTAXREF, "
        "IFNULL(SK.GIRIS, 0) AS GIRIS, 0 AS HIZLI_MIKTAR, "
        "IFNULL(IMG.IMAGE_PATH, 'assets/img/stok-yok.png') AS RESIM, "
        "IFNULL(IMG.IMAGE_URL, 'assets/img/stok-yok.png') AS RESIM_URL, "
        "SKB.LOGICALREF AS ITEMUNIT_LOGICALREF, SKB.UNITLINEREF AS UNITLINEREF, SKB.UNIT_BARCODE AS UNIT_BARCODE, "
        "SKB.WIDTH AS WIDTH, SKB.LENGTH AS LENGTH, SKB.HEIGHT AS HEIGHT, SKB.AREA AS AREA, "
        "SKB.VOLUME_ AS VOLUME_, SKB.WEIGHT AS WEIGHT, SKB.GROSSVOLUME AS GROSSVOLUME, "
        "SKB.GROSSWEIGHT AS GROSSWEIGHT, SKB.CONVFACT1 AS ITEMUNIT_CONVFACT1, SKB.CONVFACT2 AS ITEMUNIT_CONVFACT2, "
        "MBD.CODE AS UNITLINE_CODE, MBD.NAME AS UNITLINE_NAME, MBD.MAINUNIT AS MAINUNIT "
        "FROM M_ITEMS SK "
        "INNER JOIN M_ITEM_UNIT SKB ON SK.LOGICALREF = SKB.ITEMREF "
        "INNER JOIN M_UNITSETL MBD ON SKB.UNITLINEREF = MBD.LOGICALREF "
        "LEFT JOIN M_IMAGE IMG ON IMG.IMAGE_TYPE = 1 AND IMG.SOURCE_REF = SK.LOGICALREF AND IMG.DEFAULT_IMAGE = 1")
                            .arg(cevrim);
    execRawQuery(sql);
    // This comes after every call, not only after a drop: it returns at once when the index is
    // complete and builds it when the tables were made anew.
    aramaIndeksiHazirla();
}

// The six triggers stand for the whole index. They are made last in the transaction that fills it,
// and SQLite drops a table's triggers together with the table, so a recreated M_ITEMS or
// M_ITEM_UNIT lowers the count and the index is built again. A failed query counts as not ready.
bool BllViewStokKarti::aramaIndeksiHazir() const
{
    QStringList yerler;
    QVariantList adlar;
    for (const QString &t : aramaTetikleyicileri()) {
        yerler << QStringLiteral("?");
        adlar << t;
    }
    const auto r = execRawQuerySelect(QStringLiteral("select count(*) as N from sqlite_master where type='trigger' and name in (")
            + yerler.join(QLatin1Char(',')) + QLatin1Char(')'),
        adlar);
    return r && !r->isEmpty() && r->first().value(QStringLiteral("N")).toInt() == aramaTetikleyicileri().size();
}

void BllViewStokKarti::aramaIndeksiHazirla() const
{
    // The triggers are attached to both tables and the first fill reads them, so nothing is built
    // until both exist; the searches use the scan meanwhile.
    if (aramaIndeksiHazir() || !BaseRepository(QStringLiteral("M_ITEMS")).getTableCheck()
        || !BaseRepository(QStringLiteral("M_ITEM_UNIT")).getTableCheck())
        return;
    const QString stok = QLatin1String(TrKatlama::aramaMetniAdi);
    const QString duz = QLatin1String(TrKatlama::duzAramaMetniAdi);
    // One transaction covers the drops, the fill and the triggers. Nobody can then see the
    // triggers over a half-filled index, and no write slips in between the fill and the triggers.
    VeritabaniIslemi islem(veritabani());
    // Some of the triggers can remain when only one table was recreated. They must go first, or
    // the CREATE TRIGGER statements below would fail on a name in use.
    for (const QString &t : aramaTetikleyicileri())
        execRawQuery(QStringLiteral("DROP TRIGGER IF EXISTS ") + t);
    execRawQuery(QStringLiteral("DROP TABLE IF EXISTS M_ITEMS_ARAMA"));
    execRawQuery(QStringLiteral("DROP TABLE IF EXISTS M_ITEM_UNIT_ARAMA"));
    // The texts are folded by our own function; the index itself compares them as they are.
    execRawQuery(QStringLiteral("CREATE VIRTUAL TABLE M_ITEMS_ARAMA USING fts5(NAME, NAME2, CODE, "
                                "tokenize = 'trigram case_sensitive 1')"));
    execRawQuery(QStringLiteral("CREATE VIRTUAL TABLE M_ITEM_UNIT_ARAMA USING fts5(UNIT_BARCODE, "
                                "tokenize = 'trigram case_sensitive 1')"));
    // NEW is the row being written. The folding functions are called inside the triggers, so every
    // connection that writes these columns needs them registered; SQLite refuses the write
    // otherwise.
    const QString stokDegerleri = QStringLiteral("(NEW.PK_ID, %1(NEW.NAME), %1(NEW.NAME2), %1(NEW.CODE))").arg(stok);
    const QString birimDegerleri = QStringLiteral("(NEW.PK_ID, %1(NEW.UNIT_BARCODE))").arg(duz);
    // The rowid of an index entry is the PK_ID of its row, so a hit leads straight back to the
    // table. Rows that are already there are copied here, because triggers only see later writes.
    execRawQuery(QStringLiteral("INSERT INTO M_ITEMS_ARAMA (rowid, NAME, NAME2, CODE) SELECT PK_ID, %1(NAME), %1(NAME2), "
                                "%1(CODE) FROM M_ITEMS")
                     .arg(stok));
    // Barcodes go through the plain function instead of the one for names and codes, and their
    // rowid is the unit's PK_ID, not the item's.
    execRawQuery(QStringLiteral("INSERT INTO M_ITEM_UNIT_ARAMA (rowid, UNIT_BARCODE) SELECT PK_ID, %1(UNIT_BARCODE) "
                                "FROM M_ITEM_UNIT")
                     .arg(duz));
    // "replace into" of a held row fires no delete trigger: the insert replaces its entry.
    execRawQuery(QStringLiteral("CREATE TRIGGER TR_M_ITEMS_ARAMA_EKLE AFTER INSERT ON M_ITEMS BEGIN "
                                "INSERT OR REPLACE INTO M_ITEMS_ARAMA (rowid, NAME, NAME2, CODE) VALUES %1; END")
                     .arg(stokDegerleri));
    // The old entry is removed by OLD.PK_ID because an update may change the key itself. The
    // column list keeps an update of other columns, such as KALAN, from touching the index.
    execRawQuery(QStringLiteral("CREATE TRIGGER TR_M_ITEMS_ARAMA_GUNCELLE AFTER UPDATE OF PK_ID, NAME, NAME2, CODE ON "
                                "M_ITEMS BEGIN DELETE FROM M_ITEMS_ARAMA WHERE rowid = OLD.PK_ID; "
                                "INSERT OR REPLACE INTO M_ITEMS_ARAMA (rowid, NAME, NAME2, CODE) VALUES %1; END")
                     .arg(stokDegerleri));
    // Without this a deleted item would stay in the index and be offered as a candidate.
    execRawQuery(QStringLiteral("CREATE TRIGGER TR_M_ITEMS_ARAMA_SIL AFTER DELETE ON M_ITEMS BEGIN "
                                "DELETE FROM M_ITEMS_ARAMA WHERE rowid = OLD.PK_ID; END"));
    execRawQuery(QStringLiteral("CREATE TRIGGER TR_M_ITEM_UNIT_ARAMA_EKLE AFTER INSERT ON M_ITEM_UNIT BEGIN "
                                "INSERT OR REPLACE INTO M_ITEM_UNIT_ARAMA (rowid, UNIT_BARCODE) VALUES %1; END")
                     .arg(birimDegerleri));
    // The same pattern as for items: out by the old key, in by the new one, and only when the key
    // or the barcode is written.
    execRawQuery(QStringLiteral("CREATE TRIGGER TR_M_ITEM_UNIT_ARAMA_GUNCELLE AFTER UPDATE OF PK_ID, UNIT_BARCODE ON "
                                "M_ITEM_UNIT BEGIN DELETE FROM M_ITEM_UNIT_ARAMA WHERE rowid = OLD.PK_ID; "
                                "INSERT OR REPLACE INTO M_ITEM_UNIT_ARAMA (rowid, UNIT_BARCODE) VALUES %1; END")
                     .arg(birimDegerleri));
    execRawQuery(QStringLiteral("CREATE TRIGGER TR_M_ITEM_UNIT_ARAMA_SIL AFTER DELETE ON M_ITEM_UNIT BEGIN "
                                "DELETE FROM M_ITEM_UNIT_ARAMA WHERE rowid = OLD.PK_ID; END"));
    // the unit-to-item join of the barcode hits, and the downloads' lookups by key
    execRawQuery(QStringLiteral("CREATE INDEX IF NOT EXISTS IX_M_ITEMS_LOGICALREF ON M_ITEMS (LOGICALREF)"));
    // Until this commit the readiness check of another connection still sees the former state.
    islem.commit();
}

// Two kinds of "nothing" must be kept apart. No value means that the index cannot answer and the
// caller has to scan; an empty list means that it answered and no item can match. The keys are
// PK_ID values of M_ITEMS, in ascending order, and are candidates only: the caller still tests
// each with the full condition.
std::optional<QList<qint64>> BllViewStokKarti::aramaAdaylari(const QString &aranan, bool ad, bool ad2, bool kod,
    bool barkod) const
{
    // the index holds three-letter pieces: a shorter text has none
    if (aranan.toUcs4().size() < 3 || !aramaIndeksiHazir())
        return std::nullopt;
    const int sinir = aramaIndeksiSiniri;
    // Both index searches add to this one set, so an item found by its name and by a barcode is a
    // candidate once.
    QSet<qint64> adaylar;
    QStringList kolonlar;
    if (ad)
        kolonlar << QStringLiteral("NAME");
    if (ad2)
        kolonlar << QStringLiteral("NAME2");
    if (kod)
        kolonlar << QStringLiteral("CODE");
    using StokAramaIndeksi::Sonuc;
    // The text is lower-cased by the Turkish rule as in stokAra, so the index and the row
    // condition look for the same text. Any outcome but Tamam gives up the index for the whole
    // search, since a partial list would hide items.
    if (!kolonlar.isEmpty()
        && StokAramaIndeksi::ara(veritabani(), QStringLiteral("M_ITEMS_ARAMA"), kolonlar,
               QString::fromUtf8(TrKatlama::aranan(Ortak::trLowerCase(aranan).toUtf8())), false, sinir, adaylar)
            != Sonuc::Tamam)
        return std::nullopt;
    // The barcode is searched as typed, without lower-casing, just as stokAra binds it. A unit's
    // hit has to end up as its item's key, because the set holds item keys.
    if (barkod
        && StokAramaIndeksi::ara(veritabani(), QStringLiteral("M_ITEM_UNIT_ARAMA"), { QStringLiteral("UNIT_BARCODE") },
               QString::fromUtf8(TrKatlama::aranan(aranan.toUtf8())), true, sinir, adaylar)
            != Sonuc::Tamam)
        return std::nullopt;
    // A set has no order of its own; sorting makes the list the same for the same search.
    QList<qint64> l(adaylar.cbegin(), adaylar.cend());
    std::sort(l.begin(), l.end());
    return l;
}

// Wraps the column in seven nested replace calls, İ innermost: the first two steps give
// replace(replace(NAME, 'İ', 'i'), 'Ö', 'ö'). Only these seven letters change, and the dotted and
// dotless i stay apart. No step produces a letter that a later one replaces. The column goes into
// the SQL as it is, so it must be a name or an expression and not typed text.
QString BllViewStokKarti::katlanmisKolon(const QString &kolon)
{
    static const QList<QPair<QString, QString>> degisimler{
        {QStringLiteral("İ"), QStringLiteral("i")}, {QStringLiteral("Ö"), QStringLiteral("ö")},
        {QStringLiteral("Ç"), QStringLiteral("ç")}, {QStringLiteral("I"), QStringLiteral("ı")},
        {QStringLiteral("Ğ"), QStringLiteral("ğ")}, {QStringLiteral("Ü"), QStringLiteral("ü")},
        {QStringLiteral("Ş"), QStringLiteral("ş")}};
    QString s = kolon;
    for (const auto &d : degisimler)
        s = QStringLiteral("replace(%1, '%2', '%3')").arg(s, d.first, d.second);
    return s;
}

// Gives only the text of an SQL call; the function has to be registered on the connection that
// runs it.
QString BllViewStokKarti::katlamaIslevi(const QString &kolon)
{
    return QLatin1String(TrKatlama::fonksiyonAdi) + QLatin1Char('(') + kolon + QLatin1Char(')');
}

// The fragment holds one placeholder, so the caller has to bind exactly one value for each use, in
// the order of the fragments.
QString BllViewStokKarti::katliIcerir(const QString &kolon)
{
    return QLatin1String(TrKatlama::icerirAdi) + QLatin1Char('(') + kolon + QStringLiteral(", ?)");
}

// Makes a LIKE pattern in which the typed signs stand for themselves: 5%_ becomes %5\%\_%. SQLite
// has no escape sign by default, so the query needs ESCAPE '\' beside it.
QString BllViewStokKarti::iceren(const QString &metin)
{
    QString s = metin;
    // The backslash goes first; later it would double the ones that the next two lines add.
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + s + QLatin1Char('%');
}

// `kosul` is appended right after the bracketed text condition, so it has to be empty or begin
// with AND, and its values are bound after those of the text. With an index answer the page is put
// together here; otherwise SQLite orders and filters the view.
QList<QVariantMap> BllViewStokKarti::stokAra(const QString &arananGelen, const QString &kosul,
                                             const QVariantList &kosulDegerleri, int trCode,
                                             const std::optional<QVariantMap> &aramaParametreleri, bool iade) const
{
    // A null text would be bound as NULL and match nothing; no text means every item.
    const QString aranan = arananGelen.isNull() ? QString::fromLatin1("") : arananGelen;
    // "Contains" of the folded column, or of the barcode as typed; the text is bound and
    // taken literally.
    const QString katli = aranan.isEmpty() ? aranan : Ortak::trLowerCase(aranan);
    const QString barkod = QLatin1String(TrKatlama::duzIcerirAdi) + QStringLiteral("(UNIT_BARCODE, ?)");
    // The fragments and their values grow side by side, one value for each fragment. With ADI and
    // BARKOD on there are two fragments, bound to the folded text and then to the text as typed.
    QStringList parcalar;
    QVariantList degerler;
    // These flags repeat the choice of columns for the index. They must agree with the fragments:
    // a column tested in SQL but not asked of the index would lose its matches.
    bool ad = false, ad2 = false, kod = false, barkodda = false;
    if (aramaParametreleri) {
        const QVariantMap &p = *aramaParametreleri;
        if (haritaDegeri(p, QStringLiteral("ADI"), false)) {
            parcalar << katliIcerir(QStringLiteral("NAME"));
            degerler << katli;
            ad = true;
        }
        if (haritaDegeri(p, QStringLiteral("BARKOD"), false)) {
            parcalar << barkod;
            degerler << aranan;
            barkodda = true;
        }
        if (haritaDegeri(p, QStringLiteral("KODU"), false)) {
            parcalar << katliIcerir(QStringLiteral("CODE"));
            degerler << katli;
            kod = true;
        }
    }
    // Without a parameter map, or with all three options off, all four columns are searched. This
    // is the only way in which NAME2 takes part.
    if (parcalar.isEmpty()) {
        parcalar << katliIcerir(QStringLiteral("NAME")) << katliIcerir(QStringLiteral("NAME2"))
                 << katliIcerir(QStringLiteral("CODE")) << barkod;
        degerler << katli << katli << katli << aranan;
        ad = ad2 = kod = barkodda = true;
    }

    QString ek = kosul;
    const QVariant kendiStok = Yetki()
                                   .kayitliBelge()
                                   .value(QStringLiteral("YETKI_ROOT"))
                                   .toMap()
                                   .value(QStringLiteral("MALZEME_YETKI"))
                                   .toMap()
                                   .value(QStringLiteral("SADECE_KENDI_STOKLARINI_GOREBILSIN"));
    // The user's restriction to own stock holds for codes above 1 and not for returns. It leaves
    // the items with a CIKIS above 0 and those whose CARDTYPE is 3.
    if (kendiStok.isValid() && !kendiStok.isNull() && kendiStok.toDouble() == 1 && trCode > 1 && !iade)
        ek += QStringLiteral(" AND (CIKIS > 0 OR CARDTYPE == 3) ");
    if (ayarAcik(QStringLiteral("SADECE_ANA_BIRIM_GELSIN")))
        ek += QStringLiteral(" AND MAINUNIT==1 ");
    // The two additions above have no placeholders, so the order stays simple: text values first,
    // then those of the caller's condition.
    degerler += kosulDegerleri;
    // AND binds tighter than OR, so without the brackets the added conditions would restrict only
    // the last column.
    const QString metinKosulu = QLatin1Char('(') + parcalar.join(QStringLiteral(" OR ")) + QLatin1Char(')');

    // A rare text would have the ordered scan read every item: the index names the few items
    // that can match, the same condition picks their rows, and they are put in the scan's
    // order, by code and then as the scan meets them (item key, then unit as stored).
    if (const auto adaylar = aramaAdaylari(aranan, ad, ad2, kod, barkodda)) {
        // The keys travel as one JSON text in the first placeholder, so their number does not meet
        // SQLite's limit on bound values.
        const QString adayKosulu = QStringLiteral("PK_ID IN (SELECT value FROM json_each(?)) AND ") + metinKosulu + ek;
        // Element 0 is the key list and is exchanged below, first for each slice and then for the
        // page; the values after it stay the same.
        QVariantList tumDegerler { QString::fromUtf8(KavJson::yaz(QVariantList(adaylar->cbegin(), adaylar->cend()))) };
        tumDegerler += degerler;
        // Whole rows of every candidate would be built only to keep a page of them, and freeing
        // the rest costs as much again: the code and key of each matching row pick the page's
        // items first, and only their rows are read.
        // The candidates are put in the page's order by their code alone, a cheap read by key,
        // and tried a slice at a time from the front: once a page of rows matches, no later
        // candidate can come before them, so the rest need not be tried.
        const auto kodKey = [](const std::pair<KodSirasi, qint64> &a, const std::pair<KodSirasi, qint64> &b) {
            // Equal codes are ordered by the item key, so two items with the same code do not swap
            // places between searches.
            const int k = kodKarsilastir(a.first, b.first);
            return k != 0 ? k < 0 : a.second < b.second;
        };
        QList<std::pair<KodSirasi, qint64>> adaySirasi;
        adaySirasi.reserve(adaylar->size());
        {
            // This reads M_ITEMS, not the view, so each candidate comes once and no join is made.
            // The braces end the query before the next ones start.
            QSqlQuery q = KavSql::calistir(veritabani(),
                QStringLiteral("SELECT CODE, PK_ID FROM M_ITEMS WHERE PK_ID IN (SELECT value FROM json_each(?))"),
                { tumDegerler.first() });
            while (q.next())
                adaySirasi.append({ kodSirasi(q.value(0)), q.value(1).toLongLong() });
        }
        std::sort(adaySirasi.begin(), adaySirasi.end(), kodKey);
        QList<std::pair<KodSirasi, qint64>> sira;
        // The first slice is a page of items, which most often fill the page by themselves.
        qsizetype dilim = listAmount();
        // The start moves on by the slice just tried, and the size changes only after that. With a
        // page of 50 the slices begin at 0, 50 and 250: the first takes 50 items, the later ones
        // 200. The loop ends with a full page or with the last candidate.
        for (qsizetype bas = 0; bas < adaySirasi.size() && sira.size() < listAmount();
            bas += dilim, dilim = std::max<qsizetype>(listAmount(), 200)) {
            QVariantList dilimdekiler;
            for (qsizetype i = bas; i < std::min(bas + dilim, adaySirasi.size()); ++i)
                dilimdekiler.append(adaySirasi.at(i).second);
            QVariantList d = tumDegerler;
            d[0] = QString::fromUtf8(KavJson::yaz(dilimdekiler));
            // The view is asked here with the whole condition, so a candidate that fails the text,
            // the caller's condition or a permission drops out. An item gives one row for each
            // unit that matches.
            QSqlQuery q = KavSql::calistir(
                veritabani(), QStringLiteral("SELECT CODE, PK_ID FROM VW_ITEMS WHERE ") + adayKosulu, d);
            QList<std::pair<KodSirasi, qint64>> bulunan;
            while (q.next())
                bulunan.append({ kodSirasi(q.value(0)), q.value(1).toLongLong() });
            // Units of one item compare as equal, and the stable sort keeps them in the order they
            // were read.
            std::stable_sort(bulunan.begin(), bulunan.end(), kodKey);
            // Every item of this slice comes after those of the slices before, so appending keeps
            // the whole list in order.
            sira += bulunan;
        }
        {
            QList<qint64> sayfadakiler;
            // Counts rows, not items: three units of one item take three places of the page and
            // repeat its key.
            for (qsizetype i = 0; i < std::min<qsizetype>(listAmount(), sira.size()); ++i)
                sayfadakiler.append(sira.at(i).second);
            std::sort(sayfadakiler.begin(), sayfadakiler.end());
            // std::unique removes only neighbours that are equal, which is why the keys are sorted
            // first.
            sayfadakiler.erase(std::unique(sayfadakiler.begin(), sayfadakiler.end()), sayfadakiler.end());
            // When nothing matched this is an empty JSON array, and the query below then finds no
            // rows.
            tumDegerler[0] = QString::fromUtf8(KavJson::yaz(QVariantList(sayfadakiler.cbegin(), sayfadakiler.cend())));
        }
        QList<QVariantMap> satirlar = getAllWithSpecificQuery(adayKosulu, tumDegerler, false);
        // The query has no ORDER BY and gives the rows in an order of its own, so the page order
        // is made again with the same rule.
        std::stable_sort(satirlar.begin(), satirlar.end(), [](const QVariantMap &a, const QVariantMap &b) {
            const int k = kodKarsilastir(
                kodSirasi(a.value(QStringLiteral("CODE"))), kodSirasi(b.value(QStringLiteral("CODE"))));
            if (k != 0)
                return k < 0;
            return a.value(QStringLiteral("PK_ID")).toLongLong() < b.value(QStringLiteral("PK_ID")).toLongLong();
        });
        // The last item can bring more units than the page has room for: 49 rows and then an item
        // with three units make 52, which are cut to a page of 50.
        if (satirlar.size() > listAmount())
            satirlar.resize(listAmount());
        return satirlar;
    }
    // The way without the index, for short texts, a missing index or a search that it gave up.
    return getAllWithSpecificQuery(metinKosulu + ek + QStringLiteral(" ORDER BY CODE"), degerler);
}

// No value means that the restriction setting is on and no menu may be offered. Otherwise the menu
// keeps the map's pointer, so the caller's map must outlive it.
std::optional<AramaParametreMenusu> BllViewStokKarti::aramaParametre(QVariantMap *parametreler,
                                                                     std::function<void()> degisti, int trCode) const
{
    if (ayarAcik(QStringLiteral("ARAMA_PARAMETRELERINI_KISITLA")))
        return std::nullopt;
    return AramaParametreMenusu(parametreler, std::move(degisti), trCode);
}

// Rows that share the text of LOGICALREF become one item, in the order of first sight; its name
// and code come from its first row. Rows with keys 7, 7, 9 give two items, with two units and one
// unit in DETAYLAR.
QList<QVariantMap> BllViewStokKarti::groupItems(const QList<QVariantMap> &satirlar)
{
    static const QString refAdi = QStringLiteral("LOGICALREF");
    static const QString seciliAdi = QStringLiteral("SECILI");
    static const QString adAdi = QStringLiteral("NAME");
    static const QString kodAdi = QStringLiteral("CODE");
    static const QString detayAdi = QStringLiteral("DETAYLAR");
    // An item's units are gathered before its entry is made: writing the list back into the
    // entry at every unit would copy it each time.
    struct Urun
    {
        QString ref;
        // Points into `satirlar`, which is not changed during the call, so the first row need not
        // be copied.
        const QVariantMap *ilk;
        QVariantList birimler;
    };
    QList<Urun> urunler;
    urunler.reserve(satirlar.size());
    QHash<QString, qsizetype> yer;
    yer.reserve(satirlar.size());
    // A search gives an item's units one after another: a unit whose key is the very value
    // of the row before joins that row's item without the key being written out and looked up.
    const QVariant *oncekiRef = nullptr;
    qsizetype oncekiYer = -1;
    for (const QVariantMap &s : satirlar) {
        const auto bulunan = s.constFind(refAdi);
        // Stands in for a missing key, so that the reference below has something to refer to that
        // outlives the loop step.
        static const QVariant yok;
        const QVariant &v = bulunan == s.cend() ? yok : *bulunan;
        // The types are compared too, because QVariant may find values of different types equal.
        // Rows that fail here still reach the right item through the text key.
        if (oncekiRef && oncekiRef->metaType() == v.metaType() && *oncekiRef == v) {
            urunler[oncekiYer].birimler.append(s);
            continue;
        }
        QString ref = v.toString();
        const auto it = yer.constFind(ref);
        if (it == yer.cend()) {
            // The size before the append is the position that the new item gets.
            oncekiYer = urunler.size();
            yer.insert(ref, oncekiYer);
            urunler.append(Urun { std::move(ref), &s, QVariantList { s } });
        } else {
            oncekiYer = *it;
            urunler[oncekiYer].birimler.append(s);
        }
        // The address stays valid for the next step: it lies in the input list or is that of the
        // static empty value.
        oncekiRef = &v;
    }
    QList<QVariantMap> sonuc;
    sonuc.reserve(urunler.size());
    for (Urun &u : urunler) {
        // the keys in their map order, each put at the end
        QVariantMap m;
        // The hint needs ascending keys: CODE, DETAYLAR, LOGICALREF, NAME, SECILI. A new key
        // belongs at its place in that order.
        m.insert(m.cend(), kodAdi, u.ilk->value(kodAdi));
        m.insert(m.cend(), detayAdi, std::move(u.birimler));
        m.insert(m.cend(), refAdi, std::move(u.ref));
        m.insert(m.cend(), adAdi, u.ilk->value(adAdi));
        m.insert(m.cend(), seciliAdi, false);
        sonuc.append(std::move(m));
    }
    return sonuc;
}

// Gives one row for each unit of the item, or just the row of the unit asked for. A unit of 0 is a
// filter like any other; only an absent value means all units.
QList<QVariantMap> BllViewStokKarti::stokGetirIDBazli(qint64 logicalRef, std::optional<qint64> unitLineRef) const
{
    QVariantMap filtre{{QStringLiteral("LOGICALREF"), logicalRef}};
    if (unitLineRef)
        filtre.insert(QStringLiteral("UNITLINEREF"), *unitLineRef);
    return getAll(filtre);
}

// Multiplies each item's unit weight by the quantity asked for and adds the results up by unit
// name. Weights 0.5 and 1.5 with quantities 4 and 2 give details of 2 and 3, and one group of 5 if
// both use the same unit.
QVariantMap BllViewStokKarti::stokAgirliklariGetir(const QList<StokAgirlik> &istekler) const
{
    QVariantList detay;
    QStringList birimSirasi;
    QHash<QString, double> birimToplami;
    for (const StokAgirlik &istek : istekler) {
        // An item that is not found is left out of both lists. If no unit was given, the first row
        // read decides the weight and the unit.
        const QList<QVariantMap> satirlar = stokGetirIDBazli(istek.stokId, istek.stokBirimId);
        if (satirlar.isEmpty())
            continue;
        const QVariantMap &ilk = satirlar.first();
        const QVariant ad = ilk.value(QStringLiteral("NAME"));
        const QVariant birim = ilk.value(QStringLiteral("UNITLINE_NAME"));
        const QVariant agirlik = ilk.value(QStringLiteral("WEIGHT"));
        const QString birimAdi = birim.isNull() ? QString() : birim.toString();
        // A null weight counts as 0, so the item still appears in the details.
        const double toplam = (agirlik.isNull() ? 0.0 : agirlik.toDouble()) * istek.miktar;
        detay.append(QVariantMap{{QStringLiteral("urunAdi"), ad.isNull() ? QString() : ad.toString()},
                                 {QStringLiteral("birimAdi"), birimAdi},
                                 {QStringLiteral("agirlik"), toplam}});
        // A hash has no order, so the names are noted when first seen and the groups follow the
        // requests.
        if (!birimToplami.contains(birimAdi))
            birimSirasi.append(birimAdi);
        birimToplami[birimAdi] += toplam;
    }
    QVariantList grup;
    for (const QString &b : birimSirasi)
        grup.append(QVariantMap{{QStringLiteral("birimAdi"), b}, {QStringLiteral("agirlik"), birimToplami.value(b)}});
    return {{QStringLiteral("stokAgirliklari"), detay}, {QStringLiteral("stokAgirliklariBirimGrup"), grup}};
}

// Gives the group codes in use, sorted, behind an entry for all of them. Null and empty codes are
// left out, and a failed query leaves just that first entry.
QList<QVariantMap> BllViewStokKarti::kategoriler() const
{
    const auto satirlar = execRawQuerySelect(QStringLiteral("SELECT DISTINCT ") + QStringLiteral("STGRPCODE")
                                             + QStringLiteral(" FROM M_ITEMS"));
    QStringList kodlar;
    for (const QVariantMap &s : satirlar.value_or(QList<QVariantMap>())) {
        const QVariant v = s.value(QStringLiteral("STGRPCODE"));
        if (!v.isNull() && !v.toString().isEmpty())
            kodlar.append(v.toString());
    }
    // This compares character codes and not the Turkish alphabet, so a code that begins with Ç
    // comes after one that begins with Z.
    std::sort(kodlar.begin(), kodlar.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    const QString tumu = QStringLiteral("Tümü");
    // the filter compares the Turkish id; the name is shown
    QList<QVariantMap> sonuc { { { QStringLiteral("ID"), tumu },
        { QStringLiteral("NAME"), Static::getLangData(tumu) } } };
    for (const QString &k : kodlar)
        sonuc.append({{QStringLiteral("ID"), k}, {QStringLiteral("NAME"), k}});
    return sonuc;
}

// For callers that need only rows: a failure and an empty answer look the same here.
// onlineStokAraSonuc tells them apart.
QCoro::Task<QVariantList> BllViewStokKarti::onlineStokAra(QString aranan, QString cariKod, QString cariGrupKod,
                                                          QString kategori, int kategoriID, bool plu,
                                                          bool showLoading, qint64 stokID)
{
    const std::optional<QVariantList> satirlar =
        co_await onlineStokAraSonuc(aranan, cariKod, cariGrupKod, kategori, kategoriID, plu, showLoading, stokID);
    co_return satirlar.value_or(QVariantList());
}

// No value means that the call gave no list; an empty list means that the service found nothing.
// The texts are taken by value, because a coroutine that waits for the answer can outlive the
// caller's variables.
QCoro::Task<std::optional<QVariantList>> BllViewStokKarti::onlineStokAraSonuc(QString aranan, QString cariKod,
                                                                             QString cariGrupKod, QString kategori,
                                                                             int kategoriID, bool plu,
                                                                             bool showLoading, qint64 stokID)
{
    const QVariantMap personel = m_localStorage.storagePersonelGetirMapped();
    const QVariant yetkiKodu = personel.value(QStringLiteral("CYPHCODE"));
    KavHttp::Form form;
    form.insert(QStringLiteral("p_type"), QStringLiteral("2"));
    form.insert(QStringLiteral("aranan"), aranan);
    // Every call asks from the start, for one page at most.
    form.insert(QStringLiteral("skip"), QStringLiteral("0"));
    form.insert(QStringLiteral("take"), QString::number(listAmount()));
    form.insert(QStringLiteral("cari_kod"), cariKod);
    form.insert(QStringLiteral("cari_grup_kod"), cariGrupKod);
    form.insert(QStringLiteral("yetki_kodu"), yetkiKodu.isNull() ? QString() : yetkiKodu.toString());
    form.insert(QStringLiteral("depoNr"), personel.value(QStringLiteral("WAREHOUSE_REF")).toString());
    // The entry for all categories has a name here but is sent as an empty text, which must match
    // the ID that kategoriler gives it.
    form.insert(QStringLiteral("kategori"), kategori == QStringLiteral("Tümü") ? QString() : kategori);
    form.insert(QStringLiteral("tur"), plu ? QStringLiteral("PLU") : QString());
    form.insert(QStringLiteral("stok_id"), QString::number(stokID));
    form.insert(QStringLiteral("kategoriID"), QString::number(kategoriID));
    form.insert(QStringLiteral("anaBirim"), ayarAcik(QStringLiteral("SADECE_ANA_BIRIM_GELSIN")) ? QStringLiteral("1")
                                                                                               : QStringLiteral("0"));
    HttpPostSecenekleri secenekler;
    secenekler.showLoading = showLoading;
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Malzeme/OnlineStokAra"), form, secenekler);
    // The callers expect rows: a failure or a payload of another kind gives none.
    if (cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return std::nullopt;
    co_return cevap.SonucJSON.toList();
}

// Groups the service's rows by the card inside each. The first row of an item supplies the name,
// the code and the prices of the entry; each unit in DETAYLAR carries the prices of its own row.
QList<QVariantMap> BllViewStokKarti::onlineGroupItems(QVariantList satirlar)
{
    QList<QVariantMap> sonuc;
    QHash<QString, int> yer;
    for (const QVariant &v : satirlar) {
        const QVariantMap satir = v.toMap();
        QVariantMap kart = satir.value(QStringLiteral("STOK_KARTI")).toMap();
        const QString ref = kart.value(QStringLiteral("LOGICALREF")).toString();
        auto it = yer.find(ref);
        if (it == yer.end()) {
            it = yer.insert(ref, sonuc.size());
            sonuc.append({{QStringLiteral("LOGICALREF"), ref},
                          {QStringLiteral("NAME"), kart.value(QStringLiteral("NAME"))},
                          {QStringLiteral("CODE"), kart.value(QStringLiteral("CODE"))},
                          {QStringLiteral("DETAYLAR"), QVariantList()},
                          {QStringLiteral("FIYAT_OBJ"), satir.value(QStringLiteral("FIYAT_OBJ"))},
                          {QStringLiteral("STOK_FIYAT_JSON"), satir.value(QStringLiteral("STOK_FIYAT_JSON"))}});
        }
        // A row of a variant may start the item's entry but is not listed as one of its units. An
        // item that has only such rows therefore keeps an empty DETAYLAR.
        if (kart.value(QStringLiteral("VARIANTREF")).toLongLong() != 0)
            continue;
        kart.insert(QStringLiteral("FIYAT_OBJ"), satir.value(QStringLiteral("FIYAT_OBJ")));
        kart.insert(QStringLiteral("STOK_FIYAT_JSON"), satir.value(QStringLiteral("STOK_FIYAT_JSON")));
        QVariantMap &g = sonuc[*it];
        // toList gives a copy, so the longer list has to be put back into the entry.
        QVariantList d = g.value(QStringLiteral("DETAYLAR")).toList();
        d.append(kart);
        g.insert(QStringLiteral("DETAYLAR"), d);
    }
    return sonuc;
}

// Returns the one shared picker by reference, so the user interface can assign its own. Until then
// the default answers as if the choice had been cancelled.
BllViewStokKarti::SeriLotSecici &BllViewStokKarti::seriLotSecici()
{
    static SeriLotSecici f = [](QObject *, QList<M_SERILOT_BELGE>)
        -> QCoro::Task<std::optional<QList<M_SERILOT_BELGE>>> { co_return std::nullopt; };
    return f;
}

// Shared in the same way. An assigned picker has to put the chosen rows under VARYANT_LISTESI,
// where varyantlariSec reads them.
BllViewStokKarti::VaryantSecici &BllViewStokKarti::varyantSecici()
{
    static VaryantSecici f = [](QObject *, QVariantList) -> QCoro::Task<std::optional<QVariantMap>> {
        co_return std::nullopt;
    };
    return f;
}

// Also replaceable; by default a warning goes to the log.
BllViewStokKarti::Uyari &BllViewStokKarti::uyari()
{
    static Uyari f = [](QString baslik, QString mesaj) { qWarning().noquote() << baslik << mesaj; };
    return f;
}

void BllViewStokKarti::uyar(const QString &anahtar)
{
    uyari()(Static::getLangData(QStringLiteral("uyari")), Static::getLangData(anahtar));
}

// The serial/lot records of a code; more than one goes to the picker. `gecerli` is false
// when the call failed or its answer held no list; `bulundu` tells whether the service knew
// the code, whatever the picker then gave.
QCoro::Task<QList<M_SERILOT_BELGE>> BllViewStokKarti::seriLotlariAl(KavHttp::Form istek, QObject *context,
                                                                   bool *gecerli, bool *bulundu, bool sec)
{
    // Both flags are written after this wait, so the variables behind the pointers must still
    // exist then. The callers keep them in their own coroutine frames.
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/malzeme/SeriLotAra"), istek);
    *bulundu = false;
    *gecerli = cevap.kod() != 99 && cevap.SonucJSON.typeId() == QMetaType::QVariantList;
    QList<M_SERILOT_BELGE> kayitlar;
    if (!*gecerli)
        co_return kayitlar;
    // One record that cannot be read makes the whole answer invalid, so no picker opens on a
    // partial list.
    try {
        for (const QVariant &v : cevap.SonucJSON.toList())
            kayitlar.append(M_SERILOT_BELGE::fromJson(v.toMap()));
    } catch (const KavHata &e) {
        qWarning() << "Seri/lot satırı okunamadı:" << e.what();
        *gecerli = false;
        co_return QList<M_SERILOT_BELGE>();
    }
    *bulundu = !kayitlar.isEmpty();
    // Without the choice the raw records are returned, with no quantity set on them.
    if (!sec)
        co_return kayitlar;
    // A single record needs no question and is taken with a quantity of 1.
    if (kayitlar.size() == 1) {
        kayitlar.first().setDeger(QStringLiteral("KULLANILACAK_MIKTAR"), 1);
        co_return kayitlar;
    }
    if (kayitlar.isEmpty())
        co_return kayitlar;
    // A cancelled choice gives an empty list while `bulundu` stays true, so the callers do not go
    // on to search variants.
    const std::optional<QList<M_SERILOT_BELGE>> secilen = co_await seriLotSecici()(context, kayitlar);
    co_return secilen.value_or(QList<M_SERILOT_BELGE>());
}

// No value means that a call failed or gave an answer of the wrong kind. Otherwise the result
// holds serial/lot records or variants: the variants are asked for only when the service knows no
// serial/lot record of the code.
QCoro::Task<std::optional<SeriVaryantBulgusu>> BllViewStokKarti::seriVaryantBul(QString kod, QString depoNr,
                                                                               QObject *context,
                                                                               std::function<bool()> surumEski)
{
    KavHttp::Form istek;
    istek.insert(QStringLiteral("aranan"), kod);
    istek.insert(QStringLiteral("depoNr"), depoNr);
    bool gecerli = false;
    bool bulundu = false;
    SeriVaryantBulgusu sonuc;
    // Asked once, before the request. An outdated search still learns whether the code is known
    // but does not open the serial/lot picker.
    const bool sec = !surumEski || !surumEski();
    sonuc.seriLotlar = co_await seriLotlariAl(istek, context, &gecerli, &bulundu, sec);
    if (!gecerli)
        co_return std::nullopt;
    sonuc.seriLotBulundu = bulundu;
    if (bulundu) {
        // The unpicked records are no choice of the user and are dropped; seriLotBulundu still
        // tells that the code is known.
        if (!sec)
            sonuc.seriLotlar.clear();
        co_return sonuc;
    }
    const IslemSonucu v = co_await m_http.httpPost(QStringLiteral("/malzeme/VaryantAra"), istek);
    // A null payload passes as "no variants", while one of another kind counts as a failure.
    if (v.kod() == 99 || (!v.SonucJSON.isNull() && v.SonucJSON.typeId() != QMetaType::QVariantList))
        co_return std::nullopt;
    sonuc.varyantlar = co_await varyantlariSec(v.SonucJSON.toList(), context);
    co_return sonuc;
}

// No row or a single one is returned without asking. With more the picker decides, and a cancelled
// choice gives an empty list.
QCoro::Task<QVariantList> BllViewStokKarti::varyantlariSec(QVariantList satirlar, QObject *context)
{
    if (satirlar.size() <= 1)
        co_return satirlar;
    const std::optional<QVariantMap> secim = co_await varyantSecici()(context, satirlar);
    co_return secim ? secim->value(QStringLiteral("VARYANT_LISTESI")).toList() : QVariantList();
}

// No value means a failed call or an exception; a default result means that the search ran but led
// to no local item. The pickers are called without a context object.
QCoro::Task<std::optional<SeriVaryantSonucu>> BllViewStokKarti::seriVaryantStokArama(QString kod)
{
    try {
        const QVariant depo = m_localStorage.storagePersonelGetirMapped().value(QStringLiteral("WAREHOUSE_REF"));
        KavHttp::Form istek;
        istek.insert(QStringLiteral("aranan"), kod);
        // A user without a warehouse searches with number 0.
        istek.insert(QStringLiteral("depoNr"), depo.isNull() || !depo.isValid() ? QStringLiteral("0") : depo.toString());

        bool gecerli = false;
        bool bulundu = false;
        const QList<M_SERILOT_BELGE> kayitlar = co_await seriLotlariAl(istek, nullptr, &gecerli, &bulundu);
        if (!gecerli)
            co_return std::nullopt;

        SeriVaryantSonucu sonuc;
        if (bulundu) {
            for (const M_SERILOT_BELGE &k : kayitlar) {
                std::optional<QVariantMap> varyant;
                const qint64 varyantRef = k.tamsayi(QStringLiteral("VARIANTREF")).value_or(0);
                if (varyantRef > 0) {
                    // The record names its variant by key, so the request carries that key and an
                    // empty search text.
                    istek.insert(QStringLiteral("varyantID"), QString::number(varyantRef));
                    istek.insert(QStringLiteral("aranan"), QString());
                    const IslemSonucu v = co_await m_http.httpPost(QStringLiteral("/malzeme/VaryantAra"), istek);
                    const QVariantList satirlar = v.SonucJSON.toList();
                    if (v.kod() == 1 && !satirlar.isEmpty())
                        varyant = satirlar.first().toMap();
                }
                const QList<QVariantMap> stok = stokGetirIDBazli(k.tamsayi(QStringLiteral("ITEMREF")).value_or(0),
                                                                 k.tamsayi(QStringLiteral("UOMREF")).value_or(0));
                // The service can know a record whose item or unit is not in the local view. The
                // user is told, and the remaining records are still tried.
                if (stok.isEmpty()) {
                    uyar(QStringLiteral("seri_lot_bilgisine_ulasildi_urun_bilgisine_ulasilmadi"));
                    continue;
                }
                sonuc = SeriVaryantSonucu{stok.first(), varyant, k};
            }
            co_return sonuc;
        }

        const IslemSonucu v = co_await m_http.httpPost(QStringLiteral("/malzeme/VaryantAra"), istek);
        // Here a null payload also ends without a value, which is stricter than in seriVaryantBul.
        if (v.SonucJSON.typeId() != QMetaType::QVariantList)
            co_return std::nullopt;
        const QVariantList secilen = co_await varyantlariSec(v.SonucJSON.toList(), nullptr);
        for (const QVariant &satir : secilen) {
            const QVariantMap varyant = satir.toMap();
            const QList<QVariantMap> stok = stokGetirIDBazli(varyant.value(QStringLiteral("ITEMREF")).toLongLong());
            if (stok.isEmpty()) {
                uyar(QStringLiteral("varyant_bilgisine_ulasildi_urun_bilgisine_ulasilmadi"));
                continue;
            }
            sonuc = SeriVaryantSonucu{stok.first(), varyant, std::nullopt};
        }
        co_return sonuc;
    } catch (const std::exception &e) {
        qWarning() << "Seri/lot veya varyant araması:" << e.what();
    }
    co_return std::nullopt;
}

// Gives the local item rows of a code, one for each chosen record or variant whose item is known.
// Failure, cancellation and "not found" all end in an empty list.
QCoro::Task<QList<QVariantMap>> BllViewStokKarti::serilotVaryantStokAra(QObject *context, QString kod, int depoNo)
{
    KavHttp::Form istek;
    istek.insert(QStringLiteral("aranan"), kod);
    istek.insert(QStringLiteral("depoNr"), QString::number(depoNo));
    QList<QVariantMap> sonuc;
    bool gecerli = false;
    bool bulundu = false;
    // A failed call or an answer without a list finds nothing.
    const QList<M_SERILOT_BELGE> kayitlar = co_await seriLotlariAl(istek, context, &gecerli, &bulundu);
    if (!gecerli)
        co_return sonuc;
    // A known code ends here even if the choice was cancelled, so the variant search does not ask
    // a second time.
    if (bulundu) {
        for (const M_SERILOT_BELGE &k : kayitlar) {
            const QList<QVariantMap> stok = stokGetirIDBazli(k.tamsayi(QStringLiteral("ITEMREF")).value_or(0),
                                                             k.tamsayi(QStringLiteral("UOMREF")).value_or(0));
            if (stok.isEmpty())
                uyar(QStringLiteral("seri_lot_bilgisine_ulasildi_urun_bilgisine_ulasilmadi"));
            else
                sonuc.append(stok.first());
        }
        co_return sonuc;
    }
    const IslemSonucu v = co_await m_http.httpPost(QStringLiteral("/malzeme/VaryantAra"), istek);
    if (v.kod() == 99 || (!v.SonucJSON.isNull() && v.SonucJSON.typeId() != QMetaType::QVariantList))
        co_return sonuc;
    const QVariantList secilen = co_await varyantlariSec(v.SonucJSON.toList(), context);
    for (const QVariant &satir : secilen) {
        // A variant is looked up without a unit, so the first unit row of the item stands for it.
        const QList<QVariantMap> stok = stokGetirIDBazli(satir.toMap().value(QStringLiteral("ITEMREF")).toLongLong());
        if (stok.isEmpty())
            uyar(QStringLiteral("varyant_bilgisine_ulasildi_urun_bilgisine_ulasilmadi"));
        else
            sonuc.append(stok.first());
    }
    co_return sonuc;
}
