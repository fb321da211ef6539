#include "BllSiparisBaslik.h"

#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include "BekletilenSiparisler.h"
#include "BllLog.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavSql.h"
#include "Static.h"
#include "KavTarih.h"
#include "VeritabaniBaglantisi.h"
#include "M_CLCARD.h"

#include <QHash>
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

QStringList belgeListeAnahtarlari()
{
    return { QStringLiteral("EklenenKayitlar"), QStringLiteral("VarOlanKayıtlar"), QStringLiteral("EklenemeyenKayitlar") };
}

// By ranges of keys, each its own write, so that a save made meanwhile waits for one range
// at most.
std::exception_ptr satirAnahtarlariniDoldur(const BaseRepository &depo)
{
    try {
        IsParcacigiBaglantisi baglanti;
        const auto aralik
            = depo.execRawQuerySelect(QStringLiteral("select min(PK_ID) as ILK, max(PK_ID) as SON from M_ORDER_LINE"));
        const QVariantMap a = aralik && !aralik->isEmpty() ? aralik->first() : QVariantMap();
        constexpr qint64 adim = 800;
        for (qint64 bas = a.value(QStringLiteral("ILK")).toLongLong() - 1, son = a.value(QStringLiteral("SON")).toLongLong();
             !a.value(QStringLiteral("SON")).isNull() && bas < son; bas += adim)
            depo.execRawQuery(QStringLiteral("update M_ORDER_LINE set LOGICALREF=0 where PK_ID > ? and PK_ID <= ? "
                                             "and (LOGICALREF is null or LOGICALREF='')"),
                { bas, bas + adim });
    } catch (...) {
        return std::current_exception();
    }
    return {};
}

} // namespace

