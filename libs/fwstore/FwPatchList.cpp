#include "FwPatchList.h"

#include <QDir>
#include <QStandardPaths>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kMaxField = 259;

std::string trimmed(const char *begin, const char *end)
{
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin)))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(end[-1])))
        --end;
    std::string text(begin, end);
    if (text.size() > kMaxField)
        text.resize(kMaxField);
    return text;
}

} // namespace

void fwReadPatchList(std::FILE *list, std::map<int32_t, std::string> &table)
{
    table.clear();
    char piece[kMaxField + 1];
    while (std::fgets(piece, sizeof piece, list)) {
        std::vector<std::string> fields;
        const char *cursor = piece;
        const char *const end = piece + std::strlen(piece);
        while (cursor < end && fields.size() < 2) {
            const char *comma = static_cast<const char *>(std::memchr(cursor, ',', static_cast<size_t>(end - cursor)));
            const char *stop = comma ? comma : end;
            if (stop > cursor)
                fields.push_back(trimmed(cursor, stop));
            cursor = comma ? comma + 1 : end;
        }
        if (fields.size() < 2)
            continue;
        const auto uid = static_cast<int32_t>(static_cast<uint32_t>(std::strtoull(fields[0].c_str(), nullptr, 0)));
        table.emplace(uid, fields[1]);
    }
}

std::string fwPatchFolder()
{
    if (const char *folder = std::getenv("JX_FWSTORE_PATCH_DIR"); folder && *folder) {
        std::string path = folder;
        if (path.back() != '/')
            path += '/';
        return path;
    }
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return QDir::cleanPath(documents).toStdString() + "/Mirel/ZUV/";
}
