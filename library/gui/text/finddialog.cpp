/*
 * Arranges the inherited search widgets in a titled window.
 */
#include "gui/text/finddialog.h"

#include "gui/text/texticons.h"

FindDialog::FindDialog(QTextEdit &edit, QWidget *parent)
    : SearchDialog(edit, parent)
{
    // A virtual call from the base constructor would not reach this override.
    initializeLayout();
    connectSignals();
}

void FindDialog::initializeLayout()
{
    layOut(newTwoColumnRow(m_findWhatLabel, m_findLineEdit, m_findPushButton, m_findAllPushButton),
           tr("FindDialogWindowTitle"), texticons::MagnifyingGlass);
}
