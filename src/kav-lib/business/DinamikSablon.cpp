/*
 * Fills a text template with the data of one stored document and its customer, and returns the
 * message with the customer's phone and mail. The document record is read first because it can
 * decide which customer is loaded, and the line totals are awaited before any filling because the
 * balance fields need them. Placeholders are then filled from the document, the lines and the
 * customer card in that order. The order matters: a placeholder filled earlier is no longer open
 * to a later step.
 */
#include "DinamikSablon.h"

#include "BaskiAlani.h"
#include "BaskiTasarimi.h"
#include "BllCariKart.h"
#include "BllSiparisDetay.h"
#include "BllViewSiparisBaslik.h"
#include "BllViewTahsilat.h"
#include "BtYazici.h"
#include "KavLocalStorage.h"
#include "Ortak.h"
#include "Static.h"
#include "YaziSablonu.h"

namespace {
using B = BaskiAlani;

// The three keys are present in every result, so a caller can tell "nothing to send" by empty
// texts rather than by missing keys.
QVariantMap sonuc(const QString &mesaj, const QString &telefon, const QString &mail)
{
    return { { QStringLiteral("mesaj"), mesaj }, { QStringLiteral("telefon"), telefon },
        { QStringLiteral("mail"), mail } };
}

QString para(const QVariant &v)
{
    return Ortak::formatMoney(QVariant(B::sayi(v)));
}
} // namespace

