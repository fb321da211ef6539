#pragma once

#include "BllStokKartiHs.h"
#include "BllViewStokKarti.h"
#include "KavHttp.h"
#include "KavLocalStorage.h"
#include "KwDialogs.h"
#include "LINE_DETAILS.h"
#include "M_BANK_ACC.h"
#include "M_CLCARD.h"
#include "OdemeListesi.h"
#include "Ortak.h"

#include <QList>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// The retail screen's searches over the quick-sale list M_VW_ITEMS_HS_TEMP (or the
// service's item search when the device works online), the list's start check and the
// salesman choice. No widget code.
class PerakendeBack
{
public:
    PerakendeBack() = default;

    // The product groups for a text, a category's items or the quick-sale products.
    QCoro::Task<QList<QVariantMap>> stokAra(QString aranan, M_CLCARD cari, bool hizliSatis,
        QVariantMap aramaParametreleri, QVariantMap kategori,
        std::optional<QList<qint64>> urunIdList = std::nullopt);
    // The local rows of that search, at most one page, every value bound.
    QList<QVariantMap> yerelStokAra(const QString &aranan, bool hizliSatis, const QVariantMap &aramaParametreleri,
        const std::optional<QList<qint64>> &urunIdList = std::nullopt) const;

    // The rows of the quick-sale list whose searched texts can hold `aranan`, by their key;
    // none when the index cannot tell (a text under three letters, too many rows, no index).
    static std::optional<QList<qint64>> aramaAdaylari(const QString &aranan, bool ad, bool kod, bool barkod);

    // Offers to build the quick-sale list when it is empty (local work only).
    QCoro::Task<void> tempListKontrol(QWidget *context, QString cariSpecode);
    bool tempListeBos() const;
    // Rows of the quick-sale list of one item, of one unit line when given.
    QList<QVariantMap> tempStokGetirUrunID(qint64 urunId, std::optional<qint64> birimId = std::nullopt) const;
    // The quick-sale list page: exact barcode, or code or name holding the text.
    QList<QVariantMap> tempStokListesiAra(const QString &metin) const;

    // The salesman picker; the tapped salesman row, none when it was closed.
    QCoro::Task<std::optional<QVariantMap>> satisElemaniModal(QWidget *context);

    static bool onlineStok();

    // The split payment in its dialog: the payment lines, none when it was dismissed.
    QCoro::Task<std::optional<QList<OdemeListesi>>> detayliOdemeModal(QWidget *context,
        QList<M_BANK_ACC> bankaHesaplari, LINE_DETAILS satisDetaylari, M_CLCARD cari, QVariantMap araSatis, bool iade);

    // The salesman's day since the day-end date: the report rows, none when the call failed
    // (`neden`, when given, gets the service's text or the lost connection).
    QCoro::Task<std::optional<QList<QVariantMap>>> gunSonuRaporuGetir(qint64 satisElemani, QString *neden = nullptr);
    // The movements from midnight of the day-end date, one row per item and unit; none when
    // the call failed, as above.
    QCoro::Task<std::optional<QList<QVariantMap>>> gunSonuStokHareketToplamlariGetir(
        qint64 satisElemani, QString *neden = nullptr);
    // One total row per item code and unit name, in the order of their first movement.
    static QList<QVariantMap> stokHareketToplamlari(const QVariantList &hareketler);

private:
    BllViewStokKarti m_viewStokKarti;
    BllStokKartiHs m_stokKartiHs;
    KavLocalStorage m_localStorage;
    KwDialogs m_dialogs;
    KavHttp m_http;
    Ortak m_ortak;
};
