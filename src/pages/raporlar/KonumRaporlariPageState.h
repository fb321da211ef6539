#pragma once

#include "BllCariKart.h"
#include "KavTarih.h"
#include "MapObject.h"
#include "RaporSayfasiBack.h"
#include "RaporlarBack.h"

#include <QDateTime>
#include <QVariantList>
#include <optional>

// The positions of the users' operations in a range, newest first.
class KonumRaporlariPageState
{
public:
    struct Argumanlar
    {
        qint64 kullanici = -1;
        QVariantList kullanicilar;
        std::optional<QDateTime> tarih1;
        std::optional<QDateTime> tarih2;

        // {kullanici, kullanicilar, tarih1, tarih2}, each optional.
        static Argumanlar haritadan(const QVariantMap &a);
    };

    KonumRaporlariPageState();
    explicit KonumRaporlariPageState(Argumanlar a, const KavTarih &simdi = KavTarih::simdi());

    // clientID (qint64), satisElemanIdList and konumTurleri (lists of numbers).
    QVariantMap filtre;
    KavTarih tarih1;
    KavTarih tarih2;
    // The multiple choices' own lists.
    QVariantList satisElemanIdList;
    QVariantList konumTurleri;
    QVariantMap secilenCari;
    QString aranan;
    // {ID, CLIENT_NAME}
    QVariantList kullanicilar;
    QList<QVariantMap> satirlar;
    QString hataNedeni; // the service's text of the last refused run
    // The marker the last tapped location icon made; there is no map to show it.
    std::optional<MapObject> isaret;

    // True when this run's rows were taken; a failed or overtaken run changes nothing.
    // `eski` tells an overtaken run from a failed one: only the newest run may say it failed.
    QCoro::Task<bool> konumRaporlariGetir(bool *eski = nullptr);
    void personelSecildi(const QVariantList &l);
    void konumTurleriSecildi(const QVariantList &l);
    void tarihDegisti(bool baslangic, const QVariant &deger);
    // The customer picker; true when one was chosen.
    QCoro::Task<bool> cariSec();
    void callBackMapHazir(const QVariant &enlem, const QVariant &boylam);
    void koordinatGonder(const QList<double> &koordinat);
    // The marker's position opened in the maps of the installation's address template; false
    // when there is no template, no readable position or nothing could open it.
    bool isaretiHaritadaAc() const;

    static QVariantList islemTurleri();
    static QVariantMap cariYok();
    // Newest first; rows without a readable ISLEM_TARIHI last, in the order they came.
    static void sirala(QList<QVariantMap> &satirlar);
    // An entry's parts.
    static bool uzak(const QVariantMap &satir);
    static QString baslik(const QVariantMap &satir);
    static QString altBaslik(const QVariantMap &satir);
    static QString zaman(const QVariantMap &satir);

    RaporlarBack back;
    BllCariKart cariKart;

private:
    RaporSirasi m_sira;
};
