#pragma once

#include "IslemSonucu.h"
#include "KavHttp.h"

#include <QList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

// The three calls of print-design administration, over the KavHttp of the screen that made
// it. Each call holds the client, so a request outlives a screen that closed meanwhile.
class YaziciTasarimlariBack
{
public:
    explicit YaziciTasarimlariBack(std::shared_ptr<KavHttp> http);

    // The designs; none when the call failed or its answer carries no list.
    QCoro::Task<std::optional<QList<QVariantMap>>> yaziciTasarimlariGetir();
    QCoro::Task<IslemSonucu> yaziciTasarimSil(qint64 id);
    QCoro::Task<IslemSonucu> yaziciTasarimiEkleGuncelle(QVariantMap tasarim);

    // Downloads every design into M_PRINT_DESIGN in the background; printing on this client
    // then offers the saved one at once.
    static void yerelKopyayiYenile();

private:
    std::shared_ptr<KavHttp> m_http;
};
