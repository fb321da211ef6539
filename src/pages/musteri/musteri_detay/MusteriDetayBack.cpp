#include "MusteriDetayBack.h"

#include "BaglantiAcici.h"
#include "M_CLCARD.h"

#include <QDebug>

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
    if (koordinatlar.size() >= 2)
        return BaglantiAcici::haritaAdresi(koordinatlar.at(0), koordinatlar.at(1));
    if (metinDegeri(cari.value(QStringLiteral("ADDR1"))).isEmpty())
        return {};
    return BaglantiAcici::haritaAdresi(adresMetni(cari));
}

QCoro::Task<QUrl> MusteriDetayBack::konumaGit(QList<double> koordinatlar, QVariantMap cari)
{
    const QUrl adres = haritaBaglantisi(koordinatlar, cari);
    if (adres.isEmpty()) {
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
    const QVariantList satirlar = cevap.SonucJSON.typeId() == QMetaType::QVariantList ? cevap.SonucJSON.toList()
                                                                                     : QVariantList();
    if (satirlar.isEmpty() || satirlar.first().typeId() != QMetaType::QVariantMap)
        co_return QVariantMap();
    co_return satirlar.first().toMap();
}
