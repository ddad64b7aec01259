#include "apps/mixscope/protocol/modules/mctp/decoders/NvmeMiDetail.h"

#include "apps/mixscope/protocol/modules/mctp/decoders/DetailCursor.h"
#include "apps/mixscope/protocol/modules/mctp/decoders/SecurityNames.h"

namespace {

const QString kNvmeKeyColour = QStringLiteral("#FCF3CF");
const QString kNvmeBodyColour = QStringLiteral("#FFFFFF");

// Bytes 4 to 6 when they carry nothing of their own.
void Reserved456(DetailCursor &c)
{
    for (int j = 4; j <= 6 && c.has(j); ++j)
        c.HexAt(j, QStringLiteral("Reserved"));
}

// Four bytes from s, each named by the format filled with its bit range.
void DwordRows(DetailCursor &c, const QString &format, int s)
{
    for (int k = 0; k < 4 && c.has(s + k); ++k)
        c.HexAt(s + k, format.arg(8 * k + 7).arg(8 * k));
}

// The little-endian word of bytes lo and lo + 1 as the suffix of its high byte.
QString Word(const DetailCursor &c, int lo) { return QStringLiteral(" (%1)").arg(c.at(lo) + 256 * c.at(lo + 1)); }

void MicRows(DetailCursor &c, int first)
{
    static const char *const kNames[4] = {"MIC[7:0] (CRC32C)", "MIC[15:8]", "MIC[23:16]", "MIC[31:24]"};
    for (int k = 0; k < 4; ++k)
        c.HexAt(first + k, QLatin1String(kNames[k]));
}

void ControlPrimitive(DetailCursor &c, bool request)
{
    const int n = c.size();
    if (n > 4)
        c.HexAt(4, QStringLiteral("Tag"));
    if (n > 6) {
        c.HexAt(5, request ? QStringLiteral("CPSP[7:0]") : QStringLiteral("CPSR[7:0]"));
        c.HexAt(6, request ? QStringLiteral("CPSP[15:8]") : QStringLiteral("CPSR[15:8]"), Word(c, 5));
    }
    // A control primitive always carries its MIC after the fixed part.
    if (n >= 11)
        MicRows(c, 7);
}

// The NVMe Admin and PCIe requests share their first three bytes.
void ControllerRequest(DetailCursor &c, bool admin)
{
    const int n = c.size();
    if (n > 4)
        c.HexAt(4, admin ? QStringLiteral("Command Flags") : QStringLiteral("Reserved"));
    if (n > 6) {
        c.HexAt(5, QStringLiteral("Controller ID[7:0]"));
        c.HexAt(6, QStringLiteral("Controller ID[15:8]"), Word(c, 5));
    }
}

void AdminRequest(DetailCursor &c)
{
    const int n = c.size();
    ControllerRequest(c, true);
    auto summary = [&c, n](int at, const char *name, int most) {
        if (n > at) {
            c.Row(at);
            c.Field(QLatin1String(name), 8, QStringLiteral("%1 bytes").arg(qMin(n - at, most)));
        }
    };
    summary(7, "SQE Dword 1-5", 20);
    DwordRows(c, QStringLiteral("Data Offset (DOFST)[%1:%2]"), 27);
    DwordRows(c, QStringLiteral("Data Length (DLEN)[%1:%2]"), 31);
    summary(35, "Reserved", 8);
    summary(43, "SQE Dword 10-15", 24);
}

void PcieRequest(DetailCursor &c)
{
    ControllerRequest(c, false);
    for (int d = 0; d < 3; ++d)
        for (int k = 0; k < 4 && c.has(7 + 4 * d + k); ++k)
            c.HexAt(7 + 4 * d + k, QStringLiteral("PCIe Request Dword %1[%2:%3]").arg(d).arg(8 * k + 7).arg(8 * k));
}

} // namespace

