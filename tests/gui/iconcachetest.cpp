// A picture's icon is made once and shared, whoever asks and with whatever
// copy of its path.
#include <QIcon>

#include <string>

#include <gtest/gtest.h>

#include "gui/dialog/dialogicons.h"
#include "gui/iconcache.h"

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
