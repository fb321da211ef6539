#pragma once

#include "IslemSonucu.h"
#include "PersonelBack.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

// The record of the personnel editor, its option lists, its checks and its save.
class PersonelEkleGuncellePageState
{
public:
    // A record not saved yet. It starts as a user-defined user: an administrator is chosen.
    static QVariantMap yeniKayit();

    // The option lists, then the service's record of the row; false when the row's record
    // cannot be read (the editor must not save defaults over it), and with no request at
    // all when the user may not add or change users.
    QCoro::Task<bool> init(std::optional<QVariantMap> personel);
    // The personnel the user can be attached to: "Seçiniz" first, never the record itself.
    QVariantList bagliPersonelSecenekleri() const;
    // -1 ("Seçiniz") leaves the record without a parent.
    void parentAta(const QVariant &deger);

    // One line per missing field, each ended by "\n\r"; empty when the record can be saved.
    static QString boslukKontrol(const QVariantMap &kayit);
    // The user may save the record: the add or update right, and an administrator's record
    // (or one made administrator) only by an administrator.
    bool kaydedilebilir() const;
    // A failure, and nothing sent, when the record may not be saved.
    QCoro::Task<IslemSonucu> personelEkleGuncelle();

    QVariantMap kayit = yeniKayit();
    QList<QVariantMap> kasalar;
    QList<QVariantMap> depolar;
    QList<QVariantMap> personeller;
    QList<QVariantMap> departmanlar;
    QList<QVariantMap> satisPersonelleri;
    // The answer of the record's read, for the message when it gave no record.
    IslemSonucu okumaCevabi;

private:
    PersonelBack m_back;
    QVariantMap m_okunan; // the service's record as read: its authority before any choice
};
