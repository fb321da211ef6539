/*
 * Collects what the sale needs before it is saved and packs it into one result map. The numbers
 * come from the numbering service, the codes from the stored staff record or a picker, and the
 * cash boxes from the stored permissions; each of these steps writes its field and most ask the
 * page to redraw. islemOnayMetod reads the fields last, after a question if the cash box was left
 * open.
 */
#include "IslemOnayPageState.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

namespace {

QString metin(const QVariant &v)
{
    return KavDeger::bos(v) ? QString() : v.toString();
}

} // namespace

IslemOnayPageState::IslemOnayPageState(qint64 eFatura, QString tutarMetni, qint64 odemeTuru, bool iade)
    : eFatura(eFatura)
    , tutarMetni(std::move(tutarMetni))
    , odemeTuru(odemeTuru)
    , iade(iade)
{
}

qint64 IslemOnayPageState::tahsilatKodu() const
{
    // Payment type 1 asks with code 1 for a sale and 2 for a return; the other types ask with 70
    // and 72.
    if (odemeTuru == 1)
        return iade ? 2 : 1;
    return iade ? 72 : 70;
}

qint64 IslemOnayPageState::kullaniciKasasi() const
{
    return KavDeger::tamsayi(m_localStorage.storagePersonelGetirMapped().value(L("CS_REF")), -1);
}

QCoro::Task<void> IslemOnayPageState::fisNumarasiGetir()
{
    std::weak_ptr<int> canli = m_canli;
    const QString no = co_await m_belgeNumarasi.belgeNumarasiGetir(2, fisKodu(), eFatura);
    if (canli.expired())
        co_return;
    fisNo = no;
    ciz();
}

QCoro::Task<void> IslemOnayPageState::tahsilatFisNumarasiGetir()
{
    std::weak_ptr<int> canli = m_canli;
    const QString no = co_await m_belgeNumarasi.belgeNumarasiGetir(4, tahsilatKodu(), eFatura);
    if (canli.expired())
        co_return;
    tahsilatFisNo = no;
    ciz();
}

void IslemOnayPageState::kodBilgileriGetir()
{
    const QVariantMap p = m_localStorage.storagePersonelGetirMapped();
    ozelKod = metin(p.value(L("SPECODE")));
    yetkiKod = metin(p.value(L("CYPHCODE")));
    ciz();
}

void IslemOnayPageState::personelYetkiIslem()
{
    kasalar.clear();
    // The choice of a cash box exists for payment type 1 alone. For other types the list stays
    // empty, so the page shows no boxes and islemOnayMetod asks nothing.
    if (odemeTuru != 1)
        return;
    const QVariantList l = Yetki()
                               .kayitliBelge()
                               .value(L("YETKI_ROOT"))
                               .toMap()
                               .value(L("BELGE_YETKI"))
                               .toMap()
                               .value(L("YETKILI_KASA_LISTESI"))
                               .toList();
    const qint64 kendi = kullaniciKasasi();
    bool var = false;
    for (const QVariant &v : l) {
        const QVariantMap k = v.toMap();
        kasalar << k;
        if (KavDeger::tamsayi(k.value(L("LOGICALREF")), -2) == kendi)
            var = true;
    }
    // The user's own box is always in the list after this, so if there is a single entry it is
    // that box.
    if (!var)
        kasalar << QVariantMap { { L("LOGICALREF"), kendi }, { L("NAME"), Static::getLangData(L("Varsayılan")) } };
}

void IslemOnayPageState::kasaSec(int sira)
{
    if (sira < 0 || sira >= kasalar.size())
        return;
    secilenKasa = kasalar.at(sira);
    ciz();
}

QCoro::Task<std::optional<QVariantMap>> IslemOnayPageState::islemOnayMetod()
{
    std::weak_ptr<int> canli = m_canli;
    // Asked when there really is a choice and none was made. With a single box no question is
    // needed, because the fallback below leads to that same box.
    if (kasalar.size() > 1 && !secilenKasa) {
        const bool evet = co_await m_dialogs.showAlert(baglam, Static::getLangData(L("Uyarı")),
            Static::getLangData(
                L("Kasa seçimi yapmadınız. Tanımlı kasa otomatik olarak seçilecektir. Devam etmek istiyor musunuz?")),
            true);
        if (canli.expired() || !evet)
            co_return std::nullopt;
    }
    // The number series move when the sale is written, once for each number used.
    co_return QVariantMap { { L("BELGE_NO"), belgeNo }, { L("FIS_NO"), fisNo }, { L("FIS_NO_TAHSILAT"), tahsilatFisNo },
        { L("KASA_ID"), secilenKasa ? KavDeger::tamsayi(secilenKasa->value(L("LOGICALREF")), -1) : kullaniciKasasi() },
        { L("OZEL_KOD"), ozelKod }, { L("YETKI_KOD"), yetkiKod } };
}

QCoro::Task<void> IslemOnayPageState::kodSec(int kodTipi)
{
    std::weak_ptr<int> canli = m_canli;
    QVariantMap a { { L("tur"), 44 }, { L("varyant"), -1 }, { L("kodTipi"), kodTipi } };
    for (int i = 1; i <= 5; ++i)
        a.insert(L("bayrak") + QString::number(i), -1);
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("BelgeKodTanimlariPage"), a);
    if (canli.expired())
        co_return;
    // The picker may answer with a whole record, whose SPECODE is taken, or with the bare code. An
    // empty answer leaves the field as it is.
    QString kod;
    if (sonuc.typeId() == QMetaType::QVariantMap)
        kod = metin(sonuc.toMap().value(L("SPECODE")));
    else if (!KavDeger::bos(sonuc))
        kod = sonuc.toString();
    if (kod.isEmpty())
        co_return;
    if (kodTipi == 2)
        yetkiKod = kod;
    else
        ozelKod = kod;
    ciz();
}
