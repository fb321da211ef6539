#pragma once

#include "BekleyenSatirlar.h"
#include "BllSiparisDetay.h"
#include "BllStokFis.h"
#include "KavHttp.h"
#include "KwDialogs.h"
#include "LINE_DETAILS.h"
#include "M_CLCARD.h"
#include "M_ITEM_PRICE_LIST.h"
#include "M_SERILOT_BELGE.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"
#include "sevk_islemleri/TaramaliFis.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

// One other material slip (scrap, consumption, production input, count surplus or
// shortage) for one warehouse. Its lines wait as M_ORDER_LINE rows under -98 of the empty
// customer (-1) until the slip is sent; only the chosen kind's lines are listed and sent.
// No widget code.
class DigerMalzemeFisleriPageState : public QObject
{
    Q_OBJECT
public:
    explicit DigerMalzemeFisleriPageState(QObject *parent = nullptr);

    static constexpr qint64 bekleyenSet = BekleyenSatirlar::sabitKimlik(BekleyenTur::DigerMalzeme);
    static constexpr qint64 satirSahibiRef = -1;

    QPointer<QWidget> baglam;
    // NAME, TRCODE (-1 until a kind is chosen)
    QVariantMap fisTuru;
    // The chosen kind's TRCODE, -1 until one is chosen.
    qint64 trCode() const;
    // FIS_NO, BELGE_NO, ACIKLAMA1, ACIKLAMA2, SPECODE, TARIH
    QVariantMap baslik;
    // NR, NAME, ...
    QVariantMap depo;
    QList<QVariantMap> depolar;
    LINE_DETAILS satirlar;
    QVariantMap aramaParametreleri;
    qint64 seriLotDepoBayragi = 1;
    // The scan (search field, camera, the add button) and the save.
    TaramaliFis taramaliFis;
    QString aramaMetni;
    const M_CLCARD cari;

    static QVariantList fisTurleri();

    // The user's warehouse, then the kind dialog once the page is up.
    void initState();
    QCoro::Task<void> fisTuruSec();
    QCoro::Task<void> depoSec();
    // Draws a number only while none is typed, unless zorla (the search button).
    QCoro::Task<void> fisNoGetir(bool zorla = false);
    QCoro::Task<void> ozelKodSec();

    QCoro::Task<void> stokAra(std::optional<QString> aranan = std::nullopt);
    QCoro::Task<void> urunEkle();
    QCoro::Task<void> barkodOkut();
    QCoro::Task<void> detayEkle(QVariantMap urun, std::optional<M_SERILOT_BELGE> seriLot = std::nullopt,
        std::optional<QVariantMap> varyant = std::nullopt);
    QCoro::Task<void> detayListele();
    QCoro::Task<void> kalemDetay(M_ORDER_LINE satir);
    QCoro::Task<void> detaySil(qint64 pkId);

    // The price record a new line gets under the company's rule and the cost answer;
    // none lets the line logic price it.
    static std::optional<M_ITEM_PRICE_LIST> fiyatKaydi(qint64 kural, const QVariant &maliyet);
    bool kontrol() const;
    // Sends the slip; after a lost answer the slip stays stored as it went, and the next
    // save sends it again (alone when the page has no new lines).
    QCoro::Task<void> stokFisKaydet();
    static constexpr const char *bekleyenFisMetni
        = "Son gönderimin sonucu bilinmiyor. Fiş saklandı; Kaydet ile aynı fiş tekrar gönderilir.";
    QCoro::Task<void> detaylariSil();

Q_SIGNALS:
    void degisti();
    void aramaOdagi();
    void kapat();

private:
    void bekleyenFisUyarisi() const;
    QCoro::Task<void> ara(QString metin);
    QCoro::Task<void> duzAra(QString metin);
    QCoro::Task<void> gonder(bool yalnizBekleyen);

    FaturaFisIslemleriBack m_back;
    BllSiparisDetay m_detay;
    // Shared with a send in flight: the page may close before the answer comes.
    std::shared_ptr<BllStokFis> m_stokFis = std::make_shared<BllStokFis>();
    KwDialogs m_dialogs;
};
