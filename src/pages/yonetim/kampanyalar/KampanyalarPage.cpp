/*
 * Shows the service's campaign cards as slidable rows and lets the user search, add, edit, delete
 * or open them. A refresh copies the search field into the state's aranan and starts a fetch; the
 * answer is filtered into kartlar, and a queued degisti makes the page draw the rows again. Row
 * buttons, taps and slide actions all end in kampanyaClick, which deletes, edits or opens the
 * details by buttonID. Deleting and editing both finish with a new refresh, so the rows come from
 * the service's list and not from a local change.
 */
#include "KampanyalarPage.h"

#include "KavDeger.h"
#include "KavTarih.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwSearchBar.h"
#include "SayfaKayitlari.h"
#include "YonetimYardim.h"
#include "dinamik_sayfalar/YonetimKayitSonucu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

namespace {

// A value that KavTarih cannot read gives an empty string, so a card without a readable ENDDATE is
// subtitled "01.05.2024 - ".
QString gun(const QVariant &v)
{
    const std::optional<KavTarih> t = KavTarih::oku(metin(v));
    return t ? t->zaman.toString(L("dd.MM.yyyy")) : QString();
}

} // namespace

KampanyalarPageState::KampanyalarPageState(QObject *parent)
    : YonetimListeDurumu(parent)
{
}

// An empty search keeps the whole list. Otherwise both sides are lower-cased here, so "YAZ" finds
// the NAME "Yaz Kampanya" even if the caller did not lower it. Values that KavDeger::bos counts as
// empty do not match.
QList<QVariantMap> KampanyalarPageState::filtrele(const QList<QVariantMap> &kartlar, const QString &aranan)
{
    if (aranan.isEmpty())
        return kartlar;
    const QString a = aranan.toLower();
    auto tutar = [&a](const QVariant &v) { return !KavDeger::bos(v) && v.toString().toLower().contains(a); };
    QList<QVariantMap> kalan;
    for (const QVariantMap &k : kartlar)
        if (tutar(k.value(L("NAME"))) || tutar(k.value(L("CODE"))))
            kalan << k;
    return kalan;
}

QString KampanyalarPageState::altBaslik(const QVariantMap &kart)
{
    return gun(kart.value(L("BEGDATE"))) + L(" - ") + gun(kart.value(L("ENDDATE")));
}

void KampanyalarPageState::aramaGonder(const QString &metin)
{
    // QString::toLower is the locale-independent one.
    aranan = metin.toLower();
}

// Several fetches may travel at once, and the number from istekBasla tells whether this one is
// still the newest when it returns. The state may be gone by then, so ben is tested before the
// member enYeni is called.
QCoro::Task<void> KampanyalarPageState::kampanyaListesiGetir()
{
    QPointer<KampanyalarPageState> ben(this);
    const quint64 istek = istekBasla();
    const YonetimListeCevabi gelen = co_await m_back.kampanyaListesiGetir();
    if (!ben || !enYeni(istek))
        co_return;
    // The filter uses aranan as it stands when the answer arrives. An answer without rows empties
    // the cards instead of leaving the earlier ones.
    kartlar = gelen.satirlar ? filtrele(*gelen.satirlar, aranan) : QList<QVariantMap>();
    istekBitti(gelen, Static::getLangData(L("kampanyalar")));
}

KampanyalarPage::KampanyalarPage(QWidget *parent)
    : QWidget(parent)
    , m_durum(new KampanyalarPageState(this))
{
    setObjectName(L("kampanyalarPage"));
    auto *cerceve = new KwListeCercevesi(this, dil("kampanyalar"));
    QToolButton *ekle = cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::glifKodu(L("add")), L("yeniKampanya"));
    connect(ekle, &QToolButton::clicked, this, [this] { kampanyaOlustur(); });
    QPointer<KampanyalarPage> ben(this);
    KwSearchBar::Ayarlar a;
    a.submitOnSearchIcon = false;
    a.onSubmit = [ben](const QString &) {
        if (ben)
            ben->yenile();
    };
    m_arama = cerceve->aramaEkle(a, L("aramaAlani"));
    m_liste = cerceve->listeEkle(true);
    // Queued, so a redraw runs from the event loop and not inside the click or fetch that caused
    // it.
    connect(m_durum, &KampanyalarPageState::degisti, this, &KampanyalarPage::ciz, Qt::QueuedConnection);
    ciz();
    // The first fetch waits for the event loop, when the constructor has finished.
    QTimer::singleShot(0, this, [this] { yenile(); });
}

// The row and the id are taken by value because the coroutine goes on after its caller has
// returned, and references could dangle across co_await.
QCoro::Task<void> KampanyalarPage::kampanyaClick(QVariantMap satir, QString buttonID)
{
    QPointer<KampanyalarPage> ben(this);
    if (buttonID == L("btnSil")) {
        // The slide-out is the second step: no question here.
        co_await m_durum->back().kampanyaSil(KavDeger::tamsayi(satir.value(L("LOGICALREF")), -1));
        // The row is not taken out by hand; the new fetch shows what the service still holds.
        if (ben)
            yenile();
    } else if (buttonID == L("btnDuzenle")) {
        // No refresh here, since duzenle does it after the editor closes.
        co_await duzenle(satir);
    } else if (buttonID == L("btnDetaylar")) {
        SayfaKayitlari::ac(this, L("KampanyaDetaylarPage"), { { L("kampanyaId"), satir.value(L("LOGICALREF")) } });
    }
}

