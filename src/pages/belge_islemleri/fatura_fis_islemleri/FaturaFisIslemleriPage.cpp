/*
 * Builds the page on which a customer's document lines are searched, added, edited, totalled and
 * saved. Buttons and fields hand the user's action to m_state, which holds the lines, texts and
 * flags; when it emits degisti, ciz() copies that state back into the widgets, so what the widgets
 * show follows m_state. The lines reach the list through m_model, which KartCizici draws as HTML
 * cards and edits in a number field. Row numbers serve as indexes into m_state's DETAYLAR and are
 * checked against its size before use. The constructor needs all widgets in place before its first
 * ciz(), and only then starts loading.
 */
#include "FaturaFisIslemleriPage.h"

#include "BllDovizCins.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwAramaSecenekleri.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwSearchBar.h"
#include "Ortak.h"
#include "Static.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Looks up a language key written as a plain literal; the bytes are read as UTF-8, so Turkish
// letters in a key survive.
QString d(const char *k)
{
    return Static::getLangData(QString::fromUtf8(k));
}

// Keeps "not given" apart from a given 0: a map without "fisID", or with a null there, gives
// nullopt, while {"fisID": 0} gives 0. Text that is not a number also comes out as 0, because
// toLongLong() reports failure that way.
std::optional<qint64> secenek(const QVariantMap &a, const char *ad)
{
    const QVariant v = a.value(QString::fromUtf8(ad));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

// Draws the rich text of a card; the quantity of edit mode is edited in a plain field.
class KartCizici : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints in two layers: the style draws the item's background and selection, then the card's
    // HTML goes on top. The geometry must agree with sizeHint(), or cards are cut off or wrap
    // differently from what was measured.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        // With the text emptied, the style draws only the item's frame and state; otherwise plain
        // text would show beneath the card.
        o.text.clear();
        o.widget->style()->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        QTextDocument doc;
        doc.setHtml(index.data(FaturaFisSatirModeli::kartRolu).toString());
        // 8 pixels less than the row leaves a margin of 4 on both sides, matching the (4, 4) shift
        // below.
        doc.setTextWidth(option.rect.width() - 8);
        // The shift must be undone before the separator line, whose end points are in the view's
        // coordinates.
        p->save();
        p->translate(option.rect.topLeft() + QPoint(4, 4));
        doc.drawContents(p);
        p->restore();
        p->setPen(QColor(224, 224, 224));
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // A reload lays out every card again; most of them did not change.
        const QString html = index.data(FaturaFisSatirModeli::kartRolu).toString();
        // The view may ask for a size before it has a useful width, so 200 is the lower bound: a
        // width of 0 measures at 200, one of 408 at 400.
        const int genislik = qMax(200, option.rect.width() - 8);
        // Wrapping, and with it the height, depends on the width, so the width is part of the key.
        // A changed card has different HTML and is simply measured again under a new key.
        const QString anahtar = QString::number(genislik) + QLatin1Char('|') + html;
        if (const auto it = m_boylar.constFind(anahtar); it != m_boylar.cend())
            return *it;
        QTextDocument doc;
        doc.setHtml(html);
        doc.setTextWidth(genislik);
        // The extra 8 in height is the 4 pixel margin above and below the text in paint().
        const QSize boy(int(doc.idealWidth()), qMax(8, int(doc.size().height()) + 8));
        // Keys of changed cards and former widths stay behind, so the map is emptied once it holds
        // more than 5000 entries; the visible cards then refill it.
        if (m_boylar.size() > 5000)
            m_boylar.clear();
        m_boylar.insert(anahtar, boy);
        return boy;
    }

    // A line's quantity in edit mode: the kit's number field, above 0.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        KwSayiAlani::Ayarlar a;
        a.sifirOlmaz = true;
        // Only a starting value; setEditorData() replaces it with the line's quantity.
        a.deger = 1;
        auto *e = new KwSayiAlani(std::move(a), parent);
        e->satir()->setObjectName(L("miktarAlani"));
        e->setFixedWidth(150);
        // the field's line edit has the focus: Enter or leaving it ends the edit
        auto *ben = const_cast<KartCizici *>(this);
        // The cast above is needed because this method is const while the two signals are not. The
        // commit comes first, since setModelData() has to read the field before closing lets the
        // view dispose of it.
        connect(e->satir(), &QLineEdit::editingFinished, ben, [ben, e] {
            Q_EMIT ben->commitData(e);
            Q_EMIT ben->closeEditor(e);
        });
        return e;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *e = static_cast<KwSayiAlani *>(editor);
        e->setDeger(index.data(Qt::EditRole).toDouble());
        // With the old quantity selected, the first digit typed replaces it instead of being
        // appended.
        e->satir()->selectAll();
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // Goes through the model rather than straight to the state; the page hears of it by the
        // model's miktarYazildi signal.
        model->setData(index, static_cast<KwSayiAlani *>(editor)->deger(), Qt::EditRole);
    }

