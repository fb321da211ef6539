#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

class KarislanacakTalepFisleriPageState;
class KwListeCercevesi;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class TalepKarsilamaPageState;

// The demand lines to fulfil by warehouse transfer, one group per slip.
class KarislanacakTalepFisleriPage : public QWidget
{
    Q_OBJECT
public:
    explicit KarislanacakTalepFisleriPage(QWidget *parent = nullptr);
    KarislanacakTalepFisleriPageState *state() const { return m_state; }

private:
    void yenile();

    KarislanacakTalepFisleriPageState *m_state;
    KwListeCercevesi *m_cerceve;
    QWidget *m_hataYeri;
    class KwAdvancedTable *m_tablo;
};

// One demand slip fulfilled by scanning, saved as one warehouse transfer.
class TalepKarsilamaPage : public QWidget
{
    Q_OBJECT
public:
    explicit TalepKarsilamaPage(QList<QVariantMap> satirlar, QWidget *parent = nullptr);
    TalepKarsilamaPageState *state() const { return m_state; }

private:
    void yenile();

    TalepKarsilamaPageState *m_state;
    KwListeCercevesi *m_cerceve;
    QLineEdit *m_arama;
    QWidget *m_panel;
    QToolButton *m_resim;
    QToolButton *m_kamera;
    QVBoxLayout *m_talepler = nullptr;
    QVBoxLayout *m_tarananlar = nullptr;
};
