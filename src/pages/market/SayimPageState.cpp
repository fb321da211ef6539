/*
 * Counts one product at a time into a warehouse: a typed or scanned text is resolved to item rows,
 * the chosen row waits in urun with its quantity, and the count goes to the service as a form.
 * stokAra finds the rows; detayEkle then sends the row at once, adds it to the waiting one or puts
 * it on display; kaydet sends what is displayed, and topluEkle sends several picks together.
 * seciliDepo, filled by the constructor and depoSec, is shared by the stock lookup and the form.
 * The coroutines that touch fields after a wait hold a QPointer to the state and stop when it is
 * gone.
 */
#include "SayimPageState.h"

#include "KavMetin.h"
#include "KwKaydedilmemis.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPageState.h"
#include "KavDeger.h"
#include "M_CLCARD.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <vector>

namespace {

using KavDeger::bos;
using KavDeger::sayi;
using KavDeger::tamsayi;

// The key is read as UTF-8 because several keys are Turkish text with letters outside ASCII.
QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

// A value that reads as a whole number goes out in plain digits, so 42.0 becomes "42"; other text,
// such as "A12", passes unchanged. An empty value is replaced by bosken, which lets the caller
// choose between an empty field and "0".
QString refMetni(const QVariant &v, const QString &bosken)
{
    if (bos(v))
        return bosken;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? QString::number(n) : v.toString();
}

// A found row is the item row itself or carries it under STOK_KARTI.
QVariantMap kalemSatiri(const QVariantMap &satir)
{
    if (satir.value(L("STOK_KARTI")).typeId() != QMetaType::QVariantMap)
        return satir;
    QVariantMap k = satir.value(L("STOK_KARTI")).toMap();
    // stokAra reads the picked quantity from the returned row, so one noted on the outer row has
    // to move inward or it would fall back to 1.0. A quantity already on the item row wins.
    if (!k.contains(L("EKLENEN_MIKTAR")) && satir.contains(L("EKLENEN_MIKTAR")))
        k.insert(L("EKLENEN_MIKTAR"), satir.value(L("EKLENEN_MIKTAR")));
    return k;
}

} // namespace

// The user's own warehouse number is the first preset, and depoSec may override it. NAME starts
// empty and is filled only when a full warehouse row is chosen.
SayimPageState::SayimPageState(qint64 logicalRef, qint64 depoNr, QWidget *baglam, QObject *parent)
    : QObject(parent), logicalRef(logicalRef), depoNr(depoNr), m_baglam(baglam)
{
    const QVariant kendi = m_localStorage.storagePersonelGetirMapped().value(L("WAREHOUSE_REF"));
    if (!bos(kendi))
        seciliDepo.insert(L("NR"), kendi);
    seciliDepo.insert(L("NAME"), QString());
}

// Neither task is awaited: a QCoro task runs at once up to its first wait, so the warehouse
// question does not hold up the item lookup. A logicalRef of zero or less, such as -1, means no
// opening item.
void SayimPageState::ac()
{
    if (logicalRef > 0)
        stokAra(QString());
    depoSec();
}

// Fixed notation with ten decimals avoids an exponent, then the trailing zeros are cut. For 24
// that leaves "24.", and the zero put back gives "24.0"; for 1.5 the cut stops at the 5.
QString SayimPageState::ondalikMetin(double d)
{
    // Minus zero compares equal to 0 too, so it is also sent as "0.0".
    if (d == 0)
        return L("0.0");
    QString s = QString::number(d, 'f', 10);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s += QLatin1Char('0');
    return s;
}

