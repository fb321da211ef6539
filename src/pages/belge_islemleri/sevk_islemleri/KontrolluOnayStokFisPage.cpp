/*
 * Builds two pages for approving a slip and binds them to their state objects. The first shows the
 * slip's lines in a table with totals and an approve button. The second sets the slip lines in a
 * side panel next to the scanned lines, with a search field for each side. Input goes from the
 * widgets into the state, and the state answers with degisti, on which yenile() redraws from it.
 * On a narrow window the same panel widget is lifted out of the layout and used as a drawer. Both
 * constructors connect the signals before they start loading.
 */
#include "KontrolluOnayStokFisPage.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KontrolluOnayStokFisManuelPageState.h"
#include "KontrolluOnayStokFisPageState.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "UrunKucukResmi.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace KavDeger;

namespace {

constexpr char16_t kameraIkonu = 0xe412; // photo_camera
constexpr char16_t menuIkonu = 0xe5d2;   // menu
constexpr char16_t barkodIkonu = 0xf206; // qr_code_scanner
constexpr char16_t resimIkonu = 0xe3f4;  // image
constexpr char16_t kilitIkonu = 0xe897;  // lock
constexpr char16_t artiIkonu = 0xe145;   // add

// Gives an empty text when the date cannot be read, so the heading simply lacks it.
QString gun(const QVariant &v)
{
    const std::optional<KavTarih> t = KavTarih::oku(v.toString());
    return t ? Ortak::formatDatetime(t->zaman, L("dd.MM.yyyy")) : QString();
}

void arkaPlan(QWidget *w, const QColor &renk)
{
    // A plain child widget does not paint its palette colour unless this is switched on.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, renk);
    w->setPalette(p);
}

} // namespace

// Builds the page once; later changes come through yenile(), which refills the table and nothing
// else.
KontrolluOnayStokFisPage::KontrolluOnayStokFisPage(QVariantMap fis, qint64 tur, QWidget *parent)
    : QWidget(parent)
    , m_state(new KontrolluOnayStokFisPageState(std::move(fis), tur, this))
{
    setObjectName(L("kontrolluOnayStokFisPage"));
    // Set before any action can run, as the state uses it as the parent for what it opens.
    m_state->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(L("kontrollu_onay")));
    QToolButton *onay = cerceve->baslikCubugu()->metinAksiyonu(Static::getLangData(L("onayla")), L("onaylaButonu"));
    connect(onay, &QToolButton::clicked, this, [this] { m_state->kaydet(); });

    auto *govde = new QWidget;
    auto *gl = new QVBoxLayout(govde);
    const QVariantMap &f = m_state->fis;
    gl->addWidget(KwListeParcalari::etiket(f.value(L("CARIUNVAN")).toString(), QColor(), 0, true));
    gl->addWidget(KwListeParcalari::etiket(gun(f.value(L("DATE_"))) + L("  |  ") + f.value(L("FICHENO")).toString()));
    m_tablo = new QTableWidget(0, 5);
    m_tablo->setObjectName(L("satirTablosu"));
    QStringList basliklar;
    for (const char *k : { "malzeme_hizmet", "miktar", "birim_fiyat", "indirim", "tutar" })
        basliklar << Static::getLangData(L(k));
    m_tablo->setHorizontalHeaderLabels(basliklar);
    m_tablo->horizontalHeader()->setStretchLastSection(true);
    // The first column takes the spare width because it holds code and name one above the other.
    m_tablo->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tablo->verticalHeader()->hide();
    m_tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tablo->setMinimumHeight(200);
    gl->addWidget(m_tablo, 1);

    auto *toplamlar = new QWidget;
    toplamlar->setObjectName(L("toplamlar"));
    auto *tl = new QVBoxLayout(toplamlar);
    tl->setContentsMargins(0, 0, 24, 0);
    auto *tb = KwListeParcalari::etiket(Static::getLangData(L("toplamlar")), QColor(0xFF, 0x57, 0x22), 15, true);
    tb->setAlignment(Qt::AlignRight);
    tl->addWidget(tb);
    // Worked out once while the page is built, before the lines are loaded; yenile() does not
    // touch these labels.
    for (const auto &[anahtar, tutar] : m_state->toplamlar()) {
        auto *r = new QHBoxLayout;
        r->addStretch(1);
        r->addWidget(KwListeParcalari::etiket(Static::getLangData(anahtar) + L(" : "), QColor(0x75, 0x75, 0x75)));
        r->addWidget(KwListeParcalari::etiket(Ortak::formatMoney(tutar)));
        tl->addLayout(r);
    }
    gl->addWidget(toplamlar);
    cerceve->govdeEkle(govde);

    QPointer<KontrolluOnayStokFisPage> ben(this);
    connect(m_state, &KontrolluOnayStokFisPageState::degisti, this, [this] { yenile(); });
    connect(m_state, &KontrolluOnayStokFisPageState::kapat, this, [ben] {
        if (ben)
            kwSayfaKapat(ben);
    });
    // Started last, so that the signals of the load find their connections in place.
    m_state->fisDetaylariGetir();
}

