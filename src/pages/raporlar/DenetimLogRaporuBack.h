#pragma once

#include "KavTarih.h"
#include "RaporSayfasiBack.h"

#include <QVariantList>

// The audit reports of changed slips and of the system log: one filter, one drawer, a search
// bar; they differ in their request and their columns.
class DenetimLogRaporuBack : public RaporSayfasiBack
{
public:
    // FIRMA "", SATIS_PERSONELI -1, MODUL -1; SPECODE1, SPECODE2 and HAREKET_KODU once typed.
    QVariantMap filtre;
    KavTarih tarih1;
    KavTarih tarih2;
    // personellerDDDynamicList: "Tümü" first.
    QVariantList kullanicilar;

    // False when the users cannot be read: the opening run is then left out.
    bool personelleriGetir();
    // The users, then the report with the defaults.
    QCoro::Task<bool> init();
    // A picked date; typed text that is no date keeps the date held.
    void tarihDegisti(bool baslangic, const QVariant &deger);
    // The user and module drop-downs hand over their value text.
    void kullaniciSecildi(const QString &deger);
    void modulSecildi(const QString &deger);
    void metinDegisti(const QString &anahtar, const QString &metin);

    // CARI_FIS_MODUL_LIST with its texts in the chosen language.
    static QVariantList moduller();

protected:
    DenetimLogRaporuBack(RaporTanimi tanim, const KavTarih &simdi);
    // The fields both requests open with: the firm, always empty, under its own name, and the module.
    KavHttp::Form ortakAlanlar(const QString &firmaAlani) const;
    // Posted through the process-wide client, rows whenever the payload is a list, Enter queries.
    static RaporTanimi tanimYap(const char *baslik, const char *yol, KwCells (*sutunlar)());
    // A date that is not held counts as now.
    static KavTarih yoksaSimdi(const KavTarih &t);
};
