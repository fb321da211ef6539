#pragma once

#include "BekleyenSatirlar.h"
#include "BllSabit.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"
#include "KaynakliTarama.h"
#include "KwDialogs.h"
#include "LINE_DETAILS.h"
#include "M_CLCARD.h"
#include "SevkIslemleriBack.h"
#include "TaranmisSatirlar.h"
#include "BllYazici.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

// One ERP order prepared by scanning: its open lines beside the lines scanned so far, and
// the approval that reports the control (mode 1) or saves a local invoice (2) or dispatch
// note (3) from the scanned lines. No widget code.
class KontrolluOnaySiparisPageState : public QObject
{
    Q_OBJECT
public:
    // yon 2: from the purchase tab; anything else is a sales order.
    KontrolluOnaySiparisPageState(QVariantMap siparis, qint64 mod, qint64 yon, QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    const QVariantMap siparis;
    const qint64 mod;
    const qint64 yon;

    QVariantMap baslik;
    M_CLCARD cari;
    M_SABIT_MODEL sabitler;
    bool tamamlananlariGoster = false;
    bool panelAcik = false;
    qint64 kismiSevkYetkisi = 0;
    QString aramaMetni;
    int odakIstegi = 0;
    KaynakliTarama tarama;
    // Bumped at each change of the lists shown; when a scan changed only its own line,
    // tekSatirSurumu is the version before it (else -1) and tekSatir that line's key: the
    // page draws that row again, and the marks of its source line.
    qint64 satirSurumu = 0;
    qint64 tekSatirSurumu = -1;
    qint64 tekSatir = -1;

    const QList<QVariantMap> &kaynakSatirlari() const { return tarama.kaynakSatirlari; }
    const LINE_DETAILS &satirlar() const { return tarama.taranan; }

    qint64 trCodeGetir() const;
    qint64 siparisRef() const;
    // The scanned lines wait under an id of this order's own, never the ERP's number, which
    // a saved local header may carry too.
    BekleyenSahip bekleyenSahibi() const;
    qint64 bekleyenRef() const;

    // Every load, one after the other, so that a scan reads the lines with the loaded customer.
    QCoro::Task<void> initState();
    QCoro::Task<void> detaylariGetir();
    QCoro::Task<void> cariGetir();
    QCoro::Task<void> sabitleriGetir();
    void siparisBilgileriniGetir();
    QCoro::Task<void> detayListele();
    // After a scan's add: its line taken in, or the lines read whole when more was written.
    QCoro::Task<void> eklenenListele();

    // The scan operations of the screen.
    QCoro::Task<void> stokAra(std::optional<QString> aranan = std::nullopt, qint64 siteID = 0, bool specode5 = false,
        qint64 stokID = -1);
    QCoro::Task<QVariantMap> detayEkleKontrol(QVariantMap urun, bool kontrol = true, qint64 siteID = 0);
    void detayEkle(QVariantMap urun, bool specode5, qint64 siteID = 0);
    QCoro::Task<void> detayEkleClick(QVariantMap kaynak);
    QCoro::Task<void> barkodOkut();
    // The button shown while nothing is scanned: ignored while a search runs.
    void bosListeUrunEkle();

    // What is scanned of a source line: the lines stored against it.
    double kaynakTaranan(const QVariantMap &kaynak) const;
    bool kalemTamamlandi(const M_ORDER_LINE &satir) const;
    bool kalemTamamlandiSiparisDetay(const QVariantMap &kaynak) const;

    QCoro::Task<void> satirDuzenle(M_ORDER_LINE satir);
    QCoro::Task<void> detayGuncelle(QVariantMap satir);
    QCoro::Task<void> detaySil(qint64 pkId);
    void toggleIcerik();
    QCoro::Task<void> tamamlananlariDegistir();
    QCoro::Task<void> fisNumarasiGetir();

    // The differences, one per line; empty when the scanned lines match the order.
    QString boslukMesaji() const;
    QCoro::Task<bool> onaylaBoslukKontrol();
    QCoro::Task<void> onayla();

    // {tur, baslik, liste, deger, metin, alan} of the drawer's choice boxes, in order.
    QList<QVariantMap> drawerSabitItems() const;
    void drawerSelectItem(const QString &alan, const QVariant &deger);
    bool sevkAdresiGoster() const;

    // Where a print goes; the printer unless a test looks on.
    std::function<void(qint64 belgeId, YazdirSecenekleri s)> yazdirici;

Q_SIGNALS:
    void degisti();
    void kapat();

private:
    QCoro::Task<int> satirKaydet(KaynakliTarama::Ekleme e);
    void yenile() { Q_EMIT degisti(); }
    // The rows detayListele reads.
    BekleyenSatirlar::Kosul satirKosulu() const;

    SevkIslemleriBack m_sevk;
    FaturaFisIslemleriBack m_back;
    // A scan's add outlives the screen while it waits (the serial/lot picker): the add holds
    // it, never the screen's own members.
    std::shared_ptr<FaturaFisIslemleriBack> m_ekleyen = std::make_shared<FaturaFisIslemleriBack>();
    KwDialogs m_dialogs;
    BllBelgeNumarasi m_belgeNumarasi;
    bool m_onaylaniyor = false;
    TaranmisSatirlar m_taranmis;
    qint64 m_eklenenStok = -1;
};
