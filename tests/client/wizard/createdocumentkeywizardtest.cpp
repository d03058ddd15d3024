// The create document key wizard: the keys it hands back, field by field, for
// a table of choices under two time zones, the owner it names, and the
// summary its confirmation page shows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTime>

#include "core/lib/registry.h"
#include "gui/dialog/selectuserswidget.h"
#include "product/client/wizard/createdocumentkeyconfirmationwizardpage.h"
#include "product/client/wizard/createdocumentkeyintroductionwizardpage.h"
#include "product/client/wizard/createdocumentkeywizard.h"
#include "product/client/wizard/keywizardfields.h"
#include "product/client/wizard/selectactivedayswizardpage.h"
#include "product/client/wizard/selectactivehourswizardpage.h"
#include "product/client/wizard/selectactivemonthswizardpage.h"
#include "product/client/wizard/selectactivestatuswizardpage.h"
#include "product/client/wizard/selectdocumentkeypermissionswizardpage.h"
#include "product/client/wizard/selectdocumentkeyuserwizardpage.h"
#include "product/client/wizard/selectexpirationdatewizardpage.h"
#include "product/client/wizard/selectpasscodewizardpage.h"
#include "product/client/wizard/selectrevisionwizardpage.h"
#include "product/client/wizard/selectsessiondurationwizardpage.h"
#include "standinwizardpagetest.h"
#include "support/scopedtimezone.h"
#include "support/standindemodata.h"

namespace {

using D = StandInDemoData;
namespace vd = vuka::data;
namespace f = keywizardfields;

// A null middle name leaves the field unset, while an empty string sets it to an empty value. The
// two serialise to different bytes, and the tests that compare SerializeAsString() depend on that
// difference.
vd::User user(int id, const char *last, const char *first, const char *middle)
{
    vd::User record;
    record.set_user_id(id);
    record.set_user_last_name(last);
    record.set_user_first_name(first);
    if (middle)
        record.set_user_middle_name(middle);
    return record;
}

// Each test gets an unshown wizard for the plan document, with Richard Roe as the registry's
// current user. The registry outlives the test, so its user is saved in SetUp and put back in
// TearDown. Tests set wizard fields directly and then ask for keys or summary text.
class CreateDocumentKeyWizardTest : public StandInWizardPageTest
{
protected:
    void SetUp() override
    {
        StandInWizardPageTest::SetUp();
        // This has to be a copy taken before the next lines. getUser() hands back a reference to
        // the registry's own record, so the assignment through `me` overwrites it in place.
        m_savedUser = Registry::instance().getUser();
        vd::User &me = Registry::instance().getUser();
        me = user(D::RichardId, "Roe", "Richard", "Q");
        // The login name and password are there to be left out. The owner expected in a key is
        // built from the id and three names alone, so either of these leaking into it would change
        // its bytes.
        me.set_user_name("hashed-user-name");
        me.mutable_user_security_descriptor()->set_password("encoded-password");
        m_keyWizard =
            std::make_unique<CreateDocumentKeyWizard>(D::PlanDocumentId, QStringLiteral("Plan"), nullptr);
    }

    void TearDown() override
    {
        // The wizard goes first, while the user and whatever the base class set up are still in
        // place. The base TearDown therefore runs last, the reverse of SetUp.
        m_keyWizard.reset();
        Registry::instance().getUser() = m_savedUser;
        StandInWizardPageTest::TearDown();
    }

    // The first region the hours page offers.
    QString someRegion() const
    {
        // The loop condition also tests the combo box, so a missing one ends up at the same
        // failure as a list of blank entries. ADD_FAILURE marks the test as failed but lets it
        // continue with an empty region.
        const auto *combo = m_keyWizard->findChild<QComboBox *>(QStringLiteral("regionComboBox"));
        for (int i = 0; combo && i < combo->count(); ++i)
            if (!combo->itemText(i).isEmpty())
                return combo->itemText(i);
        ADD_FAILURE() << "no region offered";
        return QString();
    }

    // With false the region field keeps the value it had; it isn't cleared.
    void setRegion(bool withRegion)
    {
        if (withRegion)
            set(keywizardfields::Region, someRegion());
    }

    // Every month and weekday off but January and Monday.
    void onlyJanuaryAndMonday()
    {
        // Everything is switched off before one month and one weekday are switched on, so the
        // resulting bits don't depend on what the pages tick by default.
        for (const char *month : keywizardfields::Months)
            set(month, false);
        for (const char *day : keywizardfields::Weekdays)
            set(day, false);
        set(keywizardfields::Months[0], true);
        set(keywizardfields::Weekdays[0], true);
    }

    // The time edits hold a date and time.
    void setTime(const char *name, const QTime &time)
    {
        set(name, QDateTime(QDate(2000, 1, 1), time, Qt::UTC));
    }

