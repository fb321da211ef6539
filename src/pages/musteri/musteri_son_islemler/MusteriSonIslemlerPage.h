#pragma once

#include "MusteriSonIslemlerBack.h"

#include <QWidget>
#include <memory>

class KwSearchBar;
class QPushButton;
class QVBoxLayout;

// Picks items from what a customer bought recently, with a quantity and optionally an
// earlier price; hands the rows with a quantity back to document entry.
class MusteriSonIslemlerPage : public QWidget
{
    Q_OBJECT
public:
    explicit MusteriSonIslemlerPage(qint64 cariRef, QWidget *parent = nullptr);

    QCoro::Task<void> sonIslemleriGetir(QString aranan = QString());
    void fisTuruDegistir(int fisTuru);
    void tarihDegistir(const QString &anahtar, const QDateTime &tarih);
    // A good value of a row's quantity field; the field keeps it on junk.
    void miktarYaz(int satir, double miktar);
    void detayTiklandi(int satir, int detay);
    // The strip of earlier transactions of a row as it is shown; empty without the right.
    QVariantList getDetaylar(int satir);
    void tamam();

    int fisTuru() const { return m_fisTuru; }
    const QList<QVariantMap> &satirlar() const { return m_satirlar; }
    const QVariantMap &tarihler() const { return m_tarihler; }
    static bool fiyatlariGorur();

private:
    void ciz();
    QWidget *satirYap(int i);

    MusteriSonIslemlerBack m_back;
    qint64 m_cariRef;
    int m_fisTuru = 5;
    QList<QVariantMap> m_satirlar;
    QVariantMap m_tarihler;
    int m_istek = 0;
    QList<int> m_acik; // rows shown expanded
    KwSearchBar *m_arama;
    QPushButton *m_sekme5;
    QPushButton *m_sekme7;
    QVBoxLayout *m_liste;
};
