// The document printout of BtYazici: header, line block and closing fields.
#include "BtYazici.h"

#include "BaskiAlani.h"
#include "BllCariKart.h"
#include "BllDepo.h"
#include "BllDovizCins.h"
#include "BllSabit.h"
#include "BllSevkAdresleri.h"
#include "BllSiparisBaslik.h"
#include "BllSiparisDetay.h"
#include "BllViewSiparisBaslik.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "Ortak.h"
#include "Static.h"
#include "YaziSablonu.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <cmath>
#include <optional>

namespace {

using B = BaskiAlani;

// The result is positive in every case: a rate that is zero, negative or not a number becomes 1.
// Callers divide by it without a test, and with 1 the amount stays as it was.
double oran(const QVariantMap &doviz)
{
    const double r = B::sayi(doviz.value(QStringLiteral("EfektifSatis")), 1);
    return r > 0 ? r : 1;
}

// Divides, printing 0 where a zero or missing divisor would give no number.
double bol(double pay, double payda)
{
    // NaN is unequal to 0, so the finite test is what catches it. Only the divisor is checked; a
    // dividend that is no number still passes through, which is why the unit loop in belge tests
    // its factor again.
    if (payda == 0 || !std::isfinite(payda))
        return 0;
    return pay / payda;
}

// Columns missing from the line count as 0, but the last three go in as optionals, so fiyatHesapla
// can tell a missing value from a stored 0. The code comes from the caller and need not be the
// document's own.
Price fiyatla(const M_ORDER_LINE &s, qint64 trCode)
{
    const auto sayi = [&](const char *k) { return s.ondalik(QLatin1String(k)).value_or(0); };
    return Ortak::fiyatHesapla(sayi("PRICE"), sayi("AMOUNT"), sayi("VAT"), sayi("DISCOUNT1"), sayi("DISCOUNT2"), sayi("DISCOUNT3"),
        sayi("DISCOUNT4"), sayi("DISCOUNT5"), sayi("DISCOUNT6"),
        static_cast<int>(s.tamsayi(QStringLiteral("VATINC")).value_or(0)), static_cast<int>(trCode),
        s.ondalik(QStringLiteral("ADDTAXCONVFACT")), s.ondalik(QStringLiteral("ADDTAXRATE")),
        s.ondalik(QStringLiteral("EFFECTKDV")));
}

// Returns the name of the first warehouse with this number, or an empty text. A missing number has
// to be ruled out first: a null variant converts to 0 and would otherwise match a warehouse
// numbered 0.
QString depoAdi(const QList<QVariantMap> &depolar, const QVariant &nr)
{
    for (const QVariantMap &d : depolar)
        if (!B::yok(nr) && d.value(QStringLiteral("NR")).toLongLong() == nr.toLongLong())
            return B::metin(d.value(QStringLiteral("NAME")));
    return {};
}

} // namespace

