#include "plugins/dec_ps2/MatlabWriter.h"

#include "plugins/framework/report/SaveWholeFile.h"

#include <QByteArray>
#include <QString>

#include <charconv>
#include <cstdio>

namespace Ps2 {

namespace {

void problem(const char *text) { std::fprintf(stderr, "%s\n", text); }

} // namespace

MatlabWriter::MatlabWriter(bool enabled, const std::string &folder, int64_t rangeStart)
    : m_enabled(enabled), m_start(rangeStart)
{
    if (!m_enabled)
        return;
    if (folder.empty()) {
        problem("working directory should not be empty string");
        m_enabled = false;
        return;
    }
    m_path = folder + "/PS2_Matlab.m";
}

void MatlabWriter::AddTime(int64_t position, int64_t sampleRate)
{
    if (!m_enabled)
        return;
    if (position < 0) {
        problem("tridxTime should not less than 0");
        return;
    }
    if (sampleRate < 0) {
        problem("frequency shold not less than 0");
        return;
    }
    // A rate of 0 has no time; the position stands in for it rather than a division by zero.
    m_times.push_back(sampleRate == 0 ? double(position - m_start) : double(position - m_start) / double(sampleRate));
}

void MatlabWriter::AddDirection(const std::string &text)
{
    if (!m_enabled)
        return;
    if (text.empty()) {
        problem("Description shold not be empty string");
        return;
    }
    if (text.size() != 4) {
        problem("Description string only has two case: 'DH' or 'HD'");
        return;
    }
    m_directions.push_back(text);
}

void MatlabWriter::AddData(const std::string &text)
{
    if (!m_enabled)
        return;
    if (text.empty()) {
        problem("Data should not be empty string");
        return;
    }
    m_data.push_back(text);
}

bool MatlabWriter::Write() const
{
    if (!m_enabled)
        return false;
    QByteArray out = "Time = [";
    char number[400];
    for (double t : m_times) {
        // "%lf" as the C locale writes it, whatever the user's locale.
        const auto r = std::to_chars(number, number + sizeof number - 1, t, std::chars_format::fixed, 6);
        out += QByteArray(number, int(r.ptr - number)) + "; ";
    }
    out += "];\nDescription = [";
    for (const std::string &d : m_directions)
        out += QByteArray::fromStdString(d) + "; ";
    // Each data text quoted, as the directions are: bare hexadecimal digits do not parse.
    out += "];\nData = [";
    for (const std::string &d : m_data)
        out += "'" + QByteArray::fromStdString(d) + "'; ";
    out += "];\n";
    return SaveWholeFile(QString::fromStdString(m_path), out);
}

} // namespace Ps2
