/*
 * Shows and edits the rights of one user: switches per page in a tree, and groups of typed
 * controls for the feature rights. The data lives in a shared state object; the constructor hands
 * it callbacks for redrawing, questions and closing, then starts loading from the event loop.
 * Controls write straight into the state, and ciz() brings the widgets back in line with it.
 * Redraws compare what was drawn before with what the state holds now and touch as little as they
 * can. Asynchronous calls hold the state themselves, so it may outlive the page.
 */
#include "PersonelYetkiPage.h"

#include "BllCariKart.h"
#include "KavJson.h"
#include "KavTabBar.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwDropdownButtonFormField.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwMultipleSelectBox.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwSelectBox.h"
#include "KwSpinner.h"
#include "KwTiklanabilir.h"
#include "KwUI.h"
#include "Ortak.h"
#include "Sync.h"
#include "personel_yonetimi/PersonelYetkisi.h"
#include "YonetimYardim.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;
using Tur = PersonelYetkiPageState::Tur;

namespace {

QIcon ikon(const char *ad, const QColor &renk)
{
    return KwIkon::ikon(KwIkon::glifKodu(QString::fromLatin1(ad)), renk);
}

// Takes a redrawn part away at once; the widget that asked for the redraw may still be
// finishing its own call, so it is deleted later.
void birak(QWidget *w)
{
    // Null is allowed: on a first draw there is no earlier part to take away.
    if (!w)
        return;
    w->hide();
    // Without a parent the old part is no longer met by findChildren on the page, although the
    // object lives on until the event loop carries out deleteLater.
    w->setParent(nullptr);
    w->deleteLater();
}

// A tile with a line along its foot, drawn rather than styled: a style sheet of its own
// on each of a hundred tiles cost most of the tab's drawing time.
class AltCizgili : public QWidget
{
public:
    AltCizgili(const QColor &renk, int kalinlik)
        : m_renk(renk)
        , m_kalinlik(kalinlik)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Fills the lowest m_kalinlik pixel rows: at height 40 and thickness 4 these are rows 36
        // to 39.
        p.fillRect(0, height() - m_kalinlik, width(), m_kalinlik, m_renk);
    }

private:
    QColor m_renk;
    int m_kalinlik;
};

QWidget *baslikSatiri(const QString &ikonAdi, const QString &baslik)
{
    auto *w = new AltCizgili(Static::renkGetir(), 4);
    w->setObjectName(L("grupBasligi"));
    auto *s = new QHBoxLayout(w);
    auto *simge = new QLabel;
    simge->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(ikonAdi), Static::renkGetir(), 24));
    s->addWidget(simge);
    auto *yazi = new QLabel(baslik);
    QPalette renk = yazi->palette();
    renk.setColor(QPalette::WindowText, Static::renkGetir());
    yazi->setPalette(renk);
    QFont kalin = yazi->font();
    kalin.setBold(true);
    yazi->setFont(kalin);
    s->addWidget(yazi, 1);
    return w;
}

// A list tile with a 2-pixel light-grey bottom line.
QWidget *kutucuk(QWidget *icerik)
{
    auto *w = new AltCizgili(QColor(0xd3, 0xd3, 0xd3), 2);
    w->setObjectName(L("kutucuk"));
    auto *s = new QVBoxLayout(w);
    // The lower margin of 4 keeps the content clear of the 2-pixel line, which is painted inside
    // the tile itself.
    s->setContentsMargins(8, 4, 8, 4);
    s->addWidget(icerik);
    return w;
}

} // namespace

