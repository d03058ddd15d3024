// The key condition pages hosted in a plain QWizard, as their wizards will
// host them: the compiled-in time-zone table with New York as the default
// region, the English texts, and helpers to drive the wizard and read its
// fields by name.
#pragma once

#include <QAbstractButton>
#include <QString>
#include <QVariant>
#include <QWizard>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>

#include <gtest/gtest.h>

#include "support/qstringprinter.h"

class WizardPageTest : public ::testing::Test
{
protected:
    static constexpr char DefaultRegion[] = "America/New_York";

    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    template <typename Page, typename... Arguments>
    Page *addPage(Arguments &&...arguments)
    {
        auto *page = new Page(m_wizard.get(), std::forward<Arguments>(arguments)...);
        m_wizard->addPage(page);
        return page;
    }

    // Shows the wizard on its first page.
    void start();
    // Next and Back as the user presses them; true when the page changed.
    bool next();
    bool back();
    QVariant field(const char *name) const;

    // The child of `parent` of that type whose text is `text`.
    template <typename Widget>
    static Widget *withText(QWidget *parent, const QString &text)
    {
        for (Widget *candidate : parent->template findChildren<Widget *>())
            if (candidate->text() == text)
                return candidate;
        ADD_FAILURE() << "no " << Widget::staticMetaObject.className() << " \"" << text.toStdString() << '"';
        return nullptr;
    }

    // Spins the event loop until `condition` holds or a second has passed.
    static bool waitFor(const std::function<bool()> &condition);

    std::unique_ptr<QWizard> m_wizard;
};
