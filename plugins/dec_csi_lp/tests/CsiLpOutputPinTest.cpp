// The shared D-PHY decoder's output pins as this plug-in decodes them (DphyOutputPins.h says
// what the rows take).
#include "plugins/framework/dphy/tests/DphyOutputPins.h"

namespace CsiPin {

// Digests of the records and the report, row by row.
const uint64_t kDigests[][2] = {
    {0x01805f02948d0396ull, 0x6a239a89e4f6a8faull},
    {0x519eb43857d41bd4ull, 0x32c0c61bcfd10100ull},
    {0x519eb43857d41bd4ull, 0x32c0c61bcfd10100ull},
    {0x2348053735fc86fbull, 0x55fb5695a73c3dccull},
    {0xe40fe7133e370e6eull, 0x4b1a62e47b63de26ull},
    {0xf85d9a9de4018e84ull, 0x016eaf64d2c3afddull},
    {0xa653da7050c895bfull, 0xe58ffc632b78f7f0ull},
    {0xa653da7050c895bfull, 0xe58ffc632b78f7f0ull},
    {0x1975ac06c15ac5d7ull, 0xd43751270fe3e5e8ull},
    {0x2d49ebe22f61726aull, 0xcf7fff7360ca5c18ull},
    {0x68b654e37cd38504ull, 0x6a239a89e4f6a8faull},
};

DPHY_OUTPUT_PIN_SUITE(CsiLpOutputPinTest, "dec_csi_lp", kDigests);

} // namespace CsiPin
