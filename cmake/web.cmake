# The WebAssembly build's libraries: the static libraries scripts/web/build-libs.sh made from
# Debian's source packages (VELMORA_WEB_PREFIX), under the same target names the desktop build
# gets from pkg-config, so the layers link the same way.
if(NOT VELMORA_WEB_PREFIX)
  message(FATAL_ERROR "VELMORA_WEB_PREFIX: the folder scripts/web/build-libs.sh printed")
endif()
list(PREPEND CMAKE_PREFIX_PATH ${VELMORA_WEB_PREFIX})
list(PREPEND CMAKE_FIND_ROOT_PATH ${VELMORA_WEB_PREFIX})
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
# nlohmann-json is headers only: the machine's Debian copy, without the rest of /usr/include.
if(NOT EXISTS /usr/include/nlohmann/json.hpp)
  message(FATAL_ERROR "nlohmann-json3-dev is missing (scripts/install-deps.sh web)")
endif()
file(COPY /usr/include/nlohmann DESTINATION ${PROJECT_BINARY_DIR}/web-include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE
  ${PROJECT_BINARY_DIR}/web-include)
# The desktop finds it in /usr/include with every other header; here every layer needs it named.
include_directories(SYSTEM ${PROJECT_BINARY_DIR}/web-include)

function(velmora_web_target name)
  add_library(${name} INTERFACE IMPORTED)
  target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()
velmora_web_target(PkgConfig::SDL2 SDL2::SDL2-static)
velmora_web_target(PkgConfig::SDL2_TTF SDL2_ttf::SDL2_ttf-static
  ${VELMORA_WEB_PREFIX}/lib/libfreetype.a ${VELMORA_WEB_PREFIX}/lib/libpng16.a
  ${VELMORA_WEB_PREFIX}/lib/libz.a)
velmora_web_target(PkgConfig::SDL2_IMAGE SDL2_image::SDL2_image-static)
velmora_web_target(PkgConfig::SDL2_MIXER SDL2_mixer::SDL2_mixer-static)
velmora_web_target(PkgConfig::SQLITE3 ${VELMORA_WEB_PREFIX}/lib/libsqlite3.a)
velmora_web_target(PkgConfig::ZSTD ${VELMORA_WEB_PREFIX}/lib/libzstd.a)
target_include_directories(PkgConfig::ZSTD INTERFACE ${VELMORA_WEB_PREFIX}/include)
target_include_directories(PkgConfig::SQLITE3 INTERFACE ${VELMORA_WEB_PREFIX}/include)

# The game reports bad data files and stores by exceptions; the browser build keeps them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The page's program: src/web/main.cpp over the app layer, with the shipped files packed for
# preloading (VELMORA_WEB_ASSETS holds fonts/, cache/ and text/ made by scripts/web/build.sh;
# text/ is the table of Japanese phrase breaks the page reads instead of ICU).
function(velmora_web_program)
  add_executable(velmora src/web/main.cpp)
  # EM_ASM names its arguments $0, $1 …
  target_compile_options(velmora PRIVATE ${VELMORA_WARNINGS} -Wno-dollar-in-identifier-extension)
  # The page's entry builds the window itself, so it reaches past the app layer to the engine.
  target_link_libraries(velmora PRIVATE velmora_all)
  set(assets ${VELMORA_WEB_ASSETS})
  target_link_options(velmora PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
    -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,UTF8ToString,ccall,addRunDependency,removeRunDependency
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/library.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/velmora/data"
    "SHELL:--preload-file ${assets}/fonts@/usr/share/fonts"
    "SHELL:--preload-file ${assets}/cache@/cache"
    "SHELL:--preload-file ${assets}/text@/velmora/text")
endfunction()
