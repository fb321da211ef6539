/*
 * Draws a customer's statement from a shared state object and sends the user's actions back to it.
 * The constructor builds the app bar, gives the state its redraw callback and then starts the
 * loads; build() discards and recreates everything under the bar. Toggles, date field and period
 * choice change the state, which in time calls yenile, and that queues a build(). Callbacks keep
 * the state alive through a shared pointer but reach the page through a QPointer, since a load or
 * a print can outlast the page.
 */
#include "MusteriExtrePage.h"

#include "KavDil.h"
#include "KwAdvancedTable.h"
#include "KwAppBar.h"
#include "KwListeCercevesi.h"
#include "KwDateTime.h"
#include "KwDropdownButtonFormField.h"
#include "KwIkon.h"
#include "KwTema.h"
#include "Static.h"
#include "musteri_raporlar/MusteriRaporOrtak.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr char16_t detayIkonu = 0xe88e; // details-like info outline
constexpr char16_t paraIkonu = 0xe227; // attach_money
constexpr char16_t yuvarlakParaIkonu = 0xf041; // paid
constexpr char16_t isIkonu = 0xe0af; // business

// The grid's PDF action, holding the state for as long as the print runs.
QCoro::Task<void> basitPdf(std::shared_ptr<MusteriExtrePageState> durum)
{
    co_await durum->pdfCikart(false);
}
} // namespace

MusteriExtrePage::MusteriExtrePage(MusteriExtrePaylasimi extre, QVariantMap cari, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<MusteriExtrePageState>(std::move(extre), std::move(cari)))
{
    setObjectName(QStringLiteral("musteriExtrePage"));
    auto *cerceve = new KwListeCercevesi(this, QString(), KwAppBar::Gorunum::Tema);
    KwAppBar *bar = cerceve->baslikCubugu();
    bar->setBaslikWidget(MusteriRaporOrtak::baslikWidget(dil("extre"), m_state->cari));
    auto *detayli
        = new QPushButton(KwIkon::ikon(detayIkonu, Qt::white), Static::getLangData(QStringLiteral("Detaylı extre")));
    detayli->setObjectName(QStringLiteral("detayliExtreButonu"));
    detayli->setFlat(true);
    detayli->setStyleSheet(QStringLiteral("color: white;"));
    const auto durum = m_state;
    connect(detayli, &QPushButton::clicked, this, [durum] { durum->pdfCikart(true); });
    bar->aksiyonEkle(detayli);
    m_govde = cerceve->listeEkle();

    QPointer<MusteriExtrePage> ben(this);
    // baglam and yenile have to be in place before initState(), whose loads use them for dialogs
    // and redraws.
    m_state->baglam = this;
    // Redraws run from the event loop: a toggle or the date field that asks for one is
    // itself rebuilt by it.
    m_state->yenile = [ben] {
        // Several requests in one turn of the event loop give one build: the first sets the flag
        // and queues the call, the rest return here. The page can be gone at either moment, so it
        // is tested now and again when the queued call runs.
        if (!ben || ben->m_yenilemeBekliyor)
            return;
        ben->m_yenilemeBekliyor = true;
        QMetaObject::invokeMethod(
            ben,
            [ben] {
                if (!ben)
                    return;
                // Cleared before build(), so a request raised while building queues another pass
                // instead of being dropped.
                ben->m_yenilemeBekliyor = false;
                ben->build();
            },
            Qt::QueuedConnection);
    };
    // Draws the statement that was handed in, so the page has content while the loads run.
    build();
    m_state->initState();
}

// Deletes the whole content widget and makes a new one from m_state. A control inside that content
// must ask through yenile rather than call this from its own signal, or it would be deleted while
// its handler is still running.
void MusteriExtrePage::build()
{
    // The old grid goes first, so the balance pass writes into rows no copy shares.
    if (m_icerik) {
        m_govde->removeWidget(m_icerik);
        delete m_icerik;
        m_icerik = nullptr;
        m_tablo = nullptr;
    }
    m_icerik = new QWidget;
    auto *k = new QVBoxLayout(m_icerik);
    k->setContentsMargins(8, 8, 8, 8);
    // A failed load leaves the previous statement in the state, so the bar with its retry can
    // stand above older rows; the second value tells whether there are such rows.
    if (m_state->yuklenemedi) {
        const auto tekrar = m_state;
        KwListeCercevesi::yuklemeHatasiEkle(k, [tekrar] { tekrar->extreListesiMetod(); },
            KwYuklemeHatasi { m_state->hataNedeni, !m_state->extre->extreListesi.isEmpty() });
    }

    KwDropdownButtonFormField::Ayarlar a;
    a.dataItemValue = QStringLiteral("LOGICALREF");
    a.dataItemText = QStringLiteral("BASLIK");
    a.secinizEklensin = true;
    a.labelText = Static::getLangData(QStringLiteral("firma"));
    a.prefixIcon = KwIkon::ikon(isIkonu, KwTema::renk());
    auto donemler = std::make_shared<QVariantList>();
    for (const QVariantMap &p : std::as_const(m_state->periyotListesi))
        donemler->append(p);
    const auto durum = m_state;
    auto *firma = new KwDropdownButtonFormField(
        QString::number(m_state->seciliPeriyotRef), *donemler, [durum](const QString &v) { durum->periyotDegisti(v); },
        a);
    firma->setObjectName(QStringLiteral("firmaDonemSecimi"));
    k->addWidget(firma);

    KwDateTime::Ayarlar t;
    t.value = m_state->baslangicTarihi.date();
    t.title = new QLabel(dil("baslangic_tarihi"));
    t.onChanged = [durum](const QVariant &v) { durum->baslangicTarihiDegistir(v); };
    auto *tarih = new KwDateTime(t);
    tarih->setObjectName(QStringLiteral("baslangicTarihi"));
    tarih->setMaximumWidth(260);
    k->addWidget(tarih);

    k->addWidget(ekstreListesiGetir(), 1);
    m_govde->addWidget(m_icerik);
}

