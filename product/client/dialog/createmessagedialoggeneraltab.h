// The General tab of the create-message dialog: the subject, and the
// "Message read-only" preset that the permission tabs follow.
#pragma once

#include <QWidget>

#include "message3.pb.h"

class QCheckBox;
class QLineEdit;

class CreateMessageDialogGeneralTab : public QWidget
{
    Q_OBJECT

public:
    // The message is the caller's and outlives the tab.
    CreateMessageDialogGeneralTab(vuka::data::Message *message, QWidget *parent = nullptr);
    ~CreateMessageDialogGeneralTab() override;

    QLineEdit *subjectLineEdit() const { return m_subjectLineEdit; }

signals:
    void messageSubjectTextEdited(const QString &text);
    void messageReadOnlyStateChanged(int state);

private:
    vuka::data::Message *m_message;
    QLineEdit *m_subjectLineEdit;
    QCheckBox *m_readOnlyCheckBox;
};
