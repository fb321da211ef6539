/*
 * Loads, sorts, filters and opens the order and slip lists of controlled dispatch. Two of the
 * lists share a base that sorts rows by DOCTRACKINGNR, lets them be dragged and posts the new
 * order; the third list has no ordering and instead splits its slips into two groups by SPECODE. A
 * load takes a number from m_yuklemeler, awaits the service, and replaces satirlar only if the
 * object still exists, no newer load has begun and an answer came. Opening a row awaits the page
 * and then loads the list again, so changes made there show up.
 */
#include "KontrolluSevkListeState.h"

#include "KavDeger.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <algorithm>

using namespace KavDeger;

namespace {

QString takipNo(const QVariantMap &m)
{
    // A missing key and a null value both become the text "null", which numarasiz treats like an
    // empty one, so a row without a number is recognised in whichever form it arrives.
    const QVariant v = m.value(L("DOCTRACKINGNR"));
    return v.isNull() ? L("null") : v.toString();
}

bool numarasiz(const QString &t)
{
    return t.isEmpty() || t == QLatin1String("null");
}

// The menu record's name, which is a language key (the page's component) or the company's
// own text, read like the dispatch home's tiles.
QString menuAdi(const QString &bilesen)
{
    const QString ad = Yetki().menuGetirPageComponent(bilesen).toMap().value(L("PAGE_NAME")).toString();
    return ad.isEmpty() ? Static::getLangData(L("kontrollu_sevkiyat")) : Static::getLangData(ad);
}

} // namespace

TakipNoSiraliListe::TakipNoSiraliListe(QString kayitTuru, QObject *parent)
    : QObject(parent)
    , m_kayitTuru(std::move(kayitTuru))
{
}

bool TakipNoSiraliListe::oncekiMi(const QVariantMap &a, const QVariantMap &b)
{
    const QString ta = takipNo(a);
    const QString tb = takipNo(b);
    // The left row is tested first so that two unnumbered rows give false both ways round and
    // count as equal; std::stable_sort needs such a consistent ordering. Swapping the two tests
    // would make each of them precede the other.
    if (numarasiz(ta))
        return false;
    if (numarasiz(tb))
        return true;
    bool ok = false;
    qint64 na = ta.trimmed().toLongLong(&ok);
    if (!ok)
        na = 0;
    qint64 nb = tb.trimmed().toLongLong(&ok);
    if (!ok)
        nb = 0;
    // Compared as numbers, not text: "9" comes before "10". Text such as "A5" counts as 0 and so
    // stands ahead of the positive numbers, yet still before the unnumbered rows.
    return na < nb;
}

void TakipNoSiraliListe::sirala(QList<QVariantMap> &l)
{
    std::stable_sort(l.begin(), l.end(), &TakipNoSiraliListe::oncekiMi);
}

void TakipNoSiraliListe::tasi(int eski, int yeni)
{
    if (eski < 0 || eski >= satirlar.size())
        return;
    // Taking the row out shifts those after it up by one, so a downward target drops by one. In a
    // list of four, dragging row 0 to 3 moves it to index 2, just before the row that was at 3; a
    // drop at 4, past the end, becomes 3.
    if (eski < yeni)
        --yeni;
    yeni = std::clamp(yeni, 0, int(satirlar.size()) - 1);
    satirlar.move(eski, yeni);
    Q_EMIT degisti();
}

bool TakipNoSiraliListe::siralamaYetkisi()
{
    // A missing level yields an empty map, so the chain can be followed without checks in between;
    // the right is granted only when the last value reads as 1.
    const QVariant v = Yetki()
                           .kayitliBelge()
                           .value(L("YETKI_ROOT"))
                           .toMap()
                           .value(L("BELGE_YETKI"))
                           .toMap()
                           .value(L("SEVKIYAT_BELGE_SIRALAMA"));
    return tamsayi(v) == 1;
}

namespace {

// A code the service gave gets the fixed text; a request that failed on the way (no answer,
// an unreadable one) shows its own error.
QString gonderimHatasi(const IslemSonucu &s)
{
    const QString hata = s.servisKodu ? QString() : s.SonucJSON.toString();
    return hata.isEmpty() ? Static::getLangData(L("Sunucudan yanıt alınamadı")) : hata;
}

} // namespace

