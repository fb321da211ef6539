/*
 * Fetches a salesman's day-end rows, folds them into totals and derives the print and the drawer's
 * entries from the same stored state. A fetch posts the chosen salesmen and the request fields,
 * then regroups the answer twice: by kind and currency, and by customer. Names and user records
 * are looked up in satisElemanlari, so satisElemanlariGetir has to fill that list before headings,
 * prints and drawer arguments can carry them. The degisti signal tells the view that stored state
 * has changed. Sums run in whole currency units and become decimals again only when a total row is
 * built.
 */
#include "GunSonuPageState.h"

#include "BllDovizCins.h"
#include "BllKullanici.h"
#include "KavDeger.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KavVarlik.h"
#include "KwKaydedilmemis.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <QRegularExpression>
#include <QtMath>

namespace {

QString metin(const QVariant &v)
{
    return KavDeger::bos(v) ? QString() : v.toString();
}

// Amounts are added in the company's smallest unit, so a sum has no binary remainder.
qint64 birim(double tutar)
{
    // Rounding matters here: with two decimal places 0.29 * 100 comes out just under 29, and a
    // plain cast would lose a unit. Each row is rounded before it is added.
    return qRound64(tutar * std::pow(10.0, Ortak::ondalikHaneSayisi()));
}

double tutar(qint64 birimler)
{
    // The inverse of birim, so both must use the same number of places: with two, 1234 units are
    // 12.34.
    return double(birimler) / std::pow(10.0, Ortak::ondalikHaneSayisi());
}

// Every placeholder of the map in one pass: what was put in is not read again.
QString yerlestir(const QString &metin_, const QList<QPair<QString, QString>> &degerler)
{
    QString sonuc;
    int i = 0;
    while (i < metin_.size()) {
        bool bulundu = false;
        for (const auto &d : degerler) {
            // The first match in list order wins, so a placeholder that begins another one would
            // have to stand after it. An empty placeholder matches everywhere without moving i and
            // would loop forever, hence the check.
            if (!d.first.isEmpty() && QStringView(metin_).mid(i).startsWith(d.first)) {
                sonuc += d.second;
                i += d.first.size();
                bulundu = true;
                break;
            }
        }
        if (!bulundu)
            sonuc += metin_.at(i++);
    }
    return sonuc;
}

// The text between the first and the second marker, or to the end when there is no second.
std::optional<QString> parca(const QString &sablon, const QString &isaret)
{
    const int bas = sablon.indexOf(isaret);
    if (bas < 0)
        return std::nullopt;
    // The search for the end starts behind the first marker, or that marker would be found as its
    // own end. With *x* as the marker, "a*x*b*x*c" gives "b".
    const int ic = bas + isaret.size();
    const int son = sablon.indexOf(isaret, ic);
    return son < 0 ? sablon.mid(ic) : sablon.mid(ic, son - ic);
}

QString tanimsiz(const QVariant &v)
{
    return KavDeger::bos(v) ? Static::getLangData(QStringLiteral("Tanımsız")) : v.toString();
}

QString tutarMetni(const QVariant &v)
{
    return Ortak::formatMoney(KavDeger::bos(v) ? QVariant(0) : v);
}

std::optional<QDateTime> tarihOku(const QString &t)
{
    // A text that can't be read and one that reads to an invalid date end the same way, as no
    // value.
    const auto k = KavTarih::oku(t);
    if (!k || !k->gecerli())
        return std::nullopt;
    return k->zaman;
}

QVariant tarihArgumani(const QString &t)
{
    // An unreadable date becomes an invalid QVariant, so the opened page still gets the key, but
    // without a date.
    const auto d = tarihOku(t);
    return d ? QVariant(*d) : QVariant();
}

} // namespace

GunSonuPageState::GunSonuPageState(QWidget *context_, QObject *parent)
    : QObject(parent)
    , context(context_)
{
    // One clock reading serves both ends of the range. It is taken during construction, so a clock
    // put into saat later doesn't change these two fields. The two salesman fields are only
    // starting values: gunSonuGetir overwrites them before each request.
    const QString simdi = KavTarih::servisMetni(saat());
    istek = { { L("aranan"), QString() }, { L("tarih"), simdi }, { L("tarih2"), simdi }, { L("satisElemanID"), L("-1") },
        { L("satisElemanIdList"), L("[]") } };
}

QString GunSonuPageState::dovizSimgesi(const QVariant &trcurr)
{
    return BllDovizCins::dovizBilgiGetirDovizCins(KavDeger::tamsayi(trcurr, 0)).value(L("DovizSimge")).toString();
}

