#pragma once

#include <QVariantMap>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

// One discount for the whole document: an amount, or up to six percentages. Closes with
// the value map {tutarsalIndirim, indirimDegeri, indirim2 … indirim6}; closed any other
// way it gives nothing.
class GenelIskontoModalPage : public QWidget
{
    Q_OBJECT
public:
    explicit GenelIskontoModalPage(QVariantMap belgeYetki, QWidget *parent = nullptr);
    static QWidget *argumanlardan(const QVariantMap &a);

    QVariantMap degerler;
    void ciz();
    // Closes with the values the fields took.
    void onayla();

private:
    QVariantMap m_belgeYetki;
    QVBoxLayout *m_alanlar;
    QPushButton *m_yuzde;
    QPushButton *m_tutar;
};
