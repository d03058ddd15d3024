// A dialog that runs its own loop.
#include "gui/dialog/ownexecdialog.h"

int OwnExecDialog::run()
{
    m_edit->setFocus();
    return exec();
}
