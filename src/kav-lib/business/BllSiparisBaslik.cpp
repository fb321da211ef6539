#include "BllSiparisBaslik.h"

#include "BllLog.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavSql.h"
#include "Static.h"
#include "KavTarih.h"

#include <cmath>

namespace {

void logYaz(const QString &metin)
{
    try {
        BllLog::logError(metin);
    } catch (...) {
        // the error log must never stop an upload
    }
}

QString cevapMetni(const IslemSonucu &s)
{
    return QString::fromUtf8(s.toJsonText());
}

QList<qint64> tamsayiListesi(const QVariantMap &harita, const QString &anahtar)
{
    if (!harita.contains(anahtar) || harita.value(anahtar).typeId() != QMetaType::QVariantList)
        throw KavHata(QStringLiteral("Cevapta %1 listesi yok").arg(anahtar));
    QList<qint64> l;
    for (const QVariant &v : harita.value(anahtar).toList()) {
        if (!KavJson::tamsayiMi(v))
            throw KavHata(QStringLiteral("%1 listesinde sayı olmayan değer").arg(anahtar));
        l << v.toLongLong();
    }
    return l;
}

// yyyy-MM-dd HH:mm:ss.mmm, three more digits when the microseconds are not zero
QString logZamani()
{
    const KavTarih t = KavTarih::simdi();
    QString s = t.zaman.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (t.mikro != 0)
        s += QStringLiteral("%1").arg(t.mikro, 3, 10, QLatin1Char('0'));
    return s;
}

QStringList belgeListeAnahtarlari()
{
    return { QStringLiteral("EklenenKayitlar"), QStringLiteral("VarOlanKayıtlar"), QStringLiteral("EklenemeyenKayitlar") };
}

} // namespace

void BllSiparisBaslik::durumlariYaz(const QString &tablo, const QVariant &sonucJson2, const QStringList &anahtarlar)
{
    if (sonucJson2.typeId() != QMetaType::QVariantMap)
        throw KavHata(QStringLiteral("Cevapta sonuç listeleri yok"));
    const QVariantMap harita = sonucJson2.toMap();
    QList<QList<qint64>> listeler;
    for (const QString &a : anahtarlar)
        listeler << tamsayiListesi(harita, a);

    const BaseRepository repo(tablo);
    VeritabaniIslemi islem(veritabani());
    for (int i = 0; i < listeler.size(); ++i) {
        if (listeler.at(i).isEmpty())
            continue;
        QStringList idler;
        for (qint64 id : listeler.at(i))
            idler << QString::number(id);
        repo.execRawQuery(QStringLiteral("update ") + tablo + QStringLiteral(" set IS_SYNC=? where PK_ID in (")
                + idler.join(QLatin1Char(',')) + QStringLiteral(")"),
            { qint64(i + 1) });
    }
    islem.commit();
}

QVariantList BllSiparisBaslik::gonderilecekBelgeler(bool kontrol) const
{
    const BaseRepository satirRepo(QStringLiteral("M_ORDER_LINE"));
    const auto basliklar = getAllWithSpecificQuery(
        kontrol ? QStringLiteral("IS_SYNC <> ? order by PK_ID") : QStringLiteral("IS_SYNC = ? order by PK_ID"),
        { qint64(0) }, false);
    QVariantList liste;
    for (QVariantMap baslik : basliklar) {
        const QVariant net = baslik.value(QStringLiteral("REPORTNET"));
        if (!net.isNull() && (!KavJson::sayiMi(net) || !std::isfinite(net.toDouble())))
            baslik.insert(QStringLiteral("REPORTNET"), 0.0);
        QVariantList satirlar;
        for (const QVariantMap &s : satirRepo.getAllWithSpecificQuery(
                 QStringLiteral("ORDFICHEREF = ? order by PK_ID"), { baslik.value(QStringLiteral("PK_ID")) }, false))
            satirlar << s;
        liste << QVariantMap { { QStringLiteral("ORDER_FICHE"), baslik }, { QStringLiteral("ORDER_DETAILS"), satirlar } };
    }
    return liste;
}

QCoro::Task<void> BllSiparisBaslik::siparisGonder(bool kontrol)
{
    BaseRepository(QStringLiteral("M_ORDER_LINE"))
        .execRawQuery(QStringLiteral("update M_ORDER_LINE set LOGICALREF=0 where LOGICALREF is null or LOGICALREF=''"));

    const QVariantList belgeler = gonderilecekBelgeler(kontrol);
    KavHttp::Form form;
    form.insert(QStringLiteral("eklenecek_siparisler"), QString::fromUtf8(KavJson::yaz(belgeler)));
    form.insert(QStringLiteral("kontrol"), kontrol ? QStringLiteral("true") : QStringLiteral("false"));
    const IslemSonucu sonuc = co_await m_http.httpPost(QStringLiteral("/Belge/SiparisKaydet"), form);

    if (sonuc.kod() != 1)
        logYaz(cevapMetni(sonuc));
    if (sonuc.kod() == 99)
        co_return;

    durumlariYaz(tabloAdi(), sonuc.SonucJSON2, belgeListeAnahtarlari());
    try {
        retLogYaz(sonuc);
    } catch (const std::exception &e) {
        logYaz(QString::fromUtf8(e.what()));
    }
}

void BllSiparisBaslik::retLogYaz(const IslemSonucu &sonuc) const
{
    if (sonuc.SonucEx.typeId() != QMetaType::QVariantMap)
        throw KavHata(QStringLiteral("Cevapta SonucEx yok"));
    const QVariantMap alanlar = sonuc.SonucEx.toMap();
    const BaseRepository logRepo(QStringLiteral("M_REST_LOG"));
    for (const QString &alan :
        { QStringLiteral("SiparisIslemleri"), QStringLiteral("FaturaIslemleri"), QStringLiteral("IrsaliyeIslemleri") }) {
        const QVariantList rest = alanlar.value(alan).toMap().value(QStringLiteral("RestSonuc")).toList();
        if (rest.isEmpty())
            continue;
        const QVariantMap ilk = rest.first().toMap();
        if (KavJson::tamsayiMi(ilk.value(QStringLiteral("Sonuc"))) && ilk.value(QStringLiteral("Sonuc")).toLongLong() == 1)
            continue;
        try {
            logRepo.insertOrUpdate({ { QStringLiteral("SONUC_JSON"),
                                         QString::fromUtf8(KavJson::yaz(ilk.value(QStringLiteral("SonucMesaji")))) },
                                       { QStringLiteral("TARIH"), logZamani() } },
                true);
        } catch (const std::exception &e) {
            logYaz(QString::fromUtf8(e.what()));
        }
        logYaz(cevapMetni(sonuc));
    }
}

QCoro::Task<void> BllSiparisBaslik::siparisVeDetaylariSil(qint64 pkId)
{
    VeritabaniIslemi islem(veritabani());
    execRawQuery(QStringLiteral("delete from M_ORDER_FICHE where PK_ID=?"), { pkId });
    execRawQuery(QStringLiteral("delete from M_ORDER_LINE where ORDFICHEREF=?"), { pkId });
    islem.commit();
    co_return;
}
