#pragma once

#include "BllBankaHesap.h"
#include "BllBelgeNumarasi.h"
#include "BllBildirim.h"
#include "BllCariKart.h"
#include "BllClientGeoPos.h"
#include "BllDovizCins.h"
#include "BllSiparisBaslik.h"
#include "BllSiparisDetay.h"
#include "BllStokFiyat.h"
#include "BllStokKarti.h"
#include "BllViewStokKarti.h"
#include "KavHttp.h"
#include "KavLocalStorage.h"
#include "KwDialogs.h"
#include "LINE_DETAILS.h"
#include "M_BANK_ACC.h"
#include "M_CLCARD.h"
#include "M_ITEM_PRICE_LIST.h"
#include "M_ORDER_FICHE.h"
#include "M_SERILOT_BELGE.h"
#include "M_TUP_KIMLIK_KARTI.h"
#include "Ortak.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// The named options of a line add.
struct DetayEkleSecenekleri
{
    std::optional<qint64> araSatisID;
    qint64 demandLineRef = 0;
    double dempeggetAmnt = 0;
    std::optional<qint64> depoID;
    bool iade = false;
    double iskonto1 = 0;
    double iskonto2 = 0;
    double iskonto3 = 0;
    std::optional<qint64> lineType;
    qint64 logicalref = 0;
    qint64 ordTransref = 0;
    std::optional<qint64> parentLineRef;
    std::optional<qint64> ptype;
    QString satirAciklama;
    std::optional<M_SERILOT_BELGE> seriLotBilgisi;
    qint64 siparisID = -1;
    qint64 siteID = 0;
    std::optional<QVariantMap> sonrakiAsama;
    std::optional<QString> specode;
    bool specode5 = true;
    std::optional<QDateTime> tarih;
    std::optional<M_TUP_KIMLIK_KARTI> tkk;
    std::optional<QVariantMap> varyantBilgisi;
};

// The named options of a save.
struct FisOnaylaSecenekleri
{
    qint64 accepteInv = -1;
    bool bildirim = true;
    std::optional<qint64> depoID;
    bool iade = false;
    std::optional<QVariantMap> islemSonucJson;
    qint64 logicalref = 0;
    std::optional<QVariantMap> odemePlani;
    std::optional<QVariantMap> parametreler;
    qint64 projeId = 0;
    bool returnValue = false;
    std::optional<QVariantMap> sevkHesapCarisi;
    qint64 siparisID = -1;
    std::optional<qint64> slsmanRef;
    // PK_IDs of the pending lines this header takes; unset: every pending line of the customer.
    std::optional<QList<qint64>> satirlar;
    qint64 status = 0;
    std::optional<QDateTime> tarih;
    bool teklifGuncelleme = false;
    std::optional<QVariantMap> torbaCari;
    // Writes that belong to the document (its collections, the parked sale's removal): run
    // inside the same unit after the lines, so a throw leaves none of them. Must not wait.
    std::function<QCoro::Task<void>(const M_ORDER_FICHE &fis)> birlikteYaz;
};

// The companion of every screen that keeps a document's lines as pending rows of
// M_ORDER_LINE (same customer, document reference and parked sale): search, add with the
// variant and serial/lot pickers, change, list, re-price and save the document.
class FaturaFisIslemleriBack
{
public:
    FaturaFisIslemleriBack() = default;

    // {ID, TEXT, PATH}: 1 "E-Fatura", 0 "E-Arşiv", -1 "Kağıt fatura".
    static QVariantMap getFaturaTuru(const M_CLCARD &cari, qint64 mType, bool kagitFatura);
    static QVariantMap faturaTuru(int id);

    QCoro::Task<QList<QVariantMap>> stokAra(QString aranan, M_CLCARD cari, qint64 trCode,
        std::optional<QVariantMap> aramaParametreleri = std::nullopt, bool iade = false, bool online = false,
        bool showLoading = false, qint64 stokID = -1);

    // 1 (or the line add's own code) when written, 2 when the user chose nothing (nothing
    // written), 0 when there was nothing to add.
    QCoro::Task<int> detayEkle(QWidget *context, QVariantMap urunSatiri, M_CLCARD cari, double miktar, qint64 trCode,
        std::optional<M_ITEM_PRICE_LIST> fiyat, qint64 mType, double iskonto4, double iskonto5, double iskonto6,
        DetayEkleSecenekleri s = {});

