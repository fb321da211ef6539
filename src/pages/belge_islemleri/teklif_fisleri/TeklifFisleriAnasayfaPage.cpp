/*
 * Draws the quotation board: the constructor builds one column per stage of the state's stage
 * list, and the widgets that change are kept in m_kolonlar. Data flows one way, since the state
 * loads the lists and emits degisti, and ciz then refills counts, totals and cards from
 * kolonSatirlari. Presses travel back, as each card button hands its own row to the state, which
 * runs the menu or the revision. The columns and the error holder must exist before the first ciz,
 * and the signal must be connected before the first load starts.
 */
#include "TeklifFisleriAnasayfaPage.h"

#include "KavTarih.h"
#include "KwListeCercevesi.h"
#include "KwIkon.h"
#include "KwListeParcalari.h"
#include "Ortak.h"
#include "Static.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t gonderIkonu = 0xe569; // near_me
constexpr char16_t kisiIkonu = 0xe7fd; // person
constexpr char16_t ayarIkonu = 0xe8b8; // settings
// Doubled in kolonYap to give a column's greatest width, so a column may range from 200 to 500
// pixels.
constexpr int kolonGenisligi = 250;
constexpr int enAzKolonGenisligi = 200;

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QFrame *ayrac()
{
    auto *f = new QFrame;
    f->setFrameShape(QFrame::HLine);
    f->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
    return f;
}

QLabel *ikonEtiketi(char16_t ikon, const QColor &renk)
{
    auto *l = new QLabel;
    l->setPixmap(KwIkon::pixmap(ikon, renk, 20));
    return l;
}

// An invalid colour, the default, adds no colour rule, so the label keeps the colour it would have
// anyway.
QLabel *kalin(const QString &yazi, const QColor &renk = QColor())
{
    auto *l = new QLabel(yazi);
    QString stil = QStringLiteral("font-weight: bold;");
    if (renk.isValid())
        stil += QStringLiteral(" color: %1;").arg(renk.name());
    l->setStyleSheet(stil);
    return l;
}

// The name serves both as object name and as style selector. QLabel derives from QFrame, so a rule
// for plain QFrame would also draw the border around every label inside the card.
QFrame *kart(const QString &ad)
{
    auto *f = new QFrame;
    f->setObjectName(ad);
    f->setFrameShape(QFrame::StyledPanel);
    f->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: white; border: 1px solid #e0e0e0; border-radius: 6px; }").arg(ad));
    return f;
}

} // namespace

TeklifFisleriAnasayfaPage::TeklifFisleriAnasayfaPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new TeklifFisleriAnasayfaPageState(this))
{
    setObjectName(QStringLiteral("teklifFisleriAnasayfaPage"));
    // Set before any load or press, because the state opens its dialogs and the entry page over
    // this widget.
    m_state->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(QStringLiteral("Teklif fişleri")));
    QToolButton *gonder = cerceve->baslikCubugu()->ikonAksiyonu(gonderIkonu, QStringLiteral("gonderButonu"));
    connect(gonder, &QToolButton::clicked, this, [this] { m_state->gonder(); });

    auto *satir = new QWidget;
    auto *kolonlar = new QHBoxLayout(satir);
    // The columns share the window's width; below their least width the row scrolls.
    for (const QVariantMap &a : std::as_const(m_state->back().asamalar))
        kolonlar->addWidget(kolonYap(a), 1);
    auto *alan = new QScrollArea;
    alan->setObjectName(QStringLiteral("kolonAlani"));
    alan->setFrameShape(QFrame::NoFrame);
    alan->setWidgetResizable(true);
    // Only sideways scrolling belongs to the row; each column scrolls its own cards up and down.
    alan->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alan->setWidget(satir);
    // The load error gets a holder of its own above the columns, so ciz can empty it without
    // touching the rest of the frame.
    auto *hataYeri = new QWidget;
    m_hataYeri = new QVBoxLayout(hataYeri);
    m_hataYeri->setContentsMargins(0, 0, 0, 0);
    cerceve->kolon()->addWidget(hataYeri);
    cerceve->govdeEkle(alan);

    // Connected ahead of the load, which emits degisti a first time once the salesmen are known
    // and again when the lists have arrived.
    connect(m_state, &TeklifFisleriAnasayfaPageState::degisti, this, &TeklifFisleriAnasayfaPage::ciz);
    ciz();
    // not waited for: the columns stay empty until the lists are in
    m_state->listeleriOlustur();
}

