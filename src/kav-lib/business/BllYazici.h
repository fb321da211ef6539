#pragma once

#include "M_CLCARD.h"
#include "M_ORDER_LINE.h"
#include "MalTeslimFisiEkBilgiler.h"
#include "OdemeListesi.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// The named options of BllYazici::yazdir.
struct YazdirSecenekleri
{
    int belgeTur = 1; // 1 document, 2 collection receipt
    int islemTuru = 1; // the document kind M_TYPE
    std::optional<QVariantMap> fis;
    std::optional<QList<QVariantMap>> fisDetaylari;
    std::optional<double> eskiBakiye;
    std::optional<double> yeniBakiye;
    std::optional<double> dovizKuru;
    bool iade = false;
    bool perakende = false;
    int faturaTuru = -1;
    std::optional<QList<OdemeListesi>> odemeListesi;
    std::optional<M_CLCARD> onTanimliCari;
    std::optional<int> teklifTur;
    // The print ends when the in-app printer is done with it (its dialogs closed), not when
    // it has been handed over.
    bool baskiyiBekle = false;
};

// The named options of BllYazici::wsBelgeYazdir.
struct WsBelgeSecenekleri
{
    std::optional<M_CLCARD> cari;
    int islemTuru = 3;
    std::optional<QList<OdemeListesi>> odemeListesi;
};

// Where a print goes: the in-app printer (Bluetooth or PDF) or the device service beside
// the program (cash register and printer over web sockets), and the messages sent there.
// A print outlives the screen that started it: after its first wait it uses nothing of
// this object but the user it copied.
class BllYazici
{
public:
    BllYazici();

    // Started without being awaited. Failures are not reported.
    QCoro::Task<void> yazdir(qint64 belgeId, YazdirSecenekleri secenekler = {});
    // The chosen design's ID; 0 when confirmed with nothing chosen; -1 dismissed or none stored.
    static QCoro::Task<int> yaziciTasarimiSec(int belgeTur, int islemTuru);

    QCoro::Task<void> wsBelgeYazdir(qint64 belgeId, int faturaTuru, std::optional<QVariantMap> fis,
        std::optional<QList<QVariantMap>> fisDetaylari, bool iade, bool perakende, WsBelgeSecenekleri secenekler = {});
    // Target 1 goes to the cash register unless forced to the printer; everything else to
    // the printer. A missing or dead link is connected once more; still none drops it.
    static void wsSend(int hedef, const QByteArray &mesaj, bool zorla = false);
    static void wsSend(int hedef, const QVariantMap &mesaj, bool zorla = false);

    // The register's answer to a fiscal receipt: 1 save the sale, 0 do not.
    static QCoro::Task<int> perakendeYazarkasaResult(std::optional<QString> cevap, bool iade);

    QCoro::Task<void> mtmYazdir(MalTeslimFisiEkBilgiler ekBilgiler,
        std::optional<QList<M_ORDER_LINE>> detaylar = std::nullopt,
        std::optional<QVariantList> detaylarDynamic = std::nullopt, int islem = 102);
    static void dolumYazdir(const QVariant &data);
    static QCoro::Task<void> reportDesignerAc();
    static QVariantMap tanimsizFisOlustur(const M_CLCARD &cari);

    // The device mode of a document message: ISLEM 1, 100, 101, 110 or 111.
    static int islemKodu(int mod);
    // The document message's text; the lines as listed with their totals.
    static QByteArray belgeMesaji(int islem, int faturaTuru, const QVariantMap &baslik, const M_CLCARD &cari,
        const QList<M_ORDER_LINE> &satirlar, double genelToplam, const QList<OdemeListesi> &odemeler,
        bool pesinSatisCarisi, const QVariant &kullaniciId);
    static QByteArray teslimFisiMesaji(int islem, const QVariant &detaylar, const QString &fisNo, const M_CLCARD &cari);

    // The signature pad the program installs: the drawing as a PNG data URL, nothing when
    // dismissed (which cancels the print). Without one no signed print can be made.
    using ImzaAlici = std::function<QCoro::Task<std::optional<QString>>()>;
    static ImzaAlici &imzaAlici();

private:
    QVariantMap m_kullanici;
};
