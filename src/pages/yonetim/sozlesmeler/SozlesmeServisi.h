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

QCoro::Task<IslemSonucu> cagir(QString yol, KavHttp::Form form, bool yukleme);

// "Uyarı" / "İşelm sırasında hata oluştu." with one button.
QCoro::Task<void> islemHatasi(QWidget *baglam);

} // namespace SozlesmeServisi
