/*
 * Creates an announcement or edits a stored one. The state holds the record as a map with the
 * service's field names; input widgets write into it through callbacks, and the page redraws
 * itself from it on degisti(). A new announcement starts from yeniKayit() and can be saved at
 * once, while a stored one must first be read by duyuruBilgisiGetir(). The chosen users exist
 * twice, as the list seciliKullanicilar and as JSON text in GRUPKODU, and the two have to change
 * together.
 */
#include "DuyuruEklePage.h"

#include "BllKullanici.h"
#include "KavDeger.h"
#include "KavJson.h"
#include "KavTarih.h"
#include "KwCheckBoxFormField.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwMultipleSelectBox.h"
#include "KwNavigator.h"
#include "YonetimYardim.h"
#include "KwKaydetEylemi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

// An id of 0 or less means a new announcement: there is nothing to read, so the state starts as
// Tamam and may be saved. With a larger id it starts as Bekliyor, and the defaults in m_kayit only
// fill the form until the answer arrives.
DuyuruEklePageState::DuyuruEklePageState(qint64 duyuruId, const QDateTime &simdi, QObject *parent)
    : QObject(parent)
    , okuma(duyuruId > 0 ? PortalIcerik::Okuma::Bekliyor : PortalIcerik::Okuma::Tamam)
    , m_id(duyuruId)
    , m_kayit(yeniKayit(simdi))
{
}

// Serves both as the set of fields of a new record and as the order in which kayitJson() writes
// them.
const QStringList &DuyuruEklePageState::anahtarlar()
{
    static const QStringList l { L("ID"), L("BASLIK"), L("DETAY"), L("BASLANGIC_TARIHI"), L("BITIS_TARIHI"),
        L("GRUPKODU"), L("CLSPECODE1"), L("CLSPECODE2"), L("CLSPECODE3"), L("CLSPECODE4"), L("CLSPECODE5"),
        L("CLCYPHCODE"), L("RESIM"), L("TUR"), L("AKTIF"), L("ISLEM_TARIHI"), L("SON_GUNCELLEME_TARIHI"),
        L("EKLEYEN_CLIENT_ID"), L("GUNCELLEYEN_CLIENT_ID"), L("SPEC_FIELD1"), L("SPEC_FIELD2"), L("SPEC_FIELD3") };
    return l;
}

QVariantMap DuyuruEklePageState::yeniKayit(const QDateTime &simdi)
{
    QVariantMap k;
    // Each field gets an empty text first, so that none is missing from a new record; the lines
    // below replace those that need another value.
    for (const QString &a : anahtarlar())
        k.insert(a, QString());
    k.insert(L("ID"), -1);
    k.insert(L("BASLANGIC_TARIHI"), PortalIcerik::tarihMetni(simdi));
    // 864000 seconds are 10 x 86400, so a new announcement ends ten days after it starts.
    k.insert(L("BITIS_TARIHI"), PortalIcerik::tarihMetni(simdi.addSecs(864000)));
    k.insert(L("GRUPKODU"), L("[]"));
    for (int i = 1; i <= 5; ++i)
        k.insert(L("CLSPECODE") + QString::number(i), L("*"));
    k.insert(L("CLCYPHCODE"), L("*"));
    k.insert(L("TUR"), 1);
    k.insert(L("AKTIF"), 1);
    k.insert(L("EKLEYEN_CLIENT_ID"), -1);
    k.insert(L("GUNCELLEYEN_CLIENT_ID"), -1);
    return k;
}

QVariantList DuyuruEklePageState::grupKullanicilari(const QVariant &grupKodu)
{
    return KavJson::metindenListe(grupKodu);
}

