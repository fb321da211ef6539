/*
 * Lays a fixed table of tiles out as a scrollable grid, three cards to a row. Each card keeps a
 * copy of its own table row, and a tap hands that row to kutuAc, which opens the page named in its
 * SAYFA value.
 */
#include "DolumOperasyonuAnasayfaPage.h"

#include "KavMetin.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwSmallCard.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QGridLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

// The names stay untranslated here; the constructor passes them through getLangData when it draws
// the cards. The icon's char16_t is widened to qint64 to be stored in the map, and the constructor
// narrows it back.
QList<QVariantMap> DolumOperasyonuAnasayfaPage::kutular()
{
    const std::tuple<qint64, const char *, char16_t, const char *> t[] = {
        { 1, "Dolum Operasyonu", KwIkon::glifKodu(L("battery_saver")), "DolumOperasyonuPage" },
        { 2, "Rampa Tanımları", KwIkon::glifKodu(L("apartment")), "DolumRampalariPage" },
        { 3, "Dolum İzlenebilirlik", KwIkon::glifKodu(L("pie_chart")), "DolumRaporlariPage" },
        { 4, "Gaz Analiz Raporları", KwIkon::glifKodu(L("gas_meter")), "RaporGazLabAnalizPage" },
        { 5, "Tank Tanımları", KwIkon::glifKodu(L("local_gas_station")), "GazTankListesiPage" },
    };
    QList<QVariantMap> l;
    for (const auto &[id, ad, ikon, sayfa] : t)
        l << QVariantMap { { L("ID"), id }, { L("NAME"), L(ad) }, { L("ICON"), qint64(ikon) },
            { L("SAYFA"), L(sayfa) } };
    return l;
}

DolumOperasyonuAnasayfaPage::DolumOperasyonuAnasayfaPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(L("dolumOperasyonuAnasayfaPage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(L("Dolum Operasyonu")));
    auto *icerik = new QWidget;
    auto *dis = new QVBoxLayout(icerik);
    auto *izgara = new QGridLayout;
    const QColor turuncu(0xFF, 0x57, 0x22);
    const QList<QVariantMap> l = kutular();
    // A card's callback may run after the page is gone; the QPointer is then null and the tap does
    // nothing.
    QPointer<DolumOperasyonuAnasayfaPage> ben(this);
    for (int i = 0; i < l.size(); ++i) {
        const QVariantMap k = l.at(i);
        auto *kart = new KwSmallCard(Static::getLangData(k.value(L("NAME")).toString()),
            char16_t(k.value(L("ICON")).toLongLong()), turuncu, [ben, k](QString) {
                if (ben)
                    ben->kutuAc(k);
            });
        kart->setObjectName(L("kutu_") + k.value(L("SAYFA")).toString());
        kart->setFixedHeight(100);
        // Tiles fill row by row: i = 4 lands in row 1, column 1.
        izgara->addWidget(kart, i / 3, i % 3);
    }
    // Equal stretch keeps the three columns sharing the width evenly, even though the last row is
    // not full.
    for (int c = 0; c < 3; ++c)
        izgara->setColumnStretch(c, 1);
    dis->addLayout(izgara);
    dis->addStretch(1);
    cerceve->govdeEkle(KwListeCercevesi::kaydirmali(icerik));
}

void DolumOperasyonuAnasayfaPage::kutuAc(const QVariantMap &kutu)
{
    SayfaKayitlari::ac(this, kutu.value(L("SAYFA")).toString());
}
