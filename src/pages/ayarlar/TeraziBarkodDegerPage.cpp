/*
 * Edits a list of pairs, BOLUM and DEGER, that TeraziBarkodDegerPageState keeps. The page holds
 * just the two input fields and the column of rows. Adding and deleting go to the state first,
 * then yenidenCiz() draws the rows again from satirlar(). A row is known by its position in that
 * list, so the rows have to be redrawn after each change.
 */
#include "TeraziBarkodDegerPage.h"

#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwTema.h"
#include "Static.h"
#include "TeraziBarkodDegerPageState.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t onayIkonu = 0xe5ca; // check
constexpr char16_t ekleIkonu = 0xe145; // add
constexpr char16_t silIkonu = 0xe872;  // delete

QString dil(const QString &anahtar)
{
    return Static::getLangData(anahtar);
}

QFrame *ayrac()
{
    auto *c = new QFrame;
    c->setFrameShape(QFrame::HLine);
    c->setFrameShadow(QFrame::Sunken);
    return c;
}

} // namespace

TeraziBarkodDegerPage::TeraziBarkodDegerPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("teraziBarkodDegerPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, dil(QStringLiteral("terazi_barkod_degerleri")));
    QToolButton *tamam = bar->ikonAksiyonu(onayIkonu, QStringLiteral("kapatButonu"));
    // The rows are already in the settings map.
    connect(tamam, &QToolButton::clicked, this, [this] { kwSayfaKapat(this); });
    kolon->addWidget(bar);

    auto *giris = new QHBoxLayout;
    giris->setContentsMargins(8, 8, 8, 8);
    m_bolum = new QLineEdit;
    m_bolum->setObjectName(QStringLiteral("bolumAlani"));
    m_bolum->setPlaceholderText(dil(QStringLiteral("Bölüm")));
    m_deger = new QLineEdit;
    m_deger->setObjectName(QStringLiteral("degerAlani"));
    m_deger->setPlaceholderText(dil(QStringLiteral("Değer")));
    auto *ekleButonu = new QToolButton;
    ekleButonu->setObjectName(QStringLiteral("ekleButonu"));
    ekleButonu->setToolTip(dil(QStringLiteral("ekle")));
    ekleButonu->setIcon(KwIkon::ikon(ekleIkonu, KwTema::renk()));
    connect(ekleButonu, &QToolButton::clicked, this, &TeraziBarkodDegerPage::ekle);
    // a caption above each field stays when the field holds a text
    const auto baslikli = [](const QString &baslik, QLineEdit *alan) {
        auto *kutu = new QWidget;
        auto *k = new QVBoxLayout(kutu);
        k->setContentsMargins(0, 0, 0, 0);
        auto *etiket = new QLabel(baslik);
        // The buddy ties the caption to its field, so a shortcut in the caption would move the
        // focus there.
        etiket->setBuddy(alan);
        k->addWidget(etiket);
        k->addWidget(alan);
        return kutu;
    };
    giris->addWidget(baslikli(dil(QStringLiteral("Bölüm")), m_bolum), 3);
    giris->addWidget(baslikli(dil(QStringLiteral("Değer")), m_deger), 6);
    // Aligned to the bottom, the button sits level with the inputs and not with the captions above
    // them. The stretch factors 3, 6 and 1 share out the width.
    giris->addWidget(ekleButonu, 1, Qt::AlignBottom);
    kolon->addLayout(giris);
    kolon->addWidget(ayrac());

    auto *icerik = new QWidget;
    m_satirlar = new QVBoxLayout(icerik);
    m_satirlar->setContentsMargins(8, 0, 8, 0);
    auto *kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidget(icerik);
    kolon->addWidget(kaydirma, 1);
    // Comes last, as it needs the m_satirlar column created above.
    yenidenCiz();
}

// When the state refuses the pair, the method returns before clearing, so the typed texts stay for
// correction. After success both fields are emptied for the next pair.
void TeraziBarkodDegerPage::ekle()
{
    if (!TeraziBarkodDegerPageState::ekle(m_bolum->text(), m_deger->text()))
        return;
    m_bolum->clear();
    m_deger->clear();
    yenidenCiz();
}

// `sira` is the position in satirlar() at the last redraw. Deleting row 1 of 0, 1, 2 moves the old
// row 2 to position 1, and the redraw gives its button that new number.
void TeraziBarkodDegerPage::sil(int sira)
{
    TeraziBarkodDegerPageState::sil(sira);
    yenidenCiz();
}

void TeraziBarkodDegerPage::yenidenCiz()
{
    // Taking index 0 until nothing is left empties the column, separators and stretch included. A
    // layout item doesn't own its widget, so both are disposed of; the stretch has no widget,
    // hence the check. deleteLater() lets events still running for an old row finish first.
    while (QLayoutItem *o = m_satirlar->takeAt(0)) {
        if (o->widget())
            o->widget()->deleteLater();
        delete o;
    }
    // Works on a copy of the list, and the index of this loop is what each delete button captures.
    const QVariantList satirlar = TeraziBarkodDegerPageState::satirlar();
    for (int i = 0; i < satirlar.size(); ++i) {
        const QVariantMap s = satirlar.at(i).toMap();
        auto *satir = new QWidget;
        satir->setObjectName(QStringLiteral("barkodSatiri"));
        auto *h = new QHBoxLayout(satir);
        h->setContentsMargins(0, 4, 0, 4);
        auto *bolum = new QLabel(s.value(QStringLiteral("BOLUM")).toString());
        QFont f = bolum->font();
        f.setBold(true);
        bolum->setFont(f);
        h->addWidget(bolum);
        // The value label takes the free width, which keeps the delete buttons in line at the
        // right edge.
        h->addWidget(new QLabel(s.value(QStringLiteral("DEGER")).toString()), 1);
        auto *silButonu = new QToolButton;
        silButonu->setObjectName(QStringLiteral("silButonu"));
        silButonu->setToolTip(dil(QStringLiteral("sil")));
        silButonu->setIcon(KwIkon::ikon(silIkonu, KwTema::renk()));
        // The row is rebuilt after the click has returned.
        connect(silButonu, &QToolButton::clicked, this, [this, i] { QTimer::singleShot(0, this, [this, i] { sil(i); }); });
        h->addWidget(silButonu);
        m_satirlar->addWidget(satir);
        m_satirlar->addWidget(ayrac());
    }
    // The stretch was removed with the old rows, so it is added again to hold a short list at the
    // top.
    m_satirlar->addStretch(1);
}
