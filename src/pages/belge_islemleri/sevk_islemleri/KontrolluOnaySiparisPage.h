#pragma once

#include <QHash>
#include <QMultiHash>
#include <QVariantMap>
#include <QWidget>

class KontrolluOnaySiparisPageState;
class M_ORDER_LINE;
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
    // The row of the line a scan took in, and the marks of its source line; false when the
    // lists are to be drawn whole.
    bool tekSatiriCiz(qint64 pk);
    QWidget *tarananSatiri(const M_ORDER_LINE &s, bool tamamlandi);
    // The marks of the source line `ref` and of its scanned rows.
    void isaretleriBoya(qint64 ref);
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
    qint64 m_cizilenSurum = -1;
    // what is drawn: the scanned rows by key and by source line, the source rows by source line
    QHash<qint64, QWidget *> m_tarananSatirlari;
    QMultiHash<qint64, QWidget *> m_kaynagaGore;
    QMultiHash<qint64, QPair<int, QWidget *>> m_kaynakSatirlari;
};