    // The name must be one a page has registered with the wizard. QWizard only prints a warning
    // for an unknown field, so a misspelt name shows up as a wrong result later and not as an
    // error here.
    void set(const char *name, const QVariant &value)
    {
        m_keyWizard->setField(QString::fromLatin1(name), value);
    }

    // Grantees aren't a wizard field, so they go straight into the user page's picker. Their order
    // matters, as the key test matches the key at each index with the grantee at the same index.
    void addUsers(const std::vector<vd::User> &users)
    {
        for (const vd::User &grantee : users)
            m_keyWizard->getSelectDocumentKeyUserWizardPage()->m_selectUsersWidget->addUser(grantee);
    }

    // QWizard calls initializePage() when a page is entered, but this wizard is never stepped
    // through, so the call is made by hand. It also refreshes the text when a test changes fields
    // and asks again. Plain text is returned, so escaped markup reads as typed.
    QString summary()
    {
        CreateDocumentKeyConfirmationWizardPage *page =
            m_keyWizard->getCreateDocumentKeyConfirmationWizardPage();
        page->initializePage();
        return page->findChild<QTextEdit *>()->toPlainText();
    }

    vd::User m_savedUser;
    std::unique_ptr<CreateDocumentKeyWizard> m_keyWizard;
};

} // namespace

