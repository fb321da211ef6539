#pragma once

#include "BllKullanici.h"
#include "IslemSonucu.h"
#include "KavHttp.h"
#include "PersonelBack.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

// The users of the personnel list, their search and the cloud upload, without widgets.
class PersonellerPageState
{
public:
    // The cash desks and warehouses, then the users; nothing without the right.
    QCoro::Task<void> init();
    // All users and the shown ones become the service's list; a search is not applied again.
    // A read that gives no list keeps the rows shown and says why (yuklemeHatasi).
    QCoro::Task<void> personelListesiMetod();
    // Deletes the user on the service (BllKullanici::personelSil); a user without the right,
    // or a non-administrator on an administrator, sends nothing and gets a failure.
    QCoro::Task<std::optional<IslemSonucu>> personelSil(QVariantMap personel);
    // The users whose name holds the text, both sides folded the Turkish way; "" shows all.
    void personelAra(const QString &aranan);

    // "Y : code  |  K : cash desk  |  D : warehouse" of a row, each part only when it has a
    // value; "" when none has.
    QString altSatir(const QVariantMap &personel) const;
    static QString yetkiMetni(const QVariantMap &personel);
    // The cash desks in use (ACTIVE 0 or missing), in their order.
    QVariantList aktifKasalar() const;

    // The rows that the cloud upload sends: copies with the sign-in name and password
    // enciphered and the telephone of the properties; none when any row cannot be made.
    static std::optional<QVariantList> bulutSatirlari(const QList<QVariantMap> &personeller);
    // Builds the form and posts it; none, and nothing sent, when the form cannot be made.
    QCoro::Task<std::optional<IslemSonucu>> kullanicilariBulutaGonder();
    // Title and message of the upload's outcome.
    static QPair<QString, QString> bulutSonucu(const std::optional<IslemSonucu> &cevap);

    PersonelBack &back() { return m_back; }

    QList<QVariantMap> kasalar;
    QList<QVariantMap> depolar;
    QList<QVariantMap> personeller;
    QList<QVariantMap> gosterilenler;
    // The newest read of the users failed; its reason ("" when none is known).
    bool yuklemeHatasi = false;
    QString hataNedeni;

private:
    PersonelBack m_back;
};
