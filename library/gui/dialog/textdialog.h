// Shows a long plain text under a label, read-only (the about action shows
// the licence text in it).
#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QTextEdit;

class TextDialog : public QDialog
{
    Q_OBJECT

public:
    TextDialog(QWidget *parent, const QString &title, const QString &label, const QString &text);
    ~TextDialog() override;

private:
    QLabel *m_label;
    QTextEdit *m_textEdit;
    QDialogButtonBox *m_buttonBox;
};
