// scripts/run.sh in each of its forms, run as a person runs it, in a copy of
// the tree whose installer, CMake and client only say that they ran and what
// they were given; the demo server is the real stand-alone stand-in. What a
// warm start leaves out (the installer, the build) is checked by what ran,
// never by how long it took.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include <csignal>
#include <optional>

#include <gtest/gtest.h>

#include "childprocessfixture.h"

namespace {

constexpr QFileDevice::Permissions UserBits =
    QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

// Records that it ran; the installer of the copy.
const char FakeInstaller[] = "#!/bin/bash\necho install >>\"$CALLS\"\n";

// Records its arguments; a configure leaves the build file Ninja would read.
const char FakeCMake[] = R"(#!/bin/bash
echo "cmake $*" >>"$CALLS"
if [[ $1 == -S ]]; then
    mkdir -p "$4"
    : >"$4/build.ninja"
fi
)";

// Records its arguments; asked for the targets, names two objects and a
// target that is none.
const char FakeNinja[] = R"(#!/bin/bash
echo "ninja $*" >>"$CALLS"
if [[ " $* " == *" -t targets "* ]]; then
    printf '%s\n' "library/a.o: CXX_COMPILER__a" "all: phony" "tests/b.o: CXX_COMPILER__b"
fi
)";

// Records its arguments.
const char FakeCTest[] = "#!/bin/bash\necho \"ctest $*\" >>\"$CALLS\"\n";

// A machine with a number of processors no test machine is likely to have.
const char FakeNproc[] = "#!/bin/bash\necho 13\n";

// Says what it was started with: its environment, its settings file, and
// whether the demo server it is meant for listens; then, while the file HOLD
// names is there, stays up as a person's client does, and ends with a status
// of its own, which the script must hand on.
const char FakeClient[] = R"(#!/bin/bash
settings=${XDG_CONFIG_HOME:-$HOME/.config}/Brindlex/BrindlexClient.conf
{
    echo "config=${XDG_CONFIG_HOME-unset}"
    echo "private=${BRINDLEX_CLIENT_PRIVATE_KEY_FILE-unset}"
    echo "public=${BRINDLEX_SERVER_PUBLIC_KEY_FILE-unset}"
    echo "passphrase=${BRINDLEX_CLIENT_PRIVATE_KEY_PASSPHRASE-unset}"
    echo "arguments=$*"
    echo "record=${BRINDLEX_DEMO_RECORD-unset}"
    port=$(sed -n 's/^ServerPort=//p' "$settings" 2>/dev/null)
    if [[ $port ]] && : 3<>"/dev/tcp/127.0.0.1/$port"; then
        echo "listening=yes"
    fi
} >"$REPORT" 2>/dev/null
cp "$settings" "$REPORT.settings" 2>/dev/null
while [[ ${HOLD:-} && -e $HOLD ]]; do
    sleep 0.1
done
exit 7
)";

const char FailingServer[] = "#!/bin/bash\necho 'no keys today' >&2\nexit 1\n";

