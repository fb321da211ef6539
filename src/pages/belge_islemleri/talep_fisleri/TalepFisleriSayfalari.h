#pragma once

#include <QVariantMap>
#include <optional>
#include <QWidget>

class KwListeCercevesi;
class QVBoxLayout;
class TalepFisKalemDetayPageState;
class TalepFisListePageState;
class TalepFisYonetimPageState;

// The ERP's demand slips of a date range with their status buttons.
class TalepFisListePage : public QWidget
{
    Q_OBJECT
public:
    explicit TalepFisListePage(QWidget *parent = nullptr);
    TalepFisListePageState *state() const { return m_state; }

private:
    void yenile();

    TalepFisListePageState *m_state;
    KwListeCercevesi *m_cerceve;
    QVBoxLayout *m_liste;
};

// A new or a listed demand slip: lines by search, barcode or picker, header in the drawer.
class TalepFisYonetimPage : public QWidget
{
    Q_OBJECT
public:
    explicit TalepFisYonetimPage(std::optional<QVariantMap> fis = std::nullopt, QWidget *parent = nullptr);
    TalepFisYonetimPageState *state() const { return m_state; }

private:
    void yenile();

    TalepFisYonetimPageState *m_state;
    KwListeCercevesi *m_cerceve;
    class KwAdvancedTable *m_tablo;
    QWidget *m_bos;
    class QLabel *m_toplam;
    class QLineEdit *m_arama;
};

// One demand line's status, fulfilment type, warehouse, customer, quantity and price.
class TalepFisKalemDetayPage : public QWidget
{
    Q_OBJECT
public:
    explicit TalepFisKalemDetayPage(QVariantMap satir, QWidget *parent = nullptr);
    TalepFisKalemDetayPageState *state() const { return m_state; }

private:
    void yenile();

    TalepFisKalemDetayPageState *m_state;
    QVBoxLayout *m_kolon;
};
