/*
 * Shows the salesman targets as a list that can be searched, and serves both as a page of its own
 * and as a picker. A search, the first load and the return from the editor all go through
 * veriGetir, which redraws the rows once the state has taken an answer. The mode in the state
 * decides whether a tap opens the editor or closes the page with the chosen target.
 */
#include "PlasiyerHedefleriPage.h"

#include "KavDil.h"
#include "KavMetin.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwTiklanabilir.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

PlasiyerHedefleriPage::PlasiyerHedefleriPage(EnmSayfaTip tip, QList<qint64> haricler, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<PlasiyerHedefleriPageState>(tip, std::move(haricler)))
{
    setObjectName(L("plasiyerHedefleriPage"));
    auto *cerceve = new KwListeCercevesi(this, dil("Plasiyer Hedefleri"));
    QPointer<PlasiyerHedefleriPage> ben(this);
    KwSearchBar::Ayarlar arama;
    arama.onSubmit = [ben](QString metin) {
        if (!ben)
            return;
        // Stored before the load starts, since the state reads aranan when it makes the call.
        ben->m_state->aranan = metin;
        ben->veriGetir();
    };
    cerceve->aramaEkle(arama, L("aramaAlani"));
    m_liste = cerceve->listeEkle();
    QToolButton *ekle = cerceve->altEylemEkle(L("ekleButonu"), KwIkon::glifKodu(L("add")));
    connect(ekle, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->ekle();
    });
    ciz();
    // The first load waits for the event loop, so the constructor has finished and the empty list
    // is laid out before the call goes out.
    QTimer::singleShot(0, this, [ben] {
        if (ben)
            ben->veriGetir();
    });
}

QCoro::Task<void> PlasiyerHedefleriPage::veriGetir()
{
    QPointer<PlasiyerHedefleriPage> ben(this);
    const auto durum = m_state;
    const bool alindi = co_await durum->veriGetir();
    // False means a newer load has taken over; that one draws, so this one leaves the rows and
    // m_yuklendi alone.
    if (ben && alindi) {
        m_yuklendi = true;
        ciz();
    }
}

QCoro::Task<void> PlasiyerHedefleriPage::satiraDokunuldu(QVariantMap hedef)
{
    if (m_state->tip == EnmSayfaTip::tekliSecim) {
        // Hands the whole record back, so the target editor can take both its ADI and its ID.
        kwSayfaKapat(this, hedef);
        co_return;
    }
    co_await editorAc(hedef);
}

QCoro::Task<void> PlasiyerHedefleriPage::ekle()
{
    if (m_state->tip == EnmSayfaTip::tekliSecim) {
        // While choosing, this button closes the picker without a target and does not open the
        // editor.
        kwSayfaKapat(this);
        co_return;
    }
    co_await editorAc({});
}

QCoro::Task<void> PlasiyerHedefleriPage::editorAc(QVariantMap hedef)
{
    QPointer<PlasiyerHedefleriPage> ben(this);
    QVariantMap a;
    // The key is left out for a new target, so that an empty map is not mistaken for a record to
    // edit.
    if (!hedef.isEmpty())
        a.insert(L("hedef"), hedef);
    co_await SayfaKayitlari::modalAc(this, L("PlasiyerHedefYonetimPage"), a);
    // Reloads after each visit to the editor, with the search text still in aranan.
    if (ben)
        co_await ben->veriGetir();
}

void PlasiyerHedefleriPage::ciz()
{
    KwListeCercevesi::temizle(m_liste);
    QPointer<PlasiyerHedefleriPage> ben(this);
    for (const QVariantMap &h : std::as_const(m_state->hedefler)) {
        auto *satir = new KwTiklanabilir;
        satir->setObjectName(L("hedefSatiri"));
        satir->setFocusPolicy(Qt::StrongFocus);
        auto *kolon = new QVBoxLayout(satir);
        auto *ad = new QLabel(PlasiyerHedefleriPageState::baslik(h));
        ad->setObjectName(L("hedefAdi"));
        ad->setStyleSheet(QStringLiteral("font-weight:700;"));
        kolon->addWidget(ad);
        auto *donem = new QLabel(PlasiyerHedefleriPageState::donem(h));
        donem->setObjectName(L("hedefDonemi"));
        kolon->addWidget(donem);
        // Each row keeps its own copy of the record, as a later load replaces hedefler.
        connect(satir, &KwTiklanabilir::tiklandi, this, [ben, h] {
            if (ben)
                ben->satiraDokunuldu(h);
        });
        m_liste->addWidget(satir);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    // (before the first answer there is nothing to say yet)
    if (m_yuklendi && m_state->hedefler.isEmpty())
        KwListeCercevesi::durumEkle(m_liste, KwListeCercevesi::Durum::Bos);
    m_liste->addStretch(1);
}