QCoro::Task<void> TakipNoSiraliListe::toggleEditingMode()
{
    QPointer<TakipNoSiraliListe> ben(this);
    // The mode flips and is announced before the question, so the list has already left editing
    // while the user decides. A refusal sends nothing and leaves the rows in their dragged order
    // on screen.
    duzenlemeModu = !duzenlemeModu;
    Q_EMIT degisti();
    if (duzenlemeModu)
        co_return;
    const bool evet = co_await m_dialogs.showAlert(baglam, Static::getLangData(L("Belge Sıralamasını Kaydet")),
        Static::getLangData(L("Belge sıralamasını kaydetmek istiyor musunuz?")), true);
    if (!ben || !evet)
        co_return;
    co_await updateDocTrackingNumbers();
}

QCoro::Task<void> TakipNoSiraliListe::updateDocTrackingNumbers()
{
    QPointer<TakipNoSiraliListe> ben(this);
    // The whole list is sent, in screen order. Dragging does not rewrite DOCTRACKINGNR in the
    // rows, so the new arrangement is carried only by their position in this array.
    QVariantList l;
    for (const QVariantMap &m : std::as_const(satirlar))
        l << m;
    const KavHttp::Form form { { L("siparisler"), QString::fromUtf8(KavJson::yaz(l)) }, { L("type"), m_kayitTuru } };
    HttpPostSecenekleri sec;
    sec.showLoading = true;
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/Belge/UpdateDocTrackingNumbers"), form, sec);
    if (!ben)
        co_return;
    if (s.kod() == 1)
        KwDialogs::snackBar(Static::getLangData(L("Bilgi")),
            Static::getLangData(L("Belge takip numaraları başarıyla güncellendi.")), 3000, QColor(0x4C, 0xAF, 0x50));
    else
        KwDialogs::snackBar(Static::getLangData(L("Hata")), gonderimHatasi(s), 3000, QColor(0xF4, 0x43, 0x36));
}

KontrolluSevkSiparisPageState::KontrolluSevkSiparisPageState(qint64 tur_, QString menuBileseni_, QObject *parent)
    : TakipNoSiraliListe(L("1"), parent)
    , tur(tur_)
    , menuBileseni(std::move(menuBileseni_))
{
}

QString KontrolluSevkSiparisPageState::baslik() const
{
    return menuAdi(menuBileseni);
}

QCoro::Task<void> KontrolluSevkSiparisPageState::sistemSiparisleriGetir()
{
    QPointer<KontrolluSevkSiparisPageState> ben(this);
    const quint64 no = m_yuklemeler.basla();
    const std::optional<QList<QVariantMap>> gelen = co_await m_sevk.getLogoSiparisleri(tarih1, tarih2, aranan);
    // Two quick searches can be answered out of order; the older answer is dropped here. An empty
    // result object leaves the present rows alone, and it must be ruled out before gelen is
    // dereferenced below.
    if (!ben || !m_yuklemeler.enYeni(no) || !gelen)
        co_return;
    QList<QVariantMap> l;
    // An order of 10 with 4 shipped stays; with 10 or more shipped it is left out.
    for (const QVariantMap &m : *gelen)
        if (Ortak::inputFormatMoney(m.value(L("TOPLAM_MIKTAR"))) > Ortak::inputFormatMoney(m.value(L("SEVKEDILEN_MIKTAR"))))
            l << m;
    // Sorting follows the numbers the service returned, so an arrangement that was dragged but not
    // saved does not survive a reload.
    sirala(l);
    satirlar = l;
    Q_EMIT degisti();
}

QList<QVariantMap> KontrolluSevkSiparisPageState::satislar() const
{
    QList<QVariantMap> l;
    for (const QVariantMap &m : satirlar)
        if (tamsayi(m.value(L("TRCODE"))) == 1)
            l << m;
    return l;
}

QList<QVariantMap> KontrolluSevkSiparisPageState::satinalmalar() const
{
    QList<QVariantMap> l;
    // Whatever is not TRCODE 1 lands here, so each row appears in exactly one of the two tabs.
    for (const QVariantMap &m : satirlar)
        if (tamsayi(m.value(L("TRCODE"))) != 1)
            l << m;
    return l;
}

