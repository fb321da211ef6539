#pragma once

#include "BllCariKart.h"
#include "BllSiparisDetay.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"
#include "KavLocalStorage.h"
#include "KwDialogs.h"
#include "LINE_DETAILS.h"
#include "M_BANK_ACC.h"
#include "M_CLCARD.h"
#include "OdemeListesi.h"
#include "Ortak.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

// The split payment of a retail sale: payments over cash boxes and card accounts, and a
// discount on the whole sale written to its lines as their third discount. No widget code.
class DetayliOdemePageState
{
public:
    DetayliOdemePageState(QList<M_BANK_ACC> bankaHesaplari, LINE_DETAILS satisDetaylari, M_CLCARD cari,
        QVariantMap araSatis, bool iade = false);

    QPointer<QWidget> baglam;
    std::function<void()> yenile;
    // Closes the dialog with the payment lines.
    std::function<void(const QList<OdemeListesi> &)> kapat;

    const QList<M_BANK_ACC> bankaHesaplari;
    const M_CLCARD cari;
    const QVariantMap araSatis;
    const bool iade;

    LINE_DETAILS toplamlar;
    QList<OdemeListesi> odemeler;
    // What the amount and discount fields hold (the kit's number fields refuse the rest).
    double verilen = 0;
    double indirim = 0;
    M_CLCARD onTanimliCari;
    QList<QVariantMap> kasalar;
    std::optional<qint64> sonKasa;

    QCoro::Task<void> acilis();
    void personelYetkiIslem();
    double kalanTutarHesapla() const;
    bool cariSecili() const;
    // false when the dialog closed with the payment.
    void tutarEkle(int tur, std::optional<qint64> kasa, M_BANK_ACC hesap);
    void kasaSecildi(int sira);
    QCoro::Task<void> bankaSecildi();
    QCoro::Task<void> bankaHesaplariModalDetayliOdeme();
    void cariHesabaAktar();
    // 1 by amount (a share of the sale's total), 2 in percent; refused when the sale would
    // cost less than what is paid already.
    QCoro::Task<void> indirimAyarla(int mod);
    // The dialog's rate, on top of the third discount each line had when the dialog opened.
    QCoro::Task<void> indirimKaydet(double oran);
    // A line's third discount with a rate on top: 10 and 10 give 19.
    static double ustUsteIskonto(double taban, double oran);

private:
    void ciz()
    {
        if (yenile)
            yenile();
    }
    void kapan();
    qint64 araSatisId() const;
    double odenen() const;

    bool m_kapandi = false;
    // PK_ID → the line's third discount when the dialog opened
    QHash<qint64, double> m_tabanIskontolar;
    // the dialog's own discount, in percent
    double m_oran = 0;
    Ortak m_ortak;
    FaturaFisIslemleriBack m_back;
    KwDialogs m_dialogs;
    BllCariKart m_cariKart;
    BllSiparisDetay m_siparisDetay;
    KavLocalStorage m_localStorage;
    std::shared_ptr<int> m_canli = std::make_shared<int>(0);
};
