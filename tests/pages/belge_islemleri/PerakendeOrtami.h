/*
 * Extends the document entry fixture with the settings and rows that retail tests start from. The
 * constructor writes one system setting, prepares customers 42 and 50 and fills the quick-sale
 * table through temp(), which other tests can also call for more rows. The settings and the
 * customer picker hook are static and would outlive the object, so the destructor clears them for
 * the next test.
 */
#pragma once

#include "BelgeGirisOrtami.h"
#include "BllCariKart.h"
#include "KavSql.h"
#include "Static.h"

// The retail screen's company: the document entry company with customer 42 as the default
// customer and a quick-sale list of tea (one unit, quick-sale tile) and coffee (two units).
class PerakendeOrtami : public BelgeGirisOrtami
{
public:
    PerakendeOrtami()
    {
        Static::ayarlarJsonSistem().insert(QStringLiteral("PESIN_SATIS_CARISI"), qint64(42));
        sql("update M_CLCARD set DEFINITION_ = ? where LOGICALREF = 42", { QStringLiteral("PEŞİN MÜŞTERİ") });
        // Customer 50 carries markup characters in its name, so a screen that shows names as rich
        // text would display it differently from plain text.
        M_CLCARD d = cari(50);
        d.setDeger(QStringLiteral("DEFINITION_"), QStringLiteral("Ayşe <b>Yılmaz</b>"));
        d.setDeger(QStringLiteral("ACCEPTEINV"), qint64(1));
        cariKaydet(d);
        temp(7, QStringLiteral("C1"), QStringLiteral("Çay"), 1, QStringLiteral("8690001"), QStringLiteral("1"), 10.0);
        temp(8, QStringLiteral("K1"), QStringLiteral("Kahve"), 1, QStringLiteral("8690002"), QStringLiteral("0"), 20.0);
        temp(8, QStringLiteral("K1"), QStringLiteral("Kahve"), 2, QStringLiteral("86900029"), QStringLiteral("0"), 200.0, 0);
    }
    ~PerakendeOrtami()
    {
        // Clears keys the constructor never set as well, since tests may add them while the
        // fixture lives; removing an absent key does nothing.
        for (const char *k : { "PESIN_SATIS_CARISI", "SATIS_ELEMANI_SECIM_TURU", "PERAKENDE_YETKI_PENCERESI",
                 "ARAMA_PARAMETRELERINI_KISITLA", "ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR",
                 "PERAKENDE_VARSAYILAN_ISLEM" })
            Static::ayarlarJsonSistem().remove(QString::fromLatin1(k));
        Static::ayarlarJson().remove(QStringLiteral("YAZICI_SERVIS_ADRESI"));
        BllCariKart::cariSecici() = nullptr;
    }

    static void temp(qint64 ref, const QString &kod, const QString &ad, qint64 birim, const QString &barkod,
        const QString &b2c, double fiyat, int anaBirim = 1)
    {
        // Price type, VAT and stock figures are fixed here; the unit name follows birim, so 1
        // gives ADET and any other value KOLI.
        sql("insert into M_VW_ITEMS_HS_TEMP (LOGICALREF, CODE, NAME, UNITLINEREF, UNIT_BARCODE, B2CCODE, PRICE, "
            "INCVAT, VAT, PRICE_CURRTYP, MAINUNIT, UNITLINE_NAME, KALAN, UNITSETREF) values (?,?,?,?,?,?,?,1,20,160,?,?,5,1)",
            { ref, kod, ad, birim, barkod, b2c, fiyat, anaBirim, birim == 1 ? QStringLiteral("ADET") : QStringLiteral("KOLI") });
    }
};
