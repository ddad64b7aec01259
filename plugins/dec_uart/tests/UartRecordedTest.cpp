// The recorded UART captures as a table: each recording decodes to its expected records and to
// the characters sigrok-cli's uart decoder gives (values, and positions to within 2 samples).
#include "plugins/dec_uart/UartSettings.h"
#include "plugins/dec_uart/tests/UartSigrokEvents.h"
#include "testing/recorded/RecordedRunner.h"

namespace {

enum class Opinion { Sigrok, None };

// 8 data bits or fewer, no parity, one stop bit; data records placed after their start bit.
RecordedRow uartRow(const char *capture, const char *probe, uint32_t rate, int dataBits,
                    Opinion opinion = Opinion::Sigrok)
{
    RecordedRow row;
    row.capture = capture;
    row.channels = {{0, probe}};
    row.settings = {SettingsWord(0, rate), SettingsWord(1, uint32_t(dataBits - 4) << 19, 0x00FF00E0),
                    SettingsWord(2, Uart::kWord2ShowStartStop, Uart::kWord2ShowStartStop)};
    if (opinion == Opinion::Sigrok)
        row.sigrok = QString("uart:rx=%1:baudrate=%2:data_bits=%3").arg(probe).arg(rate).arg(dataBits).toStdString();
    return row;
}

std::vector<CrossComparison> uartCrossCheck(const RecordedRun &run)
{
    auto events = [](const std::vector<UartSigrok::Character> &characters) {
        return CrossEvents(characters, [](const UartSigrok::Character &c) {
            return CrossEvent{QString::number(c.value, 16), c.position};
        });
    };
    return {{"characters", events(UartSigrok::OurCharacters(run.records)),
             events(UartSigrok::SigrokCharacters({"-i", run.capturePath}, QString::fromStdString(run.row.sigrok))),
             2}};
}

const RecordedTable &uartTable()
{
    static const RecordedTable table{
        "dec_uart",
        JX_SOURCE_DIR "/plugins/dec_uart/tests/recorded",
        {
            uartRow("uart/counter/uart_count_19200_5n1.sr", "tx", 19200, 5),
            uartRow("uart/counter/uart_count_19200_6n1.sr", "tx", 19200, 6),
            uartRow("uart/counter/uart_count_19200_7n1.sr", "tx", 19200, 7),
            uartRow("uart/counter/uart_count_19200_8n1.sr", "tx", 19200, 8),
            uartRow("uart/counter/uart_count_19200_9n1.sr", "tx", 19200, 9),
            uartRow("uart/errors/ampel64_4800_8n1_ok.sr", "TX", 4800, 8),
            // Our rule takes the one-bit pulses after its bad stop bits as characters of their own,
            // which sigrok skips: UartSigrokTest compares the characters both decoders see.
            uartRow("uart/errors/ampel64_4800_8n1_frame_errors.sr", "TX", 4800, 8, Opinion::None),
        },
        uartCrossCheck};
    return table;
}

} // namespace

JX_RECORDED_TABLE(Uart, uartTable());
