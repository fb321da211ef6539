#pragma once

#include "BaseRepository.h"

#include <QVariantMap>

// The remembered account of the login page: one row, its password encrypted.
class BllRememberAcc : public BaseRepository
{
public:
    BllRememberAcc();

    // user: a deciphered user row (SLSMAN_USERNAME, SLSMAN_PASSWORD in clear).
    void beniHatirlaKullaniciEkle(const QVariantMap &user) const;
};
