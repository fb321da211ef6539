/*
 * Keeps the data behind the recipe list and runs the user's actions on it as coroutines. A search
 * or a category choice changes the filter members first and then awaits receteleriGetir, which
 * asks the service, refills receteler and emits degisti for the view to redraw. Creating, opening,
 * producing or deleting a recipe ends in the same reload once it has gone through. This object may
 * be destroyed while a coroutine is suspended, so a QPointer to it is tested after an await before
 * members are used again.
 */
#include "UretimReceteleriPageState.h"

#include "BllKategori.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwDialogs.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

using KavDeger::bos;
using KavDeger::tamsayi;

namespace {

bool uretimHakki(const char *anahtar)
{
    // A missing level gives an empty map and in the end an invalid QVariant, so an absent right
    // counts as refused; only a value that reads as 1 grants it.
    const QVariant v
        = Yetki().kayitliBelge().value(L("YETKI_ROOT")).toMap().value(L("URETIM_YETKI")).toMap().value(L(anahtar));
    return tamsayi(v, 0) == 1;
}

} // namespace

UretimReceteleriPageState::UretimReceteleriPageState(QObject *parent)
    : QObject(parent)
    , filtre { { L("aranan"), QString() }, { L("urunID"), qint64(-1) } }
    , seciliUstKategori(tumu())
    , seciliAltKategori(tumu())
{
}

QVariantMap UretimReceteleriPageState::tumu()
{
    // The ID -1 stands for no real category. Choosing this entry makes ustKategoriSec look for
    // children of parent -1; when there are none, altSatir becomes empty and no subcategory is
    // selected.
    return { { L("ID"), qint64(-1) }, { L("ADI"), L("Tümü") } };
}

bool UretimReceteleriPageState::maliyetGorebilsin()
{
    return uretimHakki("MALIYET_GOREBILSIN");
}

bool UretimReceteleriPageState::receteOlusturabilsin()
{
    return uretimHakki("RECETE_OLUSTURABILSIN");
}

bool UretimReceteleriPageState::receteGorebilsin()
{
    return uretimHakki("RECETE_GOREBILSIN");
}

void UretimReceteleriPageState::initState()
{
    kategoriListesiMetod();
    // The task is not awaited: a QCoro task starts at once and runs on by itself after initState
    // has returned, so the categories are ready before the recipes arrive.
    receteleriGetir();
}

void UretimReceteleriPageState::kategoriListesiMetod()
{
    tumKategoriler = BllKategori().getAll();
    // std::nullopt asks for the roots, the categories with an empty PARENT_ID.
    ustSatir = kategoriListesiGetirParentID(std::nullopt);
    ustSatir.prepend(tumu());
    Q_EMIT degisti();
}

QList<QVariantMap> UretimReceteleriPageState::kategoriListesiGetirParentID(std::optional<qint64> ustId) const
{
    QList<QVariantMap> l;
    for (const QVariantMap &k : tumKategoriler) {
        const QVariant p = k.value(L("PARENT_ID"));
        // The bos test keeps roots out of a search by ID: with the fallback -1 an empty PARENT_ID
        // would match the ID of tumu(). With ustId 5 only rows whose PARENT_ID reads as 5 are
        // taken.
        if (ustId ? (!bos(p) && tamsayi(p, -1) == *ustId) : bos(p))
            l << k;
    }
    return l;
}

QCoro::Task<void> UretimReceteleriPageState::receteleriGetir()
{
    QPointer<UretimReceteleriPageState> ben(this);
    // A slower answer to an older filter must not overwrite the newer one.
    const quint64 no = ++m_sonIstek;
    const QVariantMap alt = seciliAltKategori.value_or(QVariantMap());
    const auto l = co_await m_back.getReceteler(
        tamsayi(filtre.value(L("urunID")), -1), filtre.value(L("aranan")).toString(), seciliUstKategori, alt, true);
    // ben comes first because m_sonIstek belongs to this object. If request 5 starts while 4 is
    // under way, the answer to 4 finds m_sonIstek at 5 and is dropped. A failed request leaves the
    // shown recipes as they were.
    if (!ben || no != m_sonIstek || !l)
        co_return;
    receteler.clear();
    // Each recipe is copied because two display keys are added to it, ReceteAdi and ReceteKodu,
    // the latter as "CODE | ITEM_CODE".
    for (QVariantMap r : *l) {
        const QVariantMap m = r.value(L("BOMASTER")).toMap();
        r.insert(L("ReceteAdi"), bos(m.value(L("NAME"))) ? QString() : m.value(L("NAME")).toString());
        r.insert(
            L("ReceteKodu"), QString(m.value(L("CODE")).toString() + L(" | ") + m.value(L("ITEM_CODE")).toString()));
        receteler << r;
    }
    Q_EMIT degisti();
}

QCoro::Task<void> UretimReceteleriPageState::ara(QString aranan)
{
    filtre.insert(L("aranan"), aranan);
    co_await receteleriGetir();
}

