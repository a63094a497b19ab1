# The browser program's release file beside the Debian package and the setup program (target
# web_release, part of every build): ohmira-web-<version>.tar.gz in the build folder, the site as
# a host puts it up with its compressed copies, the nginx rules, the whole nginx and Apache
# servers and the script that deploys it (tools/web-release.sh).
# Packaging.cmake, included before this file, sets the release date in seconds.
set(OHMIRA_WEB_RELEASE "${PROJECT_BINARY_DIR}/ohmira-web-${OHMIRA_RELEASE_VERSION}.tar.gz")
add_custom_command(
  OUTPUT ${OHMIRA_WEB_RELEASE}
  COMMAND ${PROJECT_SOURCE_DIR}/tools/web-release.sh ${PROJECT_BINARY_DIR}/site
          ${PROJECT_SOURCE_DIR}/platform/web/ohmira.nginx.conf ${OHMIRA_RELEASE_VERSION}
          ${OHMIRA_RELEASE_EPOCH} ${OHMIRA_WEB_RELEASE}
  DEPENDS service_worker ${PROJECT_BINARY_DIR}/site/sw.js
          ${PROJECT_SOURCE_DIR}/platform/web/ohmira.nginx.conf
          ${PROJECT_SOURCE_DIR}/platform/web/ohmira.server.nginx.conf
          ${PROJECT_SOURCE_DIR}/platform/web/ohmira.apache.conf
          ${PROJECT_SOURCE_DIR}/tools/web-release.sh ${PROJECT_SOURCE_DIR}/tools/web-deploy.sh
  COMMENT "Packing ohmira-web-${OHMIRA_RELEASE_VERSION}.tar.gz"
  VERBATIM)
add_custom_target(web_release ALL DEPENDS ${OHMIRA_WEB_RELEASE})
