#pragma once

#include "IslemSonucu.h"
#include "KavHttp.h"
#include "KavLocalStorage.h"
#include "Ortak.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

// The named choices of a production run.
struct UretimSecenekleri
{
    bool takimBoz = false; // disassembly: the recipe run backwards
    QVariantList detaylar; // a manual run's lines, amounts for the whole run
    std::optional<qint64> kaynakDepo;
    std::optional<qint64> hedefDepo;
    bool altUretim = false; // the sub-recipes of the materials are produced too
    // Where an unanswered run is kept: while it is kept, a run under the same key goes again
    // exactly as it went, so the service books it once. Empty: nothing is kept.
    QString bekleyenAnahtari;
};

// The production screens' link to the service: recipes, runs and reports live there, not
// in the local database. Fields go out in a fixed order; a failure never throws.
class UretimBack
{
public:
    using Alanlar = QList<QPair<QString, QString>>;

    // The recipes of a product (-1: all) the user's recipe code allows; with a top category
    // that lists products, only theirs and the lower category's (none given lists none).
    // Nothing when the answer holds no list.
    QCoro::Task<std::optional<QList<QVariantMap>>> getReceteler(qint64 urunId, QString aranan = QString(),
        std::optional<QVariantMap> ustKategori = std::nullopt, QVariantMap altKategori = QVariantMap(),
        bool showLoading = false);
    // True exactly when the service made the production.
    QCoro::Task<bool> uret(
        double miktar, QDateTime tarih, qint64 receteRef, QString belgeNo, UretimSecenekleri secenekler = {});
    // master_json then detaylar_json; the answer as it came.
    QCoro::Task<IslemSonucu> receteEkleGuncelle(Alanlar alanlar);
    QCoro::Task<bool> receteSil(qint64 receteRef);
    QCoro::Task<std::optional<QList<QVariantMap>>> getUretimRaporlari(QString aranan, QDateTime tarih);
    QCoro::Task<std::optional<QList<QVariantMap>>> getSatisReceteleri(QString aranan, QDateTime tarih);

    // The references listed by a category's URUNLER (a JSON array as text, or a list).
    static QList<qint64> urunReferanslari(const QVariant &urunler);
    // The quantity of a run as the service reads it: Turkish separators, eight decimals.
    static QString miktarMetni(double miktar);

private:
    QCoro::Task<IslemSonucu> gonder(QString yol, Alanlar alanlar, bool showLoading);
    QCoro::Task<std::optional<QList<QVariantMap>>> liste(QString yol, Alanlar alanlar, bool showLoading = false);

    KavLocalStorage m_localStorage;
    KavHttp m_http;
    Ortak m_ortak;
};
