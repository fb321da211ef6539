/*
 * Lays out the common frame of a list page: a title bar, then whatever is added below it in call
 * order, and an optional filter drawer beside that column. The constructor installs the page's
 * layout and must come first, as the other layout methods add to what it made. List methods hand
 * back the inner layout, which the page fills with rows, empties with temizle() and fills again.
 * Status lines and the load error band go into that same layout, so a redraw clears them along
 * with the rows.
 */
#include "KwListeCercevesi.h"

#include "BllLog.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwTema.h"
#include "Static.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

KwListeCercevesi::KwListeCercevesi(QWidget *sayfa, const QString &baslik, KwAppBar::Gorunum gorunum)
    : QWidget(sayfa)
    , m_sayfa(sayfa)
    , m_baslik(new KwAppBar(sayfa, baslik, gorunum))
    , m_kolon(new QVBoxLayout)
{
    setObjectName(QStringLiteral("listeCercevesi"));
    // The frame sets the page's own layout, so the page must not have one already.
    auto *dis = new QVBoxLayout(sayfa);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(this);
    // A horizontal root: the column takes all spare width, and the drawer is later appended at its
    // end.
    auto *kok = new QHBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->addLayout(m_kolon, 1);
    m_kolon->addWidget(m_baslik);
}

KwSearchBar *KwListeCercevesi::aramaEkle(KwSearchBar::Ayarlar a, const QString &ad)
{
    auto *b = new KwSearchBar(std::move(a));
    b->setObjectName(ad);
    m_kolon->addWidget(b);
    return b;
}

QVBoxLayout *KwListeCercevesi::listeEkle(bool kenarsiz)
{
    QVBoxLayout *liste = nullptr;
    // The stretch of 1 gives the scroll area the height left by the fixed parts.
    m_kolon->addWidget(kaydirmaliListe(&liste, kenarsiz), 1);
    return liste;
}

void KwListeCercevesi::govdeEkle(QWidget *govde)
{
    m_kolon->addWidget(govde, 1);
}

QToolButton *KwListeCercevesi::altEylemEkle(const QString &ad, char16_t glif)
{
    auto *satir = new QHBoxLayout;
    satir->setContentsMargins(12, 6, 16, 16);
    // The stretch pushes the button to the end of the row.
    satir->addStretch(1);
    auto *b = new QToolButton;
    b->setObjectName(ad);
    b->setIcon(KwIkon::ikon(glif, Qt::white, 28));
    b->setIconSize(QSize(28, 28));
    b->setFixedSize(56, 56);
    // The radius is half of the 56 pixel side, which makes the button a circle; change both
    // together.
    b->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border-radius: 28px; }").arg(KwTema::css(KwTema::renk())));
    satir->addWidget(b);
    m_kolon->addLayout(satir);
    return b;
}

QVBoxLayout *KwListeCercevesi::sekmeEkle(const QString &baslik, KwSearchBar *arama, bool kenarsiz)
{
    // The first call creates the tab widget and places it as the body; later calls add tabs to it.
    // Its place in the column is therefore set by the first call.
    if (!m_sekmeler) {
        m_sekmeler = new QTabWidget;
        m_sekmeler->setObjectName(QStringLiteral("sekmeler"));
        govdeEkle(m_sekmeler);
    }
    auto *sekme = new QWidget;
    auto *k = new QVBoxLayout(sekme);
    if (arama)
        k->addWidget(arama);
    QVBoxLayout *liste = nullptr;
    k->addWidget(kaydirmaliListe(&liste, kenarsiz), 1);
    m_sekmeler->addTab(sekme, baslik);
    return liste;
}

// Returns the scroll area and, through `liste`, the layout inside it. That layout belongs to the
// content widget, so the caller fills it but must not delete it.
QWidget *KwListeCercevesi::kaydirmaliListe(QVBoxLayout **liste, bool kenarsiz)
{
    auto *icerik = new QWidget;
    *liste = new QVBoxLayout(icerik);
    if (kenarsiz)
        (*liste)->setContentsMargins(0, 0, 0, 0);
    return kaydirmali(icerik);
}

QScrollArea *KwListeCercevesi::kaydirmali(QWidget *icerik)
{
    auto *alan = new QScrollArea;
    alan->setFrameShape(QFrame::NoFrame);
    alan->setWidgetResizable(true);
    alan->setWidget(icerik);
    return alan;
}

// Empties a layout for a redraw. Nested layouts are emptied first, because deleting a layout does
// not delete the widgets it arranges. Widgets are destroyed at once, so this must not run inside a
// signal of a widget in the list.
void KwListeCercevesi::temizle(QLayout *liste)
{
    while (QLayoutItem *i = liste->takeAt(0)) {
        if (i->layout())
            temizle(i->layout());
        // Null for nested layouts and spacers, where the delete does nothing.
        delete i->widget();
        delete i;
    }
}

