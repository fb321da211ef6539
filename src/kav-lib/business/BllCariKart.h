#pragma once

#include "BaseRepository.h"
#include "KavHttp.h"
#include "M_CLCARD.h"

#include <QVariant>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QObject;

// One further condition of the customer search. `kosul` is SQL written by the calling
// code over M_CLCARD's columns with one "?" per value (for example "ACTIVE = ?", or
// BllCariKart::turkceKatla("CITY") + " LIKE ?"); what the user typed or chose travels
// only in `degerler`.
struct CariAramaKosulu
{
    QString kosul;
    QVariantList degerler;
};

// The repository of customer cards over M_CLCARD.
class BllCariKart : public BaseRepository
{
public:
    BllCariKart();

    // Merges the changed and new cards the service offers and acknowledges their keys.
    // Answer 99 writes nothing; a malformed answer throws before anything is written.
    QCoro::Task<void> cariKartSunucudanGetir(QObject *context = nullptr, bool showLoading = false);

    // Fetches the user's predefined customer when it is not held; never fails.
    QCoro::Task<void> onTanimliCariGetirSync();

    qint64 onTanimliCariId() const;
    // The local card of the predefined customer; none when it is not held.
    std::optional<M_CLCARD> onTanimliCariGetir() const;

    // Title (Turkish capitals folded), code, second title or second special code contain
    // the text; at most LIST_AMOUNT rows. A condition text with a literal in it throws.
    QList<QVariantMap> cariAra(const QString &text, const QList<CariAramaKosulu> &params = {}) const;

    // The column with its Turkish capitals folded, for conditions of cariAra; the value it
    // is compared with is folded with Ortak::trLowerCase.
    static QString turkceKatla(const QString &kolon);
    // "the folded column contains ?", in one pass: the same as turkceKatla(kolon) LIKE
    // '%' || ? || '%' for a value (folded with Ortak::trLowerCase) without "%" or "_".
    static QString turkceIcerir(const QString &kolon);
    static bool likeJokeriYok(const QString &metin);

    // The search's text index (trigram index over the folded title and over the code, second
    // title and second special code as searched, keyed by PK_ID), kept in step by triggers on
    // every card write. Built from the table when its triggers are missing: on a database
    // made before it, and after a reset dropped the table.
    void aramaIndeksiHazirla() const;
    bool aramaIndeksiHazir() const;
    // A text held by more cards than this is searched by the scan, which then stops early;
    // with further conditions, by five times as many.
    static int aramaIndeksiSiniri;

    // The card with that LOGICALREF; an empty card when none is held or it cannot be read.
    M_CLCARD cariKartGetirID(qint64 ref) const;

    // The service's risk report rows, or whatever the failed call left in SonucJSON.
    QCoro::Task<QVariant> cariRiskBilgisi(qint64 ref);

    // A statement {Toplamlar, ExtreListesi}, or none; then the answer says why (the service's
    // text, that it could not be reached) for the screen that tells the user.
    struct OkunanExtre
    {
        std::optional<QVariantMap> extre;
        IslemSonucu cevap;
    };
    // None when the call fails, the answer has no code or its payload is no list of rows.
    // `periyot` is a row of BllFirma::firmalarDonemlerMetod.
    QCoro::Task<OkunanExtre> cariExtre(qint64 ref, std::optional<QVariantMap> periyot = std::nullopt);

    // Sends the card and then pulls the customers again, whatever the service said.
    QCoro::Task<IslemSonucu> cariEkleGuncelleOnline(
        M_CLCARD card, QObject *context = nullptr, bool kullaniciSecimli = false);

    // The ERP's last code for such a card with its number raised by one; throws KavHata
    // when the call fails.
    QCoro::Task<QString> cariSonEklenenKodGetir(M_CLCARD card);

    // Fills the e-invoice fields from the e-receipt service's taxpayer check; nothing is stored.
    QCoro::Task<M_CLCARD> mukellefKontrol(M_CLCARD card);

    // The customer list as a picker: mode 1 hands back the tapped row, mode 5 the card (also
    // one added there); none when the user leaves it without a choice.
    QCoro::Task<std::optional<QVariantMap>> cariSecModal() const;
    QCoro::Task<std::optional<M_CLCARD>> cariSecModalPerakende() const;

    // Opens the customer list in a modal in the given mode and completes with what it hands
    // back. The screens install it; without one nothing is picked.
    using CariSecici = std::function<QCoro::Task<QVariant>(int mod)>;
    static CariSecici &cariSecici();

    // The statement's shaping and totals, without the call.
    static QVariantMap extreHesapla(QVariantList satirlar);

private:
    KavHttp m_http;
};
