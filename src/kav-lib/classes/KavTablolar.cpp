/*
 * Holds the ordered list from which the local database's tables are created.
 * KavSqlite::olusturmaMetinleri() walks it, calls each entry's createText and appends the shared
 * columns of ortakAlanlarGetir(), which also bring the closing parenthesis.
 * createAndOpenDatabase() runs the resulting statements in this order within one transaction, on
 * an already filled database too, and then builds its indexes on some of these tables.
 */
#include "KavTablolar.h"

#include "M_BANK.h"
#include "M_BANK_ACC.h"
#include "M_BILDIRIM.h"
#include "M_CLCARD.h"
#include "M_CLCARD_ROUTE.h"
#include "M_CLCARD_ROUTE_COMPLETE.h"
#include "M_CLIENT_GEOPOS.h"
#include "M_COLLECTION_PAYMENT.h"
#include "M_CURRENCY_TYPE.h"
#include "M_DOC_NUMBER.h"
#include "M_DYN_PAGE.h"
#include "M_FIRMA.h"
#include "M_IMAGE.h"
#include "M_ITEMS.h"
#include "M_ITEMS_HS.h"
#include "M_ITEM_PRICE_LIST.h"
#include "M_ITEM_UNIT.h"
#include "M_KATEGORI.h"
#include "M_LOG.h"
#include "M_ORDER_FICHE.h"
#include "M_ORDER_LINE.h"
#include "M_PAGE.h"
#include "M_PRINT_DESIGN.h"
#include "M_REMEMBER_ACC.h"
#include "M_REST_LOG.h"
#include "M_SABIT.h"
#include "M_SBT_TUP_HAREKET.h"
#include "M_SERVICE_INFO.h"
#include "M_SETTINGS.h"
#include "M_SETTINGS_SISTEM.h"
#include "M_SHIPINFO.h"
#include "M_SLSMAN.h"
#include "M_SOZLESME_DETAY.h"
#include "M_BEKLEYEN_TASLAK.h"
#include "M_TUP_GAZ_KULLANIM.h"
#include "M_TUP_KIMLIK_KARTI.h"
#include "M_UNITSETL.h"
#include "M_USER.h"
#include "M_WAREHOUSE.h"

namespace {
// The parked sale's record has no create text of its own.
QString araSatisTablosu()
{
    // Left open after the last comma on purpose: the appended text continues with "IS_SYNC
    // smallint," and ends in "SPEC_FIELD3 text)". IF NOT EXISTS leaves an existing table as it is,
    // so a column added here reaches a device only once the old table has been dropped, as
    // sifirlanacakTablolariSil() does with this one.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS M_ARASATIS (PK_ID INTEGER PRIMARY KEY ASC,"
                          "GENEL_TOPLAM double,CARI_ID INTEGER,DETAYLAR_JSON text,");
}
} // namespace

