/*
 * Sets up and tears down the surroundings of a cylinder test: a temporary environment, a fake
 * service whose address is stored as the connection, and a signed-in user. The constructor builds
 * these in that order, and the destructor clears the static state that pages and cases share
 * before it drops the service and the environment.
 */
#pragma once

#include "BllTupKimlikKarti.h"
#include "BllViewStokKarti.h"
#include "FakeService.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KwSnackBar.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "Yetki.h"

#include <QVariantMap>
#include <memory>

// A cylinder company: the service on a local port, the signed-in user with the given
// authority and cylinder rights, and helpers to store cards.
class OrviaOrtami
{
public:
    explicit OrviaOrtami(qint64 authId = 1, const QVariantMap &orvia = {})
        : ortam(std::make_unique<TestOrtami>())
        , servis(std::make_unique<FakeService>())
    {
        KavLocalStorage depo;
        depo.storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        kullanici(authId, orvia);
        BllViewStokKarti().createStokKartiView(false);
        Static::staticListe().remove(QStringLiteral("ORVIA_STOK_ARAMA_KRITERLERI"));
    }
    ~OrviaOrtami()
    {
        // a message of one case must not be read by the next
        delete KwSnackBar::gorunen();
        SayfaKayitlari::acici() = nullptr;
        Yetki::sayfalar().clear();
        Static::ayarlarJsonSistem().remove(QStringLiteral("ORVIA_AYARLARI"));
        Static::staticListe().remove(QStringLiteral("ORVIA_STOK_ARAMA_KRITERLERI"));
        servis.reset();
        ortam.reset();
    }

    // Overwrites both the stored person and the stored rights, so a case can call it again to
    // switch user. The person's ID is 5 for each user; only AUTH_ID and the ORVIA rights vary.
    static void kullanici(qint64 authId, const QVariantMap &orvia)
    {
        KavLocalStorage d;
        d.setLocalStorageString(QStringLiteral("personel"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { QStringLiteral("ID"), 5 }, { QStringLiteral("AUTH_ID"), authId } })));
        d.setLocalStorageString(QStringLiteral("yetki"),
            QString::fromUtf8(KavJson::yaz(
                QVariantMap { { QStringLiteral("YETKI_ROOT"), QVariantMap { { QStringLiteral("ORVIA"), orvia } } } })));
    }

    static void kartEkle(const QVariantMap &alanlar)
    {
        BllTupKimlikKarti().insertOrUpdate(alanlar, true);
    }

    // Declared before the service because members are initialised in this order.
    std::unique_ptr<TestOrtami> ortam;
    std::unique_ptr<FakeService> servis;
};
