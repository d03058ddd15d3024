/*
 * Tests the helpers for names, timestamps, local days, variants, temporary copies and the runtime
 * folder, mostly as tables of input and expected result. Helpers that depend on the process are
 * run under a pinned time zone or changed environment variables, so the machine's own settings do
 * not decide the outcome. File helpers work in temporary directories, and the runtime folder test
 * first learns the folder's name and then places different things at that path.
 */
#include "core/lib/utils.h"

#include "resources/resources.h"
#include "support/scopedenvironment.h"
#include "support/scopedtimezone.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSize>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <functional>

#include <gtest/gtest.h>

TEST(UtilsTest, PersonNamesInReadingAndSortingOrder)
{
    // First and last name are both required: if either is empty, both results are empty. A missing
    // middle name leaves no double space behind.
    const struct
    {
        const char *first;
        const char *middle;
        const char *last;
        const char *full;
        const char *alphabetical;
    } cases[] = {
        {"Ada", "King", "Lovelace", "Ada King Lovelace", "Lovelace, Ada King"},
        {"Ada", "", "Lovelace", "Ada Lovelace", "Lovelace, Ada"},
        {"", "King", "Lovelace", "", ""},
        {"Ada", "King", "", "", ""},
        {"Zoë", "", "Ørsted", "Zoë Ørsted", "Ørsted, Zoë"},
        // Place markers in a name part are not filled again.
        {"%1", "", "%2", "%1 %2", "%2, %1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.first) + "|" + c.middle + "|" + c.last);
        EXPECT_EQ(QString::fromUtf8(c.full), utils::GetFullName(c.first, c.middle, c.last));
        EXPECT_EQ(QString::fromUtf8(c.alphabetical), utils::GetAlphabeticalName(c.first, c.middle, c.last));
    }
}

TEST(UtilsTest, DatabaseTimestampTextsBecomeDateTimes)
{
    const QDateTime parsed = utils::GetDateTimeFromStringDateTime("2024-03-05 14:30:00.500000", Qt::UTC);
    EXPECT_EQ(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0), Qt::UTC), parsed);
    // The fraction is dropped, not rounded: 14:30:00.500000 becomes 14:30:00 exactly.
    EXPECT_EQ(0, parsed.time().msec());
    EXPECT_EQ(Qt::UTC, parsed.timeSpec());

    EXPECT_TRUE(utils::GetDateTimeFromStringDateTime("", Qt::UTC).isNull());
    // Text in another format gives an invalid value that still carries the requested time
    // specification, whereas empty text gives a null one.
    const QDateTime wrong = utils::GetDateTimeFromStringDateTime("05.03.2024 14:30", Qt::UTC);
    EXPECT_FALSE(wrong.isValid());
    EXPECT_EQ(Qt::UTC, wrong.timeSpec());
}

TEST(UtilsTest, LocalDayInUtc)
{
    const struct
    {
        const char *zone;
        QDate date;
        // Local midnight expressed in UTC. EST5 is five hours behind, so the day starts at 05:00;
        // Sydney is eleven hours ahead in January, so its 15th starts at 13:00 on the 14th.
        QDateTime start;
        // The last millisecond of the span, not the first moment after it, so the end is meant to
        // be included in comparisons.
        QDateTime end;
    } cases[] = {
        {"EST5", QDate(2024, 1, 10), QDateTime(QDate(2024, 1, 10), QTime(5, 0), Qt::UTC),
         QDateTime(QDate(2024, 1, 11), QTime(4, 59, 59, 999), Qt::UTC)},
        // The day the clock goes forward in New York still spans 24 hours.
        {"America/New_York", QDate(2026, 3, 8), QDateTime(QDate(2026, 3, 8), QTime(5, 0), Qt::UTC),
         QDateTime(QDate(2026, 3, 9), QTime(4, 59, 59, 999), Qt::UTC)},
        {"Australia/Sydney", QDate(2026, 1, 15), QDateTime(QDate(2026, 1, 14), QTime(13, 0), Qt::UTC),
         QDateTime(QDate(2026, 1, 15), QTime(12, 59, 59, 999), Qt::UTC)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zone);
        // The conversion depends on the system zone, so each case pins its own before the call.
        const ScopedTimeZone pinned(c.zone);
        const auto span = utils::DateToDurationUTC(c.date);
        EXPECT_EQ(c.start, span.first);
        EXPECT_EQ(c.end, span.second);
        EXPECT_EQ(Qt::UTC, span.first.timeSpec());
    }
}

TEST(UtilsTest, StringFromVariantOnlyForConvertibleTypes)
{
    EXPECT_EQ(QString(), utils::GetStringFromVariant(QVariant()));
    EXPECT_EQ(QStringLiteral("42"), utils::GetStringFromVariant(QVariant(42)));
    EXPECT_EQ(QStringLiteral("text"), utils::GetStringFromVariant(QVariant(QStringLiteral("text"))));
    // A QSize has no text form, so the result is empty instead of an error.
    EXPECT_EQ(QString(), utils::GetStringFromVariant(QVariant(QSize(3, 4))));
}

