#pragma once

#include "KavHttp.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QCalendarWidget;
class QVBoxLayout;

// The signed-in user's agenda: every entry read at once, the selected day's entries picked
// here.
class AjandaPageState : public QObject
{
    Q_OBJECT
public:
    explicit AjandaPageState(const QDateTime &acilis = QDateTime::currentDateTime(), QObject *parent = nullptr);

    // Opening: the read, then the selected day's entries.
    QCoro::Task<void> ac();
    QCoro::Task<void> verileriGetir();
    // The entries due on that calendar day (year, month and day), in the order read.
    QList<QVariantMap> getVeriler(const QDateTime &gun) const;
    // The calendar's day choice: the focused day becomes the selected one and its entries the
    // day list.
    void tarihSec(const QDateTime &secilen, const QDateTime &odak);
    // Another month turned to: its first day is selected, the day list stays as it was.
    void ayDegisti(int yil, int ay);
    // Opens the entry editor (-1: a new entry) and reads the entries again when it closes.
    QCoro::Task<void> ajandaKayitEkleGuncelle(QWidget *context, qint64 dataId = -1);

    // The entries of the day list.
    const QList<QVariantMap> &ajandaNotifier() const { return m_gunluk; }
    const QList<QVariantMap> &kayitlar() const { return m_kayitlar; }
    const QDateTime &seciliGun() const { return m_secili; }
    // The days that hold at least one entry, for the calendar's marks.
    QSet<QDate> isaretliGunler() const;

    // An entry's due moment in local time; none when TARIH does not read.
    static std::optional<QDateTime> kayitZamani(const QVariantMap &kayit);
    // BASLIK and ACIKLAMA of OZEL_ALAN1; empty when it is not a JSON object.
    static QString baslik(const QVariantMap &kayit);
    static QString aciklama(const QVariantMap &kayit);
    // "<CARI_UNVAN> - dd.MM.yyyy HH:mm".
    static QString altSatir(const QVariantMap &kayit);

Q_SIGNALS:
    void degisti();

private:
    QList<QVariantMap> m_kayitlar;
    QList<QVariantMap> m_gunluk;
    QDateTime m_secili;
};

class AjandaPage : public QWidget
{
    Q_OBJECT
public:
    explicit AjandaPage(QWidget *parent = nullptr);

    AjandaPageState *durum() const { return m_durum; }
    QCalendarWidget *takvim() const { return m_takvim; }

private:
    void ciz();

    AjandaPageState *m_durum;
    QCalendarWidget *m_takvim;
    QVBoxLayout *m_liste;
    QSet<QDate> m_isaretli;
    bool m_ciziyor = false;
};
