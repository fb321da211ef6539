/*
 * Finds the items of the retail screen, opens its dialogs and fetches its end-of-day figures. A
 * search goes to the service or to the local item list, depending on the setting onlineStok reads;
 * the local way builds one SQL condition and, where the search index can help, narrows it to
 * candidate rows first. tempListKontrol prepares that list and its index, so it belongs before
 * local searches. The dialogs and reports return an empty optional when there is no answer, which
 * callers must keep apart from an empty list.
 */
#include "PerakendeBack.h"

#include "DetayliOdemePage.h"
#include "KavMetin.h"

#include "KavDeger.h"
#include "KavJson.h"
#include "KavSql.h"
#include "KavTarih.h"
#include "KwKaydedilmemis.h"
#include "M_ITEMS_HS.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "StokAramaIndeksi.h"
#include "TrKatlama.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <QPointer>
#include <QWidget>

namespace {

bool secenek(const QVariantMap &p, const char *ad)
{
    const QVariant v = p.value(L(ad));
    // A text is compared by hand because QVariant takes nearly any non-empty string for true, "no"
    // for example.
    if (v.typeId() == QMetaType::QString)
        return v.toString() == L("true") || v.toString() == L("1");
    return v.toBool();
}

} // namespace

std::optional<QList<qint64>> PerakendeBack::aramaAdaylari(const QString &aranan, bool ad, bool kod, bool barkod)
{
    // the index holds three-letter pieces: a shorter text has none
    if (aranan.toUcs4().size() < 3 || !(ad || kod || barkod) || !M_ITEMS_HS::aramaIndeksiHazir(veritabani()))
        return std::nullopt;
    const int sinir = BllViewStokKarti::aramaIndeksiSiniri;
    const QString tablo = QLatin1String(M_ITEMS_HS::aramaTablosu);
    // The whole code as one phrase reads the list of rows of each of its pieces, and "869"
    // or "000" of the barcodes is in nearly every row: the rare pieces are asked first. The
    // name is folded as TR_ICERIR looks in it; code and barcode as ICERIR does.
    using StokAramaIndeksi::Sonuc;
    // Both searches add to this one set, so a row found by name and by code appears once. If
    // either search fails the whole result is given up, since a partial set would silently miss
    // rows.
    QSet<qint64> bulunan;
    if (ad
        && StokAramaIndeksi::ara(veritabani(), tablo, { L("NAME") },
               QString::fromUtf8(TrKatlama::aranan(Ortak::trLowerCase(aranan).toUtf8())), false, sinir, bulunan)
            != Sonuc::Tamam)
        return std::nullopt;
    QStringList duz;
    if (kod)
        duz << L("CODE");
    if (barkod)
        duz << L("UNIT_BARCODE");
    if (!duz.isEmpty()
        && StokAramaIndeksi::ara(
               veritabani(), tablo, duz, QString::fromUtf8(TrKatlama::aranan(aranan.toUtf8())), false, sinir, bulunan)
            != Sonuc::Tamam)
        return std::nullopt;
    QList<qint64> adaylar(bulunan.cbegin(), bulunan.cend());
    // A QSet has no defined order; sorting makes the result the same from call to call.
    std::sort(adaylar.begin(), adaylar.end());
    return adaylar;
}

bool PerakendeBack::onlineStok()
{
    const QVariant v = Static::ayarlarJson().value(L("ONLINE_STOK_ISLEM"));
    if (v.typeId() == QMetaType::QString)
        return v.toString() == L("true");
    return v.toBool();
}

