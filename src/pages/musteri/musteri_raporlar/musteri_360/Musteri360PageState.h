#pragma once

#include "BllCariKart.h"
#include "KavHttp.h"
#include "KavLocalStorage.h"
#include "KwCell.h"
#include "Ortak.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

// The customer 360 view without widgets: the tabs the rights allow, each tab's list and
// columns, the weighted average due date of the unpaid invoices and the row actions.
class Musteri360PageState : public std::enable_shared_from_this<Musteri360PageState>
{
public:
    explicit Musteri360PageState(qint64 cariRef);

    const qint64 cariRef;
    QList<QVariantMap> sekmeler; // tab definitions: ID, NAME, REQUEST_PATH, TABLE_HEADERS, TABLE_CELLS, GROUP_ITEMS
    int seciliSekme = 1;
    std::optional<QVariantMap> cari;
    QList<QVariantMap> sonFaturaSatirlari;
    QVariantMap ortalamaVade; // TARIH, FARK
    // Until the unpaid invoices have come, the panel has no figures of theirs: today and
    // 0,00 would read as a customer who owes nothing.
    bool faturalarOkundu = false;

    static QList<QVariantMap> sekmeTanimlari();
    static QString yetkiAnahtari(int sekme);
    void raporYetkiKontrol();
    bool cariBilgiGetir();
    std::optional<QVariantMap> seciliTanim() const;

    struct Cevap
    {
        bool basarili = false;
        bool enSon = false; // the answer of the newest request
        QList<QVariantMap> satirlar;
        QString mesaj; // the failure's text, as the service gave it
    };
    // Requests the selected tab's list; the newest tab-1 answer sets the average due date.
    QCoro::Task<Cevap> table();
    KwCells sutunlar(const QVariantMap &tanim) const;

    // Weighted by the remaining amounts: {TARIH: now + n days, FARK: n}.
    static QVariantMap ortalamaVadeHesapla(const QList<QVariantMap> &faturalar, const QDateTime &simdi);
    static QList<QVariantMap> faturaSatirlari(const QList<QVariantMap> &faturalar, const QDateTime &simdi);
    double toplamKalanTutar() const;
    // The reference and code of the line detail a tapped row opens; none on tabs 2 and 3.
    static std::optional<std::pair<qint64, qint64>> satirHedefi(int sekme, const QVariantMap &satir);
    QString extreUstBilgi() const;

    int istekSayisi() const { return m_istekNo; }

private:
    Ortak m_ortak;
    KavHttp m_http;
    BllCariKart m_cariKart;
    KavLocalStorage m_depo;
    int m_istekNo = 0;
    int m_faturaIstekNo = 0;
};
