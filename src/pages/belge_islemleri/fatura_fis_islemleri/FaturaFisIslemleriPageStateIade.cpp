/*
 * Applies bulk edits and general discounts to the lines and builds a return from an earlier
 * document. iadeSec lets the user pick the source, fetches its details, deletes the present lines
 * and passes each detail to iadeSatiriAl, which turns it into an item, a price and discounts for
 * siparisDetayEkle. The IADE option is set before the details are fetched and goes back to false
 * if the takeover fails. Errors are caught here, and the cleanup or alert follows after the
 * handler.
 */
#include "FaturaFisIslemleriPageState.h"
#include "FaturaFisIslemleriPageStateYardimci.h"

#include "KavDeger.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KwTema.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QDebug>

namespace {

using FaturaFisYardimci::L;
using KavDeger::bos;
using KavDeger::sayi;
using KavDeger::tamsayi;

} // namespace

QCoro::Task<void> FaturaFisIslemleriPageState::topluDuzenleModal()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    QVariantList l;
    for (const M_ORDER_LINE &s : satirlar.DETAYLAR)
        l << s.toJson();
    const QVariantMap argumanlar { { L("cari"), cariKarti.toJson() }, { L("satirlar"), l },
        { L("fiyatTipi"), ptype() } };
    // The page's result is not read: the lines are loaded again however it was closed.
    co_await SayfaKayitlari::modalAc(baglam, L("TopluKalemDuzenlePage"), argumanlar);
    if (ben)
        co_await detayListele();
}

QCoro::Task<void> FaturaFisIslemleriPageState::genelIskontoModal()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    QVariantMap a;
    a.insert(L("belgeYetki"), belgeYetki);
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("GenelIskontoModalPage"), a);
    if (ben && sonuc.typeId() == QMetaType::QVariantMap)
        co_await genelIndirimUygula(sonuc.toMap());
}

QCoro::Task<void> FaturaFisIslemleriPageState::genelIndirimUygula(QVariantMap degerler)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    // Carries the error text out of the handler, because co_await is not allowed inside a catch
    // block and the alert has to be awaited.
    QString hata;
    try {
        co_await m_back.genelIndirimUygula(degerler, satirlar);
    } catch (const std::exception &e) {
        hata = QString::fromUtf8(e.what());
    }
    if (!ben)
        co_return;
    // Nothing of it was written: the user hears why instead of seeing the old figures.
    if (!hata.isEmpty()) {
        qWarning() << "Genel iskonto uygulanamadı:" << hata;
        co_await m_dialogs.showAlert(baglam, Static::getLangData(L("Hata")), hata, false);
        if (!ben)
            co_return;
    }
    co_await detayListele();
}

// Only personnel with AUTH_ID 3 are checked against the permissions; the others may make returns.
// An islemYonu other than 1, an unset one included, is checked as a purchase return.
bool FaturaFisIslemleriPageState::iadeYetkiKontrol() const
{
    const QVariantMap personel = m_localStorage.storagePersonelGetirMapped();
    if (tamsayi(personel.value(L("AUTH_ID"))) != 3)
        return true;
    return yetkiVar("BELGE_YETKI", islemYonu == 1 ? "SATIS_IADE" : "SATIN_ALMA_IADE");
}

QCoro::Task<void> FaturaFisIslemleriPageState::iadeIsaretle()
{
    // Flipped before the number is fetched, so fisNumarasiGetir runs with the new state.
    belgeSecenekleri.insert(L("IADE"), !iade());
    yenile();
    co_await fisNumarasiGetir();
}

QCoro::Task<void> FaturaFisIslemleriPageState::iadeSecVeNumaraGetir()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    // The number is fetched after iadeSec however that ended, since a failure there may have set
    // IADE back to false.
    co_await iadeSec();
    if (ben)
        co_await fisNumarasiGetir();
}

// Returns exactly six rates, with 0 for the missing ones, so iadeSatiriAl can read indexes 0 to 5
// unchecked. The input may be a list already or JSON text; anything else gives six zeros.
QList<double> FaturaFisIslemleriPageState::iadeIskontolari(const QVariant &indirimSatirlari)
{
    QList<double> l(6, 0.0);
    if (bos(indirimSatirlari))
        return l;
    QVariantList liste;
    if (indirimSatirlari.typeId() == QMetaType::QVariantList) {
        liste = indirimSatirlari.toList();
    } else {
        const QVariant v = KavJson::parse(indirimSatirlari.toString().toUtf8());
        if (v.typeId() != QMetaType::QVariantList)
            return l;
        liste = v.toList();
    }
    // Stops at the first entry that cannot be read and keeps those before it: rates of 10, 5, x, 3
    // give 10, 5, 0, 0, 0, 0. Entries after the sixth are ignored.
    for (int i = 0; i < 6 && i < liste.size(); ++i) {
        if (liste.at(i).typeId() != QMetaType::QVariantMap)
            break;
        bool ok = false;
        const double oran = liste.at(i).toMap().value(L("INDIRIM_ORANI")).toString().trimmed().toDouble(&ok);
        if (!ok)
            break;
        l[i] = oran;
    }
    return l;
}

