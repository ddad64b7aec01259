#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace picture_names {

// A picture name the code builds from parts, as it stands in the source (the literal with its
// "%1", "%02d" or the part before a "+"), and every name it can become.
struct BuiltName
{
    QString pattern;
    QStringList names;
};

// The table of every built name in the sources; a new pattern in the code needs its row here.
const std::vector<BuiltName> &BuiltNames();

} // namespace picture_names
