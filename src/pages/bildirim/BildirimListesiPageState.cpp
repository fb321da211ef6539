/*
 * Loads the signed-in user's recent notifications from the web service, decides which page each
 * one leads to and describes the SMS tiles. yukle() builds its form with istek(), then fills
 * satirlar, or hataNedeni on failure, so its result tells the caller which of the two to read. The
 * other methods are static and keep no state.
 */
#include "BildirimListesiPageState.h"

#include "KavDeger.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "Yetki.h"

KavHttp::Form BildirimListesiPageState::istek(qint64 kullaniciId, const QDateTime &simdi)
{
    return { { L("client_id"), QString::number(kullaniciId) },
        { L("tarih1"), KavTarih::servisMetni(simdi.addSecs(-604800)) } };
}

QCoro::Task<bool> BildirimListesiPageState::yukle()
{
    const QVariantMap ben = KavLocalStorage().storagePersonelGetirMapped();
    // The HTTP client is a member and the answer is written to members, so this object has to live
    // until the call ends. A user record without an ID is sent as -1.
    const IslemSonucu c = co_await m_http.httpPost(L("/bildirim/bildirimListesi"),
        istek(KavDeger::tamsayi(ben.value(L("ID")), -1), QDateTime::currentDateTime()));
    if (c.SonucJSON.typeId() != QMetaType::QVariantList) {
        hataNedeni = c.mesaj();
        co_return false;
    }
    QList<QVariantMap> l;
    for (const QVariant &v : c.SonucJSON.toList())
        l << v.toMap();
    // hataNedeni is not cleared here: it has meaning only after a false result.
    satirlar = l;
    co_return true;
}

bool BildirimListesiPageState::smsGonderebilir()
{
    const QVariant v = Yetki()
                           .kayitliBelge()
                           .value(L("YETKI_ROOT"))
                           .toMap()
                           .value(L("CARI_YETKI"))
                           .toMap()
                           .value(L("BILGILENDIRME_SMS_GONDEREBILSIN"));
    return KavDeger::tamsayi(v) == 1;
}

QList<BildirimListesiPageState::Kutucuk> BildirimListesiPageState::kutucuklar()
{
    const QString cariBorcAlacak = L("CariBorcAlacakRaporlariPage");
    return { { L("Borç Bakiye Bildirimi"), { cariBorcAlacak, { { L("tur"), 0 }, { L("sms"), true } } } },
        { L("Alacak Bakiye Bildirimi"), { cariBorcAlacak, { { L("tur"), 1 }, { L("sms"), true } } } },
        { L("Vade Bildirimi"), { L("VadeRaporlariPage"), { { L("sms"), true } } } },
        { L("Cari Hareket Bildirimi"),
            { L("CariRaporlariPage"), { { L("satisElemani"), qint64(-1) }, { L("sms"), true } } } },
        { L("Kapanmayan Fatura Bildirimi"),
            { L("AyrintiliTahsilatPage"),
                { { L("satisElemani"), qint64(-1) }, { L("tur"), 0 }, { L("sms"), true } } } } };
}

std::optional<BildirimListesiPageState::Hedef> BildirimListesiPageState::hedef(const QVariantMap &b)
{
    // A notification without MODUL_ID reads as -1 and leads nowhere. Module 2, for example, opens
    // BelgeListesiPage with 2 passed on as modul, so one page serves modules 1 to 3.
    const qint64 modul = KavDeger::tamsayi(b.value(L("MODUL_ID")), -1);
    if (modul >= 1 && modul <= 3)
        return Hedef { L("BelgeListesiPage"),
            { { L("modul"), modul }, { L("baslangicSekmesi"), qint64(0) }, { L("sayfaTipi"), L("standart") },
                { L("tamSayfa"), true }, { L("musteri"), qint64(-1) } } };
    if (modul == 6)
        return Hedef { L("SiparisOnaylamaPage"), {} };
    return std::nullopt;
}
