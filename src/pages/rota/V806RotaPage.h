#pragma once

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class HaritaGorunumu;
class RotaBack;

// The user's route from the system's own route table, shown on the local map page.
class V806RotaPage : public QWidget
{
    Q_OBJECT
public:
    explicit V806RotaPage(QWidget *parent = nullptr);
    ~V806RotaPage() override;

    QCoro::Task<void> rotaGetir();
    QCoro::Task<void> rotaGonder();

private:
    RotaBack *m_rotaBack;
    QPointer<HaritaGorunumu> m_harita; // the map controller
};