// The arguments are taken by value because the coroutine can be suspended while the lines are
// read. A belgeID that finds nothing is not an error: the template is then filled from the
// customer card alone.
QCoro::Task<QVariantMap> DinamikSablon::sablonHazirla(QString sablon, qint64 belgeID, qint64 cariID, int modul)
{
    // Modules 4 and 5 look the ID up among the collections, and the others among the order
    // headers. The two views name some fields differently, which the fallbacks below deal with.
    const bool tahsilat = modul == 4 || modul == 5;
    QList<QVariantMap> kayitlar;
    if (tahsilat)
        kayitlar = BllViewTahsilat().getAll({ { QStringLiteral("PK_ID"), belgeID } }, 1);
    else
        kayitlar = BllViewSiparisBaslik().getAll({ { QStringLiteral("PK_ID"), belgeID } }, 1);
    // The dummy record lets the lookups below run without a check for a missing document. It has
    // no customer reference, so cariID is used, and gercek keeps its values out of the text.
    const bool gercek = !kayitlar.isEmpty();
    const QVariantMap kayit = gercek
        ? kayitlar.first()
        : QVariantMap { { QStringLiteral("PK_ID"), -999 }, { QStringLiteral("FICHENO"), QString() } };
    // The first part is the message body and the second the template for one line. split gives at
    // least one part, so first() is valid. An empty body returns at once, without phone or mail,
    // even if the customer exists.
    const QStringList parcalar = sablon.split(BaskiTasarimi::ayrac);
    if (parcalar.first().isEmpty())
        co_return sonuc({}, {}, {});
    const auto k = [&](const char *ad) { return kayit.value(QLatin1String(ad)); };
    const auto km = [&](const char *ad) { return B::metin(k(ad)); };
    // Takes the second field only when the first is missing, for values that the views store under
    // different names.
    const auto ilki = [&](const char *a, const char *b) { return B::yok(k(a)) ? km(b) : km(a); };

    // The document's own customer overrides the cariID argument, with CLIENTREF tried before
    // CLCARD_ID.
    qint64 cariRef = cariID;
    if (!B::yok(k("CLIENTREF")))
        cariRef = k("CLIENTREF").toLongLong();
    else if (!B::yok(k("CLCARD_ID")))
        cariRef = k("CLCARD_ID").toLongLong();
    const QList<QVariantMap> cariler = BllCariKart().getAll({ { QStringLiteral("LOGICALREF"), cariRef } }, 1);
    const QVariantMap cari = cariler.isEmpty() ? QVariantMap() : cariler.first();

    // Lines only for a real document: a customer-only call must not pick up the lines
    // that wait without a document.
    LINE_DETAILS detay;
    if (gercek && !tahsilat) {
        BllSiparisDetay satirDeposu;
        QVariantList anahtar;
        anahtar << belgeID;
        // A missing TRCODE is passed on as -1, as a plain conversion would turn it into 0.
        const qint64 trCode = B::yok(k("TRCODE")) ? -1 : k("TRCODE").toLongLong();
        detay = co_await satirDeposu.detayListele(QStringLiteral("ORDFICHEREF=?"), anahtar, trCode);
    }

    YaziSablonu s(parcalar.first());
    const auto d = [&](const QString &yer, const QString &deger) { s.doldur(yer, deger); };
    // Skipped without a document. Otherwise the customer placeholders would be filled with empty
    // texts here, and the customer card at the end would find nothing left to fill.
    if (gercek) {
        const QVariantMap firma = Static::firma();
        const QDateTime an = QDateTime::currentDateTime();
        d(QStringLiteral("#FirmaBaslik#"), B::metin(firma.value(QStringLiteral("NAME"))));
        d(QStringLiteral("#FirmaAdres#"), B::metin(firma.value(QStringLiteral("ADDRESS"))));
        d(QStringLiteral("#FirmaVd#"), B::metin(firma.value(QStringLiteral("TAXOFF"))));
        d(QStringLiteral("#FirmaVn#"), B::metin(firma.value(QStringLiteral("TAXNR"))));
        d(QStringLiteral("#Tarih#"), Ortak::formatDatetime(an));
        d(QStringLiteral("#Saat#"), Ortak::formatDatetime(an, QStringLiteral("HH:mm")));
        d(QStringLiteral("#YeniBakiye#"), Ortak::formatMoney(QVariant(B::sayi(k("DEBIT")) - B::sayi(k("CREDIT")))));
        d(QStringLiteral("#Tutar#"), para(k("TOTAL")));
        // No ACCEPTEINV value means a paper document, 0 an e-archive one, and other values an
        // e-invoice. The presence test comes first because a missing value would also convert to
        // 0.
        QString belgeTur = QStringLiteral("Kağıt");
        if (!B::yok(k("ACCEPTEINV")))
            belgeTur = k("ACCEPTEINV").toInt() == 0 ? QStringLiteral("E-Arşiv") : QStringLiteral("E-Fatura");
        d(QStringLiteral("#BelgeTur#"), belgeTur);
        // The empty first entry lets M_TYPE 1 to 4 be used as the index directly, so 2 gives
        // "Cek". The range check below keeps other values away from at() and prints nothing for
        // them.
        static const QStringList turler = { QString(), QStringLiteral("Nakit"), QStringLiteral("Cek"),
            QStringLiteral("Senet"), QStringLiteral("Kredi") };
        const int mType = B::yok(k("M_TYPE")) ? 0 : k("M_TYPE").toInt();
        d(QStringLiteral("#TahsilatTuru#"), mType >= 1 && mType <= 4 ? turler.at(mType) : QString());
        d(QStringLiteral("#FisNo#"), ilki("FICHENO", "FICHE_NO"));
        d(QStringLiteral("#BelgeNo#"), km("DOCODE"));
        // Number i links the placeholder and the field, so GENEXP3 goes to #GenelAciklama3#.
        for (int i = 1; i <= 4; ++i)
            d(QStringLiteral("#GenelAciklama%1#").arg(i), B::metin(kayit.value(QStringLiteral("GENEXP%1").arg(i))));
        d(QStringLiteral("#CariBaslik#"), ilki("CLCARD_DEFINITION", "CARI"));
        d(QStringLiteral("#CariBaslik2#"), km("CLCARD_DEFINITION2"));
        d(QStringLiteral("#CariKodu#"), km("CARI_KODU"));
        d(QStringLiteral("#Adres1#"), km("ADDR1"));
        d(QStringLiteral("#Adres2#"), km("ADDR2"));
        d(QStringLiteral("#Tel1#"), km("TELNRS1"));
        d(QStringLiteral("#Tel2#"), km("TELNRS2"));
        d(QStringLiteral("#Ilce#"), km("TOWN"));
        d(QStringLiteral("#Sehir#"), km("CITY"));
        d(QStringLiteral("#Fax#"), km("FAXNR"));
        d(QStringLiteral("#VergiDairesi#"), km("TAXOFFICE"));
        d(QStringLiteral("#VergiNumarasi#"), km("TAXNR"));
        d(QStringLiteral("#TCkimlik#"), km("TCKNO"));
        d(QStringLiteral("#EPosta#"), km("EMAILADDR"));
        // The customer's balance, debit minus credit; a negative result means that the credit is
        // larger. It is also the base for #OncekiBakiye# below.
        const double bakiye = B::sayi(k("CARI_DEBIT")) - B::sayi(k("CARI_CREDIT"));
        d(QStringLiteral("#SonBakiye#"), Ortak::formatMoney(QVariant(bakiye)));
        d(QStringLiteral("#PersonelBilgisi#"),
            BtYazici::turkishToEnglish(
                KavLocalStorage().storagePersonelGetirMapped().value(QStringLiteral("DEFINITION_"))));
        // The two possible due date fields are tried in turn. If neither holds a date, a fixed one
        // is printed so that the field is not left open.
        std::optional<QDateTime> vade = B::tarih(k("VADE_TARIHI"));
        if (!vade)
            vade = B::tarih(k("EXPIRY_DATE"));
        d(QStringLiteral("#VadeTarihi#"),
            Ortak::formatDatetime(vade.value_or(QDateTime(QDate(2000, 1, 1), QTime(0, 0)))));
        // Takes the document's total back out of the balance: a balance of 1500 and a total of 400
        // give 1100. This is why detay has to be loaded before the filling starts.
        d(QStringLiteral("#OncekiBakiye#"), Ortak::formatMoney(QVariant(bakiye - detay.GENEL_TOPLAM)));
    }

    // Collections and customer-only calls never load lines, so they pass over this whole block.
    if (!detay.DETAYLAR.isEmpty()) {
        const QString satirSablonu = parcalar.size() >= 2 ? parcalar.at(1) : QString();
        YaziSablonu blok;
        double agirlik = 0, miktarToplam = 0;
        for (const M_ORDER_LINE &l : detay.DETAYLAR) {
            const auto o = [&](const char *ad) { return l.ondalik(QLatin1String(ad)); };
            // Added before the template check, so the weight is complete even when the design has
            // no line template. A line without an amount counts as one unit: UINFO8 of 2.5 gives
            // 2.5, and with an amount of 4 it gives 10.
            if (o("UINFO8"))
                agirlik += *o("UINFO8") * o("AMOUNT").value_or(1);
            if (satirSablonu.isEmpty())
                continue;
            YaziSablonu sat(satirSablonu);
            const auto p = [&](const char *ad) { return Ortak::formatMoney(QVariant(o(ad).value_or(0))); };
            sat.doldur(
                QStringLiteral("#StokBaslik#"), BtYazici::turkishToEnglish(l.metin(QStringLiteral("STOCK_NAME"))));
            sat.doldur(QStringLiteral("#StokKodu#"), l.metin(QStringLiteral("STOCK_CODE")));
            sat.doldur(QStringLiteral("#StokBarkod#"), l.metin(QStringLiteral("UNIT_BARCODE")));
            sat.doldur(QStringLiteral("#Miktar#"), B::duzSayi(o("AMOUNT").value_or(0)));
            sat.doldur(QStringLiteral("#Birim#"), l.metin(QStringLiteral("UNITLINE_NAME")));
            sat.doldur(QStringLiteral("#BirimFiyat#"), p("PRICE"));
            // Adds the tax to the unit price: 100 at a rate of 18 gives 118. A missing rate counts
            // as 0 and leaves the price as it is.
            sat.doldur(QStringLiteral("#KdvDahilBirimFiyat#"),
                Ortak::formatMoney(QVariant(o("PRICE").value_or(0) * (1 + o("VAT").value_or(0) / 100))));
            // A missing rate prints as empty text, unlike a real rate of 0. A fraction in the rate
            // is cut off.
            sat.doldur(
                QStringLiteral("#KdvOrani#"), o("VAT") ? QString::number(static_cast<qint64>(*o("VAT"))) : QString());
            sat.doldur(QStringLiteral("#Iskonto1#"), p("DISCOUNT1"));
            sat.doldur(QStringLiteral("#Iskonto2#"), p("DISCOUNT2"));
            sat.doldur(QStringLiteral("#Iskonto3#"), p("DISCOUNT3"));
            sat.doldur(QStringLiteral("#SatirToplam#"), p("SATIR_TOPLAM"));
            sat.doldur(QStringLiteral("#SatirToplamKdvli#"),
                Ortak::formatMoney(QVariant(o("SATIR_TOPLAM").value_or(0) + o("SATIR_KDV_TOPLAM").value_or(0))));
            sat.doldur(QStringLiteral("#SatirAraToplam#"), p("SATIR_ARA_TOPLAM"));
            sat.doldur(QStringLiteral("#SatirGenelToplam#"), p("SATIR_GENELTOPLAM"));
            sat.doldur(QStringLiteral("#SatirKdvToplam#"), p("SATIR_KDV_TOPLAM"));
            sat.doldur(QStringLiteral("#SatirIskontoToplam#"), p("SATIR_ISKONTO_TOPLAM"));
            sat.doldur(QStringLiteral("#SatirAciklama#"), l.metin(QStringLiteral("LINEEXP")));
            blok.ekle(sat);
            miktarToplam += o("AMOUNT").value_or(0);
        }
        // Each group fills the placeholders named after its whole-number rate, so 18 goes to
        // #KdvToplam18#. The taxable base is worked back from the tax: 36 at 18 percent gives 36 *
        // 100 / 18 = 200. Rate 0 gets no base, since the division would be by zero.
        for (const QVariant &g : detay.TOPLAM_KDV_GROUP) {
            const QVariantMap m = g.toMap();
            const double oran = B::sayi(m.value(QStringLiteral("KDV_ORANI")));
            const double kdv = B::sayi(m.value(QStringLiteral("TOPLAM_KDV")));
            const QString r = QString::number(static_cast<qint64>(oran));
            d(QStringLiteral("#KdvToplam") + r + QLatin1Char('#'), Ortak::formatMoney(QVariant(kdv)));
            if (oran > 0)
                d(QStringLiteral("#KdvMatrah") + r + QLatin1Char('#'), Ortak::formatMoney(QVariant(kdv * 100 / oran)));
        }
        s.yerlestir(QStringLiteral("#kalemler#"), blok);
        d(QStringLiteral("#Toplam#"), Ortak::formatMoney(QVariant(detay.TOPLAM)));
        d(QStringLiteral("#ToplamKdvli#"), Ortak::formatMoney(QVariant(detay.TOPLAM + detay.TOPLAM_KDV)));
        d(QStringLiteral("#AraToplam#"), Ortak::formatMoney(QVariant(detay.ARA_TOPLAM)));
        d(QStringLiteral("#GenelToplam#"), Ortak::formatMoney(QVariant(detay.GENEL_TOPLAM)));
        d(QStringLiteral("#IskontoToplam#"), Ortak::formatMoney(QVariant(detay.TOPLAM_ISKONTO)));
        d(QStringLiteral("#KdvToplam#"), Ortak::formatMoney(QVariant(detay.TOPLAM_KDV)));
        d(QStringLiteral("#Agirlik#"), Ortak::formatMoney(QVariant(agirlik)));
        d(QStringLiteral("#KalemSayisi#"), QString::number(detay.DETAYLAR.size()));
        d(QStringLiteral("#MiktarToplam#"), Ortak::formatMoney(QVariant(miktarToplam)));
        // Gives "0" to the listed rates that no line used. It has to follow the group loop, or the
        // zeros would take the place of the real figures.
        for (const char *y : { "#KdvToplam0#", "#KdvToplam1#", "#KdvToplam8#", "#KdvToplam18#", "#KdvToplam0Dovizli#",
                 "#KdvToplam1Dovizli#", "#KdvToplam8Dovizli#", "#KdvToplam18Dovizli#" })
            d(QLatin1String(y), QStringLiteral("0"));
    }

    // For a stored document these placeholders were already filled from its own record, so that
    // data wins. The card supplies them when only a customer was given.
    if (!cari.isEmpty()) {
        const auto c = [&](const char *ad) { return B::metin(cari.value(QLatin1String(ad))); };
        d(QStringLiteral("#CariBaslik#"), c("DEFINITION_"));
        d(QStringLiteral("#CariBaslik2#"), c("DEFINITION2"));
        d(QStringLiteral("#CariKodu#"), c("CODE"));
        d(QStringLiteral("#Adres1#"), c("ADDR1"));
        d(QStringLiteral("#Adres2#"), c("ADDR2"));
        d(QStringLiteral("#Tel1#"), c("TELNRS1"));
        d(QStringLiteral("#Tel2#"), c("TELNRS2"));
        d(QStringLiteral("#Ilce#"), c("TOWN"));
        d(QStringLiteral("#Sehir#"), c("CITY"));
        d(QStringLiteral("#Fax#"), c("FAXNR"));
    }
    // Phone and mail come from the customer card even when the text came from a document; without
    // a card both are empty.
    QString telefon = B::metin(cari.value(QStringLiteral("TELNRS1")));
    // Removes a single leading zero, so a number that starts with two zeros keeps one.
    if (telefon.startsWith(QLatin1Char('0')))
        telefon.remove(0, 1);
    co_return sonuc(s.metin(), telefon, B::metin(cari.value(QStringLiteral("EMAILADDR"))));
}
