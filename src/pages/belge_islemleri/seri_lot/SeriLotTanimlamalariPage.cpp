/*
 * Lists an item's definitions and turns clicks, quantities and the select-all controls into
 * choices kept by the page state. Opening, searching and returning from the bulk page load the
 * rows through the state and then redraw. ciz() also writes the chosen quantity back into the
 * rows, where the state reads it when a row is chosen. The page closes with one definition in mode
 * 2 or with the chosen records in mode 3.
 */
#include "SeriLotTanimlamalariPage.h"

#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwListeCercevesi.h"
#include "KwIkon.h"
#include "KwListeParcalari.h"
#include "KwSayiAlani.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwTema.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr char16_t ekleIkonu = 0xe145;
} // namespace

SeriLotTanimlamalariPage *SeriLotTanimlamalariPage::argumanlardan(const QVariantMap &a)
{
    return new SeriLotTanimlamalariPage(a.value(L("mod"), 1).toInt(), a.value(L("urun")).toMap(),
        a.value(L("aranan")).toString(), a.value(L("girenSeriLotlar")).toBool());
}

SeriLotTanimlamalariPage::SeriLotTanimlamalariPage(
    int mod, QVariantMap urun, QString aranan, bool girenleriOku, QWidget *parent)
    : QWidget(parent)
    , m_state(mod, std::move(urun), aranan, girenleriOku)
    , m_tumu(new QCheckBox)
    , m_liste(new QListWidget)
{
    setObjectName(L("seriLotTanimlamalariPage"));
    auto *cerceve = new KwListeCercevesi(this, m_state.urun().value(L("NAME")).toString(), KwAppBar::Gorunum::Tema);
    QVBoxLayout *kolon = cerceve->kolon();
    QToolButton *ekle = cerceve->baslikCubugu()->ikonAksiyonu(ekleIkonu, L("ekleButonu"));
    connect(ekle, &QToolButton::clicked, this, [this] { topluEkle(); });
    KwSearchBar::Ayarlar a;
    // The state got a copy of aranan, not the moved string, so the text is still here for the bar.
    a.text = aranan;
    a.onSubmit = [this](const QString &t) {
        // The text must be stored first, because tanimlariYukle() reads it from the state.
        m_state.aranan = t;
        yeniden();
    };
    m_arama = cerceve->aramaEkle(a, L("aramaAlani"));
    auto *baslik = new QHBoxLayout;
    auto *tumuEtiketi = new KwTiklanabilir;
    tumuEtiketi->setObjectName(L("tumunuSecBasligi"));
    auto *etiketSatiri = new QHBoxLayout(tumuEtiketi);
    etiketSatiri->addWidget(new QLabel(Static::getLangData(L("Tümünü Seç"))));
    connect(tumuEtiketi, &KwTiklanabilir::tiklandi, this, [this] {
        m_state.tumunuSecBasligi();
        ciz();
    });
    baslik->addWidget(tumuEtiketi, 1);
    m_tumu->setObjectName(L("tumunuSecKutusu"));
    // setChecked() does not emit clicked, so the redraw that sets the box does not apply the
    // selection again.
    connect(m_tumu, &QCheckBox::clicked, this, [this](bool d) {
        m_state.tumunuSecUygula(d);
        ciz();
    });
    baslik->addWidget(m_tumu);
    kolon->addLayout(baslik);
    m_liste->setObjectName(L("tanimListesi"));
    connect(m_liste, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) { satirTiklandi(m_liste->row(i)); });
    kolon->addWidget(m_liste, 1);
    // Mode 2 needs no button, as a row click closes the page there.
    if (m_state.mod() == 3) {
        auto *onay = new QPushButton(KwIkon::ikon(KwIkon::onay, KwTema::renk()), Static::getLangData(L("tamam")));
        onay->setObjectName(L("onayButonu"));
        connect(onay, &QPushButton::clicked, this, &SeriLotTanimlamalariPage::onayla);
        kolon->addWidget(onay);
    }
    ac();
}

