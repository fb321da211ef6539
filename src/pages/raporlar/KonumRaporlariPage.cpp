/*
 * Builds the location report from a search bar, a filter drawer and a list of entries, with the
 * choices kept in a shared state object that the field callbacks update. Changing a choice fetches
 * nothing by itself: the drawer's check starts a run, as do the opening of the page and the retry
 * after a failure. A good answer redraws the rows and may rebuild the user box, while a failed one
 * puts a bar above the rows already there. Runs can overlap, and only the newest one touches the
 * widgets.
 */
#include "KonumRaporlariPage.h"

#include "KavDil.h"
#include "KavMetin.h"
#include "KwDateTime.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwMultipleSelectBox.h"
#include "KwSearchBar.h"
#include "KwTema.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Changes copies of the label's own font and palette, so the size and the other colours stay as
// they were.
QLabel *mavi(const QString &metin)
{
    auto *l = new QLabel(metin);
    QFont f = l->font();
    f.setWeight(QFont::DemiBold);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, KwTema::mavi());
    l->setPalette(p);
    return l;
}

} // namespace

KonumRaporlariPage::KonumRaporlariPage(KonumRaporlariPageState::Argumanlar a, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<KonumRaporlariPageState>(std::move(a)))
{
    setObjectName(L("konumRaporlariPage"));
    m_cerceve = new KwListeCercevesi(this, dil("Konum Raporları"));
    QPointer<KonumRaporlariPage> ben(this);

    KwListeCercevesi::Cekmece c;
    // The frame closes the drawer for its check; this one stays open.
    c.tamam = [ben] {
        if (!ben)
            return;
        ben->m_cerceve->cekmeceyiAc(true);
        ben->konumRaporlariGetir();
    };
    cekmeceAlanlari(m_cerceve->cekmeceKur(c));
    // The frame made this heading, so it is looked up by name; without a match its colour is left
    // alone.
    if (auto *b = m_cerceve->cekmece()->findChild<QLabel *>(L("filtreBasligi"))) {
        QPalette p = b->palette();
        p.setColor(QPalette::WindowText, KwTema::mavi());
        b->setPalette(p);
    }
    m_cerceve->filtreButonu(KwIkon::filtre, palette().color(QPalette::Highlight));

    KwSearchBar::Ayarlar s;
    // Submitting changes nothing: the text goes with the next check.
    QToolButton *filtre = KwListeCercevesi::ikonButonu(L("aramaFiltreButonu"), KwIkon::filtre, KwTema::mavi());
    connect(filtre, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_cerceve->cekmeceyiAc(true);
    });
    s.suffix = filtre;
    m_arama = m_cerceve->aramaEkle(s, L("konumArama"));
    // A separate, empty layout above the list for the error bar, so that a failure can be shown
    // and cleared without redrawing the rows.
    m_hataYeri = new QVBoxLayout;
    m_hataYeri->setContentsMargins(0, 0, 0, 0);
    m_cerceve->kolon()->addLayout(m_hataYeri);

    auto *web = new QLabel(dil("Web"));
    web->setObjectName(L("haritaYeri"));
    web->setAlignment(Qt::AlignCenter);
    m_cerceve->kolon()->addWidget(web);
    auto *baslik = mavi(dil("Hareketler"));
    baslik->setObjectName(L("hareketlerBasligi"));
    m_cerceve->kolon()->addWidget(baslik);
    m_liste = m_cerceve->listeEkle();
    // Comes last, because the run reads the search field and its answer fills the list and the
    // error place made above.
    konumRaporlariGetir();
}

