# The one place that picks the operating-system layer.
if(UNIX)
    target_sources(core PRIVATE
        platform/posix/PlatformPosix.cpp
        platform/posix/ProcessSignalsPosix.cpp
        platform/posix/SharedSectionPosix.cpp
        platform/posix/SignalPipe.cpp platform/posix/SignalPipe.h
    )
    target_link_libraries(core PRIVATE rt)
else()
    message(FATAL_ERROR "No operating-system layer for this platform yet (src/platform/win/)")
endif()
