# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSORGENTE=<file> -DDESTINAZIONE=<file> -P CopiaSeAssente.cmake
# Puts the example settings beside the program only when none is there, so a
# file the user has edited is never overwritten by a build.
if(NOT EXISTS "${DESTINAZIONE}")
  # It may run before the program is first linked into that folder.
  get_filename_component(cartella "${DESTINAZIONE}" DIRECTORY)
  file(MAKE_DIRECTORY "${cartella}")
  file(COPY_FILE "${SORGENTE}" "${DESTINAZIONE}")
endif()
