#include "TupIndirme.h"

#include "AkisliOkuyucu.h"
#include "IndirmeIlerlemesi.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavSql.h"
#include "Static.h"
#include "TamIndirme.h"
#include "VeritabaniBaglantisi.h"

#include <QDebug>
#include <QStringList>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <memory>
#include <qcoro/qcorofuture.h>

namespace {

// What the workers read and write: their own copies of everything, as the caller may be gone first.
struct ArkaIndirme
{
    TupIndirme::Indirme indirme;
    quint64 nesil = 0;
    ArtimliIndirme::Ilerleme ilerleme;
    std::unique_ptr<QTemporaryFile> govde;

    AkisliOkuyucu::Sonuc okunan;
    QList<QVariantMap> yeni;
    QList<QVariantMap> guncellenen;
    TupIndirme::Onay onay;

    bool durdu = false; // a reset or clear of the data ended the generation
    bool yazildi = false;
    std::exception_ptr hata;
};

bool nesilBitti(const ArkaIndirme &is)
{
    return VeritabaniBaglantisi::nesil() != is.nesil;
}

// Both lists read as they stream and checked group by group; nothing is written yet.
void oku(ArkaIndirme &is)
{
    try {
        qint64 alinan = 0;
        const TupIndirme::Indirme &i = is.indirme;
        is.okunan = AkisliOkuyucu::oku(*is.govde, { { i.yeniAdi, true }, { i.guncellenenAdi, true } }, is.nesil,
            [&](int liste, QList<QVariantMap> &grup, qsizetype onceki, int yuzde) {
                TamIndirme::okunabilir(grup, *i.tanim, onceki);
                QList<QVariantMap> &hedef = liste == 0 ? is.yeni : is.guncellenen;
                // PK_ID is only this database's to give
                for (QVariantMap &s : grup) {
                    s.remove(QStringLiteral("PK_ID"));
                    hedef.append(std::move(s));
                }
                alinan += grup.size();
                if (is.ilerleme)
                    is.ilerleme(alinan, 0, yuzde);
            });
        if (is.okunan.bozuk.isEmpty() && is.okunan.bicimHatasi.isEmpty())
            is.onay = { TupIndirme::idMetni(is.yeni), TupIndirme::idMetni(is.guncellenen) };
    } catch (...) {
        is.hata = std::current_exception();
    }
    // removed here: a large body takes the file system a while
    is.govde.reset();
}

// In one unit of work on this thread's connection, group by group, undone whole by any
// failure or a reset.
void yaz(ArkaIndirme &is)
{
    try {
        const BaseRepository depo(is.indirme.tablo);
        const QString &anahtar = is.indirme.anahtar;
        const qint64 toplam = is.yeni.size() + is.guncellenen.size();
        qint64 yazilan = 0;
        const auto ilerle = [&](qsizetype adet) {
            yazilan += adet;
            if (is.ilerleme)
                is.ilerleme(toplam, yazilan, toplam > 0 ? int(yazilan * 100 / toplam) : 100);
        };
        if (is.ilerleme)
            is.ilerleme(toplam, 0, toplam > 0 ? 0 : 100);
        VeritabaniIslemi islem(veritabani());
        constexpr int anahtarGrubu = 500;
        for (qsizetype bas = 0; bas < is.yeni.size(); bas += anahtarGrubu) {
            if (nesilBitti(is)) {
                is.durdu = true;
                return;
            }
            QVariantList degerler;
            QStringList yerler;
            for (qsizetype j = bas; j < std::min<qsizetype>(bas + anahtarGrubu, is.yeni.size()); ++j) {
                const QVariant v = is.yeni.at(j).value(anahtar);
                if (v.isNull() || !v.isValid())
                    continue;
                degerler << v;
                yerler << QStringLiteral("?");
            }
            if (!yerler.isEmpty())
                depo.execRawQuery(QStringLiteral("delete from ") + depo.tabloAdi() + QStringLiteral(" where ") + anahtar
                        + QStringLiteral(" in (") + yerler.join(QLatin1Char(',')) + QStringLiteral(")"),
                    degerler);
        }
        for (const bool yeni : { false, true }) {
            const QList<QVariantMap> &satirlar = yeni ? is.yeni : is.guncellenen;
            for (qsizetype bas = 0; bas < satirlar.size(); bas += AkisliOkuyucu::satirGrubu) {
                if (nesilBitti(is)) {
                    is.durdu = true;
                    return;
                }
                const QList<QVariantMap> grup = satirlar.mid(bas, AkisliOkuyucu::satirGrubu);
                if (yeni)
                    depo.bulkInsertIslemIcinde(grup);
                else
                    depo.bulkUpdateIslemIcinde(grup, anahtar);
                ilerle(grup.size());
            }
        }
        islem.commit();
        is.yazildi = true;
    } catch (...) {
        is.hata = std::current_exception();
    }
}

void arkadaYaz(ArkaIndirme &is)
{
    try {
        IsParcacigiBaglantisi baglanti;
        yaz(is);
    } catch (...) {
        is.hata = std::current_exception();
    }
}

} // namespace

