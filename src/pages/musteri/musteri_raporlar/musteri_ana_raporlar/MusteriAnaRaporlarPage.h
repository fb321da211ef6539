#pragma once

#include "BllCariKart.h"
#include "KwDialogs.h"
#include "KwListeCercevesi.h"
#include "MusteriAnaRaporlarBack.h"
#include "musteri_raporlar/musteri_extre/MusteriExtreVerisi.h"

#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>

class QVBoxLayout;
class KwAdvancedTable;
class QLineSeries;
class KwCariRiskBilgileri;

// Every report of one customer from one page: the icon band, the statement totals, the
// monthly balance chart, the yearly summary and the risk panel.
class MusteriAnaRaporlarPage : public QWidget
{
    Q_OBJECT
public:
    explicit MusteriAnaRaporlarPage(QVariantMap cari, QWidget *parent = nullptr);

    QCoro::Task<void> extreListesiMetot();
    QCoro::Task<void> tahsilatlarPage();
    // The band's entries, left to right (0 … 6).
    QCoro::Task<void> bantAc(int sira);
    QCoro::Task<void> cariIslemleri();

    MusteriExtrePaylasimi extre() const { return m_extre; }
    const QList<QVariantMap> &yillikSatirlar() const { return m_yillik; }
    QLineSeries *seri() const { return m_seri; }
    KwAdvancedTable *yillikTablo() const { return m_tablo; }
    // Why the newest load failed, shown over the page; none once one has succeeded.
    const std::optional<KwYuklemeHatasi> &yuklemeHatasi() const { return m_hata; }

private:
    void ciz();
    QWidget *ikonBandi();
    QWidget *grafik();

    QVariantMap m_cari;
    MusteriAnaRaporlarBack m_back;
    BllCariKart m_cariKart;
    KwDialogs m_dialogs;
    MusteriExtrePaylasimi m_extre = std::make_shared<MusteriExtreVerisi>();
    QList<QVariantMap> m_yillik;
    QVBoxLayout *m_govde = nullptr;
    QWidget *m_icerik = nullptr;
    QLineSeries *m_seri = nullptr;
    KwAdvancedTable *m_tablo = nullptr;
    KwCariRiskBilgileri *m_risk = nullptr;
    std::optional<KwYuklemeHatasi> m_hata;
};
