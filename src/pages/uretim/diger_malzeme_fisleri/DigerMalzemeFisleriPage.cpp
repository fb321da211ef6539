/*
 * Shows a material slip as a list of lines under a search bar, with the slip's header fields in a
 * drawer. The slip itself lives in the state object: handlers call its methods or write into its
 * header map, and its change signal leads back to ciz(), which rebuilds the list from scratch. The
 * drawer's fields are built once and only partly refreshed, so typing survives a redraw. The
 * constructor must finish the widgets and connections before it starts the state and draws for the
 * first time.
 */
#include "DigerMalzemeFisleriPage.h"

#include "KavDil.h"
#include "KavMetin.h"
#include "KwAramaSecenekleri.h"
#include "BllSeriLot.h"
#include "KavDeger.h"
#include "KavLocalStorage.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwSelectBox.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace KavDeger;

namespace {

constexpr char16_t kameraIkonu = 0xe412; // photo_camera
constexpr char16_t artiIkonu = 0xe145; // add
constexpr char16_t listeIkonu = 0xe065; // checklist
constexpr char16_t menuIkonu = 0xe5d2; // menu

// Plain text format makes a name containing angle brackets appear as typed instead of being read
// as markup. The default colour is invalid, which leaves the label's own colour alone.
QLabel *etiket(const QString &metin, bool kalin = false, const QColor &renk = QColor())
{
    auto *l = new QLabel(metin);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    if (kalin) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    if (renk.isValid())
        l->setStyleSheet(L("color:") + renk.name());
    return l;
}

} // namespace

DigerMalzemeFisleriPage::DigerMalzemeFisleriPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new DigerMalzemeFisleriPageState(this))
{
    setObjectName(L("digerMalzemeFisleriPage"));
    m_state->baglam = this;
    const QColor tema = Static::renkGetir();
    m_cerceve = new KwListeCercevesi(this, m_state->fisTuru.value(L("NAME")).toString());
    // The search bar's callbacks are plain functions that Qt does not disconnect when the state is
    // deleted, so the guarded pointer is what keeps a late call from reaching a dead object.
    QPointer<DigerMalzemeFisleriPage> ben(this);
    QPointer<DigerMalzemeFisleriPageState> s(m_state);

    // the drawer holds the slip's header: its head names it, not "Filtre"
    KwListeCercevesi::Cekmece c;
    c.ikon = false;
    c.kapatDugmesi = true;
    c.baslik = dil("Malzeme fişleri");
    m_cekmece = m_cerceve->cekmeceKur(c);
    QToolButton *kaydetAc = m_cerceve->baslikCubugu()->metinAksiyonu(dil("Kaydet"), L("kaydetAcButonu"));
    connect(kaydetAc, &QToolButton::clicked, this, [ben] {
        if (!ben)
            return;
        // The number is requested as the drawer opens; the field picks it up in cekmeceyiCiz()
        // once the state reports a change.
        ben->m_state->fisNoGetir();
        ben->m_cerceve->cekmeceyiAc(true);
    });

    KwSearchBar::Ayarlar a;
    // none when the company fixes the search options
    a.prefix = KwAramaSecenekleri::dugme(&m_state->aramaParametreleri, [s] {
        if (s)
            KavLocalStorage().setAramaParametreleri(s->aramaParametreleri);
    });
    auto *kamera = KwListeCercevesi::ikonButonu(L("kameraButonu"), kameraIkonu, tema);
    connect(kamera, &QToolButton::clicked, this, [s] {
        if (s)
            s->barkodOkut();
    });
    // The camera, the search field, the add row and the empty list's button are all bound to this
    // one action object; a further way of adding lines belongs with them.
    m_state->taramaliFis.taramaEylemi()->bagla(kamera);
    a.suffix = kamera;
    a.onChanged = [s](const QString &t) {
        if (s)
            s->aramaMetni = t;
    };
    a.onSubmit = [s](const QString &t) {
        if (!s)
            return;
        // stokAra() takes no argument, so the submitted text has to be in the state before the
        // call.
        s->aramaMetni = t;
        s->stokAra();
    };
    m_arama = m_cerceve->aramaEkle(a, L("aramaAlani"));
    m_state->taramaliFis.taramaEylemi()->bagla(m_arama->alan());

    auto *ekle = new KwTiklanabilir;
    ekle->setObjectName(L("urunEkleSatiri"));
    // A plain widget does not paint its palette's background unless told to; without this the
    // white icon and text would lose the coloured bar behind them.
    ekle->setAutoFillBackground(true);
    QPalette p = ekle->palette();
    p.setColor(QPalette::Window, tema);
    ekle->setPalette(p);
    auto *el = new QHBoxLayout(ekle);
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(listeIkonu, Qt::white, 20));
    el->addWidget(ikon);
    el->addWidget(etiket(dil("Ürün ekle"), true, Qt::white), 1);
    connect(ekle, &KwTiklanabilir::tiklandi, this, [s] {
        if (s)
            s->stokAra();
    });
    m_state->taramaliFis.taramaEylemi()->bagla(ekle);
    m_cerceve->kolon()->addWidget(ekle);
    m_ekle = ekle;
    m_liste = m_cerceve->listeEkle();

    // The connection is queued because ciz() clears the list. A delete button's click can lead to
    // this signal, and a direct call could remove the button while its own click handler is still
    // running.
    connect(m_state, &DigerMalzemeFisleriPageState::degisti, this, &DigerMalzemeFisleriPage::ciz, Qt::QueuedConnection);
    connect(m_state, &DigerMalzemeFisleriPageState::aramaOdagi, this, [ben] {
        if (!ben)
            return;
        // The field is emptied and focused again, so the next search can be typed straight away.
        ben->m_arama->alan()->clear();
        ben->m_arama->alan()->setFocus();
    });
    connect(m_state, &DigerMalzemeFisleriPageState::kapat, this, [ben] {
        if (ben)
            kwSayfaKapat(ben);
    });
    // This must come before ciz(), which uses the number field, the special code field and the
    // warehouse layout created here.
    cekmeceyiKur();
    m_state->initState();
    ciz();
}

