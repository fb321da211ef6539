/*
 * Wraps the service's user endpoints: arguments become string form fields, and answers come back
 * as lists of maps or as the IslemSonucu itself. Reads come in two kinds. Those through listeGetir
 * drop the answer, so a failed call looks like an empty list, while those returning a ListeOkumasi
 * or SayfaOkumasi keep the answer beside an optional, so the caller can tell the two apart. Writes
 * hand the answer on unjudged, and the caller has to check it. Coroutine parameters are taken by
 * value because a suspended call can outlast the caller's arguments.
 */
#include "PersonelBack.h"

#include "KavDiyalog.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "Static.h"

#include <QDebug>

namespace {

// Keeps the map elements in their order and drops the rest: a list of map, number, map gives two
// rows. Anything that is no list gives no rows.
QList<QVariantMap> haritalar(const QVariant &v)
{
    QList<QVariantMap> l;
    // The type must match exactly. A QStringList is turned away here, although toList could
    // convert it.
    if (v.typeId() != QMetaType::QVariantList)
        return l;
    for (const QVariant &s : v.toList())
        if (s.typeId() == QMetaType::QVariantMap)
            l << s.toMap();
    return l;
}

} // namespace

QCoro::Task<QList<QVariantMap>> PersonelBack::listeGetir(QString yol)
{
    // The user list carries passwords: the answer is never logged.
    const IslemSonucu cevap = co_await m_http.httpGet(yol);
    // Code 99 ends with no rows. With another code the payload still has to be a list, or
    // haritalar gives none either.
    if (cevap.kod() == 99)
        co_return QList<QVariantMap>();
    co_return haritalar(cevap.SonucJSON);
}

QCoro::Task<QList<QVariantMap>> PersonelBack::personelListesiGetir()
{
    // Folds a failed read into an empty list. A caller that must tell failure from no users needs
    // personelListesiOku.
    co_return (co_await personelListesiOku()).satirlar.value_or(QList<QVariantMap>());
}

QCoro::Task<PersonelBack::ListeOkumasi> PersonelBack::personelListesiOku()
{
    // The user list carries passwords: the answer is never logged.
    ListeOkumasi okuma;
    okuma.cevap = co_await m_http.httpGet(L("/Kullanici/PersonelListesi"));
    // An empty list from the service still fills satirlar, with zero rows; only a failed call or a
    // payload of another type leaves it unset.
    if (okuma.cevap.kod() != 99 && okuma.cevap.SonucJSON.typeId() == QMetaType::QVariantList)
        okuma.satirlar = haritalar(okuma.cevap.SonucJSON);
    co_return okuma;
}

QCoro::Task<BllKullanici::Okunan> PersonelBack::personelGetirByID(qint64 personelId)
{
    co_return co_await m_kullanici.personelGetirByID(personelId);
}

QCoro::Task<IslemSonucu> PersonelBack::personelEkleGuncelle(QVariantMap kayit)
{
    // The record is this coroutine's own copy, so it can be moved on without touching the
    // caller's.
    co_return co_await m_kullanici.personelEkleGuncelle(std::move(kayit));
}

QCoro::Task<QList<QVariantMap>> PersonelBack::satisPersonelleriGetir()
{
    co_return co_await listeGetir(L("/Kullanici/SatisPersonelleriTablo"));
}

QCoro::Task<QList<QVariantMap>> PersonelBack::departmanlariGetir()
{
    co_return co_await listeGetir(L("/Tanimlamalar/Departmanlar"));
}

QCoro::Task<QList<QVariantMap>> PersonelBack::kasalariGetir()
{
    co_return co_await listeGetir(L("/Tanimlamalar/Kasalar"));
}

QList<QVariantMap> PersonelBack::depolariGetir()
{
    // Not a coroutine like the lookups above: m_depo returns its rows directly, so there is
    // nothing to await.
    return m_depo.getAll();
}

QCoro::Task<PersonelBack::ListeOkumasi> PersonelBack::personelCarileriGetir(
    QString atanmayanCarilerAranan, QString personelCarileriAranan, int aramaTuru, QString personelSpecode)
{
    KavHttp::Form istek;
    istek.insert(L("atanmayanCarilerAranan"), atanmayanCarilerAranan);
    istek.insert(L("personelCarileriAranan"), personelCarileriAranan);
    istek.insert(L("aramaTuru"), QString::number(aramaTuru));
    istek.insert(L("personelSpecode"), personelSpecode);
    ListeOkumasi okuma;
    okuma.cevap = co_await m_http.httpPost(L("/Kullanici/PersonelCarileri"), istek);
    if (okuma.cevap.kod() != 99 && okuma.cevap.SonucJSON.typeId() == QMetaType::QVariantList)
        okuma.satirlar = haritalar(okuma.cevap.SonucJSON);
    co_return okuma;
}

QCoro::Task<IslemSonucu> PersonelBack::personelCariAta(qint64 cariID, QString specode, bool guncelle)
{
    KavHttp::Form istek;
    istek.insert(L("cariID"), QString::number(cariID));
    istek.insert(L("specode"), specode);
    istek.insert(L("guncelle"), guncelle ? L("1") : L("0"));
    co_return co_await m_http.httpPost(L("/Kullanici/PersonelCariAta"), istek);
}