QWidget *MusteriExtrePage::ekstreListesiGetir()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("ekstreBolumu"));
    auto *k = new QVBoxLayout(w);
    k->setContentsMargins(0, 0, 0, 0);
    auto *dugmeler = new QHBoxLayout;
    const auto durum = m_state;
    const auto dugme = [&](char16_t glif, bool acik, const char *ad, std::function<void()> f) {
        auto *b = new QToolButton;
        b->setObjectName(QLatin1String(ad));
        b->setIcon(KwIkon::ikon(glif, acik ? Static::renkGetir() : QColor(Qt::gray), 28));
        b->setCheckable(true);
        b->setChecked(acik);
        // The click handler keeps its own copy of f, because the parameter is gone by the time the
        // button is pressed.
        connect(b, &QToolButton::clicked, this, [f] { f(); });
        dugmeler->addWidget(b);
    };
    dugme(paraIkonu, m_state->tumunuGoster, "tumunuGosterButonu", [durum] { durum->tumunuGosterDegistir(); });
    dugme(yuvarlakParaIkonu, m_state->dovizSutunlari, "dovizSutunlariButonu",
        [durum] { durum->dovizSutunlariDegistir(); });
    dugmeler->addStretch(1);
    k->addLayout(dugmeler);

    const QList<QVariantMap> satirlar = m_state->ekstreSatirlari();
    auto *kutu = new QWidget;
    auto *kutuKolon = new QVBoxLayout(kutu);
    kutuKolon->setContentsMargins(0, 0, 0, 0);
    const QScreen *ekran = QGuiApplication::primaryScreen();
    // At least 59% of the window's height, so 1000 gives 590. The screen's available height stands
    // in while the window has none, and 800 when there is no screen either.
    kutu->setMinimumHeight(
        int((window() && window()->height() > 0 ? window()->height() : (ekran ? ekran->availableSize().height() : 800))
            * 0.59));
    if (satirlar.isEmpty()) {
        // the failed load's bar already says that nothing was loaded
        if (!m_state->yuklenemedi || !m_state->extre->extreListesi.isEmpty()) {
            // Also reached when the statement has rows but the filters hide them all, even after a
            // failed load.
            auto *bos = new QLabel(Static::getLangData(QStringLiteral("Gösterilecek kayıt bulunamdı")));
            bos->setObjectName(QStringLiteral("bosMetin"));
            bos->setAlignment(Qt::AlignCenter);
            kutuKolon->addWidget(bos);
        }
    } else {
        m_tablo = new KwAdvancedTable(m_state->sutunlar(), satirlar);
        m_tablo->setObjectName(QStringLiteral("ekstreTablosu"));
        m_tablo->keepHiddenColumns = false;
        QPointer<MusteriExtrePage> ben(this);
        m_tablo->onRowTap = [ben, durum](const QVariantMap &satir) {
            if (!ben)
                return;
            // The pair holds the source reference first and the code second, the reverse of the
            // argument order here. Rows without a detail give no pair, and the tap does nothing.
            if (const auto hedef = MusteriExtrePageState::detayHedefi(satir))
                durum->musteriExtreDetay(ben, hedef->second, hedef->first);
        };
        m_tablo->onPdf = [durum] { return basitPdf(durum); };
        kutuKolon->addWidget(m_tablo);
    }
    k->addWidget(kutu, 1);
    // Read after the currency choice has been applied, so a chosen currency shows its own total
    // alone.
    for (const QVariantMap &t : std::as_const(m_state->extre->toplamlar))
        k->addWidget(MusteriRaporOrtak::toplamSatiri(t));
    return w;
}
