/*
 * Holds the settings document being edited, with the record, slider and menu lists around it, and
 * carries them between the service and the page. The chosen record decides the name that requests
 * use, so it must be set before a load, a save or a menu read. Loads replace a list or document
 * when a usable answer arrives and otherwise leave the earlier one in place. Changes end in a
 * redraw through a callback. The coroutines that touch members hold a shared pointer to the state,
 * because the page may close while a request is running.
 */
#include "AyarV604PageState.h"

#include "AyarV604Belgesi.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavJson.h"
#include "KwTema.h"
#include "Static.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QWidget>
#include <qcoro/qcoronetworkreply.h>

namespace {

using L = QLatin1String;

// Null and missing values both become empty text, and a number becomes its digits, so an ID of 7
// and "7" compare equal.
QString metin(const QVariant &v)
{
    return (v.isValid() && !v.isNull()) ? v.toString() : QString();
}

// The one row of a document answer, whether it came alone or as a list of one.
QVariantMap satir(const QVariant &v)
{
    // An empty list gives an empty map here, so the caller then finds no column instead of
    // failing.
    if (v.typeId() == QMetaType::QVariantList)
        return v.toList().value(0).toMap();
    return v.toMap();
}

} // namespace

// Both copies start as the defaults, which lets the page draw before a load. Edits go to belge;
// varsayilanBelge stays untouched because new settings are stored from it.
AyarV604PageState::AyarV604PageState()
    : belge(AyarV604Belgesi::varsayilan())
    , varsayilanBelge(AyarV604Belgesi::varsayilan())
{
}

void AyarV604PageState::ciz()
{
    // The callback may be unset, in which case the state works without a page.
    if (yenile)
        yenile();
}

void AyarV604PageState::kirmiziSnack(const QString &baslik, const QString &mesaj)
{
    KwDialogs::snackBar(baslik, mesaj, 3000, KwTema::kirmizi());
}

void AyarV604PageState::yesilSnack(const QString &baslik, const QString &mesaj)
{
    KwDialogs::snackBar(baslik, mesaj, 3000, KwTema::yesil());
}

QString AyarV604PageState::ayarAdi() const
{
    if (seciliKayit.isEmpty())
        return varsayilanAd;
    // A chosen record with no name gives empty text, not the default name.
    return metin(seciliKayit.value(L("OZEL_ALAN1")));
}

// Differs from ayarAdi when no record is chosen: the first listed record is tried before the
// default. With records "A" and "B" and no choice, the menu is read and written under "A".
QString AyarV604PageState::menuAyarAdi() const
{
    if (!seciliKayit.isEmpty())
        return metin(seciliKayit.value(L("OZEL_ALAN1")));
    const QVariant ilk = ayarKayitlari.value(0).toMap().value(L("OZEL_ALAN1"));
    if (!ilk.isValid() || ilk.isNull())
        return varsayilanAd;
    return ilk.toString();
}

QVariantMap AyarV604PageState::firmaKutusuKaydi() const
{
    return seciliKayit.isEmpty() ? ayarKayitlari.value(0).toMap() : seciliKayit;
}

// Runs with no record chosen at first, so the document is loaded under the default name. The menu
// comes last, inside getAllSettings, since it needs the record list.
QCoro::Task<void> AyarV604PageState::init()
{
    // Keeps the object alive across each co_await; without it, resuming after the page is gone
    // would touch freed members. The state must therefore be owned by a shared_ptr.
    auto tut = shared_from_this();
    m_dialogs.showLoading(baglam);
    co_await ayarGetirMetod();
    yaziciTasarimlariGetir();
    co_await sabitleriGetir();
    co_await getAllSettings();
    ciz();
    m_dialogs.closeLoading(baglam);
}

