/*
 * Builds picture addresses on the service, and lists, uploads and deletes the pictures there. An
 * address is put together from the configured service address without a request, so a missing
 * picture shows only when it is loaded. An upload is followed by a request to synchronise the
 * service's pictures, a deletion is not. The posts use the object's own HTTP client, so the object
 * must live until they finish.
 */
#include "BllResim.h"

#include "KavHata.h"
#include "Ortak.h"
#include "YuklemeGostergesi.h"

#include <QFile>
#include <QPixmapCache>

namespace {

// A kind other than 2 and 3 falls to the item folder, so an unknown kind still yields a path.
QString klasor(int tur)
{
    switch (tur) {
    case 2:
        return QStringLiteral("cari");
    case 3:
        return QStringLiteral("kategori");
    default:
        return QStringLiteral("stok");
    }
}

} // namespace

ResimOgesi BllResim::resimGetirWidget(
    const QVariant &kaynakRef, int tur, int cacheGenislik, const QString &resimAdi) const
{
    // Each early return hands back this start value, without an address, so the screen draws the
    // spare picture instead of meeting an error.
    ResimOgesi oge { QUrl(), cacheGenislik, yedekResimYolu };
    bool sayi = false;
    // A null or non-numeric owner ends up as -1 in the path; " 42 " is trimmed and gives 42.
    const qint64 ref = kaynakRef.isNull() ? -1 : kaynakRef.toString().trimmed().toLongLong(&sayi);
    QString adres;
    try {
        adres = m_localStorage.storageServisBilgisiGetirMapped().value(QStringLiteral("Adres")).toString();
    } catch (const std::exception &) {
        return oge;
    }
    if (adres.isEmpty())
        return oge;
    const QString ad = resimAdi.isEmpty() ? QStringLiteral("v.jpg") : resimAdi;
    // Only the number and the service's own file name go into the path, each as one segment.
    QUrl url(adres);
    QString yol = url.path();
    if (yol.endsWith(QLatin1Char('/')))
        yol.chop(1);
    // With the base path /api/, kind 2, owner 42 and the name a/b.jpg this gives
    // /api/assets/images/cari/42/a_b.jpg.
    yol += QStringLiteral("/assets/images/") + klasor(tur) + QLatin1Char('/') + QString::number(sayi ? ref : -1)
        + QLatin1Char('/') + QString(ad).replace(QLatin1Char('/'), QLatin1Char('_'));
    // setPath takes decoded text, so a ? or # in the name stays part of the path.
    url.setPath(yol);
    if (url.isValid())
        oge.adres = url;
    return oge;
}

QCoro::Task<QStringList> BllResim::stokCariResimleriGetir(qint64 kaynakRef, int tur)
{
    const KavHttp::Form form { { QStringLiteral("image_type"), QString::number(tur) },
        { QStringLiteral("source_ref"), QString::number(kaynakRef) } };
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/DigerIslemler/ResimListele"), form);
    QStringList adlar;
    // A refusal looks the same to the caller as an owner without pictures.
    if (cevap.kod() != 1)
        co_return adlar;
    for (const QVariant &v : cevap.SonucJSON.toList())
        adlar << v.toString();
    co_return adlar;
}

QCoro::Task<void> BllResim::resimEkleGuncelle(QString dosyaYolu, qint64 kaynakRef, int tur)
{
    QFile dosya(dosyaYolu);
    if (!dosya.open(QIODevice::ReadOnly))
        throw KavHata(QStringLiteral("Resim dosyası okunamadı: ") + dosyaYolu);
    const QByteArray base64 = dosya.readAll().toBase64();
    dosya.close();
    HttpPostSecenekleri secenek;
    secenek.showLoading = true;
    const KavHttp::Form form2 { { QStringLiteral("image_type"), QString::number(tur) },
        { QStringLiteral("default_image"), QStringLiteral("false") },
        { QStringLiteral("source_ref"), QString::number(kaynakRef) },
        { QStringLiteral("title"), QStringLiteral("title") }, { QStringLiteral("descr"), QStringLiteral("desc") },
        { QStringLiteral("base64"), QString::fromLatin1(base64) },
        { QStringLiteral("image_name"), Ortak::createGuid() } };
    co_await m_http.httpPost(QStringLiteral("/DigerIslemler/ResimKaydet"), form2, secenek);
    co_await resimSync();
}

QCoro::Task<void> BllResim::resimSil(QString resimAdi, int tur, qint64 kaynakRef)
{
    HttpPostSecenekleri secenek;
    secenek.showLoading = true;
    const KavHttp::Form form3 { { QStringLiteral("resim_adi"), resimAdi },
        { QStringLiteral("image_type"), QString::number(tur) },
        { QStringLiteral("source_ref"), QString::number(kaynakRef) } };
    co_await m_http.httpPost(QStringLiteral("/DigerIslemler/ResimSil"), form3, secenek);
}

QCoro::Task<void> BllResim::resimSync(QObject *context, bool showLoading)
{
    Q_UNUSED(context)
    AcikYukleme yukleme(showLoading);
    const KavHttp::Form form4 { { QStringLiteral("image_type"), QStringLiteral("255") },
        { QStringLiteral("source_ref"), QStringLiteral("-1") } };
    co_await m_http.httpPost(QStringLiteral("/DigerIslemler/ResimSync"), form4);
}

void BllResim::deleteCacheDir()
{
    // This cache is shared by the whole application, so pixmaps that other code put there go too.
    QPixmapCache::clear();
}
