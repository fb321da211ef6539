/*
 * Shows one customer's data as a band of tabs with a content area, above a panel with the average
 * due date and the remaining amount. The data lives in m_state, shared with the running requests.
 * build() redraws everything but the panel for the selected tab, sekmeSec changes the tab and
 * queues that redraw, and tabloYukle waits for the tab's rows and puts a table or an error bar
 * into the area build() prepared.
 */
#include "Musteri360Page.h"

#include "KavDil.h"
#include "KwAdvancedTable.h"
#include "KwAppBar.h"
#include "KwListeCercevesi.h"
#include "KwTema.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "musteri_raporlar/MusteriRaporOrtak.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Falls back from the window's height to the screen's available height, and to 800 when there is
// no screen.
int ekranYuksekligi(QWidget *w)
{
    if (w && w->window() && w->window()->height() > 0)
        return w->window()->height();
    const QScreen *e = QGuiApplication::primaryScreen();
    return e ? e->availableSize().height() : 800;
}
} // namespace

Musteri360Page::Musteri360Page(qint64 cariRef, int, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<Musteri360PageState>(cariRef))
{
    setObjectName(QStringLiteral("musteri360Page"));
    auto *cerceve = new KwListeCercevesi(this, dil("musteri_360"), KwAppBar::Gorunum::Tema);
    QVBoxLayout *kolon = cerceve->kolon();
    m_bar = cerceve->baslikCubugu();
    m_govde = cerceve->listeEkle();

    // The panel goes into the frame's column, outside m_icerik, so a redraw of the tabs leaves it
    // in place and paneliCiz just updates its labels.
    m_panel = new QWidget;
    m_panel->setObjectName(QStringLiteral("ortalamaVadePaneli"));
    auto *p = new QHBoxLayout(m_panel);
    auto *sol = new QVBoxLayout;
    m_vade = new QLabel;
    m_vade->setObjectName(QStringLiteral("ortalamaVade"));
    sol->addWidget(m_vade);
    m_fark = new QLabel;
    m_fark->setObjectName(QStringLiteral("gunFarki"));
    sol->addWidget(m_fark);
    p->addLayout(sol, 1);
    m_kalan = new QLabel;
    m_kalan->setObjectName(QStringLiteral("kalanTutar"));
    p->addWidget(m_kalan);
    kolon->addWidget(m_panel);

    m_state->raporYetkiKontrol();
    // the customer first: one drawing asks for the first tab once
    m_state->cariBilgiGetir();
    // Draws from cari and sekmeler as they stand at this moment, so it comes after the state
    // calls.
    build();
}

// The panel stays hidden until faturalarOkundu is set; its labels are filled in either case.
void Musteri360Page::paneliCiz()
{
    m_panel->setVisible(m_state->faturalarOkundu);
    const QVariantMap &v = m_state->ortalamaVade;
    m_vade->setText(dil("ortalama_vade") + QStringLiteral(" : ")
        + Ortak::formatDatetime(v.value(QStringLiteral("TARIH")).toDateTime(), QStringLiteral("dd.MM.yyyy")));
    const qint64 fark = v.value(QStringLiteral("FARK")).toLongLong();
    m_fark->setText(dil("gun_farki") + QStringLiteral(" : ") + QString::number(fark));
    // Only a positive difference is green: 5 is green, 0 and -3 are red.
    m_fark->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;")
                              .arg(fark > 0 ? QStringLiteral("#006400") : QStringLiteral("red")));
    m_kalan->setText(dil("kalan_tutar") + QStringLiteral(" : ") + Ortak::formatMoney(m_state->toplamKalanTutar()));
}

// The choice is stored at once and the drawing follows later, so after several quick taps each
// queued redraw shows the last tab chosen.
void Musteri360Page::sekmeSec(int id)
{
    m_state->seciliSekme = id;
    // The tapped card belongs to the band the redraw replaces: redraw from the event loop.
    QPointer<Musteri360Page> ben(this);
    QMetaObject::invokeMethod(
        this,
        [ben] {
            if (ben)
                ben->build();
        },
        Qt::QueuedConnection);
}

