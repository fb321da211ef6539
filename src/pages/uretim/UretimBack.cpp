/*
 * Builds each request of the production screens as an ordered list of name and text pairs, posts
 * it form-encoded through one private helper, and hands the answer back as rows, a yes or no, or
 * the raw result. Calls that expect rows go through liste(), which insists on an array in the
 * answer. A production run can also be stored before it is sent, so that a repeat after a lost
 * answer carries the same fields in the same order.
 */
#include "UretimBack.h"

#include "BekleyenGonderim.h"
#include "KavDeger.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "Static.h"
#include "Yetki.h"

#include <QSet>

namespace {

// A warehouse given by the caller wins, even when it is 0; otherwise the value under URETIM_AYAR
// is used, with 0 as the fallback.
QString uretimAyari(const char *anahtar, std::optional<qint64> verilen)
{
    if (verilen)
        return QString::number(*verilen);
    const QVariantMap ayar = Static::ayarlarJsonSistem().value(L("URETIM_AYAR")).toMap();
    return QString::number(KavDeger::tamsayi(ayar.value(L(anahtar)), 0));
}

} // namespace

QList<qint64> UretimBack::urunReferanslari(const QVariant &urunler)
{
    const QVariantList l
        = urunler.typeId() == QMetaType::QVariantList ? urunler.toList() : KavJson::metindenListe(urunler);
    QList<qint64> r;
    for (const QVariant &v : l) {
        // Empty entries are dropped, so the result can be shorter than the input; order and
        // duplicates stay.
        if (!KavDeger::bos(v))
            r << KavDeger::tamsayi(v, -1);
    }
    return r;
}

QString UretimBack::miktarMetni(double miktar)
{
    return Ortak::formatMoney(miktar, QString(), QString(), L("00000000"));
}

// The parameters are values, not references: the coroutine suspends during the request, and a
// reference to a caller's temporary could dangle by the time it resumes.
QCoro::Task<IslemSonucu> UretimBack::gonder(QString yol, Alanlar alanlar, bool showLoading)
{
    QByteArray govde;
    for (const auto &[ad, deger] : alanlar)
        KavHttp::alanEkle(govde, ad.toUtf8(), deger.toUtf8());
    HttpPostSecenekleri s;
    s.showLoading = showLoading;
    co_return co_await m_http.httpPostKodlu(std::move(yol), std::move(govde), std::move(s));
}

