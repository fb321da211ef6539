#pragma once

#include "BllSiparisDetay.h"
#include "BllViewSiparisBaslik.h"
#include "BllViewStokKarti.h"
#include "KavHttp.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

class QWidget;

// The document list's logic: the local headers of one kind, the ERP lists, the title and
// the copy of a local document into a new one. Holds no state between calls.
class BelgeListesiBack : public QObject
{
    Q_OBJECT
public:
    explicit BelgeListesiBack(QObject *parent = nullptr);

    // filtre: IS_SYNC, SIP_DURUM (-1 all), TARIH1, TARIH2 (whole days, both inclusive).
    QCoro::Task<QList<QVariantMap>> belgeListesi(int belgeTuru, QVariantMap filtre, QString aranan);
    // The where-condition of the local list and its bound values.
    static QString yerelKosul(
        int belgeTuru, const QVariantMap &filtre, const QString &aranan, bool durumKosulu, QVariantList &degerler);

    // The ERP's orders (siparis) or material slips; throws when the answer holds no list.
    QCoro::Task<QList<QVariantMap>> erpFisGetir(KavHttp::Form istek, bool siparis);
    // Material slips of the given codes; empty on any failure.
    QCoro::Task<QList<QVariantMap>> erpStokFisListesi(
        QString aranan, QDateTime baslangic, QDateTime bitis, QList<int> trKodlari);

    static QString titleGetir(int belgeTuru);

    // Picks a customer and a kind, adds the document's lines as the customer's pending
    // lines and opens document entry for them.
    QCoro::Task<void> belgeKopyala(QWidget *context, QVariantMap satir);

    // The request of the ERP document list.
    struct ErpIstekBilgisi
    {
        int belgeTuru = 1;
        QDateTime tarih1;
        QDateTime tarih2;
        QString aranan;
        std::optional<qint64> plasiyerRef;
        qint64 musteriRef = -1;
        std::optional<QList<int>> trKodlari;
        qint64 sipDurum = -1;
    };
    static KavHttp::Form erpIstegi(const ErpIstekBilgisi &b);
    static QString trCodeGetir(int belgeTuru);
    // Ascending by DOCTRACKINGNR as a number; rows without one ("" or "null") last, the
    // rest keeping their order.
    static void erpSirala(QList<QVariantMap> &satirlar);
    // "dd.MM.yyyy - H:m" of a stored date-time text.
    static QString satirZamani(const QVariant &tarih, const QVariant &saat);
    // (type, mType) of the state check by kind.
    static QPair<int, int> kontrolTuru(int belgeTuru);
    // The TRCODE of a copied line: the sales code of the chosen kind.
    static qint64 kopyaTrCode(int belgeTuru) { return belgeTuru == 1 ? 1 : 8; }
    // The standard text form of a local date-time.

private:
    BllViewSiparisBaslik m_baslik;
    BllViewStokKarti m_stok;
    BllSiparisDetay m_detay;
};
