#pragma once

#include "BaseRepository.h"
#include "KavHttp.h"
#include "M_SERILOT_BELGE.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QObject;

// One entry of the search-options menu: the option key, its title (a language key or a
// quoted text) and whether a divider follows it.
struct AramaSecenegi
{
    QString anahtar;
    QString baslik;
    bool ayracVar = true;
};

// The search-options menu without its drawing: the entries for a document kind and the
// toggling that writes into the caller's options map and tells the caller.
class AramaParametreMenusu
{
public:
    AramaParametreMenusu(QVariantMap *parametreler, std::function<void()> degisti, int trCode);

    const QList<AramaSecenegi> &girdiler() const { return m_girdiler; }
    bool deger(const QString &anahtar) const;
    void degistir(const QString &anahtar, bool deger);

private:
    QVariantMap *m_parametreler;
    std::function<void()> m_degisti;
    QList<AramaSecenegi> m_girdiler;
};

// One line of a weight summary: item, unit line (-1 for none) and quantity in that unit.
struct StokAgirlik
{
    qint64 stokId = 0;
    qint64 stokBirimId = -1;
    double miktar = 0;
};

// What a scanned serial/lot or variant code stands for; every part may be missing.
struct SeriVaryantSonucu
{
    std::optional<QVariantMap> stok;
    std::optional<QVariantMap> varyant;
    std::optional<M_SERILOT_BELGE> seriLot;
};

// What a scanned code found on the service, after the pickers: the chosen serial/lots (a
// single one to be used once), else the chosen variants.
struct SeriVaryantBulgusu
{
    bool seriLotBulundu = false;
    QList<M_SERILOT_BELGE> seriLotlar;
    QVariantList varyantlar;
};

// The repository over the item view VW_ITEMS: the view itself and the local searches.
class BllViewStokKarti : public BaseRepository
{
public:
    BllViewStokKarti();

    void createStokKartiView(bool drop);

    // The text index of the item search (trigram index over the folded code, names and unit
    // barcodes), kept in step by triggers on every item and unit write. Built from the tables
    // when its triggers are missing: at first start, and after a reset dropped the tables.
    void aramaIndeksiHazirla() const;
    bool aramaIndeksiHazir() const;
    // A text that hits more items than this is searched by the ordered scan, which then
    // stops early.
    static inline int aramaIndeksiSiniri = 2000;

    // kosul is empty or begins with " AND "; kosulDegerleri are the values of its placeholders.
    QList<QVariantMap> stokAra(const QString &aranan, const QString &kosul, const QVariantList &kosulDegerleri,
                               int trCode, const std::optional<QVariantMap> &aramaParametreleri = std::nullopt,
                               bool iade = false) const;

    // Nothing when the company forbids changing the options.
    std::optional<AramaParametreMenusu> aramaParametre(QVariantMap *parametreler, std::function<void()> degisti,
                                                       int trCode = -1) const;

    static QList<QVariantMap> groupItems(const QList<QVariantMap> &satirlar);

    // The rows of one item, of one unit line when given; at most one page.
    QList<QVariantMap> stokGetirIDBazli(qint64 logicalRef, std::optional<qint64> unitLineRef = std::nullopt) const;
    // {stokAgirliklari: [{urunAdi, birimAdi, agirlik}], stokAgirliklariBirimGrup: [{birimAdi, agirlik}]}
    QVariantMap stokAgirliklariGetir(const QList<StokAgirlik> &istekler) const;
    // The item groups, "Tümü" first, the rest by code point.
    QList<QVariantMap> kategoriler() const;

    // The service's item search; the rows as they come, an empty list when the call or
    // its answer fails.
    QCoro::Task<QVariantList> onlineStokAra(QString aranan, QString cariKod, QString cariGrupKod, QString kategori,
                                            int kategoriID, bool plu = false, bool showLoading = false,
                                            qint64 stokID = -1);
    // The same search; none when the call failed or its payload held no list, so that a
    // screen can keep what it shows.
    QCoro::Task<std::optional<QVariantList>> onlineStokAraSonuc(QString aranan, QString cariKod, QString cariGrupKod,
                                                                QString kategori, int kategoriID, bool plu = false,
                                                                bool showLoading = false, qint64 stokID = -1);
    // One entry per item; the answer's unit maps get their own row's prices.
    static QList<QVariantMap> onlineGroupItems(QVariantList satirlar);

    // Nothing when the search failed.
    QCoro::Task<std::optional<SeriVaryantSonucu>> seriVaryantStokArama(QString kod);
    QCoro::Task<QList<QVariantMap>> serilotVaryantStokAra(QObject *context, QString kod, int depoNo);
    // The serial/lots of the code or, when there are none, its variants, with the pickers
    // for several; none when a call failed. Found serial/lots are not offered for picking
    // while surumEski says the service is too old for them.
    QCoro::Task<std::optional<SeriVaryantBulgusu>> seriVaryantBul(QString kod, QString depoNr, QObject *context,
                                                                 std::function<bool()> surumEski = {});

    // The pickers and the warning belong to the screens; without them nothing is chosen.
    // The serial/lot picker in mode 3: the chosen records, or nothing.
    using SeriLotSecici = std::function<QCoro::Task<std::optional<QList<M_SERILOT_BELGE>>>(
        QObject *context, QList<M_SERILOT_BELGE> kayitlar)>;
    // The found-variants picker in mode 0: its result map (VARYANT_LISTESI), or nothing.
    using VaryantSecici = std::function<QCoro::Task<std::optional<QVariantMap>>(QObject *context, QVariantList satirlar)>;
    // A plain alert that is not waited for.
    using Uyari = std::function<void(QString baslik, QString mesaj)>;
    static SeriLotSecici &seriLotSecici();
    static VaryantSecici &varyantSecici();
    static Uyari &uyari();

    // The column passed through the same replacements as Ortak::trLowerCase, as seven
    // nested replace() calls.
    static QString katlanmisKolon(const QString &kolon);
    // The same folding by the database's own function, in one pass.
    static QString katlamaIslevi(const QString &kolon);
    // "The folded column LIKE '%' + ? + '%'" as the database's one-pass function, which
    // the searches use; the bound text is taken literally.
    static QString katliIcerir(const QString &kolon);
    // "%" + text + "%" with the LIKE wildcards of the text escaped by '\'.
    static QString iceren(const QString &metin);

private:
    // Item keys whose folded code or names, or whose units' barcodes, hold the text; nothing
    // when the index cannot answer (not built, text too short, too many hits).
    std::optional<QList<qint64>> aramaAdaylari(const QString &aranan, bool ad, bool ad2, bool kod, bool barkod) const;
    QCoro::Task<QList<M_SERILOT_BELGE>> seriLotlariAl(KavHttp::Form istek, QObject *context, bool *gecerli,
                                                      bool *bulundu, bool sec = true);
    QCoro::Task<QVariantList> varyantlariSec(QVariantList satirlar, QObject *context);
    static void uyar(const QString &anahtar);

    KavHttp m_http;
};
