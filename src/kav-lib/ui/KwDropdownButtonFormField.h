#pragma once

#include <QIcon>
#include <QVariant>
#include <QVariantList>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;

// A drop-down choice among rows or plain values, underlined. With secinizEklensin the row
// "Seçiniz" / "-1" is put at the head of the caller's own list, once.
class KwDropdownButtonFormField : public QWidget
{
    Q_OBJECT
public:
    struct Ayarlar
    {
        QString dataItemValue;
        QString dataItemText;
        bool notObjectList = false;
        bool secinizEklensin = false;
        QWidget *label = nullptr;
        QString labelText;
        QIcon prefixIcon;
        bool reverseColors = false;
    };
    struct Secenek
    {
        QString metin;
        QString deger;
    };

    KwDropdownButtonFormField(QVariant value, QVariantList &items, std::function<void(QString)> onChange, Ayarlar a,
        QWidget *parent = nullptr);

    // Adds the "Seçiniz" row to items unless a row with the value "-1" is there already.
    static void secinizEkle(QVariantList &items, const Ayarlar &a);
    static QList<Secenek> secenekler(const QVariantList &items, const Ayarlar &a);

    QComboBox *kutu() const { return m_kutu; }

private:
    QComboBox *m_kutu;
};
