#pragma once
// Checks that a shown settings dialog puts a section picture under the left end of each named
// section title, and none elsewhere: the picture is 32 x 32, left-aligned with its title and
// starts just below it.
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

inline void ExpectSectionPicturesAtTitles(QDialog &dialog, const QStringList &titles)
{
    dialog.show();
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    QList<QLabel *> pictures;
    for (QLabel *l : labels)
        if (l->objectName() == QLatin1String("sectionPicture") && l->isVisible())
            pictures.append(l);
    EXPECT_EQ(pictures.size(), titles.size());
    for (const QString &text : titles) {
        const QLabel *title = nullptr;
        for (QLabel *l : labels)
            if (l->isVisible() && l->text() == text)
                title = l;
        ASSERT_NE(title, nullptr) << text.toStdString();
        const QRect t(title->mapTo(&dialog, QPoint(0, 0)), title->size());
        int found = 0;
        for (const QLabel *p : pictures) {
            const QPoint at = p->mapTo(&dialog, QPoint(0, 0));
            if (at.x() - t.left() >= 0 && at.x() - t.left() <= 8 && at.y() - t.bottom() >= 0 &&
                at.y() - t.bottom() <= 12) {
                ++found;
                EXPECT_EQ(p->size(), QSize(32, 32)) << text.toStdString();
                EXPECT_EQ(p->pixmap(Qt::ReturnByValue).size(), QSize(32, 32)) << text.toStdString();
            }
        }
        EXPECT_EQ(found, 1) << "picture under \"" << text.toStdString() << "\"";
    }
}
