/*
 * Holds the fixed entries for statuses and fulfilment types and turns a status number into a
 * coloured button. The constructor fills both tables through giris, bul finds an entry by its ID,
 * and durumWidgetGetir paints the button from the entry it got.
 */
#include "TalepFisleriBack.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KwButton.h"
#include "Static.h"

#include <QColor>

namespace {

// renk is read as 0xAARRGGBB and keeps its alpha: 0xA32195F3 gives red 33, green 149, blue 243,
// alpha 163.
QVariantMap giris(qint64 id, const char *ad, quint32 renk)
{
    return { { L("ID"), id }, { L("ADI"), L(ad) }, { L("RENK"), QColor::fromRgba(renk) } };
}

} // namespace

TalepFisleriBack::TalepFisleriBack()
    : talepDurumlari { giris(0, "Öneri", 0xFFFF9800), giris(1, "Onaylandı", 0xFF2196F3),
        giris(2, "Karşılanıyor", 0xFFFF9800), giris(3, "Karşılandı", 0xFF4CAF50), giris(4, "İptal", 0xFFF44336) }
    , karsilamaTurleri { giris(0, "Satınalma", 0xFFF44336), giris(2, "Ambar transferi", 0xA32195F3) }
{
}

// Compares IDs, not positions: in karsilamaTurleri ID 2 is the second entry and ID 1 finds
// nothing.
std::optional<QVariantMap> TalepFisleriBack::bul(const QList<QVariantMap> &tablo, qint64 id)
{
    for (const QVariantMap &m : tablo)
        if (KavDeger::tamsayi(m.value(L("ID")), -1) == id)
            return m;
    return std::nullopt;
}

// The button is created without a parent, so the caller has to place it in a layout or delete it.
KwButton *TalepFisleriBack::durumWidgetGetir(qint64 durum, std::function<void()> tiklama) const
{
    const std::optional<QVariantMap> g = bul(talepDurumlari, durum);
    if (!g)
        return nullptr;
    const QColor renk = g->value(L("RENK")).value<QColor>();
    KwButton::Ayarlar a;
    a.child = Static::getLangData(g->value(L("ADI")).toString());
    a.onPressed = std::move(tiklama);
    a.style = L("QPushButton{background:rgba(%1,%2,%3,%4);color:white;border:none;border-radius:4px;"
                "padding:4px 10px;}")
                  .arg(renk.red())
                  .arg(renk.green())
                  .arg(renk.blue())
                  .arg(renk.alpha());
    auto *b = new KwButton(a);
    b->setObjectName(L("durumButonu"));
    b->setProperty("renk", renk);
    return b;
}