// Fills the table anew from the state's lines. The table owns its cell widgets and items and
// deletes the old ones when new ones take their place.
void KontrolluOnayStokFisPage::yenile()
{
    m_tablo->setRowCount(int(m_state->satirlar.size()));
    for (int i = 0; i < m_state->satirlar.size(); ++i) {
        const QVariantMap &s = m_state->satirlar.at(i);
        auto *hucre = new QWidget;
        auto *hl = new QVBoxLayout(hucre);
        hl->setContentsMargins(4, 0, 4, 0);
        hl->addWidget(KwListeParcalari::etiket(s.value(L("CODE")).toString(), QColor(), 12));
        hl->addWidget(KwListeParcalari::etiket(s.value(L("IS_DEFINITION")).toString()));
        m_tablo->setCellWidget(i, 0, hucre);
        const QString degerler[] = { Ortak::formatMoney(s.value(L("AMOUNT"))), Ortak::formatMoney(s.value(L("PRICE"))),
            Ortak::formatMoney(KontrolluOnayStokFisPageState::indirimYuzdesi(s)),
            Ortak::formatMoney(s.value(L("LINENET"))) };
        // Column 0 holds the widget with code and name, so the four values go to columns 1 to 4 in
        // the order of the headings.
        for (int j = 0; j < 4; ++j)
            m_tablo->setItem(i, j + 1, new QTableWidgetItem(degerler[j]));
    }
    m_tablo->resizeRowsToContents();
}