QList<QVariantMap> PerakendeBack::yerelStokAra(const QString &aranan, bool hizliSatis,
    const QVariantMap &p, const std::optional<QList<qint64>> &urunIdList) const
{
    // Conditions and values grow side by side: the placeholders are positional, so a value must be
    // appended in the same order as its question mark. The parts are joined with AND, which is why
    // those containing OR carry their own brackets.
    QStringList kosullar;
    QVariantList degerler;
    const QString yetkiKodu = m_localStorage.storagePersonelGetirMapped().value(L("CYPHCODE")).toString();
    // Staff with an authorization code see the items priced under that code and those without one;
    // staff without a code are not restricted here.
    if (!yetkiKodu.isEmpty()) {
        kosullar << L("(PRICE_CYPHCODE = ? OR PRICE_CYPHCODE IS NULL OR PRICE_CYPHCODE = '')");
        degerler << yetkiKodu;
    }
    if (urunIdList) {
        // A category without items lists nothing.
        if (urunIdList->isEmpty())
            return {};
        QStringList yerler;
        for (qint64 id : *urunIdList) {
            yerler << L("?");
            degerler << id;
        }
        kosullar << L("LOGICALREF IN (") + yerler.join(L(",")) + L(")");
    }
    // Quick sale, or a search without text, is limited to the items marked 1 or 2 in B2CCODE; a
    // text search outside quick sale covers the others too.
    if (hizliSatis || aranan.isEmpty()) {
        kosullar << L("B2CCODE IN (?, ?)");
        degerler << L("1") << L("2");
    }
    bool ad = false, kod = false, barkod = false;
    if (!aranan.isEmpty()) {
        QStringList metin;
        if (secenek(p, "ADI")) {
            ad = true;
            metin << BllViewStokKarti::katliIcerir(L("NAME")) + L(" = 1");
            degerler << Ortak::trLowerCase(aranan);
        }
        if (secenek(p, "BARKOD")) {
            barkod = true;
            metin << L("ICERIR(UNIT_BARCODE, ?) = 1");
            degerler << aranan;
        }
        if (secenek(p, "KODU")) {
            kod = true;
            metin << L("ICERIR(CODE, ?) = 1");
            degerler << aranan;
        }
        // With no search option switched on there is no text condition, and the text then filters
        // nothing.
        if (!metin.isEmpty())
            kosullar << L("(") + metin.join(L(" OR ")) + L(")");
    }
    const QString kosul = kosullar.isEmpty() ? L("1 = 1") : kosullar.join(L(" AND "));
    // A scanned code would have the plain scan read every row of the list: the index names
    // the few rows that can hold the text, the same condition picks among them, in the
    // order of the plain scan (the list's own key).
    if (!aranan.isEmpty())
        if (const auto adaylar = aramaAdaylari(aranan, ad, kod, barkod)) {
            if (adaylar->isEmpty())
                return {};
            // The candidates travel as one JSON text, such as [3,17,42], so their number does not
            // run into the limit on bound parameters. This value goes in front because its
            // placeholder stands first in the query.
            QVariantList tumDegerler { QString::fromUtf8(KavJson::yaz(QVariantList(adaylar->cbegin(), adaylar->cend()))) };
            tumDegerler += degerler;
            // The full condition is applied again: the index knows nothing of price codes,
            // categories or B2CCODE.
            return m_stokKartiHs.getAllWithSpecificQuery(
                L("PK_ID_TEMP IN (SELECT value FROM json_each(?)) AND ") + kosul + L(" ORDER BY PK_ID_TEMP"),
                tumDegerler, true);
        }
    return m_stokKartiHs.getAllWithSpecificQuery(kosul, degerler, true);
}

QCoro::Task<QList<QVariantMap>> PerakendeBack::stokAra(QString aranan, M_CLCARD cari, bool hizliSatis,
    QVariantMap aramaParametreleri, QVariantMap kategori, std::optional<QList<qint64>> urunIdList)
{
    // The local search honours the chosen search options and the list of item ids. The online one
    // takes the customer's codes and the category id instead, with -2 when no category is given.
    if (!onlineStok())
        co_return BllViewStokKarti::groupItems(
            Ortak::makeModifiableResults(yerelStokAra(aranan, hizliSatis, aramaParametreleri, urunIdList)));
    const int kategoriId = int(KavDeger::tamsayi(kategori.value(L("ID")), -2));
    const QVariantList satirlar = co_await m_viewStokKarti.onlineStokAra(aranan, cari.toJson().value(L("CODE")).toString(),
        cari.toJson().value(L("SPECODE")).toString(), QString(), kategoriId, hizliSatis);
    QList<QVariantMap> gruplar;
    for (const QVariantMap &g : BllViewStokKarti::onlineGroupItems(satirlar))
        if (!g.value(L("DETAYLAR")).toList().isEmpty())
            gruplar << g;
    co_return gruplar;
}

bool PerakendeBack::tempListeBos() const
{
    return m_stokKartiHs.getAll({}, 1).isEmpty();
}

