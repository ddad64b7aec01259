// Exports that read, split, check and repair finished logger files (through the reader object).
#include "libs/acqlink/acqlink.h"

#include "libs/acqlink/logger/LoggerSlots.h"
#include "libs/acqlink/runtime/ExportGuard.h"

#include <cstring>

using namespace acqlink;

namespace {
// Lent, not owned: null before laLogInit(-1) and after laLogClose(-1). A second laLogInit(-1)
// replaces the object, so the pointer is fetched anew per call and not kept.
LA_LogReader *reader() { return loggerSlots().reader.get(); }
} // namespace

extern "C" {

// Returns 1 for a damaged file. Without a reader object it returns 0, as for a good file, but
// leaves *code untouched, so a caller who presets code to -1 can tell the two apart.
ACQLINK_API uint8_t laLogIsCorrupted(const char *path, int32_t *code)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        LA_LogReader *r = reader();
        if (!r)
            return 0;
        int32_t c = 0;
        const bool damaged = r->isCorrupted(path, c);
        if (code)
            *code = c;
        return damaged;
    });
}

ACQLINK_API uint8_t laLogRepair(const char *source, const char *target, int32_t *code, double *progress)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        LA_LogReader *r = reader();
        if (!r)
            return 0;
        int32_t c = 0;
        double p = 0;
        // Both arms are lvalues of type double, so the reader works on the caller's own variable
        // when one is given; the local p only takes the place of a null pointer.
        const bool ok = r->repair(source, target, c, progress ? *progress : p);
        if (code)
            *code = c;
        return ok;
    });
}

// Needs no reader object. A text that does not fit is cut to the buffer with its terminator.
ACQLINK_API uint8_t laLogRepairErrMsg(int32_t *code, char *buffer, int32_t *bufferSize)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        // A null code counts as -1, which gives the text for unknown codes and the result 0.
        const int32_t c = code ? *code : -1;
        const char *text = logCheckText(c);
        if (buffer && bufferSize && *bufferSize > 0) {
            // One byte is held back for the terminator: with a buffer of 6, the 14 characters of
            // "Incorrect Mark" are cut to 5, leaving "Incor".
            const size_t n = std::min(std::strlen(text), static_cast<size_t>(*bufferSize - 1));
            std::memcpy(buffer, text, n);
            buffer[n] = 0;
        }
        // Tells whether the code is a known one, not whether a text was written: a null buffer
        // still gives 1 for codes 0 to 10.
        return c >= 0 && c <= 10;
    });
}

ACQLINK_API uint8_t laLogReadFile(const char *path)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        LA_LogReader *r = reader();
        return r ? r->openFile(path) : 0;
    });
}

ACQLINK_API int32_t laLogReadHeader(void *buffer, int32_t length)
{
    return guarded<int32_t>(0, [&]() -> int32_t {
        LA_LogReader *r = reader();
        return r ? r->readHeader(buffer, length) : 0;
    });
}

ACQLINK_API int32_t laLogReadUserParam(void *buffer, int32_t length)
{
    return guarded<int32_t>(0, [&]() -> int32_t {
        LA_LogReader *r = reader();
        return r ? r->readUserParam(buffer, length) : 0;
    });
}

ACQLINK_API int32_t laLogReadData(void *buffer, int32_t length)
{
    return guarded<int32_t>(0, [&]() -> int32_t {
        LA_LogReader *r = reader();
        return r ? r->readData(buffer, length) : 0;
    });
}

ACQLINK_API int64_t laLogSplitFile(const char *source, const char *target, int32_t part)
{
    return guarded<int64_t>(0, [&]() -> int64_t {
        LA_LogReader *r = reader();
        return r ? r->splitFile(source, target, part) : 0;
    });
}

ACQLINK_API uint8_t laLogSplitFileInfo(const char *path, int32_t part, void *result)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        LA_LogReader *r = reader();
        return r ? r->splitFileInfo(path, part, result) : 0;
    });
}

ACQLINK_API uint8_t laLogSplitFileRead(const char *path, int32_t part, void *buffer, int32_t length)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        LA_LogReader *r = reader();
        return r ? r->splitFileRead(path, part, buffer, length) : 0;
    });
}

ACQLINK_API uint8_t laLogSetSplitBaseSize(int32_t baseSize)
{
    return guarded<uint8_t>(0, [&]() -> uint8_t {
        LA_LogReader *r = reader();
        if (!r)
            return 0;
        // Lasts as long as this reader object; a new laLogInit(-1) starts over with a fresh one.
        r->splitBaseSize = baseSize;
        return 1;
    });
}

} // extern "C"
