# The browser program as a folder of static files, build/web/site: the page, its style, the
# program (ohmira.js and ohmira.wasm), the fonts, the icons and the pictures, with the service
# worker, most files under names that carry their content hash, and compressed copies of the text
# files and the program beside them (tools/finish-site.py). Any static web server serves it as it
# is; platform/web/ohmira.nginx.conf is what nginx needs for the rest. The build writes its files
# into build/web/site-raw first.
set(site ${CMAKE_BINARY_DIR}/site-raw)
set(finished ${CMAKE_BINARY_DIR}/site)
set_target_properties(ohmira PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})

find_program(OHMIRA_WOFF2_COMPRESS woff2_compress REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# Debian's own Python, whatever else is first on the path: python3-fonttools is installed for it.
find_program(OHMIRA_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# The program in two parts (tools/split-program.py): what runs up to the disclaimer's paint, by
# the names platform/web/first-paint.txt lists, and the rest, ohmira.rest.wasm, which the page
# fetches once that paint is out. The link keeps the names for the split; the parts lose them.
target_link_options(ohmira PRIVATE --profiling-funcs)
set_property(TARGET ohmira APPEND PROPERTY LINK_DEPENDS
             ${PROJECT_SOURCE_DIR}/platform/web/first-paint.txt
             ${PROJECT_SOURCE_DIR}/tools/split-program.py)
add_custom_command(TARGET ohmira POST_BUILD
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/split-program.py ${site}/ohmira.wasm
          ${PROJECT_SOURCE_DIR}/platform/web/first-paint.txt
          ${CMAKE_CURRENT_BINARY_DIR}/ohmira.whole.wasm
  VERBATIM)

set(site_files "")
foreach(file manifest.webmanifest regional.js)
  add_custom_command(OUTPUT ${site}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/platform/web/site/${file} ${site}/${file}
    DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/site/${file})
  list(APPEND site_files ${site}/${file})
endforeach()

# Debian's Tahoma from Wine (fonts-wine, LGPL-2.1+), drawn from its outlines (tools/outline-font.py
# says why), as WOFF2 in two parts: the characters of the program's texts, which every page needs,
# and all others, fetched only for text that has them (tools/split_font.py, by the style sheet's
# ranges); its licence goes with it.
foreach(face tahoma tahomabd)
  set(outline ${CMAKE_CURRENT_BINARY_DIR}/${face}-outline.ttf)
  set(first ${CMAKE_CURRENT_BINARY_DIR}/${face}.ttf)
  set(apart ${CMAKE_CURRENT_BINARY_DIR}/${face}-more.ttf)
  add_custom_command(OUTPUT ${site}/fonts/${face}.woff2 ${site}/fonts/${face}-more.woff2 ${first}
                            ${apart}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/fonts
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/outline-font.py
            /usr/share/wine/fonts/${face}.ttf ${outline}
    COMMAND ${OHMIRA_DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/tools/split_font.py ${outline} ${first}
            ${apart} ${PROJECT_SOURCE_DIR}/platform/web/site/ohmira.css
    COMMAND ${OHMIRA_WOFF2_COMPRESS} ${first} >/dev/null
    COMMAND ${OHMIRA_WOFF2_COMPRESS} ${apart} >/dev/null
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/${face}.woff2
            ${CMAKE_CURRENT_BINARY_DIR}/${face}-more.woff2 ${site}/fonts/
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/outline-font.py ${PROJECT_SOURCE_DIR}/tools/split_font.py
            ${PROJECT_SOURCE_DIR}/platform/web/site/ohmira.css /usr/share/wine/fonts/${face}.ttf)
  list(APPEND site_files ${site}/fonts/${face}.woff2 ${site}/fonts/${face}-more.woff2)
endforeach()
add_custom_command(OUTPUT ${site}/fonts/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/platform/web/site/fonts-notice.txt
          ${site}/fonts/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E cat /usr/share/common-licenses/LGPL-2.1 >> ${site}/fonts/LICENSE.txt
  DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/site/fonts-notice.txt)
list(APPEND site_files ${site}/fonts/LICENSE.txt)

# The tab's icons (16 and 32) end in index.html, the others are the manifest's (tools/finish-site.py).
foreach(icon icon-16 icon-32 icon-192 icon-512 icon-maskable-512)
  add_custom_command(OUTPUT ${site}/icons/${icon}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/icons
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/${icon}.png ${site}/icons/${icon}.png
    DEPENDS ${PROJECT_SOURCE_DIR}/assets/${icon}.png)
  list(APPEND site_files ${site}/icons/${icon}.png)
endforeach()

# The page holds the disclaimer's box, laid out by the program's own rule and text in the widths of
# the face it is drawn in, so that the page opens it before the program runs (PageBoxTool.cpp, run
# under node); its places go into the style sheet. start.js begins with early.js (the one column's
# rule, a box's answers).
add_executable(page_box ${PROJECT_SOURCE_DIR}/platform/web/PageBoxTool.cpp
               ${PROJECT_SOURCE_DIR}/platform/web/PageBox.cpp
               ${PROJECT_SOURCE_DIR}/platform/BoxLayout.cpp ${PROJECT_SOURCE_DIR}/platform/Unicode.cpp
               ${PROJECT_SOURCE_DIR}/ui/Disclaimer.cpp)
target_include_directories(page_box PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(page_box PRIVATE ohmira_warnings)
# Compiled at once from the file: this emscripten would ask Node's fetch for a path.
target_link_options(page_box PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                    -sWASM_ASYNC_COMPILATION=0)
add_custom_command(OUTPUT ${site}/index.html ${site}/ohmira.css
  COMMAND page_box ${CMAKE_CURRENT_BINARY_DIR}/tahoma.ttf
          ${PROJECT_SOURCE_DIR}/platform/web/site/index.html
          ${PROJECT_SOURCE_DIR}/platform/web/site/ohmira.css ${site}/index.html ${site}/ohmira.css
  DEPENDS page_box ${CMAKE_CURRENT_BINARY_DIR}/tahoma.ttf
          ${PROJECT_SOURCE_DIR}/platform/web/site/index.html
          ${PROJECT_SOURCE_DIR}/platform/web/site/ohmira.css)
add_custom_command(OUTPUT ${site}/start.js
  COMMAND ${CMAKE_COMMAND} -E cat ${PROJECT_SOURCE_DIR}/platform/web/early.js
          ${PROJECT_SOURCE_DIR}/platform/web/site/start.js > ${site}/start.js
  DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/early.js ${PROJECT_SOURCE_DIR}/platform/web/site/start.js)
list(APPEND site_files ${site}/index.html ${site}/ohmira.css ${site}/start.js)

add_custom_target(site ALL DEPENDS ${site_files})
add_dependencies(ohmira site)

# The finished site last: the hashed names, the service worker that lists them, the compressed
# copies; the pictures, at every density assets/CMakeLists.txt lists, go in under the names the
# program gives them.
list(TRANSFORM OHMIRA_PICTURES PREPEND ${PROJECT_SOURCE_DIR}/assets/ OUTPUT_VARIABLE picture_files)
add_custom_command(OUTPUT ${finished}/sw.js
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/finish-site.py ${site} ${finished}
          ${PROJECT_SOURCE_DIR}/platform/web/site/sw.js.in ${picture_files}
  DEPENDS ohmira ${site_files} ${picture_files} ${PROJECT_SOURCE_DIR}/platform/web/site/sw.js.in
          ${PROJECT_SOURCE_DIR}/tools/finish-site.py)
add_custom_target(service_worker ALL DEPENDS ${finished}/sw.js)
