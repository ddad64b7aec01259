/*
 * Builds the test frames on the first call, in MiiFrame order, for later calls to share.
 */
#include "plugins/dec_mii/tests/MiiHostFixture.h"

const std::vector<std::vector<uint8_t>> &MiiFrames()
{
    static const std::vector<std::vector<uint8_t>> frames =
        MiiGen::PythonFrames({{0, 1, 0x0800}, {20, 2, 0x0800}, {46, 3, 0x86DD}, {4986, 4, 0x0800}, {30, 5, 0x1234}});
    return frames;
}
