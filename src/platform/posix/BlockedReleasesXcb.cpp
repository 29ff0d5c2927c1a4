#include "platform/Platform.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Platform {

namespace {
class ReleaseFilter : public QAbstractNativeEventFilter {
public:
    ReleaseFilter(std::function<bool(quintptr)> wanted, std::function<void(int)> onRelease)
        : fWanted(std::move(wanted))
        , fOnRelease(std::move(onRelease)) {
        // Where the X server offers XInput 2, the toolkit takes the mouse through it: its
        // events come as generic events of that extension rather than as core ones.
        const auto* x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) {
            static const char name[] = "XInputExtension";
            xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
                connection, xcb_query_extension(connection, sizeof name - 1, name), nullptr);
            if (reply && reply->present)
                fInputOpcode = reply->major_opcode;
            std::free(reply);
        }
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ReleaseFilter() override {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int kind = event->response_type & 0x7f;
        // A server that offers XInput 2 may send the core event too: one of them counts.
        if (kind == XCB_BUTTON_RELEASE && fInputOpcode < 0) {
            const auto* release = static_cast<const xcb_button_release_event_t*>(message);
            if (fWanted(quintptr(release->event)))
                fOnRelease(release->detail);
        } else if (kind == XCB_GE_GENERIC && fInputOpcode >= 0) {
            const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
            if (generic->extension == fInputOpcode && generic->event_type == XiButtonRelease) {
                // The device event's fixed part: its button at byte 16, its window at byte 24.
                const auto* bytes = static_cast<const unsigned char*>(message);
                std::uint32_t button = 0, window = 0;
                std::memcpy(&button, bytes + 16, 4);
                std::memcpy(&window, bytes + 24, 4);
                if (fWanted(quintptr(window)))
                    fOnRelease(int(button));
            }
        }
        return false; // the toolkit goes on as ever
    }

private:
    static constexpr int XiButtonRelease = 5;

    std::function<bool(quintptr)> fWanted;
    std::function<void(int)> fOnRelease;
    int fInputOpcode = -1;
};
} // namespace

std::unique_ptr<QAbstractNativeEventFilter>
WatchBlockedReleases(std::function<bool(quintptr window)> wanted,
                     std::function<void(int button)> onRelease) {
    return std::make_unique<ReleaseFilter>(std::move(wanted), std::move(onRelease));
}

} // namespace Platform