// Puts one button per action into the given layout, with its glyph looked up by buttonID. An id
// that is not in the table keeps an empty glyph name, so a new action needs its entry here.
void KampanyalarPage::eylemDugmeleri(QHBoxLayout *satir, const QList<KwSlidableListView::Eylem> &eylemler,
    QObject *baglam, std::function<void(QString)> tiklandi)
{
    const QList<std::pair<QString, QString>> glifler { { L("btnDetaylar"), L("list") },
        { L("btnDuzenle"), L("settings") }, { L("btnSil"), L("delete") } };
    for (const KwSlidableListView::Eylem &e : eylemler) {
        QString glif;
        for (const auto &[id, ad] : glifler)
            if (id == e.buttonID)
                glif = ad;
        auto *b = KwListeCercevesi::ikonButonu(e.buttonID, KwIkon::glifKodu(glif), e.color, e.label);
        // With baglam as the context object, the connection ends when baglam is destroyed. The
        // callback and the id are copied because the click comes long after this loop.
        QObject::connect(b, &QToolButton::clicked, baglam, [tiklandi, id = e.buttonID] { tiklandi(id); });
        satir->addWidget(b);
    }
}

QCoro::Task<void> KampanyalarPage::kampanyaOlustur()
{
    // An invalid QVariant goes to the editor where an edit passes the card's map.
    co_await duzenle(QVariant());
}

QCoro::Task<void> KampanyalarPage::duzenle(QVariant satir)
{
    QPointer<KampanyalarPage> ben(this);
    const QVariantMap a { { L("kampanya"), satir } };
    co_await SayfaKayitlari::modalAc(this, L("KampanyaEkleGuncellePage"), a);
    // However the editor closed, a tap outside too.
    if (ben)
        yenile();
}

// The search text must reach the state before the fetch starts, because the answer is filtered by
// it. A field holding "ABC" reads "abc" afterwards. The task is not awaited: its result comes back
// through degisti.
void KampanyalarPage::yenile()
{
    // Every fetch filters by the field's text, which it writes back lower-cased.
    m_durum->aramaGonder(m_arama->alan()->text());
    if (!m_durum->aranan.isEmpty())
        m_arama->alan()->setText(m_durum->aranan);
    m_durum->kampanyaListesiGetir();
}

void KampanyalarPage::ciz()
{
    QPointer<KampanyalarPage> ben(this);
    // When listeDurumu returns false no card is drawn. The callback handed to it starts a new
    // fetch.
    if (!YonetimKayitSonucu::listeDurumu(m_liste, *m_durum, [ben] {
            if (ben)
                ben->yenile();
        }))
        return;
    QVariantList satirlar;
    for (const QVariantMap &k : m_durum->kartlar)
        satirlar << k;
    for (int i = 0; i < m_durum->kartlar.size(); ++i) {
        const QVariantMap k = m_durum->kartlar.at(i);
        // A separator goes before each card except the first, so three cards get two.
        if (i > 0)
            KwListeCercevesi::ayracEkle(m_liste);
        auto *icerik = new QWidget;
        auto *yatay = new QHBoxLayout(icerik);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("auto_fix_high")), Static::renkGetir(), 24));
        yatay->addWidget(ikon);
        auto *kolon = new QVBoxLayout;
        auto *ad = KwListeParcalari::etiket(metin(k.value(L("NAME"))));
        ad->setObjectName(L("NAME"));
        // QLabel would otherwise guess the format, and a name containing markup would be rendered
        // instead of shown as written.
        ad->setTextFormat(Qt::PlainText);
        ad->setStyleSheet(L("color: black;"));
        kolon->addWidget(ad);
        auto *tarih = new QLabel(KampanyalarPageState::altBaslik(k));
        tarih->setObjectName(L("tarihler"));
        tarih->setStyleSheet(L("color: %1;").arg(Static::renkGetir().name()));
        kolon->addWidget(tarih);
        yatay->addLayout(kolon, 1);
        // The callback holds its own copy of the card, since kartlar may have been replaced by a
        // later fetch when the button is pressed.
        eylemDugmeleri(yatay, KampanyaBack::kampanyaActionList(1) + KampanyaBack::kampanyaActionList(2), this,
            [ben, k](QString id) {
                if (ben)
                    ben->kampanyaClick(k, id);
            });
        // Each row view gets the full list and its own index. The callbacks ignore the map they
        // are handed and use the captured card.
        KwSlidableListView::Ayarlar a;
        a.rows = satirlar;
        a.index = i;
        a.child = icerik;
        a.startActions = KampanyaBack::kampanyaActionList(1);
        a.endActions = KampanyaBack::kampanyaActionList(2);
        a.onTap = [ben, k](QVariantMap) {
            if (ben)
                ben->kampanyaClick(k, L("btnDuzenle"));
        };
        a.onAction = [ben, k](QVariantMap, QString id) {
            if (ben)
                ben->kampanyaClick(k, id);
        };
        auto *v = new KwSlidableListView(a);
        v->setObjectName(L("kampanya_") + QString::number(i));
        m_liste->addWidget(v);
    }
    // The stretch takes the spare height, so a short list stays at the top.
    m_liste->addStretch(1);
}