QCoro::Task<void> AyarV604PageState::ayarGetirMetod(std::optional<QString> settingName)
{
    auto tut = shared_from_this();
    // The name is fixed before the first wait, so a later change of selection can't attach this
    // document to another name.
    const QString ad = settingName.value_or(ayarAdi());
    m_dialogs.showLoading(baglam);
    const KavHttp::Form form { { L("settingName"), ad } };
    IslemSonucu s = co_await m_http.httpPost(L("/V604Genel/V604AyarGetir"), form);
    // A successful but empty answer leads to a second request under the literal name "NULL". The
    // result is still recorded under the name first asked for.
    if (s.basarili() && KavDeger::hicbirSey(s.SonucJSON)) {
        const KavHttp::Form yedek { { L("settingName"), L("NULL") } };
        s = co_await m_http.httpPost(L("/V604Genel/V604AyarGetir"), yedek);
    }
    if (s.basarili()) {
        const QVariant json = KavJson::parse(metin(satir(s.SonucJSON).value(L("AYAR_JSON"))).toUtf8());
        // A damaged document is no document: the copy shown stays, and so does the lock on saving.
        if (json.typeId() == QMetaType::QVariantMap) {
            belge = AyarV604Belgesi::yukle(json.toMap());
            m_yuklenenAd = ad;
        }
    }
    // Sliders are requested under the same name even if the document failed to load; a failure
    // there keeps the earlier list.
    co_await getSliderList(ad);
    ciz();
    m_dialogs.closeLoading(baglam);
}

// A new setting sends the untouched defaults under settingName. Otherwise the edited document goes
// out under the current name and settingName is ignored.
QCoro::Task<bool> AyarV604PageState::ayarKaydetMetod(bool yeniAyar, QString settingName)
{
    auto tut = shared_from_this();
    // Saving without a loaded document could overwrite the stored one with defaults. A new setting
    // skips this check because it doesn't use the edited document.
    if (!yeniAyar && !belgeYuklu()) {
        kirmiziSnack(dil("Uyarı"), dil("İşlem sırasında hata oluştu"));
        co_return false;
    }
    const QString ad = yeniAyar ? settingName : ayarAdi();
    // Serialized before the wait, so edits made while the request runs are not part of what is
    // sent.
    const QByteArray json = KavJson::yaz(yeniAyar ? varsayilanBelge : belge);
    KavHttp::Form form;
    form.insert(L("addNewSetting"), yeniAyar ? QStringLiteral("true") : QStringLiteral("false"));
    form.insert(L("ayarJson"), QString::fromUtf8(json));
    form.insert(L("settingName"), ad);
    const IslemSonucu s = co_await m_http.httpPost(L("/V604Genel/V604AyarKaydet"), form);
    if (s.basarili())
        KwDialogs::snackBar(dil("Bilgi"), dil("İşlem başarılı"), 3000);
    else
        kirmiziSnack(dil("Uyarı"), dil("İşlem sırasında hata oluştu"));
    ciz();
    co_return s.basarili();
}

QCoro::Task<void> AyarV604PageState::getAllSettings()
{
    auto tut = shared_from_this();
    const IslemSonucu s = co_await m_http.httpGet(L("/V604Genel/GetAllSettings"));
    // A successful answer that isn't a list keeps the old records without a message; a failed one
    // keeps them and warns.
    if (s.basarili() && s.SonucJSON.typeId() == QMetaType::QVariantList)
        ayarKayitlari = s.SonucJSON.toList();
    else if (!s.basarili())
        kirmiziSnack(dil("Uyarı"), dil("Firmalar getirilirken hata oluştu"));
    co_await sayfalariGetir();
}

// Returns true when the name ends up chosen, whether it existed before or was just stored. On
// false, the earlier selection stays.
QCoro::Task<bool> AyarV604PageState::addNewSetting(QString ad)
{
    auto tut = shared_from_this();
    // A blank name would store the defaults under no firm at all.
    if (ad.trimmed().isEmpty())
        co_return false;
    // A name already in use opens its document: the defaults sent under it would overwrite it.
    for (const QVariant &k : std::as_const(ayarKayitlari))
        if (metin(k.toMap().value(L("OZEL_ALAN1"))).trimmed() == ad.trimmed()) {
            seciliKayit = k.toMap();
            // Passes the stored name rather than the typed one, as the two may differ in
            // surrounding spaces.
            co_await ayarGetirMetod(metin(seciliKayit.value(L("OZEL_ALAN1"))));
            co_return true;
        }
    // The outcome is judged by whether the name appears in the list read back, which also supplies
    // the record's ID and other columns.
    co_await ayarKaydetMetod(true, ad);
    co_await getAllSettings();
    QVariantMap bulunan;
    for (const QVariant &k : std::as_const(ayarKayitlari))
        if (metin(k.toMap().value(L("OZEL_ALAN1"))) == ad) {
            bulunan = k.toMap();
            break;
        }
    if (bulunan.isEmpty())
        co_return false;
    seciliKayit = bulunan;
    co_await ayarGetirMetod(ad);
    co_return true;
}

