#pragma once
// eSPI transactions written as the capture words of the instrument's eSPI engine, for the
// benchmark, the window test and the simulated analyser: one valid-byte word per transaction
// byte, then the synchronised end of transaction.

#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"

#include <cstdint>
#include <vector>

namespace espitest {

using Bytes = std::vector<uint8_t>;

// The request with its CRC, the turn-around byte, waits WAIT_STATE bytes, then the response
// body with the status 0x030F and its CRC.
Bytes Exchange(const Bytes &request, const Bytes &response, int waits = 0);
Bytes WithCrc(Bytes bytes);

struct BusWords
{
    patest::CaptureStreamWriter stream;

    BusWords &Word(uint32_t data, bool trigger = false);
    // The bytes as valid-byte words (extra ORed into each), then the synchronised end.
    BusWords &Transaction(const Bytes &bytes, uint32_t extra = 0);

    const uint8_t *Data() const { return stream.Data(); }
    int64_t Length() const { return stream.Length(); }
};

// A demonstration capture: a synchronising end, GET_STATUS, a configuration read of the
// General Capabilities register, a short I/O write to port 0x80, a virtual wire put and an Alert.
BusWords DemoCapture();

// A capture of RPMC on the flash channel: an OP1 Request Monotonic Counter for the 2nd device
// put with PUT_FLASH_NP(SAF), the OP2 that reads its answer, and GET_FLASH_C(SAF) fetching the
// completion with the extended status 80h, the tag, the counter 5 and the signature.
BusWords RpmcCapture();

} // namespace espitest
