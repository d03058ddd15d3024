// A window that asks for a file through Qt's static file dialog.
#include "gui/text/exportview.h"

void ExportView::exportFile()
{
    const QString file = QFileDialog::getSaveFileName(this);
    m_path->setText(file);
}
