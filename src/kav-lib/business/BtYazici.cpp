/*
 * Turns a stored record into printable text by choosing a design and replacing its placeholders
 * with values. In the receipt path, tahsilat loads the row, asks tasarimGetir for the design,
 * works out rate and balances, and then fills the design's first section field by field.
 * tasarimGetir prefers the designs stored in the database and falls back to built-in texts read
 * through defaultTasarimlar. The configured printer type is read afresh on each use and decides
 * whether text is padded with spaces and stripped of Turkish letters. Lookups that find nothing
 * mostly end in defaults or empty text, so a receipt still prints with gaps.
 */
#include "BtYazici.h"

#include "BaskiAlani.h"
#include "BllBankaHesap.h"
#include "BllCariKart.h"
#include "BllDovizCins.h"
#include "BllViewTahsilat.h"
#include "BllYaziciTasarimi.h"
#include "KavLocalStorage.h"
#include "KavVarlik.h"
#include "Ortak.h"
#include "Static.h"
#include "YaziSablonu.h"

#include <QHash>
#include <QJsonDocument>
#include <cmath>

namespace {

int tamsayi(const QVariantMap &m, const QString &k, int varsayilan)
{
    // Gives the default for an absent value and also for one that does not convert to an integer,
    // so a malformed setting behaves like a missing one.
    const QVariant v = m.value(k);
    if (BaskiAlani::yok(v))
        return varsayilan;
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : varsayilan;
}

// The row is the power of ten and the column is the digit minus one, so kelimeler[2][4] is
// "beşyüz". Zero has no column, which means callers must skip zero digits before indexing.
const QString kelimeler[6][9] = {
    { "bir", "iki", "üç", "dört", "beş", "altı", "yedi", "sekiz", "dokuz" },
    { "on", "yirmi", "otuz", "kırk", "elli", "altmış", "yetmiş", "seksen", "doksan" },
    { "yüz", "ikiyüz", "üçyüz", "dörtyüz", "beşyüz", "altıyüz", "yediyüz", "sekizyüz", "dokuzyüz" },
    { "bin", "ikibin", "ücbin", "dörtbin", "beşbin", "altıbin", "yedibin", "sekizbin", "dokuzbin" },
    { "onbin", "yirmibin", "otuzbin", "kırkbin", "ellibin", "altmışbin", "yetmişbin", "seksenbin", "doksanbin" },
    { "yüzbin", "ikiyüzbin", "üçyüzbin", "dörtyüzbin", "beşyüzbin", "altıyüzbin", "yediyüzbin", "sekizyüzbin",
        "dokuzyüzbin" },
};

// Digits from position `enYuksek` down to 0; position 6 has no words of its own.
QString sayiYazi(qint64 deger, int enYuksek)
{
    // Peels digits off from the highest position: 1530 gives "Bin", "Beşyüz", "Otuz" and nothing
    // for the final 0, so "BinBeşyüzOtuz". A value of 0 gives an empty string. With enYuksek below
    // 6 the value must have at most enYuksek + 1 digits, or the leading quotient runs past the
    // nine columns.
    QString s;
    for (int n = enYuksek; n >= 0; --n) {
        const qint64 basamak = static_cast<qint64>(std::pow(10.0, n));
        const qint64 d = deger / basamak;
        // Skipping zero digits also keeps the d - 1 index below from becoming -1.
        if (d <= 0)
            continue;
        if (n == 6) {
            s += QLatin1Char('~');
        } else {
            const QString &k = kelimeler[n][d - 1];
            // The words are joined without spaces, so the capital letter is what marks where each
            // one starts.
            s += k.left(1).toUpper() + k.mid(1);
        }
        // Removing the digit just written leaves a remainder whose next quotient is again a single
        // digit.
        deger -= d * basamak;
    }
    return s;
}

} // namespace

