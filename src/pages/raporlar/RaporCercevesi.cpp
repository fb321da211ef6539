#include "RaporCercevesi.h"

#include "KwAdvancedTable.h"
#include "KwIkon.h"
#include "KwSearchBar.h"
#include "Static.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

RaporCercevesi::RaporCercevesi(QWidget *sayfa, const QString &baslik, KwCells sutunlar)
    : m_baslik(baslik)
    , m_cerceve(new KwListeCercevesi(sayfa, baslik))
    , m_tablo(new KwAdvancedTable(std::move(sutunlar), {}))
{
    m_tablo->setObjectName(QStringLiteral("raporTablosu"));
    m_tablo->keepHiddenColumns = false;
    m_tablo->pdfHeader.clear();
    m_tablo->pdfFooter.clear();
    m_hataYeri = new QWidget;
    m_hataYeri->setObjectName(QStringLiteral("raporHataYeri"));
    (new QVBoxLayout(m_hataYeri))->setContentsMargins(0, 0, 0, 0);
    m_hataYeri->hide();
    m_cerceve->kolon()->addWidget(m_hataYeri);
    m_cerceve->govdeEkle(m_tablo);
    // holds the grid's room while the grid is hidden, so the bar keeps its height
    m_bosluk = new QWidget;
    m_bosluk->hide();
    m_cerceve->kolon()->addWidget(m_bosluk, 1);
}

KwSearchBar *RaporCercevesi::aramaEkle(std::function<void(QString)> gonder)
{
    KwSearchBar::Ayarlar a;
    a.onSubmit = std::move(gonder);
    KwSearchBar *arama = m_cerceve->aramaEkle(a, QStringLiteral("raporArama"));
    // The search bar goes under the title bar (the frame's first row) and above the grid,
    // which the frame added before it.
    m_cerceve->kolon()->removeWidget(arama);
    m_cerceve->kolon()->insertWidget(1, arama);
    return arama;
}

QVBoxLayout *RaporCercevesi::cekmeceEkle(std::function<void()> tamam, const QString &baslik)
{
    m_filtre = m_cerceve->filtreButonu(KwIkon::filtre, m_cerceve->palette().color(QPalette::Highlight));
    KwListeCercevesi::Cekmece c;
    c.tamam = std::move(tamam);
    QVBoxLayout *alanlar = m_cerceve->cekmeceKur(c);
    if (!baslik.isEmpty())
        if (auto *b = m_cerceve->cekmece()->findChild<QLabel *>(QStringLiteral("filtreBasligi")))
            b->setText(baslik);
    return alanlar;
}

void RaporCercevesi::ustEkle(QWidget *w)
{
    // under the error bar's place, so the bar stays over whatever the report shows
    const int yer = m_cerceve->kolon()->indexOf(m_tablo);
    m_cerceve->kolon()->insertWidget(yer < 0 ? 0 : yer, w);
}

void RaporCercevesi::yuklemeSonucu(bool oldu, std::function<void()> tekrar, const QString &neden)
{
    auto *yer = static_cast<QVBoxLayout *>(m_hataYeri->layout());
    KwListeCercevesi::temizle(yer);
    if (!oldu) {
        KwListeCercevesi::yuklemeHatasiEkle(yer, std::move(tekrar), { neden, !m_tablo->dataSource().isEmpty() });
        KwListeCercevesi::yuklemeHatasiniKaydet(m_baslik, neden);
    }
    m_hataYeri->setVisible(!oldu);
    // an empty grid under the bar would read as "no records": the bar already says none came
    // (a page that hides its grid itself keeps it hidden: only the frame's own hiding is undone)
    if (!oldu && m_tablo->dataSource().isEmpty() && !m_tablo->isHidden()) {
        m_tablo->hide();
        m_bosluk->show();
    } else if (oldu && m_bosluk->isVisibleTo(m_bosluk->parentWidget())) {
        m_bosluk->hide();
        m_tablo->show();
    }
}
