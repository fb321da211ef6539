/*
 * Shows cylinder cards in a table with a search bar and, unless the list is online, a filter
 * drawer. Input is written to the state object's fields, and a submitted text or the drawer's
 * confirmation starts its search. The state answers with degisti, on which yenile copies the rows,
 * the not-downloaded flag and the filter values back into the widgets. A tapped row is read again
 * whole before it goes to another page or back to the opener. The constructor calls acilis last,
 * when the columns, the table and the connections its signals need are in place.
 */
#include "TupKimlikKartlariPage.h"

#include "KavDil.h"
#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t ekleGlif = 0xe145;
constexpr char16_t qrGlif = 0xef6b;
constexpr char16_t filtreCizgiGlif = 0xe152;

bool secimVar(const QVariant &v)
{
    // An empty map or another type means that nothing was picked, and the callers then keep the
    // filter they had.
    return v.typeId() == QMetaType::QVariantMap && !v.toMap().isEmpty();
}

} // namespace

// The limit is counted in seconds, not in calendar days. At 10:00 on the 1st, a test due on the
// 3rd at 00:00 is 136800 seconds away and orange; one due on the 2nd at 00:00 is 50400 away and
// already red. The present time is a parameter, so the result depends on the two arguments alone.
std::optional<QColor> TupKimlikKartlariPage::testBaslikRengi(const QDateTime &tarih, const QDateTime &simdi)
{
    // a whole day or more ahead: orange; due today or passed: red
    return simdi.secsTo(tarih) >= 86400 ? QColor(0xFF, 0x98, 0x00) : QColor(Qt::red);
}

