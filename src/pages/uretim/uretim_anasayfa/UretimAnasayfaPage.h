#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

// The tiles of the production home: NAME (shown), ICON, ROUTE (the page class) and the
// arguments it opens with.
class UretimAnasayfaPageState
{
public:
    UretimAnasayfaPageState();
    // The two tiles that need a right, read once when the page starts.
    void initState();
    const QList<QVariantMap> &kutular() const { return m_kutular; }

private:
    QList<QVariantMap> m_kutular;
};

class UretimAnasayfaPage : public QWidget
{
    Q_OBJECT
public:
    explicit UretimAnasayfaPage(QWidget *parent = nullptr);
    const UretimAnasayfaPageState &state() const { return m_state; }
    void kutuAc(const QVariantMap &kutu);

private:
    UretimAnasayfaPageState m_state;
};
