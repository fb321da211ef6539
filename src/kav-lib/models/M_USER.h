#pragma once

#include "KavKayit.h"

class M_USER : public KavKayitSablonu<M_USER>
{
public:
    static const KayitTanimi &tanim();

    // The password as typed; the record keeps only its encrypted form.
    void setSifre(const QString &acik);
    // A service row made ready for the table: its passwords replaced by their encrypted forms.
    static QVariantMap saklanacakSatir(QVariantMap servisSatiri);
};
