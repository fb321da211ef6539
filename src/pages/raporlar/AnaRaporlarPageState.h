#pragma once

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The report menu: four tabs of tiles, each opening a report page through the page registry.
class AnaRaporlarPageState
{
public:
    AnaRaporlarPageState();

    // The tabs' language keys, in order.
    static QStringList sekmeAnahtarlari();
    // PARENT_INDEX (tab 1 to 4 as built), ICON (glyph name), NAME (shown text), PAGE (class
    // name) and ARGUMANLAR, in the order of the menu.
    static QList<QVariantMap> girdileriYap();
    // Lowers PARENT_INDEX to the tab's position, once for the built list.
    void baslat();
    // The entries of the tab at position `sekme`, in order.
    QList<QVariantMap> sekmeGirdileri(int sekme) const;
    // 13 points up to a window 770 wide; nothing (the standard size) on wider ones.
    static std::optional<int> yaziBoyutu(int pencereGenisligi);

    QStringList sekmeler;
    QList<QVariantMap> girdiler;

private:
    bool m_baslatildi = false;
};
