/*
 * Looks up the actions and widgets below one window by object name and compares their properties
 * with tables of expected values. A lookup that finds nothing records a test failure and hands
 * back null, so the callers test for null before they touch the object. The checks that take names
 * first turn them into objects in the same order, which keeps a name, its object and its expected
 * value at one index.
 */
#include "support/windowharness.h"

#include <QAction>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The object name, or the text a user sees where there is none.
std::string nameOf(const QObject *object)
{
    if (!object)
        return "(missing)";
    const QString name = object->objectName();
    return (name.isEmpty() ? object->property("text").toString() : name).toStdString();
}

// Actions and widgets both carry the "enabled" property.
bool isEnabled(const QObject *object)
{
    return object->property("enabled").toBool();
}

} // namespace

WindowHarness::WindowHarness(QWidget *window)
    : m_window(window)
{
}

QAction *WindowHarness::action(const QString &objectName) const
{
    auto *found = m_window->findChild<QAction *>(objectName);
    if (!found)
        ADD_FAILURE() << "no action \"" << objectName.toStdString() << "\" in the window";
    return found;
}

QObject *WindowHarness::object(const QString &objectName) const
{
    // An action and a widget may share a name; the action is tried first and wins.
    QObject *found = m_window->findChild<QAction *>(objectName);
    if (!found)
        found = m_window->findChild<QWidget *>(objectName);
    if (!found)
        ADD_FAILURE() << "no action or widget \"" << objectName.toStdString() << "\" in the window";
    return found;
}

bool WindowHarness::trigger(const QString &objectName) const
{
    QAction *found = action(objectName);
    if (!found)
        return false;
    if (!found->isEnabled()) {
        ADD_FAILURE() << "the action \"" << objectName.toStdString() << "\" is disabled";
        return false;
    }
    found->trigger();
    return true;
}

std::vector<QObject *> WindowHarness::objects(const QStringList &objectNames) const
{
    std::vector<QObject *> found;
    // A missing name leaves a null in its place instead of being dropped, so that the indexes
    // after it still match.
    for (const QString &name : objectNames)
        found.push_back(object(name));
    return found;
}

void WindowHarness::expectEnabled(const QStringList &objectNames, const std::vector<bool> &enabled) const
{
    // ASSERT_EQ returns from this method, which keeps enabled[i] below within the vector.
    ASSERT_EQ(static_cast<std::size_t>(objectNames.size()), enabled.size()) << "a row of the wrong width";
    const std::vector<QObject *> found = objects(objectNames);
    for (std::size_t i = 0; i < found.size(); ++i)
        if (found[i]) {
            EXPECT_EQ(enabled[i], isEnabled(found[i])) << nameOf(found[i]);
        }
}

void WindowHarness::expectModeTable(const QStringList &objectNames, const std::vector<ModeRow> &rows,
                                    const std::function<void(int)> &setMode) const
{
    std::vector<Column> columns;
    for (QObject *found : objects(objectNames))
        columns.push_back({found});
    expectModeTable(columns, rows, setMode);
}

void WindowHarness::expectModeTable(const std::vector<Column> &columns, const std::vector<ModeRow> &rows,
                                    const std::function<void(int)> &setMode)
{
    // setProperty() below needs an object; the assertion leaves the method at the first null.
    for (const Column &column : columns)
        ASSERT_NE(nullptr, column.object);
    for (const ModeRow &row : rows) {
        SCOPED_TRACE("mode " + std::to_string(row.mode));
        ASSERT_EQ(columns.size(), row.cells.size()) << "a row of the wrong width";
        // One pass cannot tell Same from On or Off: a mode that leaves a property alone passes an
        // On cell when it was true before, and fails it in the second pass, when it was false.
        for (const bool before : {true, false}) {
            for (const Column &column : columns)
                column.object->setProperty(column.property, before);
            setMode(row.mode);
            for (std::size_t i = 0; i < columns.size(); ++i)
                EXPECT_EQ(row.cells[i] == Same ? before : row.cells[i] == On,
                          columns[i].object->property(columns[i].property).toBool())
                    << nameOf(columns[i].object) << " " << columns[i].property
                    << (before ? ", all true before" : ", all false before");
        }
    }
}
