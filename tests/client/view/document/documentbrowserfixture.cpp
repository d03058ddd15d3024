/*
 * Drives document browser windows in tests with a user's gestures and reads back what their panes
 * show. Items are addressed by their shown text, and each gesture on an item finds it through the
 * same lookup, which records a test failure when nothing matches. Clicks and drags reach a pane's
 * viewport as Qt events, while activation is emitted as the list's own signal.
 */
#include "documentbrowserfixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include <algorithm>

#include "gui/list/listitem.h"
#include "gui/rules/recordmime.h"
#include "product/client/view/document/browseritem.h"
#include "schema/metatypes.h"
#include "support/windowharness.h"

namespace vd = vuka::data;
using D = StandInDemoData;

void DocumentBrowserFixture::SetUp()
{
    ConsoleWindowTest::SetUp();
    logOnAs();
}

DocumentBrowserView *DocumentBrowserFixture::openBrowser()
{
    DocumentBrowserView *browser =
        openThroughConsole<DocumentBrowserView>(QStringLiteral("documentBrowserAction"));
    if (browser)
        activate(browser);
    return browser;
}

void DocumentBrowserFixture::activate(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
}

QStringList DocumentBrowserFixture::texts(const QListWidget *pane)
{
    QStringList result;
    for (int row = 0; row < pane->count(); ++row)
        result << pane->item(row)->text();
    return result;
}

// Gives the first row whose text matches exactly, so a later duplicate is never reached. Without a
// match it records a non-fatal failure and returns null, which the caller must check.
QListWidgetItem *DocumentBrowserFixture::itemNamed(const QListWidget *pane, const QString &text)
{
    for (int row = 0; row < pane->count(); ++row)
        if (pane->item(row)->text() == text)
            return pane->item(row);
    ADD_FAILURE() << "no item " << text.toStdString();
    return nullptr;
}

void DocumentBrowserFixture::click(SidePaneListWidget *pane, const QString &text)
{
    QListWidgetItem *entry = itemNamed(pane, text);
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_TRUE(entry);
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, pane->visualItemRect(entry).center());
}

void DocumentBrowserFixture::activateItem(MainPaneListWidget *pane, const QString &text)
{
    QListWidgetItem *entry = itemNamed(pane, text);
    ASSERT_TRUE(entry);
    // Emitting the signal by hand does not move the current item, so that is done first.
    pane->setCurrentItem(entry);
    emit pane->itemActivated(entry);
}

void DocumentBrowserFixture::dropDocumentOnShortcut(DocumentBrowserView *browser, const QString &document,
                                                    const QString &shortcut)
{
    QListWidgetItem *dragged = itemNamed(browser->mainPane(), document);
    QListWidgetItem *target = itemNamed(browser->sidePane(), shortcut);
    ASSERT_TRUE(dragged && target);
    QListWidget *side = browser->sidePane();
    auto data = recordmime::toMimeData(listitem::GetRecord<vd::Document>(*dragged, ItemRole::Document));
    // Events built by hand run without a QDrag and so have no source widget; the pane is recorded
    // with the data instead.
    browseritem::recordDragSource(*data, browser->mainPane());
    const QPoint at = side->visualItemRect(target).center();
    // Enter, move and drop follow Qt's order at one point. Sending is synchronous, so the data
    // outlives each event that points to it.
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(side->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(side->viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(side->viewport(), &drop);
}

vd::FolderKey DocumentBrowserFixture::folderKeyIn(D::KeyState state) const
{
    // Needs at least one stored key on that state's folder, as front() takes the first match
    // unchecked.
    return m_store
        .select<vd::FolderKey>([state](const vd::FolderKey &k) {
            return k.folder_key_folder().folder_id() == D::RichardFolderIds[state];
        })
        .front();
}
