/*
 * Draws the variant picker from its state object and passes taps and entered quantities back to
 * it. The state is a child of the page, and its degisti signal runs ciz, which clears and rebuilds
 * the feature area and the variant rows, so widgets in those two places last only until the next
 * redraw. The constructor has to create both layouts and both tool buttons before the first ciz,
 * which writes into them, and it connects the signal before yukle starts the service calls.
 * Confirming awaits the state's check and closes the page with the chosen rows if there are some.
 */
#include "UrunEklemeOnayPage.h"

#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwSayiAlani.h"
#include "KwNavigator.h"
#include "Ortak.h"
#include "Static.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t karTanesi = 0xeb3b; // ac_unit
constexpr char16_t agac = 0xe97a; // account_tree
constexpr char16_t tumunuSec = 0xe162; // select_all
constexpr char16_t miktarIkonu = 0xe1d1; // production_quantity_limits
constexpr char16_t genisIkon = 0xe94f; // expand
constexpr char16_t daraltIkon = 0xe5cf; // expand_more
const QColor koyuTuruncu(0xE6, 0x51, 0x00);

// A null value gives an empty string, so a record that lacks a key shows a blank label.
QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// stokKarti is moved into the state here, so the body reads the product's name back from m_state
// and not from the emptied argument.
UrunEklemeOnayPage::UrunEklemeOnayPage(QVariantMap stokKarti, bool tekliSecim, QWidget *parent)
    : QWidget(parent)
    , m_state(new UrunEklemeOnayPageState(std::move(stokKarti), tekliSecim, this))
{
    setObjectName(QStringLiteral("urunEklemeOnayPage"));
    auto *cerceve = new KwListeCercevesi(this, metin(m_state->stokKarti().value(QStringLiteral("NAME"))));
    QVBoxLayout *kok = cerceve->kolon();
    m_ozellikler = new QVBoxLayout;
    kok->addLayout(m_ozellikler);
    auto *kirmizi = new QFrame;
    kirmizi->setFrameShape(QFrame::HLine);
    kirmizi->setStyleSheet(QStringLiteral("color: red;"));
    kok->addWidget(kirmizi);

    auto *bas = new QHBoxLayout;
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(tumunuSec, Qt::darkGray, 20));
    bas->addWidget(ikon);
    bas->addWidget(new QLabel(Static::getLangData(QStringLiteral("bulunan_varyantlar"))), 1);
    m_stok = new QToolButton;
    m_stok->setObjectName(QStringLiteral("sadeceStoktakilerButonu"));
    m_stok->setAutoRaise(true);
    // The returned task is dropped on purpose: the coroutine goes on by itself and reports through
    // degisti.
    connect(m_stok, &QToolButton::clicked, this, [this] { m_state->sadeceStoktakileriDegistir(); });
    bas->addWidget(m_stok);
    m_genislet = new QToolButton;
    m_genislet->setObjectName(QStringLiteral("genisletButonu"));
    m_genislet->setAutoRaise(true);
    connect(m_genislet, &QToolButton::clicked, this, [this] {
        // genis is a plain field that emits nothing when it changes, so this handler has to redraw
        // by hand.
        m_state->genis = !m_state->genis;
        ciz();
    });
    bas->addWidget(m_genislet);
    kok->addLayout(bas);
    KwListeCercevesi::ayracEkle(kok);
    m_varyantlar = cerceve->listeEkle(true);

    auto *onay = new QToolButton;
    onay->setObjectName(QStringLiteral("onayButonu"));
    onay->setIcon(KwIkon::ikon(KwIkon::onay, Qt::white));
    onay->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 20px; padding: 10px;").arg(Static::renkGetir().name()));
    connect(onay, &QToolButton::clicked, this, [this] { onayla(); });
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(onay);
    kok->addLayout(alt);

    // The first ciz gives the two tool buttons their icons and shows the page while the lists are
    // still empty; later redraws come from the signal as the answers arrive.
    connect(m_state, &UrunEklemeOnayPageState::degisti, this, &UrunEklemeOnayPage::ciz);
    ciz();
    m_state->yukle();
}

// The page may be closed while the state's alert is open, so ben is tested before this is used
// again. An empty result means the choice was refused, and the page stays open for another try.
QCoro::Task<void> UrunEklemeOnayPage::onayla()
{
    QPointer<UrunEklemeOnayPage> ben(this);
    const auto secilen = co_await m_state->onayla(this);
    if (ben && secilen)
        kwSayfaKapat(this, *secilen);
}

