// The common shape of the wizards that change one condition of an existing
// key: introduction, the condition's selection page and a confirmation page.
// They send nothing; their caller reads the choice after Accepted.
#pragma once

#include <QString>
#include <QVariant>
#include <QWizard>

class KeyAttributeWizard : public QWizard
{
    Q_OBJECT

public:
    static constexpr int MinimumWidth = 640;
    static constexpr int MinimumHeight = 480;

    KeyAttributeWizard(const QString &objectName, const QString &granteeName, QWidget *parent);
    ~KeyAttributeWizard() override;

    QString getObjectName() const;
    QString getGranteeName() const;

protected:
    // Sets the title and icon and adds the three pages as ids 0, 1 and 2.
    void setUp(const QString &title, const char *icon, QWizardPage *introduction, QWizardPage *selection,
               QWizardPage *confirmation);
    QVariant fieldValue(const char *name) const;

    const QString m_objectName;
    const QString m_granteeName;
};
