#pragma once

#include "Yetki.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

// The tiles of the administration home: the fixed ones, then the user's administration pages.
class YonetimAnasayfaPageState
{
public:
    // The rights-menu group of the administration pages.
    static constexpr int yonetimGrubu = 4145;

    YonetimAnasayfaPageState();

    // Adds the notification templates tile and the rights-menu tiles; run once.
    void yonetimSayfalar();

    // Maps of TITLE, ICON (a glyph name) and PAGE (the route without its "/").
    QList<QVariantMap> sayfalar;

private:
    Yetki m_yetki;
};

class YonetimAnasayfaPage : public QWidget
{
    Q_OBJECT
public:
    explicit YonetimAnasayfaPage(QWidget *parent = nullptr);

    const YonetimAnasayfaPageState &durum() const { return m_durum; }

private:
    QWidget *sayfaButtonGetir(const QVariantMap &sayfa);

    YonetimAnasayfaPageState m_durum;
};
