#include "TamIndirme.h"

#include "IndirmeIlerlemesi.h"
#include "KavHata.h"
#include "KavKayit.h"
#include "KavSql.h"
#include "Static.h"
#include "VeritabaniBaglantisi.h"
#include "YuklemeGostergesi.h"

#include <QDebug>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <memory>
#include <qcoro/qcorofuture.h>

namespace {

// What a worker refills: its own copies of everything, as the caller may be gone first.
struct ArkaDoldurma
{
    std::unique_ptr<QTemporaryFile> govde;
    TamIndirme::Okuyucu okuyucu;
    bool sadeceBasari = false;
    quint64 nesil = 0;
    ArtimliIndirme::Ilerleme ilerleme;

    QString bozuk; // not JSON, or no envelope: the call failed
    IslemSonucu zarf; // the envelope, without its payload
    bool durdu = false; // a reset or clear of the data ended the generation
    bool yazildi = false;
    std::exception_ptr hata; // the payload's shape or a write
};

bool nesilBitti(const ArkaDoldurma &is)
{
    return VeritabaniBaglantisi::nesil() != is.nesil;
}

// Reads the whole body, then the payload, then writes: nothing is deleted before every
// row was read. The tables are refilled group by group in one unit of work on this
// thread's connection, undone whole by any failure or a reset.
void doldur(ArkaDoldurma &is)
{
    try {
        QByteArray govde = is.govde->readAll();
        const bool okunamadi = is.govde->error() != QFileDevice::NoError;
        const QString dosyaHatasi = is.govde->errorString();
        is.govde.reset();
        if (okunamadi) {
            is.bozuk = QStringLiteral("Cevap dosyası okunamadı: ") + dosyaHatasi;
            return;
        }
        KavHttp::IsoMesaj m = KavHttp::isoIslemSonucu(govde);
        govde = QByteArray();
        if (!m.sonuc) {
            is.bozuk = m.hata;
            return;
        }
        QVariant yuk = std::move(m.sonuc->SonucJSON);
        m.sonuc->SonucJSON = QVariant();
        is.zarf = std::move(*m.sonuc);
        if (!is.zarf.Sonuc || !KavHttp::kodKabulEdilir(*is.zarf.Sonuc))
            return;
        if (is.sadeceBasari && *is.zarf.Sonuc != 1)
            return;
        const QList<TamIndirme::Doldurma> tablolar = is.okuyucu(yuk);
        yuk = QVariant();
        qint64 toplam = 0;
        for (const TamIndirme::Doldurma &t : tablolar)
            toplam += t.satirlar.size();
        if (is.ilerleme)
            is.ilerleme(toplam, 0, toplam > 0 ? 0 : 100);
        VeritabaniIslemi islem(veritabani());
        qint64 yazilan = 0;
        for (const TamIndirme::Doldurma &t : tablolar) {
            const BaseRepository depo(t.tablo);
            if (!depo.getTableCheck())
                continue;
            if (nesilBitti(is)) {
                is.durdu = true;
                return;
            }
            depo.deleteAll();
            for (qsizetype bas = 0; bas < t.satirlar.size(); bas += ArtimliIndirme::satirGrubu) {
                if (nesilBitti(is)) {
                    is.durdu = true;
                    return;
                }
                const qsizetype adet = std::min<qsizetype>(ArtimliIndirme::satirGrubu, t.satirlar.size() - bas);
                depo.bulkInsertIslemIcinde(t.satirlar.mid(bas, adet));
                yazilan += adet;
                if (is.ilerleme)
                    is.ilerleme(toplam, yazilan, int(yazilan * 100 / toplam));
            }
        }
        islem.commit();
        is.yazildi = true;
    } catch (...) {
        is.hata = std::current_exception();
    }
}

void arkadaDoldur(ArkaDoldurma &is)
{
    try {
        IsParcacigiBaglantisi baglanti;
        doldur(is);
    } catch (...) {
        is.hata = std::current_exception();
    }
    is.govde.reset();
}

} // namespace

namespace TamIndirme {

QList<QVariantMap> satirlar(const QVariant &sonucJson)
{
    if (sonucJson.typeId() != QMetaType::QVariantList)
        throw KayitOkumaHatasi(QStringLiteral("Cevap bir liste değil"));
    QList<QVariantMap> sonuc;
    for (const QVariant &v : sonucJson.toList()) {
        if (v.typeId() != QMetaType::QVariantMap)
            throw KayitOkumaHatasi(QStringLiteral("Listede satır olmayan öğe"));
        sonuc.append(v.toMap());
    }
    return sonuc;
}

QList<QVariantMap> satirlar(const QVariant &sonucJson, const KayitTanimi &tanim)
{
    QList<QVariantMap> l = satirlar(sonucJson);
    okunabilir(l, tanim);
    return l;
}

void okunabilir(const QList<QVariantMap> &satirlar, const KayitTanimi &tanim, qsizetype oncekiSatir)
{
    // PK_ID is this database's own key: the service never sends it, even where a stored
    // row must have one.
    KayitDenetcisi denetci(tanim, QStringLiteral("PK_ID"));
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        try {
            denetci.denetle(satirlar.at(i));
        } catch (const KayitOkumaHatasi &e) {
            throw KayitOkumaHatasi(QStringLiteral("%1 listesinin %2. satırı okunamadı: %3")
                                       .arg(tanim.tabloAdi())
                                       .arg(oncekiSatir + i + 1)
                                       .arg(e.mesaj()));
        }
    }
}

