/*
 * Presents document lines to a list view as ready-made HTML cards and accepts quantity edits.
 * ayarla takes the lines with the view settings and builds each card in advance, so data only
 * looks them up. setData announces a typed quantity through miktarYazildi and, if it is above
 * zero, updates its own copy of the line and the card. m_satirlar and m_kartlar run in parallel
 * and must keep the same length and order, since one row number indexes both.
 */
#include "FaturaFisSatirModeli.h"

#include "BllSeriLot.h"
#include "KavMetin.h"
#include "Ortak.h"

namespace {

// Invalid, null and non-numeric values give the default, which lets a missing exchange rate read
// as 1 instead of 0.
double sayi(const QVariant &v, double varsayilan = 0)
{
    if (!v.isValid() || v.isNull())
        return varsayilan;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : varsayilan;
}

QString e(const QString &s)
{
    // The cards are rich text, so a name such as A<B must be escaped or it would be taken for
    // markup.
    return s.toHtmlEscaped();
}

QString ondalikMetin(double d)
{
    return Ortak::formatMiktar(d);
}

} // namespace

void FaturaFisSatirModeli::ayarla(const QList<M_ORDER_LINE> &satirlar, const Gorunum &g)
{
    // Lines, settings and cards are all replaced between begin and end, so a view does not see new
    // lines with old cards.
    beginResetModel();
    m_satirlar = satirlar;
    m_g = g;
    m_kartlar.clear();
    m_kartlar.reserve(m_satirlar.size());
    for (const M_ORDER_LINE &s : std::as_const(m_satirlar))
        m_kartlar << kart(s, g);
    endResetModel();
}

int FaturaFisSatirModeli::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

QVariant FaturaFisSatirModeli::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_satirlar.size())
        return {};
    const M_ORDER_LINE &s = m_satirlar.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return s.metin(L("STOCK_NAME"));
    case Qt::EditRole:
        return ondalikMetin(s.ondalik(L("AMOUNT")).value_or(0));
    case kartRolu:
        return m_kartlar.at(index.row());
    case hediyeRolu:
        return s.tamsayi(L("SITEID")) == 1;
    case pkRolu:
        return s.deger(L("PK_ID"));
    default:
        return {};
    }
}

bool FaturaFisSatirModeli::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The rule on what may be edited lives in flags, so gift lines and lines outside edit mode are
    // refused here as well.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // the editor is the kit's number field: a number, never a text to read
    if (value.typeId() != QMetaType::Double)
        return false;
    const double q = value.toDouble();
    // Sent for zero and negative numbers too, so the listener decides what they mean. The model
    // itself changes only for a quantity above zero.
    Q_EMIT miktarYazildi(index.row(), q);
    if (q > 0) {
        m_satirlar[index.row()].setDeger(L("AMOUNT"), q);
        m_kartlar[index.row()] = kart(m_satirlar.at(index.row()), m_g);
        Q_EMIT dataChanged(index, index);
    }
    return true;
}

Qt::ItemFlags FaturaFisSatirModeli::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // SITEID 1 marks a gift line, whose quantity stays fixed even in edit mode.
    if (m_g.duzenlemeModu && m_satirlar.at(index.row()).tamsayi(L("SITEID")) != 1)
        f |= Qt::ItemIsEditable;
    return f;
}

