#pragma once

#include "KavHttp.h"
#include "M_SERILOT_BELGE.h"

#include <QList>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

// The serial/lot records of the ERP that the pickers show: the lots received into stock,
// the lots found by a code, the definitions of an item and the creation of new ones.
class SeriLotBack
{
public:
    // The lots of the item received into stock; with satisHareketi only those with some
    // quantity left. Nothing when the call failed or a row could not be read: a half-read
    // list is never offered.
    QCoro::Task<std::optional<QList<M_SERILOT_BELGE>>> seriLotListesiUrunBazli(QVariantMap urun,
        std::optional<qint64> depoNr = std::nullopt, bool satisHareketi = true,
        std::optional<QList<qint64>> varyantIdListesi = std::nullopt);
    // Lots whose code matches the text, in the warehouse given ("0": all).
    QCoro::Task<std::optional<QList<M_SERILOT_BELGE>>> seriLotAra(QString aranan, QString depoNr);
    // The definitions of the item matching the text; nothing when the call failed.
    QCoro::Task<std::optional<QVariantList>> tanimlar(QString aranan, qint64 urunId);
    // Creates one definition; the service's message, empty on success.
    QCoro::Task<QString> seriLotEkle(QVariantMap urun, QString kod);

    // The quantity still to be used of a lot.
    static double kalanMiktar(const M_SERILOT_BELGE &k);
    // A decimal as the pickers write it: "6.0", "2.5".
    static QString ondalikMetni(double d);

private:
    static std::optional<QList<M_SERILOT_BELGE>> oku(const IslemSonucu &cevap);

    KavHttp m_http;
};
