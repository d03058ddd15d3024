// Every road by which a user could change the text of an editor window, tried
// in turn: each action of the window (its menus, tool bars and the editor's
// context menu hold the same actions), each formatting and icon control, and
// the keys that edit. Left out are the actions that change no text by their
// nature: those that close the window, or only open a window or file of
// their own (find, export, print, about, options, attachments), and the menus'
// and docks' own toggles; a test checks those by name.
#pragma once

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <iterator>

#include "gui/text/abstracttexteditorview.h"

namespace editorsweep {

// The actions that change no text, by object name.
inline bool ChangesNoText(const QAction &action)
{
    static const char *const Names[] = {"closeAction",
                                        "aboutAction",
                                        "optionsAction",
                                        "findAction",
                                        "printAction",
                                        "printPreviewAction",
                                        "exportToTextFileAction",
                                        "exportToPdfFileAction",
                                        "attachDocumentAction",
                                        "verifyDocumentKeysAction"};
    const QString name = action.objectName();
    if (std::any_of(std::begin(Names), std::end(Names),
                    [&name](const char *each) { return name == QLatin1String(each); }))
        return true;
    if (action.isSeparator() || action.menu() != nullptr)
        return true;
    if (const auto *dock = qobject_cast<const QDockWidget *>(action.parent()))
        return &action == dock->toggleViewAction();
    if (const auto *bar = qobject_cast<const QToolBar *>(action.parent()))
        return &action == bar->toggleViewAction();
    return false;
}

// Tries every road on `window`, whose editor widget is `editor`. A road that
// is off does nothing, as it would for the user.
inline void TryEveryEdit(AbstractTextEditorView &window, QTextEdit &editor)
{
    for (QAction *action : window.findChildren<QAction *>())
        if (!ChangesNoText(*action))
            action->trigger();
    for (QComboBox *control : window.findChildren<QComboBox *>())
        if (control->isEnabled() && control->count() > 1 && qobject_cast<QToolBar *>(control->parent()))
            control->setCurrentIndex((control->currentIndex() + 1) % control->count());
    for (QToolButton *button : window.findChildren<QToolButton *>())
        if (button->isEnabled() && button->objectName().startsWith(QLatin1String("Icon")))
            button->click();
    editor.setFocus();
    QTest::keyClicks(&editor, QStringLiteral("typed"));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Backspace, Qt::Key_Delete})
        QTest::keyClick(&editor, key);
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents();
}

} // namespace editorsweep