QCoro::Task<void> AyarV604PageState::firmaSec(QVariant id)
{
    auto tut = shared_from_this();
    for (const QVariant &k : std::as_const(ayarKayitlari)) {
        const QVariantMap m = k.toMap();
        // Compared as text, so the ID may arrive as a number or a string. Without a match, the
        // current selection stays and is simply reloaded.
        if (metin(m.value(L("ID"))) == metin(id)) {
            seciliKayit = m;
            break;
        }
    }
    co_await ayarGetirMetod();
    co_await sayfalariGetir();
    ciz();
}

void AyarV604PageState::yaziciTasarimlariGetir()
{
    // No stored row keeps the earlier designs, while a row without matching designs empties the
    // list.
    const QList<QVariantMap> satirlar = m_tasarimlar.getAll();
    if (satirlar.isEmpty())
        return;
    QVariantList secilen;
    for (const QVariant &t : KavJson::metindenListe(satirlar.first().value(L("DESIGN_JSON")))) {
        const QVariant ozel = t.toMap().value(L("SPEC_FIELD1"));
        // Only the text "-1" qualifies; a numeric -1 is left out.
        if (ozel.typeId() == QMetaType::QString && ozel.toString() == L("-1"))
            secilen << t;
    }
    yaziciTasarimlari = secilen;
    ciz();
}

QCoro::Task<void> AyarV604PageState::sabitleriGetir()
{
    auto tut = shared_from_this();
    const M_SABIT_MODEL m = co_await m_sabit.sabitleriGetir();
    odemePlanlari = m.odemePlanlari;
    teslimSekilleri = m.teslimSekilleri;
    ciz();
}

// The ninth call returns false, the tenth true, and so do later ones, because the counter is not
// reset here.
bool AyarV604PageState::incrementTapCount()
{
    ++dokunmaSayisi;
    return dokunmaSayisi >= 10;
}

// Call before the demo fields are edited: edits change belge in place, so demoVazgec needs these
// earlier values to undo them.
void AyarV604PageState::demoBaslat()
{
    m_demoIlk.clear();
    for (const char *a : { "genel.demoMode", "genel.demoKullaniciAdi", "genel.demoSifre" })
        m_demoIlk.insert(QString::fromUtf8(a), AyarV604Belgesi::deger(belge, QString::fromUtf8(a)));
}

// Restores just the three demo values and leaves other edits alone. Without a prior demoBaslat
// there is nothing to restore.
void AyarV604PageState::demoVazgec()
{
    for (auto i = m_demoIlk.constBegin(); i != m_demoIlk.constEnd(); ++i)
        AyarV604Belgesi::yaz(belge, i.key(), i.value());
}

// ---- sliders

QString AyarV604PageState::servisAdresi() const
{
    // A missing address becomes empty text; menu addresses built on it then lack a scheme and
    // dosyaGetir turns them down.
    return metin(m_store.storageServisBilgisiGetirMapped().value(L("Adres")));
}

QString AyarV604PageState::sliderDosyaAdi(const QString &girdi)
{
    // "a/b/x.png" gives "x.png"; text without a slash comes back whole.
    return girdi.section(QLatin1Char('/'), -1);
}

QString AyarV604PageState::sliderAdresi(const QString &girdi) const
{
    return servisAdresi() + L("/assets/images/slider/") + girdi;
}

