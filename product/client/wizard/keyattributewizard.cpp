/*
 * Keeps the two names a key attribute wizard works with and gives it its window and pages. A
 * derived wizard creates its three pages and passes them to setUp, after which fieldValue can read
 * their fields.
 */
#include "product/client/wizard/keyattributewizard.h"
#include "gui/content/iconcache.h"

#include <QIcon>

KeyAttributeWizard::KeyAttributeWizard(const QString &objectName, const QString &granteeName, QWidget *parent)
    : QWizard(parent)
    , m_objectName(objectName)
    , m_granteeName(granteeName)
{
}

KeyAttributeWizard::~KeyAttributeWizard() = default;

QString KeyAttributeWizard::getObjectName() const
{
    return m_objectName;
}

QString KeyAttributeWizard::getGranteeName() const
{
    return m_granteeName;
}

void KeyAttributeWizard::setUp(const QString &title, const char *icon, QWizardPage *introduction,
                               QWizardPage *selection, QWizardPage *confirmation)
{
    setWindowTitle(title);
    setWindowIcon(iconcache::Icon(icon));
    setMinimumWidth(MinimumWidth);
    setMinimumHeight(MinimumHeight);
    setWizardStyle(QWizard::ModernStyle);
    // The ids follow the order of these calls, so swapping them would change both the ids and the
    // sequence shown.
    addPage(introduction);
    addPage(selection);
    addPage(confirmation);
}

QVariant KeyAttributeWizard::fieldValue(const char *name) const
{
    return field(QString::fromLatin1(name));
}
