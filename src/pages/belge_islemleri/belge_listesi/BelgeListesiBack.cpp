/*
 * Fetches document lists from the local database and from the ERP service, and copies a stored
 * document to another customer. Local lists go through yerelKosul, which builds the SQL condition
 * and its bound values side by side; ERP requests are put together in erpIstegi and sent by
 * erpFisGetir, and erpSirala orders such rows by tracking number. Copying is a chain of waits:
 * picking the customer, checking the card, adding the lines one by one, then opening the entry
 * page. Small static helpers supply titles, code lists and row texts for the document kinds.
 */
#include "BelgeListesiBack.h"

#include "KavJson.h"
#include "KavTarih.h"
#include "M_CLCARD.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"
#include "musteri_liste/MusteriListeBack.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

namespace {

// Tries Qt's own conversion first and KavTarih for the texts Qt cannot read. If both fail, the
// result is an empty text.
QString gun(const QVariant &t)
{
    QDateTime d = t.toDateTime();
    if (!d.isValid()) {
        if (const auto k = KavTarih::oku(t.toString()))
            d = k->zaman;
    }
    return d.date().toString(QStringLiteral("yyyy-MM-dd"));
}

// A fraction is cut off, so 2.9 gives 2; anything that is not a number gives the default.
qint64 tamsayi(const QVariant &v, qint64 varsayilan)
{
    return KavJson::sayiMi(v) ? qint64(v.toDouble()) : varsayilan;
}

// The flag tells an unreadable answer from an empty one: an empty list leaves it true with no
// rows. A single element that is not a map rejects the whole list, so callers never get part of an
// answer.
QList<QVariantMap> satirListesi(const QVariant &v, bool *liste)
{
    QList<QVariantMap> sonuc;
    *liste = v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList;
    if (!*liste)
        return sonuc;
    for (const QVariant &s : v.toList()) {
        if (s.typeId() != QMetaType::QVariantMap) {
            *liste = false;
            return {};
        }
        sonuc << s.toMap();
    }
    return sonuc;
}

QDateTime tarihOku(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const auto k = KavTarih::oku(v.toString());
    return k ? k->zaman : QDateTime();
}

} // namespace

BelgeListesiBack::BelgeListesiBack(QObject *parent)
    : QObject(parent)
{
}

// Each placeholder must be matched by a value appended in the same order. Kind 1 with status 4,
// unset sync and the search text abc binds 1, the two days, 4 and then %abc% three times. Values
// are appended to degerler, so the caller has to pass it in empty.
QString BelgeListesiBack::yerelKosul(
    int belgeTuru, const QVariantMap &filtre, const QString &aranan, bool durumKosulu, QVariantList &degerler)
{
    QString k = QStringLiteral("M_TYPE = ? AND strftime('%Y-%m-%d',DATE_) >= ? AND strftime('%Y-%m-%d',DATE_) <= ?");
    degerler << belgeTuru << gun(filtre.value(QStringLiteral("TARIH1"))) << gun(filtre.value(QStringLiteral("TARIH2")));
    if (belgeTuru == 1 && durumKosulu) {
        const qint64 durum = tamsayi(filtre.value(QStringLiteral("SIP_DURUM")), -1);
        // Here -1 means no choice and selects a fixed set of statuses. Status 3 is not in that set
        // and appears only when asked for by its number.
        if (durum == -1) {
            k += QStringLiteral(" AND STATUS IN (-1,0,1,2,4)");
        } else {
            k += QStringLiteral(" AND STATUS = ?");
            degerler << durum;
        }
    }
    const qint64 sync = tamsayi(filtre.value(QStringLiteral("IS_SYNC")), -1);
    if (sync == -1) {
        k += QStringLiteral(" AND IS_SYNC IN (0,1,2,3)");
    } else {
        k += QStringLiteral(" AND IS_SYNC = ?");
        degerler << sync;
    }
    // One search text is bound three times, once for each column it may occur in.
    if (!aranan.isEmpty()) {
        k += QStringLiteral(" AND (CARI_KODU LIKE ? OR CLCARD_DEFINITION LIKE ? OR FICHENO LIKE ?)");
        const QString desen = QLatin1Char('%') + aranan + QLatin1Char('%');
        degerler << desen << desen << desen;
    }
    k += QStringLiteral(" ORDER BY PK_ID DESC");
    return k;
}