// The callbacks capture the page as a QPointer and test it first, because a running save or load
// can keep the state alive after the page is deleted. They are set before the widgets are made, so
// a callback must also cope with members that are still null.
PersonelYetkiPage::PersonelYetkiPage(qint64 personelId, const QVariantList &kasalar, QWidget *parent)
    : QWidget(parent)
    , m_durum(std::make_shared<PersonelYetkiPageState>(personelId, kasalar))
{
    setObjectName(L("personelYetkiPage"));
    QPointer<PersonelYetkiPage> sayfa(this);
    m_durum->yenile = [sayfa] {
        if (sayfa)
            sayfa->ciz();
    };
    m_durum->uyari = [sayfa](QString baslik, QString mesaj) -> QCoro::Task<void> {
        if (!sayfa)
            co_return;
        KwDialogs d;
        co_await d.showAlert(sayfa, baslik, mesaj, false);
    };
    // Answers -1 when the page is gone; otherwise the dialog's own answer is passed on unchanged.
    m_durum->personelSec = [sayfa](QVariantList kullanicilar) -> QCoro::Task<int> {
        if (!sayfa)
            co_return -1;
        KwDialogs d;
        const QString baslik = dil("Hangi personelin yetkilerini, bu personel'e kopyalamak istersiniz ?");
        co_return co_await d.showRadioAlert(sayfa, baslik, kullanicilar, -1, L("CLIENT_NAME"), L("ID"));
    };
    // A page that is gone counts as a refusal, so the answer false never stands for consent.
    m_durum->sifirlamaSor = [sayfa]() -> QCoro::Task<bool> {
        if (!sayfa)
            co_return false;
        KwDialogs d;
        const QString soru = dil("Giriş yaptığınız kullanıcının yetkileri güncellendi. Yetkilerin kullanılabilir olması için sıfırlama yapılacak. Onaylıyor musunuz?");
        co_return co_await d.silmeSor(sayfa, dil("Uyarı"), soru);
    };
    m_durum->sifirla = [sayfa]() -> QCoro::Task<void> {
        if (!sayfa)
            co_return;
        Sync sync;
        co_await sync.sifirla(sayfa, true, true, true);
    };
    m_durum->kapat = [sayfa](int n) {
        if (sayfa)
            sayfa->kapat(n);
    };
    // 0 is the page rights tab, 1 the feature rights tab, and -1 means that the page or its tab
    // bar does not exist.
    m_durum->acikSekme = [sayfa] { return sayfa && sayfa->m_sekmeler ? sayfa->m_sekmeler->currentIndex() : -1; };

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(0);
    m_bar = new KwAppBar(this, QString());
    QToolButton *kopya = m_bar->ikonAksiyonu(KwIkon::glifKodu(L("security")), L("btnYetkiKopyala"));
    // The returned task is dropped here. A QCoro task starts at once and runs on without its
    // handle, so the click need not wait for it.
    connect(kopya, &QToolButton::clicked, this, [this] { kopyala(); });
    m_kaydet = m_bar->ikonAksiyonu(KwIkon::glifKodu(L("check_circle")), L("btnKaydet"));
    connect(m_kaydet, &QToolButton::clicked, this, [this] { kaydet(); });
    kok->addWidget(m_bar);

    m_sekmeler = new QTabBar;
    m_sekmeler->setObjectName(L("disSekmeler"));
    m_sekmeler->setExpanding(true);
    m_sekmeler->setIconSize(QSize(24, 24));
    m_sekmeler->addTab(ikon("pages", Static::renkGetir()), dil("sayfa_yetki"));
    m_sekmeler->addTab(ikon("admin_panel_settings", Static::renkGetir()), dil("islem_yetki"));
    kok->addWidget(m_sekmeler);

    // Index 0 is the spinner and index 1 the tabs. A stacked widget shows the first one added, so
    // the spinner stands until ciz() finds the rights loaded. Keep this order of adding: ciz()
    // selects by number.
    m_govde = new QStackedWidget;
    auto *bekle = new QWidget;
    bekle->setObjectName(L("yukleniyor"));
    auto *bl = new QVBoxLayout(bekle);
    bl->addWidget(new KwSpinner(36, Static::renkGetir(), 3), 0, Qt::AlignCenter);
    m_govde->addWidget(bekle);

    // The pages are added in the order of the outer tabs, since the tab index is used directly as
    // the page index.
    m_sekmeIcerigi = new QStackedWidget;
    auto *sayfaSekmesi = new QWidget;
    sayfaSekmesi->setObjectName(L("sayfaYetkiSekmesi"));
    m_sayfaKutusu = new QVBoxLayout(sayfaSekmesi);
    m_sayfaKutusu->setContentsMargins(0, 0, 0, 0);
    m_sekmeIcerigi->addWidget(sayfaSekmesi);

    auto *islemSekmesi = new QWidget;
    islemSekmesi->setObjectName(L("islemYetkiSekmesi"));
    m_islemKutusu = new QVBoxLayout(islemSekmesi);
    m_islemKutusu->setContentsMargins(0, 0, 0, 0);
    KwInputField::Ayarlar ara;
    ara.labeltext = dil("ayar_ara");
    ara.hintText = dil("Arama...");
    ara.fieldIcon = ikon("search", Qt::gray);
    ara.borderRadius = 24;
    // The search field sits above the part that gets rebuilt, so a redraw after each change of
    // text does not replace the field being typed in. The redraw is called directly here, without
    // the delay that ciz() uses.
    ara.onChange = [sayfa](QString metin) {
        if (!sayfa)
            return;
        sayfa->m_durum->aranan = metin;
        sayfa->islemYetkileriCiz();
    };
    auto *arama = new KwInputField(ara);
    arama->setObjectName(L("aramaAlani"));
    m_islemKutusu->addWidget(arama);
    m_sekmeIcerigi->addWidget(islemSekmesi);
    connect(m_sekmeler, &QTabBar::currentChanged, m_sekmeIcerigi, &QStackedWidget::setCurrentIndex);
    // Builds the feature tab when it is opened after a change, or for the first time. Slots run in
    // the order they were connected, so the stack has already switched to the tab by then. If the
    // rights are not loaded yet, the drawing returns early and leaves the dirty flag set for
    // later.
    connect(m_sekmeler, &QTabBar::currentChanged, this, [this](int i) {
        if (i == 1 && m_islemKirli)
            islemYetkileriCiz();
    });

    m_govde->addWidget(m_sekmeIcerigi);
    kok->addWidget(m_govde, 1);
    // changed rights are not dropped by back without a question
    const std::weak_ptr<PersonelYetkiPageState> izlenen = m_durum;
    // A weak pointer lets the question be asked without keeping the state alive; a state that is
    // gone counts as having no changes.
    kwKaydedilmemisSor(this, [izlenen] {
        const auto d = izlenen.lock();
        return d && d->degisti();
    });
    // Waits for the event loop, so that loading starts after the constructor has returned. With
    // the page as context, the timer does nothing if the page is deleted first.
    QTimer::singleShot(0, this, [this] { yukle(); });
}

