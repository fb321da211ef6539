/*
 * Offers a bulk change of document lines: a group code row and a VAT row, each shown only with its
 * right, and a confirm button in the title bar. The values live in the state object; the controls
 * call into it, its degisti signal queues a redraw, and ciz rebuilds the rows from what the state
 * then holds. The confirm button does not close the page itself: that happens when the state emits
 * kapat.
 */
#include "TopluKalemDuzenlePage.h"

#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "Ortak.h"
#include "Static.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Material glyphs: attach_money and percent.
constexpr char16_t paraIkonu = 0xe227;
constexpr char16_t yuzdeIkonu = 0xeb58;

QIcon ikon(char16_t glif)
{
    return KwIkon::ikon(glif, QColor(33, 33, 33));
}

} // namespace

TopluKalemDuzenlePage::TopluKalemDuzenlePage(M_CLCARD cari, QVariantList satirlar, qint64 fiyatTipi, QWidget *parent)
    : QWidget(parent)
    , m_state(new TopluKalemDuzenlePageState(std::move(cari), std::move(satirlar), fiyatTipi, this))
    , m_icerik(new QVBoxLayout)
{
    setObjectName(L("topluKalemDuzenlePage"));
    // The state opens its group code picker over this widget, so it must be set before the picker
    // button can be pressed.
    m_state->baglam = this;
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, m_state->cari.metin(L("DEFINITION_")));
    connect(bar->ikonAksiyonu(KwIkon::onay, L("onayButonu")), &QToolButton::clicked, this,
        [this] { m_state->islemiTamamla(); });
    kolon->addWidget(bar);
    kolon->addLayout(m_icerik);
    kolon->addStretch(1);
    connect(m_state, &TopluKalemDuzenlePageState::kapat, this, [this] { kwSayfaKapat(this); });
    // Never redrawn inside the signal of a control that the redraw removes.
    connect(m_state, &TopluKalemDuzenlePageState::degisti, this,
        [this] { QTimer::singleShot(0, this, &TopluKalemDuzenlePage::ciz); });
    // The first drawing can be made directly, as no control exists yet whose signal could be
    // running.
    ciz();
}

// The page is created without a parent, so whoever receives it has to take ownership.
QWidget *TopluKalemDuzenlePage::argumanlardan(const QVariantMap &a)
{
    return new TopluKalemDuzenlePage(M_CLCARD::fromJson(a.value(L("cari")).toMap()), a.value(L("satirlar")).toList(),
        a.value(L("fiyatTipi"), 2).toLongLong());
}

void TopluKalemDuzenlePage::ciz()
{
    // takeAt only detaches an item and leaves both it and its widget to be freed here. The widget
    // goes through deleteLater, the item at once.
    while (QLayoutItem *i = m_icerik->takeAt(0)) {
        if (QWidget *w = i->widget())
            w->deleteLater();
        delete i;
    }
    TopluKalemDuzenlePageState *s = m_state;
    if (TopluKalemDuzenlePageState::fiyatYetkisi()) {
        auto *satir = new QWidget;
        satir->setObjectName(L("grupKoduSatiri"));
        auto *yatay = new QHBoxLayout(satir);
        yatay->setContentsMargins(0, 0, 0, 0);
        const QString baslik
            = s->grupKodu.isEmpty() ? Static::getLangData(L("Grup kodu seçmek için dokunun")) : s->grupKodu;
        auto *sec = new QPushButton(ikon(paraIkonu),
            baslik + L("\n") + Static::getLangData(L("Grup kodu seçerek işleme devam edebilirsiniz.")));
        sec->setObjectName(L("grupKoduButonu"));
        sec->setFlat(true);
        sec->setStyleSheet(L("text-align: left"));
        connect(sec, &QPushButton::clicked, this, [s] { s->belgeKodTanimSecModal(); });
        yatay->addWidget(sec, 1);
        // The delete button exists only while a code is held, which is why both choosing and
        // clearing a code need a redraw.
        if (!s->grupKodu.isEmpty()) {
            auto *sil = new QToolButton;
            sil->setObjectName(L("grupKoduSilButonu"));
            sil->setIcon(ikon(KwIkon::sil));
            connect(sil, &QToolButton::clicked, this, [s] { s->grupKoduSil(); });
            yatay->addWidget(sil);
        }
        m_icerik->addWidget(satir);
    }
    auto *ayrac = new QFrame;
    ayrac->setFrameShape(QFrame::HLine);
    m_icerik->addWidget(ayrac);
    if (TopluKalemDuzenlePageState::kdvYetkisi()) {
        auto *satir = new QWidget;
        satir->setObjectName(L("kdvSatiri"));
        auto *yatay = new QHBoxLayout(satir);
        yatay->setContentsMargins(0, 0, 0, 0);
        auto *kutu = new QCheckBox(Static::getLangData(L("Girilen kdv oranını tüm ürünlere yansıt")));
        kutu->setObjectName(L("kdvDegistir"));
        kutu->setChecked(s->degerler.value(L("kdvDegistir")).toBool());
        // clicked answers the user alone; toggled would also fire when setChecked restores the
        // held value.
        connect(kutu, &QCheckBox::clicked, this, [s](bool b) { s->kdvDegistir(b); });
        auto *metinler = new QVBoxLayout;
        metinler->addWidget(kutu);
        auto *alt = new QLabel(Static::getLangData(
            L("Bu işlem riskli olabilir. Bu özelliği kullanmadan önce, lütfen son kontrolleriniz yapınız.")));
        alt->setWordWrap(true);
        metinler->addWidget(alt);
        yatay->addLayout(metinler, 1);
        KwSayiAlani::Ayarlar a;
        // shown again from the held rate, which is then what applies
        a.deger = s->degerler.value(L("secilenKdvOrani")).toDouble();
        // Caps the rate at 100 percent in the field; the state's kdvOraniYazildi stores what it is
        // given without a check.
        a.enCok = 100;
        a.basIkon = ikon(yuzdeIkonu);
        a.selectAll = true;
        // This call emits no degisti, so typing does not rebuild the row and take the field away
        // from under the cursor.
        a.degisti = [s](double d) { s->kdvOraniYazildi(d); };
        // The submitted number is ignored: islemiTamamla reads the rate held in degerler, which
        // the degisti callback above fills.
        a.onSubmit = [s](double) { s->islemiTamamla(); };
        auto *alan = new KwSayiAlani(a);
        alan->setMaximumWidth(120);
        alan->satir()->setObjectName(L("kdvOrani"));
        yatay->addWidget(alan);
        m_icerik->addWidget(satir);
    }
}
