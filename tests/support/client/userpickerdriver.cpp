/*
 * Works the picker through simulated mouse and key events, finding its lists by object name and
 * its buttons by translated text. A missing widget is recorded as a test failure and returned as
 * null, so callers check before they go on.
 */
#include "support/client/userpickerdriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "core/lib/linguist.h"

namespace userpickerdriver {

namespace {

QListWidget *Pane(QWidget *host, const char *name)
{
    auto *pane = host->findChild<QListWidget *>(QString::fromLatin1(name));
    EXPECT_NE(pane, nullptr) << name;
    return pane;
}

} // namespace

QAbstractButton *Button(QWidget *host, const char *key)
{
    // The first button whose shown text equals the translation wins, so the key must be translated
    // as the picker translates it.
    for (QAbstractButton *button : host->findChildren<QAbstractButton *>())
        if (button->text() == Linguist::tr(key))
            return button;
    ADD_FAILURE() << "no button " << key;
    return nullptr;
}

QString ClickOneUserAndAdd(QWidget *host)
{
    QListWidget *candidates = Pane(host, "unselectedUsersListWidget");
    QAbstractButton *includeAll = Button(host, "IncludeAll");
    QAbstractButton *add = Button(host, "Add");
    if (!candidates || !includeAll || !add)
        return QString();
    // Keys go where the focus is only in the active window.
    host->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(host->window()));
    QTest::mouseClick(includeAll, Qt::LeftButton);
    if (candidates->count() < 2) {
        ADD_FAILURE() << "the picker offered " << candidates->count() << " users";
        return QString();
    }
    QListWidgetItem *first = candidates->item(0);
    // Copied before Add is clicked, because the item leaves the list then.
    const QString name = first->text();
    // visualItemRect() is in viewport coordinates, so the click goes to the viewport, not the list
    // widget.
    QTest::mouseClick(candidates->viewport(), Qt::LeftButton, {}, candidates->visualItemRect(first).center());
    QTest::mouseClick(add, Qt::LeftButton);
    // Add went off with its candidate gone, and the focus on to Add All:
    // where the person's next key lands.
    EXPECT_EQ(QApplication::focusWidget(), Button(host, "AddAll"))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    return name;
}

void PressReturn(QWidget *host)
{
    QWidget *focus = QApplication::focusWidget();
    // With no focus widget the key goes to the host itself.
    QTest::keyClick(focus ? focus : host, Qt::Key_Return);
}

int ChosenCount(QWidget *host)
{
    QListWidget *chosen = Pane(host, "selectedUsersListWidget");
    // -1 tells a missing pane from an empty one, which gives 0.
    return chosen ? chosen->count() : -1;
}

} // namespace userpickerdriver
