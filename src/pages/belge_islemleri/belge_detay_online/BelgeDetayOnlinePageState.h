#pragma once

#include "BelgeDetayOnlineBack.h"
#include "BllYazici.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <qcoro/qcorotask.h>

class QWidget;

// One ERP document's detail without widgets: its lines, the customer and invoice data
// merged into its header row, the figures of each line, and the print, order edit,
// transfer approval and delivery record.
class BelgeDetayOnlinePageState : public QObject
{
    Q_OBJECT
public:
    // tur: 0 material slip, 1 order, 2 invoice, 3 dispatch note, 4 warehouse transfer.
    BelgeDetayOnlinePageState(int tur, QVariantMap satir, bool onayModu, bool teslimModu, QObject *parent = nullptr);

    int tur() const { return m_tur; }
    bool onayModu() const { return m_onayModu; }
    bool teslimModu() const { return m_teslimModu; }
    const QVariantMap &satir() const { return m_satir; }
    // The shown lines: never the ERP's discount lines.
    const QList<QVariantMap> &satirlar() const { return m_satirlar; }
    const QList<QVariantMap> &depolar() const { return m_depolar; }
    bool fiyatGor() const { return m_fiyatGor; }

    void initState();
    QCoro::Task<void> fisDetaylariGetir();
    void cariBilgileriGetir();
    void faturaBilgileriGetir();
    void depolariGetir();
    QString depoAdiGetir(const QVariant &nr) const;

    QString baslikMetni() const;
    QString altBaslikMetni() const;

    // The texts of one line's cells, in column order.
    struct Hucreler
    {
        QString kod, ad, miktar, sevkedilen, kalan, birimFiyat, indirim, tutar;
        qint64 stokRef = -1;
    };
    Hucreler hucreler(const QVariantMap &satir) const;
    // {label, value} rows of the totals; empty for a transfer and without the price right.
    QList<QPair<QString, QString>> toplamSatirlari() const;
    QStringList aciklamaSatirlari() const;

    QCoro::Task<void> siparisGuncelle(QWidget *context);
    QCoro::Task<void> depoTransferiOnayla();
    QCoro::Task<void> teslimEt(QWidget *context);
    void yazdir();

    // Where prints go; the real printer unless a test records them.
    std::function<void(qint64, YazdirSecenekleri)> yazici;

Q_SIGNALS:
    void degisti();
    void kapat();

private:
    void satirlariAyarla(QList<QVariantMap> satirlar);

    int m_tur;
    QVariantMap m_satir;
    bool m_onayModu;
    bool m_teslimModu;
    bool m_fiyatGor;
    QList<QVariantMap> m_satirlar;
    QList<QVariantMap> m_depolar;
    BelgeDetayOnlineBack m_back;
    BllCariKart m_cari;
};
