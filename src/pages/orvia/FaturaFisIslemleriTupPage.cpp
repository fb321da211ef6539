/*
 * Builds the cylinder document's screen once and then keeps it in step with a state object, which
 * holds the data and does the work. Clicks, scans and edits are passed to the state; its degisti
 * signal brings yenile(), which reads the state back and redraws the top part, the cylinder groups
 * and the bottom bar. The same page serves two layouts: MU has a drawer with the document's
 * header, the other modules have two warehouse choices instead. The drawer is filled by
 * cekmeceyiCiz() each time it is opened, not by yenile(). A second, small page shows an entered
 * text beside its UTF-8 bytes.
 */
#include "FaturaFisIslemleriTupPage.h"

#include "BllDovizCins.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwSlidableListView.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "Static.h"
#include "TupSatirGorunumu.h"
#include "Yetki.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using KavDeger::tamsayi;

namespace {

// Code points in the private use area (U+E000 to U+F8FF), so one char16_t holds each.
constexpr char16_t kameraIkonu = 0xe412;   // photo_camera
constexpr char16_t degisimIkonu = 0xe8d4;  // swap_horiz
constexpr char16_t bilgiIkonu = 0xe88e;    // info
constexpr char16_t listeIkonu = 0xe065;    // playlist_add_check
constexpr char16_t kampanyaIkonu = 0xe54e; // local_offer
constexpr char16_t kamyonIkonu = 0xe558;   // local_shipping
constexpr char16_t binaIkonu = 0xe0af;     // business
constexpr char16_t kisiIkonu = 0xe7fd;     // person
constexpr char16_t tupIkonu = 0xe3e7;      // the cylinder row's mark
constexpr char16_t yukariIkonu = 0xe5d8;   // arrow_upward
constexpr char16_t asagiIkonu = 0xe5db;    // arrow_downward
constexpr char16_t aramaIkonu = 0xe8b6;    // search
constexpr char16_t ayarIkonu = 0xe8b8;     // settings
constexpr char16_t sagIkonu = 0xe5cc;      // chevron_right

// Plain text, so that a customer's or warehouse's name holding markup characters is shown as it is
// written. The label has no parent here: the layout it is added to gives it one.
QLabel *etiket(const QString &metin, bool kalin = false)
{
    auto *l = new QLabel(metin);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    if (kalin) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// A missing ORVIA_AYARLARI entry or key converts to an empty map or an invalid value, and both
// read as false, so an undefined setting is off.
bool orviaAyari(const char *anahtar)
{
    return Static::ayarlarJsonSistem().value(L("ORVIA_AYARLARI")).toMap().value(L(anahtar)).toBool();
}

// A right is granted just when its value passes sayiMi() and equals 1. A missing group or key
// gives an invalid value, so the button that depends on it is not made.
bool yetki(const char *grup, const char *anahtar)
{
    const QVariant v
        = Yetki().kayitliBelge().value(L("YETKI_ROOT")).toMap().value(L(grup)).toMap().value(L(anahtar));
    return KavJson::sayiMi(v) && v.toDouble() == 1.0;
}

// Set 0 is used for the start side of a row and set 1 for its end side. The icon arrives as a
// number and is narrowed to a char16_t for the icon font.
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

// A customer card for a document without a customer: the reference is -1, and since the page takes
// its heading from DEFINITION_, the transfer's title goes there.
M_CLCARD FaturaFisIslemleriTupPage::transferCarisi()
{
    M_CLCARD c;
    c.setDeger(L("LOGICALREF"), qint64(-1));
    c.setDeger(L("DEFINITION_"), dil("Tüp Depo Transferi"));
    return c;
}

// The state is a child of the page and is deleted with it. Frame, search field, top, list and
// bottom are made here in the order they stand on the screen; their contents come from yenile().
FaturaFisIslemleriTupPage::FaturaFisIslemleriTupPage(M_CLCARD cari, QString modul, bool vadeDurumu, QWidget *parent)
    : QWidget(parent)
    , m_state(new FaturaFisIslemleriTupPageState(std::move(cari), std::move(modul), vadeDurumu, this))
{
    setObjectName(L("faturaFisIslemleriTupPage"));
    m_state->baglam = this;
    const bool mu = m_state->modul == QLatin1String("MU");
    // Read from the state's card, because the parameter was moved into the state above and its
    // contents can no longer be relied on.
    QString baslik = m_state->cari.metin(L("DEFINITION_"));
    if (mu)
        baslik += L("\n") + dil("İrsaliye");
    m_cerceve = new KwListeCercevesi(this, baslik);
    // The handlers below hold this guarded pointer; it turns null when the page is destroyed, so a
    // late call does nothing.
    QPointer<FaturaFisIslemleriTupPage> ben(this);
    const QColor tema = Static::renkGetir();

    QToolButton *kaydet = m_cerceve->baslikCubugu()->metinAksiyonu(dil("kaydet"), L("kaydetButonu"));
    connect(kaydet, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->kaydetButonu();
    });

    // the scan field
    QToolButton *secenekler = nullptr;
    m_parametreler = FaturaFisIslemleriTupPageState::aramaSecenekleri();
    // Without a menu for these parameters secenekler stays null and the search field is given no
    // prefix button.
    if (auto menu = BllTupKimlikKarti().aramaParametre(&m_parametreler)) {
        secenekler = new QToolButton;
        secenekler->setObjectName(L("aramaSecenekleri"));
        secenekler->setIcon(KwIkon::ikon(ayarIkonu, tema));
        secenekler->setPopupMode(QToolButton::InstantPopup);
        auto *m = new QMenu(secenekler);
        for (const AramaSecenegi &g : menu->girdiler()) {
            QAction *act = m->addAction(Static::getLangData(g.baslik));
            act->setCheckable(true);
            act->setChecked(menu->deger(g.anahtar).toBool());
            // Copied by value, as the toggle comes long after the loop's reference has ended.
            const QString anahtar = g.anahtar;
            connect(act, &QAction::toggled, this, [anahtar](bool d) {
                // the shared entry: the change holds for every cylinder screen
                QVariantMap p = FaturaFisIslemleriTupPageState::aramaSecenekleri();
                // The change is applied to a fresh copy of the shared entry, not to the values
                // read when the menu was built, so a change made on another cylinder screen
                // meanwhile is kept.
                TupAramaMenusu(&p).degistir(anahtar, d);
                QVariantList &l = Static::staticListe()[L("ORVIA_STOK_ARAMA_KRITERLERI")];
                // The criteria live in the list's first element; an empty list has no index 0 to
                // assign to, so the entry is appended.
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
    if (yetki("ORVIA", "DEGISIM_TUPU_ISLEMI_YAPABILSIN")) {
        auto *degisim = KwListeCercevesi::ikonButonu(L("degisimButonu"), degisimIkonu, Qt::gray);
        connect(degisim, &QToolButton::clicked, this, [ben] {
            if (ben)
                ben->m_state->degisimTupuAktif();
        });
        sl->addWidget(degisim);
    }
    auto *kamera = KwListeCercevesi::ikonButonu(L("kameraButonu"), kameraIkonu, tema);
    connect(kamera, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->barkod();
    });
    sl->addWidget(kamera);
    a.suffix = sag;
    // Keeps the state's text equal to the field while typing. yenile() writes the state's text
    // into the field when they differ, so without this a redraw would put an older text back over
    // the typed one.
    a.onChanged = [ben](QString t) {
        if (ben)
            ben->m_state->aramaMetni = t;
    };
    a.onSubmit = [ben](QString t) {
        if (!ben)
            return;
        // emptied now, not at the next redraw, so a following scan does not add to this one
        ben->m_arama->alan()->clear();
        // Set after the clearing, which may itself report an empty text through onChanged.
        // tupStokAra() gets no argument, so the submitted text has to be back in the state before
        // the call.
        ben->m_state->aramaMetni = t;
        ben->m_state->tupStokAra();
    };
    m_arama = m_cerceve->aramaEkle(a, L("aramaAlani"));

    auto *ust = new QWidget;
    m_ust = new QVBoxLayout(ust);
    m_ust->setContentsMargins(0, 0, 0, 0);
    m_cerceve->kolon()->addWidget(ust);
    m_liste = m_cerceve->listeEkle(true);
    auto *alt = new QWidget;
    m_alt = new QVBoxLayout(alt);
    m_alt->setContentsMargins(0, 0, 0, 0);
    m_cerceve->kolon()->addWidget(alt);

    // Other modules get no drawer, which is why cekmeceyiCiz() tests m_cekmece before it draws.
    if (mu) {
        // the document's header, under the customer's name
        KwListeCercevesi::Cekmece c;
        c.ikon = false;
        c.baslik = m_state->cari.metin(L("DEFINITION_"));
        c.kapatDugmesi = true;
        m_cekmece = m_cerceve->cekmeceKur(c);
        // The way the state opens the drawer without knowing the widgets. The contents are drawn
        // anew before each opening, so changes made since the last one show.
        m_state->cekmeceAcici = [ben]() -> QCoro::Task<void> {
            if (ben) {
                ben->cekmeceyiCiz();
                ben->m_cerceve->cekmeceyiAc(true);
            }
            // Makes the lambda a coroutine, as its Task return type needs. Nothing is awaited in
            // it, so the work is done by the time the caller gets the task.
            co_return;
        };
    }

    // Queued: a redraw deletes the rows whose clicks started the change.
    connect(
        m_state, &FaturaFisIslemleriTupPageState::degisti, this, [this] { yenile(); }, Qt::QueuedConnection);
    // The drawer is closed before the page itself is taken away.
    connect(m_state, &FaturaFisIslemleriTupPageState::kapat, this, [ben] {
        if (!ben)
            return;
        ben->m_cerceve->cekmeceyiAc(false);
        kwSayfaKapat(ben);
    });
    // Runs after the connections above, so a signal sent from it is not lost. The direct yenile()
    // draws the first picture without waiting for the queued one.
    m_state->initState();
    yenile();
}

// Top and bottom are thrown away and rebuilt from the state at each call, while the search field
// stays and the list is redrawn as far as gruplariCiz() finds necessary. A value kept only in one
// of the rebuilt widgets would be lost here, so it belongs in the state.
void FaturaFisIslemleriTupPage::yenile()
{
    QPointer<FaturaFisIslemleriTupPage> ben(this);
    FaturaFisIslemleriTupPageState *s = m_state;
    const QColor tema = Static::renkGetir();
    const bool mu = s->modul == QLatin1String("MU");

    // Written on a difference only: setText() moves the cursor to the end, which would disturb
    // someone typing in the middle of the text.
    if (m_arama->alan()->text() != s->aramaMetni)
        m_arama->alan()->setText(s->aramaMetni);
    // Looked up by name because the button exists only for users with the exchange right. Orange
    // shows that the exchange mode is on, grey that it is off.
    if (auto *d = findChild<QToolButton *>(L("degisimButonu")))
        d->setIcon(KwIkon::ikon(degisimIkonu, s->degisimModu ? QColor(0xFF, 0x57, 0x22) : QColor(Qt::gray)));
    // The state asks for the focus by changing odakIstegi. The last value served is remembered, so
    // redraws for other reasons do not pull the focus back to the search field.
    if (m_odak != s->odakIstegi) {
        m_odak = s->odakIstegi;
        m_arama->alan()->setFocus();
    }

    KwListeCercevesi::temizle(m_ust);
    if (orviaAyari("TUP_EKLEMEDEN_ONCE_HAREKET_SECILEBILSIN")) {
        auto *r = new QHBoxLayout;
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(tupIkonu, tema, 20));
        r->addWidget(ikon);
        const qint64 secili = s->secilenHareket ? tamsayi(s->secilenHareket->value(L("ID")), -1) : -1;
        for (const QVariantMap &h : std::as_const(s->hareketOnSecimi)) {
            auto *b = new QPushButton(h.value(L("ADI")).toString());
            b->setObjectName(L("hareket") + QString::number(tamsayi(h.value(L("ID")), -1)));
            b->setCheckable(true);
            b->setChecked(tamsayi(h.value(L("ID")), -1) == secili);
            // The movement is copied into the handler, since the loop's reference is gone by the
            // time of the click.
            connect(b, &QPushButton::clicked, this, [ben, h] {
                if (ben)
                    ben->m_state->hareketSec(h);
            });
            r->addWidget(b);
        }
        r->addStretch(1);
        m_ust->addLayout(r);
    }

    auto *eylemler = new QHBoxLayout;
    auto *bilgi = KwListeCercevesi::ikonButonu(L("kisaltmaButonu"), bilgiIkonu, tema);
    connect(bilgi, &QToolButton::clicked, this, [ben] {
        if (ben)
            TupSatirGorunumu::kisaltmaDetaylari(ben, ben->m_state->modul);
    });
    eylemler->addWidget(bilgi);
    auto *ekle = new QPushButton(KwIkon::ikon(listeIkonu, tema), dil("urun_ekle"));
    ekle->setObjectName(L("urunEkleButonu"));
    ekle->setFlat(true);
    // The same call as a submitted search, but the field is not cleared first: the text typed so
    // far is already in aramaMetni.
    connect(ekle, &QPushButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->tupStokAra();
    });
    eylemler->addWidget(ekle);
    eylemler->addStretch(1);
    if (mu && yetki("BELGE_YETKI", "KAMPANYA_UYGULAYABILSIN")) {
        auto *k = KwListeCercevesi::ikonButonu(L("kampanyaButonu"), kampanyaIkonu, QColor(0x4C, 0xAF, 0x50));
        connect(k, &QToolButton::clicked, this, [ben] {
            if (ben)
                ben->m_state->kampanyaUygula();
        });
        eylemler->addWidget(k);
    }
    if (!mu) {
        auto *k = KwListeCercevesi::ikonButonu(L("gecmisTransferlerButonu"), kamyonIkonu, tema);
        connect(k, &QToolButton::clicked, this, [ben] {
            if (ben)
                ben->m_state->gecmisTransferler();
        });
        eylemler->addWidget(k);
    }
    auto *depo = KwListeCercevesi::ikonButonu(L("depoTupleriButonu"), binaIkonu, QColor(0xFF, 0x98, 0x00));
    connect(depo, &QToolButton::clicked, this, [ben] {
        // 3 is the warehouse's cylinder list of tupKalemleri(); the customer's list, 2, is offered
        // below for MU alone.
        if (ben)
            ben->m_state->tupKalemleriAc(3);
    });
    eylemler->addWidget(depo);
    if (mu) {
        auto *m = KwListeCercevesi::ikonButonu(L("musteriTupleriButonu"), kisiIkonu, Qt::red);
        connect(m, &QToolButton::clicked, this, [ben] {
            if (ben)
                ben->m_state->tupKalemleriAc(2);
        });
        eylemler->addWidget(m);
    }
    m_ust->addLayout(eylemler);

    if (!mu) {
        // One row for each side of the transfer: the widget's name, the key in depoSecimi, the
        // label and the arrow. The arrow also decides the colour, orange for the target and the
        // theme's for the source.
        for (const auto &[ad, taraf, baslik, glif] :
            { std::tuple { "kaynakDepo", "KAYNAK", "Kaynak Depo", yukariIkonu },
                std::tuple { "hedefDepo", "HEDEF", "Hedef Depo", asagiIkonu } }) {
            auto *r = new QHBoxLayout;
            auto *ikon = new QLabel;
            ikon->setPixmap(KwIkon::pixmap(glif, glif == asagiIkonu ? QColor(0xFF, 0x98, 0x00) : tema, 20));
            r->addWidget(ikon);
            r->addWidget(etiket(dil(baslik)));
            const qint64 nr = tamsayi(s->depoSecimi.value(L(taraf)), -1);
            // The warehouse rows carry NR, while the choice box is fed ID and NAME pairs, so they
            // are renamed. A side not chosen yet reads as -1.
            QVariantList liste;
            for (const QVariantMap &d : s->getDepolar(nr))
                liste << QVariantMap { { L("ID"), d.value(L("NR")) }, { L("NAME"), d.value(L("NAME")) } };
            // The pointer refers to a string literal, so the handler may keep it after the loop
            // has ended.
            const char *t = taraf;
            QComboBox *kutu = KwListeCercevesi::secimKutusu(liste, nr, [ben, t](const QVariant &v) {
                if (ben)
                    ben->m_state->depoSec(t, tamsayi(v, -1));
            });
            kutu->setObjectName(L(ad));
            r->addWidget(kutu, 1);
            m_ust->addLayout(r);
        }
        auto *cizgi = new QFrame;
        cizgi->setFixedHeight(3);
        cizgi->setStyleSheet(L("background:#E64A19;"));
        m_ust->addWidget(cizgi);
    }

    gruplariCiz();

    KwListeCercevesi::temizle(m_alt);
    // Cards the bar reports back are taken off the state's refused list. The source warehouse is
    // passed as -1 when none is chosen.
    m_alt->addWidget(TupSatirGorunumu::altCubuk(&s->back(), tamsayi(s->depoSecimi.value(L("KAYNAK")), -1),
        s->eklenemeyenler, s->detaylar, [ben](QList<QVariantMap> kartlar) {
            if (ben)
                ben->m_state->eklenemeyenlerdenCikar(kartlar);
        }));
}

// A scan's cylinder goes in front of the rows drawn, which stay as they are; any other
// change of the groups draws them all again.
void FaturaFisIslemleriTupPage::gruplariCiz()
{
    const FaturaFisIslemleriTupPageState *s = m_state;
    const qsizetype adet = s->satirGruplari.size();
    if (s->grupSurumu == m_cizilenSurum && adet == m_cizilenAdet)
        return;
    // Example: version 4 is drawn with 3 rows. If tekEklenenSurum is 4 and there are now 4 groups,
    // just group 0 is drawn, at the top. Two scans before one redraw give 5 groups, the test fails
    // and the whole list is drawn. A negative drawn version also leads to a full drawing.
    if (m_cizilenSurum >= 0 && s->tekEklenenSurum == m_cizilenSurum && adet == m_cizilenAdet + 1) {
        grupCiz(0, 0);
    } else {
        KwListeCercevesi::temizle(m_liste);
        for (int i = 0; i < adet; ++i)
            grupCiz(i, -1);
        // The stretch takes the free height below the rows. It is added after a full drawing only;
        // a row put in front later leaves it where it is.
        m_liste->addStretch(1);
    }
    // Recorded after either way of drawing, as the next call compares with what is really on the
    // screen.
    m_cizilenSurum = s->grupSurumu;
    m_cizilenAdet = adet;
}

// Draws group i as one slidable row holding its lines one under another. konum is the place in the
// layout, which differs from i because each row is followed by a separator; -1 appends.
void FaturaFisIslemleriTupPage::grupCiz(int i, int konum)
{
    QPointer<FaturaFisIslemleriTupPage> ben(this);
    const QVariantMap grup = m_state->satirGruplari.at(i);
    auto *icerik = new QWidget;
    auto *il = new QVBoxLayout(icerik);
    il->setContentsMargins(0, 0, 0, 0);
    for (const QVariant &v : grup.value(L("DETAYLAR")).toList()) {
        const QVariantMap satir = v.toMap();
        const QString kod = satir.value(L("SPECODE")).toString();
        TupSatirGorunumu::Secenekler se;
        se.onTap = [ben, kod](const QVariantMap &sat) {
            if (ben)
                ben->m_state->detayClick(sat, kod);
        };
        il->addWidget(TupSatirGorunumu::satir(kod, satir, se));
    }
    KwSlidableListView::Ayarlar la;
    // The row carries its own group as a list of one, and the handlers hold values rather than i.
    // So rows already drawn stay right when a newer cylinder goes in front and moves their
    // indexes.
    la.rows = QVariantList { grup };
    la.index = 0;
    la.child = icerik;
    la.startActions = eylemListesi(0);
    la.endActions = eylemListesi(1);
    la.onAction = [ben](QVariantMap g, QString id) {
        if (ben)
            ben->m_state->onSlidableActionTap(g, id);
    };
    auto *sat = new KwSlidableListView(la);
    sat->setObjectName(L("satirGrubu"));
    // A negative index makes insertWidget() append, which is what the full drawing relies on for
    // the order of the groups.
    m_liste->insertWidget(konum, sat);
    KwListeCercevesi::ayracEkle(m_liste);
    // the kit puts the line last: a row placed in front takes it right below
    if (konum >= 0)
        m_liste->insertItem(konum + 1, m_liste->takeAt(m_liste->count() - 1));
}

// Draws the header form from the state. While it is open, yenile() does not touch it and just the
// document number follows the state; totals and choices are those of the last drawing.
void FaturaFisIslemleriTupPage::cekmeceyiCiz()
{
    if (!m_cekmece)
        return;
    KwListeCercevesi::temizle(m_cekmece);
    QPointer<FaturaFisIslemleriTupPage> ben(this);
    FaturaFisIslemleriTupPageState *s = m_state;

    // Makes a text field whose edits go straight into the state, so closing or redrawing the
    // drawer loses nothing. The key serves as the object name too. The document number goes
    // through fisNoYaz(), the others directly into baslikBilgileri.
    auto alan = [this, s](const char *anahtar, const QString &ipucu, int uzunluk) {
        auto *e = new QLineEdit(s->baslikBilgileri.value(L(anahtar)).toString());
        e->setObjectName(L(anahtar));
        e->setMaxLength(uzunluk);
        e->setPlaceholderText(ipucu);
        const QString k = L(anahtar);
        // textEdited comes from the user's typing and not from setText(), so the number written
        // into the field further down does not return here as an edit.
        connect(e, &QLineEdit::textEdited, this, [s, k](const QString &t) {
            if (k == QLatin1String("FIS_NO"))
                s->fisNoYaz(t);
            else
                s->baslikBilgileri.insert(k, t);
        });
        m_cekmece->addWidget(e);
        KwListeCercevesi::ayracEkle(m_cekmece);
        return e;
    };
    QLineEdit *no = alan("FIS_NO", dil("fis_numarasi"), 16);
    auto *noAra = KwListeCercevesi::ikonButonu(L("fisNoGetir"), aramaIkonu, Static::renkGetir());
    connect(noAra, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->fisNumarasiGetir();
    });
    m_cekmece->addWidget(noAra);
    // The field is the connection's context, so the connection ends with it and redrawing the
    // drawer does not pile up handlers on deleted fields. Equal texts are left alone to keep the
    // cursor in place while typing.
    connect(m_state, &FaturaFisIslemleriTupPageState::degisti, no, [no, s] {
        const QString t = s->baslikBilgileri.value(L("FIS_NO")).toString();
        if (no->text() != t)
            no->setText(t);
    });
    // The numbers of the optional parts to show: 3 the delivery address and its account, 4 the
    // currency, 5 to 8 the lists of the table below.
    const QList<qint64> secilen = FaturaFisIslemleriTupPageState::secilenParametreler();
    if (secilen.contains(3)) {
        auto *adres = new KwTiklanabilir;
        adres->setObjectName(L("sevkAdresi"));
        auto *al = new QVBoxLayout(adres);
        al->addWidget(etiket(dil("sevk_adresi"), true));
        const QString ad = s->baslikBilgileri.value(L("SEVK_ADRESI")).toMap().value(L("NAME")).toString();
        al->addWidget(etiket(ad.isEmpty() ? L("- - - - - - - -") : ad));
        connect(adres, &KwTiklanabilir::tiklandi, this, [ben] {
            if (ben)
                ben->m_state->sevkAdresiSec();
        });
        m_cekmece->addWidget(adres);
        auto *r = new QHBoxLayout;
        auto *hesap = new QPushButton(KwIkon::ikon(kisiIkonu, Static::renkGetir()),
            s->sevkHesapCarisi ? s->sevkHesapCarisi->value(L("DEFINITION_")).toString() : dil("Sevk hesap carisi"));
        hesap->setObjectName(L("sevkHesapCarisi"));
        hesap->setFlat(true);
        connect(hesap, &QPushButton::clicked, this, [ben] {
            if (ben)
                ben->m_state->musteriSecModal();
        });
        r->addWidget(hesap, 1);
        if (s->sevkHesapCarisi) {
            auto *sil = KwListeCercevesi::ikonButonu(L("sevkHesapCarisiSil"), KwIkon::sil, Qt::red);
            connect(sil, &QToolButton::clicked, this, [ben] {
                if (!ben)
                    return;
                ben->m_state->sevkHesapCarisi.reset();
                ben->cekmeceyiCiz();
            });
            r->addWidget(sil);
        }
        m_cekmece->addLayout(r);
    }
    // Per row: option number, label key, the records, their id and text columns, and the customer
    // card's field. With option 8 the carriers are listed by TITLE, and the CODE of the one picked
    // is passed on for DELIVERYFIRM.
    const std::tuple<qint64, const char *, QVariantList, const char *, const char *, const char *> sabitler[] = {
        { 7, "odeme_plani", s->sabitler.odemePlanlari, "LOGICALREF", "DEFINITION_", "PAYMENTREF" },
        { 8, "tasiyici_kodu", s->sabitler.tasiyicilar, "CODE", "TITLE", "DELIVERYFIRM" },
        { 6, "teslim_sekli", s->sabitler.teslimSekilleri, "SCODE", "SDEF", "DELIVERYMETHOD" },
        { 5, "ticari_islem_grubu", s->sabitler.ticariIslemGruplari, "GCODE", "GDEF", "TRADINGGRP" } };
    // Within this loop no is an option number and alan a field name; they hide the line edit and
    // the lambda of the same names.
    for (const auto &[no, baslik, liste, anahtar, metin, alan] : sabitler) {
        if (!secilen.contains(no))
            continue;
        QVariantList secenekler;
        for (const QVariant &v : liste)
            secenekler << QVariantMap { { L("ID"), v.toMap().value(L(anahtar)) }, { L("NAME"), v.toMap().value(L(metin)) } };
        m_cekmece->addWidget(etiket(dil(baslik)));
        const QString a = L(alan);
        // The preselected entry is the customer card's own value for the field, and a pick is
        // handed to sabitSec() under the same field name.
        QComboBox *kutu = KwListeCercevesi::secimKutusu(secenekler, s->cari.deger(a), [ben, a](const QVariant &v) {
            if (ben)
                ben->m_state->sabitSec(a, v);
        });
        kutu->setObjectName(a);
        m_cekmece->addWidget(kutu);
    }
    alan("ACIKLAMA1", dil("aciklama") + L(" 1"), 48);
    if (secilen.contains(4)) {
        // A rate of exactly 1 needs no mention; any other is shown with one decimal, so 32.46
        // appears as (₺32.5).
        const double kur = s->secilenDoviz.value(L("EfektifSatis")).toDouble();
        QString baslik = dil("Döviz cinsi ");
        if (kur != 1.0)
            baslik += L("(₺") + QString::number(kur, 'f', 1) + L(")");
        m_cekmece->addWidget(etiket(baslik));
        QVariantList dovizler;
        for (const QVariant &v : std::as_const(s->dovizListesi))
            dovizler << QVariantMap { { L("ID"), v.toMap().value(L("DovizTipi")) },
                { L("NAME"), v.toMap().value(L("DovizAdi")) } };
        QComboBox *kutu
            = KwListeCercevesi::secimKutusu(dovizler, s->secilenDoviz.value(L("DovizTipi")), [ben](const QVariant &v) {
                  if (ben)
                      ben->m_state->dovizSec(v);
              });
        kutu->setObjectName(L("dovizCinsi"));
        m_cekmece->addWidget(kutu);
        KwListeCercevesi::ayracEkle(m_cekmece);
    }
    alan("ACIKLAMA2", dil("aciklama") + L(" 2"), 48);
    alan("ACIKLAMA3", dil("aciklama") + L(" 3"), 48);
    alan("OZEL_KOD", dil("ozel_kod"), 10);

    // Label keys with their amounts, in the order shown. Each amount is written as money, followed
    // by the text dovizFiyatHesaplaStr() makes of it for the chosen currency.
    const std::pair<const char *, double> toplamlar[] = { { "toplam", s->detaylar.TOPLAM },
        { "indirim_toplam", s->detaylar.TOPLAM_ISKONTO }, { "ara_toplam", s->detaylar.ARA_TOPLAM },
        { "ek_vergiler", s->detaylar.TOPLAM_EK_VERGI }, { "kdv_toplam", s->detaylar.TOPLAM_KDV },
        { "genel_toplam", s->detaylar.GENEL_TOPLAM } };
    for (const auto &[anahtar, tutar] : toplamlar) {
        auto *r = new QHBoxLayout;
        r->addWidget(etiket(dil(anahtar)), 1);
        r->addWidget(etiket(Ortak::formatMoney(tutar) + BllDovizCins::dovizFiyatHesaplaStr(s->secilenDoviz, tutar)));
        m_cekmece->addLayout(r);
    }
    KwListeCercevesi::ayracEkle(m_cekmece);
    // the kind's text is a language key, kept so in the state
    auto *tur = new QPushButton(Static::getLangData(s->faturaTuru.value(L("TEXT")).toString()));
    tur->setObjectName(L("faturaTuruButonu"));
    // PATH is a file name within the program's resources, while TEXT, used above, is a language
    // key.
    tur->setIcon(QIcon(L(":/assets/img/logo/") + s->faturaTuru.value(L("PATH")).toString()));
    tur->setFlat(true);
    connect(tur, &QPushButton::clicked, this, [ben] {
        if (!ben)
            return;
        ben->m_state->irsaliyeTuruDegistir();
        ben->cekmeceyiCiz();
    });
    m_cekmece->addWidget(tur);
    m_cekmece->addStretch(1);
    auto *onayla = new QPushButton(dil("onayla"));
    onayla->setObjectName(L("onaylaButonu"));
    onayla->setMinimumHeight(60);
    connect(onayla, &QPushButton::clicked, this, [ben] {
        if (!ben)
            return;
        // Nothing is collected from the fields before saving: each edit has already been written
        // to the state.
        ben->m_cerceve->cekmeceyiAc(false);
        ben->m_state->kaydet();
    });
    m_cekmece->addWidget(onayla);
}

// A page with one entry field and two boxes: the button shows the entered text as its bytes and as
// it is, to see exactly which characters came in.
RenderBarcodePage::RenderBarcodePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(L("renderBarcodePage"));
    auto *cerceve = new KwListeCercevesi(this, dil("Title"));
    QPointer<RenderBarcodePage> ben(this);
    KwSearchBar::Ayarlar a;
    auto *git = KwListeCercevesi::ikonButonu(L("renderButonu"), sagIkonu, Static::renkGetir());
    connect(git, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->renderBarcode();
    });
    a.suffix = git;
    // Submitting the field does nothing here; the rendering starts from the button.
    a.onSubmit = [](QString) { };
    m_arama = cerceve->aramaEkle(a, L("aramaAlani"));
    m_baytlar = new QPlainTextEdit;
    m_baytlar->setObjectName(L("baytlar"));
    m_metin = new QPlainTextEdit;
    m_metin->setObjectName(L("metin"));
    for (QPlainTextEdit *e : { m_baytlar, m_metin }) {
        const int satir = e->fontMetrics().lineSpacing();
        // Room for eight to ten lines in the current font plus 12 pixels: a line spacing of 16
        // gives a height from 140 to 172.
        e->setMinimumHeight(satir * 8 + 12);
        e->setMaximumHeight(satir * 10 + 12);
        cerceve->kolon()->addWidget(e);
    }
    cerceve->kolon()->addStretch(1);
}

// The UTF-8 bytes as a JSON list of numbers from 0 to 255; "ç" gives 195 and 167. An empty text
// gives an empty list.
QString RenderBarcodePage::baytlar(const QString &metin)
{
    QVariantList l;
    for (const char c : metin.toUtf8())
        l << qint64(static_cast<unsigned char>(c));
    return QString::fromUtf8(KavJson::yaz(l));
}

void RenderBarcodePage::renderBarcode()
{
    // Taken before the field is cleared at the end, so that both boxes show the same text and the
    // next entry starts in an empty field.
    const QString t = m_arama->alan()->text();
    m_baytlar->setPlainText(baytlar(t));
    m_metin->setPlainText(t);
    m_arama->alan()->clear();
}
