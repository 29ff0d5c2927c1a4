#include "CommandLine.h"

#include "common/BrevalonError.h"

#include <QTextStream>

#include <algorithm>

namespace {
// The option a word names, read as the parser reads it with ParseAsLongOptions: "--at=x" and
// "-at" both name "at". Empty for a word that names none.
QString nameOf(const QString& word) {
    if (!word.startsWith(u'-') || word == u"-" || word == u"--")
        return {};
    return word.mid(word.startsWith(u"--") ? 2 : 1).section(u'=', 0, 0);
}

BrevalonError unknown(const QString& word) {
    return BrevalonError(QStringLiteral("unknown argument \"%1\"").arg(word));
}
} // namespace

CommandLine::CommandLine(const char* name, const char* usage, const char* about, const char* after)
    : fName(name)
    , fUsage(usage)
    , fAbout(about)
    , fAfter(after)
    , fHelp(QStringList{QStringLiteral("h"), QStringLiteral("help")}, QString()) {}

void CommandLine::add(const QString& name, const QString& valueName, const QString& description) {
    fEntries.push_back({QCommandLineOption(name, description, valueName), false});
}

void CommandLine::addSwitch(const QString& name, const QString& description) {
    fEntries.push_back({QCommandLineOption(name, description), false});
}

void CommandLine::addPair(const QString& name, const QString& valueNames,
                          const QString& description) {
    fEntries.push_back({QCommandLineOption(name, description, valueNames), true});
}

void CommandLine::describe(const QString& name, const QString& valueName,
                           const QString& description) {
    for (Entry& entry : fEntries) {
        if (entry.option.names().contains(name)) {
            entry.option.setValueName(valueName);
            entry.option.setDescription(description);
        }
    }
}

int CommandLine::run(const QStringList& args, const std::function<void()>& body) {
    try {
        if (parse(args)) {
            QTextStream(stdout) << help();
            return 0;
        }
        body();
        return 0;
    } catch (const BrevalonError& error) {
        QTextStream err(stderr);
        err << "brevalon-tool " << fName << ": " << error.text();
        if (!error.detail().isEmpty())
            err << ": " << error.detail();
        err << '\n';
        return 1;
    }
}

void CommandLine::takeFile(const QString& name) {
    fFileName = name;
}

QString CommandLine::file() const {
    return fParser.positionalArguments().value(0);
}

bool CommandLine::isSet(const QString& name) const {
    return fParser.isSet(name);
}

std::optional<QString> CommandLine::value(const QString& name) const {
    if (!fParser.isSet(name))
        return std::nullopt;
    return fParser.value(name);
}

std::optional<std::pair<QString, QString>> CommandLine::pair(const QString& name) const {
    const std::optional<QString> given = value(name);
    if (!given)
        return std::nullopt;
    const QStringList parts = given->split(u',');
    if (parts.size() != 2)
        throw BrevalonError(
            QStringLiteral("bad %1 \"%2\" (%3)").arg(name, *given, find(name)->option.valueName()));
    return std::pair(parts[0], parts[1]);
}

QString CommandLine::help() const {
    QStringList labels;
    qsizetype width = 0;
    for (const Entry& entry : fEntries) {
        const QString value = entry.option.valueName();
        labels << QStringLiteral("--") + entry.option.names().constFirst() +
                      (value.isEmpty() ? QString() : QStringLiteral(" ") + value);
        width = std::max(width, labels.constLast().size());
    }
    // A description's own line breaks go on under its first line.
    const QString indent = QStringLiteral("\n") + QString(width + 5, u' ');
    QString list;
    for (std::size_t i = 0; i < fEntries.size(); ++i)
        list += QStringLiteral("  ") + labels[qsizetype(i)].leftJustified(width + 3) +
                fEntries[i].option.description().split(u'\n').join(indent) + u'\n';
    QString help = QString::fromUtf8(fUsage) + u'\n' + QString::fromUtf8(fAbout) + u'\n' + list;
    if (*fAfter)
        help += u'\n' + QString::fromUtf8(fAfter);
    return help;
}

bool CommandLine::parse(const QStringList& args) {
    // "-soon" is one unknown option to a script's author, not the four letters s, o, o, n.
    fParser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    fParser.addOption(fHelp);
    for (const Entry& entry : fEntries)
        fParser.addOption(entry.option);
    const QStringList words = joinPairs(args);
    // The parser takes the first word for the program's name.
    const bool parsed = fParser.parse(QStringList{QStringLiteral("brevalon-tool")} + words);
    if (fParser.isSet(fHelp))
        return true;
    if (!fParser.unknownOptionNames().isEmpty()) {
        // The word as typed, which the parser does not keep.
        const QString name = fParser.unknownOptionNames().constFirst();
        const auto typed = std::find_if(words.begin(), words.end(),
                                        [&](const QString& word) { return nameOf(word) == name; });
        throw unknown(typed != words.end() ? *typed : QStringLiteral("--") + name);
    }
    if (!parsed) {
        // Only the last word can be an option left without its value; else a switch was given one.
        const QString last = words.value(words.size() - 1);
        if (takesValue(last) && !last.contains(u'='))
            throw BrevalonError(QStringLiteral("%1 needs a value").arg(last));
        for (const QString& word : words)
            if (word.contains(u'=') && find(nameOf(word)) && !takesValue(word))
                throw BrevalonError(
                    QStringLiteral("%1 takes no value").arg(word.section(u'=', 0, 0)));
        throw BrevalonError(fParser.errorText());
    }
    const QStringList positional = fParser.positionalArguments();
    if (!fFileName.isEmpty() && positional.isEmpty())
        throw BrevalonError(QStringLiteral("%1 is missing").arg(fFileName));
    if (positional.size() > (fFileName.isEmpty() ? 0 : 1))
        throw unknown(positional.constLast());
    return false;
}

QStringList CommandLine::joinPairs(const QStringList& args) const {
    // The parser takes one value an option: it would read B as a stray argument, or a negative B
    // as an option, so a pair's two words reach it as one, "A,B".
    QStringList words;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& word = args[i];
        if (word == u"--")
            return words + args.mid(i);
        const Entry* entry = find(nameOf(word));
        // "--angles 1 --out x" lacks a value; folding "--out" into the pair would hide that.
        if (entry && entry->pair && !word.contains(u'=') && i + 2 < args.size() &&
            !args[i + 1].contains(u',') && !isOption(args[i + 1]) && !isOption(args[i + 2])) {
            words << word + u'=' + args[i + 1] + u',' + args[i + 2];
            i += 2;
        } else {
            words << word;
        }
    }
    return words;
}

bool CommandLine::isOption(const QString& word) const {
    return find(nameOf(word)) || fHelp.names().contains(nameOf(word));
}

bool CommandLine::takesValue(const QString& word) const {
    const Entry* entry = find(nameOf(word));
    return entry && !entry->option.valueName().isEmpty();
}

const CommandLine::Entry* CommandLine::find(const QString& name) const {
    const auto entry = std::find_if(fEntries.begin(), fEntries.end(), [&](const Entry& e) {
        return e.option.names().contains(name);
    });
    return entry == fEntries.end() ? nullptr : &*entry;
}
