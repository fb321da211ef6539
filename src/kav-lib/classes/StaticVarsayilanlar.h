#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// Builders of the built-in documents behind the members of Static. Each call builds a
// fresh copy; Static keeps the one it built first.
namespace StaticVarsayilanlar {

QVariantMap cihazAyarlari();
QStringList cihazAyarlariSirasi();  // the order the keys are built in

QVariantMap sistemAyarlari();
QStringList sistemAyarlariSirasi();
QVariantMap orviaAyarlari();

QMap<QString, QVariantList> staticListe();
QVariantList tahsilatOdemeListesi();
QVariantList digerMalzemeFisleriTrCodeListesi();
QVariantList konumModulListesi();
QVariantMap varsayilanSonrakiAsamaJson();

QMap<QString, QString> myIcons();

} // namespace StaticVarsayilanlar
