# The browser build (emcmake cmake ... -DVANTOR_WEB_LIBS=DIR -DVANTOR_WEB_ASSETS=DIR): the same
# sources as the window's program, for wasm, with src/backend/web/ in place of what a browser does
# otherwise. VANTOR_WEB_LIBS is the prefix tools/web/build-libs.sh installed the libraries into;
# VANTOR_WEB_ASSETS is a native build folder whose generated art and web-clips the page loads.
set(VANTOR_WEB_LIBS "" CACHE PATH "prefix of the wasm libraries (tools/web/build-libs.sh)")
set(VANTOR_WEB_ASSETS "" CACHE PATH "native build folder holding generated/ and web-clips/")
if(NOT VANTOR_WEB_LIBS OR NOT EXISTS ${VANTOR_WEB_LIBS}/include/SDL2/SDL.h)
  message(FATAL_ERROR "VANTOR_WEB_LIBS must name the prefix tools/web/build-libs.sh made")
endif()

# libc++ 13 keeps coroutines under std::experimental (platform/coroutine.h); C++ exceptions are
# off unless asked for; -sUSE_SDL=0 keeps emscripten's own SDL 1 headers off the include path.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -sUSE_SDL=0)
add_link_options(-fexceptions -sUSE_SDL=0)

# nlohmann-json alone: its CMake package would put the host's whole /usr/include on the path.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/json-include)
file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/json-include/nlohmann SYMBOLIC)
add_library(vantor_json INTERFACE)
target_include_directories(vantor_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/json-include)

set(lib ${VANTOR_WEB_LIBS}/lib)
add_library(vantor_web_media_libs INTERFACE)
target_include_directories(vantor_web_media_libs SYSTEM INTERFACE ${VANTOR_WEB_LIBS}/include/SDL2 ${VANTOR_WEB_LIBS}/include)
target_link_libraries(vantor_web_media_libs INTERFACE
  ${lib}/libSDL2_ttf.a ${lib}/libfreetype.a ${lib}/libSDL2_image.a ${lib}/libSDL2.a
  ${lib}/libsndfile.a ${lib}/libvorbisenc.a ${lib}/libvorbis.a ${lib}/libFLAC.a ${lib}/libopus.a ${lib}/libogg.a
  -lopenal)

add_library(vantor_simdjson INTERFACE)
target_include_directories(vantor_simdjson SYSTEM INTERFACE ${VANTOR_WEB_LIBS}/include)
target_link_libraries(vantor_simdjson INTERFACE ${lib}/libsimdjson.a)

