#pragma once
// The picture a dialog test leaves of its dialog for a person to look at: the dialog shown and
// drawn, grabbed, and saved under the test program's grab folder.

#include <QDir>
#include <QImage>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace dialogpicture {

inline void Save(QWidget &dialog, const char *file)
{
    dialog.show();
    QTest::qWait(0);
    const QImage image = dialog.grab().toImage();
    ASSERT_FALSE(image.isNull());
    QDir().mkpath(QStringLiteral(GRAB_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(GRAB_DIR "/") + QLatin1String(file)));
}

} // namespace dialogpicture
