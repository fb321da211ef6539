/*
 * Lists the notifications under a title bar with a button for writing a new one and, where SMS may
 * be sent, a strip of shortcut cards. The constructor creates m_liste before it calls yukle,
 * because the load ends in ciz, which fills that layout. A failed load adds an error row whose
 * retry runs yukle again. Cards and rows open other pages by the class name and arguments that the
 * state supplies.
 */
#include "BildirimListesiPage.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwTema.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t zilIkonu = 0xe7f4; // notifications
constexpr char16_t zilArtiIkonu = 0xe7f7; // notification add

// Values that KavDeger::bos counts as empty become a blank label.
QString metin(const QVariant &v)
{
    return KavDeger::bos(v) ? QString() : v.toString();
}

} // namespace

BildirimListesiPage::BildirimListesiPage(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<BildirimListesiPageState>())
{
    setObjectName(L("bildirimListesiPage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(L("bildirimPage")));
    m_yeni = cerceve->baslikCubugu()->ikonAksiyonu(zilArtiIkonu, L("yeniBildirim"));
    connect(m_yeni, &QToolButton::clicked, this, [this] {
        // A general notification to users, written from no template.
        SayfaKayitlari::modalAc(this, L("BildirimIslemleriPage"),
            { { L("sablon"), QVariant() }, { L("gonderimModu"), true }, { L("tur"), 1 } });
    });
    // Asked once, while the page is built; a later change of the permission does not add or remove
    // the strip on an open page.
    if (BildirimListesiPageState::smsGonderebilir()) {
        auto *bant = new QWidget;
        bant->setObjectName(L("smsKutucuklari"));
        bant->setFixedHeight(150);
        auto *satir = new QHBoxLayout(bant);
        for (const auto &k : BildirimListesiPageState::kutucuklar()) {
            auto *kart = new QPushButton;
            kart->setObjectName(L("smsKutucugu"));
            auto *ic = new QVBoxLayout(kart);
            auto *ikon = new QLabel;
            ikon->setPixmap(KwIkon::pixmap(KwIkon::sayfa, KwTema::renk(), 40));
            ikon->setAlignment(Qt::AlignCenter);
            ic->addWidget(ikon);
            auto *baslik = new QLabel(Static::getLangData(k.baslik));
            baslik->setObjectName(L("kutucukBasligi"));
            baslik->setAlignment(Qt::AlignCenter);
            baslik->setWordWrap(true);
            // Leaves room for two lines of the wrapped title: a line spacing of 16 gives 34
            // pixels. A longer title is cut, so the cards keep an even height.
            baslik->setMaximumHeight(baslik->fontMetrics().lineSpacing() * 2 + 2);
            QFont f = baslik->font();
            f.setWeight(QFont::DemiBold);
            baslik->setFont(f);
            ic->addWidget(baslik);
            // A push button takes its size from its own text and icon, not from a layout placed
            // inside it, so the height for the icon and title has to be given here.
            kart->setMinimumHeight(130);
            // The target is copied into the handler, because k is gone when the loop ends.
            connect(kart, &QPushButton::clicked, this,
                [this, h = k.hedef] { SayfaKayitlari::ac(this, h.sinif, h.argumanlar); });
            satir->addWidget(kart, 1);
        }
        cerceve->kolon()->addWidget(bant);
    }
    m_liste = cerceve->listeEkle();
    yukle();
}

BildirimListesiPage::~BildirimListesiPage() = default;

// durum shares ownership of the state, so the load can finish even if the page closes meanwhile.
// After the wait, ben has to be tested before this is used, and a closed page neither records the
// failure nor draws.
QCoro::Task<void> BildirimListesiPage::yukle()
{
    QPointer<BildirimListesiPage> ben(this);
    const auto durum = m_state;
    const bool oldu = co_await durum->yukle();
    if (!ben)
        co_return;
    if (!oldu)
        KwListeCercevesi::yuklemeHatasiniKaydet(Static::getLangData(L("bildirimPage")), durum->hataNedeni);
    ciz(!oldu);
}

// Rebuilds the whole list, with the error row, if there is one, above the notifications.
void BildirimListesiPage::ciz(bool yuklenemedi)
{
    KwListeCercevesi::temizle(m_liste);
    // A failed load is told as such over the rows kept, not drawn as an empty list.
    QPointer<BildirimListesiPage> ben(this);
    // The retry handler holds ben and not this, so it does nothing once the page is gone. The last
    // argument passes on the reason and whether older rows are still shown below.
    if (yuklenemedi)
        KwListeCercevesi::yuklemeHatasiEkle(m_liste, [ben] {
            if (ben)
                ben->yukle();
        }, { m_state->hataNedeni, !m_state->satirlar.isEmpty() });
    for (const QVariantMap &b : m_state->satirlar) {
        auto *satir = new QPushButton;
        satir->setObjectName(L("bildirimSatiri"));
        satir->setFlat(true);
        auto *s = new QHBoxLayout(satir);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(zilIkonu, KwTema::renk(), 24));
        s->addWidget(ikon);
        auto *yazi = new QVBoxLayout;
        auto *baslik = KwListeParcalari::etiket(metin(b.value(L("BASLIK"))));
        baslik->setObjectName(L("bildirimBasligi"));
        QFont f = baslik->font();
        f.setBold(true);
        baslik->setFont(f);
        yazi->addWidget(baslik);
        auto *alt = KwListeParcalari::etiket(metin(b.value(L("ADI"))));
        alt->setObjectName(L("bildirimAdi"));
        yazi->addWidget(alt);
        s->addLayout(yazi, 1);
        // As with the cards, the button does not measure its inner layout, so the row needs a
        // minimum height for its two lines of text.
        satir->setMinimumHeight(56);
        // The row's map is copied into the handler, so a tap does not depend on m_state->satirlar
        // staying unchanged.
        connect(satir, &QPushButton::clicked, this, [this, b] { bildirimeDokunuldu(b); });
        m_liste->addWidget(satir);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    m_liste->addStretch();
}

// The notification is taken by value so that it lives in the coroutine for its whole run. One
// without a target does nothing when tapped.
QCoro::Task<void> BildirimListesiPage::bildirimeDokunuldu(QVariantMap bildirim)
{
    const auto h = BildirimListesiPageState::hedef(bildirim);
    if (!h)
        co_return;
    co_await SayfaKayitlari::ac(this, h->sinif, h->argumanlar);
}
