/*
 * Turns a typed, scanned or picked code into an accepted line of a document checked against its
 * source lines. stokAra finds the products through the callbacks of the screen and hands them to
 * detayEkle, which queues them; calistir takes them out one at a time and ekle runs confirmation,
 * check, write and listing. A check weighs the wanted and already scanned quantity against the
 * open quantity of the matching source line, found through indexes by item and unit. Searches and
 * queued adds wait for hazirla. The object may be gone after a wait, so coroutines look at a
 * QPointer before they touch members again.
 */
#include "KaynakliTarama.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "Static.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPageState.h"

#include <qcoro/qcorosignal.h>

#include <algorithm>

using namespace KavDeger;

namespace {

// Quantities are read as the user typed or the service sent them; sums of such values
// compare within this much.
constexpr double pay = 1e-9;

// The second key counts only when the first is empty. The fallback of -1 differs from the -2 that
// kaynakYerleri gives a source line without a reference, so two missing references do not match.
qint64 ilkTamsayi(const QVariantMap &m, const char *a, const char *b)
{
    return bos(m.value(L(a))) ? tamsayi(m.value(L(b)), -1) : tamsayi(m.value(L(a)), -1);
}

} // namespace

KaynakliTarama::KaynakliTarama(TaramaKurallari k, QObject *parent)
    : QObject(parent)
    , kurallar(std::move(k))
{
}

void KaynakliTarama::hazirla()
{
    if (m_hazir)
        return;
    // Set before the signal, because a search resumed by it may call detayEkle, which starts the
    // queue only when m_hazir is set. If that happened, m_calisiyor keeps the lines below from
    // starting a second loop.
    m_hazir = true;
    Q_EMIT hazirOldu();
    if (!m_sira.isEmpty() && !m_calisiyor)
        calistir();
}

double KaynakliTarama::acikMiktar(const QVariantMap &kaynak) const
{
    // The rule of the screen replaces the default entirely. By default a line with AMOUNT 10 and
    // SHIPPEDAMOUNT 4 has 6 open.
    if (kurallar.acikMiktar)
        return kurallar.acikMiktar(kaynak);
    return Ortak::inputFormatMoney(kaynak.value(L("AMOUNT"))) - Ortak::inputFormatMoney(kaynak.value(L("SHIPPEDAMOUNT")));
}

double KaynakliTarama::istenenMiktar(const QVariantMap &urun)
{
    if (!bos(urun.value(L("AMOUNT"))))
        return sayi(urun.value(L("AMOUNT")), 1);
    if (!bos(urun.value(L("EKLENEN_MIKTAR"))))
        return sayi(urun.value(L("EKLENEN_MIKTAR")), 1);
    return 1;
}

const QList<int> &KaynakliTarama::kaynakYerleri(qint64 stok, qint64 birim) const
{
    KaynakDizini &d = m_dizin;
    // The index keeps an implicitly shared copy of the list, so the same data address and size
    // mean the same lines. An edit of kaynakSatirlari detaches it to another address, and the copy
    // held here keeps the old address from being reused.
    if (!d.kuruldu || d.satirlar.constData() != kaynakSatirlari.constData() || d.satirlar.size() != kaynakSatirlari.size()
        || d.anahtar != kurallar.kaynakUrunAnahtari) {
        d = {};
        d.satirlar = kaynakSatirlari;
        d.anahtar = kurallar.kaynakUrunAnahtari;
        d.kuruldu = true;
        for (int i = 0; i < d.satirlar.size(); ++i) {
            const QVariantMap &k = d.satirlar.at(i);
            // Several source lines may share an item and unit; their positions are appended in
            // list order, so the first candidate of a check is the topmost line.
            d.yerler[{ tamsayi(k.value(d.anahtar), -2), tamsayi(k.value(L("UOMREF")), -2) }] << i;
        }
    }
    // A reference is returned, so the empty answer needs an object that outlives the call. The
    // reference into the index holds only until the next rebuild.
    static const QList<int> hic;
    const auto it = d.yerler.constFind({ stok, birim });
    return it == d.yerler.cend() ? hic : *it;
}

namespace {

QPair<qint64, qint64> urunBirim(const M_ORDER_LINE &s)
{
    return { s.tamsayi(L("STOCKREF")).value_or(-1), s.tamsayi(L("UOMREF")).value_or(-1) };
}

} // namespace

void KaynakliTarama::tarananOkundu()
{
    // Starts from an empty index, otherwise the groups of the former reading would be counted
    // along with the new ones.
    m_taranan = {};
    m_taranan.satirlar = taranan.DETAYLAR;
    m_taranan.kuruldu = true;
    for (const M_ORDER_LINE &s : std::as_const(m_taranan.satirlar))
        m_taranan.urunler[urunBirim(s)] << s;
}

