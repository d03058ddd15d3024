// Asks for the name and description of a new personal user group; the
// user-group browser runs it and reads the trimmed texts after exec().
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class CreateGroupDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CreateGroupDialog(QWidget *parent);
    ~CreateGroupDialog() override;

    QString getGroupName() const;
    QString getGroupDescription() const;

protected:
    QLabel *m_groupNameLabel;
    QLabel *m_groupDescriptionLabel;
    QLineEdit *m_groupNameLineEdit;
    QLineEdit *m_groupDescriptionLineEdit;
    QPushButton *m_okPushButton;
    QPushButton *m_cancelPushButton;
};
