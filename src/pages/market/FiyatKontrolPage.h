#pragma once

#include <QWidget>

class FiyatKontrolPageState;
class KwKaydetEylemi;
class KwSearchBar;
class QVBoxLayout;

// Price check: a product looked up by text or scan, its picture, price and stock, and its
// price-list entries, editable with the right to update items.
class FiyatKontrolPage : public QWidget
{
    Q_OBJECT
public:
    explicit FiyatKontrolPage(QWidget *parent = nullptr);
    FiyatKontrolPageState *state() const { return m_state; }

private:
    void yenile();

    FiyatKontrolPageState *m_state;
    KwSearchBar *m_arama;
    QVBoxLayout *m_govde;
    KwKaydetEylemi *m_guncelle;
};
