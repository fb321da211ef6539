#pragma once

#include "PersonelHaritasi.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

// The map as the program shows it without a web engine: each marker drawn at its
// coordinates, scaled to the markers' extent, with its colour and caption; the balloon
// text shows as the marker's tool tip. No tiles, nothing fetched.
class PersonelHaritaGorunumu : public QWidget
{
    Q_OBJECT
public:
    struct Isaret
    {
        QString grup;
        double enlem = 0;
        double boylam = 0;
        QColor renk;
        QString baslik;
        QString balon;
    };

    explicit PersonelHaritaGorunumu(QWidget *parent = nullptr);

    // Reads one marker's JSON text; a marker of a group already shown takes its place.
    // False for a text that is no marker.
    bool isaretEkle(const QString &json);
    const QList<Isaret> &isaretler() const { return m_isaretler; }
    // Where a marker is drawn in a widget of that size.
    static QPointF konum(const Isaret &i, const QList<Isaret> &hepsi, const QSizeF &boyut);
    // Where the caption of a marker drawn at `nokta` goes: under it, shifted inward at the
    // edges so that it is never cut, and above it at the bottom edge.
    static QRectF baslikAlani(const QPointF &nokta, const QSizeF &boyut);

protected:
    void paintEvent(QPaintEvent *e) override;
    bool event(QEvent *e) override;

private:
    QList<Isaret> m_isaretler;
};

// The bridge over the native view: the page it loads is taken as ready at once.
class YerelPersonelHaritasi : public PersonelHaritasi
{
    Q_OBJECT
public:
    YerelPersonelHaritasi();
    ~YerelPersonelHaritasi() override;

    void htmlYukle(const QString &html) override;
    void cagir(const QString &fonksiyon, const QString &metin) override;
    QObject *gorunum() override { return m_gorunum.data(); }

private:
    QPointer<PersonelHaritaGorunumu> m_gorunum;
};
