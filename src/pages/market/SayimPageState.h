#pragma once

#include "BllDepo.h"
#include "BllStokKarti.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"
#include "KavHttp.h"
#include "KavLocalStorage.h"
#include "KwDialogs.h"
#include "OrtakNative.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// The store's counting by barcode and scale without its widgets: the product on display,
// the warehouse, the quantity and the count sent to the service. The page draws from the
// fields when degisti() fires.
class SayimPageState : public QObject
{
    Q_OBJECT
public:
    SayimPageState(qint64 logicalRef, qint64 depoNr, QWidget *baglam, QObject *parent = nullptr);

    const qint64 logicalRef;
    const qint64 depoNr;

    QString aramaMetni;
    QString miktarMetni = QStringLiteral("1");
    QString aciklamaMetni;
    QVariantMap seciliDepo;
    std::optional<QVariantMap> urun;
    bool seriOkumaModu = false;
    bool aramaMesgul = false;
    bool metinKlavyesi = false;
    bool negatif = false;

    // The lookup of the opening product and the warehouse choice, side by side.
    void ac();
    QCoro::Task<void> stokAra(std::optional<QString> aranan = std::nullopt);
    // "urun_sec": a second search waits until the button's own one has ended.
    void urunSecButonu();
    QCoro::Task<void> detayEkle(QVariantMap satir);
    // True when the service took the count.
    QCoro::Task<bool> kaydet();
    QCoro::Task<void> stokDepoMiktarGetir();
    QCoro::Task<void> depoSec();
    QCoro::Task<void> seriMode();
    QCoro::Task<void> barkodOkut();
    void iptal();
    // An item read here waits for its quantity, not yet counted (the product the page was
    // opened for is not one the user has read).
    bool bekleyenUrunVar() const;

    // The value the quantity field took (it refuses junk and keeps the last good one).
    void miktarDegisti(double miktar);
    // The ± button.
    void isaretDegistir();
    void klavyeDegistir();

    // The form fields of one count: the quantity in the item's main unit.
    static KavHttp::Form sayimKaydi(const QVariantMap &urun, const QVariantMap &depo, const QString &aciklama,
        const QVariant &clientId);
    // 24 -> "24.0", 1.5 -> "1.5".
    static QString ondalikMetin(double d);

Q_SIGNALS:
    void degisti();
    // The page moves the focus: to the quantity (its text selected) or to the search field.
    void miktarOdagi();
    void aramaOdagi();

private:
    QCoro::Task<IslemSonucu> gonder(QVariantMap urun);
    QCoro::Task<void> topluEkle(QList<QVariantMap> satirlar);
    void bulunamadi();

    QWidget *m_baglam;
    KavHttp m_http;
    KwDialogs m_dialogs;
    KavLocalStorage m_localStorage;
    FaturaFisIslemleriBack m_back;
    OrtakNative m_native;
    BllDepo m_depo;
    BllStokKarti m_stok;
};
