#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"
#include "KavHttp.h"

#include <QList>
#include <QSet>
#include <exception>
#include <qcoro/qcorotask.h>

class QObject;

// Document headers over M_ORDER_FICHE (orders, invoices, dispatch notes, quotations and
// retail sales), with their upload to the service and their local removal.
class BllSiparisBaslik : public BaseRepository
{
public:
    BllSiparisBaslik() : BaseRepository(QStringLiteral("M_ORDER_FICHE")) { }

    // kontrol: send the documents already sent instead of the unsent ones. A header's
    // state changes only by the lists of an answer the service gave; a failed call (99)
    // changes nothing. An answer without its lists throws before anything is written.
    QCoro::Task<bool> siparisGonder(bool kontrol = false); // true when the service accepted the push

    // The header and every line under its PK_ID, in one transaction.
    QCoro::Task<void> siparisVeDetaylariSil(qint64 pkId);

    // The upload's body: one {ORDER_FICHE, ORDER_DETAILS} per header, as stored.
    QVariantList gonderilecekBelgeler(bool kontrol) const;

    // One request carries at most this many documents, or this much text, whichever comes
    // first: a long offline backlog goes up in pages, each well inside the call's time limit.
    static inline qsizetype sayfaBelgeSayisi = 200;
    static inline qsizetype sayfaMetinSiniri = 20 * 1024 * 1024;

    // The form body "eklenecek_siparisler=<metin>&kontrol=<true|false>", encoded.
    static QByteArray siparisFormu(const QByteArray &belgeMetni, bool kontrol);

    // Sets IS_SYNC of the listed rows of `tablo` to 1, 2, 3 from the three lists of an
    // answer's SonucJSON2, in that order, in one transaction; only rows of `gonderilen`
    // (the ones this request carried) are touched. Throws KavHata, writing nothing, when a
    // list is missing or holds something other than integers.
    static void durumlariYaz(const QString &tablo, const QVariant &sonucJson2, const QStringList &anahtarlar,
        const QSet<qint64> &gonderilen);
    // The same write on a worker, rethrown here: its commit waits for the disk.
    static QCoro::Task<void> durumlariYazArkada(QString tablo, QVariant sonucJson2, QStringList anahtarlar,
        QSet<qint64> gonderilen);
    static QSet<qint64> pkIdleri(const QVariantList &satirlar, const QString &icAnahtar = QString());

    // The balance column a saved document moves, as M_CLCARD::bakiyeGuncelle takes it:
    // 1 CREDIT (purchase invoice TRCODE 1, retail return 2, sales return 3), 2 DEBIT (sales
    // 7, 8); 0 for every other kind, as only invoices move the balance. A retail return
    // credits the customer as a sales return does, against the refund paid out as a payment.
    static int bakiyeYonu(qint64 mType, qint64 trCode);

private:
    // One request's body, read and encoded on a worker: the documents after `sonraki` up to
    // `enFazla`, as many as a page takes.
    struct Sayfa
    {
        QByteArray govde;
        QSet<qint64> gonderilen;
        QSet<QString> guidler;
        qint64 sonraki = 0;
        qsizetype belgeSayisi = 0;
        bool dahaVar = true;
        std::exception_ptr hata;
    };
    static Sayfa sayfaHazirla(const BaseRepository &depo, bool kontrol, const QSet<QString> &bekletilen,
        qint64 sonraki, qint64 enFazla);

    static constexpr qsizetype belgeGrubu = 4;
    static QList<QVariantMap> gonderilecekBasliklar(const BaseRepository &depo, bool kontrol,
        const QSet<QString> &bekletilen, qint64 sonraki = 0, qint64 enFazla = -1, qsizetype adet = -1);
    static void belgelereEkle(QVariantList &liste, const QList<QVariantMap> &basliklar, qsizetype bas, qsizetype adet);
    void retLogYaz(const IslemSonucu &sonuc) const;

    KavHttp m_http;
};
