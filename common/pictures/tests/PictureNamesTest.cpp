// Every picture the programs name exists: each resource picture path in the sources, forms and
// style sheets (and every name the code builds from parts, from the table in PictureNames.cpp)
// loads from the built-in resources as a picture of the size its SVG source declares; and every
// SVG source under common/pictures is built in.

#include "common/pictures/Pictures.h"
#include "common/pictures/tests/PictureNames.h"
#include "common/pictures/tests/PictureScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QPixmap>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace picture_names_test {

using picture_scan::FoundName;

const QString kRoot = QStringLiteral(JX_SOURCE_DIR);
const QString kPictures = kRoot + QStringLiteral("/common/pictures");

// The tree is read on the first call and the result kept for the whole run, so the tests that ask
// for it share one scan.
const picture_scan::ScanResult &Scan()
{
    static const picture_scan::ScanResult result = picture_scan::ScanTree(
        kRoot, {QStringLiteral("apps"), QStringLiteral("core"), QStringLiteral("libs"), QStringLiteral("common"),
                QStringLiteral("plugins")});
    return result;
}

// What is wrong with one resource picture, or an empty text.
QString Fault(const QString &resource)
{
    // The first check that fails gives the text. EveryNamedPictureLoadsAtItsDrawnSize sorts on the
    // words "no source" at its start, so they must stay the same in both places.
    const QString source = picture_scan::SourceOf(resource);
    const QSize declared = picture_scan::DeclaredSize(kPictures + QLatin1Char('/') + source);
    // DeclaredSize is also invalid for a file that cannot be opened, so existence is tested before
    // the size.
    if (!QFile::exists(kPictures + QLatin1Char('/') + source))
        return QStringLiteral("no source common/pictures/%1").arg(source);
    if (!declared.isValid())
        return QStringLiteral("common/pictures/%1 declares no width and height in pixels").arg(source);
    if (!QFile::exists(resource))
        return QStringLiteral("not built in");
    const QPixmap picture(resource);
    if (picture.isNull())
        return QStringLiteral("does not load as a picture (%1)").arg(QImageReader(resource).errorString());
    if (picture.size() != declared)
        return QStringLiteral("is %1 x %2, its source declares %3 x %4")
            .arg(picture.width()).arg(picture.height()).arg(declared.width()).arg(declared.height());
    return {};
}

// InitPictures runs before each test built on this fixture. The PictureScan tests use plain TEST,
// as they load no picture.
class PictureResources : public ::testing::Test
{
protected:
    void SetUp() override { InitPictures(); }
};

