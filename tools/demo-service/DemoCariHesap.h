#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The files a customer's figures are reckoned from. The card list, the risk panel, the
// risk limits and Customer 360 all reckon from these same rows, so the demo company's
// balance, overdue debt and pending orders read the same on every screen.
struct CariKaynaklari
{
    QVariantList ekstre, kalemler, cekler, siparisler, irsaliyeler, limitler, vadeler;
};

// A customer's figures in cents, in the local currency.
struct CariHesabi
{
    qint64 borc = 0, alacak = 0, gunuGecen = 0, cekSenet = 0, siparis = 0, irsaliye = 0;
    qint64 bakiye() const { return borc - alacak; }
};

// Reads the files under veri; names the file it could not read in eksik.
CariKaynaklari cariKaynaklariOku(const QString &veri, QString &eksik);

CariHesabi cariHesabi(const CariKaynaklari &k, qint64 cari);

// The card as the download sends it: its debit, credit and balance from the statement, its
// overdue total from the open items past due and its oldest debt from the due-date report.
QVariantMap hesapliKart(const CariKaynaklari &k, QVariantMap kart);

// The card's risk limits with the totals its statement, pending orders and dispatch notes
// make; an empty map for a customer without limits.
QVariantMap riskLimiti(const CariKaynaklari &k, qint64 cari);

// Customer 360's pending order lines: the customer's lines of the pending orders by
// salesman, none without a customer.
QVariantList musterininBekleyenSiparisleri(const CariKaynaklari &k, qint64 cari);

// A day count from today as the ISO date-time the service sends (10:00 that day); other
// values as they stand.
QVariant servisGunu(const QVariant &v);