TupKimlikKartlariPage::TupKimlikKartlariPage(TupKimlikKartlariArgumanlari a, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<TupKimlikKartlariPageState>(std::move(a)))
{
    setObjectName(L("tupKimlikKartlariPage"));
    const TupKimlikKartlariArgumanlari &arg = m_state->argumanlar();
    auto *cerceve = new KwListeCercevesi(this, dil("Tüp Kimlik Kartları"));
    // Without the app bar there is no button for a new card either, so yeniKart cannot be started
    // from such a list.
    if (!m_state->uygulamaCubugu()) {
        cerceve->baslikCubugu()->hide();
    } else {
        QToolButton *ekle = cerceve->baslikCubugu()->ikonAksiyonu(ekleGlif, L("yeniKartButonu"));
        QPointer<TupKimlikKartlariPage> ben(this);
        connect(ekle, &QToolButton::clicked, this, [ben] {
            if (ben)
                ben->yeniKart();
        });
    }

    // the search options menu, or nothing when the company fixes the options
    QToolButton *secenekler = nullptr;
    // aramaParametre gets the address of this map. As a member it stays valid after the
    // constructor, for as long as the page lives.
    m_parametreler = TupKimlikKartlariPageState::parametreler();
    BllTupKimlikKarti bll;
    if (auto menu = bll.aramaParametre(&m_parametreler)) {
        secenekler = new QToolButton;
        secenekler->setObjectName(L("aramaSecenekleri"));
        secenekler->setIcon(KwIkon::ikon(char16_t(0xe8b8), Static::renkGetir()));
        secenekler->setPopupMode(QToolButton::InstantPopup);
        auto *m = new QMenu(secenekler);
        // The actions' handlers capture this shared copy, which keeps it alive after the
        // constructor returns.
        auto paylasilan = std::make_shared<TupAramaMenusu>(*menu);
        for (const AramaSecenegi &g : paylasilan->girdiler()) {
            QAction *act = m->addAction(Static::getLangData(g.baslik));
            act->setCheckable(true);
            // Set before toggled is connected, so showing the saved value does not write the
            // options back.
            act->setChecked(paylasilan->deger(g.anahtar).toBool());
            const QString anahtar = g.anahtar;
            connect(act, &QAction::toggled, this, [this, paylasilan, anahtar](bool d) {
                // The options are read again before one of them is changed, because the whole map
                // is written back and an older copy would undo what was stored in the meantime.
                m_parametreler = TupKimlikKartlariPageState::parametreler();
                TupAramaMenusu(&m_parametreler).degistir(anahtar, d);
                TupKimlikKartlariPageState::parametreleriYaz(m_parametreler);
            });
        }
        secenekler->setMenu(m);
    }
    KwSearchBar::Ayarlar sa;
    sa.bottomMargin = 0;
    sa.prefix = secenekler;
    QPointer<TupKimlikKartlariPage> ben(this);
    // Typing only stores the text; the search waits for the submit.
    sa.onChanged = [ben](QString t) {
        if (ben)
            ben->m_state->aramaMetni = t;
    };
    sa.onSubmit = [ben](QString t) {
        if (!ben)
            return;
        // Stored once more so that enter works with exactly the submitted text, whatever onChanged
        // last reported.
        ben->m_state->aramaMetni = t;
        ben->m_state->enter();
    };
    // The same condition guards cekmeceKur further down; button and drawer have to come and go
    // together.
    if (!arg.online) {
        auto *filtre = cerceve->filtreButonu(filtreCizgiGlif, Static::renkGetir());
        sa.suffix = filtre;
    }
    m_arama = cerceve->aramaEkle(sa, L("aramaAlani"));

    // columns
    const bool yaklasan = arg.tur == TupKimlikKartlariPageEnum::testTarihiYaklasanTupListesi;
    if (m_state->aktifYapSutunu()) {
        // This column has no data field, so the loop before the table does not ask the search to
        // read one for it. The button has no handler of its own: the tap arrives through
        // onCellTap.
        auto c = std::make_shared<KwCell>(QString(), QString());
        c->width = 150;
        c->cellBuilder = [](const QVariantMap &) -> QWidget * { return new QPushButton(dil("Aktif Yap")); };
        c->onCellTap = [ben](const QVariantMap &satir) {
            if (ben)
                ben->m_state->aktifYap(satir);
        };
        m_sutunlar << c;
    }
    m_sutunlar << std::make_shared<KwCell>(L("Seri No"), L("SERI_NO"));
    auto stok = std::make_shared<KwCell>(L("Tüp Stok"), L("TUP_STOK_ADI"));
    // One column groups the table: the stock in the ordinary lists, the next test date in the list
    // of tests that fall due.
    if (!yaklasan) {
        stok->groupBy = true;
        CustomGroupWidget g;
        g.builder = [](const GroupItemModel &gr) -> QString { return gr.key; };
        g.actions << GroupAction { dil("Gaz Kullanım"), [ben](const GroupItemModel &gr) {
                                      if (!ben || gr.rows.isEmpty())
                                          return;
                                      // gr.rows holds positions in the table's data source. The
                                      // rows of a group share their stock, so the first one can
                                      // stand for all of them; value returns an empty map for a
                                      // position outside the list.
                                      ben->gazKullanimAc(ben->m_tablo->dataSource().value(gr.rows.first()));
                                  } };
        stok->customGroupWidget = g;
    }
    m_sutunlar << stok;
    if (yaklasan) {
        // grouped by the next test, the date that falls due
        auto t = std::make_shared<KwCell>(L("Gelecek Test Tarihi"), L("GELECEK_TEST_TARIHI"), EnmCellType::dateTime);
        t->format = L("dd.MM.yyyy");
        t->groupBy = true;
        CustomGroupWidget g;
        // Title and colour both take the group's date from its first row, so they cannot disagree.
        // A group without rows, or a page already gone, falls back to what testTarihi makes of an
        // empty row.
        auto ilkTarih = [ben](const GroupItemModel &gr) -> QDateTime {
            if (!ben || gr.rows.isEmpty())
                return TupKimlikKartlariPageState::testTarihi({});
            return TupKimlikKartlariPageState::testTarihi(ben->m_tablo->dataSource().value(gr.rows.first()));
        };
        g.builder = [ilkTarih](const GroupItemModel &gr) -> QString {
            return dil("Gelecek Test Tarihi") + L(" : ") + Ortak::formatDatetime(ilkTarih(gr));
        };
        // The clock is read each time the colour is asked for, so the heading is judged by the
        // time of drawing and not by the time the page was opened.
        g.color = [ilkTarih](const GroupItemModel &gr) {
            return TupKimlikKartlariPage::testBaslikRengi(ilkTarih(gr), QDateTime::currentDateTime());
        };
        t->customGroupWidget = g;
        m_sutunlar << t;
    }
    m_sutunlar << std::make_shared<KwCell>(L("Seri No Ürt."), L("SERI_NO_URETICI"))
               << std::make_shared<KwCell>(L("Son Durum Müş."), L("SON_DURUM_MUSTERI"))
               << std::make_shared<KwCell>(L("Son Hareket"), L("HAREKET_DURUM_ADI"))
               << std::make_shared<KwCell>(L("Tüp Sahibi"), L("TUP_SAHIBI"))
               << std::make_shared<KwCell>(L("Son Durum Depo"), L("SON_DURUM_DEPO"));
    // Has the same data field as the column before it, but cellBuilder puts a button where the
    // value would be. The loop below checks for duplicates, so the shared field is listed once.
    auto barkod = std::make_shared<KwCell>(L("Barkod"), L("SON_DURUM_DEPO"));
    barkod->cellBuilder = [](const QVariantMap &) -> QWidget * {
        auto *b = new QToolButton;
        b->setIcon(KwIkon::ikon(qrGlif, Static::renkGetir()));
        return b;
    };
    barkod->onCellTap = [ben](const QVariantMap &satir) {
        if (ben)
            ben->barkodAc(satir);
    };
    m_sutunlar << barkod;
    // a local search reads what the grid shows; a row is read again whole when it is handed on
    for (const KwCellPtr &c : std::as_const(m_sutunlar))
        if (!c->dataField.isEmpty() && !m_state->okunanAlanlar.contains(c->dataField))
            m_state->okunanAlanlar << c->dataField;

    // Created after the loop above, and the first search comes later still: okunanAlanlar has to
    // be complete by then, or a displayed column would lack its data.
    m_tablo = new KwAdvancedTable(m_sutunlar, m_state->satirlar);
    m_tablo->setObjectName(L("kartTablosu"));
    m_tablo->keepHiddenColumns = false;
    m_tablo->onRowTap = [ben](const QVariantMap &satir) {
        if (ben)
            ben->satiraDokunuldu(satir);
    };
    // says where the cards come from while the device has none
    m_indirilmedi = new QLabel(dil("tup_kartlari_indirilmedi"));
    m_indirilmedi->setObjectName(L("kartlarIndirilmedi"));
    m_indirilmedi->setWordWrap(true);
    m_indirilmedi->setContentsMargins(12, 8, 12, 8);
    // Stays hidden until yenile learns from the state that the cards have not been downloaded.
    m_indirilmedi->hide();
    cerceve->kolon()->addWidget(m_indirilmedi);
    cerceve->govdeEkle(m_tablo);
    if (!arg.online)
        cekmeceKur(cerceve);

    connect(m_state.get(), &TupKimlikKartlariPageState::degisti, this, &TupKimlikKartlariPage::yenile);
    // Clears the visible field when the state has emptied its own text, so the two stay the same.
    connect(m_state.get(), &TupKimlikKartlariPageState::aramaMetniBosaldi, this, [this] { m_arama->alan()->clear(); });
    connect(m_state.get(), &TupKimlikKartlariPageState::odakIste, this, [this] { m_arama->alan()->setFocus(); });
    connect(m_state.get(), &TupKimlikKartlariPageState::uyari, this, [ben](QString baslik, QString mesaj) {
        if (!ben)
            return;
        KwDialogs d;
        d.showAlert(ben, baslik, mesaj, false);
    });
    m_state->acilis();
}

