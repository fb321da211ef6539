#pragma once

#include "KwDialogs.h"
#include "KwListeParcalari.h"
#include "SevkIslemleriBack.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

// The rows of an ERP list in preparation order (tracking number), which a user with the
// ordering right can rearrange and save as the documents' new tracking numbers.
class TakipNoSiraliListe : public QObject
{
    Q_OBJECT
public:
    // kayitTuru: "1" orders, "2" stock slips.
    TakipNoSiraliListe(QString kayitTuru, QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    QList<QVariantMap> satirlar;
    bool duzenlemeModu = false;
    QString aranan;
    QDateTime tarih1 = QDateTime::currentDateTime().addSecs(-864000);
    QDateTime tarih2 = QDateTime::currentDateTime();

    // Numbered rows by their number (text that is no whole number as 0), the unnumbered
    // ones after them, equal among themselves; the order of equals is kept.
    static bool oncekiMi(const QVariantMap &a, const QVariantMap &b);
    static void sirala(QList<QVariantMap> &l);
    // A row dragged from eski to yeni, both counted in the list before the move.
    void tasi(int eski, int yeni);
    static bool siralamaYetkisi();
    // The edit button: leaving edit mode asks whether to save.
    QCoro::Task<void> toggleEditingMode();
    QCoro::Task<void> updateDocTrackingNumbers();

Q_SIGNALS:
    void degisti();

protected:
    const QString m_kayitTuru;
    KwDialogs m_dialogs;
    SevkIslemleriBack m_sevk;
    KwListeParcalari::YuklemeSirasi m_yuklemeler;
};

// Orders to prepare: the ERP's shippable orders not yet fully shipped, for order control
// (1), order to invoice (2) and order to dispatch note (3).
class KontrolluSevkSiparisPageState : public TakipNoSiraliListe
{
    Q_OBJECT
public:
    KontrolluSevkSiparisPageState(qint64 tur, QString menuBileseni, QObject *parent = nullptr);

    const qint64 tur;
    const QString menuBileseni;
    QString baslik() const;

    QCoro::Task<void> sistemSiparisleriGetir();
    QList<QVariantMap> satislar() const;
    QList<QVariantMap> satinalmalar() const;

    // The language key of a row's shipment text, and its icon's colour.
    static QString aciklamaGetir(const QVariantMap &satir);
    static QColor ikonRengi(const QVariantMap &satir);
    // The order control screen for the row; sekme 1 sales, 2 purchase, 0 from the edit list.
    QCoro::Task<void> siparisAc(QVariantMap satir, qint64 sekme);
};

// Dispatch notes to turn into invoices (1) or transfers to control (4), in preparation order.
class KontrolluSevkStokFisPageState : public TakipNoSiraliListe
{
    Q_OBJECT
public:
    KontrolluSevkStokFisPageState(qint64 tur, QString menuBileseni, QObject *parent = nullptr);

    const qint64 tur;
    const QString menuBileseni;
    QString baslik() const;

    QCoro::Task<void> fisleriGetir();
    QCoro::Task<void> fisAc(QVariantMap satir);
};

// Invoices (2) or dispatch notes (3) to prepare, and those prepared.
class KontrolluSevkStokFisIrsaliyeKontrolPageState : public QObject
{
    Q_OBJECT
public:
    explicit KontrolluSevkStokFisIrsaliyeKontrolPageState(qint64 tur, QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    const qint64 tur;
    // 0 "Hazırlanacaklar", 1 "Hazırlar".
    int grup = 0;
    QString title = QStringLiteral("İrsaliye");
    QString aranan;
    QDateTime tarih1 = QDateTime::currentDateTime();
    QDateTime tarih2 = QDateTime::currentDateTime().addSecs(86400);
    QList<qint64> trCodeList { 1, 7, 8 };
    QList<QVariantMap> satirlar;

    QCoro::Task<void> fisleriGetir();
    static bool gruptaMi(const QVariantMap &satir, int grup);
    static QString turEtiketi(const QVariantMap &satir);
    // Claimed by a user other than the signed-in one.
    static bool baskaKullanicida(const QVariantMap &satir);
    // 0 "Tümü" while more than one code is asked for.
    qint64 belgeTuru() const;
    void belgeTuruSec(qint64 deger);
    static QVariantList belgeTurleri();
    QCoro::Task<void> fisAc(QVariantMap satir);

Q_SIGNALS:
    void degisti();

private:
    KwDialogs m_dialogs;
    SevkIslemleriBack m_sevk;
    KwListeParcalari::YuklemeSirasi m_yuklemeler;
};
