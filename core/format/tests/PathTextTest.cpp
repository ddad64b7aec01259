/*
 * Checks the text handling of paths in two groups: normalising and splitting them, and shortening
 * them for display. The cases are plain strings compared with expected texts.
 */
#include "common/text/PathText.h"
#include "common/text/TextElide.h"

#include "TextCases.h"

// Windows-form input is accepted; results use "/".
TEST(PathText, NormalisesAndCutsPaths)
{
    // A trailing "/" survives normalising, and a bare name or an empty text passes unchanged.
    // BaseNameOfPath cuts the file name at the last separator, so "report.old.csv" with "." keeps
    // "report.old"; when the separator is absent the whole name is returned.
    ExpectTextCases({
        TEXT_CASE(NativePath("C:/a/b"), "C:/a/b"),
        TEXT_CASE(NativePath("C:\\a\\b"), "C:/a/b"),
        TEXT_CASE(PathFolder("C:/a/../b/"), "C:/b/"),
        TEXT_CASE(PathFolder("C:\\a\\.\\b"), "C:/a/b"),
        TEXT_CASE(PathFolder("file.txt"), "file.txt"),
        TEXT_CASE(PathFolder("/home/user/../data//x/"), "/home/data/x/"),
        TEXT_CASE(PathFolder("/"), "/"),
        TEXT_CASE(PathFolder(""), ""),
        TEXT_CASE(NormalizePath("C:/data/../logs/"), "C:/logs/"),
        TEXT_CASE(NormalizePath("C:\\a\\\\b\\."), "C:/a/b"),
        TEXT_CASE(NormalizePath("name"), "name"),
        TEXT_CASE(FileNameOfPath("C:\\a\\b.txt"), "b.txt"),
        TEXT_CASE(FileNameOfPath("b.txt"), "b.txt"),
        TEXT_CASE(FileNameOfPath("C:/a\\b/c.txt"), "c.txt"),
        // Cut at the last "/" even when a "\" follows it.
        TEXT_CASE(FileNameOfPath("C:/a/b\\c.txt"), "b/c.txt"),
        TEXT_CASE(FileNameOfPath("/home/user/a/b/c.txt"), "c.txt"),
        TEXT_CASE(BaseNameOfPath("C:\\a\\report.old.csv", "."), "report.old"),
        TEXT_CASE(BaseNameOfPath("C:\\a\\report.old.csv", "#"), "report.old.csv"),
        TEXT_CASE(BaseNameOfPath("/home/user/capture_01.csv", "_"), "capture"),
    });
}

TEST(PathText, ElidesTextsAndPathsForDisplay)
{
    // The limit counts the kept characters, not the dots. For 16, "C:/" (3) and "/ccc/file.txt"
    // (13) just fit, so the result is 19 characters long. Folders are dropped whole, but a name
    // that is too long loses its front: for 10, "C:/" leaves 7 characters, "ame.txt". A text
    // exactly as long as the limit stays as it is.
    ExpectTextCases({
        TEXT_CASE(ElideText("abcdef", 3), "abc..."),
        TEXT_CASE(ElideText("abc", 3), "abc"),
        TEXT_CASE(ElideText("abc", 0), "..."),
        TEXT_CASE(ElideText("abc", -1), "..."),
        TEXT_CASE(ElidePath("C:\\a\\bb\\ccc\\file.txt", 16), "C:/.../ccc/file.txt"),
        TEXT_CASE(ElidePath("C:/a/bb/ccc/file.txt", 16), "C:/.../ccc/file.txt"),
        TEXT_CASE(ElidePath("C:\\averyveryverylongname.txt", 10), "C:/...ame.txt"),
        TEXT_CASE(ElidePath("C:\\a\\b.txt", 50), "C:/a/b.txt"),
        TEXT_CASE(ElidePath("/home/user/a/b/c.txt", 12), "/.../a/b/c.txt"),
        TEXT_CASE(ElidePath("/home/user/a/b/c.txt", 20), "/home/user/a/b/c.txt"),
        // Nothing of the name is left at length 0 after the head, all of it below 0.
        TEXT_CASE(ElidePath("C:/a/b.txt", 3), "C:/..."),
        TEXT_CASE(ElidePath("C:/a/b.txt", 0), "C:/...b.txt"),
        TEXT_CASE(ElidePath("name.txt", 0), "..."),
        TEXT_CASE(ElidePath("name.txt", -1), "...name.txt"),
    });
}
