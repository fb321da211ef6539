/*
 * Builds the editor of a recipe, with the header fields above and the recipe's lines below, and
 * leaves the data to the state object. Field edits and row actions go to the state, whose degisti
 * signal makes ciz() rebuild the title and the rows. The header fields are built once, in the
 * constructor, and are not redrawn. kaydet() closes the page only when the state hands back a
 * result.
 */
#include "UretimReceteYonetimPage.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwInputFieldV2.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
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

UretimReceteYonetimPage::UretimReceteYonetimPage(UretimReceteYonetimArgumanlari argumanlar, QWidget *parent)
    : QWidget(parent)
    , m_state(new UretimReceteYonetimPageState(std::move(argumanlar), this))
{
    setObjectName(L("uretimReceteYonetimPage"));
    // Set before initState(), so that the state knows its page from the first step on.
    m_state->baglam = this;
    m_state->initState();

    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    m_bar = new KwAppBar(this, m_state->baslik());
    QToolButton *onay = m_bar->ikonAksiyonu(KwIkon::onay, L("kaydetButonu"));
    connect(onay, &QToolButton::clicked, this, [this] { kaydet(); });
    kolon->addWidget(m_bar);

    auto *icerik = new QWidget;
    auto *f = new QVBoxLayout(icerik);
    f->setContentsMargins(12, 12, 12, 12);
    auto *bilgi = new QLabel(dil("recete_bilgileri"));
    bilgi->setProperty("kwRol", L("temaYariKalin"));
    f->addWidget(bilgi);
    // The state is a child of the page and may be destroyed before the widgets that call it. The
    // callbacks therefore hold this guarded pointer and do nothing once it is null.
    QPointer<UretimReceteYonetimPageState> s(m_state);
    // The helper captures by reference and may be used only within this constructor. The onChanged
    // callback outlives it, so it takes its own copies of the pointer and the key.
    auto alan = [&](const char *anahtar, const QString &etiket, std::optional<int> sinir) {
        KwInputFieldV2::Ayarlar a;
        const QVariant v = m_state->master().value(L(anahtar));
        a.initialValue = KavDeger::bos(v) ? QString() : v.toString();
        a.labeltext = etiket;
        a.formDesign = true;
        // Only NAME passes a limit, 51; the other two fields pass none.
        a.maxLength = sinir;
        const QString k = L(anahtar);
        a.onChanged = [s, k](const QString &t) {
            if (s)
                s->alanYaz(k, t);
        };
        auto *w = new KwInputFieldV2(a);
        w->setObjectName(k);
        f->addWidget(w);
    };
    alan("CODE", dil("recete_kodu"), std::nullopt);
    alan("NAME", dil("recete_adi"), 51);
    alan("CYPHCODE", dil("Reçete Yetki Kodu"), std::nullopt);
    auto *degiskenler = new QPushButton(dil("Kullanıcı değişkenleri"));
    degiskenler->setObjectName(L("kullaniciDegiskenleri"));
    degiskenler->setFlat(true);
    connect(degiskenler, &QPushButton::clicked, this, [s] {
        if (s)
            s->kullaniciDegiskenleriModal();
    });
    f->addWidget(degiskenler, 0, Qt::AlignLeft);

    auto *bant = new QWidget;
    // A plain child widget does not paint its palette's Window colour by itself; without this the
    // band would stay unfilled behind its white text.
    bant->setAutoFillBackground(true);
    QPalette p = bant->palette();
    p.setColor(QPalette::Window, Static::renkGetir());
    p.setColor(QPalette::WindowText, Qt::white);
    bant->setPalette(p);
    auto *bantSatir = new QHBoxLayout(bant);
    auto *kalemler = new QLabel(dil("recete_kalemleri"));
    bantSatir->addWidget(kalemler, 1);
    auto *yeni = new QPushButton(dil("yeni_urun"));
    yeni->setObjectName(L("yeniUrun"));
    connect(yeni, &QPushButton::clicked, this, [s] {
        if (s)
            s->detayEkle();
    });
    bantSatir->addWidget(yeni);
    f->addWidget(bant);

    // The rows have a layout of their own, so ciz() can clear them without touching the fields
    // above or the text being typed there.
    m_satirlar = new QVBoxLayout;
    m_satirlar->setContentsMargins(0, 0, 0, 0);
    f->addLayout(m_satirlar);
    f->addStretch(1);
    kolon->addWidget(KwListeCercevesi::kaydirmali(icerik), 1);

    // queued: a row's own action has returned before the rows are drawn again
    connect(m_state, &UretimReceteYonetimPageState::degisti, this, &UretimReceteYonetimPage::ciz, Qt::QueuedConnection);
    // Drawn directly once, because a change signalled during initState() came before the
    // connection above was made.
    ciz();
}

