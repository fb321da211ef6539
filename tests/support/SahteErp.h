#pragma once

#include "FakeService.h"

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

// A small honest ERP on a FakeService: it keeps the documents, collections and material or
// count slips and warehouse transfers it accepts by their keys (GUID, SPEC_FIELD3, the slip
// header's GUID), never
// twice, and answers the state check from what it holds. Positions and log rows are accepted
// and counted.
class SahteErp
{
public:
    explicit SahteErp(FakeService &servis);

    // Key -> the row as received, with FICHENO / FICHE_NO replaced by the ERP's number.
    QHash<QString, QVariantMap> belgeler;
    QHash<QString, QVariantMap> tahsilatlar;
    // Slip header's GUID -> the header as received, its lines under ORDER_DETAILS and the
    // request's warehouses under kaynak_depo / hedef_depo.
    QHash<QString, QVariantMap> sayimlar;
    // Warehouse transfer slip's GUID -> the header as received, its lines under ORDER_DETAILS.
    QHash<QString, QVariantMap> transferler;
    // Posts of a key the ERP already held.
    int tekrarBelge = 0;
    int tekrarTahsilat = 0;
    int tekrarSayim = 0;
    int tekrarTransfer = 0;
    int konumSayisi = 0;
    int logSayisi = 0;

    // The number the ERP gives an accepted document or collection; the local one by default.
    std::function<QString(const QVariantMap &satir, const QString &yerelNo)> numaraVer;

    // M_TYPE of the document kind a check asks for, -1 for collections, 0 for no kind.
    static int kontrolTuru(int type, int mType);

private:
    FakeService::Cevap siparisKaydet(const FakeService::Istek &istek);
    FakeService::Cevap tahsilatKaydet(const FakeService::Istek &istek);
    FakeService::Cevap sayimKaydet(const FakeService::Istek &istek);
    FakeService::Cevap transferKaydet(const FakeService::Istek &istek);
    FakeService::Cevap belgeKontrol(const FakeService::Istek &istek) const;
};
