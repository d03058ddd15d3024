/*
 * Sets up the child's environment before the test body can start it, and ends a leftover child
 * afterwards.
 */
#include "childprocessfixture.h"

#include <QDir>

void ChildProcessFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("tmp")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), tmp());
    // Leak reports of a process ended by a signal say nothing about it.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    m_process.setProcessEnvironment(environment);
}

void ChildProcessFixture::TearDown()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        // kill() returns at once; waiting lets the child exit before its folder is removed.
        m_process.waitForFinished();
    }
}

QString ChildProcessFixture::tmp() const
{
    // Only builds the path; SetUp creates the folder.
    return m_dir.filePath(QStringLiteral("tmp"));
}