TupKimlikKartlariPage::~TupKimlikKartlariPage() = default;

void TupKimlikKartlariPage::yenile()
{
    m_tablo->setDataSource(m_state->satirlar);
    m_indirilmedi->setVisible(m_state->kartlarIndirilmedi);
    filtreleriYenile();
}

void TupKimlikKartlariPage::filtreleriYenile()
{
    // An online list has no drawer, so the labels and boxes below are null. m_tur stands for all
    // of them, because cekmeceKur creates them together and calls this method only at its end.
    if (!m_tur)
        return;
    m_tur->setText(m_state->secilenTur.value(L("NAME")).toString());
    m_musteri->setText(m_state->secilenMusteri.value(L("DEFINITION_")).toString());
    m_sahip->setText(m_state->secilenSahip.value(L("DEFINITION_")).toString());
    auto doldur = [](QComboBox *k, const QList<QVariantMap> &l, const char *deger, const char *metin, qint64 secili) {
        // Clearing and filling a box moves its current index. Unblocked, the handlers from
        // cekmeceKur would write that into the state: an emptied box has no data, which reads as 0
        // and would replace the depot or movement being restored.
        const QSignalBlocker b(k);
        k->clear();
        for (const QVariantMap &m : l)
            k->addItem(m.value(QLatin1String(metin)).toString(), m.value(QLatin1String(deger)));
        // findData gives -1 for a value that is not in the list, and max turns it into 0, the
        // first entry.
        k->setCurrentIndex(std::max(0, k->findData(secili)));
    };
    doldur(m_depo, m_state->depolar, "NR", "NAME", m_state->secilenDepo);
    doldur(m_hareket, m_state->hareketler, "ID", "ADI", m_state->secilenHareket);
}

