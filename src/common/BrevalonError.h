#pragma once

#include <QString>

#include <stdexcept>

// Every failure the user must hear about travels as this exception up to the application's
// general handler, which shows text() and lets the program go on.
class BrevalonError : public std::runtime_error {
public:
    explicit BrevalonError(const QString& text, const QString& detail = {})
        : std::runtime_error(text.toStdString())
        , fText(text)
        , fDetail(detail) {}

    const QString& text() const { return fText; }
    // What the text is about (usually a file path); shown below the text, never replaces it.
    const QString& detail() const { return fDetail; }

private:
    QString fText;
    QString fDetail;
};
