#pragma once

#include "BaseRepository.h"
#include "FakeService.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KayitSesOynatici.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QDialog>
#include <memory>

// The counting screens' world: a fake service, a signed-in user (ID 7) with the given
// authorised warehouses, the local warehouses 1, 2, 3 and 5, recorded sounds and a record
// of the pages opened by class name.
struct SayimTestOrtami
{
    std::unique_ptr<TestOrtami> ortam = std::make_unique<TestOrtami>();
    std::unique_ptr<FakeService> servis = std::make_unique<FakeService>();
    std::shared_ptr<KayitSesOynatici::Kayit> ses = KayitSesOynatici::kur();
    KwBetik betik;
    struct Acilan
    {
        QString sinif;
        QVariantMap argumanlar;
    };
    QList<Acilan> acilanlar;
    // What the next page opened by class name hands back.
    QList<QVariant> sayfaCevaplari;

    static QString api(const char *yol) { return QStringLiteral("/api") + QString::fromUtf8(yol); }

    // depolar: the JSON list of authorised numbers; kendiDepo < 0 leaves WAREHOUSE_REF out.
    explicit SayimTestOrtami(const QString &depolar = QStringLiteral("[]"), qint64 kendiDepo = -1)
    {
        // a snack bar of the previous case would still be showing
        if (KwSnackBar *s = KwSnackBar::gorunen())
            s->kapat();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis->adres() } });
        kullanici(depolar, kendiDepo);
        BaseRepository(QStringLiteral("M_WAREHOUSE"))
            .bulkInsert({ { { "NR", 1 }, { "NAME", "Merkez" } }, { { "NR", 2 }, { "NAME", "Şube" } },
                { { "NR", 3 }, { "NAME", "Depo Üç" } }, { { "NR", 5 }, { "NAME", "Beş" } } });
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilanlar << Acilan { s, a };
            co_return sayfaCevaplari.isEmpty() ? QVariant() : sayfaCevaplari.takeFirst();
        };
    }
    ~SayimTestOrtami()
    {
        SayfaKayitlari::acici() = {};
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        KayitSesOynatici::kaldir();
        servis.reset();
        ortam.reset();
    }

    static void kullanici(const QString &depolar, qint64 kendiDepo)
    {
        QVariantMap ben { { "ID", 7 }, { "AUTH_ID", 3 } };
        if (kendiDepo >= 0)
            ben.insert("WAREHOUSE_REF", kendiDepo);
        KavLocalStorage().setLocalStorageString(QStringLiteral("personel"), QString::fromUtf8(KavJson::yaz(ben)));
        KavLocalStorage().setLocalStorageString(QStringLiteral("yetki"),
            QString(R"({"YETKI_ROOT":{"AMBAR_YETKI":{"YETKILI_DEPOLAR":"%1"}}})").arg(depolar));
    }

    QList<FakeService::Istek> istekler(const char *yol) const { return servis->isteklerYolu(api(yol)); }
    QStringList sesler() const
    {
        QStringList l;
        for (const QString &y : ses->calinanlar)
            l << y.section(QLatin1Char('/'), -1);
        return l;
    }
    static QStringList snack()
    {
        return KwSnackBar::gorunen() ? KwTest::metinler(KwSnackBar::gorunen()) : QStringList();
    }
    // The texts of the open dialogs; each is closed.
    static QStringList diyaloglariKapat()
    {
        QStringList l;
        for (QDialog *d : KwTest::acikDiyaloglar()) {
            l << KwTest::metinler(d);
            d->done(QDialog::Rejected);
        }
        return l;
    }
};