QCoro::Task<void> DuyuruEklePageState::duyuruBilgisiGetir()
{
    // A new announcement leaves here without a request, and its defaults stay in place.
    if (m_id <= 0)
        co_return;
    QPointer<DuyuruEklePageState> ben(this);
    okuma = PortalIcerik::Okuma::Bekliyor;
    const KavHttp::Form form { { L("duyuruID"), QString::number(m_id) } };
    const IslemSonucu s = co_await m_http.httpPost(L("/V604Genel/DuyuruGetirIdyeGore"), form);
    if (!ben)
        co_return;
    // toMap() gives an empty map for an answer of another type, so the ID can be looked up in the
    // condition below before the type is known to fit.
    const QVariantMap gelen = s.SonucJSON.toMap();
    if (!s.basarili() || s.SonucJSON.typeId() != QMetaType::QVariantMap || !KavJson::tamsayiMi(gelen.value(L("ID")))) {
        // The defaults stay on screen but are not sent: they would go out as a second record.
        // the bar on the form is the one message; the log keeps it
        okuma = PortalIcerik::Okuma::Hata;
        okumaNedeni = s.mesaj();
        kwOkumaHatasi(dil("Kayıt okunamadı."), s);
        Q_EMIT degisti();
        co_return;
    }
    // The stored record replaces the defaults as a whole; fields the service did not send are not
    // filled in from them.
    m_kayit = gelen;
    // A plain code in GRUPKODU is kept as stored: "[]" would address everybody. It changes
    // only when the user makes a choice.
    seciliKullanicilar = grupKullanicilari(m_kayit.value(L("GRUPKODU")));
    okuma = PortalIcerik::Okuma::Tamam;
    Q_EMIT degisti();
}

void DuyuruEklePageState::kullanicilariGetir()
{
    // Emptied first, so that a second call does not list the users twice.
    kullanicilar.clear();
    for (const QVariantMap &u : BllKullanici().okunurKullanicilar(true))
        kullanicilar << u;
    Q_EMIT degisti();
}

void DuyuruEklePageState::tarihDegisti(const QString &anahtar, const QVariant &deger)
{
    // A cleared or invalid date is ignored, and the record keeps the date it had.
    if (deger.typeId() != QMetaType::QDate || !deger.toDate().isValid())
        return;
    // A picked day is stored with the time 00:00, whereas the defaults of a new record carry the
    // time of `simdi`. This holds for the end date too.
    m_kayit.insert(anahtar, PortalIcerik::tarihMetni(QDateTime(deger.toDate(), QTime(0, 0))));
    Q_EMIT degisti();
}

void DuyuruEklePageState::aktifDegisti(bool acik)
{
    m_kayit.insert(L("AKTIF"), acik ? 1 : 0);
    Q_EMIT degisti();
}

void DuyuruEklePageState::kullanicilarSecildi(const QVariantList &idler)
{
    QVariantList l;
    // Ids that are whole numbers are stored as 64-bit integers, and other values go through
    // unchanged.
    for (const QVariant &v : idler)
        l << (KavJson::tamsayiMi(v) ? QVariant(v.toLongLong()) : v);
    seciliKullanicilar = l;
    // Written from the same list as seciliKullanicilar, so the selection on screen and the text
    // that is sent agree. Choosing nobody writes an empty list.
    m_kayit.insert(L("GRUPKODU"), QString::fromUtf8(KavJson::yaz(l)));
    Q_EMIT degisti();
}

QString DuyuruEklePageState::baslik() const
{
    // Goes by the ID in the record and not by m_id: until a stored announcement has been read its
    // ID is the default -1, and the title for new content is shown.
    if (KavDeger::tamsayi(m_kayit.value(L("ID")), -1) > 0)
        return metin(m_kayit.value(L("BASLIK")));
    return dil("Yeni İçerik");
}

QByteArray DuyuruEklePageState::kayitJson() const
{
    return PortalIcerik::siraliYaz(m_kayit, anahtarlar());
}

