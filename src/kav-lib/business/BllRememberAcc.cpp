/*
 * Keeps one login by replacing the whole table with it, the password going through setSifre; PK_ID
 * is dropped so the row carries no key.
 */
#include "BllRememberAcc.h"

#include "M_REMEMBER_ACC.h"

BllRememberAcc::BllRememberAcc() : BaseRepository(QStringLiteral("M_REMEMBER_ACC")) {}

void BllRememberAcc::beniHatirlaKullaniciEkle(const QVariantMap &user) const
{
    M_REMEMBER_ACC r;
    r.setDeger(QStringLiteral("USER_NAME"), user.value(QStringLiteral("SLSMAN_USERNAME")).toString());
    r.setSifre(user.value(QStringLiteral("SLSMAN_PASSWORD")).toString());
    QVariantMap satir = r.toJson();
    satir.remove(QStringLiteral("PK_ID"));
    bulkReplaceAll({satir});
}
