#pragma once

#include "BllSiparisDetay.h"
#include "BllTupKimlikKarti.h"
#include "TupKimlikKartiSayimBack.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QLineEdit;
class QListView;
class QLabel;
class QStackedWidget;
class TupKimlikKartiSayimModeli;

// The home of the cylinder counts: a warehouse count or a count at a customer.
class TupKimlikKartiSayimAnasayfa : public QWidget
{
    Q_OBJECT
public:
    explicit TupKimlikKartiSayimAnasayfa(QWidget *parent = nullptr);

    QCoro::Task<void> depoSec();
    QCoro::Task<void> musteriSec();
};

// One count: the cylinders the service records at the place beside the scanned ones,
// which wait as lines under -70 marked with the counted place.
class TupKimlikKartiSayimPageState : public QObject
{
    Q_OBJECT
public:
    TupKimlikKartiSayimPageState(
        std::optional<QVariantMap> depo, std::optional<QVariantMap> musteri, QWidget *baglam = nullptr);

    QCoro::Task<void> tupListesiMetod();
    QCoro::Task<void> tupStokAra();
    QCoro::Task<void> detayEkle(QVariantMap kart);
    QCoro::Task<void> detayListele();
    QCoro::Task<void> detaySil(QVariantMap satir);
    void detaylariSil();
    // True when the count was sent and the screen is to close.
    QCoro::Task<bool> sayimOnay();

    int mod = 1; // 1 warehouse, 2 customer
    QString baslik;
    qint64 depoNr = -99;
    qint64 musteriRef = -1;
    QList<QVariantMap> beklenenler;
    // False while the recorded cylinders could not be fetched: the approval waits for them.
    bool beklenenlerAlindi = false;
    QList<QVariantMap> satirlar;
    bool yanPanel = true;
    QString aramaMetni;
    QVariantMap aramaParametreleri;
    const QVariantMap muayeneHareketi;

Q_SIGNALS:
    void degisti();
    // One line was added at the end of `satirlar`; the rest is as it was.
    void satirEklendi();
    void aramaTemizlendi();
    // An alert for the page to show.
    void uyari(const QString &baslik, const QString &mesaj);

private:
    QCoro::Task<void> eklenenSatiriListele(qint64 pkId);
    // Every line under the count's pending id, whichever place it counts: the index alone
    // answers it, without reading the lines.
    qint64 toplamSatir();
    QString filtreKolonu() const;
    qint64 filtreDegeri() const;

    QPointer<QWidget> m_baglam;
    // the serials of `beklenenler`, for each scan's check
    QSet<QString> m_beklenenSeriler;
    // toplamSatir() as the last full read of the lines found it; -1 before one
    qint64 m_toplamSatir = -1;
    std::optional<QVariantMap> m_depo;
    std::optional<QVariantMap> m_musteri;
    BllSiparisDetay m_detay;
    BllTupKimlikKarti m_tkk;
    TupKimlikKartiSayimBack m_back;
};

class TupKimlikKartiSayimPage : public QWidget
{
    Q_OBJECT
public:
    TupKimlikKartiSayimPage(std::optional<QVariantMap> depo, std::optional<QVariantMap> musteri, QWidget *parent = nullptr);
    ~TupKimlikKartiSayimPage() override;

    TupKimlikKartiSayimPageState &state() { return *m_state; }
    QCoro::Task<void> sayimOnay();

private:
    QCoro::Task<void> ac();
    void ciz();
    void satirlariCiz();
    void satirEkle();

    std::unique_ptr<TupKimlikKartiSayimPageState> m_state;
    QLineEdit *m_arama = nullptr;
    QWidget *m_yanPanel = nullptr;
    QLabel *m_yanBaslik = nullptr;
    TupKimlikKartiSayimModeli *m_beklenenModeli = nullptr;
    QLabel *m_beklenenSayisi = nullptr;
    TupKimlikKartiSayimModeli *m_satirModeli = nullptr;
    // the "pick" button while the count is empty, the lines after
    QStackedWidget *m_satirYigini = nullptr;
    QListView *m_satirListe = nullptr;
    QLabel *m_satirSayisi = nullptr;
};
