#pragma once

#include "BllBildirim.h"
#include "KavHttp.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// The visits of customers and their activities, as the web service keeps them; the visit
// list view, the spreadsheet and the printed report of a visit list.
// Every call keeps what it needs in its own frame: a page may close while one runs.
class CrmBack
{
public:
    // What a visit list view shows: the visits of the dates, states and customer whose
    // type is one of `turler`.
    struct ListeIstegi
    {
        QList<qint64> turler;
        qint64 cariID = -1;
        QString aranan;
        QDateTime tarih1;
        QDateTime tarih2;
        QList<qint64> durumlar;
        std::optional<qint64> kullaniciID;
        QList<qint64> secilenKullaniciIdList;
        bool unvan = true;
        // After a delete and after a visit opened from the view was closed.
        std::function<void()> degisti;

        // The keys the customer detail page opens the view with.
        static ListeIstegi haritadan(const QVariantMap &a);
    };
    using Gruplar = QList<QPair<QString, QList<QVariantMap>>>;

    static constexpr int bildirimModulu = 8;

    // The visits whose SON_DURUM is one of the states, in the service's order; none when
    // the answer's payload is not a list.
    QCoro::Task<std::optional<QList<QVariantMap>>> crmKayitlariGetir(QDateTime tarih1, QDateTime tarih2,
        QList<qint64> durumlar, qint64 cariRef, QString aranan = {}, std::optional<qint64> kullaniciID = std::nullopt,
        QList<qint64> secilenKullaniciIdList = {});
    // The visit list view for the request; the caller owns the widget.
    static QWidget *crmKayitlari(ListeIstegi istek, QWidget *parent = nullptr);

    QCoro::Task<qint64> ziyaretSil(qint64 ziyaretID);
    // The service's answer whole: a refusal's text is shown to the user.
    QCoro::Task<IslemSonucu> ziyaretEkleGuncelle(QVariantMap ziyaret);
    // The payload unchecked: the caller takes it only when it is a list.
    QCoro::Task<QVariant> ziyaretDetayGetir(qint64 ziyaretID);
    QCoro::Task<IslemSonucu> ziyaretDetayEkleGuncelle(QVariantMap ziyaretDetay);
    // The templates; empty when the answer holds no list.
    QCoro::Task<QList<QVariantMap>> ziyaretDetaySablonGetir();

    // Opens the customer's detail page when the card is in the local database.
    static QCoro::Task<void> cariDetayMetod(qint64 cariRef, QWidget *context);

    // The file written, "" when none was.
    QCoro::Task<QString> exceleAktar(QList<QVariantMap> satirlar);
    QCoro::Task<void> pdfYazdir(QList<QVariantMap> satirlar);

    // Rows by CLIENT_NAME, the names in character-code order, rows in their order.
    static Gruplar gruplaSatisElemaninaGore(const QList<QVariantMap> &satirlar);
    // The report's HTML from the template (frame "*-*" row template) and the company's head.
    static QString raporHtml(const QString &sablon, const QList<QVariantMap> &satirlar, const QString &ustBilgi);
    // The fixed state text of exports.
    static QString durumMetni(const QVariant &sonDurum);
    static QString rotaMetni(const QVariant &rota);
    // The rows of one visit type with ROTA_BILGI and SON_DURUM_BILGI added.
    static QList<QVariantMap> disaAktarimSatirlari(const QList<QVariantMap> &satirlar, qint64 tur);
    // A row's date-time text in the given pattern; "" when it does not read.
    static QString tarihYaz(const QVariant &tarih, const QString &desen);
};