QCoro::Task<void> PersonelYetkiPage::yukle()
{
    // The local copy lives in the coroutine frame and keeps the state alive across the waits, even
    // if the page is deleted meanwhile. After the first wait no member of the page is read any
    // more. When the access check answers false, init() is not run and nothing is loaded.
    const std::shared_ptr<PersonelYetkiPageState> durum = m_durum;
    if (!co_await PersonelYetkisi::denetle(this, PersonelYetkisi::Islem::Erisim, true))
        co_return;
    co_await durum->init();
}

QCoro::Task<void> PersonelYetkiPage::kaydet()
{
    const std::shared_ptr<PersonelYetkiPageState> durum = m_durum;
    co_await durum->personelYetkiGuncelle();
}

QCoro::Task<void> PersonelYetkiPage::kopyala()
{
    const std::shared_ptr<PersonelYetkiPageState> durum = m_durum;
    co_await durum->yetkiKopyala();
}

void PersonelYetkiPage::kapat(int sayfaSayisi)
{
    // The navigator is looked up before closing, while the page is still inside it. If closing is
    // refused, nothing further is popped; with a count of 2, the page below goes as well.
    KwNavigator *n = KwNavigator::of(this);
    if (!kwSayfaKapat(this))
        return;
    if (sayfaSayisi > 1 && n)
        n->pop();
}

void PersonelYetkiPage::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const int sutun = PersonelYetkiPageState::screenResolutionCheck(e->size().width());
    // Redraws when the number of columns changes, not on every pixel of a resize. Before the
    // rights are loaded the count is just remembered. m_sutun follows the window, while
    // m_cizilenSutun is the count the tab was last built with; they can differ while the other tab
    // is open.
    if (sutun != m_sutun && m_durum->belge) {
        m_sutun = sutun;
        islemYetkileriCiz();
    }
    m_sutun = sutun;
}

// Brings the whole page in line with the state: title, save button, spinner or tabs, and then both
// tabs. The page rights are updated at once, the feature rights on the next turn of the event
// loop.
void PersonelYetkiPage::ciz()
{
    const PersonelYetkiPageState &d = *m_durum;
    m_bar->setBaslik(d.personel ? metin(d.personel->value(L("CLIENT_NAME"))) : QString());
    // The save button is hidden while a save runs, so a second one cannot be started from it.
    m_kaydet->setVisible(!d.kaydediliyor);
    if (!d.belge) {
        m_govde->setCurrentIndex(0);
        return;
    }
    m_govde->setCurrentIndex(1);
    sayfaYetkileriCiz();
    // The groups hold many controls: several redraws in one turn build them once.
    if (m_cizimBekliyor)
        return;
    m_cizimBekliyor = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before drawing, so a redraw asked for during the drawing gets a turn of its own
        // instead of being swallowed.
        m_cizimBekliyor = false;
        islemYetkileriCiz();
    });
}

