/*
 * Shows two searchable lists, the customers not assigned to a user and those that are, and moves a
 * customer across when its row is tapped. The constructor builds the frame once; the rows and the
 * error bar are rebuilt by ciz from the state object. A load, search or tap runs a coroutine here
 * that waits for the state's work and then redraws. The page may be deleted during that wait, so
 * those coroutines hold a shared_ptr to the state, whose members are used after the wait, and a
 * QPointer that is tested before any widget is touched.
 */
#include "PersonelCarileriPage.h"

#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwSearchBar.h"
#include "KwTiklanabilir.h"
#include "YonetimYardim.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>

using namespace YonetimYardim;

PersonelCarileriPage::PersonelCarileriPage(const QVariantMap &personel, QWidget *parent)
    : QWidget(parent)
    , m_durum(std::make_shared<PersonelCarileriPageState>(metin(personel.value(L("SPECODE")))))
{
    setObjectName(L("personelCarileriPage"));
    QPointer<PersonelCarileriPage> sayfa(this);
    // Captures a QPointer rather than this, because the state can outlive the page. With the page
    // gone the answer is false, and the customer is not moved.
    m_durum->soru = [sayfa]() -> QCoro::Task<bool> {
        if (!sayfa)
            co_return false;
        KwDialogs d;
        co_return co_await d.showAlert(sayfa, dil("uyari"), dil("cari_baska_bir_plasiyere_atanmis"), true);
    };
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->addWidget(new KwAppBar(this, dil("personel_carileri")));
    // Customers are assigned to the user's special code: without one there is nothing to show.
    if (metin(personel.value(L("SPECODE"))).isEmpty()) {
        // The sections below are still built. The state lists nothing for an empty code, so both
        // end up showing the no-record text.
        auto *ipucu = new QLabel(dil("personel_ozel_kodu_yok"));
        ipucu->setObjectName(L("ozelKodYok"));
        ipucu->setWordWrap(true);
        ipucu->setContentsMargins(16, 12, 16, 12);
        kok->addWidget(ipucu);
    }
    // one bar for a failed load, above both lists
    m_hataYeri = new QVBoxLayout;
    m_hataYeri->setContentsMargins(8, 4, 8, 0);
    kok->addLayout(m_hataYeri);
    auto *govde = new QWidget;
    // Side by side the not-assigned section is on the left; stacked the user's comes first.
    m_bolumler = new QBoxLayout(QBoxLayout::BottomToTop, govde);
    // A search here asks for kind 1 only, so the user's own list and its error mark stay as they
    // are. The section hands back its row layout through m_atanmayan.
    m_bolumler->addWidget(bolum(L("atanmayanBolum"), L("call_made"), dil("atanmayan_cariler"), &m_atanmayan,
                              [this](QString aranan) { carileriGetir(1, aranan, QString()); }),
        1);
    m_ayrac = new QFrame;
    m_ayrac->setFrameShape(QFrame::VLine);
    // Hidden because the page starts stacked; resizeEvent shows it once the lists stand side by
    // side.
    m_ayrac->hide();
    m_bolumler->addWidget(m_ayrac);
    m_bolumler->addWidget(bolum(L("atananBolum"), L("person"), dil("personel_carileri"), &m_atanan,
                              [this](QString aranan) { carileriGetir(2, QString(), aranan); }),
        1);
    kok->addWidget(KwListeCercevesi::kaydirmali(govde), 1);
    // The first load, of both lists, waits for the event loop, so the constructor has finished by
    // then. With this as context the call is dropped if the page is deleted first.
    QTimer::singleShot(0, this, [this] { carileriGetir(); });
}

void PersonelCarileriPage::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Uses the new width from the event: 800 stays stacked, 801 puts the lists side by side.
    const bool yan = PersonelCarileriPageState::yanYana(e->size().width());
    m_bolumler->setDirection(yan ? QBoxLayout::LeftToRight : QBoxLayout::BottomToTop);
    m_ayrac->setVisible(yan);
}

// Builds heading, search bar and an empty row layout, which is returned through liste. Redraws
// clear only that layout, so the bar and its text survive them.
QWidget *PersonelCarileriPage::bolum(const QString &ad, const QString &ikon, const QString &baslik, QVBoxLayout **liste,
    std::function<void(QString)> ara)
{
    auto *w = new QWidget;
    w->setObjectName(ad);
    auto *kolon = new QVBoxLayout(w);
    auto *ust = new QHBoxLayout;
    auto *simge = new QLabel;
    simge->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(ikon), Static::renkGetir(), 24));
    ust->addWidget(simge);
    auto *yazi = new QLabel(baslik);
    yazi->setStyleSheet(QStringLiteral("color:%1;").arg(Static::renkGetir().name()));
    ust->addWidget(yazi, 1);
    kolon->addLayout(ust);
    KwSearchBar::Ayarlar a;
    a.onSubmit = std::move(ara);
    auto *arama = new KwSearchBar(a);
    arama->setObjectName(L("aramaAlani"));
    kolon->addWidget(arama);
    *liste = new QVBoxLayout;
    kolon->addLayout(*liste);
    // Takes up the spare height, so that a short list stays at the top under its search bar.
    kolon->addStretch(1);
    return w;
}

