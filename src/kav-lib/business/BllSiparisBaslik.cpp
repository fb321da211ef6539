#include "BllSiparisBaslik.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include "BllLog.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavSql.h"
#include "Static.h"
#include "KavTarih.h"

#include <QHash>
#include <cmath>
#include <qcoro/qcorotimer.h>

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

QString BllSiparisBaslik::utf8Metin(const QByteArray &metin)
{
    return QString::fromUtf8(metin);
}

QSet<qint64> BllSiparisBaslik::pkIdleri(const QVariantList &satirlar, const QString &icAnahtar)
{
    QSet<qint64> l;
    for (const QVariant &v : satirlar) {
        const QVariantMap satir = icAnahtar.isEmpty() ? v.toMap() : v.toMap().value(icAnahtar).toMap();
        l.insert(satir.value(QStringLiteral("PK_ID")).toLongLong());
    }
    return l;
}

void BllSiparisBaslik::durumlariYaz(
    const QString &tablo, const QVariant &sonucJson2, const QStringList &anahtarlar, const QSet<qint64> &gonderilen)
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
        for (qint64 id : listeler.at(i)) {
            // an id this request did not carry is not ours to mark
            if (gonderilen.contains(id))
                idler << QString::number(id);
        }
        if (idler.isEmpty())
            continue;
        repo.execRawQuery(QStringLiteral("update ") + tablo + QStringLiteral(" set IS_SYNC=? where PK_ID in (")
                + idler.join(QLatin1Char(',')) + QStringLiteral(")"),
            { qint64(i + 1) });
    }
    islem.commit();
}

QList<QVariantMap> BllSiparisBaslik::gonderilecekBasliklar(bool kontrol) const
{
    QList<QVariantMap> basliklar = getAllWithSpecificQuery(
        kontrol ? QStringLiteral("IS_SYNC <> ? order by PK_ID") : QStringLiteral("IS_SYNC = ? order by PK_ID"),
        { qint64(0) }, false);
    for (QVariantMap &baslik : basliklar) {
        // the copy only: the stored value stays as it is
        const QVariant net = baslik.value(QStringLiteral("REPORTNET"));
        if (!net.isNull() && (!KavJson::sayiMi(net) || !std::isfinite(net.toDouble())))
            baslik.insert(QStringLiteral("REPORTNET"), 0.0);
    }
    return basliklar;
}

void BllSiparisBaslik::belgelereEkle(QVariantList &liste, const QList<QVariantMap> &basliklar, qsizetype bas, qsizetype adet)
{
    // one read of the lines for the whole group: the lines table has no index on ORDFICHEREF
    QVariantList idler;
    QStringList yerler;
    for (qsizetype i = bas; i < qMin(bas + adet, basliklar.size()); ++i) {
        idler << basliklar.at(i).value(QStringLiteral("PK_ID"));
        yerler << QStringLiteral("?");
    }
    if (idler.isEmpty())
        return;
    QHash<qint64, QVariantList> satirlar;
    const auto okunan = BaseRepository(QStringLiteral("M_ORDER_LINE"))
                            .getAllWithSpecificQuery(QStringLiteral("ORDFICHEREF in (") + yerler.join(QLatin1Char(','))
                                    + QStringLiteral(") order by PK_ID"),
                                idler, false);
    for (const QVariantMap &s : okunan)
        satirlar[s.value(QStringLiteral("ORDFICHEREF")).toLongLong()] << s;
    for (qsizetype i = bas; i < qMin(bas + adet, basliklar.size()); ++i) {
        const QVariantMap &baslik = basliklar.at(i);
        liste << QVariantMap { { QStringLiteral("ORDER_FICHE"), baslik },
            { QStringLiteral("ORDER_DETAILS"), satirlar.value(baslik.value(QStringLiteral("PK_ID")).toLongLong()) } };
    }
}

QVariantList BllSiparisBaslik::gonderilecekBelgeler(bool kontrol) const
{
    const QList<QVariantMap> basliklar = gonderilecekBasliklar(kontrol);
    QVariantList liste;
    for (qsizetype bas = 0; bas < basliklar.size(); bas += belgeGrubu)
        belgelereEkle(liste, basliklar, bas, belgeGrubu);
    return liste;
}

QCoro::Task<bool> BllSiparisBaslik::siparisGonder(bool kontrol)
{
    BaseRepository(QStringLiteral("M_ORDER_LINE"))
        .execRawQuery(QStringLiteral("update M_ORDER_LINE set LOGICALREF=0 where LOGICALREF is null or LOGICALREF=''"));

    // read in groups with the event loop let through between them: a long offline spell
    // can leave thousands of documents to send
    const QList<QVariantMap> basliklar = gonderilecekBasliklar(kontrol);
    QVariantList belgeler;
    for (qsizetype bas = 0; bas < basliklar.size(); bas += belgeGrubu) {
        belgelereEkle(belgeler, basliklar, bas, belgeGrubu);
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    // Written one document at a time with the event loop let through between groups: the text
    // of thousands of documents is hundreds of megabytes. The same text as writing the list whole.
    QByteArray belgeMetni("[");
    for (qsizetype i = 0; i < belgeler.size(); ++i) {
        if (i)
            belgeMetni += ',';
        belgeMetni += KavJson::yaz(belgeler.at(i));
        if (i % belgeGrubu == belgeGrubu - 1)
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    belgeMetni += ']';
    const QSet<qint64> gonderilen = pkIdleri(belgeler, QStringLiteral("ORDER_FICHE"));
    // Freeing the rows of thousands of documents takes a second on its own; not on the UI thread.
    QThreadPool::globalInstance()->start([agac = std::move(belgeler)]() mutable { agac = QVariantList(); });
    // named, not a temporary of the co_await expression: GCC 12 mishandles those
    QFuture<QString> cevirme = QtConcurrent::run(&BllSiparisBaslik::utf8Metin, belgeMetni);
    const QString metin = co_await cevirme;
    KavHttp::Form form;
    form.insert(QStringLiteral("eklenecek_siparisler"), metin);
    form.insert(QStringLiteral("kontrol"), kontrol ? QStringLiteral("true") : QStringLiteral("false"));
    const IslemSonucu sonuc = co_await m_http.httpPost(QStringLiteral("/Belge/SiparisKaydet"), form);

    if (sonuc.kod() != 1)
        logYaz(cevapMetni(sonuc));
    if (sonuc.kod() == 99)
        co_return false;

    durumlariYaz(tabloAdi(), sonuc.SonucJSON2, belgeListeAnahtarlari(), gonderilen);
    try {
        retLogYaz(sonuc);
    } catch (const std::exception &e) {
        logYaz(QString::fromUtf8(e.what()));
    }
    co_return sonuc.kod() == 1;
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
