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
    // that list as it was, marks it and is written into the error log once. A user without
    // a special code has no lists.
    QCoro::Task<void> carileriGetir(std::optional<int> aramaTuru = std::nullopt, QString atanmayanCarilerAranan = {},
        QString personelCarileriAranan = {});
    // The question is held here rather than passed to each call: a coroutine that ended
    // before its first wait destroyed a passed-in function twice under GCC 12.
    Soru soru;
    // The answer of a failed assignment or removal, none when it went through. The lists are
    // reloaded unless the service refused it or was not reached: then nothing changed.
    QCoro::Task<std::optional<IslemSonucu>> cariAta(qint64 cariID);
    QCoro::Task<std::optional<IslemSonucu>> cariAtamaSil(qint64 cariID);

    // Side by side only when wider than 800.
    static bool yanYana(int genislik) { return genislik > 800; }

    QList<QVariantMap> atanmayanlar;
    QList<QVariantMap> atananlar;
    // Whether the newest load of each list failed, and the newest failure's reason: the
    // service's text or that it was not reached.
    bool atanmayanHatali = false;
    bool atananHatali = false;
    QString hataNedeni;
    bool yuklemeHatasi() const { return atanmayanHatali || atananHatali; }
    // A failed list still shows rows of an earlier load.
    bool eskiSatirlarVar() const
    {
        return (atanmayanHatali && !atanmayanlar.isEmpty()) || (atananHatali && !atananlar.isEmpty());
    }

private:
    // After a failed action: a lost answer may have changed the lists, a refusal did not.
    QCoro::Task<std::optional<IslemSonucu>> sonrasi(IslemSonucu cevap);

    QString m_specode;
    PersonelBack m_back;
};
