#pragma once

#include "BllStokKarti.h"
#include "KwDialogs.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

// The material needs of one recipe for a typed quantity, and the stock of every material
// per warehouse. The working keys go into the page's own copies of the lines, never into
// the recipe it was opened with. No widget code.
class UretimIhtiyacPageState : public QObject
{
    Q_OBJECT
public:
    explicit UretimIhtiyacPageState(const QVariantMap &recete, QObject *parent = nullptr);

    QPointer<QWidget> baglam;

    const QVariantMap &master() const { return m_master; }
    // Every line with its working keys (TAMOUNT, one key per warehouse, KARSILANAN_MIKTAR, KALAN_FARK).
    const QList<QVariantMap> &satirlar() const { return m_satirlar; }
    // The lines of the table: all but the main product.
    QList<QVariantMap> tabloSatirlari() const;
    const std::optional<QVariantMap> &anaUrun() const { return m_anaUrun; }
    const QStringList &sutunAnahtarlari() const { return m_anahtarlar; }
    const QStringList &sutunBasliklari() const { return m_basliklar; }
    QString baslik() const;

    // One stock row counted in the line's unit: AMOUNT × CONVFACT2 / CONVFACT1; a missing
    // or zero CONVFACT1 counts as 1.
    static double stokMiktari(const QVariantMap &stokSatiri);

    QCoro::Task<void> ihtiyacHesapla(QString miktarMetni);

Q_SIGNALS:
    void degisti();

private:
    QVariantMap m_master;
    QList<QVariantMap> m_satirlar;
    std::optional<QVariantMap> m_anaUrun;
    QStringList m_anahtarlar;
    QStringList m_basliklar;
    bool m_calisiyor = false;
    BllStokKarti m_stok;
    KwDialogs m_dialogs;
};
