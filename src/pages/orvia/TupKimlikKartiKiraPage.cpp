/*
 * Shows rental rows in a grid grouped by customer title and lets the user set payable days and
 * unit prices before approving them. The rows belong to the state object: buttons, taps and typed
 * text call into it, and its degisti signal leads to yenile, which hands the rows back to the
 * table. Typing in a cell is different, as it changes the state without a signal and the grid
 * catches up when the editor closes. Grid and state agree on a row by its SERI_NO. The constructor
 * connects the signal and draws once before it starts the first load.
 */
#include "TupKimlikKartiKiraPage.h"

#include "BllTupKimlikKarti.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwAdvancedTableModel.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QTableView>
#include <QVBoxLayout>

namespace {

char16_t glif(const char *ad)
{
    return KwIkon::glifKodu(L(ad));
}

// The look of an input field in a cell; the grid's editor opens over it.
QWidget *alanGorunumu(const QString &etiket, const QString &deger, bool etkin)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *e = new QLabel(etiket);
    e->setStyleSheet(L("color: gray; font-size: 9px;"));
    v->addWidget(e);
    auto *d = new QLineEdit(deger);
    d->setEnabled(etkin);
    v->addWidget(d);
    return w;
}

} // namespace

TupKimlikKartiKiraPage::TupKimlikKartiKiraPage(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<TupKimlikKartiKiraPageState>())
{
    setObjectName(L("tupKimlikKartiKiraPage"));
    auto *cerceve = new KwListeCercevesi(this, dil("Tüp Kira Uygula Genel"));
    // The callbacks below hold this guarded pointer instead of a bare one, so a callback that runs
    // after the page is gone does nothing.
    QPointer<TupKimlikKartiKiraPage> ben(this);
    const QColor tema = Static::renkGetir();

    // tool row
    auto *arac = new QWidget;
    auto *ah = new QHBoxLayout(arac);
    ah->setContentsMargins(8, 4, 8, 4);
    auto *doldur = KwListeCercevesi::ikonButonu(L("tumunuDoldurButonu"), glif("upload"), tema);
    auto *bosalt = KwListeCercevesi::ikonButonu(L("tumunuBosaltButonu"), glif("sync"), tema);
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on by itself,
    // so the slot need not wait for the user's answer.
    connect(doldur, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->tumunuDoldurBosal(false);
    });
    connect(bosalt, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->tumunuDoldurBosal(true);
    });
    ah->addWidget(doldur);
    ah->addWidget(bosalt);
    auto *fiyat = new QLineEdit;
    fiyat->setObjectName(L("ortakFiyatAlani"));
    fiyat->setPlaceholderText(dil("Tümüne fiyat uygula"));
    fiyat->addAction(KwIkon::ikon(glif("money"), tema), QLineEdit::LeadingPosition);
    // The state only mirrors the raw text here. It is parsed when one of the two price buttons is
    // pressed, so half-typed input has no effect on the rows.
    connect(fiyat, &QLineEdit::textChanged, this, [ben](const QString &t) {
        if (ben)
            ben->m_state->fiyatMetni = t;
    });
    ah->addWidget(fiyat, 1);
    auto *uygula = KwListeCercevesi::ikonButonu(L("fiyatUygulaButonu"), glif("check_circle"), tema);
    auto *geri = KwListeCercevesi::ikonButonu(L("eskiFiyatButonu"), glif("restore"), tema);
    connect(uygula, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->tumuneFiyatUygula(false);
    });
    connect(geri, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->tumuneFiyatUygula(true);
    });
    ah->addWidget(uygula);
    ah->addWidget(geri);
    ah->addWidget(cerceve->filtreButonu(KwIkon::filtre, tema));
    cerceve->kolon()->addWidget(arac);

    // title row
    auto *baslik = new QWidget;
    auto *bh = new QHBoxLayout(baslik);
    bh->setContentsMargins(8, 0, 8, 0);
    auto *bt = new QLabel(dil("Tüp Kira Listesi"));
    bt->setStyleSheet(L("font-weight: bold;"));
    bh->addWidget(bt, 1);
    m_iptal = new QPushButton(dil("iptal"));
    m_iptal->setObjectName(L("iptalButonu"));
    m_iptal->setAutoDefault(false);
    m_onay = new QPushButton;
    m_onay->setObjectName(L("onaylaButonu"));
    m_onay->setAutoDefault(false);
    // Cancelling is a fresh load: it leaves the confirm mode and brings back the rows that onayla
    // had filtered out, with their payable days at 0 again.
    connect(m_iptal, &QPushButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->tupKiraGetir();
    });
    // One button serves both steps. The first press narrows the list and enters the confirm mode,
    // the next one posts; yenile changes the label to match.
    connect(m_onay, &QPushButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->onayla();
    });
    bh->addWidget(m_iptal);
    bh->addWidget(m_onay);
    cerceve->kolon()->addWidget(baslik);

    // grid
    m_cariSutunu = std::make_shared<KwCell>(L("Cari Kart"), L("CARI_UNVAN"));
    m_cariSutunu->groupBy = true;
    m_sutunlar << m_cariSutunu << std::make_shared<KwCell>(L("Tüp Stok"), L("STOK_ADI"))
               << std::make_shared<KwCell>(L("Seri Numarası"), L("SERI_NO"))
               << std::make_shared<KwCell>(L("Toplam Gün Sayısı"), L("KIRA_GUN_SAYISI"));
    auto gun = std::make_shared<KwCell>(L("Ödenecek Gün"), L("ODENECEK_GUN_SERI_BAZLI"));
    gun->width = 130;
    // The tap carries the grid's copy of the row, from which duzenle takes only the serial number;
    // the value to edit is read from the state.
    gun->onCellTap = [ben](const QVariantMap &satir) {
        if (ben)
            ben->duzenle(satir, L("ODENECEK_GUN_SERI_BAZLI"));
    };
    // The builder reads onayModu each time it runs, so the fields look disabled once the rows are
    // up for confirmation. The refusal to edit itself is in duzenle and in the state's write
    // methods.
    gun->cellBuilder = [ben](const QVariantMap &satir) -> QWidget * {
        return alanGorunumu(dil("Ödenecek Gün"), Ortak::formatMiktar(satir.value(L("ODENECEK_GUN_SERI_BAZLI"))),
            ben && !ben->m_state->onayModu);
    };
    // the payable days as a badge, and the button that copies them into the field
    auto indir = std::make_shared<KwCell>(L("Ödenecek Gün Toplamı"), L("ODENECEK_GUN_TOPLAMI_SERI_BAZLI"));
    indir->width = 150;
    indir->cellBuilder = [](const QVariantMap &satir) -> QWidget * {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        auto *rozet = KwListeParcalari::etiket(Ortak::formatMiktar(satir.value(L("ODENECEK_GUN_TOPLAMI_SERI_BAZLI"))));
        rozet->setStyleSheet(L("background: #FF5722; color: white; border-radius: 8px; padding: 2px 6px;"));
        h->addWidget(rozet);
        // The button has no slot of its own; the copying is done by the cell's tap handler below.
        auto *b = new QToolButton;
        b->setIcon(KwIkon::ikon(glif("arrow_downward"), Static::renkGetir()));
        h->addWidget(b);
        return w;
    };
    indir->onCellTap = [ben](const QVariantMap &satir) {
        if (ben)
            ben->m_state->gunIndir(satir.value(L("SERI_NO")).toString());
    };
    auto birim = std::make_shared<KwCell>(L("Fiyat"), L("BIRIM_FIYAT"), EnmCellType::money);
    birim->width = 140;
    birim->onCellTap = [ben](const QVariantMap &satir) {
        if (ben)
            ben->duzenle(satir, L("BIRIM_FIYAT"));
    };
    birim->cellBuilder = [ben](const QVariantMap &satir) -> QWidget * {
        return alanGorunumu(
            dil("Fiyat"), Ortak::formatMoney(satir.value(L("BIRIM_FIYAT"))), ben && !ben->m_state->onayModu);
    };
    m_sutunlar << gun << indir << birim;
    m_tablo = new KwAdvancedTable(m_sutunlar, {});
    m_tablo->setObjectName(L("kiraTablosu"));
    m_tablo->onRowTap = [ben](const QVariantMap &satir) {
        if (ben)
            ben->tupDetayMetod(satir);
    };
    m_hataYeri = KwListeParcalari::hataYeriEkle(cerceve);
    cerceve->govdeEkle(m_tablo);

    // filter drawer
    KwListeCercevesi::Cekmece c;
    // The date fields write straight into the state's range, so accepting the drawer only has to
    // load again.
    c.tamam = [ben] {
        if (ben)
            ben->m_state->tupKiraGetir();
    };
    QVBoxLayout *cl = cerceve->cekmeceKur(c);
    // The pointer targets a date member of the state, which the page owns. That is why the
    // callback must test the page before it writes through it. Only the date part changes: a start
    // of 14:30 on one day stays 14:30 on the newly picked day.
    auto tarihAlani = [&](const char *baslik, const char *ad, QDateTime *hedef) {
        KwDateTime::Ayarlar a;
        a.value = hedef->date();
        a.title = new QLabel(dil(baslik));
        a.onChanged = [ben, hedef](QVariant v) {
            // a typed text that is no date leaves the filter as it was
            if (ben && v.typeId() == QMetaType::QDate && v.toDate().isValid())
                hedef->setDate(v.toDate());
        };
        auto *t = new KwDateTime(a);
        t->setObjectName(L(ad));
        cl->addWidget(t);
    };
    tarihAlani("Başlangıç Tarihi", "baslangicTarihi", &m_state->tarih1);
    tarihAlani("Bitiş Tarihi", "bitisTarihi", &m_state->tarih2);
    cl->addStretch(1);

    connect(m_state.get(), &TupKimlikKartiKiraPageState::degisti, this, &TupKimlikKartiKiraPage::yenile);
    // The approve button has no text until yenile runs, so the page is drawn once with no rows
    // before the load begins.
    yenile();
    m_state->tupKiraGetir();
}

