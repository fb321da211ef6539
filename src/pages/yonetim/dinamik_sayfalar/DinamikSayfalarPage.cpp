/*
 * Lists the dynamic pages of the service, narrowed by a search text, and leads from a row to its
 * view, its queries, its editor or its deletion. A refresh goes through yenile, which copies the
 * search text into the state and starts a fetch; the answer is filtered here, stored in sayfalar
 * and announced by degisti, and ciz rebuilds the rows. Row buttons and slide actions both end in
 * dinamikSayfaClick, told apart by buttonID.
 */
#include "DinamikSayfalarPage.h"

#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "SayfaKayitlari.h"
#include "YonetimKayitSonucu.h"
#include "YonetimYardim.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

DinamikSayfalarPageState::DinamikSayfalarPageState(QObject *parent)
    : YonetimListeDurumu(parent)
{
}

// Keeps the order of the list. An empty search text is contained in every name, so it leaves all
// pages; "kar" leaves "Kargo" but not "Fatura".
QList<QVariantMap> DinamikSayfalarPageState::filtrele(const QList<QVariantMap> &sayfalar, const QString &aranan)
{
    // QString::toLower follows the Unicode tables, not the Turkish I rules.
    const QString a = aranan.toLower();
    QList<QVariantMap> kalan;
    for (const QVariantMap &s : sayfalar)
        if (metin(s.value(L("PAGE_NAME"))).toLower().contains(a))
            kalan << s;
    return kalan;
}

QCoro::Task<void> DinamikSayfalarPageState::dinamikSayfaListesiGetir()
{
    QPointer<DinamikSayfalarPageState> ben(this);
    const quint64 istek = istekBasla();
    const YonetimListeCevabi gelen = co_await m_back.dinamikSayfaListesiGetir();
    // ben is tested first: enYeni reads a member, which must not happen once the state is
    // destroyed.
    if (!ben || !enYeni(istek))
        co_return;
    // A failed answer has no satirlar; the list is emptied and istekBitti then marks the failure.
    sayfalar = gelen.satirlar ? filtrele(*gelen.satirlar, aranan) : QList<QVariantMap>();
    istekBitti(gelen, Static::getLangData(L("DinamikSayfalarPage")));
}

DinamikSayfalarPage::DinamikSayfalarPage(QWidget *parent)
    : QWidget(parent)
    , m_durum(new DinamikSayfalarPageState(this))
{
    setObjectName(L("dinamikSayfalarPage"));
    m_cerceve = new KwListeCercevesi(this, dil("DinamikSayfalarPage"));
    QToolButton *ekle = m_cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::glifKodu(L("add")), L("yeniSayfa"));
    connect(ekle, &QToolButton::clicked, this, [this] { duzenle(QVariant()); });
    QPointer<DinamikSayfalarPage> ben(this);
    KwSearchBar::Ayarlar a;
    // A search is a new fetch, not a filtering of the rows on screen, as sayfalar holds only what
    // the last search let through.
    a.onSubmit = [ben](const QString &) {
        if (ben)
            ben->yenile();
    };
    m_arama = m_cerceve->aramaEkle(a, L("aramaAlani"));
    m_liste = m_cerceve->listeEkle(true);
    connect(m_durum, &DinamikSayfalarPageState::degisti, this, &DinamikSayfalarPage::ciz, Qt::QueuedConnection);
    ciz();
    // yenile reads m_arama, so the search bar has to be made before this can run.
    QTimer::singleShot(0, this, [this] { yenile(); });
}

// The parameters are taken by value so that they live in the coroutine's own frame: a redraw
// during the question or the modal can remove the row widget that supplied them. An unknown
// buttonID does nothing.
QCoro::Task<void> DinamikSayfalarPage::dinamikSayfaClick(QVariantMap satir, QString buttonID)
{
    QPointer<DinamikSayfalarPage> ben(this);
    if (buttonID == L("btnQuery")) {
        SayfaKayitlari::ac(this, L("DinamikSayfaQueryListesi"), { { L("sayfa"), satir } });
    } else if (buttonID == L("btnDuzenle")) {
        co_await duzenle(satir);
    } else if (buttonID == L("btnSil")) {
        KwDialogs d;
        const bool evet = co_await d.silmeSor(this, dil("uyari"), dil("silme_sor"));
        // Both a refused question and the loss of the page end here, before m_durum is used.
        if (!ben || !evet)
            co_return;
        co_await m_durum->back().dinamikSayfaSil(KavDeger::tamsayi(satir.value(L("ID")), -1));
        if (ben)
            yenile();
    }
}

