/*
 * Shows four control reports behind a row of entry buttons; three of them are searchable lists
 * that share one base page and one state class. The state posts the search text to its service
 * path and emits degisti when rows arrive, upon which the page redraws its list. A row's button
 * opens the screen where the missing definition is entered, and sonraYukle loads the list again
 * when that screen closes. Since a page can be destroyed while a request or an opened screen is
 * pending, the coroutines hold a QPointer and test it after the wait.
 */
#include "TkkKontrolRaporlariAnasayfaPage.h"

#include "BllViewStokKarti.h"
#include "KavDil.h"
#include "KavHttp.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwButton.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwPadRow.h"
#include "OrviaTemizle.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TupKimlikKartiBack.h"
#include "TupSonDurumKontrolPage.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr char16_t tupGlif = 0xe1b1;

} // namespace

KontrolListesiState::KontrolListesiState(QString yol, QObject *parent)
    : QObject(parent)
    , m_yol(std::move(yol))
{
}

QCoro::Task<void> KontrolListesiState::yukle()
{
    // The object may be deleted during the request, so a guarded pointer is taken before the wait
    // and checked before a member is touched.
    QPointer<KontrolListesiState> ben(this);
    KavHttp http;
    KavHttp::Form form;
    form.insert(L("aranan"), aramaMetni);
    const IslemSonucu c = co_await http.httpPost(m_yol, form);
    if (!ben)
        co_return;
    // Counted before the answer is judged, so a failed load raises the number too, although it
    // neither changes the rows nor emits degisti.
    ++yuklemeSayisi;
    if (const auto l = TupKimlikKartiBack::satirlar(c)) {
        satirlar = *l;
        Q_EMIT degisti();
    }
}

KontrolListesiPage::KontrolListesiPage(
    const QString &ad, const QString &yol, const char *baslikAlani, const char *butonMetni, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<KontrolListesiState>(yol))
    , m_baslikAlani(L(baslikAlani))
    , m_butonMetni(Static::getLangData(L(butonMetni)))
{
    setObjectName(ad);
    // embedded in the menu screen, under its title bar
    auto *cerceve = new KwListeCercevesi(this, QString());
    // The frame brings its own title bar, which would be a second one under the menu screen's.
    cerceve->baslikCubugu()->hide();
    QPointer<KontrolListesiPage> ben(this);
    KwSearchBar::Ayarlar sa;
    sa.asCard = true;
    // Typing only stores the text; the request goes out on submit. A reload after a closed screen
    // therefore also uses text that was typed but not submitted.
    sa.onChanged = [ben](QString t) {
        if (ben)
            ben->m_state->aramaMetni = t;
    };
    sa.onSubmit = [ben](QString t) {
        if (!ben)
            return;
        ben->m_state->aramaMetni = t;
        ben->m_state->yukle();
    };
    cerceve->aramaEkle(sa, L("aramaAlani"));
    m_liste = cerceve->listeEkle();
    // Connected before the first load starts, so that its answer is drawn.
    connect(m_state.get(), &KontrolListesiState::degisti, this, &KontrolListesiPage::ciz);
    m_state->yukle();
}

KontrolListesiPage::~KontrolListesiPage() = default;

// The argument is the task of a screen that has already been asked to open; this only waits for it
// to end. Its result is dropped and the list reloads in either case, as a cancelled screen may
// still have saved something.
QCoro::Task<void> KontrolListesiPage::sonraYukle(QCoro::Task<QVariant> acilan)
{
    QPointer<KontrolListesiPage> ben(this);
    co_await std::move(acilan);
    if (ben)
        co_await ben->m_state->yukle();
}

