/*
 * Cuts an X11 window to a region of device pixels through the X shape extension, for both what is
 * drawn and what takes the mouse; on any other platform, or without an XCB connection, it does
 * nothing and returns false.
 */
#include "platform/Platform.h"

#include <QGuiApplication>
#include <QRegion>
#include <QWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <vector>

namespace Platform {

bool SetWindowOutline(QWindow* window, const QRegion& devicePixels) {
    if (!qGuiApp || !window || QGuiApplication::platformName() != u"xcb")
        return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(std::size_t(devicePixels.rectCount()));
    for (const QRect& r : devicePixels)
        rects.push_back({qint16(r.x()), qint16(r.y()), quint16(r.width()), quint16(r.height())});
    // winId() makes the native window if there is none yet, so the shape lands on a real X window.
    const auto id = static_cast<xcb_window_t>(window->winId());
    // The same outline takes the mouse: a click beside the face reaches the window below.
    for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT})
        xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_YX_BANDED, id, 0,
                             0, quint32(rects.size()), rects.data());
    // XCB holds requests in its buffer until flushed, so without this the new outline could wait
    // for some later request.
    xcb_flush(connection);
    return true;
}

} // namespace Platform