namespace TupIndirme {

std::optional<QList<QVariantMap>> satirListesi(const QVariant &deger, const KayitTanimi *tanim)
{
    if (deger.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<QVariantMap> l;
    for (const QVariant &v : deger.toList()) {
        if (v.typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        l << v.toMap();
    }
    if (tanim) {
        try {
            TamIndirme::okunabilir(l, *tanim);
        } catch (const KayitOkumaHatasi &e) {
            qWarning().noquote() << e.mesaj();
            return std::nullopt;
        }
    }
    return l;
}

QList<QVariantMap> yerelAnahtarsiz(QList<QVariantMap> satirlar)
{
    for (QVariantMap &s : satirlar)
        s.remove(QStringLiteral("PK_ID"));
    return satirlar;
}

QString idMetni(const QList<QVariantMap> &satirlar)
{
    QStringList l;
    for (const QVariantMap &s : satirlar) {
        const QVariant id = s.value(QStringLiteral("ID"));
        l << (KavJson::tamsayiMi(id) ? QString::number(id.toLongLong()) : id.toString());
    }
    return l.join(QLatin1Char(','));
}

QCoro::Task<std::optional<Onay>> indir(KavHttp &http, Indirme indirme, std::function<QCoro::Task<void>()> yazmadanOnce)
{
    // a reset or a clear of the data from now on ends this download
    const quint64 nesil = VeritabaniBaglantisi::nesil();
    IndirmeKosusu kosu(indirme.modul.kod, indirme.modul.ad);
    KavHttp::DosyaCevabi cevap = co_await http.httpGetDosyaya(indirme.yol);
    if (!cevap.govde)
        co_return std::nullopt;

    auto is = std::make_shared<ArkaIndirme>();
    is->indirme = std::move(indirme);
    is->nesil = nesil;
    is->ilerleme = kosu.ilerleme();
    is->govde = std::move(cevap.govde);
    // reading needs no connection: always on a worker
    QFuture<void> okuma = QtConcurrent::run([is] { oku(*is); });
    co_await okuma;
    const QString &yol = is->indirme.yol;
    const AkisliOkuyucu::Sonuc &s = is->okunan;
    if (is->hata)
        std::rethrow_exception(is->hata);
    if (!s.bozuk.isEmpty()) {
        // as any call whose body is no answer
        qWarning().noquote() << yol << s.bozuk;
        Static::baglantiDurumuNotifier().setValue(false);
        co_return std::nullopt;
    }
    if (!s.zarf.Sonuc || !KavHttp::kodKabulEdilir(*s.zarf.Sonuc)) {
        co_await http.sonucKodunuDenetle(s.zarf);
        co_return std::nullopt;
    }
    // another accepted code keeps the rows and acknowledges nothing
    if (*s.zarf.Sonuc != 1)
        co_return std::nullopt;
    if (yazmadanOnce)
        co_await yazmadanOnce();
    if (!s.bicimHatasi.isEmpty()) {
        qWarning().noquote() << yol << s.bicimHatasi;
        co_return std::nullopt;
    }
    if (s.yazmaHatasi)
        std::rethrow_exception(s.yazmaHatasi);

    // Where the file has no WAL, or this thread holds the writer lock (the worker would wait
    // for it for ever), the rows are written here as one step.
    if (VeritabaniBaglantisi::walAcik() && !VeritabaniBaglantisi::yazmaKilidiBizde()) {
        QFuture<void> yazma = QtConcurrent::run([is] { arkadaYaz(*is); });
        co_await yazma;
    } else {
        yaz(*is);
    }
    if (is->hata)
        std::rethrow_exception(is->hata);
    if (is->durdu) {
        qWarning().noquote() << yol << "İndirme veriler sıfırlandığı için durduruldu";
        co_return std::nullopt;
    }
    if (!is->yazildi)
        co_return std::nullopt;
    kosu.basardi();
    co_return is->onay;
}

} // namespace TupIndirme
