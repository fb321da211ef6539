/*
 * Holds the entries of one production run, works out which choices the user gets, and carries the
 * run through. uret checks the form, turns the quantity into recipe batches, lets the user edit
 * the lines first for the manual kinds, and hands the run to m_back. A finished run either closes
 * the page or goes on to a warehouse transfer of what was made. initState has to come first,
 * because the unit choice, the batch count and the shipping option all rest on the main product it
 * finds.
 */
#include "UretimParametrePageState.h"

#include "BllDepo.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwDialogs.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <QDateTime>

using KavDeger::bos;
using KavDeger::sayi;
using KavDeger::tamsayi;

namespace {

bool hak(const char *grup, const char *anahtar)
{
    // A missing group or key gives an empty value that ends in the fallback 0, so a right that is
    // not recorded counts as refused.
    const QVariant v = Yetki().kayitliBelge().value(L("YETKI_ROOT")).toMap().value(L(grup)).toMap().value(L(anahtar));
    return tamsayi(v, 0) == 1;
}

// Accepts the setting as a bool, a text or a number. 1, "1" and "TRUE" count as on; 2 and "yes" do
// not.
bool ayarAcik(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString)
        return v.toString() == L("1") || v.toString().compare(L("true"), Qt::CaseInsensitive) == 0;
    return tamsayi(v, 0) == 1;
}

} // namespace

UretimParametrePageState::UretimParametrePageState(QVariantMap r, QObject *parent)
    : QObject(parent)
    , recete(std::move(r))
{
    const QVariantMap ayar = Static::ayarlarJsonSistem().value(L("URETIM_AYAR")).toMap();
    form = { { L("MIKTAR"), 0.0 }, { L("TARIH"), QDateTime::currentDateTime() }, { L("BELGE_NO"), QString() },
        { L("URET_SEVKET"), false }, { L("DEPO"), qint64(-1) }, { L("URETIM_TURU"), qint64(1) },
        { L("HAMMADDE_DEPOSU"), tamsayi(ayar.value(L("HAMMADDE_DEPOSU")), 0) },
        { L("URETIMDEN_GIRIS_DEPOSU"), tamsayi(ayar.value(L("URETIMDEN_GIRIS_DEPOSU")), 0) } };
    const bool gorebilir = hak("URETIM_YETKI", "RECETE_GOREBILSIN");
    const std::pair<int, const char *> l[]
        = { { 1, "normal_uretim" }, { 2, "manuel_uretim" }, { 3, "takim_boz" }, { 4, "manuel_takim_boz" } };
    for (const auto &[id, ad] : l) {
        // Kinds 2 and 4 open the recipe's lines in an editor during uret, so they are offered only
        // to users who may see recipes.
        if ((id == 2 || id == 4) && !gorebilir)
            continue;
        turler << QVariantMap { { L("ID"), qint64(id) }, { L("NAME"), dil(ad) } };
    }
}

void UretimParametrePageState::initState()
{
    depolariGetir();
    // The first line with LINETYPE 4 is taken as the main product and later ones are passed over.
    // A recipe without one leaves m_anaUrun empty, which hides both the unit choice and shipping.
    for (const QVariant &v : recete.value(L("LINES")).toList()) {
        if (tamsayi(v.toMap().value(L("LINETYPE")), 0) == 4) {
            m_anaUrun = v.toMap();
            break;
        }
    }
}

void UretimParametrePageState::depolariGetir()
{
    depolar.clear();
    for (const QVariantMap &d : BllDepo().yetkiliDepolariGetir())
        depolar << d;
    Q_EMIT degisti();
}

bool UretimParametrePageState::birimSecimiGoster() const
{
    if (!m_anaUrun)
        return false;
    const double m = sayi(m_anaUrun->value(L("AMOUNT")));
    // At an amount of 1 both ways of counting give the same number, so there is nothing to choose.
    return m > 0 && m != 1;
}

bool UretimParametrePageState::sevkGoster() const
{
    return m_anaUrun.has_value() && hak("AMBAR_YETKI", "DEPO_TRANSFERI");
}

double UretimParametrePageState::carpan() const
{
    const double miktar = sayi(form.value(L("MIKTAR")));
    // With an AMOUNT of 4 and a quantity of 10, product-based counting gives 2.5 batches and
    // recipe-based counting gives 10. The second test also guards the division: it is true only
    // when a main product exists and its amount is above 0.
    if (urunBazli && birimSecimiGoster())
        return miktar / sayi(m_anaUrun->value(L("AMOUNT")));
    return miktar;
}

bool UretimParametrePageState::kontrol() const
{
    const bool miktarVar = sayi(form.value(L("MIKTAR"))) > 0;
    // A missing quantity does not return at once. The slip number is still checked, so both
    // messages can appear, and the result is false either way.
    if (!miktarVar) {
        KwDialogs d;
        d.showAlert(baglam, dil("uyari"), dil("miktar_hata"), false);
    }
    if (ayarAcik(Static::ayarlarJsonSistem().value(L("ZORUNLU_FIS_NUMARASI")))
        && form.value(L("BELGE_NO")).toString().isEmpty()) {
        KwDialogs::snackBar(dil("uyari"), dil("Fiş / Belge Numarası girilmeniz zorunlu kılınmıştır."), 2000);
        return false;
    }
    return miktarVar;
}

