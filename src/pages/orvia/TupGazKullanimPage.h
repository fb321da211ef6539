#pragma once

#include "TupKimlikKartiBack.h"

#include <QList>
#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// The gas usages of one cylinder type, edited on the service; without widgets.
class TupGazKullanimPageState : public QObject
{
    Q_OBJECT
public:
    explicit TupGazKullanimPageState(QVariantMap arguman, QObject *parent = nullptr);

    // False when the type is not in the local item view (the page then closes).
    QCoro::Task<bool> acilis();
    void gazEkle(const QVariantMap &gaz);
    void carpanDegistir(int sira, bool kullan);
    // A good value of a row's number field, rounded to the company's decimals; the field keeps
    // the last good value on junk.
    void miktarYaz(int sira, const QString &anahtar, double deger);
    // True when the row left the list.
    QCoro::Task<bool> sil(int sira);
    QCoro::Task<bool> kaydet();

    QList<QVariantMap> satirlar;
    QVariantMap tupSatiri;

Q_SIGNALS:
    void degisti();

private:
    QVariantMap m_arguman;
};

class TupGazKullanimPage : public QWidget
{
    Q_OBJECT
public:
    explicit TupGazKullanimPage(QVariantMap arguman, QWidget *parent = nullptr);
    ~TupGazKullanimPage() override;

    TupGazKullanimPageState &state() { return *m_state; }
    QCoro::Task<void> gazSec();
    QCoro::Task<void> sil(int sira);
    QCoro::Task<void> kaydet();

private:
    QCoro::Task<void> ac();
    void ciz();

    std::unique_ptr<TupGazKullanimPageState> m_state;
    QVBoxLayout *m_liste = nullptr;
};
