#pragma once

#include "KwDialogs.h"
#include "SeriLotBack.h"

#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <qcoro/qcorotask.h>

class QWidget;

// Creates serial/lot definitions of an item, one per line of a text.
class TopluSeriLotEklePageState
{
public:
    explicit TopluSeriLotEklePageState(QVariantMap urun);

    // Asks, then sends every non-empty line. True when the page is done: the user said no,
    // or every code was created (success is told and the text cleared). When a request
    // failed the page stays with the messages, so that the user sees what was not made.
    QCoro::Task<bool> onayla(QWidget *context, QString metin);

    QStringList mesajlar;
    QString metin;

private:
    QVariantMap m_urun;
    SeriLotBack m_back;
    // Gone with the page: a step resumed after it was closed stops there.
    std::shared_ptr<int> m_canli = std::make_shared<int>(0);
};
