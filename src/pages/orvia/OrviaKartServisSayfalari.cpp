/*
 * Registers the card service screens with SayfaKayitlari by class name, each with a factory that
 * creates a new page when called. It has to run before one of these names is opened;
 * orviaSayfalariniKaydet calls it first. Only the conversion and owner change screen reads its
 * argument map.
 */
#include "SayfaKayitlari.h"
#include "TkkKontrolRaporlariAnasayfaPage.h"
#include "TupKimlikKartiDonusumDegisimPage.h"
#include "TupKimlikKartiKiraPage.h"
#include "TupKimlikKartiMtpPage.h"
#include "TupSonDurumKontrolPage.h"

// The card service screens: conversion and owner change, rentals, bundles, control reports.
void orviaKartServisSayfalariniKaydet()
{
    // {"islem": "donusum" or "degisim"}
    SayfaKayitlari::kaydet(QStringLiteral("TupKimlikKartiDonusumDegisimPage"), [](const QVariantMap &a) -> QWidget * {
        // Only the exact text "degisim" selects the owner change. A missing key, or different
        // text, gives the conversion, so a misspelled value opens the other mode without an error.
        return new TupKimlikKartiDonusumDegisimPage(a.value(QStringLiteral("islem")).toString()
                    == QLatin1String("degisim")
                ? TupKimlikKartiDonusumDegisimPageEnum::degisim
                : TupKimlikKartiDonusumDegisimPageEnum::donusum);
    });
    SayfaKayitlari::kaydet(QStringLiteral("TupKimlikKartiKiraPage"),
        [](const QVariantMap &) -> QWidget * { return new TupKimlikKartiKiraPage; });
    SayfaKayitlari::kaydet(QStringLiteral("TupKimlikKartiMtpPage"),
        [](const QVariantMap &) -> QWidget * { return new TupKimlikKartiMtpPage; });
    SayfaKayitlari::kaydet(QStringLiteral("TupKimlikKartiMtpOlusturPage"),
        [](const QVariantMap &) -> QWidget * { return new TupKimlikKartiMtpOlusturPage; });
    SayfaKayitlari::kaydet(QStringLiteral("TkkKontrolRaporlariAnasayfaPage"),
        [](const QVariantMap &) -> QWidget * { return new TkkKontrolRaporlariAnasayfaPage; });
    SayfaKayitlari::kaydet(QStringLiteral("TupSonDurumKontrolPage"),
        [](const QVariantMap &) -> QWidget * { return new TupSonDurumKontrolPage; });
}
