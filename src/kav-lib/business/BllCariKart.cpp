/*
 * Keeps the local customer cards (M_CLCARD) in step with the web service, searches them and turns
 * account statements into totals. Downloads are merged into the table first and acknowledged
 * afterwards. A search takes one of three ways: the list decrypted at login, the trigram index
 * narrowing the same condition, or a plain scan. The index is an FTS5 table built by the first
 * search that needs it and kept current by triggers on the card table. Saving a card goes through
 * the web service and comes back by the same download, so nothing is written locally on the way
 * out.
 */
#include "BllCariKart.h"

#include "ArtimliIndirme.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavSql.h"
#include "TamIndirme.h"
#include "TrKatlama.h"
#include "Ortak.h"
#include "Static.h"
#include "StokAramaIndeksi.h"
#include "Yetki.h"
#include "YuklemeGostergesi.h"

#include <QDebug>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <exception>

// Bound handed to the index lookup in aramaAdaylari. A search without further conditions uses it
// as it stands, one with conditions uses five times as much, so 2000 becomes 10000.
int BllCariKart::aramaIndeksiSiniri = 2000;

BllCariKart::BllCariKart()
    : BaseRepository(QStringLiteral("M_CLCARD"))
{
}

// Merges the new and changed cards, then posts their keys back in two lists, added and updated.
// The acknowledgement has to come last, as it reports what the merge has taken in.
QCoro::Task<void> BllCariKart::cariKartSunucudanGetir(QObject *context, bool showLoading)
{
    Q_UNUSED(context)
    AcikYukleme yukleme(showLoading);

    KavHttp::Form istek;
    istek.insert(QStringLiteral("specode_2"), QString());
    const QList<ArtimliIndirme::Tablo> tablolar { { QStringLiteral("SP_CLCARD_LIST_UPDATED"),
        QStringLiteral("SP_CLCARD_LIST_NON_INTEGRATION"), this, &M_CLCARD::tanim(), {}, {} } };
    QByteArray method("POST");
    QString yol = QStringLiteral("/Musteri/Cariler");
    ArtimliIndirme::Modul modul { QStringLiteral("cari"), Static::getLangData(QStringLiteral("cariler")) };
    const std::optional<QList<ArtimliIndirme::Tablo>> sonuc
        = co_await ArtimliIndirme::akisliBirlestir(m_http, method, yol, istek, tablolar, modul);
    // Without a merge result nothing is acknowledged, so the service is not told of cards that did
    // not arrive.
    if (!sonuc)
        co_return;

    // One table was asked for, so the first entry is the card table. Another table in the request
    // would need its own keys in the acknowledgement.
    const ArtimliIndirme::Tablo &t = sonuc->first();
    QList<std::pair<QString, QList<qint64>>> alanlar { { QStringLiteral("tbx_add_clcards"), t.yeniAnahtarlar },
        { QStringLiteral("tbx_update_clcards"), t.guncellenenAnahtarlar } };
    const KavHttp::Form onay = co_await ArtimliIndirme::onayFormu(std::move(alanlar));
    co_await m_http.httpPost(QStringLiteral("/Musteri/CariTbxOperations"), onay);
}

// The user's right goes before the system setting, but only with a number above 0: a right of -1
// and a setting of 42 give 42. The setting is returned as it is, even 0 or below, so callers must
// take anything under 1 as "no default customer".
qint64 BllCariKart::onTanimliCariId() const
{
    const QVariant yetkiDegeri = Yetki()
                                     .kayitliBelge()
                                     .value(QStringLiteral("YETKI_ROOT"))
                                     .toMap()
                                     .value(QStringLiteral("CARI_YETKI"))
                                     .toMap()
                                     .value(QStringLiteral("ON_TANIMLI_CARI_ID"), qint64(-1));
    bool tamam = false;
    const qint64 yetkiRef = yetkiDegeri.toLongLong(&tamam);
    if (tamam && yetkiRef > 0)
        return yetkiRef;
    const QVariant ayar = Static::ayarlarJsonSistem().value(QStringLiteral("PESIN_SATIS_CARISI"), qint64(-1));
    const qint64 ref = ayar.toLongLong(&tamam);
    // Text that is no number clears the flag and gives -1, the same as a setting that is absent.
    return tamam ? ref : -1;
}

