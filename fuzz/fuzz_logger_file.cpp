// The reader side of the logger file on any bytes: the damage check, sequential reading, part
// look-up, read and split-off with several base sizes, and the repair. A repair of a marked
// file that reports success leaves a file the check passes.
#include "fuzz/FuzzSupport.h"
#include "libs/acqlink/logger/LA_LogReader.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>

#include <vector>

using namespace acqlink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string path = fuzz::ScratchPath("log.bin");
    static const std::string part = fuzz::ScratchPath("part.bin");
    static const std::string repaired = fuzz::ScratchPath("repaired.bin");

    // The last bytes steer the calls; the file is the whole input, so seeds are plain files.
    FuzzedDataProvider steer(data, size);
    const int32_t baseSize = steer.ConsumeIntegralInRange<int32_t>(-1, 4096);
    const int32_t readLength = steer.ConsumeIntegralInRange<int32_t>(0, 4096);
    fuzz::WriteFile(path, data, size);

    LA_LogReader reader;
    int32_t code = -1;
    reader.isCorrupted(path.c_str(), code);
    if (code < 0 || code > 10)
        std::abort();
    // The repair takes the mark and the verify code as they are; callers check them first.
    const bool marked = code != LogIncorrectMark && code != LogIncorrectVerifyCode;

    std::vector<uint8_t> buffer(size_t(readLength) + sizeof(LA_LOG_HEADER));
    if (reader.openFile(path.c_str())) {
        reader.readHeader(buffer.data(), int32_t(sizeof(LA_LOG_HEADER)));
        reader.readUserParam(buffer.data(), readLength);
        for (int i = 0; i < 4 && reader.readData(buffer.data(), readLength) > 0; ++i) {
        }
    }
    reader.openFile(nullptr);

    for (int32_t base : {-1, 0, 1, 7, baseSize}) {
        reader.splitBaseSize = base;
        for (int32_t p = -1; p < 4; ++p) {
            reader.splitFileInfo(path.c_str(), p, buffer.data());
            reader.splitFileRead(path.c_str(), p, buffer.data(), readLength);
        }
        reader.splitFile(path.c_str(), part.c_str(), base < 0 ? 0 : base % 3);
        ::unlink(part.c_str());
    }

    double progress = 0;
    if (reader.repair(path.c_str(), repaired.c_str(), code, progress) && marked) {
        int32_t after = -1;
        if (reader.isCorrupted(repaired.c_str(), after) || after != LogAllGood)
            std::abort();
    }
    ::unlink(repaired.c_str());
    return 0;
}