QString GunSonuPageState::simgeliTutar(const QVariantMap &satir)
{
    const QString simge = satir.value(L("DOVIZ")).toString();
    return (simge.isEmpty() ? QString() : simge + QLatin1Char(' ')) + tutarMetni(satir.value(L("TOTAL")));
}

QList<QVariantMap> GunSonuPageState::turlereGore(const QList<QVariantMap> &satirlar)
{
    // a kind is totalled per currency: a sale of 100 TL and one of 50 USD are no 150
    QStringList sira;
    // The hash has no order of its own; sira remembers in which order the keys first appeared.
    QHash<QString, qint64> toplamlar;
    QHash<QString, QVariantMap> ilkSatir;
    for (const QVariantMap &s : satirlar) {
        // The null character keeps the two parts apart: without it, kind "A1" with currency "2"
        // and kind "A" with currency "12" would share the key "A12".
        const QString k = metin(s.value(L("ISLEM_ADI"))) + QChar(0) + metin(s.value(L("TRCURR")));
        // This must be asked before the sum below, because operator[] inserts the key.
        if (!toplamlar.contains(k)) {
            sira << k;
            ilkSatir.insert(k, s);
        }
        // A new key starts at 0. With two decimal places, 10.10 and 20.20 add up as 1010 + 2020 =
        // 3030 and are shown as 30.30.
        toplamlar[k] += birim(Ortak::inputFormatMoney(s.value(L("AMOUNT"))));
    }
    QList<QVariantMap> l;
    for (const QString &k : sira) {
        const QVariantMap &s = ilkSatir[k];
        // The name is passed on as it came, even when empty; the print puts its "undefined" text
        // in later through tanimsiz.
        l << QVariantMap { { L("NAME"), s.value(L("ISLEM_ADI")) }, { L("TOTAL"), tutar(toplamlar.value(k)) },
            { L("TRCURR"), s.value(L("TRCURR")) }, { L("DOVIZ"), dovizSimgesi(s.value(L("TRCURR"))) } };
    }
    return l;
}

QList<QList<QVariantMap>> GunSonuPageState::carilereGore(const QList<QVariantMap> &satirlar)
{
    QStringList cariSirasi;
    QHash<QString, QStringList> icSira;
    QHash<QString, QVariantMap> ilkSatir; // by customer and inner key
    QHash<QString, qint64> toplamlar;
    for (const QVariantMap &s : satirlar) {
        const QString cari = metin(s.value(L("CL_DEFINITION")));
        const QString ic = metin(s.value(L("ISLEM_ADI"))) + QLatin1Char('-') + metin(s.value(L("TRCURR")));
        // A customer not yet in icSira has no row in ilkSatir either, so the branch below enters
        // it in the same pass and it joins cariSirasi only once.
        if (!icSira.contains(cari))
            cariSirasi << cari;
        // The customer is part of the key, so the same kind and currency at two customers gives
        // two sums.
        const QString anahtar = cari + QChar(0) + ic;
        if (!ilkSatir.contains(anahtar)) {
            icSira[cari] << ic;
            ilkSatir.insert(anahtar, s);
        }
        toplamlar[anahtar] += birim(Ortak::inputFormatMoney(s.value(L("AMOUNT"))));
    }
    QList<QList<QVariantMap>> gruplar;
    for (const QString &cari : cariSirasi) {
        QList<QVariantMap> kayitlar;
        for (const QString &ic : icSira.value(cari)) {
            const QString anahtar = cari + QChar(0) + ic;
            const QVariantMap &s = ilkSatir[anahtar];
            // TRCODE isn't part of the key: a line carries the code of the first row in its group.
            kayitlar << QVariantMap { { L("NAME"), s.value(L("ISLEM_ADI")) },
                { L("CL_DEFINITION"), s.value(L("CL_DEFINITION")) }, { L("TOTAL"), tutar(toplamlar.value(anahtar)) },
                { L("TRCODE"), s.value(L("TRCODE")) }, { L("TRCURR"), s.value(L("TRCURR")) },
                { L("DOVIZ"), dovizSimgesi(s.value(L("TRCURR"))) } };
        }
        gruplar << kayitlar;
    }
    return gruplar;
}

std::optional<QVariantMap> GunSonuPageState::eslesenKullanici() const
{
    const qint64 ilk = ilkSecilen();
    for (const QVariantMap &k : satisElemanlari) {
        const QVariant r = k.value(L("SLSMAN_REF"));
        // ilkSecilen gives -1 when nothing is chosen. The fallback of -2 keeps a reference that
        // can't be read from matching that -1.
        if (!KavDeger::bos(r) && KavDeger::tamsayi(r, -2) == ilk)
            return k;
    }
    return std::nullopt;
}