KavHttp::Form SayimPageState::sayimKaydi(
    const QVariantMap &urun, const QVariantMap &depo, const QString &aciklama, const QVariant &clientId)
{
    // a missing or zero factor counts as 1: the quantity must stay a number
    double f1 = sayi(urun.value(L("ITEMUNIT_CONVFACT1")), 0);
    double f2 = sayi(urun.value(L("ITEMUNIT_CONVFACT2")), 0);
    if (f1 == 0)
        f1 = 1;
    if (f2 == 0)
        f2 = 1;
    // Converts from the item's chosen unit by f2 / f1: an AMOUNT of 3 with factors 1 and 12
    // becomes 36 and is sent as "36.0". A missing AMOUNT counts as 1.
    const double miktar = sayi(urun.value(L("AMOUNT")), 1.0) * (f2 / f1);
    return { { L("miktar"), ondalikMetin(miktar) }, { L("clientId"), refMetni(clientId, QString()) },
        { L("stockRef"), refMetni(urun.value(L("LOGICALREF")), QString()) },
        { L("depoNr"), refMetni(depo.value(L("NR")), QString()) }, { L("aciklama"), aciklama },
        { L("varyantId"), refMetni(urun.value(L("VARIANTREF")), L("0")) } };
}

// Leaves aramaMetni alone: stokAra clears it when the service finds nothing, but keeps it when the
// picker returns no rows.
void SayimPageState::bulunamadi()
{
    KwDialogs::snackBar(D("bilgi"), D("urun_bulunamadi"), 2000);
    m_native.sesCal(L("barkod-hata.mp3"));
}

// The flag is set before the search starts because the task is not awaited, and a second press
// would otherwise start another one beside it. stokAra clears it at its end.
void SayimPageState::urunSecButonu()
{
    if (aramaMesgul)
        return;
    aramaMesgul = true;
    Q_EMIT degisti();
    stokAra();
}

// One row found goes straight to detayEkle, none is reported, and several open the picker, whose
// choice goes to detayEkle or, after a question, to topluEkle. The loading display stays up until
// the chosen path has ended.
QCoro::Task<void> SayimPageState::stokAra(std::optional<QString> aranan)
{
    QPointer<SayimPageState> ben(this);
    // A text that was passed in wins even when it is empty: ac() passes an empty one so that the
    // opening item is looked up by logicalRef and not by what the search field holds.
    const QString metin = aranan.value_or(aramaMetni);
    m_dialogs.showLoading(m_baglam);
    const AramaMetni a = FaturaFisIslemleriPageState::aramaMetniCoz(metin, QVariantMap());
    if (a.hataliBarkod)
        m_dialogs.showAlert(m_baglam, D("Uyarı"), D("Hatalı barkod"), false);
    // The parsed text may carry a quantity beside the code; without one a read counts as 1.
    const double miktar = a.miktar.value_or(1);
    const QList<QVariantMap> bulunan = co_await m_back.stokAra(
        a.metin, M_CLCARD(), -1, std::nullopt, false, true, false, logicalRef > 0 ? logicalRef : -1);
    if (!ben)
        co_return;
    if (bulunan.size() == 1) {
        QVariantMap k = kalemSatiri(bulunan.first());
        k.insert(L("AMOUNT"), miktar);
        co_await detayEkle(k);
        if (!ben)
            co_return;
    } else if (bulunan.isEmpty()) {
        bulunamadi();
        aramaMetni.clear();
    } else {
        QVariantList satirlar;
        for (const QVariantMap &s : bulunan)
            satirlar << s;
        const QVariantMap argumanlar { { L("cokluUrunSecimi"), true }, { L("onlineArama"), true },
            { L("sayfaModu"), qint64(1) }, { L("belgeTipi"), qint64(2) }, { L("bulunanUrunler"), satirlar },
            { L("haricUrunRefleri"), QVariantList() }, { L("tumunuSecGoster"), false } };
        const QVariant sonuc = co_await SayfaKayitlari::ac(m_baglam, L("StokListePage"), argumanlar);
        if (!ben)
            co_return;
        QList<QVariantMap> secilen;
        // Each picked row brings its own quantity in EKLENEN_MIKTAR, so the quantity parsed from
        // the search text applies only when a single row was found.
        for (const QVariant &v : sonuc.toList()) {
            QVariantMap k = kalemSatiri(v.toMap());
            k.insert(L("AMOUNT"), sayi(k.value(L("EKLENEN_MIKTAR")), 1.0));
            secilen << k;
        }
        // A picker closed without a choice gives an empty list as well, and is reported like a
        // search without a result.
        if (secilen.isEmpty()) {
            bulunamadi();
        } else if (secilen.size() == 1) {
            co_await detayEkle(secilen.first());
            if (!ben)
                co_return;
        } else {
            // Several picks are sent without stopping for a quantity each, hence one question for
            // all of them. A refusal leaves the product on display as it was.
            const bool evet = co_await m_dialogs.showAlert(m_baglam, D("Uyarı"),
                QString::number(secilen.size())
                    + D("  adet ürünün sayımı toplu olarak eklenecektir. Onaylıyor musunuz?"),
                true);
            if (!ben)
                co_return;
            if (evet) {
                co_await topluEkle(secilen);
                if (!ben)
                    co_return;
            }
        }
    }
    m_dialogs.closeLoading(m_baglam);
    aramaMesgul = false;
    Q_EMIT degisti();
}