void KontrolListesiPage::ciz()
{
    // The whole list is rebuilt on each change. Clearing also takes away the trailing stretch,
    // which is why it is added again at the end.
    orviaTemizle(m_liste);
    QPointer<KontrolListesiPage> ben(this);
    for (const QVariantMap &s : std::as_const(m_state->satirlar)) {
        auto *satir = new QWidget;
        satir->setObjectName(L("kontrolSatiri"));
        auto *h = new QHBoxLayout(satir);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(tupGlif, Static::renkGetir()));
        h->addWidget(ikon);
        auto *v = new QVBoxLayout;
        auto *baslik = KwListeParcalari::etiket(s.value(m_baslikAlani).toString());
        baslik->setObjectName(L("satirBasligi"));
        baslik->setStyleSheet(L("font-weight: bold;"));
        v->addWidget(baslik);
        v->addWidget(KwListeParcalari::etiket(s.value(L("CODE")).toString()));
        h->addLayout(v, 1);
        auto *b = new QPushButton(KwIkon::ikon(KwIkon::glifKodu(L("scale")), Static::renkGetir()), m_butonMetni);
        b->setObjectName(L("satirButonu"));
        b->setAutoDefault(false);
        // The row is captured by value because the next load replaces satirlar and would leave a
        // reference dangling.
        connect(b, &QPushButton::clicked, this, [ben, s] {
            if (ben)
                ben->buton(s);
        });
        h->addWidget(b);
        m_liste->addWidget(satir);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    // Takes up the spare height, so that a few rows stay at the top instead of spreading out.
    m_liste->addStretch(1);
}

GazTanimiOlmayanTupCinsleriPage::GazTanimiOlmayanTupCinsleriPage(QWidget *parent)
    : KontrolListesiPage(L("gazTanimiOlmayanTupCinsleriPage"), L("/TupKimlikKarti/GazTanimiOlmayanTupCinsleri"), "NAME",
        "Gaz tanımla", parent)
{
}

QCoro::Task<void> GazTanimiOlmayanTupCinsleriPage::gazTanimiOlmayanTupCinsleriMetod()
{
    return state().yukle();
}

// The row's LOGICALREF is passed on as TUP_STOK_ID, the key under which the gas usage page expects
// the cylinder type. The page is registered to read its input from "satir", hence the map within a
// map.
QCoro::Task<void> GazTanimiOlmayanTupCinsleriPage::gazTanimlamaModal(QVariantMap satir)
{
    const QVariantMap tur { { L("TUP_STOK_ID"), satir.value(L("LOGICALREF")) }, { L("UNITSETREF"), -1 } };
    const QVariantMap a { { L("satir"), tur } };
    co_await sonraYukle(SayfaKayitlari::modalAc(this, L("TupGazKullanimPage"), a));
}

FiyatiOlmayanGazCinsleriPage::FiyatiOlmayanGazCinsleriPage(QWidget *parent)
    : KontrolListesiPage(
        L("fiyatiOlmayanGazCinsleriPage"), L("/TupKimlikKarti/FiyatiOlmayanGazCinsleri"), "NAME", "Düzenle", parent)
{
}

QCoro::Task<void> FiyatiOlmayanGazCinsleriPage::fiyatiOlmayanGazListesiMetod()
{
    return state().yukle();
}

QCoro::Task<void> FiyatiOlmayanGazCinsleriPage::urunDetay(QVariantMap satir)
{
    const QVariantMap a { { L("urun"), satir } };
    co_await sonraYukle(SayfaKayitlari::ac(this, L("StokEkleGuncellePage"), a));
}

KiraFiyatiOlmayanCariListesiPage::KiraFiyatiOlmayanCariListesiPage(QWidget *parent)
    : KontrolListesiPage(L("kiraFiyatiOlmayanCariListesiPage"), L("/TupKimlikKarti/KiraFiyatiOlmayanCariListesi"),
        "DEFINITION_", "Fiyat tanımla", parent)
{
}

QCoro::Task<void> KiraFiyatiOlmayanCariListesiPage::kiraFiyatiOlmayanCariListesiMetod()
{
    return state().yukle();
}

// The clicked row plays no part here. The first item with special code KIRA is used, even if there
// are several; with none, an alert explains what to create and the list is not loaded again.
QCoro::Task<void> KiraFiyatiOlmayanCariListesiPage::kiraFiyatTanimalamaModal()
{
    const QVariantMap kosul { { L("SPECODE"), L("KIRA") } };
    const QList<QVariantMap> kira = BllViewStokKarti().getAll(kosul);
    if (kira.isEmpty()) {
        KwDialogs d;
        co_await d.showAlert(this, dil("Uyarı"),
            dil("Kira kartı bulunamadı. Lütfen özel kodu KIRA olan bir malzeme kayıdı yapınız."), false);
        co_return;
    }
    const QVariantMap a { { L("urun"), kira.first() } };
    co_await sonraYukle(SayfaKayitlari::ac(this, L("StokEkleGuncellePage"), a));
}

