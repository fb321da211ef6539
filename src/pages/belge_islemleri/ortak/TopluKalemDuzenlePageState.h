#pragma once

#include "BllSiparisDetay.h"
#include "BllStokFiyat.h"
#include "M_CLCARD.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

class QWidget;

// One price list group code and one VAT rate for every pending line of the document being
// entered. Writes the stored lines; the entry screen lists them again when the page closes.
class TopluKalemDuzenlePageState : public QObject
{
    Q_OBJECT
public:
    // satirlar: the entry screen's lines as maps (PK_ID, STOCKREF, UOMREF, VAT, VATINC);
    // fiyatTipi: the price type of the document's direction (2 sales, 1 purchase).
    TopluKalemDuzenlePageState(M_CLCARD cari, QVariantList satirlar, qint64 fiyatTipi, QObject *parent = nullptr);

    // The page the picker opens over.
    QPointer<QWidget> baglam;

    const M_CLCARD cari;
    const QVariantList satirlar;
    const qint64 fiyatTipi;
    // Empty: no price changes.
    QString grupKodu;
    // {secilenKdvOrani, kdvDegistir}
    QVariantMap degerler;

    // The rights that offer the two rows.
    static bool fiyatYetkisi();
    static bool kdvYetkisi();

    QCoro::Task<void> belgeKodTanimSecModal();
    void grupKoduSil();
    void kdvDegistir(bool acik);
    // The rate field's value (the field refuses junk and keeps the last rate).
    void kdvOraniYazildi(double oran);

    // Writes the changes, one update per line, and asks the page to close. Nothing chosen
    // (or nothing the user may change): false, nothing written, the page stays.
    bool islemiTamamla();

Q_SIGNALS:
    void degisti();
    void kapat();

private:
    // The columns one line gets; empty when nothing changes on it.
    QVariantMap degisiklik(const QVariantMap &satir, const QList<QVariantMap> &fiyatlar, bool fiyat, bool kdv) const;

    BllStokFiyat m_stokFiyat;
    BllSiparisDetay m_siparisDetay;
};
