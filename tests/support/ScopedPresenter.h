#pragma once

#include "widgets/ErrorReport.h"

#include <utility>

// Sends the error and notice boxes to `presenter` while it lives and puts the message box back
// after, also when a failed assertion ends the test early.
class ScopedPresenter {
public:
    explicit ScopedPresenter(ErrorReport::Presenter presenter) {
        ErrorReport::SetPresenter(std::move(presenter));
    }
    ~ScopedPresenter() { ErrorReport::SetPresenter({}); }
    ScopedPresenter(const ScopedPresenter&) = delete;
    ScopedPresenter& operator=(const ScopedPresenter&) = delete;
};