private:
    // Measured card sizes under "width|html"; mutable because sizeHint() is const.
    mutable QHash<QString, QSize> m_boylar;
};

} // namespace

// The widgets made here without a parent are adopted by the page when they enter its layouts.
// Their handlers use this or a child of the page as context, so they are disconnected when it
// goes.
FaturaFisIslemleriPage::FaturaFisIslemleriPage(M_CLCARD cariKarti, qint64 belgeTipi, std::optional<qint64> fisID,
    std::optional<qint64> islemYonu, std::optional<qint64> erpReferansi, QWidget *parent, bool iade)
    : QWidget(parent)
    , m_state(new FaturaFisIslemleriPageState(cariKarti, belgeTipi, fisID, islemYonu, erpReferansi, this))
    , m_baslik(new QLabel)
    , m_altBaslik(new QLabel)
    , m_serit(new QWidget)
    , m_liste(new QListView)
    , m_toplam(new QLabel)
    , m_faturaTuru(new QToolButton)
{
    setObjectName(L("faturaFisIslemleriPage"));
    m_state->baglam = this;
    // The key is added only for a return; otherwise it is left as the state set it up.
    if (iade)
        m_state->belgeSecenekleri.insert(L("IADE"), true);
    // The state receives a function rather than a widget, so the margin page is built from the
    // lines as they are when it is opened.
    m_state->karOraniSayfasi = [this] { return karOraniWidget(); };
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->setSpacing(0);

    auto *bar = new KwAppBar(this, m_state->titleGetir());
    auto *basliklar = new QWidget;
    auto *bk = new QVBoxLayout(basliklar);
    bk->setContentsMargins(0, 0, 0, 0);
    bk->setSpacing(0);
    m_baslik->setStyleSheet(L("color: white; font-weight: bold;"));
    m_altBaslik->setStyleSheet(L("color: white; font-size: 11px;"));
    bk->addWidget(m_baslik);
    bk->addWidget(m_altBaslik);
    bar->setBaslikWidget(basliklar);
    auto *kaydet = new QPushButton(d("kaydet"));
    kaydet->setObjectName(L("kaydetButonu"));
    connect(kaydet, &QPushButton::clicked, this, [this] { m_state->kaydet(); });
    // The save button and the delete-all button at the bottom are bound to the same kayitEylemi.
    m_state->kayitEylemi->bagla(kaydet);
    bar->aksiyonEkle(kaydet);
    kolon->addWidget(bar);

    KwSearchBar::Ayarlar a;
    // The search options, unless the company fixes them; a change needs nothing here.
    a.prefix = KwAramaSecenekleri::dugme(&m_state->aramaParametreleri, [] {}, int(m_state->trCodeGetir()));
    // The text is stored before the search starts, so a redraw during the search finds the same
    // text in the state and leaves the field alone.
    a.onSubmit = [this](const QString &t) {
        m_state->aramaMetni = t;
        m_state->stokAra(t);
    };
    // Keeps the state level with the typing. Without it the next ciz() would see a difference and
    // put the older text back over what the user has just typed.
    a.onChanged = [this](const QString &t) { m_state->aramaMetni = t; };
    auto *kamera = new QToolButton;
    kamera->setObjectName(L("kameraButonu"));
    // A glyph code of 0 means the icon font has no such sign; the search icon then stands in.
    kamera->setIcon(KwIkon::ikon(
        KwIkon::glifKodu(L("photo_camera")) ? KwIkon::glifKodu(L("photo_camera")) : KwIkon::ara, QColor(33, 33, 33)));
    connect(kamera, &QToolButton::clicked, this, [this] { m_state->barkodOkut(); });
    a.suffix = kamera;
    m_arama = new KwSearchBar(a);
    m_arama->setObjectName(L("aramaAlani"));
    kolon->addWidget(m_arama);

    // The action strip: its header adds items, the row below it holds the screen's commands.
    auto *seritBasligi = new QWidget;
    auto *sb = new QHBoxLayout(seritBasligi);
    auto *urunEkle = new QPushButton(d("urun_ekle"));
    urunEkle->setObjectName(L("urunEkleButonu"));
    urunEkle->setFlat(true);
    connect(urunEkle, &QPushButton::clicked, this, [this] { m_state->stokAra(QString()); });
    sb->addWidget(urunEkle);
    sb->addStretch(1);
    // campaigns and recent transactions are at hand without opening the strip
    auto basButonu = [sb](const char *glif, const QString &ipucu, const char *ad) {
        auto *b = new QToolButton;
        b->setObjectName(L(ad));
        b->setToolTip(ipucu);
        // Without a glyph the button shows its tooltip text, so it does not end up blank.
        const char16_t kod = KwIkon::glifKodu(L(glif));
        if (kod)
            b->setIcon(KwIkon::ikon(kod, QColor(33, 33, 33)));
        else
            b->setText(ipucu);
        sb->addWidget(b);
        return b;
    };
    m_basKampanya = basButonu("local_offer", Static::getLangData(L("Kampanya Uygula")), "basKampanyaButonu");
    connect(m_basKampanya, &QToolButton::clicked, this, [this] { m_state->kampanyaUygula(); });
    auto *basSon = basButonu("history", Static::getLangData(L("Son işlemler")), "basSonIslemlerButonu");
    connect(basSon, &QToolButton::clicked, this, [this] { m_state->sonIslemler(); });
    auto *ac = new QToolButton;
    ac->setObjectName(L("seritAcButonu"));
    ac->setIcon(KwIkon::ikon(KwIkon::asagiOk, QColor(33, 33, 33)));
    connect(ac, &QToolButton::clicked, this, [this] { m_serit->setVisible(!m_serit->isVisible()); });
    sb->addWidget(ac);
    kolon->addWidget(seritBasligi);

    auto *sr = new QHBoxLayout(m_serit);
    // Adds the buttons to the strip in the order of the calls, so moving a call moves its button.
    auto dugme = [&](const QString &metin, const char *ad) {
        auto *b = new QPushButton(metin);
        b->setObjectName(L(ad));
        sr->addWidget(b);
        return b;
    };
    m_duzenle = dugme(Static::getLangData(L("Düzenle")), "duzenleButonu");
    m_duzenle->setIcon(KwIkon::ikon(KwIkon::duzenle, QColor(33, 33, 33)));
    connect(m_duzenle, &QPushButton::clicked, this, [this] { m_state->duzenlemeModuDegistir(); });
    m_kampanya = dugme(Static::getLangData(L("Kampanya Uygula")), "kampanyaButonu");
    connect(m_kampanya, &QPushButton::clicked, this, [this] { m_state->kampanyaUygula(); });
    m_sonIslemler = dugme(Static::getLangData(L("Son işlemler")), "sonIslemlerButonu");
    connect(m_sonIslemler, &QPushButton::clicked, this, [this] { m_state->sonIslemler(); });
    m_genelIskonto = dugme(Static::getLangData(L("Genel iskonto")), "genelIskontoButonu");
    connect(m_genelIskonto, &QPushButton::clicked, this, [this] { m_state->genelIskontoModal(); });
    m_topluGuncelle = dugme(Static::getLangData(L("Toplu güncelle")), "topluGuncelleButonu");
    connect(m_topluGuncelle, &QPushButton::clicked, this, [this] { m_state->topluDuzenleModal(); });
    m_kdvGorunum = dugme(Static::getLangData(L("Kdv dahil görünüm")), "kdvGorunumButonu");
    // A click flips the check mark at once, but ciz() sets it again from kdvDahilGorunum, which
    // has the last word.
    m_kdvGorunum->setCheckable(true);
    connect(m_kdvGorunum, &QPushButton::clicked, this, [this] { m_state->setKDvDahilGorunum(); });
    // In edit mode "+" and "−" work on the selected line, as its card's buttons would.
    m_arti = dugme(L("+"), "artiButonu");
    m_eksi = dugme(L("−"), "eksiButonu");
    // With nothing selected the current index is invalid and its row is -1, so the check makes
    // both buttons do nothing.
    auto adim = [this](bool arti) {
        const int r = m_liste->currentIndex().row();
        if (r >= 0 && r < m_state->satirlar.DETAYLAR.size())
            m_state->miktarArttirAzalt(arti, m_state->satirlar.DETAYLAR.at(r));
    };
    connect(m_arti, &QPushButton::clicked, this, [adim] { adim(true); });
    connect(m_eksi, &QPushButton::clicked, this, [adim] { adim(false); });
    sr->addStretch(1);
    m_serit->setVisible(false);
    kolon->addWidget(m_serit);

    m_liste->setObjectName(L("satirListesi"));
    m_liste->setModel(&m_model);
    // A view does not take ownership of its delegate, so the list is given as its parent.
    m_liste->setItemDelegate(new KartCizici(m_liste));
    m_liste->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    m_liste->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_liste->setContextMenuPolicy(Qt::CustomContextMenu);
    // In edit mode activating a row must not open its detail, as the same gestures serve to edit
    // the quantity.
    connect(m_liste, &QListView::activated, this, [this](const QModelIndex &i) {
        if (!m_state->duzenlemeModu && i.isValid())
            m_state->satirDetayAc(m_model.satir(i.row()));
    });
    // A press on the empty area below the cards opens no menu. exec() runs its own event loop,
    // during which the lines may change, so satirEylemi() checks the row again.
    connect(m_liste, &QListView::customContextMenuRequested, this, [this](const QPoint &p) {
        const QModelIndex i = m_liste->indexAt(p);
        if (!i.isValid())
            return;
        QMenu m;
        m.addAction(d("fiyatlar"), this, [this, i] { satirEylemi(i.row(), L("btnFiyat")); });
        m.addAction(Static::getLangData(L("İncele")), this, [this, i] { satirEylemi(i.row(), L("btnBilgi")); });
        m.addAction(d("sil"), this, [this, i] { satirEylemi(i.row(), L("btnSil")); });
        m.exec(m_liste->viewport()->mapToGlobal(p));
    });
    // The line is read from DETAYLAR only after miktarYazildi() has run, so the JSON passed on
    // carries whatever that call changed in it. The row is checked here too, because the model's
    // rows and the state's lines are separate lists.
    connect(&m_model, &FaturaFisSatirModeli::miktarYazildi, this, [this](int r, double q) {
        m_state->miktarYazildi(r, q);
        if (r >= 0 && r < m_state->satirlar.DETAYLAR.size())
            m_state->siparisDetayGuncelle(m_state->satirlar.DETAYLAR.at(r).toJson());
    });
    kolon->addWidget(m_liste, 1);

    m_bosEkle = new QPushButton(L("+ ") + d("urun_ekle"));
    m_bosEkle->setObjectName(L("bosListeEkleButonu"));
    // The flag is raised before the search begins, so a second click while it is set is ignored
    // and does not start another search.
    connect(m_bosEkle, &QPushButton::clicked, this, [this] {
        if (m_state->aramaDevamEdiyor)
            return;
        m_state->aramaDevamEdiyor = true;
        m_state->stokAra(QString());
    });
    // Takes the same stretch as the list, whose place it fills when there are no lines.
    kolon->addWidget(m_bosEkle, 1, Qt::AlignCenter);

    auto *alt = new QFrame;
    alt->setObjectName(L("altCubuk"));
    alt->setStyleSheet(L("#altCubuk { background: #eeeeee; border-top: 3px solid #bdbdbd; }"));
    auto *ab = new QHBoxLayout(alt);
    m_toplam->setObjectName(L("toplamEtiketi"));
    ab->addWidget(m_toplam);
    ab->addStretch(1);
    m_faturaTuru->setObjectName(L("faturaTuruButonu"));
    m_faturaTuru->setIconSize(QSize(48, 32));
    m_faturaTuru->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(m_faturaTuru, &QToolButton::clicked, this, [this] { m_state->faturaTuruDegistir(); });
    ab->addWidget(m_faturaTuru);
    ab->addStretch(1);
    m_agirlik = new QPushButton;
    m_agirlik->setObjectName(L("agirlikButonu"));
    connect(m_agirlik, &QPushButton::clicked, this, [this] { m_state->agirliklariAc(); });
    ab->addWidget(m_agirlik);
    m_tumunuSil = new QPushButton;
    m_tumunuSil->setObjectName(L("tumunuSilButonu"));
    m_tumunuSil->setIcon(KwIkon::ikon(KwIkon::sil, Qt::white));
    m_tumunuSil->setStyleSheet(L("background: #d32f2f;"));
    connect(m_tumunuSil, &QPushButton::clicked, this, [this] { m_state->tumSatirlariSil(); });
    m_state->kayitEylemi->bagla(m_tumunuSil);
    ab->addWidget(m_tumunuSil);
    kolon->addWidget(alt);

    // Several loaders may change the state in one pass of the event loop: one redraw for all.
    connect(m_state, &FaturaFisIslemleriPageState::degisti, this, [this] {
        if (m_cizimBekliyor)
            return;
        // Three changes in a row thus queue one draw: the first sets the flag and the other two
        // return early.
        m_cizimBekliyor = true;
        QTimer::singleShot(0, this, [this] {
            // Cleared before drawing, so that a change reported during ciz() queues another draw
            // instead of being lost.
            m_cizimBekliyor = false;
            ciz();
        });
    });
    connect(m_state, &FaturaFisIslemleriPageState::kapat, this,
        [this](const QVariant &sonuc) { kwSayfaKapat(this, sonuc); });
    // Shows the title, the customer and the empty list at once; the loaded data arrives later
    // through degisti.
    ciz();
    // A QCoro task starts when called and runs on after its handle is dropped, so the constructor
    // does not wait for the load to finish.
    this->ac();
}

