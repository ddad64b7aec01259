// Exports whose behaviour is not built yet: each returns its failure result and changes nothing.
#include "libs/acqlink/acqlink.h"

extern "C" {

// ---- Data generator, self test and device-level functions ----

// Not built yet: data generator, self test and device-level functions.
ACQLINK_API uint8_t dgInit(void) { return 0; }

// Not built yet: data generator, self test and device-level functions.
ACQLINK_API uint8_t dgClose(void) { return 0; }

// Not built yet: data generator, self test and device-level functions.
ACQLINK_API int32_t dgFindDev(int32_t *) { return -1; }

// Not built yet: data generator, self test and device-level functions.
ACQLINK_API void dgSelectDev(int32_t) {}

// Not built yet: data generator, self test and device-level functions.
ACQLINK_API uint8_t dgEnableDev(int32_t, uint32_t, const char *) { return 0; }

// Not built yet: data generator, self test and device-level functions.
ACQLINK_API uint8_t dgSendParam(uint64_t, int32_t, uint8_t) { return 0; }

// Not built yet: data generator, self test and device-level functions.
ACQLINK_API uint8_t dgSendPattern(const uint8_t *, int32_t) { return 0; }

// Not built yet: data generator, self test and device-level functions.
ACQLINK_API uint8_t dgRun(void) { return 0; }

// Not built yet: data generator, self test and device-level functions.
ACQLINK_API uint8_t dgStop(void) { return 0; }

// Not built yet: data generator, self test and device-level functions.
ACQLINK_API uint8_t paDiagTest(int32_t, char *, int32_t) { return 0; }

// Not built yet: data generator, self test and device-level functions.
ACQLINK_API uint8_t SetFPGAMasterEnd(void) { return 0; }

// Not built yet: data generator, self test and device-level functions.
ACQLINK_API int32_t paSystemInfo(int32_t, int32_t *) { return 0; }

// Not built yet: data generator, self test and device-level functions.
ACQLINK_API int32_t paSetUSBSuspend(void) { return 1; }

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
