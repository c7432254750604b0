# The Debian package: cpack -G DEB in a build folder makes lanmora_VERSION_amd64.deb with the
# programs, the desktop entry, the icon and a man page for each command. The dependencies come
# from the libraries the programs link (dpkg-shlibdeps), plus what Qt loads at run time and
# dpkg-shlibdeps cannot see: the platform plugins, Qt's own translations and the fonts.
include(GNUInstallDirs)

# The man pages, compressed as Debian installs them.
function(lanmora_man_page command)
  set(page ${PROJECT_SOURCE_DIR}/docs/man/${command}.1)
  set(packed ${PROJECT_BINARY_DIR}/man/${command}.1.gz)
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND gzip -9nc ${page} > ${packed}
    DEPENDS ${page} VERBATIM)
  add_custom_target(man_${command} ALL DEPENDS ${packed})
  install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

if(NOT WIN32)
  foreach(command lanmora lanmora-lab lanmora-teacher)
    if(TARGET ${command})
      lanmora_man_page(${command})
    endif()
  endforeach()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lanmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Lanmora maintainers <lanmora@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "network laboratory for teaching routers, switches and hosts")
set(CPACK_PACKAGE_DESCRIPTION
    "Students draw a small network of routers, switches, hosts and an Internet cloud, cable it and configure each device from its console; a reachability engine decides pings and remote logins. lanmora-lab plays lab scripts without a screen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(LANMORA_APP)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk, fonts-liberation2")
endif()
include(CPack)
