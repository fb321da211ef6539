/*
 * Shows the synchronisation tiles in a scrolling grid and starts the download of the tapped one.
 * The tiles come from SyncPageBack as maps, and the same map returns to itemClick on a tap; its ID
 * selects the download and its MODUL decides whether a question comes first. The work runs in
 * coroutines whose tasks the click handlers drop, so the page can close while one is waiting.
 */
#include "SyncPage.h"

#include "KavHttp.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwIndirmeIlerlemesi.h"
#include "KwSmallCard.h"
#include "KwTema.h"
#include "Static.h"
#include "Sync.h"
#include "SyncPageBack.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr char16_t yenidenBaslatIkonu = 0xe5d5;
}

SyncPage::SyncPage(QWidget *parent)
    : QWidget(parent)
    , m_bekletici(std::make_unique<OtomatikGecisBekletici>())
    , m_back(std::make_unique<SyncPageBack>())
    , m_http(std::make_unique<KavHttp>())
    , m_dialogs(std::make_unique<KwDialogs>())
    , m_sync(std::make_unique<Sync>())
{
    setObjectName(QStringLiteral("syncPage"));

    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, Static::getLangData(QStringLiteral("SyncPage")), KwAppBar::Gorunum::Sade);
    auto *sifirlaButonu = new QToolButton;
    sifirlaButonu->setObjectName(QStringLiteral("sifirlaButonu"));
    sifirlaButonu->setIcon(KwIkon::ikon(yenidenBaslatIkonu, KwTema::renk()));
    connect(sifirlaButonu, &QToolButton::clicked, this, [this] { sifirla(); });
    bar->aksiyonEkle(sifirlaButonu);
    kolon->addWidget(bar);
    kolon->addWidget(new KwIndirmeIlerlemesi);

    auto *izgara = new QWidget;
    auto *grid = new QGridLayout(izgara);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    // Three tiles to a row: the fifth has i = 4 and lands in row 1, column 1. The entry is
    // captured by value because the list lives only for this loop.
    for (const QVariant &v : m_back->menuListesi()) {
        const QVariantMap entry = v.toMap();
        auto *kart = new KwSmallCard(entry.value(QStringLiteral("ADI")).toString(),
            char16_t(entry.value(QStringLiteral("ICON")).toInt()),
            QColor(entry.value(QStringLiteral("RENK")).toString()), [this, entry](QString) { itemClick(entry); });
        kart->setObjectName(QStringLiteral("modul_") + entry.value(QStringLiteral("ID")).toString());
        kart->setFixedHeight(100);
        grid->addWidget(kart, i / 3, i % 3);
        ++i;
    }
    // An empty row below the tiles takes the spare height, so they stay together at the top. With
    // 7 tiles the last is in row 2 and row 3 stretches.
    grid->setRowStretch(i / 3 + 1, 1);
    auto *kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidget(izgara);
    kolon->addWidget(kaydirma, 1);
}

// Defined here, where the types that the header only declares are complete, as their unique_ptr
// members need for deletion.
SyncPage::~SyncPage() = default;

QCoro::Task<void> SyncPage::itemClick(QVariantMap entry)
{
    // Checked after each wait, before any member is used again, since the page may have been
    // destroyed meanwhile.
    QPointer<SyncPage> self(this);
    // An entry without MODUL reads as 0 and goes straight to its download.
    const int modul = entry.value(QStringLiteral("MODUL")).toInt();
    if (modul > 0) {
        const QVariantList secenekler {
            QVariantMap { { QStringLiteral("ID"), 1 },
                { QStringLiteral("NAME"), Static::getLangData(QStringLiteral("Değişenleri Getir")) } },
            QVariantMap { { QStringLiteral("ID"), 2 },
                { QStringLiteral("NAME"), Static::getLangData(QStringLiteral("Tümünü Getir")) } },
        };
        const int secim
            = co_await m_dialogs->showRadioAlert(this, Static::getLangData(QStringLiteral("İşlem")), secenekler, 1);
        if (!self)
            co_return;
        // Only 2 sends the reset request, for customers "/sistem/sifirla?modul=3", and it is
        // awaited so that it ends before the download starts. Other answers skip it.
        if (secim == 2) {
            // The answer is not examined: the download runs whatever it says.
            co_await m_http->httpGet(QStringLiteral("/sistem/sifirla?modul=") + QString::number(modul), true);
            if (!self)
                co_return;
        }
    }
    m_back->senkIslemi(entry.value(QStringLiteral("ID")).toString(), this);
}

QCoro::Task<void> SyncPage::sifirla()
{
    co_await m_sync->sifirla(this, false, true, true);
}
