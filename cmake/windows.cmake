# Windows build: kintavo.exe and the tests that need the real platform,
# run by ctest under Wine.
# --kill-at: the window procedures are exported by their plain names, without
# the stdcall suffix (J__MainWindow, not J__MainWindow@16).
set(KINTAVO_WIN_LINK -static -static-libgcc -static-libstdc++ -Wl,--kill-at)

file(GLOB_RECURSE KINTAVO_PLATFORM_SOURCES CONFIGURE_DEPENDS platform/*.cpp)
list(FILTER KINTAVO_PLATFORM_SOURCES EXCLUDE REGEX "/winmain\\.cpp$")
add_library(kintavo_platform STATIC ${KINTAVO_PLATFORM_SOURCES})
target_link_libraries(kintavo_platform PUBLIC kintavo_portable user32 gdi32 kernel32 comdlg32 winmm shell32)
# The recorder's face on Windows: its windows, alerts, dialogs, pictures and
# the adapters that hand the portable recorder the platform. The entry and
# the main sequence belong to the program alone.
file(GLOB KINTAVO_UI_SOURCES CONFIGURE_DEPENDS ui/*.cpp)
set(KINTAVO_PROGRAM_SOURCES ${PROJECT_SOURCE_DIR}/ui/entry.cpp ${PROJECT_SOURCE_DIR}/ui/main_sequence.cpp)
list(REMOVE_ITEM KINTAVO_UI_SOURCES ${KINTAVO_PROGRAM_SOURCES})
add_library(kintavo_ui STATIC ${KINTAVO_UI_SOURCES})
target_link_libraries(kintavo_ui PUBLIC kintavo_app kintavo_platform)

file(GLOB KINTAVO_RESOURCES CONFIGURE_DEPENDS resources/*.rc)
# The resource compiler's includes are not tracked: the string table is.
set_source_files_properties(resources/kintavo.rc PROPERTIES OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/resources/strings.inc)
add_executable(kintavo WIN32 platform/loop/winmain.cpp ${KINTAVO_PROGRAM_SOURCES} ${KINTAVO_RESOURCES})
target_link_libraries(kintavo PRIVATE kintavo_ui)
target_link_options(kintavo PRIVATE ${KINTAVO_WIN_LINK})

# kintavo-hooked.exe, for the scenarios that need a way in (noise frames,
# the panel's texts, the alert's text, a heap limit): the program's main
# sequence under an entry of its own that adds the hooks (tests/hooked).
# Built for the tests only; kintavo.exe carries none of it.
file(GLOB KINTAVO_HOOKED_SOURCES CONFIGURE_DEPENDS tests/hooked/*.cpp)
add_executable(kintavo-hooked WIN32 platform/loop/winmain.cpp ui/main_sequence.cpp ${KINTAVO_HOOKED_SOURCES}
  tests/support/test_frames.cpp ${KINTAVO_RESOURCES})
target_link_libraries(kintavo-hooked PRIVATE kintavo_ui)
target_link_options(kintavo-hooked PRIVATE ${KINTAVO_WIN_LINK})

set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
target_compile_options(gtest PRIVATE -O1 -g0)
target_compile_options(gtest_main PRIVATE -O1 -g0)

file(GLOB KINTAVO_WIN_TESTS CONFIGURE_DEPENDS tests/platform/*.cpp tests/ui/*.cpp)
if(KINTAVO_WIN_TESTS)
  # The test programs carry a few string resources of their own.
  file(GLOB KINTAVO_WIN_TEST_RESOURCES CONFIGURE_DEPENDS tests/platform/*.rc)
  add_executable(kintavo_win_tests ${KINTAVO_WIN_TESTS} tests/support/test_strings.cpp tests/support/test_frames.cpp
    ${KINTAVO_RESOURCES} ${KINTAVO_WIN_TEST_RESOURCES})
  target_link_libraries(kintavo_win_tests PRIVATE kintavo_ui GTest::gtest GTest::gtest_main)
  target_link_options(kintavo_win_tests PRIVATE ${KINTAVO_WIN_LINK})
  # As natively: the test code itself compiles unoptimised, without debug information.
  target_compile_options(kintavo_win_tests PRIVATE -O0 -g0)
  add_test(NAME win.unit COMMAND kintavo_win_tests --gtest_filter=-ViewsOnScreen.*)
  # Screenshots of views, in a process whose main window no test minimized.
  add_test(NAME win.views_on_screen COMMAND kintavo_win_tests --gtest_filter=ViewsOnScreen.*)
  # The 256-colour recording path on a display of its own.
  add_test(NAME win.display_8bit COMMAND kintavo_win_tests --gtest_filter=DisplayDepth.*:PaletteDisplayTest.*:ScreenGrab.*)
  set_tests_properties(win.display_8bit PROPERTIES ENVIRONMENT "DISPLAY=;KINTAVO_SCREEN=800x600x8"
    RUN_SERIAL TRUE)
  # A test left waiting on a window nobody answers ends the run in minutes,
  # not at ctest's default of 25.
  set_tests_properties(win.unit win.views_on_screen win.display_8bit PROPERTIES TIMEOUT 480)
endif()


# kintavo-encode.exe against the native build of the same tool, byte for byte;
# the check fails when the native build is missing.
add_test(NAME win.kintavo_encode COMMAND bash ${PROJECT_SOURCE_DIR}/tests/tools/windows_encode_check.sh
  $<TARGET_FILE:kintavo-encode> ${PROJECT_SOURCE_DIR}/build/host/tools/kintavo-encode/kintavo-encode)

# End-to-end scenarios: each tests/e2e/test_*.sh drives the real program,
# with a small window driver placed beside kintavo.exe.
add_executable(kintavo-e2e-driver tests/e2e/driver.cpp)
target_link_libraries(kintavo-e2e-driver PRIVATE user32 shell32)
target_link_options(kintavo-e2e-driver PRIVATE ${KINTAVO_WIN_LINK})
# A small program on the framework alone for the window scenarios.
add_executable(kintavo-window-probe WIN32 tests/e2e/window_probe.cpp ${KINTAVO_RESOURCES})
target_link_libraries(kintavo-window-probe PRIVATE kintavo_platform)
target_link_options(kintavo-window-probe PRIVATE ${KINTAVO_WIN_LINK})
file(GLOB KINTAVO_E2E CONFIGURE_DEPENDS tests/e2e/test_*.sh)
foreach(script ${KINTAVO_E2E})
  get_filename_component(test_name ${script} NAME_WE)
  add_test(NAME e2e.${test_name} COMMAND bash ${script} $<TARGET_FILE:kintavo>)
  set_tests_properties(e2e.${test_name} PROPERTIES RUN_SERIAL TRUE TIMEOUT 180)
endforeach()
# Every alert and dialog closed every way, one program start for all.
set_tests_properties(e2e.test_alerts_and_dialogs_closed_every_way PROPERTIES TIMEOUT 400)
# Under a window manager, with the run command's setting: About from the
# system menu, the journey by clicks, every alert and dialog closed.
foreach(script test_about_box_and_quit test_user_journey_by_clicks test_alerts_and_dialogs_closed_every_way)
  add_test(NAME e2e.${script}_openbox COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/${script}.sh $<TARGET_FILE:kintavo>)
  set_tests_properties(e2e.${script}_openbox PROPERTIES RUN_SERIAL TRUE TIMEOUT 400
    ENVIRONMENT "DISPLAY=;KINTAVO_WINDOW_MANAGER=openbox;E2E_OUT=${PROJECT_BINARY_DIR}/e2e/${script}_openbox")
endforeach()
# An international keyboard layout, on a display of its own.
set_tests_properties(e2e.test_text_field_editing_keys PROPERTIES
  ENVIRONMENT "DISPLAY=;E2E_OUT=${PROJECT_BINARY_DIR}/e2e/test_text_field_editing_keys")

# Whole-program CPU benchmarks (bench/recording_cpu.sh): the recorder's
# recording path and a bare grab loop of the same area.
add_executable(kintavo-record-loop bench/win/record_loop.cpp ${KINTAVO_RESOURCES})
target_link_libraries(kintavo-record-loop PRIVATE kintavo_ui)
target_link_options(kintavo-record-loop PRIVATE ${KINTAVO_WIN_LINK})
# The capture pipeline alone on frames from a file (bench/pipeline_cpu.sh).
add_executable(kintavo-pipeline-loop bench/win/pipeline_loop.cpp)
target_link_libraries(kintavo-pipeline-loop PRIVATE kintavo_app)
target_link_options(kintavo-pipeline-loop PRIVATE ${KINTAVO_WIN_LINK})
add_executable(kintavo-grab-loop bench/win/grab_loop.cpp)
target_link_libraries(kintavo-grab-loop PRIVATE kintavo_platform winmm)
target_link_options(kintavo-grab-loop PRIVATE ${KINTAVO_WIN_LINK})

# The screen port driven from standard input: the screen-layer scenario and
# the outline benchmark use it.
add_executable(kintavo-screen-probe tests/e2e/screen_probe.cpp ${KINTAVO_RESOURCES})
target_link_libraries(kintavo-screen-probe PRIVATE kintavo_platform)
target_link_options(kintavo-screen-probe PRIVATE ${KINTAVO_WIN_LINK})

# The same recording on a 256-colour screen: the system palette is recorded.
add_test(NAME e2e.test_recording_films_the_screen_8bit
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/test_recording_films_the_screen.sh $<TARGET_FILE:kintavo>)
set_tests_properties(e2e.test_recording_films_the_screen_8bit PROPERTIES RUN_SERIAL TRUE TIMEOUT 180
  ENVIRONMENT "DISPLAY=;KINTAVO_SCREEN=800x600x8;E2E_OUT=${PROJECT_BINARY_DIR}/e2e/test_recording_films_the_screen_8bit")
# The journey on a display scaled to 150%, in a Wine prefix of its own, on a
# small laptop screen of its own: the panel then reaches under the closing
# picture.
add_test(NAME e2e.test_user_journey_144dpi
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/test_user_journey.sh $<TARGET_FILE:kintavo>)
set_tests_properties(e2e.test_user_journey_144dpi PROPERTIES RUN_SERIAL TRUE TIMEOUT 180
  ENVIRONMENT "DISPLAY=;KINTAVO_DPI=144;KINTAVO_SCREEN=1024x768x24;E2E_OUT=${PROJECT_BINARY_DIR}/e2e/test_user_journey_144dpi")
add_test(NAME e2e.test_keyboard_selection_and_hot_keys_record_8bit
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/test_keyboard_selection_and_hot_keys_record.sh $<TARGET_FILE:kintavo>)
set_tests_properties(e2e.test_keyboard_selection_and_hot_keys_record_8bit PROPERTIES RUN_SERIAL TRUE TIMEOUT 180
  ENVIRONMENT "DISPLAY=;KINTAVO_SCREEN=800x600x8;E2E_OUT=${PROJECT_BINARY_DIR}/e2e/test_keyboard_selection_and_hot_keys_record_8bit")
