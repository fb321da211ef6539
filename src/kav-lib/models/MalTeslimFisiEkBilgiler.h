#pragma once

#include <QString>
#include <optional>

// What the cylinder screens know of a delivery slip besides its lines; no table.
struct MalTeslimFisiEkBilgiler
{
    std::optional<QString> fisNo;       // FICHENO
    std::optional<QString> belgeKodu;   // DOCODE
    std::optional<QString> cikisAmbari; // source warehouse name
    std::optional<QString> girisAmbari; // destination warehouse name
    qint64 cariRef = -1;                // LOGICALREF of the customer, -1 when none
};
