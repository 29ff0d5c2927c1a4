#pragma once

#include <QString>

#include <functional>

class BrevalonError;

// Shows a failure to the user in a message box titled "Brevalon" and returns when it is closed.
namespace ErrorReport {
void Show(const QString& text, const QString& detail = {});
void Show(const BrevalonError& error);
// A plain notice in a message box titled "Brevalon", through the same presenter.
void Inform(const QString& text);

// Replaces the message box (tests); an empty function restores it.
using Presenter = std::function<void(const QString& text, const QString& detail)>;
void SetPresenter(Presenter presenter);
} // namespace ErrorReport