DigerMalzemeFisleriPage::~DigerMalzemeFisleriPage()
{
    // the state is still alive here (children go after this body); the delete does not wait
    m_state->detaylariSil();
}

void DigerMalzemeFisleriPage::cekmeceyiKur()
{
    QPointer<DigerMalzemeFisleriPage> ben(this);

    // each field keeps its caption above it: the hint goes with the first letter
    const auto alan = [this](const char *anahtar, const QString &ipucu, int uzunluk) {
        // The caption goes into the drawer at once, but the field is only returned. The caller
        // must therefore place the field before asking for another one, or the captions and fields
        // no longer pair up. For FIS_NO the caption is named baslik_FIS_NO and the field FIS_NO.
        auto *b = etiket(ipucu);
        b->setObjectName(L("baslik_") + L(anahtar));
        m_cekmece->addWidget(b);
        auto *e = new QLineEdit(m_state->baslik.value(L(anahtar)).toString());
        e->setObjectName(L(anahtar));
        // A length of -1 leaves the line edit's own limit in place; only the slip number is cut at
        // 16 characters.
        if (uzunluk > 0)
            e->setMaxLength(uzunluk);
        e->setPlaceholderText(ipucu);
        const QString k = L(anahtar);
        // textEdited fires for the user's typing but not for setText(), so values that
        // cekmeceyiCiz() writes into a field are not sent back to the header.
        connect(e, &QLineEdit::textEdited, this, [this, k](const QString &t) { m_state->baslik.insert(k, t); });
        return e;
    };
    auto *no = new QHBoxLayout;
    m_fisNo = alan("FIS_NO", dil("fis_no"), 16);
    no->addWidget(m_fisNo, 1);
    auto *numara = KwListeCercevesi::ikonButonu(L("fisNoGetir"), KwIkon::ara, Static::renkGetir());
    connect(numara, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->fisNoGetir(true);
    });
    no->addWidget(numara);
    m_cekmece->addLayout(no);
    KwListeCercevesi::ayracEkle(m_cekmece);
    m_cekmece->addWidget(alan("BELGE_NO", dil("belge_numarasi"), -1));
    KwListeCercevesi::ayracEkle(m_cekmece);
    KwDateTime::Ayarlar t;
    t.value = m_state->baslik.value(L("TARIH")).toDateTime().date();
    t.title = etiket(dil("İşlem Tarihi"));
    t.onChanged = [this](const QVariant &v) {
        // The date is stored as midnight of the chosen day. A cleared or invalid choice is
        // ignored, and the header keeps its previous date.
        if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
            m_state->baslik.insert(L("TARIH"), QDateTime(v.toDate(), QTime(0, 0)));
    };
    m_cekmece->addWidget(new KwDateTime(t));
    KwListeCercevesi::ayracEkle(m_cekmece);
    // An empty layout holds the warehouse box's place between the separators, because the box is
    // thrown away and rebuilt on every redraw.
    m_depoAlani = new QVBoxLayout;
    m_cekmece->addLayout(m_depoAlani);
    KwListeCercevesi::ayracEkle(m_cekmece);
    m_cekmece->addWidget(alan("ACIKLAMA1", dil("aciklama") + L(" 1"), -1));
    KwListeCercevesi::ayracEkle(m_cekmece);
    m_cekmece->addWidget(alan("ACIKLAMA2", dil("aciklama") + L(" 2"), -1));
    KwListeCercevesi::ayracEkle(m_cekmece);
    auto *ozel = new QHBoxLayout;
    m_ozelKod = alan("SPECODE", dil("Özel Kod"), -1);
    ozel->addWidget(m_ozelKod, 1);
    auto *kodSec = KwListeCercevesi::ikonButonu(L("ozelKodSec"), menuIkonu, Static::renkGetir());
    connect(kodSec, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->ozelKodSec();
    });
    ozel->addWidget(kodSec);
    m_cekmece->addLayout(ozel);
    m_cekmece->addStretch(1);
    auto *kaydet = new QPushButton(KwIkon::ikon(KwIkon::onay, Qt::white), dil("Kaydet"));
    kaydet->setObjectName(L("kaydetButonu"));
    kaydet->setStyleSheet(L("QPushButton{background:#2196F3;color:white;padding:10px;}"));
    connect(kaydet, &QPushButton::clicked, this, [ben] {
        if (!ben)
            return;
        ben->m_cerceve->cekmeceyiAc(false);
        ben->m_state->stokFisKaydet();
    });
    // Saving is bound to the sending action, not to the scanning action shared by the controls
    // that add lines.
    m_state->taramaliFis.gonderimEylemi()->bagla(kaydet);
    m_cekmece->addWidget(kaydet);
}

