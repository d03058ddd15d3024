/*
 * Lets the user choose what the message browser lists and keeps that choice in the application
 * settings. The tab fills itself from the stored mode while it is built, the dialog writes the
 * tab's choice back on Ok, and Cancel leaves the settings as they were. Reading and writing use
 * the same settings key, so a change to one needs the same change to the other.
 */
#include "product/client/dialog/messagebrowseroptionsdialog.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/lib/linguist.h"
#include "core/lib/settings.h"
#include "core/lib/settingskeys.h"
#include "gui/content/iconcache.h"
#include "product/client/dialog/messagebrowseroptionsdialoggeneraltab.h"

namespace {

constexpr int MinimumHeight = 240;

} // namespace

// The widgets start without a parent; adding them to the tab widget, the button box and the layout
// hands them to this dialog, which deletes them.
MessageBrowserOptionsDialog::MessageBrowserOptionsDialog(QWidget *parent)
    : QDialog(parent)
    , m_tabWidget(new QTabWidget)
    , m_buttonBox(new QDialogButtonBox)
    , m_generalTab(new MessageBrowserOptionsDialogGeneralTab)
    , m_okButton(new QPushButton(Linguist::tr("Ok")))
    , m_cancelButton(new QPushButton(Linguist::tr("Cancel")))
{
    constexpr int MinimumWidth = 640;
    setMinimumSize(MinimumWidth, MinimumHeight);
    setWindowTitle(tr("MessageBrowserOptionsDialogWindowTitle"));
    constexpr char WindowIcon[] = ":icons/32x32/window_gear.png";
    setWindowIcon(iconcache::Icon(WindowIcon));
    m_tabWidget->addTab(m_generalTab, Linguist::tr("GeneralTab"));
    m_buttonBox->addButton(m_okButton, QDialogButtonBox::AcceptRole);
    m_buttonBox->addButton(m_cancelButton, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabWidget);
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &MessageBrowserOptionsDialog::saveValues);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

MessageBrowserOptionsDialog::~MessageBrowserOptionsDialog() = default;

int MessageBrowserOptionsDialog::GetActivationMode()
{
    return Settings::instance()
        .value(QString::fromLatin1(settingskeys::MessageBrowserActivationMode), ShowAllMessages)
        .toInt();
}

// The value is stored before accept() closes the dialog, so a caller that sees it accepted already
// reads the new mode.
void MessageBrowserOptionsDialog::saveValues()
{
    Settings::instance().setValue(QString::fromLatin1(settingskeys::MessageBrowserActivationMode),
                                  m_generalTab->activationMode());
    accept();
}
