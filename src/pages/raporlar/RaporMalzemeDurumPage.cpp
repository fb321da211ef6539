/*
 * Runs the material report on opening and turns a tap on a row into a page opened for that item.
 */
#include "RaporMalzemeDurumPage.h"

#include "KwAdvancedTable.h"
#include "SayfaKayitlari.h"

#include <QPointer>

RaporMalzemeDurumPage::RaporMalzemeDurumPage(QWidget *parent)
    : RaporSayfasi(std::make_shared<RaporMalzemeDurumPageState>(), parent)
{
    setObjectName(QStringLiteral("raporMalzemeDurumPage"));
    QPointer<RaporMalzemeDurumPage> ben(this);
    tablo()->onRowTap = [ben](const QVariantMap &s) {
        if (ben)
            ben->satiraDokunuldu(s);
    };
    raporGetir();
}

// The row is taken by value so that it lives as long as the coroutine.
QCoro::Task<void> RaporMalzemeDurumPage::satiraDokunuldu(QVariantMap satir)
{
    const auto a = RaporMalzemeDurumPageState::hareketArgumanlari(satir);
    if (!a)
        co_return;
    co_await SayfaKayitlari::ac(this, QStringLiteral("StokRaporlariPage"), *a);
}
