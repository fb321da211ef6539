/*
 * Decides which number the lines in M_ORDER_LINE carry in ORDFICHEREF while their document is not
 * yet saved, and finds, counts, moves and deletes them by it. Some kinds have one fixed negative
 * id; the draft kinds take theirs from a row in M_BEKLEYEN_TASLAK. kosul turns an owner into the
 * condition that reading, counting and clearing share, so they agree on the rows. basligaBagla
 * hands the lines to a saved header, basliktanGeriAl takes them back, and eskiSatirlariTasi moves
 * lines stored under older numbers into this scheme.
 */
#include "BekleyenSatirlar.h"

#include "BaseRepository.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavSql.h"
#include "Static.h"

#include <QSqlDatabase>

namespace BekleyenSatirlar {

namespace {

const QString satirTablosu = QStringLiteral("M_ORDER_LINE");

// The kinds whose rows carry their own id per draft.
bool taslakli(BekleyenTur t)
{
    // A kind missing here falls back to its fixed id in kimlik, and its drafts would then share
    // one set of lines.
    return t == BekleyenTur::TalepKarsilama || t == BekleyenTur::SiparisKontrol
        || t == BekleyenTur::DolumGazTransferi || t == BekleyenTur::StokFisKontrol;
}

BaseRepository depo()
{
    // The table named here counts for the reads and deletes built by the repository; the raw
    // queries below name their own tables.
    return BaseRepository(satirTablosu);
}

std::optional<qint64> taslakSatiri(const BekleyenSahip &s)
{
    const auto r = depo().execRawQuerySelect(
        QStringLiteral("select PK_ID from M_BEKLEYEN_TASLAK where TUR=? and TASLAK=?"), { int(s.tur), s.taslak });
    if (!r || r->isEmpty())
        return std::nullopt;
    return r->first().value(QStringLiteral("PK_ID")).toLongLong();
}

qint64 taslakKimligi(const QSqlDatabase &db, BekleyenTur tur, const QString &taslak)
{
    // An existing pair is left as it is, which rests on the unique index over TUR and TASLAK that
    // eskiSatirlariTasi creates. The select then finds the row whether it is new or old.
    KavSql::calistir(db, QStringLiteral("insert or ignore into M_BEKLEYEN_TASLAK (TUR, TASLAK) values (?, ?)"),
        { int(tur), taslak });
    QSqlQuery q = KavSql::calistir(
        db, QStringLiteral("select PK_ID from M_BEKLEYEN_TASLAK where TUR=? and TASLAK=?"), { int(tur), taslak });
    // The row's key is moved below -taslakTabani, so draft ids stay apart from saved headers and
    // fixed ids: PK_ID 7 lies seven below it.
    return q.next() ? -(taslakTabani + q.value(0).toLongLong()) : 0;
}

} // namespace

// Looks for the draft first and creates it only when there is none. The first question about a
// draft, even a mere count, therefore writes a row to M_BEKLEYEN_TASLAK.
qint64 kimlik(const BekleyenSahip &sahip)
{
    if (!taslakli(sahip.tur))
        return sabitKimlik(sahip.tur);
    if (const std::optional<qint64> id = taslakSatiri(sahip))
        return -(taslakTabani + *id);
    return taslakKimligi(veritabani(), sahip.tur, sahip.taslak);
}

Kosul kosul(const BekleyenSahip &sahip)
{
    const qint64 id = kimlik(sahip);
    switch (sahip.tur) {
    // The draft text holds the customer's number. A null, -1 or 0 in ARA_SATIS_ID means that the
    // line belongs to no parked sale.
    case BekleyenTur::Belge:
        return { QStringLiteral("ORDFICHEREF=? and CLIENTREF=? and ifnull(ARA_SATIS_ID,-1)<=0"),
            { id, sahip.taslak.toLongLong() } };
    // A draft text that is no number turns into 0, and the test for above 0 then matches no row.
    case BekleyenTur::Perakende:
        // a parked sale's own rows, whichever customer it has now
        return { QStringLiteral("ORDFICHEREF=? and ARA_SATIS_ID=? and ARA_SATIS_ID>0"),
            { id, sahip.taslak.toLongLong() } };
    case BekleyenTur::TupMusteri:
    case BekleyenTur::TupTransfer:
        return { QStringLiteral("ORDFICHEREF=? and CLIENTREF=?"), { id, sahip.taslak.toLongLong() } };
    default:
        return { QStringLiteral("ORDFICHEREF=?"), { id } };
    }
}

// Customer and parked sale narrow the condition only when given: document 12 with customer 5 gives
// "ORDFICHEREF=? and CLIENTREF=?" with 12, 5.
Kosul belgeKosulu(qint64 belgeRef, std::optional<qint64> cari, std::optional<qint64> araSatis)
{
    Kosul k { QStringLiteral("ORDFICHEREF=?"), { belgeRef } };
    if (cari) {
        k.sql += QStringLiteral(" and CLIENTREF=?");
        k.degerler << *cari;
    }
    if (araSatis) {
        // A line with no value counts as -1, so asking for -1 finds those lines too.
        k.sql += QStringLiteral(" and ifnull(ARA_SATIS_ID,-1)=?");
        k.degerler << *araSatis;
    } else if (belgeRef == sabitKimlik(BekleyenTur::Belge)) {
        // Under document entry's fixed id the lines of parked sales are left out here as they are
        // in kosul, so both see the same rows. A saved document needs no such test.
        k.sql += QStringLiteral(" and ifnull(ARA_SATIS_ID,-1)<=0");
    }
    return k;
}

bool belgeSatiriSil(qint64 belgeRef, qint64 pkId)
{
    // Goes through sil, so the line must belong to this document and its delete is logged.
    return sil(Kosul { QStringLiteral("ORDFICHEREF=?"), { belgeRef } }, pkId);
}

void basligaBagla(const Kosul &kosul, qint64 baslikPk, const QVariantMap &alanlar)
{
    // a pending id here would hand the lines to another owner unseen
    if (baslikPk <= 0)
        throw VeritabaniHatasi(QStringLiteral("Belge kaydedilmeden satırları bağlanamaz"));
    // Values follow the order of the placeholders: the header's key, the extra fields, then the
    // condition's own. The keys of alanlar become column names in the SQL and must be columns of
    // M_ORDER_LINE.
    QString sql = QStringLiteral("update M_ORDER_LINE set ORDFICHEREF=?");
    QVariantList d { baslikPk };
    for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it) {
        sql += QStringLiteral(", ") + it.key() + QStringLiteral("=?");
        d << it.value();
    }
    depo().execRawQuery(sql + QStringLiteral(" where ") + kosul.sql, d + kosul.degerler);
}