// Deletes the old content with the area a running tabloYukle may be waiting to fill; that
// coroutine then finds its alan null and drops the answer.
void Musteri360Page::build()
{
    if (m_icerik) {
        m_govde->removeWidget(m_icerik);
        delete m_icerik;
    }
    // The old table was inside the deleted content, so the pointer must not outlive it. It stays
    // null until tabloYukle has placed a new one.
    m_tablo = nullptr;
    // Without a customer the bar shows the page's general title.
    m_bar->baslikEtiketi()->setText(m_state->cari
            ? MusteriRaporOrtak::metin(m_state->cari->value(QStringLiteral("DEFINITION_")))
            : dil("musteri_360"));
    m_icerik = new QWidget;
    auto *k = new QVBoxLayout(m_icerik);
    k->setContentsMargins(0, 0, 0, 0);
    // With no tabs the message takes the place of the band, and no table is requested.
    if (m_state->sekmeler.isEmpty()) {
        auto *yok = new QLabel(
            Static::getLangData(QStringLiteral("Yetkiniz Bulunmamaktadır. Yöneticiniz ile iletişime geçiniz.")));
        yok->setObjectName(QStringLiteral("yetkiYok"));
        yok->setAlignment(Qt::AlignCenter);
        yok->setStyleSheet(QStringLiteral("font-weight: bold;"));
        k->addWidget(yok);
    } else {
        auto *bant = new QScrollArea;
        bant->setObjectName(QStringLiteral("sekmeBandi"));
        bant->setFrameShape(QFrame::NoFrame);
        bant->setWidgetResizable(true);
        bant->setFixedHeight(56);
        bant->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *satirW = new QWidget;
        auto *satir = new QHBoxLayout(satirW);
        satir->setContentsMargins(0, 0, 0, 0);
        for (const QVariantMap &t : std::as_const(m_state->sekmeler)) {
            const int id = t.value(QStringLiteral("ID")).toInt();
            auto *b = new QToolButton;
            b->setObjectName(QStringLiteral("sekme_%1").arg(id));
            b->setText(t.value(QStringLiteral("NAME")).toString());
            const bool secili = id == m_state->seciliSekme;
            b->setStyleSheet(secili ? QStringLiteral("background: %1; color: white; padding: 8px; border-radius: 6px;")
                                          .arg(KwTema::css(KwTema::renk()))
                                    : QStringLiteral("padding: 8px;"));
            connect(b, &QToolButton::clicked, this, [this, id] { sekmeSec(id); });
            satir->addWidget(b);
        }
        satir->addStretch(1);
        bant->setWidget(satirW);
        k->addWidget(bant);
    }
    auto *cizgi = new QFrame;
    cizgi->setFrameShape(QFrame::HLine);
    k->addWidget(cizgi);
    if (!m_state->sekmeler.isEmpty()) {
        // Tab 3 embeds a whole report page from the registry; tabloYukle is not called for it and
        // m_tablo stays null.
        if (m_state->seciliSekme == 3) {
            QWidget *rapor = SayfaKayitlari::yap(
                QStringLiteral("CekSenetRaporlariParcaliPage"), { { QStringLiteral("cariRef"), m_state->cariRef } });
            // Leaves 210 pixels of the window for the other parts, but never goes below 200: a
            // window of 900 gives 690, one of 400 gives 200.
            rapor->setMinimumHeight(std::max(200, ekranYuksekligi(this) - 210));
            k->addWidget(rapor, 1);
        } else {
            auto *alan = new QWidget;
            alan->setObjectName(QStringLiteral("sekmeIcerigi"));
            auto *a = new QVBoxLayout(alan);
            a->setContentsMargins(0, 0, 0, 0);
            auto *bekle = new QLabel(Static::getLangData(QStringLiteral("Lütfen Bekleyin..")));
            bekle->setObjectName(QStringLiteral("bekleniyor"));
            bekle->setAlignment(Qt::AlignCenter);
            a->addWidget(bekle);
            alan->setMinimumHeight(std::max(200, ekranYuksekligi(this) - 212));
            k->addWidget(alan, 1);
            // The coroutine runs at once up to its first wait, so the waiting label and the layout
            // must already be in alan.
            tabloYukle(alan, m_state->seciliSekme);
        }
    }
    m_govde->addWidget(m_icerik);
    paneliCiz();
}

QCoro::Task<void> Musteri360Page::tabloYukle(QPointer<QWidget> alan, int sekme)
{
    QPointer<Musteri360Page> ben(this);
    // The coroutine's own share keeps the state alive when the page is closed during the wait.
    const auto durum = m_state;
    // Taken before the wait, while the selected tab is still the one being asked for; the columns
    // must fit the rows of this request.
    const auto tanim = durum->seciliTanim();
    const Musteri360PageState::Cevap c = co_await durum->table();
    if (!ben)
        co_return;
    // Every answer of the first tab sets the panel, also one a newer request replaced.
    paneliCiz();
    // Drops an answer that a newer request replaced, one whose area a redraw has deleted, and one
    // for a tab without a definition.
    if (!c.enSon || !alan || !tanim)
        co_return;
    auto *eski = alan->findChild<QLabel *>(QStringLiteral("bekleniyor"));
    delete eski;
    // The retry runs build(), which makes a new area and asks again. The casts rely on build()
    // having given alan a QVBoxLayout.
    if (!c.basarili) {
        // the kit's bar, as the part-payment tab beside shows it; the retry reads the tab again
        KwListeCercevesi::yuklemeHatasiEkle(
            static_cast<QBoxLayout *>(alan->layout()),
            [ben] {
                if (ben)
                    ben->build();
            },
            KwYuklemeHatasi { c.mesaj, false });
        // The stretch keeps the error bar at the top of the area.
        static_cast<QBoxLayout *>(alan->layout())->addStretch(1);
        co_return;
    }
    auto *tablo = new KwAdvancedTable(durum->sutunlar(*tanim), c.satirlar);
    tablo->setObjectName(QStringLiteral("sekmeTablosu"));
    tablo->pdfHeader = durum->extreUstBilgi();
    tablo->pdfFooter = QString();
    tablo->keepHiddenColumns = false;
    // sekme is captured by value, so a tap is judged by the tab this table was drawn for, whatever
    // is selected later.
    tablo->onRowTap = [ben, sekme](const QVariantMap &satir) {
        if (!ben)
            return;
        // A row without a target does nothing when tapped; otherwise the pair supplies the source
        // reference and the transaction code for the detail page.
        if (const auto h = Musteri360PageState::satirHedefi(sekme, satir))
            SayfaKayitlari::ac(ben, QStringLiteral("MusteriExtreDetayPage"),
                { { QStringLiteral("kaynakRef"), h->first }, { QStringLiteral("trCode"), h->second } });
    };
    alan->layout()->addWidget(tablo);
    // The area owns the table; m_tablo just points to it until the next build().
    m_tablo = tablo;
}
