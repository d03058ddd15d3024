/*
 * Arranges the widgets inherited from NetworkDialog as a form, with a separator and a button row
 * below it. The base constructor has already created and prefilled them, so only the title, icon,
 * minimum width and layout are set here.
 */
#include "gui/dialog/networksettingsdialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/content/iconcache.h"
#include "gui/dialog/dialogicons.h"
#include "gui/dialog/separatorline.h"

NetworkSettingsDialog::NetworkSettingsDialog(QWidget *parent)
    : NetworkDialog(parent)
{
    // Called here, not through the virtual table of a subclass still being built.
    NetworkSettingsDialog::initialize();
}

NetworkSettingsDialog::~NetworkSettingsDialog() = default;

void NetworkSettingsDialog::initialize()
{
    initializeWindow();
    initializeLayout();
}

void NetworkSettingsDialog::initializeWindow()
{
    setWindowTitle(tr("NetworkSettingsDialogWindowTitle"));
    setWindowIcon(iconcache::Icon(dialogicons::ServerClient));
    constexpr int MinimumWidth = 250;
    setMinimumWidth(MinimumWidth);
}

void NetworkSettingsDialog::initializeLayout()
{
    auto *formLayout = new QFormLayout;
    formLayout->setFormAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    formLayout->addRow(m_serverNameLabel, m_serverNameLineEdit);
    formLayout->addRow(m_serverPortLabel, m_serverPortSpinBox);
    formLayout->addRow(m_defaultTimeZoneLabel, m_defaultTimeZoneComboBox);

    auto *buttonLayout = new QHBoxLayout;
    buttonLayout->addWidget(m_okPushButton);
    // The stretch takes up the spare width between the buttons and so keeps OK and Cancel at
    // opposite ends of the row.
    buttonLayout->addStretch();
    buttonLayout->addWidget(m_cancelPushButton);

    auto *layout = new QVBoxLayout;
    layout->addLayout(formLayout);
    layout->addWidget(dialoglayout::NewSeparatorLine());
    layout->addLayout(buttonLayout);
    // Installing the outer layout hands the nested layouts and the separator to the dialog, which
    // deletes them along with itself.
    setLayout(layout);
}
