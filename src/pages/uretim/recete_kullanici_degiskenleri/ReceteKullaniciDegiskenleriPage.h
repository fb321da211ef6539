#pragma once

#include <QVariantMap>
#include <QWidget>

// The ten user-variable definitions of a recipe header, edited on a copy that the check
// button hands back.
class ReceteKullaniciDegiskenleriPage : public QWidget
{
    Q_OBJECT
public:
    explicit ReceteKullaniciDegiskenleriPage(QVariantMap masterJson, QWidget *parent = nullptr);

    const QVariantMap &masterJson() const { return m_master; }
    // VARIABLEDEFS1 … VARIABLEDEFS10
    void degiskenYaz(int sira, const QString &metin);
    void onayla();

private:
    QVariantMap m_master;
};
