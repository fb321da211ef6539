/*
 * Keeps the filter, date range and user list behind the audit reports and builds the parts their
 * requests share. Drawer edits arrive as loose values; dates and numbers are checked here, and
 * what cannot be read leaves the held value alone. Deriving reports supply their title, path and
 * columns through tanimYap.
 */
#include "DenetimLogRaporuBack.h"

#include "BllKullanici.h"
#include "KavMetin.h"
#include "Static.h"

#include <QDebug>
#include <exception>

namespace {

// The default range: the 30 days up to the opening, time of day included.
constexpr qint64 otuzGun = 2592000;

} // namespace

DenetimLogRaporuBack::DenetimLogRaporuBack(RaporTanimi tanim, const KavTarih &simdi)
    : RaporSayfasiBack(std::move(tanim))
    , filtre { { L("FIRMA"), QString() }, { L("SATIS_PERSONELI"), qint64(-1) }, { L("MODUL"), qint64(-1) } }
    , tarih1(simdi)
    , tarih2(simdi)
{
    // 30 x 86400 seconds: opened on 31 January at 14:00, the range starts on 1 January at 14:00.
    tarih1.zaman = simdi.zaman.addSecs(-otuzGun);
}

bool DenetimLogRaporuBack::personelleriGetir()
{
    try {
        // Filled aside and assigned at the end, so an exception midway leaves kullanicilar as it
        // was.
        QVariantList l;
        for (QVariantMap k : BllKullanici().personellerDDDynamicList()) {
            // The "Tümü" entry is ours to translate, a user's name is not.
            if (k.value(L("ID")).toLongLong() == -1)
                k.insert(L("CLIENT_NAME"), Static::getLangData(k.value(L("CLIENT_NAME")).toString()));
            l << k;
        }
        kullanicilar = l;
        return true;
    } catch (const std::exception &e) {
        qWarning() << "Kullanıcılar okunamadı:" << e.what();
    }
    return false;
}

QCoro::Task<bool> DenetimLogRaporuBack::init()
{
    if (!personelleriGetir())
        co_return false;
    co_return co_await RaporSayfasiBack::raporGetir();
}

void DenetimLogRaporuBack::tarihDegisti(bool baslangic, const QVariant &deger)
{
    // Stays invalid for a value of another type, typed text included, and the held date is then
    // kept.
    QDateTime t;
    if (deger.typeId() == QMetaType::QDate)
        t = deger.toDate().startOfDay();
    else if (deger.typeId() == QMetaType::QDateTime)
        t = deger.toDateTime();
    if (!t.isValid())
        return;
    (baslangic ? tarih1 : tarih2) = KavTarih::from(t);
}

void DenetimLogRaporuBack::kullaniciSecildi(const QString &deger)
{
    bool sayi = false;
    const qint64 n = deger.toLongLong(&sayi);
    // Text that is no whole number leaves the old choice; "-1" is accepted and sets -1.
    if (sayi)
        filtre.insert(L("SATIS_PERSONELI"), n);
}

void DenetimLogRaporuBack::modulSecildi(const QString &deger)
{
    bool sayi = false;
    const qint64 n = deger.toLongLong(&sayi);
    if (sayi)
        filtre.insert(L("MODUL"), n);
}

void DenetimLogRaporuBack::metinDegisti(const QString &anahtar, const QString &metin)
{
    filtre.insert(anahtar, metin);
}

QVariantList DenetimLogRaporuBack::moduller()
{
    QVariantList l;
    for (const QVariant &v : Static::staticListe().value(L("CARI_FIS_MODUL_LIST"))) {
        // A copy is translated, so the shared list keeps its source texts and the next call can
        // follow a changed language.
        QVariantMap m = v.toMap();
        m.insert(L("ADI"), Static::getLangData(m.value(L("ADI")).toString()));
        l << m;
    }
    return l;
}

KavHttp::Form DenetimLogRaporuBack::ortakAlanlar(const QString &firmaAlani) const
{
    return { { firmaAlani, filtre.value(L("FIRMA")).toString() },
        { L("modul_id"), QString::number(filtre.value(L("MODUL")).toLongLong()) } };
}

RaporTanimi DenetimLogRaporuBack::tanimYap(const char *baslik, const char *yol, KwCells (*sutunlar)())
{
    RaporTanimi t;
    t.baslik = L(baslik);
    t.yol = L(yol);
    t.ortakIstemci = true;
    t.kural = RaporTanimi::Kural::Liste;
    t.arama = RaporTanimi::Arama::Enter;
    // Stored as a function, not called here.
    t.sutunlar = sutunlar;
    return t;
}

KavTarih DenetimLogRaporuBack::yoksaSimdi(const KavTarih &t)
{
    return t.gecerli() ? t : KavTarih::simdi();
}
