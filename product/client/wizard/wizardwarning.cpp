#include "product/client/wizard/wizardwarning.h"

#include <QMessageBox>
#include <QWizardPage>

#include "core/lib/modal.h"
#include "gui/rules/outsidetext.h"

namespace wizardwarning {

void show(QWizardPage *page, const QString &text)
{
    // Plain text: a warning may carry the server's words (a SQLSTATE).
    auto *box = new QMessageBox(QMessageBox::Warning, page->title(), QString(), QMessageBox::Ok, page);
    outsidetext::SetText(*box, text);
    modal::exec(box);
}

} // namespace wizardwarning