QCoro::Task<QList<QVariantMap>> BelgeListesiBack::belgeListesi(int belgeTuru, QVariantMap filtre, QString aranan)
{
    QVariantList degerler;
    const QString kosul = yerelKosul(belgeTuru, filtre, aranan, true, degerler);
    try {
        co_return Ortak::makeModifiableResults(m_baslik.getAllWithSpecificQuery(kosul, degerler));
    } catch (const std::exception &e) {
        qWarning() << "Belge listesi okunamadı, bir kez daha:" << e.what();
    }
    // The second attempt leaves out the status condition, so it can return orders of any status.
    // The list must be emptied first, or the old values would stand before the new ones and no
    // longer fit the placeholders. An exception from this second read reaches the caller.
    degerler.clear();
    const QString ikinci = yerelKosul(belgeTuru, filtre, aranan, false, degerler);
    co_return Ortak::makeModifiableResults(m_baslik.getAllWithSpecificQuery(ikinci, degerler));
}

QCoro::Task<QList<QVariantMap>> BelgeListesiBack::erpFisGetir(KavHttp::Form istek, bool siparis)
{
    // the frame owns the client: the call may outlive this object
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(
        siparis ? QStringLiteral("/Belge/LogoSiparisListesi") : QStringLiteral("/Belge/LogoStokFisListesi"), istek);
    bool liste = false;
    // Anything but a list of maps raises an exception, so the caller can tell a failed request
    // from a period without documents.
    QList<QVariantMap> satirlar = satirListesi(s.SonucJSON, &liste);
    if (!liste)
        throw std::runtime_error("ERP belge listesi okunamadı");
    co_return satirlar;
}

QCoro::Task<QList<QVariantMap>> BelgeListesiBack::erpStokFisListesi(
    QString aranan, QDateTime baslangic, QDateTime bitis, QList<int> trKodlari)
{
    QVariantList kodlar;
    for (int k : trKodlari)
        kodlar << k;
    const KavHttp::Form istek { { QStringLiteral("tarih1"), KavTarih::servisMetni(baslangic) },
        { QStringLiteral("tarih2"), KavTarih::servisMetni(bitis) }, { QStringLiteral("aranan"), aranan },
        { QStringLiteral("slsman_ref"), QStringLiteral("-1") }, { QStringLiteral("belge_turu"), QStringLiteral("0") },
        { QStringLiteral("specode"), QString() }, { QStringLiteral("cari_id"), QStringLiteral("-1") },
        { QStringLiteral("skip"), QStringLiteral("0") }, { QStringLiteral("take"), QStringLiteral("1000") },
        { QStringLiteral("trCodeArray"), QString::fromUtf8(KavJson::yaz(kodlar)) } };
    HttpPostSecenekleri sec;
    sec.showLoading = true;
    // the frame owns the client: the call may outlive this object
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(QStringLiteral("/Belge/LogoStokFisListesi"), istek, sec);
    bool liste = false;
    QList<QVariantMap> satirlar = satirListesi(s.SonucJSON, &liste);
    // Unlike erpFisGetir, an unreadable answer counts as an empty list here and raises nothing.
    co_return liste ? satirlar : QList<QVariantMap>();
}

QString BelgeListesiBack::titleGetir(int belgeTuru)
{
    if (belgeTuru == 2)
        return Static::getLangData(QStringLiteral("FaturalarPage"));
    if (belgeTuru == 3)
        return Static::getLangData(QStringLiteral("IrsaliyelerPage"));
    // Every kind other than 2 and 3 gets the title of the orders.
    return Static::getLangData(QStringLiteral("SiparislerPage"));
}

