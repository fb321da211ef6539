/*
 * Draws the filling run from a DolumOperasyonuPageState and passes user actions back to it.
 * Buttons, scans and choices call the state; the state changes its fields and emits degisti, and
 * yenile redraws from those fields. The ramp box and the bottom bar are rebuilt on each redraw,
 * while the cylinder list is compared by version so that a single scan adds a single row.
 * Callbacks hold the page through a QPointer, since they may run after it has closed.
 */
#include "DolumOperasyonuPage.h"

#include "FaturaFisIslemleriTupPageState.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwSlidableListView.h"
#include "Static.h"
#include "TupSatirGorunumu.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

using KavDeger::tamsayi;

namespace {

// Turns the action maps of TupSatirGorunumu into the list view's own type. The state tells the
// actions apart by the strings "sil" and "detay" in onSlidableActionTap.
QList<KwSlidableListView::Eylem> eylemListesi(int set)
{
    QList<KwSlidableListView::Eylem> l;
    for (const QVariantMap &e : TupSatirGorunumu::eylemler(set)) {
        const QColor renk = e.value(L("color")).value<QColor>();
        l << KwSlidableListView::Eylem { renk, KwIkon::ikon(char16_t(e.value(L("icon")).toLongLong()), renk),
            e.value(L("label")).toString(), e.value(L("buttonID")).toString() };
    }
    return l;
}

} // namespace

DolumOperasyonuPage::DolumOperasyonuPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new DolumOperasyonuPageState(this))
{
    // The order below matters. The state gets baglam before initState, which builds its line logic
    // over that widget, and the signals are connected before initState can emit them. The yenile
    // at the end draws the page at once, without waiting for the queued signal.
    setObjectName(L("dolumOperasyonuPage"));
    m_state->baglam = this;
    m_cerceve = new KwListeCercevesi(this, dil("dolum"));
    QPointer<DolumOperasyonuPage> ben(this);
    const QColor tema = Static::renkGetir();

    QToolButton *onay = m_cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::glifKodu(L("check")), L("onaylaButonu"));
    connect(onay, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->onayla();
    });

    // Stays null when aramaParametre gives no menu; the search bar then has no prefix button.
    QToolButton *secenekler = nullptr;
    m_parametreler = FaturaFisIslemleriTupPageState::aramaSecenekleri();
    if (auto menu = BllTupKimlikKarti().aramaParametre(&m_parametreler)) {
        secenekler = new QToolButton;
        secenekler->setObjectName(L("aramaSecenekleri"));
        secenekler->setIcon(KwIkon::ikon(KwIkon::glifKodu(L("settings")), tema));
        secenekler->setPopupMode(QToolButton::InstantPopup);
        auto *m = new QMenu(secenekler);
        for (const AramaSecenegi &g : menu->girdiler()) {
            QAction *act = m->addAction(Static::getLangData(g.baslik));
            act->setCheckable(true);
            act->setChecked(menu->deger(g.anahtar).toBool());
            // The key is copied because the lambda outlives the loop, and g is only a reference
            // into it.
            const QString anahtar = g.anahtar;
            connect(act, &QAction::toggled, this, [anahtar](bool d) {
                // the shared entry: the change holds for every cylinder screen
                QVariantMap p = FaturaFisIslemleriTupPageState::aramaSecenekleri();
                TupAramaMenusu(&p).degistir(anahtar, d);
                // Taken by reference, so the assignment below changes the static list itself. Its
                // first entry holds the options: it is created when the list is empty and replaced
                // otherwise.
                QVariantList &l = Static::staticListe()[L("ORVIA_STOK_ARAMA_KRITERLERI")];
                if (l.isEmpty())
                    l << p;
                else
                    l[0] = p;
            });
        }
        secenekler->setMenu(m);
    }
    KwSearchBar::Ayarlar a;
    a.prefix = secenekler;
    auto *sag = new QWidget;
    auto *sl = new QHBoxLayout(sag);
    sl->setContentsMargins(0, 0, 0, 0);
    auto *kamera = KwListeCercevesi::ikonButonu(L("kameraButonu"), KwIkon::glifKodu(L("photo_camera")), tema);
    connect(kamera, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->barkod();
    });
    sl->addWidget(kamera);
    auto *depo = KwListeCercevesi::ikonButonu(
        L("depoTupleriButonu"), KwIkon::glifKodu(L("fire_extinguisher")), QColor(0xFF, 0x57, 0x22));
    connect(depo, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->depodakiTupler();
    });
    sl->addWidget(depo);
    a.suffix = sag;
    a.onChanged = [ben](QString t) {
        if (ben)
            ben->m_state->aramaMetni = t;
    };
    a.onSubmit = [ben](QString t) {
        if (!ben)
            return;
        // The field is cleared before aramaMetni is set: clearing may come back through onChanged
        // with an empty text, which would wipe the text to search for if the order were reversed.
        ben->m_arama->alan()->clear();
        ben->m_state->aramaMetni = t;
        ben->m_state->tupStokAra();
    };
    m_arama = m_cerceve->aramaEkle(a, L("aramaAlani"));

    auto *ust = new QWidget;
    m_ust = new QVBoxLayout(ust);
    m_ust->setContentsMargins(8, 0, 8, 0);
    m_cerceve->kolon()->addWidget(ust);
    m_liste = m_cerceve->listeEkle(true);
    auto *alt = new QWidget;
    m_alt = new QVBoxLayout(alt);
    m_alt->setContentsMargins(0, 0, 0, 0);
    m_cerceve->kolon()->addWidget(alt);

    // Queued: a redraw deletes the rows whose clicks started the change.
    connect(
        m_state, &DolumOperasyonuPageState::degisti, this, [this] { yenile(); }, Qt::QueuedConnection);
    connect(m_state, &DolumOperasyonuPageState::kapat, this, [ben] {
        if (ben)
            kwSayfaKapat(ben);
    });
    // A page that is already gone counts as having nothing unsent.
    kwKaydedilmemisSor(this, [ben] { return ben && ben->m_state->gonderilmemisVar(); });
    m_state->initState();
    yenile();
}