// Builds the heading, the note drawer, the search bar, the slip panel and the scanned list, then
// connects the state and starts loading. yenile() uses the fields and buttons made here, so it may
// run only after they exist.
KontrolluOnayStokFisManuelPage::KontrolluOnayStokFisManuelPage(
    QVariantMap fis, qint64 tur, bool sadeceOku, QWidget *parent)
    : QWidget(parent)
    , m_state(new KontrolluOnayStokFisManuelPageState(std::move(fis), tur, sadeceOku, this))
{
    setObjectName(L("kontrolluOnayStokFisManuelPage"));
    m_state->baglam = this;
    const QColor tema = Static::renkGetir();
    const QVariantMap &f = m_state->fis;
    m_cerceve = new KwListeCercevesi(this, f.value(L("FICHENO")).toString() + L(" - ") + gun(f.value(L("DATE_"))));
    QPointer<KontrolluOnayStokFisManuelPage> ben(this);

    // A read-only slip gets neither the save button nor the drawer with the notes; kaydet() in the
    // state refuses it as well.
    if (!sadeceOku) {
        QToolButton *kaydet
            = m_cerceve->baslikCubugu()->metinAksiyonu(Static::getLangData(L("kaydet")), L("kaydetButonu"));
        KwListeCercevesi::Cekmece c;
        c.ikon = false;
        QVBoxLayout *cekmece = m_cerceve->cekmeceKur(c);
        cekmece->addWidget(KwListeParcalari::etiket(Static::getLangData(L("Kaydet")), QColor(), 0, true));
        for (int i = 1; i <= 3; ++i) {
            const QString anahtar = L("GENEXP") + QString::number(i);
            auto *e = new QLineEdit(f.value(anahtar).toString());
            e->setObjectName(anahtar);
            e->setMaxLength(51);
            e->setPlaceholderText(Static::getLangData(L("Açıklama ") + QString::number(i)));
            // Each change goes straight into the slip row under GENEXP1 to GENEXP3, from where the
            // state sends it. A claim made while scanning therefore carries what has been typed so
            // far.
            connect(e, &QLineEdit::textChanged, this, [this, anahtar](const QString &t) { m_state->fis.insert(anahtar, t); });
            cekmece->addWidget(e);
        }
        auto *kb = new QPushButton(Static::getLangData(L("Kaydet")));
        kb->setObjectName(L("kaydetPaneliButonu"));
        kb->setFixedHeight(50);
        connect(kb, &QPushButton::clicked, this, [ben] {
            if (!ben)
                return;
            // The drawer is closed first so that it does not cover the messages of the save.
            ben->m_cerceve->cekmeceyiAc(false);
            ben->m_state->kaydet();
        });
        m_state->taramaliFis.gonderimEylemi()->bagla(kb);
        cekmece->addWidget(kb);
        cekmece->addStretch(1);
        connect(kaydet, &QToolButton::clicked, this, [this] { m_cerceve->cekmeceyiAc(true); });
    }

    KwSearchBar::Ayarlar a;
    a.icons = { { KwIkon::ikon(KwIkon::ara, tema), tema, L("ara") }, { KwIkon::ikon(kameraIkonu, tema), tema, L("kamera") },
        { KwIkon::ikon(menuIkonu, tema), tema, L("panel") } };
    // The panel text is cleared so that the main field is the one searched, and koken records
    // where the search began, so that the focus can return there after an add.
    a.onSubmit = [this](const QString &t) {
        m_state->panelMetni.clear();
        m_state->koken = L("ara");
        m_state->aramaMetni = t;
        m_state->stokAra();
    };
    // Keeps the state in step with the field. Without it the next yenile() would write an older
    // text over what the user is typing.
    a.onChanged = [this](const QString &t) { m_state->aramaMetni = t; };
    a.onIconPressed = [this](const QString &id) {
        if (id == QLatin1String("ara")) {
            m_state->anaAra();
        } else if (id == QLatin1String("kamera")) {
            m_state->panelMetni.clear();
            m_state->koken = L("ara");
            m_state->barkodOkut();
        } else if (id == QLatin1String("panel")) {
            // On a narrow window the button opens the drawer; on a wide one it shows or hides the
            // panel beside the list.
            if (cekmeceModu()) {
                cekmeceyiAc(true);
            } else {
                m_state->panelAcik = !m_state->panelAcik;
                paneliYerlestir();
            }
        }
    };
    m_arama = m_cerceve->aramaEkle(a, L("aramaAlani"));

    const KwListeParcalari::PanelliGovde g = KwListeParcalari::panelliGovdeEkle(m_cerceve, L("fisPaneli"), 280);
    m_panel = g.panel;
    // Remembers the panel's first parent, because paneliYerlestir() needs it to put the panel back
    // after it has served as a drawer.
    m_govde = m_panel->parentWidget();
    // below the drawer width the panel slides in over a dimmed screen; a tap beside it closes it
    m_perde = new KwTiklanabilir(this);
    m_perde->setObjectName(L("cekmecePerdesi"));
    // The rule selects by object name, so it must match the name set just above.
    m_perde->setStyleSheet(L("#cekmecePerdesi { background: rgba(0, 0, 0, 90); }"));
    m_perde->hide();
    connect(m_perde, &KwTiklanabilir::tiklandi, this, [this] { cekmeceyiAc(false); });
    QVBoxLayout *pl = g.panelKolonu;
    QHBoxLayout *bl = KwListeParcalari::seritEkle(pl);
    bl->addWidget(KwListeParcalari::etiket(Static::getLangData(L("Fiş detayları"))), 1);
    m_modButonu = KwListeCercevesi::ikonButonu(L("modButonu"), barkodIkonu, Qt::red);
    connect(m_modButonu, &QToolButton::clicked, this, [this] { m_state->modDegistir(); });
    bl->addWidget(m_modButonu);
    m_resimButonu = KwListeCercevesi::ikonButonu(L("resimButonu"), resimIkonu, QColor(0x21, 0x96, 0xF3));
    connect(m_resimButonu, &QToolButton::clicked, this, [this] {
        // Pictures are purely a matter of display, so the page redraws itself without loading
        // anything.
        m_state->resimler = !m_state->resimler;
        yenile();
    });
    bl->addWidget(m_resimButonu);
    auto *pa = new QHBoxLayout;
    m_panelAlani = new QLineEdit;
    m_panelAlani->setObjectName(L("panelAlani"));
    // As with the main field, the state must hold the current text, or a redraw would reset the
    // field.
    connect(m_panelAlani, &QLineEdit::textChanged, this, [this](const QString &t) { m_state->panelMetni = t; });
    connect(m_panelAlani, &QLineEdit::returnPressed, this, [this] { m_state->panelAra(m_panelAlani->text()); });
    pa->addWidget(m_panelAlani, 1);
    auto *pAra = KwListeCercevesi::ikonButonu(L("panelAraButonu"), KwIkon::ara, tema);
    connect(pAra, &QToolButton::clicked, this, [this] { m_state->panelAra(m_panelAlani->text()); });
    pa->addWidget(pAra);
    auto *pKamera = KwListeCercevesi::ikonButonu(L("panelKameraButonu"), kameraIkonu, tema);
    // Mirror image of the main camera button: it empties the main text and marks the panel as the
    // origin, so the focus returns to the panel field.
    connect(pKamera, &QToolButton::clicked, this, [this] {
        m_state->aramaMetni.clear();
        m_state->koken = L("araDetay");
        m_state->barkodOkut();
    });
    pa->addWidget(pKamera);
    pl->addLayout(pa);
    pl->addWidget(KwListeCercevesi::kaydirmaliListe(&m_panelListesi, true), 1);

    QVBoxLayout *sl = g.isKolonu;
    sl->addWidget(KwListeCercevesi::kaydirmaliListe(&m_tarananlar, true), 1);
    m_kilit = KwListeCercevesi::ikonButonu(L("temizleButonu"), KwIkon::sil, Qt::red);
    // One button with two roles. While the tap lock is on it releases the lock; otherwise it asks
    // and then clears the scanned lines.
    connect(m_kilit, &QToolButton::clicked, this, [ben] {
        if (!ben)
            return;
        if (ben->m_state->dokunmaKilidi) {
            ben->m_state->dokunmaKilidi = false;
            ben->yenile();
            return;
        }
        // The pointer is passed as a parameter and not captured: a coroutine keeps its parameters
        // alive across a wait, whereas the captures of this temporary lambda would be gone by the
        // time the dialog answers.
        [](QPointer<KontrolluOnayStokFisManuelPage> p) -> QCoro::Task<void> {
            KwDialogs d;
            const bool evet = co_await d.showAlert(p, Static::getLangData(L("Uyarı")),
                Static::getLangData(L("Tüm Fiş Detayları Temizlenecektir Onaylıyor Musunuz ?")), true);
            // The page may have been closed while the question was open, so the pointer is tested
            // along with the answer.
            if (p && evet)
                co_await p->m_state->detayTemizle();
        }(ben);
    });
    auto *alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(m_kilit);
    sl->addLayout(alt);

    connect(m_state, &KontrolluOnayStokFisManuelPageState::degisti, this, [this] { yenile(); });
    connect(m_state, &KontrolluOnayStokFisManuelPageState::kapat, this, [this] { kwSayfaKapat(this); });
    connect(m_state, &KontrolluOnayStokFisManuelPageState::odakIste, this, [this](bool panelAlani) {
        if (panelAlani)
            m_panelAlani->setFocus();
        else
            m_arama->alan()->setFocus();
    });
    // The window width is read at the first show because the page may not yet sit in its final
    // window during construction.
    KwListeParcalari::ilkGosterimde(this, [this] {
        m_state->panelAcik = window()->width() >= 768;
        paneliYerlestir();
        m_arama->alan()->setFocus();
    });
    // Draws the empty page first, so there is something to see while initState() loads.
    yenile();
    m_state->initState();
}

