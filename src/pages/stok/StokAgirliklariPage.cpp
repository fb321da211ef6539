/*
 * Shows two lists of weights, one line per unit group and one per product row, both worked out by
 * BllViewStokKarti from the inputs the page was built with. The constructor builds the widgets and
 * then calls init(), which fetches both results in one call and has ciz() draw them. haritadan()
 * turns a loosely typed map into that input list, and agirlikMetni() is the number format both
 * lists share.
 */
#include "StokAgirliklariPage.h"

#include "KwListeCercevesi.h"
#include "Static.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

StokAgirliklariPage::StokAgirliklariPage(QList<StokAgirlik> agirliklar, QWidget *parent)
    : QWidget(parent), m_girdiler(std::move(agirliklar)), m_birimListesi(new QListWidget), m_urunListesi(new QListWidget)
{
    setObjectName(QStringLiteral("stokAgirliklariPage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(QStringLiteral("stok_agirliklari")));
    cerceve->kolon()->addWidget(new QLabel(Static::getLangData(QStringLiteral("birim_bazli"))));
    m_birimListesi->setObjectName(QStringLiteral("birimBazli"));
    cerceve->govdeEkle(m_birimListesi);
    cerceve->kolon()->addWidget(new QLabel(Static::getLangData(QStringLiteral("urun_bazli"))));
    m_urunListesi->setObjectName(QStringLiteral("urunBazli"));
    cerceve->govdeEkle(m_urunListesi);
    init();
}

QList<StokAgirlik> StokAgirliklariPage::haritadan(const QVariantMap &a)
{
    // An absent key in a row gives -1, while a present value that is not a number converts to 0.
    // Without an "agirliklar" list the result is empty.
    QList<StokAgirlik> l;
    for (const QVariant &v : a.value(QStringLiteral("agirliklar")).toList()) {
        const QVariantMap m = v.toMap();
        l.append({m.value(QStringLiteral("stokId"), -1).toLongLong(), m.value(QStringLiteral("stokBirimId"), -1).toLongLong(),
                  m.value(QStringLiteral("miktar"), -1).toDouble()});
    }
    return l;
}

QString StokAgirliklariPage::agirlikMetni(double agirlik)
{
    // 17 significant digits bring a double back exactly, so this is the fallback; NaN ends up with
    // it, as it equals nothing, itself included. For 12 the loop tries "1e+01", which reads back
    // as 10, then "12", which matches, and ".0" makes it "12.0".
    QString t = QString::number(agirlik, 'g', 17);
    // The shortest of the round-trip texts.
    for (int p = 1; p <= 17; ++p) {
        const QString k = QString::number(agirlik, 'g', p);
        if (k.toDouble() == agirlik) {
            t = k;
            break;
        }
    }
    if (!t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e')) && !t.contains(QLatin1String("inf"))
        && !t.contains(QLatin1String("nan")))
        t += QStringLiteral(".0");
    return t;
}

void StokAgirliklariPage::init()
{
    const QVariantMap sonuc = BllViewStokKarti().stokAgirliklariGetir(m_girdiler);
    m_satirlar = sonuc.value(QStringLiteral("stokAgirliklari")).toList();
    m_gruplar = sonuc.value(QStringLiteral("stokAgirliklariBirimGrup")).toList();
    ciz();
}

void StokAgirliklariPage::ciz()
{
    // Clearing first lets init() run again without doubling the lines.
    m_birimListesi->clear();
    for (const QVariant &v : m_gruplar) {
        const QVariantMap g = v.toMap();
        m_birimListesi->addItem(g.value(QStringLiteral("birimAdi")).toString() + QStringLiteral("\t")
                                + agirlikMetni(g.value(QStringLiteral("agirlik")).toDouble()));
    }
    m_urunListesi->clear();
    for (const QVariant &v : m_satirlar) {
        const QVariantMap s = v.toMap();
        m_urunListesi->addItem(s.value(QStringLiteral("urunAdi")).toString() + QStringLiteral("\n")
                               + s.value(QStringLiteral("birimAdi")).toString() + QStringLiteral("\t")
                               + agirlikMetni(s.value(QStringLiteral("agirlik")).toDouble()));
    }
    for (QListWidget *w : {m_birimListesi, m_urunListesi})
        for (int i = 0; i < w->count(); ++i) {
            QFont f = w->item(i)->font();
            f.setBold(true);
            w->item(i)->setFont(f);
        }
}