TEST(UtilsTest, CopyToTemporaryFileEndsEveryLineWithOneLineFeed)
{
    const QTemporaryDir directory;
    const struct
    {
        // The cases cover a last line without an ending, which gains one; CR LF pairs, which
        // become single line feeds; UTF-8 bytes, which pass unchanged; and empty content, which
        // stays empty and gains no line.
        QByteArray content;
        QByteArray copied;
    } cases[] = {
        {"first\nlast", "first\nlast\n"},
        {"first\r\nsecond\r\n", "first\nsecond\n"},
        {"caf\xc3\xa9\n", "caf\xc3\xa9\n"},
        {"", ""},
    };
    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        // The running index gives every case its own source file in the shared directory.
        const QString source = directory.filePath(QString::number(index++));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        // Closing writes out the buffered content before the helper opens the same path.
        file.close();

        QTemporaryFile copy;
        const QString path = utils::CopyResourceToTempororyFile(source, copy);
        ASSERT_FALSE(path.isEmpty());
        // The copy stays open after the call. Its path is good only while the QTemporaryFile
        // lives, as its destructor removes the file.
        EXPECT_TRUE(copy.isOpen());
        // Reading through a second file object shows that the content has already reached the file
        // and is not waiting in the copy's buffer.
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(c.copied, written.readAll());
    }
}

TEST(UtilsTest, CopyOfACompiledInResourceAndOfNothing)
{
    resources::registerClientResources();
    QTemporaryFile copy;
    const QString path = utils::CopyResourceToTempororyFile(QStringLiteral(":resources/resource.aff"), copy);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_GT(QFile(path).size(), 0);

    QTemporaryFile untouched;
    EXPECT_EQ(QString(), utils::CopyResourceToTempororyFile(QString(), untouched));
    // A QTemporaryFile is created on disk when it is opened, so an empty source name leaves no
    // file behind.
    EXPECT_FALSE(untouched.isOpen());

    QTemporaryFile missing;
    EXPECT_EQ(QString(),
              utils::CopyResourceToTempororyFile(QStringLiteral(":resources/absent.txt"), missing));
}

namespace {

// The owner, group and other bits. QFileInfo also reports bits for the current user, which have to
// be masked out before permissions can be compared exactly.
const QFile::Permissions AnyAccess = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                     QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                     QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// A failed ASSERT leaves only this helper, not the calling test, and is possible only because the
// function returns void.
void makeFolder(const QString &path, QFile::Permissions permissions)
{
    ASSERT_TRUE(QDir().mkdir(path));
    // The mode of a new folder depends on the process's umask, so the wanted permissions are set
    // explicitly.
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
}

} // namespace

// The runtime folder named where the environment names none: only a private
// folder of the user's own is named; anything else is left for Qt to report.
TEST(UtilsTest, RuntimeFolderIsNamedOnlyWhenItIsPrivate)
{
    // The folder's name, learnt where nothing is there yet.
    QString name;
    {
        QTemporaryDir temporary;
        ASSERT_TRUE(temporary.isValid());
        // TMPDIR decides where Qt looks for temporary files, so the folder is made inside this
        // directory and not in the machine's real one.
        ScopedEnvironment environment("TMPDIR", temporary.path().toStdString());
        // An empty optional removes the variable, which is the state in which the helper has to
        // choose a folder itself.
        environment.set("XDG_RUNTIME_DIR", std::nullopt);
        utils::ProvideRuntimeDirectory();
        const QFileInfo made(qEnvironmentVariable("XDG_RUNTIME_DIR"));
        EXPECT_EQ(made.absolutePath(), QDir(temporary.path()).absolutePath());
        EXPECT_TRUE(made.isDir());
        EXPECT_EQ(made.permissions() & AnyAccess, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Only the last path component is kept, because each case below has a new temporary
        // directory. This relies on the name not depending on the directory.
        name = made.fileName();
    }
    ASSERT_TRUE(name.startsWith(QStringLiteral("runtime-"))) << name.toStdString();

    const QFile::Permissions Private = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const struct
    {
        const char *what;
        std::function<void(const QString &path)> prepare;
        bool named;
    } cases[] = {
        {"a private folder", [&](const QString &path) { makeFolder(path, Private); }, true},
        {"a folder the group may read",
         [&](const QString &path) { makeFolder(path, Private | QFile::ReadGroup | QFile::ExeGroup); }, false},
        {"a link to a private folder",
         [&](const QString &path) {
             // The target itself is private, so the case can be refused only because the path is a
             // link.
             makeFolder(path + QStringLiteral("-target"), Private);
             ASSERT_TRUE(QFile::link(path + QStringLiteral("-target"), path));
         },
         false},
        {"a file", [](const QString &path) { ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly)); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir temporary;
        ASSERT_TRUE(temporary.isValid());
        const QString path = temporary.filePath(name);
        // The object has to be at the path before the helper runs, so that it meets something
        // existing and does not make the folder.
        c.prepare(path);
        // Taken before the call to show later that the helper changes no permissions, not even to
        // make a group-readable folder private.
        const QFile::Permissions before = QFileInfo(path).permissions();
        ScopedEnvironment environment("TMPDIR", temporary.path().toStdString());
        environment.set("XDG_RUNTIME_DIR", std::nullopt);
        utils::ProvideRuntimeDirectory();
        // For a refused path the variable must remain unset, which reads as an empty string.
        EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), c.named ? path : QString());
        EXPECT_EQ(QFileInfo(path).permissions(), before);
    }

    // A folder the environment names stays, and nothing is made.
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    ScopedEnvironment environment("TMPDIR", temporary.path().toStdString());
    environment.set("XDG_RUNTIME_DIR", "/run/user/elsewhere");
    utils::ProvideRuntimeDirectory();
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), QStringLiteral("/run/user/elsewhere"));
    // An empty directory proves that no folder was made as a side effect when the variable was
    // already set.
    EXPECT_TRUE(QDir(temporary.path()).isEmpty());
}