int BtYazici::yaziciTuru()
{
    // Without a setting the type is 1. Type 0 is the special case elsewhere: it gets space padding
    // and plain Latin letters.
    return tamsayi(Static::ayarlarJson(), QStringLiteral("PRINTER_TYPE"), 1);
}

QString BtYazici::alanMetni(
    const QString &alan, const QString &deger, const QVariantMap &nitelikler, int kagitGenisligi, bool html)
{
    const QVariantMap n = nitelikler.value(alan).toMap();
    const QString etiket = BaskiAlani::metin(n.value(QStringLiteral("Etiket")));
    const bool etiketSonda = tamsayi(n, QStringLiteral("EtiketKonum"), 0) == 2;
    const int maxUzunluk = tamsayi(n, QStringLiteral("MaxUzunluk"), -1);
    const int konum = tamsayi(n, QStringLiteral("Konum"), 0);

    // The label is joined before the cut, so MaxUzunluk counts label and value together: a
    // 5-character label with a limit of 8 leaves 3 characters of the value.
    QString t = etiketSonda ? deger + etiket : etiket + deger;
    int genislik = kagitGenisligi;
    if (maxUzunluk > 0) {
        t = t.left(maxUzunluk);
        // A limited field is padded to its own limit, an unlimited one to the full paper width.
        genislik = maxUzunluk;
    }
    if (html) {
        // Only the value is the record's; the label belongs to the design.
        const qsizetype degerBas = etiketSonda ? 0 : qMin<qsizetype>(etiket.size(), t.size());
        // Finds how much of the value survived the cut. With a 5-character label and a text cut to
        // 8, the value starts at 5 and at most 3 characters are escaped. Escaping after the cut
        // keeps an entity such as &amp; from being split and from using up the limit.
        const qsizetype degerBoy = qMin<qsizetype>(deger.size(), t.size() - degerBas);
        return t.left(degerBas) + t.mid(degerBas, degerBoy).toHtmlEscaped() + t.mid(degerBas + degerBoy);
    }
    // Spaces align text only for printer type 0. Konum 1 and 2 both push the text to the right;
    // otherwise only a field with a limit is filled up on its right, so that what follows it stays
    // in column. Text already longer than the width is left as it is.
    if (yaziciTuru() == 0) {
        if (konum == 1 || konum == 2)
            t = t.rightJustified(genislik, QLatin1Char(' '));
        else if (maxUzunluk > 0)
            t = t.leftJustified(maxUzunluk, QLatin1Char(' '));
    }
    return t;
}

QString BtYazici::getValue(
    const QString &text, const QString &alan, const QVariant &deger, const QVariantMap &nitelikler, int kagitGenisligi)
{
    QString s = text;
    // Replaces every occurrence of the placeholder between the two # signs; a text without it
    // comes back unchanged.
    s.replace(QLatin1Char('#') + alan + QLatin1Char('#'),
        alanMetni(alan, BaskiAlani::metin(deger), nitelikler, kagitGenisligi));
    return s;
}

QString BtYazici::turkishToEnglish(const QVariant &metin)
{
    QString s = BaskiAlani::metin(metin);
    if (yaziciTuru() != 0)
        return s;
    // Each letter maps to exactly one letter, so the text keeps its length and any column widths
    // already worked out still hold.
    static const QList<QPair<QChar, QChar>> harfler = {
        { u'ş', u's' },
        { u'ı', u'i' },
        { u'İ', u'I' },
        { u'ü', u'u' },
        { u'Ü', u'U' },
        { u'ö', u'o' },
        { u'Ö', u'O' },
        { u'Ç', u'C' },
        { u'ç', u'c' },
        { u'Ş', u'S' },
        { u'Ğ', u'G' },
        { u'ğ', u'g' },
    };
    for (const auto &h : harfler)
        s.replace(h.first, h.second);
    return s;
}

