// Asks for a value twice, with an optional validator on the first field, and
// allows OK only while both entries match and the value is acceptable (new
// password, new user name, new e-mail address).
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QString>

class QLabel;
class QPushButton;
class QValidator;

class ConfirmTextValueDialog : public QDialog
{
    Q_OBJECT

public:
    ConfirmTextValueDialog(QWidget *parent, const QString &title, const QString &valueLabel,
                           const QString &confirmationLabel, QLineEdit::EchoMode echoMode);
    ~ConfirmTextValueDialog() override;

    // Only the first call counts. The validator is not owned by the field:
    // callers create it with the dialog as its parent.
    void setValidator(const QValidator *validator);
    QString getTextValue() const;

public slots:
    void textEdited(const QString &text);

private:
    void valueTextChanged(const QString &text);

    QLabel *m_valueLabel;
    QLabel *m_confirmationLabel;
    QLineEdit *m_valueLineEdit;
    QLineEdit *m_confirmationLineEdit;
    QPushButton *m_okPushButton;
    QPushButton *m_cancelPushButton;
};