// The answers are awaited in list order, so index i ties an answer to its row. A refused row does
// not stop the others; only the first refusal is kept for the alert.
QCoro::Task<void> SayimPageState::topluEkle(QList<QVariantMap> satirlar)
{
    QPointer<SayimPageState> ben(this);
    // every request starts before the first answer arrives, each with its own row
    std::vector<QCoro::Task<IslemSonucu>> istekler;
    for (const QVariantMap &s : satirlar) {
        urun = s;
        istekler.push_back(gonder(s));
    }
    std::optional<QVariantMap> ilkHatali;
    IslemSonucu ilkCevap;
    for (size_t i = 0; i < istekler.size(); ++i) {
        // A task cannot be copied, so it is moved out of the vector to be awaited. An answer that
        // arrived earlier stays in its task until its turn.
        const IslemSonucu cevap = co_await std::move(istekler[i]);
        if (!ben)
            co_return;
        if (cevap.basarili()) {
            KwDialogs::snackBar(D("bilgi"), D("islem_basarili"), 2000);
        } else if (!ilkHatali) {
            ilkHatali = satirlar.at(qsizetype(i));
            ilkCevap = cevap;
        }
    }
    // If rows 2 and 4 of 5 are refused, row 2 goes on display. The description is kept as well, so
    // kaydet can send that row again with the same note.
    if (ilkHatali) {
        // the product that did not reach the list stays on display, and one alert says why
        urun = ilkHatali;
        Q_EMIT degisti();
        m_dialogs.showAlert(m_baglam, D("Uyarı"), kwIslemHatasi(D("İşlem sırasında bir hata oluştu!"), ilkCevap), false);
        co_return;
    }
    urun.reset();
    aramaMetni.clear();
    aciklamaMetni.clear();
    Q_EMIT aramaOdagi();
    Q_EMIT degisti();
}

// Decides between three cases: serial mode sends the row at once, the item already waiting gets a
// larger quantity, and a different item takes over after a question.
QCoro::Task<void> SayimPageState::detayEkle(QVariantMap satir)
{
    QPointer<SayimPageState> ben(this);
    if (seriOkumaModu) {
        // kaydet works on urun, so the row has to be placed there first. If sending fails the row
        // stays there and kaydet has already shown the alert, so nothing more is reported here.
        urun = satir;
        const bool tamam = co_await kaydet();
        if (!ben || !tamam)
            co_return;
        KwDialogs::snackBar(D("Bilgi"), satir.value(L("NAME")).toString() + D("' (1) sayım listesine eklendi."), 1000);
        co_return;
    }
    // The two defaults differ so that two rows without a LOGICALREF are not taken for the same
    // item.
    if (urun && tamsayi(urun->value(L("LOGICALREF")), -1) == tamsayi(satir.value(L("LOGICALREF")), -2)) {
        // the same item again adds what was read to the quantity waiting
        const double toplam = sayi(urun->value(L("AMOUNT")), 1.0) + sayi(satir.value(L("AMOUNT")), 1.0);
        // With 2 waiting and 3 read, the total is 5. The product, the text and the sign are set
        // from the same total so that what is shown is what will be sent.
        urun->insert(L("AMOUNT"), toplam);
        miktarMetni = Ortak::formatMiktar(toplam);
        negatif = toplam < 0;
        aramaMetni.clear();
        Q_EMIT degisti();
        Q_EMIT miktarOdagi();
        co_return;
    }
    if (urun) {
        // another item while one waits for its quantity: it is replaced only when asked
        const bool degistir = co_await m_dialogs.silmeSor(m_baglam, D("Uyarı"),
            D("sayim_bekleyen_urun_degissin_mi")
                .arg(urun->value(L("NAME")).toString(), satir.value(L("NAME")).toString()));
        if (!ben)
            co_return;
        // The waiting product keeps its quantity; only the search text is dropped, ready for the
        // next read.
        if (!degistir) {
            aramaMetni.clear();
            Q_EMIT degisti();
            Q_EMIT miktarOdagi();
            co_return;
        }
    }
    urun = satir;
    // An empty AMOUNT is shown as 1, which agrees with sayimKaydi counting a missing one as 1.
    miktarMetni = bos(satir.value(L("AMOUNT"))) ? L("1") : Ortak::formatMiktar(sayi(satir.value(L("AMOUNT")), 1.0));
    negatif = sayi(satir.value(L("AMOUNT")), 1.0) < 0;
    aramaMetni.clear();
    // The product is shown and the focus moved before the stock request, so the quantity can be
    // typed while it runs. The stock figure follows with a second degisti().
    Q_EMIT degisti();
    Q_EMIT miktarOdagi();
    co_await stokDepoMiktarGetir();
}

