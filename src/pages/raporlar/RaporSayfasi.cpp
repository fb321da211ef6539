/*
 * Builds the common report screen from the RaporTanimi of its back and runs the report for it. A
 * search sets aranan on the back and calls raporGetir, which waits for the back, redraws through
 * ciz() and passes the outcome to the frame.
 */
#include "RaporSayfasi.h"

#include "KwAdvancedTable.h"
#include "KwSearchBar.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

RaporSayfasi::RaporSayfasi(std::shared_ptr<RaporSayfasiBack> back, QWidget *parent)
    : QWidget(parent)
    , m_back(std::move(back))
{
    const RaporTanimi &t = m_back->tanim;
    m_cerceve = std::make_unique<RaporCercevesi>(this, Static::getLangData(t.baslik), t.sutunlar());
    QPointer<RaporSayfasi> ben(this);
    // Without a search mode m_arama stays null, and so does what arama() returns.
    if (t.arama != RaporTanimi::Arama::Yok) {
        m_arama = m_cerceve->aramaEkle([ben](const QString &metin) {
            if (!ben)
                return;
            ben->m_back->aranan = metin;
            ben->raporGetir();
        });
        if (t.arama == RaporTanimi::Arama::EnterVeIkon) {
            // The icon queries with the text as it stands.
            connect(m_arama->araButonu(), &QToolButton::clicked, this, [ben] {
                if (!ben)
                    return;
                ben->m_back->aranan = ben->m_arama->alan()->text();
                ben->raporGetir();
            });
        }
    }
    // The footer label exists only for a report with a total key, hence the null test in ciz().
    if (!t.toplamAnahtari.isEmpty()) {
        m_toplam = new QLabel;
        m_toplam->setObjectName(QStringLiteral("raporToplami"));
        QFont f = m_toplam->font();
        f.setBold(true);
        m_toplam->setFont(f);
        tablo()->footerWidget = m_toplam;
    }
    // Named with its class because a derived override cannot run during base construction; it
    // draws the rows held before any load.
    RaporSayfasi::ciz();
}

// Defined here, where RaporCercevesi is complete, as the unique_ptr must be able to delete it.
RaporSayfasi::~RaporSayfasi() = default;

KwAdvancedTable *RaporSayfasi::tablo() const
{
    return m_cerceve->tablo();
}

void RaporSayfasi::ciz()
{
    tablo()->setDataSource(m_back->satirlar);
    if (m_toplam)
        m_toplam->setText(m_back->toplamMetni());
}

QCoro::Task<void> RaporSayfasi::raporGetir()
{
    QPointer<RaporSayfasi> ben(this);
    // Holds the back through the wait, since the page that owns m_back may be destroyed meanwhile.
    const auto back = m_back;
    const quint64 no = ++m_calisma;
    const bool alindi = co_await back->raporGetir();
    // an older run that ends later changes nothing
    if (!ben || no != m_calisma)
        co_return;
    if (alindi)
        ciz();
    // On a failure ciz() is skipped, so the earlier rows stay in the grid.
    m_cerceve->yuklemeSonucu(!back->hata, [ben] {
        if (ben)
            ben->raporGetir();
    }, back->hataNedeni);
}
