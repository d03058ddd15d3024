/*
 * Shows which document revision will be restored into which folder, and holds the wizard back
 * while that choice is incomplete. The choice arrives through dynamic properties of the wizard,
 * not through fields. propertiesAreComplete guards both the building of the text and the final
 * step.
 */
#include "product/client/wizard/restoredocumentconfirmationwizardpage.h"

#include <QTextEdit>

#include "core/lib/linguist.h"
#include "gui/rules/outsidetext.h"
#include "product/client/wizard/restoredocumentwizard.h"
#include "schema/metatypes.h"

RestoreDocumentConfirmationWizardPage::RestoreDocumentConfirmationWizardPage(QWidget *parent)
    : SummaryWizardPage(parent, tr("RestoreDocumentConfirmationWizardPageTitle"),
                        tr("RestoreDocumentConfirmationWizardPageSubTitle"))
{
}

RestoreDocumentConfirmationWizardPage::~RestoreDocumentConfirmationWizardPage() = default;

bool RestoreDocumentConfirmationWizardPage::propertiesAreComplete() const
{
    const QVariant document = wizard()->property(RestoreDocumentWizard::DocumentProperty);
    const QVariant name = wizard()->property(RestoreDocumentWizard::DocumentFolderNameProperty);
    const QVariant id = wizard()->property(RestoreDocumentWizard::DocumentFolderIdProperty);
    // A property that was never set gives an invalid QVariant, which converts to nothing, so it
    // fails here. A folder needs a non-empty name, except the home folder, which is recognised by
    // its id and may come without one.
    return document.canConvert<vuka::data::Document>() && name.canConvert<QString>() &&
           id.canConvert<int>() &&
           (id.toInt() == RestoreDocumentWizard::HomeFolderId() || !name.toString().isEmpty());
}

// The names are the user's own text: shown as typed, never read as markup.
void RestoreDocumentConfirmationWizardPage::initializePage()
{
    // The old summary is cleared so that it cannot stand for a choice that is no longer complete.
    if (!propertiesAreComplete()) {
        m_textEdit->clear();
        return;
    }
    const auto revision =
        wizard()->property(RestoreDocumentWizard::DocumentProperty).value<vuka::data::Document>();
    const int folderId = wizard()->property(RestoreDocumentWizard::DocumentFolderIdProperty).toInt();
    // The home folder gets a translated name, whatever the name property holds.
    const QString folderName =
        folderId == RestoreDocumentWizard::HomeFolderId()
            ? Linguist::tr("HomeFolder")
            : wizard()->property(RestoreDocumentWizard::DocumentFolderNameProperty).toString();
    // All three values go into one arg call, which replaces the markers in a single pass. Chained
    // calls would also replace a "%2" that happens to be part of a document's name.
    m_textEdit->setPlainText(
        tr("ConfirmationText")
            .arg(outsidetext::Name(QString::fromStdString(revision.document_name()), Qt::PlainText),
                 RestoreDocumentWizard::LocalTimeText(revision.sys_period().from()),
                 outsidetext::Name(folderName, Qt::PlainText)));
}

bool RestoreDocumentConfirmationWizardPage::validatePage()
{
    // Checked again on finishing, so a page left blank by initializePage cannot be accepted.
    return propertiesAreComplete();
}