// To be called once taranan already holds the change: the group of the item is updated first and
// the index then shares the new list. tarananDegisecek empties only the shared copy, so the groups
// made earlier are still here.
void KaynakliTarama::tarananAlindi(const M_ORDER_LINE &satir, bool onde)
{
    // only over the lines the index was made of
    if (!m_taranan.kuruldu) {
        m_taranan = {};
        return;
    }
    const qint64 pk = satir.tamsayi(L("PK_ID")).value_or(-1);
    QList<M_ORDER_LINE> &l = m_taranan.urunler[urunBirim(satir)];
    if (onde) {
        l.prepend(satir);
    } else {
        // Looks only in the group of the line's present item and unit. A line whose item or unit
        // was changed is not found there, and the index is given up.
        const auto it = std::find_if(
            l.begin(), l.end(), [pk](const M_ORDER_LINE &s) { return s.tamsayi(L("PK_ID")).value_or(-1) == pk; });
        // a line that left its item's group would stand elsewhere among the others
        if (it == l.end()) {
            // Without the index tarananMiktar goes through the whole of taranan, so the sums stay
            // right and only the speed is lost until tarananOkundu builds it again.
            m_taranan = {};
            return;
        }
        *it = satir;
    }
    m_taranan.satirlar = taranan.DETAYLAR;
}

double KaynakliTarama::tarananMiktar(qint64 stok, qint64 birim, qint64 siteID) const
{
    // The index counts only while its copy still shares the storage of taranan. After an
    // unannounced change, or between tarananDegisecek and tarananAlindi, the whole list is read
    // instead.
    const bool dizinli = m_taranan.kuruldu && m_taranan.satirlar.constData() == taranan.DETAYLAR.constData()
        && m_taranan.satirlar.size() == taranan.DETAYLAR.size();
    static const QList<M_ORDER_LINE> hic;
    const auto it = dizinli ? m_taranan.urunler.constFind({ stok, birim }) : m_taranan.urunler.cend();
    const QList<M_ORDER_LINE> &satirlar = !dizinli ? taranan.DETAYLAR : it == m_taranan.urunler.cend() ? hic : *it;
    double t = 0;
    for (const M_ORDER_LINE &s : satirlar) {
        // Needed for the path without an index, where lines of other items and units are in the
        // list too.
        if (s.tamsayi(L("STOCKREF")).value_or(-1) != stok || s.tamsayi(L("UOMREF")).value_or(-1) != birim)
            continue;
        // A scanned line without SITEID counts as 0, the default siteID of a search.
        if (kurallar.ayniSiteId && s.tamsayi(L("SITEID")).value_or(0) != siteID)
            continue;
        t += Ortak::inputFormatMoney(s.deger(L("AMOUNT")));
    }
    return t;
}

QCoro::Task<void> KaynakliTarama::uyar(QString baslik, QString mesaj, bool bekle)
{
    QPointer<KaynakliTarama> ben(this);
    // When waited for, the error sound follows the end of the alert; otherwise the alert is only
    // started and the sound comes at once.
    if (bekle) {
        co_await m_dialogs.showAlert(baglam, baslik, mesaj, false);
        if (!ben)
            co_return;
    } else {
        m_dialogs.showAlert(baglam, baslik, mesaj, false);
    }
    m_native.sesCal(L("barkod-hata.mp3"));
}

// Refuses an item that no source line has, or a quantity above what is open on the first matching
// line. With 6 open and 4 scanned, asking for 2 passes (4 + 2 = 6) and asking for 3 is refused
// (7). With kontrol false the scanned 4 are left out, so 3 passes.
QCoro::Task<QVariantMap> KaynakliTarama::detayEkleKontrol(QVariantMap urun, bool kontrol, qint64 siteID)
{
    const double q = istenenMiktar(urun);
    const qint64 stok = ilkTamsayi(urun, "STOCKREF", "LOGICALREF");
    const qint64 birim = ilkTamsayi(urun, "UOMREF", "UNITLINEREF");
    const double toplam = kontrol ? q + tarananMiktar(stok, birim, siteID) : q;

    QList<QVariantMap> adaylar;
    for (const int i : kaynakYerleri(stok, birim))
        adaylar << kaynakSatirlari.at(i);
    // Here siteID is compared with LINETYPE. A single candidate is taken whatever its type; when
    // none of several has the type, the list becomes empty and the product is refused as a wrong
    // one.
    if (adaylar.size() >= 2 && siteID >= 0 && kurallar.satirTuruyleEslestir)
        adaylar.removeIf([siteID](const QVariantMap &k) { return tamsayi(k.value(L("LINETYPE"))) != siteID; });

    QString mesaj;
    // The tolerance absorbs binary rounding: 0.1 + 0.2 comes to slightly more than 0.3 and must
    // still fit an open quantity of 0.3.
    if (adaylar.isEmpty())
        mesaj = L("yanlis_urun_girisi");
    else if (acikMiktar(adaylar.first()) + pay < toplam)
        mesaj = L("kullanim_miktarinin_uzerine");
    QVariantMap sonuc { { L("STATUS"), mesaj.isEmpty() } };
    // The matched line is handed back even when the quantity was refused, so callers must go by
    // STATUS and not by its presence.
    if (!adaylar.isEmpty())
        sonuc.insert(L("SISTEM_SIPARISI"), adaylar.first());
    // ekle waits for this check, so with uyariBeklenir the next queued product is not looked at
    // before the alert has ended.
    if (!mesaj.isEmpty())
        co_await uyar(Static::getLangData(L("uyari")), Static::getLangData(mesaj), kurallar.uyariBeklenir);
    co_return sonuc;
}

