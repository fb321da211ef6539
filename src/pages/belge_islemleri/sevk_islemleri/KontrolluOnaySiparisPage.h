#pragma once

#include <QVariantMap>
#include <QWidget>

class KontrolluOnaySiparisPageState;
class KwListeCercevesi;
class KwSearchBar;
class QLabel;
class QVBoxLayout;
class QWidget;

// The order control screen: the order's open lines beside the scanned ones, the scan field
// and the drawer with the header fields and the approval.
class KontrolluOnaySiparisPage : public QWidget
{
    Q_OBJECT
public:
    KontrolluOnaySiparisPage(QVariantMap siparis, qint64 mod, qint64 yon, QWidget *parent = nullptr);
    // {siparis, tur, yon}
    static QWidget *argumanlardan(const QVariantMap &a);

    KontrolluOnaySiparisPageState *state() const { return m_state; }

private:
    void yenile();
    void kaynakPaneliniCiz();
    void tarananlariCiz();
    void cekmeceyiCiz();

    KontrolluOnaySiparisPageState *m_state;
    KwListeCercevesi *m_cerceve;
    KwSearchBar *m_arama;
    QWidget *m_panel;
    QVBoxLayout *m_kaynaklar;
    QVBoxLayout *m_tarananlar;
    QVBoxLayout *m_cekmece;
    QLabel *m_cariAdi;
    int m_odak = -1;
};
