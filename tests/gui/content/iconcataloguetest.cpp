// The icon catalogue against the compiled-in icon set: each group and size it
// offers is a folder of the set holding the catalogue's number of icons, named
// as the catalogue expects, and the set holds nothing the catalogue leaves out.
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "gui/content/iconcatalogue.h"

namespace {

using namespace content::icons;

QString productionFolder(const GroupEntry &group)
{
    return QLatin1String(ResourceRoot) + QLatin1String(group.directory) + QLatin1String(ProductionDirectory);
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

TEST(IconCatalogueTest, EveryGroupAndSizeHoldsTheCataloguesIconsByName)
{
    // "ic_" + name + "_" + size + ".svg"; a few drawings of the device group
    // are 26 by 24 pixels and say so in their names.
    const QRegularExpression wide(QStringLiteral("^ic_[a-z0-9_]+_26x24px\\.svg$"));
    int total = 0;
    int wideDrawings = 0;
    for (const GroupEntry &group : Groups) {
        for (const SizeEntry &size : Sizes) {
            SCOPED_TRACE(std::string(group.directory) + " " + size.directory);
            const QStringList files =
                QDir(productionFolder(group) + QLatin1String(size.directory)).entryList();
            EXPECT_EQ(group.iconCounts[size.size], files.size());
            const QRegularExpression name(
                QStringLiteral("^ic_[a-z0-9_]+_%1\\.svg$").arg(QLatin1String(size.directory)));
            for (const QString &file : files) {
                if (wide.match(file).hasMatch() && group.group == Device && size.size == Size24px)
                    ++wideDrawings;
                else
                    EXPECT_TRUE(name.match(file).hasMatch()) << file.toStdString();
            }
            total += files.size();
        }
    }
    EXPECT_EQ(2070, total);
    EXPECT_EQ(11, wideDrawings);
}

TEST(IconCatalogueTest, TheSetHoldsOnlyTheCataloguesGroupsAndSizes)
{
    QStringList groups;
    for (const GroupEntry &group : Groups) {
        groups << QLatin1String(group.directory);
        QStringList offered;
        for (const SizeEntry &size : Sizes) {
            if (offersSize(group.group, size.size))
                offered << QLatin1String(size.directory);
        }
        EXPECT_EQ(sorted(offered), QDir(productionFolder(group)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            << group.directory;
    }
    EXPECT_EQ(sorted(groups), QDir(QLatin1String(ResourceRoot)).entryList(QDir::Dirs | QDir::NoDotAndDotDot));
}

TEST(IconCatalogueTest, OfferedSizesFollowTheGroupMasks)
{
    // Bit n stands for group n: these groups offer 18, 24 and 48 px, these
    // 24 and 48 px, and the rest all four sizes.
    constexpr unsigned SmallAndLarge = 0x50E5;
    constexpr unsigned LargeOnly = 0xA718;
    for (const GroupEntry &group : Groups) {
        SCOPED_TRACE(group.directory);
        const unsigned bit = 1u << group.group;
        EXPECT_EQ(!(bit & LargeOnly), offersSize(group.group, Size18px));
        EXPECT_TRUE(offersSize(group.group, Size24px));
        EXPECT_EQ(!(bit & (SmallAndLarge | LargeOnly)), offersSize(group.group, Size36px));
        EXPECT_TRUE(offersSize(group.group, Size48px));
    }
    EXPECT_FALSE(offersSize(static_cast<int>(Groups.size()), Size24px));
    EXPECT_FALSE(offersSize(-1, Size24px));
    EXPECT_FALSE(offersSize(Action, static_cast<int>(Sizes.size())));
}

TEST(IconCatalogueTest, TheSetCarriesItsLicence)
{
    QFile licence(QLatin1String(ResourceRoot) + QStringLiteral("LICENSE"));
    ASSERT_TRUE(licence.open(QIODevice::ReadOnly));
    EXPECT_TRUE(licence.readAll().contains("Apache License"));
}
