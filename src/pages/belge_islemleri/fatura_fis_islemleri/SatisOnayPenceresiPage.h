#pragma once

#include "SatisOnayPenceresiPageState.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class KwSayiAlani;
class QLineEdit;

// The sale confirmation window: opened in a modal before a found item is added; the check
// button hands back {ekle, miktar, fiyatObje, iskonto1..3, kdv, aciklama}.
class SatisOnayPenceresiPage : public QWidget
{
    Q_OBJECT
public:
    SatisOnayPenceresiPage(QVariantMap urun, std::optional<M_CLCARD> cari, qint64 mType, QWidget *parent = nullptr);
    static QWidget *argumanlardan(const QVariantMap &a);

    SatisOnayPenceresiPageState &state() { return m_state; }
    void onayla();
    void ciz();

Q_SIGNALS:
    void yuklendi();

private:
    QCoro::Task<void> yukle();

    SatisOnayPenceresiPageState m_state;
    QLabel *m_fiyat;
    KwSayiAlani *m_miktar = nullptr;
    KwSayiAlani *m_birimFiyat = nullptr;
    QList<KwSayiAlani *> m_iskontolar;
    KwSayiAlani *m_kdv = nullptr;
    QCheckBox *m_kdvDahil = nullptr;
    QLineEdit *m_aciklama;
};
