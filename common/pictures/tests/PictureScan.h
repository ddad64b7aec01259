#pragma once

#include <QSize>
#include <QString>

#include <vector>

namespace picture_scan {

// One picture name found in the tree, with where it stands ("apps/x/y.cpp:12").
struct FoundName
{
    QString name;
    QString where;
};

struct ScanResult
{
    std::vector<FoundName> pictures; // whole names, cleaned (":/icon/res/WZK_Open.png")
    std::vector<FoundName> built;    // names built from parts, as written (":/Pic/res/%1.png")
};

// Reads every source, form and style sheet under the given top folders of root (test folders
// left out: their fixtures may name pictures that are not meant to exist) for resource picture
// names: quoted literals, url(...) in style sheets and the form files' icon and pixmap entries.
ScanResult ScanTree(const QString &root, const std::vector<QString> &tops);

// ":icon//res/X.png" and "://icon/res/X.png" name ":/icon/res/X.png", as Qt resolves them.
QString CleanName(const QString &name);

// The drawn source of a resource name: ":/icon/res/X.png" <-> "icon/res/X.svg",
// ":/image/res/Y.bmp" <-> "image/res/Y.bmp.svg" (paths relative to the pictures folder).
QString SourceOf(const QString &resource);
QString ResourceOf(const QString &source);

// The width and height in pixels that an SVG source declares on its root element; an invalid
// size when it declares none in pixels.
QSize DeclaredSize(const QString &svgFile);

} // namespace picture_scan
