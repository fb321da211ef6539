#pragma once

#include "BaseRepository.h"

// The item units (M_ITEM_UNIT); its users need only the generic operations.
class BllStokBirim : public BaseRepository
{
public:
    BllStokBirim();
};
