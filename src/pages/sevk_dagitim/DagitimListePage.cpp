/*
 * Carries the shared behaviour of the distribution lists: loading, searching, picking, error
 * display and the action menu of a row. A derived state supplies the address and the form of the
 * request; yukle posts them, stores the answer and emits degisti, on which the page redraws its
 * error bar and grid. Searches, retries and closed editors all come back to yukle, so several
 * loads can overlap and a sequence number decides which answer counts. A derived page starts the
 * first load itself, after this constructor has connected the signal.
 */
#include "DagitimListePage.h"

#include "KwAdvancedTable.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwTema.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t ekleIkonu = 0xe145; // add

} // namespace

DagitimListeState::DagitimListeState(QObject *parent)
    : QObject(parent)
{
}

// Takes its number before the wait and compares it after. If a search is sent while an earlier
// load is still running, the earlier answer is dropped when it arrives, even if it comes last, so
// old results cannot replace newer ones.
QCoro::Task<void> DagitimListeState::yukle(QWidget *context)
{
    QPointer<DagitimListeState> ben(this);
    const quint64 no = m_yuklemeler.basla();
    const DagitimBack::ListeCevabi cevap = co_await m_back.listeCevabi(yol(), form());
    if (!ben || !m_yuklemeler.enYeni(no))
        co_return;
    const std::optional<QList<QVariantMap>> &gelen = cevap.satirlar;
    // An accepted but empty list also lands here and clears the grid. A missing list means failure
    // and leaves the rows untouched.
    if (gelen)
        m_satirlar = satirlaraCevir(*gelen);
    m_yuklemeHatasi = !gelen;
    m_hataNedeni = cevap.hata;
    if (!gelen)
        KwListeCercevesi::yuklemeHatasiniKaydet(yol(), m_hataNedeni);
    Q_EMIT degisti();
}

// Does not look at the editor's result: a save, a deletion and a plain close all lead to a reload.
// The state may be destroyed while the modal is open, so it is checked before loading.
QCoro::Task<void> DagitimListeState::duzenleyiciAc(QWidget *context, QWidget *duzenleyici)
{
    QPointer<DagitimListeState> ben(this);
    KwDialogs d;
    co_await d.showPageInModal(context, duzenleyici);
    if (ben)
        co_await yukle(context);
}

void DagitimListeState::satirlariKoy(QList<QVariantMap> satirlar)
{
    // rows put by hand are newer than any load still on its way
    m_yuklemeler.basla();
    m_satirlar = std::move(satirlar);
    m_yuklemeHatasi = false;
    Q_EMIT degisti();
}

DagitimListePage::DagitimListePage(const QString &baslik, KwCells sutunlar, EnmSayfaTip mod, DagitimListeState *state,
    bool ekleButonu, QWidget *parent)
    : QWidget(parent)
    , m_liste(state)
    , m_mod(mod)
    , m_sutunlar(sutunlar)
{
    // The page becomes the owner, so a state handed in must not be deleted elsewhere.
    m_liste->setParent(this);
    m_cerceve = new KwListeCercevesi(this, baslik);
    // A picker may sit in a modal that a tap outside does not close: the arrow, Escape and
    // Alt+Left leave it with no choice, so an empty or failed list never traps the user.
    if (m_mod == EnmSayfaTip::tekliSecim)
        kwGeriKuraliKur(this, [this] { kwSayfaKapat(this); });
    KwSearchBar::Ayarlar a;
    // Typing just stores the text and sends nothing. A later load still uses it, because form()
    // reads `aranan` when it is called; a retry from the error bar thus searches for what stands
    // in the bar.
    a.onChanged = [this](const QString &t) { m_liste->aranan = t; };
    a.onSubmit = [this](const QString &t) {
        m_liste->aranan = t;
        aramaGonder();
    };
    m_arama = m_cerceve->aramaEkle(a, QStringLiteral("aramaCubugu"));
    m_tablo = new KwAdvancedTable(sutunlar, {});
    m_tablo->setObjectName(QStringLiteral("dagitimTablosu"));
    m_tablo->keepHiddenColumns = false;
    QPointer<DagitimListePage> ben(this);
    m_tablo->onRowTap = [ben](const QVariantMap &satir) {
        if (ben)
            ben->satirTiklandi(satir);
    };
    auto *hataYeri = new QWidget;
    m_hataYeri = new QVBoxLayout(hataYeri);
    m_hataYeri->setContentsMargins(0, 0, 0, 0);
    m_cerceve->kolon()->addWidget(hataYeri);
    m_cerceve->govdeEkle(m_tablo);
    if (ekleButonu) {
        m_ekle = m_cerceve->altEylemEkle(QStringLiteral("ekleButonu"), ekleIkonu);
        connect(m_ekle, &QToolButton::clicked, this, [this] { ekle(); });
    }
    connect(m_liste, &DagitimListeState::degisti, this, &DagitimListePage::ciz);
}

