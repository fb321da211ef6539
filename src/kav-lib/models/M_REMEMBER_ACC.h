#pragma once

#include "KavKayit.h"

class M_REMEMBER_ACC : public KavKayitSablonu<M_REMEMBER_ACC>
{
public:
    static const KayitTanimi &tanim();

    // The password as typed; the record keeps only its encrypted form.
    void setSifre(const QString &acik);

    // Stored rows are read as maps.
    static M_REMEMBER_ACC fromJson(const QVariantMap &) = delete;
};