FaturaFisIslemleriPage::~FaturaFisIslemleriPage()
{
    // Called here, while the page's widgets and model still exist, since the state holds a pointer
    // to the page in baglam.
    m_state->dispose();
}

// Builds the page from a map of named arguments. A missing "belgeTipi" counts as 1 and a missing
// "iade" as false, while the three optional numbers stay unset. The page has no parent, so whoever
// calls this takes charge of it.
QWidget *FaturaFisIslemleriPage::argumanlardan(const QVariantMap &a)
{
    return new FaturaFisIslemleriPage(M_CLCARD::fromJson(a.value(L("cariKarti")).toMap()),
        a.value(L("belgeTipi"), 1).toLongLong(), secenek(a, "fisID"), secenek(a, "islemYonu"),
        secenek(a, "erpReferansi"), nullptr, a.value(L("iade")).toBool());
}

QCoro::Task<void> FaturaFisIslemleriPage::ac()
{
    // The page can be closed while initState() is suspended; the guarded pointer is then null and
    // the signal is skipped.
    QPointer<FaturaFisIslemleriPage> ben(this);
    co_await m_state->initState();
    if (ben)
        Q_EMIT yuklendi();
}

// Carries out a context menu command on one line; an id other than the three below does nothing.
void FaturaFisIslemleriPage::satirEylemi(int r, const QString &buttonID)
{
    if (r < 0 || r >= m_state->satirlar.DETAYLAR.size())
        return;
    // A copy, because the command may change or remove entries of DETAYLAR while it is still using
    // the line.
    const M_ORDER_LINE s = m_state->satirlar.DETAYLAR.at(r);
    if (buttonID == L("btnFiyat"))
        m_state->fiyatlariAc(s);
    else if (buttonID == L("btnBilgi"))
        m_state->urunDetay(s.tamsayi(L("STOCKREF")).value_or(0));
    else if (buttonID == L("btnSil"))
        m_state->satirSil(s.tamsayi(L("PK_ID")).value_or(-1));
}

