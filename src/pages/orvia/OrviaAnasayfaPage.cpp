/*
 * Builds the tile grid of the cylinder module's home and opens the page behind a tapped tile. The
 * state class gathers tiles as maps holding PAGE_COMPONENT and PAGE_ION_ICON, first from the menu
 * records and then from the user's rights; the widget turns them into cards, and kutuAc reads the
 * same map again on a tap. PAGE_COMPONENT therefore serves as object name, translation key and
 * route name at once. Building the page also refreshes the shared search criteria in
 * Static::staticListe().
 */
#include "OrviaAnasayfaPage.h"

#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwTiklanabilir.h"
#include "OrviaYetkileri.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Gives a rights tile the same two keys as a menu record, so the drawing and kutuAc need not tell
// them apart.
QVariantMap kutu(const char *bilesen, const char *ikon)
{
    return { { L("PAGE_COMPONENT"), L(bilesen) }, { L("PAGE_ION_ICON"), L(ikon) } };
}

// A name counts only if Static::myIcons() maps it to something non-empty; a null or unknown name
// fails.
bool ikonuVar(const QVariant &ad)
{
    return !ad.isNull() && !Static::myIcons().value(ad.toString()).isEmpty();
}

} // namespace

QString OrviaAnasayfaPageState::ikonAdi(const QVariantMap &k)
{
    const QVariant ion = k.value(L("PAGE_ION_ICON"));
    return (ion.isNull() ? k.value(L("PAGE_FA_ICON")) : ion).toString();
}

QList<QVariantMap> OrviaAnasayfaPageState::kutular()
{
    QList<QVariantMap> l;
    // A menu record with no known icon under either key gets no tile. The rights tiles added
    // further down skip this test, so an empty icon name is allowed there.
    for (const QVariant &v : Yetki().menuGetirParentID(qint64(93))) {
        QVariantMap m = v.toMap();
        if (ikonuVar(m.value(L("PAGE_ION_ICON"))) || ikonuVar(m.value(L("PAGE_FA_ICON")))) {
            if (m.value(L("PAGE_ION_ICON")).isNull())
                m.insert(L("PAGE_ION_ICON"), m.value(L("PAGE_FA_ICON")));
            l << m;
        }
    }
    const bool muayene = OrviaYetkileri::var(L("TUP_MUAYENE_YAPABILSIN"));
    const bool yonetici = OrviaYetkileri::yonetici();
    if (muayene)
        l << kutu("TupMuayene", "") << kutu("TupTest", "");
    if (OrviaYetkileri::var(L("TUP_SAHIBI_DEGISTIREBILSIN")))
        l << kutu("TupDegisimPage", "fa fa-add-user");
    if (yonetici)
        l << kutu("TupSayimPage", "fa fa-add-user");
    l << kutu("TestTarihiYaklasanTupler", "fa fa-tube-test") << kutu("OrviaSiparisler", "")
      << kutu("EntegrasyonFirmaEslestirme", "");
    if (yonetici)
        l << kutu("OrviaKontrolRaporlari", "fa fa-tube-test");
    return l;
}

void OrviaAnasayfaPageState::aramaParametreleriniYukle()
{
    // This must stay a reference: the writes below have to land in the shared static list, not in
    // a copy.
    QVariantList &liste = Static::staticListe()[L("ORVIA_STOK_ARAMA_KRITERLERI")];
    QVariantMap m;
    const QVariantMap kayitli = KavLocalStorage().getOrviaAramaParametreleri();
    // Stored values are reduced to real booleans here, so readers of the criteria find only true
    // or false.
    for (auto it = kayitli.cbegin(); it != kayitli.cend(); ++it)
        m.insert(it.key(), it.value().toBool());
    // Only slot 0 is replaced; on the first run the list is empty and the slot has to be created.
    if (liste.isEmpty())
        liste << m;
    else
        liste[0] = m;
}