// Fetches the default customer's card by itself and stores it if it is not held yet. Errors end in
// the log, so a caller goes on without the card.
QCoro::Task<void> BllCariKart::onTanimliCariGetirSync()
{
    try {
        const qint64 ref = onTanimliCariId();
        if (ref <= 0)
            co_return;
        KavHttp::Form istek;
        istek.insert(QStringLiteral("cari_id"), QString::number(ref));
        const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Musteri/Cariler"), istek);
        // Code 99 is a refusal: its data is not read as a card and nothing is acknowledged.
        if (cevap.kod() == 99)
            co_return;
        const QVariant satir = cevap.SonucJSON.toMap().value(QStringLiteral("SP_CLCARD"));
        if (satir.typeId() != QMetaType::QVariantMap)
            co_return;
        const QVariantMap kart = satir.toMap();
        TamIndirme::okunabilir({ kart }, M_CLCARD::tanim());
        const qint64 anahtar = kart.value(QStringLiteral("LOGICALREF")).toLongLong();
        const QList<qint64> anahtarlar { anahtar };
        // A card already in the table is left as it is; only a missing one is inserted. The
        // acknowledgement below goes out in both cases, with the key under the added cards and an
        // empty list of updated ones.
        if (ArtimliIndirme::tutulanlar(*this, anahtarlar).isEmpty())
            bulkInsert(QList<QVariantMap> { kart });
        KavHttp::Form onay;
        onay.insert(QStringLiteral("tbx_add_clcards"), ArtimliIndirme::anahtarMetni(anahtarlar));
        onay.insert(QStringLiteral("tbx_update_clcards"), QStringLiteral("[]"));
        co_await m_http.httpPost(QStringLiteral("/Musteri/CariTbxOperations"), onay);
    } catch (const std::exception &e) {
        qWarning() << "Ön tanımlı cari alınamadı:" << e.what();
    }
}

// Looks only in the local table. Empty when no default is set or when its card has not been
// downloaded; unlike cariKartGetirID it does not catch read errors.
std::optional<M_CLCARD> BllCariKart::onTanimliCariGetir() const
{
    const qint64 ref = onTanimliCariId();
    if (ref <= 0)
        return std::nullopt;
    const QList<QVariantMap> satirlar = getAllWithSpecificQuery(QStringLiteral("LOGICALREF = ?"), { ref });
    if (satirlar.isEmpty())
        return std::nullopt;
    return M_CLCARD::fromJson(satirlar.first());
}

