#pragma once

#include <utility>

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class QWidget;

// Small readings the customer reports share: amounts and texts of service rows, their
// dates, and the company's statement header filled for one customer.
class MusteriRaporOrtak
{
public:
    MusteriRaporOrtak() = delete;

    // A number or a numeric text ("12,5" too); anything else counts as 0.
    static double sayi(const QVariant &v);
    // A whole number; none when the value does not read as one.
    static std::optional<qint64> tamsayi(const QVariant &v);
    // The text of a value; a missing one is empty.
    static QString metin(const QVariant &v);
    // An ISO date-time text of the service; invalid when it does not read as one.
    static QDateTime tarih(const QVariant &v);
    // A plain local ISO text ("yyyy-MM-dd", with "THH:mm[:ss[.fff]]" or a blank before the
    // time, nothing after) as one number that orders as the time does; none for any other
    // form. Cheap enough for every row of a large statement at each redraw.
    static std::optional<qint64> yerelSiraAnahtari(const QString &metin);
    static qint64 yerelSiraAnahtari(const QDateTime &t);

    // EXTRE_UST_BILGI with today, the title, the tax office and the tax number (TCKNO when
    // TAXNR is empty), each placeholder filled once. The setting is HTML on purpose; the
    // customer's values are not, so they go in escaped.
    static QString extreUstBilgi(const QVariantMap &cari);
    // Replaces only the first occurrence.
    static void ilkiniDegistir(QString &metin, const QString &yer, const QString &deger);
    // The first occurrence of each placeholder in the template's own text becomes its value,
    // in one pass: a value that holds a placeholder is never filled in its turn.
    // A placeholder named in aramaBaslari is looked for from that position on.
    static QString tekGecisteDoldur(const QString &sablon, const QList<std::pair<QString, QString>> &degerler,
        const QHash<QString, qsizetype> &aramaBaslari = {});
    // The customer's tax number for printing: TAXNR, else TCKNO.
    static QString vergiNo(const QVariantMap &cari);

    // One row of three cards for a statement total: debit, credit and balance.
    static QWidget *toplamSatiri(const QVariantMap &toplam);
    // The page title with the customer's name under it, small and light.
    static QWidget *baslikWidget(const QString &baslik, const QVariantMap &cari);
};
