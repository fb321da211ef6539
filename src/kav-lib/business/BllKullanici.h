#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"
#include "M_USER.h"

#include <QList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// The users (M_USER): the personnel download, the login lookup over the deciphered users,
// the first set-up check and the user lists of drop-downs. Passwords are held encrypted
// in the table and compared only after decryption in memory.
class BllKullanici : public BaseRepository
{
public:
    BllKullanici();

    // Throws KayitOkumaHatasi, before anything is written, for a row that lacks a field
    // the company's field encryption covers.
    QCoro::Task<void> personelSunucudanGetir(bool skipPersonnel, bool showLoading = false);
    QList<QVariantMap> giris(const QString &userName, const QString &password) const;
    // The users linked to the salesman whose password, deciphered, is the typed one. The
    // typed text is compared in memory only.
    QList<QVariantMap> satisElemaniKullanicilari(qint64 slsmanRef, const QString &password) const;
    // Every user, not one page of them.
    void kullanicilarinSifresiniCoz() const;
    QCoro::Task<std::optional<QVariantMap>> ilkKulumPersonelKontrol(QString userName, QString password);

    // A user's record as the service holds it, or none; then the answer says why (the
    // service's text, a refusal or a lost answer) for the screen that tells the user.
    struct Okunan
    {
        std::optional<QVariantMap> kayit;
        IslemSonucu cevap;
    };
    // The service's whole record of the user; none when the call failed or the answer
    // holds no record.
    QCoro::Task<Okunan> personelGetirByID(qint64 personelId);
    // Saves the record as given and starts, without waiting, the refresh of the local user
    // table whatever the answer; the answer as it came.
    QCoro::Task<IslemSonucu> personelEkleGuncelle(QVariantMap kayit);

    // Binds the signed-in user's record on the service to this device; never fails.
    QCoro::Task<void> deviceIDKaydet();
    // The signed-in user is refused with a warning and no request: none. Otherwise the
    // service's answer; once it deleted the user, the local row goes and the local users are
    // refreshed, so the user cannot sign in on this machine any more.
    QCoro::Task<std::optional<IslemSonucu>> personelSil(qint64 userId);

    // A plain alert that is not waited for (title, message); the screens install theirs.
    using Uyari = std::function<void(QString baslik, QString mesaj)>;
    static Uyari &uyari();

    // Every user with the names readable: with SIFRELEME_KULLAN the table keeps them as cipher
    // text, which a choice must never show. Without the password. `ilkSayfa` gives only the
    // first page (listAmount rows), as a plain read does.
    QList<QVariantMap> okunurKullanicilar(bool ilkSayfa = false) const;
    // The same list after "Tümü" (tumuSatiri).
    QList<M_USER> personellerDDList() const;
    QList<QVariantMap> personellerDDDynamicList() const;

    static QVariantMap tumuSatiri();
    static bool sifrelemeAcik();
};
