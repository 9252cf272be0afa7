# Run at install time: writes the desktop entries with the folder the programs are installed in,
# taken from the prefix of this install (cmake --install --prefix), not of configure time, so that
# ".bas" files and "brambly://" links reach the programs wherever they went. Expects
# BRAMBLY_INSTALL_DIR, BRAMBLY_APPLICATIONS_DIR (either relative to the prefix or absolute),
# BRAMBLY_DESKTOP_SOURCE (the folder of the templates) and BRAMBLY_DESKTOP_STAGING.
foreach(folder BRAMBLY_INSTALL_DIR BRAMBLY_APPLICATIONS_DIR)
  if(NOT IS_ABSOLUTE "${${folder}}")
    set(${folder} "${CMAKE_INSTALL_PREFIX}/${${folder}}")
  endif()
endforeach()
set(BRAMBLY_INSTALL_FULL_DIR "${BRAMBLY_INSTALL_DIR}")
foreach(entry brambly vumo)
  configure_file("${BRAMBLY_DESKTOP_SOURCE}/${entry}.desktop.in" "${BRAMBLY_DESKTOP_STAGING}/${entry}.desktop" @ONLY)
  file(INSTALL "${BRAMBLY_DESKTOP_STAGING}/${entry}.desktop" DESTINATION "${BRAMBLY_APPLICATIONS_DIR}")
endforeach()