void DigerMalzemeFisleriPage::cekmeceyiCiz()
{
    // The text is set only when it differs, since setText() moves the cursor to the end. Someone
    // correcting the middle of a number is not disturbed: each keystroke is already in the header,
    // so both sides are equal here. Only this field and the special code are refreshed; the other
    // text fields keep what they were built with or what was typed.
    if (m_fisNo->text() != m_state->baslik.value(L("FIS_NO")).toString())
        m_fisNo->setText(m_state->baslik.value(L("FIS_NO")).toString());
    if (m_ozelKod->text() != m_state->baslik.value(L("SPECODE")).toString())
        m_ozelKod->setText(m_state->baslik.value(L("SPECODE")).toString());
    // The box is built anew so that it offers the warehouses the state holds now, with the current
    // one selected by its NR.
    KwListeCercevesi::temizle(m_depoAlani);
    QVariantList depolar;
    for (const QVariantMap &d : m_state->depolar)
        depolar << d;
    QPointer<DigerMalzemeFisleriPageState> s(m_state);
    auto *kutu = new KwSelectBox(dil("Depo"), depolar, m_state->depo.value(L("NR")), L("NR"), L("NAME"),
        [s](const QVariant &v) {
            // A choice that gives no number is stored as -1.
            if (s)
                s->depo.insert(L("NR"), tamsayi(v, -1));
        });
    kutu->setObjectName(L("depoSecimi"));
    m_depoAlani->addWidget(kutu);
}

