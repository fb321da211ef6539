#pragma once

#include "KavHttp.h"
#include "KwCell.h"

#include <QList>
#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class KwAdvancedTable;

// The currencies with their in-use flags, edited as copies of the process-wide list.
class DovizYonetimiPageState : public QObject
{
    Q_OBJECT
public:
    explicit DovizYonetimiPageState(QObject *parent = nullptr);

    const QList<QVariantMap> &satirlar() const { return m_satirlar; }
    // The grid's columns; the tick box writes back into these rows.
    KwCells sutunlar();

    void aktifDegistir(const QVariantMap &satir, bool aktif);
    static bool aktif(const QVariantMap &satir);
    // The symbol, the code when there is none.
    static QString simge(const QVariantMap &satir);
    // The name shown: the two built-in entries (no ID of the service) in the chosen language.
    static QString ad(const QVariantMap &satir);
    // Only currencies of the service (ID above 0) are sent.
    static QList<QVariantMap> gonderilecekler(const QList<QVariantMap> &satirlar);
    // A flag differs from what was read or last saved.
    bool kaydedilmemisVar() const;

    // Sends the flags, then downloads the currencies again in the background; true when
    // the service took them. Either way it says so.
    QCoro::Task<bool> dovizCinsleriKaydet();

Q_SIGNALS:
    void degisti();

private:
    QList<QVariantMap> m_satirlar;
    QList<QVariantMap> m_kaydedilen;
};

class DovizYonetimiPage : public QWidget
{
    Q_OBJECT
public:
    explicit DovizYonetimiPage(QWidget *parent = nullptr);

    DovizYonetimiPageState *durum() const { return m_durum; }
    KwAdvancedTable *tablo() const { return m_tablo; }

private:
    QCoro::Task<void> kaydetIsi();

    DovizYonetimiPageState *m_durum;
    KwAdvancedTable *m_tablo;
};
