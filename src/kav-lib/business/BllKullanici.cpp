/*
 * Keeps the users in the local M_USER table, checks logins against them and passes changes on to
 * the service. A download fills the table; kullanicilarinSifresiniCoz then builds a decrypted list
 * in Static, which the login checks read while SIFRELEME_KULLAN is on, so it has to run before
 * them. With the setting off they query the table directly. Saving and deleting go to the service
 * first, and the table is refreshed afterwards.
 */
#include "BllKullanici.h"

#include "KavHata.h"
#include "KavJson.h"
#include "Ortak.h"
#include "KavHttp.h"
#include "KavLocalStorage.h"
#include "OrtakNative.h"
#include "Static.h"
#include "TamIndirme.h"

#include <QDebug>
#include <exception>

namespace {
const QString kAd = QStringLiteral("SLSMAN_USERNAME");
const QString kSifre = QStringLiteral("SLSMAN_PASSWORD");
// These fields are encrypted in the table only while the setting is on. The password is kept apart
// because it is decrypted in both modes.
const QStringList sifreliAlanlar{QStringLiteral("CLIENT_NAME"), QStringLiteral("SLSMAN_USERNAME"),
                                 QStringLiteral("DEFINITION_")};

// Catches its errors itself, since it runs after a save or delete that has already succeeded, and
// a failed refresh must not turn that into an error.
QCoro::Task<void> kullanicilariYenile()
{
    try {
        BllKullanici kullanici;
        co_await kullanici.personelSunucudanGetir(false);
    } catch (const std::exception &e) {
        // The local table stays as it was until the next download.
        qWarning() << "Kullanıcılar yenilenemedi:" << e.what();
    }
}
} // namespace

BllKullanici::BllKullanici() : BaseRepository(QStringLiteral("M_USER")) {}

// Only a real JSON true switches encryption on; a missing setting or the text "true" counts as
// off.
bool BllKullanici::sifrelemeAcik()
{
    const QVariant v = Static::ayarlarJsonSistem().value(QStringLiteral("SIFRELEME_KULLAN"));
    return v.typeId() == QMetaType::Bool && v.toBool();
}

QCoro::Task<void> BllKullanici::personelSunucudanGetir(bool skipPersonnel, bool showLoading)
{
    if (skipPersonnel)
        co_return;
    // The answer carries every user's password: it is neither logged nor kept in clear.
    KavHttp http;
    TamIndirme::Cagri cagri;
    cagri.path = QStringLiteral("/NoAuth/Personeller");
    cagri.showLoading = showLoading;
    // Read once and copied into the reader, so that all rows of one download are stored in the
    // same mode.
    const bool sifreli = sifrelemeAcik();
    // Logins need these rows: anything but a list of clean rows keeps the stored users.
    TamIndirme::Okuyucu okuyucu = [tablo = tabloAdi(), sifreli](const QVariant &sonucJson) {
        const QList<QVariantMap> gelen = TamIndirme::satirlar(sonucJson, M_USER::tanim());
        QList<QVariantMap> satirlar;
        for (QVariantMap satir : gelen) {
            if (sifreli) {
                for (const QString &alan : sifreliAlanlar + QStringList{kSifre}) {
                    // One row without these texts rejects the whole download: the throw comes
                    // before the reader has returned any rows to store.
                    if (satir.value(alan).typeId() != QMetaType::QString)
                        throw KayitOkumaHatasi(QStringLiteral("Personel satırında %1 yok").arg(alan));
                }
                for (const QString &alan : sifreliAlanlar)
                    satir.insert(alan, OrtakNative::alanSifrele(satir.value(alan).toString()));
            }
            satirlar << M_USER::saklanacakSatir(satir);
        }
        return QList<TamIndirme::Doldurma>{{tablo, std::move(satirlar)}};
    };
    ArtimliIndirme::Modul modul{QStringLiteral("personel"), Static::getLangData(QStringLiteral("personeller"))};
    co_await TamIndirme::arkadaDoldur(http, std::move(cagri), std::move(okuyucu), std::move(modul));
}

// Returns every user that fits, so an empty list means the login failed. Both the name and the
// password must match exactly, including case.
QList<QVariantMap> BllKullanici::giris(const QString &userName, const QString &password) const
{
    QList<QVariantMap> sonuc;
    if (sifrelemeAcik()) {
        // In this mode the name is encrypted in the table, so a query by plain name would not find
        // it; the decrypted list is searched instead.
        for (const QVariant &v : Static::sifresiCozulmusKullaniciListesi()) {
            const QVariantMap m = v.toMap();
            if (m.value(kAd).toString() == userName && m.value(kSifre).toString() == password)
                sonuc << m;
        }
        return sonuc;
    }
    // Every row of that name, not a page: the password is compared after decryption.
    const QList<QVariantMap> adaylar = getAll({{kAd, userName}}, std::nullopt, false);
    for (const QVariantMap &m : adaylar) {
        if (m.value(kAd).toString() == userName && OrtakNative::alanCoz(m.value(kSifre).toString()) == password)
            sonuc << m;
    }
    return sonuc;
}