void KaynakliTarama::detayEkle(QVariantMap urun, bool specode5, qint64 siteID, std::optional<M_SERILOT_BELGE> seriLot,
    std::optional<QVariantMap> varyant)
{
    m_sira.append(Bekleyen { std::move(urun), specode5, siteID, std::move(seriLot), std::move(varyant) });
    // A running loop picks up the new entry by itself. A second loop would let two products be
    // checked against the same scanned quantity.
    if (m_hazir && !m_calisiyor)
        calistir();
}

QCoro::Task<void> KaynakliTarama::calistir()
{
    QPointer<KaynakliTarama> ben(this);
    m_calisiyor = true;
    while (!m_sira.isEmpty()) {
        Bekleyen b = m_sira.takeFirst();
        co_await ekle(std::move(b));
        if (!ben)
            co_return;
    }
    // Cleared before the signal, so that a waiter in eklemelerBitsin finds the queue idle when it
    // looks again.
    m_calisiyor = false;
    Q_EMIT bosaldi();
}

QCoro::Task<void> KaynakliTarama::ekle(Bekleyen b)
{
    QPointer<KaynakliTarama> ben(this);
    QVariantMap kopya = b.urun;
    for (const char *a : { "TRACKTYPE", "CANCONFIGURE" })
        if (!kopya.contains(L(a)) || kopya.value(L(a)).isNull())
            kopya.insert(L(a), qint64(0));
    if (kurallar.satisOnayiHerEklemede && satisOnayi && Static::ayarlarJson().value(L("SALE_MODAL")).toBool()) {
        const std::optional<QVariantMap> secim = co_await satisOnayi(kopya, istenenMiktar(kopya));
        // A closed confirmation or an explicit no drops the product, while an answer without
        // "ekle" counts as yes. An empty "miktar" becomes 1.
        if (!ben || !secim || !secim->value(L("ekle"), true).toBool())
            co_return;
        kopya.insert(L("AMOUNT"), bos(secim->value(L("miktar"))) ? 1.0 : sayi(secim->value(L("miktar")), 1));
        // the line write would take a picked row's own quantity over the confirmed one
        kopya.remove(L("EKLENEN_MIKTAR"));
    }
    // Comes after the confirmation, so the quantity checked is the confirmed one, and
    // istenenMiktar gives the same value for the write below.
    const QVariantMap k = co_await detayEkleKontrol(kopya, true, b.siteID);
    if (!ben || !k.value(L("STATUS")).toBool())
        co_return;
    Ekleme e;
    e.urun = kopya;
    e.miktar = istenenMiktar(kopya);
    e.kaynak = k.value(L("SISTEM_SIPARISI")).toMap();
    e.specode5 = b.specode5;
    e.siteID = b.siteID;
    e.seriLot = std::move(b.seriLot);
    e.varyant = std::move(b.varyant);
    int r = 0;
    if (kaydet) {
        r = co_await kaydet(std::move(e));
        if (!ben)
            co_return;
    }
    // Runs whatever the write answered and before the next entry is taken, so that the next check
    // counts what was just stored.
    if (listele) {
        co_await listele();
        if (!ben)
            co_return;
    }
    // a refused or cancelled add stays silent
    if (r == 1 && kurallar.basariSesi)
        m_native.sesCal(L("barkod-basarili.mp3"));
}

QCoro::Task<void> KaynakliTarama::eklemelerBitsin()
{
    QPointer<KaynakliTarama> ben(this);
    // Entries queued before hazirla do not count, as nothing runs them yet. The condition is
    // tested again after the signal because new adds may have been queued meanwhile.
    while (ben && (m_calisiyor || (m_hazir && !m_sira.isEmpty())))
        co_await qCoro(this, &KaynakliTarama::bosaldi);
}

