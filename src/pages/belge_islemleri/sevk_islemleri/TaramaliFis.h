#pragma once

#include "BllDepo.h"
#include "BllStokFis.h"
#include "KwKaydetEylemi.h"
#include "LINE_DETAILS.h"
#include "M_SERILOT_BELGE.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// The scan and the send of a slip screen (warehouse transfer, demand fulfilment, other
// material slips, stock slip check). A typed, scanned or picked code is looked up by the
// scan action and the products found go to the screen's pending lines; the slip goes by the
// send action. Each action runs one request at a time: while it travels, its field, camera
// and buttons are off and a second call is dropped. A transfer always goes under a resend
// key, so a slip whose answer was lost is kept and goes again as it first went.
class TaramaliFis : public QObject
{
    Q_OBJECT
public:
    // A product a serial/lot or variant code led to.
    struct Bulunan
    {
        QVariantMap urun;
        std::optional<M_SERILOT_BELGE> seriLot;
        std::optional<QVariantMap> varyant;
    };
    explicit TaramaliFis(QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    // The screen's lookup of a text; the products it finds go to the screen's lines.
    std::function<QCoro::Task<void>(QString metin)> ara;
    // Writes one product a serial/lot or variant led to.
    std::function<QCoro::Task<void>(Bulunan b)> ekle;

    KwKaydetEylemi *taramaEylemi() const { return m_tarama; }
    KwKaydetEylemi *gonderimEylemi() const { return m_gonderim; }

    // The lookup under the scan action; false when one was under way and the text dropped.
    QCoro::Task<bool> tara(QString metin);
    // The camera's code, then its lookup.
    QCoro::Task<void> barkodOkut();
    // The slip's send under the send action; false when a send was under way.
    QCoro::Task<bool> gonder(KwKaydetEylemi::Is is);

    // Serial/lot, then variant codes in warehouse depoNr: one found goes straight on, several
    // open their picker. varyantHerZaman: the variants are asked for also when serial/lots
    // were found; eskiServisSeriOkunmaz: an older service (no version) answers serial/lots
    // the screen cannot read.
    QCoro::Task<void> seriVaryantAra(
        QString metin, QString depoNr, bool varyantHerZaman = false, bool eskiServisSeriOkunmaz = false);

    // The slip header's FIS_NO, BELGE_NO, ACIKLAMA1, ACIKLAMA2, SPECODE and TARIH.
    static void basligiYaz(const QVariantMap &baslik, DepoTransferSecenekleri &s);
    static void basligiYaz(const QVariantMap &baslik, StokFisSecenekleri &s);
    // Sends the lines as one transfer kept under `anahtar` until it is answered, and says how
    // it went; true when the service took it.
    static QCoro::Task<bool> transferGonder(
        qint64 kaynakDepo, qint64 hedefDepo, LINE_DETAILS satirlar, DepoTransferSecenekleri s, QString anahtar);

private:
    KwKaydetEylemi *m_tarama;
    KwKaydetEylemi *m_gonderim;
};
