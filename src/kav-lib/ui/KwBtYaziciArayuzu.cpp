/*
 * Shows the printer choice as a dialog and waits in a coroutine until it is finished. A click on a
 * row stores the choice, redraws the ticks and tries to connect; success closes the dialog,
 * failure leaves it open for another try. The device list and a count of running connections are
 * shared between the dialog's handlers and the waiting call. Messages and alerts are passed on to
 * the kit's dialogs.
 */
#include "KwBtYaziciArayuzu.h"

#include "KavDiyalog.h"
#include "KwDialogs.h"
#include "KwDiyalog.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwSinyal.h"
#include "Static.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>
#include <qcorosignal.h>
#include <qcorotimer.h>

namespace {
constexpr char16_t yaziciGlifi = 0xe8ad;

QCoro::Task<void> satirlariCiz(QPointer<QListWidget> liste, YaziciSecimi *secim, QList<BtCihaz> *cihazlar)
{
    const QList<BtCihaz> yeni = co_await secim->cihazlar();
    // The dialog may have closed during the wait, taking the list widget with it.
    if (!liste)
        co_return;
    *cihazlar = yeni;
    liste->clear();
    for (const BtCihaz &c : yeni) {
        auto *oge = new QListWidgetItem(c.name, liste);
        oge->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // A device with an empty address is never ticked, even when it equals the current choice.
        oge->setCheckState(c == secim->secili && !c.address.isEmpty() ? Qt::Checked : Qt::Unchecked);
    }
}
} // namespace

QCoro::Task<void> KwBtYaziciArayuzu::yaziciSec(YaziciSecimi &secim)
{
    QPointer<QDialog> d = new QDialog(KwDialogs::dContext());
    d->setObjectName(QStringLiteral("yaziciSecimi"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(Static::getLangData(QStringLiteral("Yazıcılar")));
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(yaziciGlifi, QColor(Qt::darkGreen)));
    auto *baslik = new QLabel(Static::getLangData(QStringLiteral("Yazıcılar")));
    baslik->setAlignment(Qt::AlignCenter);
    QFont f = baslik->font();
    f.setBold(true);
    baslik->setFont(f);
    auto *tamam = new QToolButton;
    tamam->setObjectName(QStringLiteral("tamamButonu"));
    tamam->setIcon(KwIkon::ikon(KwIkon::onay, Static::renkGetir()));
    QObject::connect(tamam, &QToolButton::clicked, d, &QDialog::accept);
    auto *ust = new QHBoxLayout;
    ust->addWidget(ikon);
    ust->addWidget(baslik, 1);
    ust->addWidget(tamam);
    auto *liste = new QListWidget;
    liste->setObjectName(QStringLiteral("yaziciListesi"));
    auto *l = new QVBoxLayout(d);
    l->addLayout(ust);
    l->addWidget(liste);
    d->resize(360, 320);

    auto cihazlar = std::make_shared<QList<BtCihaz>>();
    // A connection under way uses the choice: the call waits for it before it returns.
    auto calisan = std::make_shared<int>(0);
    QPointer<QListWidget> listeP = liste;
    QObject::connect(liste, &QListWidget::itemClicked, d, [&secim, d, listeP, cihazlar, calisan](QListWidgetItem *oge) {
        const int i = listeP->row(oge);
        // One connection at a time: clicks are ignored until the running one has ended.
        if (i < 0 || i >= cihazlar->size() || *calisan > 0)
            return;
        const BtCihaz c = cihazlar->at(i);
        // The lambda captures nothing and takes its state as parameters, because a coroutine keeps
        // its parameters across waits, while captures would go with the temporary lambda.
        [](YaziciSecimi *s, BtCihaz c, QPointer<QDialog> d, QPointer<QListWidget> liste,
            std::shared_ptr<QList<BtCihaz>> cihazlar, std::shared_ptr<int> calisan) -> QCoro::Task<void> {
            ++*calisan;
            s->secili = c;
            // Moves the tick to the clicked row before the connection attempt, which may take a
            // while.
            co_await satirlariCiz(liste, s, cihazlar.get());
            const bool baglandi = co_await s->sec(c);
            // Draws again so the ticks match what secili holds after the failed attempt.
            if (!baglandi && liste)
                co_await satirlariCiz(liste, s, cihazlar.get());
            --*calisan;
            if (baglandi && d)
                d->accept();
        }(&secim, c, d, listeP, cihazlar, calisan);
    });
    d->open();
    KwDiyalog::tuslariAl(d);
    co_await satirlariCiz(listeP, &secim, cihazlar.get());
    if (d)
        co_await KwSinyal::bekle(d.data(), &QDialog::finished);
    // The click coroutine holds a pointer to secim, which belongs to the caller. Closing the
    // dialog does not stop it, so the count is checked every 50 ms until it reaches zero.
    while (*calisan > 0)
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
}

void KwBtYaziciArayuzu::bilgi(const QString &baslik, const QString &mesaj, int sureMs, const QColor &renk)
{
    KwDialogs::snackBar(baslik, mesaj, sureMs, renk);
}

void KwBtYaziciArayuzu::uyari(const QString &baslik, const QString &mesaj)
{
    KavDiyalog::uyar(baslik, mesaj);
}