QWidget *KwListeCercevesi::durumEkle(QVBoxLayout *liste, Durum durum, const QString &ad)
{
    const char *anahtar = durum == Durum::Hata ? "Bir Hata Oluştu"
        : durum == Durum::Yukleniyor           ? "Lütfen Bekleyin.."
                                               : "Kayıt bulunamadı";
    auto *l = new QLabel(Static::getLangData(QString::fromUtf8(anahtar)));
    l->setObjectName(ad.isEmpty() ? QStringLiteral("listeDurumu") : ad);
    liste->addWidget(l, 0, Qt::AlignCenter);
    return l;
}

QWidget *KwListeCercevesi::yuklemeHatasiEkle(QBoxLayout *liste, std::function<void()> tekrar, const YuklemeHatasi &h)
{
    auto *bant = new QFrame;
    bant->setObjectName(QStringLiteral("yuklemeHatasi"));
    // The selector by name keeps the background from spreading to the labels and the button
    // inside.
    bant->setStyleSheet(QStringLiteral("#yuklemeHatasi { background: #fdecea; border-radius: 4px; }"));
    auto *satir = new QHBoxLayout(bant);
    auto *metinler = new QVBoxLayout;
    const auto yazi = [metinler](const QString &metin, const QString &ad) {
        // the service's text is shown as it came, never read as markup
        auto *l = new QLabel(metin);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setObjectName(ad);
        l->setStyleSheet(QStringLiteral("color: #b71c1c;"));
        metinler->addWidget(l);
    };
    yazi(Static::getLangData(QStringLiteral("Liste yüklenemedi.")), QStringLiteral("yuklemeHatasiMetni"));
    // A blank reason adds no line, so the band then has two lines of text instead of three.
    if (!h.neden.trimmed().isEmpty())
        yazi(h.neden.trimmed(), QStringLiteral("yuklemeHatasiNedeni"));
    yazi(Static::getLangData(h.eskiSatirlar ? QStringLiteral("Gösterilen kayıtlar önceki yüklemeden.")
                                            : QStringLiteral("Hiçbir kayıt yüklenmedi.")),
        QStringLiteral("yuklemeHatasiKalan"));
    satir->addLayout(metinler, 1);
    auto *dugme = new QPushButton(Static::getLangData(QStringLiteral("Tekrar Dene")));
    dugme->setObjectName(QStringLiteral("tekrarDene"));
    // Inside a dialog an auto-default button could be pressed by Enter typed in a field.
    dugme->setAutoDefault(false);
    satir->addWidget(dugme);
    // The redraw that the retry asks for deletes this button: not inside its own click.
    QObject::connect(dugme, &QPushButton::clicked, bant, [bant, tekrar = std::move(tekrar)] {
        // The parent is looked up at the press, when the band already sits in the list. As the
        // timer's context it lets the retry run even if the band is deleted first; without a
        // parent the band itself is the context.
        QTimer::singleShot(0, bant->parentWidget() ? bant->parentWidget() : bant, tekrar);
    });
    // Inserted at the top, above rows kept from an earlier load.
    liste->insertWidget(0, bant);
    return bant;
}

void KwListeCercevesi::yuklemeHatasiniKaydet(const QString &ne, const QString &neden)
{
    QString metin = ne + QStringLiteral(": ") + Static::getLangData(QStringLiteral("Liste yüklenemedi."));
    if (!neden.trimmed().isEmpty())
        metin += QLatin1Char(' ') + neden.trimmed();
    BllLog::logError(metin);
}

// Builds a combo box from rows with NAME and ID and reports the ID of a new choice. With IDs 3, 5,
// 7 and a selected value of "5", the second row is current. Without a match the first row stays
// current, and of duplicate IDs the last one wins.
QComboBox *KwListeCercevesi::secimKutusu(
    const QVariantList &liste, const QVariant &secili, std::function<void(const QVariant &)> degisti)
{
    auto *k = new QComboBox;
    for (const QVariant &v : liste) {
        const QVariantMap m = v.toMap();
        k->addItem(m.value(QStringLiteral("NAME")).toString(), m.value(QStringLiteral("ID")));
        if (m.value(QStringLiteral("ID")).toLongLong() == secili.toLongLong())
            k->setCurrentIndex(k->count() - 1);
    }
    // Connected after the filling, so setting the initial row does not call `degisti`.
    connect(k, &QComboBox::currentIndexChanged, k, [k, degisti = std::move(degisti)](int) {
        if (degisti)
            degisti(k->currentData());
    });
    return k;
}