namespace {

// Wraps an SQL expression in seven nested replace() calls, "İ" innermost and "Ş" outermost, so
// that Turkish capitals compare as small letters. "ŞİŞLİ" becomes "şişLi": the plain "L" is left,
// which is enough for LIKE, as SQLite ignores the case of ASCII letters there. "I" has to be in
// the list because its small form here is "ı", not "i".
QString katlamaIfadesi(const QString &ifade)
{
    QString sonuc = ifade;
    const char *const harfler[][2]
        = { { "İ", "i" }, { "Ö", "ö" }, { "Ç", "ç" }, { "I", "ı" }, { "Ğ", "ğ" }, { "Ü", "ü" }, { "Ş", "ş" } };
    for (const auto &h : harfler)
        sonuc = QStringLiteral("replace(%1, '%2', '%3')").arg(sonuc, QString::fromUtf8(h[0]), QString::fromUtf8(h[1]));
    return sonuc;
}

// A condition may hold folded columns but no literal of its own.
bool kosulGuvenli(const CariAramaKosulu &k)
{
    // The folding expression itself contains quotes, so its exact shape must be recognised before
    // quotes are looked for. The pattern is made from katlamaIfadesi with a marker character as
    // the column, and the marker is then swapped for an identifier pattern. A change to the
    // folding is thereby followed here without a second edit.
    static const QRegularExpression katlanmis = [] {
        QString desen = QRegularExpression::escape(katlamaIfadesi(QStringLiteral("\x01")));
        desen.replace(QRegularExpression::escape(QStringLiteral("\x01")), QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
        return QRegularExpression(desen);
    }();
    // What remains after the folded columns are taken out may hold no quote, semicolon or comment
    // start, and each "?" needs its value. "CITY = ?" with one value passes; "CITY = 'X'" fails,
    // and so does "CITY = ?" with no value.
    static const QRegularExpression literal(QStringLiteral("['\";]|--|/\\*"));
    QString kalan = k.kosul;
    kalan.remove(katlanmis);
    return !kalan.contains(literal) && k.kosul.count(QLatin1Char('?')) == k.degerler.size();
}

QString aramaMetni(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// The cards the text can match, in key order; none when the scan must decide.
std::optional<QList<qint64>> aramaAdaylari(const BllCariKart &kart, const QString &metin, int sinir)
{
    // the index holds three-letter pieces: a shorter text has none
    if (metin.toUcs4().size() < 3)
        return std::nullopt;
    // The first search long enough for the index pays for building it. The second check is needed
    // because the build returns without doing anything when the card table is not there; the
    // caller then scans.
    if (!kart.aramaIndeksiHazir()) {
        kart.aramaIndeksiHazirla();
        if (!kart.aramaIndeksiHazir())
            return std::nullopt;
    }
    // the title is compared folded, the other columns as typed; ASCII letters small in both
    const QString katli = QString::fromUtf8(TrKatlama::aranan(Ortak::trLowerCase(metin).toUtf8()));
    // CODE, DEFINITION2 and SPECODE2 are indexed without the Turkish folding, so they need this
    // second form of the text. It must match what the index stored, or cards would be missed.
    const QString duz = QString::fromUtf8(TrKatlama::aranan(metin.toUtf8()));
    using StokAramaIndeksi::Sonuc;
    // Both lookups fill one set, so a card found by title and by code is listed once. If either
    // does not end in Tamam the whole set is given up: half a candidate list would silently drop
    // matching cards.
    QSet<qint64> adaylar;
    const QString tablo = QStringLiteral("M_CLCARD_ARAMA");
    if (StokAramaIndeksi::ara(veritabani(), tablo, { QStringLiteral("DEFINITION_") }, katli, false,
            sinir, adaylar)
            != Sonuc::Tamam
        || StokAramaIndeksi::ara(veritabani(), tablo,
               { QStringLiteral("CODE"), QStringLiteral("DEFINITION2"), QStringLiteral("SPECODE2") }, duz, false,
               sinir, adaylar)
            != Sonuc::Tamam)
        return std::nullopt;
    // A QSet has no order of its own, hence the sort.
    QList<qint64> l(adaylar.cbegin(), adaylar.cend());
    std::sort(l.begin(), l.end());
    return l;
}

} // namespace

// Finds the cards whose title, code, second title or special code contains the text and that pass
// every extra condition. With encrypted titles only the title is compared. An empty text matches
// all titles.
QList<QVariantMap> BllCariKart::cariAra(const QString &text, const QList<CariAramaKosulu> &params) const
{
    // Checked before the ways part, because the condition text is joined into the SQL in each of
    // them. One bad condition stops the search with an exception before any query runs.
    for (const CariAramaKosulu &k : params) {
        if (!kosulGuvenli(k))
            throw VeritabaniHatasi(QStringLiteral("Arama koşulu değerlerini bağlamıyor: ") + k.kosul);
    }
    if (Static::ayarlarJsonSistem().value(QStringLiteral("SIFRELEME_KULLAN")).toBool()) {
        // The titles are stored encrypted; search the list decrypted at login. The rights
        // conditions are on columns stored in clear: the table tells which cards pass them.
        std::optional<QSet<qint64>> izinli;
        // No conditions leaves the optional empty, which means no filter. With conditions it is
        // filled even if the query brings nothing or fails, and then no card passes; the two
        // states must not be merged.
        if (!params.isEmpty()) {
            QString kosul = QStringLiteral("1=1");
            QVariantList degerler;
            for (const CariAramaKosulu &k : params) {
                // The brackets keep an OR inside a condition from reaching past it. Values are
                // appended in the same order as the conditions, since binding goes by position.
                kosul += QStringLiteral(" AND (") + k.kosul + QStringLiteral(")");
                degerler += k.degerler;
            }
            izinli.emplace();
            const auto satirlar
                = execRawQuerySelect(QStringLiteral("select LOGICALREF from M_CLCARD where ") + kosul, degerler);
            for (const QVariantMap &r : satirlar.value_or(QList<QVariantMap>()))
                izinli->insert(r.value(QStringLiteral("LOGICALREF")).toLongLong());
        }
        // The text and each title go through the same two lowering steps, Turkish first. Done the
        // other way round, or on one side only, "I" and "İ" would no longer meet their small
        // forms.
        const QString aranan = Ortak::trLowerCase(text).toLower();
        QList<QVariantMap> sonuc;
        for (const QVariant &v : std::as_const(Static::sifresiCozulmusMusteriListesi())) {
            const QVariantMap satir = v.toMap();
            if (izinli && !izinli->contains(satir.value(QStringLiteral("LOGICALREF")).toLongLong()))
                continue;
            if (Ortak::trLowerCase(aramaMetni(satir.value(QStringLiteral("DEFINITION_")))).toLower().contains(aranan))
                sonuc.append(satir);
        }
        return sonuc;
    }

    QString kosul;
    QVariantList degerler;
    if (likeJokeriYok(text)) {
        // One pass per column instead of seven replace() calls and a LIKE; the same rows.
        kosul = QStringLiteral("(") + QLatin1String(TrKatlama::icerirAdi) + QStringLiteral("(DEFINITION_, ?) OR ")
            + QLatin1String(TrKatlama::duzIcerirAdi) + QStringLiteral("(CODE, ?) OR ")
            + QLatin1String(TrKatlama::duzIcerirAdi) + QStringLiteral("(DEFINITION2, ?) OR ")
            + QLatin1String(TrKatlama::duzIcerirAdi) + QStringLiteral("(SPECODE2, ?))");
        // A null text would bind as NULL and match nothing; empty matches every value.
        const QString metin = text.isNull() ? QStringLiteral("") : text;
        const QString katli = Ortak::trLowerCase(metin);
        // Four values for the four placeholders above, in column order: the folded text for the
        // title, the typed text for the other three.
        degerler = { katli.isNull() ? QStringLiteral("") : katli, metin, metin, metin };
        // A rare text would have the scan read every card: the index names the few that can
        // match, the same condition picks them, in the scan's order. With further conditions
        // the scan may read every card before a page is full, so longer lists still pay.
        const int sinir = params.isEmpty() ? aramaIndeksiSiniri : 5 * aramaIndeksiSiniri;
        // No value means the index could not decide, and the scan below runs with the condition
        // untouched. An empty list is an answer in itself: no card can match, so no query is
        // needed.
        if (const auto adaylar = aramaAdaylari(*this, metin, sinir)) {
            if (adaylar->isEmpty())
                return {};
            // The keys travel as one JSON text in one placeholder, so thousands of them do not run
            // into SQLite's limit on bound values. That placeholder stands first in the condition,
            // which is why its value is prepended.
            kosul = QStringLiteral("PK_ID IN (SELECT value FROM json_each(?)) AND ") + kosul;
            degerler.prepend(QString::fromUtf8(KavJson::yaz(QVariantList(adaylar->cbegin(), adaylar->cend()))));
            for (const CariAramaKosulu &k : params) {
                kosul += QStringLiteral(" AND (") + k.kosul + QStringLiteral(")");
                degerler += k.degerler;
            }
            return getAllWithSpecificQuery(kosul + QStringLiteral(" ORDER BY PK_ID"), degerler);
        }
    } else {
        // "%" and "_" typed by the user keep their LIKE meaning.
        static const QString baslik = katlamaIfadesi(QStringLiteral("DEFINITION_"));
        // Only the title is folded; the other columns rely on LIKE's own handling of ASCII case. A
        // typed "a%c" becomes "%a%c%" and so finds "abcd" as well.
        kosul = QStringLiteral("(") + baslik
            + QStringLiteral(" LIKE ? OR CODE LIKE ? OR DEFINITION2 LIKE ? OR SPECODE2 LIKE ?)");
        const QString katli = QStringLiteral("%") + Ortak::trLowerCase(text) + QStringLiteral("%");
        const QString yazildigiGibi = QStringLiteral("%") + text + QStringLiteral("%");
        degerler = { katli, yazildigiGibi, yazildigiGibi, yazildigiGibi };
    }
    // Reached by the LIKE search and by the scan without candidates. The extra values follow the
    // four text values, matching the order of the placeholders.
    for (const CariAramaKosulu &k : params) {
        kosul += QStringLiteral(" AND (") + k.kosul + QStringLiteral(")");
        degerler += k.degerler;
    }
    return getAllWithSpecificQuery(kosul, degerler);
}

namespace {

// The order counts: aramaIndeksiHazirla takes the insert, update and delete trigger by position.
// The readiness check compares with the size of this list, but its query names three entries, so a
// fourth trigger needs a change there too.
const QStringList &aramaTetikleyicileri()
{
    static const QStringList l { QStringLiteral("TR_M_CLCARD_ARAMA_EKLE"), QStringLiteral("TR_M_CLCARD_ARAMA_GUNCELLE"),
        QStringLiteral("TR_M_CLCARD_ARAMA_SIL") };
    return l;
}

} // namespace

// The triggers stand for the whole index, as they are created last and in the same transaction as
// the filled table. SQLite drops a table's triggers with the table, so a recreated M_CLCARD reads
// as not ready and the index is built anew. A failed query also counts as not ready.
bool BllCariKart::aramaIndeksiHazir() const
{
    const auto r = execRawQuerySelect(
        QStringLiteral("select count(*) as N from sqlite_master where type='trigger' and name in (?,?,?)"),
        { aramaTetikleyicileri().at(0), aramaTetikleyicileri().at(1), aramaTetikleyicileri().at(2) });
    return r && !r->isEmpty() && r->first().value(QStringLiteral("N")).toInt() == aramaTetikleyicileri().size();
}

// Builds the index from nothing: old triggers and table go, all cards are copied in, then the
// triggers are set. It is const for the sake of the searches, yet it writes to the database.
void BllCariKart::aramaIndeksiHazirla() const
{
    if (aramaIndeksiHazir() || !getTableCheck())
        return;
    const QString katli = QLatin1String(TrKatlama::aramaMetniAdi);
    const QString duz = QLatin1String(TrKatlama::duzAramaMetniAdi);
    // One transaction around all steps, so that the triggers cannot be seen over a table that is
    // only half filled.
    VeritabaniIslemi islem(veritabani());
    // The triggers go before the table they write to; one left behind would make the next change
    // of a card fail. Names cannot be bound in such statements, so they come from the fixed list.
    for (const QString &t : aramaTetikleyicileri())
        execRawQuery(QStringLiteral("DROP TRIGGER IF EXISTS ") + t);
    execRawQuery(QStringLiteral("DROP TABLE IF EXISTS M_CLCARD_ARAMA"));
    // The texts are folded by our own functions, as the search compares them; the index
    // compares them as they are.
    execRawQuery(QStringLiteral("CREATE VIRTUAL TABLE M_CLCARD_ARAMA USING fts5(DEFINITION_, CODE, DEFINITION2, "
                                "SPECODE2, tokenize = 'trigram case_sensitive 1')"));
    // The values of a changed card, shared by the insert and update triggers: the title folded,
    // the other three in their plain form. The functions are our own, so a connection that writes
    // cards must have them registered, or the trigger fails.
    const QString degerler
        = QStringLiteral("(NEW.PK_ID, %1(NEW.DEFINITION_), %2(NEW.CODE), %2(NEW.DEFINITION2), %2(NEW.SPECODE2))")
              .arg(katli, duz);
    // The rowid is the card's PK_ID; the search relies on that when it looks up the candidates by
    // PK_ID.
    execRawQuery(QStringLiteral("INSERT INTO M_CLCARD_ARAMA (rowid, DEFINITION_, CODE, DEFINITION2, SPECODE2) "
                                "SELECT PK_ID, %1(DEFINITION_), %2(CODE), %2(DEFINITION2), %2(SPECODE2) FROM M_CLCARD")
                     .arg(katli, duz));
    // "replace into" of a held card fires no delete trigger: the insert replaces its entry.
    // An entry left by a card replaced under another key only adds a candidate, which the
    // search's own condition then drops.
    execRawQuery(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON M_CLCARD BEGIN INSERT OR REPLACE INTO "
                                "M_CLCARD_ARAMA (rowid, DEFINITION_, CODE, DEFINITION2, SPECODE2) VALUES %2; END")
                     .arg(aramaTetikleyicileri().at(0), degerler));
    // The old entry is removed by its old key because the key itself may change: going from 5 to 9
    // deletes entry 5 and writes entry 9. Updates of columns not named here leave the index alone.
    // A new searched column has to be added to this list as well as to the table and the values.
    execRawQuery(QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF PK_ID, DEFINITION_, CODE, DEFINITION2, SPECODE2 ON "
                                "M_CLCARD BEGIN DELETE FROM M_CLCARD_ARAMA WHERE rowid = OLD.PK_ID; INSERT OR REPLACE "
                                "INTO M_CLCARD_ARAMA (rowid, DEFINITION_, CODE, DEFINITION2, SPECODE2) VALUES %2; END")
                     .arg(aramaTetikleyicileri().at(1), degerler));
    execRawQuery(QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON M_CLCARD BEGIN DELETE FROM M_CLCARD_ARAMA WHERE "
                                "rowid = OLD.PK_ID; END")
                     .arg(aramaTetikleyicileri().at(2)));
    islem.commit();
}

