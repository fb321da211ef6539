/*
 * Presents dialogs as awaitable tasks that finish with the user's answer. The alerts and the snack
 * bar are passed on to KwDialogs, while islemSec() builds its own dialog: a heading with a button,
 * then one pressable row per option. All its press handlers share one string with the waiting
 * coroutine, which reads it once the dialog has finished.
 */
#include "KwKavDiyalog.h"

#include "KwButton.h"
#include "KwDialogCevaplayici.h"
#include "KwDialogs.h"
#include "KwDiyalog.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwSinyal.h"
#include "KwTiklanabilir.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

QCoro::Task<bool> KwKavDiyalog::showAlert(QString baslik, QString metin, bool soru)
{
    // The helper lives in the coroutine frame. Awaiting here, rather than handing back the inner
    // task, keeps it alive until the answer is in.
    KwDialogs d;
    co_return co_await d.showAlert(nullptr, baslik, metin, soru);
}

QCoro::Task<int> KwKavDiyalog::showRadioAlert(
    QString baslik, QVariantList satirlar, QString key, QString field, QVariant secili)
{
    KwDialogs d;
    // The argument order differs from this method's own: the selected value comes before field,
    // and key goes last.
    co_return co_await d.showRadioAlert(nullptr, baslik, satirlar, secili, field, key);
}

void KwKavDiyalog::snackBar(const QString &baslik, const QString &metin, int sureMs)
{
    KwDialogs::snackBar(baslik, metin, sureMs);
}

QCoro::Task<QString> KwKavDiyalog::islemSec(
    QString baslik, QString aciklama, QString butonMetni, QString baslikCevabi, QVariantList secenekler)
{
    // A registered answerer may reply for this title, and then no dialog is built; without a reply
    // the dialog opens as usual.
    if (KwDialogCevaplayici *c = KwDialogs::cevaplayici())
        if (const auto cevap = c->cevap(QStringLiteral("islemSec"), baslik))
            co_return cevap->toString();
    QWidget *kok = navigatorKey() ? navigatorKey()->baglam() : nullptr;
    QPointer<KwDiyalog> d = new KwDiyalog(kok, true);
    d->setObjectName(QStringLiteral("kwIslemSecimi"));
    d->cerceveli();
    d->setAttribute(Qt::WA_DeleteOnClose);
    // Shared by the handlers and the coroutine. It starts as a null string, which means that
    // nothing was chosen.
    auto secildi = std::make_shared<QString>();
    auto kapat = [d, secildi](const QString &deger) {
        *secildi = deger;
        if (d)
            d->accept();
    };
    auto *kolon = new QVBoxLayout(d);
    auto *baslikAlani = new KwTiklanabilir;
    baslikAlani->setObjectName(QStringLiteral("kwIslemSecimiBaslik"));
    auto *baslikSatiri = new QHBoxLayout(baslikAlani);
    auto *metinler = new QVBoxLayout;
    auto *ad = new QLabel(baslik);
    ad->setStyleSheet(QStringLiteral("font-weight:700;"));
    metinler->addWidget(ad);
    metinler->addWidget(new QLabel(aciklama));
    baslikSatiri->addLayout(metinler, 1);
    KwButton::Ayarlar buton;
    buton.child = butonMetni;
    buton.onPressed = [kapat, baslikCevabi] { kapat(baslikCevabi); };
    auto *duzenle = new KwButton(buton);
    duzenle->setObjectName(QStringLiteral("kwIslemSecimiButon"));
    baslikSatiri->addWidget(duzenle);
    // A press on the heading gives the same answer as the button inside it.
    QObject::connect(baslikAlani, &KwTiklanabilir::tiklandi, d, [kapat, baslikCevabi] { kapat(baslikCevabi); });
    kolon->addWidget(baslikAlani);
    for (const QVariant &v : secenekler) {
        const QVariantMap e = v.toMap();
        auto *ayrac = new QFrame;
        ayrac->setFrameShape(QFrame::HLine);
        kolon->addWidget(ayrac);
        auto *secenek = new KwTiklanabilir;
        secenek->setObjectName(e.value(QStringLiteral("buttonID")).toString());
        auto *satir = new QHBoxLayout(secenek);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(e.value(QStringLiteral("icon")).toString()),
            e.value(QStringLiteral("color")).value<QColor>(), 24));
        satir->addWidget(ikon);
        satir->addWidget(new QLabel(e.value(QStringLiteral("label")).toString()), 1);
        // An option without a buttonID gives a null string, so choosing it reads like closing the
        // dialog without a choice.
        const QString deger = e.value(QStringLiteral("buttonID")).toString();
        QObject::connect(secenek, &KwTiklanabilir::tiklandi, d, [kapat, deger] { kapat(deger); });
        kolon->addWidget(secenek);
    }
    // open() returns at once; the wait is the co_await on finished below, which leaves the event
    // loop running.
    d->open();
    const auto kapanis = co_await KwSinyal::bekle(d.data(), &QDialog::finished);
    if (!kapanis || secildi->isNull())
        co_return QString();
    co_return *secildi;
}