// Measures the whole window and not this widget: 769 gives the drawer, 770 the panel beside the
// list.
bool KontrolluOnayStokFisManuelPage::cekmeceModu() const
{
    return window()->width() < KontrolluOnayStokFisManuelPageState::cekmeceGenisligi;
}

// Moves the one panel widget between two homes: the layout beside the list on a wide window, and
// the page itself, above everything else, on a narrow one. It can be called repeatedly, since the
// panel is moved only when its parent is not yet the right one.
void KontrolluOnayStokFisManuelPage::paneliYerlestir()
{
    auto *duzen = static_cast<QHBoxLayout *>(m_govde->layout());
    if (!cekmeceModu()) {
        // grown past the drawer width: an open drawer becomes the panel beside the list
        m_cekmeceGosteriliyor = false;
        m_state->cekmeceAcik = false;
        m_perde->hide();
        if (m_panel->parentWidget() != m_govde) {
            // Index 0 puts the panel back to the left of the scanned lines. Changing the parent
            // hides a widget, so the visibility has to be set after this.
            m_panel->setParent(m_govde);
            duzen->insertWidget(0, m_panel);
        }
        m_panel->setVisible(m_state->panelAcik);
        return;
    }
    if (m_panel->parentWidget() != this) {
        // Taken out of the layout first, because from here on its place is set by hand.
        duzen->removeWidget(m_panel);
        m_panel->setParent(this);
        // As a drawer the panel lies over other widgets, which would show through without a filled
        // background.
        m_panel->setAutoFillBackground(true);
    }
    // No layout manages the curtain or the drawer, so their size is set again on each call,
    // including those from resizeEvent().
    m_perde->setGeometry(rect());
    m_panel->setGeometry(0, 0, m_panel->width(), height());
    m_perde->setVisible(m_cekmeceGosteriliyor);
    m_panel->setVisible(m_cekmeceGosteriliyor);
    if (m_cekmeceGosteriliyor) {
        // The panel is raised after the curtain so that it ends up on top and can be used, while
        // the rest of the page lies behind the curtain.
        m_perde->raise();
        m_panel->raise();
    }
}

