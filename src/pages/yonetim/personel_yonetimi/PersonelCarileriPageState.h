#pragma once

#include "PersonelBack.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// The customers of one user (by its special code) and those not assigned to it.
class PersonelCarileriPageState
{
public:
    // Asked when the customer belongs to another salesman; true moves it.
    using Soru = std::function<QCoro::Task<bool>()>;

    explicit PersonelCarileriPageState(QString specode);

    // Kind 1 the not-assigned list, 2 the user's, none both (1 then 2). A failed load keeps
    // that list as it was. A user without a special code has no lists.
    QCoro::Task<void> carileriGetir(std::optional<int> aramaTuru = std::nullopt, QString atanmayanCarilerAranan = {},
        QString personelCarileriAranan = {});
    // The question is held here rather than passed to each call: a coroutine that ended
    // before its first wait destroyed a passed-in function twice under GCC 12.
    Soru soru;
    QCoro::Task<void> cariAta(qint64 cariID);
    QCoro::Task<void> cariAtamaSil(qint64 cariID);

    // Side by side only when wider than 800.
    static bool yanYana(int genislik) { return genislik > 800; }

    QList<QVariantMap> atanmayanlar;
    QList<QVariantMap> atananlar;

private:
    QString m_specode;
    PersonelBack m_back;
};