QCoro::Task<IslemSonucu> PersonelBack::cariAtamaSil(qint64 cariID)
{
    KavHttp::Form istek;
    // Only the customer is sent. The request does not say whose assignment ends, unlike
    // personelCariAta, which names the code.
    istek.insert(L("cariID"), QString::number(cariID));
    co_return co_await m_http.httpPost(L("/Kullanici/CariAtamaSil"), istek);
}

QCoro::Task<PersonelBack::SayfaOkumasi> PersonelBack::sayfalariGetir(qint64 personelId, qint64 yetkiId)
{
    KavHttp::Form istek;
    istek.insert(L("clientID"), QString::number(personelId));
    istek.insert(L("yetkiID"), QString::number(yetkiId));
    SayfaOkumasi okuma;
    okuma.cevap = co_await m_http.httpPost(L("/Kullanici/YetkilerYonetim"), istek);
    // Returns with sayfalar unset but cevap filled, so the caller can show why there are no pages.
    if (okuma.cevap.kod() == 99 || okuma.cevap.SonucJSON.typeId() != QMetaType::QVariantMap)
        co_return okuma;
    QList<QVariantMap> sayfalar;
    // A record whose CULTURE is missing or not a string is dropped as well. Of three records with
    // tr-TR, en-US and no culture, one stays.
    for (const QVariantMap &s : haritalar(okuma.cevap.SonucJSON.toMap().value(L("YetkiliSayfalar"))))
        if (s.value(L("CULTURE")).typeId() == QMetaType::QString && s.value(L("CULTURE")).toString() == L("tr-TR"))
            sayfalar << s;
    // Set even when the filter left nothing: an empty list here means a good answer without
    // matching pages, not a failure.
    okuma.sayfalar = std::move(sayfalar);
    co_return okuma;
}

QCoro::Task<IslemSonucu> PersonelBack::personelSayfaKaydet(QVariantList sayfalar, qint64 personelId)
{
    KavHttp::Form istek;
    // The whole list travels as one JSON text in a single form field.
    istek.insert(L("sayfaJson"), QString::fromUtf8(KavJson::yaz(sayfalar)));
    istek.insert(L("clientID"), QString::number(personelId));
    HttpPostSecenekleri secenekler;
    secenekler.showLoading = true;
    co_return co_await m_http.httpPost(L("/Kullanici/SayfaYetkiKaydet"), istek, secenekler);
}

QCoro::Task<IslemSonucu> PersonelBack::personelYetkiKopyala(qint64 hedefPersonelId, qint64 kaynakPersonelId, int kopyalamaTuru)
{
    KavHttp::Form istek;
    // The source user goes into kopyalanacakPersonelID and the target into personelID, while the
    // parameters name the target first. Both are qint64, so swapped arguments compile and copy the
    // rights the other way round.
    istek.insert(L("kopyalanacakPersonelID"), QString::number(kaynakPersonelId));
    istek.insert(L("personelID"), QString::number(hedefPersonelId));
    istek.insert(L("kopyalamaTuru"), QString::number(kopyalamaTuru));
    co_return co_await m_http.httpPost(L("/Kullanici/YetkiKopyala"), istek);
}

QCoro::Task<QList<QVariantMap>> PersonelBack::personelNumaraSablonlariGetir()
{
    co_return co_await listeGetir(L("/Kullanici/NumaraSablonlari"));
}

QList<PersonelBack::Eylem> PersonelBack::startEndActionList(int side)
{
    const QColor derinMor(0x67, 0x3a, 0xb7);
    if (side != 1)
        return { { QColor(0xef, 0x53, 0x50), L("delete_sweep"), Static::getLangData(L("sil")), L("btnSil") } };
    return {
        { derinMor, L("settings"), Static::getLangData(L("duzenle")), L("btnDuzenle") },
        { QColor(0x4c, 0xaf, 0x50), L("alt_route"), Static::getLangData(L("RotaPage")), L("btnRota") },
        { QColor(0xff, 0x57, 0x22), L("contacts"), Static::getLangData(L("musteriler")), L("btnMusteriler") },
        { Static::renkGetir(), L("vpn_key"), Static::getLangData(L("yetki_ve_ozellikler")), L("btnYetki") },
        { derinMor, L("people"), Static::getLangData(L("Plasiyer bazlı müşteriler")), L("btnPlasiyerBazliMusteriler") },
    };
}

QCoro::Task<std::optional<QString>> PersonelBack::personelClick(QVariantMap personel)
{
    QVariantList secenekler;
    // Side 1 gives five actions and side 2 the delete action, so the dialog offers six, with
    // delete last.
    QList<Eylem> eylemler = startEndActionList(1);
    eylemler += startEndActionList(2);
    for (const Eylem &e : eylemler)
        secenekler << QVariantMap { { L("color"), e.color }, { L("icon"), e.icon }, { L("label"), e.label },
            { L("buttonID"), e.buttonID } };
    const QVariant ad = personel.value(L("CLIENT_NAME"));
    const QString baslik = ad.isNull() ? QString() : ad.toString();
    const QString secilen
        = co_await KavDiyalog::aktif().islemSec(baslik, Static::getLangData(L("hangi_islemi_yapmak_istersiniz")),
            Static::getLangData(L("duzenle")), L("btnDetay"), secenekler);
    // A null string stands for a dismissed dialog. The test is isNull and not isEmpty, so an empty
    // but non-null ID would still be returned as a choice.
    if (secilen.isNull())
        co_return std::nullopt;
    co_return secilen;
}
