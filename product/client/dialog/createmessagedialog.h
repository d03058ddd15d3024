// The modal dialog in which the user starts a new message: its subject and
// what the addressees may do with it. It edits a message the caller prepared
// and owns, and sends nothing; OK is enabled only with a subject that is not blank.
#pragma once

#include <QDialog>

#include "message3.pb.h"

class QDialogButtonBox;
class QPushButton;
class QTabWidget;
class CreateMessageDialogGeneralTab;
class CreateMessageDialogMessageContentPermissionsTab;
class CreateMessageDialogMessageUserPermissionsTab;

class CreateMessageDialog : public QDialog
{
    Q_OBJECT

public:
    // The message is the caller's and outlives the dialog.
    CreateMessageDialog(vuka::data::Message *message, QWidget *parent = nullptr);
    ~CreateMessageDialog() override;

private slots:
    void messageSubjectTextEdited(const QString &text);

private:
    vuka::data::Message *m_message;
    QTabWidget *m_tabWidget;
    QDialogButtonBox *m_buttonBox;
    CreateMessageDialogGeneralTab *m_generalTab;
    CreateMessageDialogMessageContentPermissionsTab *m_contentTab;
    CreateMessageDialogMessageUserPermissionsTab *m_userTab;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};
