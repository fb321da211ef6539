#pragma once

#include "BllBelgeNumarasi.h"
#include "KavLocalStorage.h"
#include "KwDialogs.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

// The last question before a retail sale is saved: the proposed slip numbers, the document
// number, the codes and, for a cash sale, the cash box. No widget code.
class IslemOnayPageState
{
public:
    // iade: a return, numbered with the return's codes.
    IslemOnayPageState(qint64 eFatura, QString tutarMetni, qint64 odemeTuru, bool iade = false);

    QPointer<QWidget> baglam;
    std::function<void()> yenile;

    const qint64 eFatura;
    const QString tutarMetni;
    const qint64 odemeTuru;
    const bool iade;

    QString fisNo;
    QString tahsilatFisNo;
    QString belgeNo;
    QString ozelKod;
    QString yetkiKod;
    QList<QVariantMap> kasalar;
    std::optional<QVariantMap> secilenKasa;

    // The codes the numbers are asked with.
    qint64 fisKodu() const { return iade ? 2 : 7; }
    qint64 tahsilatKodu() const;

    QCoro::Task<void> fisNumarasiGetir();
    QCoro::Task<void> tahsilatFisNumarasiGetir();
    void kodBilgileriGetir();
    void personelYetkiIslem();
    void kasaSec(int sira);
    // The result map; none while the dialog must stay open.
    QCoro::Task<std::optional<QVariantMap>> islemOnayMetod();
    // The special (1) or authorization (2) code picker; a chosen code replaces the field.
    QCoro::Task<void> kodSec(int kodTipi);

private:
    void ciz()
    {
        if (yenile)
            yenile();
    }
    qint64 kullaniciKasasi() const;

    BllBelgeNumarasi m_belgeNumarasi;
    KavLocalStorage m_localStorage;
    KwDialogs m_dialogs;
    // Gone with the dialog: a number that arrives after it closed is dropped.
    std::shared_ptr<int> m_canli = std::make_shared<int>(0);
};
