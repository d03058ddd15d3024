// The one form of the create-folder and create-document dialogs, and of the
// add-URL dialog: a name and a description row, a separator, OK and Cancel. The subclasses give the
// texts of their own translation context and read the fields.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class CreateRecordDialog : public QDialog
{
    Q_OBJECT

public:
    // OK with a blank name then shows this warning over the dialog, titled
    // as the dialog, and keeps it open, so what was typed is not lost.
    void setBlankNameWarning(const QString &text);
    // The fields' texts as the dialog opens: what the user typed the last
    // time, when the server did not take it.
    void setTexts(const QString &name, const QString &description);

    void accept() override;

protected:
    CreateRecordDialog(QWidget *parent, const QString &title, const QString &icon, const QString &nameLabel,
                       const QString &descriptionLabel);

    // The field texts without white space at either end.
    QString name() const;
    QString description() const;

    // For a form whose fields take more than a name and a description.
    QLineEdit *nameLineEdit() const { return m_nameLineEdit; }
    QLineEdit *descriptionLineEdit() const { return m_descriptionLineEdit; }
    QPushButton *okButton() const { return m_okButton; }

private:
    QLabel *m_nameLabel;
    QLabel *m_descriptionLabel;
    QLineEdit *m_nameLineEdit;
    QLineEdit *m_descriptionLineEdit;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    QString m_blankNameText;
};