QString TeklifFisleriAnasayfaPage::adetMetni(const QList<QVariantMap> &satirlar)
{
    return Static::getLangData(QStringLiteral("%1 Adet")).arg(satirlar.size());
}

QString TeklifFisleriAnasayfaPage::toplamMetni(const QList<QVariantMap> &satirlar)
{
    // A missing or unreadable NETTOTAL converts to 0, so such a row counts in the number of cards
    // but adds nothing here.
    double toplam = 0;
    for (const QVariantMap &s : satirlar)
        toplam += s.value(QStringLiteral("NETTOTAL")).toDouble();
    return QStringLiteral("₺ ") + Ortak::formatMoney(toplam);
}

QString TeklifFisleriAnasayfaPage::tarihMetni(const QVariant &tarih)
{
    QDateTime t = tarih.toDateTime();
    // Text is read by KavTarih alone, replacing the conversion tried above; date values keep that
    // conversion. Whatever stays invalid falls through to the 1970 date.
    if (tarih.typeId() == QMetaType::QString) {
        const auto k = KavTarih::oku(tarih.toString());
        t = k ? k->zaman : QDateTime();
    }
    if (!t.isValid())
        t = QDateTime(QDate(1970, 1, 1), QTime(0, 0));
    return Ortak::formatDatetime(t);
}

// Builds the empty shell of a column once. The labels and the card layout go into m_kolonlar,
// through which ciz fills them on every redraw.
QWidget *TeklifFisleriAnasayfaPage::kolonYap(const QVariantMap &asama)
{
    const QColor renk = asama.value(QStringLiteral("renk")).value<QColor>();
    auto *kolon = new QWidget;
    kolon->setObjectName(QStringLiteral("kolon_") + asama.value(QStringLiteral("id")).toString());
    kolon->setMinimumWidth(enAzKolonGenisligi);
    kolon->setMaximumWidth(kolonGenisligi * 2);
    auto *dikey = new QVBoxLayout(kolon);
    dikey->setContentsMargins(0, 0, 0, 0);

    auto *bas = kart(QStringLiteral("kolonBasi"));
    // One fixed height for all heads keeps the card lists of neighbouring columns starting on the
    // same line.
    bas->setFixedHeight(105);
    auto *basKolon = new QVBoxLayout(bas);
    auto *ilk = new QHBoxLayout;
    ilk->addWidget(ikonEtiketi(char16_t(asama.value(QStringLiteral("icon")).toInt()), renk));
    auto *ad = kalin(Static::getLangData(asama.value(QStringLiteral("sayfaAdi")).toString()), renk);
    ad->setObjectName(QStringLiteral("kolonAdi"));
    ilk->addWidget(ad, 1);
    basKolon->addLayout(ilk);
    auto *ikinci = new QHBoxLayout;
    auto *adet = new QLabel;
    adet->setObjectName(QStringLiteral("kolonAdedi"));
    ikinci->addWidget(adet);
    ikinci->addStretch();
    auto *toplam = kalin(QString());
    toplam->setObjectName(QStringLiteral("kolonToplami"));
    ikinci->addWidget(toplam);
    basKolon->addLayout(ikinci);
    dikey->addWidget(bas);

    auto *liste = new QWidget;
    auto *kartlar = new QVBoxLayout(liste);
    kartlar->setContentsMargins(0, 0, 0, 0);
    auto *alan = new QScrollArea;
    alan->setFrameShape(QFrame::NoFrame);
    alan->setWidgetResizable(true);
    alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alan->setWidget(liste);
    dikey->addWidget(alan, 1);
    // Kolon is filled by position, so this order must follow the order of its fields.
    m_kolonlar.append({ asama, adet, toplam, kartlar });
    return kolon;
}

