#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"
#include "KavHttp.h"

#include <QDateTime>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QObject;

// The named extras of a collection or payment save.
struct TahsilatSecenekleri
{
    std::optional<QVariantMap> cekSenetBilgisi; // cheque or bill form, with vadeTarihi
    std::optional<double> dovizKuru;            // a rate typed by the user
    std::optional<QVariantMap> ekBilgi;         // the extra-information form
    std::optional<QDateTime> islemTarihi;
    std::optional<qint64> slsmanRef;
    bool tersIslem = false; // divide by the rate instead of multiplying
    // Off for the cheques and bills under a slip: the slip already moved the balance by
    // their total, and a row that counted again would show the list twice.
    bool bakiyeDegistir = true;
    // Off when the caller holds a transaction: it notifies once, after its commit.
    bool bildirim = true;
};

// Collections and payments over M_COLLECTION_PAYMENT.
class BllTahsilatOdeme : public BaseRepository
{
public:
    BllTahsilatOdeme() : BaseRepository(QStringLiteral("M_COLLECTION_PAYMENT")) { }

    // Sends at most a page of unsent rows. A row's state changes only by the lists of an
    // answer the service gave; a failed call (99) changes nothing. An answer without its
    // lists throws before anything is written.
    QCoro::Task<bool> tahsilatOdemeGonder(); // true when the service accepted the push

    // Saves one collection (cpType 1) or payment (2) of kind mType (1 cash, 2 cheque,
    // 3 bill, 4 credit card) and moves the customer's local balance in the same
    // transaction; answers the new row's PK_ID. Its key (SPEC_FIELD3) is made here, once.
    // Throws KavHata on a due date that does not read as a date or a failed write, with
    // nothing written.
    QCoro::Task<qint64> tahsilatOdemeKaydet(qint64 cpType, qint64 mType, double tutar, QVariantMap cari,
        QString aciklama, QString faturaNo, qint64 dovizTipi, std::optional<QVariantMap> bankaHesabi, QString fisNo,
        bool cevrilmisTutar, std::optional<qint64> kasaRef, QVariant parentId, TahsilatSecenekleri secenekler = {});

    // Before a sale (islemTuru 1) to a customer with overdue debt: true when it may go on.
    // Asks or refuses through the installed dialog; without one a question answers no.
    // The collection (cpType 1: module 4) or payment (module 5) notification of a stored
    // row; not awaited, it finishes on its own.
    static QCoro::Task<void> bildirimBaslat(int modul, qint64 belgeId);

    QCoro::Task<bool> cariVadeKontrol(QVariantMap cari, qint64 mType, qint64 islemTuru);

    // The alert the screens install: title, text, and whether it is a yes/no question;
    // answers yes (true) or no.
    using Uyarici = std::function<QCoro::Task<bool>(QString baslik, QString metin, bool soru)>;
    static Uyarici &uyarici();

    // The row a save writes, without writing it.
    static QVariantMap tahsilatSatiri(qint64 cpType, qint64 mType, double tutar, const QVariantMap &cari,
        const QString &aciklama, const QString &faturaNo, qint64 dovizTipi, const std::optional<QVariantMap> &bankaHesabi,
        const QString &fisNo, bool cevrilmisTutar, std::optional<qint64> kasaRef, const QVariant &parentId,
        const TahsilatSecenekleri &secenekler);

private:
    qint64 kaydet(const QVariantMap &satir, double dovizKuru, bool bakiyeDegistir, bool bildirim) const;
    double bugunTahsilatToplami(const QVariant &cariRef) const;

    KavHttp m_http;
};