void KontrolluOnayStokFisManuelPage::cekmeceyiAc(bool acik)
{
    // A repeated request stops here; otherwise a second close would clear the panel text and load
    // the slip once more.
    if (m_cekmeceGosteriliyor == acik)
        return;
    m_cekmeceGosteriliyor = acik;
    // The panel is put in place before the state is told, because the state answers by asking for
    // the focus, and the field should be visible by then.
    paneliYerlestir();
    m_state->drawerControll(acik, window()->width());
}

void KontrolluOnayStokFisManuelPage::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // A resize can arrive before the constructor has got this far. The curtain is made after the
    // panel and its parent, so once it exists paneliYerlestir() has all it needs.
    if (m_perde)
        paneliYerlestir();
}

// Brings the fields, icons and both lists in line with the state. It runs on every degisti, so it
// must not start a load or change the state's data.
void KontrolluOnayStokFisManuelPage::yenile()
{
    // Written only when it differs, because setting a text moves the cursor to the end and would
    // disturb typing.
    if (m_arama->alan()->text() != m_state->aramaMetni)
        m_arama->alan()->setText(m_state->aramaMetni);
    if (m_panelAlani->text() != m_state->panelMetni)
        m_panelAlani->setText(m_state->panelMetni);
    m_modButonu->setIcon(KwIkon::ikon(barkodIkonu, m_state->taramaModu ? QColor(Qt::red) : QColor(0x9E, 0x9E, 0x9E)));
    m_resimButonu->setIcon(
        KwIkon::ikon(resimIkonu, m_state->resimler ? QColor(0x21, 0x96, 0xF3) : QColor(0x9E, 0x9E, 0x9E)));
    // The lock picture appears while a tap on a slip line is being worked on, and tells that a
    // click now releases the lock instead of clearing the list.
    m_kilit->setIcon(m_state->dokunmaKilidi ? KwIkon::ikon(kilitIkonu, Static::renkGetir())
                                            : KwIkon::ikon(KwIkon::sil, Qt::red));
    panelCiz();
    tarananlarCiz();
}