// Builds the drawer and stores its labels and boxes in the page's members. Picking a filter only
// changes the state; the search starts when the drawer is confirmed through tamam. The caller does
// not use the return value.
QWidget *TupKimlikKartlariPage::cekmeceKur(KwListeCercevesi *cerceve)
{
    QPointer<TupKimlikKartlariPage> ben(this);
    KwListeCercevesi::Cekmece c;
    c.tamam = [ben] {
        if (ben)
            ben->m_state->ara();
    };
    QVBoxLayout *l = cerceve->cekmeceKur(c);
    // Makes one filter row with a part that opens a picker and a button that removes the choice.
    // etiket is a reference to the member pointer, so the new label lands in the page, where
    // filtreleriYenile later finds it.
    auto secici = [&](const char *baslik, const char *ad, QLabel *&etiket, std::function<void()> ac,
                      std::function<void()> sil) {
        auto *satir = new QWidget;
        auto *h = new QHBoxLayout(satir);
        auto *t = new KwTiklanabilir;
        t->setObjectName(L(ad));
        auto *v = new QVBoxLayout(t);
        v->addWidget(new QLabel(dil(baslik)));
        etiket = new QLabel;
        etiket->setStyleSheet(L("color: #FF5722;"));
        v->addWidget(etiket);
        h->addWidget(t, 1);
        auto *s = KwListeCercevesi::ikonButonu(L(ad) + L("Sil"), KwIkon::sil, QColor(0xFF, 0x57, 0x22));
        h->addWidget(s);
        connect(t, &KwTiklanabilir::tiklandi, this, ac);
        connect(s, &QToolButton::clicked, this, sil);
        l->addWidget(satir);
        KwListeCercevesi::ayracEkle(l);
    };
    secici("Tüp cinsi", "turFiltresi", m_tur, [ben] { if (ben) ben->turSec(); },
        [ben] {
            if (!ben)
                return;
            // Goes back to the state's own empty value instead of a bare map, then redraws the
            // label; the rows stay until the next search.
            ben->m_state->secilenTur = TupKimlikKartlariPageState::bosTur(false);
            ben->filtreleriYenile();
        });
    secici("Müşteri", "musteriFiltresi", m_musteri, [ben] { if (ben) ben->musteriSec(false); },
        [ben] {
            if (!ben)
                return;
            ben->m_state->secilenMusteri = TupKimlikKartlariPageState::bosMusteri(false);
            ben->filtreleriYenile();
        });
    secici("Tüp sahibi", "sahipFiltresi", m_sahip, [ben] { if (ben) ben->musteriSec(true); },
        [ben] {
            if (!ben)
                return;
            ben->m_state->secilenSahip = TupKimlikKartlariPageState::bosMusteri(false);
            ben->filtreleriYenile();
        });
    auto kutu = [&](const char *baslik, const char *ad) {
        l->addWidget(new QLabel(dil(baslik)));
        auto *k = new QComboBox;
        k->setObjectName(L(ad));
        l->addWidget(k);
        KwListeCercevesi::ayracEkle(l);
        return k;
    };
    m_depo = kutu("Depo", "depoFiltresi");
    m_hareket = kutu("Hareket", "hareketFiltresi");
    // The entries of this box are fixed, so it needs no member and filtreleriYenile leaves it
    // alone. -1 stands for no choice, 0 for empty and 1 for full.
    QComboBox *doluluk = kutu("Doluluk", "dolulukFiltresi");
    doluluk->addItem(dil("Seçiniz"), qint64(-1));
    doluluk->addItem(dil("Boş"), qint64(0));
    doluluk->addItem(dil("Dolu"), qint64(1));
    connect(m_depo, &QComboBox::currentIndexChanged, this,
        [this] { m_state->secilenDepo = m_depo->currentData().toLongLong(); });
    connect(m_hareket, &QComboBox::currentIndexChanged, this,
        [this] { m_state->secilenHareket = m_hareket->currentData().toLongLong(); });
    // Connected after the entries were added: the first addItem selects entry 0 and would
    // otherwise already call the handler.
    connect(doluluk, &QComboBox::currentIndexChanged, this,
        [this, doluluk] { m_state->secilenDoluluk = doluluk->currentData().toLongLong(); });
    auto *pasif = new QPushButton(dil("Pasif Tüpler"));
    pasif->setObjectName(L("pasifTuplerButonu"));
    connect(pasif, &QPushButton::clicked, this, [ben] {
        if (!ben)
            return;
        // Opens this same page for the inactive cylinders, with aktiflik 0. It is asked for as an
        // online list, the kind for which the constructor builds no drawer and so no second button
        // like this one.
        const QVariantMap a { { L("mod"), 0 }, { L("listeTuru"), L("tupListesi") }, { L("online"), true },
            { L("aktiflik"), qint64(0) } };
        SayfaKayitlari::modalAc(ben, L("TupKimlikKartlariPage"), a, true);
    });
    l->addWidget(pasif);
    l->addStretch(1);
    // The boxes are connected by now, but the filling inside blocks their signals, so the state
    // keeps its starting values.
    filtreleriYenile();
    return nullptr;
}

