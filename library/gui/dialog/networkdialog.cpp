/*
 * Creates the network fields and the two buttons, then fills the fields from the stored settings.
 * The constructor does not place the widgets; that is left to the layout of a subclass. The
 * getters read the widgets directly, so they return what is entered at the moment of the call,
 * whether or not the dialog was accepted.
 */
#include "gui/dialog/networkdialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <boost/date_time/local_time/tz_database.hpp>

#include "core/lib/linguist.h"
#include "core/lib/networksettings.h"
#include "core/lib/timezonedatabase.h"
#include "gui/rules/textdoor.h"
#include "network/serverport.h"

NetworkDialog::NetworkDialog(QWidget *parent)
    : QDialog(parent)
    , m_serverNameLabel(new QLabel(tr("ServerName")))
    , m_serverPortLabel(new QLabel(tr("ServerPort")))
    , m_defaultTimeZoneLabel(new QLabel(tr("DefaultTimeZone")))
    , m_serverNameLineEdit(new QLineEdit)
    , m_serverPortSpinBox(new QSpinBox)
    , m_defaultTimeZoneComboBox(new QComboBox)
    , m_okPushButton(new QPushButton(Linguist::tr("Ok")))
    , m_cancelPushButton(new QPushButton(Linguist::tr("Cancel")))
{
    textdoor::Own(*m_serverNameLineEdit);
    // Until a subclass installs its layout, the widgets belong to the dialog.
    const QList<QWidget *> widgets{m_serverNameLabel,    m_serverPortLabel,   m_defaultTimeZoneLabel,
                                   m_serverNameLineEdit, m_serverPortSpinBox, m_defaultTimeZoneComboBox,
                                   m_okPushButton,       m_cancelPushButton};
    for (QWidget *widget : widgets)
        widget->setParent(this);
    m_serverNameLineEdit->setObjectName(QStringLiteral("serverNameLineEdit"));
    connect(m_okPushButton, SIGNAL(clicked()), this, SLOT(accept()));
    connect(m_cancelPushButton, SIGNAL(clicked()), this, SLOT(reject()));
    prefill();
}

NetworkDialog::~NetworkDialog() = default;

void NetworkDialog::prefill()
{
    const NetworkSettings settings;
    const QString serverName = settings.getServerName();
    const unsigned int serverPort = settings.getServerPort();
    const QString defaultTimeZone = settings.getDefaultTimeZone();

    if (!serverName.isEmpty())
        m_serverNameLineEdit->setText(serverName);

    // The range comes before the value because QSpinBox clamps a value to its current range. With
    // its default maximum of 99, a stored port of 8080 would end up as 99.
    m_serverPortSpinBox->setMinimum(network::MinimumPort);
    m_serverPortSpinBox->setMaximum(network::MaximumPort);
    // The unsigned comparison has to come first: it rejects a number too large for an int before
    // the cast could turn it into a different, possibly valid-looking one.
    if (serverPort <= static_cast<unsigned int>(network::MaximumPort) &&
        network::IsValidPort(static_cast<int>(serverPort)))
        m_serverPortSpinBox->setValue(static_cast<int>(serverPort));

    // The first region stays selected when the stored time zone is empty or not in the database.
    int selected = 0;
    const std::vector<std::string> regions = TimeZoneDatabase::instance().getTimeZoneDatabase().region_list();
    for (const std::string &region : regions) {
        const QString name = QString::fromStdString(region);
        // count() is read before addItem(), so it is the index this name is about to get: a match
        // on the third region is found while count() is 2.
        if (name == defaultTimeZone)
            selected = m_defaultTimeZoneComboBox->count();
        m_defaultTimeZoneComboBox->addItem(name);
    }
    if (m_defaultTimeZoneComboBox->count() > 0)
        m_defaultTimeZoneComboBox->setCurrentIndex(selected);
}

QString NetworkDialog::getServerName() const
{
    // A name of nothing but blanks comes back as an empty string.
    return m_serverNameLineEdit->text().trimmed();
}

int NetworkDialog::getServerPort() const
{
    return m_serverPortSpinBox->value();
}

QString NetworkDialog::getDefaultTimeZone() const
{
    return m_defaultTimeZoneComboBox->currentText();
}
