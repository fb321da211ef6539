#pragma once

#include "BllDepo.h"
#include "BllViewStokKarti.h"
#include "DolumBack.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// The ramps of the filling plant as the service lists them.
class DolumRampalariPageState : public QObject
{
    Q_OBJECT
public:
    explicit DolumRampalariPageState(QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    QString aranan;
    QList<QVariantMap> rampalar;

    QCoro::Task<void> rampalariGetir();
    // Opens the editor (a new ramp without a record) and reloads when it closes.
    QCoro::Task<void> rampaYonetim(std::optional<QVariantMap> rampa);

Q_SIGNALS:
    void degisti();

private:
    DolumBack m_dolum;
};

class DolumRampalariPage : public QWidget
{
    Q_OBJECT
public:
    explicit DolumRampalariPage(QWidget *parent = nullptr);
    DolumRampalariPageState *state() const { return m_state; }

private:
    void ciz();

    DolumRampalariPageState *m_state;
    QVBoxLayout *m_liste = nullptr;
};

// One ramp being edited: its name, count, serial numbers, warehouse, gas check and gases.
class DolumRampalariYonetimPageState : public QObject
{
    Q_OBJECT
public:
    explicit DolumRampalariYonetimPageState(std::optional<QVariantMap> rampa, QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    QVariantMap kayit;
    QList<QVariantMap> depolar;
    QList<QVariantMap> gazSatirlari; // item view rows of the ramp's gases

    static QVariantMap yeniRampa();
    void depolariGetir();
    void gazlariGetir();
    QCoro::Task<void> gazEkle();
    // tersIslem true adds the reference, false takes out its first occurrence.
    void gazEkleSil(qint64 gaz, bool tersIslem = false);
    // A text field's keystroke.
    void alanYaz(const QString &anahtar, const QString &metin);
    // A good whole number of "Rampa Tüp Adeti" or "Seri No Artan"; the field keeps the last
    // good one on junk and on an emptied text.
    void sayiYaz(const QString &anahtar, qint64 deger);
    QCoro::Task<void> rampaSil();
    QCoro::Task<void> onayla();

Q_SIGNALS:
    void degisti();
    void kapat();

private:
    DolumBack m_dolum;
    BllDepo m_depo;
    BllViewStokKarti m_viewStok;
};

class DolumRampalariYonetimPage : public QWidget
{
    Q_OBJECT
public:
    explicit DolumRampalariYonetimPage(std::optional<QVariantMap> rampa, QWidget *parent = nullptr);
    DolumRampalariYonetimPageState *state() const { return m_state; }

private:
    void gazlariCiz();

    DolumRampalariYonetimPageState *m_state;
    QVBoxLayout *m_gazlar = nullptr;
};
