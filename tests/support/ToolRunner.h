/*
 * Runs the built brevalon-tool with the given arguments and environment, and collects its exit
 * code and both output streams.
 */
#pragma once

#include <QProcess>
#include <QStringList>

// One run of the built command-line companion.
struct ToolRun {
    int exitCode;
    QString out, err;
};

inline ToolRun RunTool(const QStringList& args,
                       const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(BREVALON_BIN_DIR "/brevalon-tool", args);
    process.waitForFinished(60000);
    // A crash gives exit code -1; at most 60 seconds are waited.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}
