/*
 * Shows the list of users and runs the actions on its rows. ciz() rebuilds the rows from the
 * state; a tap goes through satiraDokunuldu(), which either returns the picked user or asks for an
 * action, while a row's own actions go straight to personelClick(). Deleting and editing finish
 * with yenile(), which reads the list again and redraws. The handlers wait on dialogs and
 * requests, so they use a QPointer to learn whether the page is still there.
 */
#include "PersonellerPage.h"

#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwSlidableListView.h"
#include "PersonelYetkisi.h"
#include "SayfaKayitlari.h"
#include "YonetimYardim.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

namespace {

// The right an action needs; none for one that changes nothing.
std::optional<PersonelYetkisi::Islem> gereken(const QString &buttonID)
{
    if (buttonID == L("btnSil"))
        return PersonelYetkisi::Islem::Sil;
    // Apart from the edit itself these only open other pages, yet they need the same update right.
    if (buttonID == L("btnDuzenle") || buttonID == L("btnYetki") || buttonID == L("btnMusteriler")
        || buttonID == L("btnPlasiyerBazliMusteriler"))
        return PersonelYetkisi::Islem::Guncelle;
    return std::nullopt;
}

// Only the actions the user may take are offered.
QList<KwSlidableListView::Eylem> eylemler(int side)
{
    QList<KwSlidableListView::Eylem> l;
    for (const PersonelBack::Eylem &e : PersonelBack::startEndActionList(side)) {
        const std::optional<PersonelYetkisi::Islem> hak = gereken(e.buttonID);
        if (hak && !PersonelYetkisi::var(*hak))
            continue;
        l << KwSlidableListView::Eylem { e.color, KwIkon::ikon(KwIkon::glifKodu(e.icon), Qt::white), e.label,
            e.buttonID };
    }
    return l;
}

} // namespace

PersonellerPage::PersonellerPage(int mod, QWidget *parent)
    : QWidget(parent)
    , m_mod(mod)
{
    setObjectName(L("personellerPage"));
    auto *cerceve = new KwListeCercevesi(this, dil("personeller"));
    QToolButton *bulut = cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::glifKodu(L("cloud_upload")), L("bulutaGonder"));
    connect(bulut, &QToolButton::clicked, this, [this] { kullanicilariBulutaGonder(); });
    // Visibility is settled once, at construction; the handlers ask for the right again when a
    // button is pressed.
    bulut->setVisible(PersonelYetkisi::var(PersonelYetkisi::Islem::Guncelle));
    QToolButton *ekle = cerceve->baslikCubugu()->ikonAksiyonu(KwIkon::glifKodu(L("add")), L("yeniPersonel"));
    // An empty map with btnDuzenle stands for a new user; personelClick() then asks for the add
    // right instead of the update right.
    connect(ekle, &QToolButton::clicked, this, [this] { personelClick(QVariantMap(), L("btnDuzenle")); });
    ekle->setVisible(PersonelYetkisi::var(PersonelYetkisi::Islem::Ekle));
    KwSearchBar::Ayarlar arama;
    arama.onSubmit = [this](QString aranan) {
        m_durum->personelAra(aranan);
        ciz();
    };
    cerceve->aramaEkle(arama, L("aramaAlani"));
    m_liste = cerceve->listeEkle();
    QTimer::singleShot(0, this, [this] { yukle(); });
}

QCoro::Task<void> PersonellerPage::yukle()
{
    QPointer<PersonellerPage> ben(this);
    const std::shared_ptr<PersonellerPageState> durum = m_durum;
    if (!co_await PersonelYetkisi::denetle(this, PersonelYetkisi::Islem::Erisim, true))
        co_return;
    co_await durum->init();
    if (ben)
        ciz();
}

QCoro::Task<void> PersonellerPage::yenile()
{
    QPointer<PersonellerPage> ben(this);
    const std::shared_ptr<PersonellerPageState> durum = m_durum;
    // Only the user list is read again, not the cash desks or warehouses. A successful read also
    // ends a search, since it sets the shown rows back to the full list.
    co_await durum->personelListesiMetod();
    if (ben)
        ciz();
}

QCoro::Task<void> PersonellerPage::satiraDokunuldu(QVariantMap personel)
{
    // In picking mode the row is the page's result and no choice of actions is offered.
    if (m_mod == 1) {
        kwSayfaKapat(this, personel);
        co_return;
    }
    QPointer<PersonellerPage> ben(this);
    const std::shared_ptr<PersonellerPageState> durum = m_durum;
    const std::optional<QString> secilen = co_await durum->back().personelClick(personel);
    if (!ben || !secilen)
        co_return;
    // The dialog's header and its "Edit" button answer "btnDetay": they edit the row, as the
    // "Edit" entry under them does.
    const QString eylem = *secilen == L("btnDetay") ? L("btnDuzenle") : *secilen;
    co_await ben->personelClick(personel, eylem);
}