// The one place where the customer picker is installed, by assigning to the returned reference.
// Until then it is empty, and both pickers below answer with no choice.
BllCariKart::CariSecici &BllCariKart::cariSecici()
{
    static CariSecici s;
    return s;
}

QCoro::Task<std::optional<QVariantMap>> BllCariKart::cariSecModal() const
{
    if (!cariSecici())
        co_return std::nullopt;
    // Only a map counts as a choice; whatever else the picker returns is handed on as nothing
    // chosen.
    const QVariant secilen = co_await cariSecici()(1);
    if (secilen.typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    co_return secilen.toMap();
}

QCoro::Task<std::optional<M_CLCARD>> BllCariKart::cariSecModalPerakende() const
{
    if (!cariSecici())
        co_return std::nullopt;
    const QVariant secilen = co_await cariSecici()(5);
    // This picker may answer with a finished card or with a map. The card is tested by its exact
    // type first, and a map is converted below.
    if (secilen.metaType() == QMetaType::fromType<M_CLCARD>())
        co_return secilen.value<M_CLCARD>();
    if (secilen.typeId() == QMetaType::QVariantMap) {
        // A map that cannot be read as a card is logged and treated like no choice, so the caller
        // has no exception to handle.
        try {
            co_return M_CLCARD::fromJson(secilen.toMap());
        } catch (const std::exception &e) {
            qWarning() << "Seçilen cari okunamadı:" << e.what();
        }
    }
    co_return std::nullopt;
}

// Decides which way cariAra goes: "50%" needs LIKE, "50" can use the contains functions and the
// index.
bool BllCariKart::likeJokeriYok(const QString &metin)
{
    return !metin.contains(QLatin1Char('%')) && !metin.contains(QLatin1Char('_'));
}

// A condition with one placeholder, fit for a CariAramaKosulu with one value. The text bound to it
// should be lowered with trLowerCase, as cariAra does for the title. The column name is joined
// into the SQL, so an invalid one throws.
QString BllCariKart::turkceIcerir(const QString &kolon)
{
    if (!KavSql::adGecerli(kolon))
        throw VeritabaniHatasi(QStringLiteral("Geçersiz kolon adı: ") + kolon);
    return QLatin1String(TrKatlama::icerirAdi) + QLatin1Char('(') + kolon + QStringLiteral(", ?)");
}

// The folded column alone, for a comparison the caller writes. It is the form kosulGuvenli accepts
// despite its quotes.
QString BllCariKart::turkceKatla(const QString &kolon)
{
    if (!KavSql::adGecerli(kolon))
        throw VeritabaniHatasi(QStringLiteral("Geçersiz kolon adı: ") + kolon);
    return katlamaIfadesi(kolon);
}

// Gives an empty card both when the key is unknown and when reading fails; only the failure leaves
// a line in the log. Callers have to look at the card's content to tell whether one was found.
M_CLCARD BllCariKart::cariKartGetirID(qint64 ref) const
{
    try {
        const QList<QVariantMap> satirlar = getAllWithSpecificQuery(QStringLiteral("LOGICALREF = ?"), { ref });
        if (!satirlar.isEmpty())
            return M_CLCARD::fromJson(satirlar.first());
    } catch (const std::exception &e) {
        qWarning() << "Cari kart okunamadı:" << ref << e.what();
    }
    return M_CLCARD();
}

// Passes on the data of the answer alone, without its code or message.
QCoro::Task<QVariant> BllCariKart::cariRiskBilgisi(qint64 ref)
{
    const KavHttp::Form form { { QStringLiteral("cari_id"), QString::number(ref) } };
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Raporlar/MusteriRiskRaporu"), form);
    co_return cevap.SonucJSON;
}

namespace {

// Cuts a decimal number down, where toLongLong would round it: 2.7 gives 2, not 3. Null and text
// that is no number give 0.
qint64 tamsayiDegeri(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double)
        return qint64(v.toDouble());
    return v.toLongLong();
}

// The match is copied into the caller's map because toMap returns a temporary; the returned
// pointer is good as long as that map lives. An entry without DovizTipi is passed over, as it
// would otherwise read as type 0.
const QVariantMap *dovizBul(const QVariantList &liste, qint64 tip, QVariantMap &tutucu)
{
    for (const QVariant &v : liste) {
        const QVariantMap d = v.toMap();
        if (d.contains(QStringLiteral("DovizTipi")) && tamsayiDegeri(d.value(QStringLiteral("DovizTipi"))) == tip) {
            tutucu = d;
            return &tutucu;
        }
    }
    return nullptr;
}

QString simgeMetni(const QVariantMap &doviz)
{
    const QVariant s = doviz.value(QStringLiteral("DovizSimge"));
    return s.isNull() ? QString() : s.toString();
}

// "(A)" for a balance of 0 or more (and for one that is no number), "(B)" below 0.
QString borcAlacak(double bakiye)
{
    return bakiye < 0 ? QStringLiteral("(B)") : QStringLiteral("(A)");
}

} // namespace