void DolumOperasyonuPage::yenile()
{
    QPointer<DolumOperasyonuPage> ben(this);
    DolumOperasyonuPageState *s = m_state;
    // The text is set only when it differs, because setText moves the cursor to the end and would
    // disturb someone typing.
    if (m_arama->alan()->text() != s->aramaMetni)
        m_arama->alan()->setText(s->aramaMetni);
    // odakIstegi is a counter, not a flag: when it goes from 3 to 4, the next redraw takes the
    // focus once and remembers 4, and later redraws leave the focus alone until it moves again.
    if (m_odak != s->odakIstegi) {
        m_odak = s->odakIstegi;
        m_arama->alan()->setFocus();
    }
    // The button is disabled while a confirmation is running, so a second click cannot start
    // another.
    if (auto *onay = findChild<QToolButton *>(L("onaylaButonu")))
        onay->setEnabled(!s->onayBekliyor);

    KwListeCercevesi::temizle(m_ust);
    auto *r = new QHBoxLayout;
    r->addWidget(new QLabel(dil("dolum_rampasi")));
    // The first entry carries -1, the id secilenRampaId gives when no ramp is chosen, so the box
    // has an entry to stand on in that case.
    QVariantList liste { QVariantMap { { L("ID"), qint64(-1) }, { L("NAME"), dil("Seçilmedi") } } };
    for (const QVariantMap &m : std::as_const(s->rampalar))
        liste << QVariantMap { { L("ID"), m.value(L("ID")) }, { L("NAME"), m.value(L("RAMPA_ADI")) } };
    QComboBox *kutu = KwListeCercevesi::secimKutusu(liste, s->secilenRampaId(), [ben](const QVariant &v) {
        // a refused choice redraws the box on the ramp still chosen
        if (ben)
            ben->m_state->rampaSec(tamsayi(v, -1));
    });
    kutu->setObjectName(L("rampaKutusu"));
    kutu->setEnabled(s->rampaSecilebilir());
    r->addWidget(kutu, 1);
    m_ust->addLayout(r);

    gruplariCiz();

    KwListeCercevesi::temizle(m_alt);
    m_alt->addWidget(TupSatirGorunumu::altCubuk(
        &s->back(), -1, s->eklenemeyenler, s->detaylar,
        [ben](QList<QVariantMap> kartlar) {
            if (ben)
                ben->m_state->eklenemeyenlerdenCikar(kartlar);
        },
        25));
}

// A scan's cylinder goes in front of the rows drawn, which stay as they are; any other
// change of the groups draws them all again.
void DolumOperasyonuPage::gruplariCiz()
{
    const DolumOperasyonuPageState *s = m_state;
    const qsizetype adet = s->satirGruplari.size();
    // Redraws that touch neither the version nor the number of groups, such as a focus request,
    // keep the rows and their widgets.
    if (s->grupSurumu == m_cizilenSurum && adet == m_cizilenAdet)
        return;
    // With version 4 and 7 rows drawn, a scan leaves tekEklenenSurum at 4, grupSurumu at 5 and 8
    // groups: only group 0 is drawn. If two scans pass before a redraw, tekEklenenSurum is 5, the
    // test fails and the list is rebuilt. The first condition matters because both version fields
    // use -1 for "none" and would otherwise match before the first draw.
    if (m_cizilenSurum >= 0 && s->tekEklenenSurum == m_cizilenSurum && adet == m_cizilenAdet + 1) {
        grupCiz(0, 0);
    } else {
        KwListeCercevesi::temizle(m_liste);
        for (int i = 0; i < adet; ++i)
            grupCiz(i, -1);
        // Added once per full draw; rows put in front later leave it at the end.
        m_liste->addStretch(1);
    }
    m_cizilenSurum = s->grupSurumu;
    m_cizilenAdet = adet;
}

void DolumOperasyonuPage::grupCiz(int i, int konum)
{
    QPointer<DolumOperasyonuPage> ben(this);
    const QVariantMap grup = m_state->satirGruplari.at(i);
    auto *icerik = new QWidget;
    auto *il = new QVBoxLayout(icerik);
    il->setContentsMargins(0, 0, 0, 0);
    // The lines of a group are stacked in one child widget, so they slide and are acted on
    // together.
    for (const QVariant &v : grup.value(L("DETAYLAR")).toList()) {
        const QVariantMap satir = v.toMap();
        TupSatirGorunumu::Secenekler se;
        se.ikon = false;
        se.toplamlar = false;
        il->addWidget(TupSatirGorunumu::satir(satir.value(L("SPECODE")).toString(), satir, se));
    }
    KwSlidableListView::Ayarlar la;
    // The view gets this group as its only row, hence index 0; onAction hands the group map back
    // to the state.
    la.rows = QVariantList { grup };
    la.index = 0;
    la.child = icerik;
    la.endActions = eylemListesi(1);
    la.onAction = [ben](QVariantMap g, QString id) {
        if (ben)
            ben->m_state->onSlidableActionTap(g, id);
    };
    auto *sat = new KwSlidableListView(la);
    sat->setObjectName(L("satirGrubu"));
    m_liste->insertWidget(konum, sat);
    KwListeCercevesi::ayracEkle(m_liste);
    // the kit puts the line last: a row placed in front takes it right below
    if (konum >= 0)
        m_liste->insertItem(konum + 1, m_liste->takeAt(m_liste->count() - 1));
}
