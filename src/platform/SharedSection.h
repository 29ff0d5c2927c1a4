#pragma once

#include <QString>

#include <cstddef>
#include <memory>

// A small named memory record shared by every running copy of one executable. It exists while
// some running copy holds it; a copy that crashed no longer holds it, so its record is taken as
// gone and never blocks the next start.
class SharedSection {
public:
    enum class OpenResult { Created, Existed };

    SharedSection();
    ~SharedSection();
    SharedSection(const SharedSection&) = delete;
    SharedSection& operator=(const SharedSection&) = delete;

    // Serialises the check-and-count of concurrent starts and ends of copies of the executable
    // at `executablePath`; held until the returned object is destroyed.
    class Guard {
    public:
        virtual ~Guard() = default;
    };
    static std::unique_ptr<Guard> lock(const QString& executablePath);

    // Creates the section zero-filled, or opens the live one. Throws BrevalonError carrying the
    // system's error code and text when neither is possible.
    OpenResult createOrOpen(const QString& name, std::size_t size);
    // The mapped bytes; null when mapping failed or nothing is open.
    void* data() const;
    // Unmaps and closes; the last holder also removes the section.
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
