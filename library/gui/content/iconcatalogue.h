// The groups and sizes of the icon set that the editors insert into texts,
// named once: the icon tool bar's combos and menus and the build step that
// lays the set out into the "content" resources both read this table.
#pragma once

#include <QtCore/QtGlobal>

#include <array>
#include <cstddef>

namespace content::icons {

// A fixed underlying type: a value read back from a combo may lie outside the
// enumerators and must still compare safely.
enum Group : int
{
    Action,
    Alert,
    Audiovisual,
    Communication,
    Content,
    Device,
    Editor,
    File,
    Hardware,
    Image,
    Maps,
    Navigation,
    Notification,
    Places,
    Social,
    Toggle
};

enum Size : int
{
    Size18px,
    Size24px,
    Size36px,
    Size48px
};

// Where the set lives: ResourceRoot + group directory + ProductionDirectory +
// size directory + "/" + "ic_<name>_<size directory>.svg".
constexpr char ResourceRoot[] = ":/content/icons/default/";
constexpr char ProductionDirectory[] = "/svg/production/";
constexpr char DirectorySeparator[] = "/";

// The translation context of the group and size names.
constexpr char TextContext[] = "AbstractTextEditorView";

constexpr std::size_t SizeCount = 4;

// A size directory's name is also its translation key.
struct SizeEntry
{
    Size size;
    const char *directory;
};

constexpr std::array<SizeEntry, SizeCount> Sizes = {{
    {Size18px, QT_TRANSLATE_NOOP("AbstractTextEditorView", "18px")},
    {Size24px, QT_TRANSLATE_NOOP("AbstractTextEditorView", "24px")},
    {Size36px, QT_TRANSLATE_NOOP("AbstractTextEditorView", "36px")},
    {Size48px, QT_TRANSLATE_NOOP("AbstractTextEditorView", "48px")},
}};

// A group offers exactly the sizes it has icons in (a count of 0: not offered).
struct GroupEntry
{
    Group group;
    const char *directory;
    const char *key;
    std::array<int, SizeCount> iconCounts; // in the order of Sizes
};

constexpr std::array<GroupEntry, 16> Groups = {{
    {Action, "action", QT_TRANSLATE_NOOP("AbstractTextEditorView", "Action"), {4, 215, 0, 207}},
    {Alert, "alert", QT_TRANSLATE_NOOP("AbstractTextEditorView", "Alert"), {2, 4, 2, 4}},
    {Audiovisual, "audiovisual", QT_TRANSLATE_NOOP("AbstractTextEditorView", "Audiovisual"), {3, 80, 0, 79}},
    {Communication,
     "communication",
     QT_TRANSLATE_NOOP("AbstractTextEditorView", "Communication"),
     {0, 50, 0, 46}},
    {Content, "content", QT_TRANSLATE_NOOP("AbstractTextEditorView", "Content"), {0, 41, 0, 40}},
    {Device, "device", QT_TRANSLATE_NOOP("AbstractTextEditorView", "Device"), {40, 90, 0, 79}},
    {Editor, "editor", QT_TRANSLATE_NOOP("AbstractTextEditorView", "Editor"), {52, 68, 0, 67}},
    {File, "file", QT_TRANSLATE_NOOP("AbstractTextEditorView", "File"), {5, 14, 0, 14}},
    {Hardware, "hardware", QT_TRANSLATE_NOOP("AbstractTextEditorView", "Hardware"), {0, 48, 0, 47}},
    {Image, "image", QT_TRANSLATE_NOOP("AbstractTextEditorView", "Image"), {0, 155, 0, 150}},
    {Maps, "maps", QT_TRANSLATE_NOOP("AbstractTextEditorView", "Maps"), {0, 68, 0, 68}},
    {Navigation, "navigation", QT_TRANSLATE_NOOP("AbstractTextEditorView", "Navigation"), {20, 27, 20, 27}},
    {Notification,
     "notification",
     QT_TRANSLATE_NOOP("AbstractTextEditorView", "Notification"),
     {3, 54, 0, 54}},
    {Places, "places", QT_TRANSLATE_NOOP("AbstractTextEditorView", "Places"), {0, 19, 0, 19}},
    {Social, "social", QT_TRANSLATE_NOOP("AbstractTextEditorView", "Social"), {12, 30, 0, 30}},
    {Toggle, "toggle", QT_TRANSLATE_NOOP("AbstractTextEditorView", "Toggle"), {0, 8, 0, 5}},
}};

// The tables are indexed by the enumerators.
constexpr bool indexedByValue()
{
    for (std::size_t i = 0; i < Groups.size(); ++i) {
        if (static_cast<std::size_t>(Groups[i].group) != i)
            return false;
    }
    for (std::size_t i = 0; i < Sizes.size(); ++i) {
        if (static_cast<std::size_t>(Sizes[i].size) != i)
            return false;
    }
    return true;
}
static_assert(indexedByValue(), "the group and size tables follow the enumerators' values");

// The one size every group offers, current when a group is chosen.
constexpr Size DefaultSize = Size24px;

// True for the values of Group; anything else (an item's data read back from a
// combo, say) names no group.
constexpr bool isGroup(int group)
{
    return group >= 0 && static_cast<std::size_t>(group) < Groups.size();
}

constexpr bool isSize(int size)
{
    return size >= 0 && static_cast<std::size_t>(size) < Sizes.size();
}

constexpr bool offersSize(int group, int size)
{
    return isGroup(group) && isSize(size) && Groups[group].iconCounts[size] > 0;
}

} // namespace content::icons