void DigerMalzemeFisleriPage::ciz()
{
    // The slip kind can be chosen after the page is already open, so the title is set again on
    // each draw.
    m_cerceve->baslikCubugu()->setBaslik(m_state->fisTuru.value(L("NAME")).toString());
    cekmeceyiCiz();
    KwListeCercevesi::temizle(m_liste);
    QPointer<DigerMalzemeFisleriPageState> s(m_state);
    // Until a slip kind is chosen nothing can be added: a line needs the kind's code, and the
    // kind's question stands alone over the page.
    const bool turVar = m_state->trCode() > 0;
    m_ekle->setEnabled(turVar);
    m_arama->setEnabled(turVar);
    const QList<M_ORDER_LINE> &satirlar = m_state->satirlar.DETAYLAR;
    if (!turVar) {
        m_liste->addStretch(1);
        return;
    }
    if (satirlar.isEmpty()) {
        auto *b = new QPushButton(KwIkon::ikon(artiIkonu, Static::renkGetir()), dil("urun_ekle"));
        b->setObjectName(L("urunEkleButonu"));
        connect(b, &QPushButton::clicked, this, [s] {
            if (s)
                s->urunEkle();
        });
        // The button is new on each draw of an empty list, so it has to be bound again every time.
        m_state->taramaliFis.taramaEylemi()->bagla(b);
        m_liste->addStretch(1);
        m_liste->addWidget(b, 0, Qt::AlignCenter);
        m_liste->addStretch(1);
        return;
    }
    for (const M_ORDER_LINE &satir : satirlar) {
        auto *t = new KwTiklanabilir;
        t->setObjectName(L("fisSatiri"));
        auto *tl = new QHBoxLayout(t);
        auto *metin = new QVBoxLayout;
        metin->addWidget(etiket(satir.metin(L("SPEC_FIELD2")), true));
        metin->addWidget(
            etiket(QString::number(sayi(satir.deger(L("AMOUNT")))) + L(" ") + satir.metin(L("UNITLINE_NAME"))));
        const QString seri = BllSeriLot::belgeDetaySerilotString(
            BllSeriLot::belgeIcinSeriLotListesiOlustur(satir.deger(L("SERI_LOT_JSON"))));
        // Lines without serial or lot text get no label, which avoids an empty row; the variant
        // text below is treated the same way.
        if (!seri.isEmpty())
            metin->addWidget(etiket(seri, false, QColor(0x80, 0x00, 0x80)));
        const QString varyant = satir.metin(L("VARIANT_ACIKLAMA"));
        if (!varyant.isEmpty())
            metin->addWidget(etiket(varyant, false, QColor(0xff, 0x98, 0x00)));
        tl->addLayout(metin, 1);
        tl->addWidget(etiket(Ortak::formatMoney(satir.deger(L("PRICE")))));
        // Only the key is captured, because the state's list may have changed by the time of the
        // click. A line without PK_ID passes -1.
        const qint64 pk = satir.tamsayi(L("PK_ID")).value_or(-1);
        auto *sil = KwListeCercevesi::ikonButonu(L("btnSil"), KwIkon::sil, Qt::red, dil("sil"));
        connect(sil, &QToolButton::clicked, this, [s, pk] {
            if (s)
                s->detaySil(pk);
        });
        tl->addWidget(sil);
        // The line is captured as a copy: a reference into the list would dangle once the list
        // changes. The detail view therefore receives the line as it was when drawn.
        connect(t, &KwTiklanabilir::tiklandi, this, [s, satir] {
            if (s)
                s->kalemDetay(satir);
        });
        m_liste->addWidget(t);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    // The stretch takes up the spare height, so a few lines stay together at the top instead of
    // spreading over the page.
    m_liste->addStretch(1);
}
