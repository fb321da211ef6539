/*
 * Builds the two-tab list of collections, local and ERP, with a search bar on each tab and a
 * filter drawer shared by both. User actions go to the page state, which loads or changes data and
 * emits degisti; ciz then rebuilds both tabs from the state's rows. The page keeps no rows of its
 * own, so what is shown follows from the state at the latest signal. The search text is shared by
 * the two bars and written back to the state as it is typed.
 */
#include "BelgeListesiTahsilatPage.h"

#include "KwAppBar.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwSearchBar.h"
#include "Static.h"
#include "TahsilatSatiri.h"
#include "ortak/GonderimEylemleri.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An absent or null setting gives the fallback; a text setting is on only as "true" or "1".
bool ayarAcik(const char *ad, bool varsayilan)
{
    const QVariant v = Static::ayarlarJsonSistem().value(QLatin1String(ad));
    if (!v.isValid() || v.isNull())
        return varsayilan;
    if (v.typeId() == QMetaType::QString)
        return v.toString() == QLatin1String("true") || v.toString() == QLatin1String("1");
    return v.toBool();
}

} // namespace

BelgeListesiTahsilatPage::BelgeListesiTahsilatPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new BelgeListesiTahsilatPageState(this))
{
    setObjectName(QStringLiteral("belgeListesiTahsilatPage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(QStringLiteral("TahsilatlarPage")));
    KwAppBar *baslik = cerceve->baslikCubugu();
    // The state's actions are coroutines that start at once. Dropping the returned task does not
    // stop them, so these callbacks need not wait; the result arrives through degisti.
    gonderimEylemleriEkle(
        baslik, this, [this] { m_state->kontrol(this); }, [this] { m_state->gonder(this); });

    m_yerel = cerceve->sekmeEkle(Static::getLangData(QStringLiteral("Local")), aramaCubugu(false));
    m_erp = cerceve->sekmeEkle(QStringLiteral("ERP"), aramaCubugu(true));
    KwListeCercevesi::Cekmece c;
    c.tamam = [this] { m_state->tahsilatListesiGetir(); };
    cekmeceAlanlari(cerceve->cekmeceKur(c));
    m_cekmece = cerceve->cekmece();

    // Connected before the first load, because tahsilatListesiGetir emits degisti before it
    // returns and the local rows would otherwise not be drawn then. The tab layouts must also
    // exist by now, since ciz fills them.
    connect(m_state, &BelgeListesiTahsilatPageState::degisti, this, &BelgeListesiTahsilatPage::ciz);
    m_state->tahsilatListesiGetir();
}

KwSearchBar *BelgeListesiTahsilatPage::aramaCubugu(bool erp)
{
    KwSearchBar::Ayarlar a;
    a.text = BelgeListesiTahsilatPageState::aranan();
    const QColor renk = palette().color(QPalette::Highlight);
    a.icons = { { KwIkon::ikon(erp ? KwIkon::takvim : KwIkon::filtre, renk), renk,
        erp ? QStringLiteral("iconTakvim") : QStringLiteral("iconFiltre") } };
    // Typing in one bar is copied to the other. The comparison leaves alone the bar being typed
    // in, whose cursor setText would move, and stops the two bars from setting each other
    // endlessly.
    a.onChanged = [this](const QString &t) {
        BelgeListesiTahsilatPageState::aranan() = t;
        for (KwSearchBar *b : std::as_const(m_aramalar))
            if (b->alan()->text() != t)
                b->alan()->setText(t);
    };
    // Submitting on the ERP tab asks the ERP alone. On the local tab it reads the local rows, and
    // that call goes on to reload the ERP rows too.
    a.onSubmit = [this, erp](const QString &t) {
        BelgeListesiTahsilatPageState::aranan() = t;
        if (erp)
            m_state->onlineTahsilatListesiGetir();
        else
            m_state->tahsilatListesiGetir();
    };
    // m_cekmece is still unset when the bars are built in the constructor. The callback captures
    // the page and reads the pointer at the click, when the drawer exists.
    a.onIconPressed = [this](const QString &) { m_cekmece->setVisible(true); };
    auto *b = new KwSearchBar(a);
    b->setObjectName(erp ? QStringLiteral("erpArama") : QStringLiteral("yerelArama"));
    m_aramalar << b;
    return b;
}

void BelgeListesiTahsilatPage::cekmeceAlanlari(QVBoxLayout *k)
{
    // A choice is stored in the filter under its column name and loads nothing yet; the drawer's
    // confirm callback does that. ad is captured by value because the callback outlives this call.
    const auto secim = [this, k](const char *liste, const char *anahtar) {
        const QString ad = QLatin1String(anahtar);
        auto *c = KwListeCercevesi::secimKutusu(Static::staticListe().value(QLatin1String(liste)),
            m_state->filtre.value(ad), [this, ad](const QVariant &id) { m_state->filtre.insert(ad, id.toLongLong()); });
        c->setObjectName(ad);
        k->addWidget(c);
    };
    secim("GONDERILME_TURLERI", "IS_SYNC");
    secim("TAHSILAT_TURLERI", "M_TYPE");
    for (const char *anahtar : { "TARIH", "TARIH2" }) {
        const QString ad = QLatin1String(anahtar);
        KwDateTime::Ayarlar a;
        a.value = m_state->filtre.value(ad).toDateTime().date();
        a.title = new QLabel(ad == QLatin1String("TARIH") ? Static::getLangData(QStringLiteral("Başlangıç Tarihi"))
                                                          : Static::getLangData(QStringLiteral("Bitiş Tarihi")));
        // A new date asks the ERP again at once, while the local rows wait for the drawer's
        // confirmation. Midnight is enough for both ends, since the local query compares whole
        // days.
        a.onChanged = [this, ad](const QVariant &v) {
            // a cleared field keeps the date it had
            if (v.typeId() == QMetaType::QDate && v.toDate().isValid()) {
                m_state->filtre.insert(ad, QDateTime(v.toDate(), QTime(0, 0)));
                m_state->onlineTahsilatListesiGetir();
            }
        };
        k->addWidget(new KwDateTime(a));
    }
}

// Both tabs are emptied and rebuilt at each signal, so no row widget may be kept elsewhere across
// a change of state. Each row gets its own copy of the actions.
void BelgeListesiTahsilatPage::ciz()
{
    TahsilatSatiri::Eylemler e;
    e.yazdir = [this](const QVariantMap &s) { m_state->yazdir(s); };
    // Without this action the row creates no delete button. The setting counts as on when it is
    // absent.
    if (ayarAcik("LOGO_GITMEYEN_BELGELERI_SILME", true))
        e.sil = [this](const QVariantMap &s) { m_state->tahsilatSil(this, s); };
    e.guncelle = [this](const QVariantMap &s) { m_state->tahsilatGuncelle(this, s); };
    e.yeniNumara = [this](const QVariantMap &s) { m_state->yeniNumara(this, s); };
    KwListeCercevesi::temizle(m_yerel);
    for (const QVariantMap &s : m_state->yerelSatirlar())
        m_yerel->addWidget(new TahsilatSatiri(s, e));
    m_yerel->addStretch();
    KwListeCercevesi::temizle(m_erp);
    // The retry entry stands above the rows of the last successful load, which the state keeps
    // after a failure.
    if (m_state->erpHata())
        KwListeCercevesi::yuklemeHatasiEkle(m_erp, [this] { m_state->onlineTahsilatListesiGetir(); });
    // The loading mark appears only when there is nothing to show; during a reload the earlier
    // rows stay visible.
    if (m_state->erpYukleniyor() && m_state->erpSatirlar().isEmpty()) {
        KwListeCercevesi::durumEkle(m_erp, KwListeCercevesi::Durum::Yukleniyor);
    } else {
        for (const QVariantMap &s : m_state->erpSatirlar())
            m_erp->addWidget(new TahsilatSatiri(s, e));
    }
    m_erp->addStretch();
}