// The row and the button are taken by value: they live in the coroutine while ciz() may replace
// the row widget that started it.
QCoro::Task<void> PersonellerPage::personelClick(QVariantMap personel, QString buttonID)
{
    QPointer<PersonellerPage> ben(this);
    const std::shared_ptr<PersonellerPageState> durum = m_durum;
    QVariantMap a;
    // Asked at the action itself, not only by the actions offered.
    const std::optional<PersonelYetkisi::Islem> hak
        = buttonID == L("btnDuzenle") && personel.isEmpty() ? PersonelYetkisi::Islem::Ekle : gereken(buttonID);
    if (hak && !PersonelYetkisi::var(*hak)) {
        co_await PersonelYetkisi::reddet(this);
        co_return;
    }
    if (buttonID == L("btnSil")) {
        // The delete right alone is not enough: a row with AUTH_ID 1 can be deleted only by an
        // administrator. The test comes before the question, so nobody confirms a deletion that
        // would then be refused.
        if (!PersonelYetkisi::kayitDegistirilebilir(personel)) {
            co_await PersonelYetkisi::reddet(this);
            co_return;
        }
        KwDialogs d;
        const bool evet = co_await d.silmeSor(this, dil("uyari"), dil("silme_sor"));
        if (!ben || !evet)
            co_return;
        const std::optional<IslemSonucu> cevap = co_await durum->personelSil(personel);
        if (!ben)
            co_return;
        // A reported failure is shown first; the list is then read again whatever the outcome. The
        // alert is one more wait, so the page is tested once more after it.
        if (cevap && !cevap->basarili()) {
            co_await d.showAlert(this, dil("Uyarı"), kwIslemHatasi(dil("islem_hata"), *cevap), false);
            if (!ben)
                co_return;
        }
        co_await ben->yenile();
    } else if (buttonID == L("btnDuzenle")) {
        // For a new user the "personel" key is left out rather than passed with an empty map.
        if (!personel.isEmpty())
            a.insert(L("personel"), personel);
        // The editor's outcome is not looked at: the list is read again even when nothing was
        // saved.
        co_await SayfaKayitlari::modalAc(this, L("PersonelEkleGuncellePage"), a);
        if (ben)
            co_await ben->yenile();
    } else if (buttonID == L("btnMusteriler")) {
        a.insert(L("personel"), personel);
        co_await SayfaKayitlari::ac(this, L("PersonelCarileriPage"), a);
    } else if (buttonID == L("btnYetki")) {
        // This page gets the user's ID and the cash desks kept by aktifKasalar(), where the others
        // get the whole row.
        a.insert(L("personelID"), personel.value(L("ID")).toLongLong());
        a.insert(L("kasalar"), m_durum->aktifKasalar());
        co_await SayfaKayitlari::ac(this, L("PersonelYetkiPage"), a);
    } else if (buttonID == L("btnPlasiyerBazliMusteriler")) {
        a.insert(L("personel"), personel);
        co_await SayfaKayitlari::ac(this, L("PlasiyerBazliMusterilerPage"), a);
    }
}

QCoro::Task<void> PersonellerPage::kullanicilariBulutaGonder()
{
    QPointer<PersonellerPage> ben(this);
    const std::shared_ptr<PersonellerPageState> durum = m_durum;
    // With false as the last argument a missing right brings the alert but leaves the page open.
    if (!co_await PersonelYetkisi::denetle(this, PersonelYetkisi::Islem::Guncelle, false))
        co_return;
    if (!ben)
        co_return;
    KwDialogs d;
    const bool evet = co_await d.showAlert(
        this, dil("Bilgi"), dil("Kullanıcılar buluta gönderilecektir. Onaylıyor musunuz?"), true);
    if (!ben || !evet)
        co_return;
    // Works on the whole loaded list, also while a search hides some rows: with 2 of 10 users
    // shown, all 10 are prepared for sending.
    const std::optional<IslemSonucu> cevap = co_await durum->kullanicilariBulutaGonder();
    if (!ben)
        co_return;
    const QPair<QString, QString> sonuc = PersonellerPageState::bulutSonucu(cevap);
    co_await d.showAlert(this, sonuc.first, sonuc.second, false);
}

void PersonellerPage::ciz()
{
    KwListeCercevesi::temizle(m_liste);
    // After a failed read the rows already loaded are still drawn below the error bar. The empty
    // notice is for a good read without users or a search without a match.
    if (m_durum->yuklemeHatasi) {
        // The retry callback outlives this call and may run late, so it holds a QPointer and does
        // nothing once the page is gone.
        QPointer<PersonellerPage> ben(this);
        KwListeCercevesi::yuklemeHatasiEkle(
            m_liste,
            [ben] {
                if (ben)
                    ben->yenile();
            },
            { m_durum->hataNedeni, !m_durum->personeller.isEmpty() });
    } else if (m_durum->gosterilenler.isEmpty()) {
        KwListeCercevesi::durumEkle(m_liste, KwListeCercevesi::Durum::Bos);
    }
    for (const QVariantMap &p : m_durum->gosterilenler) {
        auto *icerik = new QWidget;
        auto *yatay = new QHBoxLayout(icerik);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("person")), Static::renkGetir(), 28));
        yatay->addWidget(ikon);
        auto *kolon = new QVBoxLayout;
        auto *ad = KwListeParcalari::etiket(metin(p.value(L("CLIENT_NAME"))));
        ad->setObjectName(L("CLIENT_NAME"));
        ad->setStyleSheet(QStringLiteral("font-weight:700;"));
        kolon->addWidget(ad);
        const QString altMetin = m_durum->altSatir(p);
        if (!altMetin.isEmpty()) {
            auto *alt = KwListeParcalari::etiket(altMetin);
            alt->setObjectName(L("altSatir"));
            kolon->addWidget(alt);
        }
        yatay->addLayout(kolon, 1);
        auto *yetki = new QLabel(PersonellerPageState::yetkiMetni(p));
        yetki->setObjectName(L("AUTH_ID"));
        yatay->addWidget(yetki);
        KwSlidableListView::Ayarlar a;
        a.child = icerik;
        a.startActions = eylemler(1);
        a.endActions = eylemler(2);
        // The map handed over by the view is ignored; the captured p is the row this widget was
        // built from.
        a.onTap = [this, p](QVariantMap) { satiraDokunuldu(p); };
        a.onAction = [this, p](QVariantMap, QString buttonID) { personelClick(p, buttonID); };
        auto *satir = new KwSlidableListView(a);
        satir->setObjectName(L("personelSatiri"));
        m_liste->addWidget(satir);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    m_liste->addStretch(1);
}
