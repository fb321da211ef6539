/*
 * Shows the customers linked to one salesman as a list with a delete button on each row and an add
 * button below. Each coroutine lets the state object talk to the service, waits for it, and then
 * has ciz() rebuild the whole list, so the rows on screen come from satirlar alone. The coroutines
 * hold their own shared_ptr to the state, so a request still running when the page closes keeps
 * the state it works on.
 */
#include "PlasiyerBazliMusterilerPage.h"

#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "SayfaKayitlari.h"
#include "YonetimYardim.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

PlasiyerBazliMusterilerPage::PlasiyerBazliMusterilerPage(const QVariantMap &personel, QWidget *parent)
    : QWidget(parent)
    , m_durum(std::make_shared<PlasiyerBazliMusterilerPageState>(personel))
{
    setObjectName(L("plasiyerBazliMusterilerPage"));
    auto *cerceve = new KwListeCercevesi(this, metin(personel.value(L("CLIENT_NAME"))));
    m_liste = cerceve->listeEkle();
    QToolButton *ekle = cerceve->altEylemEkle(L("musteriEkle"), KwIkon::glifKodu(L("add")));
    ekle->setEnabled(m_durum->plasiyerVar());
    connect(ekle, &QToolButton::clicked, this, [this] { tanimliMusteriSecModal(); });
    // The first load waits for the event loop, so no request starts inside the constructor. With
    // `this` as the context the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { tanimliMusterilerMetod(); });
}

QCoro::Task<void> PlasiyerBazliMusterilerPage::tanimliMusterilerMetod()
{
    QPointer<PlasiyerBazliMusterilerPage> ben(this);
    const std::shared_ptr<PlasiyerBazliMusterilerPageState> durum = m_durum;
    co_await durum->tanimliMusterilerMetod();
    // The page may have been closed during the wait; ciz() would then work on a deleted widget.
    if (ben)
        ciz();
}

QCoro::Task<void> PlasiyerBazliMusterilerPage::tanimliMusteriSecModal()
{
    QPointer<PlasiyerBazliMusterilerPage> ben(this);
    const std::shared_ptr<PlasiyerBazliMusterilerPageState> durum = m_durum;
    if (!durum->plasiyerVar())
        co_return;
    const QVariantMap a { { L("mod"), 4 } };
    const QVariant secilen = co_await SayfaKayitlari::modalAc(this, L("MusteriListePage"), a);
    // A result that is not a list adds nothing and needs no redraw.
    if (!ben || secilen.typeId() != QMetaType::QVariantList)
        co_return;
    co_await durum->musterileriEkle(secilen.toList());
    if (ben)
        ciz();
}

QCoro::Task<void> PlasiyerBazliMusterilerPage::tanimliMusteriSil(qint64 id)
{
    QPointer<PlasiyerBazliMusterilerPage> ben(this);
    const std::shared_ptr<PlasiyerBazliMusterilerPageState> durum = m_durum;
    co_await durum->tanimliMusteriSil(id);
    if (ben)
        ciz();
}

void PlasiyerBazliMusterilerPage::ciz()
{
    KwListeCercevesi::temizle(m_liste);
    for (const QVariantMap &s : m_durum->satirlar) {
        auto *satir = new QWidget;
        satir->setObjectName(L("baglantiSatiri"));
        auto *yatay = new QHBoxLayout(satir);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("person")), Static::renkGetir(), 24));
        yatay->addWidget(ikon);
        yatay->addWidget(new QLabel(metin(s.value(L("CARI_UNVAN")))), 1);
        QToolButton *sil = KwListeCercevesi::ikonButonu(L("silButonu"), KwIkon::sil, Qt::red);
        // The id is copied for the click handler, since `s` refers into satirlar, which a reload
        // replaces.
        const qint64 id = s.value(L("LOGICALREF")).toLongLong();
        connect(sil, &QToolButton::clicked, this, [this, id] { tanimliMusteriSil(id); });
        yatay->addWidget(sil);
        m_liste->addWidget(satir);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    m_liste->addStretch(1);
}
