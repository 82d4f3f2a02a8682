# The game as a static page: build/web/index.html with its script, code and data files, which
# work from any static host. The assets and the two fonts are packed into the data file.

set(SPOTTER_WEB_PAGE ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Where the page is written")
file(GLOB_RECURSE APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
add_executable(spotter ${APP_SOURCES})
spotter_target(spotter)
target_link_libraries(spotter PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,spotter_game>" CLI11::CLI11)
add_dependencies(spotter spotter_assets)
set_target_properties(spotter PROPERTIES OUTPUT_NAME index SUFFIX .html
    RUNTIME_OUTPUT_DIRECTORY ${SPOTTER_WEB_PAGE})

set(FONTS /usr/share/fonts/truetype)
set(WEB_SHELL ${PROJECT_SOURCE_DIR}/web/shell.html)
set(WEB_STORAGE ${PROJECT_SOURCE_DIR}/src/engine/prefs/web/browser_storage.js)
set(WEB_SOUND ${PROJECT_SOURCE_DIR}/src/engine/audio/web/sound_start.js)
# Each option with its value is one word for CMake ("SHELL:"), which would otherwise drop the
# repeated option names.
target_link_options(spotter PRIVATE
    -sENVIRONMENT=web -sMINIFY_HTML=0
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -lidbfs.js -lopenal
    "SHELL:--shell-file ${WEB_SHELL}"
    "SHELL:--pre-js ${WEB_STORAGE}"
    "SHELL:--pre-js ${WEB_SOUND}"
    "SHELL:--preload-file ${PROJECT_BINARY_DIR}/assets@/assets"
    "SHELL:--preload-file ${FONTS}/comfortaa/Comfortaa-Bold.ttf@/fonts/comfortaa/Comfortaa-Bold.ttf"
    "SHELL:--preload-file ${FONTS}/material-design-icons-iconfont/MaterialIcons-Regular.ttf@/fonts/material-design-icons-iconfont/MaterialIcons-Regular.ttf")
# Keeps the functions' names in the code, for the browser's profiler to show.
option(SPOTTER_WEB_NAMES "Keep function names in the page's code" OFF)
if(SPOTTER_WEB_NAMES)
    target_link_options(spotter PRIVATE --profiling-funcs)
endif()
set_property(TARGET spotter APPEND PROPERTY LINK_DEPENDS ${WEB_SHELL} ${WEB_STORAGE} ${WEB_SOUND})
