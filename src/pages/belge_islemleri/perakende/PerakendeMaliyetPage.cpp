/*
 * Compares the sales amount of the lines of a sale with their cost at the last purchase price, and
 * shows the difference for the whole line and for one unit. The constructor builds the frame and
 * starts yukle, which asks the service for one line at a time, turns usable answers into rows
 * through maliyetSatiri and ends in ciz. Rows gather in a local list that replaces maliyetler only
 * after a complete pass, so a load that breaks off leaves the earlier rows on screen together with
 * the error entry.
 */
#include "PerakendeMaliyetPage.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KwListeCercevesi.h"
#include "Ortak.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

PerakendeMaliyetPage::PerakendeMaliyetPage(QList<M_ORDER_LINE> satirlar, QWidget *parent)
    : QWidget(parent)
    , m_satirlar(std::move(satirlar))
{
    setObjectName(L("perakendeMaliyetPage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(L("maliyet")));
    m_liste = cerceve->listeEkle();
    m_liste->addStretch(1);
    yukle();
}

// Without a "satirlar" entry the list is empty, and the page opens with no rows and makes no call.
QWidget *PerakendeMaliyetPage::argumanlardan(const QVariantMap &a)
{
    QList<M_ORDER_LINE> l;
    for (const QVariant &v : a.value(L("satirlar")).toList())
        l << M_ORDER_LINE::fromJson(v.toMap());
    return new PerakendeMaliyetPage(l);
}

// The PRICE of the result is the line's total, not the unit price it has in the order line. With a
// unit price of 12, an amount of 3 and a last purchase price of 10, the row holds 36, 30, a FARK
// of 6 and a B_FARK of 2. A sale below cost gives negative differences, and a missing price or
// amount counts as 0.
QVariantMap PerakendeMaliyetPage::maliyetSatiri(const M_ORDER_LINE &satir, double sonAlisFiyati)
{
    const double fiyat = satir.ondalik(L("PRICE")).value_or(0);
    const double miktar = satir.ondalik(L("AMOUNT")).value_or(0);
    return { { L("STOCK_NAME"), satir.metin(L("STOCK_NAME")) }, { L("PRICE"), fiyat * miktar },
        { L("SON_SATIN_ALMA_FIYAT"), sonAlisFiyati * miktar }, { L("FARK"), (fiyat - sonAlisFiyati) * miktar },
        { L("B_FARK"), fiyat - sonAlisFiyati } };
}

QCoro::Task<void> PerakendeMaliyetPage::yukle()
{
    // The page can be closed while a call is under way, so this pointer is checked after the wait,
    // before a member is touched.
    QPointer<PerakendeMaliyetPage> ben(this);
    QList<QVariantMap> yeni;
    bool hata = false;
    for (const M_ORDER_LINE &s : std::as_const(m_satirlar)) {
        const KavHttp::Form form { { L("urunBirimId"), L("-1") }, { L("urunID"), s.metin(L("STOCKREF")) },
            { L("uomref"), s.metin(L("UOMREF")) } };
        const IslemSonucu r = co_await m_http.httpPost(L("/Malzeme/GetStokMaliyet"), form);
        if (!ben)
            co_return;
        // An item without a cost is left out; a call that got no answer would show a wrong,
        // shorter list, so the load stops there.
        if (r.kod() == 99) {
            hata = true;
            break;
        }
        if (r.SonucJSON.typeId() != QMetaType::QVariantMap || r.SonucJSON.toMap().isEmpty())
            continue;
        yeni << maliyetSatiri(s, KavDeger::sayi(r.SonucJSON.toMap().value(L("SON_SATIN_ALMA_FIYAT"))));
    }
    // Both members are set before ciz, which reads them to decide on the error entry and the rows.
    yuklemeHatasi = hata;
    if (!hata)
        maliyetler = yeni;
    ciz();
    Q_EMIT yuklendi();
}

void PerakendeMaliyetPage::ciz()
{
    KwListeCercevesi::temizle(m_liste);
    if (yuklemeHatasi)
        KwListeCercevesi::yuklemeHatasiEkle(m_liste, [this] { yukle(); });
    for (const QVariantMap &m : std::as_const(maliyetler)) {
        auto *satir = new QWidget;
        satir->setObjectName(L("maliyetSatiri"));
        satir->setStyleSheet(L("#maliyetSatiri { border-bottom: 1px solid #ddd; }"));
        auto *h = new QHBoxLayout(satir);
        auto *sol = new QVBoxLayout;
        auto *ad = new QLabel(m.value(L("STOCK_NAME")).toString());
        ad->setTextFormat(Qt::PlainText);
        ad->setStyleSheet(L("font-weight: bold; color: #1565c0;"));
        sol->addWidget(ad);
        sol->addWidget(new QLabel(L("SF : (") + Ortak::formatMoney(m.value(L("PRICE")).toDouble()) + L(")  |  SA : (")
            + Ortak::formatMoney(m.value(L("SON_SATIN_ALMA_FIYAT")).toDouble()) + L(")")));
        h->addLayout(sol, 1);
        auto *sag = new QVBoxLayout;
        // TF carries the difference over the line's whole amount, BF below it the difference for
        // one unit.
        auto *tf = new QLabel(Ortak::formatMoney(m.value(L("FARK")).toDouble()) + L("  (TF)"));
        tf->setAlignment(Qt::AlignRight);
        sag->addWidget(tf);
        auto *bf = new QLabel(Ortak::formatMoney(m.value(L("B_FARK")).toDouble()) + L("  (BF)"));
        bf->setAlignment(Qt::AlignRight);
        sag->addWidget(bf);
        h->addLayout(sag);
        m_liste->addWidget(satir);
    }
    m_liste->addStretch(1);
}
