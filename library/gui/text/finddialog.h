// Finds text in a text widget: the next match in the chosen direction, or
// every match highlighted at once. The reader and editor widgets open it.
#pragma once

#include "gui/text/searchdialog.h"

class FindDialog : public SearchDialog
{
    Q_OBJECT

public:
    FindDialog(QTextEdit &edit, QWidget *parent);

protected:
    void initializeLayout() override;
};
