/*
 * Describes the currency table: names, symbols, four rate columns and the flags and dates around
 * them. The description is made once and handed out by reference to whoever asks for it.
 */
#include "M_CURRENCY_TYPE.h"

const KayitTanimi &M_CURRENCY_TYPE::tanim()
{
    // PK_ID and ID are both gerekli and start at -1, so a record that was never filled in can be
    // told from one with a positive id. The three flags start at 0 and the three dates at the
    // current time. None of the columns is marked ortak, and the usual IS_SYNC and SPEC_FIELD
    // columns are absent.
    static const KayitTanimi t(QStringLiteral("M_CURRENCY_TYPE"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC").vars(qint64(-1)).gerekli(),
            AlanTanimi("ID", "integer").vars(qint64(-1)).gerekli(),
            AlanTanimi("DovizAdi", "text"),
            AlanTanimi("DovizKisaltma", "text"),
            AlanTanimi("DovizSimgeFa", "text"),
            AlanTanimi("DovizSimge", "text"),
            AlanTanimi("DovizKodu", "text"),
            AlanTanimi("DovizTipi", "integer"),
            AlanTanimi("Birim", "integer"),
            AlanTanimi("DovizAlisForex", "double"),
            AlanTanimi("DovizSatisForex", "double"),
            AlanTanimi("EfektifAlis", "double"),
            AlanTanimi("EfektifSatis", "double"),
            AlanTanimi("ProjeKodu", "text"),
            AlanTanimi("FirmaKodu", "text"),
            AlanTanimi("EntegrasyonKodu", "text"),
            AlanTanimi("Aktif", "smallint").vars(qint64(0)),
            AlanTanimi("SonGuncellenmeEntegrasyon", "datetime").simdi(),
            AlanTanimi("VarsayilanDovizTipi", "smallint").vars(qint64(0)),
            AlanTanimi("EsitlemeSaglandi", "smallint").vars(qint64(0)),
            AlanTanimi("IslemTarihi", "datetime").simdi(),
            AlanTanimi("SonGuncellenme", "datetime").simdi(),
            AlanTanimi("IslemiYapanKullaniciID", "integer"),
            AlanTanimi("OzelAlan1", "text"),
            AlanTanimi("OzelAlan2", "text"),
            AlanTanimi("OzelAlan3", "text"),
        });
    return t;
}
