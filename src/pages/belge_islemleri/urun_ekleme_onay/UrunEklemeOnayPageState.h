#pragma once

#include "KavHttp.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// The variant picker's state: the product's features, the variant-value links and the
// variants from the service, the chosen feature values and the entered quantities.
class UrunEklemeOnayPageState : public QObject
{
    Q_OBJECT
public:
    UrunEklemeOnayPageState(QVariantMap stokKarti, bool tekliSecim, QObject *parent = nullptr);

    // Starts the three calls together; each answer fills its own list when it arrives.
    void yukle();
    QCoro::Task<void> ozellikleriGetir();
    QCoro::Task<void> baglantilariGetir();
    QCoro::Task<void> varyantlariGetir();

    // A value chip (NAME, LOGICALREF, CHARCODEREF) tapped.
    void degerTiklandi(const QVariantMap &deger);
    void secilenOzelliklereGoreVaryantListesi();
    QCoro::Task<void> sadeceStoktakileriDegistir();
    void miktarYaz(int gosterilenSira, double miktar);
    // The chosen variants, or none after a refusal alert.
    QCoro::Task<std::optional<QVariantList>> onayla(QWidget *context);

    bool secili(const QVariantMap &deger) const;
    static double toplamMiktar(const QVariantMap &varyant);

    bool genis = true;
    int sadeceStoktakiler = 0;
    const QVariantMap &stokKarti() const { return m_stokKarti; }
    const QList<QVariantMap> &ozellikler() const { return m_ozellikler; }
    const QList<QVariantMap> &baglantilar() const { return m_baglantilar; }
    const QList<QVariantMap> &tumVaryantlar() const { return m_tumVaryantlar; }
    const QList<QVariantMap> &varyantlar() const { return m_varyantlar; }
    const QList<QVariantMap> &secimler() const { return m_secimler; }
    // The values listed in a feature's KOD_JSON.
    static QList<QVariantMap> degerler(const QVariantMap &ozellik);

Q_SIGNALS:
    void degisti();

private:
    QCoro::Task<std::optional<QList<QVariantMap>>> liste(QString yol, KavHttp::Form form);

    std::shared_ptr<KavHttp> m_http = std::make_shared<KavHttp>();
    QVariantMap m_stokKarti;
    bool m_tekliSecim;
    QList<QVariantMap> m_ozellikler;
    QList<QVariantMap> m_baglantilar;
    QList<QVariantMap> m_tumVaryantlar;
    QList<QVariantMap> m_varyantlar;
    QList<QVariantMap> m_secimler;
    int m_varyantIstegi = 0;
};
