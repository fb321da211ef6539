#pragma once

#include "KavKayit.h"

class M_DOC_NUMBER : public KavKayitSablonu<M_DOC_NUMBER>
{
public:
    static const KayitTanimi &tanim();

    // The series' next number for a document type: DOC_SERI, zeros up to NUMBER_OF_CHAR,
    // DOC_NUMBER; empty for a row of another DOC_TYPE.
    QString numara(qint64 docType) const;
    // Issues the next number: answers it, raises DOC_NUMBER by 1 and writes the row back.
    QString numaraAl(qint64 docType);
    // The refusal the number-series page shows under "Uyarı", empty when the row may be stored.
    QString uzunlukHatasi() const;
};
