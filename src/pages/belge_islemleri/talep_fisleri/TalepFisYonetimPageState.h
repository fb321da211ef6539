#pragma once

#include "BllDepo.h"
#include "BllStokFiyat.h"
#include "KwDialogs.h"
#include "M_TALEP_FIS_HAREKET.h"
#include "TalepFisleriBack.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

// A new or a listed ERP demand slip: its header codes and its lines, kept in memory and
// sent whole by the approval. On a slip the ERP already holds, a line's status and
// fulfilment-type toggles and the deletions go to the service at once. No widget code.
class TalepFisYonetimPageState : public QObject
{
    Q_OBJECT
public:
    explicit TalepFisYonetimPageState(std::optional<QVariantMap> fis = std::nullopt, QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    QVariantMap baslik;
    // The header's keys in the order they are sent.
    QStringList baslikSirasi;
    QList<M_TALEP_FIS_HAREKET> satirlar;
    QList<QVariantMap> depolar;
    QVariantMap aramaParametreleri;
    qint64 seriLotDepoYetkisi = 1;
    TalepFisleriBack back;
    // A listed slip rather than a new one.
    bool fisVerildi = false;

    qint64 fisRef() const;
    // Σ AMOUNT × PRICE; a missing AMOUNT counts 1, a missing PRICE 0.
    double toplam() const;

    // The warehouses and, for a listed slip, its lines.
    QCoro::Task<void> initState();
    void depoListesiMetod();
    QCoro::Task<void> hareketleriDoldur();

    QCoro::Task<void> stokAra(QString metin);
    QCoro::Task<void> barkodOkut();
    QCoro::Task<void> detayEkle(QVariantMap urun, double miktar);

    // The line detail in its modal; the returned line replaces the one it came from.
    QCoro::Task<void> kalemDetay(int sira);
    void kalemDegistir(const M_TALEP_FIS_HAREKET &yeni);
    QCoro::Task<void> durumDegistir(int sira);
    QCoro::Task<void> karsilamaTuruDegistir(int sira);
    QCoro::Task<bool> talepHareketGuncelle(QVariantMap satir);
    // sira -1: every line.
    QCoro::Task<void> detaySil(int sira);
    QCoro::Task<bool> detaySilOnline(qint64 fisID, qint64 hareketID);
    QCoro::Task<void> fisOnayla();

    // The header and the lines as the approval sends them, keys in their order.
    QString baslikJson() const;
    QString satirlarJson() const;
    // The serial/lot search's warehouse: the user's by the right, else "0".
    QString seriLotDepoNr() const;

Q_SIGNALS:
    void degisti();
    void kapat();
    // The search field is to be emptied (after a serial/lot or variant search).
    void aramaTemizlensin();

private:
    void yenile() { Q_EMIT degisti(); }
    int bul(const M_TALEP_FIS_HAREKET &satir) const;

    KwDialogs m_dialogs;
    BllDepo m_depo;
    BllStokFiyat m_fiyat;
    bool m_onaylaniyor = false;
};
