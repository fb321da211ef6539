/*
 * Shows orders as clickable rows with three decision buttons each. The page keeps no order list of
 * its own: clicks, searches and the filter icon go to the state object, which emits degisti()
 * after a load, and ciz() then rebuilds the whole list from the state. The constructor draws once
 * before any load and leaves the right check and the first load to baslat(), which runs from the
 * event loop. The handlers of a row carry their own copy of the order, so they do not depend on
 * the state's list staying unchanged.
 */
#include "SiparisOnaylamaPage.h"

#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwSearchBar.h"
#include "KwTiklanabilir.h"
#include "OnaylamaYetkisi.h"
#include "Ortak.h"
#include "Static.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t kalkanIkonu = 0xe8e8; // verified_user
constexpr char16_t ileriIkonu = 0xe5c8; // arrow_forward

} // namespace

SiparisOnaylamaPage::SiparisOnaylamaPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new SiparisOnaylamaPageState(this))
{
    setObjectName(QStringLiteral("siparisOnaylamaPage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(QStringLiteral("SiparisOnaylamaPage")));

    KwSearchBar::Ayarlar a;
    const QColor tema = palette().color(QPalette::Highlight);
    // The id must equal the one SiparisOnaylamaBack::filtre() tests; with another id no dialog
    // opens.
    a.icons = { { KwIkon::ikon(KwIkon::filtre, tema), tema, QStringLiteral("iconFiltre") } };
    a.onSubmit = [this](const QString &t) { m_state->aramaGonder(t); };
    a.onIconPressed = [this](const QString &id) { m_state->filtreAc(this, id); };
    m_arama = cerceve->aramaEkle(a, QStringLiteral("aramaAlani"));
    m_liste = cerceve->listeEkle();

    connect(m_state, &SiparisOnaylamaPageState::degisti, this, &SiparisOnaylamaPage::ciz);
    ciz();
    // after the opener has put the page on screen, so a refusal can close it
    QTimer::singleShot(0, this, [this] { baslat(); });
}

QCoro::Task<void> SiparisOnaylamaPage::baslat()
{
    // denetle() may close the page before it returns, so m_state is touched only after the guard
    // is tested.
    QPointer<SiparisOnaylamaPage> ben(this);
    const bool yetkili = co_await OnaylamaYetkisi::denetle(this, QStringLiteral("SIPARIS_ONAYLAMA"));
    if (ben && yetkili)
        co_await m_state->sistemSiparisListesiMetod();
}

QWidget *SiparisOnaylamaPage::siparisSatiri(const QVariantMap &s)
{
    const QColor renk = SiparisOnaylamaPageState::renk(s);
    const QString css = QStringLiteral("color: %1;").arg(renk.name());
    auto *w = new KwTiklanabilir;
    w->setObjectName(QStringLiteral("siparisSatiri"));
    w->setFocusPolicy(Qt::StrongFocus);
    auto *satir = new QHBoxLayout(w);
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(kalkanIkonu, renk, 28));
    satir->addWidget(ikon);
    auto *orta = new QVBoxLayout;
    const QVariant cari = s.value(QStringLiteral("CLCARD_DEFINITION"));
    auto *baslik = KwListeParcalari::etiket(cari.isNull() ? QString() : cari.toString());
    baslik->setObjectName(QStringLiteral("siparisBasligi"));
    baslik->setStyleSheet(css + QStringLiteral(" font-weight: bold;"));
    orta->addWidget(baslik);
    for (const QString &t : SiparisOnaylamaPageState::altSatirlar(s)) {
        auto *l = new QLabel(t);
        l->setObjectName(QStringLiteral("siparisAltSatiri"));
        l->setStyleSheet(css);
        orta->addWidget(l);
    }
    satir->addLayout(orta, 1);
    const QVariant net = s.value(QStringLiteral("NETTOTAL"));
    // A missing or null net total is shown as a zero amount.
    auto *tutar = new QLabel(Ortak::formatMoney(net.isNull() || !net.isValid() ? QVariant(0) : net));
    tutar->setStyleSheet(css);
    satir->addWidget(tutar);
    // a desktop has no sliding rows: the actions stand at the row's end
    const struct
    {
        const char *id;
        char16_t ikon;
        QColor renk;
        const char *ipucu;
    } eylemler[] = {
        { "4", KwIkon::onay, SiparisOnaylamaBack::yesil(), "Onayla" },
        { "2", KwIkon::iptal, SiparisOnaylamaBack::kirmizi(), "Reddet" },
        { "5", ileriIkonu, palette().color(QPalette::Highlight), "Onaya gönder" },
    };
    for (const auto &e : eylemler) {
        auto *b = new QToolButton;
        b->setObjectName(QStringLiteral("eylem") + QLatin1String(e.id));
        b->setAutoRaise(true);
        b->setIcon(KwIkon::ikon(e.ikon, e.renk));
        b->setToolTip(QString::fromUtf8(e.ipucu));
        // One id serves twice: "4" names the button eylem4 and converts to 4, the code of Onayla.
        const int karar = QByteArray(e.id).toInt();
        // The order is captured by value because the decision ends in a reload, which can replace
        // the state's rows while this call is still known to the button.
        connect(b, &QToolButton::clicked, this, [this, karar, s] { m_state->onayRetIslemi(this, karar, s); });
        satir->addWidget(b);
    }
    connect(w, &KwTiklanabilir::tiklandi, this, [this, s] { m_state->sistemSiparisleriPage(this, s); });
    return w;
}

void SiparisOnaylamaPage::ciz()
{
    KwListeCercevesi::temizle(m_liste);
    // A failed load does not empty the page: the error entry comes first, with a way to load again
    // and the reason, and the old rows follow. The last flag says whether there are old rows.
    if (m_state->yuklenemedi())
        KwListeCercevesi::yuklemeHatasiEkle(
            m_liste, [this] { m_state->sistemSiparisListesiMetod(); },
            { m_state->hataNedeni(), !m_state->satirlar().isEmpty() });
    const QList<QVariantMap> &l = m_state->satirlar();
    for (int i = 0; i < l.size(); ++i) {
        // Lines stand between rows only: three rows get two.
        if (i > 0)
            KwListeCercevesi::ayracEkle(m_liste);
        m_liste->addWidget(siparisSatiri(l.at(i)));
    }
    m_liste->addStretch();
}
