/*
 * Sets up the world the visit tests run in and reads back what the code under test sent. The
 * constructor stores the fake service's address and the signed-in user, gives the visit calls
 * succeeding answers and fills two local tables. A test then replaces single answers through
 * servis, runs the code and inspects the recorded requests with istekler and gonderilen.
 * ziyaretSatiri builds the visit rows that tests feed to the service or straight to the code.
 */
#pragma once

#include "BaseRepository.h"
#include "BllBildirim.h"
#include "FakeService.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "Static.h"
#include "TestOrtami.h"

#include <memory>

// The visit screens' world: a fake service answering the visit calls, a signed-in user,
// and a module-8 notification template whose sending the service records.
struct CrmTestOrtami
{
    // Declared before servis, so it is built first and the fake service starts inside an existing
    // environment.
    std::unique_ptr<TestOrtami> ortam = std::make_unique<TestOrtami>();
    std::unique_ptr<FakeService> servis = std::make_unique<FakeService>();

    static inline const QString getir = QStringLiteral("/api/Musteri/ZiyaretGetir");
    static inline const QString ekle = QStringLiteral("/api/Musteri/ZiyaretEkle");
    static inline const QString sil = QStringLiteral("/api/Musteri/ZiyaretSil");
    static inline const QString detayGetir = QStringLiteral("/api/Musteri/ZiyaretDetayGetir");
    static inline const QString detayEkle = QStringLiteral("/api/Musteri/ZiyaretDetayEkle");
    static inline const QString sablonGetir = QStringLiteral("/api/Musteri/ZiyaretSablonGetir");
    static inline const QString bildirim = QStringLiteral("/api/Bildirim/BildirimHareketEkleNesnel");

    explicit CrmTestOrtami(QVariantMap kullanici = {})
    {
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis->adres() } });
        QVariantMap ben { { "ID", 7 }, { "AUTH_ID", 3 }, { "CLIENT_SLSMAN_REF", 42 }, { "PARENT_ID", 0 } };
        // Given keys replace the defaults one by one: { AUTH_ID: 1 } changes that value and keeps
        // ID 7 and CLIENT_SLSMAN_REF 42.
        for (auto it = kullanici.cbegin(); it != kullanici.cend(); ++it)
            ben.insert(it.key(), it.value());
        KavLocalStorage().storagePersonelEkle(ben);
        servis->sonucVer(getir, 1, QVariantList());
        servis->sonucVer(ekle, 1);
        servis->sonucVer(sil, 1);
        servis->sonucVer(detayGetir, 1, QVariantList());
        servis->sonucVer(detayEkle, 1);
        servis->sonucVer(sablonGetir, 1, QVariantList());
        servis->sonucVer(bildirim, 1);
        BllBildirim().bulkInsert({ { { "ID", 1 }, { "TUR", 4 }, { "BASLIK", "Ziyaret" }, { "ICERIK", "Yeni ziyaret" },
            { "MODUL_JSON_ARRAY", "[8]" }, { "TBX_CLIENT_JSON_ARRAY", "[7]" } } });
        BaseRepository("M_USER").bulkInsert({ { { "ID", 7 }, { "AUTH_ID", 3 }, { "CLIENT_NAME", "Ben" } } });
        BllBildirim::snackBar() = [](QString, QString, int) {};
    }
    ~CrmTestOrtami()
    {
        // The service goes first and the environment after it, the reverse of construction.
        servis.reset();
        ortam.reset();
    }

    QList<FakeService::Istek> istekler(const QString &yol) const { return servis->isteklerYolu(yol); }
    // The JSON record a save sent under the form field.
    QVariantMap gonderilen(const QString &yol, const QString &alan, int sira = -1) const
    {
        // A negative sira takes the last recorded request, otherwise it is an index from 0. The
        // request must exist, since last() and at() do not check for an empty list in release
        // builds.
        const auto l = istekler(yol);
        const auto &i = sira < 0 ? l.last() : l.at(sira);
        return KavJson::parse(i.form.value(alan).toUtf8()).toMap();
    }
};

inline QVariantMap ziyaretSatiri(qint64 id, qint64 tur, const QVariant &durum, const QString &kullanici = "Ali",
    const QString &baslik = "Konu")
{
    QVariantMap m { { "ID", id }, { "TUR_ID", tur }, { "BASLIK", baslik }, { "ICERIK", "İçerik" }, { "CARI_ID", 12 },
        { "CARI_KODU", "C12" }, { "CARI_UNVAN", "On İki Ltd" }, { "CLIENT_NAME", kullanici },
        { "TARIH", "2025-03-04 09:30:00.000" }, { "ROTA", false }, { "SON_HAREKET", "Arandı" },
        { "GORUSULEN_YETKILI", "Veli" }, { "GORUSULEN_YETKILI_GSM", "0555" } };
    // An invalid durum leaves the key out altogether, which is how tests make a row without a
    // state.
    if (durum.isValid())
        m.insert("SON_DURUM", durum);
    return m;
}
