#pragma once

#include "RestLogKayitlariPageState.h"

#include <QWidget>
#include <memory>

class KwAdvancedTable;
class RaporCercevesi;

// "Rest Log Kayıtları": the stored refusals in the report grid, read when the page opens.
class RestLogKayitlariPage : public QWidget
{
    Q_OBJECT
public:
    explicit RestLogKayitlariPage(QWidget *parent = nullptr);
    ~RestLogKayitlariPage() override;

    RestLogKayitlariPageState &state() { return m_state; }
    KwAdvancedTable *tablo() const;

private:
    RestLogKayitlariPageState m_state;
    std::unique_ptr<RaporCercevesi> m_cerceve;
};
