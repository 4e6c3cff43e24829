# Install rules, the files a desktop needs (entry, icons, AppStream metainfo, man page) and the
# Debian package (CPack). Included from the top CMakeLists.txt after the velmora target.

set(VELMORA_HOMEPAGE_URL "https://velmora.example.org"
    CACHE STRING "The game's home page (package and AppStream)")
set(VELMORA_SCREENSHOT_URL "${VELMORA_HOMEPAGE_URL}/screenshots"
    CACHE STRING "Where the screenshots of share/velmora/screenshots are published (AppStream)")
set(VELMORA_MAINTAINER "Velmora Team <team@velmora.example.org>" CACHE STRING "Package maintainer")
# The release date of the manual page and AppStream: SOURCE_DATE_EPOCH when the builder sets it,
# else the date of the changelog's entry, so that every rebuild of one source is identical.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  string(TIMESTAMP VELMORA_RELEASE_DATE "%Y-%m-%d" UTC)
else()
  file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog.in changelog_trailer REGEX "^ -- ")
  list(GET changelog_trailer 0 changelog_trailer)
  if(NOT changelog_trailer MATCHES ", ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "packaging/changelog.in: no date in the entry's last line")
  endif()
  set(day ${CMAKE_MATCH_1})
  set(year ${CMAKE_MATCH_3})
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months ${CMAKE_MATCH_2} month)
  if(month LESS 0)
    message(FATAL_ERROR "packaging/changelog.in: no month called ${CMAKE_MATCH_2}")
  endif()
  math(EXPR month "${month} + 1")
  if(month LESS 10)
    set(month 0${month})
  endif()
  if(day LESS 10)
    set(day 0${day})
  endif()
  set(VELMORA_RELEASE_DATE ${year}-${month}-${day})
endif()

set(VELMORA_ICON_SIZES 16 24 32 48 64 128 256 512)
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)
# The program draws its icons and screenshots with dummy drivers, its profile and caches in a
# folder of the build, so building never touches the builder's home.
# The two commands below may run at once, so each has a folder of its own.
set(packaging_run ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    $<TARGET_FILE:velmora> --data-dir)

set(icon_args "")
set(icon_files "")
foreach(size IN LISTS VELMORA_ICON_SIZES)
  list(APPEND icon_args --write-icon ${size} ${packaging_out}/icons/${size}.png)
  list(APPEND icon_files ${packaging_out}/icons/${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_out}/icons
  COMMAND ${packaging_run} ${packaging_out}/work-icons ${icon_args}
  DEPENDS velmora ${PROJECT_SOURCE_DIR}/data/pictures.json
  COMMENT "Drawing the icons")

set(screenshot_files ${packaging_out}/screenshots/title.png ${packaging_out}/screenshots/battle.png)
add_custom_command(OUTPUT ${screenshot_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_out}/screenshots
  COMMAND ${packaging_run} ${packaging_out}/work-shots --headless --lang en --seed 1 --frames 120
          --screenshot ${packaging_out}/screenshots/title.png
  COMMAND ${packaging_run} ${packaging_out}/work-shots --headless --lang en --seed 1
          --scene BattleScene --frames 300
          --screenshot ${packaging_out}/screenshots/battle.png
  DEPENDS velmora ${PROJECT_SOURCE_DIR}/data/pictures.json ${PROJECT_SOURCE_DIR}/data/cards.json
  COMMENT "Taking the screenshots")

configure_file(${PROJECT_SOURCE_DIR}/packaging/velmora.desktop.in
               ${packaging_out}/${VELMORA_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/velmora.metainfo.xml.in
               ${packaging_out}/${VELMORA_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/velmora.6.in ${packaging_out}/velmora.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${packaging_out}/changelog.Debian
               @ONLY)

# Debian keeps manual pages and changelogs compressed, reproducibly (no name or time inside).
foreach(name velmora.6 changelog.Debian)
  add_custom_command(OUTPUT ${packaging_out}/${name}.gz
    COMMAND gzip -9nc ${packaging_out}/${name} > ${packaging_out}/${name}.gz
    DEPENDS ${packaging_out}/${name})
endforeach()

add_custom_target(velmora_desktop_files ALL DEPENDS ${icon_files} ${screenshot_files}
  ${packaging_out}/velmora.6.gz ${packaging_out}/changelog.Debian.gz)

# Debian keeps games in /usr/games (`make package` sets it); the program finds its data from
# either, as share/velmora beside its folder.
set(VELMORA_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR}
    CACHE STRING "Where the program is installed, under the prefix")
install(TARGETS velmora RUNTIME DESTINATION ${VELMORA_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora)
install(FILES ${screenshot_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora/screenshots)
install(FILES ${packaging_out}/${VELMORA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_out}/${VELMORA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS VELMORA_ICON_SIZES)
  install(FILES ${packaging_out}/icons/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME velmora.png)
endforeach()
install(FILES ${packaging_out}/velmora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${packaging_out}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora)

# CPack's DEB generator packs exactly what the install rules above install, so the package and
# `cmake --install` cannot drift apart, and it needs no debhelper tree beside the sources.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora Team")
set(CPACK_PACKAGE_CONTACT "${VELMORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait real-time card battler with roguelike runs")
set(CPACK_PACKAGE_DESCRIPTION
  "Your hero stands at the bottom of the field while enemies walk down from the
top; drag cards from a hand of three onto the field to summon units or cast
magic. A run is a row of stages with rewards, shops and bosses, and its score
buys permanent upgrades. In English and Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELMORA_HOMEPAGE_URL}")
# The libraries (SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, Box2D, SQLite, ICU, the C++ runtime) with
# their versions come from dpkg-shlibdeps; the fonts the game opens by path are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-noto-color-emoji")
include(CPack)
