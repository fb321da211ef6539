/*
 * Gathers products for a bulk production run and then produces the approved entries one after
 * another. Products come in by search, barcode or the stock list, pass the recipe check in ekle
 * and land in liste. topluUretimOnaySayfasi sends the entries that have a recipe to the approval
 * page and uses its result to cut the list down to the refused ones. Work that waits is written as
 * coroutines, so a QPointer to the object is checked after a wait before members are used again.
 */
#include "TopluUretimPageState.h"

#include "BllViewStokKarti.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "uretim_satistan/UretimSatistanPageState.h"

#include <QDebug>
#include <exception>

using KavDeger::bos;
using KavDeger::sayi;
using KavDeger::tamsayi;

namespace {

// Entries that are not maps are dropped, and an invalid QVariant gives an empty list. A page
// result can therefore be passed in unchecked: a page closed without a result reads as nothing
// chosen.
QList<QVariantMap> haritalar(const QVariant &v)
{
    QList<QVariantMap> l;
    for (const QVariant &x : v.toList())
        if (x.typeId() == QMetaType::QVariantMap)
            l << x.toMap();
    return l;
}

} // namespace

TopluUretimPageState::TopluUretimPageState(QObject *parent)
    : QObject(parent)
{
}

bool TopluUretimPageState::receteli(const QVariantMap &satir)
{
    return !bos(satir.value(L("BOMMASTERREF")));
}

QCoro::Task<void> TopluUretimPageState::stokAra()
{
    QPointer<TopluUretimPageState> ben(this);
    m_back.baglam = baglam;
    const QString metin = aramaMetni;
    // The text is copied and cleared up front, so this search keeps its own copy and the next one
    // does not start with the old text.
    aramaMetni.clear();
    QList<QVariantMap> bulunan;
    try {
        bulunan = BllViewStokKarti().stokAra(metin, QString(), {}, 1);
    } catch (const std::exception &e) {
        // A failed search is only logged. bulunan stays empty, so the user sees the same notice as
        // for a search without hits.
        qWarning() << "Toplu üretim: ürün araması" << e.what();
    }
    // A single hit is added at once with quantity 1, while several hits open the stock list for
    // choosing.
    if (bulunan.size() == 1) {
        QVariantMap u = bulunan.first();
        u.insert(L("EKLENEN_MIKTAR"), 1.0);
        const QList<QVariantMap> tek { u };
        co_await ekle(tek);
    } else if (bulunan.isEmpty()) {
        KwDialogs::snackBar(dil("Uyarı"), dil("Ürün bulunamadı"), 3000);
    } else {
        QVariantList rows;
        for (const QVariantMap &u : bulunan)
            rows << u;
        const QVariantMap a { { L("cokluUrunSecimi"), true }, { L("sayfaModu"), 1 }, { L("belgeTipi"), 1 },
            { L("bulunanUrunler"), rows }, { L("haricUrunRefleri"), QVariantList() },
            { L("tumunuSecGoster"), false } };
        const QVariant sonuc = co_await SayfaKayitlari::ac(baglam, L("StokListePage"), a);
        if (!ben)
            co_return;
        const QList<QVariantMap> secilen = haritalar(sonuc);
        if (!secilen.isEmpty())
            co_await ekle(secilen);
    }
    if (!ben)
        co_return;
    // Reached with one, several or no hits, so the flag set by urunEkle is released even when
    // nothing was added.
    mesgul = false;
    Q_EMIT degisti();
}

QCoro::Task<void> TopluUretimPageState::urunEkle()
{
    aramaMetni.clear();
    // Holds off a second start while a search begun here is still running; stokAra resets the flag
    // at its end.
    if (mesgul)
        co_return;
    mesgul = true;
    co_await stokAra();
}

QCoro::Task<void> TopluUretimPageState::ekle(QList<QVariantMap> urunler)
{
    QPointer<TopluUretimPageState> ben(this);
    const QList<QVariantMap> l = co_await m_back.urunReceteKontrol(std::move(urunler));
    if (!ben)
        co_return;
    // Only the rows returned by the recipe check go into the list, not the ones passed in.
    for (const QVariantMap &s : l)
        liste.ekle(s);
    Q_EMIT degisti();
}

