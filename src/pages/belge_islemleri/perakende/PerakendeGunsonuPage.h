#pragma once

#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class KwTable;

// The salesman's day-end report: the transaction kinds and their amounts, and the print of
// the report with the day's product totals to the device service's printer. The page loads
// both itself, so that a failed load is said on it and can be tried again there.
class PerakendeGunsonuPage : public QWidget
{
    Q_OBJECT
public:
    explicit PerakendeGunsonuPage(qint64 satisElemani, QWidget *parent = nullptr);
    // {satisElemani}: the salesman's reference.
    static QWidget *argumanlardan(const QVariantMap &a);

    // The print message; none without report rows.
    static std::optional<QVariantMap> yazdirmaMesaji(
        const QList<QVariantMap> &rapor, const QList<QVariantMap> &stokHareketleri);
    void yazdir();

    QCoro::Task<void> yukle();
    const QList<QVariantMap> &rapor() const { return m_rapor; }
    const QList<QVariantMap> &stokHareketleri() const { return m_stokHareketleri; }
    // Set while the newest load has failed; the rows of the one before stay.
    std::optional<KwYuklemeHatasi> yuklemeHatasi;

Q_SIGNALS:
    void yuklendi();

private:
    void ciz();

    qint64 m_satisElemani;
    QList<QVariantMap> m_rapor;
    QList<QVariantMap> m_stokHareketleri;
    bool m_yuklendi = false;
    KwListeParcalari::YuklemeSirasi m_sira;
    QWidget *m_hataYeri = nullptr;
    QWidget *m_bos = nullptr;
    KwTable *m_tablo = nullptr;
};
