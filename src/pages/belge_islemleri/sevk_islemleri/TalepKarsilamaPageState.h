#pragma once

#include "BekleyenSatirlar.h"
#include "KaynakliTarama.h"
#include "KwDialogs.h"
#include "TaramaliFis.h"
#include "LINE_DETAILS.h"
#include "M_CLCARD.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

// The demand lines to fulfil by warehouse transfer, approved or under fulfilment, grouped
// by their slip.
class KarislanacakTalepFisleriPageState : public QObject
{
    Q_OBJECT
public:
    explicit KarislanacakTalepFisleriPageState(QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    QDateTime tarih1;
    QDateTime tarih2;
    QString aranan;
    QList<QVariantMap> satirlar;
    // The latest load failed; `satirlar` are the last good ones.
    bool yuklemeHatasi = false;
    // The service's text of that failure; "" when it sent none.
    QString hataNedeni;

    // An answer that is no list keeps the rows shown; so does a failed call without one.
    QCoro::Task<void> talepFisleriMetod();
    // The rows of each slip number, in the order the slips first come.
    QList<QList<QVariantMap>> gruplar() const;
    // The rows of one slip by the grid's group key ("null" for rows without a number).
    QList<QVariantMap> grupSatirlari(const QString &anahtar) const;
    // The fulfilment of one slip; the list is read again after it.
    QCoro::Task<void> talepKarsilamaSayfasi(QList<QVariantMap> grup);

Q_SIGNALS:
    void degisti();
};

// One demand slip fulfilled by a warehouse transfer: products scanned against its demand
// lines (item, unit and the quantity still open) become this slip's own pending lines, and
// the save sends them as one transfer from the fulfilling warehouse to the demanding one. No
// widget code.
class TalepKarsilamaPageState : public QObject
{
    Q_OBJECT
public:
    explicit TalepKarsilamaPageState(QList<QVariantMap> talepSatirlari, QObject *parent = nullptr);

    // This slip's own pending lines: each demand slip keeps its draft apart.
    BekleyenSahip bekleyenSahibi() const;
    qint64 bekleyenId() const { return m_bekleyenId; }

    QPointer<QWidget> baglam;
    const QList<QVariantMap> talepSatirlari;
    // FIS_NO, BELGE_NO, ACIKLAMA1, ACIKLAMA2, SPECODE, TARIH
    QVariantMap baslik;
    QString aramaMetni;
    bool resimler = true;
    bool panelAcik = true;
    M_CLCARD cari;
    KaynakliTarama tarama;
    // The save: one send at a time.
    TaramaliFis taramaliFis;

    const LINE_DETAILS &taranan() const { return tarama.taranan; }
    QString baslikMetni() const;

    QCoro::Task<void> initState();
    QCoro::Task<void> detayListele();
    QCoro::Task<void> stokAra(std::optional<QString> aranan = std::nullopt);
    QCoro::Task<void> barkodOkut();
    // The online search of the demand line's item; its card goes to the scan.
    QCoro::Task<void> detayEkleClick(QVariantMap talep);
    QCoro::Task<void> satirDuzenle(M_ORDER_LINE satir);
    QCoro::Task<void> detayGuncelle(QVariantMap satir);
    QCoro::Task<void> detaySil(qint64 pkId);
    QCoro::Task<void> kaydet();

    // "Onaylandı" blue, "Karşılandı" red, anything else "Karşılanıyor" orange.
    static QString durumEtiketi(const QVariantMap &talep);

Q_SIGNALS:
    void degisti();
    void kapat();

private:
    QCoro::Task<int> satirKaydet(KaynakliTarama::Ekleme e);
    QCoro::Task<void> gonder();
    void yenile() { Q_EMIT degisti(); }

    FaturaFisIslemleriBack m_back;
    KwDialogs m_dialogs;
    void eskiSatirlariAl();

    qint64 m_bekleyenId = 0;
};
