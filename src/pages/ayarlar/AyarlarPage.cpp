/*
 * Puts together the settings screen: the bar with the save button, the tabs and the rule for going
 * back. Loading, saving and comparing are left to AyarlarPageState; after a save or a successful
 * sync the page has its tabs redraw themselves from memory. Each coroutine holds the state by
 * shared pointer and looks at a guarded page pointer after waiting, because the page may have been
 * closed by then.
 */
#include "AyarlarPage.h"

#include "AyarGenelPage.h"
#include "AyarSistemPage.h"
#include "AyarYaziciPage.h"
#include "AyarlarPageState.h"
#include "KavTabBar.h"
#include "KwDialogs.h"
#include "KwAppBar.h"
#include "KwNavigator.h"
#include "KwServisAyar.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr char16_t onayIkonu = 0xe5ca; // check
}

AyarlarPage::AyarlarPage(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<AyarlarPageState>())
{
    setObjectName(QStringLiteral("ayarlarPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->setSpacing(0);
    auto *bar = new KwAppBar(this, Static::getLangData(QStringLiteral("ayarlar")));
    m_kaydet = bar->ikonAksiyonu(onayIkonu, QStringLiteral("kaydetButonu"));
    m_kaydet->setToolTip(Static::getLangData(QStringLiteral("kaydet")));
    connect(m_kaydet, &QToolButton::clicked, this, [this] { ayarlariKaydet(); });
    kolon->addWidget(bar);

    // The tab bar and the views come from the same test, so their indices agree.
    QList<KavTabItem> sekmeler;
    for (const QString &anahtar : AyarlarPageState::sekmeAnahtarlari(m_state->yonetici()))
        sekmeler.append({ Static::getLangData(anahtar), sekmeIcerigi(anahtar) });
    m_sekmeler = new KavTabBar(sekmeler);
    m_sekmeler->setObjectName(QStringLiteral("sekmeler"));
    // tabBarClicked reports -1 for a click beside the tabs, which must not replace the last real
    // index. The save reads this index to decide whether the company settings are sent too.
    connect(m_sekmeler->serit(), &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0)
            m_state->sonDokunulanSekme = i;
    });
    kolon->addWidget(m_sekmeler, 1);
    // after the tabs: a control may fill in a default when it is built
    m_state->durumuAl();
    kwGeriKuraliKur(this, [this] { return geri(); });
}

AyarlarPage::~AyarlarPage() = default;

// Makes the view for one tab key; a key that matches none of the tests gets the service view.
QWidget *AyarlarPage::sekmeIcerigi(const QString &anahtar)
{
    if (anahtar == QLatin1String("genel_ayarlar")) {
        // The callback belongs to the tab and can be called late, so it holds a guarded pointer
        // instead of this.
        QPointer<AyarlarPage> sayfa(this);
        return new AyarGenelPage([sayfa]() -> QCoro::Task<void> {
            if (sayfa)
                co_await sayfa->sistemAyarlariSync();
        });
    }
    if (anahtar == QLatin1String("yazici_ayarlari"))
        return new AyarYaziciPage;
    if (anahtar == QLatin1String("sistem_ayarlari")) {
        QWidget *sistem = SayfaKayitlari::yap(QStringLiteral("AyarSistemPage"), {});
        // The company settings are sent only once the tab holds the downloaded ones.
        if (auto *s = qobject_cast<AyarSistemPage *>(sistem))
            connect(s, &AyarSistemPage::indirmeBitti, this, [this](bool basarili) {
                // A failed download leaves the flag as it is, so an earlier success still counts.
                if (basarili) {
                    m_state->sistemAyarlariIndirildi = true;
                    // the download laid the stored copies over memory
                    m_state->durumuAl();
                }
            });
        return sistem;
    }
    return new KwServisAyar;
}

QCoro::Task<void> AyarlarPage::ayarlariKaydet()
{
    std::shared_ptr<AyarlarPageState> state = m_state;
    // Asked before the button is touched: a second call during a save must not enable it again
    // while the first is still running.
    if (state->kaydediliyor())
        co_return;
    QPointer<AyarlarPage> sayfa(this);
    m_kaydet->setEnabled(false);
    co_await state->ayarlariKaydet();
    if (!sayfa)
        co_return;
    m_kaydet->setEnabled(true);
    yenidenCiz();
}

QCoro::Task<void> AyarlarPage::sistemAyarlariSync()
{
    std::shared_ptr<AyarlarPageState> state = m_state;
    QPointer<AyarlarPage> sayfa(this);
    const int kod = co_await state->sistemAyarlariSync();
    // 1 is the state's only success code. After a failure nothing in memory has changed, so there
    // is nothing to redraw.
    if (!sayfa || kod != 1)
        co_return;
    yenidenCiz();
}

void AyarlarPage::yenidenCiz()
{
    // The views are told apart by type and not by index, so an absent system tab needs no special
    // case. The service view is left as it is.
    for (int i = 0; i < m_sekmeler->icerik()->count(); ++i) {
        QWidget *w = m_sekmeler->icerik()->widget(i);
        if (auto *g = qobject_cast<AyarGenelPage *>(w))
            g->yenidenCiz();
        else if (auto *y = qobject_cast<AyarYaziciPage *>(w))
            y->yenidenCiz();
        else if (auto *s = qobject_cast<AyarSistemPage *>(w))
            s->listeyiCiz();
    }
}

QCoro::Task<void> AyarlarPage::geri()
{
    QPointer<AyarlarPage> sayfa(this);
    std::shared_ptr<AyarlarPageState> state = m_state;
    if (state->kaydedilmemisVar()) {
        KwDialogs d;
        const bool cik = co_await d.silmeSor(this, Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("Kaydedilmemiş değişiklikler kaybolacak. Çıkmak istiyor musunuz?")));
        // If the page has gone while the question was open, the edits in memory are left alone;
        // they are dropped only on a clear yes.
        if (!sayfa || !cik)
            co_return;
        // The settings maps are global and outlive the page, so the edits have to be taken back
        // before it closes.
        state->kaydedilmemisleriBirak();
    }
    if (sayfa)
        kwSayfaKapat(sayfa);
}
