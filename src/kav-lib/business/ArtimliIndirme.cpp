#include "ArtimliIndirme.h"

#include "AkisliOkuyucu.h"
#include "AraTablo.h"
#include "BaseRepository.h"
#include "IndirmeIlerlemesi.h"
#include "KavHata.h"
#include "KavHttpAkis.h"
#include "KavSql.h"
#include "Static.h"
#include "TamIndirme.h"
#include "VeritabaniBaglantisi.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QIODevice>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <memory>
#include <qcoro/qcorofuture.h>
#include <utility>
#include <vector>

namespace {

// Checks the groups the reader hands over and keeps them in the tables' temporary tables;
// counts what the merge will write for the progress, as the tables stood before the answer.
class Birlestirici
{
public:
    Birlestirici(QList<ArtimliIndirme::Tablo> &tablolar, std::vector<std::unique_ptr<AraTablo>> &aralar,
        ArtimliIndirme::Ilerleme ilerleme)
        : m_tablolar(tablolar)
        , m_aralar(aralar)
        , m_ilerleme(std::move(ilerleme))
    {
        for (qsizetype i = 0; i < tablolar.size(); ++i) {
            m_listeler.push_back({ tablolar.at(i).guncellenen });
            m_listeler.push_back({ tablolar.at(i).yeni });
        }
        m_eklenen.resize(size_t(tablolar.size()));
        // A table empty when the merge starts holds only what this answer inserts: its keys
        // need no lookups (the first download of a device, the largest).
        m_bosBasladi.resize(size_t(tablolar.size()), false);
        for (qsizetype i = 0; i < tablolar.size(); ++i) {
            try {
                QSqlQuery q = KavSql::calistir(veritabani(),
                    QStringLiteral("select exists(select 1 from ") + tablolar.at(i).depo->tabloAdi()
                        + QLatin1Char(')'));
                m_bosBasladi[size_t(i)] = q.next() && q.value(0).toInt() == 0;
            } catch (const VeritabaniHatasi &) {
                // looked up per group, where the failure is reported
            }
        }
    }

    ArtimliIndirme::AkisSonucu oku(QIODevice &govde, quint64 nesil)
    {
        return AkisliOkuyucu::oku(govde, m_listeler, nesil,
            [this](int liste, QList<QVariantMap> &grup, qsizetype onceki, int yuzde) {
                yaz(int(liste / 2), liste % 2 == 1, grup, onceki, yuzde);
            });
    }

private:
    // One group of a list: read as records, then kept.
    void yaz(int tablo, bool yeni, QList<QVariantMap> &grup, qsizetype onceki, int yuzde)
    {
        ArtimliIndirme::Tablo &t = m_tablolar[tablo];
        TamIndirme::okunabilir(grup, *t.tanim, onceki);
        const QList<qint64> anahtarlar = ArtimliIndirme::anahtarlar(grup);
        (yeni ? t.yeniAnahtarlar : t.guncellenenAnahtarlar) += anahtarlar;
        // What this answer inserts was not held before it.
        QSet<qint64> &eklenen = m_eklenen[size_t(tablo)];
        const QSet<qint64> var
            = m_bosBasladi[size_t(tablo)] ? QSet<qint64>() : ArtimliIndirme::tutulanlar(*t.depo, anahtarlar);
        qint64 yazilacak = 0;
        for (const qint64 a : anahtarlar) {
            const bool tutulan = var.contains(a) && !eklenen.contains(a);
            if (yeni && !tutulan) {
                ++yazilacak;
                eklenen.insert(a);
            } else if (!yeni && tutulan) {
                ++yazilacak;
            }
        }
        m_aralar[size_t(tablo)]->ekle(grup, yeni);
        m_alinan += grup.size();
        m_yazilan += yazilacak;
        if (m_ilerleme)
            m_ilerleme(m_alinan, m_yazilan, yuzde);
    }