// Copies the lines of the given row into a new document for a customer picked on the way. After
// each wait that is followed by work on members, ben is checked, because this object may be gone
// by then.
QCoro::Task<void> BelgeListesiBack::belgeKopyala(QWidget *context, QVariantMap satir)
{
    QPointer<QWidget> baglam(context);
    QPointer<BelgeListesiBack> ben(this);
    QVariantMap secici;
    secici.insert(QStringLiteral("mod"), 3);
    const QVariant cevap = co_await SayfaKayitlari::modalAc(baglam, QStringLiteral("MusteriListePage"), secici);
    if (!ben)
        co_return;
    const QVariantMap secim = cevap.toMap();
    const QVariant islem = secim.value(QStringLiteral("islem"));
    // An answer without a numeric islem or without a customer ends the copy before anything is
    // written.
    if (!KavJson::sayiMi(islem) || secim.value(QStringLiteral("cari")).toMap().isEmpty())
        co_return;
    // The kind of the new document comes from the picker, not from the source row, so an order can
    // be copied into another kind.
    const int belgeTuru = int(islem.toDouble());
    QVariantMap cariSatiri = secim.value(QStringLiteral("cari")).toMap();
    {
        // the same checks as the customer menu's road into entry
        MusteriListeBack kontrol;
        const std::optional<QVariantMap> kart = co_await kontrol.belgeGirisKontrol(baglam, cariSatiri, belgeTuru, 1);
        if (!ben || !kart)
            co_return;
        // The card returned by the check replaces the picked row; both the added lines and the
        // entry page work with it.
        cariSatiri = *kart;
    }
    const M_CLCARD cari = M_CLCARD::fromJson(cariSatiri);

    QList<QVariantMap> satirlar;
    try {
        satirlar = m_detay.getAll(
            { { QStringLiteral("ORDFICHEREF"), satir.value(QStringLiteral("PK_ID")) } }, std::nullopt, false);
    } catch (const std::exception &e) {
        // A failed read is only logged. The list stays empty and the entry page opens without
        // copied lines.
        qWarning() << "Kopyalanacak satırlar okunamadı:" << e.what();
    }
    for (const QVariantMap &s : std::as_const(satirlar)) {
        QList<QVariantMap> urunler;
        try {
            // The item must match in stock, unit set and unit. A failed read leaves urunler empty
            // and is then treated like an item that no longer exists: the line is skipped and the
            // rest goes on.
            urunler = m_stok.getAll({ { QStringLiteral("LOGICALREF"), s.value(QStringLiteral("STOCKREF")) },
                { QStringLiteral("UNITSETREF"), s.value(QStringLiteral("USREF")) },
                { QStringLiteral("UNITLINEREF"), s.value(QStringLiteral("UOMREF")) } });
        } catch (const std::exception &e) {
            qWarning() << "Kopyalanacak malzeme okunamadı:" << e.what();
        }
        if (urunler.isEmpty())
            continue; // the item left the item view
        const QVariant miktar = s.value(QStringLiteral("AMOUNT"));
        const QVariantMap varyant { { QStringLiteral("LOGICALREF"), s.value(QStringLiteral("VARIANTREF")) },
            { QStringLiteral("NAME"), s.value(QStringLiteral("VARIANT_ACIKLAMA")) } };
        // Besides the item, only the quantity and the variant are taken from the source line; a
        // quantity that is not a number becomes 0. Waiting for each call keeps the lines in their
        // source order.
        co_await m_detay.siparisDetayEkle(urunler.first(), cari, -1, KavJson::sayiMi(miktar) ? miktar.toDouble() : 0.0,
            std::nullopt, 0, 0, 0, QString(), 1, kopyaTrCode(belgeTuru), 0, qint64(-1), 2, 0, varyant, 0, 0, 0, 0);
        // The next round uses m_stok and m_detay, so the loop must not go on once the object is
        // gone.
        if (!ben)
            co_return;
    }
    QVariantMap giris;
    giris.insert(QStringLiteral("cariKarti"), cariSatiri);
    giris.insert(QStringLiteral("belgeTipi"), belgeTuru);
    giris.insert(QStringLiteral("islemYonu"), 1);
    co_await SayfaKayitlari::ac(baglam, QStringLiteral("FaturaFisIslemleriPage"), giris);
}

QString BelgeListesiBack::trCodeGetir(int belgeTuru)
{
    // The list is written as text because the request carries form fields.
    return belgeTuru == 2 || belgeTuru == 3 ? QStringLiteral("[1,2,3,4,5,6,7,8,9,10]") : QStringLiteral("[]");
}

