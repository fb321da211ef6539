#pragma once

#include "KwCell.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class KwAdvancedTable;
class QLabel;

// The manifold bundles without the widgets: the member cards grouped by their head, a
// cylinder added to a bundle or taken out of it. Every change is a save of one card.
class TupKimlikKartiMtpPageState : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The screen the pickers and the dialog open over.
    QPointer<QWidget> baglam;

    QCoro::Task<void> mtpListesiGetir();
    // The action dialog of a row, then its action.
    QCoro::Task<void> mtpClick(QVariantMap satir);
    // The action chosen in the row's dialog: "detay", "sil", "btnDetay" or nothing.
    QCoro::Task<QString> tupClick(QString tupStokAdi);
    QCoro::Task<void> mtpYeniTupEkle(QVariantMap grubunIlkSatiri);
    QCoro::Task<void> mtpBagCoz(QVariantMap satir);

    // Whether a cylinder of type P may join a bundle of type T: every gas of T's usage
    // rows is among P's, and every gas unit too, matched apart. T without rows fits all.
    static bool gazUyumlu(qint64 tupStokT, qint64 tupStokP);
    // The card picker over the local cards; nothing when it is closed.
    static QCoro::Task<std::optional<QVariantMap>> kartSec(QWidget *baglam);
    // The card as saved: the grid's own keys left out.
    static QVariantMap kayitKarti(QVariantMap satir);

    // The grid's key of a bundle's label: the bundle name and its head's serial.
    static const QString etiketAlani;

    QList<QVariantMap> satirlar;
    // The newest load failed: the rows are the last good ones.
    bool yuklemeHatasi = false;

Q_SIGNALS:
    void degisti();

private:
    QString basSeriNo(const QVariant &parentId, const QList<QVariantMap> &satirlar) const;
};

// The bundle list: the members grouped by bundle, with the builder behind its add button.
class TupKimlikKartiMtpPage : public QWidget
{
    Q_OBJECT
public:
    explicit TupKimlikKartiMtpPage(QWidget *parent = nullptr);
    ~TupKimlikKartiMtpPage() override;

    TupKimlikKartiMtpPageState &state() { return *m_state; }
    KwAdvancedTable *tablo() const { return m_tablo; }
    // The builder in a modal; the list loads again however it closes.
    QCoro::Task<void> olustur();

private:
    std::unique_ptr<TupKimlikKartiMtpPageState> m_state;
    KwCells m_sutunlar;
    KwAdvancedTable *m_tablo = nullptr;
    QWidget *m_hataYeri = nullptr;
};

// The bundle builder: a head card, then one cylinder bound to it.
class TupKimlikKartiMtpOlusturPage : public QWidget
{
    Q_OBJECT
public:
    explicit TupKimlikKartiMtpOlusturPage(QWidget *parent = nullptr);

    QCoro::Task<void> mtpSecModal();
    // Does nothing until a head with an ID above 0 is chosen.
    QCoro::Task<void> mtpYeniTupEkle();

    QVariantMap bas;

private:
    void yenile();
    QLabel *m_bas = nullptr;
};