// Takes one of three ways: nothing to do when the flags are those already shown, setting the
// existing switches when just flags changed, or building header and tree anew when the shape
// differs.
void PersonelYetkiPage::sayfaYetkileriCiz()
{
    // The tree is built again only when its shape changed, so that opened pages stay open
    // while switches are turned.
    const bool switchler = m_durum->switchlerVar();
    // The shape is the kind of row plus each page's id and parent, in order. With switches, page 5
    // under 0 and page 7 under 5 give "3", "5:0", "7:5". A turned flag leaves this the same, while
    // an added, removed, moved or reordered page changes it.
    QStringList imza { switchler ? L("3") : L("-") };
    for (const QVariantMap &s : m_durum->sayfalar)
        imza << metin(s.value(L("PAGE_ID"))) + L(":") + metin(s.value(L("PARENT_PAGE_ID")));
    if (m_sayfaIcerik && m_sayfaIcerik->property("imza").toStringList() == imza) {
        // most redraws come from the other tab: the switches already show these flags
        if (m_cizilenSayfalar == m_durum->sayfalar && m_cizilenTumu == m_durum->tumunuSec)
            return;
        m_cizilenSayfalar = m_durum->sayfalar;
        m_cizilenTumu = m_durum->tumunuSec;
        for (const QString &bayrak : PersonelYetkiPageState::bayraklar()) {
            if (auto *t = m_sayfaIcerik->findChild<QCheckBox *>(L("tumu_") + bayrak)) {
                // Without the blocker setChecked would emit toggled and run sayfaTumunuGuncelle,
                // turning a mere redraw into an edit of the rights. The page switches below need
                // the same protection.
                const QSignalBlocker b(t);
                t->setChecked(m_durum->tumunuSec.value(bayrak).toBool());
            }
        }
        for (QCheckBox *sw : m_sayfaIcerik->findChildren<QCheckBox *>()) {
            const QVariant pageId = sw->property("pageId");
            // The select-all switches are found here too but carry no pageId, so they are passed
            // over; they were set in the loop above.
            if (!pageId.isValid())
                continue;
            const QSignalBlocker b(sw);
            sw->setChecked(m_durum->sayfaBayragi(pageId, sw->objectName()));
        }
        return;
    }
    birak(m_sayfaIcerik);
    m_cizilenSayfalar = m_durum->sayfalar;
    m_cizilenTumu = m_durum->tumunuSec;
    m_sayfaIcerik = new QWidget;
    auto *kolon = new QVBoxLayout(m_sayfaIcerik);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->setSpacing(0);
    // The shape is kept on the widget itself, so it disappears together with the tree it
    // describes.
    m_sayfaIcerik->setProperty("imza", imza);
    QPointer<PersonelYetkiPage> sayfa(this);

    auto *baslik = new QWidget;
    baslik->setObjectName(L("sayfaBasligi"));
    baslik->setAttribute(Qt::WA_StyledBackground);
    baslik->setStyleSheet(QStringLiteral("#sayfaBasligi{background:%1;} QLabel,QCheckBox{color:white;}")
            .arg(Static::renkGetir().name()));
    // The select-all switches stand right above the page switches: both in columns of one
    // width, clear of the rows' right margin and of the list's scroll bar.
    const int sutun = 84;
    // With a scroll bar 17 pixels wide the header keeps 33 pixels free on its right: 17 for the
    // bar and 16 for the margin at which the rows end.
    const int sagKenar = 16 + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    auto *bs = new QHBoxLayout(baslik);
    bs->setContentsMargins(8, 4, sagKenar, 4);
    auto *simge = new QLabel;
    simge->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("description")), Qt::white, 24));
    bs->addWidget(simge);
    auto *ad = new QLabel(dil("sayfa"));
    ad->setStyleSheet(QStringLiteral("font-weight:bold;"));
    bs->addWidget(ad, 1);
    if (switchler) {
        const QStringList etiketler { dil("goruntule"), dil("ekle"), dil("guncelle"), dil("sil") };
        auto *hucreler = new QHBoxLayout;
        hucreler->setSpacing(0);
        bs->addLayout(hucreler);
        for (int i = 0; i < 4; ++i) {
            const QString bayrak = PersonelYetkiPageState::bayraklar().at(i);
            auto *hucre = new QWidget;
            hucre->setFixedWidth(sutun);
            auto *hl = new QVBoxLayout(hucre);
            hl->setContentsMargins(0, 0, 0, 0);
            auto *e = new QLabel(etiketler.at(i));
            e->setStyleSheet(QStringLiteral("font-weight:bold;"));
            hl->addWidget(e, 0, Qt::AlignCenter);
            auto *sw = new QCheckBox;
            sw->setObjectName(L("tumu_") + bayrak);
            sw->setChecked(m_durum->tumunuSec.value(bayrak).toBool());
            // Connected after the first setChecked, so filling in the stored value is not reported
            // as a change by the user.
            connect(sw, &QCheckBox::toggled, this, [sayfa, bayrak](bool acik) {
                if (sayfa)
                    sayfa->m_durum->sayfaTumunuGuncelle(bayrak, acik);
            });
            hl->addWidget(sw, 0, Qt::AlignCenter);
            hucreler->addWidget(hucre);
        }
    } else {
        bs->addWidget(new QLabel(dil("yonetici")));
    }
    kolon->addWidget(baslik);

    QVariantList kayitlar;
    for (const QVariantMap &s : m_durum->sayfalar)
        kayitlar << s;
    KwUI ui;
    QWidget *agac = ui.treeView(kayitlar, ikon("arrow_downward", Static::renkGetir()),
        [sayfa, switchler, sutun](const QVariant &pageId, const QString &) -> QWidget * {
            if (!sayfa)
                return nullptr;
            // Without switches a row carries a plain label, so the page offers nothing to edit
            // there.
            if (!switchler) {
                auto *y = new QLabel(dil("yonetici"));
                y->setObjectName(L("yonetici"));
                y->setStyleSheet(QStringLiteral("color:orange;"));
                return y;
            }
            auto *w = new QWidget;
            auto *s = new QHBoxLayout(w);
            s->setSpacing(0);
            // a top page's row keeps 8 pixels on its right, a lower one 16: all end at 16
            s->setContentsMargins(0, 0, sayfa->m_durum->ustSayfa(pageId) ? 8 : 0, 0);
            for (const QString &bayrak : PersonelYetkiPageState::bayraklar()) {
                auto *hucre = new QWidget;
                hucre->setFixedWidth(sutun);
                auto *hl = new QHBoxLayout(hucre);
                hl->setContentsMargins(0, 0, 0, 0);
                auto *sw = new QCheckBox;
                // The object name holds the flag and the property holds the page. The light redraw
                // above finds out from these two which right a switch stands for, so both must
                // stay set.
                sw->setObjectName(bayrak);
                sw->setProperty("pageId", pageId);
                sw->setChecked(sayfa->m_durum->sayfaBayragi(pageId, bayrak));
                QObject::connect(sw, &QCheckBox::toggled, sayfa, [sayfa, pageId, bayrak](bool acik) {
                    if (sayfa)
                        sayfa->m_durum->sayfaBayragiAyarla(pageId, bayrak, acik);
                });
                hl->addWidget(sw, 0, Qt::AlignCenter);
                s->addWidget(hucre);
            }
            return w;
        });
    agac->setObjectName(L("sayfaAgaci"));
    auto *ic = new QWidget;
    auto *il = new QVBoxLayout(ic);
    il->setContentsMargins(0, 0, 0, 0);
    il->addWidget(agac);
    il->addStretch(1);
    QWidget *kaydirma = KwListeCercevesi::kaydirmali(ic);
    if (auto *alan = qobject_cast<QScrollArea *>(kaydirma))
        alan->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    kolon->addWidget(kaydirma, 1);
    m_sayfaKutusu->addWidget(m_sayfaIcerik);
}