void KaynakliTarama::bitir()
{
    mesgul = false;
    if (aramaBitti)
        aramaBitti();
}

QCoro::Task<void> KaynakliTarama::stokAra(std::optional<QString> aranan, qint64 siteID, bool specode5, qint64 stokID)
{
    QPointer<KaynakliTarama> ben(this);
    // The field is read before the wait for hazirla, so the search uses the text as it stood when
    // it was asked for.
    QString metin = aranan ? *aranan : (alanMetni ? alanMetni() : QString());
    if (!m_hazir) {
        co_await qCoro(this, &KaynakliTarama::hazirOldu);
        if (!ben)
            co_return;
    }

    // A call with a known item skips this look-up. Once taken, this branch ends the search even
    // without a result and does not go on to the ordinary one.
    if (seriVaryantAra && aramaParametreleri.value(L("SERI_VARYANT_ARAMA")).toBool() && stokID < 1) {
        const std::optional<SeriVaryantSonucu> s = co_await seriVaryantAra(metin);
        if (!ben)
            co_return;
        if (s && s->stok && !s->stok->isEmpty())
            detayEkle(*s->stok, false, 0, s->seriLot, s->varyant);
        bitir();
        co_return;
    }

    const AramaMetni a = FaturaFisIslemleriPageState::aramaMetniCoz(metin, QVariantMap());
    if (a.hataliBarkod) {
        if (kurallar.hataliBarkodBeklenir) {
            co_await m_dialogs.showAlert(
                baglam, Static::getLangData(L("Uyarı")), Static::getLangData(L("Hatalı barkod")), false);
            if (!ben)
                co_return;
        } else {
            m_dialogs.showAlert(baglam, Static::getLangData(L("Uyarı")), Static::getLangData(L("Hatalı barkod")), false);
        }
    }

    QList<QVariantMap> bulunan;
    if (ara) {
        bulunan = co_await ara(a.metin, stokID);
        if (!ben)
            co_return;
    }
    if (bulunan.size() == 1) {
        const QVariantMap satir = bulunan.first();
        QVariantMap urun
            = satir.value(L("STOK_KARTI")).typeId() == QMetaType::QVariantMap ? satir.value(L("STOK_KARTI")).toMap() : satir;
        bool ekleVar = true;
        double miktar = a.miktar.value_or(1);
        // Asked here only when ekle will not ask, otherwise the user would confirm the same
        // product twice. Unlike in ekle, an answer without "ekle" means no here.
        if (satisOnayi && !kurallar.satisOnayiHerEklemede && Static::ayarlarJson().value(L("SALE_MODAL")).toBool()) {
            const std::optional<QVariantMap> secim = co_await satisOnayi(urun, miktar);
            if (!ben)
                co_return;
            ekleVar = secim && secim->value(L("ekle")).toBool();
            miktar = secim ? sayi(secim->value(L("miktar"))) : 0;
        }
        urun.insert(L("AMOUNT"), miktar);
        if (ekleVar)
            detayEkle(urun, specode5, siteID);
    } else if (bulunan.isEmpty()) {
        KwDialogs::snackBar(
            Static::getLangData(kurallar.bulunamadiBasligi), Static::getLangData(L("urun_bulunamadi")), 2000);
        if (kurallar.bulunamadiSesi)
            m_native.sesCal(L("barkod-hata.mp3"));
    } else if (urunSec) {
        const QList<QVariantMap> secilen = co_await urunSec(bulunan);
        if (!ben)
            co_return;
        // each row brings its own quantity, not the scale's
        for (const QVariantMap &u : secilen)
            detayEkle(u, false, siteID);
    }
    bitir();
}

QCoro::Task<void> KaynakliTarama::detayEkleClick(QVariantMap kaynak)
{
    QPointer<KaynakliTarama> ben(this);
    QPointer<QWidget> b = baglam;
    m_dialogs.showLoading(b);
    // No text is passed, so the search field's text is used together with the item of the tapped
    // line. The line type goes in as siteID, by which the check picks among several source lines
    // of the item.
    co_await stokAra(std::nullopt, tamsayi(kaynak.value(L("LINETYPE"))), true,
        tamsayi(kaynak.value(kurallar.kaynakUrunAnahtari), -1));
    if (!ben)
        co_return;
    m_dialogs.closeLoading(b);
}

QCoro::Task<void> KaynakliTarama::barkodOkut()
{
    QPointer<KaynakliTarama> ben(this);
    const QString kod = co_await Ortak::barcodeScanner();
    if (!ben || kod.isEmpty())
        co_return;
    if (kurallar.kameraBeklenir)
        co_await stokAra(kod);
    else
        stokAra(kod);
}
