# The browser build's libraries, compiled from Debian's source packages that
# tools/fetch-web-sources unpacks under SPOTTER_WEB_DEPS, and given the names that the desktop
# build finds them by, so that targets.cmake reads the same for both. Header-only libraries come
# from a private include folder that holds only them, never the system's whole include folder.

set(SPOTTER_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH
    "Where tools/fetch-web-sources put the browser build's library sources")
set(WEB_SOURCES ${SPOTTER_WEB_DEPS}/sources)

function(web_source_dir variable prefix)
    file(GLOB found LIST_DIRECTORIES true "${WEB_SOURCES}/${prefix}*")
    list(FILTER found EXCLUDE REGEX "\\.(tar\\..*|dsc|gz|xz)$")
    if(NOT found)
        message(FATAL_ERROR "No ${prefix} source under ${WEB_SOURCES}: run tools/fetch-web-sources")
    endif()
    list(GET found 0 dir)
    set(${variable} ${dir} PARENT_SCOPE)
endfunction()

web_source_dir(SDL_DIR libsdl2-)
web_source_dir(BOX2D_DIR box2d-)
web_source_dir(IMGUI_DIR imgui-)
web_source_dir(RECAST_DIR recastnavigation-)

# The libraries are others' code: built without our warnings, and quietly.
set(WEB_LIBRARY_OPTIONS -w -fwasm-exceptions)

# Header-only libraries, each linked by name into one folder.
set(WEB_INCLUDE ${PROJECT_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${WEB_INCLUDE}/stb)
foreach(header_dir glm nlohmann fmt CLI)
    file(CREATE_LINK /usr/include/${header_dir} ${WEB_INCLUDE}/${header_dir} SYMBOLIC)
endforeach()
foreach(header stb_truetype.h stb_image_write.h stb_rect_pack.h)
    file(CREATE_LINK /usr/include/stb/${header} ${WEB_INCLUDE}/stb/${header} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${WEB_INCLUDE})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${WEB_INCLUDE})
# fmt's compiled part is included into each user: the package's headers carry it.
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${WEB_INCLUDE})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

# SDL2: its core with the browser's video, events, audio and joystick drivers and the generic
# fallbacks, compiled directly (its own build takes minutes for the same files).
set(SDL_PARTS atomic audio audio/disk audio/dummy audio/emscripten cpuinfo events file
    filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten joystick/virtual
    loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten render
    render/opengles2 render/software sensor sensor/dummy stdlib thread thread/generic timer
    timer/unix video video/emscripten video/yuv2rgb)
file(GLOB SDL_SOURCES ${SDL_DIR}/src/*.c)
foreach(part ${SDL_PARTS})
    file(GLOB part_sources ${SDL_DIR}/src/${part}/*.c)
    list(APPEND SDL_SOURCES ${part_sources})
endforeach()
add_library(web_sdl2 STATIC ${SDL_SOURCES})
target_include_directories(web_sdl2 PUBLIC ${SDL_DIR}/include)
target_compile_options(web_sdl2 PRIVATE ${WEB_LIBRARY_OPTIONS})
add_library(PkgConfig::SDL2 ALIAS web_sdl2)

# GL ES 3.0 is the browser's WebGL 2; the compiler brings its headers and library.
add_library(PkgConfig::GLES INTERFACE IMPORTED)

# SQLite: the single-file form made from its source package by tools/fetch-web-sources. One
# thread, no extensions; exclusive locking keeps the journal's index in memory, since the
# browser's file system shares no memory between connections.
add_library(web_sqlite STATIC ${SPOTTER_WEB_DEPS}/sqlite/sqlite3.c)
target_include_directories(web_sqlite SYSTEM PUBLIC ${SPOTTER_WEB_DEPS}/sqlite)
target_compile_definitions(web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
    SQLITE_DEFAULT_LOCKING_MODE=1 SQLITE_DQS=0)
target_compile_options(web_sqlite PRIVATE ${WEB_LIBRARY_OPTIONS})
add_library(PkgConfig::SQLITE ALIAS web_sqlite)

# Dear ImGui, for the developer console.
add_library(web_imgui STATIC ${IMGUI_DIR}/imgui.cpp ${IMGUI_DIR}/imgui_draw.cpp
    ${IMGUI_DIR}/imgui_tables.cpp ${IMGUI_DIR}/imgui_widgets.cpp
    ${IMGUI_DIR}/misc/cpp/imgui_stdlib.cpp)
target_include_directories(web_imgui SYSTEM PUBLIC ${IMGUI_DIR} ${IMGUI_DIR}/misc/cpp)
target_compile_options(web_imgui PRIVATE ${WEB_LIBRARY_OPTIONS})
add_library(PkgConfig::IMGUI ALIAS web_imgui)

# Box2D.
file(GLOB_RECURSE BOX2D_SOURCES ${BOX2D_DIR}/src/*.cpp)
add_library(web_box2d STATIC ${BOX2D_SOURCES})
target_include_directories(web_box2d SYSTEM PUBLIC ${BOX2D_DIR}/include)
target_include_directories(web_box2d PRIVATE ${BOX2D_DIR}/src)
target_compile_options(web_box2d PRIVATE ${WEB_LIBRARY_OPTIONS})
add_library(box2d::box2d ALIAS web_box2d)

# Recast and Detour, with their crowd.
file(GLOB RECAST_SOURCES ${RECAST_DIR}/Recast/Source/*.cpp ${RECAST_DIR}/Detour/Source/*.cpp
    ${RECAST_DIR}/DetourCrowd/Source/*.cpp)
add_library(web_recast STATIC ${RECAST_SOURCES})
target_include_directories(web_recast SYSTEM PUBLIC ${RECAST_DIR}/Recast/Include
    ${RECAST_DIR}/Detour/Include ${RECAST_DIR}/DetourCrowd/Include)
target_compile_options(web_recast PRIVATE ${WEB_LIBRARY_OPTIONS})

# OpenAL is part of the compiler's runtime.
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_options(PkgConfig::OPENAL INTERFACE -lopenal)

# The game library is linked whole, as on the desktop; CMake knows no such feature for this
# compiler, so it is spelled out for its linker.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE
    "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