// Brings every changeable widget in line with the state. It may run at any time and repeatedly, so
// it must not trigger the commands it displays.
void FaturaFisIslemleriPage::ciz()
{
    const FaturaFisIslemleriPageState &s = *m_state;
    m_baslik->setText(s.titleGetir());
    m_altBaslik->setText(s.cariKarti.metin(L("DEFINITION_")));
    // Setting the text moves the cursor to the end, so it is done only when the field really
    // differs.
    if (m_arama->alan()->text() != s.aramaMetni)
        m_arama->alan()->setText(s.aramaMetni);
    // m_odak remembers the last request served. If it holds 2 and the state says 3, the search
    // field takes the focus once; later redraws find 3 on both sides and leave the focus where the
    // user put it.
    if (s.odakIstegi != m_odak) {
        m_odak = s.odakIstegi;
        m_arama->alan()->setFocus();
    }
    const bool fiyatGor = FaturaFisIslemleriPageState::yetkiVar("BELGE_YETKI", "BELGE_FIYAT_GOR");
    const bool kampanya = FaturaFisIslemleriPageState::yetkiVar("BELGE_YETKI", "KAMPANYA_UYGULAYABILSIN");
    m_duzenle->setText(
        s.duzenlemeModu ? Static::getLangData(L("Düzenlemeyi bitir")) : Static::getLangData(L("Düzenle")));
    m_duzenle->setIcon(KwIkon::ikon(s.duzenlemeModu ? KwIkon::onay : KwIkon::duzenle, QColor(33, 33, 33)));
    m_kampanya->setVisible(!s.duzenlemeModu && kampanya);
    // Unlike its twin in the strip, this button depends on the permission alone and stays in edit
    // mode.
    m_basKampanya->setVisible(kampanya);
    m_sonIslemler->setVisible(!s.duzenlemeModu);
    m_genelIskonto->setVisible(!s.duzenlemeModu && s.belgeYetki.value(L("ISKONTO1_DEGISTIR")).toBool());
    // Either permission is enough to show the button, but only in edit mode.
    m_topluGuncelle->setVisible(s.duzenlemeModu
        && (FaturaFisIslemleriPageState::yetkiVar("BELGE_YETKI", "TOPLU_FIYAT_GUNCELLEYEBILSIN")
            || FaturaFisIslemleriPageState::yetkiVar("BELGE_YETKI", "TOPLU_KDV_GUNCELLEYEBILSIN")));
    m_arti->setVisible(s.duzenlemeModu);
    m_eksi->setVisible(s.duzenlemeModu);
    // setChecked() does not emit clicked, so this does not call setKDvDahilGorunum() again.
    m_kdvGorunum->setChecked(s.kdvDahilGorunum == 1);

    FaturaFisSatirModeli::Gorunum g;
    g.fiyatGor = fiyatGor;
    g.kdvDahilGorunum = s.kdvDahilGorunum;
    g.duzenlemeModu = s.duzenlemeModu;
    g.okutmaMiktariGoster = Static::ayarlarJson().value(L("OKUTMA_MIKTARI_GOSTER")).toBool();
    g.secilenDoviz = s.secilenDoviz;
    g.yerelDoviz = Static::yerelParaBirimiDovizObje();
    // The selection is noted before the model is refilled and restored by row number, which lets
    // "+" be pressed repeatedly on one line. If the last of five rows (row 4) was removed, 4 is no
    // longer below the count of 4 and nothing is selected again.
    const int secili = m_liste->currentIndex().row();
    m_model.ayarla(s.satirlar.DETAYLAR, g);
    if (secili >= 0 && secili < m_model.rowCount())
        m_liste->setCurrentIndex(m_model.index(secili));
    const bool bos = s.satirlar.DETAYLAR.isEmpty();
    m_liste->setVisible(!bos);
    m_bosEkle->setVisible(bos);

    m_toplam->setVisible(fiyatGor);
    // Without the permission the amount is not even written into the hidden label. The label shows
    // rich text, so the currency sign and the amount are escaped.
    if (fiyatGor)
        m_toplam->setText(L("<b style=\"font-size: 20px\">%1</b> %2")
                              .arg(s.secilenDoviz.value(L("DovizSimge")).toString().toHtmlEscaped(),
                                  BllDovizCins::dovizFiyatHesaplaStr(s.secilenDoviz, s.satirlar.GENEL_TOPLAM)
                                      .remove(QLatin1Char('/'))
                                      .toHtmlEscaped()));
    const QString resim = L(":/assets/img/logo/") + s.faturaTuru.value(L("PATH")).toString();
    m_faturaTuru->setIcon(QIcon(resim));
    m_faturaTuru->setText(Static::getLangData(s.faturaTuru.value(L("TEXT")).toString()));
    m_agirlik->setText(L("⚖ %1/%2").arg(s.kalemSayisi).arg(FaturaFisIslemleriPageState::agirlikMetni(s.toplamAgirlik)));
}

