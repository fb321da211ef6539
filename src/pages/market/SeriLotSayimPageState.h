#pragma once

#include "BllDepo.h"
#include "KavHttp.h"
#include "KavLocalStorage.h"
#include "KwDialogs.h"
#include "KwKaydetEylemi.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// One serial/lot count as "/Malzeme/SeriLotSayimEkleGuncelle" reads it.
struct SeriLotSayimKaydi
{
    std::optional<qint64> id; // none: a new record ("-1")
    QString kod;
    QDateTime tarih;
    QVariant ambarNo;
    QVariant clientId;
    double miktar = 1.0;
    qint64 urunId = -1;
    std::optional<int> sanalTur; // only temporary records: 2 serial, 1 lot

    // The JSON object text, its keys in the service's order.
    QByteArray json() const;
};

// Counting serials and lots one code at a time, without the widgets. The page draws the
// search and the warehouse when degisti() fires, follows the counted records (sayilanlar)
// by the row signals and closes itself on kapat().
class SeriLotSayimPageState : public QObject
{
    Q_OBJECT
public:
    explicit SeriLotSayimPageState(QWidget *baglam, QObject *parent = nullptr);

    QString aramaMetni;
    std::optional<QVariantMap> seciliDepo;
    QList<QVariantMap> sayilanlar;

    QCoro::Task<void> depoSec();
    QCoro::Task<void> depoYoksaKapat(QString mesaj);
    QCoro::Task<void> seriNoSayimListesiMetod();
    // A code typed or scanned; a second one while the first is looked up and counted is
    // dropped (the field and the camera are off meanwhile).
    QCoro::Task<void> seriLotAra();
    QCoro::Task<void> listeyeEkle(QVariantMap ham);
    QCoro::Task<void> seriLotEkle(SeriLotSayimKaydi kayit);
    QCoro::Task<void> listedenKaldir(QVariantMap satir);
    QCoro::Task<void> barkodOkut();
    // A lot row's quantity typed: kept in the shown row only.
    void miktarDegisti(int satir, const QString &metin);
    KwKaydetEylemi *sayimEylemi() const { return m_sayim; }

    // An alert with one button per choice; the choice of the button pressed, -1 when the
    // alert's own button closed it.
    using Secenek = QPair<QString, int>;
    static QCoro::Task<int> secenekSor(
        QWidget *baglam, QString baslik, QString mesaj, QList<Secenek> secenekler, QSize boyut = QSize());

Q_SIGNALS:
    void degisti();
    void kapat();
    // The counted records changed: all of them, or rows of one code (before and after).
    void listeDegisecek();
    void listeDegisti();
    void eklenecek(int yer, int adet);
    void eklendi();
    void silinecek(int yer);
    void silindi();
    void satirDegisti(int yer);

private:
    // The counts the service holds for the text; nothing when the answer was lost or unreadable.
    // None when the service gave no list; its answer is kept in m_sayilanCevabi.
    QCoro::Task<std::optional<QList<QVariantMap>>> sayilanlariGetir(QString aranan, QString slType);
    // The one alert of a failed look-up, with the service's text.
    QCoro::Task<void> aramaBasarisiz(IslemSonucu cevap);
    SeriLotSayimKaydi yeniKayit(const QString &kod) const;
    QCoro::Task<void> kodAra();
    QCoro::Task<void> kodOkut();
    // After a send or delete of the code: its counts read again and put in place of the
    // shown ones, the rest of the list left as it is.
    QCoro::Task<void> koduYenile(QString kod);
    void koduYerlestir(const QString &kod, const QList<QVariantMap> &cevap);
    QList<int> kodunYerleri(const QString &kod);
    void yerleriKur();
    void yazilanlariGeriAl();

    QWidget *m_baglam;
    KavHttp m_http;
    IslemSonucu m_sayilanCevabi;
    KwDialogs m_dialogs;
    BllDepo m_depo;
    KavLocalStorage m_localStorage;
    KwKaydetEylemi *m_sayim;
    // the rows of each code, ascending
    QHash<QString, QList<int>> m_kodYerleri;
    // a typed lot quantity goes with the next reload: by ID, the code and the service's quantity
    QHash<QString, QPair<QString, QVariant>> m_yazilanlar;
};
