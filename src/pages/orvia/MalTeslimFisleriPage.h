#pragma once

#include "KavHttp.h"
#include "KwDialogs.h"
#include "M_ORDER_LINE.h"
#include "MalTeslimFisiEkBilgiler.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;
class QPushButton;
class KwSearchBar;

// The goods delivery slips of one day (all kinds, or warehouse transfers only) as the
// service returns them, their detail and their printing; no widget code.
class MalTeslimFisleriPageState : public QObject
{
    Q_OBJECT
public:
    explicit MalTeslimFisleriPageState(bool sadeceTransferler, QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    const bool sadeceTransferler;
    QDate gun = QDate::currentDate();
    QString aramaMetni;
    QList<QVariantMap> depolar;
    QList<QVariantMap> fisler;
    // The newest load failed: the slips are the last good ones.
    bool yuklemeHatasi = false;

    QCoro::Task<void> initState();
    QCoro::Task<void> malTeslimFisleriMetod();
    // Every local warehouse, not one page of them: a slip names any of them.
    void getDepolar();
    QString getDepoAdi(qint64 nr) const;
    // The row's description: "source -> target" for a transfer, else the customer's title.
    QString aciklama(const QVariantMap &fis) const;
    // The first line's date as "dd.MM.yyyy HH:mm" (or the given form), "" without lines.
    static QString tarihMetni(const QVariantMap &fis, const QString &bicim = QStringLiteral("dd.MM.yyyy HH:mm"));

    QCoro::Task<std::optional<QVariantList>> getDetaylar(QString docode);
    QCoro::Task<std::optional<QVariantList>> getYazdirilacakDetaylar(QString docode);
    QCoro::Task<void> detaylarPage(QVariantMap fis);
    QCoro::Task<void> yazdirmaIslemleri(QVariantMap fis);
    QCoro::Task<void> tarihSec();

    // The print; the print repository unless a test looks on.
    std::function<QCoro::Task<void>(MalTeslimFisiEkBilgiler, QList<M_ORDER_LINE>, QVariantList, int)> yazdirici;

Q_SIGNALS:
    void degisti();

private:
    KavHttp m_http;
    KwDialogs m_dialogs;
};

class MalTeslimFisleriPage : public QWidget
{
    Q_OBJECT
public:
    explicit MalTeslimFisleriPage(bool sadeceTransferler, QWidget *parent = nullptr);
    MalTeslimFisleriPageState *state() const { return m_state; }

private:
    void yenile();

    MalTeslimFisleriPageState *m_state;
    QVBoxLayout *m_liste = nullptr;
    QPushButton *m_gun = nullptr;
};

// One slip: its header tiles and its cylinders with their gas movements.
class MalTeslimFisDetayPage : public QWidget
{
    Q_OBJECT
public:
    MalTeslimFisDetayPage(QVariantMap fis, QVariantList detaySatirlari, QWidget *parent = nullptr);

    // The slip's cylinders as cylinder lines, shown in a modal.
    QCoro::Task<void> tupKimlikKartiEklenenPage();
    // The detail rows read as cylinder lines.
    static QList<QVariantMap> tupSatirlari(const QVariantList &detaylar);
    // "->  (" amount "  " unit ") " definition, one per gas movement.
    static QStringList gazSatirlari(const QVariantMap &detay);
    QCoro::Task<void> detayTikla(QVariantMap detay);

private:
    QVariantMap m_fis;
    QVariantList m_detaylar;
};
