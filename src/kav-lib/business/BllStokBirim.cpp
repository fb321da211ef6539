/*
 * Passes the table name to BaseRepository, whose operations then use it.
 */
#include "BllStokBirim.h"

BllStokBirim::BllStokBirim() : BaseRepository(QStringLiteral("M_ITEM_UNIT")) { }
