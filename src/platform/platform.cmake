# The one place that picks the operating-system layer.
if(UNIX)
    target_sources(core PRIVATE
        platform/posix/PlatformPosix.cpp
        platform/posix/ProcessSignalsPosix.cpp
        platform/posix/SharedSectionPosix.cpp
        platform/posix/SignalPipe.cpp platform/posix/SignalPipe.h
        platform/posix/TaskbarX11.cpp
        platform/posix/AutostartXdg.cpp
        platform/posix/BlockedReleasesXcb.cpp
        platform/posix/WindowOutlineXcb.cpp
    )
    find_library(XCB_LIBRARY xcb REQUIRED)
    find_library(XCB_SHAPE_LIBRARY xcb-shape REQUIRED)
    target_link_libraries(core PRIVATE rt ${XCB_LIBRARY} ${XCB_SHAPE_LIBRARY})
else()
    message(FATAL_ERROR "No operating-system layer for this platform yet (src/platform/win/)")
endif()
