/*
 * Builds the form for one user record and carries it from load to save. The constructor lays out
 * an empty form and queues yukle(), which checks the right, fills the shared state and has ciz()
 * draw the rows. The row builders metinSatiri() and secimSatiri() write a change into the state's
 * record under the key they read it from, so a redraw brings back what was entered. Saving checks
 * the right, then the required fields, and sends the record last.
 */
#include "PersonelEkleGuncellePage.h"

#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwKaydedilmemis.h"
#include "KwKaydetEylemi.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSelectBox.h"
#include "PersonelYetkisi.h"
#include "YonetimYardim.h"

#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

namespace {

QVariantList liste(const QList<QVariantMap> &satirlar)
{
    QVariantList l;
    for (const QVariantMap &s : satirlar)
        l << s;
    return l;
}

// The ID values are what AUTH_ID stores. An administrator gets both entries; for another user the
// entry with ID 1 is filtered out and only ID 3 is left.
QVariantList yetkiTurleri()
{
    return PersonelYetkisi::yetkiTurleri({ QVariantMap { { L("ID"), 1 }, { L("NAME"), dil("yonetici") } },
        QVariantMap { { L("ID"), 3 }, { L("NAME"), dil("kullanici_tanimli") } } });
}

} // namespace

PersonelEkleGuncellePage::PersonelEkleGuncellePage(std::optional<QVariantMap> personel, QWidget *parent)
    : QWidget(parent)
    , m_personel(std::move(personel))
{
    setObjectName(L("personelEkleGuncellePage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, dil("PersonelYonetimiPage"));
    QToolButton *kaydet = bar->ikonAksiyonu(KwIkon::onay, L("kaydetButonu"));
    // a second press while the record travels does nothing
    (new KwKaydetEylemi(this))->dugme(kaydet, [this] { return personelEkleGuncelle(); });
    kok->addWidget(bar);
    auto *icerik = new QWidget;
    m_form = new QVBoxLayout(icerik);
    kok->addWidget(KwListeCercevesi::kaydirmali(icerik), 1);
    // what was typed and not saved is not lost on back without a question
    kwKaydedilmemisSor(this, [this] { return m_okunan && !kwAyniDeger(m_durum->kayit, *m_okunan); });
    // yukle() can show an alert or close the page, so it starts from the event loop once the
    // constructor is done. With this as its context, the timer does nothing if the page is deleted
    // first.
    QTimer::singleShot(0, this, [this] { yukle(); });
}

QCoro::Task<void> PersonelEkleGuncellePage::yukle()
{
    QPointer<PersonelEkleGuncellePage> ben(this);
    // The coroutine holds its own share of the state: init() works on that object while it waits,
    // and the page with its m_durum may be deleted meanwhile.
    const std::shared_ptr<PersonelEkleGuncellePageState> durum = m_durum;
    if (!co_await PersonelYetkisi::denetle(
            this, m_personel ? PersonelYetkisi::Islem::Guncelle : PersonelYetkisi::Islem::Ekle, true))
        co_return;
    if (!ben)
        co_return;
    const bool okundu = co_await durum->init(m_personel);
    if (!ben)
        co_return;
    // This comes after the read because the stored record's AUTH_ID is known only then. A new
    // record starts with AUTH_ID 3 and is not held back by it.
    if (okundu && !durum->kaydedilebilir()) {
        // An administrator's record is not a non-administrator's to change.
        co_await PersonelYetkisi::reddet(this);
        if (ben)
            kwSayfaKapat(ben);
        co_return;
    }
    if (!okundu) {
        // Editing defaults in place of the unread record would overwrite it on save.
        KwDialogs d;
        co_await d.showAlert(this, dil("Uyarı"),
            kwOkumaHatasi(dil("Personelin kaydı okunamadı; hiçbir şey değiştirilmedi."), durum->okumaCevabi), false);
        if (ben)
            kwSayfaKapat(ben);
        co_return;
    }
    ciz();
    // The baseline is taken only after a successful load. Until then m_okunan is empty and going
    // back asks nothing.
    m_okunan = durum->kayit;
}

void PersonelEkleGuncellePage::metinSatiri(const QString &etiket, const QString &anahtar, bool sifre, bool telefon)
{
    KwInputField::Ayarlar a;
    a.value = metin(m_durum->kayit.value(anahtar));
    a.labeltext = etiket;
    a.password = sifre;
    if (telefon) {
        a.maxLength = 10;
        a.keyboardType = KwKlavye::telefon;
        // The pattern also accepts fewer digits or none, so a partly typed number and an empty
        // field stay valid.
        a.inputFormatters = new QRegularExpressionValidator(QRegularExpression(L("[0-9]{0,10}")), this);
    }
    // The callback keeps the state alive by itself and does not touch the page. No redraw follows
    // a keystroke, so the field being typed in is not replaced.
    const std::shared_ptr<PersonelEkleGuncellePageState> durum = m_durum;
    a.onChange = [durum, anahtar](QString deger) { durum->kayit.insert(anahtar, deger); };
    auto *alan = new KwInputField(a);
    alan->setObjectName(anahtar);
    m_form->addWidget(alan);
}

void PersonelEkleGuncellePage::secimSatiri(const QString &etiket, const QString &anahtar,
    const QVariantList &secenekler, const QString &deger, const QString &metinAnahtari)
{
    // A null or missing value is shown as -1, the ID of the "Seçiniz" entry in the PARENT_ID list.
    // It is the counterpart of parentAta(), which stores that choice as null.
    QVariant secili = m_durum->kayit.value(anahtar);
    if (!secili.isValid() || secili.isNull())
        secili = -1;
    auto *kutu = new KwSelectBox(etiket, secenekler, secili, deger, metinAnahtari, [this, anahtar](QVariant v) {
        if (anahtar == L("PARENT_ID"))
            m_durum->parentAta(v);
        else
            m_durum->kayit.insert(anahtar, v);
        // ciz() clears the form, including the select box whose callback is running here, so the
        // redraw waits for the event loop.
        QTimer::singleShot(0, this, [this] { ciz(); });
    });
    kutu->setObjectName(anahtar);
    m_form->addWidget(kutu);
}

void PersonelEkleGuncellePage::ciz()
{
    KwListeCercevesi::temizle(m_form);
    const PersonelEkleGuncellePageState &d = *m_durum;
    secimSatiri(
        dil("satis_elemani"), L("CLIENT_SLSMAN_REF"), liste(d.satisPersonelleri), L("LOGICALREF"), L("DEFINITION_"));
    KwListeCercevesi::ayracEkle(m_form);
    secimSatiri(dil("bagli_personel"), L("PARENT_ID"), d.bagliPersonelSecenekleri(), L("ID"), L("CLIENT_NAME"));
    KwListeCercevesi::ayracEkle(m_form);
    secimSatiri(dil("yetki"), L("AUTH_ID"), yetkiTurleri(), L("ID"), L("NAME"));
    KwListeCercevesi::ayracEkle(m_form);
    metinSatiri(dil("kullanici_adi"), L("SLS_USER_NAME"));
    metinSatiri(dil("sifre"), L("SLS_PASSWORD"), true);
    metinSatiri(dil("satis_eleman_adi_soyadi"), L("CLIENT_NAME"));
    metinSatiri(dil("telefon"), L("TELNUMBER"), false, true);
    metinSatiri(dil("Cihaz"), L("DEVICE_ID"));
    metinSatiri(dil("v806_ozel_kod"), L("SPECODE"));
    metinSatiri(dil("v806_yetki_kodu"), L("CYPHCODE"));
    metinSatiri(dil("Cari yetki kodları"), L("CARI_YETKI_KODLARI"));
    metinSatiri(dil("Malzeme yetki kodları"), L("MALZEME_YETKI_KODLARI"));
    KwListeCercevesi::ayracEkle(m_form);
    secimSatiri(dil("yetkili_kasa"), L("CS_REF"), liste(d.kasalar), L("LOGICALREF"), L("NAME"));
    KwListeCercevesi::ayracEkle(m_form);
    secimSatiri(dil("bolum"), L("DEPARTMENT_ID"), liste(d.departmanlar), L("NR"), L("NAME"));
    KwListeCercevesi::ayracEkle(m_form);
    secimSatiri(dil("depo"), L("WAREHOUSE_REF"), liste(d.depolar), L("NR"), L("NAME"));
    m_form->addStretch(1);
}

QCoro::Task<void> PersonelEkleGuncellePage::personelEkleGuncelle()
{
    QPointer<PersonelEkleGuncellePage> ben(this);
    const std::shared_ptr<PersonelEkleGuncellePageState> durum = m_durum;
    KwDialogs d;
    // The right is asked again because the choices made since the load count too: a
    // non-administrator's record whose AUTH_ID has become 1 is refused here.
    if (!durum->kaydedilebilir()) {
        co_await PersonelYetkisi::reddet(this);
        co_return;
    }
    if (!ben)
        co_return;
    const QString eksikler = PersonelEkleGuncellePageState::boslukKontrol(durum->kayit);
    if (!eksikler.isEmpty()) {
        co_await d.showAlert(this, dil("Uyarı"), eksikler, false);
        co_return;
    }
    const IslemSonucu cevap = co_await durum->personelEkleGuncelle();
    if (!ben)
        co_return;
    // Only code 1 counts as saved and closes the page; any other code goes on to the message
    // below.
    if (cevap.kod() == 1) {
        KwDialogs::snackBar(dil("bilgi"), dil("islem_basarili"), 1000);
        kwSayfaKapat(this);
        co_return;
    }
    // A refused save keeps the editor open with what was typed.
    // a refusal without a message of its own still says that the save failed
    KwDialogs::snackBar(dil("uyari"), cevap.mesaj().isEmpty() ? dil("islem_hata") : cevap.mesaj(), 2500);
}