QCoro::Task<void> UretimReceteleriPageState::ustKategoriSec(QVariantMap kategori)
{
    seciliUstKategori = kategori;
    altSatir = kategoriListesiGetirParentID(tamsayi(kategori.value(L("ID")), -1));
    seciliAltKategori = altSatir.isEmpty() ? std::nullopt : std::optional(altSatir.first());
    // Emitted before the request so that the new subcategories show at once; the old recipes stay
    // until the answer comes.
    Q_EMIT degisti();
    co_await receteleriGetir();
}

QCoro::Task<void> UretimReceteleriPageState::altKategoriSec(QVariantMap kategori)
{
    seciliAltKategori = kategori;
    Q_EMIT degisti();
    co_await receteleriGetir();
}

QCoro::Task<void> UretimReceteleriPageState::yeniRecete(QVariantList receteDetaylari)
{
    QPointer<UretimReceteleriPageState> ben(this);
    const QVariantMap a { { L("cokluUrunSecimi"), false }, { L("onlineArama"), true }, { L("sayfaModu"), qint64(1) },
        { L("belgeTipi"), qint64(2) }, { L("bulunanUrunler"), QVariant() }, { L("haricUrunRefleri"), QVariant() },
        { L("tumunuSecGoster"), false } };
    const QVariant secilen = co_await SayfaKayitlari::modalAc(baglam, L("StokListePage"), a);
    if (!ben)
        co_return;
    QVariantMap urun = secilen.toMap();
    // The picker's answer may be one product or a list, of which the first is used. An empty list
    // gives an empty map, which the LOGICALREF test below turns away like a cancelled choice.
    if (secilen.typeId() == QMetaType::QVariantList)
        urun = secilen.toList().value(0).toMap();
    if (bos(urun.value(L("LOGICALREF"))))
        co_return;
    // A new recipe passes an empty recete and a chosen urun; receteAc passes them the other way
    // round.
    const QVariantMap e { { L("recete"), QVariant() }, { L("urun"), urun }, { L("receteDetaylari"), receteDetaylari },
        { L("kaydetmedenDondur"), false }, { L("miktar"), 1.0 } };
    co_await SayfaKayitlari::ac(baglam, L("UretimReceteYonetimPage"), e);
    if (ben)
        co_await receteleriGetir();
}

QCoro::Task<void> UretimReceteleriPageState::uretimActionClick(QVariantMap recete, QString buton)
{
    QPointer<UretimReceteleriPageState> ben(this);
    // Handled ahead of the right check, so material needs can be opened without the right to
    // create recipes.
    if (buton == L("btnHesapla")) {
        const QVariantMap a { { L("recete"), recete } };
        co_await SayfaKayitlari::modalAc(baglam, L("UretimIhtiyacPage"), a, true);
        co_return;
    }
    // the actions are hidden without the right; the right is checked here too
    if (!receteOlusturabilsin())
        co_return;
    if (buton == L("btnKopyala")) {
        QVariantList satirlar;
        for (const QVariant &v : recete.value(L("LINES")).toList()) {
            // Lines of LINETYPE 4 are left out of the copy; a line without the field reads as 0
            // and is kept. yeniRecete then asks for the product of the copy and reloads the list
            // itself.
            if (tamsayi(v.toMap().value(L("LINETYPE")), 0) != 4)
                satirlar << v;
        }
        co_await yeniRecete(std::move(satirlar));
    } else if (buton == L("btnSil")) {
        KwDialogs d;
        const bool evet = co_await d.silmeSor(baglam, dil("uyari"), dil("recete_silinecektir_uyari"));
        if (!ben || !evet)
            co_return;
        const bool tamam
            = co_await m_back.receteSil(tamsayi(recete.value(L("BOMASTER")).toMap().value(L("LOGICALREF")), -1));
        if (!ben)
            co_return;
        // After a refused delete the list is not reloaded, as nothing in it is known to have
        // changed.
        if (!tamam) {
            KwDialogs::snackBar(dil("uyari"), dil("islem_hata"), 1000);
            co_return;
        }
        KwDialogs::snackBar(dil("bilgi"), dil("islem_basariyla_tamamlandi"), 1000);
        co_await receteleriGetir();
    }
}

QCoro::Task<void> UretimReceteleriPageState::receteAc(QVariantMap recete)
{
    if (!receteGorebilsin())
        co_return;
    QPointer<UretimReceteleriPageState> ben(this);
    const QVariantMap e { { L("recete"), recete }, { L("urun"), QVariant() }, { L("receteDetaylari"), QVariantList() },
        { L("kaydetmedenDondur"), false }, { L("miktar"), 1.0 } };
    co_await SayfaKayitlari::ac(baglam, L("UretimReceteYonetimPage"), e);
    // Reloads whatever the editor returned, since its result is not looked at.
    if (ben)
        co_await receteleriGetir();
}

QCoro::Task<void> UretimReceteleriPageState::uretAc(QVariantMap recete)
{
    QPointer<UretimReceteleriPageState> ben(this);
    const QVariantMap a { { L("recete"), recete } };
    co_await SayfaKayitlari::modalAc(baglam, L("UretimParametrePage"), a);
    if (ben)
        co_await receteleriGetir();
}
