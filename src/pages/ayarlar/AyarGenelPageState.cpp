/*
 * Checks and stores two device settings, the list size and the sync interval, and makes the
 * database backup. The setting functions reject or clamp their input before it reaches
 * Static::ayarlarJson(). The backup asks first, runs kopyala() on a worker thread and passes the
 * path it returns to gonder(); between those steps an empty path is the only sign of failure.
 */
#include "AyarGenelPageState.h"

#include "KavHttp.h"
#include "KavHata.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "KwDialogs.h"
#include "OzelDosya.h"
#include "Static.h"
#include "VeritabaniBaglantisi.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrent>
#include <qcoro/qcorofuture.h>
#include <algorithm>
#include <cmath>

namespace {

// On a worker with a connection of its own: a big file takes a while to copy.
QString kopyala()
{
    try {
        IsParcacigiBaglantisi baglanti;
        const QString hedef = AyarGenelPageState::yedekYolu();
        // Built under a second name in the same folder, so an earlier copy is removed only once
        // the new one is complete.
        const QString gecici = hedef + QStringLiteral(".yeni");
        if (!OzelDosya::klasorHazirla(QFileInfo(hedef).absolutePath()))
            return {};
        QFile::remove(gecici);
        // SQLite writes into an empty file made owner-only first, never one with default rights
        if (!OzelDosya::dosyaHazirla(gecici))
            return {};
        KavSql::calistir(veritabani(), QStringLiteral("VACUUM INTO ?"), { gecici });
        // QFile::rename does not overwrite, so the old copy has to go first.
        QFile::remove(hedef);
        if (!QFile::rename(gecici, hedef)) {
            QFile::remove(gecici);
            return {};
        }
        return hedef;
    } catch (const std::exception &e) {
        qWarning() << "Veritabanı yedeği alınamadı:" << e.what();
    }
    return {};
}

// Runs on after its caller has returned, so the path is taken by value and a failure ends here in
// the log.
QCoro::Task<void> gonder(QString yol)
{
    try {
        KavHttp http;
        co_await http.sunucuyaDosyaGonder(yol);
    } catch (const std::exception &e) {
        qWarning() << "Veritabanı paylaşılamadı:" << e.what();
    }
}

} // namespace

bool AyarGenelPageState::listelemeAdediYaz(const QString &metin)
{
    bool tamam = false;
    const qlonglong adet = metin.trimmed().toLongLong(&tamam);
    // 0 would empty every list and a negative page size would lift the limit.
    if (!tamam || adet < 1)
        return false;
    Static::ayarlarJson().insert(QStringLiteral("LIST_AMOUNT"), qint64(adet));
    return true;
}

int AyarGenelPageState::senkronKonumu(const QVariant &deger)
{
    bool tamam = false;
    // A comma is accepted as the decimal sign. A stored "50" gives (50 - 20) / 20 = 1.5, rounded
    // to position 2; text that is not a number gives position 0.
    double saniye = deger.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&tamam);
    if (!tamam)
        saniye = senkronEnAz;
    saniye = std::clamp(saniye, double(senkronEnAz), double(senkronEnCok));
    return int(std::lround((saniye - senkronEnAz) / senkronAdimi));
}

void AyarGenelPageState::senkronYaz(int konum)
{
    const int enFazla = (senkronEnCok - senkronEnAz) / senkronAdimi;
    // Positions run from 0 to (300 - 20) / 20 = 14; position 3 stores 80 seconds, and 99 is held
    // at 14.
    const int k = std::clamp(konum, 0, enFazla);
    Static::ayarlarJson().insert(QStringLiteral("SYNC_TIMER"), double(senkronEnAz + k * senkronAdimi));
}

QCoro::Task<void> AyarGenelPageState::veritabaniYedekle()
{
    KwDialogs dialogs;
    const bool evet = co_await dialogs.showAlert(nullptr, Static::getLangData(QStringLiteral("bilgi")),
        Static::getLangData(QStringLiteral("DB Sunucunuz üzerine yedeklenecektir. Onaylıyor musunuz?")), true);
    if (!evet)
        co_return;
    const QString yedek = co_await QtConcurrent::run(kopyala);
    if (yedek.isEmpty()) {
        co_await dialogs.showAlert(nullptr, Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("Bir hata oluştu.")), false);
        co_return;
    }
    gonder(yedek);
}

QString AyarGenelPageState::yedekYolu()
{
    const QFileInfo db(KavSqlite::veritabaniYolu());
    return QDir(db.absolutePath()).filePath(QStringLiteral("yedek/") + db.fileName());
}
