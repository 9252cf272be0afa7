# Installs the build into two different prefixes given only at install time and checks that each
# install's desktop entries start the programs of that very install. Expects BUILD_DIR and
# SCRATCH_DIR (emptied first).
file(REMOVE_RECURSE "${SCRATCH_DIR}")
foreach(name first second)
  set(prefix "${SCRATCH_DIR}/${name} prefix")
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                  RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "installing into ${prefix} failed: ${result}")
  endif()
  foreach(entry brambly vumo)
    file(STRINGS "${prefix}/share/applications/${entry}.desktop" exec REGEX "^Exec=")
    if(NOT exec MATCHES "^Exec=\"([^\"]+)\" %[fu]$")
      message(FATAL_ERROR "${entry}.desktop in ${prefix}: no program to start in '${exec}'")
    endif()
    set(program "${CMAKE_MATCH_1}")
    string(FIND "${program}" "${prefix}/" at)
    if(NOT at EQUAL 0 OR NOT EXISTS "${program}" OR IS_DIRECTORY "${program}")
      message(FATAL_ERROR "${entry}.desktop in ${prefix} starts '${program}', which is not installed there")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${SCRATCH_DIR}")
