#pragma once

#include "BllKullanici.h"
#include "KavHata.h"
#include "KavHttp.h"
#include "KavTarih.h"
#include "KwDialogs.h"
#include "Ortak.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// An answer that carried no rows: the screen keeps what it shows. `servisMetni` is the
// service's own text of that answer, when it sent one.
class RaporCevapHatasi : public KavHata
{
public:
    explicit RaporCevapHatasi(const QString &mesaj, QString servisMetni = {})
        : KavHata(mesaj)
        , servisMetni(std::move(servisMetni))
    {
    }
    QString servisMetni;
};

// The report queries of the web service, one instance per report screen. Every call shows
// the loading overlay and looks at no result code; an operation that hands back rows fails
// with RaporCevapHatasi when the payload is no list.
class RaporlarBack
{
public:
    // Why a call failed, for the report's failure bar: the service's own text, or that the
    // service could not be reached; empty for a good answer or when neither is known.
    static QString hataNedeni(const IslemSonucu &c);

    RaporlarBack() = default;
    RaporlarBack(const RaporlarBack &) = delete;
    RaporlarBack &operator=(const RaporlarBack &) = delete;

    // The payload as it came (the screen tests it).
    // `neden`, when given, gets the service's text of a refused run (empty otherwise).
    QCoro::Task<QVariant> cariHareketRaporlariGetir(QVariantMap filtre, QString *neden = nullptr);
    QCoro::Task<QList<QVariantMap>> cariBorcAlacakRaporlariGetir(QVariantMap filtre);
    QCoro::Task<QList<QVariantMap>> ciroRaporlari(QVariantMap filtre);
    QCoro::Task<QList<QVariantMap>> malzemeGelirGiderHareketleri(QVariantMap filtre);
    // The cash movements under "RaporListe" as a grid; the caller owns the widget.
    QCoro::Task<QWidget *> kasaHareketleriGetir(QVariantMap filtre);
    // An absent payload gives no rows.
    QCoro::Task<QList<QVariantMap>> satilmayanVeCokSAatilanUrunler(QVariantMap filtre, int tur);
    // The payload as it came.
    QCoro::Task<QVariant> stokRaporlariGetir(QVariantMap filtre, QString *neden = nullptr);

    // Invalid dates read 1 January 2000 and 1 January 2100; rows whose KALAN is zero are
    // left out.
    QCoro::Task<QList<QVariantMap>> getAyrintiliTahsilatOdeme(QString aranan, qint64 satisElemanId,
        QList<qint64> satisElemanIdList, int sign, QDateTime tarih1 = {}, QDateTime tarih2 = {});
    QCoro::Task<QList<QVariantMap>> getAlimSatimRaporlari(qint64 satisElemanId, QList<qint64> satisElemanIdList);
    QCoro::Task<QList<QVariantMap>> karlilikAnalizRaporuGetir(QString aranan, QDateTime tarih1, QDateTime tarih2);
    QCoro::Task<QList<QVariantMap>> getGenelDurumRaporu();
    // One card per cash register; the rows stay in kasaBakiyeleri(). The caller owns the widget.
    QCoro::Task<QWidget *> kasaBakiyeListesiGetir();
    // tur 1 the bank status, any other the bank movements; no bank sends -1.
    QCoro::Task<QList<QVariantMap>> bankaRaporuGetir(
        QString aranan, int tur, std::optional<QVariantMap> banka, QDateTime tarih1, QDateTime tarih2);
    QCoro::Task<QList<QVariantMap>> cekSenetHareketleriGetir(
        QString aranan, QDateTime tarih1, QDateTime tarih2, qint64 turId, qint64 durumId);
    QCoro::Task<QList<QVariantMap>> cekSenetHareketleriGetirParcali(
        QString aranan, QDateTime tarih1, QDateTime tarih2, qint64 turId, qint64 durumId, qint64 cariId);
    QCoro::Task<QList<QVariantMap>> getKonumRaporlari(QString aranan, qint64 kullaniciId,
        QList<qint64> satisElemanIdList, qint64 cariId, QList<qint64> konumTurleri, QDateTime tarih1,
        QDateTime tarih2);
    // The same with the range to the microsecond.
    QCoro::Task<QList<QVariantMap>> getKonumRaporlari(QString aranan, qint64 kullaniciId,
        QList<qint64> satisElemanIdList, qint64 cariId, QList<qint64> konumTurleri, KavTarih tarih1, KavTarih tarih2);
    QCoro::Task<QList<QVariantMap>> getSeriLotHareketRaporlari();

    const QList<QVariantMap> &kasaBakiyeleri() const { return m_kasaBakiyeleri; }

    // The cash report's filter dialog over its map (TARIH1, TARIH2, SATIS_PERSONELI, KASA),
    // changed in place; only "iconFiltre" opens it. Completes when it closes, by its check or
    // from outside.
    QCoro::Task<void> kasaRaporfiltre(QString iconId, QVariantMap *filtre, QWidget *context);
    // "Kasa Seçiniz" (-1), then the kept balance rows as {ID: LOGICALREF, NAME}.
    QVariantList kasaSecenekleri() const;
    // "Tümü" (-1), then the users as {DEGER: CLIENT_SLSMAN_REF, AD: CLIENT_NAME}.
    QVariantList satisPersoneliSecenekleri() const;
    // The cheque and bill filter dialog over its map (tarih1, tarih2, turID, durumID), changed
    // in place; completes when it closes, by its check or from outside.
    QCoro::Task<void> cekSenetRaporfiltre(QVariantMap *filtre, QWidget *context);

    // Value forms of the requests.
    // The value as text; "null" when it is absent.
    static QString metin(const QVariant &v);
    // "yyyy-MM-dd" of a date, date-time or ISO text; today when absent or unreadable.
    static QString gunMetni(const QVariant &v);
    // The service's date-time text; `yoksa` when the date is invalid.
    static QString tarihSaatMetni(const QDateTime &t, const QDateTime &yoksa = {});
    // JSON text, no blanks: [5,8].
    static QString liste(const QVariant &v);
    static QString liste(const QList<qint64> &l);
    // Items joined by ", " between brackets: [5, 8].
    static QString duzListe(const QVariant &v);

    KavHttp &http() { return m_http; }
    KwDialogs &dialogs() { return m_dialogs; }
    Ortak &ortak() { return m_ortak; }
    BllKullanici &kullanici() { return m_kullanici; }

private:
    // The payload with the service's text of an answer that was no success.
    struct Yuk
    {
        QVariant json;
        QString mesaj;
    };
    QCoro::Task<Yuk> postYuk(QString yol, KavHttp::Form form);
    QCoro::Task<Yuk> getYuk(QString yol);
    QCoro::Task<QVariant> post(QString yol, KavHttp::Form form);
    static QList<QVariantMap> satirlar(const QVariant &yuk, const QString &yol, const QString &mesaj = {});
    static QList<QVariantMap> satirlar(const Yuk &yuk, const QString &yol) { return satirlar(yuk.json, yol, yuk.mesaj); }

    KavHttp m_http;
    KwDialogs m_dialogs;
    Ortak m_ortak;
    BllKullanici m_kullanici;
    QList<QVariantMap> m_kasaBakiyeleri;
};
