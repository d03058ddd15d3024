// Finds and replaces text in an editor widget: Replace overwrites the
// widget's selection, Replace All every match in one pass from the start.
#pragma once

#include "gui/text/searchdialog.h"

class ReplaceDialog : public SearchDialog
{
    Q_OBJECT

public:
    ReplaceDialog(QTextEdit &edit, QWidget *parent);

public slots:
    void replace();
    void replaceAll();

protected:
    void initializeLayout() override;

private:
    QLabel *m_replaceWithLabel;
    QPushButton *m_replacePushButton;
    QPushButton *m_replaceAllPushButton;
    QLineEdit *m_replaceLineEdit;
};
