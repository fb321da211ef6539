/*
 * Turns customer and payment plan maps into the texts, links and filters that the customer pages
 * show, and checks or rewrites picture files before an upload. The static functions work from
 * their arguments and keep nothing between calls; riskBilgileriGetir is the one that asks the
 * service, through m_http. For the map, konumaGit asks haritaBaglantisi for a link, which prefers
 * coordinates over the address, and passes a non-empty one to BaglantiAcici.
 */
#include "MusteriDetayBack.h"

#include "BaglantiAcici.h"
#include "KavDil.h"
#include "KurulumAyarlari.h"
#include "M_CLCARD.h"

#include "Static.h"

#include <QDebug>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace {
QString metinDegeri(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}
} // namespace

QList<double> MusteriDetayBack::cariKoordinatGetir(const QVariantMap &cari)
{
    const auto k = M_CLCARD::konum(cari);
    if (!k)
        return {};
    return { k->enlem, k->boylam };
}

QString MusteriDetayBack::adresMetni(const QVariantMap &cari)
{
    return metinDegeri(cari.value(QStringLiteral("ADDR1"))) + QLatin1Char(' ')
        + metinDegeri(cari.value(QStringLiteral("ADDR2"))) + QLatin1Char(' ')
        + metinDegeri(cari.value(QStringLiteral("TOWN"))) + QLatin1Char(' ')
        + metinDegeri(cari.value(QStringLiteral("CITY")));
}

QUrl MusteriDetayBack::haritaBaglantisi(const QList<double> &koordinatlar, const QVariantMap &cari)
{
    const QString sablon = KurulumAyarlari::deger(QStringLiteral("HARITA_ADRESI"));
    if (koordinatlar.size() >= 2)
        return BaglantiAcici::haritaAdresi(sablon, koordinatlar.at(0), koordinatlar.at(1));
    // ADDR1 decides whether there is an address at all; a town or city alone gives no link,
    // although both join the search text when ADDR1 is filled.
    if (metinDegeri(cari.value(QStringLiteral("ADDR1"))).isEmpty())
        return {};
    return BaglantiAcici::haritaAdresi(sablon, adresMetni(cari));
}

QCoro::Task<QUrl> MusteriDetayBack::konumaGit(QList<double> koordinatlar, QVariantMap cari)
{
    const QUrl adres = haritaBaglantisi(koordinatlar, cari);
    if (adres.isEmpty()) {
        // An empty link has two causes. The warning about the setting is written when the customer
        // did have a place to show; a customer without one ends quietly.
        if (koordinatlar.size() >= 2 || !metinDegeri(cari.value(QStringLiteral("ADDR1"))).isEmpty())
            qWarning() << "Harita adresi kurulum dosyasında tanımlı değil (HARITA_ADRESI)";
        co_return QUrl();
    }
    if (!BaglantiAcici::aktif().ac(adres))
        qWarning() << "Harita açılamadı";
    co_return adres;
}

QCoro::Task<QVariantMap> MusteriDetayBack::riskBilgileriGetir(qint64 cariRef)
{
    const KavHttp::Form form { { QStringLiteral("cari_id"), QString::number(cariRef) } };
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Raporlar/MusteriRiskRaporu"), form);
    const QVariantList satirlar
        = cevap.SonucJSON.typeId() == QMetaType::QVariantList ? cevap.SonucJSON.toList() : QVariantList();
    // The answer counts when it is a list whose first element is a map; an answer of another shape
    // ends as the same empty map as no rows.
    if (satirlar.isEmpty() || satirlar.first().typeId() != QMetaType::QVariantMap)
        co_return QVariantMap();
    co_return satirlar.first().toMap();
}

namespace {
const QString bosDeger = QStringLiteral("- - -");

QString yoksa(const QVariantMap &m, const char *alan, const QString &yerine)
{
    const QString v = metinDegeri(m.value(QLatin1String(alan)));
    return v.isEmpty() ? yerine : v;
}
} // namespace