QCoro::Task<void> DinamikSayfalarPage::duzenle(QVariant satir)
{
    QPointer<DinamikSayfalarPage> ben(this);
    const QVariantMap a { { L("sayfa"), satir } };
    co_await SayfaKayitlari::modalAc(this, L("DinamikSayfaEkleGuncellePage"), a);
    if (ben)
        yenile();
}

void DinamikSayfalarPage::yenile()
{
    // Every fetch filters by what the search bar holds at that moment.
    m_durum->aranan = m_arama->alan()->text();
    m_durum->dinamikSayfaListesiGetir();
}

void DinamikSayfalarPage::ciz()
{
    QPointer<DinamikSayfalarPage> ben(this);
    if (!YonetimKayitSonucu::listeDurumu(m_liste, *m_durum, [ben] {
            if (ben)
                ben->yenile();
        }))
        return;
    // Each KwSlidableListView is given the whole list and its own position in it, so the rows are
    // converted once, before the loop.
    QVariantList satirlar;
    for (const QVariantMap &s : m_durum->sayfalar)
        satirlar << s;
    for (int i = 0; i < m_durum->sayfalar.size(); ++i) {
        const QVariantMap s = m_durum->sayfalar.at(i);
        if (i > 0)
            KwListeCercevesi::ayracEkle(m_liste);
        auto *icerik = new QWidget;
        auto *yatay = new QHBoxLayout(icerik);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("pages")), Static::renkGetir(), 24));
        yatay->addWidget(ikon);
        auto *ad = KwListeParcalari::etiket(metin(s.value(L("PAGE_NAME"))));
        ad->setObjectName(L("PAGE_NAME"));
        ad->setTextFormat(Qt::PlainText);
        yatay->addWidget(ad, 1);
        // A mouse does not slide: the row's actions stand on it as well.
        const QList<std::pair<QString, QString>> dugmeler { { L("btnQuery"), L("view_list") },
            { L("btnDuzenle"), L("settings") }, { L("btnSil"), L("delete_sweep") } };
        // The buttons come from the same two action lists as the slide actions, 1 then 2, so both
        // ways offer the same set.
        for (const KwSlidableListView::Eylem &e :
            DinamikSayfaBack::dynPageActionList(1) + DinamikSayfaBack::dynPageActionList(2)) {
            // The glyph is looked up by buttonID; an action missing from dugmeler keeps an empty
            // name, so a new action in dynPageActionList needs an entry there too.
            QString glif;
            for (const auto &[id, ikonAdi] : dugmeler)
                if (id == e.buttonID)
                    glif = ikonAdi;
            auto *b = KwListeCercevesi::ikonButonu(e.buttonID, KwIkon::glifKodu(glif), e.color, e.label);
            // id is copied, since e refers to a list that is gone after the loop; s is a copy too,
            // so a click acts on the row as it was drawn, even if sayfalar has changed.
            connect(b, &QToolButton::clicked, this, [ben, s, id = e.buttonID] {
                if (ben)
                    ben->dinamikSayfaClick(s, id);
            });
            yatay->addWidget(b);
        }
        KwSlidableListView::Ayarlar a;
        a.rows = satirlar;
        a.index = i;
        a.child = icerik;
        a.startActions = DinamikSayfaBack::dynPageActionList(1);
        a.endActions = DinamikSayfaBack::dynPageActionList(2);
        a.onTap = [ben, s](QVariantMap) {
            // The administrator's view of the page: no customer behind it.
            if (ben)
                SayfaKayitlari::ac(ben, L("DinamikSayfaPage"), { { L("sayfa"), s }, { L("parametre"), QString() } });
        };
        a.onAction = [ben, s](QVariantMap, QString id) {
            if (ben)
                ben->dinamikSayfaClick(s, id);
        };
        auto *v = new KwSlidableListView(a);
        v->setObjectName(L("sayfa_") + QString::number(i));
        m_liste->addWidget(v);
    }
    m_liste->addStretch(1);
}
