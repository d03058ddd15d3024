// The window base of the two keyring editors, in which the owner of a
// document or folder changes the keys granted on it: the shared actions and
// menus, the key operations each editor implements on its own tree, and the
// close guard that offers to save modified keys.
#pragma once

#include "gui/abstractviewwindow.h"

class QAction;
class QCloseEvent;
class QTreeView;

class KeyringView : public AbstractViewWindow
{
    Q_OBJECT

public:
    explicit KeyringView(QWidget *parent = nullptr);
    ~KeyringView() override;

    // Whether any key of the window has unsaved changes.
    virtual bool isModified() const = 0;
    bool holdsUnsavedEdits() const override { return !m_recordDeleted && isModified(); }

public slots:
    virtual void revertKey() = 0;
    virtual void revertAllKeys() = 0;
    virtual void saveKey() = 0;
    virtual void saveAllKeys() = 0;
    virtual void setActiveHours() = 0;
    virtual void setSessionDuration() = 0;
    virtual void setExpirationDate() = 0;
    virtual void setPasscode() = 0;
    virtual void deleteKey() = 0;

protected:
    void initializeFileMenu();
    void initializeEditMenu();
    void initializeViewMenu();
    void initializeToolsMenu();
    void initializeStandardToolBar() override;

    // The record whose keys the window shows is gone: there is nothing left
    // to save its keys to, so the close guard no longer asks.
    void recordDeleted() { m_recordDeleted = true; }

    void closeEvent(QCloseEvent *event) override;

    QAction *m_revertAction;
    QAction *m_revertAllAction;
    QAction *m_saveAction;
    QAction *m_saveAllAction;
    QAction *m_closeAction;
    QAction *m_setActiveHoursAction;
    QAction *m_setSessionDurationAction;
    QAction *m_setExpirationDateAction;
    QAction *m_setPasscodeAction;
    QAction *m_deleteAction;
    QAction *m_viewMonthsAction;
    QAction *m_viewDaysAction;
    QAction *m_viewPermissionsAction;
    QAction *m_aboutAction;

private:
    bool m_recordDeleted = false;
};

// Resizes every column of the view to its contents, one after another.
void ResizeColumnsToContents(QTreeView *view);
