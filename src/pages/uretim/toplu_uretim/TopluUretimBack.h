#pragma once

#include "KavHttp.h"
#include "KwDialogs.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

// The key of a bulk entry: product, variant and unit (a missing variant counts as 0).
struct TopluUretimAnahtari
{
    qint64 urun = 0;
    qint64 varyant = 0;
    qint64 birim = 0;
    bool operator==(const TopluUretimAnahtari &) const = default;
    static TopluUretimAnahtari satirdan(const QVariantMap &satir);
    static TopluUretimAnahtari receteSatirindan(const QVariantMap &receteSatiri);
};
size_t qHash(const TopluUretimAnahtari &a, size_t seed = 0);

// The gathered products in order, one entry per product, variant and unit, kept with an
// index so that a scan finds its entry without walking the list.
class TopluUretimListesi
{
public:
    const QList<QVariantMap> &satirlar() const { return m_satirlar; }
    bool isEmpty() const { return m_satirlar.isEmpty(); }
    qsizetype size() const { return m_satirlar.size(); }
    // Adds EKLENEN_MIKTAR to the same entry, or appends the row.
    void ekle(const QVariantMap &satir);
    // The entry's position, -1 when it is not in the list.
    qsizetype bul(const QVariantMap &satir) const;
    void sil(const QVariantMap &satir);
    void temizle();
    QVariantMap &operator[](qsizetype i) { return m_satirlar[i]; }
    // Keeps only the entries for which the rule answers yes.
    template<typename F> void suz(F tut)
    {
        QList<QVariantMap> l;
        for (const QVariantMap &s : std::as_const(m_satirlar))
            if (tut(s))
                l << s;
        m_satirlar = std::move(l);
        indeksle();
    }

private:
    void indeksle();
    QList<QVariantMap> m_satirlar;
    QHash<TopluUretimAnahtari, qsizetype> m_indeks;
};

// Matches gathered products with their recipes on the service, asking for the variants of
// a product that has them.
class TopluUretimBack
{
public:
    QPointer<QWidget> baglam;

    // One row per product (per chosen variant), BOMMASTERREF set when a recipe of that
    // product, variant and unit exists. Nothing when the recipe lines cannot be read.
    QCoro::Task<QList<QVariantMap>> urunReceteKontrol(QList<QVariantMap> urunler);
    // The row itself, or one copy per chosen variant of a product with variants.
    QCoro::Task<QList<QVariantMap>> varyantKontrol(QVariantMap urun);
    // Sets BOMMASTERREF from the first matching recipe line; one pass over the lines.
    static QList<QVariantMap> receteEslestir(QList<QVariantMap> satirlar, const QVariantList &receteSatirlari);
    // The anaUrunIDList field: the products' references as a JSON array of integers.
    static QString urunIdListesi(const QList<QVariantMap> &urunler);

private:
    KavHttp m_http;
    KwDialogs m_dialogs;
};