QCoro::Task<void> GunSonuPageState::gunSonuGetir()
{
    // The state can be destroyed while the request runs; the guarded pointer lets the coroutine
    // notice this before it touches a member.
    QPointer<GunSonuPageState> ben(this);
    // Only the flat rows are dropped up front. turToplamlari and cariGruplari keep the last answer
    // until a new list arrives, which the failure branch relies on.
    cariSatirlari.clear();
    if (secilenler.isEmpty()) {
        // With no choice made, the stored person's own SLSMAN_REF is chosen, or -1 without one.
        // The signal lets the view show that choice before the answer is there.
        secilenler << KavDeger::tamsayi(KavLocalStorage().storagePersonelGetirMapped().value(L("SLSMAN_REF")), -1);
        Q_EMIT degisti();
    }
    QVariantList liste;
    for (qint64 s : secilenler)
        liste << s;
    // Both fields come from the same selection: with 5 and 8 chosen, the single field holds "5"
    // and the list field a JSON array of 5 and 8.
    istek.insert(L("satisElemanID"), QString::number(ilkSecilen()));
    istek.insert(L("satisElemanIdList"), QString::fromUtf8(KavJson::yaz(liste)));
    KavHttp::Form form;
    for (auto it = istek.cbegin(); it != istek.cend(); ++it)
        form.insert(it.key(), it.value());
    // Quick changes start several requests: only the newest one's answer is shown.
    const int no = ++m_istekNo;
    KavHttp http;
    HttpPostSecenekleri secenek;
    secenek.showLoading = true;
    const IslemSonucu cevap = co_await http.httpPost(L("/Raporlar/GunSonu"), form, secenek);
    // The pointer is tested first, since m_istekNo is itself a member. An answer overtaken by a
    // newer request leaves without changing anything.
    if (!ben || no != m_istekNo)
        co_return;
    // Anything but a list counts as a failure and leaves the earlier totals in place. An empty
    // list is a success and empties them.
    if (cevap.SonucJSON.typeId() != QMetaType::QVariantList) {
        // unsaid, the last figures (or none) would read as this range's
        yuklemeHatasi = KwYuklemeHatasi { kwHataNedeni(cevap), !turToplamlari.isEmpty() };
        KwListeCercevesi::yuklemeHatasiniKaydet(Static::getLangData(L("GunSonuPage")), yuklemeHatasi->neden);
        Q_EMIT degisti();
        co_return;
    }
    // The failure is cleared only now, so its notice stays while a retry is still running.
    yuklemeHatasi.reset();
    QList<QVariantMap> satirlar;
    for (const QVariant &v : cevap.SonucJSON.toList())
        satirlar << v.toMap();
    turToplamlari = turlereGore(satirlar);
    cariGruplari = carilereGore(satirlar);
    cariSatirlari.clear();
    // The same lines without their grouping, in group order: groups of two and three lines give
    // five rows.
    for (const auto &g : cariGruplari)
        cariSatirlari << g;
    const auto k = eslesenKullanici();
    // The name is escaped because it goes into markup. Without a matching user the heading is
    // empty.
    disaAktarimBasligi = k ? L("<p><b><center>Plasiyer</center></b></p><p>")
            + metin(k->value(L("CLIENT_NAME"))).toHtmlEscaped() + L("</p>")
                           : QString();
    Q_EMIT degisti();
}

QCoro::Task<void> GunSonuPageState::satisElemanlariGetir()
{
    const QVariantMap ben = KavLocalStorage().storagePersonelGetirMapped();
    const QList<QVariantMap> hepsi = BllKullanici().okunurKullanicilar(true);
    QList<QVariantMap> l;
    if (KavDeger::tamsayi(ben.value(L("AUTH_ID")), 0) == 1) {
        l = hepsi;
    } else {
        // The differing fallbacks, -1 here and -2 below, keep records with missing ids from
        // matching a person with a missing id. For ID 7 the list holds user 7 and those with
        // PARENT_ID 7; users further down aren't followed.
        const qint64 id = KavDeger::tamsayi(ben.value(L("ID")), -1);
        for (const QVariantMap &k : hepsi) {
            if (KavDeger::tamsayi(k.value(L("PARENT_ID")), -2) == id || KavDeger::tamsayi(k.value(L("ID")), -2) == id)
                l << k;
        }
    }
    satisElemanlari = l;
    Q_EMIT degisti();
    // Nothing is awaited here; this statement is what makes the function a coroutine that can
    // return its Task.
    co_return;
}

