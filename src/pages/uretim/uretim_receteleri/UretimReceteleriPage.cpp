/*
 * Lists the recipes of the chosen category as swipeable rows or as a table, under two rows of
 * category buttons. The constructor builds the frame once, and ciz empties and refills the
 * category rows and the body from the state on each degisti. Presses are passed to the state,
 * apart from the table switch, which flips tabloModu here and redraws directly. The user's rights
 * decide whether costs and the add, copy and delete actions appear.
 */
#include "UretimReceteleriPage.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwSlidableListView.h"
#include "KwTema.h"
#include "Ortak.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QScrollArea *yatayKaydirma(QWidget *icerik)
{
    auto *a = new QScrollArea;
    a->setWidget(icerik);
    // Lets the content stretch to the full width when there are few buttons; with more than fit,
    // the strip scrolls sideways.
    a->setWidgetResizable(true);
    a->setFrameShape(QFrame::NoFrame);
    a->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    a->setFixedHeight(icerik->sizeHint().height() + 16);
    return a;
}

} // namespace

KwCells UretimReceteleriPage::tabloSutunlari(bool maliyet, std::function<void(const QVariantMap &)> uret)
{
    auto islem = std::make_shared<KwCell>(QString(), L("İşlemler"));
    islem->cellBuilder = [uret](const QVariantMap &satir) -> QWidget * {
        auto *b = new QPushButton(Static::getLangData(L("Üret")));
        b->setObjectName(L("tabloUret"));
        // The button holds its own copy of the row and the handler, so a press does not depend on
        // the list the table was filled from. As context object it also ends the connection when
        // it is deleted.
        QObject::connect(b, &QPushButton::clicked, b, [uret, satir] { uret(satir); });
        return b;
    };
    KwCells c { islem, std::make_shared<KwCell>(L("Reçete Kodu"), L("ReceteKodu")),
        std::make_shared<KwCell>(L("Reçete Adı"), L("ReceteAdi")) };
    // Without the right the cost columns are left out altogether, not shown empty.
    if (maliyet) {
        c << std::make_shared<KwCell>(L("Birim Maliyet"), L("BIRIM_MAALIYET"), EnmCellType::money);
        c << std::make_shared<KwCell>(L("Toplam Maliyet"), L("TOPLAM_MAALIYET"), EnmCellType::money);
    }
    return c;
}

UretimReceteleriPage::UretimReceteleriPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new UretimReceteleriPageState(this))
{
    setObjectName(L("uretimReceteleriPage"));
    m_state->baglam = this;
    m_cerceve = new KwListeCercevesi(this, dil("receteler"));
    QPointer<UretimReceteleriPageState> s(m_state);
    m_tabloDugmesi = KwListeCercevesi::ikonButonu(L("tabloModu"), KwIkon::glifKodu(L("table_chart")), Qt::gray);
    // ciz can be called directly here because it only changes this button's icon; the button
    // itself is not among the widgets it clears.
    connect(m_tabloDugmesi, &QToolButton::clicked, this, [this] {
        m_state->tabloModu = !m_state->tabloModu;
        ciz();
    });
    KwSearchBar::Ayarlar a;
    a.suffix = m_tabloDugmesi;
    a.onSubmit = [s](const QString &t) {
        if (s)
            s->ara(t);
    };
    m_cerceve->aramaEkle(a, L("aramaAlani"));

    auto *ust = new QWidget;
    // A child widget does not paint its palette's Window colour by itself, so without this the
    // theme colour set below would not show.
    ust->setAutoFillBackground(true);
    QPalette p = ust->palette();
    p.setColor(QPalette::Window, Static::renkGetir());
    ust->setPalette(p);
    m_ust = new QHBoxLayout(ust);
    m_cerceve->kolon()->addWidget(yatayKaydirma(ust));
    auto *alt = new QWidget;
    m_alt = new QHBoxLayout(alt);
    m_cerceve->kolon()->addWidget(alt);
    // This layout belongs to a widget that stays in the frame. ciz swaps what is inside it, the
    // table or the rows.
    m_govde = new QVBoxLayout;
    m_govde->setContentsMargins(0, 0, 0, 0);
    auto *govde = new QWidget;
    govde->setLayout(m_govde);
    m_cerceve->govdeEkle(govde);
    // Asked once, when the page is built; ciz asks the same right again on each rebuild for the
    // copy and delete actions.
    if (UretimReceteleriPageState::receteOlusturabilsin()) {
        m_ekle = m_cerceve->altEylemEkle(L("ekleButonu"), KwIkon::glifKodu(L("add")));
        connect(m_ekle, &QToolButton::clicked, this, [s] {
            if (s)
                s->yeniRecete();
        });
    }
    // Queued because the category buttons and the recipe rows call the state from their own click,
    // and ciz clears the layouts they sit in. The click finishes before its button goes.
    connect(m_state, &UretimReceteleriPageState::degisti, this, &UretimReceteleriPage::ciz, Qt::QueuedConnection);
    m_state->initState();
    ciz();
}

