#pragma once

#include "BllSiparisDetay.h"
#include "BllStokFiyat.h"
#include "BllViewStokKarti.h"
#include "KavHata.h"
#include "KavHttp.h"
#include "KavJs.h"
#include "LINE_DETAILS.h"
#include "M_CLCARD.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

// A campaign run the service refused: the answer goes with it, so a page can give the
// service's own reason (or that it could not be reached).
class KampanyaServisHatasi : public KavHata
{
public:
    KampanyaServisHatasi(const QString &ne, const IslemSonucu &cevap) : KavHata(ne + cevap.mesaj()), m_cevap(cevap) {}
    const IslemSonucu &cevap() const noexcept { return m_cevap; }

private:
    IslemSonucu m_cevap;
};

// The campaign engine: which of the service's campaign lines apply to the pending lines of
// a document, and what they write into them. Conditions and formulas are written with
// P-codes that stand for the document's figures; the codes are replaced as text (a value
// once inserted is never rewritten) and the text is evaluated.
class BllKampanya
{
public:
    BllKampanya();

    // How a run works, from the company settings.
    enum class Calisma { Yok, Yerel, Deneme };
    static Calisma calismaSekli();

    // A line condition over the lines the campaign matched, judged for one line (none:
    // quantity 0, no special codes). A text that does not evaluate is false.
    bool replaceConditions(const QString &kosul, const M_CLCARD &cari, const QList<QVariantMap> &satirlar,
        const std::optional<QVariantMap> &siparisDetayX = std::nullopt) const;
    // The sums a line condition reads, for judging many lines against one set of matched lines.
    struct SatirToplamlari
    {
        double net = 0;
        double miktar = 0;
        double brut = 0;
    };
    static SatirToplamlari toplamlar(const QList<QVariantMap> &satirlar);
    bool replaceConditions(const QString &kosul, const M_CLCARD &cari, const SatirToplamlari &toplamlar,
        const std::optional<QVariantMap> &siparisDetayX = std::nullopt) const;
    // A condition on the document's totals; throws KavHata when it yields no truth value.
    bool genelKampanyaReplaceConditions(const QString &kosul, const LINE_DETAILS &detaylar) const;
    // The discount of one line as a percentage of its gross (may be above 100); 0 when the
    // formula does not evaluate or the line has no gross.
    double satirIndirimiHesapla(const QString &formul, const QVariantMap &satir) const;
    // {FORMULA: the free quantity, YUZDELIK: the discount on the free line}.
    QVariantMap replaceFormulas(const QString &formul, const QList<QVariantMap> &satirlar);

    // A dry run answers the ERP's computed transaction items and changes nothing; a local
    // run writes its results into the stored lines and answers an empty list. A failed call
    // or a misshapen answer throws KavHata before any line changes.
    QCoro::Task<QVariantList> kampanyaUygula(
        M_CLCARD cari, LINE_DETAILS detaylar, qint64 trCode, qint64 mType, bool modulBazli = false);
    // The local run over campaign lines at hand: line campaigns in their order, then the
    // general ones. Answered by the service in kampanyaUygula.
    QCoro::Task<void> kampanyalariUygula(QList<QVariantMap> kampanyalar, M_CLCARD cari, LINE_DETAILS detaylar,
        qint64 trCode, qint64 mType, bool modulBazli = false);
    // Adds the free-goods line of a promotion: tur 1 general, 2 on the matched lines.
    QCoro::Task<void> satirGenelOrtakPromosyon(QVariantMap kampanya, int tur, M_CLCARD cari, LINE_DETAILS detaylar,
        qint64 trCode, qint64 mType, std::optional<QList<QVariantMap>> satirSiparisDetaylari = std::nullopt);
    // The campaign lines of rental customers; empty when the call fails.
    QCoro::Task<QVariantList> kampanyaListesiGetir();

    // A promotion formula the script engine may see: numbers, operators, brackets, commas
    // and calls of parseInt, parseFloat, Number and Math; nothing that names, assigns or
    // changes anything.
    static bool betikGuvenli(const QString &formul);

private:
    // The lines of the run's document: its own id, parked sale and customer.
    struct Belge
    {
        qint64 id = -1;
        QVariant araSatisId;
        QVariant cariRef;
    };
    QCoro::Task<QVariantList> denemeKaydi(const M_CLCARD &cari, const LINE_DETAILS &detaylar, qint64 trCode);
    QCoro::Task<void> satirKampanyasi(const QVariantMap &k, const M_CLCARD &cari, const LINE_DETAILS &detaylar,
        const Belge &belge, qint64 trCode, qint64 mType);
    QCoro::Task<void> genelKampanya(const QVariantMap &k, const M_CLCARD &cari, const LINE_DETAILS &detaylar,
        const Belge &belge, qint64 trCode, qint64 mType);
    // The promotion's item row once an earlier free line of the campaign line is gone;
    // nothing when the item is not held or a free line of it is already there.
    std::optional<QVariantMap> promosyonUrunu(
        const QVariantMap &k, int tur, const M_CLCARD &cari, const LINE_DETAILS &detaylar);
    // `hazir` keeps the statements of one unit of work, one per set of changed columns.
    void satirGuncelle(const QVariant &pkId, const QVariantMap &degisen, QHash<QString, QSqlQuery> &hazir);
    void uygulamaSay(const QString &kod, const QVariantMap &kampanya);
    Belge belgesi(const M_CLCARD &cari, const LINE_DETAILS &detaylar, qint64 trCode, bool modulBazli) const;

    KavHttp m_http;
    BllSiparisDetay m_siparisDetay;
    BllViewStokKarti m_stokKarti;
    BllStokFiyat m_stokFiyat;
    KavJs m_js;
    // One run's state, emptied when a run starts.
    QList<QVariantMap> m_sayaclar;
    QStringList m_haricKodlar;
};
