#pragma once

#include "KavLocalStorage.h"
#include "KwAdvTableBack.h"
#include "KwCell.h"

#include <QHash>
#include <QList>
#include <QVariantMap>
#include <functional>

// One search word of the grid.
struct AramaKelime
{
    QString sutunAdi; // dataField of the column searched
    QString kelime;
    QString sutunBasligi; // header of that column
    bool operator==(const AramaKelime &o) const { return sutunAdi == o.sutunAdi && kelime == o.kelime; }
};

// How many characters a column's values take, over every row of a fill.
struct IcerikOlcusu
{
    int uzunluk = 0; // the most characters of a value
    QList<int> enUzunlar; // positions of the rows with the longest values, longest first
};

// The grid's rules without its widgets: rows, filter, sort, groups, widths and hidden
// columns. Rows shown are kept as positions into the row list, so no row is copied.
class KwAdvancedTableState
{
public:
    KwCells columns;
    KwCells groupColumns;
    QList<AramaKelime> searchWords;
    double maxWidth = 0;
    bool showHiddenPanel = false;
    bool sortAscending = false;
    QString sortField;

    bool keepHiddenColumns = false;
    QString reportKey;

    KwAdvTableBack back;
    KavLocalStorage storage;

    void initState(const KwCells &cols);

    // The screen's rows; sorting reorders this list, which the screen reads back here.
    // hands back the rows replaced, for the caller to free where it suits
    QList<QVariantMap> setDataSource(QList<QVariantMap> rows);

    // What a fill reads of the grid's rules, taken on the screen's thread so the work over
    // every row can run on another: the search words with copies of the columns they read,
    // the grouping columns and the columns sized by their content.
    struct DolumKurali
    {
        QList<AramaKelime> kelimeler;
        KwCells aramaSutunlari;
        KwCells gruplar;
        QStringList olculecekler;
    };
    // The rows of a fill with all that is worked out over every row of them.
    struct Dolum
    {
        QList<QVariantMap> rows;
        QList<int> gosterilen;
        QHash<QString, IcerikOlcusu> uzunluklar;
        QList<GroupItemModel> gruplar;
    };
    DolumKurali dolumKurali() const;
    // False when the words, groups or patterns changed since the rule was taken.
    bool kuralGecerli(const DolumKurali &k) const;
    // Safe on any thread: reads only its arguments.
    static Dolum dolumHazirla(QList<QVariantMap> rows, const DolumKurali &k);
    // Takes a prepared fill in place of the rows held, which it gives back.
    QList<QVariantMap> dolumuAl(Dolum d);
    const QList<QVariantMap> &dataSource() const { return m_rows; }

    // Positions (into dataSource) of the rows shown, in shown order.
    const QList<int> &gosterilenler() const { return m_gosterilen; }
    QList<QVariantMap> getDataSource() const;

    KwCells aktifSutunlar() const;
    KwCells pasifSutunlar() const;
    KwCells genisligiOlanStunlar() const;
    KwCells genisligiOlmayanStunlar() const;

    // pencereGenisligi: the application window's width, which picks the content rule.
    // Narrow, a column takes at least what its drawn texts need and the columns share what
    // the grid has left over. Wide, the columns share the grid, but a column whose title
    // (and then its longest values) would be cut takes what it needs from the others while
    // they have it to give.
    void setCellsWidth(double pencereGenisligi);
    // The width a cell needs to draw a text of a row whole, margins included; set by the
    // grid from its font. Without it only the character count sizes a column.
    std::function<double(const QString &metin, const QVariantMap &row)> metinGenisligi;
    // The width the header needs to draw a column's title whole; set by the grid.
    std::function<double(const KwCell &c)> baslikGenisligi;
    double getTableWidth() const;

    // False when the same word was there already.
    bool aramaKelimesiEkle(const AramaKelime &k);
    void aramaKelimesiSil(const AramaKelime &k);
    void sutunBazliArama();

    void setTBSort(const QString &dataField);

    QList<GroupItemModel> createGroupTItems() const;
    static QList<GroupItemModel> createGroupTItems(
        const QList<QVariantMap> &rows, const QList<int> &positions, const KwCells &groups, int index = 0);

    // A column title dropped on the group bar; false when it already groups.
    bool grubaBirak(const KwCellPtr &column);
    void grubuKaldir(const QString &dataField);

    // A column title dropped on the hidden-columns panel, and its close button.
    void sutunuGizle(const KwCellPtr &column);
    void sutunuGoster(const KwCellPtr &column);

    QString gizlenenAnahtari() const { return reportKey + QStringLiteral("gizlenenRapor"); }
    void gizlenenSutunlariGetir();
    void gizlenenSutunlariSabitle();

    KwCellPtr sutun(const QString &dataField) const;

private:
    const IcerikOlcusu &icerikUzunlugu(const QString &dataField);
    static IcerikOlcusu uzunlukOlc(const QList<QVariantMap> &rows, const QString &dataField);
    // What the column's longest values need drawn; 0 when the grid cannot tell.
    // With yalnizOlculmus, a large list's values count only once its fill has measured them:
    // measuring a hundred thousand rows here would hold the screen.
    double cizilenGenislik(const KwCell &c, bool yalnizOlculmus = false);
    // Wide, the share of each sharing column: see setCellsWidth.
    QHash<const KwCell *, double> genisPaylar(const KwCells &paylasan, double pay);
    static QList<int> suz(const QList<QVariantMap> &rows, const QList<AramaKelime> &kelimeler, const KwCells &sutunlar);

    QList<QVariantMap> m_rows;
    QList<int> m_gosterilen;
    QHash<QString, IcerikOlcusu> m_uzunluklar; // per column, until the rows change
    double m_pencere = 0;
};
