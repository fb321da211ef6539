/*
 * Sets up and clears away the surroundings that the report tests share. The constructor prepares
 * the environment, signs a user in, points the service and gateway addresses at one fake server
 * and fills the settings; the destructor takes the settings, addresses and indicator back. Much of
 * this state is static, so one instance must be gone before the next is built, or the old
 * destructor would wipe the new one's setup.
 */
#pragma once

#include "BaseRepository.h"
#include "BllViewSiparisBaslik.h"
#include "BllViewTahsilat.h"
#include "FakeService.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "Static.h"
#include "StaticVarsayilanlar.h"
#include "TestOrtami.h"
#include "YuklemeGostergesi.h"

#include <memory>

// Counts the loading overlays the calls open.
struct SayanYukleme : YuklemeGostergesi
{
    // Static, so tests can read it although the indicator object itself is handed over to
    // YuklemeGostergesi.
    static inline int acilan = 0;
    void showLoading(const QString &) override { ++acilan; }
};

// The report screens' world: a fake service that also plays the SMS gateway ("/direct"),
// a signed-in user and the gateway's account among the company settings.
struct RaporTestOrtami
{
    std::unique_ptr<TestOrtami> ortam = std::make_unique<TestOrtami>();
    std::unique_ptr<FakeService> servis = std::make_unique<FakeService>();

    explicit RaporTestOrtami(QVariantMap kullanici = {})
    {
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        // The views the start-up makes; the SMS template reads them.
        BllViewSiparisBaslik().createOrderFicheView(false);
        BllViewTahsilat().createTahsilatView(false);
        QVariantMap ben { { "ID", 7 }, { "AUTH_ID", 3 }, { "CLIENT_SLSMAN_REF", 42 }, { "PARENT_ID", 0 },
            { "CARI_YETKI_KODLARI", "K7" } };
        // The caller's entries win because insert() replaces: { "AUTH_ID", 1 } turns the 3 into 1
        // and leaves ID at 7.
        for (auto it = kullanici.cbegin(); it != kullanici.cend(); ++it)
            ben.insert(it.key(), it.value());
        KavLocalStorage().storagePersonelEkle(ben);
        KavHttp::KurulumAdresleri &a = KavHttp::kurulumAdresleri();
        // The gateway shares the fake service's port, so a sent SMS ends up among the recorded
        // requests that smsler() returns.
        a.smsSunucusu = QStringLiteral("127.0.0.1");
        a.smsPortu = servis->port();
        servis->isleyici(QStringLiteral("/direct"), [](const FakeService::Istek &) { return FakeService::json("OK"); });
        Static::ayarlarJsonSistem().insert("TELSAM_KULLANICI_ADI", "firma");
        Static::ayarlarJsonSistem().insert("TELSAM_SIFRE", "gizli");
        // The company's built-in SMS templates.
        m_firma = Static::ayarlarJsonSistem().value("FIRMA_BILGILERI");
        Static::ayarlarJsonSistem().insert(
            "FIRMA_BILGILERI", StaticVarsayilanlar::sistemAyarlari().value("FIRMA_BILGILERI"));
        // The count is static and would otherwise carry over from the previous test.
        SayanYukleme::acilan = 0;
        YuklemeGostergesi::ayarla(std::make_unique<SayanYukleme>());
    }
    ~RaporTestOrtami()
    {
        YuklemeGostergesi::ayarla(nullptr);
        KavHttp::kurulumAdresleri() = {};
        Static::ayarlarJsonSistem().remove("TELSAM_KULLANICI_ADI");
        Static::ayarlarJsonSistem().remove("TELSAM_SIFRE");
        Static::ayarlarJsonSistem().insert("FIRMA_BILGILERI", m_firma);
        // The service is released before the environment it was created after.
        servis.reset();
        ortam.reset();
    }

    // FIRMA_BILGILERI as it stood before the defaults replaced it; the destructor puts it back.
    QVariant m_firma;

    QList<FakeService::Istek> istekler(const QString &yol) const { return servis->isteklerYolu(yol); }
    QList<FakeService::Istek> smsler() const { return servis->isteklerYolu(QStringLiteral("/direct")); }
    // A local customer card, for the template's phone number.
    static void cariEkle(qint64 ref, const QString &ad, const QString &telefon)
    {
        // The code is derived from the reference: ref 5 is stored as "C5".
        BaseRepository("M_CLCARD").bulkInsert(
            { { { "LOGICALREF", ref }, { "CODE", QString("C%1").arg(ref) }, { "DEFINITION_", ad },
                { "TELNRS1", telefon } } });
    }
};
