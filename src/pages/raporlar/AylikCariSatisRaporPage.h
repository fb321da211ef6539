/*
 * Declares a page widget that shares its query state with running coroutines and is the sole owner
 * of its report frame.
 */
#pragma once

#include "AylikCariSatisRaporPageState.h"

#include <QWidget>
#include <memory>

class KwAdvancedTable;
class KwSearchBar;
class QLabel;
class RaporCercevesi;

// The monthly customer sales of one year; the arrows step the year.
class AylikCariSatisRaporPage : public QWidget
{
    Q_OBJECT
public:
    explicit AylikCariSatisRaporPage(QWidget *parent = nullptr);
    // Defined in the source file because the unique_ptr can delete RaporCercevesi only where that
    // type is complete; here it is just declared.
    ~AylikCariSatisRaporPage() override;

    AylikCariSatisRaporPageState &state() { return *m_state; }
    KwAdvancedTable *tablo() const;
    KwSearchBar *arama() const { return m_arama; }
    QLabel *yilEtiketi() const { return m_yil; }

    QCoro::Task<void> raporGetir();
    QCoro::Task<void> setYil(int adim);

private:
    std::shared_ptr<AylikCariSatisRaporPageState> m_state;
    std::unique_ptr<RaporCercevesi> m_cerceve;
    KwSearchBar *m_arama = nullptr;
    QLabel *m_yil = nullptr;
};