// Builds the page for the lines' KAR_ORANI values: one field per line plus one on top that fills
// them all. Fields write straight into the state by line index, so the lines must keep their order
// while the page is open.
QWidget *FaturaFisIslemleriPage::karOraniWidget()
{
    auto *w = new QWidget;
    w->setObjectName(L("karOraniSayfasi"));
    auto *kolon = new QVBoxLayout(w);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(w, Static::getLangData(L("Kar Oranı")));
    connect(bar->ikonAksiyonu(KwIkon::iptal, L("kapatButonu")), &QToolButton::clicked, w, [w] { kwSayfaKapat(w); });
    kolon->addWidget(bar);
    auto *ust = new QHBoxLayout;
    // Without a degisti function a field only holds its number, which is how the top field waits
    // for the apply button or Enter.
    auto oranAlani = [](const QString &ad, double deger, std::function<void(double)> degisti = {}) {
        KwSayiAlani::Ayarlar a;
        a.deger = deger;
        a.degisti = std::move(degisti);
        a.ipucu = d("kar_orani");
        a.selectAll = true;
        auto *e = new KwSayiAlani(std::move(a));
        e->satir()->setObjectName(ad);
        return e;
    };
    KwSayiAlani *hepsi = oranAlani(L("karOraniHepsi"), 0);
    auto *uygula = new QToolButton;
    uygula->setObjectName(L("karOraniUygula"));
    uygula->setIcon(KwIkon::ikon(KwIkon::onay, QColor(33, 33, 33)));
    ust->addWidget(hepsi, 1);
    ust->addWidget(uygula);
    kolon->addLayout(ust);
    auto *liste = new QWidget;
    auto *satirlar = new QVBoxLayout(liste);
    QList<KwSayiAlani *> alanlar;
    const QList<M_ORDER_LINE> &l = m_state->satirlar.DETAYLAR;
    for (int i = 0; i < l.size(); ++i) {
        auto *satir = new QHBoxLayout;
        const QString ad = l.at(i).metin(L("STOCK_NAME"));
        const QString kod = l.at(i).metin(L("STOCK_CODE"));
        satir->addWidget(
            new QLabel(L("<b>%1</b><br/><small>%2</small>")
                           .arg((ad.isEmpty() ? Static::getLangData(L("Tanımsız")) : ad).toHtmlEscaped(),
                               (kod.isEmpty() ? Static::getLangData(L("Tanımsız")) : kod).toHtmlEscaped())),
            1);
        // A line without a KAR_ORANI starts at 0. The index is captured by value, so each field
        // keeps its own line after the loop has moved on.
        KwSayiAlani *e = oranAlani(L("karOrani%1").arg(i), l.at(i).ondalik(L("KAR_ORANI")).value_or(0),
            [this, i](double v) { m_state->karOraniYaz(i, v); });
        e->setFixedWidth(150);
        satir->addWidget(e);
        satirlar->addLayout(satir);
        alanlar << e;
    }
    satirlar->addStretch(1);
    auto *kaydir = new QScrollArea;
    kaydir->setWidgetResizable(true);
    kaydir->setWidget(liste);
    kolon->addWidget(kaydir, 1);
    // The state is updated for all lines first, then the fields are made to show it: with 15 on
    // top and three lines, karOraniHepsine(15) runs once and three fields turn to 15. The field
    // list is captured by value because it must outlive this method.
    auto herkese = [this, hepsi, alanlar] {
        m_state->karOraniHepsine(hepsi->deger());
        for (KwSayiAlani *e : alanlar)
            e->setDeger(hepsi->deger());
    };
    connect(uygula, &QToolButton::clicked, w, herkese);
    connect(hepsi->satir(), &QLineEdit::returnPressed, w, herkese);
    auto *bitti = new QPushButton(KwIkon::ikon(KwIkon::onay, Qt::white), QString());
    bitti->setObjectName(L("onayButonu"));
    // Closes without a result, since the fields have already passed their values to the state.
    connect(bitti, &QPushButton::clicked, w, [w] { kwSayfaKapat(w); });
    kolon->addWidget(bitti, 0, Qt::AlignRight);
    return w;
}