QCoro::Task<void> PersonelCarileriPage::carileriGetir(
    std::optional<int> aramaTuru, QString atanmayanCarilerAranan, QString personelCarileriAranan)
{
    QPointer<PersonelCarileriPage> ben(this);
    const std::shared_ptr<PersonelCarileriPageState> durum = m_durum;
    co_await durum->carileriGetir(aramaTuru, atanmayanCarilerAranan, personelCarileriAranan);
    if (ben)
        ciz();
}

QCoro::Task<void> PersonelCarileriPage::cariAta(qint64 cariID)
{
    QPointer<PersonelCarileriPage> ben(this);
    const std::shared_ptr<PersonelCarileriPageState> durum = m_durum;
    const std::optional<IslemSonucu> hata = co_await durum->cariAta(cariID);
    if (!ben)
        co_return;
    // Redrawn before the alert, so the lists behind it already show the state after the attempt.
    ciz();
    if (hata)
        co_await hataGoster(dil("Cari personele atanamadı."), *hata);
}

QCoro::Task<void> PersonelCarileriPage::cariAtamaSil(qint64 cariID)
{
    QPointer<PersonelCarileriPage> ben(this);
    const std::shared_ptr<PersonelCarileriPageState> durum = m_durum;
    const std::optional<IslemSonucu> hata = co_await durum->cariAtamaSil(cariID);
    if (!ben)
        co_return;
    ciz();
    if (hata)
        co_await hataGoster(dil("Carinin ataması kaldırılamadı."), *hata);
}

QCoro::Task<void> PersonelCarileriPage::hataGoster(QString ne, IslemSonucu cevap)
{
    QPointer<PersonelCarileriPage> ben(this);
    // Lives in the coroutine's frame and so lasts until the alert is closed.
    KwDialogs d;
    co_await d.showAlert(ben, dil("Uyarı"), kwIslemHatasi(ne, cevap), false);
}

// Draws either list; sil decides whether a tap removes the assignment or makes one. Rows kept from
// an earlier load are drawn even when hatali is set, and they can still be tapped.
void PersonelCarileriPage::cariler(QVBoxLayout *liste, const QList<QVariantMap> &satirlar, bool sil, bool hatali)
{
    KwListeCercevesi::temizle(liste);
    // the bar above says why a failed list is empty: no second message under it
    if (satirlar.isEmpty() && hatali)
        return;
    if (satirlar.isEmpty()) {
        auto *bos = new QLabel(dil("Henüz kayıt yok"));
        bos->setObjectName(L("kayitYok"));
        bos->setAlignment(Qt::AlignCenter);
        bos->setStyleSheet(QStringLiteral("font-weight:700;"));
        liste->addWidget(bos);
        return;
    }
    for (const QVariantMap &c : satirlar) {
        auto *satir = new KwTiklanabilir;
        satir->setObjectName(L("cariSatiri"));
        auto *yatay = new QHBoxLayout(satir);
        yatay->addWidget(new QLabel(metin(c.value(L("DEFINITION_")))));
        // Copied into the handler by value, since the row map is gone when the tap arrives.
        const qint64 ref = c.value(L("LOGICALREF")).toLongLong();
        // Queued: the redraw deletes the row that was tapped.
        connect(
            satir, &KwTiklanabilir::tiklandi, this,
            [this, ref, sil] {
                // The returned task is dropped on purpose: a QCoro task starts at once and runs on
                // without its handle.
                if (sil)
                    cariAtamaSil(ref);
                else
                    cariAta(ref);
            },
            Qt::QueuedConnection);
        liste->addWidget(satir);
        KwListeCercevesi::ayracEkle(liste);
    }
}

void PersonelCarileriPage::ciz()
{
    // Cleared on each redraw, so a bar from an earlier failure goes away once both lists have
    // loaded.
    KwListeCercevesi::temizle(m_hataYeri);
    if (m_durum->yuklemeHatasi()) {
        QPointer<PersonelCarileriPage> ben(this);
        KwListeCercevesi::yuklemeHatasiEkle(m_hataYeri,
            [ben] {
                // The retry loads both lists again and passes no search text, even if only one of
                // them failed.
                if (ben)
                    ben->carileriGetir();
            },
            { m_durum->hataNedeni, m_durum->eskiSatirlarVar() });
    }
    cariler(m_atanan, m_durum->atananlar, true, m_durum->atananHatali);
    cariler(m_atanmayan, m_durum->atanmayanlar, false, m_durum->atanmayanHatali);
}