void UretimReceteleriPage::ciz()
{
    QPointer<UretimReceteleriPageState> s(m_state);
    m_tabloDugmesi->setIcon(KwIkon::ikon(
        KwIkon::glifKodu(L("table_chart")), m_state->tabloModu ? QColor(0x19, 0x76, 0xd2) : QColor(Qt::gray)));

    KwListeCercevesi::temizle(m_ust);
    for (const QVariantMap &k : m_state->ustSatir) {
        // Categories are matched by ID alone, so differences in their other fields do not matter.
        // An empty selection reads as -1 and marks no category with a real ID.
        const bool secili = KavDeger::tamsayi(k.value(L("ID")), -1)
            == KavDeger::tamsayi(m_state->seciliUstKategori.value(L("ID")), -1);
        auto *b = new QPushButton(Static::getLangData(k.value(L("ADI")).toString()));
        b->setObjectName(L("ustKategori_") + k.value(L("ID")).toString());
        b->setFlat(true);
        b->setStyleSheet(secili ? L("color: white; border: none; border-bottom: 3px solid yellow;")
                                : L("color: white; border: none;"));
        connect(b, &QPushButton::clicked, this, [s, k] {
            if (s)
                s->ustKategoriSec(k);
        });
        m_ust->addWidget(b);
    }
    m_ust->addStretch(1);
    KwListeCercevesi::temizle(m_alt);
    for (const QVariantMap &k : m_state->altSatir) {
        // No lower category may be chosen. The optional is tested first because reading an empty
        // one is undefined, and then all the buttons stay white.
        const bool secili = m_state->seciliAltKategori
            && KavDeger::tamsayi(k.value(L("ID")), -1)
                == KavDeger::tamsayi(m_state->seciliAltKategori->value(L("ID")), -1);
        // Lower category names are shown as they come, while the upper ones go through the
        // language lookup.
        auto *b = new QPushButton(k.value(L("ADI")).toString());
        b->setObjectName(L("altKategori_") + k.value(L("ID")).toString());
        b->setStyleSheet(secili ? L("background: %1; color: white;").arg(Static::renkGetir().name())
                                : L("background: white; color: black;"));
        connect(b, &QPushButton::clicked, this, [s, k] {
            if (s)
                s->altKategoriSec(k);
        });
        m_alt->addWidget(b);
    }
    m_alt->addStretch(1);

    KwListeCercevesi::temizle(m_govde);
    if (m_state->tabloModu) {
        auto uret = [s](const QVariantMap &r) {
            if (s)
                s->uretAc(r);
        };
        auto *t = new KwAdvancedTable(
            tabloSutunlari(UretimReceteleriPageState::maliyetGorebilsin(), uret), m_state->receteler);
        t->setObjectName(L("receteTablosu"));
        m_govde->addWidget(t);
        // The body holds one view at a time, so table mode ends here and no rows are built.
        return;
    }
    const bool maliyet = UretimReceteleriPageState::maliyetGorebilsin();
    const bool olustur = UretimReceteleriPageState::receteOlusturabilsin();
    auto *icerik = new QWidget;
    auto *liste = new QVBoxLayout(icerik);
    // Each row below is given the whole list together with its own index. The list is converted
    // once, outside the loop, and Qt's implicit sharing makes handing it on cheap.
    QVariantList satirlar;
    for (const QVariantMap &r : m_state->receteler)
        satirlar << r;
    for (int i = 0; i < m_state->receteler.size(); ++i) {
        // A copy, which the handlers below capture. They keep acting on the recipe that was drawn
        // even after receteler has been replaced by a newer load.
        const QVariantMap r = m_state->receteler.at(i);
        const QVariantMap m = r.value(L("BOMASTER")).toMap();
        auto *satir = new QWidget;
        auto *yatay = new QHBoxLayout(satir);
        auto *uret = new QPushButton(KwIkon::ikon(KwIkon::onay, KwTema::renk()), dil("uret"));
        uret->setObjectName(L("uretButonu"));
        connect(uret, &QPushButton::clicked, this, [s, r] {
            if (s)
                s->uretAc(r);
        });
        yatay->addWidget(uret);
        auto *orta = new QVBoxLayout;
        auto *ad = KwListeParcalari::etiket(m.value(L("NAME")).toString());
        // Keeps a name with a character such as < from being read as markup.
        ad->setTextFormat(Qt::PlainText);
        orta->addWidget(ad);
        auto *kod = KwListeParcalari::etiket(r.value(L("ReceteKodu")).toString());
        kod->setTextFormat(Qt::PlainText);
        orta->addWidget(kod);
        yatay->addLayout(orta, 1);
        if (maliyet) {
            auto *sag = new QVBoxLayout;
            // The label is rich text for the bold type, so the translated unit is escaped before
            // it goes in. Passing both values to one arg call fills them in a single pass, so a
            // percent sign in the first is not taken for a placeholder.
            auto *tm = new QLabel(L("<b>%1 %2</b>").arg(Ortak::formatMoney(r.value(L("TOPLAM_MAALIYET"))), dil("TM").toHtmlEscaped()));
            tm->setObjectName(L("toplamMaliyet"));
            sag->addWidget(tm, 0, Qt::AlignRight);
            auto *bm = new QLabel(L("<b>%1 %2</b>").arg(Ortak::formatMoney(r.value(L("BIRIM_MAALIYET"))), dil("BM").toHtmlEscaped()));
            bm->setObjectName(L("birimMaliyet"));
            sag->addWidget(bm, 0, Qt::AlignRight);
            yatay->addLayout(sag);
        }
        KwSlidableListView::Ayarlar a;
        a.rows = satirlar;
        a.index = i;
        a.child = satir;
        const QColor yesil(0x2e, 0x7d, 0x32), kirmizi(0xc6, 0x28, 0x28);
        a.startActions = QList<KwSlidableListView::Eylem> { { yesil,
            KwIkon::ikon(KwIkon::glifKodu(L("calculate")), Qt::white), dil("hesapla"), L("btnHesapla") } };
        // Calculating is open to all users of the list; copying and deleting need the right to
        // create recipes.
        if (olustur) {
            a.endActions = QList<KwSlidableListView::Eylem> {
                { yesil, KwIkon::ikon(KwIkon::glifKodu(L("content_copy")), Qt::white), dil("Kopyala"),
                    L("btnKopyala") },
                { kirmizi, KwIkon::ikon(KwIkon::sil, Qt::white), dil("sil"), L("btnSil") }
            };
        }
        // The map handed over by the row is left unused here and in onAction; both work with the
        // captured r.
        a.onTap = [s, r](QVariantMap) {
            if (s)
                s->receteAc(r);
        };
        // The id tells the state which action was pressed. The names given above, such as btnSil,
        // must match the ones uretimActionClick looks for.
        a.onAction = [s, r](QVariantMap, QString id) {
            if (s)
                s->uretimActionClick(r, id);
        };
        auto *v = new KwSlidableListView(a);
        // Named by position, not by recipe, so the same recipe can have another name after a
        // reload.
        v->setObjectName(L("recete_") + QString::number(i));
        liste->addWidget(v);
    }
    // Keeps a few rows at the top of the scroll area instead of stretching them over its height.
    liste->addStretch(1);
    m_govde->addWidget(KwListeCercevesi::kaydirmali(icerik));
}
