/*
 * Builds the list widget of a route's customers, one row each with a completion button, the name,
 * the balance and, by setting, the overdue amount. The customer's whole map is kept on the list
 * item and in the button's handler, so both actions work on the data as it was when the list was
 * built. Each handler starts a coroutine on the RotaBack and calls the page's callback once it has
 * ended.
 */
#include "KavDeger.h"
#include "KavMetin.h"
#include "KwIkon.h"
#include "KwListeParcalari.h"
#include "Ortak.h"
#include "RotaBack.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An empty value counts as 0.0 and is not passed to the money parser.
double sayi(const QVariant &v)
{
    return KavDeger::bos(v) ? 0.0 : Ortak::inputFormatMoney(v);
}

} // namespace

// The customer rows of a route: the check mark completes, a tap on the row opens the menu
// after the visit check. Both reload the page afterwards.
QWidget *RotaBack::getCariContent(const QList<QVariantMap> &cariler, std::function<void()> yenile)
{
    auto *liste = new QListWidget;
    liste->setObjectName(L("rotaCariListesi"));
    liste->setSelectionMode(QAbstractItemView::NoSelection);
    const bool vadeGoster
        = Static::ayarlarJsonSistem().value(L("MUSTERI_EKRANINDA_VADE_GECEN_BAKIYE_GOSTER"), true).toBool();
    const QString tema = Static::renkGetir().name();
    // The list can outlive the RotaBack, so the handlers test this guard before they start and
    // again after the wait.
    QPointer<RotaBack> ben(this);
    for (const QVariantMap &cari : cariler) {
        auto *satir = new QWidget;
        satir->setObjectName(L("rotaCarisi"));
        auto *yatay = new QHBoxLayout(satir);
        auto *tamamla = new QToolButton;
        tamamla->setObjectName(L("rotaTamamlaButonu"));
        tamamla->setIcon(KwIkon::ikon(KwIkon::onayDaire, Static::renkGetir()));
        tamamla->setAutoRaise(true);
        yatay->addWidget(tamamla);
        auto *ad = KwListeParcalari::etiket(cari.value(L("DEFINITION_")).toString());
        ad->setObjectName(L("rotaCariAdi"));
        // Plain text shows a name holding something like "<b>" as written instead of rendering it
        // as markup.
        ad->setTextFormat(Qt::PlainText);
        ad->setStyleSheet(L("font-weight: bold; color: %1;").arg(tema));
        ad->setWordWrap(true);
        yatay->addWidget(ad, 1);
        auto *tutarlar = new QVBoxLayout;
        // Debit minus credit: 200 against 350 gives -150.
        auto *bakiye = new QLabel(QStringLiteral("₺ ")
            + Ortak::formatMoney(sayi(cari.value(L("DEBIT"))) - sayi(cari.value(L("CREDIT")))));
        bakiye->setObjectName(L("rotaCariBakiyesi"));
        bakiye->setStyleSheet(L("font-weight: bold;"));
        bakiye->setAlignment(Qt::AlignRight);
        tutarlar->addWidget(bakiye);
        if (vadeGoster) {
            auto *vade = KwListeParcalari::etiket(QStringLiteral("₺ ") + Ortak::formatMoney(sayi(cari.value(L("PAYTOTAL")))));
            vade->setObjectName(L("rotaVadesiGecen"));
            vade->setStyleSheet(L("color: red; font-size: 11px;"));
            vade->setAlignment(Qt::AlignRight);
            tutarlar->addWidget(vade);
        }
        yatay->addLayout(tutarlar);
        // The item takes no height from the widget set on it, so the row's size hint is copied
        // over.
        auto *oge = new QListWidgetItem(liste);
        oge->setSizeHint(satir->sizeHint());
        oge->setData(Qt::UserRole, cari);
        liste->setItemWidget(oge, satir);
        QObject::connect(tamamla, &QToolButton::clicked, liste, [ben, cari, yenile] {
            if (!ben)
                return;
            // The coroutine lambda captures nothing and takes its values as parameters. Parameters
            // are copied into the coroutine frame, while captures would die with the temporary
            // lambda at the first suspension.
            [](QPointer<RotaBack> b, QVariantMap c, std::function<void()> y) -> QCoro::Task<void> {
                co_await b->cariRotaTamamla(c);
                if (b && y)
                    y();
            }(ben, cari, yenile);
        });
    }
    QObject::connect(liste, &QListWidget::itemClicked, liste, [ben, yenile](QListWidgetItem *oge) {
        if (!ben)
            return;
        [](QPointer<RotaBack> b, QVariantMap c, std::function<void()> y) -> QCoro::Task<void> {
            co_await b->cariCrmKontrol(c);
            if (b && y)
                y();
        }(ben, oge->data(Qt::UserRole).toMap(), yenile);
    });
    return liste;
}
