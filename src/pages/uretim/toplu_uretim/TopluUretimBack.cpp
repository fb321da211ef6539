/*
 * Gathers products for bulk production and finds the recipe of each by a shared key of product,
 * variant and unit. The list merges repeated entries through a hash from key to position, which
 * must be rebuilt whenever positions shift. The matching first fetches the recipe lines, then lets
 * the user choose variants, and finally joins the two on the key.
 */
#include "TopluUretimBack.h"

#include "KavDeger.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "SayfaKayitlari.h"

#include <QJsonArray>
#include <QJsonDocument>

using KavDeger::bos;
using KavDeger::sayi;
using KavDeger::tamsayi;

TopluUretimAnahtari TopluUretimAnahtari::satirdan(const QVariantMap &s)
{
    return { tamsayi(s.value(L("LOGICALREF"))), tamsayi(s.value(L("VARIANTREF"))),
        tamsayi(s.value(L("UNITLINEREF"))) };
}

// Recipe lines name product and unit differently from product rows. Both functions must fill the
// fields in the same order, or the join in receteEslestir finds nothing.
TopluUretimAnahtari TopluUretimAnahtari::receteSatirindan(const QVariantMap &s)
{
    return { tamsayi(s.value(L("ITEMREF"))), tamsayi(s.value(L("VARIANTREF"))), tamsayi(s.value(L("UOMREF"))) };
}

// Covers the same three fields that equality compares; a field added to the key belongs here too.
size_t qHash(const TopluUretimAnahtari &a, size_t seed)
{
    return qHashMulti(seed, a.urun, a.varyant, a.birim);
}

// Adding 3 to an entry holding 2 leaves one row with 5. Its other fields stay as first added.
void TopluUretimListesi::ekle(const QVariantMap &satir)
{
    const TopluUretimAnahtari a = TopluUretimAnahtari::satirdan(satir);
    const auto it = m_indeks.constFind(a);
    if (it == m_indeks.constEnd()) {
        // The size before the append is the position the new row will get, so this line has to
        // come first.
        m_indeks.insert(a, m_satirlar.size());
        m_satirlar << satir;
        return;
    }
    QVariantMap &s = m_satirlar[*it];
    s.insert(L("EKLENEN_MIKTAR"), sayi(s.value(L("EKLENEN_MIKTAR"))) + sayi(satir.value(L("EKLENEN_MIKTAR"))));
}

qsizetype TopluUretimListesi::bul(const QVariantMap &satir) const
{
    return m_indeks.value(TopluUretimAnahtari::satirdan(satir), -1);
}

// Goes through suz because removal moves later rows up, which makes their indexed positions wrong
// until the rebuild.
void TopluUretimListesi::sil(const QVariantMap &satir)
{
    const TopluUretimAnahtari a = TopluUretimAnahtari::satirdan(satir);
    suz([&a](const QVariantMap &s) { return !(TopluUretimAnahtari::satirdan(s) == a); });
}

void TopluUretimListesi::temizle()
{
    m_satirlar.clear();
    m_indeks.clear();
}

void TopluUretimListesi::indeksle()
{
    m_indeks.clear();
    for (qsizetype i = 0; i < m_satirlar.size(); ++i)
        m_indeks.insert(TopluUretimAnahtari::satirdan(m_satirlar.at(i)), i);
}

QString TopluUretimBack::urunIdListesi(const QList<QVariantMap> &urunler)
{
    QJsonArray a;
    for (const QVariantMap &u : urunler)
        a.append(tamsayi(u.value(L("LOGICALREF"))));
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

// When several recipe lines share a key, the first one counts. A row without a match is returned
// unchanged.
QList<QVariantMap> TopluUretimBack::receteEslestir(QList<QVariantMap> satirlar, const QVariantList &receteSatirlari)
{
    QHash<TopluUretimAnahtari, QVariant> ilk;
    ilk.reserve(receteSatirlari.size());
    for (const QVariant &v : receteSatirlari) {
        const QVariantMap r = v.toMap();
        const TopluUretimAnahtari a = TopluUretimAnahtari::receteSatirindan(r);
        if (!ilk.contains(a))
            ilk.insert(a, r.value(L("BOMMASTERREF")));
    }
    for (QVariantMap &s : satirlar) {
        const auto it = ilk.constFind(TopluUretimAnahtari::satirdan(s));
        if (it != ilk.constEnd())
            s.insert(L("BOMMASTERREF"), tamsayi(*it));
    }
    return satirlar;
}

QCoro::Task<QList<QVariantMap>> TopluUretimBack::urunReceteKontrol(QList<QVariantMap> urunler)
{
    const KavHttp::Form form { { L("anaUrunIDList"), urunIdListesi(urunler) } };
    const IslemSonucu cevap = co_await m_http.httpPost(L("/Malzeme/ReceteDetayGetirAnaUrunIDList"), form);
    // Without a list of recipe lines the work ends here, before any variant dialog is opened.
    if (cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return {};
    const QVariantList receteSatirlari = cevap.SonucJSON.toList();
    QList<QVariantMap> sonuc;
    for (const QVariantMap &u : urunler)
        sonuc << co_await varyantKontrol(u);
    // Matching waits until the variants are chosen because VARIANTREF is part of the key.
    co_return receteEslestir(std::move(sonuc), receteSatirlari);
}

// A product with variants yields one copy per choice, each with its own amount. If the dialog
// returns no choice the result is empty, and the product drops out of the list.
QCoro::Task<QList<QVariantMap>> TopluUretimBack::varyantKontrol(QVariantMap urun)
{
    if (tamsayi(urun.value(L("CANCONFIGURE"))) != 1)
        co_return QList<QVariantMap> { urun };
    const QVariantMap a { { L("stokKarti"), urun }, { L("tekliSecim"), false } };
    const QVariant cevap = co_await SayfaKayitlari::modalAc(nullptr, L("UrunEklemeOnayPage"), a);
    const QVariantList secilen = cevap.typeId() == QMetaType::QVariantMap
        ? cevap.toMap().value(L("VARYANT_LISTESI")).toList()
        : cevap.toList();
    QList<QVariantMap> l;
    for (const QVariant &v : secilen) {
        const QVariantMap vr = v.toMap();
        QVariantMap kopya = urun;
        kopya.insert(L("VARIANTREF"), tamsayi(vr.value(L("LOGICALREF"))));
        kopya.insert(L("VARIANT_NAME"), vr.value(L("NAME")).toString());
        kopya.insert(L("EKLENEN_MIKTAR"), sayi(vr.value(L("GIRILEN_MIKTAR")), 1.0));
        l << kopya;
    }
    co_return l;
}
