#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// One brevalon-tool command's arguments, parsed by QCommandLineParser, and its --help. The help's
// option list is written from the options the parser is given, so the two cannot drift apart.
class CommandLine {
public:
    // The help is `usage`, `about`, the option list and `after`, a blank line between each; the
    // texts end in a newline.
    CommandLine(const char* name, const char* usage, const char* about, const char* after = "");

    // "--name VALUE", listed in the help as that with `description` beside it.
    void add(const QString& name, const QString& valueName, const QString& description);
    void addSwitch(const QString& name, const QString& description);
    // Two values, "--name A B" as the tool has always taken them (B may be negative) or
    // "--name A,B"; `valueNames` shows both, as "A B".
    void addPair(const QString& name, const QString& valueNames, const QString& description);
    // A command whose option means something of its own there says so in its help.
    void describe(const QString& name, const QString& valueName, const QString& description);

    // Prints the help for --help or -h, which wins over any fault in the other arguments; else
    // parses `args` and runs `body`. A failure of either is one line on stderr,
    // "brevalon-tool NAME: reason", and exit code 1.
    int run(const QStringList& args, const std::function<void()>& body);

    // The command takes one file named on its own, listed in the usage as `name`.
    void takeFile(const QString& name);
    QString file() const;

    bool isSet(const QString& name) const;
    // The last value given; none when the option was not given.
    std::optional<QString> value(const QString& name) const;
    // Throws BrevalonError when the option was given but not with two values.
    std::optional<std::pair<QString, QString>> pair(const QString& name) const;

    QString help() const;

private:
    struct Entry {
        QCommandLineOption option;
        bool pair;
    };

    // True when the help was asked for. Throws BrevalonError naming the first fault.
    bool parse(const QStringList& args);
    QStringList joinPairs(const QStringList& args) const;
    // Whether a word names one of the options, and one with a value.
    bool isOption(const QString& word) const;
    bool takesValue(const QString& word) const;
    const Entry* find(const QString& name) const;

    const char* fName;
    const char* fUsage;
    const char* fAbout;
    const char* fAfter;
    QString fFileName;
    std::vector<Entry> fEntries;
    QCommandLineOption fHelp;
    QCommandLineParser fParser;
};
