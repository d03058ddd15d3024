// The tab of the create-message dialog with how the addressees may answer the
// message: reply, reply to all, forward. Each box writes its permission bit
// into the caller's message.
#pragma once

#include <QWidget>

#include "message3.pb.h"

class QCheckBox;

class CreateMessageDialogMessageUserPermissionsTab : public QWidget
{
    Q_OBJECT

public:
    // The message is the caller's and outlives the tab.
    CreateMessageDialogMessageUserPermissionsTab(vuka::data::Message *message, QWidget *parent = nullptr);
    ~CreateMessageDialogMessageUserPermissionsTab() override;

public slots:
    void permissionReplyStateChanged(int state);
    void permissionReplyToAllStateChanged(int state);
    void permissionForwardToOthersStateChanged(int state);
    // The read-only preset: no answers at all, every box locked while it is checked.
    void messageReadOnlyStateChanged(int state);

private:
    vuka::data::Message *m_message;
    QCheckBox *m_replyCheckBox;
    QCheckBox *m_replyToAllCheckBox;
    QCheckBox *m_forwardCheckBox;
};
