#pragma once

#include "KwDialogs.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <qcoro/qcorotask.h>

class QTimer;
class QWidget;

// Set-up by phone number without its widgets: the central service is asked for the user
// of the number, a code goes out by SMS, the code typed back releases the answer.
class MobilGirisBack : public QObject
{
    Q_OBJECT
public:
    enum class Dogrulama {
        Dogru,
        Yanlis,
        YeniKodGerekli // the countdown ran out or too many wrong codes
    };
    static constexpr int enCokYanlis = 5;
    static constexpr int sureSaniye = 60;

    using SmsGonderici = std::function<QCoro::Task<void>(QString metin, QString telefon)>;

    explicit MobilGirisBack(QObject *parent = nullptr);
    ~MobilGirisBack() override;

    // The central service's address, supplied with the installation.
    QString merkezAdresi;
    SmsGonderici smsGonderici;
    int saniyeMs = 1000; // one step of the countdown

    bool kodGonderildi() const { return m_kodGonderildi; }
    int geriSayim() const { return m_geriSayim; }

    QCoro::Task<bool> smsGonder(QWidget *context, QString telefon);
    QCoro::Task<bool> kullaniciDogrula(QWidget *context, QString telefon);
    Dogrulama smsDogrula(const QString &kod);
    // The central service's answer; handed over only after a correct code.
    QVariantMap cevap() const;

    // Four digits from the system's secure random source, leading zeros kept.
    static QString dogrulamaKoduOlustur();
    // The code's SMS through the installation's set-up SMS account.
    static QCoro::Task<void> kurulumSmsGonder(QString metin, QString telefon);

Q_SIGNALS:
    void geriSayimDegisti(int kalan);
    void degisti();

private:
    void timerInit();

    bool m_kodGonderildi = false;
    QString m_kod;
    int m_geriSayim = sureSaniye;
    int m_yanlis = 0;
    bool m_dogrulandi = false;
    // Held in memory only: never shown, logged or stored.
    QVariantMap m_cevap;
    QTimer *m_zamanlayici = nullptr;
    KwDialogs m_dialogs;
};
