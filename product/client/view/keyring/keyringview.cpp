/*
 * Builds the actions common to both keyring editors from one table, wires them to slots that each
 * editor implements on its own tree, arranges them in the menus and on the tool bar, and asks
 * about unsaved keys when the window closes. The initialize functions use the action fields, so
 * they can only run once the constructor has filled them. Closing relies on the editor's
 * isModified and saveAllKeys: the first decides whether to ask, and again, after a save, whether
 * the window may go.
 */
#include "product/client/view/keyring/keyringview.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QToolBar>
#include <QTreeView>

#include "core/lib/linguist.h"
#include "core/lib/modal.h"
#include "gui/content/iconcache.h"

KeyringView::KeyringView(QWidget *parent)
    : AbstractViewWindow(parent)
{
    // One row per action, in the order of the action fields: where it is
    // kept and added, its object name, text, icon, status tip and tool tip
    // (keys of the shared context); no icon makes a text-only action.
    static const struct
    {
        // Members are named here, not objects, so one static table serves every window; the loop
        // below applies each entry to the window being built.
        QAction *KeyringView::*field;
        QMenu *KeyringView::*menu;
        const char *objectName;
        // Only keys are kept here; the text is looked up anew for each window that is built.
        const char *textKey;
        const char *icon;
        const char *statusTipKey;
        const char *toolTipKey;
    } Specs[] = {
        {&KeyringView::m_revertAction, &KeyringView::m_fileMenu, "revertAction", "Revert", nullptr,
         "RevertStatusTip", nullptr},
        {&KeyringView::m_revertAllAction, &KeyringView::m_fileMenu, "revertAllAction", "RevertAll", nullptr,
         "RevertAllStatusTip", nullptr},
        {&KeyringView::m_saveAction, &KeyringView::m_fileMenu, "saveAction", "Save",
         ":icons/32x32/floppy_disk.png", "SaveStatusTip", "SaveToolTip"},
        {&KeyringView::m_saveAllAction, &KeyringView::m_fileMenu, "saveAllAction", "SaveAll",
         ":icons/32x32/floppy_disks.png", "SaveAllStatusTip", "SaveAllToolTip"},
        {&KeyringView::m_closeAction, &KeyringView::m_fileMenu, "closeAction", "Close", nullptr,
         "CloseStatusTip", nullptr},
        {&KeyringView::m_setActiveHoursAction, &KeyringView::m_editMenu, "setActiveHoursAction",
         "SetActiveHours", ":icons/32x32/clock.png", "SetActiveHoursStatusTip", "SetActiveHoursToolTip"},
        {&KeyringView::m_setSessionDurationAction, &KeyringView::m_editMenu, "setSessionDurationAction",
         "SetSessionDuration", ":icons/32x32/stopwatch.png", "SetSessionDurationStatusTip",
         "SetSessionDurationToolTip"},
        {&KeyringView::m_setExpirationDateAction, &KeyringView::m_editMenu, "setExpirationDateAction",
         "SetExpirationDate", ":icons/32x32/hourglass.png", "SetExpirationDateStatusTip",
         "SetExpirationDateToolTip"},
        {&KeyringView::m_setPasscodeAction, &KeyringView::m_editMenu, "setPasscodeAction", "SetPasscode",
         ":icons/32x32/lock3.png", "SetPasscodeStatusTip", "SetPasscodeToolTip"},
        {&KeyringView::m_deleteAction, &KeyringView::m_editMenu, "deleteAction", "Delete",
         ":icons/32x32/key_delete.png", "DeleteStatusTip", "DeleteToolTip"},
        {&KeyringView::m_viewMonthsAction, &KeyringView::m_viewMenu, "viewMonthsAction", "ViewMonths",
         ":icons/32x32/calendar.png", "ViewMonthsStatusTip", "ViewMonthsToolTip"},
        {&KeyringView::m_viewDaysAction, &KeyringView::m_viewMenu, "viewDaysAction", "ViewDays",
         ":icons/32x32/calendar_7.png", "ViewDaysStatusTip", "ViewDaysToolTip"},
        {&KeyringView::m_viewPermissionsAction, &KeyringView::m_viewMenu, "viewPermissionsAction",
         "ViewPermissions", ":icons/32x32/checkbox.png", "ViewPermissionsStatusTip",
         "ViewPermissionsToolTip"},
        {&KeyringView::m_aboutAction, &KeyringView::m_helpMenu, "aboutAction", "AboutVUKA", nullptr, nullptr,
         nullptr},
    };
    // Each action is appended to its menu, so the row order is the menu order: File gets Revert,
    // RevertAll, Save, SaveAll, Close. The menu owns the action and the field only points to it.
    for (const auto &entry : Specs) {
        QMenu *menu = this->*entry.menu;
        QAction *action = entry.icon != nullptr ? menu->addAction(iconcache::Icon(entry.icon),
                                                                  Linguist::tr(entry.textKey))
                                                : menu->addAction(Linguist::tr(entry.textKey));
        action->setObjectName(QString::fromLatin1(entry.objectName));
        if (entry.statusTipKey != nullptr)
            action->setStatusTip(Linguist::tr(entry.statusTipKey));
        // Without a tool tip of its own, as for Revert or Close, an action shows one that Qt
        // derives from its text.
        if (entry.toolTipKey != nullptr)
            action->setToolTip(Linguist::tr(entry.toolTipKey));
        this->*entry.field = action;
    }

    // The key slots are pure virtual here; the call is resolved when the action fires, so it
    // reaches the editor's implementation even though the connection is made in the base
    // constructor.
    connect(m_revertAction, &QAction::triggered, this, &KeyringView::revertKey);
    connect(m_revertAllAction, &QAction::triggered, this, &KeyringView::revertAllKeys);
    connect(m_saveAction, &QAction::triggered, this, &KeyringView::saveKey);
    connect(m_saveAllAction, &QAction::triggered, this, &KeyringView::saveAllKeys);
    // Goes through closeEvent, so this action meets the same question as the window's own close
    // button.
    connect(m_closeAction, &QAction::triggered, this, &QWidget::close);
    connect(m_setActiveHoursAction, &QAction::triggered, this, &KeyringView::setActiveHours);
    connect(m_setSessionDurationAction, &QAction::triggered, this, &KeyringView::setSessionDuration);
    connect(m_setExpirationDateAction, &QAction::triggered, this, &KeyringView::setExpirationDate);
    connect(m_setPasscodeAction, &QAction::triggered, this, &KeyringView::setPasscode);
    connect(m_deleteAction, &QAction::triggered, this, &KeyringView::deleteKey);
    connect(m_aboutAction, &QAction::triggered, this, &AbstractViewWindow::helpAbout);
}

