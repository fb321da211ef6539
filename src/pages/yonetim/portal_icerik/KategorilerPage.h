#pragma once

#include "KategoriAgaci.h"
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

// The product categories on the service as a tree, without widgets. Type 1 manages them;
// any other type picks one for the caller.
class KategorilerPageState : public QObject
{
    Q_OBJECT
public:
    explicit KategorilerPageState(int sayfaTipi, QObject *parent = nullptr);

    bool yonetimModu() const { return m_sayfaTipi == 1; }

    const KategoriAgaci &agacVerisi() const { return m_agac; }
    // Takes the rows of an answer and builds the tree from them.
    void satirlariAl(QList<QVariantMap> satirlar) { m_agac.satirlariAl(std::move(satirlar)); }
    QList<KategoriDugumu> toTreeNodes(std::optional<qint64> ustId) const { return m_agac.toTreeNodes(ustId); }

    QCoro::Task<void> kategoriListesiMetod();

    QString aranan;
    const QList<QVariantMap> &satirlar() const { return m_agac.satirlar(); }
    const QList<KategoriDugumu> &agac() const { return m_agac.agac(); }
    const std::optional<QString> &bicimHatasi() const { return m_agac.bicimHatasi(); }
    // The newest load brought no list: the tree is the one before, and this is why.
    bool yuklemeHatasi = false;
    QString hataNedeni;

Q_SIGNALS:
    void degisti();

private:
    int m_sayfaTipi;
    KategoriAgaci m_agac;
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
    QWidget *m_hataYeri;
    // The subtrees of items whose children are built when they are first opened.
    QHash<QTreeWidgetItem *, QList<KategoriDugumu>> m_bekleyen;
};
