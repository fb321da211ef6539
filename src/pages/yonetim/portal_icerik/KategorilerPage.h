#pragma once

#include "KavHttp.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QTreeWidget;
class QTreeWidgetItem;
class QStackedLayout;
class QLabel;

// One category of the tree with the number of its products and its subcategories.
struct KategoriDugumu
{
    QVariantMap satir;
    qsizetype urunSayisi = 0;
    QList<KategoriDugumu> cocuklar;
};

// The product categories on the service as a tree, without widgets. Type 1 manages them;
// any other type picks one for the caller.
class KategorilerPageState : public QObject
{
    Q_OBJECT
public:
    explicit KategorilerPageState(int sayfaTipi, QObject *parent = nullptr);

    bool yonetimModu() const { return m_sayfaTipi == 1; }

    // The number of products in a row's URUNLER; none, with the reason, when it cannot be read.
    static std::optional<qsizetype> urunSayisi(const QVariantMap &satir, QString *hata = nullptr);

    // Takes the rows of an answer and builds the tree from them.
    void satirlariAl(QList<QVariantMap> satirlar);
    // The children of a parent (null: the top level), in the answer's order, each with its
    // own subtree. Rows whose parent is not among the rows are not reached.
    QList<KategoriDugumu> toTreeNodes(std::optional<qint64> ustId) const;

    QCoro::Task<void> kategoriListesiMetod();

    QString aranan;
    const QList<QVariantMap> &satirlar() const { return m_satirlar; }
    const QList<KategoriDugumu> &agac() const { return m_agac; }
    // The unreadable URUNLER of a row of the tree: shown in place of the tree.
    const std::optional<QString> &bicimHatasi() const { return m_bicimHatasi; }

Q_SIGNALS:
    void degisti();

private:
    QList<KategoriDugumu> dugumler(const QList<int> &siralar, QList<bool> &gorulen, QString *hata) const;

    int m_sayfaTipi;
    QList<QVariantMap> m_satirlar;
    QList<int> m_kokler;
    QHash<qint64, QList<int>> m_cocuklar;
    QList<KategoriDugumu> m_agac;
    std::optional<QString> m_bicimHatasi;
    KavHttp m_http;
    quint64 m_sonIstek = 0;
};

class KategorilerPage : public QWidget
{
    Q_OBJECT
public:
    explicit KategorilerPage(int sayfaTipi, QWidget *parent = nullptr);

    KategorilerPageState *durum() const { return m_durum; }
    QTreeWidget *agacGorunumu() const { return m_agac; }
    // The editor in a modal (a row to edit, or a parent for a new child, or neither);
    // the tree reloads however it closed.
    QCoro::Task<void> kategoriEkleGuncelleSayfasi(std::optional<QVariantMap> kategori, std::optional<QVariantMap> ust);

private:
    void buildTree();
    void dugumEkle(QTreeWidgetItem *ust, const KategoriDugumu &d);
    void cocuklariDoldur(QTreeWidgetItem *oge);
    QWidget *dugumIcerigi(const KategoriDugumu &d);

    KategorilerPageState *m_durum;
    QStackedLayout *m_yigin;
    QTreeWidget *m_agac;
    QLabel *m_hata;
    // The subtrees of items whose children are built when they are first opened.
    QHash<QTreeWidgetItem *, QList<KategoriDugumu>> m_bekleyen;
};
