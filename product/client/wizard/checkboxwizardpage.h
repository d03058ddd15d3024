// Base of the key condition pages that are made of check boxes, each one a
// wizard field the key-grant wizards read as a bool: the permission pages and
// the active months and days pages.
#pragma once

#include <QList>
#include <QWizardPage>

#include <cstddef>

class QBoxLayout;
class QCheckBox;
class QGroupBox;

class CheckBoxWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    // One box: its text (a translation key in the context the page names),
    // its field, and whether it starts checked.
    struct Row
    {
        const char *textKey;
        const char *field;
        bool checked;
    };

    ~CheckBoxWizardPage() override;

protected slots:
    // The switch of a box group: sets every box of the page to `checked`.
    void toggleCheckBoxes(bool checked);

protected:
    explicit CheckBoxWizardPage(QWidget *parent);

    // Creates the boxes of `rows` in order, registers their fields and adds
    // them to `layout`, one a row; returns them in the same order.
    QList<QCheckBox *> addCheckBoxes(const char *context, const Row *rows, std::size_t count,
                                     QBoxLayout *layout);

    // The boxes of `rows` in a checkable group box titled `title`, whose own
    // check switches them all; the group starts checked, so do the boxes.
    QGroupBox *newCheckBoxGroup(const QString &title, const char *context, const Row *rows,
                                std::size_t count);

private:
    QList<QCheckBox *> m_checkBoxes;
};
