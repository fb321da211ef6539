#pragma once

#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;

// The general tab: switches and numbers of the device settings, the company-settings
// download, the database backup and the way to the error logs.
class AyarGenelPage : public QWidget
{
    Q_OBJECT
public:
    using SenkronIslemi = std::function<QCoro::Task<void>()>;
    explicit AyarGenelPage(SenkronIslemi sistemAyarlariSync, QWidget *parent = nullptr);

    // Shows the values of the settings in memory.
    void yenidenCiz();

private:
    SenkronIslemi m_sync;
    QList<QPair<QString, QCheckBox *>> m_anahtarlar;
    QLineEdit *m_listeAdedi = nullptr;
    QSlider *m_senkron = nullptr;
    QLabel *m_senkronDegeri = nullptr;
};