QString KontrolluSevkSiparisPageState::aciklamaGetir(const QVariantMap &m)
{
    const double siparis = Ortak::inputFormatMoney(m.value(L("TOPLAM_MIKTAR")));
    const double sevk = Ortak::inputFormatMoney(m.value(L("SEVKEDILEN_MIKTAR")));
    if (sevk == 0)
        return L("henuz_sevkiyat_yapilmamis");
    // CLOSED outweighs the quantities: an order of 10 with 6 shipped reads as fully shipped once
    // closed. With nothing shipped the earlier test has already answered, closed or not.
    if (siparis - sevk == 0 || tamsayi(m.value(L("CLOSED"))) == 1)
        return L("tumu_sevk_edilmis");
    return L("bir_kismi_sevk_edilmis");
}

QColor KontrolluSevkSiparisPageState::ikonRengi(const QVariantMap &m)
{
    const double siparis = Ortak::inputFormatMoney(m.value(L("TOPLAM_MIKTAR")));
    const double sevk = Ortak::inputFormatMoney(m.value(L("SEVKEDILEN_MIKTAR")));
    if (sevk == 0)
        return QColor(0x9E, 0x9E, 0x9E);
    // Any difference between the two quantities gives this colour, shipping more than ordered
    // included; the theme colour is left for an exact match.
    if (siparis - sevk != 0)
        return QColor(0x67, 0x3A, 0xB7);
    return Static::renkGetir();
}

QCoro::Task<void> KontrolluSevkSiparisPageState::siparisAc(QVariantMap satir, qint64 sekme)
{
    QPointer<KontrolluSevkSiparisPageState> ben(this);
    // the edit list holds both tabs: a purchase order keeps its direction
    if (sekme == 0)
        sekme = tamsayi(satir.value(L("TRCODE"))) == 1 ? 1 : 2;
    const QVariantMap a { { L("siparis"), satir }, { L("tur"), tur }, { L("yon"), sekme } };
    co_await SayfaKayitlari::ac(baglam, L("KontrolluOnaySiparisPage"), a);
    if (!ben)
        co_return;
    co_await sistemSiparisleriGetir();
}

KontrolluSevkStokFisPageState::KontrolluSevkStokFisPageState(qint64 tur_, QString menuBileseni_, QObject *parent)
    : TakipNoSiraliListe(L("2"), parent)
    , tur(tur_)
    , menuBileseni(std::move(menuBileseni_))
{
}

QString KontrolluSevkStokFisPageState::baslik() const
{
    return menuAdi(menuBileseni);
}

QCoro::Task<void> KontrolluSevkStokFisPageState::fisleriGetir()
{
    QPointer<KontrolluSevkStokFisPageState> ben(this);
    const quint64 no = m_yuklemeler.basla();
    const std::optional<QList<QVariantMap>> gelen = co_await m_sevk.getLogoFisleri(tarih1, aranan, 0, tarih2);
    if (!ben || !m_yuklemeler.enYeni(no) || !gelen)
        co_return;
    // No row is filtered out here, unlike the orders: the list shows what the service returned,
    // sorted.
    QList<QVariantMap> l = *gelen;
    sirala(l);
    satirlar = l;
    Q_EMIT degisti();
}

QCoro::Task<void> KontrolluSevkStokFisPageState::fisAc(QVariantMap satir)
{
    QPointer<KontrolluSevkStokFisPageState> ben(this);
    const QVariantMap a { { L("fis"), satir }, { L("tur"), tur } };
    co_await SayfaKayitlari::ac(baglam, L("KontrolluOnayStokFisPage"), a);
    if (!ben)
        co_return;
    co_await fisleriGetir();
}

KontrolluSevkStokFisIrsaliyeKontrolPageState::KontrolluSevkStokFisIrsaliyeKontrolPageState(qint64 tur_, QObject *parent)
    : QObject(parent)
    , tur(tur_)
{
}

bool KontrolluSevkStokFisIrsaliyeKontrolPageState::gruptaMi(const QVariantMap &m, int grup)
{
    const QVariant v = m.value(L("SPECODE"));
    // A slip whose SPECODE is missing or null belongs to neither group, whereas an empty text
    // counts as still to be prepared. The test has to come before toString, which would turn both
    // cases into an empty text.
    if (!v.isValid() || v.isNull())
        return false;
    const QString k = v.toString();
    if (grup == 1)
        return k == QLatin1String("HAZIR");
    return k.isEmpty() || k == QLatin1String("WEB");
}

