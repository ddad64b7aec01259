#include "plugins/dec_sdio/SdioNames.h"

namespace sdio {

namespace {

struct Name {
    int index;
    const char *text;
};

constexpr Name kCommands[] = {
    {0, ":GO_IDLE_STATE"},        {2, ":ALL_SEND_CID"},          {3, ":SEND_RELATIVE_ADDR"},
    {4, ":SET_DSR"},              {5, ":IO_SEND_OP_COND"},       {6, ":SWITCH_FUNC"},
    {7, ":SELECT/DESELECT_CARD"}, {8, ":SEND_IF_COND"},          {9, ":SEND_CSD"},
    {10, ":SEND_CID"},            {11, ":VOLTAGE_SWITCH"},       {12, ":STOP_TRANSMISSION"},
    {13, ":SEND_STATUS"},         {15, ":GO_INACTIVE_STATE"},    {16, ":SET_BLOCKLEN"},
    {17, ":READ_SINGLE_BLOCK"},   {18, ":READ_MULTIPLE_BLOCK"},  {19, ":SET_TUNING_PATTERN"},
    {20, ":SPEED_CLASS_CONTROL"}, {23, ":SET_BLOCK_COUNT"},      {24, ":WRITE_BLOCK"},
    {25, ":WRITE_MULTIPLE_BLOCK"}, {26, ":Reserved for manufacturer"}, {27, ":PROGRAM_CSD"},
    {28, ":SET_WRITE_PROT"},      {29, ":CLR_WRITE_PROT"},       {30, ":SEND_WRITE_PROT"},
    {32, ":ERASE_WR_BLK_START"},  {33, ":ERASE_WR_BLK_END"},     {38, ":ERASE"},
    {42, ":LOCK_UNLOCK"},         {52, ":IO_RW_DIRECT"},         {53, ":IO_RW_EXTENDED"},
    {54, ":Reserved for I/O mode"}, {55, ":APP_CMD"},            {56, ":GEN_CMD"},
    {58, ":READ_OCR"},            {59, ":CRC_ON_OFF"},
};

constexpr Name kAppCommands[] = {
    {6, ":SET_BUS_WIDTH"}, {13, ":SD_STATUS"}, {22, ":SEND_NUM_WR_BLOCKS"}, {23, ":SET_WR_BLK_ERASE_COUNT"},
    {41, ":SD_SEND_OP_COND"}, {42, ":SET_CLR_CARD_DETECT"}, {51, ":SEND_SCR"},
};

template <size_t N>
const char *find(const Name (&table)[N], int index)
{
    for (const Name &n : table)
        if (n.index == index)
            return n.text;
    return "";
}

} // namespace

const char *CommandName(int index) { return find(kCommands, index); }
const char *AppCommandName(int index) { return find(kAppCommands, index); }

} // namespace sdio
