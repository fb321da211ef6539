#pragma once

#include "KavHttp.h"
#include "RaporSayfasiBack.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

// Salesman targets against what was realised: the target tree drilled down level by level,
// and for the chosen target the realised share of each line, its sub-targets' points and its
// material targets. Realised amounts are summed from the salesman's day-end rows.
class RaporPlasiyerHedefAnalizPageState : public std::enable_shared_from_this<RaporPlasiyerHedefAnalizPageState>
{
public:
    // Which day-end rows a module's realised amount counts.
    struct ModulKurali
    {
        int modulNr = 0;
        QList<int> trCodes;
    };
    // A day-end row as the sums read it, parsed once per load.
    struct GunSonuSatiri
    {
        int modulNr = 0;
        int trCode = 0;
        // The target module whose realised amount the row counts for (1 to 4).
        int modul = 0;
        // Milliseconds since the epoch, so a period test is integer arithmetic; none when
        // DATE_ does not read as a date-time.
        std::optional<qint64> zaman;
        double tutar = 0;
    };
    struct GrafikNoktasi
    {
        QString ad;
        double hedef = 0;
        double gerceklesen = 0;
    };
    struct PastaDilimi
    {
        QString etiket;
        double deger = 0;
        QString degerMetni;
        QColor renk;
    };

    QList<QVariantMap> hedefler;
    QList<QVariantMap> ustHedefler;
    std::optional<QVariantMap> secilenHedef;
    // Target id → the entries of its row, in the order the rows show.
    QList<QPair<qint64, QList<QVariantMap>>> seviyeler;
    QList<GunSonuSatiri> gunSonuSatirlari;
    // The realised quantity of each material of the selected target, by line and material.
    QList<QList<double>> malzemeGerceklesen;
    // Runs when the figures of the selection shown have come in.
    std::function<void()> yenilendi;

    // The targets of the signed-in salesman; true when they were taken.
    QCoro::Task<bool> plasiyerHedefleriMetod();
    // Selects the target and rebuilds the level rows at once; the task is the load of its
    // figures, already running (a page awaits it to redraw, or lets it run).
    QCoro::Task<bool> getirParentID(qint64 hedefId);
    // A tab: the level rows start again from that top-level target.
    QCoro::Task<bool> sekmeSecildi(qint64 hedefId);
    // The figures of the selected target; false when a later selection overtook this load,
    // whose figures are then dropped.
    QCoro::Task<bool> verileriGetir();
    // The page is gone: the load under way stops at its next answer.
    void birak() { m_sira.basla(); }

    bool sekmeVurgulu(qint64 hedefId) const;
    bool seviyedeAcik(qint64 hedefId) const;
    QList<QVariantMap> detaylar() const;

    // Over the current day-end rows, optionally limited to a period.
    double modulBazliToplamGetir(const QVariant &modul, const std::optional<QDateTime> &a = std::nullopt,
        const std::optional<QDateTime> &b = std::nullopt) const;
    double gerceklesen(const QVariantMap &detay) const;
    double hedeflenenYuzdeAyarla(const QVariantMap &detay) const;
    double malzemeGerceklesenMiktar(int detay, int malzeme) const;
    double malzemeYuzde(int detay, int malzeme) const;
    QList<GrafikNoktasi> grafikNoktalari(const QVariantMap &detay) const;
    QList<PastaDilimi> pastaDilimleri(const QVariantMap &detay) const;

    static ModulKurali modulKurali(const QVariant &modul);
    // A line's module as the titles name it: the four known modules in the chosen language,
    // any other by the service's MODUL_ADI as it came.
    static QString modulAdi(const QVariantMap &detay);
    // Realised over target as a percentage, within 0 to 100; a target of 0 is met by
    // anything realised.
    static double yuzde(double gerceklesen, double hedef);
    // The rows some module counts, each read once; the others are left out.
    static QList<GunSonuSatiri> satirlariOku(const QVariantList &satirlar);
    // The module a row of that ERP module and transaction code counts for; 0 for none.
    static int modulBul(int modulNr, int trCode);
    // A target's own id and its parent's (none for a top-level target).
    static qint64 hedefId(const QVariantMap &giris);
    static std::optional<qint64> ustId(const QVariantMap &giris);
    static QDateTime tarihOku(const QVariant &v);
    // Whole days from b to a, truncated toward zero.
    static qint64 gunFarki(const QDateTime &a, const QDateTime &b);

    KavHttp &http() { return m_http; }

private:
    static qint64 plasiyerID();
    double modulToplami(const ModulKurali &k, const std::optional<QDateTime> &a, const std::optional<QDateTime> &b) const;
    void seviyeKaldir(qint64 id);
    bool seviyeVar(qint64 id) const;

    KavHttp m_http;
    RaporSirasi m_sira;
};
