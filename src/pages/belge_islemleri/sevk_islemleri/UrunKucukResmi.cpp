/*
 * Puts an item's picture in a fixed-size tappable box; a tap asks for the item's picture names
 * and, once they arrive, hands them to the image dialog over the page.
 */
#include "UrunKucukResmi.h"

#include "BllResim.h"
#include "KwAgResmi.h"
#include "KwDialogs.h"
#include "KwTiklanabilir.h"

#include <QPointer>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

namespace {

QCoro::Task<void> resimleriGoster(QPointer<QWidget> sayfa, qint64 ref)
{
    BllResim resim;
    const QStringList adlar = co_await resim.stokCariResimleriGetir(ref, 1);
    // The page can close while the names travel; the dialog needs it as parent, so a closed page
    // ends the work here.
    if (!sayfa)
        co_return;
    KwDialogs dialogs;
    co_await dialogs.showImageDetails(sayfa, adlar, ref, 1);
}

} // namespace

QWidget *UrunKucukResmi::olustur(QWidget *sayfa, const QVariant &urunRef, int boyut)
{
    auto *kutu = new KwTiklanabilir;
    kutu->setObjectName(QStringLiteral("urunKucukResmi"));
    kutu->setFixedSize(boyut, boyut);
    auto *l = new QVBoxLayout(kutu);
    l->setContentsMargins(0, 0, 0, 0);
    const ResimOgesi oge = BllResim().resimGetirWidget(urunRef, 1, 200);
    auto *resim = new KwAgResmi(oge.adres, boyut, oge.yedekResim);
    resim->setFixedHeight(boyut);
    l->addWidget(resim);
    const qint64 ref = urunRef.toLongLong();
    // The box is the connection's context, so the tap handler goes with it.
    QObject::connect(kutu, &KwTiklanabilir::tiklandi, kutu, [p = QPointer<QWidget>(sayfa), ref] {
        if (p)
            resimleriGoster(p, ref);
    });
    return kutu;
}