TupKimlikKartiKiraPage::~TupKimlikKartiKiraPage() = default;

void TupKimlikKartiKiraPage::yenile()
{
    // The editor lies over a cell of the old rows, so it has to go before the data below it is
    // replaced.
    duzenleyiciKapat();
    const bool onay = m_state->onayModu;
    m_onay->setText(onay ? dil("Tamamla") : dil("Onayla"));
    // Disabled while a posting is under way; onayla also refuses a second call by the same flag.
    m_onay->setEnabled(!m_state->gonderiliyor);
    m_iptal->setVisible(onay);
    CustomGroupWidget g;
    QPointer<TupKimlikKartiKiraPage> ben(this);
    // A group holds row numbers into the table's data source, so its title is taken from its first
    // row. An empty group falls back to its key.
    g.builder = [ben](const GroupItemModel &gr) -> QString {
        if (!ben || gr.rows.isEmpty())
            return gr.key;
        return ben->m_tablo->dataSource().value(gr.rows.first()).value(L("CARI_UNVAN")).toString();
    };
    // In the confirm mode the groups get no fill or empty buttons, so these cannot change the days
    // that are about to be posted.
    if (!onay) {
        // Gives the title by which alanDoldurBosal picks its rows. It is looked up at the press,
        // from the data the table holds at that moment.
        auto cari = [ben](const GroupItemModel &gr) -> QString {
            return ben && !gr.rows.isEmpty()
                ? ben->m_tablo->dataSource().value(gr.rows.first()).value(L("CARI_UNVAN")).toString()
                : QString();
        };
        g.actions << GroupAction { dil("Doldur"), [ben, cari](const GroupItemModel &gr) {
                                      if (ben)
                                          ben->m_state->alanDoldurBosal(cari(gr), false);
                                  } }
                  << GroupAction { dil("Boşalt"), [ben, cari](const GroupItemModel &gr) {
                                      if (ben)
                                          ben->m_state->alanDoldurBosal(cari(gr), true);
                                  } };
    }
    // The column object is shared with the table's column list. It gets the group actions before
    // the rows are set, so that they match the mode those rows are shown in.
    m_cariSutunu->customGroupWidget = g;
    m_tablo->setDataSource(m_state->satirlar);
    KwListeParcalari::yuklemeHatasiGoster(m_hataYeri, m_state->yuklemeHatasi, [ben] {
        if (ben)
            ben->m_state->tupKiraGetir();
    });
}