// Lays the controls out row by row. With 3 columns, index 4 lands in row 1, column 1. sutun must
// be at least 1, as it is used as a divisor.
QWidget *PersonelYetkiPage::yerlestir(const QList<QWidget *> &kontroller, int sutun)
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kontroller.size(); ++i)
        g->addWidget(kontroller.at(i), i / sutun, i % sutun);
    // Empty columns get the same stretch, so a lone control in a 3-column grid does not spread
    // over the full width.
    for (int c = 0; c < sutun; ++c)
        g->setColumnStretch(c, 1);
    return w;
}

QWidget *PersonelYetkiPage::grupBlogu(const PersonelYetkiPageState::Grup &g, IslemGrubu &cizilen, int sutun)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(baslikSatiri(g.ikon, g.baslik));
    // Must be set before izgarayiKur, which puts the grid into this layout. The heading stays in
    // place when the grid under it is replaced later.
    cizilen.kap = l;
    izgarayiKur(cizilen, g, sutun);
    return w;
}

// Builds all visible controls of a group anew and records what they were drawn from, so that
// grubuGuncelle can compare later. Keys must differ within a group, because the record holds one
// widget per key. A control that yields no widget gets neither a cell nor an entry.
void PersonelYetkiPage::izgarayiKur(IslemGrubu &cizilen, const PersonelYetkiPageState::Grup &g, int sutun)
{
    cizilen.imza = grupImzasi(g);
    cizilen.gorunenler = gorunenler(g);
    cizilen.kontroller.clear();
    QList<QWidget *> kontroller;
    for (const PersonelYetkiPageState::Kontrol &k : g.kontroller) {
        if (!m_durum->gorunur(k))
            continue;
        if (QWidget *c = kontrolWidget(k)) {
            kontroller << c;
            cizilen.kontroller.insert(k.anahtar, { c, gosterilen(k) });
        }
    }
    QWidget *yeni = yerlestir(kontroller, sutun);
    // replaceWidget hands back the old layout item, which the caller has to delete. The old widget
    // itself is not deleted by this; birak takes care of it below.
    if (cizilen.izgara)
        delete cizilen.kap->replaceWidget(cizilen.izgara, yeni);
    else
        cizilen.kap->addWidget(yeni);
    birak(cizilen.izgara);
    cizilen.izgara = yeni;
}

QString PersonelYetkiPage::grupImzasi(const PersonelYetkiPageState::Grup &g)
{
    QString imza;
    // The separators keep neighbouring texts apart: key "ab" with label "c" must not read like key
    // "a" with label "bc". The options go in as JSON, so a changed choice list also rebuilds the
    // group. Current values are left out; they are compared one control at a time.
    for (const PersonelYetkiPageState::Kontrol &k : g.kontroller)
        imza += k.anahtar + QLatin1Char('\x1f') + k.etiket + QLatin1Char('\x1f') + QString::number(int(k.tur))
            + k.degerAnahtari + k.metinAnahtari + QString::fromUtf8(KavJson::yaz(k.secenekler)) + QLatin1Char('\x1e');
    return imza;
}

// Kept in drawing order. When a control appears or vanishes, those after it move to other cells,
// so a difference here calls for a new grid.
QStringList PersonelYetkiPage::gorunenler(const PersonelYetkiPageState::Grup &g) const
{
    QStringList l;
    for (const PersonelYetkiPageState::Kontrol &k : g.kontroller)
        if (m_durum->gorunur(k))
            l << k.anahtar;
    return l;
}

// The value used to decide whether a control is out of date. Choice lists are compared as whole
// lists, and the last two kinds of choice by what the state says they display.
QVariant PersonelYetkiPage::gosterilen(const PersonelYetkiPageState::Kontrol &k) const
{
    const PersonelYetkiPageState &d = *m_durum;
    switch (k.tur) {
    case Tur::EvetHayir:
    case Tur::Secim:
        return d.deger(k.yol, k.anahtar);
    case Tur::Coklu:
    case Tur::Depolar:
    case Tur::Kasalar:
    case Tur::Firmalar:
        return d.secililer(k);
    case Tur::B2BFirma:
        return d.b2bGosterilen();
    case Tur::OnTanimliCari:
        return d.onTanimliCariMetni();
    case Tur::Limit:
    case Tur::Yaricap:
    case Tur::Metin:
    case Tur::Telefon:
        break;
    }
    // A field shows what is typed into it; it is drawn again only with its group.
    return {};
}

