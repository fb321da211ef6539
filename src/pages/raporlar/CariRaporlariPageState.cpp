/*
 * Holds the filter of the movements report and turns the service's answer into display rows and
 * totals. The page changes the filter between runs; raporuYukle() sends it, checks the form of the
 * answer and adds the text columns. The transaction types depend on the module, so modulSec()
 * keeps the two in step. The remaining helpers format amounts and decide what a tap on a row does.
 */
#include "CariRaporlariPageState.h"

#include "BllSlsman.h"
#include "KavDeger.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "Ortak.h"
#include "Static.h"

namespace {

// Keeps empty values out of the built texts by making them empty strings.
QString metin(const QVariant &v)
{
    return KavDeger::bos(v) ? QString() : v.toString();
}

// Codes that have a source document to open: 30, 64, 81 and -1 pass, while 29, 50 and 65 do not.
bool kaynakKodu(qint64 kod)
{
    return (kod >= 30 && kod <= 40) || (kod >= 61 && kod <= 64) || kod < 0 || kod == 81 || kod == 82;
}

} // namespace

// A positive satisElemaniId fixes the report to that salesman; zero or less leaves the choice to
// the user through satisElemaniSecilir.
CariRaporlariPageState::CariRaporlariPageState(qint64 satisElemaniId, QList<qint64> satisElemaniListesi,
    std::optional<QDateTime> tarih1, std::optional<QDateTime> tarih2, bool smsModu)
    : smsModu(smsModu)
    , satisElemaniSecilir(satisElemaniId <= 0)
{
    const QDateTime simdi = QDateTime::currentDateTime();
    filtre = { { L("ARANAN"), QString() }, { L("TARIH1"), simdi }, { L("TARIH2"), simdi },
        { L("SATIS_PERSONELI"), qint64(-1) }, { L("SATIS_PERSONELI_LIST"), QVariantList() },
        { L("SPECODE1"), QString() }, { L("SPECODE2"), QString() }, { L("HAREKET_KODU"), QString() },
        { L("MODUL"), qint64(-1) }, { L("IPTAL"), qint64(-1) }, { L("AKTIFLIK"), qint64(-1) },
        { L("TRCODE"), qint64(-1) } };
    // The list counts only together with a positive ID; otherwise it is ignored and the filter
    // keeps -1 and an empty list.
    if (satisElemaniId > 0) {
        QVariantList l;
        for (qint64 n : satisElemaniListesi)
            l << n;
        filtre.insert(L("SATIS_PERSONELI"), satisElemaniId);
        filtre.insert(L("SATIS_PERSONELI_LIST"), l);
    }
    // The two bounds are replaced independently, so a caller may give just one and the other stays
    // at the current time.
    if (tarih1)
        filtre.insert(L("TARIH1"), *tarih1);
    if (tarih2)
        filtre.insert(L("TARIH2"), *tarih2);
    toplamlar = { { L("ToplamAlacak"), 0.0 }, { L("ToplamBorc"), 0.0 }, { L("ToplamBakiye"), 0.0 } };
}

// Sends the filter and replaces rows and totals from the answer. On false both are as they were.
QCoro::Task<bool> CariRaporlariPageState::raporuYukle()
{
    const QVariant yuk = co_await back.cariHareketRaporlariGetir(filtre, &hataNedeni);
    const QVariantMap m = yuk.toMap();
    // The answer must be a map whose CariHareketleri is a list. An empty list passes and gives an
    // empty table; a missing one is a failure.
    if (yuk.typeId() != QMetaType::QVariantMap || m.value(L("CariHareketleri")).typeId() != QMetaType::QVariantList)
        co_return false;
    QList<QVariantMap> yeni;
    for (const QVariant &v : m.value(L("CariHareketleri")).toList()) {
        QVariantMap s = v.toMap();
        // These texts are the table's computed columns and must be added before the rows are
        // published.
        s.insert(L("TUTAR_BILGI"), tutarBilgi(s));
        s.insert(L("BOLGE_BILGI"), bolgeBilgi(s));
        s.insert(L("KONUM_BILGI"), L("*"));
        yeni << s;
    }
    satirlar = yeni;
    const double alacak = RaporOrtak::tutar(m.value(L("ToplamAlacak")));
    const double borc = RaporOrtak::tutar(m.value(L("ToplamBorc")));
    // Here the balance is credit minus debit, the opposite sign to the debit and credit report:
    // credit 700 and debit 1000 give -300, which bakiyeMetni() marks (B).
    toplamlar = { { L("ToplamAlacak"), alacak }, { L("ToplamBorc"), borc }, { L("ToplamBakiye"), alacak - borc } };
    co_return true;
}

