// The login entry: written where the session looks, quoted so that a program in a folder with
// blanks starts, read back as the file system holds it, removed again.
#include "common/BrevalonError.h"
#include "platform/Platform.h"

#include "support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(StartWithDesktop, TheEntryIsWrittenReadAndRemoved) {
    QTemporaryDir config;
    ScopedEnv home("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString entry = config.path() + "/autostart/brevalon.desktop";
    // The program in a folder with a blank, a percent sign and quotes in its names.
    const QString folder = config.path() + "/My Clock/50% \"off\"";
    QDir().mkpath(folder);
    const QString program = folder + "/brevalon";
    QFile(program).open(QIODevice::WriteOnly);
    EXPECT_EQ(Platform::StartWithDesktopEntry(), entry);
    EXPECT_FALSE(Platform::StartsWithDesktop(program));

    Platform::SetStartWithDesktop(true, program);
    ASSERT_TRUE(QFile::exists(entry)) << "the autostart folder is made";
    EXPECT_TRUE(Platform::StartsWithDesktop(program)) << "the entry names it, read back";
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    EXPECT_TRUE(text.contains("\nExec=\"" + QFile::encodeName(config.path()) +
                              "/My Clock/50%% \\\\\"off\\\\\"/brevalon\"\n"))
        << text.toStdString();
    if (!QStandardPaths::findExecutable("desktop-file-validate").isEmpty()) {
        QProcess validate;
        validate.start("desktop-file-validate", {entry});
        validate.waitForFinished();
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
    }
    // Another copy of the program, or one that moved since, is not started by it.
    const QString other = config.path() + "/brevalon";
    QFile(other).open(QIODevice::WriteOnly);
    EXPECT_FALSE(Platform::StartsWithDesktop(other));

    // Switched off by the desktop's own settings: the clock does not start.
    for (const QByteArray off : {"Hidden = true", "X-GNOME-Autostart-enabled=false"}) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text + off + "\n");
        file.close();
        EXPECT_FALSE(Platform::StartsWithDesktop(program)) << off.constData();
    }

    Platform::SetStartWithDesktop(false, {});
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_NO_THROW(Platform::SetStartWithDesktop(false, {})) << "nothing to remove";
}

TEST(StartWithDesktop, AnEntryThatCannotBeWrittenIsAnError) {
    QTemporaryDir config;
    // The autostart "folder" is a file: nothing can be made inside it.
    QFile blocker(config.path() + "/autostart");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ScopedEnv home("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    try {
        Platform::SetStartWithDesktop(true, "/usr/bin/brevalon");
        ADD_FAILURE() << "no error";
    } catch (const BrevalonError& error) {
        EXPECT_EQ(error.detail(), config.path() + "/autostart/brevalon.desktop");
    }
    EXPECT_FALSE(Platform::StartsWithDesktop("/usr/bin/brevalon"));
}