QCoro::Task<bool> DuyuruEklePageState::icerikEkleGuncelleMetod()
{
    // Refused while the read is running or after it failed, since m_kayit then still holds the
    // defaults with ID -1.
    if (okuma != PortalIcerik::Okuma::Tamam) {
        KwDialogs::snackBar(dil("Uyarı"),
            okuma == PortalIcerik::Okuma::Bekliyor ? dil("lutfen_bekleyiniz") : dil("Kayıt okunamadı."), 2000);
        co_return false;
    }
    QPointer<DuyuruEklePageState> ben(this);
    const KavHttp::Form form { { L("duyuru"), QString::fromUtf8(kayitJson()) } };
    const IslemSonucu s = co_await m_http.httpPost(L("/V604Genel/DuyuruEkleGuncelle"), form);
    if (!ben)
        co_return false;
    // True makes the page close. After a failure the page stays open with the entries in place, so
    // the user can try again.
    if (s.basarili()) {
        KwDialogs::snackBar(dil("Bilgi"), dil("Kayıt Başarılı Bir Şekilde Eklendi/Güncellendi"), 2000);
        co_return true;
    }
    KwDialogs::snackBar(dil("Uyarı"), kwIslemHatasi(dil("İşlem Sırasında Bir Hata Oluştu!"), s), 4000);
    co_return false;
}

DuyuruEklePage::DuyuruEklePage(qint64 duyuruId, QWidget *parent)
    : QWidget(parent)
    , m_durum(new DuyuruEklePageState(duyuruId, QDateTime::currentDateTime(), this))
{
    setObjectName(L("duyuruEklePage"));
    auto *cerceve = new KwListeCercevesi(this, m_durum->baslik());
    // Kept because the title changes once the record has been read; ciz() sets it again on each
    // draw.
    m_bar = cerceve->baslikCubugu();
    auto *icerik = new QWidget;
    m_form = new QVBoxLayout(icerik);
    cerceve->govdeEkle(KwListeCercevesi::kaydirmali(icerik));
    QToolButton *kaydetDugmesi = cerceve->altEylemEkle(L("kaydetButonu"), KwIkon::onay);
    (new KwKaydetEylemi(this))->dugme(kaydetDugmesi, [this] { return kaydet(); });
    // Queued so that ciz() does not clear the form while a callback of one of its widgets is still
    // running.
    connect(m_durum, &DuyuruEklePageState::degisti, this, &DuyuruEklePage::ciz, Qt::QueuedConnection);
    kwKaydedilmemisSor(this, [this] { return m_okunan && !kwAyniDeger(m_durum->kayit(), *m_okunan); });
    ciz();
    // Starts after the constructor has returned. The read only runs up to its first wait, and then
    // the users are loaded, so the user list need not wait for the service.
    QTimer::singleShot(0, m_durum, [s = m_durum] {
        s->duyuruBilgisiGetir();
        s->kullanicilariGetir();
    });
}

QCoro::Task<void> DuyuruEklePage::kaydet()
{
    QPointer<DuyuruEklePage> ben(this);
    const bool kapat = co_await m_durum->icerikEkleGuncelleMetod();
    // Only reached with a live page and a stored record.
    if (ben && kapat)
        kwSayfaKapat(ben);
}

