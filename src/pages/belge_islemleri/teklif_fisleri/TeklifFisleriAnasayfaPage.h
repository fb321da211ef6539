#pragma once

#include "TeklifFisleriAnasayfaPageState.h"

#include <QList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

// The quotations home: one column per stage, side by side, with the quotations' cards.
class TeklifFisleriAnasayfaPage : public QWidget
{
    Q_OBJECT
public:
    explicit TeklifFisleriAnasayfaPage(QWidget *parent = nullptr);

    TeklifFisleriAnasayfaPageState &state() { return *m_state; }

    // The column head's two texts: "3 Adet" and "₺ 1.234,50".
    static QString adetMetni(const QList<QVariantMap> &satirlar);
    static QString toplamMetni(const QList<QVariantMap> &satirlar);
    // A card's date: dd.MM.yyyy, 01.01.1970 when there is none.
    static QString tarihMetni(const QVariant &tarih);

private:
    struct Kolon
    {
        QVariantMap asama;
        QLabel *adet;
        QLabel *toplam;
        QVBoxLayout *kartlar;
    };

    QWidget *kolonYap(const QVariantMap &asama);
    QWidget *kartYap(const QVariantMap &satir, const QColor &renk, bool dugmeli);
    void ciz();

    TeklifFisleriAnasayfaPageState *m_state;
    QList<Kolon> m_kolonlar;
    QVBoxLayout *m_hataYeri;
};
