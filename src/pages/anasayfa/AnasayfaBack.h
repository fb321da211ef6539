#pragma once

#include "KavLocalStorage.h"
#include "Sync.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <qcoro/qcorotask.h>

// What the home page shows and counts, without its widgets: the menu entries and tabs of
// the signed-in user, the send-state counts and the one timer of automatic sync.
class AnasayfaBack : public QObject
{
    Q_OBJECT
public:
    explicit AnasayfaBack(QObject *parent = nullptr);
    ~AnasayfaBack() override;

    int bekleyenFisSayisi = 0;
    int gonderilmeyenFaturaSayisi = 0;
    int gonderilmeyenSiparisSayisi = 0;
    int gonderilmeyenTahsilatSayisi = 0;
    int gonderilmeyenIrsaliyeSayisi = 0;
    int fislerRozetSayisi = 0;
    int hataliFisSayisi = 0;
    QVariantList menuler;
    QVariantList sekmeler;

    void sayfalariAyarla();
    QCoro::Task<void> gonderAlCallBack();
    void bekleyenGonderilmeyenFisler();
    // Leaving through the exit entry signs the user out: user, rights and token go, so
    // no later tick finds anybody signed in.
    void cikisYap();

    // Entries of a tab, in their order in menuler.
    QVariantList sekmeGirisleri(const QVariantMap &sekme) const;
    // The count of a tile's badge; 0 for a tile without one.
    int rozetSayisi(const QString &pageComponent) const;

    Sync &sync() { return m_sync; }

    // The home page whose state the timer's ticks work on: the one created last.
    static AnasayfaBack *gecerli();

    // "45 Sn." up to a minute, "2 Dk." above.
    static QString gecenSureMetni(qint64 saniye);
    // Seconds since the last push stored under "SonSenkronZamani"; 0 when none.
    static qint64 sonSenkrondanBeri();

    static bool otoSync();

Q_SIGNALS:
    void degisti();

private:
    void zamanlayiciKur();

    KavLocalStorage m_localStorage;
    Sync m_sync;
};