void DuyuruEklePage::ciz()
{
    // a stored announcement counts from its reading; an unread one is never sent anyway
    if (!m_okunan && (m_durum->duyuruId() <= 0 || m_durum->okuma == PortalIcerik::Okuma::Tamam))
        m_okunan = m_durum->kayit();
    KwListeCercevesi::temizle(m_form);
    m_bar->setBaslik(m_durum->baslik());
    // The widgets' callbacks outlive this call, so they capture this guarded pointer and their key
    // by value, never the local names of ciz().
    QPointer<DuyuruEklePageState> s(m_durum);
    const QVariantMap &k = m_durum->kayit();
    if (m_durum->okuma == PortalIcerik::Okuma::Hata)
        m_form->addWidget(PortalIcerik::okumaHatasiCubugu([s] {
            if (s)
                s->duyuruBilgisiGetir();
        }, m_durum->okumaNedeni));
    // Builds one text field bound to the record field `anahtar`, which is also its object name.
    // enAz and enCok bound its visible lines: the title gets 1 to 1, the details 2 to 7.
    auto alan = [&](const QString &etiket, const QString &anahtar, int enAz, int enCok) -> QWidget * {
        KwInputField::Ayarlar a;
        a.value = metin(k.value(anahtar));
        a.labeltext = etiket;
        a.minLines = enAz;
        a.maxLines = enCok;
        a.onChange = [s, anahtar](QString t) {
            if (s)
                s->metinDegisti(anahtar, t);
        };
        auto *w = new KwInputField(a);
        w->setObjectName(anahtar);
        return w;
    };
    // Both sides have the stretch 1, so the two fields share the width equally.
    auto ikili = [&](QWidget *sol, QWidget *sag) {
        auto *satir = new QHBoxLayout;
        satir->addWidget(sol, 1);
        satir->addWidget(sag, 1);
        m_form->addLayout(satir);
    };
    auto tarih = [&](const QString &etiket, const QString &anahtar) {
        KwDateTime::Ayarlar a;
        // A text that cannot be read as a date shows an empty field, but the record keeps that
        // text until the user picks a day.
        const std::optional<KavTarih> t = KavTarih::oku(metin(k.value(anahtar)));
        a.value = t ? t->zaman.date() : QDate();
        a.title = new QLabel(etiket);
        a.onChanged = [s, anahtar](QVariant v) {
            if (s)
                s->tarihDegisti(anahtar, v);
        };
        auto *w = new KwDateTime(a);
        w->setObjectName(anahtar);
        m_form->addWidget(w);
    };
    m_form->addWidget(alan(dil("Başlık"), L("BASLIK"), 1, 1));
    m_form->addWidget(alan(dil("Detay"), L("DETAY"), 2, 7));
    auto *kisi = new QLabel;
    kisi->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("person")), Static::renkGetir(), 24));
    // The box gets the address of the state's selection, not a copy. Its callback goes through
    // kullanicilarSecildi(), which also brings GRUPKODU up to date.
    auto *kullanicilar = new KwMultipleSelectBox(dil("Bildirim Kullanıcıları"), L("ID"), L("CLIENT_NAME"), kisi,
        m_durum->kullanicilar, &m_durum->seciliKullanicilar, [s](QVariantList l) {
            if (s)
                s->kullanicilarSecildi(l);
        });
    kullanicilar->setObjectName(L("GRUPKODU"));
    m_form->addWidget(kullanicilar);
    ikili(alan(dil("Cari Özel Kodu 1"), L("CLSPECODE1"), 1, 1), alan(dil("Cari Özel Kodu 2"), L("CLSPECODE2"), 1, 1));
    ikili(alan(dil("Cari Özel Kodu 3"), L("CLSPECODE3"), 1, 1), alan(dil("Cari Özel Kodu 4"), L("CLSPECODE4"), 1, 1));
    ikili(alan(dil("Cari Özel Kodu 5"), L("CLSPECODE5"), 1, 1), alan(dil("Cari Yetki Kodu"), L("CLCYPHCODE"), 1, 1));
    tarih(dil("Başlangıç Tarihi"), L("BASLANGIC_TARIHI"));
    KwListeCercevesi::ayracEkle(m_form);
    tarih(dil("Bitiş Tarihi"), L("BITIS_TARIHI"));
    // Ticked only for the value 1; aktifDegisti() writes back 1 or 0.
    auto *aktif = new KwCheckBoxFormField(KwIkon::ikon(KwIkon::onay, Static::renkGetir()), dil("aktiflik"),
        KavDeger::tamsayi(k.value(L("AKTIF"))) == 1, [s](bool b) {
            if (s)
                s->aktifDegisti(b);
        });
    aktif->setObjectName(L("AKTIF"));
    m_form->addWidget(aktif);
    m_form->addStretch(1);
}