QCoro::Task<void> TopluUretimPageState::barkodOkut()
{
    QPointer<TopluUretimPageState> ben(this);
    const QString kod = co_await Ortak::barcodeScanner();
    if (!ben || kod.isEmpty())
        co_return;
    aramaMetni = kod;
    co_await stokAra();
}

void TopluUretimPageState::detayEkle(const QVariantMap &satir)
{
    liste.ekle(satir);
    Q_EMIT degisti();
}

void TopluUretimPageState::miktarArttirAzalt(bool arttir, const QVariantMap &satir)
{
    const qsizetype i = liste.bul(satir);
    if (i < 0)
        return;
    // Moves in steps of one: 2.5 becomes 3.5 or 1.5. Taking one from 1 or from 0.5 gives 0 or
    // less, and the entry is deleted instead of being kept with such a quantity.
    const double yeni = sayi(liste[i].value(L("EKLENEN_MIKTAR"))) + (arttir ? 1 : -1);
    if (yeni <= 0) {
        kayitSil(satir);
        return;
    }
    liste[i].insert(L("EKLENEN_MIKTAR"), yeni);
    Q_EMIT degisti();
}

void TopluUretimPageState::miktarYaz(const QVariantMap &satir, double miktar)
{
    // No degisti follows here, unlike in miktarArttirAzalt, so writing a quantity does not
    // announce a change. An unknown entry or a quantity of 0 or less leaves the list as it is.
    const qsizetype i = liste.bul(satir);
    if (i >= 0 && miktar > 0)
        liste[i].insert(L("EKLENEN_MIKTAR"), miktar);
}

void TopluUretimPageState::kayitSil(const QVariantMap &satir)
{
    liste.sil(satir);
    Q_EMIT degisti();
}

QCoro::Task<void> TopluUretimPageState::listeyiTemizle()
{
    QPointer<TopluUretimPageState> ben(this);
    const bool evet = co_await m_dialogs.silmeSor(
        baglam, dil("Uyarı"), dil("Liste temizlenecektir. Devam etmek istiyor musunuz?"));
    if (!ben || !evet)
        co_return;
    liste.temizle();
    Q_EMIT degisti();
}

QCoro::Task<void> TopluUretimPageState::receteYonetmiPage(QVariantMap satir)
{
    QPointer<TopluUretimPageState> ben(this);
    const std::optional<QList<QVariantMap>> receteler
        = co_await m_uretim.getReceteler(tamsayi(satir.value(L("LOGICALREF")), -1));
    // An empty optional and an empty list mean different things: the first ends the call, the
    // second means the product has no recipe and leads to the recipe page being opened with the
    // product itself.
    if (!ben || !receteler)
        co_return;
    if (!receteler->isEmpty()) {
        const QVariantMap a { { L("recete"), receteler->first() }, { L("kaydetmedenDondur"), false },
            { L("miktar"), 1.0 } };
        co_await SayfaKayitlari::ac(baglam, L("UretimReceteYonetimPage"), a);
        co_return;
    }
    const QVariantMap a { { L("urun"), satir }, { L("kaydetmedenDondur"), false }, { L("miktar"), 1.0 } };
    const QVariant sonuc = co_await SayfaKayitlari::ac(baglam, L("UretimReceteYonetimPage"), a);
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap || bos(sonuc.toMap().value(L("LOGICALREF"))))
        co_return;
    // The index is looked up only after the page has closed, because the list may have changed
    // while it was open.
    const qsizetype i = liste.bul(satir);
    if (i < 0)
        co_return;
    // BOMMASTERREF is the key receteli looks at, so the entry can take part in the next run.
    liste[i].insert(L("BOMMASTERREF"), tamsayi(sonuc.toMap().value(L("LOGICALREF"))));
    Q_EMIT degisti();
}

