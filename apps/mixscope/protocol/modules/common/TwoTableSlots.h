#pragma once
// The slots of the modules that list their records in two tables (LTPI, MCTP): the statistics
// of the asked table, and the decode preparation that hands all four of the window's output
// references to the reader.

#include "apps/mixscope/protocol/bases/PAStatItem.h"

class PAProtocolSession;
class PAWaveSink;

// The second table's tree when table is 1 and it has statistics; the first table's otherwise.
PAStatList *TwoTableGetStatData(PAProtocolSession *session, int table);
void TwoTablePrepareDecode(PAProtocolSession *session, void *a, void *b, PAWaveSink *sink, void *d);
