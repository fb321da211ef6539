/*
 * Shows the last prices of an item in one tab per price list. The constructor builds the frame,
 * connects degisti to ciz and starts the fetch; each signal then makes ciz throw away the tabs and
 * rebuild them from the back object's sekmeler. The texts of a row come ready made, and liste only
 * places them by position.
 */
#include "StokFiyatListesiPage.h"

#include "KwAppBar.h"
#include "KwListeCercevesi.h"
#include "KwIkon.h"
#include "KwTema.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr char16_t paraIkonu = 0xe227;
constexpr char16_t bilgiIkonu = 0xe88e;
} // namespace

StokFiyatListesiPage::StokFiyatListesiPage(QString urunAdi, qint64 stokId, qint64 cariId, QWidget *parent)
    : QWidget(parent)
    , m_back(std::make_unique<StokFiyatListesiBack>(std::move(urunAdi), stokId, cariId))
{
    setObjectName(QStringLiteral("stokFiyatListesiPage"));
    m_back->setBaglam(this);
    auto *cerceve = new KwListeCercevesi(this, m_back->urunAdi());
    QToolButton *detay = cerceve->baslikCubugu()->ikonAksiyonu(bilgiIkonu, QStringLiteral("urunDetayButonu"));
    connect(detay, &QToolButton::clicked, this, [this] { m_back->urunDetayAc(); });
    // The tabs are built anew with each answer, one list per price kind.
    m_sekmeler = new QTabWidget;
    m_sekmeler->setObjectName(QStringLiteral("sekmeler"));
    cerceve->govdeEkle(m_sekmeler);
    connect(m_back.get(), &StokFiyatListesiBack::degisti, this, &StokFiyatListesiPage::ciz);
    // The first drawing hides the empty tab bar until an answer comes. The signal is connected
    // before the fetch starts because a user without rights gets degisti at once, with no wait in
    // between.
    ciz();
    m_back->satisAlisFiyatlariGetir();
}

StokFiyatListesiPage::~StokFiyatListesiPage() = default;

void StokFiyatListesiPage::ciz()
{
    while (m_sekmeler->count() > 0) {
        // removeTab takes the page out of the tab widget but does not delete it, so the pointer is
        // fetched first and the widget is released by hand.
        QWidget *w = m_sekmeler->widget(0);
        m_sekmeler->removeTab(0);
        w->deleteLater();
    }
    for (const StokFiyatListesiBack::Sekme &s : m_back->sekmeler())
        m_sekmeler->addTab(liste(s.satirlar), s.baslik);
    m_sekmeler->tabBar()->setVisible(m_sekmeler->count() > 0);
}

QWidget *StokFiyatListesiPage::liste(const QList<QVariantMap> &satirlar)
{
    auto *icerik = new QWidget;
    auto *l = new QVBoxLayout(icerik);
    for (int i = 0; i < satirlar.size(); ++i) {
        const QStringList t = StokFiyatListesiBack::satirMetinleri(satirlar.at(i));
        // This must be the same test as in satirMetinleri: it tells whether the extra Ypb texts
        // are in the list, and a mismatch would shift every later position.
        const bool ypb = StokFiyatListesiBack::hesapla(satirlar.at(i)).r > 1;
        auto *satir = new QWidget;
        satir->setObjectName(QStringLiteral("sonFiyat_%1").arg(i));
        auto *sl = new QHBoxLayout(satir);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(paraIkonu, KwTema::renk(), 24));
        sl->addWidget(ikon);
        // P, VAT, (Ypb) | n, d, VAT, (Ypb) | amount, customer | date
        int k = 0;
        // The label reads its text as rich text, so each part is escaped before it is put between
        // tags; a "<" in a name would otherwise be taken as markup.
        QString ilk = QStringLiteral("<b>%1</b>%2").arg(t.at(k).toHtmlEscaped(), t.at(k + 1).toHtmlEscaped());
        k += 2;
        if (ypb)
            ilk += t.at(k++).toHtmlEscaped();
        QString ikinci = t.at(k).toHtmlEscaped() + t.at(k + 1).toHtmlEscaped() + t.at(k + 2).toHtmlEscaped();
        k += 3;
        if (ypb)
            ikinci += t.at(k++).toHtmlEscaped();
        // Here k is 5 in a row of 8 texts and 7 in a row of 10, so amount, customer and date are
        // at k, k + 1 and k + 2 in both cases.
        auto *orta
            = new QLabel(ilk + QStringLiteral("<br/>") + ikinci + QStringLiteral("<br/>") + t.at(k).toHtmlEscaped()
                + QStringLiteral("<br/><b>") + t.at(k + 1).toHtmlEscaped() + QStringLiteral("</b>"));
        orta->setWordWrap(true);
        sl->addWidget(orta, 1);
        sl->addWidget(new QLabel(t.at(k + 2)));
        l->addWidget(satir);
        KwListeCercevesi::ayracEkle(l);
    }
    l->addStretch(1);
    return KwListeCercevesi::kaydirmali(icerik);
}
