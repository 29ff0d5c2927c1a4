#pragma once

#include <QString>

#include <cstddef>
#include <memory>

// A small named memory record shared by every running copy of one executable that one user
// runs: it lies in a folder only that user can reach, so two users each have their own and no
// one can block another. It exists while some running copy holds it; a copy that crashed no
// longer holds it, so its record is taken as gone and never blocks the next start.
class SharedSection {
public:
    enum class OpenResult { Created, Existed };

    SharedSection();
    ~SharedSection();
    SharedSection(const SharedSection&) = delete;
    SharedSection& operator=(const SharedSection&) = delete;

    // Serialises the check-and-count of this user's concurrent starts and ends of the copies that
    // share the record `name`; held until the returned object is destroyed. Throws BrevalonError
    // like createOrOpen.
    class Guard {
    public:
        virtual ~Guard() = default;
    };
    static std::unique_ptr<Guard> lock(const QString& name);
    // The file that holds the record `name`.
    static QString Location(const QString& name);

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
