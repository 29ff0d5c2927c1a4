// The program's habits before it has a window: --version and --help answer on standard output
// without any display, and a start without one says so in one line and fails.
#include <QProcess>

#include <gtest/gtest.h>

namespace {
struct Outcome {
    int exitCode;
    QString out, err;
};

// Runs the built brevalon binary with the given arguments, controlling DISPLAY: an empty display
// removes the variable rather than setting it empty. A run that does not end normally reports -1
// instead of its exit code.
Outcome brevalon(const QStringList& args, const QString& display) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With these removed, the child can find a display only through DISPLAY, which this helper
    // sets or removes.
    env.remove("QT_QPA_PLATFORM");
    env.remove("WAYLAND_DISPLAY");
    if (display.isEmpty())
        env.remove("DISPLAY");
    else
        env.insert("DISPLAY", display);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(BREVALON_BIN_DIR "/brevalon"), args);
    process.waitForFinished(30000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}
} // namespace

TEST(ProgramLine, VersionAndHelpNeedNoDisplay) {
    const Outcome version = brevalon({"--version"}, {});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("brevalon ")) << version.out.toStdString();
    // Exactly one newline: the version answer is a single line.
    EXPECT_EQ(version.out.count('\n'), 1);
    for (const char* help : {"--help", "-h"}) {
        const Outcome run = brevalon({help}, {});
        EXPECT_EQ(run.exitCode, 0) << help;
        EXPECT_TRUE(run.out.startsWith("usage: brevalon [-hide]\n")) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("-hide ")) << "the help names -hide";
        EXPECT_EQ(run.err, "");
    }
}

TEST(ProgramLine, WithoutADisplayOneLineAndAFailure) {
    struct Case {
        QString display;
        QString line;
    } cases[] = {
        {"", "brevalon: no display to show the clock on: DISPLAY is not set\n"},
        {":77", "brevalon: cannot reach the display \":77\"\n"},
    };
    for (const Case& c : cases) {
        // No arguments is an ordinary start, which here must fail with exit code 1, print only the
        // one line on stderr and nothing on stdout.
        const Outcome run = brevalon({}, c.display);
        EXPECT_EQ(run.exitCode, 1) << c.display.toStdString();
        EXPECT_EQ(run.err, c.line);
        EXPECT_EQ(run.out, "");
    }
}
