/*
 * Turns one PLDM message into labelled detail rows: the header bytes split into bit fields, then
 * the payload bytes named by type, command and direction. AddPldmDetail makes one DetailCursor and
 * hands it by reference to the payload function for the type, so each field begins where the last
 * one ended and the order of the calls is the byte layout of the message. Bytes are checked for as
 * the rows are added, so a truncated message shows the fields it holds. Whatever no payload
 * function named is left to the closing Payload call.
 */
#include "apps/mixscope/protocol/modules/mctp/decoders/PldmDetail.h"

#include "apps/mixscope/protocol/modules/mctp/decoders/DetailCursor.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/PldmNames.h"

namespace {

QString PldmText(const char *text) { return QLatin1String(text); }

// A two-byte identifier shown only when both of its bytes are there.
void PldmPair(DetailCursor &c, const char *name)
{
    if (c.remaining() >= 2)
        c.Hex(PldmText(name), 2);
}

// A run of fields of one byte each, named in order with their counts.
struct PldmItem
{
    const char *name;
    int count; // -1: every remaining byte
};
template <size_t N>
void PldmItems(DetailCursor &c, const PldmItem (&items)[N])
{
    for (const PldmItem &item : items) {
        // An entry with count -1 takes the rest of the message, so it belongs last in its list. A
        // fixed field that Hex refuses ends the run, which keeps later names from being attached
        // to the wrong bytes.
        if (item.count < 0)
            c.HexToEnd(PldmText(item.name));
        else if (!c.Hex(PldmText(item.name), item.count))
            return;
    }
}

void PldmIndexed(DetailCursor &c, const char *format, int count)
{
    // The format holds one %1 for the index. Hex sits in the loop condition, so the run ends at
    // the count or at the end of the message, whichever comes first: 8 wanted with 3 bytes left
    // gives rows [0] to [2].
    for (int k = 0; k < count && c.Hex(QString(QLatin1String(format)).arg(k)); ++k) {
    }
}

// For a response the completion code has already been consumed, so the fields listed here start
// right after it. A direction with no branch adds no rows.
void BasePayload(DetailCursor &c, uint8_t command, bool request)
{
    switch (command) {
    case 0x01:
        if (request)
            c.Hex(PldmText("TID"));
        break;
    case 0x02:
        if (!request)
            c.Hex(PldmText("TID"));
        break;
    case 0x03:
        if (request)
            PldmItems(c, {{"DataTransferHandle", 4}, {"TransferOperationFlag", 1}, {"PLDMType", 1}});
        else
            PldmItems(c, {{"NextDataTransferHandle", 4}, {"TransferFlag", 1}, {"PLDMVersionData", -1}});
        break;
    case 0x04:
        if (!request)
            PldmIndexed(c, "PLDMTypes[%1]", 8);
        break;
    case 0x05:
        if (request)
            PldmItems(c, {{"PLDMType", 1}, {"Version", 4}});
        else
            PldmIndexed(c, "PLDMCommands[%1]", 32);
        break;
    default: break;
    }
}

void PlatformPayload(DetailCursor &c, uint8_t command, bool request)
{
    switch (command) {
    case 0x0A:
        if (request)
            PldmItems(c, {{"formatVersion", 1}, {"TID", 1}, {"eventClass", 1}, {"eventData", -1}});
        break;
    case 0x11:
        if (request) {
            PldmPair(c, "SensorID");
            c.Hex(PldmText("RearmEventState"));
        } else {
            // The width of presentReading varies, so it takes all remaining bytes instead of being
            // worked out from sensorDataSize.
            PldmItems(c, {{"sensorDataSize", 1}, {"sensorOperationalState", 1}, {"sensorEventMessageEnable", 1},
                      {"presentState", 1}, {"previousState", 1}, {"eventState", 1}, {"presentReading", -1}});
        }
        break;
    case 0x21:
        if (request) {
            PldmPair(c, "SensorID");
            PldmItems(c, {{"SensorRearm", 1}, {"reserved", 1}});
        } else if (c.more()) {
            // Read before the Hex call below moves the cursor past the count byte.
            const int count = c.cur();
            c.Hex(PldmText("compositeSensorCount"));
            // Each sensor takes four bytes. The count comes from the message, so the bytes present
            // limit the loop too: a count of 8 with 6 bytes left gives sensor 0 in full, two
            // fields of sensor 1, then stops.
            for (int j = 0; j < count && c.more(); ++j)
                if (!c.Hex(QStringLiteral("sensorOperationalState[%1]").arg(j)) || !c.Hex(QStringLiteral("presentState[%1]").arg(j))
                    || !c.Hex(QStringLiteral("previousState[%1]").arg(j)) || !c.Hex(QStringLiteral("eventState[%1]").arg(j)))
                    break;
        }
        break;
    case 0x31:
        if (request) {
            PldmPair(c, "EffecterID");
            PldmItems(c, {{"EffecterDataSize", 1}, {"EffecterValue", -1}});
        }
        break;
    case 0x39:
        if (request) {
            PldmPair(c, "effecterID");
            if (!c.more())
                break;
            const int count = c.cur();
            c.Hex(PldmText("compositeEffecterCount"));
            for (int k = 0; k < count && c.more(); ++k)
                if (!c.Hex(QStringLiteral("setRequest[%1]").arg(k)) || !c.Hex(QStringLiteral("effecterState[%1]").arg(k)))
                    break;
        }
        break;
    case 0x51:
        if (request) {
            PldmItems(c, {{"RecordHandle", 4}, {"DataTransferHandle", 4}, {"TransferOperationFlag", 1}, {"RequestCount", 2},
                      {"RecordChangeNumber", 2}});
        } else {
            // The final more() test guards the cur() call below, which needs a byte to read.
            if (!c.Hex(PldmText("nextRecordHandle"), 4) || !c.Hex(PldmText("nextDataTransferHandle"), 4) || !c.more())
                break;
            const uint8_t flag = c.cur();
            c.Hex(PldmText("transferFlag"));
            // The response count is the one multi-byte field joined: it says how many record bytes follow.
            int count = 0;
            // Low byte first, peeked at without moving the cursor so that the row below can still
            // show both bytes: 0x2C 0x01 gives 44 + 256 = 300 record bytes.
            if (c.remaining() >= 2)
                count = c.at(c.pos) | (c.at(c.pos + 1) << 8);
            if (!c.Hex(PldmText("responseCount"), 2))
                break;
            if (!c.Hex(PldmText("recordData"), count))
                break;
            // The flag was saved earlier because the cursor is now past the record data. With
            // another flag value, a trailing byte is left to the Payload call.
            if (flag == 0x04)
                c.Hex(PldmText("transferCRC"));
        }
        break;
    default: break;
    }
}

void FruPayload(DetailCursor &c, uint8_t command, bool request)
{
    if (command == 0x02 && request)
        PldmItems(c, {{"DataTransferHandle", 4}, {"TransferOperationFlag", 1}});
}

// The version strings come last in their requests and take all remaining bytes; the length fields
// before them are shown but do not limit them.
void FirmwarePayload(DetailCursor &c, uint8_t command, bool request)
{
    if (command == 0x10 && request)
        PldmItems(c, {{"MaxTransferSize", 4}, {"NumberOfComponents", 2}, {"MaxOutstandingTransferReq", 1},
                  {"PackageDataLength", 2}, {"CompImgSetVerStrType", 1}, {"CompImgSetVerStrLen", 1},
                  {"CompImgSetVerStr", -1}});
    else if (command == 0x14 && request)
        PldmItems(c, {{"ComponentClassification", 2}, {"ComponentIdentifier", 2}, {"ComponentClassificationIndex", 1},
                  {"ComparisonStamp", 4}, {"ComponentImageSize", 4}, {"UpdateOptionFlags", 4}, {"CompVerStrType", 1},
                  {"CompVerStrLen", 1}, {"CompVerStr", -1}});
    else if (command == 0x1B && !request)
        PldmItems(c, {{"CurrentState", 1}, {"PreviousState", 1}, {"AuxState", 1}, {"AuxStateStatus", 1},
                  {"ProgressPercent", 1}, {"ReasonCode", 1}, {"UpdateOptionFlagsEnabled", 4}});
}

} // namespace