// Waits for the state's save and closes with its result. An empty optional leaves the page open,
// and the guarded pointer covers a page closed during the wait.
QCoro::Task<void> UretimReceteYonetimPage::kaydet()
{
    QPointer<UretimReceteYonetimPage> ben(this);
    const std::optional<QVariant> sonuc = co_await m_state->kaydet();
    if (ben && sonuc)
        kwSayfaKapat(this, *sonuc);
}

// Throws away all rows and builds them again from the state's list. The actions of a row hold its
// index, so a change in the list's order or length has to be followed by this redraw before the
// rows are used again.
void UretimReceteYonetimPage::ciz()
{
    m_bar->setBaslik(m_state->baslik());
    KwListeCercevesi::temizle(m_satirlar);
    const QList<QVariantMap> &l = m_state->detaylar();
    // Each row's slidable view is given the whole list together with its own index, so the list is
    // converted once, ahead of the loop.
    QVariantList satirlar;
    for (const QVariantMap &d : l)
        satirlar << d;
    QPointer<UretimReceteYonetimPageState> s(m_state);
    for (int i = 0; i < l.size(); ++i) {
        const QVariantMap &d = l.at(i);
        auto *satir = new QWidget;
        auto *yatay = new QHBoxLayout(satir);
        // Type 0, or a line without a type, counts as incoming and gets the green downward arrow;
        // other types get the upward one. The property keeps the result readable on the icon.
        const bool giren = KavDeger::tamsayi(d.value(L("LINETYPE")), 0) == 0;
        auto *ikon = new QLabel;
        ikon->setObjectName(L("satirIkonu"));
        ikon->setProperty("giren", giren);
        ikon->setPixmap(giren ? KwIkon::pixmap(KwIkon::glifKodu(L("arrow_downward")), QColor(0x2e, 0x7d, 0x32))
                              : KwIkon::pixmap(KwIkon::glifKodu(L("arrow_upward")), Static::renkGetir()));
        yatay->addWidget(ikon);
        auto *orta = new QVBoxLayout;
        auto *baslik = new QLabel(UretimReceteYonetimPageState::satirBasligi(d));
        // The title comes from the recipe's data, so plain text keeps characters such as < from
        // being read as markup.
        baslik->setTextFormat(Qt::PlainText);
        orta->addWidget(baslik);
        auto *miktar = new QLabel(UretimReceteYonetimPageState::satirMiktarMetni(d));
        miktar->setObjectName(L("satirMiktari"));
        miktar->setTextFormat(Qt::PlainText);
        orta->addWidget(miktar);
        auto *varyant = new QLabel;
        varyant->setTextFormat(Qt::RichText);
        // This label must be rich text for the bold prefix, so the explanation is escaped first: a
        // typed "a<b" then appears as typed and does not open a tag.
        const QString aciklama = d.value(L("BOMLINEEXP")).toString().toHtmlEscaped();
        varyant->setText(UretimReceteYonetimPageState::varyantli(d)
                ? L("<b>") + dil("Varyant: ").toHtmlEscaped() + L("</b>") + aciklama
                : aciklama);
        orta->addWidget(varyant);
        yatay->addLayout(orta, 1);
        auto *sag = new QVBoxLayout;
        // A line with no scrap, or with 0, gets no percentage label, and its cost moves to the top
        // of the column.
        const double fire = KavDeger::sayi(d.value(L("SCRAPFACT")));
        if (fire > 0) {
            auto *f = new QLabel(L("% ") + Ortak::formatMoney(fire));
            f->setStyleSheet(L("color: red"));
            sag->addWidget(f, 0, Qt::AlignRight);
        }
        auto *tm = new QLabel(UretimReceteYonetimPageState::satirMaliyetMetni(d));
        tm->setObjectName(L("satirMaliyeti"));
        sag->addWidget(tm, 0, Qt::AlignRight);
        yatay->addLayout(sag);

        KwSlidableListView::Ayarlar a;
        a.rows = satirlar;
        a.index = i;
        a.child = satir;
        const QColor kirmizi(0xc6, 0x28, 0x28);
        a.endActions = QList<KwSlidableListView::Eylem> { { kirmizi, KwIkon::ikon(KwIkon::sil, Qt::white), dil("sil"),
            L("btnSil") } };
        a.onTap = [s, i](QVariantMap) {
            // The index is captured by value and the row's map passed by the view is ignored: the
            // state looks the line up by its position.
            if (s)
                s->satirDuzenle(i);
        };
        a.onAction = [s, i](QVariantMap, QString id) {
            // The id is the one given to the delete action above; the two texts must match or the
            // swipe button does nothing.
            if (s && id == L("btnSil"))
                s->satirSil(i);
        };
        auto *v = new KwSlidableListView(a);
        // Names follow the position, so the first row is satir_0, and they are given out afresh at
        // each redraw.
        v->setObjectName(L("satir_") + QString::number(i));
        m_satirlar->addWidget(v);
    }
}