QCoro::Task<void> UretimParametrePageState::uret()
{
    // one run at a time: a second press while the first is on its way sends nothing
    if (m_calisiyor || !kontrol())
        co_return;
    m_calisiyor = true;
    QPointer<UretimParametrePageState> ben(this);
    const qint64 tur = tamsayi(form.value(L("URETIM_TURU")), 1);
    double c = carpan();
    QVariantList detaylar;
    if (tur == 2 || tur == 4) {
        const QVariantMap a { { L("recete"), recete }, { L("urun"), QVariant() },
            { L("receteDetaylari"), QVariantList() }, { L("kaydetmedenDondur"), true }, { L("miktar"), c } };
        const QVariant sonuc = co_await SayfaKayitlari::ac(baglam, L("UretimReceteYonetimPage"), a);
        if (!ben)
            co_return;
        // Without a result map there are no lines to run with, so nothing is produced and this
        // page closes as well.
        if (sonuc.typeId() != QMetaType::QVariantMap) {
            m_calisiyor = false;
            Q_EMIT kapat();
            co_return;
        }
        detaylar = sonuc.toMap().value(L("detaylar_json")).toList();
        // The editor was given the batch count, and its lines are treated from here on as amounts
        // for the whole run. Keeping c at 2.5, say, would multiply them a second time, here and
        // again in depoTransferi.
        c = 1;
    }
    UretimSecenekleri s;
    s.takimBoz = tur == 3 || tur == 4;
    s.detaylar = detaylar;
    s.kaynakDepo = tamsayi(form.value(L("HAMMADDE_DEPOSU")), 0);
    s.hedefDepo = tamsayi(form.value(L("URETIMDEN_GIRIS_DEPOSU")), 0);
    s.altUretim = altUretim;
    // The reference names the recipe to run and is also part of the pending key: recipe 42 with
    // kind 1 gives uretimParametre/42/1, so each kind of a recipe has its own key.
    const qint64 ref = tamsayi(recete.value(L("BOMASTER")).toMap().value(L("LOGICALREF")), -1);
    // a run of this recipe and kind whose answer was lost goes again as it went
    s.bekleyenAnahtari = L("uretimParametre/%1/%2").arg(ref).arg(tur);
    const bool tamam = co_await m_back.uret(
        c, form.value(L("TARIH")).toDateTime(), ref, form.value(L("BELGE_NO")).toString(), std::move(s));
    if (!ben)
        co_return;
    m_calisiyor = false;
    KwDialogs d;
    // After a failure the page stays open with its entries, and the cleared flag lets the user
    // press again.
    if (!tamam) {
        co_await d.showAlert(baglam, dil("uyari"),
            dil("İşlem sırasında hata oluştu. Lütfen Erp sisteminizdeki malzeme yönetim fişlerini kontrol ediniz."),
            false);
        co_return;
    }
    co_await d.showAlert(baglam, dil("bilgi"), dil("islem_basariyla_tamamlandi"), false);
    if (!ben)
        co_return;
    if (form.value(L("URET_SEVKET")).toBool() && sevkGoster()) {
        // Edited lines take the place of the recipe's own when there are some. Unlike initState,
        // which stops at the first LINETYPE 4 line, the loop below collects all of them.
        const QVariantList kaynak = detaylar.isEmpty() ? recete.value(L("LINES")).toList() : detaylar;
        QList<QVariantMap> sevk;
        for (const QVariant &v : kaynak) {
            if (tamsayi(v.toMap().value(L("LINETYPE")), 0) == 4)
                sevk << v.toMap();
        }
        co_await depoTransferi(std::move(sevk), c);
        co_return;
    }
    Q_EMIT kapat();
}

QCoro::Task<void> UretimParametrePageState::depoTransferi(QList<QVariantMap> satirlar, double carpan)
{
    QVariantList l;
    // Each line is a copy, so the recipe keeps its per-batch amounts. An AMOUNT of 4 over 2.5
    // batches becomes 10; after a manual run the factor is 1 and the amounts stay.
    for (QVariantMap s : satirlar) {
        s.insert(L("AMOUNT"), sayi(s.value(L("AMOUNT"))) * carpan);
        l << s;
    }
    // The goods leave from the warehouse production put them in. The form is read before kapat,
    // because this object may be gone afterwards and nothing below touches a member.
    const QVariantMap a { { L("satirlar"), l }, { L("kaynakDepo"), form.value(L("URETIMDEN_GIRIS_DEPOSU")) },
        { L("hedefDepo"), form.value(L("DEPO")) }, { L("fisNo"), form.value(L("BELGE_NO")) } };
    Q_EMIT kapat();
    // this page is gone by now: the transfer opens on the main navigator
    co_await SayfaKayitlari::ac(nullptr, L("DepoTransferiPage"), a);
}
