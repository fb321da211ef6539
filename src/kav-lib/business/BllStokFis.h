#pragma once

#include "BaseRepository.h"
#include "BllSiparisDetay.h"
#include "KavHttp.h"
#include "LINE_DETAILS.h"

#include <QDateTime>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

// The named options of a material or count slip.
struct StokFisSecenekleri
{
    QString aciklama;
    QString aciklama2;
    QString belgeNo;
    QString fisNo;
    QString ozelKod;
    std::optional<QDateTime> tarih;
    // A refused send puts this slip's lines back among the pending material lines and drops
    // the header it made. A lost answer never does: the service may have booked the slip, so
    // it stays as it went and the next send posts it again, alone, as it went.
    bool reddedilirseGeriAl = false;
};

// Material and count slips (M_TYPE 98 headers over M_ORDER_FICHE): making one from the
// pending material lines, sending each stored slip in a request of its own, and zeroing the
// stock of a warehouse.
class BllStokFis : public BaseRepository
{
public:
    BllStokFis()
        : BaseRepository(QStringLiteral("M_ORDER_FICHE"))
    {
    }

    // True when the service took every stored slip. Each slip it took is removed with its
    // lines; the others stay for the next send.
    QCoro::Task<bool> syncStokFisIslemleri(
        qint64 kaynakDepo, qint64 hedefDepo, qint64 trCode, LINE_DETAILS detaylar, StokFisSecenekleri s = {});
    // Sends the stored slips alone, making none: the road of a slip kept after a lost answer.
    QCoro::Task<bool> bekleyenFisleriGonder(qint64 kaynakDepo, qint64 hedefDepo);
    // Whether a stored slip of this kind waits to be sent again.
    bool bekleyenFisVar(qint64 trCode) const;
    // The answer of the last send; reddedildi() tells a refusal from a lost answer.
    const IslemSonucu &sonCevap() const { return m_sonCevap; }
    // The new header's PK_ID.
    QCoro::Task<qint64> stokFisiOlustur(qint64 trCode, LINE_DETAILS detaylar, StokFisSecenekleri s = {});
    QCoro::Task<IslemSonucu> sayimDetayEkle(QVariantMap urun, double miktar, qint64 trCode);
    QCoro::Task<void> stokSifirlamaIslemleri();

    // Every stored M_TYPE 98 header with its lines, as the request carries them.
    QVariantList gonderilecekFisler() const;

private:
    QCoro::Task<bool> gonder(qint64 kaynakDepo, qint64 hedefDepo, qint64 yeniFis, bool reddedilirseGeriAl);
    // A stored header with its lines, as a request carries it; the request of that one slip.
    QVariantMap fisKaydi(const QVariantMap &baslik) const;
    KavHttp::Form fisFormu(const QVariantMap &baslik, qint64 kaynakDepo, qint64 hedefDepo) const;

    KavHttp m_http;
    IslemSonucu m_sonCevap;
    BllSiparisDetay m_detay;
};
