#pragma once

#include "BekleyenSatirlar.h"
#include "KwDialogs.h"
#include "KwListeParcalari.h"
#include "LINE_DETAILS.h"
#include "M_CLCARD.h"
#include "M_SERILOT_BELGE.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"
#include "sevk_islemleri/TaramaliFis.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

// What the warehouse transfer page is opened with; every part may be missing.
struct DepoTransferiArgumanlari
{
    // ITEMREF, UOMREF, USREF, UINFO1, UINFO2, ITEM_NAME, UNITLINE_NAME, ITEM_CODE, AMOUNT
    QList<QVariantMap> yuklenecekSatirlar;
    std::optional<qint64> kaynakDepo;
    std::optional<qint64> hedefDepo;
    QString fisNo;

    // {satirlar, kaynakDepo, hedefDepo, fisNo}
    static DepoTransferiArgumanlari haritadan(const QVariantMap &a);
};

// One warehouse transfer slip under entry and the ERP's past transfers. The lines are pending
// M_ORDER_LINE rows of the entry's own pending id, of the empty customer (-1); the header lives only as
// long as the page. No widget code.
class DepoTransferiPageState : public QObject
{
    Q_OBJECT
public:
    explicit DepoTransferiPageState(DepoTransferiArgumanlari argumanlar = {}, QObject *parent = nullptr);

    // The entry's own pending lines: no other screen writes under this id.
    static constexpr qint64 bekleyenSet = BekleyenSatirlar::sabitKimlik(BekleyenTur::DepoTransferi);
    static constexpr qint64 satirSahibiRef = -1;
    static BekleyenSahip bekleyenSahibi() { return BekleyenSahip::tek(BekleyenTur::DepoTransferi); }

    QPointer<QWidget> baglam;
    const DepoTransferiArgumanlari argumanlar;
    // FIS_NO, BELGE_NO, ACIKLAMA1, ACIKLAMA2, SPECODE, TARIH
    QVariantMap baslik;
    // {NR -1, "seciniz"} first, then the warehouses the user may use: every one for an
    // administrator, the authorised ones otherwise.
    QVariantList depolar;
    qint64 kaynakDepo = -1;
    qint64 hedefDepo = -1;
    const M_CLCARD satirSahibi;
    // The slip's customer chosen in the side panel; LOGICALREF -1 when none.
    M_CLCARD cari;
    LINE_DETAILS satirlar;
    QString aramaMetni;
    QVariantMap aramaParametreleri;
    int sekme = 0;
    // The scan (search field, camera, the empty list's button) and the save.
    TaramaliFis taramaliFis;

    // Past transfers: tarih1, tarih2 (date-time texts), KAYNAK_DEPO, HEDEF_DEPO ("-1" = all).
    QVariantMap filtre;
    bool gecmisYukleniyor = false;
    // Transfers only, dated within the chosen days; none when the last answer held no list.
    std::optional<QList<QVariantMap>> gecmisFisler = QList<QVariantMap>();
    // Why the last answer held no list, as its bar says it.
    QString gecmisHatasi;

    // Warehouses, the preload and the listing; none waits for the others.
    void initState();
    void depolariGetir();
    // Something leaving would lose: a typed header, a chosen target or slip customer. The
    // lines are not among it: they wait for the next visit.
    bool kaydedilmemisVar() const;
    // The target choices: the same list without the source warehouse.
    QVariantList hedefDepolari() const;
    // A source equal to the target clears the target: a slip never goes to where it comes from.
    void kaynakSec(qint64 nr);
    void hedefSec(qint64 nr);
    QCoro::Task<void> uretimKalemleriniEkle();
    QCoro::Task<void> detayListele();

    QCoro::Task<void> stokAra(std::optional<QString> aranan = std::nullopt);
    // The centred button of the empty list.
    QCoro::Task<void> urunSec();
    QCoro::Task<void> barkodOkut();
    QCoro::Task<void> detayEkle(QVariantMap urun, std::optional<double> miktar = std::nullopt,
        std::optional<M_SERILOT_BELGE> seriLot = std::nullopt, std::optional<QVariantMap> varyantBilgi = std::nullopt);
    QCoro::Task<void> detayGuncelle(M_ORDER_LINE satir);
    QCoro::Task<void> detaySil(qint64 pkId);
    QCoro::Task<void> detaylariSil();
    QCoro::Task<void> fiyatlariSifirla();
    QCoro::Task<void> urunDetay(M_ORDER_LINE satir);
    QCoro::Task<void> cariSec();
    void cariKaldir();
    QCoro::Task<void> ozelKodSec();

    bool boslukKontrol() const;
    QCoro::Task<void> kaydet();

    QCoro::Task<void> depoTransferFisleri();
    // A date from a tile or a warehouse from a selector; the list is fetched again.
    QCoro::Task<void> filtreDegistir(QString anahtar, QVariant deger);
    QCoro::Task<void> tarihSec(QString anahtar);
    QCoro::Task<void> fisAc(QVariantMap fis);
    // The NAME of the listed warehouse with that number, "- - - - -" when not listed.
    QString depoAdi(const QVariant &nr) const;
    // The name of the salesman of a past transfer, his number when he is not known here.
    QString personelAdi(const QVariant &ref) const;

Q_SIGNALS:
    void degisti();
    void aramaOdagi();
    void kapat();

private:
    QHash<qint64, QString> m_personelAdlari;
    QCoro::Task<void> ara(QString metin);
    QCoro::Task<void> duzAra(QString metin);
    QCoro::Task<void> gonder();
    void yenile() { Q_EMIT degisti(); }

    FaturaFisIslemleriBack m_back;
    KwDialogs m_dialogs;
    KwListeParcalari::YuklemeSirasi m_yuklemeler; // the past-transfers list
};
