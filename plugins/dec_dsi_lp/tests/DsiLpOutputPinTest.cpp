// The shared D-PHY decoder's output pins as this plug-in decodes them (DphyOutputPins.h says
// what the rows take).
#include "plugins/framework/dphy/tests/DphyOutputPins.h"

namespace DsiPin {

// Digests of the records and the report, row by row.
const uint64_t kDigests[][2] = {
    {0xd617446042e7dbd3ull, 0xdbdd8f4dfc3018ffull},
    {0x519eb43857d41bd4ull, 0x32c0c61bcfd10100ull},
    {0x519eb43857d41bd4ull, 0x32c0c61bcfd10100ull},
    {0x4ef518afc7e6d5ecull, 0x36e1e97f8d98daabull},
    {0x1a2bbeb254f4c225ull, 0x25001026af1b00f9ull},
    {0x75148854bc168910ull, 0xfb782cb2bf278f13ull},
    {0x6c5a3dbb0023d34eull, 0x7b8d5bab7d600157ull},
    {0x6c5a3dbb0023d34eull, 0x7b8d5bab7d600157ull},
    {0xc8052ce182deaae7ull, 0x6f0314e9d2aa3bf5ull},
    {0x2d49ebe22f61726aull, 0xcf7fff7360ca5c18ull},
    {0xe7ce009a25091395ull, 0xdbdd8f4dfc3018ffull},
};

DPHY_OUTPUT_PIN_SUITE(DsiLpOutputPinTest, "dec_dsi_lp", kDigests);

} // namespace DsiPin
