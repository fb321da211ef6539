/*
 * Puts two demand slip screens on top of their state objects, which do the loading, scanning and
 * saving. The first groups demand lines by slip in a grid and hands a chosen slip's rows to its
 * state, which opens the second. The second shows those demand lines in a side panel next to the
 * lines scanned so far. Clicks and typing go to the state, the state answers with degisti, and
 * yenile() then redraws from the state's fields. Since most state calls are coroutines that can
 * finish after a page has closed, many handlers hold a QPointer and test it first.
 */
#include "TalepKarsilamaPage.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwAdvancedTable.h"
#include "KwAppBar.h"
#include "KwDateTime.h"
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
#include "TalepKarsilamaPageState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace KavDeger;

namespace {

// Looks a key or text up in the language data. It takes a plain C string, so a label that is only
// known at run time has to be turned into UTF-8 first, as yenile() does for the status.
QString T(const char *s)
{
    return Static::getLangData(L(s));
}

constexpr char16_t kameraIkonu = 0xe412;   // photo_camera
constexpr char16_t menuIkonu = 0xe5d2;     // menu
constexpr char16_t resimIkonu = 0xe3f4;    // image
constexpr char16_t artiIkonu = 0xe145;     // add
constexpr char16_t filtreIkonu = 0xe152;   // filter_list

// Gives the day as text, or an empty string when the value cannot be read as a valid date, so a
// slip label then simply ends after its dash.
QString gun(const QVariant &v)
{
    const std::optional<KavTarih> t = KavTarih::oku(v.toString());
    return t && t->gecerli() ? Ortak::formatDatetime(t->zaman, L("dd.MM.yyyy")) : QString();
}

// Text colour of a demand line. A missing STATUS is read as -1 and falls through to orange
// together with 2. The cases mirror TalepKarsilamaPageState::durumEtiketi, so a change here needs
// the same change there.
QColor durumRengi(const QVariantMap &m)
{
    const qint64 d = tamsayi(m.value(L("STATUS")), -1);
    if (d == 1)
        return QColor(0x21, 0x96, 0xF3);
    if (d == 3)
        return QColor(0xF4, 0x43, 0x36);
    return QColor(0xFF, 0x98, 0x00);
}

} // namespace