void basliktanGeriAl(qint64 baslikPk, const BekleyenSahip &kime)
{
    if (baslikPk <= 0)
        return;
    // Only the reference goes back to the pending id; other fields that basligaBagla set keep
    // their values.
    depo().execRawQuery(QStringLiteral("update M_ORDER_LINE set ORDFICHEREF=? where ORDFICHEREF=?"),
        { kimlik(kime), baslikPk });
}

// Undoes the arithmetic of kimlik: for -(taslakTabani + 7) the subtraction below gives 7 again.
// Ids above -taslakTabani are fixed ones or saved headers and have no draft to name.
std::optional<BekleyenSahip> sahibi(qint64 id)
{
    if (id > -taslakTabani)
        return std::nullopt;
    const auto r = depo().execRawQuerySelect(
        QStringLiteral("select TUR, TASLAK from M_BEKLEYEN_TASLAK where PK_ID=?"), { -id - taslakTabani });
    if (!r || r->isEmpty())
        return std::nullopt;
    return BekleyenSahip { BekleyenTur(r->first().value(QStringLiteral("TUR")).toInt()),
        r->first().value(QStringLiteral("TASLAK")).toString() };
}

QList<BekleyenSahip> doluTaslaklar(BekleyenTur tur)
{
    QList<BekleyenSahip> l;
    // A draft's row stays after its lines are gone, so the exists test leaves out the empty ones.
    // The SQL repeats the id formula of kimlik and has to change together with it. Drafts come in
    // the order they were created.
    const auto r = depo().execRawQuerySelect(
        QStringLiteral("select T.TASLAK from M_BEKLEYEN_TASLAK T where T.TUR=? and exists (select 1 from M_ORDER_LINE "
                       "L where L.ORDFICHEREF = -(? + T.PK_ID)) order by T.PK_ID"),
        { int(tur), taslakTabani });
    if (r)
        for (const QVariantMap &s : *r)
            l << BekleyenSahip { tur, s.value(QStringLiteral("TASLAK")).toString() };
    return l;
}