// Three rows under two time zones make six wizards, and three grantees each make eighteen keys.
// Each key is checked in full, so a value that should be the same for every grantee can't be right
// for the first one only.
TEST_F(CreateDocumentKeyWizardTest, KeysFieldByField)
{
    struct Row
    {
        bool currentRevision;
        // The start of the one revision served for the row. A fraction is padded to six digits in
        // the key, so .25 becomes .250000, while a start without a fraction stays without one.
        const char *sysStart;
        bool restrictedHours;
        QTime from;
        QTime to;
        bool restrictedDuration;
        // Count and unit together give the duration in seconds: 90 with unit 0 is 90 * 60 = 5400,
        // and 2 with unit 1 is 2 * 3600 = 7200. The last row sets 5 hours but no restriction, so
        // it expects 0.
        unsigned count;
        unsigned unit; // 0 minutes, 1 hours
        bool passcode;
        // Expected.
        const char *revision;
        const char *activeFrom;
        const char *activeTo;
        // The region survives only together with an hours window. The second row loses it because
        // 9:00 to 9:00 is no window, the third because hours aren't restricted, although 8:00 to
        // 17:00 would be a valid window.
        bool regionKept;
        int duration;
    };
    // Hours out of order, or not restricted, fall back to no window.
    const Row rows[] = {
        {true, "2026-01-02 03:04:05", true, QTime(8, 0), QTime(17, 0), true, 90, 0, false,
         "9999-12-31 00:00:00", "08:00:00", "17:00:00", true, 5400},
        {false, "2026-01-02 03:04:05.25", true, QTime(9, 0), QTime(9, 0), true, 2, 1, true,
         "2026-01-02 03:04:05.250000", "00:00:00", "00:00:00", false, 7200},
        {false, "2026-01-02 03:04:05", false, QTime(8, 0), QTime(17, 0), false, 5, 1, false,
         "2026-01-02 03:04:05", "00:00:00", "00:00:00", false, 0},
    };
    // The picker's records are whole; a grantee carries the id and the three
    // names only, an absent name as the empty text.
    std::vector<vd::User> picked = {user(D::JaneId, "Doe", "Jane", nullptr), user(901, "Ng", "Al", "B"),
                                    user(902, "Oz", "Bo", nullptr)};
    // These extra fields must not reach the keys. The third user has none, so both full and sparse
    // records go through the same copying.
    picked[0].set_user_name("hashed-jane");
    picked[0].set_user_email_address("jane@example.org");
    picked[0].mutable_user_security_descriptor()->set_password("encoded-password");
    picked[1].set_user_email_address("al@example.org");
    const std::vector<vd::User> grantees = {user(D::JaneId, "Doe", "Jane", ""), user(901, "Ng", "Al", "B"),
                                            user(902, "Oz", "Bo", "")};
    for (const char *zone : {"Europe/Berlin", "America/New_York"}) {
        // The zones lie on either side of UTC, so a date that passed through UTC would slip.
        // Midnight on 10 March in Berlin is 23:00 on 9 March in UTC, and midnight UTC on that day
        // is 19:00 on 9 March in New York.
        const ScopedTimeZone pinned(zone);
        for (const Row &row : rows) {
            SCOPED_TRACE(testing::Message()
                         << zone << " revision " << row.sysStart << " duration " << row.count);
            // A fresh wizard per case: the pages start from their defaults.
            m_keyWizard =
                std::make_unique<CreateDocumentKeyWizard>(D::PlanDocumentId, QStringLiteral("Plan"), nullptr);
            addUsers(picked);
            // The revision is served before any revision choice is made, because the rows that
            // pick the previous revision expect exactly this start in their keys.
            serveRevisions({row.sysStart});
            set(f::CurrentRevision, true);
            // An earlier revision is chosen by turning its own field on, not by turning
            // CurrentRevision off.
            if (!row.currentRevision)
                set(f::PreviousRevision, true);
            set(f::PermissionViewDocumentContents, true);
            set(f::PermissionSearchDocumentContents, true);
            set(f::Active, true);
            onlyJanuaryAndMonday(); // bits 1 and 14
            set(f::RestrictedHours, row.restrictedHours);
            // Times are set even for the row without restricted hours, to show that they are then
            // ignored.
            setTime(f::FromTime, row.from);
            setTime(f::ToTime, row.to);
            // A region is chosen in every row, so an empty one in a key comes from the missing
            // window and not from a missing choice.
            setRegion(true);
            set(f::RestrictedDuration, row.restrictedDuration);
            set(f::DurationSpinBox, row.count);
            set(f::DurationComboBox, row.unit);
            const QDate expiry(2027, 3, 10);
            set(f::ExpirationDateCalendar, expiry);
            set(f::PasscodeIsValid, row.passcode);
            set(f::Passcode, QStringLiteral("12345678"));

            const QList<vd::DocumentKey> keys = m_keyWizard->documentKeys();
            // A fatal check, since the loop below uses the same index for `grantees`, which holds
            // exactly three records.
            ASSERT_EQ(keys.size(), 3);
            for (int i = 0; i < keys.size(); ++i) {
                const vd::DocumentKey &key = keys[i];
                EXPECT_EQ(key.document_key_document().document_id(), D::PlanDocumentId);
                EXPECT_EQ(key.document_key_document().document_name(), "Plan");
                // Comparing serialised bytes covers fields nobody listed here: a leftover e-mail
                // address would add bytes and fail. It also requires an absent middle name to be
                // present as empty text.
                EXPECT_EQ(key.document_key_user().SerializeAsString(), grantees[i].SerializeAsString());
                EXPECT_EQ(key.document_key_owner().SerializeAsString(),
                          user(D::RichardId, "Roe", "Richard", "Q").SerializeAsString());
                EXPECT_TRUE(key.has_document_key_description());
                EXPECT_EQ(key.document_key_properties(), 0u);
                EXPECT_EQ(key.document_key_document_revision(), row.revision);
                // Keys made in one call share one creation date, even if the clock moves on while
                // they are built.
                EXPECT_EQ(key.document_key_creation_date(), keys[0].document_key_creation_date());
                const vd::SecurityDescriptor &d = key.document_key_security_descriptor();
                // Bit 0 is the active flag, added to January and Monday, which gives 1 + 2 + 16384
                // = 16387. Equality also proves that the other months and weekdays are off.
                EXPECT_EQ(d.active(), (1u << 0) | (1u << 1) | (1u << 14));
                EXPECT_EQ(d.active_from(), row.activeFrom);
                EXPECT_EQ(d.active_to(), row.activeTo);
                // Presence is checked apart from the value, because the region has to be set even
                // when it is empty. The same holds for the audits and the password below.
                EXPECT_TRUE(d.has_active_region());
                EXPECT_EQ(QString::fromStdString(d.active_region()),
                          row.regionKept ? someRegion() : QString());
                EXPECT_TRUE(d.has_audits());
                EXPECT_EQ(d.audits(), 0u);
                EXPECT_TRUE(d.has_password());
                // The passcode text is filled in for every row, but only the row that marks it
                // valid gets a password. What is stored is never the text as typed.
                EXPECT_EQ(d.password().empty(), !row.passcode);
                EXPECT_NE(d.password(), "12345678");
                EXPECT_EQ(d.permissions(), (1u << 0) | (1u << 6));
                EXPECT_EQ(d.session_duration(), row.duration);
                // The chosen day in every zone.
                EXPECT_EQ(d.expiration_date(), "2027-03-10 00:00:00");
                EXPECT_EQ(d.expiration_action(), 0u);
                EXPECT_FALSE(key.has_document_key_security_descriptor_password_length());
            }
        }
    }
}

// Keys are made per grantee, so an empty picker gives an empty list, whatever the other pages
// hold.
TEST_F(CreateDocumentKeyWizardTest, NoUserNoKey)
{
    EXPECT_TRUE(m_keyWizard->documentKeys().isEmpty());
}

