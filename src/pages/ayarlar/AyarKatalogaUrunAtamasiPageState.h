#pragma once

#include "BllResim.h"
#include "KavHttp.h"
#include "KwDialogs.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class QWidget;

// The portal's three product showcases: their lists on the service, adding through the
// product picker and removing. Held by shared pointer so that a call under way outlives the page.
class AyarKatalogaUrunAtamasiPageState : public std::enable_shared_from_this<AyarKatalogaUrunAtamasiPageState>
{
public:
    struct Katalog
    {
        QString kod; // sent as it stands, the semicolon too
        QString baslik; // a language key
    };
    static const QList<Katalog> &kataloglar();

    // The product rows of each showcase, in the order of kataloglar().
    QList<QVariantList> listeler { {}, {}, {} };

    std::function<void()> yenile;
    QPointer<QWidget> baglam;

    QCoro::Task<void> katalogUrunleriniGetir();
    // With urunSil the product leaves the showcase; otherwise the picker's rows are sent one
    // after another. Either way the three lists are read again. A call made while another
    // is under way does nothing.
    QCoro::Task<void> katalogaUrunEkleSilMetod(
        QString katalogTur, bool urunSil = false, QString urunId = QStringLiteral("-1"));
    // The picker's arguments for a showcase: its own products are left out.
    QVariantMap seciciArgumanlari(const QString &katalogTur) const;

    BllResim &resim() { return m_resim; }

private:
    QCoro::Task<void> gonder(QString katalogTur, QString urunId);

    KavHttp m_http;
    BllResim m_resim;
    KwDialogs m_dialogs;
    bool m_mesgul = false;
};
