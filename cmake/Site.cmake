# The browser program as a folder of static files, build/web/site: the page, its style, the
# program (ohmira.js and ohmira.wasm), the fonts and the icons. Any static web server serves it
# as it is.
set(site ${CMAKE_BINARY_DIR}/site)
set_target_properties(ohmira PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})

find_program(OHMIRA_WOFF2_COMPRESS woff2_compress REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(site_files "")
foreach(file index.html ohmira.css manifest.webmanifest start.js)
  add_custom_command(OUTPUT ${site}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/platform/web/site/${file} ${site}/${file}
    DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/site/${file})
  list(APPEND site_files ${site}/${file})
endforeach()

# Debian's Tahoma from Wine (fonts-wine, LGPL-2.1+), drawn from its outlines (tools/outline-font.py
# says why), as WOFF2; its licence goes with it.
foreach(face tahoma tahomabd)
  add_custom_command(OUTPUT ${site}/fonts/${face}.woff2
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/fonts
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/outline-font.py
            /usr/share/wine/fonts/${face}.ttf ${CMAKE_CURRENT_BINARY_DIR}/${face}.ttf
    COMMAND ${OHMIRA_WOFF2_COMPRESS} ${CMAKE_CURRENT_BINARY_DIR}/${face}.ttf >/dev/null
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/${face}.woff2 ${site}/fonts/
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/outline-font.py /usr/share/wine/fonts/${face}.ttf)
  list(APPEND site_files ${site}/fonts/${face}.woff2)
endforeach()
add_custom_command(OUTPUT ${site}/fonts/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/platform/web/site/fonts-notice.txt
          ${site}/fonts/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E cat /usr/share/common-licenses/LGPL-2.1 >> ${site}/fonts/LICENSE.txt
  DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/site/fonts-notice.txt)
list(APPEND site_files ${site}/fonts/LICENSE.txt)

# The pictures, which the program names by these paths (assets/CMakeLists.txt).
foreach(picture banner cable breaker multicore instruments)
  add_custom_command(OUTPUT ${site}/pictures/${picture}.jpg
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/pictures
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/${picture}.jpg
            ${site}/pictures/${picture}.jpg
    DEPENDS ${PROJECT_SOURCE_DIR}/assets/${picture}.jpg)
  list(APPEND site_files ${site}/pictures/${picture}.jpg)
endforeach()

foreach(icon icon-16 icon-32 icon-192 icon-512 icon-maskable-512)
  add_custom_command(OUTPUT ${site}/icons/${icon}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/icons
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/${icon}.png ${site}/icons/${icon}.png
    DEPENDS ${PROJECT_SOURCE_DIR}/assets/${icon}.png)
  list(APPEND site_files ${site}/icons/${icon}.png)
endforeach()

add_custom_target(site ALL DEPENDS ${site_files})
add_dependencies(ohmira site)

# The service worker last: it lists every other file of the site and carries their hash.
add_custom_command(OUTPUT ${site}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${PROJECT_SOURCE_DIR}/platform/web/site/sw.js.in
          -P ${PROJECT_SOURCE_DIR}/cmake/ServiceWorker.cmake
  DEPENDS ohmira ${site_files} ${PROJECT_SOURCE_DIR}/platform/web/site/sw.js.in
          ${PROJECT_SOURCE_DIR}/cmake/ServiceWorker.cmake)
add_custom_target(service_worker ALL DEPENDS ${site}/sw.js)
