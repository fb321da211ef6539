#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <qcoro/qcorotask.h>

class FaturaFisIslemleriTupBack;
class LINE_DETAILS;
class QWidget;

// How the cylinder document screens draw a line, its swipe actions and the movement
// types' icons and colours, the same on every screen.
namespace TupSatirGorunumu {

// The glyph of a movement type's icon name; the up arrow for an unknown name.
char16_t faIkon(const QString &ad);
// The colour of a movement type's colour name; the theme colour for an unknown name.
QColor cssRengi(const QString &ad);
// {color, icon, label, buttonID}: set 1 delete and detail, set 0 the sale kinds.
QList<QVariantMap> eylemler(int set);
// "  (Depozito)", "  (Satış)" or nothing for the line's sale kind.
QString alisSatisDepozito(const QVariantMap &satir);
// The texts of a line without the widget: {tutar, toplam} (toplam empty when not shown).
QVariantMap metinler(const QVariantMap &satir, bool toplamlar, bool fiyatGorur);

struct Secenekler
{
    bool ikon = true;
    std::function<void(const QVariantMap &)> onTap;
    bool toplamlar = true;
};
// The tile of a line of kind `tur` (its SPECODE: "GAZ", "TUP" or any other).
QWidget *satir(const QString &tur, const QVariantMap &satir, Secenekler s = {});

// The legend of the module's movement types: icon, name and short code, and "Kapat".
QWidget *kisaltmaSayfasi(const QString &modul);
QCoro::Task<void> kisaltmaDetaylari(QWidget *context, QString modul);

// The bottom bar of a cylinder document: the added-cylinder summary, the refused list, the
// document total (MU, with the price right) and the clearing of the document. The back
// outlives the bar (the screen holds both).
QWidget *altCubuk(FaturaFisIslemleriTupBack *back, qint64 kaynakDepoNr, const QList<QVariantMap> &eklenemeyenler,
    const LINE_DETAILS &detaylar, std::function<void(QList<QVariantMap>)> geriDonus, qint64 trCode = -1);

} // namespace TupSatirGorunumu
