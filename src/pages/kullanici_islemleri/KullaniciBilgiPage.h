#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>

// The signed-in user's record, read-only.
class KullaniciBilgiPage : public QWidget
{
    Q_OBJECT
public:
    struct Satir
    {
        QString etiket;
        QString glif; // icon font name
        QString deger; // empty: the row has no second line
    };

    // What the password row shows whatever the password is: its length stays hidden too.
    static inline const QString sifreMaskesi = QStringLiteral("••••••••");

    explicit KullaniciBilgiPage(const QVariantMap &kullanici, QWidget *parent = nullptr);

    // The six rows for the record, in their order.
    static QList<Satir> satirlar(const QVariantMap &kullanici);
};
