#pragma once

#include "BllDepo.h"
#include "BllKullanici.h"
#include "KavHttp.h"
#include "KavLocalStorage.h"
#include "KwCell.h"
#include "KwDialogs.h"

#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

class QWidget;

// The current counting list and its saving for a warehouse.
class SayimListesiPageState : public QObject
{
    Q_OBJECT
public:
    explicit SayimListesiPageState(QWidget *baglam, QObject *parent = nullptr);

    QList<QVariantMap> satirlar;

    QCoro::Task<void> sayimListesiGetir();
    QCoro::Task<void> sayimListesiKaydet();
    // The warehouse the list is saved for without asking; -1 for none.
    static qint64 onSeciliDepo(const QVariant &kendiDepo, const QList<QVariantMap> &yetkililer);

    static KwCells sutunlar();

Q_SIGNALS:
    void degisti();

private:
    QWidget *m_baglam;
    KavHttp m_http;
    KwDialogs m_dialogs;
    BllDepo m_depo;
    KavLocalStorage m_localStorage;
};

// The single count records of a period, filtered by date, state and user.
class SayimListesiGrupsuzPageState : public QObject
{
    Q_OBJECT
public:
    explicit SayimListesiGrupsuzPageState(
        QWidget *baglam, QDateTime simdi = QDateTime::currentDateTime(), QObject *parent = nullptr);

    // Sent whole as the form of "/Malzeme/SayimListesiGrupsuz".
    QMap<QString, QString> filtre;
    QList<QVariantMap> satirlar;
    QVariantList kullanicilar;

    QCoro::Task<void> raporGetir();
    void kullanicilariGetir();
    void tarihSecildi(const QString &alan, const QVariant &deger);
    void filtreDegisti(const QString &alan, const QString &deger);

    static KwCells sutunlar();
    static QVariantList durumlar();

Q_SIGNALS:
    void degisti();

private:
    QWidget *m_baglam;
    KavHttp m_http;
    KwDialogs m_dialogs;
    BllKullanici m_kullanici;
};
