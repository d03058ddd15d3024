// Document browsers against the stand-in, joined to the real buses and opened
// from the console as a user does, with the few gestures the browser tests
// share: open a browser, click a shortcut, activate an item, read a pane.
#pragma once

#include <QListWidget>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

#include "consolewindowtest.h"
#include "folderkey3.pb.h"
#include "product/client/view/document/documentbrowserview.h"

class DocumentBrowserFixture : public ConsoleWindowTest
{
protected:
    void SetUp() override;

    // The visible browsers, in the order Qt lists the top-level widgets.
    static std::vector<DocumentBrowserView *> browsers() { return visibleWindows<DocumentBrowserView>(); }
    // Opens a browser through the console's Document Browser action and
    // makes it the active window.
    DocumentBrowserView *openBrowser();
    static void activate(QWidget *window);

    static QStringList texts(const QListWidget *pane);
    static QListWidgetItem *itemNamed(const QListWidget *pane, const QString &text);
    static void click(SidePaneListWidget *pane, const QString &text);
    static void activateItem(MainPaneListWidget *pane, const QString &text);
    // Drags the main pane's document onto the side pane's shortcut and drops
    // it there, as a user does.
    static void dropDocumentOnShortcut(DocumentBrowserView *browser, const QString &document,
                                       const QString &shortcut);

    vuka::data::FolderKey folderKeyIn(StandInDemoData::KeyState state) const;
    vuka::data::FolderKey activeFolderKey() const { return folderKeyIn(StandInDemoData::KeyActive); }
};
