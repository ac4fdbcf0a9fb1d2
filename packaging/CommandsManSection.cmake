# SPDX-License-Identifier: Apache-2.0
# Writes a help2man include file with each pubtool command's --help as a section of its own.
# cmake -DTOOL=path/to/pubtool -DOUT=file -P CommandsManSection.cmake
set(text "[COMMANDS IN DETAIL]\n")
foreach(command key encrypt decrypt check)
  execute_process(COMMAND ${TOOL} ${command} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TOOL} ${command} --help exited with ${result}")
  endif()
  # Text for roff: backslashes doubled, a line's leading dot or quote made harmless.
  string(REPLACE "\\" "\\\\" help "${help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
  string(APPEND text ".SS ${command}\n.nf\n${help}.fi\n")
endforeach()
file(WRITE ${OUT} "${text}")
