#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

class QSqlDatabase;

// The screens that keep M_ORDER_LINE rows before their header exists. Each owns its rows
// alone: one screen never lists, totals, clears, sends or deletes another's.
enum class BekleyenTur : int {
    Belge = 1, // document entry; draft: the customer
    Perakende = 2, // a retail parked sale; draft: its M_ARA_SATIS PK_ID
    TupMusteri = 3, // a customer's cylinder document; draft: the customer
    TupTransfer = 4, // the cylinder warehouse transfer; draft: the customer (-1 when none)
    TupMuayene = 5, // the cylinder inspection
    DepoTransferi = 6, // the warehouse transfer entry
    TalepKarsilama = 7, // demand fulfilment; draft: the demand slip's number
    SiparisKontrol = 8, // order control; draft: the ERP order's LOGICALREF
    DigerMalzeme = 9, // the other material slips
    Dolum = 10, // the filling run
    DolumGazTransferi = 11, // a filling batch's gas on its way from the tank; draft: the batch
    StokFisKontrol = 12, // the manual stock slip check; draft: the ERP slip's LOGICALREF
    TupSayim = 13, // the warehouse cylinder count
};

struct BekleyenSahip
{
    BekleyenTur tur = BekleyenTur::Belge;
    // The customer, parked sale or slip the lines belong to; see BekleyenTur.
    QString taslak;

    static BekleyenSahip belge(qint64 cari) { return { BekleyenTur::Belge, QString::number(cari) }; }
    static BekleyenSahip perakende(qint64 araSatis) { return { BekleyenTur::Perakende, QString::number(araSatis) }; }
    static BekleyenSahip tup(BekleyenTur tur, qint64 cari) { return { tur, QString::number(cari) }; }
    static BekleyenSahip tek(BekleyenTur tur) { return { tur, QString() }; }
    bool operator==(const BekleyenSahip &o) const { return tur == o.tur && taslak == o.taslak; }
};

// The one place that knows which rows of M_ORDER_LINE are whose. A pending header id is the
// ORDFICHEREF of an owner's rows; it is always negative, so it never equals a saved header's
// PK_ID. Kinds whose draft is a customer or a parked sale share a fixed id and tell their
// rows apart by CLIENTREF or ARA_SATIS_ID; kinds whose draft is an outside number (a slip, an
// order, a batch) get an id of their own per draft from M_BEKLEYEN_TASLAK.
namespace BekleyenSatirlar {

// ids handed out per draft: -(tabani + ROWID), well below every fixed id
constexpr qint64 taslakTabani = 1000000;

// The fixed ids; 0 for a kind with an id per draft. Document entry and retail keep -1, told
// apart by ARA_SATIS_ID; the warehouse transfer keeps -99 and the material slips -98, now
// theirs alone.
constexpr qint64 sabitKimlik(BekleyenTur t)
{
    switch (t) {
    case BekleyenTur::Belge:
    case BekleyenTur::Perakende:
        return -1;
    case BekleyenTur::DepoTransferi:
        return -99;
    case BekleyenTur::DigerMalzeme:
        return -98;
    case BekleyenTur::TupSayim:
        return -70;
    case BekleyenTur::TupMuayene:
        return -75;
    case BekleyenTur::TupMusteri:
        return -101;
    case BekleyenTur::TupTransfer:
        return -102;
    case BekleyenTur::Dolum:
        return -103;
    default:
        return 0;
    }
}

struct Kosul
{
    QString sql; // "ORDFICHEREF=? and ..." without a leading "and"
    QVariantList degerler;
};

// The ORDFICHEREF the owner's rows carry; an owner with its own id gets it on first use.
qint64 kimlik(const BekleyenSahip &sahip);
// The condition that selects exactly the owner's rows, nothing of another owner.
Kosul kosul(const BekleyenSahip &sahip);
// The lines under a document's id (a saved header's PK_ID or a pending one), of the customer
// and of the parked sale when given. Without a parked sale, document entry's pending id leaves
// every parked sale's lines alone.
Kosul belgeKosulu(qint64 belgeRef, std::optional<qint64> cari = std::nullopt,
    std::optional<qint64> araSatis = std::nullopt);
// Deletes one line, only when it lies under the document's id.
bool belgeSatiriSil(qint64 belgeRef, qint64 pkId);
// Points the lines `kosul` selects at the saved header `baslikPk`, writing `alanlar` with it.
void basligaBagla(const Kosul &kosul, qint64 baslikPk, const QVariantMap &alanlar = {});
// Gives a saved header's lines back to the owner, as when its send is refused.
void basliktanGeriAl(qint64 baslikPk, const BekleyenSahip &kime);
// The owner of a pending id handed out per draft; nothing for a fixed or a saved one.
std::optional<BekleyenSahip> sahibi(qint64 kimlik);
// The drafts of a kind with an id of their own that still hold rows.
QList<BekleyenSahip> doluTaslaklar(BekleyenTur tur);
// A note kept beside a draft with an id of its own (the warehouses of a gas transfer).
void ekYaz(const BekleyenSahip &sahip, const QVariantMap &ek);
QVariantMap ek(const BekleyenSahip &sahip);

// The owner's rows; `ek` narrows them further ("SPECODE=?"), `sira` orders them.
QList<QVariantMap> satirlar(
    const BekleyenSahip &sahip, const QString &ek = QString(), const QVariantList &ekDegerler = {},
    const QString &sira = QStringLiteral("PK_ID"));
qint64 say(const BekleyenSahip &sahip);

// What a read of lines saw: their number, their newest key, and the connection's count of
// row writes once the read was done. Compared with a later look, it tells a screen that
// nothing but its own add wrote since, so it may take in that add alone.
struct Okuma
{
    qint64 adet = -1;
    qint64 sonAnahtar = 0;
    qint64 yazim = -1;
};
// The number and newest key of the lines `kosul` selects; `yazim` is left to the caller.
Okuma okumaOzeti(const Kosul &kosul);
// The connection's count of row writes so far (SQLite's total_changes()); -1 when unread.
qint64 yazimSayisi();
// Deletes the owner's rows (narrowed by `ek`).
void temizle(const BekleyenSahip &sahip, const QString &ek = QString(), const QVariantList &ekDegerler = {});
// Deletes one row, only when it is the owner's (or `kosul` selects it).
bool sil(const BekleyenSahip &sahip, qint64 pkId);
bool sil(Kosul kosul, qint64 pkId);
// Gives the rows of `kimden` whose PK_ID is listed to `kime`.
void devret(const BekleyenSahip &kimden, const BekleyenSahip &kime, const QList<qint64> &pkIdler);

// Lines kept under the ids the screens once shared move to their owner's id. Runs at each
// opening of the database, inside its transaction; a second run finds nothing to move.
void eskiSatirlariTasi(const QSqlDatabase &db);

} // namespace BekleyenSatirlar
