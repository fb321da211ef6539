#pragma once

#include "AnaRaporlarPageState.h"

#include <QList>
#include <QWidget>
#include <qcoro/qcorotask.h>

class KwListeCercevesi;
class QLabel;
class QTabWidget;

// The report menu: the tabs "Cari", "Malzeme", "Denetim" and "Yönetim" of report tiles.
class AnaRaporlarPage : public QWidget
{
    Q_OBJECT
public:
    explicit AnaRaporlarPage(QWidget *parent = nullptr);
    ~AnaRaporlarPage() override;

    AnaRaporlarPageState &state() { return m_state; }
    QTabWidget *sekmeler() const;
    // Opens the entry's page on this menu's navigator; its result is not used.
    QCoro::Task<void> ac(QVariantMap girdi);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void yaziBoyutunuUygula();

    AnaRaporlarPageState m_state;
    KwListeCercevesi *m_cerceve = nullptr;
    QList<QLabel *> m_yazilar;
};
