#pragma once

#include "KavKayit.h"

#include <optional>

class M_CLCARD : public KavKayitSablonu<M_CLCARD>
{
public:
    static const KayitTanimi &tanim();

    struct Konum
    {
        double enlem = 0;
        double boylam = 0;
    };
    // The position of a row's CLCARD_LOCATION ("lat#lon"); none for NULL, "" or a text
    // that is not two decimal numbers joined by "#".
    static std::optional<Konum> konum(const QVariantMap &satir);

    // The local balance of a saved collection (cpType 1: CREDIT up, DOVIZLI_BAKIYE down by
    // tutar / kur) or payment (cpType 2: DEBIT up, DOVIZLI_BAKIYE up). Empty balances count
    // as 0; a rate that is not a positive number leaves DOVIZLI_BAKIYE as it was.
    void bakiyeIsle(int cpType, double tutar, double kur);

    // Writes the record back over its row (found by PK_ID, else by LOGICALREF), keeping the
    // columns the record does not map, such as the position. False when no row matches.
    bool satiriGuncelle() const;

    // Reads the card by LOGICALREF, applies the balance change and writes it back.
    // False when the card is not held; a row that cannot be read throws KayitOkumaHatasi.
    static bool bakiyeGuncelle(qint64 logicalRef, int cpType, double tutar, double kur);
};
