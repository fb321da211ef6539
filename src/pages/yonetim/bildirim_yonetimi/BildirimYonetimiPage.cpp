/*
 * Shows the notification templates as clickable rows and opens the editor for a clicked row or for
 * a new template. The state object fetches the templates and filters out the day-end one; the page
 * then rebuilds its rows from the result. Each closed editor leads to a new load, so the rows
 * follow the service and are not patched locally.
 */
#include "BildirimYonetimiPage.h"

#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwTiklanabilir.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "YonetimYardim.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

namespace {
// The service joins the modules' Turkish names; each is read in the chosen language.
QString modulAdlari(const QString &moduller)
{
    // Empty parts are dropped and spaces trimmed before the lookup: "A,, B" looks up "A" and "B"
    // and joins the results with ", ".
    QStringList adlar;
    for (const QString &ad : moduller.split(QLatin1Char(','), Qt::SkipEmptyParts))
        adlar << Static::getLangData(ad.trimmed());
    return adlar.join(QStringLiteral(", "));
}
} // namespace

QCoro::Task<bool> BildirimYonetimiPageState::getBildirimSablonlari()
{
    const std::optional<QList<QVariantMap>> gelen = co_await m_back.getBildirimSablonlari();
    if (!gelen)
        co_return false;
    QList<QVariantMap> kalan;
    for (const QVariantMap &s : *gelen)
        if (!BildirimYonetimiBack::gunSonuSablonu(s))
            kalan << s;
    // The rows are replaced in one step after filtering, so a failed fetch, which returns earlier,
    // leaves them untouched.
    satirlar = kalan;
    co_return true;
}

BildirimYonetimiPage::BildirimYonetimiPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(L("bildirimYonetimiPage"));
    auto *cerceve = new KwListeCercevesi(this, dil("bildirim_sablonlari"));
    QToolButton *ekle = cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::glifKodu(L("add")), L("yeniSablon"));
    connect(ekle, &QToolButton::clicked, this, [this] { duzenle(QVariant()); });
    m_liste = cerceve->listeEkle();
    // Loading waits for the event loop, so it starts after the constructor has returned.
    QTimer::singleShot(0, this, [this] { yukle(); });
}

QCoro::Task<void> BildirimYonetimiPage::yukle()
{
    QPointer<BildirimYonetimiPage> ben(this);
    // This copy keeps the state alive across the await, because the resumed load still writes its
    // rows there; the QPointer only tells whether there is a page left to draw on.
    const std::shared_ptr<BildirimYonetimiPageState> durum = m_durum;
    const bool geldi = co_await durum->getBildirimSablonlari();
    if (ben && geldi)
        ciz();
}

QCoro::Task<void> BildirimYonetimiPage::duzenle(QVariant sablon)
{
    QPointer<BildirimYonetimiPage> ben(this);
    // An invalid sablon value, as the add button passes, asks for a new template.
    QVariantMap argumanlar { { L("sablon"), sablon }, { L("gonderimModu"), false }, { L("tur"), 1 } };
    co_await SayfaKayitlari::modalAc(this, L("BildirimIslemleriPage"), argumanlar);
    if (ben)
        co_await yukle();
}

void BildirimYonetimiPage::ciz()
{
    KwListeCercevesi::temizle(m_liste);
    for (const QVariantMap &s : m_durum->satirlar) {
        auto *satir = new KwTiklanabilir;
        satir->setObjectName(L("sablonSatiri"));
        auto *yatay = new QHBoxLayout(satir);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("notifications")), Static::renkGetir(), 28));
        yatay->addWidget(ikon);
        auto *kolon = new QVBoxLayout;
        auto *baslik = KwListeParcalari::etiket(metin(s.value(L("BASLIK"))));
        baslik->setObjectName(L("BASLIK"));
        baslik->setStyleSheet(QStringLiteral("font-weight:600;"));
        kolon->addWidget(baslik);
        auto *moduller = KwListeParcalari::etiket(modulAdlari(metin(s.value(L("MODULLER")))));
        moduller->setObjectName(L("MODULLER"));
        kolon->addWidget(moduller);
        auto *kullanicilar = KwListeParcalari::etiket(metin(s.value(L("KULLANICILAR"))));
        kullanicilar->setObjectName(L("KULLANICILAR"));
        kolon->addWidget(kullanicilar);
        yatay->addLayout(kolon, 1);
        // The row's map is captured by value, since the next load replaces satirlar while this
        // handler may still exist.
        connect(satir, &KwTiklanabilir::tiklandi, this, [this, s] { duzenle(s); });
        m_liste->addWidget(satir);
    }
    m_liste->addStretch(1);
}
