#pragma once

#include "KavTarih.h"
#include "KayitTanimi.h"

#include <QVariantMap>
#include <QVector>
#include <utility>
#include <vector>

// The common body of every record class: the values of its fields, in field order,
// with the reader and writer that its KayitTanimi drives. Empty fields hold a null
// variant; date-times hold their ISO text.
class KavKayit
{
public:
    explicit KavKayit(const KayitTanimi &tanim);

    const KayitTanimi &tanim() const { return *m_tanim; }

    QVariant deger(const QString &ad) const;
    void setDeger(const QString &ad, const QVariant &deger);
    bool bos(const QString &ad) const { return deger(ad).isNull(); }

    std::optional<qint64> tamsayi(const QString &ad) const;
    std::optional<double> ondalik(const QString &ad) const;
    QString metin(const QString &ad) const;
    std::optional<KavTarih> tarih(const QString &ad) const;
    std::optional<bool> mantiksal(const QString &ad) const;
    void setTarih(const QString &ad, const KavTarih &t);

    // The writer: one entry per field, empty fields as null.
    QVariantMap toJson() const;
    // The writer's object as JSON text appended to `out`, in the same key order, without
    // the empty fields: the reader takes a missing key as it takes null.
    void jsonaEkle(QByteArray &out) const;

    // The map to write back over a stored row: the writer's map plus the stored values of
    // the columns the record does not map, so a whole-row replace does not erase them.
    QVariantMap saklananSatirUzerine(const QVariantMap &saklananSatir) const;

    // The reader's body: every field from its key; throws KayitOkumaHatasi on a value of
    // the wrong kind, an unreadable date or a missing required field.
    void oku(const QVariantMap &json);

protected:
    static QVariant okunmusDeger(const AlanTanimi &a, const QVariant &v);
    // Whether okunmusDeger takes the value, without making what it would answer.
    static bool okunur(const AlanTanimi &a, const QVariant &v);

private:
    friend class KayitDenetcisi;

    const KayitTanimi *m_tanim;
    QVector<QVariant> m_degerler;
};

// Checks many rows as KavKayit::oku reads them, keeping no values. The rows of one answer
// share their keys' texts, so each key's field is looked up once, not per row.
class KayitDenetcisi
{
public:
    // `yerelAnahtar`: a field of this database's own that the service never sends; when
    // empty it reads as 0.
    explicit KayitDenetcisi(const KayitTanimi &tanim, const QString &yerelAnahtar = QString());

    // Throws the KayitOkumaHatasi KavKayit::oku throws for the row.
    void denetle(const QVariantMap &satir);

private:
    const KayitTanimi *m_tanim;
    KavKayit m_kayit;
    int m_yerel = -1;
    int m_zorunlu = 0; // required fields the row must bring
    // per position in the row: the key seen there last, held so its text stays put, and its field
    std::vector<std::pair<QString, int>> m_konumlar;
};

// Gives a record class its constructor with defaults, TableQuery and fromJson from the
// table its static tanim() returns.
template <typename T> class KavKayitSablonu : public KavKayit
{
public:
    KavKayitSablonu()
        : KavKayit(T::tanim())
    {
    }

    static QString TableQuery() { return T::tanim().tableQuery(); }

    static T fromJson(const QVariantMap &json)
    {
        T k;
        k.oku(json);
        return k;
    }
};