void KonumRaporlariPage::cekmeceAlanlari(QVBoxLayout *k)
{
    const auto durum = m_state;
    QPointer<KonumRaporlariPage> ben(this);
    // The box gets the address of a list inside the state. The callback still goes through
    // konumTurleriSecildi, so that the copy in filtre changes along with that list.
    auto *turler = new KwMultipleSelectBox(dil("Hareket Türleri"), L("ID"), L("NAME"), nullptr,
        KonumRaporlariPageState::islemTurleri(), &durum->konumTurleri,
        [durum](const QVariantList &l) { durum->konumTurleriSecildi(l); });
    turler->setObjectName(L("hareketTurleri"));
    k->addWidget(turler);

    // Builds both date fields: the flag picks the end of the range that is shown and the one a
    // change is written to. The lambda itself may capture by reference because it is used only in
    // this function, but onChanged lives on with the field and therefore takes copies.
    const auto tarih = [&](bool baslangic, const char *baslik, const char *ad) {
        KwListeCercevesi::ayracEkle(k);
        KwDateTime::Ayarlar a;
        a.value = (baslangic ? durum->tarih1 : durum->tarih2).zaman.date();
        a.title = new QLabel(dil(baslik));
        a.onChanged = [durum, baslangic](const QVariant &v) { durum->tarihDegisti(baslangic, v); };
        auto *alan = new KwDateTime(a);
        alan->setObjectName(L(ad));
        k->addWidget(alan);
    };
    tarih(true, "Başlangıç Tarihi", "baslangicTarihi");
    tarih(false, "Bitiş Tarihi", "bitisTarihi");

    KwListeCercevesi::ayracEkle(k);
    m_cari = new QPushButton;
    m_cari->setObjectName(L("cariSecimi"));
    m_cari->setFlat(true);
    m_cari->setIcon(KwIkon::ikon(KwIkon::glifKodu(L("person")), palette().color(QPalette::Text)));
    m_cari->setStyleSheet(L("text-align: left;"));
    connect(m_cari, &QPushButton::clicked, this, [ben] {
        if (ben)
            ben->cariSec();
    });
    k->addWidget(m_cari);
    cariCiz();

    KwListeCercevesi::ayracEkle(k);
    // Its own layout keeps the user box's place in the drawer, so a rebuilt box lands in the same
    // spot.
    m_personelYeri = new QVBoxLayout;
    k->addLayout(m_personelYeri);
    personelKutusu();
}

void KonumRaporlariPage::personelKutusu()
{
    // Rebuilt when a fetch reread other users; the old box goes from the event loop.
    if (m_personel)
        m_personel->deleteLater();
    QPointer<KonumRaporlariPage> ben(this);
    // Unlike the callback for the operation kinds, this one needs the page and not just the state,
    // because it also rewrites the subtitle of the box.
    auto *kutu = new KwMultipleSelectBox(
        dil("Personel"), L("ID"), L("CLIENT_NAME"), nullptr, m_state->kullanicilar, &m_state->satisElemanIdList,
        [ben](const QVariantList &l) {
            if (ben)
                ben->personelSecildi(l);
        },
        true);
    kutu->setObjectName(L("personelSecimi"));
    m_personelYeri->addWidget(kutu);
    m_personel = kutu;
}

void KonumRaporlariPage::personelSecildi(const QVariantList &l)
{
    // The state comes first, since the subtitle below is made from the list stored here.
    m_state->personelSecildi(l);
    if (auto *kutu = qobject_cast<KwMultipleSelectBox *>(m_personel))
        kutu->altBaslikEtiketi()->setText(KwMultipleSelectBox::altBaslik(
            m_state->kullanicilar, m_state->satisElemanIdList, L("ID"), L("CLIENT_NAME")));
}

void KonumRaporlariPage::cariCiz()
{
    const QVariantMap &c = m_state->secilenCari;
    QString ad = c.value(L("DEFINITION_")).toString();
    // The placeholder is ours to translate, a customer's name is not.
    if (c.value(L("LOGICALREF")).toLongLong() == -1)
        ad = Static::getLangData(ad);
    m_cari->setText(ad + QLatin1Char('\n') + dil("Seçilen Cari"));
}

