/*
 * Keeps the variant rows as maps and records each entered quantity in its row under
 * GIRILEN_MIKTAR, which doubles as the selection mark. onayla() collects the marked rows into the
 * result, while stokToplami() and depoDurumu() both read the per-warehouse amounts through
 * depoMiktarlari().
 */
#include "BulunanSeriLotVaryantListesiPageState.h"

#include "KavJson.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

BulunanSeriLotVaryantListesiPageState::BulunanSeriLotVaryantListesiPageState(QVariantList satirlar_, int mod)
    : satirlar(std::move(satirlar_))
    , m_mod(mod)
{
}

// Accepts the amounts as a ready list or as JSON text. Anything else, such as text holding a
// single object, gives an empty list.
QVariantList BulunanSeriLotVaryantListesiPageState::depoMiktarlari(const QVariantMap &satir)
{
    const QVariant v = satir.value(L("VARYANT_MIKTAR_JSON"));
    if (v.typeId() == QMetaType::QVariantList)
        return v.toList();
    if (v.isNull() || !v.isValid())
        return {};
    const QVariant l = KavJson::parse(v.toString().toUtf8());
    return l.typeId() == QMetaType::QVariantList ? l.toList() : QVariantList();
}

double BulunanSeriLotVaryantListesiPageState::stokToplami(const QVariantMap &satir)
{
    double toplam = 0;
    for (const QVariant &e : depoMiktarlari(satir)) {
        const QVariant m = e.toMap().value(L("TOPLAM_MIKTAR"));
        // A missing amount counts as 0, so 5, null and 2 add up to 7.
        toplam += Ortak::inputFormatMoney(m.isNull() || !m.isValid() ? QVariant(L("0")) : m);
    }
    return toplam;
}

bool BulunanSeriLotVaryantListesiPageState::secili(const QVariantMap &satir)
{
    return satir.value(L("GIRILEN_MIKTAR")).toDouble() > 0;
}

// A row index out of range or a negative quantity changes nothing. 0 is stored, which takes the
// row out of the selection.
void BulunanSeriLotVaryantListesiPageState::miktarGirildi(int satir, double miktar)
{
    if (satir < 0 || satir >= satirlar.size() || miktar < 0)
        return;
    QVariantMap s = satirlar.at(satir).toMap();
    s.insert(L("GIRILEN_MIKTAR"), miktar);
    // toMap() returned a copy, so the changed row has to be written back.
    satirlar[satir] = s;
}

// Returns the chosen rows whole, with their quantities. The alert is not awaited, so the empty
// result comes back at once.
std::optional<QVariantMap> BulunanSeriLotVaryantListesiPageState::onayla(QWidget *context)
{
    QVariantList secilen;
    for (const QVariant &v : std::as_const(satirlar)) {
        if (secili(v.toMap()))
            secilen << v;
    }
    if (secilen.isEmpty()) {
        m_dialogs.showAlert(
            context, Static::getLangData(L("uyari")), Static::getLangData(L("islem_varyant_sec")), false);
        return std::nullopt;
    }
    return QVariantMap { { L("VARYANT_LISTESI"), secilen }, { L("SERILOT_LISTESI"), QVariantList() } };
}

QCoro::Task<void> BulunanSeriLotVaryantListesiPageState::depoDurumu(QWidget *context, int satir)
{
    if (satir < 0 || satir >= satirlar.size())
        co_return;
    const QVariantList depolar = depoMiktarlari(satirlar.at(satir).toMap());
    if (depolar.isEmpty()) {
        KwDialogs::snackBar(Static::getLangData(L("Bilgi")),
            Static::getLangData(L("Seçilen varyanta ait miktar bilgisi bulunamadı")), 2000);
        co_return;
    }
    QVariantList l;
    for (const QVariant &e : depolar) {
        const QVariantMap m = e.toMap();
        QVariantMap depo;
        depo.insert(L("WAREHOUSE_NAME"), m.value(L("WAREHOUSE_NAME")));
        // The amount changes its key here, from TOPLAM_MIKTAR to the AMOUNT passed to
        // StokDepoDurumPage.
        depo.insert(L("AMOUNT"), m.value(L("TOPLAM_MIKTAR")));
        l << depo;
    }
    QVariantMap argumanlar;
    argumanlar.insert(L("depolar"), l);
    co_await SayfaKayitlari::modalAc(context, L("StokDepoDurumPage"), argumanlar);
}