// Everything below the two icons is rebuilt from the state on each call, so nothing may be kept in
// the widgets themselves: a value typed into a field survives only once miktarYaz has stored it.
void UrunEklemeOnayPage::ciz()
{
    m_stok->setIcon(
        KwIkon::ikon(miktarIkonu, m_state->sadeceStoktakiler == 1 ? QColor(Qt::blue) : QColor(Qt::darkGray)));
    m_genislet->setIcon(KwIkon::ikon(m_state->genis ? genisIkon : daraltIkon, Static::renkGetir()));
    KwListeCercevesi::temizle(m_ozellikler);
    // Expanded, each feature gets a heading and a row of value chips. Collapsed, one line names
    // the chosen values in the order of secimler, for example "Red > XL"; a feature whose value
    // was changed moves to the end, because the state removes its old entry and appends the new
    // one.
    if (m_state->genis) {
        for (const QVariantMap &o : m_state->ozellikler()) {
            auto *bas = new QHBoxLayout;
            auto *ikon = new QLabel;
            ikon->setPixmap(KwIkon::pixmap(karTanesi, koyuTuruncu, 18));
            bas->addWidget(ikon);
            auto *ad = KwListeParcalari::etiket(metin(o.value(QStringLiteral("KO_NAME"))));
            ad->setStyleSheet(QStringLiteral("color: %1;").arg(koyuTuruncu.name()));
            bas->addWidget(ad, 1);
            m_ozellikler->addLayout(bas);
            auto *serit = new QWidget;
            auto *satir = new QHBoxLayout(serit);
            satir->setContentsMargins(0, 0, 0, 0);
            for (const QVariantMap &d : UrunEklemeOnayPageState::degerler(o)) {
                auto *cip = new QPushButton(metin(d.value(QStringLiteral("NAME"))));
                cip->setObjectName(QStringLiteral("deger_") + metin(d.value(QStringLiteral("LOGICALREF"))));
                const bool secili = m_state->secili(d);
                cip->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 4px 10px;")
                                       .arg(secili ? QStringLiteral("white") : QStringLiteral("black"),
                                           secili ? Static::renkGetir().name() : QStringLiteral("#e0e0e0")));
                // d is captured by copy, since the list returned by degerler is gone once this
                // loop ends, long before a click.
                connect(cip, &QPushButton::clicked, this, [this, d] { m_state->degerTiklandi(d); });
                satir->addWidget(cip);
            }
            satir->addStretch();
            // The chips of one feature stay on a single line of fixed height and scroll sideways
            // when they do not fit. The resizable setting lets the strip fill the width, so the
            // stretch after the last chip pushes them to the left.
            auto *kaydir = new QScrollArea;
            kaydir->setFrameShape(QFrame::NoFrame);
            kaydir->setWidgetResizable(true);
            kaydir->setWidget(serit);
            kaydir->setFixedHeight(46);
            m_ozellikler->addWidget(kaydir);
        }
    } else {
        QStringList adlar;
        for (const QVariantMap &s : m_state->secimler())
            adlar << metin(s.value(QStringLiteral("KOD_NAME")));
        auto *satir = new QHBoxLayout;
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(agac, Qt::darkGray, 18));
        satir->addWidget(ikon);
        auto *yol = new QLabel(adlar.join(QStringLiteral(" > ")));
        yol->setObjectName(QStringLiteral("secimYolu"));
        satir->addWidget(yol, 1);
        m_ozellikler->addLayout(satir);
    }

    KwListeCercevesi::temizle(m_varyantlar);
    const QList<QVariantMap> &varyantlar = m_state->varyantlar();
    // i is the row's position in the shown list, which is the index miktarYaz expects; it is not a
    // position in the full list.
    for (int i = 0; i < varyantlar.size(); ++i) {
        const QVariantMap &v = varyantlar.at(i);
        auto *satir = new QHBoxLayout;
        auto *yazilar = new QVBoxLayout;
        // A variant without GIRILEN_MIKTAR reads as 0 and is drawn grey; a quantity above 0 turns
        // the name orange.
        const double girilen = v.value(QStringLiteral("GIRILEN_MIKTAR")).toDouble();
        auto *ad = KwListeParcalari::etiket(metin(v.value(QStringLiteral("NAME"))));
        ad->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;")
                              .arg(girilen > 0 ? QStringLiteral("orange") : QStringLiteral("grey")));
        yazilar->addWidget(ad);
        yazilar->addWidget(KwListeParcalari::etiket(metin(v.value(QStringLiteral("CODE")))));
        auto *stok = new QHBoxLayout;
        auto *bina = new QLabel;
        bina->setPixmap(KwIkon::pixmap(KwIkon::bina, Qt::gray, 16));
        stok->addWidget(bina);
        stok->addWidget(new QLabel(Ortak::formatMoney(UrunEklemeOnayPageState::toplamMiktar(v))), 1);
        yazilar->addLayout(stok);
        satir->addLayout(yazilar, 1);
        KwSayiAlani::Ayarlar ma;
        ma.deger = girilen;
        ma.ipucu = Static::getLangData(QStringLiteral("miktar"));
        ma.selectAll = true;
        auto *miktar = new KwSayiAlani(ma);
        miktar->setObjectName(QStringLiteral("miktar_%1").arg(i));
        miktar->setToolTip(Static::getLangData(QStringLiteral("miktar")));
        miktar->setFixedWidth(150);
        QPointer<UrunEklemeOnayPage> ben(this);
        // taken when the field is left: redrawing deletes this field, so after its event
        connect(miktar->satir(), &QLineEdit::editingFinished, this, [ben, i, girilen, miktar] {
            // The value is read now, while the field exists, and only the number goes into the
            // queued call. Leaving a field untouched also fires editingFinished, so an equal value
            // returns early and spares a redraw. With girilen 2 and the field left at 5,
            // miktarYaz(i, 5) runs later from the event loop and its signal redraws the rows.
            const double d = miktar->deger();
            if (!ben || d == girilen)
                return;
            QMetaObject::invokeMethod(
                ben,
                [ben, i, d] {
                    if (ben)
                        ben->m_state->miktarYaz(i, d);
                },
                Qt::QueuedConnection);
        });
        satir->addWidget(miktar);
        m_varyantlar->addLayout(satir);
        auto *f = new QFrame;
        f->setFrameShape(QFrame::HLine);
        m_varyantlar->addWidget(f);
    }
    // The stretch takes the spare height, so a short list stays at the top.
    m_varyantlar->addStretch();
}
