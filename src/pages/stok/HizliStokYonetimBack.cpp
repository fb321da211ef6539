/*
 * Holds the values of the quick product form and turns them into one save request. The form writes
 * into the public fields, and the unit list has to be read before saving because the request takes
 * the unit set and conversion factors from the chosen unit. A save first checks for missing
 * values, then posts the JSON and finally pulls the product cards again so that the new one is
 * available locally.
 */
#include "HizliStokYonetimBack.h"

#include "BllMiktarBirimDetay.h"
#include "BllStokKarti.h"
#include "KavHttp.h"
#include "KwDialogs.h"
#include "Static.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QWidget>
#include <algorithm>

namespace {
QByteArray jsonDegeri(const QVariant &v)
{
    // A value alone as JSON text: written inside an array, then the brackets dropped.
    QByteArray t = QJsonDocument(QJsonArray { QJsonValue::fromVariant(v) }).toJson(QJsonDocument::Compact);
    // For 12.5 the array text is [12.5], six characters, and the middle four are kept. Quotes and
    // special characters in texts are already escaped by the JSON writer.
    return t.mid(1, t.size() - 2);
}

// A number not given becomes an invalid variant, which is written as null and not as 0.
QVariant sayi(const std::optional<double> &d)
{
    return d ? QVariant(*d) : QVariant();
}
} // namespace

HizliStokYonetimBack::HizliStokYonetimBack(QString b)
    : barkod(std::move(b))
{
}

void HizliStokYonetimBack::birimleriOku()
{
    // Cleared first, so a repeated read does not double the units.
    m_birimler.clear();
    for (const QVariantMap &s : BllMiktarBirimDetay().getAll())
        if (s.value(QStringLiteral("LOGICALREF")).toLongLong() > 22)
            m_birimler.append(s);
    // The placeholder is appended last but sorts first, since -1 is below the remaining
    // references, which all exceed 22. It also matches the initial secilenBirim.
    m_birimler.append({ { QStringLiteral("LOGICALREF"), -1 },
        { QStringLiteral("NAME"), Static::getLangData(QStringLiteral("Seçiniz")) } });
    std::stable_sort(m_birimler.begin(), m_birimler.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value(QStringLiteral("LOGICALREF")).toLongLong() < b.value(QStringLiteral("LOGICALREF")).toLongLong();
    });
}

// Numbers are tested for presence, not for value: a price or rate of 0 counts as given. The unit
// needs a reference of at least 1, so the placeholder is reported as missing.
QStringList HizliStokYonetimBack::eksikler() const
{
    QStringList l;
    auto ekle = [&l](bool eksik, const char *anahtar) {
        if (eksik)
            l << Static::getLangData(QLatin1String(anahtar)) + QStringLiteral(" \r\n");
    };
    ekle(urunAdi.isEmpty(), "lutfen_urun_adini_giriniz");
    ekle(!kdv, "lutfen_kdv_oranini_giriniz");
    ekle(barkod.isEmpty(), "lutfen_barkod_numarasini_giriniz");
    ekle(!alisFiyati, "lutfen_satinalma_fiyatini_giriniz");
    ekle(!satisFiyati, "lutfen_satis_fiyatini_giriniz");
    ekle(secilenBirim < 1, "lutfen_birim_secimi_yapiniz");
    return l;
}

QCoro::Task<bool> HizliStokYonetimBack::boslukKontrol(QWidget *baglam)
{
    const QStringList l = eksikler();
    if (l.isEmpty())
        co_return true;
    KwDialogs dialogs;
    co_await dialogs.showAlert(baglam, Static::getLangData(QStringLiteral("uyari")), l.join(QString()), false);
    co_return false;
}

QByteArray HizliStokYonetimBack::stokJson() const
{
    // If no unit matches, this map stays empty and the three values taken from it go out as null.
    QVariantMap birim;
    for (const QVariantMap &b : m_birimler)
        if (b.value(QStringLiteral("LOGICALREF")).toLongLong() == secilenBirim)
            birim = b;
    // A list keeps the order as written here, while a QVariantMap or QJsonObject would sort the
    // keys by name.
    const QList<QPair<const char *, QVariant>> alanlar {
        { "ADI", urunAdi },
        { "BARKOD", barkod },
        { "BIRIM_ID", secilenBirim },
        { "SATIS_FIYATI", sayi(satisFiyati) },
        { "SATIN_ALMA_FIYATI", sayi(alisFiyati) },
        { "PLU", plu },
        { "KDV", sayi(kdv) },
        { "KDV_DAHIL", kdvDahil },
        { "BIRIM_SET_ID", birim.value(QStringLiteral("UNITSETREF")) },
        { "CONVFACT1", birim.value(QStringLiteral("CONVFACT1")) },
        { "CONVFACT2", birim.value(QStringLiteral("CONVFACT2")) },
        { "OZEL_KOD4", QString() },
    };
    QByteArray t = "{";
    for (const auto &a : alanlar) {
        // The opening brace is the first character, so a longer text means a field is already
        // there and needs a comma.
        if (t.size() > 1)
            t += ',';
        t += jsonDegeri(QString::fromLatin1(a.first)) + ':' + jsonDegeri(a.second);
    }
    return t + '}';
}

QCoro::Task<bool> HizliStokYonetimBack::kaydet(QWidget *baglam)
{
    // Follows the widget across the request; if it is destroyed meanwhile, the later alerts get
    // null and not a dangling pointer.
    QPointer<QWidget> b(baglam);
    if (!co_await boslukKontrol(baglam))
        co_return false;
    KavHttp http;
    HttpPostSecenekleri secenekler;
    secenekler.showLoading = true;
    KavHttp::Form form;
    form.insert(QStringLiteral("stok_json"), QString::fromUtf8(stokJson()));
    const IslemSonucu cevap
        = co_await http.httpPost(QStringLiteral("/malzeme/HizliStokEkleGuncelle"), form, secenekler);
    KwDialogs dialogs;
    if (cevap.kod() != 1) {
        // The user learns why the product was not made; the form stays as typed.
        const QString mesaj
            = cevap.mesaj().isEmpty() ? Static::getLangData(QStringLiteral("islem_basarisiz")) : cevap.mesaj();
        co_await dialogs.showAlert(b, Static::getLangData(QStringLiteral("uyari")), mesaj, false);
        co_return false;
    }
    // A failed download is only logged and the save still reports success: the product has already
    // been created, and answering false would invite a second save.
    try {
        BllStokKarti stok;
        co_await stok.stoKartiSunucudanGetir(nullptr, false);
    } catch (const std::exception &e) {
        // The product exists on the service; the next pull brings it.
        qWarning() << "Malzeme indirilemedi:" << e.what();
    }
    co_await dialogs.showAlert(b, Static::getLangData(QStringLiteral("bilgi")),
        Static::getLangData(QStringLiteral("hizli_stok_islem_basarili")), false);
    co_return true;
}
