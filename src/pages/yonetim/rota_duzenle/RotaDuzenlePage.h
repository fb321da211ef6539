#pragma once

#include "BllCariKart.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class KwAdvancedTable;
class QLineEdit;

// The visiting days and interval of the customers; every change is one save of the card.
class RotaDuzenlePageState : public QObject
{
    Q_OBJECT
public:
    explicit RotaDuzenlePageState(QObject *parent = nullptr);

    // Active customers whose name or code holds the text; the rows are replaced.
    void carileriGetir();
    // Flips the day (ID 1 Monday .. 7 Sunday) of the customer and saves the card.
    QCoro::Task<void> rotaSec(QVariantMap satir, int gunId, QVariantList gunler);
    // Sets the interval in days and saves the card.
    QCoro::Task<void> rotaSikligiDegistir(QVariantMap satir, qint64 aralik);

    // The interval choice shown for a stored interval: CLORDFREQ / 7, 1 for 0 or none.
    static int siklikSecimi(const QVariant &clordfreq);
    // The days a choice stores: 7, 14, 21, 28; 0 for any other.
    static qint64 siklikGunu(int secim);
    // The text of the choice shown, in the current language.
    static QString siklikAdi(const QVariant &clordfreq);

    QString aranan;
    const QList<QVariantMap> &satirlar() const { return m_satirlar; }

Q_SIGNALS:
    void degisti();

private:
    QCoro::Task<void> kaydet(QVariantMap kart);

    QList<QVariantMap> m_satirlar;
    bool m_mesgul = false;
};

class RotaDuzenlePage : public QWidget
{
    Q_OBJECT
public:
    explicit RotaDuzenlePage(QWidget *parent = nullptr);

    RotaDuzenlePageState *durum() const { return m_durum; }
    KwAdvancedTable *tablo() const { return m_tablo; }
    // The interval dialog of a row: a choice other than the one shown is saved.
    QCoro::Task<void> siklikSor(QVariantMap satir);

private:
    RotaDuzenlePageState *m_durum;
    KwAdvancedTable *m_tablo;
    QLineEdit *m_arama = nullptr;
};
