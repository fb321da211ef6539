/*
 * Queries customer debits and credits and derives each balance and the grand total. Every run
 * first resolves the chosen salesman into the yetkiKodu filter, then sends the filter, and
 * replaces rows and total only after an answer. The same rows later feed the SMS request, which
 * relies on the BAKIYE value added here.
 */
#include "CariBorcAlacakRaporlariPageState.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "RaporCercevesi.h"

namespace {

// Values that KavDeger::bos() counts as empty become an empty string.
QString metin(const QVariant &v)
{
    return KavDeger::bos(v) ? QString() : v.toString();
}

} // namespace

CariBorcAlacakRaporlariPageState::CariBorcAlacakRaporlariPageState(
    int tur, std::optional<QVariantMap> satisElemani, bool smsModu)
    : tur(tur)
    , smsModu(smsModu)
    , m_verilen(std::move(satisElemani))
{
    filtre = { { L("cariID"), qint64(-1) }, { L("cariTuru"), qint64(-1) }, { L("tur"), qint64(tur) },
        { L("aranan"), QString() }, { L("sehir"), QString() }, { L("yetkiKodu"), QString() },
        { L("ozelKod"), QString() } };
    // The reference -1 stands for nobody chosen, the same value kullaniciBilgisiGetir() falls back
    // to.
    secilenSatir = { { L("SLSMAN_REF"), qint64(-1) }, { L("CLIENT_NAME"), QString() }, { L("CYPHCODE"), QString() } };
}

// A tur outside 0 to 2 gives an empty title.
QString CariBorcAlacakRaporlariPageState::baslik() const
{
    switch (tur) {
    case 0:
        return L("Borçlu Cariler");
    case 1:
        return L("Alacaklı Cariler");
    case 2:
        return L("Borç Alacak Raporu");
    default:
        return QString();
    }
}

void CariBorcAlacakRaporlariPageState::satisElemanlariGetir()
{
    const QVariantMap ben = KavLocalStorage().storagePersonelGetirMapped();
    const qint64 benId = KavDeger::tamsayi(ben.value(L("ID")), -1);
    const bool yonetici = KavDeger::tamsayi(ben.value(L("AUTH_ID"))) == 1;
    satisElemanlari.clear();
    for (const QVariantMap &k : back.kullanici().okunurKullanicilar(true)) {
        // The fallbacks differ on purpose: a missing own ID reads as -1 and a missing ID or
        // PARENT_ID in a row as -2, so two missing values never match.
        if (yonetici || KavDeger::tamsayi(k.value(L("PARENT_ID")), -2) == benId
            || KavDeger::tamsayi(k.value(L("ID")), -2) == benId)
            satisElemanlari << k;
    }
}

// Settles who is chosen and writes his customer codes to the filter. The order is a start row
// given to the constructor, then secilenRef, then -1. It runs before each query, so a changed
// choice takes effect with the next run.
void CariBorcAlacakRaporlariPageState::kullaniciBilgisiGetir()
{
    if (m_verilen && !secilenRef) {
        secilenSatir = *m_verilen;
        secilenRef = KavDeger::tamsayi(m_verilen->value(L("SLSMAN_REF")), -1);
        // The start row is used up here, so it cannot override a later choice.
        m_verilen.reset();
    }
    const qint64 ref = secilenRef.value_or(-1);
    secilenRef = ref;
    if (ref == -1) {
        // -1 is "nobody": looking it up would lend some user's codes to everyone.
        const QVariantMap ben = KavLocalStorage().storagePersonelGetirMapped();
        const bool yonetici = KavDeger::tamsayi(ben.value(L("AUTH_ID"))) == 1;
        secilenSatir.insert(L("CYPHCODE"), yonetici ? QString() : metin(ben.value(L("CARI_YETKI_KODLARI"))));
    } else {
        // The user row is read again by reference, so a found row also replaces the start row
        // given to the constructor.
        const QList<QVariantMap> bulunan = back.kullanici().getAll({ { L("SLSMAN_REF"), ref } }, 1);
        if (!bulunan.isEmpty()) {
            secilenSatir = bulunan.first();
            // The user row holds the codes under CARI_YETKI_KODLARI; they are copied to CYPHCODE,
            // the key read for the filter below.
            secilenSatir.insert(L("CYPHCODE"), metin(bulunan.first().value(L("CARI_YETKI_KODLARI"))));
        }
    }
    filtre.insert(L("yetkiKodu"), metin(secilenSatir.value(L("CYPHCODE"))));
}

QCoro::Task<bool> CariBorcAlacakRaporlariPageState::getRaporlar(QString aranan)
{
    // Must precede the query, which is built from the filter this call updates.
    kullaniciBilgisiGetir();
    filtre.insert(L("aranan"), aranan);
    const std::optional<QList<QVariantMap>> cevap = co_await raporCalistir(back.cariBorcAlacakRaporlariGetir(filtre), &hataNedeni);
    if (!cevap)
        co_return false;
    // Rows and total are gathered in locals and assigned together after the loop.
    double t = 0;
    QList<QVariantMap> gorunen;
    for (QVariantMap s : *cevap) {
        // The balance is debit minus credit: 400 against 1500 gives -1100, so a negative value
        // means the customer is in credit.
        const double bakiye = Ortak::inputFormatMoney(s.value(L("DEBIT"))) - Ortak::inputFormatMoney(s.value(L("CREDIT")));
        s.insert(L("BAKIYE"), bakiye);
        t += bakiye;
        // Settled customers are left out of the table; adding their zero has not changed the
        // total.
        if (bakiye != 0)
            gorunen << s;
    }
    toplam = t;
    satirlar = gorunen;
    co_return true;
}

// Expects a row from satirlar, since BAKIYE is computed in getRaporlar(). Only tur 1 uses the
// credit template; the other kinds use the debit one.
RaporOrtak::SmsIstegi CariBorcAlacakRaporlariPageState::smsIstegi(const QVariantMap &s) const
{
    RaporOrtak::SmsIstegi i;
    i.sablonAnahtari = tur == 1 ? L("ALACAK_BAKIYE_BILDIRIM_SABLONU") : L("BORC_BAKIYE_BILDIRIM_SABLONU");
    i.cariId = KavDeger::tamsayi(s.value(L("LOGICALREF")), -1);
    i.cariAdi = metin(s.value(L("DEFINITION_")));
    i.degerler = { { L("#Tutar#"), Ortak::formatMoney(QVariant(RaporOrtak::tutar(s.value(L("BAKIYE"))))) } };
    return i;
}
