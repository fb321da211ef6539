#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// One category of the tree with the number of its products and its subcategories.
struct KategoriDugumu
{
    QVariantMap satir;
    qsizetype urunSayisi = 0;
    QList<KategoriDugumu> cocuklar;
};

// The category rows of an answer as a tree: the children by PARENT_ID in the answer's order,
// from the rows whose PARENT_ID is null. Rows whose parent is not among the rows are not
// reached; neither is a loop, nor a row met twice.
class KategoriAgaci
{
public:
    // The number of products in a row's URUNLER; none, with the reason, when it cannot be read.
    static std::optional<qsizetype> urunSayisi(const QVariantMap &satir, QString *hata = nullptr);

    void satirlariAl(QList<QVariantMap> satirlar);
    // The children of a parent (null: the top level), each with its own subtree.
    QList<KategoriDugumu> toTreeNodes(std::optional<qint64> ustId) const;

    const QList<QVariantMap> &satirlar() const { return m_satirlar; }
    const QList<KategoriDugumu> &agac() const { return m_agac; }
    // The unreadable URUNLER of a row of the tree: shown in place of the tree.
    const std::optional<QString> &bicimHatasi() const { return m_bicimHatasi; }

private:
    QList<KategoriDugumu> dugumler(const QList<int> &siralar, QList<bool> &gorulen, QString *hata) const;

    QList<QVariantMap> m_satirlar;
    QList<int> m_kokler;
    QHash<qint64, QList<int>> m_cocuklar;
    QList<KategoriDugumu> m_agac;
    std::optional<QString> m_bicimHatasi;
};