// The row is taken by value because a coroutine's reference parameter could dangle once it is
// suspended. If no local card has the serial, the tap ends without a message.
QCoro::Task<void> TupKimlikKartiKiraPage::tupDetayMetod(QVariantMap satir)
{
    const QVariantMap kosul { { L("SERI_NO"), satir.value(L("SERI_NO")) } };
    const QList<QVariantMap> kartlar = BllTupKimlikKarti().getAll(kosul);
    if (kartlar.isEmpty())
        co_return;
    const QVariantMap a { { L("kart"), kartlar.first() }, { L("ilkSekme"), 0 } };
    co_await SayfaKayitlari::ac(this, L("TupKimlikKartiDetayPage"), a);
}

// Finds the cell as it is displayed now, in the group tree or in the flat table. The result is
// invalid when the column or the serial is not there, for example because a filter hides the row.
QModelIndex TupKimlikKartiKiraPage::hucreBul(const QString &seriNo, const QString &alan) const
{
    int sutun = -1;
    const KwCells &c = m_tablo->model()->sutunlar();
    for (int i = 0; i < c.size(); ++i)
        if (c.at(i)->dataField == alan)
            sutun = i;
    if (sutun < 0)
        return {};
    // The role gives the row's position in the data source, which stays right when the view is
    // sorted or grouped. Group headings and other items without that role do not match.
    auto bu = [&](const QModelIndex &i) {
        const QVariant r = i.data(KwAdvancedTableModel::SatirRolu);
        return r.isValid() && m_tablo->dataSource().value(r.toInt()).value(L("SERI_NO")).toString() == seriNo;
    };
    // isHidden tells whether the tree itself was switched off. isVisible would also be false while
    // the page has not been shown yet.
    if (!m_tablo->grupAgaci()->isHidden() && m_tablo->grupModeli()->rowCount() > 0) {
        const QAbstractItemModel *m = m_tablo->grupModeli();
        // Searches depth first through nested groups. It is a std::function because a plain lambda
        // cannot call itself by name. Rows are tested on column 0, and the match is returned on
        // the wanted column.
        std::function<QModelIndex(const QModelIndex &)> ara = [&](const QModelIndex &ust) -> QModelIndex {
            for (int r = 0; r < m->rowCount(ust); ++r) {
                const QModelIndex i = m->index(r, 0, ust);
                if (m_tablo->grupModeli()->grupMu(i)) {
                    const QModelIndex b = ara(i);
                    if (b.isValid())
                        return b;
                } else if (bu(i)) {
                    return m->index(r, sutun, ust);
                }
            }
            return {};
        };
        return ara({});
    }
    // Walks the proxy, not the source model, because the view's geometry is asked for with proxy
    // indexes.
    const QAbstractItemModel *m = m_tablo->proxy();
    for (int r = 0; r < m->rowCount(); ++r)
        if (bu(m->index(r, 0)))
            return m->index(r, sutun);
    return {};
}

