#pragma once

#include "FakeService.h"
#include "KavDiyalog.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavWebSocket.h"
#include "Static.h"
#include "StaticVarsayilanlar.h"
#include "TestOrtami.h"

#include <QStringList>
#include <QWebSocket>
#include <memory>

// Records the alerts and snack bars of the settings pages as "title|text".
class AyarDiyalogKaydi : public KavDiyalog
{
public:
    QStringList uyarilar;
    QStringList snackler;

    // Finishes at once with true, so code awaiting an alert continues as if the user had accepted
    // it.
    QCoro::Task<bool> showAlert(QString baslik, QString metin, bool) override
    {
        uyarilar << baslik + QLatin1Char('|') + metin;
        co_return true;
    }
    void snackBar(const QString &baslik, const QString &metin, int) override
    {
        snackler << baslik + QLatin1Char('|') + metin;
    }
    // Ownership goes to KavDiyalog; the returned pointer is just for reading the records and must
    // not be deleted or used after another dialog is installed.
    static AyarDiyalogKaydi *kur()
    {
        auto d = std::make_unique<AyarDiyalogKaydi>();
        AyarDiyalogKaydi *ham = d.get();
        KavDiyalog::ayarla(std::move(d));
        return ham;
    }
};

// A signed-in user, the built-in settings in memory, and a service answering the
// settings, user and personnel calls successfully.
struct AyarTestOrtami
{
    // Members are built in this order, so the environment exists before the service and the
    // constructor body.
    std::unique_ptr<TestOrtami> ortam = std::make_unique<TestOrtami>();
    std::unique_ptr<FakeService> servis = std::make_unique<FakeService>();
    AyarDiyalogKaydi *diyalog = AyarDiyalogKaydi::kur();

    static inline const QString kaydet = QStringLiteral("/api/Sistem/SistemAyarKaydet");
    static inline const QString getir = QStringLiteral("/api/Sistem/SistemAyarGetir");
    static inline const QString personeller = QStringLiteral("/api/NoAuth/Personeller");
    static inline const QString personelGetir = QStringLiteral("/api/Kullanici/PersonelGetirByID");
    static inline const QString personelKaydet = QStringLiteral("/api/Kullanici/PersonelEkleGuncelle");

    explicit AyarTestOrtami(qint64 authId = 1)
    {
        Static::ayarlarJson() = StaticVarsayilanlar::cihazAyarlari();
        Static::ayarlarJsonSistem() = StaticVarsayilanlar::sistemAyarlari();
        // The printer tab links to the device service when it opens: nothing listens here.
        Static::ayarlarJson().insert(QStringLiteral("YAZICI_SERVIS_ADRESI"), QStringLiteral("127.0.0.1:1/yok"));
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        KavLocalStorage().storagePersonelEkle({ { "ID", 7 }, { "AUTH_ID", authId } });
        servis->sonucVer(kaydet, 1);
        servis->sonucVer(getir, 1, StaticVarsayilanlar::sistemAyarlari());
        servis->sonucVer(personeller, 1, QVariantList());
        servis->sonucVer(personelGetir, 1,
            QVariantMap { { "ID", 7 }, { "CLIENT_NAME", "Ben" }, { "OZELLIK_JSON", "{ \"A\" :  1 }" } });
        servis->sonucVer(personelKaydet, 1);
    }
    // The printer channel is aborted and its pointer cleared while the environment still exists;
    // the service then goes before the environment.
    ~AyarTestOrtami()
    {
        if (yaziciKanali())
            yaziciKanali()->abort();
        yaziciKanali() = nullptr;
        KavDiyalog::ayarla(nullptr);
        servis.reset();
        ortam.reset();
    }

    // Number of requests received on one path, for checking that a call was made once or not at
    // all.
    int sayi(const QString &yol) const { return int(servis->isteklerYolu(yol).size()); }
};
