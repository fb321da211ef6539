/*
 * Describes the system log report to its base class: title, path, columns and form. form() starts
 * from the base's common fields and adds the date range and the search text.
 */
#include "KavMetin.h"
#include "RaporSistemLogPageState.h"

RaporSistemLogPageState::RaporSistemLogPageState(const KavTarih &simdi)
    : DenetimLogRaporuBack(
        tanimYap("Sistem Log Kayıtları", "/Raporlar/SistemLogRaporu", &RaporSistemLogPageState::sutunlar), simdi)
{
}

KavHttp::Form RaporSistemLogPageState::form() const
{
    KavHttp::Form f = ortakAlanlar(L("firma_adi"));
    // Both dates pass through yoksaSimdi, so the service gets its result and not the raw field.
    f.insert(L("tarih1"), yoksaSimdi(tarih1).servisMetni());
    f.insert(L("tarih2"), yoksaSimdi(tarih2).servisMetni());
    f.insert(L("aranan"), aranan);
    return f;
}

KwCells RaporSistemLogPageState::sutunlar()
{
    return sutunTablosu({ { "Firma", "FIRMA" }, { "İşyeri", "ISYERI" }, { "sistem_log_bolum", "BOLUM" },
        { "Terminal", "TERMINAL" }, { "Kullanıcı", "KULLANICI" }, { "Tarih", "TARIH" }, { "Zaman", "ZAMAN" },
        { "Modül", "MODUL" }, { "Belge Türü", "BELGE_TURU" }, { "İşlem", "ISLEM" },
        { "Yapılan İşlem", "YAPILAN_ISLEM" }, { "Açıklama", "ACIKLAMA" } });
}
