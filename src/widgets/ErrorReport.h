#pragma once

#include <QString>

#include <functional>

class BrevalonError;

// Shows a failure to the user in a message box titled "Brevalon" and returns when it is closed.
// The same message again while its box is still open is counted, not shown a second time.
namespace ErrorReport {
void Show(const QString& text, const QString& detail = {});
void Show(const BrevalonError& error);
// A plain notice in a message box titled "Brevalon", through the same presenter.
void Inform(const QString& text);

// What the user wants after a save at the end failed: try again, end without saving, or keep
// the clock running.
enum class SaveFailureAnswer { Retry, ExitWithoutSaving, Cancel };
SaveFailureAnswer AskAfterFailedSave(const BrevalonError& error);
// Closes that question unanswered when it is up (it then answers Cancel).
void DismissSaveFailureBox();

// Replace the message boxes (tests); an empty function restores them.
using Presenter = std::function<void(const QString& text, const QString& detail)>;
void SetPresenter(Presenter presenter);
using SaveFailurePresenter = std::function<SaveFailureAnswer(const BrevalonError& error)>;
void SetSaveFailurePresenter(SaveFailurePresenter presenter);
} // namespace ErrorReport
