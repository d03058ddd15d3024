#include "product/client/wizard/wizardwarning.h"

#include <QMessageBox>
#include <QWizardPage>

#include "core/lib/modal.h"

namespace wizardwarning {

void show(QWizardPage *page, const QString &text)
{
    modal::exec(new QMessageBox(QMessageBox::Warning, page->title(), text, QMessageBox::Ok, page));
}

} // namespace wizardwarning