// One wizard serves all the rows here, so each row has to set or clear every field its text
// depends on; otherwise choices from the row before would show. Grantees are added once, ahead of
// the loop.
TEST_F(CreateDocumentKeyWizardTest, SummaryTable)
{
    struct Row
    {
        // The second row names search before view, yet expects the view line first: the summary
        // follows its own order, not the order in which permissions were set.
        std::vector<const char *> permissions;
        bool monday;
        bool restrictedHours;
        QTime from;
        int daysAhead;
        std::vector<const char *> expected;
        // Text that would betray the wrong branch. In the last row it is the start time of the row
        // before, which must not linger once the hours are out of order.
        std::vector<const char *> absent;
    };
    const Row rows[] = {
        {{},
         false,
         false,
         QTime(8, 0),
         2,
         {"does not have any permissions", "will not be active on any days", "not be restricted",
          ", in 2 days."},
         {"Allow"}},
        {{f::PermissionSearchDocumentContents, f::PermissionViewDocumentContents},
         true,
         true,
         QTime(8, 0),
         1,
         {"be viewed\nAllow the contents of the document to be searched\n", "days:\nMonday\n",
          "from 8:00 AM to 5:00 PM", ", tommorrow."},
         {"any permissions"}},
        // Hours out of order leave the key unrestricted, and so does the summary.
        {{f::PermissionPrintDocumentContents},
         true,
         true,
         QTime(18, 0),
         7,
         {"not be restricted", ", in 7 days."},
         {"8:00 AM"}},
    };
    // The second user's names test substitution as well as escaping. With chained arg() calls, the
    // %1 inside the last name would be taken for a placeholder and replaced by the next value.
    addUsers({user(D::JaneId, "Doe", "Jane", nullptr), user(901, "<b>%1</b>", "Al%2", "B")});
    for (const Row &row : rows) {
        SCOPED_TRACE(row.daysAhead);
        for (const char *permission : {f::PermissionViewDocumentContents, f::PermissionSearchDocumentContents,
                                       f::PermissionPrintDocumentContents})
            set(permission, false);
        for (const char *permission : row.permissions)
            set(permission, true);
        set(f::CurrentRevision, true);
        for (const char *day : f::Weekdays)
            set(day, false);
        set(f::Weekdays[0], row.monday);
        set(f::RestrictedHours, row.restrictedHours);
        setTime(f::FromTime, row.from);
        setTime(f::ToTime, QTime(17, 0));
        setRegion(true);
        set(f::ExpirationDateCalendar, QDate::currentDate().addDays(row.daysAhead));
        // Despite its name this holds plain text, so an expected part can use \n to require that
        // two lines directly follow each other.
        const QString html = summary();
        for (const char *part : row.expected)
            EXPECT_TRUE(html.contains(QString::fromLatin1(part))) << part << "\n" << html.toStdString();
        for (const char *part : row.absent)
            EXPECT_FALSE(html.contains(QString::fromLatin1(part))) << part;
        // Names as they are, each part isolated: markup shown as text, no
        // placeholder filled twice. Without a middle name: last name, comma,
        // first name and a trailing blank.
        EXPECT_TRUE(
            html.contains(QRegularExpression(QStringLiteral("\n\u2068Doe\u2069, \u2068Jane\u2069 (\n|$)"))))
            << html.toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("\u2068<b>%1</b>\u2069, \u2068Al%2\u2069 \u2068B\u2069")))
            << html.toStdString();
    }
}

// The array index is the page id, so this fixes both the order of the pages and that each getter
// returns the very object the wizard shows. A page added in the middle shifts all later ids.
TEST_F(CreateDocumentKeyWizardTest, PagesInTheirOrder)
{
    const QWizardPage *pages[] = {m_keyWizard->getCreateDocumentKeyIntroductionWizardPage(),
                                  m_keyWizard->getSelectRevisionWizardPage(),
                                  m_keyWizard->getSelectDocumentKeyPermissionsWizardPage(),
                                  m_keyWizard->getSelectActiveStatusWizardPage(),
                                  m_keyWizard->getSelectActiveMonthsWizardPage(),
                                  m_keyWizard->getSelectActiveDaysWizardPage(),
                                  m_keyWizard->getSelectActiveHoursWizardPage(),
                                  m_keyWizard->getSelectSessionDurationWizardPage(),
                                  m_keyWizard->getSelectExpirationDateWizardPage(),
                                  m_keyWizard->getSelectPasscodeWizardPage(),
                                  m_keyWizard->getSelectDocumentKeyUserWizardPage(),
                                  m_keyWizard->getCreateDocumentKeyConfirmationWizardPage()};
    EXPECT_EQ(m_keyWizard->pageIds().size(), 12);
    for (int id = 0; id < 12; ++id)
        EXPECT_EQ(m_keyWizard->page(id), pages[id]) << id;
    EXPECT_EQ(m_keyWizard->minimumWidth(), 800);
    // Comparing with tr() keeps the check valid whether or not a translation is loaded.
    EXPECT_EQ(m_keyWizard->windowTitle(), CreateDocumentKeyWizard::tr("CreateDocumentKeyWizardTitle"));
}
