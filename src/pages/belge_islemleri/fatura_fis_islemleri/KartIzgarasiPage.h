#pragma once

#include <QVariantList>
#include <QWidget>

// A picker of cards in three columns, each with a row's text; a tap closes the page with
// that row. The bank-account and payment-plan pickers of the retail screen.
class KartIzgarasiPage : public QWidget
{
    Q_OBJECT
public:
    KartIzgarasiPage(const QString &baslik, QVariantList satirlar, const QString &metinAlani, int yukseklik,
        int satirSayisi, QWidget *parent = nullptr);

private:
    QVariantList m_satirlar;
};

// The card accounts of a card payment; hands back the tapped M_BANK_ACC map.
class BankaHesapListesiPage : public KartIzgarasiPage
{
    Q_OBJECT
public:
    explicit BankaHesapListesiPage(QVariantList hesaplar, QWidget *parent = nullptr);
    // {hesaplar}
    static QWidget *argumanlardan(const QVariantMap &a);
};

// The payment plans; hands back the tapped plan row.
class OdemePlanListesiPage : public KartIzgarasiPage
{
    Q_OBJECT
public:
    explicit OdemePlanListesiPage(QVariantList planlar, QWidget *parent = nullptr);
    // {planlar}
    static QWidget *argumanlardan(const QVariantMap &a);
};
