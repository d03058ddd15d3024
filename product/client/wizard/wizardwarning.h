// The warning box of a wizard page that refuses to let the user on: titled
// with the page's title, one OK button, answered like every other modal.
#pragma once

#include <QString>

class QWizardPage;

namespace wizardwarning {

void show(QWizardPage *page, const QString &text);

} // namespace wizardwarning
