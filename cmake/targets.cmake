# Targets, in the one direction that includes may point: app -> game -> engine, ecs.

function(spotter_target target)
    target_compile_options(${target} PRIVATE ${SPOTTER_WARNINGS})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# The entity-component-system: knows no game.
file(GLOB_RECURSE ECS_SOURCES CONFIGURE_DEPENDS src/ecs/*.cpp)
add_library(spotter_ecs STATIC ${ECS_SOURCES})
spotter_target(spotter_ecs)
target_link_libraries(spotter_ecs PUBLIC fmt::fmt)

# The engine: scene, assets, input, ui, render, preferences, clock, log. Knows no game and no entity.
file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS src/engine/*.cpp)
# What differs in a browser is in the platform files: its own loop and save storage under web/
# folders; the desktop loop and the offscreen GL context (EGL) are the desktop's.
if(EMSCRIPTEN)
    list(FILTER ENGINE_SOURCES EXCLUDE REGEX
        "/src/engine/platform/(desktop_frame_loop|offscreen_context)\\.cpp$")
else()
    list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/src/engine/[a-z_]+/web/")
endif()
add_library(spotter_engine STATIC ${ENGINE_SOURCES})
spotter_target(spotter_engine)
target_link_libraries(spotter_engine
    PUBLIC glm::glm fmt::fmt PkgConfig::IMGUI
    PRIVATE PkgConfig::SDL2 PkgConfig::GLES PkgConfig::SQLITE nlohmann_json::nlohmann_json)

# Physics on the ground plane, and navigation meshes with a crowd. Recast and Detour ship no CMake
# files, so their libraries are found by name; their headers stay inside the engine.
if(EMSCRIPTEN)
    target_link_libraries(spotter_engine PRIVATE box2d::box2d web_recast)
else()
    find_package(box2d REQUIRED)
    find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
    find_library(RECAST_LIBRARY Recast REQUIRED)
    find_library(DETOUR_LIBRARY Detour REQUIRED)
    find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
    target_include_directories(spotter_engine SYSTEM PRIVATE ${RECAST_INCLUDE_DIR})
    target_link_libraries(spotter_engine PRIVATE box2d::box2d
        ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
endif()
target_compile_definitions(spotter_engine PRIVATE
    SPOTTER_FONT_DIR="/usr/share/fonts/truetype")

# Sound through OpenAL; its headers stay inside the engine.
if(NOT EMSCRIPTEN)
    pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
endif()
target_link_libraries(spotter_engine PRIVATE PkgConfig::OPENAL)

# Component code, generated from every components.toml under src/.
file(GLOB_RECURSE COMPONENT_DECLARATIONS CONFIGURE_DEPENDS src/*components.toml)
set(GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
set(GENERATOR ${PROJECT_SOURCE_DIR}/tools/generate/generate.py)
set(GENERATED_FILES "")
if(COMPONENT_DECLARATIONS)
execute_process(
    COMMAND ${Python3_EXECUTABLE} ${GENERATOR} --list --out ${GENERATED_DIR} ${COMPONENT_DECLARATIONS}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE GENERATED_FILES OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
endif()
if(GENERATED_FILES)
add_custom_command(
    OUTPUT ${GENERATED_FILES}
    COMMAND ${Python3_EXECUTABLE} ${GENERATOR} --out ${GENERATED_DIR} ${COMPONENT_DECLARATIONS}
    DEPENDS ${GENERATOR} ${COMPONENT_DECLARATIONS}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Generating component code")
# The generated code alone, for tools that read the sources without building them (clang-tidy).
add_custom_target(spotter_generated DEPENDS ${GENERATED_FILES})
endif()
list(FILTER GENERATED_FILES INCLUDE REGEX "\\.cpp$")

# The game: one folder per subject, plus the generated component code.
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
    src/core/*.cpp src/flow/*.cpp src/world/*.cpp src/player/*.cpp src/economy/*.cpp
    src/clients/*.cpp src/assistants/*.cpp src/services/*.cpp src/store/*.cpp src/devtools/*.cpp)
if(GAME_SOURCES OR GENERATED_FILES)
add_library(spotter_game STATIC ${GAME_SOURCES} ${GENERATED_FILES})
spotter_target(spotter_game)
target_include_directories(spotter_game PUBLIC ${PROJECT_BINARY_DIR})
target_link_libraries(spotter_game PUBLIC spotter_ecs spotter_engine PRIVATE nlohmann_json::nlohmann_json)
target_precompile_headers(spotter_game PRIVATE src/core/precompiled.h)

endif()

# Assets are copied next to the programs so that a build is complete on its own.
add_custom_target(spotter_assets ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${PROJECT_BINARY_DIR}/assets
    COMMENT "Copying assets")

if(TARGET spotter_game AND EMSCRIPTEN)
    include(cmake/web_page.cmake)
elseif(TARGET spotter_game)
file(GLOB_RECURSE APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
add_executable(spotter ${APP_SOURCES})
spotter_target(spotter)
target_link_libraries(spotter PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,spotter_game>" CLI11::CLI11)
add_dependencies(spotter spotter_assets)

# The driver and its autoplayer, apart from the program, so that tests can watch a game it plays.
file(GLOB_RECURSE DRIVE_SOURCES CONFIGURE_DEPENDS tools/drive/*.cpp)
list(FILTER DRIVE_SOURCES EXCLUDE REGEX "/tools/drive/main\\.cpp$")
add_library(spotter_drive STATIC ${DRIVE_SOURCES})
spotter_target(spotter_drive)
target_include_directories(spotter_drive PUBLIC ${PROJECT_SOURCE_DIR}/tools)
target_link_libraries(spotter_drive PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,spotter_game>"
    nlohmann_json::nlohmann_json)
add_executable(spotter-drive tools/drive/main.cpp src/app/options.cpp)
spotter_target(spotter-drive)
target_link_libraries(spotter-drive PRIVATE spotter_drive "$<LINK_LIBRARY:WHOLE_ARCHIVE,spotter_game>"
    nlohmann_json::nlohmann_json CLI11::CLI11)
add_dependencies(spotter-drive spotter_assets)
endif()

if(SPOTTER_TESTS AND NOT EMSCRIPTEN)
    enable_testing()
    find_package(GTest REQUIRED)
    include(GoogleTest)

    # Engine and entity tests stand apart from the game, as their code does.
    file(GLOB_RECURSE ENGINE_TEST_SOURCES CONFIGURE_DEPENDS tests/engine/*.cpp tests/ecs/*.cpp)
    if(ENGINE_TEST_SOURCES)
        add_executable(spotter-engine-tests ${ENGINE_TEST_SOURCES})
        spotter_target(spotter-engine-tests)
        target_include_directories(spotter-engine-tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
        target_link_libraries(spotter-engine-tests PRIVATE spotter_engine spotter_ecs
                              GTest::gtest GTest::gmock GTest::gtest_main nlohmann_json::nlohmann_json
                              PkgConfig::SQLITE PkgConfig::SDL2)
        target_compile_definitions(spotter-engine-tests PRIVATE
            SPOTTER_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
        gtest_discover_tests(spotter-engine-tests DISCOVERY_MODE PRE_TEST TEST_FILTER "-Window.*"
                             PROPERTIES TIMEOUT 300)
        # A real window loads the system's display libraries (D-Bus, the GL driver), whose own
        # leaks the leak checker would report as ours.
        gtest_discover_tests(spotter-engine-tests DISCOVERY_MODE PRE_TEST TEST_FILTER "Window.*"
                             PROPERTIES TIMEOUT 300 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    endif()

    file(GLOB_RECURSE GAME_TEST_SOURCES CONFIGURE_DEPENDS tests/*.cpp)
    # Whole games played through the driver run several times slower under the sanitizers.
    if(SPOTTER_SANITIZE)
        set(GAME_TEST_TIMEOUT 1200)
    else()
        set(GAME_TEST_TIMEOUT 300)
    endif()
    list(FILTER GAME_TEST_SOURCES EXCLUDE REGEX "/tests/(engine|ecs)/")
    if(GAME_TEST_SOURCES AND TARGET spotter_game)
        add_executable(spotter-tests ${GAME_TEST_SOURCES})
        spotter_target(spotter-tests)
        target_include_directories(spotter-tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
        target_link_libraries(spotter-tests PRIVATE spotter_drive "$<LINK_LIBRARY:WHOLE_ARCHIVE,spotter_game>" GTest::gtest GTest::gmock
                              GTest::gtest_main nlohmann_json::nlohmann_json)
        target_compile_definitions(spotter-tests PRIVATE
            SPOTTER_ASSETS_DIR="${PROJECT_BINARY_DIR}/assets"
            SPOTTER_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
            SPOTTER_DRIVE="$<TARGET_FILE:spotter-drive>"
            SPOTTER_GAME="$<TARGET_FILE:spotter>")
        add_dependencies(spotter-tests spotter_assets spotter-drive spotter)
        gtest_discover_tests(spotter-tests DISCOVERY_MODE PRE_TEST
                             PROPERTIES TIMEOUT ${GAME_TEST_TIMEOUT})
    endif()
endif()
