#pragma once

#include <QVariantMap>
#include <QWidget>

class KontrolluOnayStokFisPageState;
class KontrolluOnayStokFisManuelPageState;
class KwListeCercevesi;
class KwTiklanabilir;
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

    // The slip panel beside the scanned lines, or from below 770 pixels a drawer over them.
    bool cekmeceModu() const;
    void cekmeceyiAc(bool acik);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void yenile();
    void panelCiz();
    void tarananlarCiz();
    void paneliYerlestir();

    KontrolluOnayStokFisManuelPageState *m_state;
    KwListeCercevesi *m_cerceve;
    KwSearchBar *m_arama;
    QLineEdit *m_panelAlani;
    QWidget *m_panel;
    QWidget *m_govde = nullptr;
    KwTiklanabilir *m_perde = nullptr;
    bool m_cekmeceGosteriliyor = false;
    QToolButton *m_modButonu;
    QToolButton *m_resimButonu;
    QToolButton *m_kilit;
    QVBoxLayout *m_panelListesi = nullptr;
    QVBoxLayout *m_tarananlar = nullptr;
};
