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

    // The user's properties (OZELLIK_JSON, or the rights merged from it) as kept on disk: the
    // notification mail password enciphered. ozellikAc gives it back in clear, and an old
    // clear value as it stands.
    static QVariantMap ozellikSakla(QVariantMap ozellik);
    static QVariantMap ozellikAc(QVariantMap ozellik);
    // The same on the JSON text; a text with nothing to change comes back as it stands.
    static QString ozellikMetniSakla(const QString &metin);
    static QString ozellikMetniAc(const QString &metin);
};
