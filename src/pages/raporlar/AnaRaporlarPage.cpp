/*
 * Builds the report menu as tabs of clickable tiles, three to a row. The state supplies the tab
 * names and the entries, and a click passes the tile's entry to ac, which opens the page named in
 * it with its arguments. Tile texts are remembered so that their font can follow the window's
 * width on each resize.
 */
#include "AnaRaporlarPage.h"

#include "KavMetin.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwTiklanabilir.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

AnaRaporlarPage::AnaRaporlarPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(L("anaRaporlarPage"));
    // Must run before the entries are read: it turns their tab numbers from 1-based to the 0-based
    // index used in this loop.
    m_state.baslat();
    m_cerceve = new KwListeCercevesi(this, Static::getLangData(L("raporlar")));
    QPointer<AnaRaporlarPage> ben(this);
    for (int sekme = 0; sekme < m_state.sekmeler.size(); ++sekme) {
        QVBoxLayout *liste = m_cerceve->sekmeEkle(Static::getLangData(m_state.sekmeler.at(sekme)), nullptr);
        auto *izgara = new QGridLayout;
        const QList<QVariantMap> girdiler = m_state.sekmeGirdileri(sekme);
        for (int i = 0; i < girdiler.size(); ++i) {
            const QVariantMap g = girdiler.at(i);
            auto *kart = new KwTiklanabilir;
            kart->setObjectName(L("raporKarti"));
            kart->setFrameShape(QFrame::StyledPanel);
            kart->setFixedHeight(130);
            kart->setCursor(Qt::PointingHandCursor);
            kart->setFocusPolicy(Qt::StrongFocus);
            auto *k = new QVBoxLayout(kart);
            auto *ikon = new QLabel;
            ikon->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(g.value(L("ICON")).toString()), Static::renkGetir(), 40));
            ikon->setAlignment(Qt::AlignCenter);
            k->addWidget(ikon);
            auto *yazi = KwListeParcalari::etiket(g.value(L("NAME")).toString());
            yazi->setObjectName(L("raporKartiYazisi"));
            yazi->setAlignment(Qt::AlignCenter);
            yazi->setWordWrap(true);
            k->addWidget(yazi);
            m_yazilar << yazi;
            // The entry is captured by value, since the loop's copy is gone when the click comes.
            connect(kart, &KwTiklanabilir::tiklandi, this, [ben, g] {
                if (ben)
                    ben->ac(g);
            });
            // Fills row by row: entry 4 goes to row 1, column 1.
            izgara->addWidget(kart, i / 3, i % 3);
        }
        // Equal stretch keeps the three columns the same width.
        for (int c = 0; c < 3; ++c)
            izgara->setColumnStretch(c, 1);
        liste->addLayout(izgara);
        liste->addStretch(1);
    }
    yaziBoyutunuUygula();
}

AnaRaporlarPage::~AnaRaporlarPage() = default;

QTabWidget *AnaRaporlarPage::sekmeler() const
{
    return m_cerceve->sekmeler();
}

QCoro::Task<void> AnaRaporlarPage::ac(QVariantMap girdi)
{
    co_await SayfaKayitlari::ac(
        this, girdi.value(L("PAGE")).toString(), girdi.value(L("ARGUMANLAR")).toMap());
}

void AnaRaporlarPage::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    yaziBoyutunuUygula();
}

void AnaRaporlarPage::yaziBoyutunuUygula()
{
    // The window's width decides, not the page's own, which is only the fallback.
    const int genislik = window() && window()->width() > 0 ? window()->width() : width();
    const std::optional<int> boyut = AnaRaporlarPageState::yaziBoyutu(genislik);
    for (QLabel *l : std::as_const(m_yazilar)) {
        // Starting from the application font each time lets the normal size return when the window
        // is widened again.
        QFont f = QApplication::font();
        f.setWeight(QFont::DemiBold);
        if (boyut)
            f.setPointSize(*boyut);
        l->setFont(f);
    }
}