QCoro::Task<void> SeriLotTanimlamalariPage::ac()
{
    QPointer<SeriLotTanimlamalariPage> ben(this);
    co_await m_state.ac(this);
    if (!ben)
        co_return;
    ciz();
    Q_EMIT yuklendi();
}

QCoro::Task<void> SeriLotTanimlamalariPage::yeniden()
{
    QPointer<SeriLotTanimlamalariPage> ben(this);
    co_await m_state.tanimlariYukle(this);
    if (!ben)
        co_return;
    // After a failed request the old rows are drawn again, and yuklendi is emitted all the same.
    ciz();
    Q_EMIT yuklendi();
}

QCoro::Task<void> SeriLotTanimlamalariPage::topluEkle()
{
    QPointer<SeriLotTanimlamalariPage> ben(this);
    QVariantMap argumanlar;
    argumanlar.insert(L("urun"), m_state.urun());
    co_await SayfaKayitlari::modalAc(this, L("TopluSeriLotEklePage"), argumanlar);
    // The result of the bulk page is not looked at: the definitions are read again however it was
    // closed.
    if (ben)
        co_await yeniden();
}

void SeriLotTanimlamalariPage::satirTiklandi(int satir)
{
    // A value comes back in mode 2 alone; otherwise the click may have changed the choices, which
    // the redraw shows.
    const std::optional<QVariantMap> secilen = m_state.satirTiklandi(satir);
    if (secilen) {
        kwSayfaKapat(this, *secilen);
        return;
    }
    ciz();
}

void SeriLotTanimlamalariPage::onayla()
{
    // Empty means nothing was chosen and the state has shown its alert; the page stays open.
    const auto l = m_state.onayla(this);
    if (!l)
        return;
    QVariantList v;
    for (const M_SERILOT_BELGE &k : *l)
        v << k.toJson();
    kwSayfaKapat(this, v);
}

void SeriLotTanimlamalariPage::ciz()
{
    m_tumu->setChecked(m_state.tumunuSec);
    m_liste->clear();
    for (int i = 0; i < m_state.tanimlar.size(); ++i) {
        QVariantMap t = m_state.tanimlar.at(i).toMap();
        // The map is a copy, so it is stored back below. An unchosen row gets 0 here, and sec()
        // raises that to 1 when a click chooses it; a lot chosen with 5 gets 5.
        t.insert(L("KULLANILACAK_MIKTAR"), m_state.secilenMiktar(t));
        m_state.tanimlar[i] = t;
        auto *w = new QWidget;
        auto *satir = new QHBoxLayout(w);
        const QVariant kod = t.value(L("CODE"));
        satir->addWidget(KwListeParcalari::etiket(kod.isNull() ? QString() : kod.toString()), 1);
        if (m_state.lotTakipli()) {
            satir->addWidget(new QLabel(Static::getLangData(L("Miktar"))));
            // Enter takes the quantity; 0 takes the choice back
            KwSayiAlani::Ayarlar a;
            a.deger = Ortak::sayiGirdisi(t.value(L("KULLANILACAK_MIKTAR"))).value_or(0);
            // The index stays right while the rows stand: a reload that replaces tanimlar is
            // followed by ciz(), which makes new fields.
            a.onSubmit = [this, i](double d) {
                m_state.miktarGirildi(i, d);
                // the field whose Enter this is goes with the redraw
                QTimer::singleShot(0, this, &SeriLotTanimlamalariPage::ciz);
            };
            auto *alan = new KwSayiAlani(a);
            alan->setObjectName(L("miktarAlani"));
            satir->addWidget(alan);
        }
        auto *oge = new QListWidgetItem(m_liste);
        if (m_state.secili(t))
            oge->setBackground(KwTema::renkOpacity());
        oge->setSizeHint(w->sizeHint());
        m_liste->setItemWidget(oge, w);
    }
}
