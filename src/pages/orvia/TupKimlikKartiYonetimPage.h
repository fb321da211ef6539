/*
 * Declares a page that keeps the card in its state object, draws widgets from it and passes on the
 * state's signal once a card was stored.
 */
#pragma once

#include "TupKimlikKartiYonetimPageState.h"

#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QTabWidget;
class QVBoxLayout;

// Creates a cylinder card or edits one and sends it to the service.
class TupKimlikKartiYonetimPage : public QWidget
{
    Q_OBJECT
public:
    explicit TupKimlikKartiYonetimPage(std::optional<QVariantMap> kart = std::nullopt, QWidget *parent = nullptr);
    ~TupKimlikKartiYonetimPage() override;

    TupKimlikKartiYonetimPageState &state() { return *m_state; }

    QCoro::Task<void> tupCinsiSecModal();
    // 1 picks the owner, any other value the manufacturer.
    QCoro::Task<void> firmaSecModal(int tur);

Q_SIGNALS:
    void kartKaydedildi(const QVariantMap &kart);

private:
    void ciz();

    std::unique_ptr<TupKimlikKartiYonetimPageState> m_state;
    QTabWidget *m_sekmeler = nullptr;
    // Filled by ciz, which clears both layouts first.
    QVBoxLayout *m_genel = nullptr;
    QVBoxLayout *m_diger = nullptr;
};