Okuyucu tekTablo(const QString &tablo, const KayitTanimi &tanim)
{
    return [tablo, t = &tanim](const QVariant &sonucJson) {
        return QList<Doldurma> { { tablo, satirlar(sonucJson, *t) } };
    };
}

QCoro::Task<bool> arkadaDoldur(KavHttp &http, Cagri cagri, Okuyucu okuyucu, ArtimliIndirme::Modul modul)
{
    co_return (co_await arkadaDoldurCevapli(http, std::move(cagri), std::move(okuyucu), std::move(modul))).yazildi;
}

QCoro::Task<Doldurus> arkadaDoldurCevapli(KavHttp &http, Cagri cagri, Okuyucu okuyucu, ArtimliIndirme::Modul modul)
{
    // a reset or a clear of the data from now on ends this download
    const quint64 nesil = VeritabaniBaglantisi::nesil();
    IndirmeKosusu kosu(modul.kod, modul.ad);
    KavHttp::DosyaCevabi cevap;
    {
        AcikYukleme yukleme(cagri.showLoading);
        if (cagri.method == "POST")
            cevap = co_await http.httpPostDosyaya(cagri.path, cagri.form);
        else
            cevap = co_await http.httpGetDosyaya(cagri.path);
    }
    if (!cevap.govde)
        co_return Doldurus { false, cevap.hata };

    auto is = std::make_shared<ArkaDoldurma>();
    is->govde = std::move(cevap.govde);
    is->okuyucu = std::move(okuyucu);
    is->sadeceBasari = cagri.sadeceBasari;
    is->nesil = nesil;
    is->ilerleme = kosu.ilerleme();
    // Where the file has no WAL, or this thread holds the writer lock (the worker would wait
    // for it for ever), the refill runs here as one step.
    if (VeritabaniBaglantisi::walAcik() && !VeritabaniBaglantisi::yazmaKilidiBizde()) {
        QFuture<void> bitis = QtConcurrent::run([is] { arkadaDoldur(*is); });
        co_await bitis;
    } else {
        doldur(*is);
        is->govde.reset();
    }
    if (!is->bozuk.isEmpty()) {
        // as any call whose body is no answer
        qWarning().noquote() << cagri.path << is->bozuk;
        Static::baglantiDurumuNotifier().setValue(false);
        co_return Doldurus { false, IslemSonucu::hata(is->bozuk) };
    }
    // as the client marks any answer that carried a code
    is->zarf.servisKodu = is->zarf.Sonuc.has_value();
    if (!is->zarf.Sonuc || !KavHttp::kodKabulEdilir(*is->zarf.Sonuc)) {
        // awaited apart: an await inside the braces of the returned value is not safe here
        Doldurus d;
        d.cevap = co_await http.sonucKodunuDenetle(is->zarf);
        co_return d;
    }
    if (is->hata)
        std::rethrow_exception(is->hata);
    if (is->durdu) {
        qWarning().noquote() << cagri.path << "İndirme veriler sıfırlandığı için durduruldu";
        co_return Doldurus { false, IslemSonucu::hata(QStringLiteral("İndirme veriler sıfırlandığı için durduruldu")) };
    }
    // an accepted code other than 1 where only 1 refills: the service's own text says why
    if (!is->yazildi)
        co_return Doldurus { false, is->zarf };
    kosu.basardi();
    co_return Doldurus { true, is->zarf };
}

QCoro::Task<Doldurus> listeIndir(KavHttp &http, const BaseRepository &depo, const KayitTanimi &tanim, QString path,
    bool showLoading, bool sadeceBasari, ArtimliIndirme::Modul modul)
{
    Cagri cagri;
    cagri.path = std::move(path);
    cagri.showLoading = showLoading;
    cagri.sadeceBasari = sadeceBasari;
    Okuyucu okuyucu = tekTablo(depo.tabloAdi(), tanim);
    co_return co_await arkadaDoldurCevapli(http, std::move(cagri), std::move(okuyucu), std::move(modul));
}

} // namespace TamIndirme