    QCoro::Task<void> detayGuncelle(QVariantMap satir, qint64 mType, bool iade, qint64 trCode, qint64 depoID = 0,
        bool mtypeSifirdanKucukseKdvSifiraCekilecek = true);
    QCoro::Task<void> detaySil(qint64 pkId, std::optional<qint64> siparisID = std::nullopt);
    QCoro::Task<void> detaylariSil(qint64 belgeRef, qint64 cariRef, std::optional<qint64> araSatisID = std::nullopt);
    QCoro::Task<LINE_DETAILS> detayListele(M_CLCARD cari, qint64 trCode,
        std::optional<qint64> araSatisID = std::nullopt, std::optional<qint64> siparisID = std::nullopt);
    QCoro::Task<LINE_DETAILS> detayListeleGirisCikis(M_CLCARD cari, qint64 trCode, qint64 belgeRef);

    // After a change of customer or payment plan every line is priced again and added
    // over itself; a line whose price is not found stays as it is.
    QCoro::Task<void> fiyatGuncelleMethod(QWidget *context, qint64 trCode, QList<M_ORDER_LINE> satirlar,
        M_CLCARD fiyatCarisi, qint64 odemePlani, M_CLCARD satirCarisi, qint64 mType);

    // The totals of an edited document into its header; an invoice's customer balance
    // moves by the change of its total. Throws KavHata when the header is not held.
    QCoro::Task<void> siparisGuncelle(LINE_DETAILS toplamlar, qint64 pkId);

    QCoro::Task<QList<M_BANK_ACC>> bankaHesaplari();

    // Stamps the pending lines of an order with its reservation or its delivery date. A
    // failed write ends the loop; the lines written before it stay written.
    QCoro::Task<void> rezerveIslemi(qint64 cariRef, qint64 belgeRef, QDateTime tarih);
    QCoro::Task<void> teslimTarihiIslemi(qint64 cariRef, qint64 belgeRef, QDateTime tarih);
    // "2024-03-05 14:30:00.000", as the ERP reads a line's dates.
    static QString satirTarihi(const QDateTime &tarih);

    // One discount for the whole document: {tutarsalIndirim, indirimDegeri, indirim2 … indirim6}.
    // Free and campaign lines (SITEID 1) keep their own discounts.
    QCoro::Task<void> genelIndirimUygula(QVariantMap degerler, LINE_DETAILS satirlar);

    // Saves the document: header, balance, stock and the re-pointed lines in one unit of
    // work; with returnValue only the header is built. Failures reach the caller.
    QCoro::Task<M_ORDER_FICHE> fisOnayla(LINE_DETAILS toplamlar, M_CLCARD cari, qint64 mType, qint64 trCode,
        qint64 doviz, bool perakende, qint64 araSatisID, QString belgeNo, QVariant suruculer,
        FisOnaylaSecenekleri s = {});
    // The writes of a save (header, balance, stock, re-pointed lines) into the unit of work
    // the caller holds; f is a header fisOnayla built with returnValue.
    void fisYaz(M_ORDER_FICHE &f, const LINE_DETAILS &toplamlar, const M_CLCARD &cari, qint64 mType, qint64 trCode,
        bool perakende, qint64 araSatisID, const FisOnaylaSecenekleri &s);

    // An ERP document with its lines (Detaylar), the source of a return: the answer's
    // SonucJSON whatever its Sonuc.
    QCoro::Task<QVariant> iadeFisDetaylariGetir(QString belgeID, QString belgeTuru);

    // The serial/lot choice for a line: the definitions for a purchase (TRCODE 1), the
    // received lots otherwise; nothing when refused or dismissed.
    QCoro::Task<std::optional<QList<M_SERILOT_BELGE>>> seriLotListesiSecModal(
        QWidget *context, qint64 trCode, QVariantMap urun, std::optional<QList<qint64>> varyantIDList = std::nullopt);

private:
    // Deletes the pending lines of the document that carry one of the serials.
    void ayniSeriliSatirlariSil(const QList<M_SERILOT_BELGE> &seriler, qint64 cariRef, qint64 siparisID,
        std::optional<qint64> araSatisID) const;

    Ortak m_ortak;
    BllViewStokKarti m_viewStokKarti;
    BllSiparisDetay m_siparisDetay;
    BllSiparisBaslik m_siparisBaslik;
    KavLocalStorage m_localStorage;
    BllBankaHesap m_bankaHesap;
    KwDialogs m_dialogs;
    BllBildirim m_bildirim;
    BllClientGeoPos m_clientGeoPos;
    BllStokFiyat m_stokFiyat;
    BllDovizCins m_dovizCins;
    BllCariKart m_cariKart;
    BllStokKarti m_stokKarti;
    BllBelgeNumarasi m_belgeNumarasi;
    KavHttp m_http;
};
