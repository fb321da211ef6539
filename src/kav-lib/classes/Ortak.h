#pragma once

#include "AesCtr.h"
#include "Price.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

// Common helpers that nearly every screen and repository uses. Only the text cipher is
// per instance; everything else is a plain function.
class Ortak
{
public:
    Ortak();

    // Settings documents: lays `kaynak` over the defaults in `hedef`, in place.
    static QVariantMap &propertyAta(QVariantMap &hedef, const QVariantMap &kaynak);

    // Money and numbers, tr-TR separators, the company's decimal places.
    static QString formatMoney(const QVariant &tutar, const QString &culture = QString(),
                               const QString &format = QString(), const QString &prmOndalik = QString(),
                               int type = 1);
    static double inputFormatMoney(const QVariant &tutar, const QString &format = QString());
    // A quantity, weight or rate with money's decimal comma, every decimal up to six kept
    // and trailing zeros dropped: 3 → "3", 2.5 → "2,5", 0.125 → "0,125". No grouping:
    // "1.234" would read back as a decimal. A field shows it and reads it back unchanged.
    static QString formatMiktar(const QVariant &miktar);
    static double calculateFormatMoney(const QVariant &deger);
    // A number as typed or as formatMoney shows it: "1500,5", "1.500,50", "1500.5";
    // nothing for a text that is no number. The two money readers above read through it
    // and answer 0 for nothing.
    static std::optional<double> sayiGirdisi(const QVariant &deger);
    // An arithmetic text (+ - * / %, parentheses, comparisons, ?:; no names) with its
    // numbers read as above, rounded to the company's decimals; nothing when it cannot be
    // evaluated.
    static std::optional<double> hesapGirdisi(const QVariant &deger);
    // A number in a NumberFormat-style pattern ("#,##0.00", "##0.") with the given
    // separators, rounded half away from zero.
    static QString desenleBicimle(double sayi, const QString &desen, QChar grupAyraci, QChar ondalikAyraci);

    // Dates.
    static QString formatDatetime(const QDateTime &tarih, const QString &format = QStringLiteral("dd.MM.yyyy"));
    // The one form a date takes on screen, whatever the language: 18.12.2026, with the time
    // 18.12.2026 14:05; nothing for a date that is not set (formatDatetime shows now).
    static QString tarihGoster(const QDateTime &tarih, bool saatli = false);
    // The same as a pattern, for a grid's date column.
    static QString tarihDeseni(bool saatli = false);
    static QDateTime shortDate(const QString &metin);
    static QDateTime tarihiSaatleBirlestir(const QDate &tarih, const QTime &saat);
    static int tarihFarkiHesapla(const QDateTime &tarih);
    static QString dayGetStringName(const QDate &tarih);

    // Visiting weekdays (ORDDAY bit set).
    static QVariantList orderDays(const QVariant &maske);
    static qint64 orderDaysOfNumber(const QVariantList &gunler);

    static QString phoneFormat(const QString &telefon);
    static QString setStringNumber(const QString &numara);
    static QString createGuid();
    static QString trLowerCase(const QString &metin);
    static QString getTTECharacters(const QString &metin);
    static QVariant kavJsonDecode(const QVariant &deger);
    static QList<QVariantMap> makeModifiableResults(const QList<QVariantMap> &satirlar);

    // {renk, title} of a document's send state.
    static QVariantMap syncDurumGetir(const QVariant &isSync);
    // Header texts of a grouped grid: the first row's value of the field and the money
    // text of the group's BAKIYE sum. The grid draws them.
    struct GrupBasligi
    {
        QString sol;
        QString sag;
    };
    static GrupBasligi customGroupWidgetToplamBilgisi(const QString &alan, const QList<QVariantMap> &satirlar);

    static QString deviceIDGetir();
    static QCoro::Task<QString> networkImageToBase64(QString adres);
    // The web service makes a PDF of the HTML ("/Belge/PdfOlustur"), the print service
    // prints it; a failed answer prints nothing. ekAlanlar: size and orientation.
    static QCoro::Task<void> pdfYazdir(QString html, QMap<QString, QString> ekAlanlar = {});
    static double calculateDistance(double lat1, double lon1, double lat2, double lon2);
    // One code read with the camera; "" when cancelled or no reader is installed.
    static QCoro::Task<QString> barcodeScanner();

    static Price fiyatHesapla(double birimFiyat, double miktar, double kdvOrani, double iskonto1, double iskonto2,
                              double iskonto3, double iskonto4, double iskonto5, double iskonto6, int kdvDahil,
                              int trCode, std::optional<double> birimEkVergi, std::optional<double> ekVergiOrani,
                              std::optional<double> effectKdv);

    // The text cipher of values exchanged with the maker's services.
    QString sifrele(const QString &metin) const;
    QString sifrecoz(const QString &metin) const;

    static int ondalikHaneSayisi(int type = 1);

private:
    static const QByteArray &key();
    QByteArray m_iv;
    AesCtr m_sifreleyici;
};