// Works like giris, but by salesman reference. Several users can share one reference, and the
// password picks those that fit.
QList<QVariantMap> BllKullanici::satisElemaniKullanicilari(qint64 slsmanRef, const QString &password) const
{
    QList<QVariantMap> sonuc;
    const QString ref = QStringLiteral("SLSMAN_REF");
    if (sifrelemeAcik()) {
        for (const QVariant &v : Static::sifresiCozulmusKullaniciListesi()) {
            const QVariantMap m = v.toMap();
            if (m.value(ref).toLongLong() == slsmanRef && m.value(kSifre).toString() == password)
                sonuc << m;
        }
        return sonuc;
    }
    for (const QVariantMap &m : getAll({{ref, slsmanRef}}, std::nullopt, false)) {
        if (OrtakNative::alanCoz(m.value(kSifre).toString()) == password)
            sonuc << m;
    }
    return sonuc;
}

// The list is built in full and then replaces the old one, so an error halfway leaves the old list
// in place. It reflects the table at this moment; rows stored later are not in it until the next
// call.
void BllKullanici::kullanicilarinSifresiniCoz() const
{
    const bool sifreli = sifrelemeAcik();
    QVariantList liste;
    for (QVariantMap m : getAll({}, std::nullopt, false)) {
        if (sifreli) {
            for (const QString &alan : {QStringLiteral("DEFINITION_"), QStringLiteral("CLIENT_NAME"), kAd})
                m.insert(alan, OrtakNative::alanCoz(m.value(alan).toString()));
        }
        m.insert(kSifre, OrtakNative::alanCoz(m.value(kSifre).toString()));
        liste << m;
    }
    Static::sifresiCozulmusKullaniciListesi() = liste;
}

// Checks the login against the service's answer and not the local table, so it works before any
// users have been downloaded. A match is also stored as the current user. An unreachable service
// and a wrong password both give nullopt.
QCoro::Task<std::optional<QVariantMap>> BllKullanici::ilkKulumPersonelKontrol(QString userName, QString password)
{
    const IslemSonucu s = co_await KavHttp().httpGet(QStringLiteral("/NoAuth/Personeller"));
    if (s.kod() == 99)
        co_return std::nullopt;
    for (const QVariant &v : s.SonucJSON.toList()) {
        const QVariantMap m = v.toMap();
        // The type checks matter for blank input: a missing field converts to an empty text and
        // would otherwise equal an empty user name or password.
        if (m.value(kAd).typeId() == QMetaType::QString && m.value(kAd).toString() == userName
            && m.value(kSifre).typeId() == QMetaType::QString && m.value(kSifre).toString() == password) {
            KavLocalStorage().storagePersonelEkle(m);
            co_return m;
        }
    }
    co_return std::nullopt;
}

// Builds the "all users" entry for selection lists. Each column is first set to null, so the row
// has the same keys as a real one; the -1 ids keep it apart from stored users.
QVariantMap BllKullanici::tumuSatiri()
{
    QVariantMap m;
    for (const AlanTanimi &a : M_USER::tanim().alanlar())
        m.insert(a.ad, QVariant());
    for (const char *ad : {"CLIENT_APP_CODE", "SPECODE", "COMPANY_CODE", "SLSMAN_USERNAME", "CYPHCODE", "V806_CYPHCODE",
                           "DEFINITION_", "SLSMAN_PASSWORD", "TELNUMBER", "OZELLIK_JSON", "DEVICE_ID",
                           "CARI_YETKI_KODLARI"})
        m.insert(QString::fromLatin1(ad), QString(""));
    for (const char *ad : {"ID", "USER_TYPE", "SLSMAN_REF", "CLIENT_SLSMAN_REF"})
        m.insert(QString::fromLatin1(ad), qlonglong(-1));
    m.insert(QStringLiteral("CLIENT_NAME"), QStringLiteral("Tümü"));
    return m;
}

QList<M_USER> BllKullanici::personellerDDList() const
{
    QList<M_USER> l;
    for (const QVariantMap &m : personellerDDDynamicList())
        l << M_USER::fromJson(m);
    return l;
}