KarislanacakTalepFisleriPage::KarislanacakTalepFisleriPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new KarislanacakTalepFisleriPageState(this))
{
    setObjectName(L("karislanacakTalepFisleriPage"));
    // The state opens other pages with this widget as their context, so it is set before any
    // handler or load can run.
    m_state->baglam = this;
    m_cerceve = new KwListeCercevesi(this, T("Talep fişleri"));
    QPointer<KarislanacakTalepFisleriPage> ben(this);
    KwListeCercevesi::Cekmece c;
    c.ikon = false;
    QVBoxLayout *cekmece = m_cerceve->cekmeceKur(c);
    // The range gets the addresses of the state's own dates, and talepFisleriMetod() reads those
    // two fields when it builds its request.
    KwListeParcalari::tarihAraligiEkle(cekmece, &m_state->tarih1, &m_state->tarih2, false);
    auto *listele = new QPushButton(T("Listele"));
    listele->setObjectName(L("listeleButonu"));
    listele->setFixedHeight(40);
    connect(listele, &QPushButton::clicked, this, [ben] {
        // The coroutine lambda captures nothing and takes the pointer as a parameter. Parameters
        // are copied into the coroutine frame, while captures would die with this temporary lambda
        // at the first suspension.
        [](QPointer<KarislanacakTalepFisleriPage> p) -> QCoro::Task<void> {
            if (!p)
                co_return;
            // The page may be closed while the list loads, hence the second test of the pointer.
            // The drawer closes after a failed load too, which leaves the error place in view.
            co_await p->m_state->talepFisleriMetod();
            if (p)
                p->m_cerceve->cekmeceyiAc(false);
        }(ben);
    });
    cekmece->addWidget(listele);
    cekmece->addStretch(1);
    m_cerceve->filtreButonu(filtreIkonu, Static::renkGetir());
    KwSearchBar::Ayarlar a;
    // Typing only stores the text. It takes effect with the next load, for instance through the
    // list button.
    a.onChanged = [ben](const QString &t) {
        if (ben)
            ben->m_state->aranan = t;
    };
    m_cerceve->aramaEkle(a, L("aramaAlani"));
    m_hataYeri = KwListeParcalari::hataYeriEkle(m_cerceve);
    auto fisNo = std::make_shared<KwCell>(L("Fiş no"), L("FICHENO"));
    // Rows with the same slip number fall under one group, and that number is the key that
    // grupSatirlari() is later asked for.
    fisNo->groupBy = true;
    CustomGroupWidget g;
    // the state outlives the grid's rows while the page is taken down
    QPointer<KarislanacakTalepFisleriPageState> durum(m_state);
    // every row of a slip carries its number and date
    g.builder = [durum](const GroupItemModel &m) -> QString {
        // value(0) gives an empty map when the state is gone or the group has no rows, so the
        // label shrinks to the bare dash instead of reading past the list.
        const QVariantMap ilk = durum ? durum->grupSatirlari(m.key).value(0) : QVariantMap();
        return ilk.value(L("FICHENO")).toString() + L(" - ") + gun(ilk.value(L("DATE_")));
    };
    // The rows are looked up by key at the moment of the click, so the fulfilment page gets the
    // rows of the latest load and not those present when the grid was set up.
    g.actions = { GroupAction { T("Karşıla"), [durum](const GroupItemModel &m) {
        if (durum)
            durum->talepKarsilamaSayfasi(durum->grupSatirlari(m.key));
    } } };
    fisNo->customGroupWidget = g;
    // MIKTAR_METNI does not come with the loaded rows; yenile() adds it to its copies before they
    // reach the grid.
    const KwCells sutunlar { fisNo, std::make_shared<KwCell>(L("Karşılanan Miktar"), L("MEETAMNT"), EnmCellType::money),
        std::make_shared<KwCell>(L("Miktar"), L("MIKTAR_METNI")), std::make_shared<KwCell>(L("Ürün"), L("STOCK_NAME")),
        std::make_shared<KwCell>(L("Talep Edilen Ambar"), L("MEET_WAREHOUSE")),
        std::make_shared<KwCell>(L("Talep Eden Ambar"), L("TALEP_EDEN_AMBAR")) };
    m_tablo = new KwAdvancedTable(sutunlar, {});
    m_tablo->setObjectName(L("talepTablosu"));
    m_cerceve->govdeEkle(m_tablo);
    // Connected before the first load starts, so that load's degisti already redraws the page. The
    // call to yenile() below draws the empty grid in the meantime.
    connect(m_state, &KarislanacakTalepFisleriPageState::degisti, this, [this] { yenile(); });
    yenile();
    m_state->talepFisleriMetod();
}

// Refills the grid and the error place from the state. It runs after good and failed loads alike;
// after a failed one the state still holds its earlier rows, so they stay visible.
void KarislanacakTalepFisleriPage::yenile()
{
    QList<QVariantMap> satirlar;
    // Taken by value on purpose: the display text goes into the copy, and the state's rows, which
    // are passed on to the fulfilment page, stay as they were loaded.
    for (QVariantMap m : m_state->satirlar) {
        const QString miktar = Ortak::formatMoney(m.value(L("AMOUNT"))) + L(" ") + m.value(L("UNITLINE_NAME")).toString();
        m.insert(L("MIKTAR_METNI"), miktar);
        satirlar << m;
    }
    m_tablo->setDataSource(satirlar);
    QPointer<KarislanacakTalepFisleriPage> ben(this);
    // The callback is the retry and repeats the same load. The last argument carries the failure
    // text and whether rows are still on screen, which tells a failed refresh from a page with
    // nothing to show.
    KwListeParcalari::yuklemeHatasiGoster(m_hataYeri, m_state->yuklemeHatasi, [ben] {
        if (ben)
            ben->m_state->talepFisleriMetod();
    }, { m_state->hataNedeni, !satirlar.isEmpty() });
}

