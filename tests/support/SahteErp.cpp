/*
 * Plays the ERP behind the fake service, keeping what it accepts in memory. The constructor binds
 * the paths to handlers that hold this object's address, so it must live as long as the service
 * may call them. A save handler reads a JSON list from a form field, looks up the key of each
 * entry, and either counts a repeat or stores the entry. belgeKontrol() reads the documents and
 * collections stored that way, so its answer follows from the earlier posts.
 */
#include "SahteErp.h"

#include "IslemSonucu.h"
#include "KavJson.h"

#include <QSet>

namespace {

FakeService::Cevap cevap(int kod, const QVariant &json, const QVariant &json2 = QVariant(), const QVariant &ex = QVariant())
{
    IslemSonucu s;
    s.Sonuc = kod;
    s.SonucJSON = json;
    s.SonucJSON2 = json2;
    s.SonucEx = ex;
    return FakeService::sonuc(s);
}

// A parsed value that is no list becomes an empty one, so the loops over it do nothing. The count
// and transfer handlers need to tell the two apart and therefore parse for themselves.
QVariantList liste(const QString &metin)
{
    return KavJson::parse(metin.toUtf8()).toList();
}

} // namespace

SahteErp::SahteErp(FakeService &servis)
{
    servis.isleyici(QStringLiteral("/api/Belge/SiparisKaydet"), [this](const FakeService::Istek &i) { return siparisKaydet(i); });
    servis.isleyici(QStringLiteral("/api/belge/TahsilatKaydetOfflineKayitlar"),
        [this](const FakeService::Istek &i) { return tahsilatKaydet(i); });
    servis.isleyici(QStringLiteral("/api/Belge/SayimGirisCikisIslemleri"),
        [this](const FakeService::Istek &i) { return sayimKaydet(i); });
    servis.isleyici(QStringLiteral("/api/Belge/DepoTransferi"), [this](const FakeService::Istek &i) { return transferKaydet(i); });
    servis.isleyici(QStringLiteral("/api/Belge/BelgeKontrol"), [this](const FakeService::Istek &i) { return belgeKontrol(i); });
    // Positions are not checked for repeats: the same one posted twice raises konumSayisi twice.
    // The answer lists the PK_ID of every position received.
    servis.isleyici(QStringLiteral("/api/DigerIslemler/KonumKayit"), [this](const FakeService::Istek &i) {
        QVariantList alinan;
        for (const QVariant &v : liste(i.form.value(QStringLiteral("konum_json")))) {
            alinan << v.toMap().value(QStringLiteral("PK_ID"));
            ++konumSayisi;
        }
        return cevap(1, alinan);
    });
    servis.isleyici(QStringLiteral("/api/belge/logKaydet"), [this](const FakeService::Istek &i) {
        logSayisi += int(liste(i.form.value(QStringLiteral("log"))).size());
        return cevap(1, QVariant());
    });
}

// The two numbers count only as a pair: (1, 2) gives 2 and (2, 0) gives -1, while (2, 1) falls
// through to 0, for which belgeKontrol() finds nothing.
int SahteErp::kontrolTuru(int type, int mType)
{
    if (type == 1 && mType == 2)
        return 2;
    if (type == 3 && mType == 1)
        return 3;
    if (type == 1 && mType == 1)
        return 1;
    if (type == 2 && mType == 0)
        return -1;
    return 0;
}

FakeService::Cevap SahteErp::siparisKaydet(const FakeService::Istek &istek)
{
    QVariantList eklenen, varOlan;
    for (const QVariant &v : liste(istek.form.value(QStringLiteral("eklenecek_siparisler")))) {
        QVariantMap baslik = v.toMap().value(QStringLiteral("ORDER_FICHE")).toMap();
        const QString guid = baslik.value(QStringLiteral("GUID")).toString();
        const QVariant pk = baslik.value(QStringLiteral("PK_ID"));
        // A repeat leaves the stored header and its number untouched and reports the sender's
        // PK_ID as already present. Because accepted entries are stored inside this loop, a GUID
        // that occurs twice in one request is caught as well.
        if (belgeler.contains(guid)) {
            ++tekrarBelge;
            varOlan << pk;
            continue;
        }
        const QString yerel = baslik.value(QStringLiteral("FICHENO")).toString();
        // numaraVer sees the header before ORDER_DETAILS is added and while FICHENO still holds
        // the local number; without a numaraVer the local number stays.
        baslik.insert(QStringLiteral("FICHENO"), numaraVer ? numaraVer(baslik, yerel) : yerel);
        baslik.insert(QStringLiteral("ORDER_DETAILS"), v.toMap().value(QStringLiteral("ORDER_DETAILS")));
        belgeler.insert(guid, baslik);
        eklenen << pk;
    }
    // This ERP refuses nothing, so the result lists of all three document kinds and
    // EklenemeyenKayitlar stay empty.
    const QVariantMap bos { { QStringLiteral("RestSonuc"), QVariantList() } };
    return cevap(1, QVariant(),
        QVariantMap { { QStringLiteral("EklenenKayitlar"), eklenen }, { QStringLiteral("VarOlanKayıtlar"), varOlan },
            { QStringLiteral("EklenemeyenKayitlar"), QVariantList() } },
        QVariantMap { { QStringLiteral("SiparisIslemleri"), bos }, { QStringLiteral("FaturaIslemleri"), bos },
            { QStringLiteral("IrsaliyeIslemleri"), bos } });
}