// The order is a contract with MusteriDetayPage, which numbers the rows from 1 and reacts to taps
// by that number: 1 is the shipping address title, 4 the address, 5 and 6 the phones. A row
// inserted above these moves the actions to the wrong tiles unless bilgiTiklandi changes too.
QList<std::pair<QString, QString>> MusteriDetayBack::bilgiSatirlari(const QVariantMap &c, const QVariantMap &plan)
{
    const auto var
        = [&c](const char *alan) { return c.contains(QLatin1String(alan)) && !c.value(QLatin1String(alan)).isNull(); };
    const QString belirtilmemis = dil("belirtilmemis");
    QList<std::pair<QString, QString>> l;
    l.append({ dil("sevk_adresleri_baslik"), QString() });
    l.append({ (var("DEFINITION_") ? metinDegeri(c.value(QStringLiteral("DEFINITION_"))) : belirtilmemis)
            + QLatin1Char(' ') + metinDegeri(c.value(QStringLiteral("DEFINITION2"))),
        var("CODE") ? metinDegeri(c.value(QStringLiteral("CODE"))) : belirtilmemis });
    l.append({ metinDegeri(c.value(QStringLiteral("INCHARGE"))), dil("yetkili") });
    l.append(
        { QStringList { metinDegeri(c.value(QStringLiteral("ADDR1"))), metinDegeri(c.value(QStringLiteral("DISTRICT"))),
              metinDegeri(c.value(QStringLiteral("TOWN"))), metinDegeri(c.value(QStringLiteral("CITY"))) }
                .join(QStringLiteral(" | ")),
            dil("adres") });
    l.append({ metinDegeri(c.value(QStringLiteral("TELNRS1"))), dil("telefon") + QStringLiteral(" 1") });
    l.append({ metinDegeri(c.value(QStringLiteral("TELNRS2"))), dil("telefon") + QStringLiteral(" 2") });
    l.append({ metinDegeri(c.value(QStringLiteral("EMAILADDR"))), dil("e_posta") });
    l.append({ metinDegeri(c.value(QStringLiteral("CYPHCODE"))), dil("yetki_kodu") });
    l.append({ metinDegeri(plan.value(QStringLiteral("CODE"))) + QStringLiteral(" - ")
            + metinDegeri(plan.value(QStringLiteral("DEFINITION_"))),
        dil("odeme_plani_baslik") });
    l.append({ yoksa(c, "TAXNR", bosDeger) + yoksa(c, "TCKNO", QString()),
        dil("vergi_dairesi") + QStringLiteral(" / ") + dil("kimlik_numarasi") });
    l.append({ yoksa(c, "SPECODE", bosDeger) + QStringLiteral("  |  ") + yoksa(c, "SPECODE2", bosDeger),
        dil("ozel_kod") + QStringLiteral(" / ") + dil("ozel_kod") + QStringLiteral(" 2") });
    // Fills in values only; the first row keeps its empty description, which tells the page to
    // leave that label out.
    for (auto &[deger, aciklama] : l)
        if (deger.isEmpty())
            deger = bosDeger;
    return l;
}

QVariantMap MusteriDetayBack::odemePlaniBul(const QVariantList &planlar, const QVariant &paymentRef)
{
    if (!paymentRef.isNull()) {
        for (const QVariant &v : planlar) {
            const QVariantMap p = v.toMap();
            const QVariant ref = p.value(QStringLiteral("LOGICALREF"));
            // References are compared as text, so a number 5 matches a string "5". A plan without
            // LOGICALREF is passed over before the comparison, and the first match wins.
            if (!ref.isNull() && ref.toString() == paymentRef.toString())
                return p;
        }
    }
    return { { QStringLiteral("CODE"), QStringLiteral("--") },
        { QStringLiteral("DEFINITION_"), QStringLiteral("--") } };
}

bool MusteriDetayBack::varsayilanResimMi(const QString &ad)
{
    return ad.toLower() == QStringLiteral("v.jpg");
}

QVariantMap MusteriDetayBack::ziyaretFiltresi(const QDateTime &simdi)
{
    // 31536000 is 365 x 86400 seconds, counted back from simdi. The page reads these four keys for
    // its visit request and the filter sheet overwrites them, so the names must stay equal in both
    // places.
    return { { QStringLiteral("TARIH1"), simdi.addSecs(-31536000) }, { QStringLiteral("TARIH2"), simdi },
        { QStringLiteral("TUR"), QVariantList { 1, 2, 3 } }, { QStringLiteral("DURUM"), QVariantList { 1, 2 } } };
}

bool MusteriDetayBack::resimDosyasiMi(const QString &yol)
{
    QImageReader okuyucu(yol);
    // The format comes from the bytes, not the file extension, and read() decodes the whole
    // picture, so a text file renamed to .jpg gives a null image and false.
    okuyucu.setDecideFormatFromContent(true);
    return !okuyucu.read().isNull();
}

bool MusteriDetayBack::kameraResminiDuzelt(const QString &yol)
{
    QImageReader okuyucu(yol);
    okuyucu.setDecideFormatFromContent(true);
    okuyucu.setAutoTransform(true);
    const QImage resim = okuyucu.read();
    if (resim.isNull()) {
        qWarning() << "Kamera resmi okunamadı:" << yol << okuyucu.errorString();
        return false;
    }
    // The picture is already decoded in memory when its own file is rewritten. QSaveFile writes to
    // a temporary file and replaces the target at commit(), so a failed write leaves the camera's
    // file as it was.
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        return false;
    QImageWriter yazici(&dosya, "jpeg");
    yazici.setQuality(100);
    if (!yazici.write(resim))
        return false;
    return dosya.commit();
}
