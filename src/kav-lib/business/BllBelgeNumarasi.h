#pragma once

#include "BaseRepository.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

// Slip numbers of new documents and the local number series (M_DOC_NUMBER). Numbers come
// from the service with the user's templates, or from a local series; the numbers already
// stored locally always win. The answer is never empty: a unique id stands in.
class BllBelgeNumarasi : public BaseRepository
{
public:
    BllBelgeNumarasi() : BaseRepository(QStringLiteral("M_DOC_NUMBER")) { }

    // How long the service is given for a number.
    static constexpr int servisSuresiMs = 2000;

    QCoro::Task<QString> belgeNumarasiGetir(qint64 mType, qint64 trCode, qint64 accepteInv, bool faturaIrs = false);

    // Never empty: a single {DOC_SERI: ""} when the kind has no series.
    QList<QVariantMap> getLocalBelgeNumarasi(qint64 mType, qint64 trCode = 0) const;
    static QString onIzlemeOlustur(const QVariantMap &seri, qint64 mType, bool seriDahil = true);
    static QString sifirEkle(qint64 adet);
    QString getLocalNumaraOlustur(qint64 mType, qint64 trCode) const;

    // The template code of a document ("" when it has none).
    static QString sablonKodu(qint64 mType, qint64 trCode, qint64 accepteInv);
    QString sablonOnEkGetir(qint64 mType, qint64 trCode, qint64 accepteInv, bool sablondan) const;
    QString arttirilmisNumaraGetir(const QString &baslangic, qint64 mType, qint64 trCode, qint64 accepteInv,
        bool sablondan, bool faturaIrs) const;
    static QString guidGetir(qint64 mType, qint64 trCode);
    // Advances the kind's series by one after a save; failures are ignored.
    void setLocalBelgeNumarasiIT(qint64 mType, qint64 trCode) const;

private:
    QStringList kullanilanNumaralar(const QString &onEk, qint64 mType, qint64 trCode, bool faturaIrs) const;
};
