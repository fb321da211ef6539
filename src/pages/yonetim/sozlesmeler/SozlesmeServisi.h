#pragma once

#include "IslemSonucu.h"
#include "KavHttp.h"

#include <QList>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// The contract calls of the web service. Each call owns its KavHttp, so a request outlives
// a screen that closed while it ran.
namespace SozlesmeServisi {

// The rows of a list answer; none when the call failed (99) or carried no list.
std::optional<QList<QVariantMap>> liste(const IslemSonucu &cevap);
// The one record of a fetch; none otherwise, so that a failure never turns into a record.
std::optional<QVariantMap> kayit(const IslemSonucu &cevap);
// A list that did not load: the reason its bar shows (the service's text, or that it could
// not be reached), written once into the error log under `ne`.
QString listeHatasi(const IslemSonucu &cevap, const QString &ne);

QCoro::Task<IslemSonucu> cagir(QString yol, KavHttp::Form form, bool yukleme);

// "Uyarı" / "İşelm sırasında hata oluştu." with one button.
QCoro::Task<void> islemHatasi(QWidget *baglam);

// The end of a save: code 1 says it saved and answers true; anything else alerts with the
// service's reason and whether anything was kept (`ne` names what was saved in the error
// log) and answers false, the editor keeping what was typed.
QCoro::Task<bool> kayitSonucu(QWidget *baglam, QString ne, IslemSonucu cevap);

} // namespace SozlesmeServisi
