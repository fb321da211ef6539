/*
 * Declares the page that joins the year and salesman controls to their state, with read access to
 * the controls.
 */
#pragma once

#include "RaporPlasiyerTahsilatAyBazliPageState.h"
#include "RaporSayfasi.h"

class KwDropdownButtonFormField;
class QLabel;
class QToolButton;

// The monthly collections by salesman: the salesman drop-down unless one was given, the year
// with its steps, the grid.
class RaporPlasiyerTahsilatAyBazliPage : public RaporSayfasi
{
    Q_OBJECT
public:
    explicit RaporPlasiyerTahsilatAyBazliPage(
        RaporPlasiyerTahsilatAyBazliPageState::Argumanlar a = {}, QWidget *parent = nullptr);

    // The static cast holds because the constructor hands the base a state of exactly this type.
    RaporPlasiyerTahsilatAyBazliPageState &state()
    {
        return static_cast<RaporPlasiyerTahsilatAyBazliPageState &>(*m_back);
    }
    KwDropdownButtonFormField *satisElemaniSecimi() const { return m_secim; }
    QLabel *yilEtiketi() const { return m_yil; }
    QToolButton *geriButonu() const { return m_geri; }
    QToolButton *ileriButonu() const { return m_ileri; }

    // The text is taken by value, since a coroutine's reference parameter could dangle once it
    // suspends.
    QCoro::Task<void> satisElemaniSecildi(QString deger);
    void yilGeri();
    void yilIleri();

private:
    // Null when the arguments name a salesman.
    KwDropdownButtonFormField *m_secim = nullptr;
    QLabel *m_yil = nullptr;
    QToolButton *m_geri = nullptr;
    QToolButton *m_ileri = nullptr;
};