// Builds the drawer with the slip header, the panel of demand lines and the scan column, then
// connects the signals and starts the state. The state takes the rows first, because the title is
// read from them.
TalepKarsilamaPage::TalepKarsilamaPage(QList<QVariantMap> satirlar, QWidget *parent)
    : QWidget(parent)
    , m_state(new TalepKarsilamaPageState(std::move(satirlar), this))
{
    setObjectName(L("talepKarsilamaPage"));
    m_state->baglam = this;
    const QColor tema = Static::renkGetir();
    m_cerceve = new KwListeCercevesi(this, m_state->baslikMetni());
    QPointer<TalepKarsilamaPage> ben(this);

    KwListeCercevesi::Cekmece c;
    c.ikon = false;
    c.baslik = T("Malzeme fişleri");
    c.kapatDugmesi = true;
    QVBoxLayout *cekmece = m_cerceve->cekmeceKur(c);
    // Each key names a field of the state's header map and also serves as the object name.
    // TaramaliFis::basligiYaz reads the same keys, so a renamed key would silently lose its text
    // on saving.
    const std::pair<const char *, QString> alanlar[] = { { "FIS_NO", T("fis_no") },
        { "BELGE_NO", T("belge_numarasi") }, { "ACIKLAMA1", T("aciklama") + L(" 1") },
        { "ACIKLAMA2", T("aciklama") + L(" 2") } };
    for (const auto &[anahtar, ipucu] : alanlar) {
        auto *e = new QLineEdit(m_state->baslik.value(L(anahtar)).toString());
        e->setObjectName(L(anahtar));
        e->setMaxLength(123);
        e->setPlaceholderText(ipucu);
        const QString k = L(anahtar);
        // Edits go straight into the header map under the field's key. SPECODE and TARIH have no
        // field here and keep the values the state gave them.
        connect(e, &QLineEdit::textChanged, this, [this, k](const QString &t) { m_state->baslik.insert(k, t); });
        cekmece->addWidget(e);
        KwListeCercevesi::ayracEkle(cekmece);
    }
    cekmece->addStretch(1);
    auto *kaydet = new QPushButton(KwIkon::ikon(KwIkon::onay, Qt::white), T("Kaydet"));
    kaydet->setObjectName(L("kaydetButonu"));
    kaydet->setStyleSheet(L("QPushButton{background:#2196F3;color:white;padding:10px;}"));
    connect(kaydet, &QPushButton::clicked, this, [ben] {
        if (!ben)
            return;
        // The drawer closes before the save begins, so the messages of the save appear over the
        // page itself.
        ben->m_cerceve->cekmeceyiAc(false);
        ben->m_state->kaydet();
    });
    m_state->taramaliFis.gonderimEylemi()->bagla(kaydet);
    cekmece->addWidget(kaydet);
    m_cerceve->filtreButonu(KwIkon::duzenle, tema);

    const KwListeParcalari::PanelliGovde g = KwListeParcalari::panelliGovdeEkle(m_cerceve, L("talepPaneli"), 300);
    m_panel = g.panel;
    QVBoxLayout *pl = g.panelKolonu;
    QHBoxLayout *bl = KwListeParcalari::seritEkle(pl);
    bl->addWidget(KwListeParcalari::etiket(T("Talep listesi"), Qt::black), 1);
    m_resim = KwListeCercevesi::ikonButonu(L("resimButonu"), resimIkonu, QColor(0x21, 0x96, 0xF3));
    // Flipping the flag emits no signal, so the handler redraws by itself. The menu button below
    // works the same way.
    connect(m_resim, &QToolButton::clicked, this, [this] {
        m_state->resimler = !m_state->resimler;
        yenile();
    });
    bl->addWidget(m_resim);
    pl->addWidget(KwListeCercevesi::kaydirmaliListe(&m_talepler, true), 1);

    QVBoxLayout *il = g.isKolonu;
    auto *ust = new QHBoxLayout;
    m_arama = new QLineEdit;
    m_arama->setObjectName(L("aramaAlani"));
    m_arama->setPlaceholderText(T("ayar_ara"));
    // Keeps the state's text equal to the field. Without it the next yenile() would see a
    // difference and put the old text back over what is being typed.
    connect(m_arama, &QLineEdit::textChanged, this, [this](const QString &t) { m_state->aramaMetni = t; });
    connect(m_arama, &QLineEdit::returnPressed, this, [this] { m_state->stokAra(m_arama->text()); });
    ust->addWidget(m_arama, 1);
    m_kamera = KwListeCercevesi::ikonButonu(L("kameraButonu"), kameraIkonu, tema);
    connect(m_kamera, &QToolButton::clicked, this, [this] { m_state->barkodOkut(); });
    ust->addWidget(m_kamera);
    auto *menu = KwListeCercevesi::ikonButonu(L("panelButonu"), menuIkonu, tema);
    connect(menu, &QToolButton::clicked, this, [this] {
        m_state->panelAcik = !m_state->panelAcik;
        yenile();
    });
    ust->addWidget(menu);
    il->addLayout(ust);
    il->addWidget(KwListeCercevesi::kaydirmaliListe(&m_tarananlar, true), 1);

    // Both signals are connected before initState(), whose first load ends in degisti.
    connect(m_state, &TalepKarsilamaPageState::degisti, this, [this] { yenile(); });
    connect(m_state, &TalepKarsilamaPageState::kapat, this, [this] { kwSayfaKapat(this); });
    // The window's real width is only known once the page is shown, so the panel is decided then:
    // a width of 1024 opens it, 600 leaves it closed. The redraw before that uses the state's
    // default, which is open.
    KwListeParcalari::ilkGosterimde(this, [this] {
        m_state->panelAcik = window()->width() >= 768;
        yenile();
        m_arama->setFocus();
    });
    yenile();
    // Comes last, since it reads the pending lines and its answer redraws widgets that must all
    // exist by then.
    m_state->initState();
}

