// The icon tool bar's controls built from the catalogue: the group and size
// combos, and the selection button's menu listed from the resource tree.
#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "gui/content/ciniticonselectiontoolbutton.h"
#include "gui/content/icons.h"

namespace {

using namespace content::icons;

// Indexes both tables by enum value, so it may be called only with values that name an entry. The
// closing slash lets callers append a file name directly.
QString sizeFolder(Group group, Size size)
{
    return QLatin1String(ResourceRoot) + QLatin1String(Groups[group].directory) +
           QLatin1String(ProductionDirectory) + QLatin1String(Sizes[size].directory) + QLatin1Char('/');
}

QStringList texts(const QComboBox &box)
{
    QStringList result;
    for (int i = 0; i < box.count(); ++i)
        result << box.itemText(i);
    return result;
}

// An icon can be non-null and still draw nothing, so this renders it at 24 by 24 and looks for one
// pixel that is not fully transparent. An empty pixmap has no rows and counts as having no ink.
bool hasInk(const QIcon &icon)
{
    const QImage image = icon.pixmap(24, 24).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

class IconToolBarTest : public ::testing::Test
{
protected:
    QComboBox m_groups;
    QComboBox m_sizes;
    QToolButton m_button;
};

} // namespace

TEST_F(IconToolBarTest, GroupComboAppendsTheSixteenGroupsInValueOrder)
{
    // An item that is already there shows that the groups are appended, not substituted: it stays
    // at index 0, and group n moves to index n + 1, for 17 items in all.
    m_groups.addItem(QStringLiteral("kept"));
    InitIconGroupComboBox(&m_groups);
    ASSERT_EQ(17, m_groups.count());
    EXPECT_EQ(QStringLiteral("kept"), m_groups.itemText(0));
    for (const GroupEntry &group : Groups) {
        const int index = 1 + group.group;
        // The English text of each group's key is the key itself.
        EXPECT_EQ(QLatin1String(group.key), m_groups.itemText(index));
        // The item data carries the group's value as an int, so a selection can be read back
        // without relying on its row.
        EXPECT_EQ(QVariant(int(group.group)), m_groups.itemData(index));
        EXPECT_TRUE(m_groups.itemIcon(index).isNull());
    }
    EXPECT_EQ(QStringLiteral("Audiovisual"), m_groups.itemText(1 + Audiovisual));
}

// The current index depends on what comes before 24px. Navigation offers 18px first, so 24px is at
// 1; Toggle starts with 24px, so it is at 0.
TEST_F(IconToolBarTest, SizeComboOffersTheGroupsSizesWith24PixelsCurrent)
{
    const struct
    {
        Group group;
        QStringList sizes;
        int current;
    } cases[] = {
        {Toggle, {QStringLiteral("24px"), QStringLiteral("48px")}, 0},
        {Navigation,
         {QStringLiteral("18px"), QStringLiteral("24px"), QStringLiteral("36px"), QStringLiteral("48px")},
         1},
        {Action, {QStringLiteral("18px"), QStringLiteral("24px"), QStringLiteral("48px")}, 1},
        {Image, {QStringLiteral("24px"), QStringLiteral("48px")}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(Groups[c.group].directory);
        // The same combo box is filled again for each case, so a matching list also shows that the
        // previous sizes were removed.
        InitIconSizeComboBox(&m_sizes, c.group);
        EXPECT_EQ(c.sizes, texts(m_sizes));
        EXPECT_EQ(c.current, m_sizes.currentIndex());
        EXPECT_EQ(QVariant(int(Size24px)), m_sizes.currentData());
    }
    // Every group's items carry the size values it offers, smallest first.
    for (const GroupEntry &group : Groups) {
        SCOPED_TRACE(group.directory);
        InitIconSizeComboBox(&m_sizes, group.group);
        QList<QVariant> expected;
        for (const SizeEntry &size : Sizes) {
            if (offersSize(group.group, size.size))
                expected << QVariant(int(size.size));
        }
        QList<QVariant> data;
        for (int i = 0; i < m_sizes.count(); ++i)
            data << m_sizes.itemData(i);
        EXPECT_EQ(expected, data);
        EXPECT_EQ(QStringLiteral("24px"), m_sizes.currentText());
    }
}

TEST_F(IconToolBarTest, SizeComboIsEmptiedForAValueThatNamesNoGroup)
{
    // Groups have the values 0 to 15, so 16 is the first value past the end.
    for (const int value : {16, 255, -1}) {
        SCOPED_TRACE(value);
        // Filled with a valid group first, since a count of 0 proves nothing on a box that was
        // empty anyway.
        InitIconSizeComboBox(&m_sizes, Action);
        InitIconSizeComboBox(&m_sizes, static_cast<Group>(value));
        EXPECT_EQ(0, m_sizes.count());
    }
}

TEST_F(IconToolBarTest, MenuListsEveryIconOfTheGroupAndSize)
{
    for (const GroupEntry &group : Groups) {
        for (const SizeEntry &size : Sizes) {
            // A pair that is not offered would leave the menu of the previous pair in place, and
            // the checks below would then compare the wrong folder.
            if (!offersSize(group.group, size.size))
                continue;
            SCOPED_TRACE(std::string(group.directory) + " " + size.directory);
            InitIconSelectionToolButton(&m_button, group.group, size.size);
            const QString folder = sizeFolder(group.group, size.size);
            // File i is compared with action i, so the menu has to keep the order in which QDir
            // lists the folder.
            const QStringList files = QDir(folder).entryList();
            ASSERT_NE(nullptr, m_button.menu());
            const QList<QAction *> actions = m_button.menu()->actions();
            ASSERT_EQ(group.iconCounts[size.size], actions.size());
            // Both size checks must be fatal, because the loop uses one index for both lists.
            ASSERT_EQ(files.size(), actions.size());
            for (int i = 0; i < actions.size(); ++i) {
                EXPECT_EQ(QVariant(folder + files[i]), actions[i]->data());
                EXPECT_EQ(GetIconLabel(files[i]), actions[i]->text());
            }
            EXPECT_EQ(actions.constFirst(), m_button.defaultAction());
            // Drawing is checked for the first and last icon only; for the others the path and
            // label are compared.
            EXPECT_TRUE(hasInk(actions.constFirst()->icon()));
            EXPECT_TRUE(hasInk(actions.constLast()->icon()));
        }
    }
}

TEST_F(IconToolBarTest, ActionAt24PixelsListsItsIconsInCaseInsensitiveOrder)
{
    InitIconSelectionToolButton(&m_button, Action, Size24px);
    const QList<QAction *> actions = m_button.menu()->actions();
    ASSERT_EQ(215, actions.size());
    for (int i = 1; i < actions.size(); ++i) {
        // The paths share one folder, so comparing them whole comes down to comparing the file
        // names.
        EXPECT_LE(
            actions[i - 1]->data().toString().compare(actions[i]->data().toString(), Qt::CaseInsensitive), 0)
            << actions[i]->data().toString().toStdString();
    }
    // Digits sort before letters, which puts "3d rotation" first, and the first action becomes the
    // face of the button.
    EXPECT_EQ(QStringLiteral("3d rotation"), m_button.defaultAction()->text());
    EXPECT_EQ(QVariant(sizeFolder(Action, Size24px) + QStringLiteral("ic_3d_rotation_24px.svg")),
              m_button.defaultAction()->data());
}

// Covers both ways to miss: real groups without that size (Action at 36px, Toggle at 18px) and
// values outside the tables (groups 16 and -1, size 4).
TEST_F(IconToolBarTest, APairTheSetDoesNotOfferKeepsTheMenu)
{
    InitIconSelectionToolButton(&m_button, Action, Size24px);
    QMenu *const menu = m_button.menu();
    QAction *const face = m_button.defaultAction();
    const struct
    {
        int group;
        int size;
    } cases[] = {{Action, Size36px}, {Toggle, Size18px}, {16, Size24px}, {-1, Size24px}, {Action, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << "/" << c.size);
        InitIconSelectionToolButton(&m_button, static_cast<Group>(c.group), static_cast<Size>(c.size));
        EXPECT_EQ(menu, m_button.menu());
        EXPECT_EQ(face, m_button.defaultAction());
        // The same menu pointer could still hold a new list, so the count of 215 is checked as
        // well.
        EXPECT_EQ(215, menu->actions().size());
    }
}

TEST_F(IconToolBarTest, EachNewMenuReplacesAndDeletesTheOldOne)
{
    const struct
    {
        Group group;
        // The steps end with the pair they began with, so returning to an earlier choice also has
        // to build a new menu.
        Size size;
    } steps[] = {{Action, Size24px}, {Action, Size48px}, {Toggle, Size24px},
                 {Toggle, Size48px}, {Action, Size18px}, {Action, Size24px}};
    // A QPointer turns null as soon as its object is destroyed. Finding it null right after the
    // call shows that the old menu was deleted within the call, not left for the event loop. In
    // the first step it is null from the start.
    QPointer<QMenu> previous;
    for (const auto &step : steps) {
        SCOPED_TRACE(std::string(Groups[step.group].directory) + " " + Sizes[step.size].directory);
        InitIconSelectionToolButton(&m_button, step.group, step.size);
        EXPECT_TRUE(previous.isNull());
        ASSERT_NE(nullptr, m_button.menu());
        EXPECT_EQ(Groups[step.group].iconCounts[step.size], m_button.menu()->actions().size());
        // The button holds its menu's action and its face, never earlier ones.
        const QList<QAction *> held = m_button.actions();
        EXPECT_EQ(2, held.size());
        EXPECT_TRUE(held.contains(m_button.menu()->menuAction()));
        EXPECT_TRUE(held.contains(m_button.defaultAction()));
        // The menu is a child of the button, so an old one that was merely detached would still be
        // counted here.
        EXPECT_EQ(1, m_button.findChildren<QMenu *>().size());
        previous = m_button.menu();
    }
}

TEST_F(IconToolBarTest, AFolderWithoutIconsKeepsTheMenu)
{
    InitIconSelectionToolButton(&m_button, Toggle, Size24px);
    QMenu *const menu = m_button.menu();
    const CInitIconSelectionToolButton initialize(&m_button);
    // Calls the functor with folder names directly, since the enum values cannot name a group
    // folder that does not exist.
    initialize(QStringLiteral("nonexistent"), QStringLiteral("24px"));
    EXPECT_EQ(menu, m_button.menu());
    EXPECT_EQ(menu->actions().constFirst(), m_button.defaultAction());
}

// Three characters go in front ("ic_") and nine at the end ("_24px.svg"), and underscores become
// spaces. "ic_alarm_24px.svg" has 17 characters, which leaves the five of "alarm".
TEST(IconLabelTest, DropsThePrefixAndTheSizeAndSeparatesTheWords)
{
    const struct
    {
        const char *file;
        // "ic__18px.svg" has exactly the twelve characters that are dropped, so nothing is left;
        // "short.svg" has only nine and must give an empty label too.
        const char *label;
    } cases[] = {
        {"ic_alarm_24px.svg", "alarm"},
        {"ic_alarm_add_24px.svg", "alarm add"},
        {"ic_3d_rotation_48px.svg", "3d rotation"},
        // Only nine characters go at the end, so the wide drawings keep their
        // width in the label.
        {"ic_signal_cellular_null_26x24px.svg", "signal cellular null 26"},
        {"ic_a_18px.svg", "a"},
        {"ic__18px.svg", ""},
        {"short.svg", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(QString::fromLatin1(c.label), GetIconLabel(QString::fromLatin1(c.file)));
    }
}