// Rebuilds the panel from panelSatirlari, which may be filtered; the completed colour still comes
// from the sums of the whole slip.
void KontrolluOnayStokFisManuelPage::panelCiz()
{
    KwListeCercevesi::temizle(m_panelListesi);
    QPointer<KontrolluOnayStokFisManuelPage> ben(this);
    for (const QVariantMap &k : m_state->panelSatirlari) {
        auto *t = new KwTiklanabilir;
        t->setObjectName(L("fisSatiri"));
        // Two slip lines of 3 and 5 for one item and unit both change colour when 8 are scanned,
        // and neither does at 3.
        arkaPlan(t, m_state->kalemTamamlandiSistemStokFis(k) ? QColor(0xFF, 0xCD, 0xD2) : QColor(Qt::white));
        auto *dl = new QHBoxLayout(t);
        if (m_state->resimler)
            dl->addWidget(UrunKucukResmi::olustur(this, k.value(L("STOCKREF")), 50), 0, Qt::AlignTop);
        auto *tl = new QVBoxLayout;
        dl->addLayout(tl, 1);
        tl->addWidget(KwListeParcalari::etiket(k.value(L("IS_DEFINITION")).toString(), QColor(), 0, true));
        tl->addWidget(KwListeParcalari::etiket(k.value(L("ITEM_CODE")).toString()));
        tl->addWidget(KwListeParcalari::etiket(Static::getLangData(L("Miktar: "))
                + Ortak::formatMoney(k.value(L("AMOUNT"))) + L(" ") + k.value(L("UNIT_NAME")).toString(),
            QColor(), 0, true));
        // The row is captured as a copy, because a reload replaces panelSatirlari while the tap is
        // still being handled.
        connect(t, &KwTiklanabilir::tiklandi, this, [ben, k] {
            if (ben)
                ben->m_state->detayEkleClick(k);
        });
        m_panelListesi->addWidget(t);
        KwListeCercevesi::ayracEkle(m_panelListesi);
    }
    m_panelListesi->addStretch(1);
}

