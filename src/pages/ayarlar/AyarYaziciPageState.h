#pragma once

#include "BllYaziciTasarimi.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <qcoro/qcorotask.h>

// The printer tab: the designs offered per document kind, their download, and the writes
// of the tab's keys into the device settings.
class AyarYaziciPageState
{
public:
    enum Tur { Fatura, Siparis, Irsaliye, Tahsilat, TupTeslim, TurSayisi };

    struct Kutu
    {
        QString baslik; // language key
        QString anahtar;
        Tur tur;
    };
    // The design boxes of the tab, in their order; quotations and transfers use invoice designs.
    static const QList<Kutu> &kutular();

    // The designs of each kind, a design of kind "-1" in all of them, in list order.
    static QList<QVariantList> ayir(const QVariantList &tasarimlar);

    // Fills the lists from the stored designs; an empty table changes nothing.
    void yaziciTasarimlariGetir();
    // Downloads the designs, then loads them again; a failed download keeps the stored ones.
    QCoro::Task<void> yaziciTasarimlariSync();
    // A host name or an address, nothing more: no port, path, query, user part or blank.
    static bool gecerliAdres(const QString &metin);
    // The address names this machine: the user's name and password do not leave it.
    static bool buMakine(const QString &metin);
    // Writes YAZICI_SERVIS_ADRESI when the text is a valid address; true when written.
    static bool servisAdresiYaz(const QString &metin);

    QVariantList liste(Tur tur) const { return m_listeler.value(tur); }

private:
    BllYaziciTasarimi m_depo;
    QList<QVariantList> m_listeler = QList<QVariantList>(TurSayisi);
};