// Updates a group with the smallest step that will do: a new grid when its controls, labels,
// options or visibility changed, otherwise new widgets in place for those controls whose value
// changed. The others keep their widget, and with it focus and cursor.
void PersonelYetkiPage::grubuGuncelle(IslemGrubu &cizilen, const PersonelYetkiPageState::Grup &g, int sutun)
{
    if (grupImzasi(g) != cizilen.imza || gorunenler(g) != cizilen.gorunenler) {
        izgarayiKur(cizilen, g, sutun);
        return;
    }
    // The cast holds because each grid comes from yerlestir, which gives it a QGridLayout.
    auto *izgara = static_cast<QGridLayout *>(cizilen.izgara->layout());
    for (const PersonelYetkiPageState::Kontrol &k : g.kontroller) {
        auto bulunan = cizilen.kontroller.find(k.anahtar);
        if (bulunan == cizilen.kontroller.end())
            continue;
        const QVariant simdi = gosterilen(k);
        // Typed fields give an invalid value and are skipped, so a redraw set off by typing does
        // not replace the field under the cursor.
        if (!simdi.isValid() || simdi == bulunan->second)
            continue;
        QWidget *eski = bulunan->first;
        const int sira = eski ? izgara->indexOf(eski) : -1;
        QWidget *yeni = sira < 0 ? nullptr : kontrolWidget(k);
        if (!yeni) {
            // The rebuild clears the record that is being walked through, so the found entry is no
            // longer valid and the loop has to end here.
            izgarayiKur(cizilen, g, sutun);
            return;
        }
        int satir = 0, kolon = 0, sb = 0, kb = 0;
        // The cell is read before takeAt, which removes the item and with it the position. takeAt
        // passes the item to the caller, hence the delete; the widget is deleted later, since its
        // own signal may have led to this redraw.
        izgara->getItemPosition(sira, &satir, &kolon, &sb, &kb);
        delete izgara->takeAt(sira);
        birak(eski);
        izgara->addWidget(yeni, satir, kolon);
        *bulunan = { yeni, simdi };
    }
}