QString KontrolluSevkStokFisIrsaliyeKontrolPageState::turEtiketi(const QVariantMap &m)
{
    const qint64 t = tamsayi(m.value(L("TRCODE")));
    if (t == 1)
        return L("Satınalma Faturası");
    if (t == 7 || t == 8)
        return L("Satış Faturası");
    return L("Diğer");
}

bool KontrolluSevkStokFisIrsaliyeKontrolPageState::baskaKullanicida(const QVariantMap &m)
{
    const QString sahip = m.value(L("DOCODE")).toString();
    const QString ben = KavLocalStorage().storagePersonelGetirMapped().value(L("SLSMAN_USERNAME")).toString();
    // A slip with an empty DOCODE is claimed by nobody and raises no question; otherwise the name
    // must match the signed-in user's exactly, letter case included.
    return !sahip.isEmpty() && sahip != ben;
}

qint64 KontrolluSevkStokFisIrsaliyeKontrolPageState::belgeTuru() const
{
    // Reverses belgeTuruSec: the list 1, 7, 8 reads back as 0 and the single code 8 as 8. An empty
    // list also gives 0, since value returns a default when the index is out of range.
    return trCodeList.size() > 1 ? 0 : trCodeList.value(0);
}

void KontrolluSevkStokFisIrsaliyeKontrolPageState::belgeTuruSec(qint64 deger)
{
    trCodeList = deger == 0 ? QList<qint64> { 1, 7, 8 } : QList<qint64> { deger };
}

QVariantList KontrolluSevkStokFisIrsaliyeKontrolPageState::belgeTurleri()
{
    QVariantList l;
    const std::pair<int, const char *> turler[] = { { 0, "Tümü" }, { 1, "Satınalma Faturası" },
        { 7, "Perakende Satış Faturası" }, { 8, "Toptan Satış Faturası" } };
    for (const auto &t : turler)
        l << QVariantMap { { L("ID"), t.first }, { L("NAME"), Static::getLangData(L(t.second)) } };
    return l;
}

QCoro::Task<void> KontrolluSevkStokFisIrsaliyeKontrolPageState::fisleriGetir()
{
    QPointer<KontrolluSevkStokFisIrsaliyeKontrolPageState> ben(this);
    qint64 belge = 0;
    if (tur == 2) {
        title = L("Fatura");
        belge = 1;
    }
    // Copied before the await, so the answer is filtered by the group that was chosen when the
    // request started. Switching groups therefore needs a new fisleriGetir, which also makes the
    // older answer stale.
    const int istenenGrup = grup;
    const quint64 no = m_yuklemeler.basla();
    const std::optional<QList<QVariantMap>> gelen
        = co_await m_sevk.getLogoFisleri(tarih1, aranan, belge, tarih2, trCodeList);
    if (!ben || !m_yuklemeler.enYeni(no) || !gelen)
        co_return;
    QList<QVariantMap> l;
    for (const QVariantMap &m : *gelen)
        if (gruptaMi(m, istenenGrup))
            l << m;
    satirlar = l;
    Q_EMIT degisti();
}

QCoro::Task<void> KontrolluSevkStokFisIrsaliyeKontrolPageState::fisAc(QVariantMap satir)
{
    QPointer<KontrolluSevkStokFisIrsaliyeKontrolPageState> ben(this);
    // Prepared slips open in the online detail page in delivery mode, without the ownership
    // question; those still to be prepared go to the scanning page, open for editing.
    if (grup == 1) {
        const QVariantMap a { { L("belgeTuru"), 3 }, { L("satir"), satir }, { L("onayModu"), false },
            { L("teslimModu"), true } };
        co_await SayfaKayitlari::ac(baglam, L("BelgeDetayOnlinePage"), a);
    } else {
        // the claim is advisory: the service decides who may change the slip
        if (baskaKullanicida(satir)) {
            const bool evet = co_await m_dialogs.showAlert(baglam, Static::getLangData(L("Uyarı")),
                Static::getLangData(L("Fiş başka bir kullanıcı tarafından üstlenmiş. Devam etmek istiyor musunuz?")),
                true);
            // A refusal ends here, before the page opens and without reloading the list.
            if (!ben || !evet)
                co_return;
        }
        const QVariantMap a { { L("fis"), satir }, { L("tur"), tur }, { L("sadeceOku"), false } };
        co_await SayfaKayitlari::ac(baglam, L("KontrolluOnayStokFisManuelPage"), a);
    }
    if (!ben)
        co_return;
    co_await fisleriGetir();
}