QCoro::Task<bool> AyarV604PageState::getSliderList(std::optional<QString> settingName)
{
    auto tut = shared_from_this();
    const KavHttp::Form form { { L("settingName"), settingName.value_or(ayarAdi()) } };
    const IslemSonucu s = co_await m_http.httpPost(L("/V604Genel/GetSliders"), form);
    // The answer's type decides here, not its success flag. An empty list is valid and clears the
    // sliders; callers use the result to decide on their message.
    if (s.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return false;
    QStringList l;
    for (const QVariant &v : s.SonucJSON.toList())
        l << metin(v);
    sliderListesi = l;
    ciz();
    co_return true;
}

QCoro::Task<void> AyarV604PageState::addSlider(QString imageName, QString base64Image)
{
    auto tut = shared_from_this();
    const KavHttp::Form form { { L("settingName"), ayarAdi() }, { L("imageName"), imageName },
        { L("base64Image"), base64Image } };
    const IslemSonucu s = co_await m_http.httpPost(L("/V604Genel/AddSlider"), form);
    if (!s.basarili()) {
        kirmiziSnack(dil("Uyarı"), dil("Slider eklenirken hata oluştu"));
        co_return;
    }
    // The list is read again first, so the message appears once the new slider is in the state.
    if (co_await getSliderList())
        yesilSnack(dil("Bilgi"), dil("Slider eklendi"));
}

QCoro::Task<void> AyarV604PageState::deleteSlider(QString imageName)
{
    auto tut = shared_from_this();
    const KavHttp::Form form { { L("settingName"), ayarAdi() }, { L("imageName"), imageName } };
    const IslemSonucu s = co_await m_http.httpPost(L("/V604Genel/DeleteSlider"), form);
    if (!s.basarili()) {
        kirmiziSnack(dil("Uyarı"), dil("Slider silinirken hata oluştu"));
        co_return;
    }
    if (co_await getSliderList())
        yesilSnack(dil("Bilgi"), dil("Slider silindi"));
}

// Empty text means the picture is accepted; otherwise the text is the reason to show. A size
// exactly at the limit passes.
QString AyarV604PageState::resimDenetle(const QByteArray &icerik)
{
    if (icerik.size() > enBuyukResim)
        return dil("Resim 10 MB'tan büyük olamaz");
    QBuffer b;
    b.setData(icerik);
    b.open(QIODevice::ReadOnly);
    // With no file name to go by, the reader detects the format from the bytes, so a text file
    // renamed to .png is refused. The buffer must outlive the reader.
    QImageReader okuyucu(&b);
    if (okuyucu.format().isEmpty() || !okuyucu.canRead())
        return dil("Seçilen dosya bir resim değil");
    return QString();
}

QCoro::Task<void> AyarV604PageState::sliderSec()
{
    auto tut = shared_from_this();
    const QString yol = co_await KwDialogs::dosyaSec(
        baglam, dil("Slider resmi seçin"), QStringLiteral("Resim (*.png *.jpg *.jpeg *.gif *.bmp *.webp)"));
    if (yol.isEmpty())
        co_return;
    QFile f(yol);
    QString neden;
    QByteArray icerik;
    // Checked before reading so that an oversized file is not pulled into memory; resimDenetle
    // then checks the bytes actually read.
    if (QFileInfo(yol).size() > enBuyukResim)
        neden = dil("Resim 10 MB'tan büyük olamaz");
    else if (!f.open(QIODevice::ReadOnly))
        neden = dil("Dosya okunamadı");
    else {
        icerik = f.readAll();
        neden = resimDenetle(icerik);
    }
    if (!neden.isEmpty()) {
        kirmiziSnack(dil("Uyarı"), neden);
        co_return;
    }
    // Only the file name is sent, not the local path. Base64 turns every 3 bytes into 4
    // characters, so a 3 MB picture becomes 4 MB of text.
    co_await addSlider(QFileInfo(yol).fileName(), QString::fromLatin1(icerik.toBase64()));
}

// ---- menu list

bool AyarV604PageState::anasayfadaMi(const QVariantMap &girdi)
{
    const QVariant v = girdi.value(L("anasayfadaGoster"));
    // The service writes a number; true or "1" are not the portal's "shown".
    return KavJson::tamsayiMi(v) && v.toLongLong() == 1;
}

// Gives the ids as text, the form in which menuSecildi compares them when the choice comes back.
QVariantList AyarV604PageState::menuIsaretleri() const
{
    QVariantList l;
    for (const QVariant &g : menuListesi)
        if (anasayfadaMi(g.toMap()))
            l << metin(g.toMap().value(L("id")));
    return l;
}

QString AyarV604PageState::menuDosyaAdresi(const QString &ad) const
{
    // The name is one path segment: a "/" or ".." in it must not reach another file.
    if (ad.isEmpty() || ad.count(QLatin1Char('.')) == ad.size())
        return QString();
    // "A B/C" becomes "A%20B%2FC", a single segment. Encoding leaves dots as they are, which is
    // why names made of dots alone are refused above.
    return servisAdresi() + L("/assets/static/") + QString::fromLatin1(QUrl::toPercentEncoding(ad))
        + L("/menu.listesi.json");
}

QString AyarV604PageState::ortakMenuAdresi() const
{
    return servisAdresi() + L("/assets/static/menu.listesi.json");
}

QCoro::Task<std::optional<QByteArray>> AyarV604PageState::dosyaGetir(QString adres)
{
    const QUrl url(adres);
    // Also catches the empty address that menuDosyaAdresi returns for an unusable name.
    if (!url.isValid() || url.scheme().isEmpty())
        co_return std::nullopt;
    QNetworkRequest istek(url);
    istek.setTransferTimeout(KavHttp::servisZamanAsimiMs);
    std::unique_ptr<QNetworkReply> cevap(KavHttp::ag().get(istek));
    // A reply that has already finished won't signal again, so it is read directly.
    if (!cevap->isFinished())
        co_await cevap.get();
    if (cevap->error() != QNetworkReply::NoError)
        co_return std::nullopt;
    co_return cevap->readAll();
}

// No value means the file couldn't be fetched or isn't a list; an empty list is a real result and
// doesn't trigger the fallback to the common menu.
QCoro::Task<std::optional<QVariantList>> AyarV604PageState::menuDosyasi(QString adres)
{
    const std::optional<QByteArray> govde = co_await dosyaGetir(adres);
    if (!govde)
        co_return std::nullopt;
    const QVariant v = KavJson::parse(*govde);
    if (v.typeId() != QMetaType::QVariantList)
        co_return std::nullopt;
    co_return v.toList();
}

QCoro::Task<void> AyarV604PageState::sayfalariGetir()
{
    auto tut = shared_from_this();
    if (ayarKayitlari.isEmpty())
        co_return;
    std::optional<QVariantList> l = co_await menuDosyasi(menuDosyaAdresi(menuAyarAdi()));
    // The common menu stands in when the setting has no readable file of its own. If both fail,
    // the menu already held stays.
    if (!l)
        l = co_await menuDosyasi(ortakMenuAdresi());
    if (l)
        menuListesi = *l;
    ciz();
}

QCoro::Task<void> AyarV604PageState::menuSecildi(QVariantList isaretli)
{
    auto tut = shared_from_this();
    QStringList idler;
    for (const QVariant &v : isaretli)
        idler << metin(v);
    for (QVariant &g : menuListesi) {
        QVariantMap m = g.toMap();
        // Every entry is rewritten with a numeric 1 or 0, the form anasayfadaMi accepts. With ids
        // 1, 2, 3 and only "2" ticked, the values become 0, 1, 0.
        m.insert(L("anasayfadaGoster"), idler.contains(metin(m.value(L("id")))) ? 1 : 0);
        // toMap returned a copy, so the changed map has to be put back into the list.
        g = m;
    }
    co_await sayfaGuncelle();
}

QCoro::Task<void> AyarV604PageState::sayfaGuncelle()
{
    auto tut = shared_from_this();
    HttpPostSecenekleri secenek;
    secenek.showLoading = true;
    const KavHttp::Form form { { L("menuJson"), QString::fromUtf8(KavJson::yaz(menuListesi)) },
        { L("settingName"), menuAyarAdi() } };
    const IslemSonucu s = co_await m_http.httpPost(L("/V604Genel/MenuListesiGuncelle"), form, secenek);
    if (s.basarili()) {
        // The updated menu may arrive as a ready list or as JSON text; anything else leaves the
        // local list in place.
        const QVariant l = s.SonucJSON.typeId() == QMetaType::QVariantList
            ? s.SonucJSON
            : KavJson::parse(metin(s.SonucJSON).toUtf8());
        if (l.typeId() == QMetaType::QVariantList)
            menuListesi = l.toList();
    } else {
        co_await m_dialogs.islemdeHataOlustu();
    }
    ciz();
    // Read again even after a failed save, so that ticks which weren't stored give way to the
    // served menu when it can be fetched.
    co_await sayfalariGetir();
}
