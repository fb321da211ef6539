/*
 * Downloads the system settings document into a single local table row and posts the settings held
 * in memory to the server. A download goes from syncSistemAyarlari to sistemAyarlariniIndir, whose
 * reader checks the answer and has ayarSatiri build the row. The upload takes its data from Static
 * and does not read that table here.
 */
#include "BllSistemAyarlari.h"

#include "AyarBelgeleri.h"
#include "KavHata.h"
#include "KavJson.h"
#include "M_SETTINGS_SISTEM.h"
#include "Static.h"
#include "TamIndirme.h"

QVariantMap BllSistemAyarlari::ayarSatiri(const QString &jsonValue)
{
    M_SETTINGS_SISTEM satir;
    satir.setDeger(QStringLiteral("JSON_VALUE"), jsonValue);
    satir.setDeger(QStringLiteral("IS_SYNC"), qint64(0));
    // One clock reading serves both dates, so a new row has them equal.
    const KavTarih simdi = KavTarih::simdi();
    satir.setTarih(QStringLiteral("CREATED_DATE"), simdi);
    satir.setTarih(QStringLiteral("LAST_MODIFIED_DATE"), simdi);
    return satir.toJson();
}

QCoro::Task<int> BllSistemAyarlari::syncSistemAyarlari(bool showLoading)
{
    const TamIndirme::Doldurus d = co_await sistemAyarlariniIndir(showLoading);
    // Only the written flag survives as 1 or 99; an exception from the download is not turned into
    // 99 but reaches the caller.
    co_return d.yazildi ? 1 : 99;
}

QCoro::Task<TamIndirme::Doldurus> BllSistemAyarlari::sistemAyarlariniIndir(bool showLoading)
{
    TamIndirme::Cagri cagri;
    cagri.path = QStringLiteral("/Sistem/SistemAyarGetir");
    cagri.showLoading = showLoading;
    // The stored copy keeps the account passwords encrypted. A payload that is no settings
    // object is refused: stored, it would stop every later start.
    TamIndirme::Okuyucu okuyucu = [tablo = tabloAdi()](const QVariant &sonucJson) {
        QVariant belge = sonucJson;
        // The settings may arrive as JSON text or as a parsed object; parsing text first lets both
        // pass the same check.
        if (belge.typeId() == QMetaType::QString)
            belge = KavJson::parse(belge.toString().toUtf8());
        // An empty map is refused just like a list or a number.
        if (belge.typeId() != QMetaType::QVariantMap || belge.toMap().isEmpty())
            throw KayitOkumaHatasi(QStringLiteral("Sistem ayarları bir JSON nesnesi değil"));
        return QList<TamIndirme::Doldurma> {
            { tablo, { ayarSatiri(QString::fromUtf8(AyarBelgeleri::sistemAyarlariSaklamaMetni(belge.toMap()))) } }
        };
    };
    ArtimliIndirme::Modul modul { QStringLiteral("sistem_ayar"), Static::getLangData(QStringLiteral("ayarlar")) };
    co_return co_await TamIndirme::arkadaDoldurCevapli(m_http, std::move(cagri), std::move(okuyucu), std::move(modul));
}

QCoro::Task<IslemSonucu> BllSistemAyarlari::sistemAyarlariKaydet()
{
    const KavHttp::Form form { { QStringLiteral("ayar_json"),
        QString::fromUtf8(KavJson::yaz(Static::ayarlarJsonSistem())) } };
    co_return co_await m_http.httpPost(QStringLiteral("/Sistem/SistemAyarKaydet"), form);
}
