#pragma once

#include "HizmetGelirGiderPageState.h"

#include <QWidget>
#include <memory>

class KwAdvancedTable;
class RaporCercevesi;

// Service expense totals: one query when the page opens, no search and no filter.
class HizmetGelirGiderPage : public QWidget
{
    Q_OBJECT
public:
    explicit HizmetGelirGiderPage(QWidget *parent = nullptr);
    ~HizmetGelirGiderPage() override;

    HizmetGelirGiderPageState &state() { return *m_state; }
    KwAdvancedTable *tablo() const;

    QCoro::Task<void> init();

private:
    std::shared_ptr<HizmetGelirGiderPageState> m_state;
    std::unique_ptr<RaporCercevesi> m_cerceve;
};
