/*
 * Declares the log page, which keeps its run state apart from its widgets and redraws them from it
 * after a run.
 */
#pragma once

#include "RaporV806LogPageState.h"

#include <QWidget>
#include <memory>

class KwListeCercevesi;
class KwSearchBar;
class QTreeWidget;

// "V806 Log Kayıtları": the deleted document lines, one entry each, searched on the service.
class RaporV806LogPage : public QWidget
{
    Q_OBJECT
public:
    explicit RaporV806LogPage(QWidget *parent = nullptr);

    RaporV806LogPageState &state() { return *m_state; }
    KwSearchBar *arama() const { return m_arama; }
    QTreeWidget *liste() const { return m_liste; }

    QCoro::Task<void> logKayitlariMetod();

private:
    void ciz();

    // Shared, because a waiting run holds its own reference and may outlast the page.
    std::shared_ptr<RaporV806LogPageState> m_state;
    KwListeCercevesi *m_cerceve = nullptr;
    KwSearchBar *m_arama = nullptr;
    QTreeWidget *m_liste = nullptr;
    QWidget *m_hataYeri = nullptr;
    QWidget *m_bos = nullptr;
};
