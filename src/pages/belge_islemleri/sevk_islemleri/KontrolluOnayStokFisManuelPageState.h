#pragma once

#include "BekleyenSatirlar.h"
#include "KaynakliTarama.h"
#include "KwDialogs.h"
#include "LINE_DETAILS.h"
#include "M_CLCARD.h"
#include "SevkIslemleriBack.h"
#include "TaramaliFis.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

// One ERP invoice or dispatch note prepared by scanning: the scanned products are kept as
// pending lines under the negated slip reference, checked against the whole slip (each item
// and unit against the sum of its slip lines), and the save reports the slip ready. The
// scanned lines are a local check list only; nothing of them is sent. No widget code.
class KontrolluOnayStokFisManuelPageState : public QObject
{
    Q_OBJECT
public:
    // tur: 2 invoice control, 3 dispatch-note control.
    KontrolluOnayStokFisManuelPageState(QVariantMap fis, qint64 tur, bool sadeceOku, QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    // The slip row; its notes and, after a claim, DOCODE are written here.
    QVariantMap fis;
    const qint64 tur;
    const bool sadeceOku;
    M_CLCARD cari;
    KaynakliTarama tarama;
    // The save: one at a time.
    TaramaliFis taramaliFis;

    // The slip lines shown in the panel (filtered in filter mode); the check reads the whole
    // slip, which is tarama.kaynakSatirlari.
    QList<QVariantMap> panelSatirlari;
    QList<QVariantMap> oncekiListe;
    bool taramaModu = true;
    bool resimler = true;
    bool dokunmaKilidi = false;
    // "", "ara" (main field) or "araDetay" (panel field).
    QString koken;
    QString aramaMetni;
    QString panelMetni;
    bool cekmeceAcik = false;
    // The panel flag: shown beside the scanned lines from 770 pixels on; off below 768 at start.
    bool panelAcik = true;
    static constexpr int cekmeceGenisligi = 770;

    qint64 fisRef() const;
    qint64 bekleyenRef() const
    {
        return BekleyenSatirlar::kimlik({ BekleyenTur::StokFisKontrol, QString::number(fisRef()) });
    }
    const LINE_DETAILS &taranan() const { return tarama.taranan; }

    // The slip lines, then the scanned lines.
    QCoro::Task<void> initState();
    QCoro::Task<void> fisDetaylariGetir(QString aranan = QString());
    QCoro::Task<void> detayListele();

    // kesinlik: a text equal to a slip line's item code or name gives that item first.
    QCoro::Task<void> stokAra(std::optional<QString> aranan = std::nullopt, bool kesinlik = false);
    QCoro::Task<void> barkodOkut();
    QCoro::Task<void> detayEkleClick(QVariantMap kaynak);
    // The panel field: a scan in scan mode, a filter of the panel in filter mode.
    QCoro::Task<void> panelAra(QString metin);
    QCoro::Task<void> modDegistir();
    // The panel drawer opened or closed at a window width: while the panel is not shown beside
    // the list, the search moves to the panel's field and back.
    QCoro::Task<void> drawerControll(bool acik, int genislik);
    // The main search button: a search over the main field's text, once at a time.
    void anaAra();

    // The slip amount and the scanned amount of an item and unit.
    double fisMiktari(qint64 stok, qint64 birim) const;
    double tarananMiktar(qint64 stok, qint64 birim) const;
    bool kalemTamamlandi(const M_ORDER_LINE &satir) const;
    bool kalemTamamlandiSistemStokFis(const QVariantMap &kaynak) const;
    // The slip line an item and unit is limited by: its AMOUNT, 0 when not on the slip.
    double enFazla(const M_ORDER_LINE &satir) const;

    QCoro::Task<void> satirDuzenle(M_ORDER_LINE satir);
    QCoro::Task<void> detayGuncelle(QVariantMap satir);
    QCoro::Task<void> detaySil(qint64 pkId);
    QCoro::Task<void> detayTemizle();

    QCoro::Task<IslemSonucu> fisBilgileriKaydet(QString durum, qint64 kalemAktarimiYapilacak = 1);
    // The differences; empty when the scanned lines match the whole slip.
    QString boslukMesaji() const;
    QCoro::Task<bool> onaylaBoslukKontrol();
    QCoro::Task<void> kaydet();

Q_SIGNALS:
    void degisti();
    void kapat();
    // After an add, with OTOMATIK_DETAY_SONRASI_FOCUS: the field the search came from.
    void odakIste(bool panelAlani);

private:
    QCoro::Task<int> satirKaydet(KaynakliTarama::Ekleme e);
    QCoro::Task<void> sahiplen();
    QCoro::Task<void> gonder();
    void yenile() { Q_EMIT degisti(); }

    SevkIslemleriBack m_sevk;
    FaturaFisIslemleriBack m_back;
    KwDialogs m_dialogs;
    bool m_kesinlik = false;
};
