/*
 * Builds a scrollable grid of approval tiles, each opening one page. kutular() checks the stored
 * rights and returns plain maps, and the constructor turns these into cards, so the choice of
 * tiles can be read without building a widget. The rights are read at construction; one that
 * changes later does not alter a page already built.
 */
#include "OnaylamaPage.h"

#include "KwAppBar.h"
#include "KwSmallCard.h"
#include "OnaylamaYetkisi.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QColor>
#include <QGridLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr char16_t fisIkonu = 0xe8b0; // receipt
constexpr char16_t kamyonIkonu = 0xe558; // local_shipping
constexpr char16_t paraIkonu = 0xe57d; // money

} // namespace

QList<QVariantMap> OnaylamaPage::kutular()
{
    // yetki is the key OnaylamaYetkisi looks up and sayfa the name handed to SayfaKayitlari::ac;
    // both are ASCII, while ad goes through fromUtf8 for letters such as ş.
    struct Kutu
    {
        const char *yetki;
        const char *sayfa;
        const char *ad;
        char16_t ikon;
        QColor renk;
    };
    const Kutu tum[] = {
        { "SIPARIS_ONAYLAMA", "SiparisOnaylamaPage", "Sipariş", fisIkonu, QColor(0x21, 0x96, 0xF3) },
        { "TRANSFER_ONAYLAMA", "TransferOnaylamaPage", "Transfer", kamyonIkonu, QColor(0xFF, 0x98, 0x00) },
        { "TAHSILAT_ONAYLAMA", "TahsilatOnaylamaPage", "Tahsilat", paraIkonu, QColor(0xF4, 0x43, 0x36) },
    };
    QList<QVariantMap> l;
    for (const Kutu &k : tum)
        if (OnaylamaYetkisi::var(QLatin1String(k.yetki)))
            l << QVariantMap { { QStringLiteral("PAGE"), QLatin1String(k.sayfa) },
                { QStringLiteral("ADI"), QString::fromUtf8(k.ad) }, { QStringLiteral("ICON"), int(k.ikon) },
                { QStringLiteral("RENK"), k.renk } };
    return l;
}

OnaylamaPage::OnaylamaPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("onaylamaPage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->addWidget(new KwAppBar(this, Static::getLangData(QStringLiteral("Onaylama")), KwAppBar::Gorunum::Sade));
    auto *icerik = new QWidget;
    auto *dis = new QVBoxLayout(icerik);
    auto *izgara = new QGridLayout;
    izgara->setObjectName(QStringLiteral("kutular"));
    const QList<QVariantMap> l = kutular();
    for (int i = 0; i < l.size(); ++i) {
        const QVariantMap k = l.at(i);
        const QString sayfa = k.value(QStringLiteral("PAGE")).toString();
        // The guard turns null when the page is destroyed, and a late click then does nothing.
        QPointer<OnaylamaPage> ben(this);
        auto *kart = new KwSmallCard(Static::getLangData(k.value(QStringLiteral("ADI")).toString()),
            char16_t(k.value(QStringLiteral("ICON")).toInt()), k.value(QStringLiteral("RENK")).value<QColor>(),
            [ben, sayfa](const QString &) {
                if (ben)
                    SayfaKayitlari::ac(ben, sayfa);
            });
        kart->setProperty("sayfa", sayfa);
        kart->setFixedHeight(100);
        // Three tiles to a row: indexes 0 to 2 fill row 0, and a fourth entry, index 3, would open
        // row 1 at column 0.
        izgara->addWidget(kart, i / 3, i % 3);
    }
    // Equal stretch on all three columns, even empty ones, keeps a lone tile at about a third of
    // the width.
    for (int c = 0; c < 3; ++c)
        izgara->setColumnStretch(c, 1);
    dis->addLayout(izgara);
    dis->addStretch(1);
    auto *alan = new QScrollArea;
    alan->setFrameShape(QFrame::NoFrame);
    alan->setWidgetResizable(true);
    alan->setWidget(icerik);
    kok->addWidget(alan, 1);
}
