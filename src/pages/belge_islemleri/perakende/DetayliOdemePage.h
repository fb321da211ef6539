/*
 * The widget shell around DetayliOdemePageState: the state keeps the payments and totals, this
 * class the labels and number fields that show them. The page is opened by name with a map of
 * plain values, which argumanlardan unpacks. Its payments travel back as a QVariantList, which
 * odemelerJsondan turns into OdemeListesi again for PerakendeBack::detayliOdemeModal.
 */
#pragma once

#include "DetayliOdemePageState.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class KwSayiAlani;

// The split-payment dialog of the retail screen; it closes itself with the payment lines.
class DetayliOdemePage : public QWidget
{
    Q_OBJECT
public:
    DetayliOdemePage(QList<M_BANK_ACC> bankaHesaplari, LINE_DETAILS satisDetaylari, M_CLCARD cari,
        QVariantMap araSatis, bool iade = false, QWidget *parent = nullptr);
    // {bankaHesaplari, GENEL_TOPLAM, TOPLAM_ISKONTO, DOVIZ_GENEL_TOPLAM, cari, araSatis, iade}
    static QWidget *argumanlardan(const QVariantMap &a);
    static QVariantList odemelerJson(const QList<OdemeListesi> &odemeler);
    static QList<OdemeListesi> odemelerJsondan(const QVariant &v);

    DetayliOdemePageState &state() { return m_state; }
    void ciz();

protected:
    void showEvent(QShowEvent *e) override;

private:
    DetayliOdemePageState m_state;
    QLabel *m_cari = nullptr;
    QLabel *m_toplam = nullptr;
    QLabel *m_indirim = nullptr;
    QLabel *m_kalan = nullptr;
    KwSayiAlani *m_indirimAlani = nullptr;
    KwSayiAlani *m_verilenAlani = nullptr;
    QHBoxLayout *m_dugmeler = nullptr;
    bool m_boyutlandi = false;
};
