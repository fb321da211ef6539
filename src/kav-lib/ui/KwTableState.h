#pragma once

#include "KwAdvTableBack.h"

#include <QMap>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// The rules of the grouped table: shown texts, cell references, grouping, filter, sort
// and the exported cells, without its widgets.
class KwTableState
{
public:
    // One group of the table's rows.
    struct GroupItemModel
    {
        QString wKey; // the value as text ("null" when missing)
        QString wGKey; // the row key grouped by
        QList<int> wItems; // positions in getItems()
        int wCount = 0;
        QList<GroupItemModel> altGruplar; // groups of the next key inward
    };

    QStringList headers;
    QStringList dataKeys;
    QList<QVariantMap> items;
    QStringList groupKeys;
    QString pdfHeader;
    QString pdfFooter;
    // Row key -> text shown on the title line of a group made by that key.
    QList<QPair<QString, std::function<QString(const QVariantMap &)>>> trailingBuilders;

    KwAdvTableBack back; // dialogs and the PDF service

    static bool metinSutunu(const QString &dataKey);
    static QString anahtar(const QString &dataKey); // without "!"
    static QString typeFC(const QVariant &deger, bool metinSutunu);
    // Letters of column c, followed by j + 2 when a row index is given.
    static QString getKeyValue(int c, std::optional<int> j = std::nullopt);

    void setItems(QList<QVariantMap> l);
    // Rows shown: the filtered rows while a filter is in force, else items.
    QList<QVariantMap> getItems() const;
    QStringList getGroupKeys() const;
    bool filtreVar() const { return !m_filtreler.isEmpty(); }

    QString hucreMetni(const QVariantMap &row, int c) const;
    // The distinct texts of column c among the rows shown, in first-appearance order.
    QStringList getTElements(int c) const;
    bool filtreSecili(int c, const QString &metin) const;

    void setTBSort(const QString &dataKey);
    void setTBItemsFilter(const QString &dataKey, bool secili, const QString &metin);
    void setGroupKey(const QString &dataKey, bool secili);
    bool siralamaYonu() const { return m_azalan; }

    // The last chosen key forms the outermost level.
    QList<GroupItemModel> createGroupTItems() const;
    QString grupSonu(const GroupItemModel &g) const; // trailing texts and "(count)"

    // Header row then the rows shown (group by group while grouped), renumbered from 2;
    // numbers and dates keep their values for the workbook.
    QList<QList<ExcelModel>> getERows() const;
    QString pdfHtml() const;
    QCoro::Task<QString> setExcel();
    QCoro::Task<bool> setPDF();

private:
    void filtrele();
    QList<int> siraliKonumlar() const; // rows shown in the order the exports list them
    QList<GroupItemModel> grupla(const QList<QVariantMap> &rows, const QList<int> &konumlar, int seviye) const;

    QMap<QString, QStringList> m_filtreler; // data key without "!" -> ticked texts
    QList<QVariantMap> m_filtrelenmis;
    QStringList m_secilenGruplar;
    bool m_azalan = false;
};
