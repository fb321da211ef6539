/*
 * Shows the salesman time report with a multiple choice above the grid and two date fields in the
 * drawer. A new choice of salesmen runs the report at once, while a picked date only changes the
 * filter until the next run. This page goes through its own raporListeMetod instead of the base's
 * raporGetir, because the state must copy the choice into the filter before the request.
 */
#include "RaporPlasiyerZamanRaporuV2Page.h"

#include "KavDil.h"
#include "KavMetin.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwMultipleSelectBox.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

RaporPlasiyerZamanRaporuV2Page::RaporPlasiyerZamanRaporuV2Page(
    RaporPlasiyerZamanRaporuV2PageState::Argumanlar a, QWidget *parent)
    : RaporSayfasi(std::make_shared<RaporPlasiyerZamanRaporuV2PageState>(std::move(a)), parent)
{
    setObjectName(L("raporPlasiyerZamanRaporuV2Page"));
    // The empty holder reserves the place above the grid; the box itself can be built only after
    // the salesmen are read.
    m_kutuYeri = new QWidget;
    m_kutuYeri->setLayout(new QVBoxLayout);
    m_kutuYeri->layout()->setContentsMargins(0, 0, 0, 0);
    cerceve()->ustEkle(m_kutuYeri);

    QPointer<RaporPlasiyerZamanRaporuV2Page> ben(this);
    QVBoxLayout *k = cerceve()->cekmeceEkle(
        [ben] {
            if (ben)
                ben->filtreUygula();
        },
        dil("Filtre"));
    const auto durum = std::static_pointer_cast<RaporPlasiyerZamanRaporuV2PageState>(m_back);
    const auto tarih = [&](const char *anahtar, const char *baslik, const char *ad) {
        KwDateTime::Ayarlar t;
        t.value = durum->tarih(L(anahtar));
        t.title = new QLabel(dil(baslik));
        // The callback copies the shared pointer and the key, which points to a string literal, so
        // neither depends on this constructor's locals.
        t.onChanged = [durum, anahtar](const QVariant &v) { durum->tarihDegisti(L(anahtar), v); };
        auto *alan = new KwDateTime(t);
        alan->setObjectName(L(ad));
        KwListeCercevesi::ayracEkle(k);
        k->addWidget(alan);
    };
    tarih("tarih1", "Başlangıç Tarihi", "baslangicTarihi");
    tarih("tarih2", "Bitiş Tarihi", "bitisTarihi");

    // The order matters: kutuyuKur passes the list read here to the box.
    durum->plasiyerListeGetir();
    kutuyuKur();
    raporListeMetod();
}

void RaporPlasiyerZamanRaporuV2Page::kutuyuKur()
{
    auto &s = state();
    QPointer<RaporPlasiyerZamanRaporuV2Page> ben(this);
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("person")), palette().color(QPalette::Highlight), 22));
    m_kutu = new KwMultipleSelectBox(
        dil("Satış elemanı"), L("LOGICALREF"), L("DEFINITION_"), ikon, s.satisElemanlari, &s.secilenSatisElemanlari,
        [ben](const QVariantList &l) {
            if (ben)
                ben->satisElemanlariSecildi(l);
        },
        true);
    m_kutu->setObjectName(L("satisElemaniSecimi"));
    m_kutuYeri->layout()->addWidget(m_kutu);
}

QCoro::Task<bool> RaporPlasiyerZamanRaporuV2Page::raporListeMetod()
{
    QPointer<RaporPlasiyerZamanRaporuV2Page> ben(this);
    // This copy keeps the state alive through the wait even if the page is destroyed meanwhile.
    const auto durum = std::static_pointer_cast<RaporPlasiyerZamanRaporuV2PageState>(m_back);
    const bool alindi = co_await durum->raporListeMetod();
    // Past the wait the page may be gone, so this test comes before any member is touched.
    if (!ben)
        co_return false;
    if (alindi)
        ciz();
    // False with hata unset means a later run overtook this one, and the frame is told nothing. A
    // failure reaches the frame with its reason and a callback that runs the report again.
    if (alindi || durum->hata)
        cerceve()->yuklemeSonucu(alindi, [ben] {
            if (ben)
                ben->raporListeMetod();
        }, durum->hataNedeni);
    co_return alindi;
}

QCoro::Task<void> RaporPlasiyerZamanRaporuV2Page::satisElemanlariSecildi(QVariantList l)
{
    auto &s = state();
    s.satisElemanlariSecildi(l);
    // The subtitle is rewritten before the wait, so it shows the new choice while the report
    // loads.
    m_kutu->altBaslikEtiketi()->setText(
        KwMultipleSelectBox::altBaslik(s.satisElemanlari, s.secilenSatisElemanlari, L("LOGICALREF"), L("DEFINITION_")));
    co_await raporListeMetod();
}

QCoro::Task<void> RaporPlasiyerZamanRaporuV2Page::filtreUygula()
{
    QPointer<RaporPlasiyerZamanRaporuV2Page> ben(this);
    // The frame closed the drawer; it stays open until the answer is in.
    cerceve()->cerceve()->cekmeceyiAc(true);
    const bool alindi = co_await raporListeMetod();
    // A failed or overtaken run returns false and leaves the drawer open.
    if (ben && alindi)
        ben->cerceve()->cerceve()->cekmeceyiAc(false);
}
