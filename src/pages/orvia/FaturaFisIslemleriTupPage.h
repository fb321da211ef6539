#pragma once

#include "FaturaFisIslemleriTupPageState.h"

#include <QWidget>

class KwListeCercevesi;
class KwSearchBar;
class QLabel;
class QVBoxLayout;

// The cylinder document screen: scan field, movement pre-selection, actions, the
// warehouse pickers of a transfer, the line list, the bottom bar and the header drawer of a
// customer dispatch.
class FaturaFisIslemleriTupPage : public QWidget
{
    Q_OBJECT
public:
    FaturaFisIslemleriTupPage(M_CLCARD cari, QString modul, bool vadeDurumu, QWidget *parent = nullptr);

    FaturaFisIslemleriTupPageState *state() const { return m_state; }
    // The customer card of a transfer: none, titled "Tüp Depo Transferi".
    static M_CLCARD transferCarisi();

private:
    void yenile();
    void gruplariCiz();
    // The row of group `i`, placed at `konum` of the list (-1: at its end).
    void grupCiz(int i, int konum);
    void cekmeceyiCiz();

    FaturaFisIslemleriTupPageState *m_state;
    KwListeCercevesi *m_cerceve;
    KwSearchBar *m_arama;
    QVBoxLayout *m_ust = nullptr;
    QVBoxLayout *m_liste = nullptr;
    QVBoxLayout *m_alt = nullptr;
    QVBoxLayout *m_cekmece = nullptr;
    QVariantMap m_parametreler;
    int m_odak = -1;
    // the version of the state's groups the list shows, and how many rows
    qint64 m_cizilenSurum = -1;
    qsizetype m_cizilenAdet = 0;
};

// The byte values a scanner really sends, beside the text they read as.
class RenderBarcodePage : public QWidget
{
    Q_OBJECT
public:
    explicit RenderBarcodePage(QWidget *parent = nullptr);
    void renderBarcode();
    // [97,98,99] for abc: the UTF-8 bytes as a JSON array.
    static QString baytlar(const QString &metin);

private:
    KwSearchBar *m_arama;
    class QPlainTextEdit *m_baytlar;
    class QPlainTextEdit *m_metin;
};
