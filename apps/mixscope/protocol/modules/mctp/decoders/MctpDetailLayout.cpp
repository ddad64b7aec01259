#include "apps/mixscope/protocol/modules/mctp/decoders/MctpDetailLayout.h"

#include <algorithm>

namespace {

const QString kDefaultColour = QStringLiteral("#F0F0F0");

QString Escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '&': out += QLatin1String("&amp;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

void AddDetailRow(MctpDetailLayout &layout, const QString &label)
{
    MctpDetailRow row;
    row.label = label;
    layout.append(row);
}

void AddDetailField(MctpDetailLayout &layout, const QString &name, int width, const QString &value,
                    const QString &colour)
{
    if (layout.isEmpty())
        return;
    layout.last().fields.append(MakeDetailField(name, width, value, colour));
}

MctpDetailField MakeDetailField(const QString &name, int width, const QString &value, const QString &colour)
{
    MctpDetailField field;
    field.name = name;
    field.width = width;
    field.value = value;
    field.colour = colour;
    return field;
}

QString DetailOffsetLabel(int64_t offset) { return QLatin1Char('+') + QString::number(offset); }

QString DetailHex2(unsigned value) { return QString::number(value & 0xFFu, 16).toUpper().rightJustified(2, QLatin1Char('0')); }

QString DetailHex1(unsigned value) { return QString::number(value & 0x0Fu, 16).toUpper(); }

QString DetailBitText(unsigned value) { return (value & 1u) ? QStringLiteral("1") : QStringLiteral("0"); }

QString DetailEidText(unsigned eid, bool destination)
{
    eid &= 0xFFu;
    QString text = DetailHex2(eid);
    if (eid == 0x00)
        text += QLatin1String(" (Null EID)");
    else if (eid <= 0x07)
        text += QLatin1String(" (Reserved)");
    else if (eid == 0xFF && destination)
        text += QLatin1String(" (Broadcast)");
    return text;
}

QString MctpLayoutTableHtml(const MctpDetailLayout &layout)
{
    QString html = QStringLiteral(
        "<table border='1' width='448' cellspacing='0' cellpadding='3' style='border-collapse:collapse; "
        "font-family:Consolas,monospace; font-size:9pt;'>"
        "<tr style='background:#D4E6F1;color:#1B4F72;'><th width='64'>Offset</th><th width='48'>7</th>"
        "<th width='48'>6</th><th width='48'>5</th><th width='48'>4</th><th width='48'>3</th>"
        "<th width='48'>2</th><th width='48'>1</th><th width='48'>0</th></tr>");
    // Concatenated rather than filled with arg(): a label or name holding "%2" must stay as it is.
    for (const MctpDetailRow &row : layout) {
        html += QLatin1String("<tr><td rowspan='2' width='64' align='center' style='background:#E8E8E8;'><b>");
        html += row.label;
        html += QLatin1String("</b></td>");
        for (const MctpDetailField &f : row.fields) {
            html += QLatin1String("<td colspan='") + QString::number(f.width) + QLatin1String("' align='center' style='background:");
            html += f.colour.isEmpty() ? kDefaultColour : f.colour;
            html += QLatin1String("; font-size:8pt;'><b>") + f.name + QLatin1String("</b></td>");
        }
        html += QLatin1String("</tr><tr>");
        for (const MctpDetailField &f : row.fields)
            html += QLatin1String("<td colspan='") + QString::number(f.width) + QLatin1String("' align='center'>") + f.value
                    + QLatin1String("</td>");
        html += QLatin1String("</tr>");
    }
    html += QLatin1String("</table>");
    return html;
}

QString MctpLayoutFieldsHtml(const MctpDetailLayout &layout)
{
    QString html;
    for (const MctpDetailRow &row : layout) {
        QString digits;
        for (const QChar c : row.label)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digits += c;
        int t = 7;
        for (const MctpDetailField &f : row.fields) {
            const int w = f.width;
            // 64-bit so that a huge width cannot overflow the subtraction.
            const int lo = int(std::max<int64_t>(int64_t(t) - w + 1, 0));
            const int hi = std::max(t, 0);
            if (!digits.isEmpty()) {
                QString label;
                if (w >= 8 || t < 0)
                    label = digits;
                else if (hi == lo)
                    label = digits + QLatin1Char('[') + QString::number(hi) + QLatin1Char(']');
                else
                    label = digits + QLatin1Char('[') + QString::number(hi) + QLatin1Char(':') + QString::number(lo)
                            + QLatin1Char(']');
                html += QLatin1String("<span style='color:#2E86C1;font-weight:bold;'>") + Escaped(label)
                        + QLatin1String("</span>");
                html += QStringLiteral("&nbsp;").repeated(std::max(9 - label.size(), 1));
            }
            html += Escaped(f.name);
            if (!f.value.isEmpty())
                html += QLatin1String(" = <b>") + Escaped(f.value) + QLatin1String("</b>");
            html += QLatin1String("<br>");
            t = std::max(lo - 1, -1);
        }
    }
    return html;
}