// Redraws the page from the state by emptying both lists and building their rows again. Widgets
// inside the lists therefore live only until the next call; anything that must last belongs in the
// state.
void TalepKarsilamaPage::yenile()
{
    QPointer<TalepKarsilamaPage> ben(this);
    // Written only when different, because setText moves the cursor to the end. This is also how
    // the field empties after a search has cleared the state's text.
    if (m_arama->text() != m_state->aramaMetni)
        m_arama->setText(m_state->aramaMetni);
    m_panel->setVisible(m_state->panelAcik);
    // On a window narrower than 768 the open panel hides the camera button. At 600 it goes away
    // with the panel open and returns when the panel closes; at 1024 it stays in both cases.
    m_kamera->setVisible(!(m_state->panelAcik && window()->width() < 768));
    m_resim->setIcon(KwIkon::ikon(resimIkonu, m_state->resimler ? QColor(0x21, 0x96, 0xF3) : QColor(0x9E, 0x9E, 0x9E)));

    KwListeCercevesi::temizle(m_talepler);
    for (const QVariantMap &m : m_state->talepSatirlari) {
        const QColor renk = durumRengi(m);
        auto *t = new KwTiklanabilir;
        t->setObjectName(L("talepSatiri"));
        auto *dl = new QHBoxLayout(t);
        if (m_state->resimler)
            dl->addWidget(UrunKucukResmi::olustur(this, m.value(L("ITEMREF")), 50), 0, Qt::AlignTop);
        auto *tl = new QVBoxLayout;
        dl->addLayout(tl, 1);
        tl->addWidget(KwListeParcalari::etiket(m.value(L("STOCK_NAME")).toString(), renk, 0, true));
        // The line spells out the open quantity: a demand of 10 with 4 already met reads as 10 - 4
        // = 6, followed by the unit.
        const double miktar = Ortak::inputFormatMoney(m.value(L("AMOUNT")));
        const double karsilanan = Ortak::inputFormatMoney(m.value(L("MEETAMNT")));
        tl->addWidget(KwListeParcalari::etiket(T("Miktar: ") + QString::number(miktar) + L(" - ")
                + QString::number(karsilanan) + L(" = ") + Ortak::formatMoney(miktar - karsilanan) + L(" ")
                + m.value(L("UNITLINE_NAME")).toString(),
            QColor(), 0, true));
        QColor soluk = renk;
        soluk.setAlphaF(0.7);
        // The status label is chosen at run time, so it passes through UTF-8 to reach T(). The
        // temporary byte array lives until the end of the full expression, which keeps the pointer
        // valid during the call.
        tl->addWidget(KwListeParcalari::etiket(m.value(L("MEET_WAREHOUSE")).toString() + L(" > ")
                + m.value(L("TALEP_EDEN_AMBAR")).toString() + L(" (")
                + T(TalepKarsilamaPageState::durumEtiketi(m).toUtf8().constData()) + L(")"),
            soluk));
        const QString raf = m.value(L("RAF_BILGISI")).toString();
        if (!raf.isEmpty())
            tl->addWidget(KwListeParcalari::etiket(T("Raf: ") + raf));
        // The handler keeps its own copy of the demand row, so the click does not depend on the
        // loop variable.
        connect(t, &KwTiklanabilir::tiklandi, this, [ben, m] {
            if (ben)
                ben->m_state->detayEkleClick(m);
        });
        m_talepler->addWidget(t);
        KwListeCercevesi::ayracEkle(m_talepler);
    }
    m_talepler->addStretch(1);

    KwListeCercevesi::temizle(m_tarananlar);
    const QList<M_ORDER_LINE> &satirlar = m_state->taranan().DETAYLAR;
    // With nothing scanned yet, a centred product button replaces the list and the method ends
    // here. It searches with whatever text the state holds at the time of the click.
    if (satirlar.isEmpty()) {
        auto *b = new QPushButton(KwIkon::ikon(artiIkonu, Static::renkGetir()), T("urun_sec"));
        b->setObjectName(L("urunSecButonu"));
        connect(b, &QPushButton::clicked, this, [ben] {
            if (ben)
                ben->m_state->stokAra(ben->m_state->aramaMetni);
        });
        m_tarananlar->addStretch(1);
        m_tarananlar->addWidget(b, 0, Qt::AlignCenter);
        m_tarananlar->addStretch(1);
        return;
    }
    for (const M_ORDER_LINE &s : satirlar) {
        auto *t = new KwTiklanabilir;
        t->setObjectName(L("tarananSatir"));
        auto *tl = new QHBoxLayout(t);
        auto *metin = new QVBoxLayout;
        metin->addWidget(KwListeParcalari::etiket(s.metin(L("STOCK_NAME")), QColor(), 0, true));
        // The right side shows quantity times price: 3 at a price of 2.5 makes 7.5. It is worked
        // out here for display and is not stored in the line.
        const double miktar = Ortak::inputFormatMoney(s.deger(L("AMOUNT")));
        const double fiyat = Ortak::inputFormatMoney(s.deger(L("PRICE")));
        metin->addWidget(KwListeParcalari::etiket(
            QString::number(miktar) + L(" ") + s.metin(L("UNITLINE_NAME")) + L(" X ") + Ortak::formatMoney(fiyat)));
        tl->addLayout(metin, 1);
        tl->addWidget(KwListeParcalari::etiket(Ortak::formatMoney(miktar * fiyat)));
        const qint64 pk = s.tamsayi(L("PK_ID")).value_or(-1);
        const qint64 stok = s.tamsayi(L("STOCKREF")).value_or(0);
        auto *incele = KwListeCercevesi::ikonButonu(L("btnIncele"), KwIkon::bilgi, Static::renkGetir(), T("incele"));
        connect(incele, &QToolButton::clicked, this, [ben, stok] {
            if (!ben)
                return;
            // The product card is read from the view at the click and not at every redraw. If no
            // card is found, nothing opens.
            const QList<QVariantMap> g
                = BllViewStokKarti::groupItems(BllViewStokKarti().getAll({ { L("LOGICALREF"), stok } }));
            if (!g.isEmpty())
                SayfaKayitlari::ac(ben, L("StokDetayPage"), { { L("urun"), g.first() } });
        });
        tl->addWidget(incele);
        auto *sil = KwListeCercevesi::ikonButonu(L("btnSil"), KwIkon::sil, Qt::red, T("sil"));
        connect(sil, &QToolButton::clicked, this, [ben, pk] {
            if (ben)
                ben->m_state->detaySil(pk);
        });
        tl->addWidget(sil);
        // The whole line is copied into the handler, because a reload replaces the state's list
        // while the edit page may still be open.
        connect(t, &KwTiklanabilir::tiklandi, this, [ben, s] {
            if (ben)
                ben->m_state->satirDuzenle(s);
        });
        m_tarananlar->addWidget(t);
        KwListeCercevesi::ayracEkle(m_tarananlar);
    }
    m_tarananlar->addStretch(1);
}
