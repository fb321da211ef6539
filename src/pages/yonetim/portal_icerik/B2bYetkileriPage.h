#pragma once

#include "BllCariKart.h"

#include <QList>
#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class KwSearchBar;
class QVBoxLayout;

// The customers whose B2B rights can be edited: the local customer search, without widgets.
class B2bYetkileriPageState : public QObject
{
    Q_OBJECT
public:
    explicit B2bYetkileriPageState(QObject *parent = nullptr);

    // Runs the local search with `aranan` ("" finds everybody, one page of them).
    void musteriListesiGetir();

    QString aranan;
    QList<QVariantMap> satirlar;

Q_SIGNALS:
    void degisti();

private:
    BllCariKart m_cari;
};

class B2bYetkileriPage : public QWidget
{
    Q_OBJECT
public:
    explicit B2bYetkileriPage(QWidget *parent = nullptr);

    B2bYetkileriPageState *durum() const { return m_durum; }
    // The customer's rights in a modal; the list stays as it is afterwards.
    QCoro::Task<void> musteriYetkiModal(QVariantMap satir);

private:
    void ciz();

    B2bYetkileriPageState *m_durum;
    QVBoxLayout *m_liste;
};