// Builds the widget for one control from the state and connects its changes back to it. The
// handlers copy k, because the groups are put together anew for each redraw and a reference would
// outlive its list. Returns null when there is nothing to show, which both callers must expect.
QWidget *PersonelYetkiPage::kontrolWidget(const PersonelYetkiPageState::Kontrol &k)
{
    QPointer<PersonelYetkiPage> sayfa(this);
    PersonelYetkiPageState &d = *m_durum;
    QWidget *sonuc = nullptr;
    switch (k.tur) {
    case Tur::EvetHayir:
    case Tur::Secim: {
        sonuc = kutucuk(new KwSelectBox(k.etiket, k.secenekler, d.deger(k.yol, k.anahtar), k.degerAnahtari,
            k.metinAnahtari, [sayfa, k](QVariant secim) {
                if (sayfa)
                    sayfa->m_durum->secimDegisti(k, secim);
            }));
        break;
    }
    case Tur::Limit:
    case Tur::Yaricap: {
        KwSayiAlani::Ayarlar a;
        a.etiket = k.etiket;
        // A stored value that cannot be read as a number is shown as 0.
        a.deger = Ortak::sayiGirdisi(d.deger(k.yol, k.anahtar)).value_or(0);
        if (k.tur == Tur::Limit)
            a.enCok = 100; // a rate
        a.stil = QStringLiteral("background:white;");
        a.degisti = [sayfa, k](double deger) {
            if (sayfa)
                sayfa->m_durum->sayiDegisti(k, deger);
        };
        sonuc = kutucuk(new KwSayiAlani(a));
        break;
    }
    case Tur::Metin:
    case Tur::Telefon: {
        KwInputField::Ayarlar a;
        a.value = d.alanMetni(k);
        a.labeltext = k.etiket;
        a.filled = true;
        a.fillColor = Qt::white;
        if (k.tur == Tur::Telefon) {
            a.maxLength = 10;
            a.keyboardType = KwKlavye::telefon;
        }
        a.onChange = [sayfa, k](QString metin) {
            if (sayfa)
                sayfa->m_durum->metinDegisti(k, metin);
        };
        auto *alan = new KwInputField(a);
        // Limits typing to digits; the pattern also accepts an empty text, so the field can be
        // cleared. The validator belongs to the field and is deleted with it.
        if (k.tur == Tur::Telefon && alan->satir())
            alan->satir()->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), alan));
        sonuc = kutucuk(alan);
        break;
    }
    case Tur::Coklu:
    case Tur::Depolar:
    case Tur::Kasalar:
    case Tur::Firmalar: {
        // The box edits this list while its dialog is open; it lives as long as the box.
        auto *secili = new QVariantList(d.secililer(k));
        QWidget *simge = nullptr;
        if (k.tur == Tur::Firmalar) {
            auto *s = new QLabel;
            s->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("business")), Static::renkGetir(), 24));
            simge = s;
        }
        auto *kutu = new KwMultipleSelectBox(k.etiket, k.degerAnahtari, k.metinAnahtari, simge, k.secenekler, secili,
            [sayfa, k](QVariantList secilen) {
                if (sayfa)
                    sayfa->m_durum->cokluDegisti(k, secilen);
            });
        // destroyed is emitted by the base class destructor, after the box's own destructor has
        // run, so the list is not freed while the box still uses it.
        connect(kutu, &QObject::destroyed, [secili] { delete secili; });
        if (k.tur == Tur::Firmalar) {
            kutu->setFixedWidth(300);
            sonuc = kutu;
        } else if (k.yol.value(1) == L("CARI_YETKI")) {
            sonuc = kutu; // the module choice stands without a tile
        } else {
            sonuc = kutucuk(kutu);
        }
        break;
    }
    case Tur::B2BFirma: {
        // An empty selection box is left out altogether: null makes izgarayiKur skip the cell.
        if (d.b2bFirmalar.isEmpty())
            return nullptr;
        KwDropdownButtonFormField::Ayarlar a;
        a.dataItemValue = L("ID");
        a.dataItemText = L("OZEL_ALAN1");
        a.labelText = k.etiket;
        a.prefixIcon = ikon("business", Static::renkGetir());
        sonuc = new KwDropdownButtonFormField(d.b2bGosterilen(), d.b2bFirmalar,
            [sayfa](QString id) {
                if (sayfa)
                    sayfa->m_durum->b2bSec(id);
            },
            a);
        break;
    }
    case Tur::OnTanimliCari: {
        auto *tile = new KwTiklanabilir;
        auto *s = new QHBoxLayout(tile);
        auto *simge = new QLabel;
        simge->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("person")), Qt::darkGray, 24));
        s->addWidget(simge);
        auto *kolon = new QVBoxLayout;
        kolon->addWidget(new QLabel(k.etiket));
        auto *ad = new QLabel(d.onTanimliCariMetni());
        ad->setObjectName(L("onTanimliCariAdi"));
        ad->setStyleSheet(QStringLiteral("color:%1;font-size:14pt;").arg(Static::renkGetir().name()));
        kolon->addWidget(ad);
        s->addLayout(kolon, 1);
        connect(tile, &KwTiklanabilir::tiklandi, this, [sayfa] {
            // The page is passed as a parameter and not captured: parameters are copied into the
            // coroutine frame, whereas captures would vanish with this temporary lambda at the
            // first wait. The page may be closed while the dialog is open, so it is tested again
            // afterwards; without a chosen record nothing changes.
            [](QPointer<PersonelYetkiPage> sayfa) -> QCoro::Task<void> {
                const std::optional<QVariantMap> cari = co_await BllCariKart().cariSecModal();
                if (sayfa && cari)
                    sayfa->m_durum->onTanimliCariSecildi(*cari);
            }(sayfa);
        });
        sonuc = kutucuk(tile);
        break;
    }
    }
    if (sonuc)
        sonuc->setObjectName(k.anahtar);
    return sonuc;
}

// Makes one field per template code, in the order of sablonAdlari(). The loaded rights must be
// present, which islemYetkileriCiz checks first. These fields belong to no group, so they are
// built again just when the whole tab is.
QWidget *PersonelYetkiPage::sablonlar(int sutun)
{
    QPointer<PersonelYetkiPage> sayfa(this);
    const QStringList yol { L("NUMARA_SABLONU_STRING") };
    const QVariantMap kayitli = m_durum->belge->value(yol.first()).toMap();
    QList<QWidget *> alanlar;
    // The search does not filter the templates.
    for (const auto &[kod, ad] : PersonelYetkiPageState::sablonAdlari()) {
        // Codes missing from the stored rights get no field, so this tab does not add new ones.
        if (!kayitli.contains(kod))
            continue;
        auto *w = new QWidget;
        w->setObjectName(kod);
        auto *s = new QHBoxLayout(w);
        auto *on = new QLabel(kod);
        on->setStyleSheet(QStringLiteral("font-size:11pt;font-weight:600;"));
        s->addWidget(on);
        KwInputField::Ayarlar a;
        a.value = metin(kayitli.value(kod));
        a.labeltext = Static::getLangData(ad);
        a.maxLength = PersonelYetkiPageState::sablonUzunlugu(kod);
        a.filled = true;
        a.fillColor = Qt::white;
        // A plain copy of the structured binding, which lambdas cannot capture before C++20.
        const QString k = kod;
        a.onChange = [sayfa, yol, k](QString metin) {
            if (sayfa)
                sayfa->m_durum->yaz(yol, k, metin);
        };
        s->addWidget(new KwInputField(a), 1);
        alanlar << w;
    }
    return yerlestir(alanlar, sutun);
}