class RunScriptTest : public ChildProcessFixture
{
protected:
    void SetUp() override
    {
        ChildProcessFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(m_tree.filePath(QStringLiteral("scripts"))));
        ASSERT_TRUE(QFile::copy(QStringLiteral(BRINDLEX_SOURCE_ROOT "/scripts/run.sh"), script()));
        writeProgram(m_tree.filePath(QStringLiteral("scripts/install-dependencies.sh")), FakeInstaller);
        writeProgram(m_dir.filePath(QStringLiteral("bin/cmake")), FakeCMake);
        writeProgram(build(QStringLiteral("product/client/BrindlexClient")), FakeClient);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(standIn()).path()));
        ASSERT_TRUE(QFile::link(QStringLiteral(BRINDLEX_STANDIN_PROGRAM), standIn()));

        QProcessEnvironment environment = this->environment();
        environment.insert(QStringLiteral("PATH"), m_dir.filePath(QStringLiteral("bin")) + QLatin1Char(':') +
                                                       environment.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_dir.filePath(QStringLiteral("cache")));
        environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        environment.insert(QStringLiteral("CALLS"), m_dir.filePath(QStringLiteral("calls")));
        environment.insert(QStringLiteral("REPORT"), report());
        // The demo names its own keys; a pass phrase of the user's must not reach it.
        environment.insert(QStringLiteral("BRINDLEX_CLIENT_PRIVATE_KEY_PASSPHRASE"),
                           QStringLiteral("user's own"));
        setEnvironment(environment);
    }

    QString script() const { return m_tree.filePath(QStringLiteral("scripts/run.sh")); }
    QString build(const QString &path = QString()) const
    {
        return m_tree.filePath(QStringLiteral("build/release/") + path);
    }
    QString standIn() const { return build(QStringLiteral("tests/client/brindlex_standin_server")); }
    QString report() const { return m_dir.filePath(QStringLiteral("report")); }
    QString userSettings() const
    {
        return m_dir.filePath(QStringLiteral("home/.config/Brindlex/BrindlexClient.conf"));
    }

    static void writeFile(const QString &path, const QByteArray &text)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(text.size(), file.write(text));
    }
    static void writeProgram(const QString &path, const char *text)
    {
        writeFile(path, text);
        ASSERT_TRUE(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner));
    }
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs the script with `arguments` to its end; the programs it started
    // say in the calls file and the report what they did.
    struct Run
    {
        int status = -1;
        QString output;
        QStringList calls;
        QMap<QString, QString> client; // empty when the client did not start
        QString settings;              // the settings file the client found
    };
    Run run(const QStringList &arguments) { return run(script(), arguments); }
    Run run(const QString &program, const QStringList &arguments)
    {
        QFile::remove(m_dir.filePath(QStringLiteral("calls")));
        QFile::remove(report());
        QFile::remove(report() + QStringLiteral(".settings"));
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(program, arguments);
        Run result;
        if (!m_process.waitForStarted() || !m_process.waitForFinished(180000)) {
            ADD_FAILURE() << "run.sh did not end: " << m_process.readAll().toStdString();
            return result;
        }
        result.status = m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
        result.output = QString::fromUtf8(m_process.readAll());
        result.calls = QString::fromUtf8(readFile(m_dir.filePath(QStringLiteral("calls"))))
                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line :
             QString::fromUtf8(readFile(report())).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            result.client.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
        result.settings = QString::fromUtf8(readFile(report() + QStringLiteral(".settings")));
        return result;
    }

    // Starts a demo in `demo`, its client held open while the file `hold`
    // is there and reporting to `report`; the port its client was given, once
    // the client runs.
    QString startDemo(QProcess &demo, const QString &hold, const QString &report)
    {
        writeFile(hold, "");
        QProcessEnvironment environment = this->environment();
        environment.insert(QStringLiteral("HOLD"), hold);
        environment.insert(QStringLiteral("REPORT"), report);
        demo.setProcessEnvironment(environment);
        demo.setProcessChannelMode(QProcess::MergedChannels);
        demo.start(script(), QStringList());
        if (!demo.waitForStarted()) {
            ADD_FAILURE() << "the demo did not start";
            return QString();
        }
        for (int waited = 0; !QFileInfo::exists(report + QStringLiteral(".settings")) && waited < 1800;
             ++waited) {
            if (demo.waitForFinished(100)) {
                ADD_FAILURE() << "the demo ended: " << demo.readAll().toStdString();
                return QString();
            }
        }
        const QRegularExpressionMatch port =
            QRegularExpression(QStringLiteral("ServerPort=(\\d+)"))
                .match(QString::fromUtf8(readFile(report + QStringLiteral(".settings"))));
        if (!port.hasMatch())
            ADD_FAILURE() << "the demo's client was given no port";
        return port.captured(1);
    }
    // Ends a demo as its user does, by closing its client.
    static void endDemo(QProcess &demo, const QString &hold)
    {
        ASSERT_TRUE(QFile::remove(hold));
        ASSERT_TRUE(demo.waitForFinished(60000));
        EXPECT_EQ(7, demo.exitCode()) << demo.readAll().toStdString();
    }

    // The demos a joining client finds running; each ends through its own
    // clean-up, which takes its server with it.
    void TearDown() override
    {
        for (QProcess *demo : {&m_demo, &m_second, &m_third}) {
            if (demo->state() != QProcess::NotRunning) {
                demo->terminate();
                demo->waitForFinished();
            }
        }
        ChildProcessFixture::TearDown();
    }

    QDir m_tree{m_dir.filePath(QStringLiteral("tree"))};
    QProcess m_demo;
    QProcess m_second;
    QProcess m_third;
};