void CariRaporlariPageState::satisElemanlariniOku()
{
    satisElemanlari = BllSlsman().okunurSatisElemanlari(true);
    // The added first entry has the reference -1, the filter's default, so the box can show it
    // before any choice.
    satisElemanlari.prepend({ { L("LOGICALREF"), qint64(-1) }, { L("DEFINITION_"), Static::getLangData(L("Tümü")) } });
}

// Sets the module and drops a transaction type that the module does not offer; a type it shares
// with the previous module is kept.
void CariRaporlariPageState::modulSec(qint64 modul)
{
    // Must come first, since islemTurleri() reads the module from the filter.
    filtre.insert(L("MODUL"), modul);
    const qint64 tur = KavDeger::tamsayi(filtre.value(L("TRCODE")), -1);
    bool sunuluyor = false;
    // A list row without an ID reads as -2 and so cannot match the -1 of an unset type.
    for (const QVariant &v : islemTurleri())
        sunuluyor = sunuluyor || KavDeger::tamsayi(v.toMap().value(L("ID")), -2) == tur;
    if (!sunuluyor)
        filtre.insert(L("TRCODE"), qint64(-1));
}

// For module 5 this gives the rows whose MODUL_NR is 5 or -1, so -1 or a missing number means the
// type belongs to every module. Without a chosen module the list is empty.
QVariantList CariRaporlariPageState::islemTurleri() const
{
    const qint64 modul = KavDeger::tamsayi(filtre.value(L("MODUL")), -1);
    QVariantList l;
    if (modul <= 0)
        return l;
    for (const QVariant &v : Static::staticListe().value(L("CARI_FIS_TRCODE_LIST"))) {
        const qint64 m = KavDeger::tamsayi(v.toMap().value(L("MODUL_NR")), -1);
        if (m == modul || m == -1)
            l << v;
    }
    return l;
}

QString CariRaporlariPageState::para(const QVariant &v)
{
    return Ortak::formatMoney(v, {}, {}, {}, 2);
}

QString CariRaporlariPageState::tutarBilgi(const QVariantMap &s)
{
    QString t = para(s.value(L("TUTAR")));
    // The foreign amount is added only for a rate above 1: 32.5 appends the currency name and
    // foreign total, while 1 or a missing rate, read as -1, appends nothing.
    if (KavDeger::sayi(s.value(L("DOVIZ_KURU")), -1) > 1)
        t += L(" - ") + metin(s.value(L("DOVIZ_ADI"))) + L(" ") + para(s.value(L("DOVIZLI_TOPLAM")));
    return t;
}

// The slash stays when a part is missing, so a row without city and country shows just "/".
QString CariRaporlariPageState::bolgeBilgi(const QVariantMap &s)
{
    return metin(s.value(L("SEHIR"))) + L("/") + metin(s.value(L("ULKE")));
}

// Only a balance above zero gets (A); zero and negative ones get (B).
QString CariRaporlariPageState::bakiyeMetni(double bakiye)
{
    return para(bakiye) + (Ortak::inputFormatMoney(bakiye) > 0 ? L(" (A)") : L(" (B)"));
}

// Both conditions are needed: a positive source reference and a code from kaynakKodu().
bool CariRaporlariPageState::detayAcilir(const QVariantMap &s)
{
    return KavDeger::tamsayi(s.value(L("KAYNAK_REF"))) > 0 && kaynakKodu(KavDeger::tamsayi(s.value(L("TR_CODE"))));
}

RaporOrtak::SmsIstegi CariRaporlariPageState::smsIstegi(const QVariantMap &s)
{
    // The current time stands in when the movement's date is empty or cannot be read, so the
    // message always carries a date.
    QDateTime tarih = QDateTime::currentDateTime();
    if (const auto k = KavTarih::oku(metin(s.value(L("HAREKET_TARIHI")))))
        tarih = k->zaman;
    RaporOrtak::SmsIstegi i;
    i.sablonAnahtari = L("CARI_HAREKET_BILDIRIM_SABLONU");
    i.cariId = KavDeger::tamsayi(s.value(L("MUSTERI_ID")), -1);
    i.cariAdi = metin(s.value(L("MUSTERI_ADI")));
    i.degerler = { { L("#Tutar#"), para(s.value(L("TUTAR"))) }, { L("#IslemTipi#"), metin(s.value(L("ISLEM_TIPI"))) },
        { L("#IslemNo#"), metin(s.value(L("ISLEM_NO"))) }, { L("#Tarih#"), Ortak::formatDatetime(tarih) } };
    return i;
}
