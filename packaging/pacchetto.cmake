# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the Debian package's staged tree before it is packed:
# strips the binaries as Debian's own tools do, also of the compiler's notes
# (.comment, .note) that a plain strip keeps.
file(GLOB_RECURSE binari
  "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*"
  "${CPACK_TEMPORARY_DIRECTORY}/usr/lib/*.so")
foreach(binario IN LISTS binari)
  execute_process(
    COMMAND strip --remove-section=.comment --remove-section=.note --strip-unneeded "${binario}"
    RESULT_VARIABLE esito)
  if(NOT esito EQUAL 0)
    message(FATAL_ERROR "strip failed on ${binario}")
  endif()
endforeach()
