#pragma once

#include "KwListeCercevesi.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// The day-end summary's state: the chosen salesmen and their choices, the request fields,
// the totals per kind and per customer, the print and the drawer's entries.
class GunSonuPageState : public QObject
{
    Q_OBJECT
public:
    explicit GunSonuPageState(QWidget *context, QObject *parent = nullptr);

    QPointer<QWidget> context;
    std::function<QDateTime()> saat = [] { return QDateTime::currentDateTime(); };

    QList<qint64> secilenler;
    QList<QVariantMap> satisElemanlari;
    QMap<QString, QString> istek;
    bool toplam = false;
    bool liste = false;
    QList<QVariantMap> turToplamlari;
    QList<QList<QVariantMap>> cariGruplari;
    QList<QVariantMap> cariSatirlari;
    QString disaAktarimBasligi;
    // The newest fetch brought no rows: what its bar says.
    std::optional<KwYuklemeHatasi> yuklemeHatasi;

    QCoro::Task<void> gunSonuGetir();
    QCoro::Task<void> satisElemanlariGetir();
    QCoro::Task<void> gunSonuYazdir();

    // Rows by ISLEM_ADI and currency in first-occurrence order: {NAME, TOTAL, TRCURR, DOVIZ}
    // (DOVIZ the currency's symbol).
    static QList<QVariantMap> turlereGore(const QList<QVariantMap> &satirlar);
    // Rows by customer, then by kind and currency: {NAME, CL_DEFINITION, TOTAL, TRCODE, TRCURR,
    // DOVIZ}.
    static QList<QList<QVariantMap>> carilereGore(const QList<QVariantMap> &satirlar);
    // The symbol of a TRCURR; empty when it has none.
    static QString dovizSimgesi(const QVariant &trcurr);
    // A total row's amount as shown: its symbol (when it has one) and the money text.
    static QString simgeliTutar(const QVariantMap &satir);
    // The print's HTML from the template; none when a line marker is missing.
    static std::optional<QString> yazdirmaHtml(const QString &sablon, const QList<QVariantMap> &turler,
        const QList<QList<QVariantMap>> &gruplar, const QString &satisElemani, const QDateTime &zaman);

    qint64 ilkSecilen() const { return secilenler.isEmpty() ? -1 : secilenler.first(); }
    // The first salesman choice whose SLSMAN_REF is the first chosen.
    std::optional<QVariantMap> eslesenKullanici() const;

    struct CekmeceGirdisi
    {
        QString metin; // a language key
        char16_t ikon;
        QString sinif;
        QVariantMap argumanlar;
    };
    // The drawer's entries, those behind rights only when the rights allow them.
    QList<CekmeceGirdisi> cekmeceGirdileri() const;
    QCoro::Task<void> girdiAc(CekmeceGirdisi girdi);

Q_SIGNALS:
    void degisti();

private:
    int m_istekNo = 0;
};
