# The WebAssembly build (Emscripten toolchain): where its libraries come from and which of
# the native build's parts it leaves out. Included by the top-level CMakeLists.txt.

# The libraries built from Debian's source packages by `yulefind.sh web` (see deps/).
set(YULEFIND_WEB_DEPS "$ENV{HOME}/.cache/yulefind/web/deps" CACHE PATH
    "Prefix holding pugixml, zlib, FreeType and SQLite built for WebAssembly")
if(NOT EXISTS ${YULEFIND_WEB_DEPS}/lib/pkgconfig)
  message(FATAL_ERROR "No WebAssembly libraries in ${YULEFIND_WEB_DEPS}: run ./yulefind.sh web")
endif()
# pkg-config must only ever see the WebAssembly libraries, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} ${YULEFIND_WEB_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
# The libraries live outside Emscripten's sysroot: let find_library look there as well.
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
list(APPEND CMAKE_PREFIX_PATH ${YULEFIND_WEB_DEPS})

# The packaged game files come from a native build's asset generator (it needs Cairo, which
# the browser build does not have). Under node the program reads them from this folder.
set(YULEFIND_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/release/assets" CACHE PATH
    "Packaged game files made by a native build")

# Link options of the command-line program run under node: the host's files and
# environment, as a native program sees them.
function(yulefind_node_program target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1 --pre-js ${CMAKE_SOURCE_DIR}/cmake/web/node-environment.js)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/cmake/web/node-environment.js)
endfunction()

# The game in a browser page: the page script (web/page.js) loads it, fills its file system
# and calls main. No file is embedded: every game file is fetched as its own file.
function(yulefind_browser_program target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
    -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','addRunDependency','removeRunDependency','ccall']"
    "SHELL:-s EXPORTED_FUNCTIONS=['_main','_malloc','_free','_yf_pointer','_yf_visibility','_yf_redraw','_yf_unlock_audio','_yf_scene_texts','_yf_game_time','_yf_file_failed','_yf_scene_pictures']")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()
