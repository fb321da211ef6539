#pragma once

#include <QVariantMap>
#include <QWidget>

class KontrolluOnayStokFisPageState;
class KontrolluOnayStokFisManuelPageState;
class KwListeCercevesi;
class KwSearchBar;
class QLineEdit;
class QTableWidget;
class QToolButton;
class QVBoxLayout;

// One ERP stock slip, read-only, with its approval.
class KontrolluOnayStokFisPage : public QWidget
{
    Q_OBJECT
public:
    KontrolluOnayStokFisPage(QVariantMap fis, qint64 tur, QWidget *parent = nullptr);
    KontrolluOnayStokFisPageState *state() const { return m_state; }

private:
    void yenile();

    KontrolluOnayStokFisPageState *m_state;
    QTableWidget *m_tablo;
};

// A waybill or invoice prepared by scanning against the slip's lines.
class KontrolluOnayStokFisManuelPage : public QWidget
{
    Q_OBJECT
public:
    KontrolluOnayStokFisManuelPage(QVariantMap fis, qint64 tur, bool sadeceOku, QWidget *parent = nullptr);
    KontrolluOnayStokFisManuelPageState *state() const { return m_state; }

private:
    void yenile();
    void panelCiz();
    void tarananlarCiz();

    KontrolluOnayStokFisManuelPageState *m_state;
    KwListeCercevesi *m_cerceve;
    KwSearchBar *m_arama;
    QLineEdit *m_panelAlani;
    QWidget *m_panel;
    QToolButton *m_modButonu;
    QToolButton *m_resimButonu;
    QToolButton *m_kilit;
    QVBoxLayout *m_panelListesi = nullptr;
    QVBoxLayout *m_tarananlar = nullptr;
};
