#pragma once

#include "TupKimlikKartiBack.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

// The rules of the cylinder card editor without its widgets. An existing card is edited
// as a copy; the caller gets it back only once the service has stored it.
class TupKimlikKartiYonetimPageState : public QObject
{
    Q_OBJECT
public:
    explicit TupKimlikKartiYonetimPageState(std::optional<QVariantMap> kart, QObject *parent = nullptr);

    bool yeni() const;
    // The field list and the local look-ups of an existing card.
    void yukle();
    // A field marked by right: every field of a new card, else only those in the list.
    bool alanKontrol(const QString &hak) const;
    // Choosing "Son Test Tarihi" also sets the next test to midnight ten years on.
    void tarihSec(const QString &anahtar, const QDate &tarih);
    static QDateTime onYilSonra(const QDate &tarih);

    QCoro::Task<void> kaydet();
    // The parts of kaydet, for the page and the tests.
    bool kontrol() const;
    // What was typed or chosen since the card was read or last saved.
    bool kaydedilmemisVar() const;

    QVariantMap kart;
    QVariantMap secilenTur;
    QVariantMap secilenSahip;
    QVariantMap secilenFirma;
    QStringList alanListesi;

    // Installed by the page: the print question and the label page with the stored card.
    std::function<QCoro::Task<bool>()> yazdirSor;
    std::function<QCoro::Task<void>(QVariantMap)> barkodYazdir;

private:
    QVariantMap anlik() const;
    QVariantMap m_kayitli;

Q_SIGNALS:
    void degisti();
    void kartKaydedildi(const QVariantMap &kart);
};
