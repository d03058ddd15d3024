// The General tab of the message browser options: what the message list shows
// when the root item "Messages" is selected. The checked button's id is the
// value to store.
#pragma once

#include <QWidget>

class QButtonGroup;
class QRadioButton;

class MessageBrowserOptionsDialogGeneralTab : public QWidget
{
    Q_OBJECT

public:
    explicit MessageBrowserOptionsDialogGeneralTab(QWidget *parent = nullptr);
    ~MessageBrowserOptionsDialogGeneralTab() override;

    // The id of the checked button: the activation mode the user chose.
    int activationMode() const;

private:
    QButtonGroup *m_buttonGroup;
    QRadioButton *m_showAllMessages;
    QRadioButton *m_showMessagesNotAssignedToFolders;
};
