#pragma once

#include "KavHttp.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The signed-in user's notifications of the last seven days, and where each one leads.
class BildirimListesiPageState
{
public:
    struct Hedef
    {
        QString sinif;
        QVariantMap argumanlar;
    };
    struct Kutucuk
    {
        QString baslik;
        Hedef hedef;
    };

    QList<QVariantMap> satirlar;
    // The service's text of the last failed load; "" when it sent none.
    QString hataNedeni;

    // Replaces the rows; false, with nothing changed, when the answer carries no list.
    QCoro::Task<bool> yukle();
    static KavHttp::Form istek(qint64 kullaniciId, const QDateTime &simdi);
    // The user's right to send customers SMS notices.
    static bool smsGonderebilir();
    // The five SMS notice tiles, in their order.
    static QList<Kutucuk> kutucuklar();
    // The page a notification opens; nothing for modules other than 1, 2, 3 and 6.
    static std::optional<Hedef> hedef(const QVariantMap &bildirim);

private:
    KavHttp m_http;
};
