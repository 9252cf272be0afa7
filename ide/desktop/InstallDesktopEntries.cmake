# Run at install time: writes the desktop entries with the folder the programs are installed in,
# taken from the prefix of this install (cmake --install --prefix), not of configure time, so that
# ".bas" files and "brambly://" links reach the programs wherever they went. The entries come from
# the IDE's own code, which escapes any character of the folder as desktop entries need. Expects
# BRAMBLY_INSTALL_DIR, BRAMBLY_APPLICATIONS_DIR (either relative to the prefix or absolute),
# BRAMBLY_DESKTOP_ENTRIES_TOOL (the program that writes them) and BRAMBLY_DESKTOP_STAGING.
foreach(folder BRAMBLY_INSTALL_DIR BRAMBLY_APPLICATIONS_DIR)
  if(NOT IS_ABSOLUTE "${${folder}}")
    set(${folder} "${CMAKE_INSTALL_PREFIX}/${${folder}}")
  endif()
endforeach()
file(REMOVE_RECURSE "${BRAMBLY_DESKTOP_STAGING}")
file(MAKE_DIRECTORY "${BRAMBLY_DESKTOP_STAGING}")
execute_process(COMMAND "${BRAMBLY_DESKTOP_ENTRIES_TOOL}" "${BRAMBLY_INSTALL_DIR}" "${BRAMBLY_DESKTOP_STAGING}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "writing the desktop entries failed: ${result}")
endif()
file(GLOB entries "${BRAMBLY_DESKTOP_STAGING}/*.desktop")
file(INSTALL ${entries} DESTINATION "${BRAMBLY_APPLICATIONS_DIR}")