// Works like siparisKaydet(), but the key is SPEC_FIELD3 and the number sits in FICHE_NO. The
// answer also uses other list names than the one for documents.
FakeService::Cevap SahteErp::tahsilatKaydet(const FakeService::Istek &istek)
{
    QVariantList eklenen, varOlan;
    for (const QVariant &v : liste(istek.form.value(QStringLiteral("eklenecek_tahsilatlar_odemeler")))) {
        QVariantMap satir = v.toMap();
        const QString guid = satir.value(QStringLiteral("SPEC_FIELD3")).toString();
        const QVariant pk = satir.value(QStringLiteral("PK_ID"));
        if (tahsilatlar.contains(guid)) {
            ++tekrarTahsilat;
            varOlan << pk;
            continue;
        }
        const QString yerel = satir.value(QStringLiteral("FICHE_NO")).toString();
        satir.insert(QStringLiteral("FICHE_NO"), numaraVer ? numaraVer(satir, yerel) : yerel);
        tahsilatlar.insert(guid, satir);
        eklenen << pk;
    }
    return cevap(1, QVariant(),
        QVariantMap { { QStringLiteral("EKLENEN_LISTE"), eklenen }, { QStringLiteral("VAR_OLAN_LISTE"), varOlan },
            { QStringLiteral("EKLENEMEYEN_LISTE"), QVariantList() } });
}

FakeService::Cevap SahteErp::sayimKaydet(const FakeService::Istek &istek)
{
    // Every stored slip of the machine comes in each request, also those a lost answer left
    // there: one already held is not booked again.
    const QVariant fisler = KavJson::parse(istek.form.value(QStringLiteral("sayim_fisleri")).toUtf8());
    // Anything but a list is answered with 99 and nothing is stored; an empty list is a valid
    // request and gets 1.
    if (fisler.typeId() != QMetaType::QVariantList)
        return cevap(99, QVariant());
    for (const QVariant &v : fisler.toList()) {
        QVariantMap baslik = v.toMap().value(QStringLiteral("ORDER_FICHE")).toMap();
        const QString guid = baslik.value(QStringLiteral("GUID")).toString();
        if (sayimlar.contains(guid)) {
            ++tekrarSayim;
            continue;
        }
        baslik.insert(QStringLiteral("ORDER_DETAILS"), v.toMap().value(QStringLiteral("ORDER_DETAILS")));
        // The warehouses belong to the request, not to the slip, so they are copied into each
        // newly stored header. A repeated slip keeps those of the request that first brought it.
        baslik.insert(QStringLiteral("kaynak_depo"), istek.form.value(QStringLiteral("kaynak_depo")));
        baslik.insert(QStringLiteral("hedef_depo"), istek.form.value(QStringLiteral("hedef_depo")));
        sayimlar.insert(guid, baslik);
    }
    return cevap(1, QVariant());
}

// Follows sayimKaydet(), without the request's warehouses; a repeated slip still gets the success
// code and shows only in tekrarTransfer.
FakeService::Cevap SahteErp::transferKaydet(const FakeService::Istek &istek)
{
    const QVariant fisler = KavJson::parse(istek.form.value(QStringLiteral("eklenecek_siparisler")).toUtf8());
    if (fisler.typeId() != QMetaType::QVariantList)
        return cevap(99, QVariant());
    for (const QVariant &v : fisler.toList()) {
        QVariantMap baslik = v.toMap().value(QStringLiteral("ORDER_FICHE")).toMap();
        const QString guid = baslik.value(QStringLiteral("GUID")).toString();
        if (transferler.contains(guid)) {
            ++tekrarTransfer;
            continue;
        }
        baslik.insert(QStringLiteral("ORDER_DETAILS"), v.toMap().value(QStringLiteral("ORDER_DETAILS")));
        transferler.insert(guid, baslik);
    }
    return cevap(1, QVariant());
}

// Keys the ERP does not hold are left out of the answer instead of being reported as missing.
FakeService::Cevap SahteErp::belgeKontrol(const FakeService::Istek &istek) const
{
    const int tur = kontrolTuru(istek.form.value(QStringLiteral("type")).toInt(), istek.form.value(QStringLiteral("mType")).toInt());
    QVariantList bilinen;
    for (const QVariant &g : liste(istek.form.value(QStringLiteral("guidArray")))) {
        const QString guid = g.toString();
        if (tur == -1) {
            const auto it = tahsilatlar.constFind(guid);
            // The collection's FICHE_NO is answered under FICHENO, the same name as for documents.
            if (it != tahsilatlar.constEnd())
                bilinen << QVariantMap { { QStringLiteral("GUID"), guid }, { QStringLiteral("FICHENO"), it->value(QStringLiteral("FICHE_NO")) } };
        } else if (tur > 0) {
            const auto it = belgeler.constFind(guid);
            // The kind must match too: a document held with M_TYPE 1 is not reported to a check
            // that asks for kind 2.
            if (it != belgeler.constEnd() && it->value(QStringLiteral("M_TYPE")).toInt() == tur)
                bilinen << QVariantMap { { QStringLiteral("GUID"), guid }, { QStringLiteral("FICHENO"), it->value(QStringLiteral("FICHENO")) } };
        }
    }
    return cevap(1, bilinen);
}
