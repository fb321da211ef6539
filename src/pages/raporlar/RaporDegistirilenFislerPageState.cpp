/*
 * Describes one log report to the shared base: title, service path, columns and the form sent with
 * each query.
 */
#include "RaporDegistirilenFislerPageState.h"

#include "KavMetin.h"
#include "Ortak.h"

// sutunlar is static and goes in as a plain function pointer, so the definition can be built
// before this object exists.
RaporDegistirilenFislerPageState::RaporDegistirilenFislerPageState(const KavTarih &simdi)
    : DenetimLogRaporuBack(tanimYap("Değiştirilen Fiş Kayıtları", "/Raporlar/DegistirilenFislerRaporu",
                               &RaporDegistirilenFislerPageState::sutunlar),
        simdi)
{
}

KavHttp::Form RaporDegistirilenFislerPageState::form() const
{
    // This report's dates go with "000" for their milliseconds.
    const QString bicim = L("yyyy-MM-dd HH:mm:ss.000");
    // The base supplies the shared fields; only the two dates are added here, in this report's own
    // format.
    KavHttp::Form f = ortakAlanlar(L("satis_elemani"));
    f.insert(L("tarih1"), Ortak::formatDatetime(yoksaSimdi(tarih1).zaman, bicim));
    f.insert(L("tarih2"), Ortak::formatDatetime(yoksaSimdi(tarih2).zaman, bicim));
    return f;
}

KwCells RaporDegistirilenFislerPageState::sutunlar()
{
    // Entries without a type take the table's default; only the date and the amount name theirs.
    return sutunTablosu(
        { { "Tarih", "TARIH", EnmCellType::dateTime }, { "Fiş No", "FIS_NO" }, { "Satış Elemanı", "SATIS_ELEMANI" },
            { "Müşteri Kodu", "MUSTERI_KODU" }, { "Müşteri Adı", "MUSTERI_UNVANI" }, { "Yetki Kodu", "YETKI_KODU" },
            { "Özel Kodu", "OZEL_KODU" }, { "Tutar", "TUTAR", EnmCellType::money }, { "Oluşturan", "OLUSTURAN" }, { "İşlem", "ISLEM" },
            { "Yapılan İşlem", "YAPILAN_ISLEM" }, { "Açıklama", "ACIKLAMA" } });
}
