#pragma once

#include "BllTupKimlikKarti.h"
#include "BllViewStokKarti.h"
#include "DolumBack.h"
#include "FaturaFisIslemleriTupBack.h"
#include "LINE_DETAILS.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class OrtakNative;

// One filling run: the ramp, the scans with the ramp's checks (test date, one gas per run,
// the ramp's gas list) before the module checks of DLM, the refused cards and the approval
// as one batch. No widget code; the page listens to degisti().
class DolumOperasyonuPageState : public QObject
{
    Q_OBJECT
public:
    explicit DolumOperasyonuPageState(QObject *parent = nullptr);
    ~DolumOperasyonuPageState() override;

    // The page the dialogs and pickers open over.
    QPointer<QWidget> baglam;

    QString aramaMetni;
    int odakIstegi = 0;
    QVariantMap secilenRampa; // {ID -1, RAMPA_ADI "Seçilmedi"} until one is chosen
    QList<QVariantMap> rampalar;
    LINE_DETAILS detaylar;
    QList<QVariantMap> satirGruplari; // {SPECODE2, DETAYLAR}, the newest cylinder first
    // Bumped at each change of satirGruplari; when a scan only put its cylinder in front,
    // tekEklenenSurum is the version before it (else -1): the page adds that one row.
    qint64 grupSurumu = 0;
    qint64 tekEklenenSurum = -1;
    QList<QVariantMap> eklenemeyenler;
    // A batch is being posted: a second approval waits for nothing and sends nothing.
    bool onayBekliyor = false;

    FaturaFisIslemleriTupBack &back() { return *m_back; }
    DolumBack &dolumBack() { return m_dolum; }
    qint64 secilenRampaId() const;
    // Lines not yet posted, or refused cylinders: leaving loses the ramp and the refused list,
    // and a screen reopened over lines has no ramp to approve them with.
    bool gonderilmemisVar() const { return !detaylar.DETAYLAR.isEmpty() || !satirGruplari.isEmpty() || !eklenemeyenler.isEmpty(); }
    // The ramp box: open while no ramp is chosen, or while the run has no lines.
    bool rampaSecilebilir() const;

    QCoro::Task<void> initState();
    // Offers again the gas transfers of posted batches that did not go.
    QCoro::Task<void> gazTransferleriniSor();
    QCoro::Task<void> rampalariGetir();
    QCoro::Task<void> detayListele();
    QCoro::Task<void> tupStokAra(QString barkod = QString());
    QCoro::Task<void> barkod();
    QCoro::Task<void> detayEkle(QVariantMap kart);
    void eklenemeyenTupListesineKayitEkle(QVariantMap kart, qint64 neden);
    QCoro::Task<void> eklenemeyenlerdenCikar(QList<QVariantMap> kartlar);
    QCoro::Task<void> onSlidableActionTap(QVariantMap grup, QString aksiyon);
    // The cylinders of the user's warehouse; each pick passes the ramp's checks first.
    QCoro::Task<void> depodakiTupler();
    // A choice over lines must fill the run's gas; true when it was taken.
    bool rampaSec(qint64 id);
    QCoro::Task<void> onayla();

    // The ramp's three checks for one card: 0 passed; after its message and sound 1 past its
    // test, 2 a second gas, 3 a gas the ramp does not fill.
    int rampaKontrolleri(const QVariantMap &kart, const QList<QVariantMap> &kullanimlar);
    // Whether the ramp fills this usage's gas.
    static bool rampaGaziDoldurur(const QVariantMap &rampa, const QVariantMap &kullanim);
    static bool rampaGaziDoldurur(const QVariantMap &rampa, qint64 gaz, bool kendiGazi);
    static QVariantMap bosRampa();

Q_SIGNALS:
    void degisti();
    void kapat();

private:
    QVariantMap tupUrunu(const QVariantMap &kart) const;
    // After an admitted scan: its cylinder's lines alone, or all of them again when anything
    // else was written since they were read.
    QCoro::Task<void> eklenenTupuListele(QString seri, qint64 oncekiYazim);
    void yenile();

    std::unique_ptr<FaturaFisIslemleriTupBack> m_back;
    DolumBack m_dolum;
    BllTupKimlikKarti m_tkk;
    BllViewStokKarti m_viewStok;
    std::unique_ptr<OrtakNative> m_native;
    FaturaFisIslemleriTupBack::Okuma m_okuma;
};
