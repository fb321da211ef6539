#pragma once

#include "BllKullanici.h"
#include "BllSiparisDetay.h"
#include "BllViewSiparisBaslik.h"
#include "KavHttp.h"
#include "KavLocalStorage.h"
#include "TeklifFisleriBack.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <qcoro/qcorotask.h>

class Sync;
class QWidget;

// The quotations home's state: the local unsent quotations, the ERP's open and refused
// ones, the salesmen asked for, and the revision or conversion through document entry.
class TeklifFisleriAnasayfaPageState : public QObject
{
    Q_OBJECT
public:
    explicit TeklifFisleriAnasayfaPageState(QObject *parent = nullptr);
    ~TeklifFisleriAnasayfaPageState() override;

    // Where the dialogs, the entry page and the push open; the page sets itself.
    QPointer<QWidget> baglam;

    QList<QVariantMap> bekleyenTeklifler;
    QList<QVariantMap> acikTeklifler;
    QList<QVariantMap> reddedilenTeklifler;
    // The newest load of the ERP's quotations failed: the columns show the last ones had.
    bool yuklenemedi = false;
    // The service's text of that failure; "" when it sent none.
    QString hataNedeni;
    QVariantList satisElemaniIdleri; // a user without a salesman reference stands as null

    TeklifFisleriBack &back() { return m_back; }

    // The rows of a stage's column.
    QList<QVariantMap> kolonSatirlari(const QVariantMap &asama) const;
    // "[3, 5, 9]"; a missing reference is written null.
    static QString idListesiMetni(const QVariantList &idler);

    QCoro::Task<void> listeleriOlustur();
    QCoro::Task<void> satisElemanlariGetir();
    // belgeTuru 4 revises the quotation; 1 order, 2 invoice, 3 dispatch note convert it.
    QCoro::Task<void> teklifDuzenle(QVariantMap teklif, int belgeTuru);
    // The quotation menu of a card; the lists are reloaded when it has closed.
    QCoro::Task<void> islemler(QVariantMap teklif);
    QCoro::Task<void> gonder();

    // The line's transaction code on the converted document.
    static qint64 donusumTrCode(int belgeTuru, qint64 teklifTrCode);

Q_SIGNALS:
    void degisti();

private:
    QCoro::Task<void> push();

    BllViewSiparisBaslik m_baslik;
    BllSiparisDetay m_detay;
    FaturaFisIslemleriBack m_fatura;
    std::unique_ptr<Sync> m_sync;
    TeklifFisleriBack m_back;
    BllKullanici m_kullanici;
    KavLocalStorage m_depo;
};
