/*
 * Sets up the process-wide state that the collection and payment tests run on, and puts back the
 * parts it replaced when it is destroyed. The constructor builds the fresh environment and the
 * fake service, then stores the service address, the user, the rights, the currencies and one
 * customer, and finally installs an opener that records page requests and answers them through a
 * callback. Tests adjust rights, settings or the callback before they create a page or trigger the
 * step that reads them. Because the state is global, one instance at a time should exist.
 */
#pragma once

#include "BaseRepository.h"
#include "FakeService.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QVariantList>
#include <memory>

// A signed-in user with collection rights, a customer and a currency at 30.5, over a fresh
// database and a fake service; pages opened by class name are recorded and answered here.
class TahsilatTestOrtami
{
public:
    // One request to open a page, kept as it was made so that a test can check the class name and
    // the arguments.
    struct Acilan
    {
        QString sinif;
        QVariantMap argumanlar;
    };

    // In the rights list the tests use positive numbers for collection kinds and negative ones for
    // payment kinds. The old currency list and local currency are saved in the initialiser list,
    // before the body overwrites them.
    explicit TahsilatTestOrtami(const QVariantList &haklar = { 1, -1, 2, 3, 4, -4 })
        : m_eskiDovizler(Static::dovizListesi())
        , m_eskiYerel(firmaYerelDovizTuru())
    {
        // Comes before the first write, so that the address, user, rights and customer below are
        // stored in the fresh environment.
        m_ortam = std::make_unique<TestOrtami>();
        servis = std::make_unique<FakeService>();
        KavLocalStorage depo;
        depo.storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis->adres() } });
        depo.storagePersonelEkle({ { QStringLiteral("ID"), 9 }, { QStringLiteral("CS_REF"), 44 },
            { QStringLiteral("SLSMAN_REF"), 3 }, { QStringLiteral("SPECODE"), QStringLiteral("PS") } });
        yetkiYaz(haklar);
        Static::dovizListesi() = {
            QVariantMap { { QStringLiteral("DovizTipi"), 0 }, { QStringLiteral("DovizKodu"), QStringLiteral("TRY") },
                { QStringLiteral("DovizKisaltma"), QStringLiteral("TL") }, { QStringLiteral("EfektifSatis"), 1.0 },
                { QStringLiteral("Aktif"), 1 } },
            QVariantMap { { QStringLiteral("DovizTipi"), 1 }, { QStringLiteral("DovizKodu"), QStringLiteral("USD") },
                { QStringLiteral("DovizKisaltma"), QStringLiteral("$") }, { QStringLiteral("EfektifSatis"), 30.5 },
                { QStringLiteral("Aktif"), 1 } },
            QVariantMap { { QStringLiteral("DovizTipi"), 20 }, { QStringLiteral("DovizKodu"), QStringLiteral("EUR") },
                { QStringLiteral("DovizKisaltma"), QStringLiteral("€") }, { QStringLiteral("EfektifSatis"), 33.0 },
                { QStringLiteral("Aktif"), 1 } },
        };
        firmaYerelDovizTuru() = 160;
        // no slip number from the service, and no print question unless a test asks
        Static::ayarlarJsonSistem().insert(QStringLiteral("OTOMATIK_FIS_NO_GETIR"), false);
        Static::ayarlarJson().insert(QStringLiteral("BELGE_ISLEM_SONRASI_YAZDIRMA_SOR"), false);
        BaseRepository(QStringLiteral("M_CLCARD")).insertOrUpdate(cari());
        // The request is recorded before the callback runs, so it is counted while its answer is
        // still pending. Without a callback the result is an invalid value, which is what a
        // dismissed page returns.
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilanlar << Acilan { sinif, a };
            if (cevaplayici)
                co_return co_await cevaplayici(sinif, a);
            co_return QVariant();
        };
    }

    ~TahsilatTestOrtami()
    {
        // Cleared first because the opener holds a pointer to this object. The globals are
        // restored next, and the service goes before the environment it was created in.
        SayfaKayitlari::acici() = {};
        Static::dovizListesi() = m_eskiDovizler;
        firmaYerelDovizTuru() = m_eskiYerel;
        servis.reset();
        m_ortam.reset();
    }

    static QVariantMap cari(const QString &ad = QStringLiteral("DENEME CARİ"))
    {
        return { { QStringLiteral("LOGICALREF"), 7 }, { QStringLiteral("CODE"), QStringLiteral("C7") },
            { QStringLiteral("DEFINITION_"), ad }, { QStringLiteral("TRADINGGRP"), QStringLiteral("TG") },
            { QStringLiteral("DEBIT"), 500.0 }, { QStringLiteral("CREDIT"), 200.0 },
            { QStringLiteral("DOVIZLI_BAKIYE"), 0.0 }, { QStringLiteral("TAXNR"), QStringLiteral("1234567890") } };
    }

    // Replaces the whole stored rights document, so rights from an earlier call are gone. The list
    // is inserted after the extra entries and wins if they hold the same key.
    static void yetkiYaz(const QVariantList &haklar, const QVariantMap &ek = {})
    {
        QVariantMap belge = ek;
        belge.insert(QStringLiteral("TAHSILAT_ODEME_YETKILERI"), haklar);
        KavLocalStorage().setLocalStorageString(QStringLiteral("yetki"),
            QString::fromUtf8(KavJson::yaz(QVariantMap {
                { QStringLiteral("YETKI_ROOT"), QVariantMap { { QStringLiteral("BELGE_YETKI"), belge } } } })));
    }

    // The records a save has booked; the tests use it to tell one save from none or two.
    static QList<QVariantMap> kayitlar()
    {
        return BaseRepository(QStringLiteral("M_COLLECTION_PAYMENT")).getAll({}, std::nullopt, false);
    }

    // Reads the stored customer with reference 7, the one the constructor inserts. If no row
    // matches, the result is an empty map.
    static QVariantMap cariSatiri()
    {
        return BaseRepository(QStringLiteral("M_CLCARD")).getAll({ { QStringLiteral("LOGICALREF"), 7 } }).value(0);
    }

    std::unique_ptr<FakeService> servis;
    QList<Acilan> acilanlar;
    // Answers the opener in place of a real page. It may suspend, which keeps the pretended page
    // open for a while, and it has to be set before the step that opens the page.
    std::function<QCoro::Task<QVariant>(const QString &, const QVariantMap &)> cevaplayici;

private:
    std::unique_ptr<TestOrtami> m_ortam;
    QVariantList m_eskiDovizler;
    qint64 m_eskiYerel;
};