int BllSiparisBaslik::bakiyeYonu(qint64 mType, qint64 trCode)
{
    if (mType != 2)
        return 0;
    if (trCode == 1 || trCode == 2 || trCode == 3)
        return 1;
    if (trCode == 7 || trCode == 8)
        return 2;
    return 0;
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

QCoro::Task<void> BllSiparisBaslik::durumlariYazArkada(
    QString tablo, QVariant sonucJson2, QStringList anahtarlar, QSet<qint64> gonderilen)
{
    // named, not a temporary of the co_await expression: GCC 12 mishandles those
    QFuture<std::exception_ptr> yazma = QtConcurrent::run([=]() -> std::exception_ptr {
        try {
            IsParcacigiBaglantisi baglanti;
            durumlariYaz(tablo, sonucJson2, anahtarlar, gonderilen);
        } catch (...) {
            return std::current_exception();
        }
        return {};
    });
    if (const std::exception_ptr hata = co_await yazma)
        std::rethrow_exception(hata);
}

QList<QVariantMap> BllSiparisBaslik::gonderilecekBasliklar(const BaseRepository &depo, bool kontrol,
    const QSet<QString> &bekletilen, qint64 sonraki, qint64 enFazla, qsizetype adet)
{
    // keyed pages: PK_ID after `sonraki`, up to `enFazla` when it is not -1; count and
    // material slips (M_TYPE 98) go on their own road, BllStokFis
    QString kosul = kontrol ? QStringLiteral("IS_SYNC <> ? and PK_ID > ?") : QStringLiteral("IS_SYNC = ? and PK_ID > ?");
    kosul += QStringLiteral(" and ifnull(M_TYPE, 0) <> 98");
    QVariantList degerler { qint64(0), sonraki };
    // A held-back edited order never goes while its old order is live, not even after a
    // new number or an edit has put it back to state 0.
    for (const QString &g : bekletilen) {
        kosul += QStringLiteral(" and ifnull(GUID, '') <> ?");
        degerler << g;
    }
    if (enFazla >= 0) {
        kosul += QStringLiteral(" and PK_ID <= ?");
        degerler << enFazla;
    }
    kosul += QStringLiteral(" order by PK_ID");
    if (adet >= 0)
        kosul += QStringLiteral(" limit ") + QString::number(adet);
    QList<QVariantMap> basliklar = depo.getAllWithSpecificQuery(kosul, degerler, false);
    for (QVariantMap &baslik : basliklar) {
        // the copy only: the stored value stays as it is
        const QVariant net = baslik.value(QStringLiteral("REPORTNET"));
        if (!net.isNull() && (!KavJson::sayiMi(net) || !std::isfinite(net.toDouble())))
            baslik.insert(QStringLiteral("REPORTNET"), 0.0);
    }
    return basliklar;
}

QByteArray BllSiparisBaslik::siparisFormu(const QByteArray &belgeMetni, bool kontrol)
{
    QByteArray govde;
    govde.reserve(belgeMetni.size() * 2 + 64);
    KavHttp::alanEkle(govde, "eklenecek_siparisler", belgeMetni);
    KavHttp::alanEkle(govde, "kontrol", kontrol ? QByteArrayView("true") : QByteArrayView("false"));
    return govde;
}

void BllSiparisBaslik::belgelereEkle(QVariantList &liste, const QList<QVariantMap> &basliklar, qsizetype bas, qsizetype adet)
{
    // one read of the lines for the whole group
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
    const QList<QVariantMap> basliklar = gonderilecekBasliklar(*this, kontrol, BekletilenSiparisler::anahtarlar());
    QVariantList liste;
    for (qsizetype bas = 0; bas < basliklar.size(); bas += belgeGrubu)
        belgelereEkle(liste, basliklar, bas, belgeGrubu);
    return liste;
}

BllSiparisBaslik::Sayfa BllSiparisBaslik::sayfaHazirla(
    const BaseRepository &depo, bool kontrol, const QSet<QString> &bekletilen, qint64 sonraki, qint64 enFazla)
{
    Sayfa sayfa;
    sayfa.sonraki = sonraki;
    try {
        IsParcacigiBaglantisi baglanti;
        // Read a group at a time, so a page's lines are never all held as records at once.
        QByteArray belgeMetni("[");
        for (;;) {
            const qsizetype istenen = qMin(belgeGrubu, sayfaBelgeSayisi - sayfa.belgeSayisi);
            const QList<QVariantMap> basliklar
                = gonderilecekBasliklar(depo, kontrol, bekletilen, sayfa.sonraki, enFazla, istenen);
            if (basliklar.isEmpty()) {
                sayfa.dahaVar = false;
                break;
            }
            QVariantList belgeler;
            belgelereEkle(belgeler, basliklar, 0, basliklar.size());
            bool dolu = false;
            for (const QVariant &b : std::as_const(belgeler)) {
                if (sayfa.belgeSayisi++)
                    belgeMetni += ',';
                belgeMetni += KavJson::yaz(b);
                const QVariantMap fis = b.toMap().value(QStringLiteral("ORDER_FICHE")).toMap();
                sayfa.sonraki = fis.value(QStringLiteral("PK_ID")).toLongLong();
                sayfa.gonderilen.insert(sayfa.sonraki);
                sayfa.guidler.insert(fis.value(QStringLiteral("GUID")).toString());
                // the rest of the group opens the next page
                if (belgeMetni.size() >= sayfaMetinSiniri) {
                    dolu = true;
                    break;
                }
            }
            if (!dolu && basliklar.size() < istenen) {
                sayfa.dahaVar = false;
                break;
            }
            if (dolu || sayfa.belgeSayisi >= sayfaBelgeSayisi)
                break;
        }
        belgeMetni += ']';
        sayfa.govde = siparisFormu(belgeMetni, kontrol);
    } catch (...) {
        sayfa.hata = std::current_exception();
    }
    return sayfa;
}

QCoro::Task<bool> BllSiparisBaslik::siparisGonder(bool kontrol)
{
    // Every line without LOGICALREF gets 0 on a worker: after a long offline spell that is
    // tens of thousands of lines, and each write waits for the disk.
    {
        // named, not a temporary of the co_await expression: GCC 12 mishandles those
        QFuture<std::exception_ptr> doldurma
            = QtConcurrent::run(&satirAnahtarlariniDoldur, BaseRepository(QStringLiteral("M_ORDER_LINE")));
        if (const std::exception_ptr hata = co_await doldurma)
            std::rethrow_exception(hata);
    }
    // The backlog as it stands now; a document saved during the push waits for the next one.
    const auto son = execRawQuerySelect(QStringLiteral("select max(PK_ID) as SON from M_ORDER_FICHE"));
    const qint64 enFazla = son && !son->isEmpty() ? son->first().value(QStringLiteral("SON")).toLongLong() : 0;

    // Pages one after the other; each answer's states are written before the next page goes.
    // A page that fails leaves itself and every later page unsent.
    qint64 sonraki = 0;
    bool ilkSayfa = true;
    bool hepsiKabul = true; // every page answered with 1
    for (;;) {
        // Read and encoded beside the screens: a page is thousands of lines. An order held
        // back while its page was being made has the page made again without it.
        Sayfa sayfa;
        for (QSet<QString> bekletilen = BekletilenSiparisler::anahtarlar();;) {
            // named, not a temporary of the co_await expression: GCC 12 mishandles those
            QFuture<Sayfa> hazirlama = QtConcurrent::run(
                &BllSiparisBaslik::sayfaHazirla, BaseRepository(*this), kontrol, bekletilen, sonraki, enFazla);
            sayfa = co_await hazirlama;
            if (sayfa.hata)
                std::rethrow_exception(sayfa.hata);
            const QSet<QString> simdi = BekletilenSiparisler::anahtarlar();
            if (simdi == bekletilen || !simdi.intersects(sayfa.guidler))
                break;
            bekletilen = simdi;
        }
        // an empty backlog still goes as one empty list, but no page is empty after the first
        if (sayfa.belgeSayisi == 0 && !ilkSayfa)
            break;
        ilkSayfa = false;
        sonraki = sayfa.sonraki;
        const bool dahaVar = sayfa.dahaVar;
        const QSet<qint64> gonderilen = std::move(sayfa.gonderilen);
        QByteArray govde = std::move(sayfa.govde);
        const IslemSonucu sonuc = co_await m_http.httpPostKodlu(QStringLiteral("/Belge/SiparisKaydet"), std::move(govde));

        if (sonuc.kod() != 1) {
            hepsiKabul = false;
            logYaz(cevapMetni(sonuc));
        }
        if (sonuc.kod() == 99)
            co_return false;

        co_await durumlariYazArkada(tabloAdi(), sonuc.SonucJSON2, belgeListeAnahtarlari(), gonderilen);
        try {
            retLogYaz(sonuc);
        } catch (const std::exception &e) {
            logYaz(QString::fromUtf8(e.what()));
        }
        if (!dahaVar)
            break;
    }
    co_return hepsiKabul;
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
                                       { QStringLiteral("TARIH"), KavTarih::simdi().servisMetni() } },
                true);
        } catch (const std::exception &e) {
            logYaz(QString::fromUtf8(e.what()));
        }
        logYaz(cevapMetni(sonuc));
    }
}