// The card keeps no link to the state's lists: both buttons capture a copy of the row, which stays
// valid when a reload replaces those lists.
QWidget *TeklifFisleriAnasayfaPage::kartYap(const QVariantMap &satir, const QColor &renk, bool dugmeli)
{
    auto *k = kart(QStringLiteral("teklifKarti"));
    auto *kolon = new QVBoxLayout(k);
    auto *ust = new QHBoxLayout;
    ust->addWidget(ikonEtiketi(kisiIkonu, Qt::darkGray));
    auto *cari = KwListeParcalari::etiket(metin(satir.value(QStringLiteral("CLCARD_DEFINITION"))));
    cari->setObjectName(QStringLiteral("kartCari"));
    cari->setWordWrap(true);
    ust->addWidget(cari, 1);
    kolon->addLayout(ust);
    kolon->addWidget(ayrac());
    auto *alt = new QHBoxLayout;
    auto *tarih = new QLabel(tarihMetni(satir.value(QStringLiteral("DATE_"))));
    tarih->setObjectName(QStringLiteral("kartTarihi"));
    alt->addWidget(tarih);
    alt->addStretch();
    auto *tutar = kalin(QStringLiteral("₺ ") + Ortak::formatMoney(satir.value(QStringLiteral("NETTOTAL"))));
    tutar->setObjectName(QStringLiteral("kartTutari"));
    alt->addWidget(tutar);
    kolon->addLayout(alt);
    if (dugmeli) {
        kolon->addWidget(ayrac());
        auto *dugmeler = new QHBoxLayout;
        auto *islemler
            = new QPushButton(KwIkon::ikon(ayarIkonu, renk), Static::getLangData(QStringLiteral("İşlemler")));
        islemler->setObjectName(QStringLiteral("islemlerButonu"));
        islemler->setFlat(true);
        connect(islemler, &QPushButton::clicked, this, [this, satir] { m_state->islemler(satir); });
        dugmeler->addWidget(islemler);
        dugmeler->addStretch();
        auto *duzenle
            = new QPushButton(KwIkon::ikon(KwIkon::duzenle, renk), Static::getLangData(QStringLiteral("Düzenle")));
        duzenle->setObjectName(QStringLiteral("duzenleButonu"));
        duzenle->setFlat(true);
        // Kind 4 revises the quotation; the conversions, kinds 1 to 3, are reached through the
        // menu button.
        connect(duzenle, &QPushButton::clicked, this, [this, satir] { m_state->teklifDuzenle(satir, 4); });
        dugmeler->addWidget(duzenle);
        kolon->addLayout(dugmeler);
    }
    return k;
}

// Redraws everything from the state and keeps nothing of the old cards, so it can run after any
// change and any number of times.
void TeklifFisleriAnasayfaPage::ciz()
{
    KwListeCercevesi::temizle(m_hataYeri);
    // The retry runs the whole load again. The flag beside the reason says whether open or refused
    // quotations of an earlier load are still on show; the local unsent ones don't count for it.
    if (m_state->yuklenemedi)
        KwListeCercevesi::yuklemeHatasiEkle(m_hataYeri, [this] { m_state->listeleriOlustur(); },
            { m_state->hataNedeni, !m_state->acikTeklifler.isEmpty() || !m_state->reddedilenTeklifler.isEmpty() });
    for (const Kolon &k : std::as_const(m_kolonlar)) {
        const QList<QVariantMap> satirlar = m_state->kolonSatirlari(k.asama);
        k.adet->setText(adetMetni(satirlar));
        k.toplam->setText(toplamMetni(satirlar));
        // a card's button may be the one whose press led here
        while (QLayoutItem *i = k.kartlar->takeAt(0)) {
            // takeAt hands the layout item over, so it is deleted here. The closing stretch is an
            // item without a widget, hence the test. Until the event loop deletes a card it
            // remains a child of the list, and hiding it keeps it from showing among the new ones.
            if (QWidget *w = i->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete i;
        }
        // Stage -2 holds the local unsent quotations, whose cards get no buttons.
        const bool dugmeli = k.asama.value(QStringLiteral("id")).toInt() != -2;
        const QColor renk = k.asama.value(QStringLiteral("renk")).value<QColor>();
        for (const QVariantMap &s : satirlar)
            k.kartlar->addWidget(kartYap(s, renk, dugmeli));
        // Has to come last: it takes up the spare height and so keeps a few cards at the top. The
        // loop above removes it on the next redraw.
        k.kartlar->addStretch();
    }
}
