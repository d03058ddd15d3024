/*
 * Builds a three-tab form around one message that the caller passes in and all the tabs share. The
 * general tab drives the rest: its subject edits reach this dialog, which stores the subject and
 * switches OK, and its read-only changes go straight to the two permission tabs. The message is
 * written while the user types, not on OK, so it has to outlive the dialog's use and may already
 * hold a new subject after Cancel.
 */
#include "product/client/dialog/createmessagedialog.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/lib/linguist.h"
#include "gui/content/iconcache.h"
#include "product/client/dialog/createmessagedialoggeneraltab.h"
#include "product/client/dialog/createmessagedialogmessagecontentpermissionstab.h"
#include "product/client/dialog/createmessagedialogmessageuserpermissionstab.h"

namespace {

constexpr char ContentTabIcon[] = ":icons/32x32/mail_open2.png";
constexpr char UserTabIcon[] = ":icons/32x32/user.png";

} // namespace

CreateMessageDialog::CreateMessageDialog(vuka::data::Message *message, QWidget *parent)
    : QDialog(parent)
    , m_message(message)
    , m_tabWidget(new QTabWidget)
    , m_buttonBox(new QDialogButtonBox)
    , m_generalTab(new CreateMessageDialogGeneralTab(message))
    , m_contentTab(new CreateMessageDialogMessageContentPermissionsTab(message))
    , m_userTab(new CreateMessageDialogMessageUserPermissionsTab(message))
    , m_okButton(new QPushButton(Linguist::tr("Ok")))
    , m_cancelButton(new QPushButton(Linguist::tr("Cancel")))
{
    setWindowTitle(tr("CreateMessageDialogWindowTitle"));
    constexpr char WindowIcon[] = ":icons/32x32/mail_add.png";
    setWindowIcon(iconcache::Icon(WindowIcon));
    constexpr int MinimumWidth = 480;
    setMinimumWidth(MinimumWidth);

    m_tabWidget->addTab(m_generalTab, tr("GeneralTab"));
    m_tabWidget->addTab(m_contentTab, iconcache::Icon(ContentTabIcon),
                        tr("MessageContentPermissionsTab"));
    m_tabWidget->addTab(m_userTab, iconcache::Icon(UserTabIcon), tr("MessageUserPermissionsTab"));
    // Every tab whole: the dialog is never narrower than its tab row.
    m_tabWidget->setUsesScrollButtons(false);
    m_tabWidget->setElideMode(Qt::ElideNone);

    // Off until the first subject edit arrives, since only messageSubjectTextEdited switches it
    // on.
    m_okButton->setEnabled(false);
    m_buttonBox->addButton(m_okButton, QDialogButtonBox::AcceptRole);
    m_buttonBox->addButton(m_cancelButton, QDialogButtonBox::RejectRole);

    // The tab widget and button box were created without a parent; the layout installed on this
    // dialog makes them its children, so they are deleted with it.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabWidget);
    layout->addWidget(m_buttonBox);
    m_generalTab->subjectLineEdit()->setFocus();

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_generalTab, &CreateMessageDialogGeneralTab::messageSubjectTextEdited, this,
            &CreateMessageDialog::messageSubjectTextEdited);
    // Signal to slot directly between the tabs: the dialog keeps no read-only state of its own.
    connect(m_generalTab, &CreateMessageDialogGeneralTab::messageReadOnlyStateChanged, m_contentTab,
            &CreateMessageDialogMessageContentPermissionsTab::messageReadOnlyStateChanged);
    connect(m_generalTab, &CreateMessageDialogGeneralTab::messageReadOnlyStateChanged, m_userTab,
            &CreateMessageDialogMessageUserPermissionsTab::messageReadOnlyStateChanged);
}

CreateMessageDialog::~CreateMessageDialog() = default;

// An emptied field keeps the last subject in the message, but OK stays off
// until a subject that is not blank is typed again.
void CreateMessageDialog::messageSubjectTextEdited(const QString &text)
{
    // Trimmed before both the test and the store: "  Plan " is kept as "Plan", while three spaces
    // count as empty and turn OK off.
    const QString subject = text.trimmed();
    if (!subject.isEmpty())
        m_message->set_message_subject(subject.toStdString());
    m_okButton->setEnabled(!subject.isEmpty());
}
