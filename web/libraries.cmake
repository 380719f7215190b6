# The browser build's libraries: archives and headers under the prefix that
# scripts/web builds from Debian's source packages. Explicit paths only: the
# host's pkg-config and emcc's own port downloads must stay out of it.
set(CRICKET_WEB_PREFIX "" CACHE PATH "Prefix holding the browser build's libraries (scripts/web makes it)")
set(CRICKET_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Folder the page, the program and its data go to")
if(NOT EXISTS "${CRICKET_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "CRICKET_WEB_PREFIX (${CRICKET_WEB_PREFIX}) holds no browser build of SDL2; run scripts/web")
endif()

set(web_lib "${CRICKET_WEB_PREFIX}/lib")
set(web_include "${CRICKET_WEB_PREFIX}/include")
# Without our own SDL2 folder first, <SDL.h> quietly finds emcc's SDL 1 stand-in.
target_include_directories(cricket_libraries SYSTEM INTERFACE
  "${web_include}/SDL2" "${web_include}/bullet" "${web_include}/imgui" "${web_include}/stb" "${web_include}")
target_compile_definitions(cricket_libraries INTERFACE IMGUI_IMPL_OPENGL_ES3)
# Coroutines come from std::experimental here (see platform/routine.h); that is known.
target_compile_options(cricket_libraries INTERFACE -Wno-deprecated-experimental-coroutine)
target_link_libraries(cricket_libraries INTERFACE
  "${web_lib}/libimgui.a" "${web_lib}/libSDL2_mixer.a" "${web_lib}/libSDL2.a"
  "${web_lib}/libBulletDynamics.a" "${web_lib}/libBulletCollision.a" "${web_lib}/libLinearMath.a"
  "${web_lib}/libsqlite3.a")

# The program becomes cricket.js + cricket.wasm + cricket.data beside our own page.
function(cricket_web_site target)
  set(font "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
  # The page carries the font cut to the glyphs the game draws (plain ASCII, as
  # render/ui.cpp builds its atlas): some 9 kB instead of 700. Without Debian's
  # fontTools the whole face goes.
  set(page_font "${CMAKE_BINARY_DIR}/page-font/DejaVuSans-Bold.ttf")
  execute_process(COMMAND /usr/bin/python3 -c "import fontTools.subset"
    RESULT_VARIABLE no_font_tools OUTPUT_QUIET ERROR_QUIET)
  if(no_font_tools)
    message(WARNING "python3-fonttools is missing: the page carries the whole font")
    add_custom_command(OUTPUT "${page_font}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/page-font"
      COMMAND ${CMAKE_COMMAND} -E copy "${font}" "${page_font}" DEPENDS "${font}" VERBATIM)
  else()
    add_custom_command(OUTPUT "${page_font}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/page-font"
      COMMAND /usr/bin/python3 -m fontTools.subset "${font}" "--unicodes=U+0020-007E" "--layout-features="
        --no-hinting "--output-file=${page_font}"
      DEPENDS "${font}" VERBATIM)
  endif()
  add_custom_target(${target}_page_font DEPENDS "${page_font}")
  add_dependencies(${target} ${target}_page_font)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CRICKET_WEB_SITE}"
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/library-functions.json;${CMAKE_SOURCE_DIR}/web/runtime-methods.json;${CMAKE_SOURCE_DIR}/web/asyncify-remove.json")
  target_link_options(${target} PRIVATE
    # The game's loop blocks; ASYNCIFY lets it yield to the browser at each swap and wait.
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    # It yields only in the loop itself (WindowedRun waiting for the display's frame) and
    # where the saved progress is first loaded (app::run's first dataDirectory()): both
    # reached from main by plain calls. So only code that reaches a yield by plain calls
    # carries the unwinding code, not everything that makes a virtual or std::function
    # call (every behaviour, all of SQLite and SDL): 300 kB of wasm gzipped. A new wait
    # (an EM_ASYNC_JS, emscripten_sleep, an fsync) must be reached the same way, or the
    # virtual/indirect calls on its way listed in ASYNCIFY_ADD; else the page breaks there.
    -sASYNCIFY_IGNORE_INDIRECT=1
    # Code that is never on the stack when the loop yields: physics, Bullet, ImGui, the
    # renderer and the animation need no unwinding code even where they reach a yield by
    # plain calls. A name matched here must never call code that can yield.
    "-sASYNCIFY_REMOVE=@${CMAKE_SOURCE_DIR}/web/asyncify-remove.json"
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    # For the page and its test: reading what the game shows (app/browser_hooks.h).
    "-sEXPORTED_RUNTIME_METHODS=@${CMAKE_SOURCE_DIR}/web/runtime-methods.json"
    "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
    # Our own SDL2 needs these from emcc's JavaScript library; read from a file,
    # since a dollar sign does not survive CMake's link line.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json"
    # The font, at the path the game looks for it.
    "--preload-file" "${page_font}@${font}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${page_font}")
  # The home-screen icons, drawn by a script of ours.
  set(icons "${CRICKET_WEB_SITE}/icon-192.png" "${CRICKET_WEB_SITE}/icon-512.png")
  add_custom_command(OUTPUT ${icons}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CRICKET_WEB_SITE}"
    COMMAND python3 "${CMAKE_SOURCE_DIR}/web/make_icons.py" "${CRICKET_WEB_SITE}"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/make_icons.py" VERBATIM)
  add_custom_target(${target}_icons DEPENDS ${icons})
  add_dependencies(${target} ${target}_icons)
  # The page, the manifest and the offline worker, after every build: the worker's
  # version follows the files it keeps.
  add_custom_target(${target}_site ALL
    COMMAND python3 "${CMAKE_SOURCE_DIR}/web/finish_site.py" "${CMAKE_SOURCE_DIR}/web" "${CRICKET_WEB_SITE}"
    DEPENDS ${target} VERBATIM)
endfunction()
