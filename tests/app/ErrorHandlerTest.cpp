/*
 * Checks that an exception thrown from an object's event handler during
 * QCoreApplication::sendEvent is shown through the presenter with its text and detail, and that
 * later events are still delivered. FailingObject throws a BrevalonError on its first user event
 * and a std::runtime_error on its second, then handles normally, so the test expects three handled
 * events and two shown messages.
 */
#include "common/BrevalonError.h"
#include "support/ScopedPresenter.h"
#include "widgets/ErrorReport.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// Fails in its event handler the way any handler of the program may.
class FailingObject : public QObject {
public:
    int handled = 0;
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        // Counted before any throw, so the two failed events still count towards the expected 3.
        ++handled;
        if (handled == 1)
            throw BrevalonError("Read beyond end of file", "/skins/short.clk");
        if (handled == 2)
            throw std::runtime_error("something else");
        return true;
    }
};

struct Shown {
    QString text;
    QString detail;
};
} // namespace

TEST(ErrorHandler, ShowsTheTextOfAFailedHandlerAndGoesOn) {
    std::vector<Shown> shown;
    FailingObject object;
    {
        ScopedPresenter presenter([&](const QString& text, const QString& detail) {
            shown.push_back({text, detail});
        });
        for (int i = 0; i < 3; ++i) {
            QEvent event(QEvent::User);
            QCoreApplication::sendEvent(&object, &event);
        }
    }

    EXPECT_EQ(object.handled, 3);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Read beyond end of file");
    EXPECT_EQ(shown[0].detail, "/skins/short.clk");
    EXPECT_EQ(shown[1].text, "something else");
}
