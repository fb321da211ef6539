/*
 * Shows failed documents and failed collections in two tabs, each with its own search box. A box
 * writes its text into the state and, on submit, has the state query again; the state answers with
 * degisti, and ciz() rebuilds both lists from what the state holds. Clicks on a document and the
 * actions of a collection row go back to the state as a copy of that row's map.
 */
#include "HataliFislerPage.h"

#include "KavJson.h"
#include "KavTarih.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwSearchBar.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "Static.h"
#include "Yetki.h"
#include "belge_listesi_tahsilat/TahsilatSatiri.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr char16_t kalkanIkonu = 0xe8e8;

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// Only an absent or null setting takes varsayilan; a stored value wins, even when it is false.
// Text is on only as "true" or "1".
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

HataliFislerPage::HataliFislerPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new HataliFislerPageState(this))
{
    setObjectName(QStringLiteral("hataliFislerPage"));
    const QVariant fiyat = Yetki()
                               .kayitliBelge()
                               .value(QStringLiteral("YETKI_ROOT"))
                               .toMap()
                               .value(QStringLiteral("BELGE_YETKI"))
                               .toMap()
                               .value(QStringLiteral("BELGE_FIYAT_GOR"));
    // Amounts stay hidden unless the right is there and its whole part is 1, so a missing right
    // hides them. It is read once, when the page is built.
    m_fiyatGor = KavJson::sayiMi(fiyat) && qint64(fiyat.toDouble()) == 1;
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(QStringLiteral("Hatalı Fişler")));
    // Makes the search box for either tab; belge is copied into the callbacks because they run
    // long after this call. onChanged stores the text without querying, so a reload after an edit
    // or a deletion also filters by what stands in the box.
    const auto arama = [this](bool belge) {
        KwSearchBar::Ayarlar a;
        a.submitOnSearchIcon = true;
        a.onChanged = [this, belge](const QString &t) { (belge ? m_state->belgeArama : m_state->tahsilatArama) = t; };
        a.onSubmit = [this, belge](const QString &t) {
            if (belge) {
                m_state->belgeArama = t;
                m_state->hataliFisListesi();
            } else {
                m_state->tahsilatArama = t;
                m_state->hataliTahsilatListesi();
            }
        };
        auto *b = new KwSearchBar(a);
        b->setObjectName(belge ? QStringLiteral("belgeArama") : QStringLiteral("tahsilatArama"));
        return b;
    };
    m_belgeler = cerceve->sekmeEkle(Static::getLangData(QStringLiteral("Belgeler")), arama(true));
    m_tahsilatlar = cerceve->sekmeEkle(Static::getLangData(QStringLiteral("Tahsilatlar")), arama(false));
    // Connected before the two loads below, since they emit degisti before they return and the
    // first lists would otherwise not be drawn.
    connect(m_state, &HataliFislerPageState::degisti, this, &HataliFislerPage::ciz);
    m_state->hataliFisListesi();
    m_state->hataliTahsilatListesi();
}

// degisti does not say which list changed, so both tabs are emptied and filled again each time.
void HataliFislerPage::ciz()
{
    KwListeCercevesi::temizle(m_belgeler);
    for (const QVariantMap &s : m_state->belgeler()) {
        const QVariantMap durum = Ortak::syncDurumGetir(s.value(QStringLiteral("IS_SYNC")));
        // One colour from the sync status marks the icon, the name and the status text of the row.
        const QColor renk = durum.value(QStringLiteral("renk")).value<QColor>();
        auto *f = new KwTiklanabilir;
        f->setObjectName(QStringLiteral("belgeSatiri"));
        auto *satir = new QHBoxLayout(f);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(kalkanIkonu, renk, 32));
        satir->addWidget(ikon);
        auto *kolon = new QVBoxLayout;
        auto *ad = KwListeParcalari::etiket(metin(s.value(QStringLiteral("CLCARD_DEFINITION"))));
        ad->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(renk.name()));
        kolon->addWidget(ad);
        // A date that cannot be read leaves the part before the bar blank, and the row is still
        // shown.
        const auto t = KavTarih::oku(metin(s.value(QStringLiteral("DATE_"))));
        kolon->addWidget(new QLabel((t ? Ortak::formatDatetime(t->zaman) : QString()) + QStringLiteral(" | ")
            + metin(s.value(QStringLiteral("FICHENO")))));
        auto *d = KwListeParcalari::etiket(durum.value(QStringLiteral("title")).toString());
        d->setStyleSheet(QStringLiteral("color: %1;").arg(renk.name()));
        kolon->addWidget(d);
        kolon->addWidget(KwListeParcalari::etiket(metin(s.value(QStringLiteral("ISLEM_TUR_ADI")))));
        satir->addLayout(kolon, 1);
        if (m_fiyatGor) {
            // A row without NETTOTAL is shown with an amount of 0.
            auto *tutar = new QLabel(Ortak::formatMoney(s.value(QStringLiteral("NETTOTAL"), 0)));
            tutar->setObjectName(QStringLiteral("satirTutari"));
            satir->addWidget(tutar);
        }
        // The row's map is captured by value: s refers into the state's list, which the next query
        // replaces while this row may still be on screen.
        connect(f, &KwTiklanabilir::tiklandi, this, [this, s] { m_state->belgeAc(this, s); });
        m_belgeler->addWidget(f);
        KwListeCercevesi::ayracEkle(m_belgeler);
    }
    // Takes up the spare height so that a short list stays at the top.
    m_belgeler->addStretch();

    // One set of actions serves all collection rows, each action being given the map of the row it
    // is called for.
    TahsilatSatiri::Eylemler e;
    e.hepAcik = true;
    // Deleting is on unless the setting turns it off; in that case sil stays empty.
    if (ayarAcik("LOGO_GITMEYEN_BELGELERI_SILME", true))
        e.sil = [this](const QVariantMap &s) { m_state->tahsilatSil(this, s); };
    e.guncelle = [this](const QVariantMap &s) { m_state->tahsilatGuncelle(this, s); };
    e.yeniNumara = [this](const QVariantMap &s) { m_state->yeniNumara(this, s); };
    KwListeCercevesi::temizle(m_tahsilatlar);
    for (const QVariantMap &s : m_state->tahsilatlar())
        m_tahsilatlar->addWidget(new TahsilatSatiri(s, e));
    m_tahsilatlar->addStretch();
}
