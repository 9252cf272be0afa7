# Installs the build into prefixes given only at install time, one with the characters a desktop
# entry must escape (but "\", which CMake's install takes for a separator), and checks that each
# install's desktop entries are valid and start the programs of that very install, and that its
# "brambly" command starts that install's IDE. Expects BUILD_DIR and SCRATCH_DIR (emptied first).
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
file(REMOVE_RECURSE "${SCRATCH_DIR}")
foreach(name "plain prefix" [=[100% "odd" $HOME `tick`]=])
  set(prefix "${SCRATCH_DIR}/${name}")
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                  RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "installing into ${prefix} failed: ${result}")
  endif()
  # The command on the PATH starts the installed IDE.
  set(command "${prefix}/bin/brambly")
  file(REAL_PATH "${command}" command_target)
  file(REAL_PATH "${prefix}" real_prefix)
  string(FIND "${command_target}" "${real_prefix}/" at)
  if(NOT IS_SYMLINK "${command}" OR NOT at EQUAL 0 OR NOT command_target MATCHES "/brambly/Brambly$"
     OR NOT EXISTS "${command_target}")
    message(FATAL_ERROR "${command} leads to '${command_target}', not to the IDE installed there")
  endif()
  foreach(entry brambly vumo)
    set(entry_file "${prefix}/share/applications/${entry}.desktop")
    execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" --no-hints "${entry_file}" RESULT_VARIABLE invalid
                    OUTPUT_VARIABLE complaint ERROR_VARIABLE complaint)
    if(NOT invalid EQUAL 0 OR NOT complaint STREQUAL "")
      message(FATAL_ERROR "${entry_file} is not a valid desktop entry: ${complaint}")
    endif()
    file(STRINGS "${entry_file}" exec REGEX "^Exec=")
    if(NOT exec MATCHES "^Exec=\"(.+)\" %[fu]$")
      message(FATAL_ERROR "${entry_file}: no program to start in '${exec}'")
    endif()
    # Undone as a desktop reads the value: its own escape (\\ is one back-slash), then the quoted
    # argument's (a back-slash before " ` $ \), then the doubled "%".
    string(REPLACE "\\\\" "\\" program "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "\\\\([\"`$\\\\])" "\\1" program "${program}")
    string(REPLACE "%%" "%" program "${program}")
    string(FIND "${program}" "${prefix}/" at)
    if(NOT at EQUAL 0 OR NOT EXISTS "${program}" OR IS_DIRECTORY "${program}")
      message(FATAL_ERROR "${entry_file} starts '${program}', which is not installed there")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${SCRATCH_DIR}")