QString BtYazici::getBelgeTurAdi(int trCode, int islemTuru)
{
    // Kind 4 has one name whatever the trCode. For kinds 2 and 3 the trCode picks the first part
    // and the kind the ending, so kind 3 with trCode 8 gives "Satış Irsaliyesi". Combinations not
    // listed give "~".
    if (islemTuru == 4)
        return QStringLiteral("Ambar Transferi");
    if (islemTuru == 1) {
        if (trCode == 1)
            return QStringLiteral("Satış Siparişi");
        if (trCode == 2)
            return QStringLiteral("SatınAlma Siparişi");
        return QStringLiteral("~");
    }
    if (islemTuru == 2 || islemTuru == 3) {
        const QString ek = islemTuru == 2 ? QStringLiteral("Faturası") : QStringLiteral("Irsaliyesi");
        switch (trCode) {
        case 1:
            return QStringLiteral("SatınAlma ") + ek;
        case 3:
            return QStringLiteral("Satış Iade ") + ek;
        case 6:
            return QStringLiteral("SatınAlma Iade ") + ek;
        case 8:
            return QStringLiteral("Satış ") + ek;
        default:
            break;
        }
    }
    return QStringLiteral("~");
}

QCoro::Task<QString> BtYazici::defaultTasarimlar(QString ad)
{
    // Shared by all calls for the life of the program, so each built-in text is read from the
    // assets once. A failed read is not stored: it returns empty text and the next call tries
    // again.
    static QHash<QString, QString> okunan;
    const auto it = okunan.constFind(ad);
    if (it != okunan.constEnd())
        co_return *it;
    const std::optional<QByteArray> b = KavVarlik::oku(QStringLiteral("assets/static/") + ad + QStringLiteral(".txt"));
    if (!b)
        co_return QString();
    const QString s = QString::fromUtf8(*b);
    okunan.insert(ad, s);
    co_return s;
}

QString BtYazici::getGenelToplamYazi(double tutar)
{
    // Rounded to whole kuruş first, so the words say what the figures print.
    const double yuvarli = std::round(tutar * 100.0);
    // Converting NaN or infinity to an integer is undefined in C++, so such totals are treated as
    // 0 before the cast.
    const bool gecerli = std::isfinite(yuvarli);
    // Working in whole kuruş keeps lira and kuruş consistent: 1530.50 becomes 153050, splits into
    // 1530 and 50, and ends as "#BinBeşyüzOtuz TL Elli KR#".
    const qint64 kurusToplam = gecerli ? static_cast<qint64>(yuvarli) : 0;
    QString s = QStringLiteral("#");
    qint64 lira = kurusToplam / 100;
    qint64 kurus = kurusToplam % 100;
    if (kurusToplam < 0) {
        lira = 0;
        kurus = -kurus;
    }
    // Any number of millions is folded into one, which sayiYazi writes as a single "~": 2500000
    // becomes 1500000 and prints "~Beşyüzbin". Zero and negative totals get no number words.
    if (kurusToplam > 0)
        s += sayiYazi(lira % 1000000 + (lira >= 1000000 ? 1000000 : 0), 6);
    s += QStringLiteral(" TL ");
    if (kurusToplam > 0)
        s += sayiYazi(kurus, 1);
    // sayiYazi writes nothing for 0, so zero kuruş has to be spelled out here.
    s += kurus != 0 ? QStringLiteral(" KR") : QStringLiteral("Sıfır KR");
    s += QLatin1Char('#');
    return s;
}