KavHttp::Form BelgeListesiBack::erpIstegi(const ErpIstekBilgisi &b)
{
    // The salesman is settled in three steps, each overriding the one before: the signed-in
    // person's own reference, the one named in the request, and -1 if the person may see all
    // documents of this kind. With 12 as the own reference and 7 in the request the result is 7,
    // or -1 with that right.
    qint64 plasiyer = tamsayi(KavLocalStorage().personel().value(QStringLiteral("CLIENT_SLSMAN_REF")), -1);
    if (b.plasiyerRef)
        plasiyer = *b.plasiyerRef;
    static const char *const tumHaklar[]
        = { "TUM_SIPARISLERI_GOREBILSIN", "TUM_FATURALARI_GOREBILSIN", "TUM_IRSALIYELERI_GOREBILSIN" };
    // The range check protects the array access below, where kind 1 reads index 0. Other kinds
    // keep the salesman found so far.
    if (b.belgeTuru >= 1 && b.belgeTuru <= 3) {
        const QVariantMap yetki = Yetki()
                                      .kayitliBelge()
                                      .value(QStringLiteral("YETKI_ROOT"))
                                      .toMap()
                                      .value(QStringLiteral("BELGE_YETKI"))
                                      .toMap();
        if (tamsayi(yetki.value(QLatin1String(tumHaklar[b.belgeTuru - 1])), 0) == 1)
            plasiyer = -1;
    }
    QString kodlar;
    // A given but empty list is sent as [] and does not fall back to the codes of the kind. The
    // codes 1 and 2 become [1, 2].
    if (b.trKodlari) {
        QStringList l;
        for (int k : *b.trKodlari)
            l << QString::number(k);
        kodlar = QLatin1Char('[') + l.join(QStringLiteral(", ")) + QLatin1Char(']');
    } else {
        kodlar = trCodeGetir(b.belgeTuru);
    }
    return { { QStringLiteral("tarih1"), KavTarih::servisMetni(b.tarih1) }, { QStringLiteral("tarih2"), KavTarih::servisMetni(b.tarih2) },
        { QStringLiteral("aranan"), b.aranan }, { QStringLiteral("slsman_ref"), QString::number(plasiyer) },
        { QStringLiteral("belge_turu"), b.belgeTuru == 2 ? QStringLiteral("1") : QStringLiteral("0") },
        { QStringLiteral("specode"), QString() }, { QStringLiteral("cari_id"), QString::number(b.musteriRef) },
        { QStringLiteral("skip"), QStringLiteral("-1") },
        { QStringLiteral("take"), QString::number(BaseRepository(QStringLiteral("VW_ORDER_FICHE")).listAmount()) },
        { QStringLiteral("trCodeArray"), kodlar }, { QStringLiteral("status"), QString::number(b.sipDurum) } };
}

// Sorts in place by tracking number, smallest first, with rows lacking one at the end. The texts
// 12, empty, abc and 3 come out as abc, 3, 12, empty, since text that is not a number counts as 0.
// Rows that compare equal keep their order.
void BelgeListesiBack::erpSirala(QList<QVariantMap> &satirlar)
{
    const auto bos = [](const QVariantMap &s) {
        const QVariant v = s.value(QStringLiteral("DOCTRACKINGNR"));
        const QString t = v.isNull() ? QString() : v.toString().trimmed();
        // The word null as text counts as empty, just like a real null.
        return t.isEmpty() || t == QLatin1String("null");
    };
    const auto numara = [](const QVariantMap &s) {
        bool ok = false;
        const qint64 n = s.value(QStringLiteral("DOCTRACKINGNR")).toString().trimmed().toLongLong(&ok);
        return ok ? n : 0;
    };
    // A strict weak order: empty ones form one class after every number.
    std::stable_sort(satirlar.begin(), satirlar.end(), [&](const QVariantMap &a, const QVariantMap &b) {
        const bool ab = bos(a);
        const bool bb = bos(b);
        // If just one is empty, a comes first exactly when b is the empty one.
        if (ab != bb)
            return bb;
        // Two empty rows must compare as equal; returning true for both directions would break the
        // order std::stable_sort relies on.
        if (ab)
            return false;
        return numara(a) < numara(b);
    });
}

// Takes the day from the first value and the hour and minute from the second. A part that cannot
// be read is left blank while the separator stays, so a row without a time ends in the dash.
QString BelgeListesiBack::satirZamani(const QVariant &tarih, const QVariant &saat)
{
    const QDateTime g = tarihOku(tarih);
    const QDateTime s = tarihOku(saat);
    const QString gunMetni = g.isValid() ? g.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    const QString saatMetni = s.isValid()
        ? QString::number(s.time().hour()) + QLatin1Char(':') + QString::number(s.time().minute())
        : QString();
    return gunMetni + QStringLiteral(" - ") + saatMetni;
}

QPair<int, int> BelgeListesiBack::kontrolTuru(int belgeTuru)
{
    if (belgeTuru == 2)
        return { 1, 2 };
    if (belgeTuru == 3)
        return { 3, 1 };
    // Kind 1 and every unknown kind share this pair.
    return { 1, 1 };
}

