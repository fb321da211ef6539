/*
 * Sets up what the report tests share and builds sample rows for them. Constructing the fixture
 * creates the environment and the service, stores the service address, then fills the global
 * currency list and settings, so it has to exist before a page under test is built. The static
 * helpers only return maps and touch none of that state.
 */
#pragma once

#include "BllDovizCins.h"
#include "FakeService.h"
#include "KavLocalStorage.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QHostAddress>
#include <QVariantMap>
#include <memory>

// The fixture of the customer report tests: a data folder, the fake service, three
// currencies (local 160, USD 1, EUR 20, whose record IDs 1, 2, 3 are not their types) and two
// decimal places.
struct RaporOrtami
{
    // Members are initialised in this order and destroyed in reverse, so the environment exists
    // before the service and outlives it. The constructor body writes to storage when both are
    // ready.
    std::unique_ptr<TestOrtami> ortam = std::make_unique<TestOrtami>();
    std::unique_ptr<FakeService> servis = std::make_unique<FakeService>();

    RaporOrtami()
    {
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis->adres() } });
        firmaYerelDovizTuru() = 160;
        Static::dovizListesi() = { doviz(1, 160, "TL", "₺"), doviz(2, 1, "USD", "$"), doviz(3, 20, "EUR", "€") };
        Static::yerelParaBirimiDovizObje() = doviz(1, 160, "TL", "₺");
        // The same records go to BllDovizCins too, so code that reads there and code that reads
        // the global list see equal currencies.
        for (const QVariant &d : Static::dovizListesi())
            BllDovizCins().insertOrUpdate(d.toMap(), true);
        Static::ayarlarJsonSistem().insert(QStringLiteral("ONDALIK_HANE_SAYISI"), 2);
        Static::ayarlarJsonSistem().insert(QStringLiteral("RAPOR_ONDALIK_HANE_SAYISI"), 2);
        // The settings are global, so a test starts with neither key, whatever ran before it in
        // the same process.
        Static::ayarlarJsonSistem().remove(QStringLiteral("EXTRE_UST_BILGI"));
        Static::ayarlarJsonSistem().remove(QStringLiteral("EXTRE_GOSTERILECEK_SUTUNLAR"));
    }

    // Requests go to a port nobody listens on: they never reach a service, until ulasilir().
    void ulasilamaz() const
    {
        // Only the stored address changes, which is why the method can be const. The service keeps
        // running with its queued answers, and ulasilir() makes them reachable again.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), TestOrtami::kapaliAdres() } });
    }
    void ulasilir() const { KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis->adres() } }); }

    // The short text fills both the name and the abbreviation. It is decoded as UTF-8, as is the
    // symbol, because signs such as ₺ are not Latin-1.
    static QVariantMap doviz(qint64 id, qint64 tip, const char *kisa, const char *simge)
    {
        return { { QStringLiteral("ID"), id }, { QStringLiteral("DovizTipi"), tip },
            { QStringLiteral("DovizAdi"), QString::fromUtf8(kisa) },
            { QStringLiteral("DovizKisaltma"), QString::fromUtf8(kisa) },
            { QStringLiteral("DovizSimge"), QString::fromUtf8(simge) } };
    }

    // One movement of the statement service.
    static QVariantMap hareket(qint64 trcode, const char *tarih, double borc, double alacak, qint64 trcurr = 160,
        double borcDoviz = 0, double alacakDoviz = 0)
    {
        // Number and title are derived from the code: trcode 31 gives "F31" and "İşlem 31". The
        // currency amounts are not worked out from borc and alacak, so a movement with a foreign
        // trcurr needs them passed in, or they stay 0.
        return { { QStringLiteral("TRCODE"), trcode }, { QStringLiteral("DATE_"), QString::fromLatin1(tarih) },
            { QStringLiteral("TRANNO"), QStringLiteral("F%1").arg(trcode) },
            { QStringLiteral("ISLEM_ADI"), QStringLiteral("İşlem %1").arg(trcode) }, { QStringLiteral("DEBIT"), borc },
            { QStringLiteral("CREDIT"), alacak }, { QStringLiteral("TRCURR"), trcurr },
            { QStringLiteral("DEBIT_CUR"), borcDoviz }, { QStringLiteral("CREDIT_CUR"), alacakDoviz },
            { QStringLiteral("SOURCEFREF"), qint64(0) } };
    }

    static QVariantMap cari()
    {
        // The name holds &, < and >, so a report that puts it into markup without escaping gives a
        // different text.
        return { { QStringLiteral("LOGICALREF"), qint64(42) }, { QStringLiteral("CODE"), QStringLiteral("C42") },
            { QStringLiteral("DEFINITION_"), QStringLiteral("Ayşe & <Oğul> Ltd") },
            { QStringLiteral("TAXOFFICE"), QStringLiteral("Kadıköy") }, { QStringLiteral("TAXNR"), QString() },
            { QStringLiteral("TCKNO"), QStringLiteral("12345678901") },
            { QStringLiteral("EMAILADDR"), QStringLiteral("a@b.c") },
            { QStringLiteral("TELNRS1"), QStringLiteral("0212") } };
    }
};
