#pragma once

#include "BekleyenSatirlar.h"
#include "BllDepo.h"
#include "BllSiparisDetay.h"
#include "BllTupGazKullanim.h"
#include "BllTupKimlikKarti.h"
#include "BllViewStokKarti.h"
#include "LINE_DETAILS.h"
#include "M_CLCARD.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class OrtakNative;
class QWidget;

// The named options of adding a scanned cylinder.
struct TupGazEkleSecenekleri
{
    qint64 kaynakDepoNr = -1; // the user's warehouse when negative
    bool ses = true;          // the success sounds
    std::optional<QVariantMap> sonrakiAsama; // a stage chosen by hand: no admission check
    qint64 trCode = -1;       // from the stage when negative
    std::optional<QList<QVariantMap>> tupGazKullanimlari;
    bool vadeKontrolu = false;
};

// The summary of the cylinder lines of a document, per cylinder type and movement.
struct EklenenTupOzeti
{
    QList<QVariantMap> gruplar; // {TUP_STOK_ADI, TUP_STOCKREF, TUP_SAYISI, TUP_HAREKETLERI, SERI_NOLAR}
    qint64 tupSayisi = 0;
    qint64 alinan = 0;
    qint64 verilen = 0;
    qint64 bos = 0;
    qint64 dolu = 0;
    QString seriNolar;

    static EklenenTupOzeti hesapla(const QList<QVariantMap> &satirlar);
    QString altBilgi() const;
};

// The line logic of the cylinder documents (customer dispatch MU, warehouse transfer DT,
// filling DLM): which scanned card may join, its cylinder and gas lines pending under the
// module's header id, the two-way save, the transfer and the cylinder lists. No widgets.
class FaturaFisIslemleriTupBack
{
public:
    FaturaFisIslemleriTupBack(QWidget *context, QString modul, M_CLCARD cari);
    ~FaturaFisIslemleriTupBack();

    const QString &modul() const { return m_modul; }
    const M_CLCARD &cari() const { return m_cari; }
    qint64 cariRef() const;
    // Whose pending lines these are: the customer's document, the transfer or the filling run.
    static BekleyenSahip bekleyenSahibi(const QString &modul, qint64 cariRef);
    BekleyenSahip bekleyenSahibi() const;
    qint64 getSiparisId() const;

    // Where a send of these lines straight to the service waits for its answer (the transfer
    // of DT, the filling batch of DLM); empty for the modules that save locally.
    static QString gonderimAnahtari(const QString &modul, qint64 cariRef);
    // True, and said, while such a send waits: the lines it carried stay as they went.
    bool gonderimBekliyor() const;
    // The warehouses of a DT transfer that waits for its answer: it goes again between them.
    std::optional<QPair<qint64, qint64>> bekleyenTransferDepolari() const;

    // 0 admitted, a reason code for the refused list, -1 refused outright.
    int eklemedenOncekiSonKontrol(const QVariantMap &kart, qint64 trCode, qint64 kaynakDepoNr,
        const QVariantMap &sonrakiAsama, bool atla, bool vadeKontrolu);

    // The admission result, 5 when the cylinder has no gas defined, -1 when the line store
    // refused the line or the card has no next stage.
    QCoro::Task<int> detayEkleTupGaz(QVariantMap kart, bool atla, TupGazEkleSecenekleri s = {});
    QCoro::Task<int> detayEkleGaz(
        QList<QVariantMap> kullanimlar, qint64 trCode, qint64 fiyatTipi, QVariantMap kart, bool satinAlmaFiyat = false);
    // Never empty: without usage rows the cylinder item itself, amount 1.
    QList<QVariantMap> getTupGazKullanimlari(qint64 tupStokRef, qint64 birimRef) const;
    QCoro::Task<void> detayGuncelleTupGaz(QVariantMap satir);
    QCoro::Task<void> detaySilTupGaz(QString seriNo);
    QCoro::Task<void> alisSatisTuruDegistir(qint64 pkId, qint64 tur);

    // A scan that finds the read's figures besides its own lines needs to read those alone.
    using Okuma = BekleyenSatirlar::Okuma;
    struct GrupluDetaylar
    {
        LINE_DETAILS detaylar;
        QList<QVariantMap> gruplar; // {SPECODE2, DETAYLAR}, the newest cylinder first
        Okuma okuma;
    };
    QCoro::Task<GrupluDetaylar> getGrupluGirisCikisDetaylari(qint64 trCode);
    // `g` with the lines a scan wrote for cylinder `seri` taken in as its newest group, reading
    // those lines alone, when `oncekiYazim` (the count of writes taken before the scan's add)
    // is the read's and the lines the scan found besides its own are those read. Nothing
    // otherwise (another screen wrote meanwhile, the add wrote other lines or none): the lines
    // are then to be read again whole.
    QCoro::Task<std::optional<GrupluDetaylar>> grubuEkle(
        GrupluDetaylar g, QString seri, qint64 trCode, qint64 oncekiYazim);

    // The document key, empty when the document number is taken (nothing saved).
    QCoro::Task<QString> tupGazFisKaydet(
        LINE_DETAILS detaylar, QVariantMap doviz, qint64 accepteInv, QVariantMap parametreler);
    QCoro::Task<bool> tupGazDepoTransferi(qint64 kaynakDepo, qint64 hedefDepo);

    // The pending lines of this document (only the module's own under the shared ids).
    QList<QVariantMap> bekleyenSatirlar() const;
    void detaylariTemizle();

    // Opens list `mod` (1 refused, 2 the customer's, 3 the warehouse's, 4 the summary) and
    // adds the picked cards; the callback gets the cards taken into the document.
    // `kabul`, when given, is asked first for every picked card; false leaves it out.
    QCoro::Task<void> tupKalemleri(int mod, qint64 kaynakDepoNr, QList<QVariantMap> eklenemeyenler,
        LINE_DETAILS detaylar, std::function<void(QList<QVariantMap>)> geriDonus, qint64 trCode = -1,
        bool vadesiGecmis = false, std::function<QCoro::Task<bool>(QVariantMap)> kabul = {});
    // The cards list `mod` shows for the reference (all matches, not a page).
    static QList<QVariantMap> listeKartlari(int mod, qint64 referans, const QList<QVariantMap> &verilen);
    static bool listedenSecebilir(int mod);
    // The reason text of a refused card.
    static QString eklenememeNedeni(qint64 id);
    // The refused cards of a screen: a card refused again keeps one row with its new reason;
    // cards taken into the document leave the list.
    static void eklenemeyenlereYaz(QList<QVariantMap> &eklenemeyenler, QVariantMap kart, qint64 neden);
    static void eklenemeyenlerdenSil(QList<QVariantMap> &eklenemeyenler, const QList<QVariantMap> &kartlar);

    static bool fiyatGorur();

private:
    void uyar(const QString &baslik, const QString &mesaj, const QString &ses = QString());
    QVariantMap stokSatiri(const QVariantMap &kosul) const;

    QPointer<QWidget> m_context;
    QString m_modul;
    M_CLCARD m_cari;
    // gone with the object: a wait that outlives it touches nothing
    std::shared_ptr<bool> m_canli;
    // The collaborators, held by every running call too, so that a screen closed while
    // a call waits does not pull them from under it.
    struct Ortaklar
    {
        std::unique_ptr<OrtakNative> native;
        FaturaFisIslemleriBack belge;
        BllViewStokKarti viewStok;
        BllSiparisDetay siparisDetay;
        BllTupGazKullanim gazKullanim;
        BllTupKimlikKarti tkk;
        BllDepo depo;
    };
    std::shared_ptr<Ortaklar> m_o;
};