// Adds the stock of the selected warehouse to the displayed product as DEPO_MIKTAR. A warehouse
// missing from the answer gives 0.0.
QCoro::Task<void> SayimPageState::stokDepoMiktarGetir()
{
    QPointer<SayimPageState> ben(this);
    // The reference is remembered before the wait, so that a late answer is not written onto
    // another product.
    const qint64 ref = urun ? tamsayi(urun->value(L("LOGICALREF")), -1) : -1;
    const QVariant cevap = co_await m_stok.stokDepoDurumlariGetir(ref);
    // the product may have been counted or replaced meanwhile
    if (!ben || !urun || tamsayi(urun->value(L("LOGICALREF")), -1) != ref)
        co_return;
    double miktar = 0.0;
    for (const QVariant &v : cevap.toList()) {
        const QVariantMap s = v.toMap();
        // Both numbers must be present before they are compared: an empty one on either side must
        // not pass for a match.
        if (!bos(s.value(L("WAREHOUSE_NUMBER"))) && !bos(seciliDepo.value(L("NR")))
            && tamsayi(s.value(L("WAREHOUSE_NUMBER"))) == tamsayi(seciliDepo.value(L("NR")))) {
            miktar = sayi(s.value(L("AMOUNT")));
            break;
        }
    }
    urun->insert(L("DEPO_MIKTAR"), miktar);
    Q_EMIT degisti();
}

// The row is taken by value because the coroutine outlives the call. The form is built before the
// first wait, so a later change of warehouse or description does not reach a request already under
// way.
QCoro::Task<IslemSonucu> SayimPageState::gonder(QVariantMap u)
{
    const KavHttp::Form form
        = sayimKaydi(u, seciliDepo, aciklamaMetni, m_localStorage.storagePersonelGetirMapped().value(L("ID")));
    HttpPostSecenekleri s;
    s.showLoading = true;
    co_return co_await m_http.httpPost(L("/Malzeme/SayimKaydiEkle"), form, s);
}

// Sends the displayed product and clears it only after the service took the count. Without a
// product it returns false and shows nothing.
QCoro::Task<bool> SayimPageState::kaydet()
{
    QPointer<SayimPageState> ben(this);
    if (!urun)
        co_return false;
    const IslemSonucu cevap = co_await gonder(*urun);
    // With the state gone there is nothing left to clear, but the caller still learns what the
    // service answered.
    if (!ben)
        co_return cevap.basarili();
    if (!cevap.basarili()) {
        // the product stays on display so that the count can be sent again
        m_dialogs.showAlert(m_baglam, D("Uyarı"), kwIslemHatasi(D("İşlem sırasında bir hata oluştu!"), cevap), false);
        co_return false;
    }
    // miktarMetni and negatif are left alone; detayEkle sets both when it puts the next product up
    // for its quantity.
    urun.reset();
    aramaMetni.clear();
    aciklamaMetni.clear();
    Q_EMIT degisti();
    Q_EMIT aramaOdagi();
    KwDialogs::snackBar(D("bilgi"), D("islem_basarili"), 2000);
    co_return true;
}

