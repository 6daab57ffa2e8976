#pragma once
// Runs the current test again in a child process of this test program, filtered to that test,
// for what a test cannot take back inside its own process: a normal user's rights, a network
// namespace of its own. The child finds its role in KALVON_TEST_CHILD; the parent reads how it
// ended and what it printed. Waits are for the child's end, with a generous bound.

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace kalvon::testing {

struct ChildRun {
    bool started = false;
    bool ended = false; // on its own, within the bound
    int exitCode = -1;
    QByteArray output; // standard output and error
    QString error; // why it did not start or end
};

// Whether this process is the child run in `role`.
inline bool isChildRun(const char* role)
{
    return qgetenv("KALVON_TEST_CHILD") == role;
}

// The current test in a child: `wrapper` (a program and its arguments) runs this test program,
// or it runs directly when there is none; `inChild` runs in the child before either starts.
inline ChildRun runTestInChild(
    const char* role, const QStringList& wrapper = {}, const std::function<void()>& inChild = {})
{
    constexpr int kGenerousMs = 120000;
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    QStringList arguments = wrapper;
    arguments << QCoreApplication::applicationFilePath()
              << QStringLiteral("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KALVON_TEST_CHILD"), QString::fromLatin1(role));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    if (inChild)
        child.setChildProcessModifier(inChild);
    const QString program = arguments.takeFirst();
    child.start(program, arguments);
    ChildRun run;
    run.started = child.waitForStarted(kGenerousMs);
    run.ended = run.started && child.waitForFinished(kGenerousMs);
    if (!run.ended) {
        run.error = child.errorString();
        child.kill();
        child.waitForFinished(kGenerousMs);
    }
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    run.output = child.readAll();
    return run;
}

} // namespace kalvon::testing