// The IDs must run 1, 2, 3, 4 in this order: sec chooses the screen by ID, while butonlariCiz
// takes a button's ID to be its position plus one.
QList<QVariantMap> TkkKontrolRaporlariAnasayfaPage::girdiler()
{
    return { { { L("ID"), 1 }, { L("Adi"), L("Gaz tanımı olmayan tüp cinsleri") } },
        { { L("ID"), 2 }, { L("Adi"), L("Fiyatı olmayan gaz cinsleri") } },
        { { L("ID"), 3 }, { L("Adi"), L("Kira fiyatı olmayan cari listesi") } },
        { { L("ID"), 4 }, { L("Adi"), L("Tüp son durum kontrol") } } };
}

TkkKontrolRaporlariAnasayfaPage::TkkKontrolRaporlariAnasayfaPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(L("tkkKontrolRaporlariAnasayfaPage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(0);
    kok->addWidget(new KwAppBar(this, dil("Kontrol raporları")));
    QList<QWidget *> butonlar;
    for (const QVariantMap &g : girdiler()) {
        const int id = g.value(L("ID")).toInt();
        KwButton::Ayarlar a;
        a.child = Static::getLangData(g.value(L("Adi")).toString());
        QPointer<TkkKontrolRaporlariAnasayfaPage> ben(this);
        a.onPressed = [ben, id] {
            if (ben)
                ben->sec(id);
        };
        auto *b = new KwButton(a);
        b->setObjectName(L("girdiButonu") + QString::number(id));
        b->setFixedHeight(40);
        m_butonlar << b;
        butonlar << b;
    }
    auto *sira = new KwPadRow(butonlar);
    sira->setObjectName(L("girdiSirasi"));
    kok->addWidget(sira);
    auto *cizgi = new QFrame;
    cizgi->setFrameShape(QFrame::HLine);
    kok->addWidget(cizgi);
    m_govde = new QVBoxLayout;
    m_govde->setContentsMargins(0, 0, 0, 0);
    kok->addLayout(m_govde, 1);
    // Comes last because sec needs m_govde for the screen and m_butonlar for the highlight.
    sec(1);
}

void TkkKontrolRaporlariAnasayfaPage::sec(int id)
{
    // m_secilen starts at 0, which is no entry's ID, so the constructor's sec(1) gets past this
    // test. The range check also means that the default branch below can only be entry 4.
    if (id == m_secilen || id < 1 || id > 4)
        return;
    m_secilen = id;
    // The old screen is hidden at once and deleted from the event loop, so it does not share the
    // body with its successor in the meantime.
    if (m_gosterilen) {
        m_govde->removeWidget(m_gosterilen);
        m_gosterilen->hide();
        m_gosterilen->deleteLater();
    }
    QWidget *w = nullptr;
    switch (id) {
    case 1:
        w = new GazTanimiOlmayanTupCinsleriPage;
        break;
    case 2:
        w = new FiyatiOlmayanGazCinsleriPage;
        break;
    case 3:
        w = new KiraFiyatiOlmayanCariListesiPage;
        break;
    default:
        w = new TupSonDurumKontrolPage;
        break;
    }
    m_gosterilen = w;
    // Adding the widget to the layout also gives it this page as parent, so it needs none when
    // created.
    m_govde->addWidget(w);
    butonlariCiz();
}

void TkkKontrolRaporlariAnasayfaPage::butonlariCiz()
{
    for (int i = 0; i < m_butonlar.size(); ++i) {
        KwButton *b = m_butonlar.at(i);
        // With entry 2 chosen, index 1 gives 1 + 1 == 2 and gets "dolu"; the others get "cizgili".
        b->setProperty("kwTur", i + 1 == m_secilen ? L("dolu") : L("cizgili"));
        // Qt does not reapply a style sheet when a dynamic property changes; unpolish followed by
        // polish makes the new kwTur value visible.
        b->style()->unpolish(b);
        b->style()->polish(b);
    }
}