// First completes each row and groups the rows by currency, then makes one total per currency and,
// for several, one over all in local currency. Local rows with credit 100 and debit 250 give 150
// "(B)". A foreign row with CREDIT 300 and CREDIT_CUR 10 gives 10 "(A)", with 300 as its local
// credit. The closing total is 400 - 250 = 150 "(A)".
QVariantMap BllCariKart::extreHesapla(QVariantList satirlar)
{
    const qint64 yerel = firmaYerelDovizTuru();
    const QVariantList &dovizler = Static::dovizListesi();

    // The hash has no order, so the currencies are remembered as they first appear and the totals
    // follow the rows.
    QList<qint64> grupSirasi;
    QHash<qint64, QList<QVariantMap>> gruplar;
    for (QVariant &v : satirlar) {
        QVariantMap satir = v.toMap();
        const QVariant trcurr = satir.value(QStringLiteral("TRCURR"));
        qint64 tip = tamsayiDegeri(trcurr);
        // A row without a currency is a local one. The type is written back into the row so that
        // it agrees with the ID of its total.
        if (trcurr.isNull() || tip == 0) {
            tip = yerel;
            satir.insert(QStringLiteral("TRCURR"), yerel);
        }
        // Rows in local currency, and those whose currency is not in the list, keep this text;
        // only foreign amounts are formatted below.
        satir.insert(QStringLiteral("DEBIT_CURSTR"), QStringLiteral("0.0"));
        satir.insert(QStringLiteral("CREDIT_CURSTR"), QStringLiteral("0.0"));
        QVariantMap tutucu;
        if (const QVariantMap *doviz = dovizBul(dovizler, tip, tutucu)) {
            const QString simge = simgeMetni(*doviz);
            if (tamsayiDegeri(doviz->value(QStringLiteral("DovizTipi"))) != yerel) {
                for (const char *alan : { "DEBIT", "CREDIT" }) {
                    const QString a = QLatin1String(alan);
                    const double tutar = Ortak::inputFormatMoney(satir.value(a + QStringLiteral("_CUR")));
                    satir.insert(QString(a + QStringLiteral("_CURSTR")),
                        QString(Ortak::formatMoney(tutar) + QLatin1Char(' ') + simge));
                }
            }
            satir.insert(QStringLiteral("DOVIZ_SIMGE"), simge);
        }
        // The loop works on a copy of the row, so it must be stored back for the returned list to
        // hold the added fields.
        v = satir;
        if (!gruplar.contains(tip))
            grupSirasi.append(tip);
        gruplar[tip].append(satir);
    }

    const QVariantMap &yerelDoviz = Static::yerelParaBirimiDovizObje();
    double yerelAlacak = 0;
    double yerelBorc = 0;
    QVariantList toplamlar;
    // A currency missing from the list gets no total and does not enter the closing one, though
    // its rows stay in the statement.
    for (qint64 tip : std::as_const(grupSirasi)) {
        QVariantMap tutucu;
        const QVariantMap *doviz = dovizBul(dovizler, tip, tutucu);
        if (!doviz)
            continue;
        double alacak = 0, borc = 0, alacakDoviz = 0, borcDoviz = 0;
        for (const QVariantMap &s : gruplar.value(tip)) {
            alacak += Ortak::inputFormatMoney(s.value(QStringLiteral("CREDIT")));
            borc += Ortak::inputFormatMoney(s.value(QStringLiteral("DEBIT")));
            alacakDoviz += Ortak::inputFormatMoney(s.value(QStringLiteral("CREDIT_CUR")));
            borcDoviz += Ortak::inputFormatMoney(s.value(QStringLiteral("DEBIT_CUR")));
        }
        // For the local currency the plain amounts are the currency amounts, whatever the _CUR
        // columns hold. This has to precede the balance.
        if (tamsayiDegeri(doviz->value(QStringLiteral("DovizTipi"))) == yerel) {
            alacakDoviz = alacak;
            borcDoviz = borc;
        }
        const double bakiye = alacakDoviz - borcDoviz;
        // keyed by the currency type, as the rows' TRCURR the page compares it with
        toplamlar << QVariantMap { { QStringLiteral("ID"), tip },
            { QStringLiteral("DovizAdi"), doviz->value(QStringLiteral("DovizAdi")) },
            { QStringLiteral("DovizKisaltma"), doviz->value(QStringLiteral("DovizKisaltma")) },
            { QStringLiteral("DovizSimge"), doviz->value(QStringLiteral("DovizSimge")) },
            { QStringLiteral("Alacak"), alacakDoviz }, { QStringLiteral("Borc"), borcDoviz },
            { QStringLiteral("AlacakYpb"), alacak }, { QStringLiteral("BorcYpb"), borc },
            { QStringLiteral("ToplamBakiye"), std::abs(bakiye) },
            { QStringLiteral("BorcAlacakBilgi"), borcAlacak(bakiye) } };
        yerelAlacak += alacak;
        yerelBorc += borc;
    }
    // One currency needs no closing line, as it would repeat the total above. The line is in local
    // currency, and its ID is the local type, like that of the local currency's own total.
    if (toplamlar.size() > 1) {
        const double bakiye = yerelAlacak - yerelBorc;
        toplamlar << QVariantMap { { QStringLiteral("ID"), yerel },
            { QStringLiteral("DovizAdi"), yerelDoviz.value(QStringLiteral("DovizAdi")) },
            { QStringLiteral("DovizKisaltma"), yerelDoviz.value(QStringLiteral("DovizKisaltma")) },
            { QStringLiteral("DovizSimge"), yerelDoviz.value(QStringLiteral("DovizSimge")) },
            { QStringLiteral("Alacak"), yerelAlacak }, { QStringLiteral("Borc"), yerelBorc },
            { QStringLiteral("AlacakYpb"), 0.0 }, { QStringLiteral("BorcYpb"), 0.0 },
            { QStringLiteral("ToplamBakiye"), std::abs(bakiye) },
            { QStringLiteral("BorcAlacakBilgi"), borcAlacak(bakiye) } };
    }
    return { { QStringLiteral("Toplamlar"), toplamlar }, { QStringLiteral("ExtreListesi"), satirlar } };
}

