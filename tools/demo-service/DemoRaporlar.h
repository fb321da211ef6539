#pragma once

#include "FakeService.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

// The customer and stock reports, the salesman's day end, the item costs and the
// notification list of the demo company: each answers from the data file yollar.json names
// for its path, narrowed by what the screen sends. A whole number under a date key is a day
// counted from today (negative: in the past), so the demo's movements stay recent; a stock
// movement's date counts from now. The stock movements and the salesman's day end count
// `ekHareketler` too: those of the retail sales sent since. Sets hata when a file cannot be read.
void demoRaporlariKur(FakeService &s, const QString &veri, const QVariantMap &yollar, QString &hata,
    std::function<QVariantList()> ekHareketler = {});

// The stock movements of a sent document when it is a retail sale or return (an invoice of
// code 7 or 2), one per item line as the movement file writes them; none for another.
QVariantList perakendeHareketleri(const QVariantMap &belge, const QString &veri);

// A sent document that is a retail sale or return (an invoice of code 7 or 2).
bool perakendeBelgesi(const QVariantMap &belge);

// A sent retail sale or return as the ERP's invoice list shows it, under the reference `ref`
// the ERP gave it, and as the invoice's detail gives its lines, so that a return can be
// taken over from a receipt of this till.
QVariantMap perakendeFaturaSatiri(const QVariantMap &belge, qint64 ref, const QString &veri);
QVariantMap perakendeFaturaDetayi(const QVariantMap &belge, qint64 ref);

// The SMS gateway, standing in for the real one on its own port: every send is accepted
// and kept, the account that came with it is not.
class DemoSmsGecidi : public FakeService
{
    Q_OBJECT
public:
    explicit DemoSmsGecidi(quint16 port, QObject *parent = nullptr);

    // {gsm, mesaj} of each send, in order
    const QVariantList &gonderilenler() const { return m_gonderilenler; }

Q_SIGNALS:
    void gonderildi(const QString &gsm, const QString &mesaj);

private:
    QVariantList m_gonderilenler;
};
