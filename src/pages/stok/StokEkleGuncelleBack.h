#pragma once

#include "BllMiktarBirimDetay.h"
#include "KavHttp.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

// The stock card editor without its widgets: the card read from the service and kept in
// memory, its general fields, units, barcodes and prices, and the save that sends it whole.
class StokEkleGuncelleBack : public QObject
{
    Q_OBJECT
public:
    // No row: a new card.
    explicit StokEkleGuncelleBack(std::optional<QVariantMap> urun = std::nullopt, QObject *parent = nullptr);

    // The service's requests.
    QCoro::Task<QVariantList> birimSetleriGetir();
    // None when the card cannot be read (a failed answer or one that is not a card).
    QCoro::Task<std::optional<QVariantMap>> stokGetir(qint64 stokId);
    // The answer's result code, 99 when it has none.
    QCoro::Task<qint64> stokEkleGuncelle(QVariantMap kart);
    // The unit list named from the local unit-set lines; from the card's unit set when
    // the list is empty or `degistir` is set.
    QVariantList stokBirimleriAyarla(const QVariantMap &stokKarti, const QVariantList &birimler, bool degistir) const;

    static QVariantMap yeniKart();
    // The key order of the card and its rows as the service documents them.
    static const QStringList &kartAnahtarlari();
    static const QStringList &stokKartiAnahtarlari();
    static const QStringList &barkodAnahtarlari();
    static QByteArray kartJson(const QVariantMap &kart);

    void setBaglam(QWidget *baglam) { m_baglam = baglam; }

    // Opening: the unit sets, the card of an existing item, then its units.
    QCoro::Task<void> initState();
    // Sends the card; true when the service took it (the page then closes). The page runs
    // it on its save action, so a second press while it travels sends nothing.
    QCoro::Task<bool> onayla();

    void alanYaz(const QString &anahtar, const QVariant &deger);
    // The rate goes into all five VAT keys.
    void kdvYaz(double kdv);
    // `hangi` 1 or 2: the factor of the unit at `birim`; a factor is above 0.
    void donusumYaz(int birim, int hangi, double carpan);
    static bool donusumDuzenlenebilir(const QVariantMap &birim);
    void htmlYaz(const QString &metin);

    void stokBirimAyarla(bool degistir = false);
    void stokBirimDegistir(qint64 birimSetiRef);
    // The positions in the card's barcode list of this unit's barcodes.
    QList<int> stokBirimBarkodlari(const QVariantMap &birim) const;
    // No text: reads one with the camera. An empty text adds nothing.
    QCoro::Task<void> stokBirimBarkodEkleGuncelle(QVariantMap birim, std::optional<QString> metin);
    // Removes the barcode at this position of the card's list.
    void stokBirimBarkodSil(int sira);
    static QVariantMap yeniBarkod(const QVariantMap &birim, qint64 stokRef, const QString &barkod);

    // No position: a new price. Asks for the unit when it must, opens the price page and
    // puts the confirmed row into the card.
    QCoro::Task<void> stokFiyatEkleGuncelle(std::optional<int> sira = std::nullopt);

    QVariantMap &kart() { return m_kart; }
    const QVariantMap &kart() const { return m_kart; }
    QVariantMap stokKarti() const { return m_kart.value(QStringLiteral("STOK_KARTI")).toMap(); }
    QVariantList liste(const QString &anahtar) const { return m_kart.value(anahtar).toList(); }
    bool mevcut() const { return m_urun.has_value(); }
    // An existing card that could not be read: its defaults must not be saved as a new item.
    bool okunamadi() const { return m_okunamadi; }
    bool yuklendi() const { return m_yuklendi; }
    const QVariantList &birimSetleri() const { return m_birimSetleri; }
    QString baslik() const;

Q_SIGNALS:
    void degisti();
    void kapat();

private:
    void listeYaz(const QString &anahtar, const QVariantList &l) { m_kart.insert(anahtar, l); }

    std::optional<QVariantMap> m_urun;
    QPointer<QWidget> m_baglam;
    KavHttp m_http;
    BllMiktarBirimDetay m_birimDetay;
    QVariantMap m_kart;
    QVariantList m_birimSetleri;
    bool m_okunamadi = false;
    bool m_yuklendi = false;
};