    QList<ArtimliIndirme::Tablo> &m_tablolar;
    std::vector<std::unique_ptr<AraTablo>> &m_aralar;
    ArtimliIndirme::Ilerleme m_ilerleme;
    QList<AkisliOkuyucu::Liste> m_listeler;
    std::vector<QSet<qint64>> m_eklenen;
    std::vector<bool> m_bosBasladi;
    qint64 m_alinan = 0;
    qint64 m_yazilan = 0;
};

// Not done is no failure: the next commit of another connection copies the frames instead.
void walKopyasi(const QString &pragma)
{
    try {
        KavSql::calistir(veritabani(), pragma);
    } catch (const VeritabaniHatasi &e) {
        qWarning().noquote() << pragma << e.mesaj();
    }
}

// The slices' length in time: a save waits for at most one, and its commit.
constexpr qint64 dilimHedefiNs = 12'000'000;
// Slices written between two copies of their frames into the file: each copy syncs the file.
constexpr qint64 kopyaAraligiNs = 60'000'000;

// The connection's sync level for the slices, its own again for the last one and when done.
class DilimSenkronu
{
public:
    DilimSenkronu()
    {
        QSqlQuery q = KavSql::calistir(veritabani(), QStringLiteral("PRAGMA synchronous"));
        m_eski = q.next() ? q.value(0).toInt() : -1;
    }
    ~DilimSenkronu()
    {
        try {
            sonDilim();
        } catch (const VeritabaniHatasi &e) {
            qWarning().noquote() << e.mesaj();
        }
    }
    DilimSenkronu(const DilimSenkronu &) = delete;
    DilimSenkronu &operator=(const DilimSenkronu &) = delete;
    // A slice before the last needs no sync of its own: a commit that is lost with the power
    // is one the service did not hear of, and the last slice's sync takes the frames before it.
    void aradaki() { ayarla(1); }
    void sonDilim() { ayarla(m_eski); }

private:
    void ayarla(int seviye)
    {
        if (seviye < 0 || seviye == m_simdi)
            return;
        KavSql::calistir(veritabani(), QStringLiteral("PRAGMA synchronous=%1").arg(seviye));
        m_simdi = seviye;
    }
    int m_eski = -1;
    int m_simdi = -1;
};

bool dilimleriYaz(const std::vector<std::unique_ptr<AraTablo>> &aralar, quint64 nesil);

// The tables written slice by slice, each slice a unit of work of its own, sized to take about
// dilimHedefiNs; a save waiting for the lock gets it between two slices. False when the
// generation of the writes ended on the way (what was written is the reset's to drop).
bool dilimlerleYaz(const std::vector<std::unique_ptr<AraTablo>> &aralar, quint64 nesil)
{
    for (const std::unique_ptr<AraTablo> &a : aralar) {
        a->tutulanlariBelirle();
        a->geriAlmayiKur();
    }
    try {
        return dilimleriYaz(aralar, nesil);
    } catch (...) {
        // A slice that fails takes the slices before it back with it: the answer's tables are
        // written whole or not at all.
        try {
            VeritabaniIslemi islem(veritabani());
            for (auto a = aralar.rbegin(); a != aralar.rend(); ++a)
                (*a)->geriAl();
            islem.commit();
        } catch (const VeritabaniHatasi &e) {
            qWarning().noquote() << "İndirmenin yazdıkları geri alınamadı:" << e.mesaj();
        }
        throw;
    }
}

bool dilimleriYaz(const std::vector<std::unique_ptr<AraTablo>> &aralar, quint64 nesil)
{
    const VeritabaniBaglantisi::LogKopyasiBende kopya;
    DilimSenkronu senkron;
    qint64 kopyasiz = 0;
    for (size_t t = 0; t < aralar.size(); ++t) {
        AraTablo &a = *aralar[t];
        // each table's rows have their own width
        qint64 satir = 64;
        while (!a.bitti()) {
            bool son = a.kalan() <= satir;
            for (size_t u = t + 1; son && u < aralar.size(); ++u)
                son = aralar[u]->kalan() == 0;
            if (son)
                senkron.sonDilim();
            else
                senkron.aradaki();
            QElapsedTimer saat;
            saat.start();
            qint64 yazilan = 0;
            {
                VeritabaniIslemi islem(veritabani());
                if (VeritabaniBaglantisi::nesil() != nesil)
                    return false;
                yazilan = a.dilimYaz(satir);
                islem.commit();
            }
            const qint64 ns = std::max<qint64>(saat.nsecsElapsed(), 1);
            // the next slice as long as this one would have had to be, at most twice as long
            if (yazilan == satir)
                satir = std::clamp<qint64>(satir * dilimHedefiNs / ns, 16, satir * 2);
            VeritabaniBaglantisi::yazmaKilidiniBekleyeneBirak();
            // The slices' frames are synced and copied into the file here, beside the saves:
            // left to their commits, a save would sync and copy every slice written so far.
            kopyasiz += ns;
            if (kopyasiz >= kopyaAraligiNs) {
                walKopyasi(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
                kopyasiz = 0;
            }
        }
    }
    // what the last slices wrote, while no save copies it
    walKopyasi(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    return VeritabaniBaglantisi::nesil() == nesil;
}

} // namespace

namespace ArtimliIndirme {

QList<QVariantMap> liste(const QVariant &sonucJson, const QString &ad)
{
    if (sonucJson.typeId() != QMetaType::QVariantMap)
        throw KayitOkumaHatasi(QStringLiteral("Cevap bir nesne değil: ") + ad);
    const QVariantMap nesne = sonucJson.toMap();
    const auto it = nesne.constFind(ad);
    if (it == nesne.constEnd() || it->typeId() != QMetaType::QVariantList)
        throw KayitOkumaHatasi(QStringLiteral("Cevapta liste yok: ") + ad);
    const QVariantList ham = it->toList();
    QList<QVariantMap> satirlar;
    satirlar.reserve(ham.size());
    for (const QVariant &v : ham) {
        if (v.typeId() != QMetaType::QVariantMap)
            throw KayitOkumaHatasi(QStringLiteral("Listede satır olmayan öğe: ") + ad);
        satirlar.append(v.toMap());
    }
    return satirlar;
}

QList<QVariantMap> liste(const QVariant &sonucJson, const QString &ad, const KayitTanimi &tanim)
{
    QList<QVariantMap> l = liste(sonucJson, ad);
    TamIndirme::okunabilir(l, tanim);
    return l;
}

QList<qint64> anahtarlar(const QList<QVariantMap> &satirlar)
{
    QList<qint64> sonuc;
    sonuc.reserve(satirlar.size());
    for (const QVariantMap &s : satirlar)
        sonuc.append(s.value(QStringLiteral("LOGICALREF")).toLongLong());
    return sonuc;
}

QSet<qint64> tutulanlar(const BaseRepository &depo, const QList<qint64> &anahtarlar)
{
    QSet<qint64> sonuc;
    for (qsizetype bas = 0; bas < anahtarlar.size(); bas += anahtarGrubu) {
        const qsizetype adet = std::min<qsizetype>(anahtarGrubu, anahtarlar.size() - bas);
        QStringList yerler;
        QVariantList degerler;
        yerler.reserve(adet);
        degerler.reserve(adet);
        for (qsizetype i = bas; i < bas + adet; ++i) {
            yerler << QStringLiteral("?");
            degerler << anahtarlar.at(i);
        }
        const QString sql = QStringLiteral("select LOGICALREF from ") + depo.tabloAdi()
            + QStringLiteral(" where LOGICALREF in (") + yerler.join(QLatin1Char(',')) + QStringLiteral(")");
        // read as numbers, not as rows of maps: a large download asks this for every row
        QSqlQuery q = KavSql::calistir(veritabani(), sql, degerler);
        while (q.next())
            sonuc.insert(q.value(0).toLongLong());
    }
    return sonuc;
}

QList<QVariantMap> tutulmayanlar(const QList<QVariantMap> &satirlar, const QSet<qint64> &tutulan)
{
    QList<QVariantMap> sonuc;
    for (const QVariantMap &s : satirlar) {
        if (!tutulan.contains(s.value(QStringLiteral("LOGICALREF")).toLongLong()))
            sonuc.append(s);
    }
    return sonuc;
}

QString anahtarMetni(const QList<qint64> &anahtarlar)
{
    QString metin = QStringLiteral("[");
    for (qsizetype i = 0; i < anahtarlar.size(); ++i) {
        if (i)
            metin += QLatin1Char(',');
        metin += QString::number(anahtarlar.at(i));
    }
    return metin + QLatin1Char(']');
}

QCoro::Task<KavHttp::Form> onayFormu(QList<std::pair<QString, QList<qint64>>> alanlar)
{
    QFuture<KavHttp::Form> yapim = QtConcurrent::run([alanlar = std::move(alanlar)] {
        KavHttp::Form f;
        for (const auto &[ad, anahtarlar] : alanlar)
            f.insert(ad, anahtarMetni(anahtarlar));
        return f;
    });
    co_return co_await yapim;
}

AkisSonucu birlestir(QIODevice &govde, QList<Tablo> &tablolar)
{
    return birlestir(govde, tablolar, VeritabaniBaglantisi::nesil());
}

AkisSonucu birlestir(QIODevice &govde, QList<Tablo> &tablolar, quint64 nesil, Ilerleme ilerleme)
{
    AkisSonucu s;
    const auto durdu = [&s] { s.bozuk = QStringLiteral("İndirme veriler sıfırlandığı için durduruldu"); };
    std::vector<std::unique_ptr<AraTablo>> aralar;
    try {
        for (const Tablo &t : std::as_const(tablolar))
            aralar.push_back(std::make_unique<AraTablo>(*t.depo));
    } catch (const VeritabaniHatasi &) {
        // a reset may have dropped the tables in between
        if (VeritabaniBaglantisi::nesil() == nesil)
            throw;
        durdu();
        return s;
    }
    // The answer is read and checked with no writer lock held: only the temporary tables are
    // written meanwhile.
    GeciciIslem gecici(veritabani());
    s = Birlestirici(tablolar, aralar, std::move(ilerleme)).oku(govde, nesil);
    gecici.bitir();
    if (!s.bozuk.isEmpty() || !KavHttp::kodKabulEdilir(s.zarf.kod()) || !s.bicimHatasi.isEmpty() || s.yazmaHatasi)
        return s;
    // Only the write of the answer holds the lock: inside a unit of work of the caller's in
    // one step, otherwise in slices short enough that a save made meanwhile waits at most
    // one of them.
    try {
        if (VeritabaniBaglantisi::yazmaKilidiBizde()) {
            VeritabaniIslemi islem(veritabani());
            if (VeritabaniBaglantisi::nesil() != nesil) {
                durdu();
                return s;
            }
            for (const std::unique_ptr<AraTablo> &a : aralar)
                a->uygula();
            islem.commit();
        } else if (!dilimlerleYaz(aralar, nesil)) {
            durdu();
            return s;
        }
    } catch (...) {
        s.yazmaHatasi = std::current_exception();
        return s;
    }
    // a reset that waited for the write drops what it wrote: nothing to acknowledge
    if (VeritabaniBaglantisi::nesil() != nesil)
        durdu();
    return s;
}

} // namespace ArtimliIndirme

namespace {

// The merge as one unit of work on this thread's connection, kept only when the answer was
// whole, accepted and of the right shape and every write went through.
ArtimliIndirme::AkisSonucu islemIcindeBirlestir(QIODevice &govde, QList<ArtimliIndirme::Tablo> &tablolar,
    quint64 nesil, ArtimliIndirme::Ilerleme ilerleme)
{
    VeritabaniIslemi islem(veritabani());
    ArtimliIndirme::AkisSonucu s = ArtimliIndirme::birlestir(govde, tablolar, nesil, std::move(ilerleme));
    if (s.bozuk.isEmpty() && KavHttp::kodKabulEdilir(s.zarf.kod()) && s.bicimHatasi.isEmpty() && !s.yazmaHatasi)
        islem.commit();
    return s;
}

// What a worker merges: its own copies of everything, as the caller may be gone before it ends.
struct ArkaBirlestirme
{
    AkisBorusu govde;
    std::vector<std::unique_ptr<BaseRepository>> depolar;
    QList<ArtimliIndirme::Tablo> tablolar;
    quint64 nesil = 0;
    ArtimliIndirme::Ilerleme ilerleme;
    ArtimliIndirme::AkisSonucu sonuc;
    std::exception_ptr hata; // raised before or after the body was read: the caller's to raise
};

void arkadaBirlestir(ArkaBirlestirme &is)
{
    try {
        IsParcacigiBaglantisi baglanti;
        // The write's frames are copied into the file after the writer lock is let go,
        // not by the commit that holds it.
        walKopyasi(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
        is.sonuc = ArtimliIndirme::birlestir(is.govde.okuyan(), is.tablolar, is.nesil, is.ilerleme);
        is.govde.okumaBitti();
        walKopyasi(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    } catch (...) {
        is.hata = std::current_exception();
    }
    // the transfer goes on to its end whatever stopped the reading
    is.govde.okumaBitti();
}

// A download whose caller is gone while the body arrives ends as one cut short.
struct BoruKapatici
{
    AkisBorusu &boru;
    ~BoruKapatici() { boru.bitir(false); }
};

} // namespace

namespace ArtimliIndirme {

QCoro::Task<std::optional<QList<Tablo>>> akisliBirlestir(
    KavHttp &http, QByteArray method, QString path, KavHttp::Form form, QList<Tablo> tablolar, Modul modul)
{
    // a reset or a clear of the data from now on ends this download
    const quint64 nesil = VeritabaniBaglantisi::nesil();
    // shown from the request to the end, whichever way it ends
    IndirmeKosusu kosu(modul.kod, modul.ad);
    const Ilerleme ilerleme = kosu.ilerleme();

    // Parsed, checked and kept on a worker with a connection of its own as the body arrives,
    // so the screens go on meanwhile; their writes wait only for the worker's last step, the
    // write of the whole answer to the tables. The body is never written to a file: a few
    // hundred megabytes left for the disk to write out would hold up the saves' syncs. Where
    // the file has no WAL, or this thread holds the writer lock (the worker would wait for it
    // for ever), the body goes to a file and the merge runs here as one step.
    AkisSonucu s;
    if (VeritabaniBaglantisi::walAcik() && !VeritabaniBaglantisi::yazmaKilidiBizde()) {
        auto is = std::make_shared<ArkaBirlestirme>();
        is->nesil = nesil;
        is->ilerleme = ilerleme;
        for (const Tablo &t : std::as_const(tablolar)) {
            is->depolar.push_back(std::make_unique<BaseRepository>(t.depo->tabloAdi()));
            Tablo kopya = t;
            kopya.depo = is->depolar.back().get();
            is->tablolar.append(kopya);
        }
        QFuture<void> bitis = QtConcurrent::run([is] { arkadaBirlestir(*is); });
        std::optional<IslemSonucu> hata;
        {
            const BoruKapatici kapatici { is->govde };
            hata = co_await http.httpAkisa(method, path, form, &is->govde.yazan());
            // the reader takes a body cut short as no answer and writes none of it
            is->govde.bitir(!hata);
        }
        co_await bitis;
        if (hata)
            co_return std::nullopt;
        if (is->hata)
            std::rethrow_exception(is->hata);
        for (qsizetype i = 0; i < tablolar.size(); ++i) {
            tablolar[i].yeniAnahtarlar = std::move(is->tablolar[i].yeniAnahtarlar);
            tablolar[i].guncellenenAnahtarlar = std::move(is->tablolar[i].guncellenenAnahtarlar);
        }
        s = std::move(is->sonuc);
    } else {
        KavHttp::DosyaCevabi cevap;
        if (method == "GET")
            cevap = co_await http.httpGetDosyaya(path);
        else
            cevap = co_await http.httpPostDosyaya(path, form);
        if (!cevap.govde)
            co_return std::nullopt;
        s = islemIcindeBirlestir(*cevap.govde, tablolar, nesil, ilerleme);
        cevap.govde.reset();
    }
    // every failure below was undone before: the code's own handling may empty the tables
    if (!s.bozuk.isEmpty()) {
        qWarning().noquote() << path << s.bozuk;
        co_return std::nullopt;
    }
    if (!KavHttp::kodKabulEdilir(s.zarf.kod())) {
        co_await http.sonucKodunuDenetle(s.zarf);
        co_return std::nullopt;
    }
    if (!s.bicimHatasi.isEmpty())
        throw KayitOkumaHatasi(s.bicimHatasi);
    if (s.yazmaHatasi)
        std::rethrow_exception(s.yazmaHatasi);
    kosu.basardi();
    co_return tablolar;
}

} // namespace ArtimliIndirme
