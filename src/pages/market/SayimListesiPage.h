#pragma once

#include <QWidget>

class KwAdvancedTable;
class KwListeCercevesi;
class SayimListesiGrupsuzPageState;
class SayimListesiPageState;

// The current counting list: saved for a warehouse by the check mark; a row opens the
// product's past counts.
class SayimListesiPage : public QWidget
{
    Q_OBJECT
public:
    explicit SayimListesiPage(QWidget *parent = nullptr);

    SayimListesiPageState *state() const { return m_state; }
    KwAdvancedTable *tablo() const { return m_tablo; }

private:
    SayimListesiPageState *m_state;
    KwAdvancedTable *m_tablo;
};

// The single count records of a period with their user and state.
class SayimListesiGrupsuzPage : public QWidget
{
    Q_OBJECT
public:
    explicit SayimListesiGrupsuzPage(QWidget *parent = nullptr);

    SayimListesiGrupsuzPageState *state() const { return m_state; }
    KwAdvancedTable *tablo() const { return m_tablo; }
    KwListeCercevesi *cerceve() const { return m_cerceve; }

private:
    void kullaniciKutusunuKur();

    SayimListesiGrupsuzPageState *m_state;
    KwListeCercevesi *m_cerceve;
    KwAdvancedTable *m_tablo;
    QWidget *m_kullaniciKutusu = nullptr;
    QVariantList m_durumlar;
};