// A document the ERP never received gives back in the same transaction what its save
// moved: the customer's balance, and the remaining stock of its lines when sales update it.
QCoro::Task<void> BllSiparisBaslik::siparisVeDetaylariSil(qint64 pkId)
{
    VeritabaniIslemi islem(veritabani());
    const QVariantMap b = getAll({ { QStringLiteral("PK_ID"), pkId } }, 1).value(0);
    if (!b.isEmpty() && b.value(QStringLiteral("IS_SYNC")).toLongLong() != 1) {
        const qint64 mType = b.value(QStringLiteral("M_TYPE")).toLongLong();
        const qint64 trCode = b.value(QStringLiteral("TRCODE")).toLongLong();
        if (const int yon = bakiyeYonu(mType, trCode); yon != 0 && KavJson::sayiMi(b.value(QStringLiteral("CLIENTREF")))) {
            const double kur = b.value(QStringLiteral("TRRATE")).toDouble();
            M_CLCARD::bakiyeGuncelle(b.value(QStringLiteral("CLIENTREF")).toLongLong(), yon,
                -b.value(QStringLiteral("NETTOTAL")).toDouble(), std::isfinite(kur) ? kur : 0);
        }
        const QVariant stokAyari = Static::ayarlarJsonSistem().value(QStringLiteral("SATISTA_STOK_GUNCELLENSIN"));
        const bool stok = stokAyari.typeId() == QMetaType::QString
            ? stokAyari.toString() == QLatin1String("true") || stokAyari.toString() == QLatin1String("1")
            : stokAyari.toBool();
        if ((mType == 2 || mType == 3) && (trCode == 1 || trCode == 7 || trCode == 8) && stok) {
            // the save raised (purchase) or lowered (sales) the remaining stock by each line
            const double isaret = trCode == 1 ? -1.0 : 1.0;
            const auto satirlar = execRawQuerySelect(
                QStringLiteral("select STOCKREF, AMOUNT from M_ORDER_LINE where ORDFICHEREF=?"), { pkId });
            for (const QVariantMap &s : satirlar.value_or(QList<QVariantMap>()))
                execRawQuery(QStringLiteral("update M_ITEMS set KALAN=ifnull(KALAN,0)+? where LOGICALREF=?"),
                    { isaret * s.value(QStringLiteral("AMOUNT")).toDouble(), s.value(QStringLiteral("STOCKREF")) });
        }
    }
    execRawQuery(QStringLiteral("delete from M_ORDER_FICHE where PK_ID=?"), { pkId });
    execRawQuery(QStringLiteral("delete from M_ORDER_LINE where ORDFICHEREF=?"), { pkId });
    islem.commit();
    co_return;
}
