/*
 * Draws the lot rows held by the page state and carries the user's typing, clicks and searches
 * back to it. The constructor builds the frame, draws once and starts the load; loading, searching
 * and row clicks end in ciz(), which rebuilds the list from m_state.gosterilen. A list row and its
 * index in gosterilen are the same number, so the list has to be redrawn whenever gosterilen is
 * replaced. Confirming closes the page with the chosen rows as JSON.
 */
#include "SeriLotListePage.h"

#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwListeCercevesi.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwSearchBar.h"
#include "KwTema.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

SeriLotListePage *SeriLotListePage::argumanlardan(const QVariantMap &a)
{
    const QVariant u = a.value(L("urun"));
    std::optional<QVariantMap> urun;
    // Without a map under urun the optional stays empty; the page then has no definitions button
    // and its title comes from the no-item branch of baslik().
    if (u.typeId() == QMetaType::QVariantMap)
        urun = u.toMap();
    QList<qint64> idler;
    for (const QVariant &v : a.value(L("varyantIDList")).toList())
        idler << v.toLongLong();
    QList<M_SERILOT_BELGE> verilen;
    for (const QVariant &v : a.value(L("satirlar")).toList())
        verilen << M_SERILOT_BELGE::fromJson(v.toMap());
    return new SeriLotListePage(a.value(L("mod"), 1).toInt(), urun, idler, verilen);
}

SeriLotListePage::SeriLotListePage(int mod, std::optional<QVariantMap> urun, QList<qint64> varyantIdler,
    QList<M_SERILOT_BELGE> verilen, QWidget *parent)
    : QWidget(parent)
    , m_state(mod, std::move(urun), std::move(varyantIdler), std::move(verilen))
    , m_liste(new QListWidget)
{
    setObjectName(L("seriLotListePage"));
    auto *cerceve = new KwListeCercevesi(this, m_state.baslik(), KwAppBar::Gorunum::Tema);
    QVBoxLayout *kolon = cerceve->kolon();
    KwAppBar *bar = cerceve->baslikCubugu();
    // The click handler dereferences urun() without a test: the button exists just when the item
    // was given, and the state has no method that clears it.
    if (m_state.urun()) {
        QToolButton *b = bar->ikonAksiyonu(KwIkon::sayfa, L("tanimlarButonu"));
        connect(b, &QToolButton::clicked, this, [this] {
            SayfaKayitlari::modalAc(this, L("SeriLotTanimlamalariPage"),
                { { L("mod"), 1 }, { L("urun"), *m_state.urun() }, { L("aranan"), QString() },
                    { L("girenSeriLotlar"), false } });
        });
    }
    KwSearchBar::Ayarlar a;
    // ara() takes its text by value, so the coroutine frame still owns a copy after this reference
    // has ended.
    a.onSubmit = [this](const QString &t) { ara(t); };
    m_arama = cerceve->aramaEkle(a, L("aramaAlani"));
    m_liste->setObjectName(L("seriLotListesi"));
    connect(m_liste, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) {
        m_state.satirTiklandi(m_liste->row(i));
        ciz();
    });
    cerceve->govdeEkle(m_liste);
    if (m_state.mod() != 2) {
        auto *onay = new QPushButton(KwIkon::ikon(KwIkon::onay, KwTema::renk()), Static::getLangData(L("tamam")));
        onay->setObjectName(L("onayButonu"));
        onay->setDefault(true);
        connect(onay, &QPushButton::clicked, this, &SeriLotListePage::onayla);
        kolon->addWidget(onay);
    }
    // Mode 3 rows are already in the state, so this first draw shows them; in modes 1 and 2 the
    // list stays empty until yukle() draws again.
    ciz();
    yukle();
}

QCoro::Task<void> SeriLotListePage::yukle()
{
    // m_state dies with the page, so the pointer is tested after the wait and before any member is
    // used.
    QPointer<SeriLotListePage> ben(this);
    co_await m_state.yukle();
    if (!ben)
        co_return;
    ciz();
    Q_EMIT yuklendi();
}

