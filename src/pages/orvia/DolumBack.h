#pragma once

#include "BllDepo.h"
#include "IslemSonucu.h"
#include "KavHttp.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

// The filling plant's logic: posting a filling run as one batch, moving its gas out of the
// tank that feeds the ramp, the ramp calls of the service, the filling reports and their gas
// analyses. No widgets: the tank question goes through KavDiyalog.
class DolumBack
{
public:
    // The pending header id of the filling run's own lines.
    static qint64 siparisId();

    DolumBack() = default;

    // A batch whose answer is lost waits with its form and goes again as it went; its lines
    // may not change meanwhile (FaturaFisIslemleriTupBack::gonderimBekliyor).
    QCoro::Task<IslemSonucu> dolumIslemi(QVariantMap rampa, QDateTime baslangic, QDateTime bitis);
    // The ramp of a batch that waits for its answer; nothing when none waits.
    static std::optional<QVariantMap> bekleyenPartiRampasi();
    // The NR of the tank feeding this ramp warehouse with the run's gas, or -1.
    static qint64 tankDepoNrAyarla(qint64 rampaDepoNr);
    // Sends the gas lines held under `siparisID` from the tank to the ramp's warehouse; they
    // are deleted only when the service accepts the transfer.
    QCoro::Task<bool> gazTransferi(qint64 kaynakDepoNr, qint64 hedefDepoNr, qint64 siparisID);
    // Posted batches whose gas still waits for its transfer: the pending id of each.
    static QList<qint64> bekleyenGazTransferleri();
    // Tries the waiting transfer of `siparisID` again from the warehouses it was meant for.
    QCoro::Task<bool> bekleyenGazTransferi(qint64 siparisID);

    // Nothing when the call failed or its answer is not a list: callers keep what they show.
    QCoro::Task<std::optional<QList<QVariantMap>>> getDolumRampalari(QString aranan = QString());
    QCoro::Task<qint64> rampaEkleGuncelle(QVariantMap rampa);
    QCoro::Task<void> rampaSil(qint64 rampaId);

    QCoro::Task<std::optional<QList<QVariantMap>>> getDolumRaporlari(QString aranan, QDateTime tarih1, QDateTime tarih2,
        QString dolumNumarasi, QList<qint64> dolumIslemIdArray = {});
    QCoro::Task<IslemSonucu> dolumAnalizDegeriEkleGuncelle(QVariantMap analiz);

    // The run's own pending lines in the order they were written.
    static QList<QVariantMap> bekleyenSatirlar(const QString &ozelKod = QString());
    // The item of the run's first gas line; nothing while the run has none.
    static std::optional<qint64> calisanGaz();
    // The batch form of a ramp and the run's lines.
    static KavHttp::Form dolumFormu(const QVariantMap &rampa, const QList<QVariantMap> &satirlar,
        const QString &partiNo, const QDateTime &baslangic, const QDateTime &bitis);
    // A ramp's gas list: the pieces that read as whole numbers, in order; an unreadable one
    // is left out alone.
    static QList<qint64> gazListesi(const QVariant &dizi);
    static QString gazListesiMetni(const QList<qint64> &gazlar);
    // The date-time text the filling calls send.
    static QString tarihMetni(const QDateTime &t);
    // The JSON text of an analysis {guid, saflik, dolumBasinci, sicaklik}, keys in that order.
    static QString analizMetni(const QVariantMap &analiz);

private:
    // The gas of a posted batch waits for its tank transfer under an id of its own, so that
    // no other slip's line travels with it.
    static qint64 yeniTransferId(const QString &partiNo, qint64 tank, qint64 rampaDepo);
    // Static: each call holds its own clients, so a screen closed while it waits pulls
    // nothing from under it.
    static QCoro::Task<bool> gazTransferiYap(qint64 kaynakDepoNr, qint64 hedefDepoNr, qint64 siparisID);
};
