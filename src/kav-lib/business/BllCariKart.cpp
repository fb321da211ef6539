#include "BllCariKart.h"

#include "ArtimliIndirme.h"
#include "Static.h"
#include "Yetki.h"
#include "YuklemeGostergesi.h"

#include <QDebug>
#include <exception>

BllCariKart::BllCariKart() : BaseRepository(QStringLiteral("M_CLCARD")) { }

QCoro::Task<void> BllCariKart::cariKartSunucudanGetir(QObject *context, bool showLoading)
{
    Q_UNUSED(context)
    AcikYukleme yukleme(showLoading);

    KavHttp::Form istek;
    istek.insert(QStringLiteral("specode_2"), QString());
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Musteri/Cariler"), istek);
    if (cevap.kod() == 99)
        co_return;

    const QList<QVariantMap> guncellenen
        = ArtimliIndirme::liste(cevap.SonucJSON, QStringLiteral("SP_CLCARD_LIST_UPDATED"));
    const QList<QVariantMap> yeni
        = ArtimliIndirme::liste(cevap.SonucJSON, QStringLiteral("SP_CLCARD_LIST_NON_INTEGRATION"));

    const QList<qint64> yeniAnahtarlar = ArtimliIndirme::anahtarlar(yeni);
    const QSet<qint64> tutulan = ArtimliIndirme::tutulanlar(*this, yeniAnahtarlar);
    const QList<QVariantMap> eklenecek = ArtimliIndirme::tutulmayanlar(yeni, tutulan);

    bulkUpdate(guncellenen, QStringLiteral("LOGICALREF"));
    bulkInsert(eklenecek);

    KavHttp::Form onay;
    onay.insert(QStringLiteral("tbx_add_clcards"), ArtimliIndirme::anahtarMetni(yeniAnahtarlar));
    onay.insert(QStringLiteral("tbx_update_clcards"),
        ArtimliIndirme::anahtarMetni(ArtimliIndirme::anahtarlar(guncellenen)));
    co_await m_http.httpPost(QStringLiteral("/Musteri/CariTbxOperations"), onay);
}

qint64 BllCariKart::onTanimliCariId() const
{
    const QVariant yetkiDegeri = Yetki()
                                     .kayitliBelge()
                                     .value(QStringLiteral("YETKI_ROOT"))
                                     .toMap()
                                     .value(QStringLiteral("CARI_YETKI"))
                                     .toMap()
                                     .value(QStringLiteral("ON_TANIMLI_CARI_ID"), qint64(-1));
    bool tamam = false;
    const qint64 yetkiRef = yetkiDegeri.toLongLong(&tamam);
    if (tamam && yetkiRef > 0)
        return yetkiRef;
    const QVariant ayar = Static::ayarlarJsonSistem().value(QStringLiteral("PESIN_SATIS_CARISI"), qint64(-1));
    const qint64 ref = ayar.toLongLong(&tamam);
    return tamam ? ref : -1;
}

QCoro::Task<void> BllCariKart::onTanimliCariGetirSync()
{
    try {
        const qint64 ref = onTanimliCariId();
        if (ref <= 0)
            co_return;
        KavHttp::Form istek;
        istek.insert(QStringLiteral("cari_id"), QString::number(ref));
        const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Musteri/Cariler"), istek);
        if (cevap.kod() == 99)
            co_return;
        const QVariant satir = cevap.SonucJSON.toMap().value(QStringLiteral("SP_CLCARD"));
        if (satir.typeId() != QMetaType::QVariantMap)
            co_return;
        const QVariantMap kart = satir.toMap();
        const qint64 anahtar = kart.value(QStringLiteral("LOGICALREF")).toLongLong();
        const QList<qint64> anahtarlar { anahtar };
        if (ArtimliIndirme::tutulanlar(*this, anahtarlar).isEmpty())
            bulkInsert(QList<QVariantMap> { kart });
        KavHttp::Form onay;
        onay.insert(QStringLiteral("tbx_add_clcards"), ArtimliIndirme::anahtarMetni(anahtarlar));
        onay.insert(QStringLiteral("tbx_update_clcards"), QStringLiteral("[]"));
        co_await m_http.httpPost(QStringLiteral("/Musteri/CariTbxOperations"), onay);
    } catch (const std::exception &e) {
        qWarning() << "Ön tanımlı cari alınamadı:" << e.what();
    }
}
