// Drives a window as a user would, through the object names of its actions
// and widgets: finds and triggers actions, and checks tables of which actions
// a window enables, per situation (action-state tables) and per mode (mode
// tables). A missing name fails the test instead of crashing it.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QAction;
class QObject;
class QWidget;

class WindowHarness
{
public:
    // A mode table's cell: the mode sets the object on or off, or leaves it
    // as it was.
    enum Cell
    {
        Same,
        Off,
        On
    };
    struct ModeRow
    {
        int mode;
        std::vector<Cell> cells; // one per column, in the table's order
    };
    // A column of a mode table: one property ("enabled", "checked") of one
    // action or widget.
    struct Column
    {
        QObject *object;
        const char *property = "enabled";
    };

    explicit WindowHarness(QWidget *window);

    // The window's action or child widget of that object name, or null (and
    // a failure).
    QAction *action(const QString &objectName) const;
    QObject *object(const QString &objectName) const;
    // Triggers the action as its menu entry would: only when it is enabled.
    // False (and a failure) when it is missing or disabled.
    bool trigger(const QString &objectName) const;

    // One row of an action-state table: whether each named action or widget
    // is enabled now.
    void expectEnabled(const QStringList &objectNames, const std::vector<bool> &enabled) const;

    // A mode table: enters each row's mode through `setMode`, once with every
    // column's property true before and once with it false, and checks each
    // column against its cell. By name, the columns are the enabled states.
    void expectModeTable(const QStringList &objectNames, const std::vector<ModeRow> &rows,
                         const std::function<void(int)> &setMode) const;
    static void expectModeTable(const std::vector<Column> &columns, const std::vector<ModeRow> &rows,
                                const std::function<void(int)> &setMode);

private:
    std::vector<QObject *> objects(const QStringList &objectNames) const;

    QWidget *m_window;
};
