/*
 * Builds check boxes from a table of rows, registers each as a wizard field and remembers them all
 * in m_checkBoxes. newCheckBoxGroup puts such boxes into a checkable group whose toggled signal
 * runs toggleCheckBoxes over that shared list.
 */
#include "product/client/wizard/checkboxwizardpage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QVBoxLayout>

CheckBoxWizardPage::CheckBoxWizardPage(QWidget *parent)
    : QWizardPage(parent)
{
}

CheckBoxWizardPage::~CheckBoxWizardPage() = default;

QList<QCheckBox *> CheckBoxWizardPage::addCheckBoxes(const char *context, const Row *rows, std::size_t count,
                                                     QBoxLayout *layout)
{
    QList<QCheckBox *> boxes;
    for (std::size_t index = 0; index < count; ++index) {
        auto *box = new QCheckBox(QCoreApplication::translate(context, rows[index].textKey), this);
        registerField(QString::fromLatin1(rows[index].field), box);
        layout->addWidget(box);
        box->setChecked(rows[index].checked);
        boxes.append(box);
    }
    // The list grows over calls, so a group's switch also reaches boxes that another addCheckBoxes
    // call put on the page.
    m_checkBoxes.append(boxes);
    return boxes;
}

QGroupBox *CheckBoxWizardPage::newCheckBoxGroup(const QString &title, const char *context, const Row *rows,
                                                std::size_t count)
{
    auto *group = new QGroupBox(this);
    auto *column = new QVBoxLayout;
    addCheckBoxes(context, rows, count, column);
    group->setTitle(title);
    group->setCheckable(true);
    // A checkable QGroupBox starts checked, and setting the same state emits nothing. Unchecking
    // it before the connect makes the later setChecked(true) a real change, which overrides any
    // row that starts unchecked.
    group->setChecked(false);
    // Setting the layout makes the group the parent of the boxes, which were created as children
    // of the page.
    group->setLayout(column);
    connect(group, &QGroupBox::toggled, this, &CheckBoxWizardPage::toggleCheckBoxes);
    // Runs the switch once, so the page opens with every box checked.
    group->setChecked(true);
    return group;
}

void CheckBoxWizardPage::toggleCheckBoxes(bool checked)
{
    // One way only: ticking a single box does not alter the group's own check.
    for (QCheckBox *box : std::as_const(m_checkBoxes))
        box->setChecked(checked);
}