void AddPldmDetail(MctpDetailLayout &layout, const uint8_t *body, int n, int O)
{
    DetailCursor c(layout, body, n, O, QStringLiteral("#FCF3CF"));
    if (c.size() == 0)
        return;
    const uint8_t b0 = c.at(0);
    // Bit 7 set marks a request, and this choice steers all later decoding. For example, 0x85
    // gives Rq 1, D 0, rsvd 0 and Instance ID 5.
    const bool request = (b0 & 0x80) != 0;
    c.Row(0);
    c.Field(PldmText("Rq"), 1, QString::number(b0 >> 7));
    c.Field(PldmText("D"), 1, QString::number((b0 >> 6) & 1));
    c.Field(PldmText("rsvd"), 1, QString::number((b0 >> 5) & 1));
    c.Field(PldmText("Instance ID"), 5, DetailHex2(b0 & 0x1F));
    c.pos = 1;
    if (!c.more())
        return;
    const uint8_t b1 = c.cur();
    const uint8_t type = b1 & 0x3F;
    c.Row(1);
    c.Field(PldmText("Hdr Ver"), 2, QString::number(b1 >> 6));
    c.Field(PldmText("PLDM Type"), 6, DetailNamedHex(type, PldmTypeName(type)));
    c.pos = 2;
    if (!c.more())
        return;
    const uint8_t command = c.cur();
    c.Byte(PldmText("Command Code"), DetailNamedHex(command, PldmCommandName(type, command)));
    // Only responses carry this byte. It must be consumed before the payload functions run, as
    // they expect the cursor on the first data byte.
    if (!request) {
        if (!c.more())
            return;
        c.Byte(PldmText("Completion Code"), DetailNamedHex(c.cur(), PldmCompletionCodeName(type, command, c.cur())));
    }
    c.setColour(QStringLiteral("#FFFFFF"));
    switch (type) {
    case 0: BasePayload(c, command, request); break;
    case 2: PlatformPayload(c, command, request); break;
    case 4: FruPayload(c, command, request); break;
    case 5: FirmwarePayload(c, command, request); break;
    default: break;
    }
    c.Payload();
}
