/*
 * Builds the common body of the contract grids: the caller's columns, an edit and a delete column,
 * and an add button. The actions arrive as callbacks, so nothing here knows the state or the
 * service behind them.
 */
#include "SozlesmeTablosu.h"

#include "KwAdvancedTable.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "YonetimYardim.h"

#include <QPushButton>
#include <QToolButton>

using namespace YonetimYardim;

namespace SozlesmeTablosu {

namespace {

KwCellPtr dugmeSutunu(const QString &baslik, const QString &ad, const QString &metin, char16_t glif, const QColor &renk,
    std::function<void(const QVariantMap &)> eylem)
{
    // The field name is empty because the column shows a button, not a value of the row.
    auto c = std::make_shared<KwCell>(baslik, QString());
    c->width = 130;
    // The values are captured by copy, since the builder runs after this function has returned.
    // The button gets no click handler; onCellTap below carries the action.
    c->cellBuilder = [ad, metin, glif, renk](const QVariantMap &) -> QWidget * {
        auto *b = new QPushButton(KwIkon::ikon(glif, Qt::white, 18), metin);
        b->setObjectName(ad);
        b->setStyleSheet(
            L("QPushButton { background: %1; color: white; border-radius: 4px; padding: 4px 8px; }").arg(renk.name()));
        return b;
    };
    c->onCellTap = std::move(eylem);
    return c;
}

} // namespace

KwCells islemSutunlari(std::function<void(const QVariantMap &)> duzenle, std::function<void(const QVariantMap &)> sil)
{
    return { dugmeSutunu(L("İşlemler"), L("duzenleDugmesi"), dil("Düzenle"), KwIkon::duzenle, QColor(0x21, 0x96, 0xf3),
                 std::move(duzenle)),
        dugmeSutunu(QString(), L("silDugmesi"), dil("Sil"), KwIkon::sil, QColor(0xf4, 0x43, 0x36), std::move(sil)) };
}

KwAdvancedTable *govdeKur(KwListeCercevesi *cerceve, KwCells sutunlar, const QString &tabloAdi, const QString &ekleAdi,
    std::function<void()> ekle, std::function<void(const QVariantMap &)> duzenle,
    std::function<void(const QVariantMap &)> sil, QWidget **hataYeri)
{
    *hataYeri = KwListeParcalari::hataYeriEkle(cerceve);
    // Appended after the page's own columns, so edit and delete come last in the column list.
    sutunlar << islemSutunlari(std::move(duzenle), std::move(sil));
    auto *tablo = new KwAdvancedTable(sutunlar, {});
    tablo->setObjectName(tabloAdi);
    cerceve->govdeEkle(tablo);
    QToolButton *b = cerceve->altEylemEkle(ekleAdi, KwIkon::glifKodu(L("add")));
    // With the grid as context the connection ends when the grid is destroyed.
    QObject::connect(b, &QToolButton::clicked, tablo, [ekle = std::move(ekle)] { ekle(); });
    return tablo;
}

} // namespace SozlesmeTablosu
