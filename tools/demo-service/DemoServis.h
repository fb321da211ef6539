#pragma once

#include "FakeService.h"

#include <QString>
#include <QVariantList>

// The demo company behind the fake service: every read answers from the JSON files of
// one folder, pushes are kept, and the state check answers from what was kept.
class DemoServis : public FakeService
{
    Q_OBJECT
public:
    // veri: the folder with yollar.json and the data files; kayit: where accepted pushes
    // are kept between runs (empty: memory only).
    DemoServis(const QString &veri, const QString &kayit, quint16 port, QObject *parent = nullptr);

    bool hazir() const { return m_hazir; }
    QString hata() const { return m_hata; }
    const QVariantList &belgeler() const { return m_belgeler; }
    const QVariantList &tahsilatlar() const { return m_tahsilatlar; }

private:
    void okuyuculariKur();
    void gonderimleriKur();
    void kaydet() const;
    QVariantList belgeKontrol(int type, int mType, const QVariantList &anahtarlar) const;
    // The retail sales and returns sent, as rows of the ERP's invoice list; the ERP's reference
    // of the n-th is perakendeRefBasi + n.
    QVariantList perakendeFaturalari() const;
    static constexpr qint64 perakendeRefBasi = 70000;
    // The entry screen's look-ups: a slip number, the customer's risk card, the variants
    // of a code and a stored quotation.
    void belgeGirisiKur();

    QString m_veri;
    QString m_kayit;
    bool m_hazir = false;
    QString m_hata;
    QVariantList m_belgeler; // ORDER_FICHE maps as sent
    QVariantList m_tahsilatlar; // collection rows as sent
    QVariantList m_perakendeHareketleri; // the stock movements of the retail sales sent
    QVariantList m_perakendeBelgeleri; // the retail sales and returns sent: header and lines
    int m_sonFisNo = 0;
};
