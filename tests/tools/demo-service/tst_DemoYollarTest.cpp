#include "DemoServis.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavTestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

QString kaynakKlasoru()
{
    return QDir::cleanPath(QStringLiteral(V806_DEMO_VERI) + QStringLiteral("/../../../src"));
}

// Every service path the program's code names, read from its sources as they are now, with
// the first file that names it. A path is written whole ("/Belge/TeklifSil"), or its start
// is joined to an end chosen at run time; those starts are listed here with their ends, and
// a start the list does not know fails the scan.
struct Yollar
{
    QMap<QString, QString> yollar;
    QStringList bilinmeyenOnekler;
};

const QMap<QString, QStringList> &parcaliYollar()
{
    static const QMap<QString, QStringList> m {
        // the client's own address builder, under which every path goes
        { QStringLiteral("/api"), {} },
        { QStringLiteral("/TupGazRaporlar/"),
            { QStringLiteral("TupYasamDongusuRaporlar"), QStringLiteral("TupKimlikKartiDurumRaporlari") } },
        { QStringLiteral("/TupKimlikKarti"), { QStringLiteral("/TupDonusumIslemi"), QStringLiteral("/TupSahibiDegistir") } },
    };
    return m;
}

// Names that look like service paths and are not calls of the company's service: the
// e-receipt service's own address and the page a browser opens for a dynamic page.
const QSet<QString> &baskaHedefler()
{
    static const QSet<QString> s { QStringLiteral("/eAdisyon/ValidateGibUser"), QStringLiteral("/Marlune/Dyn") };
    return s;
}

Yollar kaynaktakiYollar()
{
    Yollar y;
    static const QRegularExpression tam(QStringLiteral(R"re("(/[A-Za-z0-9]+/[A-Za-z0-9_]+)[?"])re"));
    static const QRegularExpression onek(QStringLiteral(R"re("(/[A-Za-z0-9]+/?)"\)?\s*\+)re"));
    QDirIterator it(kaynakKlasoru(), { QStringLiteral("*.cpp"), QStringLiteral("*.h") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString dosya = it.next();
        QFile f(dosya);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString metin = QString::fromUtf8(f.readAll());
        const QString ad = QDir(kaynakKlasoru()).relativeFilePath(dosya);
        for (auto m = tam.globalMatch(metin); m.hasNext();) {
            const QString yol = m.next().captured(1);
            if (!baskaHedefler().contains(yol) && !y.yollar.contains(yol))
                y.yollar.insert(yol, ad);
        }
        for (auto m = onek.globalMatch(metin); m.hasNext();) {
            const QString o = m.next().captured(1);
            const auto parca = parcaliYollar().constFind(o);
            if (parca == parcaliYollar().cend()) {
                y.bilinmeyenOnekler << o + QStringLiteral(" (") + ad + QLatin1Char(')');
                continue;
            }
            for (const QString &p : *parca)
                y.yollar.insert(o + p, ad);
        }
    }
    return y;
}

// The raw answer of one path as the program asks it, with an empty form.
QByteArray sor(const QString &adres, const QString &yol, int *durum)
{
    QNetworkRequest istek(QUrl(adres + QStringLiteral("/api") + yol));
    istek.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    istek.setRawHeader("Authorization", "Bearer demo-token");
    QNetworkReply *r = KavHttp::ag().post(istek, QByteArray());
    QEventLoop dongu;
    QObject::connect(r, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
    if (!r->isFinished())
        dongu.exec();
    *durum = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray govde = r->readAll();
    r->deleteLater();
    return govde;
}

} // namespace

class DemoYollarTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The scan finds the calls it must: a path written whole, one built from its folder,
    // and none of the other services' addresses.
    void taramaCagrilariBulur()
    {
        const Yollar y = kaynaktakiYollar();
        QVERIFY2(y.bilinmeyenOnekler.isEmpty(), qPrintable(y.bilinmeyenOnekler.join(QLatin1Char('\n'))));
        for (const char *yol : { "/Belge/TeklifSil", "/OrviaDolum/DolumOperasyonu", "/Musteri/TorbaCariler",
                 "/TupGazRaporlar/TupKimlikKartiDurumRaporlari", "/TupKimlikKarti/TupSahibiDegistir", "/sistem/sifirla", "/kullanici/Yetkiler" })
            QVERIFY2(y.yollar.contains(QString::fromLatin1(yol)), yol);
        QVERIFY(!y.yollar.contains(QStringLiteral("/eAdisyon/ValidateGibUser")));
        QVERIFY(y.yollar.size() > 100);
    }

    // Every path the program can call gets a coded answer from the demo: a new screen that
    // calls a path the demo does not know fails here, naming the path and its file.
    void herYolKodluCevapVerir()
    {
        DemoServis s(QStringLiteral(V806_DEMO_VERI), QString(), 0);
        QVERIFY2(s.hazir(), qPrintable(s.hata()));
        const Yollar y = kaynaktakiYollar();
        QStringList eksik;
        for (auto it = y.yollar.constBegin(); it != y.yollar.constEnd(); ++it) {
            int durum = 0;
            const QByteArray govde = sor(s.adres(), it.key(), &durum);
            const QVariantMap m = KavJson::parse(govde).toMap();
            const QVariant kod = m.value(QStringLiteral("Sonuc"));
            const bool kodlu = durum == 200 && (kod.typeId() == QMetaType::LongLong || kod.typeId() == QMetaType::Int
                                                   || kod.typeId() == QMetaType::Double)
                && kod.toLongLong() != 0 && m.contains(QStringLiteral("SonucJSON"))
                && m.value(QStringLiteral("SonucMesaji")).typeId() == QMetaType::QString;
            if (!kodlu)
                eksik << it.key() + QStringLiteral("  (") + it.value() + QStringLiteral(") ") + QString::number(durum);
        }
        // the whole list, which the failure message would cut short
        for (const QString &e : std::as_const(eksik))
            qWarning().noquote() << e;
        QVERIFY2(eksik.isEmpty(),
            qPrintable(QString::number(eksik.size()) + QStringLiteral(" yol cevapsız, ilki ") + eksik.value(0)));
    }
};

KAV_TEST(DemoYollarTest)
#include "tst_DemoYollarTest.moc"