QCoro::Task<std::optional<QList<QVariantMap>>> UretimBack::liste(QString yol, Alanlar alanlar, bool showLoading)
{
    const IslemSonucu s = co_await gonder(std::move(yol), std::move(alanlar), showLoading);
    // an answer without a list leaves the caller's rows as they are
    if (s.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return std::nullopt;
    // An empty array still gives a list, with no rows in it, so callers can tell "no rows" from
    // "no usable answer".
    QList<QVariantMap> satirlar;
    for (const QVariant &v : s.SonucJSON.toList())
        satirlar << v.toMap();
    co_return satirlar;
}

QCoro::Task<std::optional<QList<QVariantMap>>> UretimBack::getReceteler(
    qint64 urunId, QString aranan, std::optional<QVariantMap> ustKategori, QVariantMap altKategori, bool showLoading)
{
    const QVariantMap uretimYetki
        = Yetki().kayitliBelge().value(L("YETKI_ROOT")).toMap().value(L("URETIM_YETKI")).toMap();
    const QVariant kod = uretimYetki.value(L("RECETE_YETKI_KODU"));
    // The category filter further down works on the rows that came back for this amount, so a
    // filtered result can be much shorter than take.
    const QString take = QString::number(KavDeger::tamsayi(Static::ayarlarJson().value(L("LIST_AMOUNT")), 100));
    Alanlar a { { L("urun_id"), QString::number(urunId) }, { L("aranan"), aranan },
        { L("receteYetkiKodu"), KavDeger::bos(kod) ? QString() : kod.toString() }, { L("take"), take },
        { L("receteID"), L("-1") } };
    auto l = co_await liste(L("/Malzeme/ReceteListesiUrunBazli"), std::move(a), showLoading);
    if (!l || !ustKategori)
        co_return l;
    const QVariant ustUrunler = ustKategori->value(L("URUNLER"));
    if (KavDeger::bos(ustUrunler))
        co_return l;
    QList<qint64> refler = urunReferanslari(ustUrunler);
    if (altKategori.contains(L("URUNLER")))
        refler << urunReferanslari(altKategori.value(L("URUNLER")));
    // Both categories' references form one set. With 5 and 7 from the top category and 9 from the
    // lower one, a recipe whose ITEMREF is 7 stays, one with 8 goes, and one without ITEMREF goes
    // too.
    const QSet<qint64> kume(refler.cbegin(), refler.cend());
    QList<QVariantMap> kalan;
    for (const QVariantMap &r : *l) {
        const QVariant ref = r.value(L("BOMASTER")).toMap().value(L("ITEMREF"));
        if (!KavDeger::bos(ref) && kume.contains(KavDeger::tamsayi(ref, -1)))
            kalan << r;
    }
    co_return kalan;
}

QCoro::Task<bool> UretimBack::uret(
    double miktar, QDateTime tarih, qint64 receteRef, QString belgeNo, UretimSecenekleri secenekler)
{
    BekleyenGonderim bekleyen(secenekler.bekleyenAnahtari);
    const bool anahtarli = !secenekler.bekleyenAnahtari.isEmpty();
    Alanlar a;
    // While a run is waiting under the key, this call's own amount, date, recipe and choices are
    // ignored: if 5 was stored and the call says 8, 5 is sent again.
    if (anahtarli && bekleyen.bekliyor()) {
        // the fields in the order they went
        for (const QVariant &v : bekleyen.ek().value(L("alanlar")).toList()) {
            const QVariantList ikili = v.toList();
            if (ikili.size() == 2)
                a.append({ ikili.at(0).toString(), ikili.at(1).toString() });
        }
    } else {
        // An empty document number gets a new GUID here, before the fields are stored, so a repeat
        // carries the same number as the first attempt.
        a = { { L("miktar"), miktarMetni(miktar) }, { L("tarih"), KavTarih::servisMetni(tarih) },
            { L("master_ref"), QString::number(receteRef) },
            { L("belge_no"), belgeNo.isEmpty() ? Ortak::createGuid() : belgeNo },
            { L("tersIslem"), secenekler.takimBoz ? L("1") : L("0") },
            { L("kaynakDepo"), uretimAyari("HAMMADDE_DEPOSU", secenekler.kaynakDepo) },
            { L("hedefDepo"), uretimAyari("URETIMDEN_GIRIS_DEPOSU", secenekler.hedefDepo) },
            { L("altUretim"), secenekler.altUretim ? L("true") : L("false") } };
        if (!secenekler.detaylar.isEmpty())
            a.append({ L("manuel_uretim_detaylari"), QString::fromUtf8(KavJson::yaz(secenekler.detaylar)) });
        // This has to happen before the request leaves, or a lost answer would find nothing to
        // repeat. The pairs are also kept as a list of two-item lists, which is the shape and
        // order the branch above reads back.
        if (anahtarli) {
            KavHttp::Form form;
            QVariantList sira;
            for (const auto &[ad, deger] : std::as_const(a)) {
                form.insert(ad, deger);
                sira << QVariant(QVariantList { ad, deger });
            }
            bekleyen.baslat(form, { { L("alanlar"), sira } });
        }
    }
    const IslemSonucu s = co_await gonder(L("/Belge/UretimFisiOlustur"), std::move(a), true);
    // a lost answer keeps the run: the service may hold it
    if (anahtarli && (s.basarili() || s.reddedildi() || s.alinmadi()))
        bekleyen.bitir();
    // A lost answer also ends as false, so false alone does not prove that nothing was produced.
    co_return s.Sonuc == 1;
}

QCoro::Task<IslemSonucu> UretimBack::receteEkleGuncelle(Alanlar alanlar)
{
    co_return co_await gonder(L("/Malzeme/ReceteEkleGuncelle"), std::move(alanlar), false);
}

QCoro::Task<bool> UretimBack::receteSil(qint64 receteRef)
{
    Alanlar a { { L("recete_id"), QString::number(receteRef) } };
    const IslemSonucu s = co_await gonder(L("/Malzeme/ReceteSil"), std::move(a), false);
    co_return s.Sonuc == 1;
}

QCoro::Task<std::optional<QList<QVariantMap>>> UretimBack::getUretimRaporlari(QString aranan, QDateTime tarih)
{
    // Both bounds get the same text, which narrows the report to the one date given.
    const QString t = KavTarih::servisMetni(tarih);
    Alanlar a { { L("aranan"), aranan }, { L("tarih1"), t }, { L("tarih2"), t }, { L("kategori"), QString() } };
    co_return co_await liste(L("/Raporlar/Uretim_Raporlari"), std::move(a));
}

QCoro::Task<std::optional<QList<QVariantMap>>> UretimBack::getSatisReceteleri(QString aranan, QDateTime tarih)
{
    const QString t = KavTarih::servisMetni(tarih);
    Alanlar a { { L("aranan"), aranan }, { L("tarih1"), t }, { L("tarih2"), t }, { L("depoNr"), L("-1") } };
    co_return co_await liste(L("/Malzeme/SatisReceteGetir"), std::move(a));
}