void KwListeCercevesi::ayracEkle(QVBoxLayout *l)
{
    auto *c = new QFrame;
    c->setFrameShape(QFrame::HLine);
    l->addWidget(c);
}

QToolButton *KwListeCercevesi::ikonButonu(const QString &ad, char16_t glif, const QColor &renk, const QString &ipucu)
{
    auto *b = new QToolButton;
    b->setObjectName(ad);
    b->setAutoRaise(true);
    b->setIcon(KwIkon::ikon(glif, renk));
    if (!ipucu.isEmpty())
        b->setToolTip(ipucu);
    return b;
}

// Builds the hidden drawer and returns the empty layout between its heading and its buttons, where
// the page puts its filter fields. The callbacks that are set decide which buttons exist.
QVBoxLayout *KwListeCercevesi::cekmeceKur(Cekmece c)
{
    const QColor tema = palette().color(QPalette::Highlight);
    m_cekmece = new QFrame;
    m_cekmece->setObjectName(QStringLiteral("filtreCekmecesi"));
    m_cekmece->setFrameShape(QFrame::StyledPanel);
    m_cekmece->setFixedWidth(300);
    // Hidden explicitly, so that showing the page does not show the drawer with it.
    m_cekmece->setVisible(false);
    kwGeriKatmaniKur(m_cekmece);
    auto *k = new QVBoxLayout(m_cekmece);
    auto *ust = new QHBoxLayout;
    if (c.ikon) {
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(KwIkon::filtre, tema, 20));
        ust->addWidget(ikon);
    }
    // The given title is used only together with the close button; otherwise the heading is the
    // general filter text.
    auto *baslik = new QLabel(c.kapatDugmesi ? c.baslik : Static::getLangData(QStringLiteral("Filtre")));
    baslik->setTextFormat(Qt::PlainText);
    baslik->setObjectName(QStringLiteral("filtreBasligi"));
    if (!c.tamam) {
        QFont yazi = baslik->font();
        yazi.setBold(true);
        baslik->setFont(yazi);
    }
    ust->addWidget(baslik, 1);
    if (c.tamam) {
        auto *tamam = ikonButonu(c.tamamAdi, KwIkon::onay, tema);
        // The drawer closes before the callback runs. The clear and filter buttons below call
        // theirs directly and leave the drawer as it is.
        connect(tamam, &QToolButton::clicked, this, [this, f = c.tamam] {
            cekmeceyiAc(false);
            f();
        });
        ust->addWidget(tamam);
    }
    if (c.kapatDugmesi) {
        auto *kapat = ikonButonu(QStringLiteral("cekmeceKapat"), KwIkon::glifKodu(QStringLiteral("close")), tema,
            Static::getLangData(QStringLiteral("Kapat")));
        connect(kapat, &QToolButton::clicked, this, [this] { cekmeceyiAc(false); });
        ust->addWidget(kapat);
    }
    k->addLayout(ust);
    auto *alanlar = new QVBoxLayout;
    k->addLayout(alanlar);
    if (c.temizle) {
        auto *temizle = new QPushButton(Static::getLangData(QStringLiteral("Temizle")));
        temizle->setObjectName(QStringLiteral("filtreTemizle"));
        connect(temizle, &QPushButton::clicked, this, c.temizle);
        k->addWidget(temizle);
    }
    if (c.filtre) {
        auto *uygula = new QPushButton(Static::getLangData(QStringLiteral("Filtre")));
        uygula->setObjectName(QStringLiteral("filtreUygula"));
        uygula->setFixedHeight(50);
        connect(uygula, &QPushButton::clicked, this, c.filtre);
        k->addWidget(uygula);
    }
    k->addStretch();
    // The cast relies on the constructor having installed a QHBoxLayout as root; another root
    // layout type would make it undefined behaviour.
    static_cast<QHBoxLayout *>(layout())->addWidget(m_cekmece);
    return alanlar;
}

QToolButton *KwListeCercevesi::filtreButonu(char16_t glif, const QColor &renk)
{
    auto *b = ikonButonu(QStringLiteral("filtreButonu"), glif, renk);
    // The state is read at each press, so the button also follows a drawer that was closed by its
    // own buttons.
    connect(b, &QToolButton::clicked, this, [this] { cekmeceyiAc(!cekmeceAcik()); });
    m_baslik->aksiyonEkle(b);
    return b;
}

bool KwListeCercevesi::cekmeceAcik() const
{
    // Asks relative to the page: an opened drawer counts as open even while the page itself is not
    // on screen, where isVisible() would be false.
    return m_cekmece && m_cekmece->isVisibleTo(m_sayfa);
}

void KwListeCercevesi::cekmeceyiAc(bool acik)
{
    if (m_cekmece)
        m_cekmece->setVisible(acik);
}
