#pragma once
// What a settings dialog shows beside its group titles, checked the same way for every dialog
// that has them: one 32 x 32 picture (a QLabel named "sectionPicture") under each title, in the
// order of the titles, at the dialog's left edge, each the framework's picture of its section.

#include "plugins/framework/dialog/SectionPicture.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

// The dialog is shown; titles pairs each title text with the picture expected under it.
inline void ExpectTitlePictures(const QWidget &dialog, const std::vector<std::pair<QString, SectionPicture>> &titles)
{
    QList<QLabel *> pictures = dialog.findChildren<QLabel *>(QStringLiteral("sectionPicture"));
    ASSERT_EQ(size_t(pictures.size()), titles.size());
    std::sort(pictures.begin(), pictures.end(),
              [](const QLabel *a, const QLabel *b) { return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y(); });
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    for (size_t i = 0; i < titles.size(); ++i) {
        SCOPED_TRACE(titles[i].first.toStdString());
        const QLabel *title = nullptr;
        for (const QLabel *l : labels)
            if (l->text() == titles[i].first && !title)
                title = l;
        ASSERT_NE(title, nullptr);
        const QLabel *picture = pictures[int(i)];
        EXPECT_TRUE(picture->isVisible());
        EXPECT_EQ(picture->size(), QSize(kSectionPictureSize, kSectionPictureSize));
        const QPixmap pixmap = picture->pixmap(Qt::ReturnByValue);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), QSize(kSectionPictureSize, kSectionPictureSize));
        EXPECT_EQ(pixmap.toImage().convertToFormat(QImage::Format_ARGB32),
                  SectionPictureImage(titles[i].second).convertToFormat(QImage::Format_ARGB32));
        const QPoint at = picture->mapTo(&dialog, QPoint());
        const QRect titleRect(title->mapTo(&dialog, QPoint()), title->size());
        EXPECT_GE(at.y(), titleRect.bottom()) << "under its title";
        EXPECT_LE(std::abs(at.x() - titleRect.left()), 8) << "at the title's left end";
        if (i + 1 < titles.size()) {
            EXPECT_LT(at.y() + kSectionPictureSize, pictures[int(i) + 1]->mapTo(&dialog, QPoint()).y());
        }
    }
}
