#pragma once

#include "BaseRepository.h"

// Completed route visits over M_CLCARD_ROUTE_COMPLETE.
class BllCariRotaTamamlanan : public BaseRepository
{
public:
    BllCariRotaTamamlanan() : BaseRepository(QStringLiteral("M_CLCARD_ROUTE_COMPLETE")) { }
};