QString FaturaFisSatirModeli::kart(const M_ORDER_LINE &s, const Gorunum &g)
{
    const bool hediye = s.tamsayi(L("SITEID")) == 1;
    if (g.duzenlemeModu) {
        // Gift lines get an empty card in edit mode but keep their row, so row numbers still match
        // the list of lines.
        if (hediye)
            return QString();
        // Passing the three texts in one arg call fills the places in a single pass, so a %1
        // inside a stock name is not replaced by the next text.
        return L("<b>%1</b><br/>%2 %3")
            .arg(e(s.metin(L("STOCK_NAME"))), ondalikMetin(s.ondalik(L("AMOUNT")).value_or(0)),
                e(s.metin(L("UNITLINE_NAME"))));
    }
    const QString yerelSimge = g.yerelDoviz.value(L("DovizSimge")).toString();
    const QString belgeSimge = g.secilenDoviz.value(L("DovizSimge")).toString();
    const double kur = sayi(g.secilenDoviz.value(L("EfektifSatis")), 1);
    const double iskontoToplam = s.ondalik(L("SATIR_ISKONTO_TOPLAM")).value_or(0);
    const bool iskontoSatiri = s.ondalik(L("ISKONTO_SATIRI")).value_or(0) > 0;
    // Strikes a price through when the line has a discount total; the discounted figure follows in
    // red where iskontoSatiri holds.
    auto ciz = [iskontoToplam](const QString &t) { return iskontoToplam > 0 ? L("<s>%1</s>").arg(t) : t; };

    QString h;
    h += hediye ? L("★ <b><font color=\"#e91e63\">%1</font></b>").arg(e(s.metin(L("STOCK_NAME"))))
                : L("<b>%1</b>").arg(e(s.metin(L("STOCK_NAME"))));
    QString alt = s.metin(L("STOCK_CODE"));
    if (!s.metin(L("LINEEXP")).isEmpty())
        alt += L(" | ") + s.metin(L("LINEEXP"));
    h += L("<br/><small>%1</small><br/>").arg(e(alt));

    QString satir;
    if (g.okutmaMiktariGoster) {
        const double okutma = s.ondalik(L("OKUTMA_MIKTARI")).value_or(0);
        if (okutma >= 1)
            satir += L("(") + ondalikMetin(okutma) + L(") ");
    }
    satir += e(ondalikMetin(s.ondalik(L("AMOUNT")).value_or(0)) + L(" ") + s.metin(L("UNITLINE_NAME")));
    if (g.fiyatGor) {
        satir += L(" X ");
        const double fiyat = s.ondalik(L("PRICE")).value_or(0);
        QString f = e(yerelSimge + L(" ") + Ortak::formatMoney(fiyat));
        const bool yerelSatir = s.deger(L("TRCURR")).isValid() && !s.deger(L("TRCURR")).isNull()
            && s.tamsayi(L("TRCURR")) == g.yerelDoviz.value(L("DovizTipi")).toLongLong();
        // The price in the document's currency is added only if the rate is neither 1 nor 0 and
        // the line is not already in local currency. A price of 300 at a rate of 30 adds 10 in
        // brackets.
        if (kur != 1 && !yerelSatir && kur != 0)
            f += e(L(" (") + belgeSimge + L(" ") + Ortak::formatMoney(fiyat / kur) + L(")"));
        satir += ciz(f);
        if (iskontoSatiri) {
            const double miktar = sayi(s.deger(L("AMOUNT")), 1);
            // Net unit price from the line's subtotal: 90 for 3 pieces gives 30. A missing or zero
            // quantity divides by 1.
            const double net = s.ondalik(L("SATIR_ARA_TOPLAM")).value_or(0) / (miktar != 0 ? miktar : 1);
            satir += L("<font color=\"red\">  (%1)</font>").arg(e(belgeSimge + L(" ") + Ortak::formatMoney(net)));
        }
        const double tutar = g.kdvDahilGorunum == 1 ? s.ondalik(L("SATIR_GENELTOPLAM")).value_or(0)
                                                    : s.ondalik(L("SATIR_ARA_TOPLAM")).value_or(0);
        // Adding the discount back gives the amount before it: 90 with a discount of 10 shows 100
        // struck through, and 90 in red after it.
        satir += L(" &nbsp; ") + ciz(e(yerelSimge + L(" ") + Ortak::formatMoney(tutar + iskontoToplam)));
        if (iskontoSatiri)
            satir += L(" <font color=\"red\">%1</font>").arg(e(belgeSimge + L(" ") + Ortak::formatMoney(tutar)));
    }
    h += satir;
    if (iskontoToplam > 0) {
        QStringList oranlar;
        // Reads DISCOUNT1 to DISCOUNT6 and leaves out rates not above zero, so gaps between the
        // slots do not show.
        for (int i = 1; i <= 6; ++i) {
            const double d = s.ondalik(L("DISCOUNT%1").arg(i).toLatin1().constData()).value_or(0);
            if (d > 0)
                oranlar << L("%") + Ortak::formatMoney(d);
        }
        h += L("<br/><font color=\"red\">( %1 ) </font>").arg(e(oranlar.join(L(" + "))));
    }
    const QString seri
        = BllSeriLot::belgeDetaySerilotString(BllSeriLot::belgeIcinSeriLotListesiOlustur(s.deger(L("SERI_LOT_JSON"))));
    if (!seri.isEmpty())
        h += L("<br/><font color=\"purple\">%1</font>").arg(e(seri));
    if (!s.metin(L("VARIANT_ACIKLAMA")).isEmpty())
        h += L("<br/><font color=\"orange\">%1<br/>%2</font>")
                 .arg(e(s.metin(L("VARIANT_ACIKLAMA"))), e(s.metin(L("VARIANT_KODU"))));
    return h;
}
