/*
 * Supplies the statement of one item: its title, address and columns, the chosen item, and the
 * request built from it. The item starts as a placeholder row, urunSec() replaces it with the row
 * the picker returns, and form() takes only its CODE. Choosing and querying are separate steps, so
 * a new item changes no rows until the report is fetched again.
 */
#include "RaporMalzemeEkstresiPageState.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "SayfaKayitlari.h"

#include <QPointer>
#include <QWidget>

namespace {

RaporTanimi tanimi()
{
    RaporTanimi t;
    t.baslik = L("Malzeme Ekstresi");
    t.yol = L("/Raporlar/MalzemeEkstresi");
    t.yukleme = true;
    t.arama = RaporTanimi::Arama::Yok;
    t.sutunlar = &RaporMalzemeEkstresiPageState::sutunlar;
    return t;
}

} // namespace

RaporMalzemeEkstresiPageState::RaporMalzemeEkstresiPageState()
    : RaporSayfasiBack(tanimi())
    , secilenUrun(urunYok())
{
}

QVariantMap RaporMalzemeEkstresiPageState::urunYok()
{
    return { { L("LOGICALREF"), -1 }, { L("NAME"), L("Ürün Seçilmemiş") }, { L("CODE"), L("-1") } };
}

QVariantMap RaporMalzemeEkstresiPageState::urunSecimArgumanlari()
{
    return { { L("sayfaModu"), 1 }, { L("cokluUrunSecimi"), false }, { L("belgeTipi"), -1 },
        { L("tumunuSecGoster"), false } };
}

KavHttp::Form RaporMalzemeEkstresiPageState::form() const
{
    const QVariant kod = secilenUrun.value(L("CODE"));
    // A row without a usable CODE still sends itemCode, as an empty text.
    return { { L("itemCode"), KavDeger::bos(kod) ? QString() : kod.toString() } };
}

QCoro::Task<bool> RaporMalzemeEkstresiPageState::urunSec(QWidget *baglam)
{
    // The page can close while the picker is open, so the widget is watched and tested again after
    // the wait.
    QPointer<QWidget> b(baglam);
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("StokListePage"), urunSecimArgumanlari());
    // Anything but a filled map counts as no choice, and the item is assigned only after this
    // test. A null baglam also ends here, even when a row was picked.
    if (!b || sonuc.typeId() != QMetaType::QVariantMap || sonuc.toMap().isEmpty())
        co_return false;
    secilenUrun = sonuc.toMap();
    co_return true;
}

KwCells RaporMalzemeEkstresiPageState::sutunlar()
{
    return sutunTablosu({ { "Ürün", "ITMSC_NAME", EnmCellType::string, 0, true },
        { "Satır Hareketi", "STRNS_LINETYPE" }, { "Fiş Türü", "STRNS_TRCODE" },
        { "Tarih", "STRNS_DATE_", EnmCellType::dateTime }, { "Tutar", "STRNS_AMOUNT", EnmCellType::money },
        { "Cari Kodu", "CLNTC_CODE" }, { "Cari Adı", "CLNTC_DEFINITION_" }, { "Birim", "USLINE_NAME" } });
}
