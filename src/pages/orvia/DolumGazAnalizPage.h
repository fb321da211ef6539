#pragma once

#include "DolumBack.h"
#include "KavHttp.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class KwAdvancedTable;
class QVBoxLayout;

// The gas analysis of one filling batch: the batch values applied to every cylinder, or a
// cylinder's own values, each sent as that cylinder's analysis row.
class DolumGazAnalizPageState : public QObject
{
    Q_OBJECT
public:
    DolumGazAnalizPageState(
        std::optional<QVariantMap> dolumRaporu, QList<qint64> dolumIslemIdleri, QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    std::optional<QVariantMap> rapor;
    const QList<qint64> dolumIslemIdleri;
    // the batch row's values, null until typed
    QVariantMap topluAnaliz;
    // each cylinder's values by card id, filled from its first analysis row
    QHash<qint64, QVariantMap> tupAnalizleri;

    static QVariantMap bosAnaliz();
    // The record to show first: the given one, else the batch fetched by its ids.
    QCoro::Task<void> initState();
    // true when the batch was read again.
    QCoro::Task<bool> dolumIslemGetir(QList<qint64> idler);
    // The batch's analysis rows of one cylinder.
    static QList<QVariantMap> analizSatirlari(const QVariantMap &rapor, qint64 tkkId);
    // The values of an analysis row's TEST_SONUC_JSON, null where it has none.
    static QVariantMap analizDegerleri(const QVariantMap &satir);
    // Applies the values to the given cylinders (all of the batch when none), one request each.
    QCoro::Task<void> dolumAnalizDegeriEkleGuncelle(
        QVariantMap analiz, std::optional<QList<QVariantMap>> dolumHareket = std::nullopt);
    QList<QVariantMap> hareketler() const;

Q_SIGNALS:
    void degisti();

private:
    void tupAnalizleriniDoldur();

    DolumBack m_dolum;
};

class DolumGazAnalizPage : public QWidget
{
    Q_OBJECT
public:
    DolumGazAnalizPage(
        std::optional<QVariantMap> dolumRaporu, QList<qint64> dolumIslemIdleri, QWidget *parent = nullptr);
    DolumGazAnalizPageState *state() const { return m_state; }

private:
    void ciz();

    DolumGazAnalizPageState *m_state;
    QVBoxLayout *m_govde = nullptr;
};

// The lab analysis rows by date and ramp; a row opens its batch's analysis.
class RaporGazLabAnalizPageState : public QObject
{
    Q_OBJECT
public:
    explicit RaporGazLabAnalizPageState(QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    QString aranan;
    QDateTime tarih1;
    QDateTime tarih2;
    qint64 rampaId = -1;
    QList<QVariantMap> rampalar;
    QList<QVariantMap> satirlar;
    // The newest run failed: the rows are the last good ones.
    bool yuklemeHatasi = false;

    QCoro::Task<void> initState();
    QCoro::Task<void> raporListeMetod();
    QCoro::Task<void> dolumGazAnalizYonetim(QVariantMap satir);
    // {saflik, dolumBasinci, sicaklik} of a row, "" where missing.
    static QVariantMap analizSonuclari(const QVariantMap &satir);

Q_SIGNALS:
    void degisti();

private:
    DolumBack m_dolum;
};

class RaporGazLabAnalizPage : public QWidget
{
    Q_OBJECT
public:
    explicit RaporGazLabAnalizPage(QWidget *parent = nullptr);
    ~RaporGazLabAnalizPage() override;
    RaporGazLabAnalizPageState *state() const { return m_state; }
    KwAdvancedTable *tablo() const;

private:
    void cekmeceyiCiz();

    RaporGazLabAnalizPageState *m_state;
    std::unique_ptr<class RaporCercevesi> m_cerceve;
    QVBoxLayout *m_cekmece = nullptr;
};
