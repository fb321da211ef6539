/*
 * Draws one foldable block per group, with a check button, a title that opens the lines, and the
 * lines themselves. Loading and drawing are separate steps: belgeBilgiDoldur refreshes m_gruplar,
 * then ciz rebuilds the list from it. The check button carries the group's customer reference to
 * tamamla, which looks up the card and passes it to m_back.
 */
#include "BekleyenFislerPage.h"

#include "BllCariKart.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "Ortak.h"
#include "Static.h"
#include "musteri_liste/MusteriListeBack.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t miktarIkonu = 0xe1d1; // production_quantity_limits

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

BekleyenFislerPage::BekleyenFislerPage(QWidget *parent)
    : QWidget(parent)
    , m_back(new MusteriListeBack(this))
{
    setObjectName(QStringLiteral("bekleyenFislerPage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(QStringLiteral("Bekleyen fişler")));
    // The list layout has to exist before the first load, because belgeBilgiDoldur ends in ciz,
    // which fills it.
    m_liste = cerceve->listeEkle(true);
    belgeBilgiDoldur();
}

void BekleyenFislerPage::belgeBilgiDoldur()
{
    try {
        m_gruplar = m_detaylar.bekleyenFisler();
    } catch (const std::exception &e) {
        // A failed read is logged and empties the groups, so the page shows no rows from an
        // earlier load; ciz runs in either case.
        qWarning() << "Bekleyen fişler okunamadı:" << e.what();
        m_gruplar.clear();
    }
    ciz();
}

// The order of the three texts is fixed, since ciz reads them by index. With AMOUNT 2 and PRICE 10
// the second text shows 2, the unit, " X " and 10, and the third shows 20. A missing amount or
// price counts as 0.
QStringList BekleyenFislerPage::satirMetinleri(const QVariantMap &s)
{
    const double miktar = s.value(QStringLiteral("AMOUNT")).toDouble();
    const double fiyat = s.value(QStringLiteral("PRICE")).toDouble();
    return { metin(s.value(QStringLiteral("STOCK_NAME"))),
        Ortak::formatMoney(miktar) + QLatin1Char(' ') + metin(s.value(QStringLiteral("UNITLINE_NAME")))
            + QStringLiteral(" X ") + Ortak::formatMoney(fiyat),
        Ortak::formatMoney(miktar * fiyat) };
}

bool BekleyenFislerPage::tamamla(qint64 cariRef)
{
    QList<QVariantMap> kartlar;
    try {
        kartlar = BllCariKart().getAll({ { QStringLiteral("LOGICALREF"), cariRef } });
    } catch (const std::exception &e) {
        qWarning() << "Cari okunamadı:" << cariRef << e.what();
    }
    // A lookup that threw and one that found no card both leave the list empty, so both end in
    // false.
    if (kartlar.isEmpty())
        return false;
    // Not awaited: the menu runs its own course.
    m_back->cariClick(this, kartlar.first());
    return true;
}

void BekleyenFislerPage::ciz()
{
    KwListeCercevesi::temizle(m_liste);
    for (const BekleyenFis &g : std::as_const(m_gruplar)) {
        auto *grup = new QWidget;
        grup->setObjectName(QStringLiteral("bekleyenGrup"));
        auto *kolon = new QVBoxLayout(grup);
        auto *bas = new QHBoxLayout;
        auto *tamamButonu = new QToolButton;
        tamamButonu->setObjectName(QStringLiteral("tamamlaButonu"));
        tamamButonu->setAutoRaise(true);
        tamamButonu->setIcon(KwIkon::ikon(KwIkon::onayDaire, QColor(0x21, 0x96, 0xF3)));
        // The lambda copies the reference as a plain number, so a later click does not depend on g
        // or on m_gruplar, which a reload replaces.
        const qint64 ref = g.cariRef.toLongLong();
        connect(tamamButonu, &QToolButton::clicked, this, [this, ref] { tamamla(ref); });
        bas->addWidget(tamamButonu);
        // The title comes from the first line's CARI; a group without lines gets a blank title, as
        // first() must not be called on an empty list.
        const QString baslik
            = g.satirlar.isEmpty() ? QString() : metin(g.satirlar.first().value(QStringLiteral("CARI")));
        auto *ad = new QToolButton;
        ad->setObjectName(QStringLiteral("grupBasligi"));
        ad->setText(baslik);
        ad->setAutoRaise(true);
        ad->setCheckable(true);
        ad->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bas->addWidget(ad, 1);
        kolon->addLayout(bas);
        auto *satirlar = new QWidget;
        satirlar->setObjectName(QStringLiteral("grupSatirlari"));
        auto *sKolon = new QVBoxLayout(satirlar);
        for (const QVariantMap &s : g.satirlar) {
            auto *f = new QFrame;
            f->setFrameShape(QFrame::HLine);
            f->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
            sKolon->addWidget(f);
            const QStringList m = satirMetinleri(s);
            auto *satir = new QHBoxLayout;
            auto *ikon = new QLabel;
            ikon->setPixmap(KwIkon::pixmap(miktarIkonu, Qt::darkGray, 20));
            satir->addWidget(ikon);
            auto *yazilar = new QVBoxLayout;
            yazilar->addWidget(new QLabel(m.at(0)));
            yazilar->addWidget(new QLabel(m.at(1)));
            satir->addLayout(yazilar, 1);
            auto *tutar = new QLabel(m.at(2));
            tutar->setObjectName(QStringLiteral("satirTutari"));
            satir->addWidget(tutar);
            sKolon->addLayout(satir);
        }
        // Hidden matches the unchecked title button, so the first click checks it and shows the
        // lines.
        satirlar->setVisible(false); // collapsed at first
        connect(ad, &QToolButton::toggled, satirlar, &QWidget::setVisible);
        kolon->addWidget(satirlar);
        m_liste->addWidget(grup);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    m_liste->addStretch();
}