void AddNvmeMiDetail(MctpDetailLayout &layout, const uint8_t *body, int n, int O, int IC)
{
    DetailCursor c(layout, body, n, O, kNvmeKeyColour);
    n = c.size();
    if (n == 0)
        return;
    const uint8_t b0 = c.at(0);
    const bool request = (b0 & 0x80) == 0;
    const int nmimt = (b0 >> 3) & 0x0F;
    c.Row(0);
    c.Field(QStringLiteral("ROR"), 1, DetailBitText(b0 >> 7));
    c.Field(QStringLiteral("NMIMT"), 4, DetailHex2(nmimt));
    c.Field(QStringLiteral("Rsvd"), 2, DetailHex2((b0 >> 1) & 3));
    c.Field(QStringLiteral("CSI"), 1, DetailBitText(b0));
    c.setColour(kNvmeBodyColour);
    if (n > 1) {
        c.Row(1);
        c.Field(QStringLiteral("Rsvd"), 7, DetailHex2((c.at(1) >> 1) & 0x7F));
        c.Field(QStringLiteral("MEB"), 1, DetailBitText(c.at(1)));
    }
    if (n > 2)
        c.HexAt(2, QStringLiteral("Reserved"));
    int status = 0;
    if (n > 3) {
        const uint8_t b3 = c.at(3);
        c.setColour(kNvmeKeyColour);
        c.Row(3);
        if (request)
            c.Field(nmimt == 0 ? QStringLiteral("CtrlPrim Opcode") : QStringLiteral("Opcode"), 8,
                    DetailNamedHex(b3, NvmeMiOpcodeName(nmimt, b3)));
        else
            c.Field(QStringLiteral("Status"), 8, DetailNamedHex(b3, NvmeMiStatusName(b3)));
        c.setColour(kNvmeBodyColour);
        if (!request)
            status = b3;
    }

    if (nmimt == 0 && (request || status == 0)) {
        ControlPrimitive(c, request);
        return;
    }

    QString title = request ? QStringLiteral("Message Data") : QStringLiteral("Response Data");
    int h = 7;
    if (status != 0) {
        if (status == 0x04) {
            if (n > 4) {
                c.Row(4);
                c.Field(QStringLiteral("PEL Reserved"), 5, DetailHex2(c.at(4) >> 3));
                c.Field(QStringLiteral("PEL Error Bit"), 3, DetailHex2(c.at(4) & 7));
            }
            if (n >= 7) {
                c.HexAt(5, QStringLiteral("PEL Error Byte[7:0]"));
                c.HexAt(6, QStringLiteral("PEL Error Byte[15:8]"), Word(c, 5));
            }
            title = QStringLiteral("Message Data");
        } else if (status >= 0xE0) {
            title = QStringLiteral("Response Data (vendor-specific format)");
            h = 4;
        } else {
            Reserved456(c);
            title = QStringLiteral("Message Data");
        }
    } else {
        switch (nmimt) {
        case 1:
            if (request) {
                Reserved456(c);
                DwordRows(c, QStringLiteral("NMD0[%1:%2]"), 7);
                DwordRows(c, QStringLiteral("NMD1[%1:%2]"), 11);
                title = QStringLiteral("Request Data");
                h = 15;
            } else {
                for (int k = 0; k < 3 && c.has(4 + k); ++k)
                    c.HexAt(4 + k, QStringLiteral("NMRESP[%1:%2]").arg(8 * k + 7).arg(8 * k));
            }
            break;
        case 2:
            if (request) {
                AdminRequest(c);
                title = QStringLiteral("Request Data");
                h = 67;
            } else {
                Reserved456(c);
                static const int kDwords[3][2] = {{0, 7}, {1, 11}, {3, 15}};
                for (const auto &dword : kDwords)
                    DwordRows(c, QStringLiteral("CQE Dword %1").arg(dword[0]) + QLatin1String("[%1:%2]"), dword[1]);
                h = 19;
            }
            break;
        case 4:
            if (request) {
                PcieRequest(c);
                title = QStringLiteral("Request Data (REQD)");
                h = 19;
            } else {
                Reserved456(c);
            }
            break;
        default: h = 4; break;
        }
    }

    const bool ic = IC != 0;
    const int end = ic && n >= h + 4 ? n - 4 : n;
    if (h < end) {
        QString value = QStringLiteral("%1 bytes").arg(end - h);
        if (ic && end == n)
            value += QLatin1String(" (IC=1: incl. 4B MIC trailer)");
        c.Row(h);
        c.Field(title, 8, value);
    }
    if (ic && end < n)
        MicRows(c, n - 4);
}