KeyringView::~KeyringView() = default;

void KeyringView::initializeFileMenu()
{
    // Set per action, this overrides an application-wide setting that hides menu icons. It covers
    // only actions already in the menu; one added later must set it itself, as createNewAction
    // does.
    for (QAction *action : m_fileMenu->actions())
        action->setIconVisibleInMenu(true);
    // Each separator goes before the action named, giving separator, Revert, RevertAll, separator,
    // Save, SaveAll, separator, Close. The first one divides off the New action that
    // placeNewAction puts at the top.
    m_fileMenu->insertSeparator(m_revertAction);
    m_fileMenu->insertSeparator(m_saveAction);
    m_fileMenu->insertSeparator(m_closeAction);
}

void KeyringView::initializeEditMenu()
{
    for (QAction *action : m_editMenu->actions())
        action->setIconVisibleInMenu(true);
    m_editMenu->insertSeparator(m_deleteAction);
}

void KeyringView::initializeViewMenu()
{
    // The three are not put in an action group here, so checking one does not by itself clear the
    // others.
    for (QAction *action : {m_viewMonthsAction, m_viewDaysAction, m_viewPermissionsAction}) {
        action->setCheckable(true);
        action->setChecked(false);
        action->setIconVisibleInMenu(true);
    }
    m_viewMenu->insertSeparator(m_viewPermissionsAction);
}

void KeyringView::initializeToolsMenu()
{
    m_toolsMenuAction->setVisible(false);
}

void KeyringView::initializeStandardToolBar()
{
    // The base version comes first because addAction appends: whatever it adds stands before the
    // key actions.
    AbstractViewWindow::initializeStandardToolBar();
    // Save is also the anchor for placeNewAction, which inserts New and a separator before it. If
    // Save were not on the bar, Qt would append both at the end instead.
    m_standardToolBar->addAction(m_saveAction);
    m_standardToolBar->addAction(m_saveAllAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_setActiveHoursAction);
    m_standardToolBar->addAction(m_setSessionDurationAction);
    m_standardToolBar->addAction(m_setExpirationDateAction);
    m_standardToolBar->addAction(m_setPasscodeAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_deleteAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_viewMonthsAction);
    m_standardToolBar->addAction(m_viewDaysAction);
    m_standardToolBar->addAction(m_viewPermissionsAction);
}

void KeyringView::closeEvent(QCloseEvent *event)
{
    // The deleted flag is tested first, so a window whose record is gone closes without asking,
    // even with changed keys in its tree.
    if (m_recordDeleted || !isModified()) {
        event->accept();
        return;
    }
    auto *box = new QMessageBox(
        QMessageBox::Question, QApplication::applicationName(),
        QStringLiteral("%1%2").arg(Linguist::tr("DoYouWantToSaveYourChanges"), Linguist::tr("QuestionMark")),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    // Enter saves, while Escape counts as Cancel and keeps the window open.
    box->setDefaultButton(QMessageBox::Save);
    // Taken before the box runs its own event loop, in which this window may end; it must be
    // tested before any member is used again.
    const modal::Loop self(this);
    const std::optional<int> answer = modal::exec(box);
    if (!self || !answer) {
        event->ignore();
        return;
    }
    switch (*answer) {
    case QMessageBox::Save:
        // A key that could not be saved stays modified, so the window remains open with that edit
        // instead of losing it. The guard is tested before isModified, which reads the tree of a
        // window that may have ended during the requests.
        saveAllKeys();
        // Every reply has reached the window before the requests return.
        if (self && !isModified())
            event->accept();
        else
            event->ignore();
        return;
    case QMessageBox::Discard:
        event->accept();
        return;
    // Cancel lands here, and every path of the switch either accepts or ignores the event
    // explicitly.
    default:
        event->ignore();
        return;
    }
}

void ResizeColumnsToContents(QTreeView *view)
{
    // The model is tested before its columns are counted, so a view without a model is left alone.
    for (int column = 0; view->model() != nullptr && column < view->model()->columnCount(); ++column)
        view->resizeColumnToContents(column);
}
