/*
 * Draws one section per showcase and rebuilds them all whenever the state reports new lists. The
 * constructor hands the state a redraw callback, draws the sections once, then starts the
 * download, which ends in that callback. The add and delete buttons only call
 * katalogaUrunEkleSilMetod on the state; the page never edits a list itself, so a change appears
 * after the state has read the lists again.
 */
#include "AyarKatalogaUrunAtamasiPage.h"

#include "KwAgResmi.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwTema.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using L = QLatin1String;

constexpr char16_t ekleIkonu = 0xe145; // add

} // namespace

AyarKatalogaUrunAtamasiPage::AyarKatalogaUrunAtamasiPage(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<AyarKatalogaUrunAtamasiPageState>())
{
    setObjectName(QStringLiteral("AyarKatalogaUrunAtamasiPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto *icerik = new QWidget;
    m_bolumler = new QVBoxLayout(icerik);
    kaydirma->setWidget(icerik);
    kolon->addWidget(kaydirma);

    m_state->baglam = this;
    QPointer<AyarKatalogaUrunAtamasiPage> ben(this);
    // Set before the download starts, since the download ends by calling it. The state can outlive
    // the page, hence the guarded pointer.
    m_state->yenile = [ben] {
        if (ben)
            ben->ciz();
    };
    ciz();
    m_state->katalogUrunleriniGetir();
}

AyarKatalogaUrunAtamasiPage::~AyarKatalogaUrunAtamasiPage()
{
    // A call still under way keeps the state alive; with the callback emptied it finishes without
    // touching the page.
    m_state->yenile = {};
}

void AyarKatalogaUrunAtamasiPage::ciz()
{
    // takeAt hands over the layout item but not its widget, so the two are released separately.
    // The closing stretch is an item without a widget.
    while (QLayoutItem *o = m_bolumler->takeAt(0)) {
        if (QWidget *w = o->widget())
            w->deleteLater();
        delete o;
    }
    const auto &k = AyarKatalogaUrunAtamasiPageState::kataloglar();
    // Lists and showcases are paired by index, so both must keep the same order and length.
    for (int i = 0; i < k.size(); ++i)
        m_bolumler->addWidget(katalogGetirWidget(m_state->listeler.at(i), k.at(i).baslik, k.at(i).kod));
    m_bolumler->addStretch(1);
}

QWidget *AyarKatalogaUrunAtamasiPage::katalogGetirWidget(
    const QVariantList &urunler, const QString &baslik, const QString &kod)
{
    auto *bolum = new QWidget;
    bolum->setObjectName(QStringLiteral("katalog_") + kod);
    auto *k = new QVBoxLayout(bolum);
    const QColor renk = Static::renkGetir();

    auto *ust = new QHBoxLayout;
    auto *ikon = new QLabel;
    if (const char16_t g = KwIkon::glifKodu(QStringLiteral("credit_card")))
        ikon->setPixmap(KwIkon::pixmap(g, renk));
    ust->addWidget(ikon);
    auto *yazi = new QLabel(Static::getLangData(baslik));
    yazi->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(KwTema::css(renk)));
    ust->addWidget(yazi, 1);
    auto *ekle = KwListeCercevesi::ikonButonu(QStringLiteral("urunEkleButonu"), ekleIkonu, Qt::blue);
    std::weak_ptr<AyarKatalogaUrunAtamasiPageState> zayif = m_state;
    // The button holds the state weakly, so a connection does not extend its life; the method
    // itself takes a strong hold while it runs.
    connect(ekle, &QToolButton::clicked, this, [zayif, kod] {
        if (auto s = zayif.lock())
            s->katalogaUrunEkleSilMetod(kod);
    });
    ust->addWidget(ekle);
    k->addLayout(ust);

    auto *serit = new QScrollArea;
    serit->setObjectName(QStringLiteral("urunSeridi"));
    serit->setFixedHeight(250);
    serit->setWidgetResizable(true);
    serit->setFrameShape(QFrame::NoFrame);
    serit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *karolar = new QWidget;
    auto *h = new QHBoxLayout(karolar);
    // Keeps a short row of tiles at the left instead of spreading it over the strip.
    h->setAlignment(Qt::AlignLeft);
    for (const QVariant &v : urunler) {
        const QVariantMap u = v.toMap();
        auto *karo = new QWidget;
        karo->setObjectName(QStringLiteral("urunKarosu"));
        karo->setFixedWidth(200);
        auto *kk = new QVBoxLayout(karo);
        auto *silSatiri = new QHBoxLayout;
        silSatiri->addStretch(1);
        auto *sil = KwListeCercevesi::ikonButonu(QStringLiteral("urunSilButonu"), KwIkon::sil, KwTema::kirmizi());
        sil->setStyleSheet(QStringLiteral("QToolButton { background: white; border-radius: 12px; }"));
        // Goes through a whole number, so the id is sent as plain digits even if the row holds it
        // as a double.
        const QString ref = QString::number(u.value(L("LOGICALREF")).toLongLong());
        connect(sil, &QToolButton::clicked, this, [zayif, kod, ref] {
            if (auto s = zayif.lock())
                s->katalogaUrunEkleSilMetod(kod, true, ref);
        });
        silSatiri->addWidget(sil);
        kk->addLayout(silSatiri);
        const ResimOgesi r = m_state->resim().resimGetirWidget(u.value(L("LOGICALREF")), 1, 200);
        auto *resim = new KwAgResmi(r.adres, r.genislik, r.yedekResim);
        resim->setFixedSize(140, 140);
        kk->addWidget(resim, 0, Qt::AlignHCenter);
        auto *kodEtiketi = new QLabel;
        kodEtiketi->setObjectName(QStringLiteral("urunKodu"));
        kodEtiketi->setAlignment(Qt::AlignHCenter);
        kodEtiketi->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 10pt;"));
        // The code is cut to 190 pixels to fit the 200 pixel tile; the tooltip keeps it whole.
        kodEtiketi->setText(kodEtiketi->fontMetrics().elidedText(u.value(L("CODE")).toString(), Qt::ElideRight, 190));
        kodEtiketi->setToolTip(u.value(L("CODE")).toString());
        kk->addWidget(kodEtiketi);
        auto *ad = new QLabel(u.value(L("NAME")).toString());
        ad->setObjectName(QStringLiteral("urunAdi"));
        ad->setAlignment(Qt::AlignHCenter);
        ad->setWordWrap(true);
        ad->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
        kk->addWidget(ad);
        h->addWidget(karo);
    }
    serit->setWidget(karolar);
    k->addWidget(serit);
    return bolum;
}