// Returns null in the confirm mode or when the serial is no longer among the state's rows. An
// editor that was open before is closed in either case.
QLineEdit *TupKimlikKartiKiraPage::duzenle(const QVariantMap &satir, const QString &alan)
{
    duzenleyiciKapat();
    if (m_state->onayModu)
        return nullptr;
    const QString seri = satir.value(L("SERI_NO")).toString();
    const int no = m_state->satirNo(seri);
    if (no < 0)
        return nullptr;
    const bool gun = alan == QLatin1String("ODENECEK_GUN_SERI_BAZLI");
    // The value comes from the state and not from the tapped row, because typing changes the state
    // without refreshing the grid's copy.
    const QVariant deger = m_state->satirlar.at(no).value(alan);
    QAbstractItemView *gorunum = m_tablo->grupAgaci()->isHidden()
        ? static_cast<QAbstractItemView *>(m_tablo->tablo())
        : static_cast<QAbstractItemView *>(m_tablo->grupAgaci());
    // The viewport is the parent because visualRect answers in viewport coordinates.
    auto *e = new QLineEdit(gun ? Ortak::formatMiktar(deger) : Ortak::formatMoney(deger), gorunum->viewport());
    e->setObjectName(L("hucreDuzenleyici"));
    const QModelIndex i = hucreBul(seri, alan);
    // Leaves a margin of 4 pixels on each side, so a cell of 130 by 40 gets an editor of 122 by
    // 32.
    if (i.isValid())
        e->setGeometry(gorunum->visualRect(i).adjusted(4, 4, -4, -4));
    QPointer<TupKimlikKartiKiraPage> ben(this);
    // textEdited fires for the user's typing only, so setting text from code does not write to the
    // row. A text that is no number leaves the last accepted value in place.
    connect(e, &QLineEdit::textEdited, this, [ben, seri, gun](const QString &t) {
        if (!ben)
            return;
        if (gun)
            ben->m_state->gunYaz(seri, t);
        else
            ben->m_state->fiyatYaz(seri, t);
    });
    // Qt emits this on Enter and again on loss of focus. The comparison lets only the current
    // editor refresh the grid, so a late signal from a closed one cannot shut its successor.
    connect(e, &QLineEdit::editingFinished, this, [ben, e] {
        if (ben && ben->m_duzenleyici == e)
            ben->yenile();
    });
    m_duzenleyici = e;
    e->show();
    e->setFocus();
    e->selectAll();
    return e;
}

// Drops the editor without writing anything, since each accepted keystroke is already in the
// state.
void TupKimlikKartiKiraPage::duzenleyiciKapat()
{
    if (!m_duzenleyici)
        return;
    QLineEdit *e = m_duzenleyici;
    // Cleared before hide, because hiding takes the focus away and can emit editingFinished. With
    // the pointer still set, that would run yenile again from inside this method.
    m_duzenleyici = nullptr;
    e->hide();
    // Deleted later because this can run inside a signal of the very editor that is being closed.
    e->deleteLater();
}
