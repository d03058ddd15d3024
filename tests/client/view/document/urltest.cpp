// The address rules of the URL attachments: only https, in any case, is
// secure; the add dialog's OK follows them; a password never shows.
#include "product/client/view/document/url.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "product/client/dialog/addurldialog.h"
#include "product/client/view/document/urldockwidget.h"
#include "product/client/view/document/urllistwidget.h"
#include "support/client/clienttest.h"
#include "support/warningcapture.h"

namespace {

using UrlTest = ClientTest;

TEST_F(UrlTest, OnlyHttpsInAnyCaseIsSecure)
{
    const struct
    {
        const char *text;
        bool secure;
        bool securable;    // trySecure's result
        bool changed;      // trySecure changed the scheme
        const char *shown; // toDisplayString
    } cases[] = {
        {"https://example.com/a", true, true, false, "https://example.com/a"},
        {"HTTPS://example.com/a", true, true, false, "https://example.com/a"},
        {"http://example.com/a", false, true, true, "http://example.com/a"},
        {"ftp://example.com/a", false, true, true, "ftp://example.com/a"},
        {"", false, false, false, ""},
        {"https://jane:secret@example.com/a", true, true, false, "https://jane@example.com/a"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const Url url{QString::fromLatin1(c.text)};
        EXPECT_EQ(url.isSecure(), c.secure);
        EXPECT_EQ(url.toDisplayString(), QLatin1String(c.shown));
        Url copy = url;
        bool changed = true;
        EXPECT_EQ(copy.trySecure(changed), c.securable);
        EXPECT_EQ(changed, c.changed);
        if (c.securable) {
            EXPECT_TRUE(copy.isSecure());
        }
    }
}

TEST_F(UrlTest, TheAddDialogsOkFollowsTheAddress)
{
    AddUrlDialog dialog;
    auto *address = dialog.findChild<QLineEdit *>(QStringLiteral("urlLineEdit"));
    auto *description = dialog.findChild<QLineEdit *>(QStringLiteral("descriptionLineEdit"));
    ASSERT_TRUE(address && description);
    QPushButton *ok = nullptr;
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (!ok)
            ok = button; // OK comes first
    ASSERT_TRUE(ok);
    EXPECT_EQ(address->text(), QStringLiteral("https://"));
    EXPECT_FALSE(ok->isEnabled());

    const struct
    {
        const char *typed;
        bool enabled;
    } cases[] = {
        {"http://example.com", false}, {"HTTPS://example.com", true}, {"https://example.com/x", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        address->clear();
        QTest::keyClicks(address, QLatin1String(c.typed));
        EXPECT_EQ(ok->isEnabled(), c.enabled);
        EXPECT_EQ(dialog.getUrl(), QLatin1String(c.typed));
    }
    // Up to 256 characters of description go in as typed.
    QTest::keyClicks(description, QString(300, QLatin1Char('d')));
    EXPECT_EQ(dialog.getUrlDescription(), QString(256, QLatin1Char('d')));
}

TEST_F(UrlTest, TheDocksButtonsAreSwitchedOneByOneOrAllTogether)
{
    UrlDockWidget dock;
    const QStringList names{"loadUrlButton", "addUrlButton", "editUrlButton", "removeUrlButton",
                            "closeUrlsButton"};
    auto enabled = [&] {
        std::vector<bool> states;
        for (const QString &name : names)
            states.push_back(dock.findChild<QToolButton *>(name)->isEnabled());
        return states;
    };
    dock.setReadOnly(true);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, false, false}));
    dock.setReadOnly(false);
    dock.setButtonEnabled(UrlDockWidget::EditButton, false);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false, true, true}));
    dock.setButtonEnabled(UrlDockWidget::AllButtons, false);
    EXPECT_EQ(enabled(), (std::vector<bool>(5, false)));

    WarningCapture capture;
    dock.setButtonEnabled(static_cast<UrlDockWidget::Buttons>(6), true);
    dock.setButtonVisible(static_cast<UrlDockWidget::Buttons>(-1), false);
    EXPECT_EQ(enabled(), (std::vector<bool>(5, false)));
    EXPECT_EQ(capture.warnings(), (QStringList{"UrlDockWidget::setButtonEnabled: bad button",
                                               "UrlDockWidget::setButtonVisible: bad button"}));
}

TEST_F(UrlTest, TheListKeepsOneItemPerAddressSortedAndShownWithoutPassword)
{
    UrlListWidget list;
    const char *const added[] = {"https://b.example.com/", "https://a.example.com/", "https://b.example.com/",
                                 "https://jane:secret@c.example.com/"};
    for (const char *address : added)
        list.addUrl(Url(QString::fromLatin1(address)));
    QStringList shown;
    for (int row = 0; row < list.count(); ++row)
        shown << list.item(row)->text();
    EXPECT_EQ(shown, (QStringList{"https://a.example.com/", "https://b.example.com/",
                                  "https://jane@c.example.com/"}));
    // The item still stands for the whole address.
    EXPECT_EQ(UrlListWidget::urlOf(list.item(2)).toString(),
              QStringLiteral("https://jane:secret@c.example.com/"));
    EXPECT_EQ(int(list.item(0)->flags()), 161);
}

} // namespace