std::optional<QString> GunSonuPageState::yazdirmaHtml(const QString &sablon, const QList<QVariantMap> &turler,
    const QList<QList<QVariantMap>> &gruplar, const QString &satisElemani, const QDateTime &zaman)
{
    const auto turSatiri = parca(sablon, L("*islemToplamlari*"));
    const auto cariSatiri = parca(sablon, L("*caribazliislemler*"));
    if (!turSatiri || !cariSatiri)
        return std::nullopt;
    // The frame ends where *kalemler* begins, so line patterns kept below it are read by parca but
    // don't show up raw in the print. Without that marker the whole template is the frame.
    const int k = sablon.indexOf(L("*kalemler*"));
    const QString cerceve = k < 0 ? sablon : sablon.left(k);
    const QString ad = satisElemani.toHtmlEscaped();
    const QString tarih = Ortak::tarihGoster(zaman, true);
    const QList<QPair<QString, QString>> ustAlanlar { { L("#Tarih#"), tarih }, { L("#SatisElemani#"), ad } };
    // The frame's own placeholders inside the line pieces are filled before the values go in.
    const QString turKalibi = yerlestir(*turSatiri, ustAlanlar);
    const QString cariKalibi = yerlestir(*cariSatiri, ustAlanlar);
    QString turlar;
    for (const QVariantMap &t : turler) {
        turlar += yerlestir(turKalibi,
            { { L("#Islem#"), tanimsiz(t.value(L("NAME"))).toHtmlEscaped() },
                { L("#Tutar#"), simgeliTutar(t).toHtmlEscaped() } });
    }
    QString cariler;
    for (const auto &g : gruplar) {
        for (const QVariantMap &c : g) {
            // Values are escaped and put in by a single pass, so a customer named "#Tutar#" is
            // printed with that name rather than an amount.
            cariler += yerlestir(cariKalibi,
                { { L("#Cari#"), tanimsiz(c.value(L("CL_DEFINITION"))).toHtmlEscaped() },
                    { L("#Islem#"), tanimsiz(c.value(L("NAME"))).toHtmlEscaped() },
                    { L("#Tutar#"), simgeliTutar(c).toHtmlEscaped() } });
        }
    }
    // The finished lines go in unescaped because they are HTML already; their values were escaped
    // above.
    return yerlestir(cerceve,
        { { L("#islemToplamlari#"), turlar }, { L("#cariislemkalemler#"), cariler }, { L("#Tarih#"), tarih },
            { L("#SatisElemani#"), ad } });
}

QCoro::Task<void> GunSonuPageState::gunSonuYazdir()
{
    const auto sablon = KavVarlik::oku(L("assets/static/tasarim_gunsonu.html"));
    if (!sablon)
        co_return;
    const auto k = eslesenKullanici();
    const QString ad = k ? metin(k->value(L("CLIENT_NAME"))) : QString();
    // Prints the totals held from the last successful fetch and asks the server for nothing.
    const auto html = yazdirmaHtml(QString::fromUtf8(*sablon), turToplamlari, cariGruplari, ad, saat());
    if (!html)
        co_return;
    co_await Ortak::pdfYazdir(*html);
}