const QString Build = QStringLiteral("cmake --build ");

bool hasCall(const QStringList &calls, const QString &start)
{
    for (const QString &call : calls)
        if (call.startsWith(start))
            return true;
    return false;
}

// The processes that run `program` (as their first argument), by /proc.
QStringList processesOf(const QString &program)
{
    QStringList processes;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().split('\0').value(0) == program.toUtf8())
            processes.append(pid);
    }
    return processes;
}

bool runs(const QString &program)
{
    return !processesOf(program).isEmpty();
}

// A file changed after the last run: its time is set ahead rather than waited for.
void touchLater(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
}

// A file changed before the last build: its time is set back.
void touchEarlier(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

TEST_F(RunScriptTest, TheDemoStartsTheClientForAFreshServerAndKeepsItsKeys)
{
    const Run first = run({});
    ASSERT_EQ(7, first.status) << first.output.toStdString();
    EXPECT_EQ(QStringList({QStringLiteral("install")}), first.calls.filter(QStringLiteral("install")));
    EXPECT_TRUE(hasCall(first.calls, QStringLiteral("cmake -S ")));
    EXPECT_TRUE(hasCall(first.calls, Build + build().chopped(1) +
                                         QStringLiteral(" --target BrindlexClient brindlex_standin_server")))
        << first.calls.join(QLatin1Char('\n')).toStdString();

    const QString keys = build(QStringLiteral("demo-keys"));
    EXPECT_EQ(QDir(keys).filePath(QStringLiteral("client-private.pem")),
              first.client.value(QStringLiteral("private")));
    EXPECT_EQ(QDir(keys).filePath(QStringLiteral("server-public.pem")),
              first.client.value(QStringLiteral("public")));
    EXPECT_EQ(QStringLiteral("unset"), first.client.value(QStringLiteral("passphrase")));
    EXPECT_EQ(QStringLiteral("yes"), first.client.value(QStringLiteral("listening")));
    EXPECT_EQ(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner,
              QFile::permissions(keys) & ~UserBits);
    for (const char *name : {"client-private.pem", "server-private.pem"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(QFileDevice::ReadOwner | QFileDevice::WriteOwner,
                  QFile::permissions(QDir(keys).filePath(QLatin1String(name))) & ~UserBits);
    }

    // The settings of the demo's own folder name its server and keys, and the
    // folder goes with the demo; the user's own settings are never written.
    const QRegularExpressionMatch port =
        QRegularExpression(QStringLiteral("Demo server on 127\\.0\\.0\\.1 port (\\d+)\\. Log on with:"))
            .match(first.output);
    ASSERT_TRUE(port.hasMatch()) << first.output.toStdString();
    EXPECT_TRUE(first.output.contains(QStringLiteral("\n  Account: user name ")));
    // Also the codes the user options ask for, which the demo "mails".
    EXPECT_TRUE(first.output.contains(
        QStringLiteral("\n  User options codes: e-mail address \"em3x9d\", enable multi-factor \"mf5e2n\"")))
        << first.output.toStdString();
    for (const QString &line :
         {QStringLiteral("[NetworkSettings]\nServerName=127.0.0.1\nServerPort=") + port.captured(1) + '\n',
          QStringLiteral("[Security]\nClientPrivateKeyFile=") +
              first.client.value(QStringLiteral("private")) + QStringLiteral("\nServerPublicKeyFile=") +
              first.client.value(QStringLiteral("public")) + '\n'})
        EXPECT_TRUE(first.settings.contains(line)) << first.settings.toStdString();
    const QString config = first.client.value(QStringLiteral("config"));
    ASSERT_FALSE(config.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(config));
    EXPECT_FALSE(QFileInfo::exists(userSettings()));
    EXPECT_FALSE(runs(standIn())) << "the demo server outlived the script";

    // Warm: nothing changed, so neither the installer nor the build runs, and
    // the server comes up with the keys it made the first time.
    const QByteArray privateKey = readFile(first.client.value(QStringLiteral("private")));
    const Run warm = run({});
    ASSERT_EQ(7, warm.status) << warm.output.toStdString();
    EXPECT_EQ(QStringList(), warm.calls);
    EXPECT_EQ(privateKey, readFile(warm.client.value(QStringLiteral("private"))));
    EXPECT_EQ(QStringLiteral("yes"), warm.client.value(QStringLiteral("listening")));
    EXPECT_NE(config, warm.client.value(QStringLiteral("config")));

    // A file of the tree changed: built again, not installed; the installer
    // changed: installed again.
    writeFile(m_tree.filePath(QStringLiteral("library/new.cpp")), "int answer() { return 42; }\n");
    touchLater(m_tree.filePath(QStringLiteral("library/new.cpp")));
    const Run edited = run({});
    EXPECT_EQ(7, edited.status) << edited.output.toStdString();
    EXPECT_FALSE(edited.calls.contains(QStringLiteral("install")));
    EXPECT_TRUE(hasCall(edited.calls, Build));
    touchLater(m_tree.filePath(QStringLiteral("scripts/install-dependencies.sh")));
    const Run installer = run({});
    EXPECT_EQ(7, installer.status) << installer.output.toStdString();
    EXPECT_TRUE(installer.calls.contains(QStringLiteral("install")));
}

TEST_F(RunScriptTest, ADemoServerThatDoesNotStartIsToldAndNoClientStarts)
{
    ASSERT_TRUE(QFile::remove(standIn()));
    writeProgram(standIn(), FailingServer);
    const Run failed = run({});
    EXPECT_EQ(1, failed.status);
    EXPECT_TRUE(failed.output.contains(QStringLiteral("The demo server did not start:")))
        << failed.output.toStdString();
    EXPECT_TRUE(failed.output.contains(QStringLiteral("no keys today"))) << failed.output.toStdString();
    EXPECT_TRUE(failed.client.isEmpty());
}

// --server saves the server in the user's own settings, keeping the rest of
// the file; --saved-server starts the client for it; only the client is built.
TEST_F(RunScriptTest, AServerIsSavedInTheUsersSettingsAndStartedAgain)
{
    const Run unsaved = run({QStringLiteral("--saved-server")});
    EXPECT_EQ(2, unsaved.status);
    EXPECT_TRUE(unsaved.output.contains(QStringLiteral("name no server yet")))
        << unsaved.output.toStdString();
    EXPECT_TRUE(unsaved.client.isEmpty());

    writeFile(userSettings(), "[General]\nLanguage=en\n\n[NetworkSettings]\nServerPort=1\nProxy=none\n");
    const Run saved = run({QStringLiteral("--server"), QStringLiteral("server.example.org:04433")});
    ASSERT_EQ(7, saved.status) << saved.output.toStdString();
    EXPECT_TRUE(
        hasCall(saved.calls, Build + build().chopped(1) + QStringLiteral(" --target BrindlexClient")));
    EXPECT_EQ(QStringList(), saved.calls.filter(QStringLiteral("brindlex_standin_server")));
    EXPECT_EQ(QStringLiteral("unset"), saved.client.value(QStringLiteral("config")));
    EXPECT_EQ(QStringLiteral("user's own"), saved.client.value(QStringLiteral("passphrase")));
    EXPECT_EQ(
        QByteArray(
            "[General]\nLanguage=en\n\n[NetworkSettings]\nServerName=server.example.org\nServerPort=4433\n"
            "Proxy=none\n"),
        readFile(userSettings()));

    const Run again = run({QStringLiteral("--saved-server")});
    EXPECT_EQ(7, again.status) << again.output.toStdString();
    EXPECT_EQ(QStringList(), again.calls);
    EXPECT_EQ(QStringLiteral("unset"), again.client.value(QStringLiteral("config")));
    EXPECT_EQ(readFile(userSettings()), again.settings.toUtf8());
}

// --join starts a second client for the demo that runs: the demo's port and
// keys in a settings folder of its own, the user's settings untouched; with
// no demo running it says so and starts nothing.
TEST_F(RunScriptTest, AJoiningClientTalksToTheRunningDemoAndLeavesTheUsersSettingsAlone)
{
    const Run alone = run({QStringLiteral("--join")});
    EXPECT_EQ(2, alone.status);
    EXPECT_TRUE(alone.output.contains(QStringLiteral("No demo is running to join")))
        << alone.output.toStdString();
    EXPECT_EQ(QStringList(), alone.calls);
    EXPECT_TRUE(alone.client.isEmpty());

    // The demo, its client held open as long as the hold file is there.
    const QByteArray own = "[NetworkSettings]\nServerName=server.example.org\nServerPort=4433\n";
    writeFile(userSettings(), own);
    const QString hold = m_dir.filePath(QStringLiteral("hold"));
    const QString demoReport = m_dir.filePath(QStringLiteral("demo-report"));
    const QString port = startDemo(m_demo, hold, demoReport);
    ASSERT_FALSE(port.isEmpty());
    const QString demoSettings = QString::fromUtf8(readFile(demoReport + QStringLiteral(".settings")));

    const Run joined = run({QStringLiteral("--join")});
    ASSERT_EQ(7, joined.status) << joined.output.toStdString();
    EXPECT_TRUE(joined.output.contains(QStringLiteral("Joining the demo server on 127.0.0.1 port ") + port))
        << joined.output.toStdString();
    EXPECT_TRUE(joined.output.contains(QStringLiteral("\n  Account: user name ")));
    EXPECT_TRUE(joined.output.contains(QStringLiteral("\n  User options codes: ")));
    EXPECT_FALSE(hasCall(joined.calls, QStringLiteral("install")));
    EXPECT_EQ(QStringLiteral("yes"), joined.client.value(QStringLiteral("listening")));
    const QString keys = build(QStringLiteral("demo-keys"));
    EXPECT_EQ(QDir(keys).filePath(QStringLiteral("client-private.pem")),
              joined.client.value(QStringLiteral("private")));
    EXPECT_EQ(QDir(keys).filePath(QStringLiteral("server-public.pem")),
              joined.client.value(QStringLiteral("public")));
    EXPECT_EQ(QStringLiteral("unset"), joined.client.value(QStringLiteral("passphrase")));
    EXPECT_EQ(demoSettings, joined.settings);
    const QString config = joined.client.value(QStringLiteral("config"));
    ASSERT_FALSE(config.isEmpty());
    EXPECT_NE(QStringLiteral("unset"), config);
    EXPECT_FALSE(QFileInfo::exists(config));
    EXPECT_EQ(own, readFile(userSettings()));

    // The demo ends with its client; then there is nothing to join.
    endDemo(m_demo, hold);
    const Run after = run({QStringLiteral("--join")});
    EXPECT_EQ(2, after.status);
    EXPECT_TRUE(after.client.isEmpty());
    EXPECT_EQ(own, readFile(userSettings()));
}

// The two-person road switches forms all the time: a demo, a client that
// joins it, the next demo. Whichever form ran last, a start skips the build
// when nothing the programs of its own form need changed, and builds when
// something did, also after another form built for that change.
TEST_F(RunScriptTest, EachFormSkipsTheBuildWhenNothingChangedWhicheverFormRanLast)
{
    const QString hold = m_dir.filePath(QStringLiteral("hold"));
    ASSERT_FALSE(startDemo(m_demo, hold, m_dir.filePath(QStringLiteral("demo-report"))).isEmpty());
    const Run joined = run({QStringLiteral("--join")});
    ASSERT_EQ(7, joined.status) << joined.output.toStdString();
    EXPECT_EQ(QStringList(), joined.calls);
    endDemo(m_demo, hold);

    const Run demo = run({});
    ASSERT_EQ(7, demo.status) << demo.output.toStdString();
    EXPECT_EQ(QStringList(), demo.calls);
    const Run server = run({QStringLiteral("--server"), QStringLiteral("server.example.org:4433")});
    EXPECT_EQ(7, server.status) << server.output.toStdString();
    EXPECT_EQ(QStringList(), server.calls);
    const Run demoAgain = run({});
    EXPECT_EQ(7, demoAgain.status) << demoAgain.output.toStdString();
    EXPECT_EQ(QStringList(), demoAgain.calls);

    // A change: the client's form builds its client, and the demo after it
    // still builds, since its server was built before the change.
    const QString changed = m_tree.filePath(QStringLiteral("library/new.cpp"));
    writeFile(changed, "int answer() { return 42; }\n");
    touchLater(changed);
    const Run client = run({QStringLiteral("--saved-server")});
    EXPECT_EQ(7, client.status) << client.output.toStdString();
    EXPECT_EQ(QStringList({Build + build().chopped(1) + QStringLiteral(" --target BrindlexClient")}),
              client.calls.filter(Build));
    const Run rebuilt = run({});
    EXPECT_EQ(7, rebuilt.status) << rebuilt.output.toStdString();
    EXPECT_TRUE(
        hasCall(rebuilt.calls, Build + build().chopped(1) +
                                   QStringLiteral(" --target BrindlexClient brindlex_standin_server")))
        << rebuilt.calls.join(QLatin1Char('\n')).toStdString();

    // Built for it: neither form builds again.
    touchEarlier(changed);
    for (const QStringList &form :
         {QStringList(), QStringList{QStringLiteral("--saved-server")}, QStringList()}) {
        SCOPED_TRACE(form.join(QLatin1Char(' ')).toStdString());
        const Run warm = run(form);
        EXPECT_EQ(7, warm.status) << warm.output.toStdString();
        EXPECT_EQ(QStringList(), warm.calls);
    }
}

// Each demo keeps a record of its own: --join joins the one started first
// of those that run, whichever of the others ends; a record whose demo is
// gone is passed over and removed. The clients of a demo are told where its
// record lies, which goes when the demo ends, or when its server ends first.
TEST_F(RunScriptTest, WithSeveralDemosAJoiningClientJoinsTheOneStartedFirst)
{
    const QString records = build(QStringLiteral("demo-servers"));
    const auto recordOf = [&records](const QProcess &demo) {
        return QDir(records).filePath(QString::number(demo.processId()));
    };
    const auto joinsPort = [this](const QString &port, const QString &record) {
        const Run joined = run({QStringLiteral("--join")});
        ASSERT_EQ(7, joined.status) << joined.output.toStdString();
        EXPECT_TRUE(joined.output.contains(QStringLiteral("Joining the demo server on 127.0.0.1 port ") +
                                           port + QStringLiteral(". Log on")))
            << joined.output.toStdString();
        EXPECT_EQ(QStringLiteral("yes"), joined.client.value(QStringLiteral("listening")));
        EXPECT_EQ(record, joined.client.value(QStringLiteral("record")));
        EXPECT_TRUE(joined.settings.contains(QStringLiteral("ServerPort=") + port + '\n'))
            << joined.settings.toStdString();
    };

    const QString firstHold = m_dir.filePath(QStringLiteral("first-hold"));
    const QString firstReport = m_dir.filePath(QStringLiteral("first-report"));
    const QString first = startDemo(m_demo, firstHold, firstReport);
    ASSERT_FALSE(first.isEmpty());
    const QString secondHold = m_dir.filePath(QStringLiteral("second-hold"));
    const QString second = startDemo(m_second, secondHold, m_dir.filePath(QStringLiteral("second-report")));
    ASSERT_FALSE(second.isEmpty());
    ASSERT_NE(first, second);
    // Each demo's client is told its own record.
    EXPECT_EQ(QStringLiteral("record=") + recordOf(m_demo), QString::fromUtf8(readFile(firstReport))
                                                                .split(QLatin1Char('\n'))
                                                                .filter(QStringLiteral("record="))
                                                                .value(0));
    EXPECT_TRUE(QFileInfo::exists(recordOf(m_demo)));
    EXPECT_TRUE(QFileInfo::exists(recordOf(m_second)));
    {
        SCOPED_TRACE("both run");
        joinsPort(first, recordOf(m_demo));
    }

    // The second ends: its record goes, the first's stays.
    const QString secondRecord = recordOf(m_second);
    const qint64 secondPid = m_second.processId();
    endDemo(m_second, secondHold);
    EXPECT_FALSE(QFileInfo::exists(secondRecord));
    EXPECT_TRUE(QFileInfo::exists(recordOf(m_demo)));
    // A record left by a demo killed outright, as if started before all
    // others and naming a port that listens: passed over and removed.
    writeFile(secondRecord, "pid=" + QByteArray::number(secondPid) + "\nstarted=1\nport=" + first.toUtf8() +
                                "\nprivate=none\npublic=none\n");
    {
        SCOPED_TRACE("the second ended");
        joinsPort(first, recordOf(m_demo));
    }
    EXPECT_FALSE(QFileInfo::exists(secondRecord));

    // A third starts later: the first is still the first.
    const QString thirdHold = m_dir.filePath(QStringLiteral("third-hold"));
    const QString third = startDemo(m_third, thirdHold, m_dir.filePath(QStringLiteral("third-report")));
    ASSERT_FALSE(third.isEmpty());
    {
        SCOPED_TRACE("a third started");
        joinsPort(first, recordOf(m_demo));
    }

    // The first ends: the third is joined, and the first's record has gone,
    // which tells its joined clients that it ended.
    const QString firstRecord = recordOf(m_demo);
    endDemo(m_demo, firstHold);
    EXPECT_FALSE(QFileInfo::exists(firstRecord));
    {
        SCOPED_TRACE("the first ended");
        joinsPort(third, recordOf(m_third));
    }

    // The third's server ends before its client: its record goes at once, so
    // that its client is told the demo has gone and nothing joins it.
    const QString thirdRecord = recordOf(m_third);
    const QStringList servers = processesOf(standIn());
    ASSERT_EQ(1, servers.size());
    ASSERT_EQ(0, ::kill(servers.front().toInt(), SIGTERM));
    for (int waited = 0; QFileInfo::exists(thirdRecord) && waited < 600; ++waited)
        QThread::msleep(100);
    EXPECT_FALSE(QFileInfo::exists(thirdRecord));
    EXPECT_EQ(QProcess::Running, m_third.state());
    const Run none = run({QStringLiteral("--join")});
    EXPECT_EQ(2, none.status);
    EXPECT_TRUE(none.output.contains(QStringLiteral("No demo is running to join")))
        << none.output.toStdString();
    EXPECT_TRUE(none.client.isEmpty());
    endDemo(m_third, thirdHold);
}

// scripts/test.sh in the same copy, with Ninja, CTest and nproc that only
// say what they were given.
class TestScriptTest : public RunScriptTest
{
protected:
    void SetUp() override
    {
        RunScriptTest::SetUp();
        ASSERT_TRUE(QFile::copy(QStringLiteral(BRINDLEX_SOURCE_ROOT "/scripts/test.sh"), testScript()));
        writeProgram(m_dir.filePath(QStringLiteral("bin/ninja")), FakeNinja);
        writeProgram(m_dir.filePath(QStringLiteral("bin/ctest")), FakeCTest);
        writeProgram(m_dir.filePath(QStringLiteral("bin/nproc")), FakeNproc);
    }

    QString testScript() const { return m_tree.filePath(QStringLiteral("scripts/test.sh")); }
};

// The parallel jobs a user sets limit every stage: the test build, the
// Release check Ninja runs directly, and CTest; without a setting, one job
// for each processor.
TEST_F(TestScriptTest, EveryStageKeepsToTheParallelJobsTheUserSet)
{
    const struct
    {
        const char *what;
        std::optional<QString> level;
        QString jobs;
    } cases[] = {
        {"not set", std::nullopt, QStringLiteral("13")},
        {"set to 3", QStringLiteral("3"), QStringLiteral("3")},
        {"set empty", QString(), QStringLiteral("13")},
    };
    const QString root = m_tree.absolutePath();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment environment = this->environment();
        environment.remove(QStringLiteral("CMAKE_BUILD_PARALLEL_LEVEL"));
        if (c.level)
            environment.insert(QStringLiteral("CMAKE_BUILD_PARALLEL_LEVEL"), *c.level);
        setEnvironment(environment);
        const Run tested = run(testScript(), {QStringLiteral("-R"), QStringLiteral("gui_tests")});
        ASSERT_EQ(0, tested.status) << tested.output.toStdString();
        const QStringList stages = {
            QStringLiteral("cmake --build ") + root + QStringLiteral("/build/test -j ") + c.jobs,
            QStringLiteral("ninja -C ") + root + QStringLiteral("/build/release-check -j ") + c.jobs +
                QStringLiteral(" library/a.o tests/b.o"),
            QStringLiteral("ctest --output-on-failure --parallel ") + c.jobs +
                QStringLiteral(" -R gui_tests"),
        };
        // Besides configuring, installing and asking Ninja for the targets,
        // these are all that ran, in this order.
        QStringList ran;
        for (const QString &call : tested.calls)
            if (call != QStringLiteral("install") && !call.startsWith(QStringLiteral("cmake -S ")) &&
                !call.contains(QStringLiteral(" -t targets ")))
                ran.append(call);
        EXPECT_EQ(stages, ran);
    }
}

TEST_F(RunScriptTest, HelpAndWrongFormsStartNothing)
{
    const struct
    {
        QStringList arguments;
        int status;
        const char *said;
    } cases[] = {
        {{QStringLiteral("--help")}, 0, "--saved-server       The client for the server"},
        {{QStringLiteral("-h")}, 0, "BRINDLEX_CLIENT_PRIVATE_KEY_PASSPHRASE"},
        {{QStringLiteral("--help"), QStringLiteral("more")}, 2, "usage:"},
        {{QStringLiteral("--server")}, 2, "usage:"},
        {{QStringLiteral("--server"), QStringLiteral("host")}, 2, "usage:"},
        {{QStringLiteral("--server"), QStringLiteral("host:port")}, 2, "usage:"},
        {{QStringLiteral("--server"), QStringLiteral("host:80")},
         2,
         "The port must lie between 1024 and 65535."},
        {{QStringLiteral("--server"), QStringLiteral("host:65536")},
         2,
         "The port must lie between 1024 and 65535."},
        {{QStringLiteral("--saved-server"), QStringLiteral("more")}, 2, "usage:"},
        {{QStringLiteral("--help")}, 0, "--join               A second client for the demo"},
        {{QStringLiteral("--help")}, 0, "it joins the one started first."},
        {{QStringLiteral("--join"), QStringLiteral("more")}, 2, "usage:"},
        {{QStringLiteral("--bogus")}, 2, "usage:"},
        {{QStringLiteral("")}, 2, "usage:"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const Run result = run(c.arguments);
        EXPECT_EQ(c.status, result.status);
        EXPECT_TRUE(result.output.contains(QLatin1String(c.said))) << result.output.toStdString();
        EXPECT_EQ(QStringList(), result.calls);
        EXPECT_TRUE(result.client.isEmpty());
    }
}

} // namespace
