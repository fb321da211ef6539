/*
 * Asks for a time of day in a dialog and hands it to the awaiting caller. When a cevaplayici has
 * an answer, that is returned and no dialog is built; otherwise the coroutine waits until the
 * dialog finishes.
 */
#include "KwSaatSecici.h"

#include "KwDialogCevaplayici.h"
#include "KwDialogs.h"
#include "KwDil.h"
#include "KwDiyalog.h"
#include "KwSinyal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

QCoro::Task<std::optional<QTime>> KwSaatSecici::saatSec(
    QWidget *context, QTime baslangic, QString yardim, QString iptalMetni, QString secMetni)
{
    if (KwDialogCevaplayici *c = KwDialogs::cevaplayici()) {
        if (const auto cevap = c->cevap(QStringLiteral("saatSec"), yardim)) {
            // An answer that holds no valid time counts as a cancel.
            if (cevap->isValid() && cevap->toTime().isValid())
                co_return cevap->toTime();
            co_return std::nullopt;
        }
    }
    QPointer<KwDiyalog> d = new KwDiyalog(context, true);
    d->setObjectName(QStringLiteral("kwSaatSecici"));
    d->cerceveli();
    auto *kok = new QVBoxLayout(d);
    auto *yardimEtiketi = new QLabel(yardim);
    yardimEtiketi->setObjectName(QStringLiteral("kwDiyalogBaslik"));
    kok->addWidget(yardimEtiketi);
    auto *saat = new QTimeEdit(baslangic);
    saat->setObjectName(QStringLiteral("saat"));
    saat->setDisplayFormat(QStringLiteral("HH:mm"));
    kok->addWidget(saat);
    auto *satir = new QHBoxLayout;
    satir->addStretch();
    auto *iptal = new QPushButton(iptalMetni.isEmpty() ? KwDil::metin(QStringLiteral("iptal")) : iptalMetni);
    iptal->setObjectName(QStringLiteral("iptalButonu"));
    iptal->setAutoDefault(false);
    auto *sec = new QPushButton(secMetni.isEmpty() ? KwDil::metin(QStringLiteral("sec")) : secMetni);
    sec->setObjectName(QStringLiteral("secButonu"));
    // Shared by the click handler and the coroutine; it stays empty unless the select button is
    // pressed, so every other way of closing returns none.
    auto secilen = std::make_shared<std::optional<QTime>>();
    QObject::connect(iptal, &QPushButton::clicked, d, &QDialog::reject);
    // The time is stored before accept, because accept emits the finished signal the coroutine
    // waits for.
    QObject::connect(sec, &QPushButton::clicked, d, [d, saat, secilen] {
        *secilen = saat->time();
        d->accept();
    });
    satir->addWidget(iptal);
    satir->addWidget(sec);
    kok->addLayout(satir);
    saat->setFocus();
    d->open();
    co_await KwSinyal::bekle(d.data(), &QDialog::finished);
    // The dialog may have gone with its parent during the wait, which QPointer shows as null.
    if (d)
        d->deleteLater();
    co_return *secilen;
}
