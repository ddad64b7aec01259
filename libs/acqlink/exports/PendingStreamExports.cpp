// Exports whose behaviour is not built yet: each returns its failure result and changes nothing.
#include "libs/acqlink/acqlink.h"

extern "C" {

// ---- Read thread and read queue ----

// Not built yet: read thread and read queue.
ACQLINK_API uint64_t paReadThread(int32_t, uint32_t *, uint64_t, uint8_t, int32_t) { return 0; }

// Not built yet: read thread and read queue.
ACQLINK_API uint32_t paReadThreadStatus(int32_t, uint64_t *) { return 0; }

// Not built yet: read thread and read queue.
ACQLINK_API uint32_t paReadThreadInfo(int32_t, uint64_t *, uint64_t *, uint64_t *) { return 0; }

// Not built yet: read thread and read queue.
ACQLINK_API uint8_t paSetReadDatUnit(int32_t, int32_t) { return 0; }

// Not built yet: read thread and read queue.
ACQLINK_API uint8_t paInitReadQueue(int32_t, int32_t, int32_t) { return 0; }

// Not built yet: read thread and read queue.
ACQLINK_API void paCloseReadQueue(int32_t) {}

// Not built yet: read thread and read queue.
ACQLINK_API void paPauseReadQueue(int32_t, uint8_t) {}

// Not built yet: read thread and read queue.
ACQLINK_API uint8_t paReadQueueData(int32_t, uint8_t **, int32_t *) { return 0; }

// Not built yet: read thread and read queue.
ACQLINK_API int32_t paReadQueueDataCnt(int32_t) { return 0; }

// Not built yet: read thread and read queue.
ACQLINK_API void paReadQueueClear(int32_t) {}

} // extern "C"
