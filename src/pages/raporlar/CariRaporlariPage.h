#pragma once

#include "CariRaporlariPageState.h"

#include <QWidget>
#include <memory>

class KwAdvancedTable;
class QLabel;
class QVBoxLayout;
class RaporCercevesi;

// The customer account movements report; a row opens its source document or, in SMS mode,
// sends the customer an information SMS about it.
class CariRaporlariPage : public QWidget
{
    Q_OBJECT
public:
    CariRaporlariPage(qint64 satisElemaniId, QList<qint64> satisElemaniListesi = {},
        std::optional<QDateTime> tarih1 = std::nullopt, std::optional<QDateTime> tarih2 = std::nullopt,
        bool smsModu = false, QWidget *parent = nullptr);
    ~CariRaporlariPage() override;

    CariRaporlariPageState &state() { return *m_state; }
    KwAdvancedTable *tablo() const;
    QCoro::Task<void> yukle();
    QCoro::Task<void> satiraDokunuldu(QVariantMap satir);

private:
    QCoro::Task<void> baslat();
    void cekmeceAlanlari(QVBoxLayout *k);
    void islemTurleriniCiz();
    void ciz();

    std::shared_ptr<CariRaporlariPageState> m_state;
    std::unique_ptr<RaporCercevesi> m_cerceve;
    QLabel *m_borc;
    QLabel *m_alacak;
    QLabel *m_bakiye;
    QWidget *m_toplamKartlari = nullptr;
    QVBoxLayout *m_islemTuruYeri = nullptr;
    QWidget *m_islemTuru = nullptr;
    QVBoxLayout *m_satisElemaniYeri = nullptr;
};
