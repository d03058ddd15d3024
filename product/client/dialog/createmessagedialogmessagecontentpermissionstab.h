// The tab of the create-message dialog with what the addressees may do with
// the message's contents: view, copy, export to a text or PDF file, print,
// search. Each box writes its permission bit into the caller's message.
#pragma once

#include <QWidget>

#include "message3.pb.h"

class QCheckBox;

class CreateMessageDialogMessageContentPermissionsTab : public QWidget
{
    Q_OBJECT

public:
    // The message is the caller's and outlives the tab.
    CreateMessageDialogMessageContentPermissionsTab(vuka::data::Message *message, QWidget *parent = nullptr);
    ~CreateMessageDialogMessageContentPermissionsTab() override;

public slots:
    void permissionViewMessageContentsStateChanged(int state);
    void permissionCopyMessageContentsToClipboardStateChanged(int state);
    void permissionExportMessageContentsToTextFileStateChanged(int state);
    void permissionExportMessageContentsToPdfFileStateChanged(int state);
    void permissionPrintMessageContentsStateChanged(int state);
    void permissionSearchMessageContentsStateChanged(int state);
    // The read-only preset: view only, every box locked while it is checked.
    void messageReadOnlyStateChanged(int state);

private:
    vuka::data::Message *m_message;
    QCheckBox *m_viewCheckBox;
    QCheckBox *m_copyCheckBox;
    QCheckBox *m_exportToTextFileCheckBox;
    QCheckBox *m_exportToPdfFileCheckBox;
    QCheckBox *m_printCheckBox;
    QCheckBox *m_searchCheckBox;
};
