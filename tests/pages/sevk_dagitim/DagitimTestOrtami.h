#pragma once

#include "FakeService.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KwDialogs.h"
#include "KwInputFieldV2.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "SayfaKayitlari.h"
#include "TestOrtami.h"

#include <QLineEdit>
#include <QTest>
#include <memory>

// The distribution screens' world: a fake service that accepts every distribution call with
// empty lists, and a record of the pages opened by name.
struct DagitimTestOrtami
{
    std::unique_ptr<TestOrtami> ortam = std::make_unique<TestOrtami>();
    std::unique_ptr<FakeService> servis = std::make_unique<FakeService>();
    QList<QPair<QString, QVariantMap>> acilanlar;
    QVariant acilanSonucu;

    static QString yol(const char *p) { return QStringLiteral("/api") + QString::fromUtf8(p); }

    DagitimTestOrtami()
    {
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis->adres() } });
        KavLocalStorage().storagePersonelEkle({ { "ID", 7 }, { "AUTH_ID", 3 }, { "CLIENT_SLSMAN_REF", 42 } });
        for (const char *p : { "/Belge/DagitimEmriListesi", "/Belge/DagitimEmriDetayListesi", "/Belge/MusteriDagilimiListesi",
                 "/Tanimlamalar/RotaListesi", "/Tanimlamalar/RotaDetayListesi", "/Tanimlamalar/AdresListesi",
                 "/Tanimlamalar/AracListesi" })
            servis->sonucVer(yol(p), 1, QVariantList());
        for (const char *p : { "/Belge/DagitimEmriEkleGuncelle", "/Belge/DagitimEmriSil", "/Belge/DagitimEmriDetayEkleGuncelle",
                 "/Belge/DagitimEmriDetaySil", "/Tanimlamalar/RotaEkleGuncelle", "/Tanimlamalar/RotaSil",
                 "/Tanimlamalar/RotaDetayEkleGuncelle", "/Tanimlamalar/AracEkleGuncelle", "/Tanimlamalar/AracSil" })
            servis->sonucVer(yol(p), 1);
        for (const char *p : { "/Tanimlamalar/RotaGetirID", "/Tanimlamalar/AracGetirID", "/Belge/DagitimEmriDetayGetirID",
                 "/Belge/LogoStokFisGetirID" })
            servis->sonucVer(yol(p), 1, QVariantMap());
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilanlar.append({ sinif, a });
            co_return acilanSonucu;
        };
    }
    ~DagitimTestOrtami()
    {
        SayfaKayitlari::acici() = {};
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->reject();
        if (KwSnackBar *s = KwSnackBar::gorunen())
            s->kapat();
        servis.reset();
        ortam.reset();
    }

    QList<FakeService::Istek> istekler(const char *p) const { return servis->isteklerYolu(yol(p)); }
    // The JSON record a post carried in its form field.
    QVariantMap gonderilen(const char *p, const QString &alan, int sira = -1) const
    {
        const auto l = istekler(p);
        const auto &i = sira < 0 ? l.last() : l.at(sira);
        return KavJson::parse(i.form.value(alan).toUtf8()).toMap();
    }
};

inline QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

// Types into a form's field as the user does.
inline void yaz(QWidget *sayfa, const QString &alan, const QString &metin)
{
    // typed as a user types: the number fields refuse what is no number
    QLineEdit *e = sayfa->findChild<KwMetinAlani *>(alan)->satir();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, metin);
}

// Shows the page in a modal and keeps what the modal handed back once it closes.
inline QCoro::Task<void> modalAc(QWidget *baglam, QWidget *sayfa, bool kapatilabilir, std::optional<QVariant> *sonuc)
{
    KwDialogs d;
    *sonuc = co_await d.showPageInModal(baglam, sayfa, kapatilabilir);
}