QCoro::Task<void> SayimPageState::depoSec()
{
    QPointer<SayimPageState> ben(this);
    // Zero counts as a real warehouse number, so only a negative depoNr leaves the user's own
    // preset in place.
    if (depoNr >= 0)
        seciliDepo.insert(L("NR"), depoNr);
    const QList<QVariantMap> depolar = m_depo.yetkiliDepolariGetir();
    if (depolar.isEmpty()) {
        Q_EMIT degisti();
        co_return;
    }
    QVariant istenen = seciliDepo.value(L("NR"));
    if (depolar.size() > 1) {
        QVariantList ogeler;
        for (const QVariantMap &d : depolar)
            ogeler << d;
        const int r = co_await m_dialogs.showRadioAlert(
            m_baglam, D("depo_seciniz"), ogeler, bos(istenen) ? QVariant(-1) : istenen, L("NAME"), L("NR"));
        if (!ben)
            co_return;
        // A negative result means no choice was made, and the preset stays.
        if (r >= 0)
            istenen = r;
    }
    for (const QVariantMap &d : depolar) {
        // The whole row is taken, so NR and NAME belong to the same warehouse. The differing
        // defaults keep a row without a number from matching a preset that is not a number.
        if (!bos(istenen) && tamsayi(d.value(L("NR")), -1) == tamsayi(istenen, -2)) {
            seciliDepo = d;
            break;
        }
    }
    // a number outside the user's warehouses keeps the preset, its name empty
    Q_EMIT degisti();
}

// Switching off needs no question; switching on does, because from then on detayEkle sends each
// row read without waiting for a quantity.
QCoro::Task<void> SayimPageState::seriMode()
{
    QPointer<SayimPageState> ben(this);
    if (seriOkumaModu) {
        seriOkumaModu = false;
        Q_EMIT degisti();
        co_return;
    }
    const bool evet = co_await m_dialogs.showAlert(
        m_baglam, D("Uyarı"), D("Seri okuma modu aktif edilecektir. Onaylıyor musunuz?"), true);
    if (!ben)
        co_return;
    seriOkumaModu = evet;
    Q_EMIT degisti();
}

QCoro::Task<void> SayimPageState::barkodOkut()
{
    QPointer<SayimPageState> ben(this);
    const QString kod = co_await Ortak::barcodeScanner();
    // An empty code ends the scan here, since stokAra would otherwise search with an empty text.
    if (!ben || kod.isEmpty())
        co_return;
    co_await stokAra(kod);
}

// Tells a product the user has read from the one the page was opened for by comparing its
// LOGICALREF with logicalRef.
bool SayimPageState::bekleyenUrunVar() const
{
    return urun && tamsayi(urun->value(L("LOGICALREF")), -1) != logicalRef;
}

// Drops the product without sending it; the search, quantity and description texts stay.
void SayimPageState::iptal()
{
    urun.reset();
    Q_EMIT degisti();
}

// AMOUNT on the product has to follow the field, because sayimKaydi reads AMOUNT and not
// miktarMetni.
void SayimPageState::miktarDegisti(double miktar)
{
    miktarMetni = Ortak::formatMiktar(miktar);
    if (urun)
        urun->insert(L("AMOUNT"), miktar);
}

void SayimPageState::isaretDegistir()
{
    // Text that is not a number counts as 0. A 5 becomes -5 and the next press makes it 5 again,
    // while 0 stays plain 0.0 because negating it would give minus zero.
    const double d = Ortak::sayiGirdisi(miktarMetni).value_or(0);
    const double yeni = d == 0 ? 0.0 : -d;
    miktarMetni = Ortak::formatMiktar(yeni);
    if (urun)
        urun->insert(L("AMOUNT"), yeni);
    negatif = yeni < 0;
    Q_EMIT degisti();
}

void SayimPageState::klavyeDegistir()
{
    metinKlavyesi = !metinKlavyesi;
    Q_EMIT degisti();
}