// Builds the whole text in three passes over one template: header fields, then the line block,
// then totals and balances, which need values gathered while the lines run. A ref of 1 or more is
// read from the database; a lower one needs the caller's fis. Without a header row or fis the
// result is empty, and fisYazdir takes that as nothing to print. The parameters are taken by value
// because the coroutine suspends several times and must own them.
QCoro::Task<QString> BtYazici::belge(qint64 ref, int islemTuru, std::optional<double> eskiBakiye,
    std::optional<QVariantMap> fis, std::optional<QList<QVariantMap>> fisDetaylari, QString imza, int tasarimId,
    std::optional<int> teklifTur, std::optional<double> yeniBakiye)
{
    QVariantMap baslik;
    QVariantMap ekBaslik;
    if (ref >= 1) {
        const QList<QVariantMap> r = BllViewSiparisBaslik().getAll({ { QStringLiteral("PK_ID"), ref } }, 1);
        if (r.isEmpty())
            co_return QString();
        baslik = r.first();
        // The second read supplies only the GENEXP notes. A missing row is no error, and for an
        // unsaved document ekBaslik stays empty too, so the notes are then filled from null
        // values.
        const QList<QVariantMap> e = BllSiparisBaslik().getAll({ { QStringLiteral("PK_ID"), ref } }, 1);
        if (!e.isEmpty())
            ekBaslik = e.first();
    } else {
        if (!fis)
            co_return QString();
        baslik = *fis;
    }
    const auto h = [&](const char *k) { return baslik.value(QLatin1String(k)); };
    // A header without TRCODE is handled as code 1, which affects the choice of design, the
    // document name and the direction of the currency balance further down.
    const int trCode = B::yok(h("TRCODE")) ? 1 : h("TRCODE").toInt();

    const QList<QVariantMap> depolar = BllDepo().getAll({}, std::nullopt, false);
    QString kaynakDepo, hedefDepo;
    // Names are looked up only when the header has both keys. A key that is present but empty
    // still ends as an empty name through depoAdi.
    if (baslik.contains(QStringLiteral("SOURCEINDEX")) && baslik.contains(QStringLiteral("DESTINDEX"))) {
        kaynakDepo = depoAdi(depolar, h("SOURCEINDEX"));
        hedefDepo = depoAdi(depolar, h("DESTINDEX"));
    }
    QVariantMap odemePlani;
    const M_SABIT_MODEL sabitler = co_await BllSabit().sabitleriGetir();
    for (const QVariant &p : sabitler.odemePlanlari) {
        const QVariantMap m = p.toMap();
        // The header's reference is tested for absence first, because null would convert to 0 and
        // could match a plan whose own LOGICALREF is 0 or missing. The first match ends the
        // search; without one the map stays empty.
        if (!B::yok(h("PAYDEFREF"))
            && m.value(QStringLiteral("LOGICALREF")).toLongLong() == h("PAYDEFREF").toLongLong()) {
            odemePlani = m;
            break;
        }
    }
    QVariantMap sevk;
    // A missing shipping reference is searched as -1, so the filter has a number to compare. When
    // no address is found, sevk stays empty and sv reads null values for the shipping fields.
    const QList<QVariantMap> sevkler = BllSevkAdresleri().getAll(
        { { QStringLiteral("LOGICALREF"), B::yok(h("SHIPINFOREF")) ? QVariant(-1) : h("SHIPINFOREF") } }, 1);
    if (!sevkler.isEmpty())
        sevk = sevkler.first();
    const auto sv = [&](const char *k) { return B::metin(sevk.value(QLatin1String(k))); };

    BllSiparisDetay satirDeposu;
    QVariantList anahtar;
    anahtar << ref;
    const LINE_DETAILS toplamlar
        = co_await satirDeposu.detayListele(QStringLiteral("ORDFICHEREF=?"), anahtar, 8, fisDetaylari);
    const QVariantMap tasarimMap = co_await tasarimGetir(1, islemTuru, trCode, tasarimId, teklifTur);
    // Section 0 is the page and section 1 the template repeated for each line. Both are read with
    // at(), so the parsed design must hold at least these two.
    const BaskiTasarimi tasarim = BaskiTasarimi::coz(tasarimMap, 3, 2);
    // Printer type 0 is the Bluetooth printer and gets plain text; for the other types the fields
    // are made for HTML. The design and the printer setting must therefore be read before the
    // first field is filled.
    const BaskiAlani f(tasarim.nitelikler, tasarim.genislik, yaziciTuru() != 0);
    const QVariantMap firma = Static::firma();
    const QVariantMap firmaBilgi = Static::ayarlarJsonSistem().value(QStringLiteral("FIRMA_BILGILERI")).toMap();
    const std::optional<QDateTime> tarih = B::tarih(h("DATE_"));
    // A document without a readable date prints the present moment, and since date and time fields
    // share this one value they cannot disagree.
    const QDateTime an = tarih.value_or(QDateTime::currentDateTime());
    const auto hm = [&](const char *k) { return B::metin(h(k)); };
    // Takes the first column unless it is missing, then the second, so a header that carries the
    // customer's title under either name fills the same field.
    const auto ilki = [&](const char *a, const char *b) { return B::yok(h(a)) ? hm(b) : hm(a); };
    // Missing becomes -1, not 0, because 0 has a meaning of its own: it prints as E-Arşiv and 1 as
    // E-Fatura. The -1 falls to the last branch, Kağıt.
    const int acceptEInv = B::yok(h("ACCEPTEINV")) ? -1 : h("ACCEPTEINV").toInt();

    YaziSablonu s(tasarim.bolumler.at(0));
    f(s, QStringLiteral("DigitalImza"), imza, B::Ham);
    // Only code 3 gets the return note. Other codes fill the field with an empty value instead of
    // skipping it, so the marker itself is not printed.
    f(s, QStringLiteral("IadeBilgi"), trCode == 3 ? QStringLiteral("İade") : QString(), B::Harf);
    f(s, QStringLiteral("BelgeTur"),
        acceptEInv == 0       ? QStringLiteral("E-Arşiv")
            : acceptEInv == 1 ? QStringLiteral("E-Fatura")
                              : QStringLiteral("Kağıt"),
        B::Harf);
    f(s, QStringLiteral("BelgeTurAdi"), getBelgeTurAdi(trCode, islemTuru), B::Harf);
    f(s, QStringLiteral("FirmaBaslik"), B::metin(firma.value(QStringLiteral("NAME"))), B::Harf);
    f(s, QStringLiteral("FirmaAdres"), B::metin(firma.value(QStringLiteral("ADDRESS"))), B::Harf);
    f(s, QStringLiteral("FirmaVd"), B::metin(firma.value(QStringLiteral("TAXOFF"))), B::Harf);
    f(s, QStringLiteral("FirmaVn"), B::metin(firma.value(QStringLiteral("TAXNR"))), B::Harf);
    f(s, QStringLiteral("Tarih"), Ortak::formatDatetime(an));
    f(s, QStringLiteral("Saat"), Ortak::formatDatetime(an, QStringLiteral("HH:mm")));
    // These two have no value in a document printout; filling them with empty text removes their
    // markers from designs that contain them.
    f(s, QStringLiteral("Tarih1"), QString());
    f(s, QStringLiteral("Saat1"), QString());
    f(s, QStringLiteral("FisNo"), hm("FICHENO"));
    f(s, QStringLiteral("BelgeNo"), hm("DOCODE"));
    for (int i = 1; i <= 4; ++i)
        f(s, QStringLiteral("GenelAciklama%1").arg(i), B::metin(ekBaslik.value(QStringLiteral("GENEXP%1").arg(i))));
    f(s, QStringLiteral("CariBaslik"), ilki("CLCARD_DEFINITION", "DEFINITION_"), B::Harf);
    f(s, QStringLiteral("CariBaslik2"), ilki("CLCARD_DEFINITION2", "DEFINITION2"), B::Harf);
    f(s, QStringLiteral("CariKodu"), hm("CARI_KODU"));
    f(s, QStringLiteral("Adres1"), hm("ADDR1"), B::Harf);
    f(s, QStringLiteral("Adres2"), hm("ADDR2"), B::Harf);
    f(s, QStringLiteral("Tel1"), hm("TELNRS1"));
    f(s, QStringLiteral("Tel2"), hm("TELNRS2"));
    f(s, QStringLiteral("Ilce"), hm("TOWN"), B::Harf);
    f(s, QStringLiteral("Sehir"), hm("CITY"), B::Harf);
    f(s, QStringLiteral("KaynakDepo"), kaynakDepo);
    f(s, QStringLiteral("HedefDepo"), hedefDepo);
    f(s, QStringLiteral("OdemePlani"), B::metin(odemePlani.value(QStringLiteral("DEFINITION_"))), B::Harf);
    f(s, QStringLiteral("SevkAdres1"), sv("ADDR1"), B::Harf);
    f(s, QStringLiteral("SevkAdres2"), sv("ADDR2"), B::Harf);
    f(s, QStringLiteral("SevkTel1"), sv("TELNRS1"));
    f(s, QStringLiteral("SevkTel2"), sv("TELNRS2"));
    f(s, QStringLiteral("SevkSehir"), sv("CITY"), B::Harf);
    f(s, QStringLiteral("SevAdresKodu"), sv("CODE"), B::Harf);
    f(s, QStringLiteral("SevkAdresAdi"), sv("NAME"), B::Harf);
    f(s, QStringLiteral("SevkAdresBaslik"), sv("TITLE"), B::Harf);
    f(s, QStringLiteral("SevkAdresPostaKodu"), sv("POSTCODE"), B::Harf);
    f(s, QStringLiteral("SevkAdresVergiDairesi"), sv("TAXOFFICE"), B::Harf);
    f(s, QStringLiteral("SevkAdresVergiNumarasi"), sv("TAXNR"));
    f(s, QStringLiteral("SevkAdresIlce"), sv("TOWN"), B::Harf);
    f(s, QStringLiteral("SevkAdresSemt"), sv("DISTRICT"), B::Harf);
    f(s, QStringLiteral("SevkAdresEmailAddr"), sv("EMAILADDR"), B::Harf);
    f(s, QStringLiteral("SevkAdresFaxNo"), sv("FAXNR"), B::Harf);
    f(s, QStringLiteral("TasiyiciKodu"), hm("DELIVERYFIRM"), B::Harf);
    f(s, QStringLiteral("TeslimSekli"), hm("DELIVERYMETHOD"), B::Harf);
    f(s, QStringLiteral("Fax"), hm("FAXNR"));
    f(s, QStringLiteral("VergiDairesi"), hm("TAXOFFICE"), B::Harf);
    f(s, QStringLiteral("VergiNumarasi"), hm("TAXNR"));
    f(s, QStringLiteral("Tckimlik"), hm("TCKNO"));
    f(s, QStringLiteral("Eposta"), hm("EMAILADDR"), B::Harf);
    f(s, QStringLiteral("FirmaEposta"), B::metin(firmaBilgi.value(QStringLiteral("FIRMA_EPOSTA"))));
    f(s, QStringLiteral("FirmaTelefon"), B::metin(firmaBilgi.value(QStringLiteral("FIRMA_TEL"))));
    f(s, QStringLiteral("FirmaIbanBilgi"), B::metin(firmaBilgi.value(QStringLiteral("FIRMA_IBAN_BILGI"))));
    f(s, QStringLiteral("FirmaWebAdres"), B::metin(firmaBilgi.value(QStringLiteral("FIRMA_WEB_ADRES"))));
    f(s, QStringLiteral("FirmaLogo"), B::metin(firmaBilgi.value(QStringLiteral("FIRMA_LOGO"))), B::Ham);

    // The line block. Unit rows and pictures are read once per item; a picture only when
    // the design shows one.
    const QString satirSablonu = tasarim.bolumler.at(1);
    // The closing # is part of the search, so a design with only #UrunResimBase64# is not mistaken
    // for one with #UrunResim#, or the reverse.
    const bool resimli = satirSablonu.contains(QStringLiteral("#UrunResimBase64#"));
    QString servisAdresi;
    if (resimli || satirSablonu.contains(QStringLiteral("#UrunResim#"))) {
        try {
            servisAdresi = B::metin(KavLocalStorage().storageServisBilgisiGetirMapped().value(QStringLiteral("Adres")));
        } catch (const std::exception &) {
            // No service chosen yet: the picture address has no host.
        }
    }
    // One statement for every item, made at the first: preparing the view's query costs more
    // than running it. Only the columns a line uses are read.
    std::optional<QSqlQuery> urunler;
    // Taken once before the loop, so all lines without a delivery date print the same moment even
    // if picture downloads make the loop slow.
    const QDateTime simdi = QDateTime::currentDateTime();
    // Both maps are keyed by STOCKREF. The optional in the second also remembers a failed
    // download, so an item that appears on ten lines is tried once, not ten times.
    QHash<qint64, QList<QVariantMap>> birimler;
    QHash<qint64, std::optional<QString>> resimler;
    // The line template's fields, found once: each line works out only the values it shows,
    // some thirty money texts a line otherwise.
    QHash<QString, bool> satirda;
    // The value comes as a function, not as a finished text, and is called only if the line
    // template holds the marker. The marker search runs once per field name and is remembered,
    // which is valid because satirSablonu does not change during the loop. The function is called
    // before fs returns, so capturing the loop's locals by reference is enough.
    const auto fs = [&](YaziSablonu &sat, const QString &alan, const auto &deger, int secenek = B::Duz) {
        auto it = satirda.constFind(alan);
        if (it == satirda.constEnd())
            it = satirda.insert(alan, satirSablonu.contains(QLatin1Char('#') + alan + QLatin1Char('#')));
        if (*it)
            f(sat, alan, deger(), secenek);
    };
    YaziSablonu blok;
    double miktarToplam = 0, agirlik = 0;
    // These two are overwritten on each pass, so after the loop they hold the last line's rate and
    // currency. The closing fields use them for the whole document.
    double sonKur = 0;
    qint64 sonDoviz = 0;
    for (const M_ORDER_LINE &l : toplamlar.DETAYLAR) {
        const auto sayi = [&](const char *k) { return l.ondalik(QLatin1String(k)); };
        // Lines are priced with code 8 whatever the document's trCode is, the same number that was
        // handed to detayListele for the totals.
        const Price p = fiyatla(l, 8);
        const double G = p.toplam, N = p.araToplam, V = p.kdvToplam, T = p.genelToplam, D = p.iskontoToplam;
        const double miktar = sayi("AMOUNT").value_or(0);
        const double fiyat = sayi("PRICE").value_or(0);
        const double kdv = sayi("VAT").value_or(0);
        // Lines without an item share the key -1, and so one entry in each of the two maps.
        const qint64 stokRef = l.tamsayi(QStringLiteral("STOCKREF")).value_or(-1);
        auto bit = birimler.find(stokRef);
        if (bit == birimler.end()) {
            if (!urunler)
                urunler = KavSql::hazirla(veritabani(),
                    QStringLiteral("select NAME2, NAME3, UNIT_BARCODE, UNITLINEREF, ITEMUNIT_CONVFACT1, "
                                   "ITEMUNIT_CONVFACT2, UNITLINE_NAME from VW_ITEMS where LOGICALREF = ?"));
            // The prepared statement is reused; only the bound item changes. Its rows are copied
            // into the map before the next item is bound.
            urunler->bindValue(0, stokRef);
            KavSql::calistir(*urunler);
            bit = birimler.insert(stokRef, KavSql::satirlar(*urunler));
        }
        // This reference points into birimler, which is changed only at the top of a pass. It
        // therefore stays valid across the picture download below; an insert later in the pass
        // could break it.
        const QList<QVariantMap> &ub = *bit;
        const QString ad2 = ub.isEmpty() ? QString() : B::metin(ub.first().value(QStringLiteral("NAME2")));
        const QString ad3 = ub.isEmpty() ? QString() : B::metin(ub.first().value(QStringLiteral("NAME3")));
        // With exactly one unit row its barcode is unambiguous. With none or several, the barcode
        // stored on the line decides.
        const QString barkod = ub.size() == 1 ? B::metin(ub.first().value(QStringLiteral("UNIT_BARCODE")))
                                              : l.metin(QStringLiteral("UNIT_BARCODE"));
        QStringList carpanlar;
        // The defaults differ on purpose of the division: a missing UINFO1 divides by 1, while a
        // missing UINFO2 makes the factor 0, so no other unit is listed.
        const double uinfo2 = sayi("UINFO2").value_or(0);
        const double uinfo1 = sayi("UINFO1").value_or(1);
        for (const QVariantMap &u : ub) {
            // The line's own unit is left out, as it already has its own quantity and price
            // fields. The second test keeps two missing references from counting as the same unit.
            if (u.value(QStringLiteral("UNITLINEREF")) == l.deger(QStringLiteral("UOMREF"))
                && !B::yok(u.value(QStringLiteral("UNITLINEREF"))))
                continue;
            // F tells how many of this unit make one of the line's unit. With factors 1 and 1,
            // UINFO2 12 and UINFO1 1, F is 12: a line of 2 at 120 is listed as 24 at 10, and both
            // come to 240.
            const double F = bol(B::sayi(u.value(QStringLiteral("ITEMUNIT_CONVFACT1"))),
                                 B::sayi(u.value(QStringLiteral("ITEMUNIT_CONVFACT2"))))
                * bol(uinfo2, uinfo1);
            // A unit without a factor has no price of its own.
            if (F == 0 || !std::isfinite(F))
                continue;
            const QString birimAdi = B::metin(u.value(QStringLiteral("UNITLINE_NAME")));
            // The name is escaped here because the joined list goes in as B::Ham, with its own
            // <br/> between the entries. Escaping the finished list would spoil those breaks.
            carpanlar << B::para(F * miktar) + QLatin1Char(' ') + (f.html() ? birimAdi.toHtmlEscaped() : birimAdi)
                    + QStringLiteral(" Fiyat: ") + B::para(fiyat / F);
        }
        // The line's own rate comes first; 0 or missing falls back to the currency's rate, and
        // that to 1. With a rate of 32, a price of 64 prints as 2 in the currency fields.
        double R = sayi("TRRATE").value_or(0);
        if (R == 0)
            R = oran(BllDovizCins::dovizBilgiGetirDovizCins(l.tamsayi(QStringLiteral("TRCURR")).value_or(0)));

        YaziSablonu sat(satirSablonu);
        fs(sat, QStringLiteral("StokBaslik"), [&] { return l.metin(QStringLiteral("STOCK_NAME")); }, B::Harf);
        fs(sat, QStringLiteral("StokBaslik2"), [&] { return ad2; });
        fs(sat, QStringLiteral("StokBaslik3"), [&] { return ad3; });
        fs(sat, QStringLiteral("StokKodu"), [&] { return l.metin(QStringLiteral("STOCK_CODE")); });
        const QString resimAdresi = servisAdresi + QStringLiteral("/assets/images/stok/") + QString::number(stokRef)
            + QStringLiteral("/v.jpg");
        fs(sat, QStringLiteral("UrunResim"), [&] { return resimAdresi; });
        if (resimli) {
            auto rit = resimler.find(stokRef);
            if (rit == resimler.end()) {
                std::optional<QString> r;
                // A failed download must not stop the printout, so any exception is turned into an
                // empty optional and stored like a result.
                try {
                    r = co_await Ortak::networkImageToBase64(resimAdresi);
                } catch (...) {
                    r.reset();
                }
                rit = resimler.insert(stokRef, r);
            }
            if (*rit)
                fs(sat, QStringLiteral("UrunResimBase64"), [&] { return **rit; }, B::Ham);
        }
        fs(sat, QStringLiteral("StokBarkod"), [&] { return barkod; });
        fs(sat, QStringLiteral("Miktar"), [&] { return B::duzSayi(miktar); });
        fs(sat, QStringLiteral("Birim"), [&] { return l.metin(QStringLiteral("UNITLINE_NAME")); });
        fs(sat, QStringLiteral("BirimFiyat"), [&] { return B::para(fiyat); });
        // Spreads the line's discount over its quantity: price 100, quantity 4 and discount 40
        // give 100 - 40 / 4 = 90. A missing quantity takes off the whole discount, as if it were
        // 1, and a quantity of 0 prints 0 instead of dividing.
        fs(sat, QStringLiteral("NetBirimFiyat"),
            [&] { return B::para(!sayi("AMOUNT") ? fiyat - D : (miktar == 0 ? 0 : fiyat - D / miktar)); });
        fs(sat, QStringLiteral("KdvDahilBirimFiyat"), [&] { return B::para(fiyat * (1 + kdv / 100)); });
        // A missing rate prints as empty, while a stored 0 prints as a number; the discounts below
        // make the same distinction.
        fs(sat, QStringLiteral("KdvOrani"), [&] { return sayi("VAT") ? B::duzSayi(kdv) : QString(); });
        for (int i = 1; i <= 3; ++i) {
            const auto isk = l.ondalik(QStringLiteral("DISCOUNT%1").arg(i));
            fs(sat, QStringLiteral("Iskonto%1").arg(i), [&] { return isk ? B::duzSayi(*isk) : QString(); });
        }
        fs(sat, QStringLiteral("SatirToplam"), [&] { return B::para(G); });
        fs(sat, QStringLiteral("SatirToplamKdvli"), [&] { return B::para(G + V); });
        fs(sat, QStringLiteral("SatirAraToplam"), [&] { return B::para(N); });
        fs(sat, QStringLiteral("SatirAraToplamKdvli"), [&] { return B::para(N + V); });
        // Goes through bol because a line may have quantity 0, which then prints 0.
        fs(sat, QStringLiteral("SatirAraToplamKdvliBirimFiyat"), [&] { return B::para(bol(N + V, miktar)); });
        fs(sat, QStringLiteral("SatirGenelToplam"), [&] { return B::para(T); });
        fs(sat, QStringLiteral("SatirGenelToplamNet"), [&] { return B::para(fiyat * miktar); });
        fs(sat, QStringLiteral("SatirGenelToplamIskontoluNet"), [&] { return B::para(N + V); });
        fs(sat, QStringLiteral("SatirKdvToplam"), [&] { return B::para(V); });
        fs(sat, QStringLiteral("SatirIskontoToplam"), [&] { return B::para(D); });
        // Adds the line's tax to the discount: 10 at a rate of 20 gives 12.
        fs(sat, QStringLiteral("SatirIskontoToplamKdvDahil"), [&] { return B::para(D * (1 + kdv / 100)); });
        fs(sat, QStringLiteral("SatirAciklama"), [&] { return l.metin(QStringLiteral("LINEEXP")); });
        fs(sat, QStringLiteral("BirimCarpanBilgi"), [&] { return carpanlar.join(QStringLiteral("<br/>")); }, B::Ham);
        fs(sat, QStringLiteral("BirimFiyatDovizli"), [&] { return B::para(fiyat / R); });
        fs(sat, QStringLiteral("KdvDahilBirimFiyatDovizli"), [&] { return B::para(fiyat * (1 + kdv / 100) / R); });
        fs(sat, QStringLiteral("SatirToplamDovizli"), [&] { return B::para(G / R); });
        fs(sat, QStringLiteral("SatirToplamKdvliDovizli"), [&] { return B::para((G + V) / R); });
        fs(sat, QStringLiteral("SatirAraToplamDovizli"), [&] { return B::para(N / R); });
        fs(sat, QStringLiteral("SatirGenelToplamDovizli"), [&] { return B::para(T / R); });
        fs(sat, QStringLiteral("SatirKdvToplamDovizli"), [&] { return B::para(V / R); });
        fs(sat, QStringLiteral("SatirIskontoToplamDovizli"), [&] { return B::para(D / R); });
        const std::optional<QDateTime> teslim = B::tarih(l.deger(QStringLiteral("DUEDATE")));
        fs(sat, QStringLiteral("SatirTeslimTarihi"), [&] { return Ortak::formatDatetime(teslim.value_or(simdi)); });
        blok.ekle(sat);

        miktarToplam += miktar;
        // UINFO8 is taken as the weight of one unit, so 0.5 with quantity 3 adds 1.5. Lines
        // without it add nothing.
        agirlik += sayi("UINFO8").value_or(0) * miktar;
        sonKur = sayi("TRRATE").value_or(0);
        sonDoviz = l.tamsayi(QStringLiteral("TRCURR")).value_or(0);
    }
    // A static design keeps its line area at a fixed height by adding empty rows: 5 lines with a
    // height of 12 get 7. Items are counted, not printed rows, and a document longer than the
    // height gets no padding and is not cut.
    if (tasarim.statik)
        for (qsizetype i = toplamlar.DETAYLAR.size(); i < tasarim.yukseklik; ++i)
            blok.ekle(QStringLiteral("\r\n"));
    s.yerlestir(QStringLiteral("#kalemler#"), blok);

    // Debit less credit, so 500 against 200 gives 300, owed by the customer. It serves as the
    // fallback for both balances when the caller passes none.
    const double fark = B::sayi(h("CARI_DEBIT")) - B::sayi(h("CARI_CREDIT"));
    const QVariantMap doviz = BllDovizCins::dovizBilgiGetirDovizCins(sonDoviz);
    // Never 0, since either sonKur is nonzero or oran gives a positive rate; the divisions by K
    // below rely on this. For a document without lines the currency is looked up as 0.
    const double K = sonKur != 0 ? sonKur : oran(doviz);
    const qint64 cariRef = B::yok(h("CLIENTREF")) ? -1 : h("CLIENTREF").toLongLong();
    const double dovizliBakiye
        = BllCariKart().cariKartGetirID(cariRef).ondalik(QStringLiteral("DOVIZLI_BAKIYE")).value_or(0);
    const LINE_DETAILS &t = toplamlar;
    const QVariantMap personel = KavLocalStorage().storagePersonelGetirMapped();

    f(s, QStringLiteral("Toplam"), B::para(t.TOPLAM));
    f(s, QStringLiteral("ToplamKdvli"), B::para(t.TOPLAM + t.TOPLAM_KDV));
    f(s, QStringLiteral("AraToplam"), B::para(t.ARA_TOPLAM));
    f(s, QStringLiteral("GenelToplam"), B::para(t.GENEL_TOPLAM));
    f(s, QStringLiteral("IskontoToplam"), B::para(t.TOPLAM_ISKONTO));
    f(s, QStringLiteral("KdvToplam"), B::para(t.TOPLAM_KDV));
    // The caller's balances win over the header's. If neither is passed, the previous and the last
    // balance print the same figure.
    f(s, QStringLiteral("OncekiBakiye"), B::para(eskiBakiye.value_or(fark)));
    f(s, QStringLiteral("SonBakiye"), B::para(yeniBakiye.value_or(fark)));
    f(s, QStringLiteral("Agirlik"), B::duzSayi(agirlik));
    f(s, QStringLiteral("KalemSayisi"), QString::number(t.DETAYLAR.size()));
    f(s, QStringLiteral("MiktarToplam"), B::duzSayi(miktarToplam));
    // The whole part of the rate names the field, so rate 18 fills KdvToplam18 and KdvMatrah18.
    // The taxable base is worked back from the tax: 36 at 18 gives 36 * 100 / 18 = 200. At rate 0
    // that would divide by zero, so no base is filled.
    for (const QVariant &g : t.TOPLAM_KDV_GROUP) {
        const QVariantMap m = g.toMap();
        const double o = B::sayi(m.value(QStringLiteral("KDV_ORANI")));
        const double k = B::sayi(m.value(QStringLiteral("TOPLAM_KDV")));
        const QString tam = QString::number(static_cast<qint64>(o));
        f(s, QStringLiteral("KdvToplam") + tam, B::para(k));
        if (o > 0)
            f(s, QStringLiteral("KdvMatrah") + tam, B::para(k * 100 / o));
    }
    // Must come after the group loop: a rate present in the document has already replaced its
    // marker, so the 0 reaches only rates that did not occur. Run earlier, it would print 0 over
    // real totals.
    for (const char *k : { "KdvToplam0", "KdvToplam1", "KdvToplam8", "KdvToplam18" })
        f(s, QLatin1String(k), QStringLiteral("0"));
    f(s, QStringLiteral("PersonelBilgisi"), B::metin(personel.value(QStringLiteral("DEFINITION_"))), B::Harf);
    f(s, QStringLiteral("PersonelTelefon"), B::metin(personel.value(QStringLiteral("TELNUMBER"))), B::Harf);
    f(s, QStringLiteral("VadeTarihi"), hm("VADE_TARIHI"));
    f(s, QStringLiteral("Kur"), B::para(K));
    f(s, QStringLiteral("Doviz"), B::metin(doviz.value(QStringLiteral("DovizKodu"))));
    f(s, QStringLiteral("ToplamDovizli"), B::para(t.TOPLAM / K));
    f(s, QStringLiteral("ToplamKdvliDovizli"), B::para((t.TOPLAM + t.TOPLAM_KDV) / K));
    f(s, QStringLiteral("AraToplamDovizli"), B::para(t.ARA_TOPLAM / K));
    f(s, QStringLiteral("GenelToplamDovizli"), B::para(t.GENEL_TOPLAM / K));
    f(s, QStringLiteral("IskontoToplamDovizli"), B::para(t.TOPLAM_ISKONTO / K));
    f(s, QStringLiteral("KdvToplamDovizli"), B::para(t.TOPLAM_KDV / K));
    for (const char *k : { "KdvToplam0Dovizli", "KdvToplam1Dovizli", "KdvToplam8Dovizli", "KdvToplam18Dovizli" })
        f(s, QLatin1String(k), QStringLiteral("0"));
    // The card holds the document already: undo what its save moved, invoices only, down for
    // TRCODE 1 and 3, up for 7 and 8, by the total over the header's rate.
    double oncekiDovizli = dovizliBakiye;
    // This is the header's rate, not K, which comes from the last line. Without a positive finite
    // rate the document cannot be converted, and the previous balance stays equal to the current
    // one.
    const double belgeKuru = B::sayi(h("TRRATE"));
    if (islemTuru == 2 && std::isfinite(belgeKuru) && belgeKuru > 0) {
        // With a current balance of 1000, a total of 3200 and a rate of 32, the document moved
        // 100: codes 1 and 3 give a previous balance of 1100, codes 7 and 8 give 900.
        if (trCode == 1 || trCode == 3)
            oncekiDovizli = dovizliBakiye + t.GENEL_TOPLAM / belgeKuru;
        else if (trCode == 7 || trCode == 8)
            oncekiDovizli = dovizliBakiye - t.GENEL_TOPLAM / belgeKuru;
    }
    f(s, QStringLiteral("OncekiBakiyeDovizli"), B::para(oncekiDovizli));
    f(s, QStringLiteral("SonBakiyeDovizli"), B::para(dovizliBakiye));
    f(s, QStringLiteral("GenelToplamYazi"), getGenelToplamYazi(t.GENEL_TOPLAM), B::Ham);
    co_return s.metin();
}
