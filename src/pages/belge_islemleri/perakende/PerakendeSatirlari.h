#pragma once

#include "BekleyenSatirlar.h"
#include "LINE_DETAILS.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

// The retail sale's lines as last listed, kept so that a scan takes in the line it wrote
// without reading every line again: the lines newest key first, as the read gives them, with
// what each adds to the totals and its text in the parked sale's copy.
class PerakendeSatirlari
{
public:
    // What the last listing saw: the parked sale, the number and newest key of its lines and
    // the connection's count of writes after the listing (and its copy) were written.
    struct Okuma : BekleyenSatirlar::Okuma
    {
        qint64 araSatis = -1;
    };

    // Takes a whole listing (newest key first) of the lines `o` describes.
    void al(const LINE_DETAILS &okunan, qint64 trCode, Okuma o);
    void unut() { *this = PerakendeSatirlari(); }
    // Nothing but this screen wrote since the listing: the count of writes taken before the
    // scan's add is the listing's own.
    bool gecerli(qint64 araSatis, qint64 oncekiYazim) const;
    // Takes in the lines an add of item `stokRef` may have written, read alone (newest key
    // first): the lines beyond the listed newest key, which are new, and the item's lines,
    // which replace their listed selves. False, and nothing taken, when a listed line of the
    // item is missing from them, or the add wrote (`yazilan` rows) other than the new and
    // changed ones among them.
    bool degisenleriAl(const QList<M_ORDER_LINE> &degisenler, qint64 trCode, qint64 stokRef, qint64 yazilan);
    void yazimAl(qint64 yazim) { m_okuma.yazim = yazim; }

    // The listing a fresh read of the lines gives: the same lines, totals summed in the
    // same order.
    LINE_DETAILS listeleme() const;
    // The parked sale's copy of the lines.
    QString json() const;
    // Each listed line's date as an instant, in the listing's order; none when it has none.
    QList<std::optional<qint64>> tarihler() const;
    static std::optional<qint64> an(const M_ORDER_LINE &s);
    // The newest key listed.
    qint64 sonAnahtar() const { return m_okuma.sonAnahtar; }
    // Every line of the listing taken: a line priced otherwise than the listing prices it
    // leaves the listing untaken, and each scan reads the lines whole.
    bool tamam() const { return m_tamam; }
    const Okuma &okuma() const { return m_okuma; }

private:
    struct Pay
    {
        double toplam = 0, ara = 0, genel = 0, iskonto = 0, kdv = 0, ekVergi = 0, kdvOrani = 0, kampanyasiz = 0;
        bool araVar = true, kampanyasizVar = true;
    };
    // What a priced line adds, as the line listing adds it; none when its own totals are
    // not those the price calculation gives (then the line is read whole again).
    static std::optional<Pay> pay(const M_ORDER_LINE &s, qint64 trCode);
    struct Satir
    {
        M_ORDER_LINE kayit;
        Pay pay;
        QByteArray json;
        std::optional<qint64> tarih;
        qint64 pk = 0;
        qint64 stokRef = 0;
    };
    static std::optional<Satir> satir(const M_ORDER_LINE &s, qint64 trCode);

    QList<Satir> m_satirlar;
    Okuma m_okuma;
    bool m_tamam = false;
};
