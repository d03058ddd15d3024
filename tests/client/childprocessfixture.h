// A test that runs a program of the tree as a child process, with a fresh
// temporary folder of its own as TMPDIR; the child is killed if it outlives
// the test.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class ChildProcessFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The environment of the child; SetUp has set TMPDIR and the leak checker.
    QProcessEnvironment environment() const { return m_process.processEnvironment(); }
    void setEnvironment(const QProcessEnvironment &environment)
    {
        m_process.setProcessEnvironment(environment);
    }
    QString tmp() const;

    QTemporaryDir m_dir;
    QProcess m_process;
};