void ekYaz(const BekleyenSahip &sahip, const QVariantMap &e)
{
    // Called for its effect: it creates the draft's row when there is none, as the update below
    // would otherwise match nothing. Kinds with a fixed id get no row this way, so this is for
    // draft kinds.
    kimlik(sahip);
    depo().execRawQuery(QStringLiteral("update M_BEKLEYEN_TASLAK set EK=? where TUR=? and TASLAK=?"),
        { QString::fromUtf8(KavJson::yaz(e)), int(sahip.tur), sahip.taslak });
}

QVariantMap ek(const BekleyenSahip &sahip)
{
    // Reads without creating the draft. An unknown draft gives an empty map, and so does a stored
    // text that is no JSON object.
    const auto r = depo().execRawQuerySelect(
        QStringLiteral("select EK from M_BEKLEYEN_TASLAK where TUR=? and TASLAK=?"), { int(sahip.tur), sahip.taslak });
    if (!r || r->isEmpty())
        return {};
    return KavJson::parse(r->first().value(QStringLiteral("EK")).toString().toUtf8()).toMap();
}

QList<QVariantMap> satirlar(
    const BekleyenSahip &sahip, const QString &ek, const QVariantList &ekDegerler, const QString &sira)
{
    Kosul k = kosul(sahip);
    if (!ek.isEmpty()) {
        // The brackets keep an "or" in the extra condition within the owner's rows; without them
        // "A=1 or B=2" would also fetch lines of other owners having B=2.
        k.sql += QStringLiteral(" and (") + ek + QLatin1Char(')');
        k.degerler << ekDegerler;
    }
    if (!sira.isEmpty())
        k.sql += QStringLiteral(" order by ") + sira;
    // False asks for no LIMIT, so the caller gets all of the owner's lines.
    return depo().getAllWithSpecificQuery(k.sql, k.degerler, false);
}

qint64 say(const BekleyenSahip &sahip)
{
    const Kosul k = kosul(sahip);
    const auto r = depo().execRawQuerySelect(QStringLiteral("select count(*) as N from M_ORDER_LINE where ") + k.sql,
        k.degerler);
    return r && !r->isEmpty() ? r->first().value(QStringLiteral("N")).toLongLong() : 0;
}

// A small mark for telling whether a set of lines has changed: a new line raises the highest key,
// a removed one lowers the count. A line edited in place changes neither. With no lines max gives
// NULL and both numbers are 0.
Okuma okumaOzeti(const Kosul &k)
{
    const auto r = depo().execRawQuerySelect(
        QStringLiteral("select count(*) as ADET, max(PK_ID) as SON from M_ORDER_LINE where ") + k.sql, k.degerler);
    Okuma o;
    if (r && !r->isEmpty()) {
        o.adet = r->first().value(QStringLiteral("ADET")).toLongLong();
        o.sonAnahtar = r->first().value(QStringLiteral("SON")).toLongLong();
    }
    return o;
}

