/*
 * Sets up the database rows, stored user, service address and global settings that document entry
 * tests start from, and clears much of the global state again on destruction. The constructor
 * first creates the environment and the service, then fills storage and tables, and builds the
 * stock view once the items exist. The static helpers read and write the same database, so they
 * are meant to be called while an instance is alive.
 */
#pragma once

#include "BaseRepository.h"
#include "BllViewStokKarti.h"
#include "FakeService.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "M_CLCARD.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QVariantMap>
#include <memory>

// A small company for the document entry tests: items 7 (pieces, unit line 1) and 8, the
// signed-in user of warehouse 3, the service on a local port and customer 42 stored.
class BelgeGirisOrtami
{
public:
    BelgeGirisOrtami()
        : ortam(std::make_unique<TestOrtami>())
        , servis(std::make_unique<FakeService>())
    {
        KavLocalStorage depo;
        depo.storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        // The user is stored as JSON text, so a test that needs another user has to replace the
        // whole entry.
        depo.setLocalStorageString(QStringLiteral("personel"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { QStringLiteral("ID"), 5 }, { QStringLiteral("AUTH_ID"), 1 },
                { QStringLiteral("WAREHOUSE_REF"), 3 }, { QStringLiteral("COSTGRP"), 2 },
                { QStringLiteral("DEPARTMENT_ID"), 4 }, { QStringLiteral("BRANCH_ID"), 6 },
                { QStringLiteral("SLSMAN_REF"), 9 }, { QStringLiteral("FACTNR"), 1 },
                { QStringLiteral("CYPHCODE"), QStringLiteral("YK") } })));
        sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (1,'AD','ADET',1)");
        sql("insert into M_ITEMS (LOGICALREF, CODE, NAME, KALAN, CIKIS) values (7,'C1','Çay',10,10), "
            "(8,'K1','Kahve',10,10)");
        // Both conversion factors are 1, so converting an amount between units leaves it
        // unchanged.
        sql("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values "
            "(71,7,1,1,1), (81,8,1,1,1)");
        BllViewStokKarti().createStokKartiView(false);
        // Type 160 is the local currency at rate 1.0 and type 1 the reporting one at 40.0, so 80
        // in local currency equals 2 in reporting currency.
        Static::dovizListesi()
            = { QVariantMap { { QStringLiteral("DovizTipi"), 160 }, { QStringLiteral("EfektifSatis"), 1.0 } },
                  QVariantMap { { QStringLiteral("DovizTipi"), 1 }, { QStringLiteral("EfektifSatis"), 40.0 } },
                  QVariantMap { { QStringLiteral("DovizTipi"), 20 }, { QStringLiteral("EfektifSatis"), 45.0 } } };
        firmaYerelDovizTuru() = 160;
        firmaRaporlamaDovizi() = 1;
        servisVersiyonu() = QStringLiteral("1.0");
        cariKaydet(cari());
    }
    // These values are global and outlive the object, so they would otherwise carry over into the
    // next test.
    ~BelgeGirisOrtami()
    {
        SayfaKayitlari::acici() = nullptr;
        Static::dovizListesi().clear();
        // A test that sets another system setting must add its key here, or the value stays for
        // later tests.
        for (const char *k : { "E_FATURA_TURU", "E_IRSALIYE_TURU", "KAGIT_FATURAYA_IZIN_VERME",
                 "FIYAT_INDIRIMI_YUZDE_OLARAK_YANSIT", "SATISTA_STOK_GUNCELLENSIN", "OTOMATIK_FIS_NO_GETIR_YEREL" })
            Static::ayarlarJsonSistem().remove(QString::fromLatin1(k));
        servisVersiyonu().clear();
        // The service goes before the environment, the reverse of the order in which they were
        // built.
        servis.reset();
        ortam.reset();
    }

    // The text is decoded as UTF-8, which keeps names such as "Çay" intact; degerler supplies the
    // values to bind.
    static void sql(const char *metin, const QVariantList &degerler = {})
    {
        KavSql::calistir(veritabani(), QString::fromUtf8(metin), degerler);
    }

    // Builds the card without saving it; cariKaydet does that. The code follows the reference, so
    // 42 gives "120.42". DOVIZLI_BAKIYE is a fixed 2.0 and isn't derived from the other figures:
    // 100 less 50 is 50, which would be 1.25 at rate 40.
    static M_CLCARD cari(qint64 ref = 42)
    {
        M_CLCARD c;
        c.setDeger(QStringLiteral("LOGICALREF"), ref);
        c.setDeger(QStringLiteral("CODE"), QStringLiteral("120.%1").arg(ref));
        c.setDeger(QStringLiteral("DEBIT"), 100.0);
        c.setDeger(QStringLiteral("CREDIT"), 50.0);
        c.setDeger(QStringLiteral("DOVIZLI_BAKIYE"), 2.0);
        c.setDeger(QStringLiteral("PAYMENTREF"), qint64(11));
        c.setDeger(QStringLiteral("DELIVERYMETHOD"), QStringLiteral("KARGO"));
        c.setDeger(QStringLiteral("DELIVERYFIRM"), QStringLiteral("ARAS"));
        c.setDeger(QStringLiteral("TRADINGGRP"), QStringLiteral("BAYI"));
        return c;
    }
    static void cariKaydet(const M_CLCARD &c) { BaseRepository(QStringLiteral("M_CLCARD")).insertOrUpdate(c.toJson()); }
    // Gives an empty map when no card has this reference.
    static QVariantMap kayitliCari(qint64 ref = 42)
    {
        return BaseRepository(QStringLiteral("M_CLCARD")).getAll({ { QStringLiteral("LOGICALREF"), ref } }).value(0);
    }

    // A pending line written straight to the table.
    static qint64 satirYaz(QVariantMap s)
    {
        // Defaults fill only the keys the caller left out. Passing just AMOUNT 3.0 stores three of
        // item 7 at price 10.0 for customer 42.
        const QVariantMap varsayilan { { QStringLiteral("CLIENTREF"), 42 }, { QStringLiteral("ORDFICHEREF"), -1 },
            { QStringLiteral("ARA_SATIS_ID"), -1 }, { QStringLiteral("STOCKREF"), 7 }, { QStringLiteral("UOMREF"), 1 },
            { QStringLiteral("AMOUNT"), 1.0 }, { QStringLiteral("PRICE"), 10.0 },
            { QStringLiteral("SERI_LOT_ID"), -1 } };
        for (auto it = varsayilan.cbegin(); it != varsayilan.cend(); ++it)
            if (!s.contains(it.key()))
                s.insert(it.key(), it.value());
        // Returns -1 when the insert yields no id.
        return BaseRepository(QStringLiteral("M_ORDER_LINE")).insertOrUpdate(s, true).value_or(-1);
    }
    // The condition is placed directly before the "order by", so it must be a bare expression
    // without an ordering of its own. Sorting by PK_ID keeps positions in the result predictable.
    static QList<QVariantMap> satirlar(const QString &kosul = QStringLiteral("1=1"))
    {
        return BaseRepository(QStringLiteral("M_ORDER_LINE"))
            .getAllWithSpecificQuery(kosul + QStringLiteral(" order by PK_ID"), {}, false);
    }
    // The item view row of item 7 with the extra keys.
    static QVariantMap urun(qint64 ref = 7, const QVariantMap &ek = {})
    {
        // An unknown item gives an empty map, so the result then holds only the extra keys.
        // Otherwise an extra key replaces the view's value of the same name.
        QVariantMap u = BllViewStokKarti().stokGetirIDBazli(ref, 1).value(0);
        for (auto it = ek.cbegin(); it != ek.cend(); ++it)
            u.insert(it.key(), it.value());
        return u;
    }

    std::unique_ptr<TestOrtami> ortam;
    std::unique_ptr<FakeService> servis;
};