QCoro::Task<void> KonumRaporlariPage::konumRaporlariGetir()
{
    QPointer<KonumRaporlariPage> ben(this);
    const auto durum = m_state;
    // The field is read once, at the start: text typed while the answer is on its way goes with
    // the next run.
    durum->aranan = m_arama ? m_arama->alan()->text() : QString();
    // Kept for comparison after the wait, so that an unchanged user list leaves the box in place.
    const QVariantList oncekiKullanicilar = durum->kullanicilar;
    bool eski = false;
    const bool alindi = co_await durum->konumRaporlariGetir(&eski);
    if (!ben || eski)
        co_return;
    // From here on this is the newest run, so the bar of an earlier failure goes whether this one
    // worked or not.
    KwListeCercevesi::temizle(m_hataYeri);
    if (!alindi) {
        hataGoster();
        co_return;
    }
    ciz();
    if (durum->kullanicilar != oncekiKullanicilar)
        personelKutusu();
}

QCoro::Task<void> KonumRaporlariPage::cariSec()
{
    QPointer<KonumRaporlariPage> ben(this);
    const auto durum = m_state;
    const bool secildi = co_await durum->cariSec();
    // Only the button's text changes here; the rows still belong to the former customer until the
    // next run.
    if (ben && secildi)
        cariCiz();
}

void KonumRaporlariPage::hataGoster()
{
    QPointer<KonumRaporlariPage> ben(this);
    const bool eskiSatirlar = !m_state->satirlar.isEmpty();
    KwListeCercevesi::yuklemeHatasiEkle(m_hataYeri,
        [ben] {
            if (ben)
                ben->konumRaporlariGetir();
        },
        { m_state->hataNedeni, eskiSatirlar });
    KwListeCercevesi::yuklemeHatasiniKaydet(dil("Konum Raporları"), m_state->hataNedeni);
    // "no records" from an earlier empty answer would contradict the bar
    if (!eskiSatirlar)
        KwListeCercevesi::temizle(m_liste);
}

// Replaces all the row widgets, in the order of satirlar, which the state sorted before storing
// them.
void KonumRaporlariPage::ciz()
{
    KwListeCercevesi::temizle(m_liste);
    const auto durum = m_state;
    if (durum->satirlar.isEmpty())
        KwListeCercevesi::durumEkle(m_liste, KwListeCercevesi::Durum::Bos);
    for (const QVariantMap &s : durum->satirlar) {
        auto *satir = new QWidget;
        satir->setObjectName(L("konumSatiri"));
        auto *h = new QHBoxLayout(satir);
        const bool uzak = KonumRaporlariPageState::uzak(s);
        QToolButton *konum = KwListeCercevesi::ikonButonu(
            L("konumButonu"), KwIkon::glifKodu(L("location_on")), uzak ? KwTema::kirmizi() : KwTema::mavi());
        konum->setProperty("uzak", uzak);
        // Both values are copied out of the row, because s is a reference that ends with the loop
        // and the click comes later.
        const QVariant enlem = s.value(L("ISLEM_ENLEM"));
        const QVariant boylam = s.value(L("ISLEM_BOYLAM"));
        // With the row widget as context, the connection ends when that widget is destroyed.
        connect(konum, &QToolButton::clicked, satir, [durum, enlem, boylam] {
            // The marker has to be stored first, as isaretiHaritadaAc opens the one the state
            // holds at that moment.
            durum->callBackMapHazir(enlem, boylam);
            // the page has no map of its own: the position opens in the maps, or the user hears why not
            if (!durum->isaretiHaritadaAc())
                KwDialogs::snackBar(dil("uyari"), dil("harita_bu_platformda_yok"), 2000);
        });
        h->addWidget(konum);
        auto *kolon = new QVBoxLayout;
        auto *baslik = new QLabel(KonumRaporlariPageState::baslik(s));
        baslik->setObjectName(L("baslik"));
        auto *alt = new QLabel(KonumRaporlariPageState::altBaslik(s));
        alt->setObjectName(L("altBaslik"));
        kolon->addWidget(baslik);
        kolon->addWidget(alt);
        h->addLayout(kolon, 1);
        auto *zaman = new QLabel(KonumRaporlariPageState::zaman(s));
        zaman->setObjectName(L("zaman"));
        h->addWidget(zaman);
        m_liste->addWidget(satir);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    // Takes up the free height so that a few rows stay at the top. It is cleared with the rows,
    // hence added again on each drawing.
    m_liste->addStretch(1);
}