QList<GunSonuPageState::CekmeceGirdisi> GunSonuPageState::cekmeceGirdileri() const
{
    const qint64 ilk = ilkSecilen();
    QVariantList secili;
    for (qint64 s : secilenler)
        secili << s;
    const auto eslesen = eslesenKullanici();
    QVariantList seciliPlasiyerler;
    QVariantList seciliKullanicilar;
    for (const QVariantMap &k : satisElemanlari) {
        const QVariant r = k.value(L("SLSMAN_REF"));
        // The selection holds SLSMAN_REF values, while some pages take CLIENT_SLSMAN_REF or the
        // user's ID. Both are looked up here, so a chosen salesman who isn't in satisElemanlari
        // drops out of these two lists.
        if (!KavDeger::bos(r) && secilenler.contains(KavDeger::tamsayi(r, -2))) {
            seciliPlasiyerler << k.value(L("CLIENT_SLSMAN_REF"));
            seciliKullanicilar << k.value(L("ID"));
        }
    }
    const QVariant t1 = tarihArgumani(istek.value(L("tarih")));
    const QVariant t2 = tarihArgumani(istek.value(L("tarih2")));
    const QDateTime simdi = saat();
    QVariant tahsilatPlasiyeri = ilk;
    if (secilenler.isEmpty()) {
        tahsilatPlasiyeri
            = KavDeger::tamsayi(KavLocalStorage().storagePersonelGetirMapped().value(L("CLIENT_SLSMAN_REF")), -1);
    }
    // The first entry doesn't follow the chosen range: it covers the seven days up to simdi.
    // Entries given t1 and t2 do follow it.
    QList<CekmeceGirdisi> l {
        { L("Siparişlerim"), 0xe8b0, L("BelgeListesiPage"),
            { { L("modul"), 1 }, { L("baslangicSekmesi"), 1 }, { L("baslangicTarihi"), simdi.addDays(-7) },
                { L("bitisTarihi"), simdi }, { L("sayfaTipi"), L("standart") }, { L("tamSayfa"), true },
                { L("musteri"), -1 } } },
        { L("Bekleyen tahsilatlarım"), 0xe227, L("AyrintiliTahsilatPage"),
            { { L("satisElemani"), ilk }, { L("satisElemanlari"), secili }, { L("tur"), 0 }, { L("sms"), false } } },
        { L("Tahsilatlarım"), 0xebcc, L("RaporPlasiyerTahsilatAyBazliPage"),
            { { L("satisElemani"), tahsilatPlasiyeri }, { L("satisElemanlari"), secili } } },
        { L("Cirolarım"), 0xe265, L("AlimSatimRaporlariPage"),
            { { L("satisElemani"), ilk }, { L("satisElemanlari"), secili } } },
        { L("Malzeme Raporları"), 0xe1d1, L("StokRaporlariPage"),
            { { L("aranan"), QString() }, { L("tarih1"), t1 }, { L("tarih2"), t2 }, { L("satisElemani"), ilk },
                { L("satisElemanlari"), secili } } },
        { L("Borç-alacak raporu"), 0xe7fd, L("CariBorcAlacakRaporlariPage"),
            { { L("tur"), 2 }, { L("satisElemani"), eslesen ? QVariant(*eslesen) : QVariant() }, { L("sms"), false } } },
        { L("Cari Hareket raporu"), 0xe7fd, L("CariRaporlariPage"),
            { { L("satisElemani"), ilk }, { L("satisElemanlari"), secili }, { L("tarih1"), t1 }, { L("tarih2"), t2 },
                { L("sms"), false } } },
        { L("Bekleyen siparişlerim"), 0xe8b5, L("RaporPlasiyerBazliBekleyenSiparislerPage"),
            { { L("satisElemani"), eslesen ? eslesen->value(L("CLIENT_SLSMAN_REF")) : QVariant() },
                { L("satisElemanlari"), seciliPlasiyerler } } },
        { L("Hedef-analiz"), 0xe8e1, L("RaporPlasiyerHedefAnalizPage"), {} },
    };
    // A missing level yields an empty map, so absent rights end up as 0 below and the entry stays
    // hidden.
    const QVariantMap belge
        = Yetki().kayitliBelge().value(L("YETKI_ROOT")).toMap().value(L("BELGE_YETKI")).toMap();
    if (KavDeger::tamsayi(belge.value(L("PLASIYER_ZAMAN_RAPORU_GOREBILSIN")), 0) == 1) {
        l << CekmeceGirdisi { L("Plasiyer Zaman R."), 0xe8e1, L("RaporPlasiyerZamanRaporuV2Page"),
            { { L("satisElemani"), ilk }, { L("satisElemanlari"), secili }, { L("tarih1"), t1 }, { L("tarih2"), t2 } } };
    }
    if (KavDeger::tamsayi(belge.value(L("PLASIYER_KONUM_RAPORU_GOREBILSIN")), 0) == 1) {
        // This page takes user IDs, not salesman references, and -1 when no user matches the first
        // choice.
        l << CekmeceGirdisi { L("Konum Raporu"), 0xe8e1, L("KonumRaporlariPage"),
            { { L("kullanici"), eslesen ? eslesen->value(L("ID")) : QVariant(-1) }, { L("kullanicilar"), seciliKullanicilar },
                { L("tarih1"), t1 }, { L("tarih2"), t2 } } };
    }
    return l;
}

QCoro::Task<void> GunSonuPageState::girdiAc(CekmeceGirdisi girdi)
{
    // girdi is taken by value, so the coroutine owns its copy while the page is being opened.
    co_await SayfaKayitlari::ac(context, girdi.sinif, girdi.argumanlar);
}