QCoro::Task<QVariantMap> BtYazici::tasarimGetir(
    int belgeTur, int islemTuru, int trCode, int tasarimId, std::optional<int> teklifTur) const
{
    QVariantList adaylar;
    // The stored designs sit in one row as a JSON array. No row, or text that is not an array,
    // leaves the candidate list empty and leads to the built-in design.
    const QList<QVariantMap> satirlar = BllYaziciTasarimi().getAll({}, 1);
    if (!satirlar.isEmpty()) {
        const QJsonDocument d = QJsonDocument::fromJson(
            BaskiAlani::metin(satirlar.first().value(QStringLiteral("DESIGN_JSON"))).toUtf8());
        if (d.isArray())
            adaylar = d.array().toVariantList();
    }
    const QVariantMap &ayar = Static::ayarlarJson();
    // An explicit ID of 1 or more wins over the settings. Receipts are tested next because
    // tahsilat passes -1 as islemTuru. If no branch applies this stays unset, and the first stored
    // design is taken.
    std::optional<int> aranan;
    if (tasarimId >= 1)
        aranan = tasarimId;
    else if (belgeTur == 2)
        aranan = tamsayi(ayar, QStringLiteral("PRINT_DESIGN_TMT"), -1);
    else if (islemTuru == 1)
        aranan = tamsayi(ayar, QStringLiteral("PRINT_DESIGN_SFT"), -1);
    else if (islemTuru == 2)
        aranan = tamsayi(ayar, QStringLiteral("PRINT_DESIGN_FT"), -1);
    else if (islemTuru == 3)
        aranan = tamsayi(ayar, QStringLiteral("PRINT_DESIGN_IT"), -1);
    else if (islemTuru == 4 && trCode == 25)
        aranan = tamsayi(ayar, QStringLiteral("PRINT_DESIGN_DT"), -1);
    else if (islemTuru == 4)
        aranan = tamsayi(ayar,
            teklifTur.value_or(0) != 0 ? QStringLiteral("PRINT_DESIGN_TTM") : QStringLiteral("PRINT_DESIGN_TTB"), -1);
    for (const QVariant &a : std::as_const(adaylar)) {
        if (a.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap t = a.toMap();
        // A setting that is missing searches for -1, while a design without an ID counts as
        // INT_MIN, so the two do not match by accident and the built-in design is used instead.
        if (!aranan || tamsayi(t, QStringLiteral("ID"), INT_MIN) == *aranan)
            co_return t;
    }
    QString ad = QStringLiteral("tasarim.belge");
    if (belgeTur == 2)
        ad = QStringLiteral("tasarim.tahsilat");
    else if (islemTuru == 4 && trCode == 25)
        ad = QStringLiteral("tasarim.depo-transfer");
    const QString metin = co_await defaultTasarimlar(ad);
    // Uses the design's column names, so the caller can hand a built-in design to
    // BaskiTasarimi::coz just like a stored one.
    QVariantMap yerlesik;
    yerlesik.insert(QStringLiteral("CUSTOM_DESIGN"), metin);
    yerlesik.insert(QStringLiteral("PAPER_WITH"), QString());
    yerlesik.insert(QStringLiteral("STATIC_CONTENT"), false);
    yerlesik.insert(QStringLiteral("CONTENT_HEIGHT"), 80);
    co_return yerlesik;
}

QCoro::Task<QString> BtYazici::tahsilat(qint64 ref, std::optional<double> dovizKuru, std::optional<double> eskiBakiye,
    std::optional<QList<QVariantMap>> fisDetaylari, QString imza, int tasarimId, std::optional<double> yeniBakiye)
{
    QVariantMap satir;
    // A row supplied by the caller saves the query, and only its first entry is used. With neither
    // a supplied nor a stored row the result is empty text.
    if (fisDetaylari && !fisDetaylari->isEmpty()) {
        satir = fisDetaylari->first();
    } else {
        const QList<QVariantMap> r = BllViewTahsilat().getAll({ { QStringLiteral("PK_ID"), ref } }, 1);
        if (r.isEmpty())
            co_return QString();
        satir = r.first();
    }
    const QVariantMap tasarimMap = co_await tasarimGetir(2, -1, -1, tasarimId, std::nullopt);
    const BaskiTasarimi tasarim = BaskiTasarimi::coz(tasarimMap, 2, 1);
    const auto deger = [&](const char *k) { return satir.value(QLatin1String(k)); };
    const int mType = tamsayi(satir, QStringLiteral("M_TYPE"), 0);
    const int cpType = tamsayi(satir, QStringLiteral("CP_TYPE"), 0);

    QString bankaHesap;
    // Only type 4 receipts look up a bank account; for the others the field is filled with empty
    // text.
    if (mType == 4) {
        const qint64 bankaRef = BaskiAlani::yok(deger("BANKACC_REF")) ? -1 : deger("BANKACC_REF").toLongLong();
        const QList<QVariantMap> b = BllBankaHesap().getAll({ { QStringLiteral("LOGICALREF"), bankaRef } }, 1);
        if (!b.isEmpty())
            bankaHesap = BaskiAlani::metin(b.first().value(QStringLiteral("DEFINITION_")));
    }

    const qint64 cariRef = BaskiAlani::yok(deger("CLCARD_ID")) ? -1 : deger("CLCARD_ID").toLongLong();
    double kur = 1;
    QString doviz = QStringLiteral("TRY");
    const QList<QVariantMap> cariler = BllCariKart().getAll({ { QStringLiteral("LOGICALREF"), cariRef } }, 1);
    // The card's currency is looked up only when the caller gave no rate. A given rate leaves the
    // currency label at "TRY".
    if (!cariler.isEmpty() && !dovizKuru) {
        const QList<QVariantMap> dovizler = BllDovizCins().getAll(
            { { QStringLiteral("DovizTipi"), cariler.first().value(QStringLiteral("CCURRENCY")) } }, 1);
        if (!dovizler.isEmpty()) {
            const double r = BaskiAlani::sayi(dovizler.first().value(QStringLiteral("EfektifSatis")), 1);
            // The rate is a divisor further down, so zero or negative values become 1 here and in
            // the branch for a given rate.
            kur = r > 0 ? r : 1;
            const QVariant k = dovizler.first().value(QStringLiteral("DovizKisaltma"));
            doviz = BaskiAlani::yok(k) ? QStringLiteral("TRY") : k.toString();
        }
    } else if (dovizKuru) {
        kur = *dovizKuru > 0 ? *dovizKuru : 1;
    }

    const double fark = BaskiAlani::sayi(deger("DEBIT")) - BaskiAlani::sayi(deger("CREDIT"));
    const double tutar = BaskiAlani::sayi(deger("TUTAR"));
    const double onceki = eskiBakiye.value_or(fark);
    // A balance passed in wins. Otherwise CP_TYPE 1 subtracts the amount and 2 adds it: DEBIT
    // 1000, CREDIT 400 and TUTAR 150 with CP_TYPE 1 print 600 before and 450 after. Other types
    // leave it unchanged.
    double sonraki = fark;
    if (yeniBakiye)
        sonraki = *yeniBakiye;
    else if (cpType == 1)
        sonraki = fark - tutar;
    else if (cpType == 2)
        sonraki = fark + tutar;

    // The view has no DATE_; the row's own creation time is the slip's moment.
    std::optional<QDateTime> an = BaskiAlani::tarih(deger("DATE_"));
    if (!an)
        an = BaskiAlani::tarih(deger("CREATED_DATE"));
    // The current time is the last resort, when neither date can be read.
    const QDateTime zaman = an.value_or(QDateTime::currentDateTime());

    const double dovizliBakiye
        = BllCariKart().cariKartGetirID(cariRef).ondalik(QStringLiteral("DOVIZLI_BAKIYE")).value_or(0);
    // Converted with the rate to undo the receipt on the card's foreign balance: a total of 300 at
    // rate 30 is 10, so a card now at 90 stood at 100 before a collection.
    const double toplam = BaskiAlani::sayi(deger("TOTAL"));
    // The card already holds the receipt: a collection lowered it, a payment raised it.
    const double eskiDovizli = cpType == 2 ? dovizliBakiye - toplam / kur : dovizliBakiye + toplam / kur;

    QString vade;
    if (const auto v = BaskiAlani::tarih(deger("EXPIRY_DATE")))
        vade = QString::number(v->date().month());

    // Indexed by M_TYPE; the empty first entry keeps the positions aligned with types that start
    // at 1.
    static const QStringList turler = { QString(), QStringLiteral("Nakit"), QStringLiteral("Cek"),
        QStringLiteral("Senet"), QStringLiteral("Kredi") };
    const QVariantMap firma = Static::ayarlarJsonSistem().value(QStringLiteral("FIRMA_BILGILERI")).toMap();
    const QVariantMap personel = KavLocalStorage().storagePersonelGetirMapped();

    YaziSablonu s(tasarim.bolumler.at(0));
    const BaskiAlani f(tasarim.nitelikler, tasarim.genislik, yaziciTuru() != 0);
    using B = BaskiAlani;
    f(s, QStringLiteral("DigitalImza"), imza, B::Ham);
    f(s, QStringLiteral("UstBilgi"), B::metin(Static::ayarlarJsonSistem().value(QStringLiteral("TAHSILAT_UST_BILGI"))),
        B::Ham);
    f(s, QStringLiteral("Tarih"), Ortak::formatDatetime(zaman));
    f(s, QStringLiteral("Saat"), Ortak::formatDatetime(zaman, QStringLiteral("HH:mm")));
    f(s, QStringLiteral("FisNo"), B::metin(deger("FICHE_NO")));
    f(s, QStringLiteral("Baslik"), B::metin(deger("TITLE")));
    f(s, QStringLiteral("Aciklama"), B::metin(deger("DESCR")));
    f(s, QStringLiteral("CariBaslik"), B::metin(deger("CARI")), B::Harf);
    f(s, QStringLiteral("CariKodu"), B::metin(deger("CARI_KODU")));
    f(s, QStringLiteral("EskiBakiye"), B::para(onceki));
    f(s, QStringLiteral("YeniBakiye"), B::para(sonraki));
    f(s, QStringLiteral("VadeTarihi"), vade);
    f(s, QStringLiteral("Personel"), B::metin(personel.value(QStringLiteral("DEFINITION_"))), B::Harf);
    f(s, QStringLiteral("BankaHesapBilgi"), bankaHesap, B::Harf);
    f(s, QStringLiteral("Tutar"), B::para(toplam));
    // Takes the same total as the Tutar field, so the amount in words matches the figure.
    f(s, QStringLiteral("GenelTutarYazi"), getGenelToplamYazi(toplam));
    // The range check keeps an unknown M_TYPE from indexing outside the list; it prints as empty
    // text.
    f(s, QStringLiteral("TahsilatTuru"), mType >= 1 && mType <= 4 ? turler.at(mType) : QString());
    f(s, QStringLiteral("EskiBakiyeDovizli"), B::para(eskiDovizli));
    // The card's balance is printed as the new one without adjustment, because it already includes
    // this receipt.
    f(s, QStringLiteral("YeniBakiyeDovizli"), B::para(dovizliBakiye));
    f(s, QStringLiteral("TutarDovizli"), B::para(toplam / kur));
    f(s, QStringLiteral("Kur"), B::para(kur));
    f(s, QStringLiteral("Doviz"), doviz);
    f(s, QStringLiteral("FirmaEposta"), B::metin(firma.value(QStringLiteral("FIRMA_EPOSTA"))));
    f(s, QStringLiteral("FirmaTelefon"), B::metin(firma.value(QStringLiteral("FIRMA_TEL"))));
    f(s, QStringLiteral("FirmaIbanBilgi"), B::metin(firma.value(QStringLiteral("FIRMA_IBAN_BILGI"))));
    f(s, QStringLiteral("FirmaWebAdres"), B::metin(firma.value(QStringLiteral("FIRMA_WEB_ADRES"))));
    f(s, QStringLiteral("FirmaLogo"), B::metin(firma.value(QStringLiteral("FIRMA_LOGO"))), B::Ham);
    co_return s.metin();
}
