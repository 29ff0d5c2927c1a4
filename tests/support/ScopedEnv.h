#pragma once

#include <QByteArray>

#include <optional>

// Sets (or with nullopt unsets) an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<QByteArray> value)
        : fName(name) {
        if (qEnvironmentVariableIsSet(name))
            fOld = qgetenv(name);
        value ? qputenv(name, *value) : qunsetenv(name);
    }
    ~ScopedEnv() { fOld ? qputenv(fName, *fOld) : qunsetenv(fName); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* fName;
    std::optional<QByteArray> fOld;
};