// The readable form of the rows for lists: names are decrypted when needed, and empty or non-text
// values are left alone.
QList<QVariantMap> BllKullanici::okunurKullanicilar(bool ilkSayfa) const
{
    const bool sifreli = sifrelemeAcik();
    QList<QVariantMap> l = getAll({}, std::nullopt, ilkSayfa);
    for (QVariantMap &m : l) {
        if (sifreli) {
            for (const QString &alan : sifreliAlanlar) {
                const QVariant v = m.value(alan);
                if (v.typeId() == QMetaType::QString && !v.toString().isEmpty())
                    m.insert(alan, OrtakNative::alanCoz(v.toString()));
            }
        }
        // Removed in both modes, so the lists built from these rows carry no password, not even an
        // encrypted one.
        m.remove(kSifre);
    }
    return l;
}

QList<QVariantMap> BllKullanici::personellerDDDynamicList() const
{
    QList<QVariantMap> l{tumuSatiri()};
    l += okunurKullanicilar(true);
    return l;
}

// kayit stays unset unless the answer is a single record; cevap is filled in either case, so the
// caller can show why.
QCoro::Task<BllKullanici::Okunan> BllKullanici::personelGetirByID(qint64 personelId)
{
    KavHttp http;
    KavHttp::Form istek;
    istek.insert(QStringLiteral("kullanici_id"), QString::number(personelId));
    Okunan okunan;
    okunan.cevap = co_await http.httpPost(QStringLiteral("/Kullanici/PersonelGetirByID"), istek);
    if (okunan.cevap.kod() != 99 && okunan.cevap.SonucJSON.typeId() == QMetaType::QVariantMap)
        okunan.kayit = okunan.cevap.SonucJSON.toMap();
    co_return okunan;
}

QCoro::Task<IslemSonucu> BllKullanici::personelEkleGuncelle(QVariantMap kayit)
{
    KavHttp http;
    KavHttp::Form form;
    form.insert(QStringLiteral("kullanici"), QString::fromUtf8(KavJson::yaz(kayit)));
    HttpPostSecenekleri secenekler;
    secenekler.showLoading = true;
    const IslemSonucu cevap = co_await http.httpPost(QStringLiteral("/Kullanici/PersonelEkleGuncelle"), form, secenekler);
    // Not awaited, so the caller gets the answer to the save without waiting for the download. The
    // refresh works on its own BllKullanici and does not depend on this object.
    kullanicilariYenile();
    co_return cevap;
}

// Binds this device to the logged-in user by reading the full record, changing DEVICE_ID and
// saving it again. With no stored user the id is -1, and nothing is sent.
QCoro::Task<void> BllKullanici::deviceIDKaydet()
{
    try {
        const qint64 id = m_localStorage.storagePersonelGetirMapped().value(QStringLiteral("ID"), qint64(-1)).toLongLong();
        if (id <= 0)
            co_return;
        // The whole record goes back, and the local table follows the save.
        std::optional<QVariantMap> kullanici = (co_await personelGetirByID(id)).kayit;
        if (!kullanici)
            co_return;
        kullanici->insert(QStringLiteral("DEVICE_ID"), Ortak::deviceIDGetir());
        co_await personelEkleGuncelle(*kullanici);
    } catch (const std::exception &) {
        // The login goes on without the binding.
    }
}

// nullopt means the deletion was refused here, before any request, because users cannot delete
// themselves. Otherwise the service's answer comes back, also when it reports a failure, and in
// that case the local row stays.
QCoro::Task<std::optional<IslemSonucu>> BllKullanici::personelSil(qint64 userId)
{
    const qint64 girisYapan = m_localStorage.storagePersonelGetirMapped().value(QStringLiteral("ID"), qint64(-1)).toLongLong();
    if (userId == girisYapan) {
        uyari()(Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("Giriş yaptığınız kullanıcıyı silemezsiniz!")));
        co_return std::nullopt;
    }
    KavHttp::Form istek;
    istek.insert(QStringLiteral("clientID"), QString::number(userId));
    const IslemSonucu cevap = co_await KavHttp().httpPost(QStringLiteral("/Kullanici/PersonelSil"), istek);
    if (cevap.basarili()) {
        // Gone at once, also when the refresh below cannot reach the service.
        try {
            delete_({ { QStringLiteral("ID"), userId } });
        } catch (const std::exception &e) {
            qWarning() << "Silinen kullanıcı yerelden silinemedi:" << e.what();
        }
        // Awaited, unlike after a save, so the refresh has ended when the caller gets the answer.
        co_await kullanicilariYenile();
    }
    co_return cevap;
}

// Returns a reference, so the program can put its own message display in place of the default,
// which only writes to the log. Being a local static, it is created at the first call and is ready
// whenever it is asked for.
BllKullanici::Uyari &BllKullanici::uyari()
{
    static Uyari f = [](QString baslik, QString mesaj) { qWarning().noquote() << baslik << mesaj; };
    return f;
}
