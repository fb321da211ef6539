/*
 * Keeps each error text as a file of its own and posts it to the service, and hands the stored
 * user-action rows over to the service. An error goes to disk first and to the service second, so
 * a failed post still leaves the file. Stored rows are sent first and deleted only once the
 * service has answered 1. Reading logs back asks the service and touches no local table.
 */
#include "BllLog.h"

#include "DosyaKonumlari.h"
#include "KavHata.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "OzelDosya.h"
#include "Static.h"

#include <QDebug>
#include <QDir>
#include <QFile>

// The time is written with hyphens because Windows allows no colon in a file name. Microseconds
// follow the milliseconds as three padded digits: .120 with mikro 45 gives .120045, with mikro 0
// just .120.
QString BllLog::hataDosyaAdi(const KavTarih &zaman)
{
    QString ad = zaman.zaman.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss.zzz"));
    if (zaman.mikro != 0)
        ad += QStringLiteral("%1").arg(zaman.mikro, 3, 10, QLatin1Char('0'));
    return ad + QStringLiteral(".txt");
}

// Takes the text by value because logError does not wait: the caller's string may be gone before
// the post is done.
QCoro::Task<bool> BllLog::logErrorGonder(QString metin)
{
    try {
        const QDir klasor(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        if (!OzelDosya::klasorHazirla(klasor.path()))
            co_return false;
        QFile dosya(klasor.filePath(hataDosyaAdi(KavTarih::simdi())));
        if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            co_return false;
        const QByteArray icerik = metin.toUtf8();
        const bool yazildi = dosya.write(icerik) == icerik.size();
        dosya.close();
        if (!yazildi)
            co_return false;

        KavHttp http;
        const KavHttp::Form form { { QStringLiteral("logMessage"), metin },
            { QStringLiteral("logType"), QStringLiteral("99") },
            { QStringLiteral("clientId"), QString::number(KavLocalStorage().kullaniciId()) } };
        co_await http.httpPost(QStringLiteral("/bildirim/savelog"), form);
    } catch (const std::exception &e) {
        qWarning() << "Hata günlüğü yazılamadı:" << e.what();
    }
    // The file is complete before the post starts, so a post that throws still counts as success.
    co_return true;
}

void BllLog::logError(const QString &metin)
{
    // The task runs on by itself; its HTTP client lives in its own frame.
    logErrorGonder(metin);
}

QCoro::Task<IslemSonucu> BllLog::gonder(const QList<QVariantMap> &satirlar)
{
    QVariantList liste;
    for (const QVariantMap &s : satirlar)
        liste << s;
    KavHttp http;
    const KavHttp::Form form2 { { QStringLiteral("log"), QString::fromUtf8(KavJson::yaz(liste)) } };
    co_return co_await http.httpPost(QStringLiteral("/belge/logKaydet"), form2);
}

QCoro::Task<bool> BllLog::logKayitlariniGonder()
{
    const QList<QVariantMap> satirlar = getAll();
    const IslemSonucu cevap = co_await gonder(satirlar);
    if (cevap.Sonuc != 1)
        co_return false;
    if (satirlar.isEmpty())
        co_return true;
    // One transaction covers the deletes, which go by the PK_ID of the rows sent, so rows logged
    // during the await stay for the next call.
    VeritabaniIslemi islem(veritabani());
    for (const QVariantMap &s : satirlar)
        delete_({ { QStringLiteral("PK_ID"), s.value(QStringLiteral("PK_ID")) } });
    islem.commit();
    co_return true;
}

QCoro::Task<void> BllLog::logKayitlariniGonder(QList<QVariantMap> logs)
{
    co_await gonder(logs);
}

QCoro::Task<QVariantList> BllLog::getLogs(QDate tarih)
{
    const auto gun = [](const QDate &d) -> QString {
        return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000");
    };
    // Counted in calendar days: a clock change within the 28 days moves no boundary.
    const QDate baslangic = tarih.addDays(-28);
    KavHttp http;
    const KavHttp::Form form3 { { QStringLiteral("tarih1"), gun(baslangic) }, { QStringLiteral("tarih2"), gun(tarih) },
        { QStringLiteral("personelID"), QString::number(m_localStorage.kullaniciId()) },
        { QStringLiteral("aranan"), QString() }, { QStringLiteral("tur"), QStringLiteral("2") } };
    const IslemSonucu cevap = co_await http.httpPost(QStringLiteral("/belge/LogKayitGetir"), form3);
    // The type of the payload decides, not the result code: an empty list is a valid answer,
    // anything else throws.
    if (cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        throw KavHata(cevap.mesaj().isEmpty() ? QStringLiteral("Log kayıtları alınamadı") : cevap.mesaj());
    co_return cevap.SonucJSON.toList();
}
