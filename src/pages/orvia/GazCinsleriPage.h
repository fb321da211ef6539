#pragma once

#include "KwListeParcalari.h"
#include "TupKimlikKartiBack.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// The gases (items whose SPECODE is "GAZ") from the local item view, one row per item.
class GazCinsleriPageState : public QObject
{
    Q_OBJECT
public:
    explicit GazCinsleriPageState(int mod, QObject *parent = nullptr);

    void stokAra(const QString &aranan = QString());

    int mod() const { return m_mod; }
    QVariantMap filtre;
    QString aranan;
    QList<QVariantMap> satirlar; // {LOGICALREF, SECILI, NAME, CODE, DETAYLAR}

Q_SIGNALS:
    void degisti();

private:
    int m_mod;
};

// Mode 0 lists the gases and opens a gas's ADR data; mode 1 closes with the picked gas row.
class GazCinsleriPage : public QWidget
{
    Q_OBJECT
public:
    explicit GazCinsleriPage(int mod, QWidget *parent = nullptr);
    ~GazCinsleriPage() override;

    GazCinsleriPageState &state() { return *m_state; }
    QCoro::Task<void> sec(int sira);

private:
    void ciz();

    std::unique_ptr<GazCinsleriPageState> m_state;
    QVBoxLayout *m_liste = nullptr;
};

// The ADR record of one gas, loaded from and saved to the service.
class AdrYonetimPageState : public QObject
{
    Q_OBJECT
public:
    explicit AdrYonetimPageState(QVariantMap gaz, QObject *parent = nullptr);

    // The keys in screen order, with their labels.
    static const QList<QPair<QString, QString>> &alanlar();

    QCoro::Task<void> gazAdrBilgileriGetir();
    QCoro::Task<bool> kaydet();
    void yaz(const QString &anahtar, const QString &deger);

    const QVariantMap &gaz() const { return m_gaz; }
    QVariantMap adr;

Q_SIGNALS:
    void degisti();

private:
    QVariantMap m_gaz;
    KwListeParcalari::YuklemeSirasi m_yuklemeler;
    // The keys the user has typed into: a load arriving later leaves them as typed.
    QSet<QString> m_yazilanlar;
};

class AdrYonetimPage : public QWidget
{
    Q_OBJECT
public:
    explicit AdrYonetimPage(QVariantMap gaz, QWidget *parent = nullptr);
    ~AdrYonetimPage() override;

    AdrYonetimPageState &state() { return *m_state; }
    QCoro::Task<void> kaydet();

private:
    QCoro::Task<void> ac();
    void ciz();

    std::unique_ptr<AdrYonetimPageState> m_state;
    QVBoxLayout *m_alanlar = nullptr;
};