// SQLite's count of rows inserted, updated or deleted through this connection since it was opened.
// Only the comparison of two readings says something, and writes of other connections do not show.
// -1 stands for no answer.
qint64 yazimSayisi()
{
    const auto r = depo().execRawQuerySelect(QStringLiteral("select total_changes() as YAZIM"), {});
    return r && !r->isEmpty() ? r->first().value(QStringLiteral("YAZIM")).toLongLong() : -1;
}

void temizle(const BekleyenSahip &sahip, const QString &ek, const QVariantList &ekDegerler)
{
    Kosul k = kosul(sahip);
    if (!ek.isEmpty()) {
        k.sql += QStringLiteral(" and (") + ek + QLatin1Char(')');
        k.degerler << ekDegerler;
    }
    // Deletes straight in SQL, past delete_, so the cleared lines leave nothing in M_LOG. With an
    // empty ek all of the owner's lines go.
    depo().execRawQuery(QStringLiteral("delete from M_ORDER_LINE where ") + k.sql, k.degerler);
}

bool sil(const BekleyenSahip &sahip, qint64 pkId)
{
    return sil(kosul(sahip), pkId);
}

// Answers false and deletes nothing when the line is gone or belongs to someone else. The select
// carries the owner's condition because the delete after it goes by PK_ID alone.
bool sil(Kosul k, qint64 pkId)
{
    k.degerler << pkId;
    const auto r = depo().execRawQuerySelect(
        QStringLiteral("select PK_ID from M_ORDER_LINE where ") + k.sql + QStringLiteral(" and PK_ID=?"), k.degerler);
    if (!r || r->isEmpty())
        return false;
    // through the repository, which logs a line's delete
    depo().delete_({ { QStringLiteral("PK_ID"), pkId } });
    return true;
}

void devret(const BekleyenSahip &kimden, const BekleyenSahip &kime, const QList<qint64> &pkIdler)
{
    // Returning here also keeps kosul and kimlik from creating drafts for a move of nothing.
    if (pkIdler.isEmpty())
        return;
    Kosul k = kosul(kimden);
    QStringList yer;
    QVariantList d { kimlik(kime) };
    if (kime.tur == BekleyenTur::Perakende)
        d << kime.taslak.toLongLong();
    d << k.degerler;
    for (const qint64 pk : pkIdler) {
        yer << QStringLiteral("?");
        d << pk;
    }
    // Only a move to Perakende sets ARA_SATIS_ID, which kosul needs to find the lines there; for
    // other kinds the column keeps its value.
    const QString ata = kime.tur == BekleyenTur::Perakende ? QStringLiteral("ORDFICHEREF=?, ARA_SATIS_ID=?")
                                                             : QStringLiteral("ORDFICHEREF=?");
    depo().execRawQuery(QStringLiteral("update M_ORDER_LINE set ") + ata + QStringLiteral(" where ") + k.sql
            + QStringLiteral(" and PK_ID in (") + yer.join(QLatin1Char(',')) + QLatin1Char(')'),
        d);
}

