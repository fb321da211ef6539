// Output of BtYazici: the Bluetooth thermal printer and the PDF print.
#include "BtYazici.h"

#include "BtYaziciArayuzu.h"
#include "Ortak.h"
#include "Static.h"
#include "YuklemeGostergesi.h"

#include <QDebug>
#include <QTimer>
#include <chrono>
#include <qcorotimer.h>

namespace {
// Falls back to the default when the setting is missing, null or not convertible to a whole
// number. A stored 0 converts and is kept, so it is not confused with an unset value.
int ayar(const char *k, int varsayilan)
{
    const QVariant v = Static::ayarlarJson().value(QLatin1String(k));
    bool ok = false;
    const int n = v.toInt(&ok);
    return v.isNull() || !ok ? varsayilan : n;
}
} // namespace

// Printing ends here in every case: exceptions from rendering or output are logged and not passed
// on, so the caller cannot tell a failed printout from a finished one.
QCoro::Task<void> BtYazici::fisYazdir(FisYazdirmaIstegi istek)
{
    try {
        // Texts that come ready in the request are printed as they are; only an empty list leads
        // to rendering by belge or tahsilat.
        QStringList metinler = istek.tasarimlar;
        if (metinler.isEmpty()) {
            QString m;
            if (istek.belgeTur == 2)
                m = co_await tahsilat(istek.belgeId, istek.dovizKuru, istek.eskiBakiye, istek.fisDetaylari, istek.imza,
                    istek.tasarimId, istek.yeniBakiye);
            else if (istek.belgeTur == 1)
                m = co_await belge(istek.belgeId, istek.islemTuru, istek.eskiBakiye, istek.fis, istek.fisDetaylari,
                    istek.imza, istek.tasarimId, istek.teklifTur.value_or(0), istek.yeniBakiye);
            else
                co_return;
            // A missing document gives no text, and no blank page is printed for it.
            if (m.isEmpty())
                co_return;
            metinler << m;
        }
        // Types other than 0, 1 and 3 print nothing. Each text is awaited before the next begins,
        // so the printouts keep their order.
        const int tur = yaziciTuru();
        for (const QString &m : std::as_const(metinler)) {
            if (tur == 0)
                co_await btCikti(m, static_cast<int>(metinler.size()));
            else if (tur == 1 || tur == 3)
                co_await pdfCikti(m);
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "Printing ended:" << e.what();
    } catch (...) {
        qWarning() << "Printing ended";
    }
}

// The text is a reference in a coroutine, so the caller must keep it alive until the task ends;
// fisYazdir does so by awaiting it.
QCoro::Task<void> BtYazici::btCikti(const QString &metin, int metinSayisi)
{
    const bool bagli = (co_await BtYaziciBaglantisi::aktif().bagliMi()).value_or(false);
    const bool otomatik = Static::ayarlarJson().value(QStringLiteral("OTOMATIK_BT_YAZICI_SECIMI"), true).toBool();
    // With automatic choice off, a single text asks for the printer even when one is connected.
    // Several texts reuse the open link, so the user is not asked again for each.
    if (!bagli || (!otomatik && metinSayisi == 1))
        co_await selectPrinterDevice();
    co_await setPrinter(metin);
}

QCoro::Task<void> BtYazici::pdfCikti(QString metin)
{
    const QString stil = co_await defaultTasarimlar(QStringLiteral("bootstrap"));
    // 8 is the length of the header tag being replaced. Only the first one gets the style, and a
    // text without it is printed unstyled.
    const qsizetype i = metin.indexOf(QStringLiteral("<header>"));
    if (i >= 0)
        metin.replace(i, 8, QStringLiteral("<header><style>") + stil + QStringLiteral("</style>"));
    QMap<QString, QString> alanlar;
    alanlar.insert(QStringLiteral("size"), QString::number(ayar("PDF_SAYFA_TIPI", 0)));
    alanlar.insert(QStringLiteral("orientation"), QString::number(ayar("PDF_SAYFA_YONU", 0)));
    co_await Ortak::pdfYazdir(metin, alanlar);
}

QCoro::Task<void> BtYazici::setPrinter(QString metin)
{
    BtYaziciBaglantisi &bag = BtYaziciBaglantisi::aktif();
    // The link is tested again because the choice may have been dismissed or the connection may
    // have failed; then nothing is sent.
    if ((co_await bag.bagliMi()).value_or(false))
        co_await bag.yazdir(metin, 10, 10);
}

QCoro::Task<BtCihaz> BtYazici::selectPrinterDevice()
{
    YaziciSecimi secim;
    secim.cihazlar
        = []() -> QCoro::Task<QList<BtCihaz>> { co_return co_await BtYaziciBaglantisi::aktif().eslesmisCihazlar(); };
    // The callback refers to the local secim, which lives until the awaited dialog ends. The
    // device is stored before connecting, so the returned one may have failed to connect.
    secim.sec = [this, &secim](BtCihaz c) -> QCoro::Task<bool> {
        secim.secili = c;
        co_return co_await bluetoothDeviceConnect(c);
    };
    co_await BtYaziciArayuzu::aktif().yaziciSec(secim);
    co_return secim.secili;
}

QCoro::Task<bool> BtYazici::bluetoothDeviceConnect(BtCihaz cihaz)
{
    // The overlay opens right after this step, not awaited.
    QTimer::singleShot(0, [] { YuklemeGostergesi::aktif().showLoading(Static::getLangData(QStringLiteral("Bağlantı sağlanıyor."))); });
    bool sonuc = false;
    // deviceDisconnect handles a failing disconnect itself, but its query of the link state can
    // still throw.
    try {
        co_await deviceDisconnect();
    } catch (...) {
        // A failed disconnect does not stop the new connection.
    }
    // A precise timer: a coarse one may fire up to 5% early.
    QTimer bekleme;
    bekleme.setTimerType(Qt::PreciseTimer);
    bekleme.setSingleShot(true);
    // The wait also returns control to the event loop, which lets the queued overlay open before
    // kapat closes it.
    bekleme.start(baglantiBeklemeMs);
    co_await bekleme;
    try {
        sonuc = co_await BtYaziciBaglantisi::aktif().baglan(cihaz);
    } catch (...) {
        // An exception counts as a failed connection, so the overlay is still closed and the
        // warning shown.
        sonuc = false;
    }
    YuklemeGostergesi::aktif().kapat();
    if (sonuc)
        BtYaziciArayuzu::aktif().bilgi(
            Static::getLangData(QStringLiteral("Bilgi")), Static::getLangData(QStringLiteral("Bağlantı Başarılı.")), 1000,
            QColor(Qt::green));
    else
        BtYaziciArayuzu::aktif().uyari(Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("Bağlantı sağlanamadı. BT veya Cihazın açık olduğundan lütfen emin olun.")));
    co_return sonuc;
}

QCoro::Task<bool> BtYazici::deviceDisconnect()
{
    BtYaziciBaglantisi &bag = BtYaziciBaglantisi::aktif();
    // No open link, or no answer about it, counts as already disconnected.
    if (!(co_await bag.bagliMi()).value_or(false))
        co_return true;
    // A failed disconnect is reported as such, not as done.
    bool kesildi = false;
    try {
        kesildi = co_await bag.baglantiyiKes();
    } catch (...) {
        kesildi = false;
    }
    co_return kesildi;
}
