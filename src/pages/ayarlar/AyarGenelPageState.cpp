#include "AyarGenelPageState.h"

#include "KavHttp.h"
#include "KavSqlite.h"
#include "KwDialogs.h"
#include "Static.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

namespace {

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
    double saniye = deger.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&tamam);
    if (!tamam)
        saniye = senkronEnAz;
    saniye = std::clamp(saniye, double(senkronEnAz), double(senkronEnCok));
    return int(std::lround((saniye - senkronEnAz) / senkronAdimi));
}

void AyarGenelPageState::senkronYaz(int konum)
{
    const int enFazla = (senkronEnCok - senkronEnAz) / senkronAdimi;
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
    gonder(KavSqlite::veritabaniYolu());
}