void eskiSatirlariTasi(const QSqlDatabase &db)
{
    // one row per draft; its rows are never deleted while the database lives, so an id is
    // never handed out twice
    KavSql::calistir(db, QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS IX_M_BEKLEYEN_TASLAK ON M_BEKLEYEN_TASLAK "
                                        "(TUR, TASLAK)"));
    const auto sayi = [&db](const QString &sql, const QVariantList &d = {}) {
        QSqlQuery q = KavSql::calistir(db, sql, d);
        return q.next() ? q.value(0).toLongLong() : 0;
    };
    // the customer's cylinder document wrote its rows beside document entry's under -1
    KavSql::calistir(db, QStringLiteral("update M_ORDER_LINE set ORDFICHEREF=? where ORDFICHEREF=-1 and SPECODE in "
                                        "('TUP','GAZ','P') and ifnull(ARA_SATIS_ID,-1)<=0"),
        { sabitKimlik(BekleyenTur::TupMusteri) });
    // the cylinder transfer and demand fulfilment beside the warehouse transfer under -99
    KavSql::calistir(db, QStringLiteral("update M_ORDER_LINE set ORDFICHEREF=? where ORDFICHEREF=-99 and SPECODE in "
                                        "('TUP','GAZ','P')"),
        { sabitKimlik(BekleyenTur::TupTransfer) });
    // Runs after the step above, which has already taken the TUP, GAZ and P lines from -99. The
    // count comes first so that the draft with the empty name is created only when there are lines
    // for it.
    if (sayi(QStringLiteral("select count(*) from M_ORDER_LINE where ORDFICHEREF=-99 and ifnull(DEMAND_LINE_REF,0)>0"))) {
        // the demand slip they were scanned for is not on the line: they wait for the slip
        // whose demand lines they answer (TalepKarsilama takes them at its opening)
        const qint64 id = taslakKimligi(db, BekleyenTur::TalepKarsilama, QString());
        KavSql::calistir(db, QStringLiteral("update M_ORDER_LINE set ORDFICHEREF=? where ORDFICHEREF=-99 and "
                                            "ifnull(DEMAND_LINE_REF,0)>0"),
            { id });
    }
    // the filling run beside the material slips under -98
    KavSql::calistir(db, QStringLiteral("update M_ORDER_LINE set ORDFICHEREF=? where ORDFICHEREF=-98 and TRCODE=25 and "
                                        "SPECODE in ('TUP','GAZ')"),
        { sabitKimlik(BekleyenTur::Dolum) });

    // Order control kept its rows under the ERP order's LOGICALREF; a row whose number is no
    // saved header's is one of those.
    QList<qint64> siparisler;
    {
        // The numbers are gathered into a list and the query is closed with its block, because the
        // updates that follow change the very column it reads.
        QSqlQuery q = KavSql::calistir(db, QStringLiteral("select distinct L.ORDFICHEREF from M_ORDER_LINE L where "
                                                          "L.ORDFICHEREF>0 and not exists (select 1 from M_ORDER_FICHE F "
                                                          "where F.PK_ID=L.ORDFICHEREF)"));
        while (q.next())
            siparisler << q.value(0).toLongLong();
    }
    // The old number becomes the draft's text: lines under 5123 move to the draft "5123" of
    // SiparisKontrol. Their new ids are negative, so this step does not find them again.
    for (const qint64 ref : std::as_const(siparisler))
        KavSql::calistir(db, QStringLiteral("update M_ORDER_LINE set ORDFICHEREF=? where ORDFICHEREF=?"),
            { taslakKimligi(db, BekleyenTur::SiparisKontrol, QString::number(ref)), ref });

    // A batch's gas transfer took an id of -9800 or below, the manual stock slip check the
    // slip's LOGICALREF negated. Each keeps its number as the draft, so a kept send still
    // finds its key.
    QList<qint64> eskiler;
    {
        // The lower bound leaves out ids that are already drafts, among them those given a few
        // lines above; the listed numbers stay as they are.
        QSqlQuery q = KavSql::calistir(db, QStringLiteral("select distinct ORDFICHEREF from M_ORDER_LINE where "
                                                          "ORDFICHEREF<-1 and ORDFICHEREF>? and ORDFICHEREF not in "
                                                          "(-70,-75,-98,-99,-101,-102,-103)"),
            { -taslakTabani });
        while (q.next())
            eskiler << q.value(0).toLongLong();
    }
    for (const qint64 eski : std::as_const(eskiler)) {
        // -9803 becomes the draft "-9803" of DolumGazTransferi, sign kept, while -450 becomes the
        // draft "450" of StokFisKontrol, sign turned.
        const qint64 yeni = eski <= -9800 ? taslakKimligi(db, BekleyenTur::DolumGazTransferi, QString::number(eski))
                                          : taslakKimligi(db, BekleyenTur::StokFisKontrol, QString::number(-eski));
        KavSql::calistir(db, QStringLiteral("update M_ORDER_LINE set ORDFICHEREF=? where ORDFICHEREF=?"), { yeni, eski });
    }
}

} // namespace BekleyenSatirlar