QCoro::Task<BllCariKart::OkunanExtre> BllCariKart::cariExtre(qint64 ref, std::optional<QVariantMap> periyot)
{
    QString donem;
    if (periyot) {
        // Company padded to three digits and period to two: 1 and 2 give "001_02". Longer numbers
        // are not cut. Without a period the text stays empty.
        donem = QStringLiteral("%1_%2")
                    .arg(periyot->value(QStringLiteral("FIRMNR")).toLongLong(), 3, 10, QLatin1Char('0'))
                    .arg(periyot->value(QStringLiteral("NR")).toLongLong(), 2, 10, QLatin1Char('0'));
    }
    HttpPostSecenekleri secenek;
    secenek.showLoading = true;
    const KavHttp::Form form2 { { QStringLiteral("logo_cari_id"), QString::number(ref) },
        { QStringLiteral("firma_donem"), donem } };
    OkunanExtre okunan;
    okunan.cevap = co_await m_http.httpPost(QStringLiteral("/Musteri/CariExtre"), form2, secenek);
    // a list under no code (or a refusal's) is no statement: it would read as the customer's
    if (okunan.cevap.kod() != 99 && okunan.cevap.SonucJSON.typeId() == QMetaType::QVariantList) {
        // Once calculated, the raw list is cleared from the answer, so the rows are held in one
        // place. In the other case the answer stays whole and the statement unset, which is how
        // the caller tells them apart.
        okunan.extre = extreHesapla(okunan.cevap.SonucJSON.toList());
        okunan.cevap.SonucJSON.clear();
    }
    co_return okunan;
}