QCoro::Task<void> FaturaFisIslemleriPageState::iadeSatiriAl(QVariantMap kaynak)
{
    const QList<QVariantMap> urunler = m_viewStokKarti.stokGetirIDBazli(
        tamsayi(kaynak.value(L("STOCKREF")), -1), tamsayi(kaynak.value(L("UOMREF")), -1));
    // An item or unit this machine does not hold is left out.
    if (urunler.isEmpty())
        co_return;
    QVariantMap urun = urunler.first();
    const QString aciklama = kaynak.value(L("LINEEXP")).toString();
    // A discount text of the ERP is not a special code.
    const QString ozelKod = !aciklama.isEmpty() && !aciklama.trimmed().contains(L("Isk")) ? aciklama : QString();
    // The same text also becomes the line's description below. The test for "Isk" is case
    // sensitive, so "Isk 10" is dropped while "KOD1" is kept.
    urun.insert(L("SPECODE"), ozelKod);
    const bool promosyon = tamsayi(kaynak.value(L("LINETYPE"))) == 1;
    const QList<double> isk = iadeIskontolari(kaynak.value(L("INDIRIM_SATIRLARI_JSON")));
    M_ITEM_PRICE_LIST f;
    // A source line of type 1 is a free one: it gets price 0 here and siteID 1 below, whatever
    // price the source shows.
    f.setDeger(L("PRICE"), promosyon ? QVariant(0.0) : QVariant(sayi(kaynak.value(L("PRICE")))));
    f.setDeger(L("UOMREF"), tamsayi(kaynak.value(L("UOMREF"))));
    // The ERP line says which VAT basis its price is on; the line add would take it as
    // including VAT otherwise.
    if (!bos(kaynak.value(L("VATINC"))))
        f.setDeger(L("INCVAT"), tamsayi(kaynak.value(L("VATINC"))));
    SatirEkleSecenekleri e;
    e.iskonto1 = isk.at(0);
    e.iskonto2 = isk.at(1);
    e.iskonto3 = isk.at(2);
    e.iskonto4 = isk.at(3);
    e.iskonto5 = isk.at(4);
    e.iskonto6 = isk.at(5);
    e.miktar = sayi(kaynak.value(L("AMOUNT")));
    e.fiyatObje = f;
    // Makes siparisDetayEkle leave iskonto3 alone; otherwise the customer's own rate would replace
    // the third discount of the source line.
    e.secilenIade = true;
    e.siteID = promosyon ? 1 : 0;
    e.aciklama = ozelKod;
    co_await siparisDetayEkle(urun, e);
}

QCoro::Task<void> FaturaFisIslemleriPageState::iadeSec()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    // These two record what the cleanup after the try has to do: close the loading display only if
    // it was opened, and delete the lines unless the source answer was unusable.
    bool yukleniyor = false;
    bool satirlarSilinsin = true;
    try {
        // A purchase return rests on the customer's purchase documents, a sales return on
        // the wholesale sales.
        const QVariantList trKodlari { islemYonu == 2 ? 1 : 8 };
        const QVariantMap a { { L("modul"), belgeTipi }, { L("baslangicSekmesi"), 1 },
            { L("sayfaTipi"), L("tekliSecim") }, { L("tamSayfa"), false },
            { L("musteri"), cariKarti.tamsayi(L("LOGICALREF")).value_or(-1) }, { L("trKodlari"), trKodlari } };
        const QVariant secilen = co_await SayfaKayitlari::modalAc(baglam, L("BelgeListesiPage"), a, true);
        if (!ben)
            co_return;
        // Leaving without a choice returns before IADE or any line has been touched.
        if (secilen.typeId() != QMetaType::QVariantMap || secilen.toMap().isEmpty())
            co_return;
        const QVariantMap satir = secilen.toMap();
        belgeSecenekleri.insert(L("IADE"), true);
        yenile();
        m_dialogs.showLoading(baglam);
        yukleniyor = true;
        // For belgeTipi 2 the chosen row carries the id under INVOICEREF, for other types under
        // LOGICALREF.
        const qint64 id = tamsayi(satir.value(belgeTipi == 2 ? L("INVOICEREF") : L("LOGICALREF")), -1);
        const QVariant kaynak = co_await m_back.iadeFisDetaylariGetir(QString::number(id), QString::number(belgeTipi));
        if (!ben)
            co_return;
        // A refused or damaged answer replaces nothing: the lines typed so far stay.
        const QVariant detaylar = kaynak.toMap().value(L("Detaylar"));
        if (kaynak.typeId() != QMetaType::QVariantMap || detaylar.typeId() != QMetaType::QVariantList) {
            satirlarSilinsin = false;
            throw KavHata(L("İade kaynağı okunamadı: ") + QString::fromUtf8(KavJson::yaz(kaynak)).left(200));
        }
        // Runs only after the source has been read and checked, and without a question to the
        // user.
        co_await detaySil(-1, false, true);
        if (!ben)
            co_return;
        for (const QVariant &d : detaylar.toList()) {
            if (d.typeId() != QMetaType::QVariantMap)
                continue;
            // Awaited one by one, so an exception in any line ends the loop and leads to the
            // cleanup below, which also removes the lines added so far.
            co_await iadeSatiriAl(d.toMap());
            if (!ben)
                co_return;
        }
        m_dialogs.closeLoading(baglam);
        co_return;
    } catch (const std::exception &e) {
        qWarning() << "İade belgesi alınamadı:" << e.what();
    }
    // Reached only after an exception, as the successful path has returned. The cleanup stands
    // outside the handler because it has to co_await.
    if (!ben)
        co_return;
    // No half takeover is left behind.
    if (satirlarSilinsin) {
        // Has its own try so that a failed deletion still lets IADE be reset and the loading
        // display be closed.
        try {
            co_await detaySil(-1, false, true);
        } catch (const std::exception &e) {
            qWarning() << "İade satırları silinemedi:" << e.what();
        }
        if (!ben)
            co_return;
    }
    belgeSecenekleri.insert(L("IADE"), false);
    yenile();
    if (yukleniyor)
        m_dialogs.closeLoading(baglam);
    KwDialogs::snackBar(
        Static::getLangData(L("Uyarı")), Static::getLangData(L("Bir hata ile karşılaşı")), 1500, KwTema::kirmizi());
}
