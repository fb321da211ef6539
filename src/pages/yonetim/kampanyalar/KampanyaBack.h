#pragma once

#include "dinamik_sayfalar/YonetimListeDurumu.h"
#include "IslemSonucu.h"
#include "KwSlidableListView.h"

#include <QList>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

// The campaign cards and their lines on the web service. Conditions and formulas are
// carried as typed; only the campaign engine of the documents evaluates them.
class KampanyaBack
{
public:
    // None when the answer carries no list.
    QCoro::Task<YonetimListeCevabi> kampanyaListesiGetir();
    QCoro::Task<IslemSonucu> kampanyaEkleGuncelle(QVariantMap kart);
    QCoro::Task<IslemSonucu> kampanyaSil(qint64 id);
    QCoro::Task<YonetimListeCevabi> kampanyaDetayListesiGetir(qint64 id);
    QCoro::Task<IslemSonucu> kampanyaDetayEkleGuncelle(QVariantMap satir);
    QCoro::Task<IslemSonucu> kampanyaDetaySil(qint64 id);

    // The slide-out actions of a row: 1 the start side, any other the end side.
    static QList<KwSlidableListView::Eylem> kampanyaActionList(int taraf);
};