// Fills in what the card lacks, posts it and then downloads the changes, which brings the saved
// card into the local table. The caller gets the answer to the save, not the outcome of the
// download.
QCoro::Task<IslemSonucu> BllCariKart::cariEkleGuncelleOnline(M_CLCARD card, QObject *context, bool kullaniciSecimli)
{
    // A foreign customer keeps its country; only a card without one is taken as Turkish.
    if (card.metin(QStringLiteral("COUNTRY")).isEmpty()) {
        card.setDeger(QStringLiteral("COUNTRY"), QStringLiteral("Türkiye"));
        if (card.metin(QStringLiteral("COUNTRYCODE")).isEmpty())
            card.setDeger(QStringLiteral("COUNTRYCODE"), QStringLiteral("TR"));
    }
    // Applies to a new card, one with no LOGICALREF or one below 1, unless the user chose the
    // state. An existing card keeps its ACTIVE value; without the setting a new one gets 0.
    if (card.tamsayi(QStringLiteral("LOGICALREF")).value_or(0) < 1 && !kullaniciSecimli) {
        const QVariant aktif = Static::ayarlarJsonSistem().value(QStringLiteral("MUSTERI_AKTIFLIK_KAYIT"), qint64(0));
        card.setDeger(QStringLiteral("ACTIVE"), qint64(tamsayiDegeri(aktif)));
    }
    HttpPostSecenekleri secenek;
    secenek.showLoading = true;
    const KavHttp::Form form3 { { QStringLiteral("cari_json"), QString::fromUtf8(KavJson::yaz(card.toJson())) } };
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Musteri/CariEkleGuncelle"), form3, secenek);
    // Runs whatever the code of the answer, and before the return, so the local table has been
    // through the download when the caller goes on.
    co_await cariKartSunucudanGetir(context, true);
    co_return cevap;
}

