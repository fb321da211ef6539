/*
 * Applies the customer editor's rules to an M_CLCARD and keeps no state of its own. The setters
 * change the card passed in, and those that deal with identity keep ISPERSCOMP, TCKNO and TAXNR in
 * agreement, which boslukKontrol relies on when it decides which number is required. The route
 * functions translate between the ORDDAY number and a list of days through Ortak, and
 * kayitSecenegi reads one option from the stored rights.
 */
#include "MusteriYonetimBack.h"

#include "KavJson.h"
#include "Ortak.h"
#include "Static.h"
#include "Yetki.h"

namespace {
const QString satirSonu = QStringLiteral(" \r\n");

QString metinDegeri(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}
} // namespace

QString MusteriYonetimBack::boslukKontrol(const M_CLCARD &kart)
{
    QString satirlar;
    if (kart.metin(QStringLiteral("DEFINITION_")).isEmpty())
        satirlar += Static::getLangData(QStringLiteral("lutfen_cari_unvanini_giriniz")) + satirSonu;
    // A card without ISPERSCOMP counts as a company and needs TAXNR. With a value other than 0 or
    // 1, neither number is asked for.
    const std::optional<qint64> sahis = kart.tamsayi(QStringLiteral("ISPERSCOMP"));
    if (sahis == 1 && kart.metin(QStringLiteral("TCKNO")).isEmpty())
        satirlar += Static::getLangData(QStringLiteral("lutfen_kimlik_numarasini_giriniz")) + satirSonu;
    if ((!sahis || *sahis == 0) && kart.metin(QStringLiteral("TAXNR")).isEmpty())
        satirlar += Static::getLangData(QStringLiteral("lutfen_vergi_kimlik_numarasini_giriniz")) + satirSonu;
    return satirlar;
}

void MusteriYonetimBack::mukellefMetniUygula(M_CLCARD &kart, const QString &metin)
{
    // Only the length decides; the characters are not checked. "12345678901" goes to TCKNO and
    // clears TAXNR, while "1234567890" does the opposite.
    const bool sahis = metin.size() == 11;
    kart.setDeger(QStringLiteral("ISPERSCOMP"), qint64(sahis ? 1 : 0));
    kart.setDeger(QStringLiteral("TCKNO"), sahis ? metin : QString());
    kart.setDeger(QStringLiteral("TAXNR"), sahis ? QString() : metin);
}

void MusteriYonetimBack::sahisSirketiAyarla(M_CLCARD &kart, bool sahis)
{
    kart.setDeger(QStringLiteral("ISPERSCOMP"), qint64(sahis ? 1 : 0));
    // Clears the number of the side that no longer applies and leaves the other as it is.
    kart.setDeger(sahis ? QStringLiteral("TAXNR") : QStringLiteral("TCKNO"), QString());
}

// Fills empty fields only, so values already on the card survive a repeated call.
void MusteriYonetimBack::varsayilanlariDoldur(M_CLCARD &kart, const QVariantMap &personel)
{
    if (kart.bos(QStringLiteral("CARDTYPE")))
        kart.setDeger(QStringLiteral("CARDTYPE"), qint64(3));
    if (kart.bos(QStringLiteral("SPECODE")))
        kart.setDeger(QStringLiteral("SPECODE"), metinDegeri(personel.value(QStringLiteral("SPECODE"))));
    if (kart.bos(QStringLiteral("CYPHCODE")))
        kart.setDeger(QStringLiteral("CYPHCODE"), metinDegeri(personel.value(QStringLiteral("V806_CYPHCODE"))));
}

QVariantList MusteriYonetimBack::rotaAyarla(const M_CLCARD &kart)
{
    const QVariant gun = kart.deger(QStringLiteral("ORDDAY"));
    return Ortak::orderDays(gun.isNull() ? QVariant(qint64(0)) : gun);
}

QVariantList MusteriYonetimBack::rotaSec(M_CLCARD &kart, const QVariantList &gunler, qint64 gunId)
{
    QVariantList yeni = gunler;
    for (QVariant &v : yeni) {
        QVariantMap g = v.toMap();
        if (g.value(QStringLiteral("ID")).toLongLong() == gunId) {
            g.insert(QStringLiteral("SELECTED"), !g.value(QStringLiteral("SELECTED")).toBool());
            // toMap returned a copy, so the changed day has to be put back into the list.
            v = g;
        }
    }
    kart.setDeger(QStringLiteral("ORDDAY"), Ortak::orderDaysOfNumber(yeni));
    // The list is rebuilt from the card, so the caller sees what was actually stored. An unknown
    // gunId flips nothing.
    return rotaAyarla(kart);
}

qint64 MusteriYonetimBack::siparisSikligi(const QString &metin)
{
    bool sayi = false;
    // " 15 " gives 15, while "1,5" or an empty text gives 0.
    const qint64 n = metin.trimmed().toLongLong(&sayi);
    return sayi ? n : 0;
}

int MusteriYonetimBack::kayitSecenegi()
{
    // A missing level turns into an empty map, so the chain runs on to an invalid value, whose
    // text does not parse and gives 0.
    const QVariant v = Yetki()
                           .kayitliBelge()
                           .value(QStringLiteral("YETKI_ROOT"))
                           .toMap()
                           .value(QStringLiteral("CARI_YETKI"))
                           .toMap()
                           .value(QStringLiteral("CARI_KAYIT_SECENEGI"));
    bool sayi = false;
    const int n = v.toString().toInt(&sayi);
    return sayi ? n : 0;
}