QCoro::Task<void> PerakendeBack::tempListKontrol(QWidget *context, QString cariSpecode)
{
    // With online stock the local list is not searched, so there is nothing to prepare.
    if (onlineStok())
        co_return;
    // The search index of the list, made once from the rows already there: on a list stored
    // before the index, and after a reset dropped it. Without it the search reads the list.
    if (m_stokKartiHs.getTableCheck())
        M_ITEMS_HS::aramaIndeksiHazirla(veritabani());
    if (!tempListeBos())
        co_return;
    // The widget can be destroyed while the question is open or the list is being built; the
    // QPointer then becomes null and does not dangle.
    QPointer<QWidget> baglam(context);
    const bool evet = co_await m_dialogs.showAlert(context, Static::getLangData(L("Bilgi")),
        Static::getLangData(L("Temp listesi oluşturulmamış. Oluşturmak ister misiniz?")), true);
    if (!evet)
        co_return;
    m_dialogs.showLoading(baglam);
    co_await m_stokKartiHs.tempStokListesiOlustur(nullptr, cariSpecode);
    m_dialogs.closeLoading(baglam);
    KwDialogs::snackBar(Static::getLangData(L("Bilgi")),
        Static::getLangData(L("Temp listesi oluşturulmuştur. İşleme devam edebilirsiniz.")), 2000);
}

QList<QVariantMap> PerakendeBack::tempStokGetirUrunID(qint64 urunId, std::optional<qint64> birimId) const
{
    QVariantMap filtre { { L("LOGICALREF"), urunId } };
    // Without a unit the rows of all units of the item are returned.
    if (birimId)
        filtre.insert(L("UNITLINEREF"), *birimId);
    return m_stokKartiHs.getAll(filtre);
}

QList<QVariantMap> PerakendeBack::tempStokListesiAra(const QString &metin) const
{
    if (metin.isEmpty())
        return Ortak::makeModifiableResults(m_stokKartiHs.getAll());
    return Ortak::makeModifiableResults(m_stokKartiHs.getAllWithSpecificQuery(
        L("(UNIT_BARCODE = ? OR ICERIR(CODE, ?) = 1 OR ICERIR(NAME, ?) = 1)"), { metin, metin, metin }, true));
}

QCoro::Task<std::optional<QVariantMap>> PerakendeBack::satisElemaniModal(QWidget *context)
{
    const QVariant secilen = co_await SayfaKayitlari::modalAc(context, L("SatisElemanListesiPage"));
    if (secilen.typeId() != QMetaType::QVariantMap || secilen.toMap().isEmpty())
        co_return std::nullopt;
    co_return secilen.toMap();
}

QCoro::Task<std::optional<QList<OdemeListesi>>> PerakendeBack::detayliOdemeModal(QWidget *context,
    QList<M_BANK_ACC> bankaHesaplari, LINE_DETAILS satisDetaylari, M_CLCARD cari, QVariantMap araSatis, bool iade)
{
    QVariantList hesaplar;
    for (const M_BANK_ACC &h : bankaHesaplari)
        hesaplar << h.toJson();
    // The keys must stay the ones DetayliOdemePage::argumanlardan expects. Of the sale's totals
    // just these three travel; other fields of satisDetaylari do not reach the dialog.
    QVariantMap a;
    a.insert(QStringLiteral("bankaHesaplari"), hesaplar);
    a.insert(QStringLiteral("GENEL_TOPLAM"), satisDetaylari.GENEL_TOPLAM);
    a.insert(QStringLiteral("TOPLAM_ISKONTO"), satisDetaylari.TOPLAM_ISKONTO);
    a.insert(QStringLiteral("DOVIZ_GENEL_TOPLAM"), satisDetaylari.DOVIZ_GENEL_TOPLAM);
    a.insert(QStringLiteral("cari"), cari.toJson());
    a.insert(QStringLiteral("araSatis"), araSatis);
    a.insert(QStringLiteral("iade"), iade);
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(context, QStringLiteral("DetayliOdemePage"), a);
    // A list, even an empty one, is the dialog's own answer; any other type means it was closed
    // without one.
    if (sonuc.typeId() != QMetaType::QVariantList)
        co_return std::nullopt;
    co_return DetayliOdemePage::odemelerJsondan(sonuc);
}