vantor_objects(vantor_platform src/platform/*.cpp)
target_link_libraries(vantor_platform PUBLIC vantor_json vantor_simdjson)
vantor_objects(vantor_components src/belt/*.cpp src/crestpad/*.cpp src/gun/*.cpp src/variants/*.cpp
               src/shell/*.cpp src/util/*.cpp)
target_link_libraries(vantor_components PUBLIC vantor_platform)
vantor_uses_catalogue(vantor_components)
vantor_objects(vantor_headless src/backend/headless/*.cpp src/backend/ads/*.cpp)
target_link_libraries(vantor_headless PUBLIC vantor_platform)

# The window's front end, less what the browser does its own way: the mixing context (no loopback
# device) and the audio recorder (offline rendering only).
file(GLOB_RECURSE media_sources CONFIGURE_DEPENDS src/backend/assets/*.cpp src/backend/render/*.cpp
     src/backend/sdl/*.cpp src/backend/openal/*.cpp src/backend/web/*.cpp)
list(FILTER media_sources EXCLUDE REGEX ".*/openal/(al_context|audio_recorder)\\.cpp$")
add_library(vantor_media OBJECT ${media_sources})
target_include_directories(vantor_media PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(vantor_media PUBLIC vantor_platform vantor_web_media_libs)

# The page's file system (the assets, the generated pictures, the clips as Ogg, the label font)
# travels in data packages the page fetches itself: tools/web/finish-page.mjs writes them.
set(VANTOR_WEB_OUT ${CMAKE_BINARY_DIR}/page CACHE PATH "where the page is built")
set(web_out ${VANTOR_WEB_OUT})
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

# The command line is the native one (its --record names a video format).
# Recording is the window's (no video is offered: a page starts no programs).
add_executable(vantor-sim src/app/web/main.cpp src/app/web/web_app.cpp src/app/start_scene.cpp src/app/options.cpp
               src/app/window_recording.cpp src/backend/navigation/back_key.cpp
               src/backend/video/video_format.cpp src/backend/video/input_recorder.cpp src/backend/video/record_controls.cpp
               src/backend/video/recording_files.cpp src/backend/video/video_saver.cpp src/backend/video/child_process.cpp src/backend/video/folder_opener.cpp)
target_include_directories(vantor-sim PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(vantor-sim PRIVATE VANTOR_ASSET_DIR="/assets" VANTOR_GENERATED_DIR="/generated")
target_link_libraries(vantor-sim PRIVATE vantor_headless vantor_components vantor_media vantor_platform)
# At -O2 linking straight to HTML crashes emscripten's minifier: the page is our own
# (web/page/index.html), beside vantor.js.
set_target_properties(vantor-sim PROPERTIES OUTPUT_NAME vantor SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${web_out})
target_link_options(vantor-sim PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # SDL's renderer uses no WebGL extension; enabling every one the browser has, one call each,
  # took a sixth of the start-up's main-thread time.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  "-sEXPORTED_FUNCTIONS=['_main','_vantor_back','_vantor_hold','_vantor_touch','_vantor_report_texts','_htons','_ntohs']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']")

# The label font, cut down to the characters a label may hold (Latin, its punctuation, arrows
# and shapes): a ninth of its size, in the title's first package. fonttools is a module of the
# system's Python (python3-fonttools), whatever other python3 the path finds first.
set(page_font ${CMAKE_BINARY_DIR}/page-font/DejaVuSans.ttf)
add_custom_command(OUTPUT ${page_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/page-font
  COMMAND /usr/bin/python3 -m fontTools.subset ${font} --output-file=${page_font} --layout-features=*
          --unicodes=U+0020-007E,U+00A0-017F,U+2000-206F,U+20AC,U+2122,U+2190-21FF,U+2500-25FF
  DEPENDS ${font} VERBATIM)

# The page: its data packages, hashed names, index.html, manifest, icons, service worker and
# their precompressed copies, beside the program.
file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
file(GLOB page_tools CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/*.mjs)
file(GLOB_RECURSE shipped_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/page.stamp
  COMMAND node ${CMAKE_SOURCE_DIR}/tools/web/finish-page.mjs --out ${web_out} --page ${CMAKE_SOURCE_DIR}/web/page
          --assets ${CMAKE_SOURCE_DIR}/assets --generated ${VANTOR_WEB_ASSETS}/generated --clips ${VANTOR_WEB_ASSETS}/web-clips
          --font ${page_font} --font-path ${font}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/page.stamp
  DEPENDS vantor-sim ${page_files} ${page_tools} ${shipped_assets} ${page_font}
          ${VANTOR_WEB_ASSETS}/generated/assets.stamp ${VANTOR_WEB_ASSETS}/web-clips.stamp
  VERBATIM)
add_custom_target(vantor_page ALL DEPENDS ${CMAKE_BINARY_DIR}/page.stamp)

# The engine's unit tests under node, so the browser's older toolchain cannot drift unseen: the
# engine suite, built on GoogleTest's own source, with node's real file system for the fixtures.
if(EXISTS /usr/src/googletest/googletest/CMakeLists.txt)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  file(GLOB engine_tests CONFIGURE_DEPENDS tests/platform/*.cpp tests/support/*.cpp)
  add_executable(test_platform_wasm ${engine_tests})
  target_include_directories(test_platform_wasm PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(test_platform_wasm PRIVATE VANTOR_TEST_DIR="${CMAKE_SOURCE_DIR}/tests" VANTOR_SIM="")
  target_link_libraries(test_platform_wasm PRIVATE vantor_headless vantor_platform gtest gtest_main)
  target_link_options(test_platform_wasm PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)
endif()