// Joins the scanned names and the table's names in one map and puts each through Fault. Names with
// no drawn source are grouped by family; those that fail a later check go into a list of their
// own.
TEST_F(PictureResources, EveryNamedPictureLoadsAtItsDrawnSize)
{
    // Each name once, with the first place that names it.
    std::map<QString, QString> names;
    // emplace leaves an existing entry alone, so a name met twice keeps its first place. The table
    // comes second for the same reason: a scanned place wins over a pattern.
    for (const FoundName &found : Scan().pictures)
        names.emplace(found.name, found.where);
    for (const auto &row : picture_names::BuiltNames())
        for (const QString &name : row.names)
            names.emplace(name, QStringLiteral("built from \"%1\"").arg(row.pattern));
    // Guards against an empty pass: with no names the loops below would find no fault.
    ASSERT_GT(names.size(), 100u) << "the scan of the sources found almost no picture names";

    std::map<QString, QStringList> missingByFamily;
    QStringList faults;
    for (const auto &[name, where] : names) {
        const QString fault = Fault(name);
        // For ":/icon/res/A.png" the parts between slashes are ":", "icon", "res" and "A.png", so
        // part 1, the family, is "icon".
        if (fault.startsWith(QLatin1String("no source")))
            missingByFamily[name.section(QLatin1Char('/'), 1, 1)] << QStringLiteral("%1 (%2)").arg(name, where);
        else if (!fault.isEmpty())
            faults << QStringLiteral("%1 (%2): %3").arg(name, where, fault);
    }
    QString missing;
    int missingCount = 0;
    for (const auto &[family, list] : missingByFamily) {
        missing += QStringLiteral("\n  family %1, %2 missing:\n    %3").arg(family).arg(list.size()).arg(list.join(QStringLiteral("\n    ")));
        missingCount += list.size();
    }
    EXPECT_EQ(missingCount, 0) << "pictures named in the sources that have no drawn source:" << missing.toStdString();
    EXPECT_TRUE(faults.isEmpty()) << "pictures that do not load as drawn:\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

TEST_F(PictureResources, EveryDrawnPictureIsBuiltIn)
{
    QStringList faults;
    int count = 0;
    QDirIterator it(kPictures, {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = QDir(kPictures).relativeFilePath(it.next());
        // The paths are relative to the pictures folder, so these prefixes match its top folders
        // alone. Language forms share the English names and have a test of their own.
        if (source.startsWith(QLatin1String("tests/")) || source.startsWith(QLatin1String("tools/")) ||
            source.startsWith(QLatin1String("lang/")))
            continue;
        ++count;
        const QString resource = picture_scan::ResourceOf(source);
        // A source that does not survive the round trip could not be found from its resource name.
        // "x/Y.png.svg" gives ":/x/Y.png", which maps back to "x/Y.svg", and the test would stop
        // there.
        ASSERT_EQ(picture_scan::SourceOf(resource), source) << "no resource name maps back to " << source.toStdString();
        const QString fault = Fault(resource);
        if (!fault.isEmpty())
            faults << QStringLiteral("%1 (common/pictures/%2): %3").arg(resource, source, fault);
    }
    EXPECT_GT(count, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// A picture drawn again for an interface language (its word in that language) stands under the
// English picture's name and size, and that name gives it while the language is the default
// locale, the English picture otherwise.
TEST_F(PictureResources, LanguageFormsTakeTheirPicturesPlaceInTheirLanguage)
{
    const QString root = kPictures + QStringLiteral("/lang");
    // A default-constructed QLocale copies the current default, which is set again after the loop.
    // An ASSERT in between would return early and leave another language in force for later tests.
    const QLocale before;
    QStringList faults;
    int count = 0;
    QDirIterator it(root, {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(root).relativeFilePath(it.next());
        // "de/icon/res/X.svg" splits into the language "de" and the English source
        // "icon/res/X.svg".
        const QString code = relative.section(QLatin1Char('/'), 0, 0);
        const QString source = relative.section(QLatin1Char('/'), 1);
        const QString resource = picture_scan::ResourceOf(source);
        ++count;
        if (!QFile::exists(kPictures + QLatin1Char('/') + source)) {
            faults << QStringLiteral("%1: no English picture %2").arg(relative, source);
            continue;
        }
        // English is set on each round because the round before left its language as the default.
        // Both loads use the same name, so the locale alone decides which picture comes.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QImage english(resource);
        QLocale::setDefault(QLocale(code));
        const QImage own(resource);
        // An image that fails to load is 0 x 0, so it does not match a declared size of, say, 16 x
        // 16 and is reported here before the pixels are compared.
        if (own.size() != picture_scan::DeclaredSize(root + QLatin1Char('/') + relative) || own.size() != english.size())
            faults << QStringLiteral("%1: %2 x %3, the English picture %4 x %5")
                          .arg(relative).arg(own.width()).arg(own.height()).arg(english.width()).arg(english.height());
        else if (own == english)
            faults << QStringLiteral("%1: %2 gives the English picture in %3").arg(relative, resource, code);
    }
    QLocale::setDefault(before);
    EXPECT_GT(count, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Checks table and sources both ways: a pattern in the code needs a row, and a row needs a pattern
// still in use. Patterns are compared as written, without CleanName, so ":/Pic//res/%1.png" would
// need a row with the double slash.
TEST_F(PictureResources, EveryNameBuiltFromPartsIsInTheTable)
{
    std::set<QString> patterns;
    for (const auto &row : picture_names::BuiltNames()) {
        patterns.insert(row.pattern);
        // An empty row would satisfy the pattern check while adding no name to the load test.
        EXPECT_FALSE(row.names.isEmpty()) << row.pattern.toStdString();
    }
    std::set<QString> used;
    for (const FoundName &found : Scan().built) {
        used.insert(found.name);
        EXPECT_TRUE(patterns.count(found.name))
            << found.where.toStdString() << " builds picture names from \"" << found.name.toStdString()
            << "\": list what it can become in common/pictures/tests/PictureNames.cpp";
    }
    for (const QString &pattern : patterns)
        EXPECT_TRUE(used.count(pattern)) << "no source builds names from \"" << pattern.toStdString()
                                         << "\" any more: drop its row from the table";
}

// The scan's own rules on a small tree: every way a name is written, and what it leaves out.
TEST(PictureScan, FindsNamesInSourcesFormsAndStyleSheets)
{
    const QString dir = QStringLiteral(JX_BUILD_DIR "/tests/picture_scan_fixture");
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir + "/apps/x/tests"));
    // A failed ASSERT in here leaves the lambda, not the test.
    auto write = [&](const QString &name, const QByteArray &text) {
        QFile f(dir + "/apps/x/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // One case a line: a whole name, a double slash, a url(...) inside a longer literal, a picture
    // beside a style sheet that must not count, and two names built from parts.
    write("a.cpp", "QIcon(QStringLiteral(\":/icon/res/A.png\"));\n"
                   "QPixmap(\":icon//res/B.png\");\n"
                   "const char *css = \"QCheckBox::indicator { image: url(:/image/res/C.png); }\";\n"
                   "QImage(\":/image/res/D.bmp\"); QFile(\":/Form/Style.qss\");\n"
                   "QString(\":/Pic/res/%1.png\").arg(x); QString(\":/Pic/res/\") + name;\n");
    write("b.ui", "<iconset><normaloff>:/icon/res/E.png</normaloff></iconset>\n");
    write("tests/t.cpp", "QPixmap(\":/icon/res/NotMeantToExist.png\");\n");
    const auto result = picture_scan::ScanTree(dir, {QStringLiteral("apps")});
    QStringList pictures, built;
    for (const auto &f : result.pictures)
        pictures << f.name;
    for (const auto &f : result.built)
        built << f.name;
    pictures.sort();
    built.sort();
    EXPECT_EQ(pictures.join(' ').toStdString(),
              ":/icon/res/A.png :/icon/res/B.png :/icon/res/E.png :/image/res/C.png :/image/res/D.bmp");
    EXPECT_EQ(built.join(' ').toStdString(), ":/Pic/res/ :/Pic/res/%1.png");
    // The sorting touched copies, so front() is still the first find: a.cpp is read before b.ui,
    // and quoted literals are looked for before url(...).
    EXPECT_EQ(result.pictures.front().where, QStringLiteral("apps/x/a.cpp:1"));
    QDir(dir).removeRecursively();
}

TEST(PictureScan, MapsResourceNamesToTheirSources)
{
    using picture_scan::ResourceOf;
    using picture_scan::SourceOf;
    // Each row is read in both directions. A lower-case ".png" is dropped on the way to the
    // source; the other endings here stay in front of ".svg", ".PNG" among them, or the way back
    // could not tell them from ".png".
    const std::pair<const char *, const char *> rows[] = {
        {":/icon/res/WZK_Open.png", "icon/res/WZK_Open.svg"},
        {":/image/res/Trig.bmp", "image/res/Trig.bmp.svg"},
        {":/x/Y.ico", "x/Y.ico.svg"},
        {":/x/Y.PNG", "x/Y.PNG.svg"},
        {":/Cursor/res/Cursor/curud.cur", "Cursor/res/Cursor/curud.cur.svg"},
        {":/icon/res/WZK_ ProtocolCfg.png", "icon/res/WZK_ ProtocolCfg.svg"},
    };
    for (const auto &[resource, source] : rows) {
        EXPECT_EQ(SourceOf(resource), QString(source));
        EXPECT_EQ(ResourceOf(source), QString(resource));
    }
    EXPECT_EQ(SourceOf("://Cursor//res//Cursor//Cur_Insert.png"), QString("Cursor/res/Cursor/Cur_Insert.svg"));
}

} // namespace picture_names_test