QCoro::Task<void> TopluUretimPageState::topluUretimOnaySayfasi()
{
    QPointer<TopluUretimPageState> ben(this);
    QVariantList uretilecek;
    for (const QVariantMap &s : liste.satirlar())
        if (receteli(s))
            uretilecek << s;
    if (uretilecek.isEmpty()) {
        co_await m_dialogs.showAlert(baglam, dil("Uyarı"), dil("Üretilecek ürün bulunamadı"), false);
        co_return;
    }
    const QVariantMap a { { L("satirlar"), uretilecek } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("TopluUretimOnayPage"), a);
    // Only a result map with islem 1 counts as a finished run; after any other way of closing, the
    // list stays untouched.
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap || tamsayi(sonuc.toMap().value(L("islem"))) != 1)
        co_return;
    // the refused rows stay for another try; everything else is done with
    const QList<QVariantMap> hatalilar = haritalar(sonuc.toMap().value(L("hatalilar")));
    // The rows are taken from liste and not from the result, and a refused row that is no longer
    // in liste is skipped.
    TopluUretimListesi kalan;
    for (const QVariantMap &h : hatalilar)
        if (liste.bul(h) >= 0)
            kalan.ekle(liste.satirlar().at(liste.bul(h)));
    liste = kalan;
    Q_EMIT degisti();
}

TopluUretimOnayPageState::TopluUretimOnayPageState(QList<QVariantMap> s, QObject *parent)
    : QObject(parent)
    , satirlar(std::move(s))
{
}

// The quantity is not part of the key, so a retry with another quantity still gives the same key.
// A recipe of 12 with urun 5, varyant 0 and birim 3 gives "topluUretim/12/5/0/3".
QString TopluUretimOnayPageState::bekleyenAnahtari(const QVariantMap &satir)
{
    const TopluUretimAnahtari a = TopluUretimAnahtari::satirdan(satir);
    return L("topluUretim/%1/%2/%3/%4")
        .arg(tamsayi(satir.value(L("BOMMASTERREF"))))
        .arg(a.urun)
        .arg(a.varyant)
        .arg(a.birim);
}

QCoro::Task<void> TopluUretimOnayPageState::uret()
{
    if (m_calisiyor)
        co_return;
    QPointer<TopluUretimOnayPageState> ben(this);
    // Set before the first wait, so a second press does nothing while the question or the run is
    // open. Declining the question clears it again.
    m_calisiyor = true;
    const QString soru = QString::number(satirlar.size())
        + L(" ") + dil("ürün için üretim gerçekleştirilecek. Devam etmek istiyor muusnuz?");
    const bool evet = co_await m_dialogs.showAlert(baglam, dil("Uyarı"), soru, true);
    if (!ben)
        co_return;
    if (!evet) {
        m_calisiyor = false;
        co_return;
    }
    // Read once after the approval, so all rows of the run use the same two warehouses.
    const QVariantMap ayar = Static::ayarlarJsonSistem().value(L("URETIM_AYAR")).toMap();
    QStringList adlar;
    QVariantList hatalilar;
    m_dialogs.showLoading(baglam);
    for (const QVariantMap &s : satirlar) {
        UretimSecenekleri sec;
        sec.kaynakDepo = tamsayi(ayar.value(L("HAMMADDE_DEPOSU")), 0);
        sec.hedefDepo = tamsayi(ayar.value(L("URETIMDEN_GIRIS_DEPOSU")), 0);
        sec.altUretim = altUretim;
        sec.bekleyenAnahtari = bekleyenAnahtari(s);
        const bool tamam = co_await m_uretim.uret(sayi(s.value(L("EKLENEN_MIKTAR"))), QDateTime::currentDateTime(),
            tamsayi(s.value(L("BOMMASTERREF"))), QString(), sec);
        if (!ben)
            co_return;
        // A refusal does not stop the run: the name is kept for the message, the whole row for the
        // result, and the loop goes on.
        if (!tamam) {
            adlar << s.value(L("NAME")).toString();
            hatalilar << s;
        }
    }
    m_dialogs.closeLoading(baglam);
    if (!adlar.isEmpty()) {
        co_await m_dialogs.showAlert(baglam, dil("Uyarı"), UretimSatistanPageState::hataMetni(adlar), false);
        if (!ben)
            co_return;
    }
    m_calisiyor = false;
    // islem 1 is the mark topluUretimOnaySayfasi checks for, and the whole refused rows let it
    // find them again in its list.
    Q_EMIT kapat({ { L("islem"), 1 }, { L("hatalilar"), hatalilar } });
}
