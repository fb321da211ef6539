#pragma once

#include "BaseRepository.h"

// The ERP's refusal messages of document pushes over M_REST_LOG, for the service-log viewer.
class BllRestLog : public BaseRepository
{
public:
    BllRestLog() : BaseRepository(QStringLiteral("M_REST_LOG")) { }
};