void PersonelYetkiPage::islemYetkileriCiz()
{
    // Returns without touching the dirty flag, so the tab is still drawn once the rights are
    // there.
    if (!m_durum->belge)
        return;
    // The tab holds a hundred controls: it is built when it is first shown, and a change
    // draws again only the controls (or the group) whose value, choice or options it changed.
    if (m_sekmeler->currentIndex() != 1) {
        m_islemKirli = true;
        return;
    }
    m_islemKirli = false;
    const int sutun = PersonelYetkiPageState::screenResolutionCheck(width());
    const QList<PersonelYetkiPageState::Grup> gruplar = islemGruplari();
    // Groups are matched by position, so another number of groups or columns means building the
    // whole tab again. Otherwise each group decides for itself what to renew.
    if (m_islemIcerik && sutun == m_cizilenSutun && gruplar.size() == int(m_gruplar.size())) {
        for (int i = 0; i < gruplar.size(); ++i)
            grubuGuncelle(m_gruplar[size_t(i)], gruplar.at(i), sutun);
        return;
    }
    islemSekmesiniKur(gruplar, sutun);
}

QList<PersonelYetkiPageState::Grup> PersonelYetkiPage::islemGruplari() const
{
    // The order counts: islemSekmesiniKur cuts this list into tabs by the sizes of the first two
    // parts.
    return m_durum->belgeSekmesi() + m_durum->malzemeSekmesi() + m_durum->cariSekmesi();
}

void PersonelYetkiPage::islemSekmesiniKur(const QList<PersonelYetkiPageState::Grup> &gruplar, int sutun)
{
    // A redraw keeps the inner tab and where each tab was scrolled to.
    QList<int> kaydirma;
    // On the first build there is no old bar: the stored inner tab is used as it is and no scroll
    // positions are collected.
    if (auto *eski = qobject_cast<KavTabBar *>(m_islemIcerik)) {
        m_icSekme = eski->serit()->currentIndex();
        for (QScrollArea *k : eski->findChildren<QScrollArea *>())
            kaydirma << k->verticalScrollBar()->value();
    }
    birak(m_islemIcerik);
    m_cizilenSutun = sutun;
    // Sized once before any group is built, because grupBlogu receives references into the vector.
    // Fresh entries also drop the pointers into the old tab, which is about to be deleted.
    m_gruplar.assign(size_t(gruplar.size()), IslemGrubu());
    const int belgeGrubu = int(m_durum->belgeSekmesi().size());
    const int malzemeGrubu = int(m_durum->malzemeSekmesi().size());
    // Takes the groups from ilk up to but not including son. With 4, 2 and 3 groups the tabs get 0
    // to 3, 4 to 5 and 6 to 8; the template tab passes an empty range and brings its own widget.
    auto sekme = [this, &gruplar, sutun](int ilk, int son, QWidget *ek) {
        auto *ic = new QWidget;
        auto *l = new QVBoxLayout(ic);
        for (int i = ilk; i < son; ++i)
            l->addWidget(grupBlogu(gruplar.at(i), m_gruplar[size_t(i)], sutun));
        if (ek)
            l->addWidget(ek);
        l->addStretch(1);
        return static_cast<QWidget *>(KwListeCercevesi::kaydirmali(ic));
    };
    auto *sablon = new QWidget;
    auto *sl = new QVBoxLayout(sablon);
    sl->setContentsMargins(0, 0, 0, 16);
    sl->addWidget(baslikSatiri(L("format_list_numbered"), dil("numaralama_sablonu")));
    sl->addWidget(sablonlar(sutun));
    const QList<KavTabItem> sekmeler {
        { dil("Belge Yetki"), sekme(0, belgeGrubu, nullptr) },
        { dil("Malzeme Yetki"), sekme(belgeGrubu, belgeGrubu + malzemeGrubu, nullptr) },
        { dil("Cari Yetki"), sekme(belgeGrubu + malzemeGrubu, int(gruplar.size()), nullptr) },
        { dil("Numaralama Şablonu"), sekme(0, 0, sablon) },
    };
    auto *bar = new KavTabBar(sekmeler);
    bar->setObjectName(L("icSekmeler"));
    bar->serit()->setCurrentIndex(m_icSekme);
    m_islemIcerik = bar;
    m_islemKutusu->addWidget(bar, 1);
    if (!kaydirma.isEmpty()) {
        QPointer<KavTabBar> yeni(bar);
        // Waits one turn so that the new areas can be laid out: a scroll bar limits its value to
        // its range, and too early that range would cut the position short. Areas are matched by
        // position, as the tabs are built in the same order each time. If the new content is
        // shorter, a saved 900 with a maximum of 600 ends at 600.
        QTimer::singleShot(0, bar, [yeni, kaydirma] {
            if (!yeni)
                return;
            const QList<QScrollArea *> alanlar = yeni->findChildren<QScrollArea *>();
            for (int i = 0; i < alanlar.size() && i < kaydirma.size(); ++i)
                alanlar.at(i)->verticalScrollBar()->setValue(kaydirma.at(i));
        });
    }
}
