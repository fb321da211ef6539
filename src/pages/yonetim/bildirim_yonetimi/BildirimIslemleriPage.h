#pragma once

#include "BildirimYonetimiBack.h"
#include "BllSabit.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTime>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class KwAppBar;
class QToolButton;
class QVBoxLayout;

// One notification template being written: an ordinary template, a one-off notification
// sent at once (gonderimModu), or the CRM day-end mail template (sablonTuru 2) with the
// days and time of that mail.
class BildirimIslemleriPageState : public QObject
{
    Q_OBJECT
public:
    BildirimIslemleriPageState(std::optional<QVariantMap> sablon, bool gonderimModu, int sablonTuru,
        const QDateTime &simdi = QDateTime::currentDateTime(), QObject *parent = nullptr);

    // The day names as the company settings hold them, in week order.
    static const QStringList &gunAdlari();

    // Constants, users, the day-end report text and, for the day-end template, the
    // template itself; the overlay is closed in every case.
    QCoro::Task<void> getTemeller(QWidget *context);
    // False when the template list could not be fetched.
    QCoro::Task<bool> getCRMBildirimSablon();

    // Shows the warning and answers false when the title or the content is empty.
    bool kontrol();
    // True when the screen is to close.
    QCoro::Task<bool> kaydet();
    // Asks first; true when the template was deleted and the screen is to close.
    QCoro::Task<bool> sil(QWidget *context);
    QCoro::Task<void> selectTime(QWidget *context);

    void alanDegisti(const QString &alan, const QString &metin);
    void turSecildi(const QVariant &tur);
    void tarihSecildi(const QString &alan, const QVariant &tarih);
    void modullerSecildi(const QVariantList &idler);
    void kullanicilarSecildi(const QVariantList &idler);

    // The mail days of the company settings; empty when none are stored.
    static QStringList mailGunleri();
    static void mailGunleriYaz(const QStringList &gunler);
    // Ticking appends the day, unticking removes it.
    static QStringList gunIsaretle(QStringList gunler, const QString &gun, bool isaretli);
    // Where the time picker starts: the stored hour and minute, 23:10 for a missing one.
    static QTime mailSaati();

    // The ids of a JSON array text; empty for any other text.
    static QVariantList idler(const QVariant &jsonMetni);

    // Sends a one-off notification; BllBildirim::bildirimGonder unless a test puts its own.
    using Gonderici = std::function<QCoro::Task<void>(int modul, QList<qint64> alicilar, QString baslik,
        QString icerik, int tur)>;
    void gondericiKur(Gonderici g) { m_gonderici = std::move(g); }

    const QVariantMap &sablon() const { return m_sablon; }
    bool gonderimModu() const { return m_gonderimModu; }
    int sablonTuru() const { return m_sablonTuru; }
    const M_SABIT_MODEL &sabitler() const { return m_sabitler; }
    const QVariantList &kullanicilar() const { return m_kullanicilar; }
    const QString &raporMetni() const { return m_rapor; }
    bool silinebilir() const;
    // Loading has finished, well or not.
    bool yuklendi() const { return m_yuklendi; }

Q_SIGNALS:
    void degisti();

private:
    QVariantMap yeniSablon(const QDateTime &simdi) const;

    QVariantMap m_sablon;
    bool m_gonderimModu;
    int m_sablonTuru;
    // The day-end template is saved only once the list told whether one exists.
    bool m_gunSonuBilinir = false;
    bool m_yuklendi = false;
    M_SABIT_MODEL m_sabitler;
    QVariantList m_kullanicilar;
    QString m_rapor;
    BildirimYonetimiBack m_back;
    Gonderici m_gonderici;
};

class BildirimIslemleriPage : public QWidget
{
    Q_OBJECT
public:
    BildirimIslemleriPage(std::optional<QVariantMap> sablon, bool gonderimModu, int sablonTuru, QWidget *parent = nullptr);

    BildirimIslemleriPageState *durum() const { return m_durum; }
    QCoro::Task<void> kaydet();
    QCoro::Task<void> sil();
    QCoro::Task<void> showDaysSelectionDialog();

private:
    void ciz();

    BildirimIslemleriPageState *m_durum;
    // the record as it was read: leaving with anything else asks first
    std::optional<QVariantMap> m_okunan;
    KwAppBar *m_bar = nullptr;
    QToolButton *m_sil = nullptr;
    QVBoxLayout *m_form = nullptr;
    // The choices the multiple-choice dialogs edit in place.
    QVariantList m_moduller;
    QVariantList m_alicilar;
};