QCoro::Task<std::optional<QList<QVariantMap>>> PerakendeBack::gunSonuRaporuGetir(qint64 satisElemani, QString *neden)
{
    const KavHttp::Form form { { QStringLiteral("tarih1"), KavTarih::servisMetni(m_localStorage.getGunSonuTarihi()) },
        { QStringLiteral("satis_elemani_id"), QString::number(satisElemani) } };
    const IslemSonucu r = co_await m_http.httpPost(QStringLiteral("/Raporlar/SatisElemaniGunSonu"), form);
    // Success is judged by the shape of the answer: a list, possibly empty, is a report, and
    // anything else is a failure whose reason goes to neden if the caller passed one.
    if (r.SonucJSON.typeId() != QMetaType::QVariantList) {
        if (neden)
            *neden = kwHataNedeni(r);
        co_return std::nullopt;
    }
    QList<QVariantMap> l;
    for (const QVariant &v : r.SonucJSON.toList())
        l << v.toMap();
    co_return l;
}

QCoro::Task<std::optional<QList<QVariantMap>>> PerakendeBack::gunSonuStokHareketToplamlariGetir(qint64 satisElemani, QString *neden)
{
    // The period starts at midnight of the stored day and ends now: a stored time of 14:30 still
    // includes that morning's movements.
    const QDateTime gece(m_localStorage.getGunSonuTarihi().date(), QTime(0, 0));
    KavHttp::Form form;
    for (const char *ad : { "aranan", "specode", "specode2", "specode3", "specode4", "specode5", "hareketOzelKodu",
             "malzemeGrupKodu" })
        form.insert(QString::fromLatin1(ad), QString());
    form.insert(QStringLiteral("tarih1"), KavTarih::servisMetni(gece));
    form.insert(QStringLiteral("tarih2"), KavTarih::servisMetni(QDateTime::currentDateTime()));
    for (const char *ad : { "tr_code", "aktiflik", "depoNr", "cariId", "stok_id" })
        form.insert(QString::fromLatin1(ad), QStringLiteral("-1"));
    form.insert(QStringLiteral("iptal"), QStringLiteral("0"));
    form.insert(QStringLiteral("satis_personel_id"), QString::number(satisElemani));
    HttpPostSecenekleri s;
    s.showLoading = true;
    const IslemSonucu r = co_await m_http.httpPost(QStringLiteral("/Raporlar/DetayliStokHareketleri"), form, s);
    if (r.SonucJSON.typeId() != QMetaType::QVariantList) {
        if (neden)
            *neden = kwHataNedeni(r);
        co_return std::nullopt;
    }
    co_return stokHareketToplamlari(r.SonucJSON.toList());
}

QList<QVariantMap> PerakendeBack::stokHareketToplamlari(const QVariantList &hareketler)
{
    const auto metin = [](const QVariant &v) { return KavDeger::bos(v) ? QString() : v.toString(); };
    QList<QVariantMap> l;
    // Maps a group to its position in l, which keeps the groups in order of first appearance.
    // Positions stay valid when the list grows, whereas references or pointers into it might not.
    QHash<QString, int> sira;
    for (const QVariant &v : hareketler) {
        const QVariantMap h = v.toMap();
        const QString kod = metin(h.value(QStringLiteral("ITEM_CODE")));
        const QString birim = metin(h.value(QStringLiteral("BIRIM_ADI")));
        // the two texts apart, so "A"+"BC" and "AB"+"C" stay two groups
        const QString anahtar = kod + QChar(0x1F) + birim;
        auto it = sira.find(anahtar);
        if (it == sira.end()) {
            it = sira.insert(anahtar, int(l.size()));
            // The item name is taken from the first row of the group; later rows only add to the
            // sums.
            l << QVariantMap { { QStringLiteral("ITEM_CODE"), kod },
                { QStringLiteral("ITEM_NAME"), metin(h.value(QStringLiteral("ITEM_NAME"))) },
                { QStringLiteral("BIRIM_ADI"), birim }, { QStringLiteral("TOPLAM_MIKTAR"), 0.0 },
                { QStringLiteral("TOPLAM_TUTAR"), 0.0 } };
        }
        // Taken after the append above, which could have moved the elements. Rows of item A with 2
        // pieces for 10, 1 box for 50 and 3 pieces for 15 end as two groups: pieces with 5 and 25,
        // boxes with 1 and 50.
        QVariantMap &t = l[*it];
        t.insert(QStringLiteral("TOPLAM_MIKTAR"),
            t.value(QStringLiteral("TOPLAM_MIKTAR")).toDouble() + KavDeger::sayi(h.value(QStringLiteral("AMOUNT"))));
        t.insert(QStringLiteral("TOPLAM_TUTAR"),
            t.value(QStringLiteral("TOPLAM_TUTAR")).toDouble() + KavDeger::sayi(h.value(QStringLiteral("LINENET"))));
    }
    return l;
}