QCoro::Task<QString> BllCariKart::cariSonEklenenKodGetir(M_CLCARD card)
{
    HttpPostSecenekleri secenek;
    secenek.showLoading = true;
    const KavHttp::Form form4 { { QStringLiteral("cariKart"), QString::fromUtf8(KavJson::yaz(card.toJson())) } };
    const IslemSonucu cevap
        = co_await m_http.httpPost(QStringLiteral("/Musteri/CariSonEklenenKodGetir"), form4, secenek);
    // The code comes as a list of pieces. Anything else throws, with the service's message if it
    // has one, so that no empty code is taken for a real one.
    if (cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        throw KavHata(cevap.mesaj().isEmpty() ? QStringLiteral("Son cari kodu alınamadı") : cevap.mesaj());
    QString kod;
    // The pieces are joined in order without a separator: "120" and "01" make "12001".
    for (const QVariant &v : cevap.SonucJSON.toList())
        kod += v.toString();
    co_return Ortak::setStringNumber(kod);
}

// Looks the customer up by its identity number and returns the card with the e-invoice fields set.
// Nothing is saved here; that is up to the caller. An answer that is not a list starting with a
// map returns the card unchanged.
QCoro::Task<M_CLCARD> BllCariKart::mukellefKontrol(M_CLCARD card)
{
    // Only an ISPERSCOMP of 1 uses TCKNO; any other value, or none, uses TAXNR.
    const QString kimlik = card.tamsayi(QStringLiteral("ISPERSCOMP")) == 1 ? card.metin(QStringLiteral("TCKNO"))
                                                                           : card.metin(QStringLiteral("TAXNR"));
    const QByteArray govde
        = KavJson::yaz(QVariantMap { { QStringLiteral("IdentifierList"), QVariantList { kimlik } } });
    const QVariant cevap = co_await m_http.httpPostEAdisyon(QString::fromUtf8(govde), true);
    if (cevap.typeId() != QMetaType::QVariantList || cevap.toList().isEmpty()
        || cevap.toList().first().typeId() != QMetaType::QVariantMap)
        co_return card;

    const QVariantMap ilk = cevap.toList().first().toMap();
    // The first entry of a list, or nothing when the list is missing or empty. Later entries are
    // not looked at.
    const auto ilkGiris = [&ilk](const char *liste) {
        const QVariantList l = ilk.value(QLatin1String(liste)).toList();
        return l.isEmpty() ? std::optional<QVariantMap>() : std::optional<QVariantMap>(l.first().toMap());
    };
    const auto metin = [](const QVariantMap &m, const char *alan) {
        const QVariant v = m.value(QLatin1String(alan));
        return v.isNull() ? QString() : v.toString();
    };
    if (ilk.value(QStringLiteral("Invoice")).toDouble() > 0) {
        card.setDeger(QStringLiteral("ACCEPTEINV"), qint64(1));
        // The registry's title replaces the customer's only where it gives one: empty
        // alias lists would otherwise leave a customer with no title at all.
        QString unvan = card.metin(QStringLiteral("DEFINITION_"));
        QString postaKutusu;
        if (const auto pk = ilkGiris("InvoicePkList")) {
            if (const QString t = metin(*pk, "Title"); !t.isEmpty())
                unvan = t;
            postaKutusu = metin(*pk, "Alias");
        }
        QString gonderici;
        // Read after the other list, so its title wins: "A" there and "B" here give "B". With an
        // empty title here "A" stays, and with both empty the customer's own.
        if (const auto gb = ilkGiris("InvoiceGbList")) {
            if (const QString t = metin(*gb, "Title"); !t.isEmpty())
                unvan = t;
            gonderici = metin(*gb, "Alias");
        }
        // The aliases are written even when empty, so old ones do not outlive an answer that no
        // longer lists them.
        card.setDeger(QStringLiteral("POSTLABELCODE"), postaKutusu);
        card.setDeger(QStringLiteral("SENDERLABELCODE"), gonderici);
        card.setDeger(QStringLiteral("DEFINITION_"), unvan);
    } else {
        // Not an e-invoice user: the aliases go, the customer's title stays.
        card.setDeger(QStringLiteral("ACCEPTEINV"), qint64(0));
        card.setDeger(QStringLiteral("POSTLABELCODE"), QString());
        card.setDeger(QStringLiteral("SENDERLABELCODE"), QString());
    }
    co_return card;
}
