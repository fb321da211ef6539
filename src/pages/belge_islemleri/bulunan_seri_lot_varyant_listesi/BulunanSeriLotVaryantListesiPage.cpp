/*
 * Draws one row per variant held by the state and sends input back to it by row index. ciz()
 * builds the whole list once at construction. In pick mode each quantity goes into the state as it
 * changes and only recolours that row's title, and onayla() closes the page with the state's
 * result. The indexes stay valid because the state replaces a row in place and does not reorder
 * the list.
 */
#include "BulunanSeriLotVaryantListesiPage.h"

#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwTema.h"
#include "Ortak.h"
#include "Static.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr char16_t grupIkonu = 0xe7ef;
constexpr char16_t depoIkonu = 0xe8d1;

} // namespace

BulunanSeriLotVaryantListesiPage::BulunanSeriLotVaryantListesiPage(QVariantList satirlar, int mod, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(satirlar), mod)
    , m_liste(new QListWidget)
{
    setObjectName(L("bulunanSeriLotVaryantListesiPage"));
    auto *cerceve = new KwListeCercevesi(this,
        Static::getLangData(L("seri_lot")) + L(" & ") + Static::getLangData(L("varyant_listesi")),
        KwAppBar::Gorunum::Tema);
    QVBoxLayout *kolon = cerceve->kolon();
    auto *sekmeler = new QTabWidget;
    m_liste->setObjectName(L("varyantListesi"));
    sekmeler->addTab(m_liste, KwIkon::ikon(grupIkonu, KwTema::renk()), Static::getLangData(L("varyant_listesi")));
    cerceve->govdeEkle(sekmeler);
    // Outside pick mode there is neither a confirm button nor a quantity field, so the page only
    // informs.
    if (m_state.secimModu()) {
        auto *onay = new QPushButton(KwIkon::ikon(KwIkon::onay, KwTema::renk()), Static::getLangData(L("tamam")));
        onay->setObjectName(L("onayButonu"));
        onay->setDefault(true);
        connect(onay, &QPushButton::clicked, this, &BulunanSeriLotVaryantListesiPage::onayla);
        kolon->addWidget(onay);
    }
    ciz();
}

void BulunanSeriLotVaryantListesiPage::onayla()
{
    // The field being typed in counts as left.
    if (QWidget *f = focusWidget())
        f->clearFocus();
    // Runs after the focus is cleared, because the state looks only at quantities already stored
    // in its rows. With nothing chosen it returns no value and the page stays open; otherwise the
    // map becomes the page's result.
    const auto sonuc = m_state.onayla(this);
    if (sonuc)
        kwSayfaKapat(this, *sonuc);
}

// Discards the existing row widgets, so only what is in the state survives a redraw; quantities
// come back from GIRILEN_MIKTAR.
void BulunanSeriLotVaryantListesiPage::ciz()
{
    m_liste->clear();
    for (int i = 0; i < m_state.satirlar.size(); ++i) {
        const QVariantMap s = m_state.satirlar.at(i).toMap();
        // Gives empty text for a missing or null value. It refers to s, so it may be used only
        // within this pass of the loop.
        auto metin = [&s](const char *k) {
            const QVariant v = s.value(L(k));
            return v.isNull() ? QString() : v.toString();
        };
        auto *w = new QWidget;
        auto *satir = new QHBoxLayout(w);
        auto *bilgi = new QVBoxLayout;
        auto *ad = KwListeParcalari::etiket(metin("NAME"));
        ad->setObjectName(L("varyantAdi"));
        ad->setStyleSheet(
            L("color: %1;")
                .arg((BulunanSeriLotVaryantListesiPageState::secili(s) ? KwTema::turuncu() : KwTema::gri()).name()));
        bilgi->addWidget(ad);
        // The material name is placed inside markup, so it is escaped; otherwise an ampersand or a
        // less-than sign in it could be read as part of the markup.
        bilgi->addWidget(new QLabel(L("<b>%1</b>").arg(metin("MALZEME_ADI").toHtmlEscaped())));
        bilgi->addWidget(KwListeParcalari::etiket(metin("CODE")));
        auto *stok = new QHBoxLayout;
        auto *bina = new QLabel;
        bina->setPixmap(KwIkon::pixmap(KwIkon::bina, KwTema::gri(), 16));
        stok->addWidget(bina);
        auto *toplam = new QLabel(Ortak::formatMoney(BulunanSeriLotVaryantListesiPageState::stokToplami(s)));
        toplam->setObjectName(L("stokToplami"));
        stok->addWidget(toplam, 1);
        bilgi->addLayout(stok);
        satir->addLayout(bilgi, 1);
        auto *depo = new QToolButton;
        depo->setObjectName(L("depoButonu"));
        depo->setIcon(KwIkon::ikon(depoIkonu, KwTema::renk()));
        // Captures the index, not the map, so the state looks up the row as it stands at the
        // click.
        connect(depo, &QToolButton::clicked, this, [this, i] { m_state.depoDurumu(this, i); });
        satir->addWidget(depo);
        if (m_state.secimModu()) {
            satir->addWidget(new QLabel(Static::getLangData(L("miktar"))));
            // Only the title's colour follows; redrawing here would take the focus the user
            // just moved to the next field.
            KwSayiAlani::Ayarlar a;
            a.deger = Ortak::sayiGirdisi(s.value(L("GIRILEN_MIKTAR"))).value_or(0);
            // The label is held by a guarded pointer because a redraw can remove it. The colour is
            // read back from the stored row, not from d: 3 turns the title orange, 0 turns it
            // grey, and a negative number, which the state ignores, leaves the colour as it was.
            a.degisti = [this, i, ad = QPointer<QLabel>(ad)](double d) {
                m_state.miktarGirildi(i, d);
                if (ad)
                    ad->setStyleSheet(
                        L("color: %1;")
                            .arg((BulunanSeriLotVaryantListesiPageState::secili(m_state.satirlar.at(i).toMap())
                                    ? KwTema::turuncu()
                                    : KwTema::gri())
                                     .name()));
            };
            auto *alan = new KwSayiAlani(a);
            alan->setObjectName(L("miktarAlani"));
            satir->addWidget(alan);
        }
        auto *oge = new QListWidgetItem(m_liste);
        // A list item does not take its height from the widget set on it, so the hint is copied
        // over. This has to follow the last addWidget(), or the quantity field would not be
        // counted.
        oge->setSizeHint(w->sizeHint());
        m_liste->setItemWidget(oge, w);
    }
}
