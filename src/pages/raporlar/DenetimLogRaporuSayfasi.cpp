/*
 * Builds the screen the audit reports share: the drawer with its fields, and the first run. The
 * fields start from the values the back holds and write their changes straight into it; editing
 * one starts no query. The constructor reads the users, then builds the drawer, then runs the
 * report if the users were read.
 */
#include "DenetimLogRaporuSayfasi.h"

#include "KavDil.h"
#include "KavMetin.h"
#include "KwDateTime.h"
#include "KwDropdownButtonFormField.h"
#include "KwInputField.h"
#include "KwListeCercevesi.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>

DenetimLogRaporuSayfasi::DenetimLogRaporuSayfasi(std::shared_ptr<DenetimLogRaporuBack> back, QWidget *parent)
    : RaporSayfasi(std::move(back), parent)
{
    QPointer<DenetimLogRaporuSayfasi> ben(this);
    QVBoxLayout *k = cerceve()->cekmeceEkle(
        [ben] {
            if (ben)
                ben->raporGetir();
        },
        dil("Filtreler"));
    // The drawer's user choice lists what the opening read.
    const bool okundu = state().personelleriGetir();
    // Built even when the users could not be read, so the other filters are there; just the
    // opening run is skipped.
    cekmeceAlanlari(k);
    if (okundu)
        raporGetir();
}

void DenetimLogRaporuSayfasi::cekmeceAlanlari(QVBoxLayout *k)
{
    // The callbacks below hold this pointer, so the back lives as long as a field can call it.
    const auto durum = std::static_pointer_cast<DenetimLogRaporuBack>(m_back);
    const auto tarih = [&](bool baslangic, const char *baslik, const char *ad) {
        KwDateTime::Ayarlar a;
        // Shows the day alone; the time of day in the held value stays until a new date is picked.
        a.value = (baslangic ? durum->tarih1 : durum->tarih2).zaman.date();
        a.title = new QLabel(dil(baslik));
        a.onChanged = [durum, baslangic](const QVariant &v) { durum->tarihDegisti(baslangic, v); };
        auto *alan = new KwDateTime(a);
        alan->setObjectName(L(ad));
        k->addWidget(alan);
    };
    tarih(true, "Başlangıç Tarihi", "baslangicTarihi");
    tarih(false, "Bitiş Tarihi", "bitisTarihi");

    const auto secim = [&](QVariantList &liste, const char *deger, const char *metin, const char *etiket,
                           const char *anahtar, const char *ad, std::function<void(QString)> degisti) {
        KwDropdownButtonFormField::Ayarlar a;
        a.dataItemValue = L(deger);
        a.dataItemText = L(metin);
        a.labelText = dil(etiket);
        auto *w = new KwDropdownButtonFormField(
            QString::number(durum->filtre.value(L(anahtar)).toLongLong()), liste, std::move(degisti), a);
        w->setObjectName(L(ad));
        k->addWidget(w);
    };
    secim(durum->kullanicilar, "CLIENT_SLSMAN_REF", "CLIENT_NAME", "Kullanıcı", "SATIS_PERSONELI", "kullaniciSecimi",
        [durum](const QString &v) { durum->kullaniciSecildi(v); });
    // A named list, because secim takes a non-const reference, which cannot bind to the returned
    // temporary.
    QVariantList moduller = DenetimLogRaporuBack::moduller();
    secim(
        moduller, "ID", "ADI", "Modül", "MODUL", "modulSecimi", [durum](const QString &v) { durum->modulSecildi(v); });

    const auto kod = [&](const QString &ipucu, const char *anahtar, const char *ad) {
        KwInputField::Ayarlar a;
        a.hintText = ipucu;
        a.value = durum->filtre.value(L(anahtar)).toString();
        // anahtar is captured as a bare pointer, so callers have to pass a string literal or other
        // text that stays valid.
        a.onChange = [durum, anahtar](const QString &t) { durum->metinDegisti(L(anahtar), t); };
        auto *w = new KwInputField(a);
        w->setObjectName(L(ad));
        k->addWidget(w);
    };
    kod(dil("ozel_kod"), "SPECODE1", "ozelKod1");
    kod(dil("ozel_kod") + L(" 2"), "SPECODE2", "ozelKod2");
    kod(dil("ozel_hareket_kodu"), "HAREKET_KODU", "hareketKodu");
}