// Before removing an entry, look at createAndOpenDatabase(): it indexes M_ORDER_LINE,
// M_ORDER_FICHE, M_TUP_KIMLIK_KARTI and others, and CREATE INDEX fails on a missing table. A new
// table survives a reset unless it is also named in KavSqlite::sifirlanacakTablolar(); M_SETTINGS
// and M_DOC_NUMBER, for instance, are not.
const QVector<TabloTanimi> &kavTablolari()
{
    // Built once, on the first call, and shared by reference afterwards. The entries store
    // function pointers, so the SQL itself is made anew at each createText call. The name is the
    // table's and may differ from the class's, as with M_VW_ITEMS_HS_TEMP and M_ITEMS_HS.
    // olusturmaMetinleri() does not read it: the table created is the one named in the text, and
    // the two are kept equal by hand.
    static const QVector<TabloTanimi> liste {
        { QStringLiteral("M_USER"), &M_USER::TableQuery },
        { QStringLiteral("M_SERVICE_INFO"), &M_SERVICE_INFO::TableQuery },
        { QStringLiteral("M_ITEMS"), &M_ITEMS::TableQuery },
        { QStringLiteral("M_ITEM_PRICE_LIST"), &M_ITEM_PRICE_LIST::TableQuery },
        { QStringLiteral("M_ITEM_UNIT"), &M_ITEM_UNIT::TableQuery },
        { QStringLiteral("M_CLCARD"), &M_CLCARD::TableQuery },
        { QStringLiteral("M_ORDER_FICHE"), &M_ORDER_FICHE::TableQuery },
        { QStringLiteral("M_ORDER_LINE"), &M_ORDER_LINE::TableQuery },
        { QStringLiteral("M_IMAGE"), &M_IMAGE::TableQuery },
        { QStringLiteral("M_UNITSETL"), &M_UNITSETL::TableQuery },
        { QStringLiteral("M_PRINT_DESIGN"), &M_PRINT_DESIGN::TableQuery },
        { QStringLiteral("M_SETTINGS_SISTEM"), &M_SETTINGS_SISTEM::TableQuery },
        { QStringLiteral("M_SETTINGS"), &M_SETTINGS::TableQuery },
        { QStringLiteral("M_COLLECTION_PAYMENT"), &M_COLLECTION_PAYMENT::TableQuery },
        { QStringLiteral("M_CURRENCY_TYPE"), &M_CURRENCY_TYPE::TableQuery },
        { QStringLiteral("M_BANK"), &M_BANK::TableQuery },
        { QStringLiteral("M_BANK_ACC"), &M_BANK_ACC::TableQuery },
        { QStringLiteral("M_FIRMA"), &M_FIRMA::TableQuery },
        { QStringLiteral("M_WAREHOUSE"), &M_WAREHOUSE::TableQuery },
        { QStringLiteral("M_PAGE"), &M_PAGE::TableQuery },
        { QStringLiteral("M_SLSMAN"), &M_SLSMAN::TableQuery },
        { QStringLiteral("M_SABIT"), &M_SABIT::TableQuery },
        { QStringLiteral("M_VW_ITEMS_HS_TEMP"), &M_ITEMS_HS::TableQuery },
        { QStringLiteral("M_REMEMBER_ACC"), &M_REMEMBER_ACC::TableQuery },
        { QStringLiteral("M_ARASATIS"), &araSatisTablosu },
        { QStringLiteral("M_DYN_PAGE"), &M_DYN_PAGE::TableQuery },
        { QStringLiteral("M_CLCARD_ROUTE"), &M_CLCARD_ROUTE::TableQuery },
        { QStringLiteral("M_CLCARD_ROUTE_COMPLETE"), &M_CLCARD_ROUTE_COMPLETE::TableQuery },
        { QStringLiteral("M_SHIPINFO"), &M_SHIPINFO::TableQuery },
        { QStringLiteral("M_DOC_NUMBER"), &M_DOC_NUMBER::TableQuery },
        { QStringLiteral("M_BILDIRIM"), &M_BILDIRIM::TableQuery },
        { QStringLiteral("M_CLIENT_GEOPOS"), &M_CLIENT_GEOPOS::TableQuery },
        { QStringLiteral("M_TUP_KIMLIK_KARTI"), &M_TUP_KIMLIK_KARTI::TableQuery },
        { QStringLiteral("M_TUP_GAZ_KULLANIM"), &M_TUP_GAZ_KULLANIM::TableQuery },
        { QStringLiteral("M_SBT_TUP_HAREKET"), &M_SBT_TUP_HAREKET::TableQuery },
        { QStringLiteral("M_LOG"), &M_LOG::TableQuery },
        { QStringLiteral("M_REST_LOG"), &M_REST_LOG::TableQuery },
        { QStringLiteral("M_KATEGORI"), &M_KATEGORI::TableQuery },
        { QStringLiteral("M_SOZLESME_DETAY"), &M_SOZLESME_DETAY::TableQuery },
        { QStringLiteral("M_BEKLEYEN_TASLAK"), &M_BEKLEYEN_TASLAK::TableQuery },
    };
    return liste;
}