// Rebuilds the scanned list, or shows a product button in the middle when nothing has been scanned
// yet.
void KontrolluOnayStokFisManuelPage::tarananlarCiz()
{
    KwListeCercevesi::temizle(m_tarananlar);
    QPointer<KontrolluOnayStokFisManuelPage> ben(this);
    const QList<M_ORDER_LINE> &satirlar = m_state->taranan().DETAYLAR;
    if (satirlar.isEmpty()) {
        auto *b = new QPushButton(KwIkon::ikon(artiIkonu, Static::renkGetir()), Static::getLangData(L("urun_sec")));
        b->setObjectName(L("urunSecButonu"));
        connect(b, &QPushButton::clicked, this, [ben] {
            if (!ben || ben->m_state->tarama.mesgul)
                return;
            // Set before the search starts, as in anaAra(), so that a second press does nothing
            // while one is running.
            ben->m_state->tarama.mesgul = true;
            // The search comes from neither field, so satirKaydet() will not move the focus after
            // the add.
            ben->m_state->koken.clear();
            // Passes an empty text explicitly, whereas anaAra() passes no text at all.
            ben->m_state->stokAra(QString());
        });
        m_tarananlar->addStretch(1);
        m_tarananlar->addWidget(b, 0, Qt::AlignCenter);
        m_tarananlar->addStretch(1);
        return;
    }
    for (const M_ORDER_LINE &s : satirlar) {
        auto *t = new KwTiklanabilir;
        t->setObjectName(L("tarananSatir"));
        arkaPlan(t, m_state->kalemTamamlandi(s) ? QColor(0xFF, 0xCD, 0xD2) : QColor(Qt::white));
        auto *tl = new QHBoxLayout(t);
        auto *metin = new QVBoxLayout;
        metin->addWidget(KwListeParcalari::etiket(s.metin(L("STOCK_NAME")), QColor(), 0, true));
        metin->addWidget(KwListeParcalari::etiket(s.metin(L("STOCK_CODE"))));
        const double miktar = Ortak::inputFormatMoney(s.deger(L("AMOUNT")));
        const double fiyat = Ortak::inputFormatMoney(s.deger(L("PRICE")));
        metin->addWidget(KwListeParcalari::etiket(
            QString::number(miktar) + L(" ") + s.metin(L("UNITLINE_NAME")) + L(" X ") + Ortak::formatMoney(fiyat)));
        tl->addLayout(metin, 1);
        // The line total is worked out here from amount and price: 2.5 pieces at 4 give 10.
        tl->addWidget(KwListeParcalari::etiket(Ortak::formatMoney(miktar * fiyat)));
        // Read now and captured by value, so the buttons below do not depend on the list, which is
        // replaced after each change.
        const qint64 pk = s.tamsayi(L("PK_ID")).value_or(-1);
        const qint64 stok = s.tamsayi(L("STOCKREF")).value_or(0);
        auto *incele = KwListeCercevesi::ikonButonu(L("btnIncele"), KwIkon::bilgi, Static::renkGetir(),
            Static::getLangData(L("incele")));
        connect(incele, &QToolButton::clicked, this, [ben, stok] {
            if (!ben)
                return;
            // The product is looked up at the moment of the click, and its rows are grouped into
            // one entry for the detail page. If nothing is found, no page opens.
            const QList<QVariantMap> g = BllViewStokKarti::groupItems(BllViewStokKarti().getAll({ { L("LOGICALREF"), stok } }));
            if (!g.isEmpty())
                SayfaKayitlari::ac(ben, L("StokDetayPage"), { { L("urun"), g.first() } });
        });
        tl->addWidget(incele);
        auto *sil = KwListeCercevesi::ikonButonu(L("btnSil"), KwIkon::sil, QColor(0xB7, 0x1C, 0x1C),
            Static::getLangData(L("sil")));
        // Deletes just this line, by its own key, and does so without a question; the state then
        // loads the list again, which redraws the page.
        connect(sil, &QToolButton::clicked, this, [ben, pk] {
            if (ben)
                ben->m_state->detaySil(pk);
        });
        tl->addWidget(sil);
        // The edit page works on a copy of the line; its changes reach the list through
        // detayGuncelle() and the reload that follows.
        connect(t, &KwTiklanabilir::tiklandi, this, [ben, s] {
            if (ben)
                ben->m_state->satirDuzenle(s);
        });
        m_tarananlar->addWidget(t);
        KwListeCercevesi::ayracEkle(m_tarananlar);
    }
    // The stretch takes up the free space below, so that a few rows stay together at the top.
    m_tarananlar->addStretch(1);
}