void DagitimListePage::satirAc(const QVariantMap &) { }

void DagitimListePage::aramaGonder()
{
    m_liste->yukle(this);
}

// In a picker the row is the page's result and satirAc is never reached from here.
void DagitimListePage::satirTiklandi(const QVariantMap &satir)
{
    if (m_mod == EnmSayfaTip::tekliSecim) {
        kwSayfaKapat(this, satir);
        return;
    }
    satirAc(satir);
}

void DagitimListePage::ciz()
{
    // The old bar is removed first; otherwise repeated failures would stack up, and a bar would
    // remain after a load that succeeded.
    KwListeCercevesi::temizle(m_hataYeri);
    if (m_liste->yuklemeHatasi()) {
        QPointer<DagitimListePage> ben(this);
        KwListeCercevesi::yuklemeHatasiEkle(m_hataYeri, [ben] {
            if (ben)
                ben->m_liste->yukle(ben);
        }, { m_liste->hataNedeni(), !m_liste->satirlar().isEmpty() });
    }
    // Runs after a failure too, showing the rows of the last accepted load beneath the error bar.
    m_tablo->setDataSource(m_liste->satirlar());
}

QWidget *DagitimListePage::menuButonu(
    const QString &ad, const QString &metin, char16_t glif, const QColor &renk, std::function<void()> tiklandi)
{
    auto *b = new QPushButton(KwIkon::ikon(glif, renk), metin);
    b->setObjectName(ad);
    b->setFlat(true);
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral("color:%1;text-align:left;").arg(renk.name()));
    // The button is its own context object, so the connection ends with it. An empty function is
    // allowed and makes the click do nothing.
    QObject::connect(b, &QPushButton::clicked, b, [t = std::move(tiklandi)] {
        if (t)
            t();
    });
    return b;
}

// The arguments are taken by value because the coroutine needs them beyond the caller's statement.
// Holding `menu` as a shared pointer keeps it alive until the opened page is left; a null one
// skips the closing.
QCoro::Task<void> DagitimListePage::sayfaAcVeMenuyuKapat(
    QWidget *context, QString sinif, QVariantMap argumanlar, std::shared_ptr<KwDialogs> menu)
{
    QPointer<QWidget> baglam(context);
    co_await SayfaKayitlari::ac(context, sinif, argumanlar);
    if (menu)
        menu->islemMenuKapat();
}

QCoro::Task<void> DagitimListePage::detayMenusu(QWidget *context, QObject *sahip, QString baslik, QString sinif,
    QVariantMap argumanlar, std::function<QCoro::Task<void>(QWidget *)> duzenle)
{
    QPointer<QObject> ben(sahip);
    QPointer<QWidget> baglam(context);
    auto menu = std::make_shared<KwDialogs>();
    // The callbacks get a weak pointer, so they do not keep the menu that uses them alive. Each
    // locks it when run: the menu then lives until the page or editor is done, and if it is
    // already gone the closing is skipped.
    std::weak_ptr<KwDialogs> zayif = menu;
    QWidget *detay = menuButonu(QStringLiteral("detaylarButonu"), Static::getLangData(QStringLiteral("Detaylar")),
        KwIkon::sagOk, KwTema::yesil(),
        [baglam, sinif, argumanlar, zayif] { sayfaAcVeMenuyuKapat(baglam, sinif, argumanlar, zayif.lock()); });
    // Menu actions other than `duzenle` are ignored here. The inner coroutine takes its values as
    // parameters, not captures, because parameters are copied into its frame while captures would
    // die with the temporary lambda.
    const auto eylem = [ben, baglam, duzenle, zayif](enmIslemMenu a) {
        if (a != enmIslemMenu::duzenle || !ben)
            return;
        // a copy of `duzenle`: the editor may outlive the menu and this call
        [](std::function<QCoro::Task<void>(QWidget *)> d, QPointer<QWidget> b,
            std::shared_ptr<KwDialogs> m) -> QCoro::Task<void> {
            co_await d(b);
            if (m)
                m->islemMenuKapat();
        }(duzenle, baglam, zayif.lock());
    };
    // Waiting here keeps this call's shared pointer, and with it the menu, alive while the menu is
    // open.
    co_await menu->islemMenu(baslik, detay, false, eylem);
}
