#pragma once

#include "BaseRepository.h"
#include "BllStokFiyat.h"
#include "IslemSonucu.h"
#include "LINE_DETAILS.h"
#include "M_CLCARD.h"
#include "M_ITEM_PRICE_LIST.h"
#include "M_ORDER_LINE.h"
#include "M_SERILOT_BELGE.h"
#include "M_TUP_KIMLIK_KARTI.h"

#include <QDateTime>
#include <QList>
#include <QVariantList>
#include <optional>
#include <qcoro/qcorotask.h>

// The named options of BllSiparisDetay::siparisDetayEkle.
struct SiparisDetayEkleSecenekleri
{
    qint64 demandLineRef = 0;
    double dempeggetAmnt = 0;
    std::optional<qint64> depoID;
    bool iade = false;
    std::optional<QVariantMap> kampanyaBilgisi;
    qint64 logicalref = 0;
    qint64 mtype = -1;
    qint64 ordTransref = 0;
    qint64 parentLineRef = 0;
    bool returnValue = false;
    std::optional<M_SERILOT_BELGE> seriLotBilgisi;
    QList<M_SERILOT_BELGE> seriLotListesi;
    std::optional<QString> specode;
    bool specode5 = true;
    std::optional<QDateTime> tarih;
    std::optional<M_TUP_KIMLIK_KARTI> tkk;
    std::optional<QVariantMap> tkkSonrakiAsamaJson;
    qint64 tupSayimDurum = 1;
    qint64 tupSayimYapilanIslem = 1;
    qint64 tupSayimYeniCari = -1;
    qint64 tupSayimYeniDepo = -1;
};

// Document lines over M_ORDER_LINE: adding and merging a line of a document under entry,
// storing an edited line, the discount and stock checks, and the line list with totals.
class BllSiparisDetay : public BaseRepository
{
public:
    BllSiparisDetay();

    // Sonuc 1 with the line in SonucJSON; 2 refused (stock or discount check, a cylinder
    // already on the document), nothing stored; 99 a service item on a dispatch note.
    // Adds to one document run one after another, so two quick scans of an item never
    // read the same stored line and lose one of the two quantities.
    QCoro::Task<IslemSonucu> siparisDetayEkle(QVariantMap urun, M_CLCARD cari, qint64 siparisId, double miktar,
        std::optional<M_ITEM_PRICE_LIST> fiyat, double iskonto1, double iskonto2, double iskonto3, QString aciklama,
        qint64 status, qint64 trCode, qint64 lineType, std::optional<qint64> araSatisId, qint64 ptype, qint64 trackType,
        QVariantMap varyant, qint64 siteId, double iskonto4 = 0, double iskonto5 = 0, double iskonto6 = 0,
        SiparisDetayEkleSecenekleri secenekler = {});

    QCoro::Task<void> siparisDetayGuncelle(QVariantMap satir, qint64 mType, bool iade, qint64 trCode,
        std::optional<M_CLCARD> cari = std::nullopt, std::optional<qint64> depoID = std::nullopt,
        bool fiyatGuncelle = false);

    // A price object as a line of that kind stores it: PRPRICE (birim) on the line's VAT
    // basis in the list's currency, PRICE/TPRICE (yerel) in local currency.
    struct SatirFiyati
    {
        double yerel = 0;
        double birim = 0;
        qint64 doviz = 0;
        double kur = 1;
        qint64 kdvDahil = 1;
    };
    static SatirFiyati satirFiyatinaGetir(const M_ITEM_PRICE_LIST &fiyat, double kdv, qint64 mtype, qint64 trCode);

    bool iskontoOranKontrol(const M_ORDER_LINE &satir, bool iade, qint64 mType, qint64 trCode, qint64 lineType = 0);
    QCoro::Task<bool> negatifSeviyeKontrol(std::optional<QVariantMap> urun, qint64 depo, qint64 trCode, qint64 mType,
        QVariantMap satir, bool iade, bool alis);
    QCoro::Task<double> stokMiktariGetir(qint64 stokId, qint64 depo);

    // kosul is a condition on M_ORDER_LINE with ? placeholders for degerler (it may end in
    // an ORDER BY); given rows are listed instead of reading.
    QCoro::Task<LINE_DETAILS> detayListele(QString kosul, QVariantList degerler, qint64 trCode,
        std::optional<QList<QVariantMap>> fisDetaylari = std::nullopt);
    QCoro::Task<LINE_DETAILS> detayListeleGirisCikis(QString kosul, QVariantList degerler, qint64 trCode);
    // The same without awaiting: the totals of rows at hand.
    static LINE_DETAILS satirlariListele(const QList<QVariantMap> &satirlar, qint64 trCode);
    static double getKampanyaSatirToplamIskontoOrani(const M_ORDER_LINE &satir);

private:
    QCoro::Task<IslemSonucu> ekle(QVariantMap urun, M_CLCARD cari, qint64 siparisId, double miktar,
        std::optional<M_ITEM_PRICE_LIST> fiyat, QList<double> iskontolar, QString aciklama, qint64 status,
        qint64 trCode, qint64 lineType, std::optional<qint64> araSatisId, qint64 ptype, qint64 trackType,
        QVariantMap varyant, qint64 siteId, SiparisDetayEkleSecenekleri s);

    BllStokFiyat m_stokFiyat;
};