QCoro::Task<void> SeriLotListePage::ara(QString metin)
{
    QPointer<SeriLotListePage> ben(this);
    co_await m_state.ara(metin);
    if (ben)
        ciz();
}

void SeriLotListePage::onayla()
{
    QVariantList l;
    for (const M_SERILOT_BELGE &k : m_state.secilenler())
        l << k.toJson();
    kwSayfaKapat(this, l);
}

void SeriLotListePage::ciz()
{
    // Row widgets go with their items here, so ciz() must not run inside a callback of a field in
    // the list.
    m_liste->clear();
    for (int i = 0; i < m_state.gosterilen.size(); ++i) {
        const M_SERILOT_BELGE &k = m_state.gosterilen.at(i);
        auto *w = new QWidget;
        auto *satir = new QHBoxLayout(w);
        auto *bilgi = new QVBoxLayout;
        auto *kod = new QLabel(k.metin(L("SERI_LOT_CODE")));
        kod->setObjectName(L("seriLotKodu"));
        if (SeriLotListePageState::kullanilacak(k) > 0)
            kod->setStyleSheet(L("color: %1;").arg(KwTema::kirmizi().name()));
        bilgi->addWidget(kod);
        if (m_state.mod() == 3)
            bilgi->addWidget(new QLabel(L("<b>%1</b>").arg(k.metin(L("STOCK_NAME")).toHtmlEscaped())));
        auto *skt = new QLabel(SeriLotListePageState::sktMetni(k));
        skt->setObjectName(L("sktEtiketi"));
        bilgi->addWidget(skt);
        bilgi->addWidget(new QLabel(
            Static::getLangData(L("G: ")) + SeriLotBack::ondalikMetni(k.ondalik(L("AMOUNT")).value_or(0))));
        bilgi->addWidget(new QLabel(
            Static::getLangData(L("K: ")) + SeriLotBack::ondalikMetni(k.ondalik(L("CIKAN_MIKTAR")).value_or(0))));
        satir->addLayout(bilgi, 1);
        if (m_state.miktarAlaniVar()) {
            auto *alanKolonu = new QVBoxLayout;
            KwSayiAlani::Ayarlar a;
            a.ipucu = Static::getLangData(L("Kullanılacak miktar"));
            a.deger = SeriLotListePageState::kullanilacak(k);
            a.selectAll = true;
            a.degisti = [this, i, kod = QPointer<QLabel>(kod)](double d) {
                // A refused quantity leaves the state as it was, so the redraw puts the old number
                // back: with 5 left and 3 stored, typing 8 shows 3 again. The redraw waits for the
                // event loop because it deletes the field that is calling.
                if (!m_state.miktarGirildi(this, i, d)) {
                    QTimer::singleShot(0, this, &SeriLotListePage::ciz);
                    return;
                }
                // Only the code's colour follows; a redraw would take the field being typed in.
                if (kod)
                    kod->setStyleSheet(SeriLotListePageState::kullanilacak(m_state.gosterilen.at(i)) > 0
                            ? L("color: %1;").arg(KwTema::kirmizi().name())
                            : QString());
            };
            auto *alan = new KwSayiAlani(a);
            alan->setObjectName(L("miktarAlani"));
            alanKolonu->addWidget(alan);
            auto *max = new QLabel(SeriLotListePageState::maxMetni(k));
            max->setObjectName(L("maxNotu"));
            max->setStyleSheet(L("color: %1;").arg(KwTema::kirmizi().name()));
            alanKolonu->addWidget(max);
            satir->addLayout(alanKolonu);
        }
        auto *oge = new QListWidgetItem(m_liste);
        // The hint is read after the layout is filled, since the item takes its height from it and
        // not from the widget.
        oge->setSizeHint(w->sizeHint());
        m_liste->setItemWidget(oge, w);
    }
}
