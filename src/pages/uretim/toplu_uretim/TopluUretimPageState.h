#pragma once

#include "TopluUretimBack.h"
#include "UretimBack.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

// Products gathered for one bulk run, each matched with its recipe as it comes in; an
// entry without a recipe stays in the list and is not produced. No widget code.
class TopluUretimPageState : public QObject
{
    Q_OBJECT
public:
    explicit TopluUretimPageState(QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    TopluUretimListesi liste;
    QString aramaMetni;
    // Guards only the centred "add product" button.
    bool mesgul = false;

    QCoro::Task<void> stokAra();
    QCoro::Task<void> urunEkle();
    QCoro::Task<void> barkodOkut();
    void detayEkle(const QVariantMap &satir);
    void miktarArttirAzalt(bool arttir, const QVariantMap &satir);
    // The quantity field's value; the field refuses junk, 0 and negatives.
    void miktarYaz(const QVariantMap &satir, double miktar);
    void kayitSil(const QVariantMap &satir);
    QCoro::Task<void> listeyiTemizle();
    QCoro::Task<void> receteYonetmiPage(QVariantMap satir);
    QCoro::Task<void> topluUretimOnaySayfasi();

    static bool receteli(const QVariantMap &satir);

Q_SIGNALS:
    void degisti();

private:
    QCoro::Task<void> ekle(QList<QVariantMap> urunler);
    TopluUretimBack m_back;
    UretimBack m_uretim;
    KwDialogs m_dialogs;
};

// The approval of a bulk run: every row is produced in turn, the refused ones are named at
// the end. Closes with {islem: 1, hatalilar: the refused rows} after a run.
class TopluUretimOnayPageState : public QObject
{
    Q_OBJECT
public:
    explicit TopluUretimOnayPageState(QList<QVariantMap> satirlar, QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    const QList<QVariantMap> satirlar;
    bool altUretim = false;

    QCoro::Task<void> uret();
    // One entry's run is kept under this key from its first send until the service answers,
    // so a retry after a lost answer books it once.
    static QString bekleyenAnahtari(const QVariantMap &satir);

Q_SIGNALS:
    void kapat(QVariantMap sonuc);

private:
    bool m_calisiyor = false;
    UretimBack m_uretim;
    KwDialogs m_dialogs;
};
