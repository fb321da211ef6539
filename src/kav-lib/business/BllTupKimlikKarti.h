#pragma once

#include "BaseRepository.h"
#include "BllSbtTupHareket.h"
#include "BllViewStokKarti.h"
#include "IslemSonucu.h"
#include "KavHttp.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QObject;

// The filters of a local card search; -1 (or empty) filters nothing.
struct TupAramaFiltresi
{
    qint64 depoNr = -1; // 0 included
    qint64 dolulukDurumu = -1; // 0 empty, any larger value full; overrides hareketDurumIDList
    QList<qint64> hareketDurumIDList;
    qint64 musteriID = -1;
    std::optional<QVariantMap> parametreler; // which fields besides SERI_NO the text matches
    qint64 stokID = -1;
    bool takeDahil = true;
    qint64 tkkID = -1;
    qint64 tupSahibiID = -1;
    QStringList alanlar; // the columns read; empty reads every column
};

// The cylinder search-options menu without its drawing: five check items over the
// caller's options map; a tick changes the map in place and stores it at once.
class TupAramaMenusu
{
public:
    explicit TupAramaMenusu(QVariantMap *parametreler);

    const QList<AramaSecenegi> &girdiler() const { return m_girdiler; }
    QVariant deger(const QString &anahtar) const; // null shows an empty box
    void degistir(const QString &anahtar, bool deger);

private:
    QVariantMap *m_parametreler;
    QList<AramaSecenegi> m_girdiler;
};

// Cylinder identity cards over M_TUP_KIMLIK_KARTI, with the movement types beside them.
class BllTupKimlikKarti : public BaseRepository
{
public:
    BllTupKimlikKarti()
        : BaseRepository(QStringLiteral("M_TUP_KIMLIK_KARTI"))
    {
    }

    // Sends the unsent exchange cards first, then merges the service's new cards (which
    // replace local cards of the same serial) and changed cards (written over every card
    // of their serial), and acknowledges both. A failed call or a malformed answer changes
    // nothing and acknowledges nothing.
    QCoro::Task<void> syncTupKimlikKarti(QObject *context = nullptr, bool showLoading = false);
    // At most a page of unsent cards; an answer of 1 with a list marks every sent card
    // sent and gives it the service's ID where the answer holds its serial.
    QCoro::Task<void> syncDegisimTupKimlikKartlari();

    QList<QVariantMap> getSabitTupHareketler(const QVariantMap &filtre) const;

    // {MODEL: the movement type a document of module `modulKodu` turns state `durumId`
    // into, JSON: the stage}; `sonrakiAsama` given by the caller is answered unchanged.
    QVariantMap sonrakiAsamaGetir(
        qint64 durumId, const QString &modulKodu, const std::optional<QVariantMap> &sonrakiAsama = std::nullopt) const;

    // Every typed value is bound; nothing of the text becomes SQL.
    QList<QVariantMap> tupKimlikKartiAra(QString aranan, const TupAramaFiltresi &filtre = {}) const;
    QList<QVariantMap> musteridekiTupler(qint64 musteriId) const;
    // All of them, not a page: the contract check must not undercount a large customer.
    qint64 musteridekiTupSayisi(qint64 musteriId) const;
    // Nothing when the company locks the options.
    std::optional<TupAramaMenusu> aramaParametre(QVariantMap *parametreler) const;

    // Empty on any failure.
    QCoro::Task<QList<QVariantMap>> tupKimlikKartiAraOnline(
        qint64 aktiflik = -1, QString aranan = QString(), qint64 musteriID = -1, qint64 secilenDepoID = -1);
    QCoro::Task<IslemSonucu> tupAktifYap(qint64 tkkId);

    // The card of the serial on a scanned exchange label (fields already split): the held
    // one, or a new unsent card at customer `cari` that is then sent up. Nothing when the
    // label's dates cannot be read or no cylinder type is matched or picked.
    QCoro::Task<std::optional<QVariantMap>> degisimTupuEkle(QStringList alanlar, QVariantMap cari);

    // The product picker the screens install (single choice among the cylinder items);
    // it answers the picked item view row, or nothing. Without one nothing can be picked.
    using UrunSecici = std::function<QCoro::Task<std::optional<QVariantMap>>()>;
    static UrunSecici &urunSecici();

    static const QList<qint64> &bosDurumlar();
    static const QList<qint64> &doluDurumlar();

private:
    QVariantMap yeniKart(
        const QStringList &alanlar, const QVariantMap &cari, const QDate &sonTest, const QDate &uretim) const;
    static void turuYaz(QVariantMap &kart, const QVariantMap &tur);

    KavHttp m_http;
    BllSbtTupHareket m_hareket;
};
