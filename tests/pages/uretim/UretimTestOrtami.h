#pragma once

#include "FakeService.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KwDialogs.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <QUrlQuery>
#include <functional>
#include <memory>

// The production screens' world: a fake service, the company settings put back after each
// test, the rights document, and a record of the pages opened by name with what they
// answer.
struct UretimTestOrtami
{
    std::unique_ptr<TestOrtami> ortam = std::make_unique<TestOrtami>();
    std::unique_ptr<FakeService> servis = std::make_unique<FakeService>();
    QVariantMap eskiSistem = Static::ayarlarJsonSistem();
    QVariantMap eskiCihaz = Static::ayarlarJson();
    QList<QPair<QString, QVariantMap>> acilanlar;
    // The answer of an opened page, by class; QVariant() when none is given.
    QHash<QString, QVariant> cevaplar;
    // Stands in for a page that is driven by the test itself.
    QHash<QString, std::function<QCoro::Task<QVariant>(const QVariantMap &)>> suruculer;

    static QString yol(const char *p) { return QStringLiteral("/api") + QString::fromUtf8(p); }

    UretimTestOrtami()
    {
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis->adres() } });
        for (const char *p : { "/Malzeme/ReceteListesiUrunBazli", "/Malzeme/StokDepoDurum",
                 "/Raporlar/Uretim_Raporlari", "/Malzeme/SatisReceteGetir" })
            servis->sonucVer(yol(p), 1, QVariantList());
        for (const char *p : { "/Belge/UretimFisiOlustur", "/Malzeme/ReceteSil" })
            servis->sonucVer(yol(p), 1);
        servis->sonucVer(yol("/Malzeme/ReceteEkleGuncelle"), 1, QVariantMap { { "LOGICALREF", 81 } });
        yetki({});
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilanlar.append({ sinif, a });
            if (suruculer.contains(sinif))
                co_return co_await suruculer.value(sinif)(a);
            co_return cevaplar.value(sinif);
        };
    }
    ~UretimTestOrtami()
    {
        SayfaKayitlari::acici() = {};
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->reject();
        if (KwSnackBar *s = KwSnackBar::gorunen())
            s->kapat();
        Static::ayarlarJsonSistem() = eskiSistem;
        Static::ayarlarJson() = eskiCihaz;
        servis.reset();
        ortam.reset();
    }

    // The production rights (URETIM_YETKI) and the warehouse rights (AMBAR_YETKI).
    static void yetki(const QVariantMap &uretim, const QVariantMap &ambar = {})
    {
        KavLocalStorage().setLocalStorageString(QStringLiteral("yetki"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { QStringLiteral("YETKI_ROOT"),
                QVariantMap {
                    { QStringLiteral("URETIM_YETKI"), uretim }, { QStringLiteral("AMBAR_YETKI"), ambar } } } })));
    }
    static void uretimAyari(const QVariantMap &ayar)
    {
        Static::ayarlarJsonSistem().insert(QStringLiteral("URETIM_AYAR"), ayar);
    }

    QList<FakeService::Istek> istekler(const char *p) const { return servis->isteklerYolu(yol(p)); }
    // The field names of a post, in the order they were sent.
    static QStringList alanSirasi(const FakeService::Istek &i)
    {
        QStringList l;
        for (const auto &[ad, deger] : QUrlQuery(QString::fromUtf8(i.body)).queryItems())
            l << ad;
        return l;
    }
    QStringList acilanSiniflar() const
    {
        QStringList l;
        for (const auto &[s, a] : acilanlar)
            l << s;
        return l;
    }
};

inline QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

// A recipe as the service sends it.
inline QVariantMap receteYap(qint64 ref, const QVariantList &satirlar, qint64 urun = 5)
{
    return { { "BOMASTER",
                 QVariantMap { { "LOGICALREF", ref }, { "CODE", QString("R" + QString::number(ref)) },
                     { "NAME", "Masa" }, { "ITEMREF", urun }, { "ITEM_CODE", "MSA" } } },
        { "LINES", satirlar }, { "TOPLAM_MAALIYET", 12.5 }, { "BIRIM_MAALIYET", 2.5 } };
}
