/*
 * Holds the record being edited and the lists its select boxes offer, and decides whether it may
 * be saved. init() loads the lists and, for an existing user, the service's record, which it keeps
 * twice: kayit takes the edits, m_okunan stays as read. kaydedilebilir() judges both copies, and
 * personelEkleGuncelle() asks it again before sending. Required fields are checked apart by
 * boslukKontrol(), which the page runs before the save.
 */
#include "PersonelEkleGuncellePageState.h"

#include "KavMetin.h"
#include "PersonelYetkisi.h"
#include "Static.h"

namespace {

bool bos(const QVariant &v)
{
    return !v.isValid() || v.isNull() || v.toString().isEmpty();
}

// A null or missing number reads as -1, the value a new record holds where nothing is chosen yet,
// so the checks need only one comparison.
qint64 sayi(const QVariantMap &kayit, const QString &anahtar)
{
    const QVariant v = kayit.value(anahtar);
    return !v.isValid() || v.isNull() ? -1 : v.toLongLong();
}

} // namespace

QVariantMap PersonelEkleGuncellePageState::yeniKayit()
{
    return {
        { L("ID"), -1 },
        { L("AUTH_ID"), 3 },
        { L("DEPARTMENT_ID"), -1 },
        { L("CLIENT_NAME"), L("") },
        { L("CLIENT_SLSMAN_REF"), -1 },
        { L("PARENT_ID"), -1 },
        { L("SLSMAN_PASSWORD"), L("") },
        { L("SLSMAN_USERNAME"), L("") },
        { L("SLS_PASSWORD"), L("") },
        { L("SLS_USER_NAME"), L("") },
        { L("OZELLIK_JSON"), L("") },
        { L("TELNUMBER"), L("") },
        { L("WAREHOUSE_REF"), -1 },
        { L("CYPHCODE"), L("") },
        { L("SPECODE"), L("") },
        { L("CS_REF"), -1 },
        { L("USER_TYPE"), 1 },
        { L("CLIENT_APP_CODE"), L("") },
        { L("CARI_YETKI_KODLARI"), L("") },
        { L("MALZEME_YETKI_KODLARI"), L("") },
    };
}

QCoro::Task<bool> PersonelEkleGuncellePageState::init(std::optional<QVariantMap> personel)
{
    if (!PersonelYetkisi::var(personel ? PersonelYetkisi::Islem::Guncelle : PersonelYetkisi::Islem::Ekle))
        co_return false;
    kasalar = co_await m_back.kasalariGetir();
    depolar = m_back.depolariGetir();
    personeller = co_await m_back.personelListesiGetir();
    personeller.prepend(QVariantMap { { L("ID"), -1 }, { L("CLIENT_NAME"), Static::getLangData(L("Seçiniz")) } });
    departmanlar = co_await m_back.departmanlariGetir();
    satisPersonelleri = co_await m_back.satisPersonelleriGetir();
    // A new user needs no read: kayit keeps its defaults and m_okunan stays empty, which does not
    // count as an administrator's record.
    if (!personel)
        co_return true;
    const BllKullanici::Okunan okunan = co_await m_back.personelGetirByID(personel->value(L("ID")).toLongLong());
    // Stored before the test below, so a read without a record still leaves its answer for the
    // page's message.
    okumaCevabi = okunan.cevap;
    if (!okunan.kayit)
        co_return false;
    kayit = *okunan.kayit;
    m_okunan = *okunan.kayit;
    co_return true;
}

QVariantList PersonelEkleGuncellePageState::bagliPersonelSecenekleri() const
{
    // A new record's ID is -1, the "Seçiniz" entry's too: only a saved record hides itself.
    const qint64 kendisi = sayi(kayit, L("ID"));
    QVariantList l;
    for (const QVariantMap &p : personeller)
        if (kendisi == -1 || p.value(L("ID")).toLongLong() != kendisi)
            l << p;
    return l;
}

void PersonelEkleGuncellePageState::parentAta(const QVariant &deger)
{
    if (deger.toLongLong() == -1)
        kayit.insert(L("PARENT_ID"), QVariant());
    else
        kayit.insert(L("PARENT_ID"), deger);
}

QString PersonelEkleGuncellePageState::boslukKontrol(const QVariantMap &kayit)
{
    const QString son = L("\n\r");
    QString satirlar;
    if (bos(kayit.value(L("SLS_USER_NAME"))))
        satirlar += Static::getLangData(L("- Lütfen kullanıcı adı giriniz ")) + son;
    if (bos(kayit.value(L("SLS_PASSWORD"))))
        satirlar += Static::getLangData(L("- Lütfen şifre giriniz ")) + son;
    // CS_REF must be above 0, while 0 passes for the department and the warehouse: -1 fails all
    // three checks, 0 only this one.
    if (sayi(kayit, L("CS_REF")) <= 0)
        satirlar += Static::getLangData(L("- Lütfen kasa seçiniz ")) + son;
    if (sayi(kayit, L("DEPARTMENT_ID")) < 0)
        satirlar += Static::getLangData(L("- Lütfen bölüm seçiniz ")) + son;
    if (sayi(kayit, L("WAREHOUSE_REF")) < 0)
        satirlar += Static::getLangData(L("- Lütfen depo seçiniz ")) + son;
    return satirlar;
}

bool PersonelEkleGuncellePageState::kaydedilebilir() const
{
    const bool yeni = sayi(kayit, L("ID")) == -1;
    // m_okunan is judged as well, so that changing AUTH_ID from 1 to 3 in the form does not open
    // an administrator's record to another user.
    return PersonelYetkisi::var(yeni ? PersonelYetkisi::Islem::Ekle : PersonelYetkisi::Islem::Guncelle)
        && PersonelYetkisi::kayitDegistirilebilir(kayit) && PersonelYetkisi::kayitDegistirilebilir(m_okunan);
}

QCoro::Task<IslemSonucu> PersonelEkleGuncellePageState::personelEkleGuncelle()
{
    if (!kaydedilebilir())
        co_return IslemSonucu::hata(L("yetki yok"));
    co_return co_await m_back.personelEkleGuncelle(kayit);
}
