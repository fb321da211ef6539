#pragma once

#include "BelgeListesiBack.h"

#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class Sync;
class QWidget;

// What the document list is opened with.
struct BelgeListesiArgumanlari
{
    int belgeModulu = 1; // 1 order, 2 invoice, 3 dispatch note
    int acilisSekmesi = 0; // 0 local, 1 ERP
    qint64 depoRef = -1;
    std::optional<qint64> plasiyerRef;
    std::optional<QDateTime> baslangicTarihi;
    std::optional<QDateTime> bitisTarihi;
    int sayfaModu = 0; // 0 browse, 1 pick one ERP row, 2 pick several
    bool tamSayfa = true;
    qint64 musteriRef = -1;
    std::optional<QList<int>> trKodlari;

    // The keys of the route table and of the callers: modul, baslangicSekmesi, sayfaTipi
    // ("standart", "tekliSecim", "cokluSecim"), tamSayfa, musteri, depoRef, plasiyerRef,
    // baslangicTarihi, bitisTarihi, trKodlari.
    static BelgeListesiArgumanlari argumanlardan(const QVariantMap &a);
};

// The document list's state: the local and ERP rows, the filter, the selection.
class BelgeListesiPageState : public QObject
{
    Q_OBJECT
public:
    explicit BelgeListesiPageState(BelgeListesiArgumanlari a, QObject *parent = nullptr);
    ~BelgeListesiPageState() override;

    const BelgeListesiArgumanlari &arg() const { return m_a; }
    BelgeListesiBack &back() { return m_back; }
    bool erpGosteriliyor() const { return m_a.tamSayfa || m_a.acilisSekmesi != 0; }

    QString aranan;
    QVariantMap filtre;
    int sekme = 0;

    const QList<QVariantMap> &yerelSatirlar() const { return m_yerel; }
    const QList<QVariantMap> &erpSatirlar() const { return m_erp; }
    const QList<QVariantMap> &secilenler() const { return m_secilenler; }
    bool erpYukleniyor() const { return m_erpYukleniyor; }
    // The latest ERP load failed; the rows of the one before are kept.
    bool erpHata() const { return m_erpHata; }
    // Requests started so far; only the latest one's answer is shown.
    int erpIstekSayisi() const { return m_erpIstek; }

    // Local rows, then (when the ERP tab is shown) the ERP rows again.
    QCoro::Task<void> belgeListesiGetir();
    QCoro::Task<void> onlineBelgeListesiGetir();
    static void dovizBilgileriniGetir(QList<QVariantMap> &satirlar);
    QString trCodeGetir() const { return BelgeListesiBack::trCodeGetir(m_a.belgeModulu); }
    bool secilenlerdeVarmi(const QVariantMap &satir) const;
    KavHttp::Form erpIstegi() const;

    QCoro::Task<void> yerelTiklandi(QWidget *context, QVariantMap satir);
    QCoro::Task<void> erpTiklandi(QWidget *context, QVariantMap satir);
    QCoro::Task<void> longPress(QWidget *context, QVariantMap satir);
    QCoro::Task<void> kontrol(QWidget *context);
    QCoro::Task<void> gonder(QWidget *context);
    void secimiBitir();

Q_SIGNALS:
    void degisti();
    void kapat(const QVariant &sonuc);

private:
    BelgeListesiArgumanlari m_a;
    BelgeListesiBack m_back;
    std::unique_ptr<Sync> m_sync;
    QList<QVariantMap> m_yerel;
    QList<QVariantMap> m_erp;
    QList<QVariantMap> m_secilenler;
    bool m_erpYukleniyor = false;
    bool m_erpHata = false;
    int m_erpIstek = 0;
};