void TupKimlikKartlariPage::satiraDokunuldu(const QVariantMap &satir)
{
    // A grid row may hold only the fields named in okunanAlanlar, while the receiver expects the
    // whole card.
    const QVariantMap kart = m_state->tamSatir(satir);
    // As a picker the page closes with the card as its result. The return matters: without it the
    // detail page would be opened as well.
    if (m_state->secici()) {
        kwSayfaKapat(this, kart);
        return;
    }
    const QVariantMap a { { L("kart"), kart }, { L("ilkSekme"), 0 } };
    SayfaKayitlari::ac(this, L("TupKimlikKartiDetayPage"), a);
}

QCoro::Task<void> TupKimlikKartlariPage::gazKullanimAc(QVariantMap ilkSatir)
{
    // Called with the first row of a group, which is completed here in the same way as a tapped
    // one.
    const QVariantMap a { { L("satir"), m_state->tamSatir(ilkSatir) } };
    co_await SayfaKayitlari::modalAc(this, L("TupGazKullanimPage"), a);
}

QCoro::Task<void> TupKimlikKartlariPage::barkodAc(QVariantMap satir)
{
    const QVariantMap a { { L("kart"), m_state->tamSatir(satir) } };
    co_await SayfaKayitlari::modalAc(this, L("BarkodYazdirPage"), a);
}

QCoro::Task<void> TupKimlikKartlariPage::yeniKart()
{
    QPointer<TupKimlikKartlariPage> ben(this);
    co_await SayfaKayitlari::ac(this, L("TupKimlikKartiYonetimPage"), {});
    // The editor's result is not looked at, so the search runs again whether or not a card was
    // stored. The test is needed because this page may have been closed while the editor was open.
    if (ben)
        co_await ben->m_state->ara();
}

QCoro::Task<void> TupKimlikKartlariPage::turSec()
{
    QPointer<TupKimlikKartlariPage> ben(this);
    const QVariantMap a { { L("sayfaModu"), 1 }, { L("cokluUrunSecimi"), false }, { L("belgeTipi"), -1 },
        { L("tumunuSecGoster"), false } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(this, L("StokListePage"), a);
    // Leaving the list without a choice keeps the earlier type, and ben is tested first because
    // the page may be gone after the wait.
    if (!ben || !secimVar(sonuc))
        co_return;
    ben->m_state->secilenTur = sonuc.toMap();
    ben->filtreleriYenile();
}

// Serves two filters from one account list: true sets the owner of the cylinders, false the
// customer. As with turSec, only the label changes until the drawer is confirmed.
QCoro::Task<void> TupKimlikKartlariPage::musteriSec(bool sahip)
{
    QPointer<TupKimlikKartlariPage> ben(this);
    const QVariantMap a { { L("mod"), 1 } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(this, L("MusteriListePage"), a);
    if (!ben || !secimVar(sonuc))
        co_return;
    (sahip ? ben->m_state->secilenSahip : ben->m_state->secilenMusteri) = sonuc.toMap();
    ben->filtreleriYenile();
}