OrviaAnasayfaPage::OrviaAnasayfaPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(L("orviaAnasayfaPage"));
    m_kutular = OrviaAnasayfaPageState::kutular();
    OrviaAnasayfaPageState::aramaParametreleriniYukle();

    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(L("Tüp Gaz İşlem")));
    auto *icerik = new QWidget;
    auto *dis = new QVBoxLayout(icerik);
    auto *izgara = new QGridLayout;
    izgara->setObjectName(L("kutular"));
    izgara->setSpacing(0);
    for (int i = 0; i < m_kutular.size(); ++i) {
        const QVariantMap k = m_kutular.at(i);
        const QString bilesen = k.value(L("PAGE_COMPONENT")).toString();
        auto *kart = new KwTiklanabilir;
        kart->setObjectName(L("kutu_") + bilesen);
        kart->setFixedHeight(130);
        auto *kl = new QVBoxLayout(kart);
        kl->setContentsMargins(4, 25, 4, 4);
        auto *ikon = new QLabel;
        // A zero glyph code means the icon name led nowhere, and the general page glyph is drawn
        // instead.
        const char16_t kod = KwIkon::glifKodu(Static::myIcons().value(OrviaAnasayfaPageState::ikonAdi(k)));
        const QColor renk = bilesen == QLatin1String("girisPage") ? QColor(Qt::red) : Static::renkGetir();
        ikon->setPixmap(KwIkon::pixmap(kod ? kod : char16_t(KwIkon::sayfa), renk, 40));
        ikon->setAlignment(Qt::AlignCenter);
        kl->addWidget(ikon);
        auto *ad = new QLabel(Static::getLangData(bilesen));
        ad->setObjectName(L("kutuAdi"));
        ad->setTextFormat(Qt::PlainText);
        ad->setAlignment(Qt::AlignCenter);
        ad->setWordWrap(true);
        ad->setMaximumHeight(ad->fontMetrics().lineSpacing() * 2 + 4);
        QFont f = ad->font();
        f.setWeight(QFont::DemiBold);
        ad->setFont(f);
        kl->addWidget(ad);
        kl->addStretch(1);
        QPointer<OrviaAnasayfaPage> ben(this);
        connect(kart, &KwTiklanabilir::tiklandi, this, [ben, k] {
            if (ben)
                ben->kutuAc(k);
        });
        // Tiles fill rows of three from the left: index 4 gives 4 / 3 = 1 and 4 % 3 = 1, the
        // middle of the second row.
        izgara->addWidget(kart, i / 3, i % 3);
    }
    // Equal stretch keeps the columns at the same share of the width even when the last row is not
    // full.
    for (int c = 0; c < 3; ++c)
        izgara->setColumnStretch(c, 1);
    dis->addLayout(izgara);
    dis->addStretch(1);
    cerceve->govdeEkle(KwListeCercevesi::kaydirmali(icerik));
}

void OrviaAnasayfaPage::kutuAc(const QVariantMap &k)
{
    const QString bilesen = k.value(L("PAGE_COMPONENT")).toString();
    if (bilesen == QLatin1String("FaturaFisIslemleriTupPage")) {
        // the cylinder warehouse transfer: an empty customer, module DT, no overdue check
        const QVariantMap cari { { L("LOGICALREF"), qint64(-1) }, { L("DEFINITION_"), L("Tüp Depo Transferi") } };
        const QVariantMap a { { L("cari"), cari }, { L("modulKodu"), L("DT") }, { L("vadeKontrolsuz"), true } };
        // The route finds no "modul" key and falls back to "modulKodu"; for DT it then takes its
        // own transfer customer.
        SayfaKayitlari::ac(this, bilesen, a);
        return;
    }
    // Without a navigator above this widget the tap does nothing.
    if (KwNavigator *nav = KwNavigator::of(this))
        nav->pushNamed(L("/") + bilesen);
}
