/*
 * Loads the users and prepares them for display, search, deletion and upload. personeller holds
 * the last good read and gosterilenler the part on show, so a search hides rows without losing
 * them. kasalar and depolar turn the references in a row into names. For the upload,
 * bulutSatirlari() prepares copies of the rows, kullanicilariBulutaGonder() adds the service
 * addresses and posts them, and bulutSonucu() turns the outcome into a title and a text.
 */
#include "PersonellerPageState.h"

#include "BllServisBilgisi.h"
#include "KavHttpOrtak.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "Ortak.h"
#include "PersonelYetkisi.h"
#include "Static.h"
#include "Yetki.h"

#include <exception>

namespace {

QString metin(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// The NAME of the first row whose key holds the value; "" when none does.
QString adi(const QList<QVariantMap> &satirlar, const QString &anahtar, const QVariant &deger)
{
    // Values are compared as text, so the number 5 matches "5". A null value matches nothing, and
    // a row without the key is passed over.
    for (const QVariantMap &s : satirlar)
        if (!deger.isNull() && s.value(anahtar).isValid() && s.value(anahtar).toString() == deger.toString())
            return metin(s.value(L("NAME")));
    return QString();
}

} // namespace

QCoro::Task<void> PersonellerPageState::init()
{
    if (!PersonelYetkisi::var(PersonelYetkisi::Islem::Erisim))
        co_return;
    kasalar = co_await m_back.kasalariGetir();
    depolar = m_back.depolariGetir();
    co_await personelListesiMetod();
}

QCoro::Task<std::optional<IslemSonucu>> PersonellerPageState::personelSil(QVariantMap personel)
{
    if (!PersonelYetkisi::var(PersonelYetkisi::Islem::Sil) || !PersonelYetkisi::kayitDegistirilebilir(personel))
        co_return IslemSonucu::hata(L("yetki yok"));
    // The temporary BllKullanici lives until the awaited call has finished, since both belong to
    // the same expression.
    co_return co_await BllKullanici().personelSil(personel.value(L("ID")).toLongLong());
}

QCoro::Task<void> PersonellerPageState::personelListesiMetod()
{
    const PersonelBack::ListeOkumasi okuma = co_await m_back.personelListesiOku();
    // No list at all means a failed read; a list with no rows is a success and replaces the old
    // one.
    yuklemeHatasi = !okuma.satirlar;
    hataNedeni = yuklemeHatasi ? kwHataNedeni(okuma.cevap) : QString();
    if (yuklemeHatasi) {
        // an empty list would read as no users at all: the rows stay, the bar says why
        KwListeCercevesi::yuklemeHatasiniKaydet(Static::getLangData(L("personeller")), hataNedeni);
        co_return;
    }
    personeller = *okuma.satirlar;
    gosterilenler = personeller;
}

void PersonellerPageState::personelAra(const QString &aranan)
{
    // The Turkish capitals first, then every other letter: "ışık" finds "IŞIK Ltd".
    const QString aranacak = Ortak::trLowerCase(aranan).toLower();
    // The search starts from personeller, not from the last result, so a second search is not
    // narrowed by the first. An empty search text is contained in every name and brings back the
    // full list.
    gosterilenler.clear();
    for (const QVariantMap &p : personeller)
        if (Ortak::trLowerCase(metin(p.value(L("CLIENT_NAME")))).toLower().contains(aranacak))
            gosterilenler << p;
}

QString PersonellerPageState::altSatir(const QVariantMap &personel) const
{
    // authorisation code, cash desk, warehouse; a part with nothing to say is left out, so a
    // row never reads "Y :  |  K :  |"
    QStringList parcalar;
    // With the code "A1", a cash desk named "Merkez" and no matching warehouse, the line reads "Y
    // : A1  |  K : Merkez", as long as the letters are not translated.
    const auto ekle = [&parcalar](const char *harf, const QString &deger) {
        if (!deger.trimmed().isEmpty())
            parcalar << Static::getLangData(L(harf)) + L(" : ") + deger;
    };
    ekle("Y", metin(personel.value(L("CYPHCODE"))));
    ekle("K", adi(kasalar, L("LOGICALREF"), personel.value(L("CS_REF"))));
    ekle("D", adi(depolar, L("NR"), personel.value(L("WAREHOUSE_REF"))));
    return parcalar.join(L("  |  "));
}

// Only the value 1 reads as administrator; a missing AUTH_ID or another number falls to the
// user-defined text.
QString PersonellerPageState::yetkiMetni(const QVariantMap &personel)
{
    const QVariant yetki = personel.value(L("AUTH_ID"));
    return Static::getLangData(
        yetki.isValid() && !yetki.isNull() && yetki.toInt() == 1 ? L("Yönetici") : L("Kullanıcı Tanımlı"));
}

QVariantList PersonellerPageState::aktifKasalar() const
{
    QVariantList l;
    for (const QVariantMap &k : kasalar) {
        const QVariant aktif = k.value(L("ACTIVE"));
        // A desk is kept when ACTIVE is 0, null or missing; a value such as 1 leaves it out.
        if (!aktif.isValid() || aktif.isNull() || aktif.toInt() == 0)
            l << k;
    }
    return l;
}

std::optional<QVariantList> PersonellerPageState::bulutSatirlari(const QList<QVariantMap> &personeller)
{
    Ortak ortak;
    QVariantList satirlar;
    // kopya is a copy, so personeller keeps its values unenciphered. One row that cannot be
    // prepared gives up the whole list, so a partial one is not sent.
    for (QVariantMap kopya : personeller) {
        for (const QString &alan : { L("SLSMAN_USERNAME"), L("SLSMAN_PASSWORD") }) {
            const QVariant deger = kopya.value(alan);
            // A missing field has no text type either, so it also ends the preparation.
            if (deger.typeId() != QMetaType::QString)
                return std::nullopt;
            // An empty text enciphers as a blank, so "" is always a failed cipher.
            const QString sifreli = ortak.sifrele(deger.toString());
            if (sifreli.isEmpty())
                return std::nullopt;
            kopya.insert(alan, sifreli);
        }
        QVariantMap ozellik;
        const QString ozellikJson = metin(kopya.value(L("OZELLIK_JSON")));
        if (!ozellikJson.isEmpty()) {
            const QVariant cozulen = KavJson::parse(ozellikJson.toUtf8());
            // The properties must be a JSON object; an array such as [1] is refused. An empty text
            // skips the parsing and leaves ozellik empty.
            if (cozulen.typeId() != QMetaType::QVariantMap)
                return std::nullopt;
            ozellik = cozulen.toMap();
        }
        Yetki yetki;
        const QString telefon
            = metin(yetki.personelOzellikAyarla(ozellik).value(L("KULLANICI_OZELLIK")).toMap().value(L("TELEFON")));
        // An empty telephone in the properties keeps the number the record holds.
        if (!telefon.isEmpty())
            kopya.insert(L("TELNUMBER"), telefon);
        satirlar << kopya;
    }
    return satirlar;
}

QCoro::Task<std::optional<IslemSonucu>> PersonellerPageState::kullanicilariBulutaGonder()
{
    if (!PersonelYetkisi::var(PersonelYetkisi::Islem::Guncelle))
        co_return std::nullopt;
    const std::optional<QVariantList> satirlar = bulutSatirlari(personeller);
    if (!satirlar)
        co_return std::nullopt;
    QString servisAdresleri;
    try {
        QVariantList adresler;
        for (const QVariantMap &a : BllServisBilgisi().getAll())
            adresler << a;
        servisAdresleri = Ortak().sifrele(QString::fromUtf8(KavJson::yaz(adresler)));
    } catch (const std::exception &) {
        // An exception while the addresses are read or written gives the same empty result as a
        // missing right, and nothing is posted.
        co_return std::nullopt;
    }
    if (servisAdresleri.isEmpty())
        co_return std::nullopt;
    // The form carries every user's credentials: it is never logged.
    KavHttp::Form form;
    form.insert(L("servisAdresleri"), servisAdresleri);
    form.insert(L("eklenecekKullanicilar"), QString::fromUtf8(KavJson::yaz(*satirlar)));
    HttpPostSecenekleri secenekler;
    secenekler.showLoading = true;
    co_return co_await kavHttpOrtak().httpPost(L("/Kullanici/KullanicilariBulutaGonder"), form, secenekler);
}

QPair<QString, QString> PersonellerPageState::bulutSonucu(const std::optional<IslemSonucu> &cevap)
{
    // The service's message comes before its code: code 1 with a message is still shown under
    // "Uyarı". The last return takes what is left, an absent answer or another code without a
    // message.
    if (cevap && !cevap->mesaj().isEmpty())
        return { Static::getLangData(L("Uyarı")), cevap->mesaj() };
    if (cevap && cevap->kod() == 1)
        return { Static::getLangData(L("Bilgi")), Static::getLangData(L("İşlem başarıyla gerçekleşti!")) };
    return { Static::getLangData(L("Uyarı")), Static::getLangData(L("İşlem sırasında bir hata oluştu!")) };
}
