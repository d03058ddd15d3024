// A picture's icon is made once and shared, whoever asks and with whatever
// copy of its path.
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QStyle>
#include <QWidget>

#include <string>

#include <gtest/gtest.h>

#include "gui/content/iconcache.h"
#include "gui/dialog/dialogicons.h"

TEST(IconCacheTest, OneIconPerPicture)
{
    const QIcon home = iconcache::Icon(dialogicons::Home);
    ASSERT_FALSE(home.isNull());
    EXPECT_FALSE(home.pixmap(32, 32).isNull());

    const std::string copy(dialogicons::Home);
    EXPECT_EQ(iconcache::Icon(copy.c_str()).cacheKey(), home.cacheKey());
    EXPECT_EQ(iconcache::Icon(dialogicons::Home).cacheKey(), home.cacheKey());

    const QIcon folder = iconcache::Icon(dialogicons::Folder);
    EXPECT_FALSE(folder.isNull());
    EXPECT_NE(folder.cacheKey(), home.cacheKey());
}

// A swatch is made once for its colour and size and shared by every window
// that shows it; another colour or size is another icon. A path given as
// text finds the icon its characters found.
TEST(IconCacheTest, OneIconPerSwatchAndPath)
{
    const QSize size(16, 16);
    const QIcon red = iconcache::Swatch(QColor(Qt::red), size);
    ASSERT_FALSE(red.isNull());
    EXPECT_EQ(red.pixmap(size).toImage().pixelColor(8, 8), QColor(Qt::red));
    const struct
    {
        const char *name;
        QIcon icon;
        bool same;
    } cases[] = {
        {"the same colour and size", iconcache::Swatch(QColor(QStringLiteral("#ff0000")), size), true},
        {"another colour", iconcache::Swatch(QColor(Qt::blue), size), false},
        {"the same colour, nearly opaque", iconcache::Swatch(QColor(255, 0, 0, 254), size), false},
        {"another size", iconcache::Swatch(QColor(Qt::red), QSize(16, 17)), false},
        {"a path as text", iconcache::Icon(QString::fromLatin1(dialogicons::Home)), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.icon.cacheKey() == red.cacheKey(), c.same);
    }
    EXPECT_EQ(iconcache::Icon(QString::fromLatin1(dialogicons::Home)).cacheKey(),
              iconcache::Icon(dialogicons::Home).cacheKey());
}

// The style makes a new icon each time it is asked; the cache hands out one
// per icon and layout direction, as the style drew it.
TEST(IconCacheTest, OneStandardIconPerKindAndDirection)
{
    QWidget leftToRight;
    QWidget rightToLeft;
    rightToLeft.setLayoutDirection(Qt::RightToLeft);
    const QIcon horizontal = iconcache::Standard(QStyle::SP_ToolBarHorizontalExtensionButton, &leftToRight);
    ASSERT_FALSE(horizontal.isNull());
    QWidget another;
    const struct
    {
        const char *name;
        QIcon icon;
        bool same;
    } cases[] = {
        {"another widget", iconcache::Standard(QStyle::SP_ToolBarHorizontalExtensionButton, &another), true},
        {"the vertical one", iconcache::Standard(QStyle::SP_ToolBarVerticalExtensionButton, &leftToRight),
         false},
        {"right to left", iconcache::Standard(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft),
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.icon.isNull());
        EXPECT_EQ(c.icon.cacheKey() == horizontal.cacheKey(), c.same);
    }
}
