/*
 * Stamps business events with a position and uploads the stamps in batches. konumEkleBelgeIslemi
 * writes each stamp with IS_SYNC 0 and a type from belgeKonumturuGetir; sunucuyaGonder later reads
 * the rows still at 0 and sets to 1 those the service confirms. The table is the only link between
 * the two, so a stamp made offline waits there until an upload succeeds.
 */
#include "BllClientGeoPos.h"

#include "KavJson.h"
#include "KavTarih.h"
#include "KonumKaynagi.h"

#include <QSet>
#include <QStringList>

qint64 BllClientGeoPos::belgeKonumturuGetir(qint64 trCode, qint64 mType, qint64 yon)
{
    // For a collection direction the type depends on mType alone and trCode is ignored: yon 2 with
    // mType 3 gives odeme[2], which is 19.
    if (yon == 1 || yon == 2) {
        static const qint64 tahsilat[] = { 2, 16, 18, 14 };
        static const qint64 odeme[] = { 3, 17, 19, 15 };
        // Keeps the index mType - 1 within the four entries of the tables.
        if (mType < 1 || mType > 4)
            return 1;
        return (yon == 1 ? tahsilat : odeme)[mType - 1];
    }
    if (yon != -1)
        return 1;
    // Here trCode decides within mType, and 1 is the answer for combinations not listed: trCode 8
    // gives 5 for mType 2 and 6 for mType 3.
    switch (mType) {
    case 1:
        return trCode == 1 ? 4 : trCode == 2 ? 7 : 1;
    case 2:
    case 3: {
        const bool fatura = mType == 2;
        switch (trCode) {
        case 1:
            return fatura ? 8 : 9;
        case 3:
            return fatura ? 10 : 11;
        case 6:
            return fatura ? 12 : 13;
        case 7:
        case 8:
            return fatura ? 5 : 6;
        default:
            return 1;
        }
    }
    case 4:
        return trCode == -1 ? 20 : trCode == -2 ? 21 : 1;
    default:
        return 1;
    }
}

QCoro::Task<void> BllClientGeoPos::konumEkleBelgeIslemi(
    qint64 cariRef, QString belgeNo, QVariant kaynakRef, qint64 trCode, qint64 yon, qint64 mType)
{
    // A stamp copies the newest position; the first one takes the device's own, since
    // nothing else writes positions into the table.
    const auto son = execRawQuery(QStringLiteral("select * from M_CLIENT_GEOPOS order by PK_ID desc limit 1"));
    QVariantMap satir;
    if (son && !son->isEmpty()) {
        satir = son->first();
        // Without the copied key the stamp is stored as a row of its own instead of replacing the
        // row it was copied from.
        satir.remove(QStringLiteral("PK_ID"));
    } else {
        const Konum k = KonumKaynagi::aktif().simdiki();
        satir = { { QStringLiteral("ENLEM"), k.enlem }, { QStringLiteral("BOYLAM"), k.boylam },
            { QStringLiteral("RAKIM"), k.rakim }, { QStringLiteral("HIZ"), k.hiz },
            { QStringLiteral("DOGRULUK"), k.dogruluk }, { QStringLiteral("RAKIM_DOGRULUK"), k.rakimDogruluk },
            { QStringLiteral("ZAMAN_DAMGASI"), k.zamanDamgasi },
            { QStringLiteral("KULLANICI_ID"), m_localStorage.kullaniciId() } };
    }
    satir.insert(QStringLiteral("KONUM_TURU"), belgeKonumturuGetir(trCode, mType, yon));
    satir.insert(QStringLiteral("ISLEM_TARIHI"), KavTarih::simdi().yaz());
    // The copied row may already be marked as sent; back at 0, the stamp is picked up by
    // sunucuyaGonder.
    satir.insert(QStringLiteral("IS_SYNC"), qint64(0));
    // a missing source must not keep the copied row's source
    if (kaynakRef.isValid() && !kaynakRef.isNull())
        satir.insert(QStringLiteral("KAYNAK_REF"), kaynakRef);
    else
        satir.remove(QStringLiteral("KAYNAK_REF"));
    satir.insert(QStringLiteral("CARI_ID"), cariRef);
    satir.insert(QStringLiteral("BELGE_NO"), belgeNo);
    insertOrUpdate(satir, true);
    co_return;
}

QCoro::Task<bool> BllClientGeoPos::sunucuyaGonder()
{
    QVariantList satirlar;
    // Oldest rows go first, and a backlog of more than 50 needs further calls.
    for (const QVariantMap &s :
        getAllWithSpecificQuery(QStringLiteral("IS_SYNC = ? order by PK_ID limit 50"), { qint64(0) }, false))
        satirlar << s;
    if (satirlar.isEmpty())
        co_return true;

    KavHttp::Form form;
    form.insert(QStringLiteral("konum_json"), QString::fromUtf8(KavJson::yaz(satirlar)));
    const IslemSonucu sonuc = co_await m_http.httpPost(QStringLiteral("/DigerIslemler/KonumKayit"), form);
    // A success without a list names no accepted rows, so it counts as a failure and the rows stay
    // unsent.
    if (!sonuc.basarili() || sonuc.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return false;

    QSet<qint64> gonderilen;
    for (const QVariant &s : satirlar)
        gonderilen.insert(s.toMap().value(QStringLiteral("PK_ID")).toLongLong());
    // The leading 1 fills "IS_SYNC=?" and the ids follow in the order of their placeholders: ids 7
    // and 9 give the values 1, 7, 9 and "in (?,?)".
    QVariantList degerler { qint64(1) };
    QStringList yerler;
    for (const QVariant &id : sonuc.SonucJSON.toList()) {
        // only rows this request carried are marked
        if (!KavJson::tamsayiMi(id) || !gonderilen.contains(id.toLongLong()))
            continue;
        degerler << id.toLongLong();
        yerler << QStringLiteral("?");
    }
    // With no id confirmed there is nothing to update. The answer is still true, and the rows are
    // offered again by the next call.
    if (yerler.isEmpty())
        co_return true;
    execRawQuery(QStringLiteral("update M_CLIENT_GEOPOS set IS_SYNC=? where PK_ID in (") + yerler.join(QLatin1Char(','))
            + QStringLiteral(")"),
        degerler);
    co_return true;
}
